#pragma once
// The per-user profile in place of the registry, with the calls the programs make:
// GetProfileInt/String/Double and WriteProfileInt/String/Double by section and entry.
// Section and entry names are compared without regard to case and kept verbatim, so
// "Corrections\Spec 1/3 oct\CorrSpec #0" is one section. Doubles are stored as text
// with '.' whatever the locale and read with '.' or ','.
//
// Every write goes to the file at once (atomically, through FileWrite::Replace) unless it lies
// between BeginBatch and EndBatch, which write once at the end. A profile file that was
// damaged or too large to read is kept as <file>.bak before it is first overwritten.
// The machine-wide values come from a second file that is only ever read.
#include <QString>
#include <QStringList>

#include <mutex>

#include "platform/framework/profile/CIniFile.h"

class CProfile {
public:
    // The key of Vantora's machine-wide values ("m_sAppDir", "m_sLanguage").
    static constexpr const char* kMachineKey = "Software\\Quellmark\\Vantora";

    // The profile of appName at the standard places (CAppFolders).
    explicit CProfile(const QString& appName);
    // Explicit files. An empty userFile keeps the profile in memory only; an empty
    // machineFile means there are no machine-wide values.
    CProfile(const QString& userFile, const QString& machineFile);
    ~CProfile();
    CProfile(const CProfile&) = delete;
    CProfile& operator=(const CProfile&) = delete;

    // Missing or unreadable values give the default. Integers are read as the profile
    // functions read them ("12 dB" is 12); text without a number gives the default.
    int GetProfileInt(const QString& section, const QString& entry, int nDefault) const;
    QString GetProfileString(const QString& section, const QString& entry,
                             const QString& sDefault = QString()) const;
    double GetProfileDouble(const QString& section, const QString& entry, double dDefault) const;

    // false when the names cannot be stored (CIniFile::SetValue) or the file cannot be
    // written; the value then stays in memory and the next write tries again.
    bool WriteProfileInt(const QString& section, const QString& entry, int nValue);
    bool WriteProfileString(const QString& section, const QString& entry, const QString& value);
    // nDecimals < 0: the shortest text that reads back exactly; else fixed decimals.
    bool WriteProfileDouble(const QString& section, const QString& entry, double dValue,
                            int nDecimals = -1);
    bool DeleteProfileEntry(const QString& section, const QString& entry);
    bool DeleteProfileSection(const QString& section);
    QStringList GetProfileSections() const;
    QStringList GetProfileEntries(const QString& section) const;

    // Machine-wide values: read only.
    QString GetMachineString(const QString& section, const QString& entry,
                             const QString& sDefault = QString()) const;
    int GetMachineInt(const QString& section, const QString& entry, int nDefault) const;

    void BeginBatch();
    // Ends a batch; the outermost end writes. Returns whether the write succeeded.
    bool EndBatch();
    // Writes pending changes now.
    bool Flush();

    const QString& UserFile() const { return m_userFile; }
    const QString& MachineFile() const { return m_machineFile; }
    // Why reading or the last write failed; empty when nothing failed.
    QString LastError() const;
    // Why the user file was not read (not a regular file, too large, unreadable): its
    // values are then the defaults. Empty when it was read or is not there.
    QString LoadError() const;
    // Lines of the user file that were skipped when it was read.
    QStringList LoadProblems() const;

    // The application's profile, set by the program at start-up. Until then an empty
    // profile kept in memory only, so nothing is written by accident.
    static CProfile& Current();
    static void SetCurrent(CProfile* profile);

private:
    bool writeLocked();
    bool commitLocked();

    QString m_userFile;
    QString m_machineFile;
    CIniFile m_user{CIniFile::Quoting::Escaped};
    CIniFile m_machine{CIniFile::Quoting::Windows};
    mutable std::mutex m_mutex;
    int m_batchDepth = 0;
    bool m_dirty = false;
    bool m_keepBackup = false; // the file on disk was damaged: copy it before overwriting
    QString m_error;
    QString m_loadError;
};
