#pragma once
// The recent-file list of a File menu: the newest path first, each file once, at most
// kMaxEntries. Kept in the profile section "Recent File List" as "File1" to "File4".
// Which paths go in is each program's own rule.
#include <QString>
#include <QStringList>

class CProfile;

class CRecentFileList {
public:
    static constexpr int kMaxEntries = 4;
    static constexpr const char* kSection = "Recent File List";

    // Puts sPath in front; an entry naming the same file moves there.
    void Add(const QString& sPath);
    void Remove(int nIndex);
    const QStringList& Entries() const { return m_entries; }
    // The path of entry nIndex; "" outside the list.
    QString At(int nIndex) const { return m_entries.value(nIndex); }

    void ReadList(const CProfile& profile);
    bool WriteList(CProfile& profile) const;

private:
    QStringList m_entries;
};
