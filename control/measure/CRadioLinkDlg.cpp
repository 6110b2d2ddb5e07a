/*
 * Polls one or two instrument connections and lights a lamp for each that answers. OnInitDialog
 * creates the links and sets the timer; each tick connects what is not linked yet, collects the
 * reply to the GetStatus posted before and posts the next. A link has at most one posted request
 * waiting to be collected, tracked by its outstanding flag, and collect has to run before a new
 * request goes out. Closing by button, Escape, window or destructor goes through CloseConnections.
 */
#include "control/measure/CRadioLinkDlg.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

#include "control/measure/CMeasTimers.h"
#include "platform/framework/prompts/CPromptService.h"
#include "platform/instrument/CQelInstrument.h"
#include "platform/meastool/CMeasSetup.h"
#include "platform/framework/gui/CDialogUnits.h"

namespace mirelda {

namespace {

// Offers a request in two forms: Post with a later WaitReply, so that work can go on in between,
// and Send, which does both in one call. The reply is written on failure too, so the returned bool
// decides whether it counts.
class CServerRadioLink : public IRadioLink {
public:
    explicit CServerRadioLink(std::shared_ptr<IInstrumentServerFactory> factory)
        : m_instrument(QString(), std::move(factory))
    {
    }
    void Post(const QString& command) override { m_instrument.PostRequest(command); }
    bool WaitReply(int timeoutMs, QString* pReply) override
    {
        bool ok = false;
        *pReply = m_instrument.WaitReply(timeoutMs, &ok);
        return ok;
    }
    bool Send(const QString& command, int timeoutMs, QString* pReply) override
    {
        m_instrument.SetRequestTimeout(timeoutMs);
        bool ok = false;
        *pReply = m_instrument.RequestWithoutErrors(command, &ok);
        return ok;
    }
    // Called for a link that did not answer, just before it is destroyed.
    void Abandon() override { m_instrument.SetEndTimeout(0); }

private:
    CQelInstrument m_instrument;
};

} // namespace

std::unique_ptr<IRadioLink> MakeServerRadioLink(std::shared_ptr<IInstrumentServerFactory> factory)
{
    return std::make_unique<CServerRadioLink>(std::move(factory));
}

CRadioLinkDlg::CRadioLinkDlg(LinkFactory factory, std::unique_ptr<IMeasTimers> timers, QWidget* pParent)
    : QDialog(pParent), m_factory(std::move(factory)), m_pTimers(std::move(timers))
{
    setWindowTitle(QStringLiteral("Radio Link Test Panel"));
    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QStringLiteral("Channel A"), this), 0, 0, Qt::AlignCenter);
    grid->addWidget(new QLabel(QStringLiteral("Channel B"), this), 0, 1, Qt::AlignCenter);
    m_pLamp1 = new QLabel(this);
    m_pLamp1->setObjectName(QStringLiteral("lampA"));
    m_pLamp2 = new QLabel(this);
    m_pLamp2->setObjectName(QStringLiteral("lampB"));
    for (QLabel* lamp : {m_pLamp1, m_pLamp2}) {
        lamp->setFixedSize(30, 30);
        lamp->setFrameShape(QFrame::Panel);
    }
    grid->addWidget(m_pLamp1, 1, 0, Qt::AlignCenter);
    grid->addWidget(m_pLamp2, 1, 1, Qt::AlignCenter);
    grid->addWidget(new QLabel(QStringLiteral("Radio Link"), this), 2, 0, Qt::AlignCenter);
    grid->addWidget(new QLabel(QStringLiteral("Radio Link"), this), 2, 1, Qt::AlignCenter);
    auto* close = new QPushButton(QStringLiteral("Close"), this);
    close->setDefault(true);
    grid->addWidget(close, 3, 0, 1, 2, Qt::AlignCenter);
    connect(close, &QPushButton::clicked, this, [this] { OnOK(); });
    m_pTimers->SetHandler([this](int id) { OnTimer(id); });
    showLamps();
    CDialogUnits::SetSize(*this, 220, 121);
}

CRadioLinkDlg::~CRadioLinkDlg()
{
    // Harmless after an earlier close, because the links are already reset by then.
    CloseConnections();
    // The handler captures this dialog and must not outlive it.
    m_pTimers->SetHandler(nullptr);
}

// Inserts the parameters before the closing brace: "{port=1}" becomes "SetConnection
// {port=1,retries=0,timeout=1}". A text without a brace only gets the prefix.
QString CRadioLinkDlg::ConnectionText(const QString& port)
{
    QString text = port;
    text.replace(QLatin1Char('}'), QStringLiteral(",retries=0,timeout=1}"));
    return QStringLiteral("SetConnection ") + text;
}

