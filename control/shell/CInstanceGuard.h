#pragma once
// One running copy of the program per user session. The first copy takes a lock file
// of the instance name at once and, when its main window is up, answers on a local
// socket; a later copy finds the lock taken, asks the first copy to come to the front
// (when it answers already) and ends. Requests are lines of text: "show" brings the
// main window forward, "close" closes it as the user would. The first copy answers each
// request with the line "ok" as it takes it, before it handles it.
//
// The name is kBaseName, "-" and the session's name: the user and the desktop session
// (XDG_SESSION_ID, else the display); "-Win9x" takes the place of the session's name
// when neither is known. Lock and socket lie in a folder only the user can write
// (Folder) and carry the user's id: another user's files never stand in for them. The
// lock is the system's lock on the open file (flock), so it goes with its process,
// and a lock file that no running copy holds, whatever it holds, is taken over. The
// socket is "mirelda-", the user's id and a hash of the name, as a local socket's path
// holds at most 107 bytes.
#include <QObject>
#include <QString>

class CLocalConnection;
class CLocalListener;

namespace mirelda {

class CInstanceGuard : public QObject {
    Q_OBJECT
public:
    static constexpr const char* kBaseName = "{CFECD328-7E95-433F-842A-F00A10139312}";
    static constexpr int kRequestTimeoutMs = 3000;
    static constexpr const char* kAnswer = "ok\n";
    static constexpr qint64 kMaxRequestBytes = 256;

    explicit CInstanceGuard(const QString& name = InstanceName(), QObject* pParent = nullptr);
    ~CInstanceGuard() override;

    static QString InstanceName();
    // Only letters, digits and ". _ - { }" of the parts are kept.
    static QString SessionName();
    // The folder of the user's lock and socket (UserOwned::RuntimeDir, which the
    // instrument server's socket shares). Empty, with the reason in *pProblem, when that
    // folder is not the user's alone.
    static QString Folder(QString* pProblem = nullptr);
    // The path of the socket that the copy holding name answers on; empty without Folder.
    static QString SocketPath(const QString& name);
    // The path of the lock file of name; empty without Folder.
    static QString LockPath(const QString& name);

    const QString& Name() const { return m_sName; }
    // True when no other copy holds the name; this copy holds it from now on. False
    // also when the folder cannot be used: Problem() then says why.
    bool TryAcquire();
    // Why TryAcquire could not look for another copy; empty when it could.
    const QString& Problem() const { return m_sProblem; }
    // The process id that the holder of the name wrote into its lock; 0 when unknown.
    qint64 HolderProcessId() const;
    // Starts answering later copies; false when the socket could not be opened.
    bool Publish();
    bool IsPublished() const;

    // A later copy: sends one request to the copy that holds the name and waits for its
    // answer. False when that copy cannot be reached within timeoutMs (none runs, or it
    // is still starting) or does not answer within timeoutMs more (stopped, hung).
    static bool SendRequest(const QString& name, const QString& request, int timeoutMs = kRequestTimeoutMs);

signals:
    void requestReceived(const QString& request);

private:
    void onAccepted(CLocalConnection* pConnection);

    QString m_sName;
    QString m_sProblem;
    int m_nLockFd = -1;
    CLocalListener* m_pServer = nullptr;
};

} // namespace mirelda
