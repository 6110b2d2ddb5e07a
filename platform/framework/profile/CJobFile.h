#pragma once
// A job file of an unattended run ("/AUTO:<path>"): an ini file read as the system's
// private-profile functions read it. The path names the file as given; only a path that
// names nothing is looked up again without regard to case ('\' counts as '/').
#include <QList>
#include <QString>
#include <QStringList>

#include "platform/framework/profile/CIniFile.h"

class CJobFile {
public:
    // Texts are read into a buffer of 511 characters: longer ones are cut.
    static constexpr int kMaxText = 510;

    explicit CJobFile(const QString& path);

    // The file was found and read; when false every value is its default.
    bool IsOpen() const { return m_open; }
    // The path as found on disk ("" when not found).
    const QString& Path() const { return m_path; }
    // Why the file could not be read ("" when it was).
    const QString& ErrorString() const { return m_error; }
    const CIniFile& Ini() const { return m_ini; }

    // Missing keys give the default; integers as the profile functions read them.
    int GetInt(const QString& section, const QString& key, int nDefault) const;
    QString GetString(const QString& section, const QString& key, const QString& sDefault) const;
    // The same, cut to kMaxText.
    QString GetText(const QString& section, const QString& key, const QString& sDefault) const;
    bool Contains(const QString& section, const QString& key) const;

    // A value read whole. A missing key or an empty value leaves *value and gives true;
    // a text that is not one such number gives false and *why says why and how to write
    // it. ReadInt takes a sign and digits; ReadNumber reads as a typed number is read
    // (CNumberText::ParseTyped): a comma
    // where the user's separator is the point is refused, not guessed.
    bool ReadInt(const QString& section, const QString& key, int* value, QString* why) const;
    bool ReadNumber(const QString& section, const QString& key, double* value, QString* why) const;
    // "line <n>: key=text" of a key the file gives (its line from the file).
    QString Told(const QString& section, const QString& key) const;

    // A section that a job reads and its keys. A key that ends in "%02d" stands for its
    // text with each number from 1 in two digits or more ("Line%02d": Line01, Line02, ...).
    struct KnownSection {
        QString name;
        QStringList keys;
    };
    // The file's lines and names against those the job knows: every name read through
    // this object so far, and those of also (names read elsewhere or not in every run).
    // Each is told with the job file and its line. Refusals: a line that is no section
    // and no key=value line, or that lies outside any section; a key given twice in one
    // section; a key of a known section that the job does not know (with the nearest key
    // of that section, when one is near); a section one edit from a known one, two
    // neighbours swapped counting as one (a slip). Any other section is a laboratory's
    // own: it is ignored, and the job goes on.
    struct NameCheck {
        QStringList refusals;
        QStringList ignored;
    };
    NameCheck CheckNames(const QList<KnownSection>& also = {}) const;
    // The edits (a letter added, removed, changed, or two swapped) from one name to the
    // other, without regard to case.
    static int NameDistance(const QString& a, const QString& b);

private:
    bool emptyRead(const QString& section, const QString& key, QString* why) const;
    // Notes a name the job reads, for CheckNames.
    void noteRead(const QString& section, const QString& key) const;

    mutable QList<KnownSection> m_read;
    CIniFile m_ini{CIniFile::Quoting::Windows};
    QString m_path;
    QString m_error;
    bool m_open = false;
};
