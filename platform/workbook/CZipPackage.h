#pragma once
// The parts of a zip package, unpacked into memory in their stored order.
#include <QByteArray>
#include <QString>
#include <ctime>
#include <vector>

class CZipPackage
{
public:
    struct Entry
    {
        QString m_sName;
        QByteArray m_data;
        std::time_t m_mtime = 0;
        bool m_bDirectory = false;
    };

    // Whether libzip, opened at its first use, loads with every function it is called
    // for; else false with the loader's reason.
    static bool LibraryLoads(QString* error);

    // Unpacks every part; sizes and counts are bounded by CWorkbookLimits.
    bool Read(const QByteArray& bytes, QString* error);
    // Packs every part again, deflated, in the same order.
    bool Write(QByteArray* out, QString* error) const;

    int Count() const { return int(m_entries.size()); }
    const Entry& At(int index) const { return m_entries[size_t(index)]; }
    // Index of a part by name regardless of case, or -1.
    int Find(const QString& name) const;
    void SetData(int index, const QByteArray& data);
    void Append(const QString& name, const QByteArray& data);
    void Remove(int index);

private:
    std::vector<Entry> m_entries;
};
