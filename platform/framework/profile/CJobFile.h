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
    // '.' or ',' as decimal separator, whatever the locale; text without a number gives
    // the default.
    double GetDouble(const QString& section, const QString& key, double dDefault) const;

    // A section that a job reads and its keys. A key that ends in "%02d" stands for its
    // text with each number from 1 in two digits or more ("Line%02d": Line01, Line02, ...).
    struct KnownSection {
        QString name;
        QStringList keys;
    };
    // The file's names against those the job knows: every name read through this object
    // so far, and those of also (names read elsewhere or not in every run). Each is told
    // with the job file, its line and the nearest known name: a key of a known section
    // that the job does not know, and a section one or two letters (edits) from a known
    // one, are refusals; any other section is ignored, and the job goes on.
    struct NameCheck {
        QStringList refusals;
        QStringList ignored;
    };
    NameCheck CheckNames(const QList<KnownSection>& also = {}) const;
    // The edits (a letter added, removed, changed, or two swapped) from one name to the
    // other, without regard to case.
    static int NameDistance(const QString& a, const QString& b);

private:
    // Notes a name the job reads, for CheckNames.
    void noteRead(const QString& section, const QString& key) const;

    mutable QList<KnownSection> m_read;
    CIniFile m_ini{CIniFile::Quoting::Windows};
    QString m_path;
    QString m_error;
    bool m_open = false;
};
