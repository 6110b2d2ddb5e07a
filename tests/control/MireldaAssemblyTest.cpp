// Mirelda as its assembly builds it, with the widget windows of the measurement library
// driven offscreen: a multiplexer set up through Connection Set-up and its own dialog
// answers at Connect and on a channel change, and the set-up is there after a restart.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QUuid>
#include <QWizard>

#include "control/CMainFrame.h"
#include "control/CMireldaApp.h"
#include "control/CMireldaDoc.h"
#include "control/CMireldaProgram.h"
#include "control/MireldaCommands.h"
#include "platform/devices/CDevicePorts.h"
#include "platform/devices/CSimulatedDevice.h"
#include "platform/framework/CAppFolders.h"
#include "platform/framework/CProfile.h"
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

TEST_F(MireldaAssemblyTest, ASilentMultiplexerFailsTheConnectWithItsMessage)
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

} // namespace
