// Construction, connection rules, running commands, connecting and disconnecting.
#include "control/instrument/CReadInstrument.h"

#include <QDeadlineTimer>

#include <chrono>
#include <future>
#include <new>
#include <system_error>
#include <thread>

#include "control/instrument/CInstrumentCommand.h"
#include "control/shell/ControlStrings.h"
#include "control/views/IWaitBox.h"
#include "platform/framework/prompts/CPromptService.h"

namespace mirelda {

CReadInstrument::CReadInstrument(CMeasSetup* pSetup, std::shared_ptr<IInstrumentServerFactory> factory,
                                 const QString& dataPath, Probe probe, ConnectionMaker makeConnection)
    : m_pSetup(pSetup), m_pFactory(std::move(factory)), m_fnMakeConnection(std::move(makeConnection)),
      m_sDataPath(dataPath)
{
    RegisterControlStrings();
    if (probe != Probe::Now)
        return;
    // The probe starts the instrument server.
    const std::shared_ptr<CQelInstrument> connection = newConnection();
    if (!connection) {
        // With -1 Connect returns at once, before it looks at the set-up.
        m_nStatus = -1;
        return;
    }
    connection->GetServerVersion();
    reportServerFailure(*connection);
}

bool CReadInstrument::ProbeServer(const std::shared_ptr<IInstrumentServerFactory>& factory, int requestTimeoutMs,
                                  const ConnectionMaker& makeConnection, bool* pCreated, QString* pFailure)
{
    const std::shared_ptr<CQelInstrument> probe = MakeConnection(makeConnection, factory);
    if (pCreated)
        *pCreated = probe != nullptr;
    // No connection counts as true, since nothing was learnt about the server; *pCreated tells the
    // two cases apart.
    return !probe || ProbeServer(probe, requestTimeoutMs, pFailure);
}

bool CReadInstrument::ProbeServer(const std::shared_ptr<CQelInstrument>& probe, int requestTimeoutMs,
                                  QString* pFailure)
{
    probe->SetRequestTimeout(requestTimeoutMs);
    probe->GetServerVersion();
    if (pFailure)
        *pFailure = probe->LastFailure().text;
    return !probe->ServerFailed();
}

// The sequence numbers order the failures of both connections. With mark 5, failures 4 and 7 give
// the text of 7; failures 3 and 4 are both too old and leave the text empty.
QString CReadInstrument::FailureSince(quint64 mark) const
{
    CQelCOM::Failure latest;
    for (const auto& connection : {m_pInstrument1, m_pInstrument2}) {
        if (!connection)
            continue;
        const CQelCOM::Failure failure = connection->LastFailure();
        if (failure.seq > mark && failure.seq > latest.seq)
            latest = failure;
    }
    return latest.text;
}

void CReadInstrument::ReportServerFailure(const QString& cause)
{
    const QString text = QString::fromLatin1(CQelCOM::kServerStartFailed);
    AfxMessageBox(cause.isEmpty() ? text : text + QLatin1Char('\n') + cause, MB_OK | MB_ICONERROR);
}

void CReadInstrument::Stop()
{
    for (const auto& connection : {m_Cmd1.GetInstrument(), m_Cmd2.GetInstrument()})
        if (connection)
            connection->Stop();
}

CReadInstrument::~CReadInstrument()
{
    // Comes first because the disconnect command needs the command threads still running; the
    // references are dropped only after both blocks were told to end.
    Disconnect();
    m_Cmd1.End(kDisconnectWaitMs);
    m_Cmd2.End(kDisconnectWaitMs);
    // A command thread still running keeps its own reference to its connection.
    m_Cmd1.SetInstrument(nullptr);
    m_Cmd2.SetInstrument(nullptr);
    m_pInstrument1.reset();
    m_pInstrument2.reset();
}

std::shared_ptr<CQelInstrument> CReadInstrument::MakeConnection(
    const ConnectionMaker& makeConnection, const std::shared_ptr<IInstrumentServerFactory>& factory)
{
    // Lacking memory or a thread for its worker ends the operation with a message, not
    // the program.
    try {
        return makeConnection ? makeConnection(factory) : std::make_shared<CQelInstrument>(QString(), factory);
    } catch (const std::bad_alloc&) {
    } catch (const std::system_error&) {
    }
    // Reached from the two empty handlers only; an exception of another type leaves the method.
    return nullptr;
}

std::shared_ptr<CQelInstrument> CReadInstrument::newConnection() const
{
    std::shared_ptr<CQelInstrument> connection = MakeConnection(m_fnMakeConnection, m_pFactory);
    if (!connection) {
        AfxMessageBox(QString::fromLatin1(kCreateFailed), MB_OK);
        return nullptr;
    }
    connection->SetRequestTimeout(m_nRequestTimeoutMs);
    return connection;
}

void CReadInstrument::reportServerFailure(const CQelInstrument& connection)
{
    if (connection.ServerFailed())
        ReportServerFailure(ServerFailureText());
}

// A request time-out of 10000 ms gives 2 * 10000 + 5000 = 25000 ms. The extra 5000 ms let both
// waits of the request run out before the command is given up.
int CReadInstrument::commandTimeoutMs() const
{
    // A request waits at most once for its turn and once for its reply.
    return 2 * m_nRequestTimeoutMs + 5000;
}

namespace {
// The longest sleep between two paints of the wait box, so it paints at most about 50 times a
// second.
constexpr int kWaitSliceMs = 20;
}

void CReadInstrument::SetWaitBox(IWaitBox* box)
{
    m_pWaitBox = box;
    // A default id matches no running thread, so without a box no thread passes the test in
    // waitBoxHere. Threads other than the owner stop at this atomic id and never read the plain
    // pointer.
    m_waitBoxThread = box ? std::this_thread::get_id() : std::thread::id();
}

IWaitBox* CReadInstrument::waitBoxHere() const
{
    return m_waitBoxThread.load() == std::this_thread::get_id() ? m_pWaitBox : nullptr;
}

void CReadInstrument::pause() const
{
    IWaitBox* box = waitBoxHere();
    // Negative values are turned into 0, which expires at once; -1 would make a QDeadlineTimer
    // that never expires.
    const QDeadlineTimer deadline(m_nPauseMs > 0 ? m_nPauseMs : 0);
    while (!deadline.hasExpired()) {
        // The last slice is cut to what remains: with 7 ms left it sleeps 7 ms, not 20.
        std::this_thread::sleep_for(std::chrono::milliseconds(qMin<qint64>(kWaitSliceMs, deadline.remainingTime())));
        if (box)
            box->WhileWaiting();
    }
}

bool CReadInstrument::wait(InstrumentCommandBlock& b, int timeoutMs) const
{
    IWaitBox* box = waitBoxHere();
    if (!box)
        return b.Wait(timeoutMs);
    const QDeadlineTimer deadline(timeoutMs);
    for (;;) {
        if (b.Wait(int(qMin<qint64>(kWaitSliceMs, deadline.remainingTime()))))
            return true;
        // A block that has ended gives up the wait before the deadline, instead of painting until
        // the time is over.
        if (deadline.hasExpired() || b.Ended())
            return false;
        box->WhileWaiting();
    }
}

// Returns only when the work is done, so the work may safely refer to the caller's local
// variables, as the one in AutoDetect does.
void CReadInstrument::waitFor(const std::function<void()>& work) const
{
    IWaitBox* box = waitBoxHere();
    if (!box)
        return work();
    std::packaged_task<void()> task(work);
    std::future<void> done = task.get_future();
    std::thread thread;
    try {
        thread = std::thread(std::move(task));
    } catch (const std::system_error&) {
        // The task took a copy of work, so work can still be called after the task was moved from.
        return work(); // no thread to be had: waited for unpainted
    }
    while (done.wait_for(std::chrono::milliseconds(kWaitSliceMs)) != std::future_status::ready)
        box->WhileWaiting();
    // Joined before get, because get throws again what the work threw, and destroying a thread
    // that is still joinable would end the program.
    thread.join();
    done.get();
}

// Never empty. The order of the list is also the order of parameters and replies in run: for {1,
// 2} replies[0] belongs to channel 1.
QVector<int> CReadInstrument::ruleS() const
{
    if (m_pSetup->IsInstrumentDual() && m_pSetup->GetActivateChannel() == CMeasSetup::CHANNEL_BOTH)
        return {1, 2};
    if (m_pSetup->GetInstrumentType(2) != CMeasSetup::INSTR_MANUAL && m_pSetup->GetActivateChannel() == 2)
        return {2};
    return {1};
}

QVector<int> CReadInstrument::ruleSPrime() const
{
    // Tested before ruleS, which can answer {1, 2} when both channels are active.
    if (m_pSetup->IsQel586Dual() && m_pSetup->GetActivateChannel() == CMeasSetup::CHANNEL_BOTH)
        return {1};
    return ruleS();
}

int CReadInstrument::ruleC(int channel) const
{
    return channel == 2 && m_pSetup->GetInstrumentType(2) != CMeasSetup::INSTR_MANUAL ? 2 : 1;
}

int CReadInstrument::run(const QVector<int>& channels, int code, const QStringList& params, QStringList* replies)
{
    QVector<bool> started(channels.size(), false);
    // All commands start before the first wait, so two connections work side by side. A missing
    // parameter is sent as an empty string, since value(i) accepts an index past the end.
    for (qsizetype i = 0; i < channels.size(); ++i)
        started[i] = block(channels[i]).Start(code, params.value(i));
    int result = 0;
    if (replies)
        replies->clear();
    for (qsizetype i = 0; i < channels.size(); ++i) {
        InstrumentCommandBlock& b = block(channels[i]);
        // The loop goes on after a failure, so the other command is still waited for and replies
        // keep their places: if channel 1 of {1, 2} times out, replies are an empty text and
        // channel 2's text, and the result is -1. Each wait has its own full time-out.
        const bool finished = started[i] && wait(b, commandTimeoutMs());
        if (!finished || b.Result() != 0)
            result = -1;
        if (replies)
            replies->append(finished ? b.Param() : QString());
    }
    return result;
}

int CReadInstrument::runSame(const QVector<int>& channels, int code, const QString& param, QStringList* replies)
{
    QStringList params;
    for (qsizetype i = 0; i < channels.size(); ++i)
        params.append(param);
    return run(channels, code, params, replies);
}

int CReadInstrument::Connect()
{
    if (m_nStatus == -1)
        return -1;
    const QVector<int> channels = ruleS();
    QStringList texts;
    bool unchanged = true;
    for (int ch : channels) {
        QString port = m_pSetup->GetPortInstrument(ch);
        // "sim.com1,{115200,channel=1}" becomes "sim.com1,{115200,channel=1,retries=3,timeout=5}".
        // A port without a closing brace stays as it is.
        port.replace(QLatin1Char('}'), QStringLiteral(",retries=3,timeout=5}"));
        texts.append(QStringLiteral("SetConnection ") + port);
        // No early exit on a difference: texts must hold an entry for each channel, as run uses
        // them below.
        unchanged &= texts.last() == lastConnection(ch);
    }
    if (unchanged)
        return m_nStatus;

    for (int ch : channels) {
        if (instrument(ch)) {
            // The block lets go of the connection before the reader does, so neither holds it
            // during the pause. The pause runs once for each replaced connection: two at the
            // default take 10000 ms.
            block(ch).SetInstrument(nullptr);
            instrument(ch).reset();
            pause(); // the old connection's worker ends
        }
    }
    for (int ch : channels) {
        instrument(ch) = newConnection();
        if (!instrument(ch)) {
            // Without its connection the reader is of no further use: the caller asks
            // for a restart.
            m_nStatus = -1;
            return -1;
        }
        block(ch).SetInstrument(instrument(ch));
    }
    const int result = run(channels, CInstrumentCommand::CONNECT, texts);
    for (int ch : channels)
        reportServerFailure(*instrument(ch));
    if (result != 0) {
        // Which one failed: a both-channel connect forgets both texts.
        for (qsizetype i = 0; i < channels.size(); ++i) {
            // An empty text equals no "SetConnection" text, so the next Connect sends again
            // instead of returning the old state as unchanged.
            if (channels.size() > 1 || block(channels[i]).Result() != 0)
                lastConnection(channels[i]).clear();
        }
        // Unlike -1, this state lets a later Connect try again.
        m_nStatus = -2;
        return -2;
    }
    // Remembered only after all channels have succeeded, because these texts are what lets the
    // next Connect skip sending.
    for (qsizetype i = 0; i < channels.size(); ++i)
        lastConnection(channels[i]) = texts[i];
    m_nStatus = 0;
    return 0;
}

void CReadInstrument::Disconnect()
{
    // The state is also 0 before the first Connect; there are no connections then, so the loop
    // below starts nothing.
    if (m_nStatus != 0)
        return;
    QVector<int> started;
    // Goes by the connections that exist, not by ruleS, since the set-up may have changed after
    // Connect.
    for (int ch : {1, 2}) {
        if (instrument(ch) && block(ch).Start(CInstrumentCommand::DISCONNECT, QString()))
            started.append(ch);
    }
    for (int ch : started)
        block(ch).Wait(kDisconnectWaitMs);
}

int CReadInstrument::AutoDetect(QString& result)
{
    // A connection of its own, dropped on return: the reader's two connections and its state are
    // not touched.
    const std::shared_ptr<CQelInstrument> connection = newConnection();
    if (!connection) {
        result.clear();
        return -1;
    }
    ShowWaitBox();
    bool ok = false;
    QString reply;
    waitFor([&] {
        reply = connection->Send(QStringLiteral("autodetectserial {com1,com2,com3,com4,com5,com6,com7,com8,com9,com10}"),
                                 &ok);
    });
    if (!ok || reply == QStringLiteral("ERROR")) {
        // The box is taken down before the messages appear. On this path result keeps its old
        // value, whereas it is cleared when no connection could be made.
        HideWaitBox();
        reportServerFailure(*connection);
        AfxMessageBox(IDS_NO_INSTRUMENT, MB_OK);
        return -1;
    }
    result = reply;
    pause();
    HideWaitBox();
    return 0;
}

QString CReadInstrument::WaitText(const std::shared_ptr<IInstrumentServerFactory>& factory, int requestTimeoutMs)
{
    QString server = factory ? factory->Description() : QString();
    if (server.isEmpty())
        server = QStringLiteral("the instrument server");
    // Dividing by 1000.0 keeps fractions: 2500 ms reads "2.5 s", 10000 ms reads "10 s".
    return QStringLiteral("Waiting for %1.\nEach request is given %2 s to be answered.")
        .arg(server, QString::number(requestTimeoutMs / 1000.0));
}

void CReadInstrument::ShowWaitBox()
{
    if (IWaitBox* box = waitBoxHere()) {
        box->SetText(WaitText());
        box->ShowBox();
    }
}

void CReadInstrument::HideWaitBox()
{
    if (IWaitBox* box = waitBoxHere())
        box->HideBox();
}

// Only channel 2 has the second folder; other values get the first. With the data path "/data",
// channel 2 gives "/data/Profile2".
QString CReadInstrument::ProfileFolder(int channel) const
{
    return m_sDataPath + (channel == 2 ? QStringLiteral("/Profile2") : QStringLiteral("/Profile"));
}

} // namespace mirelda
