#pragma once
// What belongs to this user alone on a machine that others share: the folder of the
// user's locks and sockets, the check that a folder or a socket is the user's own, and
// the user of the process at the other end of a local socket.
#include <QString>

namespace UserOwned {

// A local socket's address holds 108 bytes with the closing zero.
constexpr qsizetype kMaxSocketPathBytes = 107;
// The longest file name a socket in RuntimeDir may have.
constexpr qsizetype kMaxNameBytes = 40;

// The user's folder of locks and sockets: XDG_RUNTIME_DIR when it is the user's own
// folder that no one else can write; else "mirelda-<machine>" in the user's cache folder
// ($XDG_CACHE_HOME, else ~/.cache, which must be the user's and closed to others' writes);
// else "mirelda-<uid>" in the temporary folder (in /tmp when a socket's path would not
// fit there). Made with mode 0700 and checked to be a folder (no link) of the user's
// with mode 0700. Empty, with "<folder>: <reason>; <cache folder>: <reason>" in
// *pProblem, when none is the user's alone.
QString RuntimeDir(QString* pProblem = nullptr);
// RuntimeDir's problem has been put before the user in this process (by whichever of the
// lock and the socket met it first): the other one refers to it rather than naming the
// folders and their owners again.
void NoteProblemShown(const QString& problem);
bool ProblemShown(const QString& problem);

enum class Kind { Folder, Socket };
// Why path is not the user's own ("" when it is): it is missing (the system's text), of
// another user, a link, not of the kind, or open to others (bPrivate: any access, else
// writing). "it belongs to user 65534", "it is not a socket", "its mode is 0777".
QString Problem(const QString& path, Kind kind, bool bPrivate);

// The user id of the process at the other end of the connected local socket fd; -1 when
// the system does not tell.
qint64 PeerUserId(qintptr fd);
qint64 UserId();

} // namespace UserOwned
