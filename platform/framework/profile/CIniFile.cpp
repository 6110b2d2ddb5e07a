/*
 * INI text is read into an ordered list of sections, each with an ordered list of entries, and
 * written back from those lists. Beside each list stands an index from case-folded name to
 * position, which must be kept in step with every insertion and removal. Parse goes on after a
 * faulty line: it records the line and keeps the rest. Comments and rejected lines are not stored,
 * so a load followed by a save drops them.
 */
#include "platform/framework/profile/CIniFile.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include "platform/framework/archive/Cp1252.h"
#include "platform/framework/files/CFileException.h"
#include "platform/framework/files/FileBytes.h"
#include "platform/framework/files/FileWrite.h"

namespace {
// The case-folded name; an ASCII name (nearly every one) is folded here, and one already
// folded is shared rather than copied.
QString fold(const QString& name)
{
    // Stays -1 when there is no capital letter, and the name is then returned as it is. For
    // "myKey" it becomes 2, where the second loop starts.
    qsizetype firstUpper = -1;
    for (qsizetype i = 0; i < name.size(); ++i) {
        const char16_t c = name.at(i).unicode();
        if (c >= 0x80)
            return name.toCaseFolded();
        if (firstUpper < 0 && c >= u'A' && c <= u'Z')
            firstUpper = i;
    }
    if (firstUpper < 0)
        return name;
    // Only ASCII is left here, so adding 32 folds a capital: K (75) becomes k (107). Writing to
    // the copy detaches it and leaves name unchanged.
    QString folded = name;
    for (qsizetype i = firstUpper; i < folded.size(); ++i) {
        const char16_t c = folded.at(i).unicode();
        if (c >= u'A' && c <= u'Z')
            folded[i] = QChar(char16_t(c + (u'a' - u'A')));
    }
    return folded;
}

bool hasLineBreakOrNul(const QString& s)
{
    for (QChar c : s) {
        if (c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QChar(0))
            return true;
    }
    return false;
}

bool isQuote(QChar c) { return c == QLatin1Char('"') || c == QLatin1Char('\''); }

// The length test comes first: it keeps front and back off an empty string, and stops a lone quote
// mark from counting as both ends of a pair.
bool quotedPair(const QString& v)
{
    return v.size() >= 2 && isQuote(v.front()) && v.back() == v.front();
}

int hexValue(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    return -1;
}

QString decodeText(QByteArray bytes)
{
    // Removed before either decoding; read as Windows-1252, these three bytes would be characters
    // in front of the first section's bracket.
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    // The choice holds for the whole text: a single invalid UTF-8 sequence, such as the byte E9
    // before a line break, has everything read as Windows-1252.
    return utf8.hasError() ? Cp1252::decode(bytes) : text;
}
} // namespace

CIniFile::CIniFile(Quoting quoting) : m_quoting(quoting) {}

bool CIniFile::Load(const QString& path, QString* error)
{
    // Cleared before any check, so a failed load leaves nothing of an earlier file behind.
    Clear();
    QFileInfo info(path);
    // A file that does not exist counts as an empty one, not as a failure.
    if (!info.exists())
        return true;
    // A FIFO would hold the reader for ever, a device never end: neither is opened.
    if (!info.isFile()) {
        if (error)
            *error = CFileException(info.isDir() ? CFileException::isFolder : CFileException::notRegularFile, path)
                         .GetErrorMessage();
        return false;
    }
    if (info.size() > kMaxFileSize) {
        if (error)
            *error = QStringLiteral("The file %1 is larger than %2 bytes and was not read.")
                         .arg(path).arg(kMaxFileSize);
        return false;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("The file %1 cannot be read: %2").arg(path, file.errorString());
        return false;
    }
    // The size may have grown since it was checked; read no more than the bound.
    QByteArray bytes;
    const FileBytes::Result read = FileBytes::ReadAll(file, kMaxFileSize, &bytes);
    if (read == FileBytes::Result::tooLarge) {
        if (error)
            *error = QStringLiteral("The file %1 is larger than %2 bytes and was not read.")
                         .arg(path).arg(kMaxFileSize);
        return false;
    }
    if (read == FileBytes::Result::readError) {
        if (error)
            *error = QStringLiteral("The file %1 cannot be read: %2").arg(path, file.errorString());
        return false;
    }
    Parse(bytes);
    return true;
}

