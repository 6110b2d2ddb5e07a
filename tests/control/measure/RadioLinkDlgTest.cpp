// The radio-link panel: its own connections with the short time-out, the ticks of its
// timer (stepped by hand), one outstanding "GetStatus" per connection, the lamps, and
// bounded waits: a connection that never answers keeps its lamp off and the panel
// closes after one bounded wait for it.
#include <gtest/gtest.h>

#include <QTimer>

#include "control/shell/CMainFrame.h"
#include "control/measure/CMeasTimers.h"
#include "control/measure/CRadioLinkDlg.h"
#include "control/shell/MireldaCommands.h"
#include "platform/instrument/CSimulatedInstrument.h"
#include "platform/meastool/CMeasSetup.h"
#include "tests/control/MireldaFrameFixture.h"

using namespace mirelda;

namespace {

// A connection that answers from a script and records every wait.
class FakeLink : public IRadioLink {
public:
    // Kept apart from the link and shared with the test, so that it can still be read after the
    // dialog has let the link go.
    struct Record {
        QStringList posted;
        QStringList sent;
        QList<int> waits;
        bool abandoned = false;
    };
    FakeLink(std::shared_ptr<Record> record, std::function<QString(const QString&)> answer)
        : m_record(std::move(record)), m_answer(std::move(answer))
    {
    }
    // Remembers just the newest command, which the next WaitReply answers; an earlier one still
    // unanswered would be lost.
    void Post(const QString& command) override
    {
        m_record->posted.append(command);
        m_last = command;
    }
    // Does not really wait: it notes the time-out and asks the script at once. The answer is
    // formed now and not at Post, so a script changed in between affects a command already
    // outstanding. An empty answer counts as a time-out and gives false. pReply must not be null.
    bool WaitReply(int timeoutMs, QString* pReply) override
    {
        m_record->waits.append(timeoutMs);
        *pReply = m_answer(m_last); // empty: never answers
        return !pReply->isEmpty();
    }
    // Logged under sent, not posted, and m_last stays untouched, so a posted command keeps its
    // place as the one WaitReply answers.
    bool Send(const QString& command, int timeoutMs, QString* pReply) override
    {
        m_record->sent.append(command);
        m_record->waits.append(timeoutMs);
        *pReply = m_answer(command);
        return !pReply->isEmpty();
    }
    void Abandon() override { m_record->abandoned = true; }

private:
    std::shared_ptr<Record> m_record;
    std::function<QString(const QString&)> m_answer;
    QString m_last;
};

// Builds a set-up whose first instrument is of type 9. With dual both channels are active,
// otherwise channel 1 alone.
CMeasSetup setupWith(int type2, bool dual)
{
    CMeasSetup s;
    s.SetInstrumentType(9, 1);
    s.SetInstrumentType(type2, 2);
    s.SetActivateChannel(dual ? CMeasSetup::CHANNEL_BOTH : 1);
    return s;
}

// Bundles a dialog with hand-stepped timers and scripted links. The link factory captures this, so
// a Panel must stay where it was built and not be copied or moved.
struct Panel {
    std::shared_ptr<FakeLink::Record> records[2] = {std::make_shared<FakeLink::Record>(),
                                                     std::make_shared<FakeLink::Record>()};
    // Borrowed: the dialog takes ownership of the timers, so this pointer is valid only as long as
    // the dialog lives.
    CManualMeasTimers* timers = nullptr;
    std::unique_ptr<CRadioLinkDlg> dialog;
    int created = 0;

