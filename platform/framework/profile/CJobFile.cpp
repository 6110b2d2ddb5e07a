#include "platform/framework/profile/CJobFile.h"

#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <climits>
#include <utility>

#include "platform/framework/strings/CNumberText.h"
#include "platform/framework/files/CPathName.h"

CJobFile::CJobFile(const QString& path)
{
    m_path = CPathName::Resolve(path.trimmed());
    const QFileInfo info(m_path);
    if (m_path.isEmpty() || !info.isFile()) {
        // A folder or a device in the job's place exists: it is told as what it is.
        if (m_path.isEmpty())
            m_error = QStringLiteral("The job file %1 does not exist.").arg(path);
        else if (info.isDir())
            m_error = QStringLiteral("The job file %1 is a folder, not a file.").arg(path);
        else
            m_error = QStringLiteral("The job file %1 is not a regular file.").arg(path);
        m_path.clear();
        return;
    }
    m_open = m_ini.Load(m_path, &m_error);
}

void CJobFile::noteRead(const QString& section, const QString& key) const
{
    auto it = std::find_if(m_read.begin(), m_read.end(), [&section](const KnownSection& k) {
        return k.name.compare(section, Qt::CaseInsensitive) == 0;
    });
    if (it == m_read.end()) {
        m_read.append({section, {}});
        it = m_read.end() - 1;
    }
    if (!it->keys.contains(key, Qt::CaseInsensitive))
        it->keys.append(key);
}

bool CJobFile::Contains(const QString& section, const QString& key) const
{
    noteRead(section, key);
    return m_ini.Contains(section, key);
}

int CJobFile::GetInt(const QString& section, const QString& key, int nDefault) const
{
    if (!Contains(section, key))
        return nDefault;
    int v = nDefault;
    return CNumberText::ParseInt(m_ini.Value(section, key), &v) ? v : nDefault;
}

QString CJobFile::GetString(const QString& section, const QString& key, const QString& sDefault) const
{
    noteRead(section, key);
    return m_ini.Value(section, key, sDefault);
}

QString CJobFile::GetText(const QString& section, const QString& key, const QString& sDefault) const
{
    return GetString(section, key, sDefault).left(kMaxText);
}

namespace {
bool isJobDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }
} // namespace

// A key left out keeps the default; one given without a number is refused: a value
// deleted by mistake read as the default (a room of 4 m) without a word.
bool CJobFile::emptyRead(const QString& section, const QString& key, QString* why) const
{
    if (!m_ini.Contains(section, key))
        return true;
    *why = QStringLiteral("no value; write a number, or leave the line out for the default");
    return false;
}

bool CJobFile::ReadInt(const QString& section, const QString& key, int* value, QString* why) const
{
    noteRead(section, key);
    const QString text = m_ini.Value(section, key).trimmed();
    if (text.isEmpty())
        return emptyRead(section, key, why);
    const qsizetype first = text[0] == QLatin1Char('+') || text[0] == QLatin1Char('-') ? 1 : 0;
    qsizetype end = first;
    while (end < text.size() && isJobDigit(text[end]))
        ++end;
    int v = 0;
    if (end == first)
        *why = QStringLiteral("not a number; write a whole number in digits");
    else if (end != text.size())
        *why = QStringLiteral("not a whole number; write digits only");
    else if (!CNumberText::ParseInt(text, &v))
        *why = QStringLiteral("a number beyond every value the program holds");
    else {
        *value = v;
        return true;
    }
    return false;
}

bool CJobFile::ReadNumber(const QString& section, const QString& key, double* value, QString* why) const
{
    noteRead(section, key);
    const QString text = m_ini.Value(section, key).trimmed();
    if (text.isEmpty())
        return emptyRead(section, key, why);
    double v = 0.0;
    if (CNumberText::ParseTyped(text, &v)) {
        *value = v;
        return true;
    }
    const bool comma = CNumberText::DecimalSeparator() == QLatin1Char(',');
    static const QRegularExpression number(
        QStringLiteral("^[+-]?([0-9]+([.,][0-9]*)?|[.,][0-9]+)([eE][+-]?[0-9]+)?$"));
    const QString separator = CNumberText::SeparatorReason(text, QStringLiteral("write"));
    if (!separator.isEmpty()) {
        *why = separator;
    } else if (number.match(text).hasMatch()) {
        *why = QStringLiteral("a number beyond every value the program holds");
    } else {
        *why = comma ? QStringLiteral("not a number; write digits with a comma or a point as decimal separator, "
                                      "such as 21,5")
                     : QStringLiteral("not a number; write digits with a point as decimal separator, such as 21.5");
    }
    return false;
}

QString CJobFile::Told(const QString& section, const QString& key) const
{
    return QStringLiteral("line %1: %2=%3")
        .arg(QString::number(m_ini.KeyLine(section, key)), key, m_ini.Value(section, key).trimmed());
}

