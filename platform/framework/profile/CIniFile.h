#pragma once
// An ini file with private-profile semantics: section and key names are compared
// without regard to case and kept verbatim otherwise, '\' and '/' included; the first
// spelling of a name is the one written back. Lines are "[section]" and "key=value";
// lines starting with ';' are comments. Values are trimmed, and one pair of quotes
// around a value is removed.
//
// Reading is bounded: a file above kMaxFileSize is not read, a line above
// kMaxLineLength is skipped, and a line that is not understood (no '=', no ']', a key
// outside any section, a NUL byte) is skipped and noted in Problems(). Text is UTF-8;
// a file that is not valid UTF-8 is read as Windows-1252.
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

class CIniFile {
public:
    enum class Quoting {
        // As the system's private-profile functions: quotes are removed, nothing else.
        Windows,
        // Our own files: a value in double quotes may carry \\ \" \n \r \t and \xHH, so
        // any text, line breaks and blanks at the ends included, is stored and read back.
        Escaped,
    };

    static constexpr qint64 kMaxFileSize = 4 * 1024 * 1024;
    static constexpr qsizetype kMaxLineLength = 32 * 1024;
    static constexpr int kMaxProblems = 100; // problem notes kept

    explicit CIniFile(Quoting quoting = Quoting::Escaped);

    // A missing file gives an empty ini and true. false: the file exists but cannot be
    // read or is too large; the ini is then empty and *error says why.
    bool Load(const QString& path, QString* error = nullptr);
    void Parse(const QByteArray& bytes);
    // Written atomically (FileWrite::Replace): a failed save leaves the previous file whole.
    bool Save(const QString& path, QString* error = nullptr) const;
    QByteArray ToBytes() const;

    // Notes on lines skipped by the last Load or Parse; problemCount() counts all of them.
    const QStringList& Problems() const { return m_problems; }
    int ProblemCount() const { return m_problemCount; }

    // A line of the last Load or Parse that gave no value: one of Problems() (what says
    // why), or a key that its section gave on an earlier line (firstLine), whose first
    // value counts. At most kMaxProblems are kept; LineNoteCount() counts all.
    struct LineNote {
        qsizetype line = 0;
        QString text; // the line, trimmed; "" for one too long to keep
        QString what; // "" for a repeated key
        QString section;
        QString key;
        qsizetype firstLine = 0;
    };
    const QList<LineNote>& LineNotes() const { return m_notes; }
    int LineNoteCount() const { return m_noteCount; }

    bool Contains(const QString& section, const QString& key) const;
    bool ContainsSection(const QString& section) const;
    QString Value(const QString& section, const QString& key,
                  const QString& fallback = QString()) const;
    // false, and nothing changes, for a name the format cannot hold (empty, blanks at
    // its ends, a line break; for keys also '=' or a leading ';' or '[') and, in the
    // Windows form, for a value with a line break.
    bool SetValue(const QString& section, const QString& key, const QString& value);
    bool RemoveKey(const QString& section, const QString& key);
    bool RemoveSection(const QString& section);
    QStringList Sections() const;
    QStringList Keys(const QString& section) const;
    // The line of the file where the section's first header, or the key, stands; 0 for
    // one that no file gave.
    qsizetype SectionLine(const QString& section) const;
    qsizetype KeyLine(const QString& section, const QString& key) const;
    void Clear();

    static bool IsValidSectionName(const QString& name);
    static bool IsValidKeyName(const QString& name);

private:
    struct Entry {
        QString key;
        QString value;
        qsizetype line = 0;
    };
    struct Section {
        QString name;
        QList<Entry> entries;
        QHash<QString, qsizetype> index; // folded key -> entry
        qsizetype line = 0;
    };

    const Section* findSection(const QString& name) const;
    Section& sectionFor(const QString& name, qsizetype line = 0);
    void rebuildSectionIndex();
    void addProblem(qsizetype line, const QString& what, const QString& text = QString());
    void addNote(LineNote note);
    QString decodeValue(const QString& raw) const;
    QString encodeValue(const QString& value) const;

    Quoting m_quoting;
    QList<Section> m_sections;
    QHash<QString, qsizetype> m_sectionIndex; // folded name -> section
    QStringList m_problems;
    int m_problemCount = 0;
    QList<LineNote> m_notes;
    int m_noteCount = 0;
};
