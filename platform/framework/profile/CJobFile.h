#pragma once
// A job file of an unattended run ("/AUTO:<path>"): an ini file read as the system's
// private-profile functions read it. The path names the file as given; only a path that
// names nothing is looked up again without regard to case ('\' counts as '/').
#include <QString>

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
    bool Contains(const QString& section, const QString& key) const { return m_ini.Contains(section, key); }
    // '.' or ',' as decimal separator, whatever the locale; text without a number gives
    // the default.
    double GetDouble(const QString& section, const QString& key, double dDefault) const;

private:
    CIniFile m_ini{CIniFile::Quoting::Windows};
    QString m_path;
    QString m_error;
    bool m_open = false;
};
