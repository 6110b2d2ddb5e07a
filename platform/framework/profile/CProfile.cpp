/*
 * Keeps a user's settings in memory as an ini and writes the whole file back after a change; a
 * second ini holds machine-wide values and is only read. A setter changes m_user under m_mutex,
 * then calls writeLocked(), which marks the profile dirty and, outside a batch, goes on to
 * commitLocked(), where the file is written. A failed commit leaves m_dirty set, so the next
 * write, EndBatch(), Flush() or the destructor tries again. The two Locked methods need m_mutex
 * held by the caller.
 */
#include "platform/framework/profile/CProfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <atomic>

#include "platform/framework/files/CAppFolders.h"
#include "platform/framework/files/CFileException.h"
#include "platform/framework/strings/CNumberText.h"
#include "platform/framework/files/FileWrite.h"

namespace {
// Not owned. Atomic because Current() reads it without holding a profile's mutex.
std::atomic<CProfile*> s_current{nullptr};
} // namespace

CProfile::CProfile(const QString& appName)
    : CProfile(CAppFolders::UserProfileFile(appName), CAppFolders::MachineProfileFile())
{
}

CProfile::CProfile(const QString& userFile, const QString& machineFile)
    : m_userFile(userFile), m_machineFile(machineFile)
{
    if (!m_userFile.isEmpty()) {
        QString error;
        if (!m_user.Load(m_userFile, &error)) {
            m_error = error;
            m_loadError = error;
            // m_user is empty now, so the first save would replace everything the file held; the
            // backup keeps it.
            m_keepBackup = true;
        } else if (m_user.ProblemCount() > 0) {
            // Skipped lines are not in m_user and would vanish with the next save. The rest was
            // read, so no error is set.
            m_keepBackup = true;
        }
    }
    if (!m_machineFile.isEmpty())
        m_machine.Load(m_machineFile); // unreadable: no machine-wide values
}

CProfile::~CProfile()
{
    CProfile* self = this;
    // Withdraws this profile only if it is still the current one. A failed exchange writes the
    // pointer it found into self, hence the local copy.
    s_current.compare_exchange_strong(self, nullptr);
    std::lock_guard lock(m_mutex);
    // Writes even if a batch was never ended. A failure here has no caller to go to.
    if (m_dirty)
        commitLocked();
}

int CProfile::GetProfileInt(const QString& section, const QString& entry, int nDefault) const
{
    // One lock spans Contains and Value, so another thread cannot remove the entry between them.
    std::lock_guard lock(m_mutex);
    if (!m_user.Contains(section, entry))
        return nDefault;
    int v = nDefault;
    return CNumberText::ParseInt(m_user.Value(section, entry), &v) ? v : nDefault;
}

QString CProfile::GetProfileString(const QString& section, const QString& entry,
                                   const QString& sDefault) const
{
    std::lock_guard lock(m_mutex);
    return m_user.Value(section, entry, sDefault);
}

double CProfile::GetProfileDouble(const QString& section, const QString& entry, double dDefault) const
{
    std::lock_guard lock(m_mutex);
    if (!m_user.Contains(section, entry))
        return dDefault;
    return CNumberText::FromStorage(m_user.Value(section, entry), dDefault);
}

bool CProfile::WriteProfileInt(const QString& section, const QString& entry, int nValue)
{
    // Takes no lock here: WriteProfileString does, and std::mutex must not be locked twice by one
    // thread.
    return WriteProfileString(section, entry, QString::number(nValue));
}

bool CProfile::WriteProfileString(const QString& section, const QString& entry, const QString& value)
{
    std::lock_guard lock(m_mutex);
    if (!m_user.SetValue(section, entry, value)) {
        m_error = QStringLiteral("The profile cannot hold the name [%1] %2.").arg(section, entry);
        return false;
    }
    return writeLocked();
}

bool CProfile::WriteProfileDouble(const QString& section, const QString& entry, double dValue,
                                  int nDecimals)
{
    return WriteProfileString(section, entry, CNumberText::ToStorage(dValue, nDecimals));
}

bool CProfile::DeleteProfileEntry(const QString& section, const QString& entry)
{
    std::lock_guard lock(m_mutex);
    if (!m_user.RemoveKey(section, entry))
        return true; // nothing to delete
    return writeLocked();
}

