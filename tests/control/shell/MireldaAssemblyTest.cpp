// Mirelda as its assembly builds it, with the widget windows of the measurement library
// driven offscreen: a multiplexer set up through Connection Set-up and its own dialog
// answers at Connect and on a channel change, and the set-up is there after a restart.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>
#include <QStatusBar>
#include <QTimer>
#include <QTemporaryDir>
#include <QUuid>
#include <QWizard>

#include <algorithm>
#include <functional>
#include <vector>

#include "control/measure/CMeasRunningDlg.h"
#include "control/shell/CMainFrame.h"
#include "control/shell/CMireldaApp.h"
#include "control/document/CMireldaDoc.h"
#include "control/views/CLeftView.h"
#include "control/shell/CMireldaProgram.h"
#include "control/shell/MireldaCommands.h"
#include "platform/devices/CDevicePorts.h"
#include "platform/devices/CSimulatedDevice.h"
#include "platform/framework/files/CAppFolders.h"
#include "platform/framework/files/CDialogFolder.h"
#include "platform/framework/profile/CProfile.h"
#include "platform/instrument/CSimulatedInstrument.h"
#include "platform/meastool/CMeasListFile.h"
#include "tests/common/FileDialogDriver.h"
#include "tests/common/LockKeyPanes.h"
#include "tests/common/TestSupport.h"
#include "tests/common/WaitUntil.h"
#include "tests/control/ControlTestData.h"
#include "tests/control/TreeNodes.h"
#include "tests/platform/meastool/gui/ModalDriver.h"

using namespace mirelda;

namespace {

// Clicks the OK button of the first button box found below the dialog. The ASSERT needs a void
// function and leaves just this one, so the calling handler carries on after it.
void clickOk(QWidget* dialog)
{
    auto* box = dialog->findChild<QDialogButtonBox*>();
    ASSERT_NE(box, nullptr);
    box->button(QDialogButtonBox::Ok)->click();
}

// googletest builds a new fixture object for each test, so a test starts with an empty temporary
// folder and a fresh device. Within one test the folder outlives the program, which is how a
// second start() can find what the first program stored.
class MireldaAssemblyTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A failed ASSERT in SetUp keeps the test body from running, so no test works on a missing
        // folder or device.
        ASSERT_TRUE(dir.isValid());
        // Comes before the profile below and before start(), so that both work with the root in
        // the temporary folder.
        CAppFolders::SetRoot(dir.path());
        ASSERT_TRUE(muxDevice.Start());
        // The user's profile: COM5 leads to the simulated multiplexer.
        CProfile profile(QStringLiteral("Mirelda"));
        // Path() is asked after Start(), when the device is up. The 5 is the COM number that the
        // tests later enter in the set-up.
        CDevicePorts::SetPath(profile, 5, muxDevice.Path());
        profile.WriteProfileInt(QString::fromLatin1(CDevicePorts::kSection),
                                QString::fromLatin1(CDevicePorts::kTimeoutEntry), 500);
        // The entries have to be written out here, because the program opens the profile on its
        // own later.
        ASSERT_TRUE(profile.Flush());
    }
    // Takes the root away from the temporary folder before the fixture, and with it the folder, is
    // destroyed.
    void TearDown() override { CAppFolders::SetRoot(QString()); }

    // measTimerScale 0: the runs' timers fire at the next turn of the event loop.
    std::unique_ptr<CMireldaProgram> start(double measTimerScale = 1.0)
    {
        // Builds a program, tunes it for tests and returns it started. The caller owns it, and a
        // test that restarts lets the first one go out of scope before it calls this again.
        auto program = std::make_unique<CMireldaProgram>();
        // A fresh UUID per call gives two programs of the same test different instance names.
        program->App().m_sInstanceName = QUuid::createUuid().toString(QUuid::WithoutBraces);
        // The tuning is written before Start(), so that it already holds for the frame and the
        // probe that start-up brings.
        MainFrameTuning& t = program->App().m_FrameTuning;
        t.dMeasTimerScale = measTimerScale;
        t.nReaderPauseMs = 0;
        t.nReconnectPauseMs = 0;
        t.nRequestTimeoutMs = 3000;
        // EXPECT rather than ASSERT, because ASSERT cannot be used in a function that returns a
        // value. If there is no frame, the wait below ends at once, and the test's own check on
        // the frame reports it.
        EXPECT_TRUE(program->Start({}));
        // The commands that reach the instrument wait for the server's probe.
        vt::test::waitUntil([&] { return !program->Frame() || !program->Frame()->IsProbing(); }, 10000);
        return program;
    }

    // Declared before the device and therefore destroyed after it. QTemporaryDir removes the
    // folder in its destructor.
    QTemporaryDir dir;
    CSimulatedDevice muxDevice{CSimulatedDevice::Kind::Multiplexer};
};