namespace {
// A section this near a known one is a slip; one further is a laboratory's own.
constexpr int kJobSectionSlip = 1;
// A known key this near a key of the file is named with it.
int nearKeyEdits(const QString& known) { return std::max(3, int(known.size() / 4)); }
constexpr qsizetype kJobLineShown = 80;
constexpr qsizetype kJobNamesTold = 20;
const QLatin1String kJobNumberedKey("%02d");

// The known key that a key of the file is measured against: itself for a plain key; for
// a numbered key its text with the file's number (else 1) in two digits. *matched: the
// file's key is one of the numbered keys, as the job reads them ("Line01", not "Line1").
QString knownJobKeyFor(const QString& known, const QString& key, bool* matched)
{
    *matched = false;
    if (!known.endsWith(kJobNumberedKey))
        return known;
    const QString prefix = known.chopped(kJobNumberedKey.size());
    int n = 1;
    if (key.startsWith(prefix, Qt::CaseInsensitive)) {
        const QString digits = key.mid(prefix.size());
        bool ok = false;
        const int number = digits.toInt(&ok);
        if (ok && number >= 1) {
            n = number;
            *matched = digits == QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
        }
    }
    return prefix + QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

// A line of the file as it can be shown on one line of standard error.
QString shownLine(const QString& text)
{
    QString shown = text.left(kJobLineShown);
    for (QChar& c : shown) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            c = QLatin1Char('?');
    }
    return text.size() > kJobLineShown ? shown + QStringLiteral("...") : shown;
}

const QLatin1String kNoSectionName("is no section name");
const QLatin1String kOutsideSections("lies outside any section");

// How a line of the kind is written.
QString lineForm(const QString& what)
{
    if (what == kNoSectionName)
        return QStringLiteral(" (a section is written [name])");
    if (what == QLatin1String("is no key=value line"))
        return QStringLiteral(" (a value is written key=value)");
    if (what == kOutsideSections)
        return QStringLiteral(" (a key=value line follows a [section] line)");
    return QString();
}

// The known name nearest to name; the first of equal ones.
QString nearestJobName(const QStringList& names, const QString& name, int* distance)
{
    QString best;
    *distance = INT_MAX;
    for (const QString& n : names) {
        const int d = CJobFile::NameDistance(n, name);
        if (d < *distance) {
            *distance = d;
            best = n;
        }
    }
    return best;
}
} // namespace

int CJobFile::NameDistance(const QString& a, const QString& b)
{
    // No name is that long: beyond it the lengths alone count, so a line of any length
    // costs no more than this.
    constexpr qsizetype kCompared = 64;
    if (a.size() > kCompared || b.size() > kCompared)
        return NameDistance(a.left(kCompared), b.left(kCompared))
             + int(qAbs(qMax(a.size(), kCompared) - qMax(b.size(), kCompared)));
    const QString x = a.toCaseFolded();
    const QString y = b.toCaseFolded();
    const qsizetype n = x.size();
    const qsizetype m = y.size();
    // Three rows of the table of the optimal string alignment.
    QList<int> before(m + 1), last(m + 1), row(m + 1);
    for (qsizetype j = 0; j <= m; ++j)
        last[j] = int(j);
    for (qsizetype i = 1; i <= n; ++i) {
        row[0] = int(i);
        for (qsizetype j = 1; j <= m; ++j) {
            const int cost = x[i - 1] == y[j - 1] ? 0 : 1;
            int d = std::min({last[j] + 1, row[j - 1] + 1, last[j - 1] + cost});
            if (i > 1 && j > 1 && x[i - 1] == y[j - 2] && x[i - 2] == y[j - 1])
                d = std::min(d, before[j - 2] + 1);
            row[j] = d;
        }
        std::swap(before, last);
        std::swap(last, row);
    }
    return last[m];
}

