#pragma once
// The File menu's list of recently used documents: the newest first, each path once, at
// most four. Kept in the profile section "Recent File List" as "File1" to "File4".
#include <QString>
#include <QStringList>

class CProfile;

class CMruFileList {
public:
    static constexpr int kMaxEntries = 4;
    static constexpr const char* kSection = "Recent File List";

    void Add(const QString& path);
    void Remove(int index);
    QString At(int index) const { return m_entries.value(index); }
    const QStringList& Entries() const { return m_entries; }

    void ReadList(const CProfile& profile);
    bool WriteList(CProfile& profile) const;

private:
    QStringList m_entries;
};