void CIniFile::Parse(const QByteArray& bytes)
{
    Clear();
    const QString text = decodeText(bytes.left(kMaxFileSize));
    // Points into m_sections, whose elements may move when a section is added. Within this loop
    // only sectionFor adds one, and its result replaces the pointer at once.
    Section* current = nullptr;
    qsizetype lineNo = 0;
    qsizetype pos = 0;
    while (pos < text.size()) {
        qsizetype end = pos;
        while (end < text.size() && text[end] != QLatin1Char('\n') && text[end] != QLatin1Char('\r'))
            ++end;
        // Blank, comment and rejected lines count too, so the numbers match those of a text
        // editor.
        ++lineNo;
        const qsizetype length = end - pos;
        const QString line = length <= kMaxLineLength ? text.mid(pos, length) : QString();
        // The position passes the line and its break before any continue below; otherwise the same
        // line would be read again for ever.
        pos = end;
        if (pos < text.size()) { // "\n", "\r\n" or "\r"
            if (text[pos++] == QLatin1Char('\r') && pos < text.size() && text[pos] == QLatin1Char('\n'))
                ++pos;
        }

        if (length > kMaxLineLength) {
            addProblem(lineNo, QStringLiteral("longer than %1 characters").arg(kMaxLineLength));
            continue;
        }
        // A semicolon starts a comment only at the beginning of a line: "a=1 ; b" has the value "1
        // ; b".
        const QString t = line.trimmed();
        if (t.isEmpty() || t.startsWith(QLatin1Char(';')))
            continue;
        if (t.contains(QChar(0))) {
            addProblem(lineNo, QStringLiteral("holds a NUL character"), t);
            continue;
        }
        if (t.startsWith(QLatin1Char('['))) {
            // The last bracket closes the name, so "[a[1]]" names the section "a[1]". Text after
            // that bracket is ignored.
            const qsizetype close = t.lastIndexOf(QLatin1Char(']'));
            const QString name = close > 0 ? t.mid(1, close - 1).trimmed() : QString();
            if (name.isEmpty()) {
                addProblem(lineNo, QStringLiteral("is no section name"), t);
                // Keys after a broken header are reported as outside any section rather than added
                // to the section before it.
                current = nullptr;
                continue;
            }
            // A header that repeats an earlier name goes on filling that section, which keeps its
            // first spelling and line.
            current = &sectionFor(name, lineNo);
            continue;
        }
        if (!current) {
            addProblem(lineNo, QStringLiteral("lies outside any section"), t);
            continue;
        }
        // The first equals sign divides the line: "a=b=c" gives key "a" and value "b=c". A line
        // starting with the sign has no key.
        const qsizetype eq = t.indexOf(QLatin1Char('='));
        const QString key = eq > 0 ? t.left(eq).trimmed() : QString();
        if (key.isEmpty()) {
            addProblem(lineNo, QStringLiteral("is no key=value line"), t);
            continue;
        }
        const QString folded = fold(key);
        const auto given = current->index.constFind(folded);
        // A repeated key makes a note but does not raise the problem count. The note's last field
        // is the line of the entry that is kept.
        if (given != current->index.constEnd()) {
            // The first value of a key counts.
            addNote({lineNo, t, QString(), current->name, key, current->entries[*given].line});
            continue;
        }
        // The size before the append is the position the new entry will have, so the index is
        // filled first.
        current->index.insert(folded, current->entries.size());
        current->entries.append({key, decodeValue(t.mid(eq + 1).trimmed()), lineNo});
    }
}

bool CIniFile::Save(const QString& path, QString* error) const
{
    try {
        FileWrite::Replace(path, ToBytes());
    } catch (const CFileException& e) {
        if (error)
            *error = e.GetErrorMessage();
        return false;
    }
    return true;
}

QByteArray CIniFile::ToBytes() const
{
    // Sections are parted by an empty line: A with x=1 and B with y=2 give "[A]", "x=1", an empty
    // line, "[B]", "y=2".
    QString out;
    for (qsizetype s = 0; s < m_sections.size(); ++s) {
        if (s > 0)
            out += QLatin1Char('\n');
        out += QLatin1Char('[') + m_sections[s].name + QLatin1String("]\n");
        for (const Entry& e : m_sections[s].entries)
            out += e.key + QLatin1Char('=') + encodeValue(e.value) + QLatin1Char('\n');
    }
    return out.toUtf8();
}

bool CIniFile::Contains(const QString& section, const QString& key) const
{
    const Section* s = findSection(section);
    return s && s->index.contains(fold(key.trimmed()));
}

