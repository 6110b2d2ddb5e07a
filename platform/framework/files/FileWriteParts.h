#pragma once
// What the file writer and the commit record share: the names of files beside a file, the
// file a write replaces, and the commit of files written aside.
#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

#include <sys/stat.h>
#include <sys/types.h>

#include "platform/framework/files/Sha256.h"

namespace FileWrite::Parts {

// The hash by which a record knows a new file: SHA-256 of its bytes from kHashHead on, then
// of its first kHashHead bytes. A writer that goes back to fill in the file's head (a
// compound file's header) still has every byte hashed as it writes it.
constexpr qint64 kHashHead = 4096;

// That hash of a file's bytes as they are written (FileWrite::WriteAll and WriteAt on the
// file being hashed). Throws CFileException naming libcrypto when it cannot be loaded.
class WrittenHash {
public:
    WrittenHash();
    // size bytes written at offset at.
    void Add(const char* bytes, qint64 size, qint64 at);
    // The bytes written are not all known (a position that could not be read).
    void Lose() { m_inOrder = false; }
    // Whether the bytes written make up the whole file of size bytes in the order hashed: not
    // so after a write behind the last one past the head, one that skipped bytes, or a write
    // that did not come through here.
    bool Whole(qint64 size) const;
    // The hexadecimal hash; the object is done with then.
    QByteArray Result();

private:
    Sha256 m_rest;
    QByteArray m_head;        // kHashHead bytes, zeros where nothing was written
    qint64 m_next = kHashHead; // the offset the next byte past the head must come at
    qint64 m_size = 0;
    bool m_inOrder = true;
};

// While it lives, the writes to fd of this thread (WriteAll, WriteAt) go into hash, and
// the disk gets their bytes as they come: the sync before the commit then waits less.
class HashingWrites {
public:
    HashingWrites(int fd, WrittenHash* hash);
    ~HashingWrites();
    HashingWrites(const HashingWrites&) = delete;
    HashingWrites& operator=(const HashingWrites&) = delete;
    // The hashing of the writes to fd, or null.
    static HashingWrites* Of(int fd);
    // size bytes were written at offset at.
    void Wrote(const char* bytes, qint64 size, qint64 at);
    void Lose() { m_hash->Lose(); }

private:
    int m_fd;
    WrittenHash* m_hash;
    HashingWrites* m_outer;
    qint64 m_sent = 0; // the bytes before it are on their way to the disk
};

QByteArray folderOf(const QByteArray& native);
// What the temporary names of the file start with: its name, or its start and a hash
// where "<name>.~" and eight digits would not fit the folder.
QByteArray temporaryBase(const QByteArray& native);
// entry is "<base>.~" and one to eight hexadecimal digits.
bool isTemporaryOf(const char* entry, const QByteArray& base);
// A new temporary name beside the file.
QByteArray temporaryName(const QByteArray& native);
// A folder reached by one walk of its path from "/" (openat of each component, never
// following a link it has not checked) and held open: a save makes, renames, links and
// removes its files relative to fd, so a folder on the path that another user swaps for a
// link after the walk does not lead the save elsewhere. path names it in messages.
struct HeldFolder {
    int fd = -1;     // read-only where the folder can be read, else O_PATH; -1 where err
    int err = 0;     // why the walk did not reach the folder: its calls fail with it
    int readErr = 0; // why it could not be opened for reading (a sync or lock then fails with it)
    QByteArray path; // without links
    HeldFolder() = default;
    HeldFolder(const HeldFolder&) = delete;
    HeldFolder& operator=(const HeldFolder&) = delete;
    ~HeldFolder();
};
using Held = std::shared_ptr<const HeldFolder>;
// A file's name in its held folder.
struct Place {
    Held folder;
    QByteArray name;
    QByteArray path() const;
};
// The calls on a file of a held folder, by its path (its name is taken from it); 0 or the
// error number, where the folder was not reached the walk's.
int openIn(const HeldFolder& folder, const QByteArray& native, int flags, int* pFd, mode_t mode = 0);
int lstatIn(const HeldFolder& folder, const QByteArray& native, struct stat* pSt);
int renameIn(const HeldFolder& folder, const QByteArray& from, const QByteArray& to);
int unlinkIn(const HeldFolder& folder, const QByteArray& native);
// A second name to for the file from, both in folder (link, never following either).
int linkIn(const HeldFolder& folder, const QByteArray& from, const QByteArray& to);
// The name native for the open unnamed (or named) file fd.
int linkFdIn(int fd, const HeldFolder& folder, const QByteArray& native);
// A new file descriptor of the folder for reading its entries or locking it.
int reopen(const HeldFolder& folder, int* pFd);

// Removes the temporary files that killed saves of the file left beside it.
void removeLeftovers(const HeldFolder& folder, const QByteArray& native);
void removeLeftovers(const QByteArray& native);
// A folder path as given and the folder it leads to, held, for the files of one save.
struct FolderCache {
    QByteArray given;
    Held held;
};
// path in its folder, walked and held (or taken from pCache where it holds that folder):
// links of this user's and root's are followed; another user's link throws CFileException
// naming it and its owner, then refusal (by default that a save does not write through
// it). The file's own name is kept, a link or not.
Place placeOf(const QString& path, FolderCache* pCache = nullptr, const QString& refusal = QString());
// The file a write of path replaces: the folder as placeOf holds it; at the file's name a
// link of this user's own is followed to the file it leads to (that folder walked and held
// too), another user's throws as placeOf does; a link to nothing is replaced itself.
Place targetOf(const QString& path, FolderCache* pCache = nullptr);
// "nobody (65534)".
QString userOf(uid_t uid);
// Syncs the folder's entries to the disk; 0 or the error number.
int syncFolder(const HeldFolder& folder);

// One file of a commit: its new bytes under temp, renamed over target; or target removed.
struct CommitFile {
    bool remove = false;
    QString path;      // as the caller named it, for messages
    QByteArray target; // the file put in place (a link followed) or removed
    Held folder;       // target's and temp's
    QByteArray temp;   // named, closed and synced; cleared where the commit took it or left it for the record
    qint64 size = 0;
    QByteArray hash;   // of the new bytes as they were written (WrittenHash); empty: the commit reads them
};

// Called before each change of a file by a commit through a record or by ResolveCommit:
// a test stops the process there. Unset in the programs.
extern void (*g_commitStep)();
// Called by Batch::Commit before it names its files: a test stops the process there.
// Unset in the programs.
extern void (*g_beforeCommit)();

// Throws CFileException unless nothing lies at the record's path (in folder, where the save
// holds the record's folder).
void GuardRecordPath(const QString& record, const HeldFolder* folder = nullptr);

// Puts the files in place through the record at record (see Batch::Commit). Throws
// CFileException; every file is then as it was, or the record stays for ResolveCommit.
// check, when set, runs once the record is in place, before the first file goes in place;
// placed, when set, once every file is in place and synced, while the record still holds
// them (it must not throw).
// folders: the folder held as the files' targets were placed (placeOf).
void CommitWithRecord(const QString& record, std::vector<CommitFile>& files, const std::function<void()>& check = {},
                      FolderCache* folders = nullptr, const std::function<void()>& placed = {});

// Whether a failed link's error number says the file system has no links.
bool noLinks(int err);
// Gives the closed file temp the name target, which it never takes from a file there
// (EEXIST): a link, or where the file system has none, a rename (*pMoved: temp is gone).
// Both lie in folder. 0 or the error number.
int placeNamed(const HeldFolder& folder, const QByteArray& temp, const QByteArray& target, bool* pMoved);

} // namespace FileWrite::Parts
