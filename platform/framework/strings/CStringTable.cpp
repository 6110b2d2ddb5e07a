/*
 * Holds the texts of all languages in one process-wide table, filled by Register and read by
 * LoadString in the language last set, with "E" as the fallback. A shared mutex lets lookups run
 * side by side while registering and changing the language exclude them.
 */
#include "platform/framework/strings/CStringTable.h"

#include <QHash>

#include <mutex>
#include <shared_mutex>

#include "platform/framework/strings/FrameworkStrings.h"

namespace {
struct Table {
    std::shared_mutex mutex;
    QHash<QString, QHash<UINT, QString>> texts; // language -> id -> text
    QString language = QStringLiteral("E");

    Table() { texts[QStringLiteral("E")].insert(AFX_IDS_UNTITLED, QStringLiteral("Untitled")); }
};

// Built on the first call, so Register also works from static initialisers in other source files.
Table& table()
{
    static Table t;
    return t;
}

QString normalizedLanguage(const QString& language)
{
    const QString l = language.trimmed(); // verbatim: "d" is no "D"
    return l.isEmpty() ? QStringLiteral("E") : l;
}
} // namespace

bool CStringTable::Register(std::initializer_list<CStringEntry> entries, const QString& language)
{
    return Register(entries.begin(), entries.size(), language);
}

bool CStringTable::Register(const CStringEntry* entries, std::size_t count, const QString& language)
{
    Table& t = table();
    std::unique_lock lock(t.mutex);
    QHash<UINT, QString>& texts = t.texts[normalizedLanguage(language)];
    bool consistent = true;
    for (std::size_t i = 0; i < count; ++i) {
        const QString text = QString::fromUtf8(entries[i].pszText ? entries[i].pszText : "");
        const auto it = texts.constFind(entries[i].nID);
        // The first text registered for an id stays. Repeating the same text is harmless; a
        // different one is dropped and makes the result false, while the remaining entries are
        // still added.
        if (it == texts.constEnd())
            texts.insert(entries[i].nID, text);
        else if (*it != text)
            consistent = false;
    }
    return consistent;
}

QString CStringTable::LoadString(UINT nID)
{
    Table& t = table();
    std::shared_lock lock(t.mutex);
    // constFind never inserts, which the shared lock requires. An empty text found here is
    // returned as it is; only a missing id falls back to "E", and one missing there too gives an
    // empty string.
    const auto lang = t.texts.constFind(t.language);
    if (lang != t.texts.constEnd()) {
        const auto it = lang->constFind(nID);
        if (it != lang->constEnd())
            return *it;
    }
    return t.texts.value(QStringLiteral("E")).value(nID);
}

bool CStringTable::Contains(UINT nID)
{
    Table& t = table();
    std::shared_lock lock(t.mutex);
    return t.texts.value(QStringLiteral("E")).contains(nID);
}

// A language without texts is accepted: lookups then give the "E" texts.
void CStringTable::SetLanguage(const QString& language)
{
    Table& t = table();
    std::unique_lock lock(t.mutex);
    t.language = normalizedLanguage(language);
}

QString CStringTable::Language()
{
    Table& t = table();
    std::shared_lock lock(t.mutex);
    return t.language;
}