bool CIniFile::ContainsSection(const QString& section) const { return findSection(section) != nullptr; }

QString CIniFile::Value(const QString& section, const QString& key, const QString& fallback) const
{
    const Section* s = findSection(section);
    if (!s)
        return fallback;
    const auto it = s->index.constFind(fold(key.trimmed()));
    return it == s->index.constEnd() ? fallback : s->entries[*it].value;
}

bool CIniFile::SetValue(const QString& section, const QString& key, const QString& value)
{
    // Names are written without any quoting, so one that would read back differently is refused
    // here.
    if (!IsValidSectionName(section) || !IsValidKeyName(key))
        return false;
    // Windows quoting has no escapes, so a line break would split the value over two lines. The
    // other quoting can write it.
    if (m_quoting == Quoting::Windows && hasLineBreakOrNul(value))
        return false;
    Section& s = sectionFor(section);
    const QString folded = fold(key);
    const auto it = s.index.constFind(folded);
    if (it != s.index.constEnd()) {
        // An existing key keeps its spelling, place and line number; only the value changes.
        s.entries[*it].value = value;
    } else {
        s.index.insert(folded, s.entries.size());
        s.entries.append({key, value, 0});
    }
    return true;
}

bool CIniFile::RemoveKey(const QString& section, const QString& key)
{
    const auto sit = m_sectionIndex.constFind(fold(section.trimmed()));
    if (sit == m_sectionIndex.constEnd())
        return false;
    Section& s = m_sections[*sit];
    const auto it = s.index.constFind(fold(key.trimmed()));
    if (it == s.index.constEnd())
        return false;
    s.entries.removeAt(*it);
    // The entries after the removed one have moved up by one, so every stored position is worked
    // out anew.
    s.index.clear();
    for (qsizetype i = 0; i < s.entries.size(); ++i)
        s.index.insert(fold(s.entries[i].key), i);
    return true;
}

bool CIniFile::RemoveSection(const QString& section)
{
    const auto it = m_sectionIndex.constFind(fold(section.trimmed()));
    if (it == m_sectionIndex.constEnd())
        return false;
    m_sections.removeAt(*it);
    // Later sections have moved up as well, and their stored positions with them.
    rebuildSectionIndex();
    return true;
}

QStringList CIniFile::Sections() const
{
    QStringList names;
    for (const Section& s : m_sections)
        names.append(s.name);
    return names;
}

QStringList CIniFile::Keys(const QString& section) const
{
    QStringList keys;
    if (const Section* s = findSection(section)) {
        for (const Entry& e : s->entries)
            keys.append(e.key);
    }
    return keys;
}

qsizetype CIniFile::SectionLine(const QString& section) const
{
    const Section* s = findSection(section);
    return s ? s->line : 0;
}

qsizetype CIniFile::KeyLine(const QString& section, const QString& key) const
{
    const Section* s = findSection(section);
    if (!s)
        return 0;
    const auto it = s->index.constFind(fold(key.trimmed()));
    // 0 means that the key is missing or that it was added by SetValue.
    return it == s->index.constEnd() ? 0 : s->entries[*it].line;
}

void CIniFile::Clear()
{
    m_sections.clear();
    m_sectionIndex.clear();
    m_problems.clear();
    m_problemCount = 0;
    m_notes.clear();
    m_noteCount = 0;
}

bool CIniFile::IsValidSectionName(const QString& name)
{
    // A closing bracket may be part of a name, since Parse takes the last one on the line as the
    // end.
    return !name.isEmpty() && name == name.trimmed() && !hasLineBreakOrNul(name);
}

bool CIniFile::IsValidKeyName(const QString& name)
{
    // Each of these would change the meaning of the written line: "a=b" would be cut at the sign,
    // ";a" read as a comment and "[a" as a section header.
    return !name.isEmpty() && name == name.trimmed() && !hasLineBreakOrNul(name)
        && !name.contains(QLatin1Char('=')) && !name.startsWith(QLatin1Char(';'))
        && !name.startsWith(QLatin1Char('['));
}

// The pointer holds only until a section is added or removed.
const CIniFile::Section* CIniFile::findSection(const QString& name) const
{
    const auto it = m_sectionIndex.constFind(fold(name.trimmed()));
    return it == m_sectionIndex.constEnd() ? nullptr : &m_sections[*it];
}