    // The dialog keeps a pointer to setup, so the caller's set-up has to outlive the panel; the
    // tests declare it first.
    Panel(CMeasSetup& setup, std::function<QString(int, const QString&)> answer)
    {
        auto t = std::make_unique<CManualMeasTimers>();
        timers = t.get();
        dialog = std::make_unique<CRadioLinkDlg>(
            [this, answer]() -> std::unique_ptr<IRadioLink> {
                // Links are numbered from 0 in order of creation, so the first gets records[0].
                // There are two records, hence a panel may create two links at most.
                const int n = created++;
                return std::make_unique<FakeLink>(records[n], [answer, n](const QString& c) { return answer(n, c); });
            },
            std::move(t));
        dialog->m_pSetup = &setup;
    }
};

TEST(RadioLinkDlgTest, ConnectionsFollowTheSetUpAndCarryTheShortTimeOut)
{
    // The two extra settings go inside the braces, after the ones already there, which stay
    // unchanged.
    EXPECT_EQ(CRadioLinkDlg::ConnectionText(QStringLiteral("qel360.com1,{115200,dtr/dsr,channel=1}")),
              QStringLiteral("SetConnection qel360.com1,{115200,dtr/dsr,channel=1,retries=0,timeout=1}"));
    const struct {
        int type2;
        bool dual;
        bool used1, used2;
    } cases[] = {{4, false, true, false}, {CMeasSetup::INSTR_TEXTIMPORT, false, false, true}, {9, true, true, true}};
    for (const auto& c : cases) {
        CMeasSetup setup = setupWith(c.type2, c.dual);
        Panel panel(setup, [](int, const QString&) { return QStringLiteral("OK"); });
        ASSERT_TRUE(panel.dialog->OnInitDialog());
        EXPECT_EQ(panel.dialog->Used(1), c.used1);
        EXPECT_EQ(panel.dialog->Used(2), c.used2);
        // Initialising only arms the timer with its first period; the test goes no further, as the
        // connecting happens in the ticks.
        EXPECT_EQ(panel.timers->Period(CRadioLinkDlg::kTimer), CRadioLinkDlg::kFirstTickMs);
    }
}

TEST(RadioLinkDlgTest, TicksLightALampForAStatusAndLeaveItOffForError)
{
    CMeasSetup setup = setupWith(4, false);
    // Captured by reference, so the script can be changed between two ticks. "E" is a valid status
    // that shares its first letter with "ERROR", so the lamp cannot be decided by that letter.
    QString status = QStringLiteral("E");
    Panel panel(setup, [&](int, const QString& c) { return c == QLatin1String("GetStatus") ? status : QStringLiteral("OK"); });
    ASSERT_TRUE(panel.dialog->OnInitDialog());
    ASSERT_TRUE(panel.timers->Fire(CRadioLinkDlg::kTimer));
    EXPECT_TRUE(panel.dialog->Linked(1));
    EXPECT_TRUE(panel.dialog->Lamp(1));
    EXPECT_FALSE(panel.dialog->Lamp(2));
    // The first tick switches the timer from its initial period to the regular one.
    EXPECT_EQ(panel.timers->Period(CRadioLinkDlg::kTimer), CRadioLinkDlg::kTickMs);
    const QStringList first = panel.records[0]->posted;
    // "SetConnection " has 14 characters; cutting them off and putting them back also checks that
    // ConnectionText begins with exactly this prefix.
    EXPECT_EQ(first.first(), QStringLiteral("SetConnection ") + CRadioLinkDlg::ConnectionText(setup.GetPortInstrument(1)).mid(14));
    // One "GetStatus" stays outstanding between two ticks.
    EXPECT_EQ(first.last(), QStringLiteral("GetStatus"));

    status = QStringLiteral("ERROR");
    // Reads the reply to the "GetStatus" left outstanding by the first tick, which by now is
    // ERROR.
    ASSERT_TRUE(panel.timers->Fire(CRadioLinkDlg::kTimer));
    EXPECT_FALSE(panel.dialog->Lamp(1));
    panel.dialog->OnOK();
    // An accepted connection is closed with a single "disconnect", and the timer is stopped with
    // it.
    EXPECT_EQ(panel.records[0]->sent, QStringList({"disconnect"}));
    EXPECT_FALSE(panel.timers->IsSet(CRadioLinkDlg::kTimer));
}

TEST(RadioLinkDlgTest, AConnectionThatNeverAnswersKeepsItsLampOffAndEveryWaitIsBounded)
{
    CMeasSetup setup = setupWith(9, true);
    // Connection 1 answers everything; connection 2 nothing at all.
    Panel panel(setup, [](int n, const QString&) { return n == 0 ? QStringLiteral("R") : QString(); });
    ASSERT_TRUE(panel.dialog->OnInitDialog());
    // Three ticks, so the silent connection's text is posted three times, while the answering one
    // keeps its lamp on alongside it.
    for (int tick = 0; tick < 3; ++tick)
        ASSERT_TRUE(panel.timers->Fire(CRadioLinkDlg::kTimer));
    EXPECT_TRUE(panel.dialog->Lamp(1));
    EXPECT_FALSE(panel.dialog->Lamp(2));
    EXPECT_FALSE(panel.dialog->Linked(2));
    // Not accepted: "disconnect" and its text again at every later tick.
    EXPECT_EQ(panel.records[1]->posted.count(panel.records[1]->posted.first()), 3);

    // Marks where the waits of the ticks end, so that mid(before) holds those made while closing.
    const qsizetype before = panel.records[1]->waits.size();
    panel.dialog->OnOK();
    const QList<int> closing = panel.records[1]->waits.mid(before);
    // Closing: one wait of at most 3000 ms for the silent connection, no "disconnect"
    // that would wait again, and the connection let go without waiting for it.
    EXPECT_EQ(closing, QList<int>({CRadioLinkDlg::kReplyWaitMs}));
    EXPECT_TRUE(panel.records[1]->abandoned);
    for (int wait : panel.records[1]->waits)
        EXPECT_LE(wait, CRadioLinkDlg::kReplyWaitMs);
    // The connection that answered is closed in the ordinary way; abandoning is kept for the
    // silent one.
    EXPECT_FALSE(panel.records[0]->abandoned);
}

TEST(RadioLinkDlgTest, APanelThatCannotCreateItsConnectionSaysSoAndCloses)
{
    // A plain TEST has no fixture to catch messages, so the prompts are scripted here, before the
    // dialog can show one.
    ct::ScriptedPrompts prompts;
    CMeasSetup setup = setupWith(4, false);
    CRadioLinkDlg dialog([]() -> std::unique_ptr<IRadioLink> { return nullptr; }, std::make_unique<CManualMeasTimers>());
    dialog.m_pSetup = &setup;
    // Nothing is queued to close the dialog, so exec() returns only because the panel ends itself
    // when the factory yields null.
    EXPECT_EQ(dialog.exec(), IDCANCEL);
    EXPECT_EQ(prompts.Texts(), QStringList({"Creating CQelInstrument object failed."}));
}

// Through the frame against the simulated instrument: the command opens the panel,
// which connects on its own, reads the status, and leaves the frame not connected.
class RadioLinkFrameTest : public ct::MireldaFrameFixture {};

TEST_F(RadioLinkFrameTest, TheCommandOpensThePanelOnTheSimulatedInstrument)
{
    doc()->m_pMeasSetup->SetPortInstrument(QStringLiteral("qel360.com1,{115200,dtr/dsr,channel=1}"), 1);
    // The simulated instrument accepts the connection but answers the status with ERROR, so being
    // linked and having the lamp on can be told apart.
    sim->SetReply(QStringLiteral("GetStatus"), QStringLiteral("ERROR"));
    // Both flags start opposite to what is expected, so the test fails if the queued steps never
    // run or stop at the ASSERT.
    bool lampA = true;
    bool linked = false;
    QTimer::singleShot(0, [&] {
        auto* d = frame()->findChild<CRadioLinkDlg*>();
        ASSERT_NE(d, nullptr);
        // Steps the tick directly instead of waiting for the panel's real timer.
        d->OnTimer(CRadioLinkDlg::kTimer);
        linked = d->Linked(1);
        lampA = d->Lamp(1);
        d->OnOK();
    });
    EXPECT_TRUE(frame()->ExecuteCommand(ID_RADIO_LINK_TEST));
    EXPECT_TRUE(linked) << sim->Log().join(" | ").toStdString();
    EXPECT_FALSE(lampA);
    EXPECT_TRUE(sim->Log().contains(
        QStringLiteral("SetConnection qel360.com1,{115200,dtr/dsr,channel=1,retries=0,timeout=1}")));
    EXPECT_TRUE(sim->Log().contains(QStringLiteral("GetStatus")));
    // The panel uses a connection of its own, so the frame's state must be unchanged after it
    // closes.
    EXPECT_FALSE(frame()->IsConnected());
}

} // namespace
