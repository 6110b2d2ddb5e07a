#pragma once
// Writing and removing files with the system's own reason on failure. A failure throws
// CFileException naming the file, with the cause taken from the system's error number
// (a full disk is diskFull, a read-only folder or file accessDenied, a folder that is
// a file badPath) and the system's own text as its detail.
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace FileWrite {

// Replaces the file at path with bytes, through a temporary file beside it that is
// synced and renamed over it, and the folder synced after: a failed or killed write, or a
// power cut, leaves the previous file whole. The
// temporary file has no name while it is written (where the file system allows it);
// a named one ("<name>.~<hex>", for a name too long for that its start and a hash of it
// in place of <name>) that a killed save left is removed by the next save of that file. A path that names a device or a pipe is written in place, never replaced;
// a pipe that no program reads fails at once. A link of this user's own is followed once
// and the file it leads to replaced in its folder; a link of another user is refused
// (CFileException naming it and its owner) and nothing it leads to is opened. So is one
// on the folder path, walked once a save (once a batch), where links of this user's and of
// root's are followed; the folder the walk reaches is held open and the save's files are
// made, renamed and removed in it, so a folder on the path swapped for a link meanwhile
// leads none of them elsewhere.
void Replace(const QString& path, const QByteArray& bytes);

// The file a save of path works on, as an absolute path: at a link of this user's own at
// the file's name, the file it leads to, as Replace resolves it (the path without links),
// else path as given (a link to nothing stays itself). A save of a project through such a
// link puts what goes with the file (files named after it, its commit record, its
// temporaries) in that file's folder, beside it. Another user's link, at the name or on
// the folder path, throws CFileException naming it and its owner.
QString SaveTarget(const QString& path);
// The same for reading the file and what lies beside it; at another user's link, or a path
// that cannot be resolved, path as it is given.
QString ReadTarget(const QString& path);

// Like Replace, with the bytes that write puts into the open file (the temporary file, or
// the device or pipe itself), through WriteAll or WriteAt: in a batch with a record their
// bytes are hashed as they are written (other writes make the commit read the file back).
// write returns 0, or the error number of its failed write; when it throws, the previous
// file stays whole as well and the exception goes on.
void ReplaceWith(const QString& path, const std::function<int(int fd)>& write);

// Writes all size bytes to the open file fd in order; 0, or the error number of the
// failed write (ENOSPC for a write that takes nothing).
int WriteAll(int fd, const char* bytes, qsizetype size);
// The same at the file offset at (pwrite), leaving fd's position as it is.
int WriteAt(int fd, const char* bytes, qsizetype size, qint64 at);

// Removes the file; false when there was none. Throws when it is there and stays.
bool Remove(const QString& path);

// Copies the file at from to to (through Replace). Throws for either file.
void Copy(const QString& from, const QString& to);
// Copies the file at from to the first of nameFor(0), nameFor(1), ... that nothing holds,
// and returns that name. The copy is written unnamed, synced and then linked (where the
// file system has no links, renamed by a rename that never replaces): no file already
// there is lost to it. Throws for either file.
QString CopyToNew(const QString& from, const std::function<QString(int n)>& nameFor);

// Files replaced together or not at all. While a batch lives, every Replace, ReplaceWith
// and Copy of this thread writes its file aside and leaves the file at its path as it
// is; Commit then puts all of them in place, in the order they were written, each synced
// before and its folder after. A batch
// that ends uncommitted, or whose Commit throws, leaves every path as it was. Devices
// and pipes are written in place at once, as ever.
class Batch {
public:
    // record: "", or the CommitRecordPath of one of the files. With a record, every file
    // lies beside it, and a Commit killed at any moment leaves all the files old or all
    // new to the next ResolveCommit of that record: the record, synced before the first
    // file goes in place and removed after the last, names each file, its new bytes (size
    // and hash) and a second name of its old ones. The record's path must be free: while
    // a link or any other file lies there, every write of the batch is refused before it
    // touches a file, and nothing is written through it.
    explicit Batch(const QString& record = QString());
    ~Batch();
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;

    // The file at path (a link itself, not what it leads to) goes at the Commit, after
    // the files written; one that is gone by then is skipped.
    void Remove(const QString& path);

    // Called by Commit before any file goes in place, with a record once the record holds
    // the files: a throw leaves every file as it was and goes on. A check there that the
    // files are still as the save found them keeps two saves at one instant from both
    // putting their files in place: the later one sees the earlier one's files. Without a
    // record the folder of the first file is locked (flock) from the naming of the files
    // until they are in place. placed (when given) runs once they are in place, still
    // under the lock or while the record holds them: a stamp taken there is of this
    // save's files, not of a later saver's.
    void SetCheck(std::function<void()> check, std::function<void()> placed = {});

    // Throws CFileException naming the file that could not be put in place.
    void Commit();
    // Whether a write of the batch was refused while another save's commit held the
    // record (CFileException::sharingViolation, as the commit's own refusals of another
    // save at one instant).
    bool Busy() const;

    struct Pending;

private:
    std::unique_ptr<Pending> m_pending;
    Batch* m_outer;
};

// "<name>.saving" beside the file at path (for a name too long for that, its start and a
// hash of it): the commit record of a batch that puts the file in place with others.
QString CommitRecordPath(const QString& path);

// What ResolveCommit found at a record and did.
struct Resolution {
    enum Outcome {
        none,      // no record: no commit was interrupted
        completed, // an interrupted commit was completed: every file is the new one
        undone,    // it was undone (its new files were gone): every file is the old one
        unusable,  // the record could not be used (reason), as where another writer changed its files
                   // since: it and the files were left as they are
        busy,      // a commit that is still running holds the record
    };
    Outcome outcome = none;
    QString reason; // for unusable and busy
};

// What completing or undoing a record would leave of the names it holds.
struct CommitOutcome {
    bool undo = false;
    QStringList put;     // names that hold a file afterwards (the new one, or the old one back)
    QStringList removed; // names that hold none afterwards
    // The bytes name holds afterwards, when they are at most limit; false when it holds none.
    std::function<bool(const QString& name, qint64 limit, QByteArray* bytes)> bytesAfter;
    // Why name holds no regular file of this user's afterwards ("" when it holds one): for
    // a name the record does not hold, the file beside the record as it is now.
    std::function<QString(const QString& name)> notThere;
};
// "" when the outcome is one of the caller's own saves, else why it is not.
using CommitCheck = std::function<QString(const CommitOutcome& outcome)>;

// Completes or undoes the commit that the record at record tells of, when one was
// interrupted; call it before the files of the record are read or written. mayPut: whether
// a file name of the record's folder may be one the commit puts in place or removes (a
// record never moves any other file). The record is used only when it is a regular file
// of this user, not a link, no longer than a record of the files beside it can be, and
// only as far as the files show: its files are all new or all old, it follows no link but
// one of this user's that the save itself followed and named (on the folder path also
// root's, never another user's), touches only regular files, removes only this user's, and
// check (when given) accepts what it would leave. Else it is unusable and nothing is
// touched. Waits a few seconds for a commit that is still running.
Resolution ResolveCommit(const QString& record, const std::function<bool(const QString& name)>& mayPut,
                         const CommitCheck& check = {});

} // namespace FileWrite
