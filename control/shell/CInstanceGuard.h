#pragma once
// One running copy of the program per user session. The first copy takes a lock file
// of the instance name at once and, when its main window is up, answers on a local
// socket of the same name; a later copy finds the lock taken, asks the first copy to
// come to the front (when it answers already) and ends. Requests are lines of text:
// "show" brings the main window forward, "close" closes it as the user would.
//
// The name is kBaseName, "-" and the session's name: the user and the desktop session
// (XDG_SESSION_ID, else the display); "-Win9x" takes the place of the session's name
// when neither is known. The socket is not named after it: a local socket's path holds
// at most 107 bytes, so it is "mirelda-" and a hash of the name, in the temporary folder
// when that path fits, else in XDG_RUNTIME_DIR, else in /tmp (SocketPath).
#include <QObject>
#include <QString>

#include <memory>

class QLocalServer;
class QLockFile;

class CInstanceGuard : public QObject {
    Q_OBJECT
public:
    static constexpr const char* kBaseName = "{CFECD328-7E95-433F-842A-F00A10139312}";
    static constexpr int kRequestTimeoutMs = 2000;
    static constexpr qint64 kMaxRequestBytes = 256;

    explicit CInstanceGuard(const QString& name = InstanceName(), QObject* pParent = nullptr);
    ~CInstanceGuard() override;

    static QString InstanceName();
    // Only letters, digits and ". _ - { }" of the parts are kept.
    static QString SessionName();
    // The path of the socket that the copy holding name answers on.
    static QString SocketPath(const QString& name);

    const QString& Name() const { return m_sName; }
    // True when no other copy holds the name; this copy holds it from now on.
    bool TryAcquire();
    // Starts answering later copies; false when the socket could not be opened.
    bool Publish();
    bool IsPublished() const;

    // A later copy: sends one request to the copy that holds the name. False when that
    // copy does not answer within timeoutMs (none runs, or it is still starting).
    static bool SendRequest(const QString& name, const QString& request, int timeoutMs = kRequestTimeoutMs);

signals:
    void requestReceived(const QString& request);

private:
    void onNewConnection();

    QString m_sName;
    std::unique_ptr<QLockFile> m_pLock;
    QLocalServer* m_pServer = nullptr;
};