CJobFile::NameCheck CJobFile::CheckNames(const QList<KnownSection>& also) const
{
    QList<KnownSection> known = m_read;
    for (const KnownSection& a : also) {
        auto it = std::find_if(known.begin(), known.end(), [&a](const KnownSection& k) {
            return k.name.compare(a.name, Qt::CaseInsensitive) == 0;
        });
        if (it == known.end())
            known.append(a);
        else
            it->keys.append(a.keys);
    }
    NameCheck check;
    // A file of many thousand wrong lines is told in a page, not in a million lines.
    int nUntold = 0;
    int nUntoldIgnored = 0;
    auto tell = [](QStringList& lines, int& untold, const QString& sText) {
        if (lines.size() < kJobNamesTold)
            lines.append(sText);
        else
            ++untold;
    };
    auto refuse = [&](const QString& sText) { tell(check.refusals, nUntold, sText); };
    auto ignore = [&](const QString& sText) { tell(check.ignored, nUntoldIgnored, sText); };
    QStringList sectionNames;
    for (const KnownSection& k : known)
        sectionNames.append(k.name);
    const QString file = m_path.isEmpty() ? QStringLiteral("(none)") : m_path;
    // The first key of section that a section the job reads knows, and that section.
    auto ownerOf = [&](const QString& section) -> std::pair<QString, QString> {
        for (const QString& key : m_ini.Keys(section))
            for (const KnownSection& k : known)
                for (const QString& name : k.keys) {
                    bool matched = false;
                    knownJobKeyFor(name, key, &matched);
                    if (matched || name.compare(key, Qt::CaseInsensitive) == 0)
                        return {key, k.name};
                }
        return {};
    };
    // A line that gives no value would leave its value at the default without a word.
    const QList<CIniFile::LineNote>& notes = m_ini.LineNotes();
    for (qsizetype i = 0; i < notes.size(); ++i) {
        const CIniFile::LineNote& n = notes[i];
        const QString line = QString::number(n.line);
        if (n.what.isEmpty()) {
            refuse(QStringLiteral("The job file %1, line %2: \"%3\" is given again in the section [%4]; line %5 "
                                  "gave it first, and a key has one value.")
                       .arg(file, line, n.key, n.section, QString::number(n.firstLine)));
            continue;
        }
        // The lines under a section header that is not one are told with it.
        int under = 0;
        if (n.what == kNoSectionName) {
            while (i + 1 < notes.size() && notes[i + 1].what == kOutsideSections) {
                ++i;
                ++under;
            }
        }
        const QString sUnder = under == 0 ? QString()
                             : under == 1 ? QStringLiteral(", and the line under it is not read")
                                          : QStringLiteral(", and the %1 lines under it are not read").arg(under);
        if (n.text.isEmpty())
            refuse(QStringLiteral("The job file %1, line %2 %3%4.").arg(file, line, n.what, sUnder));
        else
            refuse(QStringLiteral("The job file %1, line %2: \"%3\" %4%5%6.")
                       .arg(file, line, shownLine(n.text), n.what, lineForm(n.what), sUnder));
    }
    nUntold += m_ini.LineNoteCount() - int(notes.size());
    for (const QString& section : m_ini.Sections()) {
        const qsizetype line = m_ini.SectionLine(section);
        const auto knownSection = std::find_if(known.begin(), known.end(), [&section](const KnownSection& k) {
            return k.name.compare(section, Qt::CaseInsensitive) == 0;
        });
        if (knownSection == known.end()) {
            int distance = 0;
            const QString name = nearestJobName(sectionNames, section, &distance);
            if (distance <= kJobSectionSlip)
                refuse(QStringLiteral("The job file %1, line %2: [%3] is no section that the job reads; the "
                                      "nearest known section is [%4].")
                           .arg(file, QString::number(line), section, name));
            else if (const auto owner = ownerOf(section); !owner.first.isEmpty())
                // A laboratory's own section has no reason to give the job's keys: one that
                // does was meant as a section the job reads, and its values would go unread.
                refuse(QStringLiteral("The job file %1, line %2: [%3] is no section that the job reads, yet line %4 "
                                      "gives \"%5\", a key of [%6]; write it under [%6].")
                           .arg(file, QString::number(line), section,
                                QString::number(m_ini.KeyLine(section, owner.first)), shownLine(owner.first), owner.second));
            else
                ignore(QStringLiteral("The job file %1, line %2: [%3] is no section that the job reads and is "
                                      "ignored.")
                           .arg(file, QString::number(line), section));
            continue;
        }
        for (const QString& key : m_ini.Keys(section)) {
            QStringList candidates;
            bool isKnown = false;
            for (const QString& k : knownSection->keys) {
                bool matched = false;
                candidates.append(knownJobKeyFor(k, key, &matched));
                isKnown = isKnown || matched || k.compare(key, Qt::CaseInsensitive) == 0;
            }
            if (isKnown)
                continue;
            int distance = 0;
            const QString name = nearestJobName(candidates, key, &distance);
            const QString told = QStringLiteral("The job file %1, line %2: \"%3\" is no key of the section [%4]; ")
                                     .arg(file, QString::number(m_ini.KeyLine(section, key)), shownLine(key), knownSection->name);
            if (!name.isEmpty() && distance <= nearKeyEdits(name))
                refuse(told + QStringLiteral("the nearest known key is \"%1\".").arg(name));
            else
                refuse(told + QStringLiteral("no key of that section is near it."));
        }
    }
    if (nUntold > 0)
        check.refusals.append(QStringLiteral("The job file %1 names %2 more that the job does not know.")
                                  .arg(file, QString::number(nUntold)));
    if (nUntoldIgnored > 0)
        check.ignored.append(QStringLiteral("The job file %1 has %2 more sections that the job ignores.")
                                 .arg(file, QString::number(nUntoldIgnored)));
    return check;
}
