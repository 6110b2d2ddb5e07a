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
#include <QPushButton>
#include <QSpinBox>
#include <QTreeWidgetItem>
#include <QTemporaryDir>
#include <QUuid>
#include <QWizard>

#include "control/shell/CMainFrame.h"
#include "control/shell/CMireldaApp.h"
#include "control/document/CMireldaDoc.h"
#include "control/views/CLeftView.h"
#include "control/shell/CMireldaProgram.h"
#include "control/shell/MireldaCommands.h"
#include "platform/devices/CDevicePorts.h"
#include "platform/devices/CSimulatedDevice.h"
#include "platform/framework/CAppFolders.h"
#include "platform/framework/CDialogFolder.h"
#include "platform/framework/CProfile.h"
#include "tests/common/FileDialogDriver.h"
#include "tests/common/TestSupport.h"
#include "tests/control/ControlTestData.h"
#include "tests/platform/meastool/gui/ModalDriver.h"

namespace {

void clickOk(QWidget* dialog)
{
    auto* box = dialog->findChild<QDialogButtonBox*>();
    ASSERT_NE(box, nullptr);
    box->button(QDialogButtonBox::Ok)->click();
}

class MireldaAssemblyTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        CAppFolders::SetRoot(dir.path());
        ASSERT_TRUE(muxDevice.Start());
        // The user's profile: COM5 leads to the simulated multiplexer.
        CProfile profile(QStringLiteral("Mirelda"));
        CDevicePorts::SetPath(profile, 5, muxDevice.Path());
        profile.WriteProfileInt(QString::fromLatin1(CDevicePorts::kSection),
                                QString::fromLatin1(CDevicePorts::kTimeoutEntry), 500);
        ASSERT_TRUE(profile.Flush());
    }
    void TearDown() override { CAppFolders::SetRoot(QString()); }

    std::unique_ptr<CMireldaProgram> start()
    {
        auto program = std::make_unique<CMireldaProgram>();
        program->App().m_sInstanceName = QUuid::createUuid().toString(QUuid::WithoutBraces);
        MainFrameTuning& t = program->App().m_FrameTuning;
        t.nReaderPauseMs = 0;
        t.nReconnectPauseMs = 0;
        t.nRequestTimeoutMs = 3000;
        EXPECT_TRUE(program->Start({}));
        return program;
    }

    QTemporaryDir dir;
    CSimulatedDevice muxDevice{CSimulatedDevice::Kind::Multiplexer};
};

TEST_F(MireldaAssemblyTest, AMultiplexerAnswersAtConnectAndItsSetUpSurvivesARestart)
{
    {
        auto program = start();
        ct::ScriptedPrompts prompts; // in place of the widget boxes start-up installed
        CMainFrame* frame = program->Frame();
        ASSERT_NE(frame, nullptr);
        EXPECT_FALSE(frame->IsCommandEnabled(ID_MUX_SETUP));

        // Connection Set-up: multiplexer unit 1 of type 10 on COM5.
        mt::onModal([](QWidget* w) {
            auto* type = mt::child<QComboBox>(w, "muxType1");
            type->setCurrentIndex(type->findData(CMuxSetup::TYPE_DIALOG));
            mt::child<QSpinBox>(w, "muxCom1")->setValue(5);
            clickOk(w);
        });
        EXPECT_TRUE(frame->ExecuteCommand(ID_CONNECTION_SETUP));
        EXPECT_EQ(program->Document()->m_pMuxSetup->m_nType, CMuxSetup::TYPE_DIALOG);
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
            wizard->button(QWizard::NextButton)->click();
            wizard->button(QWizard::FinishButton)->click();
        });
        EXPECT_TRUE(frame->ExecuteCommand(ID_CONFIG_ASSISTANT));
        ASSERT_TRUE(frame->IsConnected()) << prompts.Texts().join(" | ").toStdString();
        EXPECT_EQ(muxDevice.Channel(), 3);

        // A channel change while connected reaches the device at once.
        mt::onModal([](QWidget* w) {
            mt::child<QSpinBox>(w, "channel1")->setValue(7);
            clickOk(w);
        });
        EXPECT_TRUE(frame->ExecuteCommand(ID_MUX_SETUP));
        EXPECT_EQ(muxDevice.Channel(), 7);
        EXPECT_EQ(muxDevice.Received(), QStringList({"CHANNEL 3", "CHANNEL 7"}));
        EXPECT_TRUE(prompts.Texts().isEmpty()) << prompts.Texts().join(" | ").toStdString();
        EXPECT_EQ(program->Quit(), 0);
    }
    {
        auto program = start();
        const CMuxSetup& mux = *program->Document()->m_pMuxSetup;
        EXPECT_EQ(mux.m_nType, CMuxSetup::TYPE_DIALOG);
        EXPECT_EQ(mux.m_nCom, 5);
        EXPECT_EQ(mux.m_nChannel1, 7);
        EXPECT_EQ(program->Document()->m_pMeasSetup->GetInstrumentType(1), 9);
        EXPECT_TRUE(program->Frame()->IsCommandEnabled(ID_MUX_SETUP));
        EXPECT_EQ(program->Quit(), 0);
    }
}