bool CProfile::DeleteProfileSection(const QString& section)
{
    std::lock_guard lock(m_mutex);
    if (!m_user.RemoveSection(section))
        return true;
    return writeLocked();
}

QStringList CProfile::GetProfileSections() const
{
    std::lock_guard lock(m_mutex);
    return m_user.Sections();
}

QStringList CProfile::GetProfileEntries(const QString& section) const
{
    std::lock_guard lock(m_mutex);
    return m_user.Keys(section);
}

QString CProfile::GetMachineString(const QString& section, const QString& entry,
                                   const QString& sDefault) const
{
    // m_machine never changes after construction.
    return m_machine.Value(section, entry, sDefault);
}

int CProfile::GetMachineInt(const QString& section, const QString& entry, int nDefault) const
{
    if (!m_machine.Contains(section, entry))
        return nDefault;
    int v = nDefault;
    return CNumberText::ParseInt(m_machine.Value(section, entry), &v) ? v : nDefault;
}

void CProfile::BeginBatch()
{
    std::lock_guard lock(m_mutex);
    ++m_batchDepth;
}

bool CProfile::EndBatch()
{
    std::lock_guard lock(m_mutex);
    if (m_batchDepth > 0)
        --m_batchDepth;
    // With two BeginBatch calls, the first EndBatch goes from 2 to 1 and returns true without
    // writing; the second reaches 0 and commits. An unmatched call stays at 0 and acts like
    // Flush().
    return m_batchDepth > 0 || !m_dirty || commitLocked();
}

bool CProfile::Flush()
{
    std::lock_guard lock(m_mutex);
    // Ignores m_batchDepth: inside a batch it writes what has changed so far, and the batch stays
    // open.
    return !m_dirty || commitLocked();
}

QString CProfile::LastError() const
{
    std::lock_guard lock(m_mutex);
    return m_error;
}

QString CProfile::LoadError() const
{
    std::lock_guard lock(m_mutex);
    return m_loadError;
}

QStringList CProfile::LoadProblems() const
{
    std::lock_guard lock(m_mutex);
    return m_user.Problems();
}

CProfile& CProfile::Current()
{
    if (CProfile* p = s_current.load())
        return *p;
    // Values written here stay in this object; SetCurrent() does not carry them over.
    static CProfile memoryOnly{QString(), QString()};
    return memoryOnly;
}

// The caller keeps ownership. nullptr brings back the memory-only profile.
void CProfile::SetCurrent(CProfile* profile) { s_current.store(profile); }

bool CProfile::writeLocked()
{
    // Set before the commit, so a failed one stays pending.
    m_dirty = true;
    return m_batchDepth > 0 || commitLocked();
}

bool CProfile::commitLocked()
{
    // With no file, a change counts as written at once.
    if (m_userFile.isEmpty()) {
        m_dirty = false;
        return true;
    }
    const QFileInfo info(m_userFile);
    // A folder, a FIFO or a device in the profile's place is never written (in place, a
    // FIFO would hold the program, a device take the settings and keep none).
    if (info.exists() && !info.isFile()) {
        m_error = CFileException(info.isDir() ? CFileException::isFolder : CFileException::notRegularFile, m_userFile)
                      .GetErrorMessage();
        return false;
    }
    if (!QDir().mkpath(info.absolutePath())) {
        m_error = QStringLiteral("The folder of the profile %1 cannot be created.").arg(m_userFile);
        return false;
    }
    if (m_keepBackup && info.exists()) {
        const QString backup = m_userFile + QStringLiteral(".bak");
        // Replaced whole, as every file: a killed copy leaves the older backup.
        try {
            FileWrite::Copy(m_userFile, backup);
        } catch (const CFileException&) {
            m_error = QStringLiteral("The damaged profile %1 cannot be kept as %2, so it is not overwritten.")
                          .arg(m_userFile, backup);
            return false;
        }
    }
    QString error;
    if (!m_user.Save(m_userFile, &error)) {
        m_error = error;
        return false;
    }
    // Cleared only after a successful save. Were it left set, the next commit would copy the new
    // file over the backup of the damaged one.
    m_keepBackup = false;
    m_dirty = false;
    m_error.clear();
    return true;
}
