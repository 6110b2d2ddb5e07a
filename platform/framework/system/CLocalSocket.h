#pragma once
// Local (Unix domain) stream sockets of the programs' own: both ends of the instrument
// server's link and the running copy's answer to a later copy. One connection is one
// socket descriptor; the listener tells of each new connection on the thread it lives on.
// The socket file can be reached by its user only, and a listener takes connections of
// its own user's processes only.
#include <QByteArray>
#include <QObject>
#include <QString>

#include <atomic>
#include <memory>

class QSocketNotifier;

// A stop for the socket waits of the threads it is set on (Scope): raised from any thread,
// it ends every wait of those threads' connects, reads and writes at once, and every
// later one. A worker that is told to stop is thus never held by a silent peer.
class CSocketStop {
public:
    CSocketStop();
    ~CSocketStop();
    CSocketStop(const CSocketStop&) = delete;
    CSocketStop& operator=(const CSocketStop&) = delete;

    void Raise();
    bool IsRaised() const { return m_bRaised.load(); }
    // Readable once raised; -1 when the system gave no descriptor (then waits poll).
    int Descriptor() const { return m_fd; }

    // The calling thread's socket waits watch stop while the scope lives.
    class Scope {
    public:
        explicit Scope(std::shared_ptr<CSocketStop> stop);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        std::shared_ptr<CSocketStop> m_stop;
        CSocketStop* m_pPrevious;
    };
    // The stop of the calling thread; nullptr outside every scope.
    static CSocketStop* Here();
    static bool RaisedHere() { return Here() && Here()->IsRaised(); }
    // Waits ms, or less when the calling thread's stop is raised; false then.
    static bool SleepHere(int ms);

private:
    int m_fd = -1;
    std::atomic<bool> m_bRaised{false};
};

class CLocalConnection {
public:
    // Takes the connected descriptor over.
    explicit CLocalConnection(int fd);
    ~CLocalConnection();
    CLocalConnection(const CLocalConnection&) = delete;
    CLocalConnection& operator=(const CLocalConnection&) = delete;

    // The connection to the socket at path, or nullptr with the reason in *pError (and its
    // error number in *pErrno: ETIMEDOUT where a listener took no connection in time).
    // Nobody listening there fails at once; a listener whose queue is full is tried again
    // until timeoutMs have passed.
    static std::unique_ptr<CLocalConnection> Connect(const QString& path, int timeoutMs,
                                                     QString* pError = nullptr, int* pErrno = nullptr);

    int Descriptor() const { return m_fd; }
    // The user id of the process at the other end; -1 when the system does not tell.
    qint64 PeerUserId() const;
    // Why that process is not one of this user's ("it runs as user 65534, not as user
    // 0"); "" when it is.
    QString PeerProblem() const;
    // False once the other side ended the connection or a read or write failed.
    bool IsConnected() const { return m_fd >= 0 && !m_bEnded; }

    // Writes all of bytes within timeoutMs; false when the time ran out, the thread's stop
    // was raised, or the connection broke (then it counts as ended).
    bool WriteAll(const QByteArray& bytes, int timeoutMs);
    // Appends what has arrived to *into, waiting up to timeoutMs for the first byte (0: not
    // at all). False when nothing came: the time ran out, the thread's stop was raised,
    // or the other side ended the connection (IsConnected() then says so).
    bool Read(QByteArray* into, int timeoutMs);
    void Close();

private:
    int m_fd;
    bool m_bEnded = false;
};

class CLocalListener : public QObject {
    Q_OBJECT
public:
    explicit CLocalListener(QObject* pParent = nullptr);
    ~CLocalListener() override;

    // Listens at path, which is replaced when something is there (the caller has made
    // sure that it is a socket of this user's); the socket file has mode 0600, so it can
    // be reached by this user only. False with the reason in *pError.
    bool Listen(const QString& path, QString* pError = nullptr);
    bool IsListening() const { return m_fd >= 0; }
    void Close();

signals:
    // A new connection of a process of this user's (others are closed unread); the
    // receiver owns it.
    void accepted(CLocalConnection* pConnection);

private:
    // A socket bound at path, which must be free, not yet listening; -1 with the reason.
    static int bind(const QString& path, QString* pError);
    void acceptAll();

    int m_fd = -1;
    QString m_sPath;
    QSocketNotifier* m_pNotifier = nullptr;
};