TEST_F(MireldaAssemblyTest, ASilentMultiplexerFailsItsNextChannelChangeWithinTheTimeOut)
{
    muxDevice.SetBehaviour(CSimulatedDevice::Behaviour::Silent);
    auto program = start();
    ct::ScriptedPrompts prompts;
    CMireldaDoc* doc = program->Document();
    doc->m_pMuxSetup->m_nType = CMuxSetup::TYPE_DIALOG;
    doc->m_pMuxSetup->m_nCom = 5;
    mt::onModal([](QWidget* w) { qobject_cast<QWizard*>(w)->button(QWizard::FinishButton)->click(); });
    EXPECT_TRUE(program->Frame()->ExecuteCommand(ID_MEASUREMENT_SETUP));
    // The channel command got no answer; Connect goes on (its result is not tested
    // there), and the running dialog reports it when it selects the channel.
    EXPECT_EQ(muxDevice.Received(), QStringList({"CHANNEL 1"}));
    EXPECT_EQ(doc->m_pMuxSetup->SetChannel(), -1);
    EXPECT_TRUE(doc->m_pMuxSetup->LastError().contains(QStringLiteral("no reply within 500 ms")));
    EXPECT_EQ(program->Quit(), 0);
}

TEST_F(MireldaAssemblyTest, TheBoomIsConfiguredAtConnectAndADataSetOpensInItsWindow)
{
    CSimulatedDevice boomDevice{CSimulatedDevice::Kind::Boom};
    ASSERT_TRUE(boomDevice.Start());
    {
        CProfile profile(QStringLiteral("Mirelda"));
        CDevicePorts::SetPath(profile, 6, boomDevice.Path());
        ASSERT_TRUE(profile.Flush());
    }
    auto program = start();
    ct::ScriptedPrompts prompts;
    CMainFrame* frame = program->Frame();
    mt::onModal([](QWidget* w) {
        auto* type = mt::child<QComboBox>(w, "boomType1");
        type->setCurrentIndex(type->findData(1));
        mt::child<QSpinBox>(w, "boomCom1")->setValue(6);
        clickOk(w);
    });
    EXPECT_TRUE(frame->ExecuteCommand(ID_CONNECTION_SETUP));
    ASSERT_TRUE(frame->IsCommandEnabled(ID_BOOM_SETUP));
    mt::onModal([](QWidget* w) {
        mt::child<QSpinBox>(w, "turnTime")->setValue(48);
        clickOk(w);
    });
    EXPECT_TRUE(frame->ExecuteCommand(ID_BOOM_SETUP));
    mt::onModal([](QWidget* w) { qobject_cast<QWizard*>(w)->button(QWizard::FinishButton)->click(); });
    EXPECT_TRUE(frame->ExecuteCommand(ID_MEASUREMENT_SETUP));
    ASSERT_TRUE(frame->IsConnected()) << prompts.Texts().join(" | ").toStdString();
    EXPECT_EQ(boomDevice.Received(), QStringList({"CONFIGURE 0,48"}));
    EXPECT_EQ(boomDevice.Received().size(), 1);

    // Meas. Data on a data set of the tree: its window, whose display settings stay.
    program->Document()->AddMeasurement(ct::dataSet(CMeasSetup::MODE_SURFACE));
    CLeftView* tree = frame->GetLeftView();
    tree->setCurrentItem(tree->GroupItem(CMeasSetup::MODE_SURFACE)->child(0));
    frame->SetActiveView(tree);
    mt::onModal([](QWidget* w) {
        EXPECT_EQ(w->objectName(), "CPowTableWnd");
        mt::child<QSpinBox>(w, "range")->setValue(60);
        mt::child<QPushButton>(w, "accept")->click();
    });
    EXPECT_TRUE(frame->ExecuteCommand(ID_VIEW_MEASDATA));
    EXPECT_EQ(program->Document()->GetSlot(0)->GetDisplayInfo().m_nRange1, 60);
    program->Document()->SetModifiedFlag(false);
    EXPECT_EQ(program->Quit(), 0);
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
    ASSERT_FALSE(QFileInfo::exists(path));
    EXPECT_TRUE(frame->ExecuteCommand(ID_HELP_CONTENTS));
    ASSERT_EQ(prompts.Texts().size(), 1);
    EXPECT_TRUE(prompts.Texts().first().contains(QStringLiteral("help file is missing")));
    EXPECT_TRUE(prompts.Texts().first().contains(QDir::toNativeSeparators(path)));
}