// The two blocks are two program lives over the same folder. The first program is destroyed at the
// end of its block, so the second can know the set-up only from what was stored.
TEST_F(MireldaAssemblyTest, AMultiplexerAnswersAtConnectAndItsSetUpSurvivesARestart)
{
    {
        auto program = start();
        ct::ScriptedPrompts prompts; // in place of the widget boxes start-up installed
        CMainFrame* frame = program->Frame();
        ASSERT_NE(frame, nullptr);
        // No multiplexer type has been chosen yet, so its set-up command is disabled. The same
        // command is checked again after Connection Set-up.
        EXPECT_FALSE(frame->IsCommandEnabled(ID_MUX_SETUP));

        // Connection Set-up: multiplexer unit 1 of type 10 on COM5.
        mt::onModal([](QWidget* w) {
            auto* type = mt::child<QComboBox>(w, "muxType1");
            // The entry is looked up by its type value, so the test does not depend on the order
            // of the list. findData returns -1 when no entry carries the value.
            type->setCurrentIndex(type->findData(CMuxSetup::TYPE_DIALOG));
            mt::child<QSpinBox>(w, "muxCom1")->setValue(5);
            clickOk(w);
        });
        EXPECT_TRUE(frame->ExecuteCommand(ID_CONNECTION_SETUP));
        EXPECT_EQ(program->Document()->m_pMuxSetup->m_nType, CMuxSetup::TYPE_DIALOG);
        // ASSERT, because the steps from here on need the command.
        ASSERT_TRUE(frame->IsCommandEnabled(ID_MUX_SETUP));

        // Its own dialog: channel 3. No port is open yet, so nothing is sent.
        mt::onModal([](QWidget* w) {
            mt::child<QSpinBox>(w, "channel1")->setValue(3);
            clickOk(w);
        });
        EXPECT_TRUE(frame->ExecuteCommand(ID_MUX_SETUP));
        EXPECT_TRUE(muxDevice.Received().isEmpty());

        // The assistant, finished as it stands, connects: the multiplexer goes to 3.
        mt::onModal([](QWidget* w) {
            auto* wizard = qobject_cast<QWizard*>(w);
            ASSERT_NE(wizard, nullptr);
            // Next is clicked before Finish, so this run goes through a page change; the other
            // tests click Finish straight away.
            wizard->button(QWizard::NextButton)->click();
            wizard->button(QWizard::FinishButton)->click();
        });
        EXPECT_TRUE(frame->ExecuteCommand(ID_CONFIG_ASSISTANT));
        // On failure the message lists the texts of the prompts, which usually tell why the
        // connection did not come about.
        ASSERT_TRUE(frame->IsConnected()) << prompts.Texts().join(" | ").toStdString();
        EXPECT_EQ(muxDevice.Channel(), 3);

        // A channel change while connected reaches the device at once.
        mt::onModal([](QWidget* w) {
            mt::child<QSpinBox>(w, "channel1")->setValue(7);
            clickOk(w);
        });
        EXPECT_TRUE(frame->ExecuteCommand(ID_MUX_SETUP));
        EXPECT_EQ(muxDevice.Channel(), 7);
        // The whole log is compared. CHANNEL 3 comes from Connect and CHANNEL 7 from the second
        // dialog, so a command sent by the first dialog, or one sent twice, would fail here.
        EXPECT_EQ(muxDevice.Received(), QStringList({"CHANNEL 3", "CHANNEL 7"}));
        EXPECT_TRUE(prompts.Texts().isEmpty()) << prompts.Texts().join(" | ").toStdString();
        EXPECT_EQ(program->Quit(), 0);
    }
    {
        // Starts on the profile and folder that the first program left behind. No dialog is driven
        // in this block.
        auto program = start();
        const CMuxSetup& mux = *program->Document()->m_pMuxSetup;
        EXPECT_EQ(mux.m_nType, CMuxSetup::TYPE_DIALOG);
        EXPECT_EQ(mux.m_nCom, 5);
        // The channel set last, while connected, is the one that was kept, not the 3 from before
        // Connect.
        EXPECT_EQ(mux.m_nChannel1, 7);
        EXPECT_EQ(program->Document()->m_pMeasSetup->GetInstrumentType(1), 9);
        EXPECT_TRUE(program->Frame()->IsCommandEnabled(ID_MUX_SETUP));
        EXPECT_EQ(program->Quit(), 0);
    }
}

TEST_F(MireldaAssemblyTest, ASilentMultiplexerFailsItsNextChannelChangeWithinTheTimeOut)
{
    // The device is already running from SetUp. It still records what it receives but gives no
    // reply, which is why Received() can be checked below.
    muxDevice.SetBehaviour(CSimulatedDevice::Behaviour::Silent);
    auto program = start();
    ct::ScriptedPrompts prompts;
    CMireldaDoc* doc = program->Document();
    // The set-up is written straight into the document, without the dialog. The channel is left
    // alone, so Connect sends the default, CHANNEL 1.
    doc->m_pMuxSetup->m_nType = CMuxSetup::TYPE_DIALOG;
    doc->m_pMuxSetup->m_nCom = 5;
    mt::onModal([](QWidget* w) { qobject_cast<QWizard*>(w)->button(QWizard::FinishButton)->click(); });
    EXPECT_TRUE(program->Frame()->ExecuteCommand(ID_MEASUREMENT_SETUP));
    // The channel command got no answer; Connect goes on (its result is not tested
    // there), and the running dialog reports it when it selects the channel.
    EXPECT_EQ(muxDevice.Received(), QStringList({"CHANNEL 1"}));
    // Called directly, in place of the running dialog. The result is -1 once the wait for a reply
    // has run out.
    EXPECT_EQ(doc->m_pMuxSetup->SetChannel(), -1);
    // The 500 ms is the time-out that SetUp wrote into the profile, so this also shows that the
    // entry is used.
    EXPECT_TRUE(doc->m_pMuxSetup->LastError().contains(QStringLiteral("no reply within 500 ms")));
    EXPECT_EQ(program->Quit(), 0);
}

