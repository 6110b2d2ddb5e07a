#pragma once
// Configuration > Radio Link Test Panel: one lamp per channel that shows whether the
// instrument of that channel answers over its link. The panel opens connections of its
// own to the instrument server (no retries, a 1-second time-out at the server), polls
// "GetStatus" on a timer (first tick after 100 ms, then 1000 ms after each tick) with one
// request outstanding per connection, and closes its connections when it is closed.
//
// Every wait for a reply is bounded (kReplyWaitMs): a time-out counts as no answer (the
// lamp stays off), and a reply that comes later is dropped, as the next request has
// replaced it. A connection that did not answer in time is not sent "disconnect" on
// closing and is let go without waiting for it.
#include <QDialog>
#include <QString>

#include <functional>
#include <memory>

class CMeasSetup;
class QLabel;
class IInstrumentServerFactory;

namespace mirelda {

class IMeasTimers;

// What the panel needs of one connection.
class IRadioLink {
public:
    virtual ~IRadioLink() = default;
    virtual void Post(const QString& command) = 0;
    // The reply to the last posted command; false when none came within timeoutMs.
    virtual bool WaitReply(int timeoutMs, QString* pReply) = 0;
    // A command and its reply, waiting at most timeoutMs.
    virtual bool Send(const QString& command, int timeoutMs, QString* pReply) = 0;
    // The connection is let go without waiting for its worker.
    virtual void Abandon() = 0;
};

class CRadioLinkDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int kTimer = 11;
    static constexpr int kFirstTickMs = 100;
    static constexpr int kTickMs = 1000;
    static constexpr int kReplyWaitMs = 3000;

    // A new connection, or nullptr when it cannot be created.
    using LinkFactory = std::function<std::unique_ptr<IRadioLink>()>;

    CRadioLinkDlg(LinkFactory factory, std::unique_ptr<IMeasTimers> timers, QWidget* pParent = nullptr);
    ~CRadioLinkDlg() override;

    // The connection text of a port text: every "}" becomes ",retries=0,timeout=1}".
    static QString ConnectionText(const QString& port);

    // Creates the connections; false when one could not be created (the message shown,
    // the panel then closes).
    bool OnInitDialog();
    int exec() override;
    void OnTimer(int id);
    // Close button and closing the window.
    void OnOK();
    void CloseConnections();

    bool Lamp(int channel) const { return channel == 2 ? m_bLamp2 : m_bLamp1; }
    bool Used(int channel) const { return link(channel).link != nullptr; }
    bool Linked(int channel) const { return link(channel).linked; }
    IMeasTimers& Timers() const { return *m_pTimers; }

    CMeasSetup* m_pSetup = nullptr;
    int m_nReplyWaitMs = kReplyWaitMs;

protected:
    void reject() override;
    void closeEvent(QCloseEvent* event) override;

private:
    struct Link {
        std::unique_ptr<IRadioLink> link;
        QString connect;
        bool linked = false;
        bool outstanding = false; // a posted command awaits its reply
        bool stalled = false;     // the last wait timed out
        int ticks = 0;
    };
    Link& link(int channel) { return channel == 2 ? m_Link2 : m_Link1; }
    const Link& link(int channel) const { return channel == 2 ? m_Link2 : m_Link1; }
    void connectPending();
    bool collect(Link& l, QString* pReply);
    void showLamps();

    LinkFactory m_factory;
    std::unique_ptr<IMeasTimers> m_pTimers;
    Link m_Link1;
    Link m_Link2;
    bool m_bLamp1 = false;
    bool m_bLamp2 = false;
    bool m_bClosed = false;
    QLabel* m_pLamp1 = nullptr;
    QLabel* m_pLamp2 = nullptr;
};

// The panel's connection over a CQelInstrument of the instrument server.
std::unique_ptr<IRadioLink> MakeServerRadioLink(std::shared_ptr<IInstrumentServerFactory> factory);

} // namespace mirelda
