#pragma once
// A file as it lay on disk when a program read or wrote it: its size, time and, when
// asked, a hash of its bytes. Compared with the file as it lies later, it tells whether
// another program has written there meanwhile, so that a save does not replace that
// without a word.
#include <QByteArray>
#include <QString>

struct CFileStamp {
    bool exists = false;
    bool regular = false;
    qint64 size = 0;
    qint64 mtimeNs = 0;
    // Which file it is and when its inode last changed: another program's save of the same
    // size within the same time, renamed over it or written in place with its old time,
    // is still seen. Zero where the file system's inode numbers do not last (FAT, exFAT
    // and FUSE number a file anew when they read it again).
    quint64 device = 0;
    quint64 inode = 0;
    qint64 ctimeNs = 0;
    quint64 links = 0; // a change time that comes with another count is a second name made or removed
    QByteArray hash; // only when asked for

    // Equal, the change time aside where the count of links differs.
    bool operator==(const CFileStamp& o) const;

    // A missing file has exists false; a pipe or a device only exists (it is written in
    // place, never replaced: nothing there to lose).
    static CFileStamp Of(const QString& sPath, bool bHash);
    // "<path>: <what changed>" from was to now ("written since (was 120 bytes of
    // 2026-01-05 10:11:12.345, now ...)", "deleted since", ...); "" when nothing did.
    static QString Change(const QString& sPath, const CFileStamp& was, const CFileStamp& now);
};