// The file dialogs start in the user's documents folder until a document was opened
// or saved, then in that document's folder, also after a restart.
TEST_F(MireldaAssemblyTest, FileDialogsStartWhereTheLastDocumentWasOpenedOrSaved)
{
    const QString home = dir.path() + QStringLiteral("/home");
    ASSERT_TRUE(QDir().mkpath(home + QStringLiteral("/Documents")));
    ASSERT_TRUE(QDir().mkpath(dir.path() + QStringLiteral("/Lab")));
    const vt::test::HomeGuard guard(home);
    const std::string documents = (home + QStringLiteral("/Documents")).toStdString();
    const std::string lab = (dir.path() + QStringLiteral("/Lab")).toStdString();
    const QString document = dir.path() + QStringLiteral("/Lab/Run.mqd");
    {
        auto program = start();
        ct::ScriptedPrompts prompts;
        CMainFrame* frame = program->Frame();
        ASSERT_NE(frame, nullptr);
        auto drive = [frame](UINT nID, const QString& sChoose) {
            return vt::test::driveFileDialog([&] { EXPECT_TRUE(frame->ExecuteCommand(nID)); }, sChoose);
        };
        const vt::test::SeenFileDialog open = drive(ID_FILE_OPEN, QString());
        ASSERT_TRUE(open.shown);
        EXPECT_EQ(open.folder, documents);
        const vt::test::SeenFileDialog saveAs = drive(ID_FILE_SAVE_AS, document);
        EXPECT_EQ(saveAs.folder, documents) << "an untitled document";
        EXPECT_TRUE(QString::fromStdString(saveAs.name).endsWith(QStringLiteral(".mqd"))) << saveAs.name;
        ASSERT_TRUE(QFileInfo::exists(document));
        EXPECT_EQ(drive(ID_FILE_OPEN, QString()).folder, lab);
        EXPECT_EQ(program->Quit(), 0);
    }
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

// The main window opens maximised, so that its title bar and toolbar are on the screen;
// restored, its frame stands at 10,10.
TEST_F(MireldaAssemblyTest, TheMainWindowOpensMaximisedAtTenTen)
{
    auto program = start();
    CMainFrame* frame = program->Frame();
    ASSERT_NE(frame, nullptr);
    QApplication::processEvents();
    EXPECT_TRUE(frame->isMaximized());
    frame->showNormal();
    QApplication::processEvents();
    EXPECT_EQ(frame->frameGeometry().topLeft(), QPoint(10, 10));
}

} // namespace