// Finds the section or appends it. Unlike findSection it does not trim, so callers must pass a
// trimmed name. The reference is good until the list of sections next changes.
CIniFile::Section& CIniFile::sectionFor(const QString& name, qsizetype line)
{
    const QString folded = fold(name);
    const auto it = m_sectionIndex.constFind(folded);
    if (it != m_sectionIndex.constEnd())
        return m_sections[*it];
    m_sectionIndex.insert(folded, m_sections.size());
    m_sections.append(Section{name, {}, {}, line});
    return m_sections.back();
}

void CIniFile::rebuildSectionIndex()
{
    m_sectionIndex.clear();
    for (qsizetype i = 0; i < m_sections.size(); ++i)
        m_sectionIndex.insert(fold(m_sections[i].name), i);
}

void CIniFile::addProblem(qsizetype line, const QString& what, const QString& text)
{
    // The counter goes on past kMaxProblems while the list stops there, so a badly damaged file
    // cannot fill the memory with messages and the full number is still known.
    ++m_problemCount;
    if (m_problems.size() < kMaxProblems)
        m_problems.append(QStringLiteral("line %1 %2").arg(line).arg(what));
    addNote({line, text, what, QString(), QString(), 0});
}

void CIniFile::addNote(LineNote note)
{
    ++m_noteCount;
    if (m_notes.size() < kMaxProblems)
        m_notes.append(std::move(note));
}

QString CIniFile::decodeValue(const QString& raw) const
{
    // Text without quotes is taken literally under both quotings, so C:\temp keeps its backslash.
    if (!quotedPair(raw))
        return raw;
    const QString inner = raw.mid(1, raw.size() - 2);
    // Single quotes never carry escapes; just the outer pair is taken off.
    if (m_quoting == Quoting::Windows || raw.front() != QLatin1Char('"'))
        return inner;
    QString out;
    out.reserve(inner.size());
    for (qsizetype i = 0; i < inner.size(); ++i) {
        const QChar c = inner[i];
        // A backslash at the very end has nothing to escape and is kept.
        if (c != QLatin1Char('\\') || i + 1 >= inner.size()) {
            out.append(c);
            continue;
        }
        const QChar n = inner[i + 1];
        if (n == QLatin1Char('\\') || n == QLatin1Char('"')) {
            out.append(n);
            ++i;
        } else if (n == QLatin1Char('n')) {
            out.append(QLatin1Char('\n'));
            ++i;
        } else if (n == QLatin1Char('r')) {
            out.append(QLatin1Char('\r'));
            ++i;
        } else if (n == QLatin1Char('t')) {
            out.append(QLatin1Char('\t'));
            ++i;
        } else if (n == QLatin1Char('x') && i + 3 < inner.size() && hexValue(inner[i + 2]) >= 0
                   && hexValue(inner[i + 3]) >= 0) {
            // Two hex digits give one character: \x1F is 1 * 16 + 15 = 31. Skipping three here and
            // one in the loop passes all four characters.
            out.append(QChar(char16_t(hexValue(inner[i + 2]) * 16 + hexValue(inner[i + 3]))));
            i += 3;
        } else {
            out.append(c); // not an escape: the backslash stays
        }
    }
    return out;
}

QString CIniFile::encodeValue(const QString& value) const
{
    bool control = false;
    for (QChar c : value) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            control = true;
    }
    // Without quotes, Parse would trim outer spaces and decodeValue would strip a pair of quotes
    // that belongs to the value.
    const bool needsQuotes = value != value.trimmed() || quotedPair(value) || control;
    if (!needsQuotes)
        return value;
    // Reading takes off exactly one pair, so a value that has quotes of its own gets them back.
    // Inner quotes need no escape.
    if (m_quoting == Quoting::Windows)
        return QLatin1Char('"') + value + QLatin1Char('"');
    QString out(QLatin1Char('"'));
    for (QChar c : value) {
        switch (c.unicode()) {
        // Doubled, or a backslash followed by n in the value would be read back as a line break.
        case '\\': out += QLatin1String("\\\\"); break;
        case '"': out += QLatin1String("\\\""); break;
        case '\n': out += QLatin1String("\\n"); break;
        case '\r': out += QLatin1String("\\r"); break;
        case '\t': out += QLatin1String("\\t"); break;
        default:
            // Padded to two digits because decodeValue accepts the escape only with two: character
            // 7 is written as \x07.
            if (c.unicode() < 0x20 || c.unicode() == 0x7F)
                out += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'));
            else
                out += c;
        }
    }
    return out + QLatin1Char('"');
}