TEST_F(MireldaAssemblyTest, TheBoomIsConfiguredAtConnect)
{
    // Declared before the program and so destroyed after it; the port stays there as long as the
    // program may use it.
    CSimulatedDevice boomDevice{CSimulatedDevice::Kind::Boom};
    ASSERT_TRUE(boomDevice.Start());
    {
        // Adds COM6 beside the COM5 entry from SetUp. The block closes this profile object before
        // the program starts.
        CProfile profile(QStringLiteral("Mirelda"));
        CDevicePorts::SetPath(profile, 6, boomDevice.Path());
        ASSERT_TRUE(profile.Flush());
    }
    auto program = start();
    ct::ScriptedPrompts prompts;
    CMainFrame* frame = program->Frame();
    mt::onModal([](QWidget* w) {
        auto* type = mt::child<QComboBox>(w, "boomType1");
        // The entry whose data value is 1, not the one at position 1.
        type->setCurrentIndex(type->findData(1));
        mt::child<QSpinBox>(w, "boomCom1")->setValue(6);
        clickOk(w);
    });
    EXPECT_TRUE(frame->ExecuteCommand(ID_CONNECTION_SETUP));
    ASSERT_TRUE(frame->IsCommandEnabled(ID_BOOM_SETUP));
    mt::onModal([](QWidget* w) {
        // 48 is an ordinary value to recognise: it has to come back as the second figure of the
        // CONFIGURE command.
        mt::child<QSpinBox>(w, "turnTime")->setValue(48);
        clickOk(w);
    });
    EXPECT_TRUE(frame->ExecuteCommand(ID_BOOM_SETUP));
    mt::onModal([](QWidget* w) { qobject_cast<QWizard*>(w)->button(QWizard::FinishButton)->click(); });
    EXPECT_TRUE(frame->ExecuteCommand(ID_MEASUREMENT_SETUP));
    ASSERT_TRUE(frame->IsConnected()) << prompts.Texts().join(" | ").toStdString();
    // The list holds one command although the boom's dialog was confirmed before Connect, so that
    // dialog sent nothing by itself.
    EXPECT_EQ(boomDevice.Received(), QStringList({"CONFIGURE 0,48"}));
    EXPECT_EQ(boomDevice.Received().size(), 1);
    EXPECT_EQ(program->Quit(), 0);
}

// View > Meas. Data on a data set of the tree shows it in the viewer: one button that
// closes it, and what the user changed there stays in the document however it closes.
TEST_F(MireldaAssemblyTest, TheTreesDataSetWindowIsAViewerWhoseChangesStay)
{
    auto program = start();
    ct::ScriptedPrompts prompts;
    CMainFrame* frame = program->Frame();
    CMireldaDoc* doc = program->Document();
    CLeftView* tree = frame->GetLeftView();
    // The two ways of closing use different ranges. With the same value, the second case could
    // pass on what the first had left in the program's display settings.
    const struct {
        const char* how;
        int range;
    } cases[] = {{"close", 60}, {"escape", 45}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        doc->AddMeasurement(ct::dataSet(CMeasSetup::MODE_SURFACE));
        // Adding a data set may mark the document as modified. The flag is cleared so that
        // IsModified() below can be true only through the change made in the window.
        doc->SetModifiedFlag(false);
        // The document grows from case to case: the slot is 0 in the first and 1 in the second.
        // The data sets here share one mode, so the slot is also the position below the group
        // node.
        const int slot = doc->GetCount() - 1;
        tree->setCurrentIndex(ct::child(tree->GroupNode(CMeasSetup::MODE_SURFACE), slot));
        // The command is meant for the data set selected in the tree, so the tree is made the
        // active view first.
        frame->SetActiveView(tree);
        QStringList buttons;
        bool seen = false;
        // Capturing by reference is fine here, as the handler runs inside ExecuteCommand, while
        // these locals still exist.
        mt::onModal([&](QWidget* w) {
            seen = w->objectName() == QLatin1String("CPowTableWnd");
            // Hidden buttons are left out. The same window class has accept and discard buttons
            // when it offers a measurement, and a viewer must show close alone.
            for (QPushButton* b : w->findChildren<QPushButton*>())
                if (b->isVisible())
                    buttons.append(b->objectName());
            mt::child<QSpinBox>(w, "range")->setValue(c.range);
            // The range is changed before this point, and neither way confirms it. reject() is
            // what QDialog calls for the Escape key.
            if (QLatin1String(c.how) == QLatin1String("close"))
                mt::child<QPushButton>(w, "close")->click();
            else
                qobject_cast<QDialog*>(w)->reject();
        });
        EXPECT_TRUE(frame->ExecuteCommand(ID_VIEW_MEASDATA));
        EXPECT_TRUE(seen);
        EXPECT_EQ(buttons, QStringList({"close"}));
        // The change must reach two places: the data set's own display info and the program's
        // display levels.
        EXPECT_EQ(doc->GetSlot(slot)->GetDisplayInfo().m_nRange1, c.range);
        EXPECT_EQ(program->App().GetDispLev().m_nRange1, c.range);
        EXPECT_TRUE(doc->IsModified());
    }
    EXPECT_TRUE(prompts.Texts().isEmpty()) << prompts.Texts().join(" | ").toStdString();
    // Leaves no unsaved change behind when the program quits.
    doc->SetModifiedFlag(false);
    EXPECT_EQ(program->Quit(), 0);
}