bool CRadioLinkDlg::OnInitDialog()
{
    m_bLamp1 = m_bLamp2 = false;
    // A dual set-up tests both channels. Otherwise channel 2 is tested alone if its instrument is
    // neither manual nor absent, and channel 1 in the remaining cases, also without a set-up.
    QList<int> used;
    if (m_pSetup && m_pSetup->IsInstrumentDual())
        used = {1, 2};
    else if (m_pSetup && m_pSetup->GetInstrumentType(2) != CMeasSetup::INSTR_MANUAL
             && m_pSetup->GetInstrumentType(2) != CMeasSetup::NONE) // NONE: no second instrument
        used = {2};
    else
        used = {1};
    for (int channel : used) {
        Link& l = link(channel);
        l.link = m_factory ? m_factory() : nullptr;
        if (!l.link) {
            AfxMessageBox(QStringLiteral("Creating CQelInstrument object failed."), MB_OK);
            // Also releases a first link that was already created when the second one fails.
            CloseConnections();
            return false;
        }
        l.connect = ConnectionText(m_pSetup ? m_pSetup->GetPortInstrument(channel) : QString());
    }
    m_pTimers->SetTimer(kTimer, kFirstTickMs);
    showLamps();
    return true;
}

int CRadioLinkDlg::exec()
{
    if (!OnInitDialog())
        return IDCANCEL;
    return QDialog::exec();
}

// Waits for the reply to the posted request, if there is one. The request counts as done even when
// the wait fails, and stalled remembers that failure for CloseConnections. On false the reply is
// empty, which OnTimer relies on.
bool CRadioLinkDlg::collect(Link& l, QString* pReply)
{
    pReply->clear();
    if (!l.outstanding)
        return false;
    l.outstanding = false;
    const bool came = l.link->WaitReply(m_nReplyWaitMs, pReply);
    if (!came)
        pReply->clear(); // no answer in time (a late one is dropped with the next request)
    l.stalled = !came;
    return came;
}

void CRadioLinkDlg::connectPending()
{
    QList<Link*> pending;
    for (int channel : {1, 2}) {
        Link& l = link(channel);
        if (!l.link || l.linked)
            continue;
        QString reply;
        // From the second tick on, an earlier connect has failed: its pending status reply is
        // taken first, then the old connection is dropped before the new attempt.
        if (l.ticks > 0) {
            collect(l, &reply);
            l.link->Send(QStringLiteral("disconnect"), m_nReplyWaitMs, &reply);
        }
        l.link->Post(l.connect);
        l.outstanding = true;
        pending.append(&l);
    }
    // Waiting starts only after the connects of both links are posted, so the second is under way
    // while the first is waited for.
    for (Link* l : pending) {
        QString reply;
        collect(*l, &reply);
        if (reply == QLatin1String("OK"))
            l->linked = true;
        // Posted even when the connect was not answered with "OK", so that OnTimer finds a request
        // to collect for each link.
        l->link->Post(QStringLiteral("GetStatus"));
        l->outstanding = true;
    }
}

void CRadioLinkDlg::OnTimer(int id)
{
    if (id != kTimer || m_bClosed)
        return;
    // Stopped during the work and set again at the end, so the pause between ticks does not shrink
    // when replies are slow.
    m_pTimers->KillTimer(kTimer);
    connectPending();
    for (int channel : {1, 2}) {
        Link& l = link(channel);
        if (!l.link)
            continue;
        bool& lamp = channel == 2 ? m_bLamp2 : m_bLamp1;
        lamp = false;
        QString reply;
        collect(l, &reply);
        // An empty reply means no answer in time. Other text than "ERROR" lights the lamp.
        lamp = !reply.isEmpty() && reply != QLatin1String("ERROR");
        l.link->Post(QStringLiteral("GetStatus"));
        l.outstanding = true;
        ++l.ticks;
    }
    m_pTimers->SetTimer(kTimer, kTickMs);
    showLamps();
}

void CRadioLinkDlg::CloseConnections()
{
    // Set first, so that a tick arriving from now on does nothing.
    m_bClosed = true;
    m_pTimers->KillTimer(kTimer);
    for (int channel : {1, 2}) {
        Link& l = link(channel);
        if (!l.link)
            continue;
        QString reply;
        // The pending reply is taken before "disconnect" is sent, and it also brings stalled up to
        // date for the choice below.
        collect(l, &reply);
        if (l.stalled)
            l.link->Abandon(); // it did not answer: no "disconnect" that would wait again
        else
            l.link->Send(QStringLiteral("disconnect"), m_nReplyWaitMs, &reply);
        l.link.reset();
    }
}

void CRadioLinkDlg::OnOK()
{
    CloseConnections();
    done(IDOK);
}

void CRadioLinkDlg::reject()
{
    CloseConnections();
    QDialog::reject();
}

// QDialog::closeEvent calls reject() for a visible dialog, so CloseConnections runs twice here;
// the second call finds no links.
void CRadioLinkDlg::closeEvent(QCloseEvent* event)
{
    CloseConnections();
    QDialog::closeEvent(event);
}

void CRadioLinkDlg::showLamps()
{
    for (QLabel* lamp : {m_pLamp1, m_pLamp2}) {
        const bool on = lamp == m_pLamp1 ? m_bLamp1 : m_bLamp2;
        lamp->setStyleSheet(on ? QStringLiteral("background: #20c020;") : QStringLiteral("background: #404040;"));
        // Makes the state readable as a property, without parsing the style sheet.
        lamp->setProperty("lit", on);
    }
}

} // namespace mirelda
