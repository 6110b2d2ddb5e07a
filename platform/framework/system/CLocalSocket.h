#pragma once
// Local (Unix domain) stream sockets of the programs' own: the instrument server's
// client and the running copy's answer to a later copy. One connection is one socket
// descriptor; the listener tells of each new connection on the thread it lives on.
#include <QByteArray>
#include <QObject>
#include <QString>

#include <memory>

class QSocketNotifier;

class CLocalConnection {
public:
    // Takes the connected descriptor over.
    explicit CLocalConnection(int fd);
    ~CLocalConnection();
    CLocalConnection(const CLocalConnection&) = delete;
    CLocalConnection& operator=(const CLocalConnection&) = delete;

    // The connection to the socket at path, or nullptr with the reason in *pError. Nobody
    // listening there fails at once; a listener whose queue is full is tried again until
    // timeoutMs have passed.
    static std::unique_ptr<CLocalConnection> Connect(const QString& path, int timeoutMs,
                                                     QString* pError = nullptr);

    int Descriptor() const { return m_fd; }
    // False once the other side ended the connection or a read or write failed.
    bool IsConnected() const { return m_fd >= 0 && !m_bEnded; }

    // Writes all of bytes within timeoutMs; false when the time ran out or the connection
    // broke (then it counts as ended).
    bool WriteAll(const QByteArray& bytes, int timeoutMs);
    // Appends what has arrived to *into, waiting up to timeoutMs for the first byte (0: not
    // at all). False when nothing came: the time ran out, or the other side ended the
    // connection (IsConnected() then says so).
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

    // Listens at path, which is replaced when something is there; the socket file can be
    // reached by this user only. False with the reason in *pError.
    bool Listen(const QString& path, QString* pError = nullptr);
    bool IsListening() const { return m_fd >= 0; }
    // A socket bound at path, which must be free, not yet listening; -1 with the reason
    // in *pError (the path too long for a socket's address, or the system's cause).
    static int Bind(const QString& path, QString* pError = nullptr);
    void Close();

signals:
    // A new connection; the receiver owns it.
    void accepted(CLocalConnection* pConnection);

private:
    void acceptAll();

    int m_fd = -1;
    QString m_sPath;
    QSocketNotifier* m_pNotifier = nullptr;
};