// In the data-set window opened from the tree, Tab and Shift+Tab leave the band table
// and go round the display fields and the button back to it; the arrows move between
// the table's cells.
TEST_F(MireldaAssemblyTest, TabInTheDataSetWindowGoesRoundItsFieldsBackToTheTable)
{
    auto program = start();
    CMainFrame* frame = program->Frame();
    CMireldaDoc* doc = program->Document();
    CLeftView* tree = frame->GetLeftView();
    doc->AddMeasurement(ct::dataSet(CMeasSetup::MODE_SURFACE));
    tree->setCurrentIndex(ct::child(tree->GroupNode(CMeasSetup::MODE_SURFACE), 0));
    frame->SetActiveView(tree);
    bool seen = false;
    mt::onModal([&](QWidget* w) {
        seen = true;
        // QApplication::focusWidget() reports a widget of the active window, so the dialog is made
        // active before focus is tested.
        QApplication::setActiveWindow(w);
        auto* table = w->findChild<QTableWidget*>(QStringLiteral("table1"));
        ASSERT_NE(table, nullptr);
        table->setFocus(Qt::MouseFocusReason);
        table->setCurrentCell(0, 0);
        // The arrow key stays inside the table: from row 0 it moves to row 1, and the focus is not
        // affected.
        QTest::keyClick(table, Qt::Key_Down);
        EXPECT_EQ(table->currentRow(), 1);
        for (Qt::Key key : {Qt::Key_Tab, Qt::Key_Backtab}) {
            SCOPED_TRACE(key == Qt::Key_Tab ? "Tab" : "Shift+Tab");
            // Both directions start from the same place, the first cell with the focus in the
            // table.
            table->setFocus(Qt::MouseFocusReason);
            table->setCurrentCell(0, 0);
            QApplication::processEvents();
            ASSERT_EQ(QApplication::focusWidget(), table);
            QStringList reached;
            bool bBack = false;
            // At most 20 key presses, so that a focus chain which does not lead back ends in a
            // failed check and not in an endless loop.
            for (int i = 0; i < 20 && !bBack; ++i) {
                // The key goes to whichever widget has the focus now, as from a real keyboard.
                // Shift+Tab arrives in Qt as Key_Backtab with the Shift modifier.
                QTest::keyClick(QApplication::focusWidget(), key,
                                key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
                QApplication::processEvents();
                QWidget* now = QApplication::focusWidget();
                // Being in the table counts as back only after another widget was reached. If Tab
                // merely moved to the next cell, the focus would still be the table, reached would
                // stay empty and the loop would run out with bBack false.
                bBack = now == table && !reached.isEmpty();
                if (now != table && now)
                    reached.append(now->objectName());
            }
            EXPECT_TRUE(bBack) << "the focus never left the table and came back";
            // Checks that these fields were visited, not in which order, so the test serves both
            // directions.
            for (const char* name : {"cursor", "fullScale", "range", "close"})
                EXPECT_TRUE(reached.contains(QLatin1String(name))) << name << " not reached: "
                                                                   << reached.join(QLatin1Char(' ')).toStdString();
        }
        // Closing the window comes last, as it lets the ExecuteCommand below return.
        mt::child<QPushButton>(w, "close")->click();
    });
    EXPECT_TRUE(frame->ExecuteCommand(ID_VIEW_MEASDATA));
    EXPECT_TRUE(seen);
    doc->SetModifiedFlag(false);
    EXPECT_EQ(program->Quit(), 0);
}

// Reverberation parameters and decay profiles from the program's instrument: a reply
// without a group marker reads no parameter and is no fault; the profiles still come,
// and the wait cursor is gone afterwards.
TEST_F(MireldaAssemblyTest, AReverberationReplyWithoutAGroupMarkerEndsItsSeries)
{
    auto program = start();
    ct::ScriptedPrompts prompts;
    CMainFrame* frame = program->Frame();
    CMeasSetup& setup = *program->Document()->m_pMeasSetup;
    // The measurement is set up before the wizard is finished and the program connects.
    setup.SetMeasurementMode(CMeasSetup::MODE_REVERB);
    setup.SetCalcPrimary(QStringLiteral("T20"));
    setup.SetCalcSecondary(QStringLiteral("T30"));
    setup.SetActivateChannel(1);
    setup.SetLowerFreq(20);
    // Bands 20 to 40 inclusive are 40 - 20 + 1 = 21, the number of records expected below; index
    // 20 is the last of them.
    setup.SetUpperFreq(40);
    mt::onModal([](QWidget* w) { qobject_cast<QWizard*>(w)->button(QWizard::FinishButton)->click(); });
    EXPECT_TRUE(frame->ExecuteCommand(ID_MEASUREMENT_SETUP));
    ASSERT_TRUE(frame->IsConnected()) << prompts.Texts().join(" | ").toStdString();
    // Gets hold of the simulated instrument behind the program, so that replies can be scripted.
    // The cast gives null if the factory is of another type.
    const auto instrument = std::dynamic_pointer_cast<CSimulatedInstrument>(program->App().ServerFactory());
    ASSERT_NE(instrument, nullptr);
    // The scripted reply is set for exactly this request text, so it has to match what the program
    // sends for the two parameters chosen above.
    const QString request = QStringLiteral("GetReverbParameters {FRQ_RT(1),FRQ_RT(2)}");
    const struct {
        const char* what;
        QString reply; // empty: the instrument's own
        bool parameters;
    } cases[] = {
        {"the instrument's reply", QString(), true},
        {"no group at all", QStringLiteral("{Reverb,0}"), false},
        {"a group without its marker", QStringLiteral("{Reverb,2},{B20,E1.5,E1.6,E1.7,E1.8,E1.9,3,4}"), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        prompts.Clear();
        // Drops the reply scripted by the case before; otherwise it would still answer in this
        // one.
        instrument->ClearReplies();
        if (!c.reply.isEmpty())
            instrument->SetReply(request, c.reply);
        // A new vector per case, so that no parameter value is carried over from an earlier
        // reading.
        QVector<CReverbProfileInfo> records;
        // The call returns 0 in the cases without a marker too: missing parameters are not an
        // error.
        ASSERT_EQ(frame->OnGetReverbProfiles(&records), 0) << prompts.Texts().join(" | ").toStdString();
        ASSERT_EQ(records.size(), 21);
        EXPECT_TRUE(prompts.Texts().isEmpty()) << prompts.Texts().join(" | ").toStdString();
        // The two sides are compared as booleans: a value other than zero with the instrument's
        // own reply, and zero where no parameter was read.
        EXPECT_EQ(records[0].GetParam(3) != 0.0f, c.parameters);
        // In the last band the instrument's own reply gives -999 for this parameter. With no
        // parameter read, the field keeps 0, so the two situations can be told apart.
        EXPECT_FLOAT_EQ(records[20].GetParam(9), c.parameters ? -999.0f : 0.0f);
        EXPECT_GT(records[0].GetProfileSize(), 0);
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    }
    EXPECT_EQ(program->Quit(), 0);
}

// A run with a data-set window to accept: the running dialog hides while the report is
// read and the data set offered, shows again for the next repetition or band, and ends
// after the last one without showing again. Stop gets the focus in the normal run only.
TEST_F(MireldaAssemblyTest, TheRunningDialogHidesWhileADataSetIsOfferedAndOnlyTheNormalRunFocusesStop)
{
    // Each case leads to two measurements: two repetitions in the first two, and two bands with
    // one repetition in the third. That is why the show and hide sequence and the number of focus
    // notes are the same for the three.
    const struct {
        const char* what;
        int noiseType;
        int repetitions;
        int displayDialog;
        int offered;   // data-set windows to accept
        int dataSets;  // in the document afterwards
        bool stopFocused;
    } cases[] = {
        {"normal, two repetitions, accepted", 1, 2, 1, 2, 2, true},
        {"normal, two repetitions, no window", 1, 2, 0, 0, 2, true},
        {"band by band, two bands, accepted", 4, 1, 1, 2, 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A program of its own for each case, so the document's count starts afresh. Scale 0 keeps
        // the run from waiting in real time.
        auto program = start(0.0);
        ct::ScriptedPrompts prompts;
        CMainFrame* frame = program->Frame();
        CMireldaDoc* doc = program->Document();
        CMeasSetup& setup = *doc->m_pMeasSetup;
        setup.SetMeasurementMode(CMeasSetup::MODE_SURFACE);
        setup.SetMeasurementTime(1);
        setup.SetNbrsOfMeas(c.repetitions);
        setup.SetNoiseType(c.noiseType);
        setup.SetLowerFreq(39);
        // Bands 39 and 40 are the two bands that the band-by-band case measures one after the
        // other into a single data set.
        setup.SetUpperFreq(40);
        mt::onModal([](QWidget* w) { qobject_cast<QWizard*>(w)->button(QWizard::FinishButton)->click(); });
        EXPECT_TRUE(frame->ExecuteCommand(ID_MEASUREMENT_SETUP));
        ASSERT_TRUE(frame->IsConnected()) << prompts.Texts().join(" | ").toStdString();
        doc->m_nCursorBand = 39;
        program->App().SetDisplayDialog(c.displayDialog == 1);
        program->App().SetAutoSaving(false);

        // Every show and hide of the running dialog, exactly.
        struct ShowHide : QObject {
            QStringList events;
            bool eventFilter(QObject* o, QEvent* e) override
            {
                // qobject_cast gives null for other objects, so their events are passed over.
                if (qobject_cast<CMeasRunningDlg*>(o) && (e->type() == QEvent::Show || e->type() == QEvent::Hide))
                    events.append(e->type() == QEvent::Show ? QStringLiteral("show") : QStringLiteral("hide"));
                // Returning false lets the event go on to its receiver; the filter just records.
                return false;
            }
        } showHide;
        // Installed on the application, because the running dialog need not exist before the
        // command is executed.
        qApp->installEventFilter(&showHide);
        // Watching the run as the user sees it: the focus when Stop becomes usable, and
        // the running dialog while a data-set window is offered.
        QList<bool> stopFocus;
        QList<bool> visibleWhileOffered;
        QString measuring; // the caption of the measurement whose focus was noted
        QTimer watch;
        // ExecuteCommand blocks until the run is over, but the event loops inside it still serve
        // this timer. The handler can thus look at the dialog and press a button in the middle of
        // the run.
        QObject::connect(&watch, &QTimer::timeout, [&] {
            auto* dialog = frame->findChild<CMeasRunningDlg*>();
            if (!dialog)
                return;
            // The timer fires many times per measurement. Comparing the caption with the last one
            // noted gives one entry per measurement, at the first tick on which Stop is enabled.
            if (dialog->StopButton()->isEnabled() && dialog->windowTitle() != measuring) {
                measuring = dialog->windowTitle();
                stopFocus.append(dialog->focusWidget() == dialog->StopButton());
            }
            QWidget* modal = QApplication::activeModalWidget();
            // The handled property marks a window already dealt with, so a further tick before it
            // has gone neither counts nor clicks it again.
            if (modal && modal->objectName() == QLatin1String("CPowTableWnd") && modal->isVisible()
                && !modal->property("handled").toBool()) {
                modal->setProperty("handled", true);
                // Noted before the click, since accepting lets the run go on and the running
                // dialog may show again.
                visibleWhileOffered.append(dialog->isVisible());
                mt::child<QPushButton>(modal, "accept")->click();
            }
        });
        watch.start(5);
        EXPECT_TRUE(frame->ExecuteCommand(ID_MEASUREMENT_START));
        // The timer and the filter refer to locals of this case, so both are stopped before the
        // results are read.
        watch.stop();
        qApp->removeEventFilter(&showHide);

        // One show and one hide for each of the two measurements. A dialog that came back after
        // the last one would add a third show.
        EXPECT_EQ(showHide.events, QStringList({"show", "hide", "show", "hide"}));
        // A list of that many false values: with two windows offered, the dialog was hidden both
        // times; with none offered, the list must be empty.
        EXPECT_EQ(visibleWhileOffered, QList<bool>(c.offered, false));
        EXPECT_EQ(stopFocus, QList<bool>(2, c.stopFocused));
        EXPECT_EQ(doc->GetCount(), c.dataSets);
        EXPECT_TRUE(prompts.Texts().isEmpty()) << prompts.Texts().join(" | ").toStdString();
        doc->SetModifiedFlag(false);
        EXPECT_EQ(program->Quit(), 0);
    }
}

// After a measurement the window "Measurement Data" offers the data set. Escape, with
// which a user closes windows, asks first (No, the default, goes back to the window);
// the Discard button discards at once. Keys into the real windows and the real box.
TEST_F(MireldaAssemblyTest, EscapeInTheOfferedDataSetsWindowAsksBeforeItDiscards)
{
    // What is done in the offered window, in order. The two Escape steps differ in the answer
    // given to the question that follows.
    enum Step { escapeAnswerNo, escapeAnswerYes, discardButton, acceptWithEnter };
    const struct {
        const char* what;
        // The number asked equals the number of Escape steps, and a data set is stored only where
        // the steps end with accept. In the third case two Escapes answered No and then Discard
        // give asked 2 and stored 0.
        std::vector<Step> steps;
        int stored;
        int asked;
    } cases[] = {
        {"Escape, Enter on the default No, then Enter on Accept", {escapeAnswerNo, acceptWithEnter}, 1, 1},
        {"Escape, then Y for Yes", {escapeAnswerYes}, 0, 1},
        {"Escape twice, No each time, then Discard", {escapeAnswerNo, escapeAnswerNo, discardButton}, 0, 2},
        {"Discard", {discardButton}, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto program = start(0.0);
        CMainFrame* frame = program->Frame();
        CMireldaDoc* doc = program->Document();
        CMeasSetup& setup = *doc->m_pMeasSetup;
        setup.SetMeasurementMode(CMeasSetup::MODE_SURFACE);
        setup.SetMeasurementTime(1);
        setup.SetNbrsOfMeas(1);
        setup.SetLowerFreq(39);
        setup.SetUpperFreq(40);
        mt::onModal([](QWidget* w) { qobject_cast<QWizard*>(w)->button(QWizard::FinishButton)->click(); });
        EXPECT_TRUE(frame->ExecuteCommand(ID_MEASUREMENT_SETUP));
        ASSERT_TRUE(frame->IsConnected());
        program->App().SetDisplayDialog(true);
        program->App().SetAutoSaving(false);

        // Each window, at the first turn of its own event loop once shown.
        struct OnShown : QObject {
            std::function<void(QWidget*)> act;
            bool eventFilter(QObject* o, QEvent* e) override
            {
                auto* w = qobject_cast<QWidget*>(o);
                // Show events also come from child widgets; isWindow() keeps the top-level ones.
                // The zero timer puts the action off until the window's event loop runs, and with
                // w as its context it is dropped if w is destroyed first.
                if (e->type() == QEvent::Show && w && w->isWindow())
                    QTimer::singleShot(0, w, [this, w] { act(w); });
                return false;
            }
        } onShown;
        QStringList questions;
        QList<bool> noIsDefault;
        QList<bool> openAfterNo;
        int offered = 0;
        // Shared by the two branches of act: the data-set window sets it, and the message box that
        // opens next reads it.
        QMessageBox::StandardButton answer = QMessageBox::NoButton;
        // Runs once for each window shown, and is entered a second time while the first call is
        // still busy: Escape in the data-set window opens the box, and the box's own event loop
        // calls this for the box.
        onShown.act = [&](QWidget* w) {
            if (auto* box = qobject_cast<QMessageBox*>(w)) {
                questions.append(box->text());
                noIsDefault.append(box->defaultButton() == box->button(QMessageBox::No));
                // Enter takes the default; Y answers Yes.
                QTest::keyClick(box, answer == QMessageBox::Yes ? Qt::Key_Y : Qt::Key_Return);
                return;
            }
            // Other windows shown during the run, such as the running dialog, are left alone.
            if (w->objectName() != QLatin1String("CPowTableWnd"))
                return;
            ++offered;
            for (Step step : c.steps) {
                switch (step) {
                case escapeAnswerNo:
                case escapeAnswerYes:
                    // Has to be set before the key press, because the box is shown and answered
                    // inside the keyClick below.
                    answer = step == escapeAnswerYes ? QMessageBox::Yes : QMessageBox::No;
                    QTest::keyClick(w, Qt::Key_Escape);
                    // keyClick has returned, so the question has been answered. After No the
                    // data-set window must still be there for the next step.
                    if (step == escapeAnswerNo)
                        openAfterNo.append(w->isVisible());
                    break;
                case discardButton:
                    mt::child<QPushButton>(w, "discard")->click();
                    break;
                case acceptWithEnter:
                    // Return goes to the window itself and not to a button, so the window has to
                    // lead it to Accept.
                    QTest::keyClick(w, Qt::Key_Return);
                    break;
                }
            }
        };
        qApp->installEventFilter(&onShown);
        EXPECT_TRUE(frame->ExecuteCommand(ID_MEASUREMENT_START));
        qApp->removeEventFilter(&onShown);

        // One offer in each case: after No the same window stays open and no new one is shown.
        EXPECT_EQ(offered, 1);
        EXPECT_EQ(questions, QStringList(c.asked, QStringLiteral("Discard this measurement?")));
        EXPECT_EQ(noIsDefault, QList<bool>(c.asked, true));
        // One true for each Escape answered No, which is two in the third case. The cast to
        // qsizetype selects the constructor that takes a count and a value.
        EXPECT_EQ(openAfterNo, QList<bool>(qsizetype(std::count(c.steps.begin(), c.steps.end(), escapeAnswerNo)), true));
        EXPECT_EQ(doc->GetCount(), c.stored);
        doc->SetModifiedFlag(false);
        EXPECT_EQ(program->Quit(), 0);
    }
}

} // namespace

namespace {

// Help > Contents (F1) without a help file beside the program says so and names the
// file it looked for.
TEST_F(MireldaAssemblyTest, HelpContentsNamesAMissingHelpFile)
{
    auto program = start();
    ct::ScriptedPrompts prompts;
    CMainFrame* frame = program->Frame();
    ASSERT_NE(frame, nullptr);
    const QString path = program->App().m_sHelpFilePath;
    ASSERT_FALSE(path.isEmpty());
    // Makes sure of the precondition: if a help file existed there, the test would say nothing
    // about a missing one.
    ASSERT_FALSE(QFileInfo::exists(path));
    // The command counts as carried out although there is no file to show; the user learns of it
    // through the prompt.
    EXPECT_TRUE(frame->ExecuteCommand(ID_HELP_CONTENTS));
    ASSERT_EQ(prompts.Texts().size(), 1);
    EXPECT_TRUE(prompts.Texts().first().contains(QStringLiteral("help file is missing")));
    // The prompt shows the path with the platform's separators, so the path is converted before it
    // is compared.
    EXPECT_TRUE(prompts.Texts().first().contains(QDir::toNativeSeparators(path)));
}

// The file dialogs start in the user's documents folder until a document was opened
// or saved, then in that document's folder, also after a restart.
TEST_F(MireldaAssemblyTest, FileDialogsStartWhereTheLastDocumentWasOpenedOrSaved)
{
    const QString home = dir.path() + QStringLiteral("/home");
    ASSERT_TRUE(QDir().mkpath(home + QStringLiteral("/Documents")));
    ASSERT_TRUE(QDir().mkpath(dir.path() + QStringLiteral("/Lab")));
    // Lives to the end of the test, so that the program started second finds the same home folder.
    const vt::test::HomeGuard guard(home);
    const std::string documents = (home + QStringLiteral("/Documents")).toStdString();
    const std::string lab = (dir.path() + QStringLiteral("/Lab")).toStdString();
    const QString document = dir.path() + QStringLiteral("/Lab/Run.mqd");
    {
        auto program = start();
        ct::ScriptedPrompts prompts;
        CMainFrame* frame = program->Frame();
        ASSERT_NE(frame, nullptr);
        // Executes a file command, drives the dialog it opens and returns what was seen of it.
        // With an empty sChoose no file is given.
        auto drive = [frame](UINT nID, const QString& sChoose) {
            return vt::test::driveFileDialog([&] { EXPECT_TRUE(frame->ExecuteCommand(nID)); }, sChoose);
        };
        const vt::test::SeenFileDialog open = drive(ID_FILE_OPEN, QString());
        ASSERT_TRUE(open.shown);
        EXPECT_EQ(open.folder, documents);
        // Still the documents folder, since the dialog before it ended without a file. Saving to
        // Lab/Run.mqd is what moves the starting folder.
        const vt::test::SeenFileDialog saveAs = drive(ID_FILE_SAVE_AS, document);
        EXPECT_EQ(saveAs.folder, documents) << "an untitled document";
        EXPECT_TRUE(QString::fromStdString(saveAs.name).endsWith(QStringLiteral(".mqd"))) << saveAs.name;
        ASSERT_TRUE(QFileInfo::exists(document));
        // The same command as at first, now starting in Lab because the document was saved there.
        EXPECT_EQ(drive(ID_FILE_OPEN, QString()).folder, lab);
        EXPECT_EQ(program->Quit(), 0);
    }
    // The folder is remembered outside the program object and would outlast it here. With it
    // cleared, the second program can know Lab only from what the first one stored.
    CDialogFolder::NoteFile(QString()); // as in a new process
    auto program = start();
    ct::ScriptedPrompts prompts;
    CMainFrame* frame = program->Frame();
    ASSERT_NE(frame, nullptr);
    const vt::test::SeenFileDialog open =
        vt::test::driveFileDialog([&] { EXPECT_TRUE(frame->ExecuteCommand(ID_FILE_OPEN)); });
    EXPECT_EQ(open.folder, lab) << "after a restart";
    EXPECT_EQ(program->Quit(), 0);
}

// File > Open shows the opened document's data sets alone, each under its mode's group,
// after a smaller document and after a larger one.
TEST_F(MireldaAssemblyTest, FileOpenShowsTheDataSetsOfTheOpenedDocumentOnly)
{
    struct Document {
        QString name;
        QVector<int> modes;
    };
    // The order matters: four data sets after two, then one after four. Items left over from the
    // larger document would show up in the last step.
    const Document documents[] = {{QStringLiteral("Two"), {5, 7}},
                                  {QStringLiteral("Four"), {7, 5, 7, 3}},
                                  {QStringLiteral("One"), {3}}};
    for (const Document& d : documents) {
        CMeasListFile::Contents contents;
        for (int mode : d.modes)
            contents.dataSets.append(ct::dataSet(mode));
        // One flag per data set, so that each slot counts as used.
        contents.slotUsed = QVector<bool>(d.modes.size(), true);
        CMeasListFile::Write(dir.filePath(d.name + QStringLiteral(".mqd")), CMeasListFile::kindDocument, contents);
    }
    auto program = start();
    ct::ScriptedPrompts prompts;
    CMainFrame* frame = program->Frame();
    ASSERT_NE(frame, nullptr);
    CLeftView* tree = frame->GetLeftView();
    for (const Document& d : documents) {
        SCOPED_TRACE(d.name.toStdString());
        vt::test::driveFileDialog([&] { EXPECT_TRUE(frame->ExecuteCommand(ID_FILE_OPEN)); },
                                  dir.filePath(d.name + QStringLiteral(".mqd")));
        ASSERT_EQ(program->Document()->GetCount(), d.modes.size());
        EXPECT_EQ(ct::text(tree->RootNode()), d.name);
        // Qt keeps the [*] placeholder in windowTitle() and replaces it only in the title bar, so
        // it is part of the expected text.
        EXPECT_EQ(frame->windowTitle(), d.name + QStringLiteral("[*] - Mirelda"));
        // Keyed by the position of the group below the root. A group without children adds no key,
        // so the map can be compared directly with the expected one.
        QMap<int, QStringList> shown;
        for (int i = 0; i < ct::childCount(tree->RootNode()); ++i) {
            const QModelIndex group = ct::child(tree->RootNode(), i);
            for (int k = 0; k < ct::childCount(group); ++k)
                shown[i].append(ct::text(ct::child(group, k)));
        }
        QMap<int, QStringList> expected;
        // Items are numbered by slot across the groups, from 1. In "Four", mode 7 is in slots 0
        // and 2, so its group is expected to show items 1 and 3.
        for (int slot = 0; slot < d.modes.size(); ++slot)
            expected[CLeftView::GroupIndexOfMode(d.modes[slot])].append(CLeftView::ItemText(slot + 1, d.modes[slot]));
        EXPECT_EQ(shown, expected);
        // After opening, the last data set is the selected one: slot 3 for "Four", slot 0 for
        // "One".
        EXPECT_EQ(tree->SelectedSlot(), d.modes.size() - 1);
    }
    EXPECT_TRUE(prompts.Texts().isEmpty()) << prompts.Texts().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(program->Quit(), 0);
}

// The main window opens maximised, so that its title bar and toolbar are on the screen;
// restored, its frame stands at 10,10.
TEST_F(MireldaAssemblyTest, TheMainWindowOpensMaximisedAtTenTen)
{
    auto program = start();
    CMainFrame* frame = program->Frame();
    ASSERT_NE(frame, nullptr);
    // Lets the pending window events be handled before the state is read, and again after
    // showNormal().
    QApplication::processEvents();
    EXPECT_TRUE(frame->isMaximized());
    frame->showNormal();
    QApplication::processEvents();
    // frameGeometry() includes the window frame, unlike geometry(), so this is the corner of the
    // frame and not of the contents.
    EXPECT_EQ(frame->frameGeometry().topLeft(), QPoint(10, 10));
}

TEST_F(MireldaAssemblyTest, TheStatusBarShowsTheLockKeys)
{
    auto program = start();
    CMainFrame* frame = program->Frame();
    ASSERT_NE(frame, nullptr);
    // Pending events are handled first, so that the panes are looked at in a window that has
    // settled.
    QApplication::processEvents();
    vt::test::ExpectLockKeyPanes(frame->statusBar());
}

// The keyboard reaches every pane of the main window: from the tree, and after a click
// in a graph took the focus from it, Tab and Shift+Tab go round the tree and the fields
// of the form view and come back to the tree.
TEST_F(MireldaAssemblyTest, TabGoesRoundEveryPaneAndBackToTheTree)
{
    CMeasListFile::Contents contents;
    // A document with data sets in two groups, so that the tree and the form view have something
    // to show.
    for (int mode : {7, 7, 5})
        contents.dataSets.append(ct::dataSet(mode));
    contents.slotUsed = QVector<bool>(3, true);
    const QString path = dir.filePath(QStringLiteral("Tab.mqd"));
    CMeasListFile::Write(path, CMeasListFile::kindDocument, contents);
    auto program = start();
    CMainFrame* frame = program->Frame();
    ASSERT_NE(frame, nullptr);
    vt::test::driveFileDialog([&] { EXPECT_TRUE(frame->ExecuteCommand(ID_FILE_OPEN)); }, path);
    ASSERT_EQ(program->Document()->GetCount(), 3);
    // Keyboard focus is reported for the active window, so the main window is made active before
    // the first check.
    QApplication::setActiveWindow(frame);
    frame->activateWindow();
    QApplication::processEvents();
    CLeftView* tree = frame->GetLeftView();
    auto* form = frame->findChild<QWidget*>(QStringLiteral("CMireldaView"));
    auto* graph = frame->findChild<QWidget*>(QStringLiteral("Graph1"));
    ASSERT_TRUE(tree && form && graph);
    // Four rounds: Tab and Shift+Tab, each from the tree and from a clicked graph.
    for (bool bClick : {false, true}) {
        for (Qt::Key key : {Qt::Key_Tab, Qt::Key_Backtab}) {
            SCOPED_TRACE(testing::Message() << (key == Qt::Key_Tab ? "Tab" : "Shift+Tab") << " from "
                                            << (bClick ? "a click in the graph" : "the tree"));
            // Starts the round in the tree, wherever the last one ended. In the click rounds the
            // mouse then has to take the focus away from it.
            tree->setFocus(Qt::MouseFocusReason);
            if (bClick)
                QTest::mouseClick(graph, Qt::LeftButton, Qt::NoModifier, graph->rect().center());
            QApplication::processEvents();
            // Confirms the starting point; without it a click that did not move the focus would go
            // unnoticed. The cast gives both branches of the conditional the same type.
            ASSERT_EQ(QApplication::focusWidget(), bClick ? graph : static_cast<QWidget*>(tree));
            QList<QWidget*> reached;
            bool bBack = false;
            // The limit of 30 key presses ends the loop if the focus does not find its way back to
            // the tree.
            for (int i = 0; i < 30 && !bBack; ++i) {
                QWidget* focus = QApplication::focusWidget();
                ASSERT_NE(focus, nullptr);
                QTest::keyClick(focus, key, key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
                QApplication::processEvents();
                QWidget* now = QApplication::focusWidget();
                bBack = now == tree;
                // A widget visited twice is listed once, so the size below counts different
                // widgets.
                if (!bBack && now && !reached.contains(now))
                    reached.append(now);
            }
            EXPECT_TRUE(bBack) << "the tree never had the focus again";
            // Checked for the full round only. From a graph the round begins part of the way
            // along, so it may reach the tree after fewer widgets. A Tab that stayed in the tree
            // would set bBack at once and fail here with 0 widgets.
            if (!bClick) {
                EXPECT_GE(reached.size(), 4) << "the graphs and the fields of the form view";
            }
            // Between leaving the tree and coming back to it, the focus must stay on widgets
            // inside the form view, not on a toolbar or another part of the frame.
            for (QWidget* w : reached)
                EXPECT_TRUE(form->isAncestorOf(w)) << "outside the panes: " << w->metaObject()->className() << " "
                                                   << w->objectName().toStdString();
        }
    }
    EXPECT_EQ(program->Quit(), 0);
}

} // namespace
