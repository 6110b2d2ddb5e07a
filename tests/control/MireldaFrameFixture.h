#pragma once
// The application with its document and main frame, built offscreen against a simulated
// instrument, with scripted prompts and file dialogs and an equipment stand-in that
// records what the frame asked of it.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>

#include <functional>
#include <memory>

#include "control/CLeftView.h"
#include "control/CMainFrame.h"
#include "control/CMireldaApp.h"
#include "control/CMireldaDoc.h"
#include "control/CPlainEquipment.h"
#include "control/IFileDialogs.h"
#include "platform/framework/CAppFolders.h"
#include "platform/instrument/CSimulatedInstrument.h"
#include "tests/control/ControlTestData.h"
#include "tests/control/RoutingFactory.h"

namespace ct {

// Answers queued paths ("" = cancelled) and records the calls.
class ScriptedFileDialogs : public IFileDialogs {
public:
    QStringList answers;
    QStringList calls; // "open:<title>" or "save:<title>:<proposal>"

    QString GetOpenFileName(QWidget*, const QString& title, const QString&) override
    {
        calls.append(QStringLiteral("open:") + title);
        return answers.isEmpty() ? QString() : answers.takeFirst();
    }
    QString GetSaveFileName(QWidget*, const QString& title, const QString&, const QString& proposal,
                            const QString&) override
    {
        calls.append(QStringLiteral("save:") + title + QLatin1Char(':') + proposal);
        return answers.isEmpty() ? QString() : answers.takeFirst();
    }
};

// The wizard's answer and the devices' results are set by the test.
class FakeEquipment : public CPlainEquipment {
public:
    int wizardResult = 0;
    QList<int> wizardPages;
    int registryWrites = 0;
    bool boomActivated = false;
    int boomOpenResult = 0;
    int muxOpenResult = 0;
    QStringList calls;

    int DoPowerWizard(QWidget*, CMeasSetup&, int page) override
    {
        wizardPages.append(page);
        return wizardResult;
    }
    void WriteRegistry(const CMeasSetup&, const CMuxSetup&) override { ++registryWrites; }
    bool IsBoomActivated() const override { return boomActivated; }
    int OpenBoomCom() override
    {
        calls.append(QStringLiteral("OpenBoomCom"));
        return boomOpenResult;
    }
    int ConfigBoom() override
    {
        calls.append(QStringLiteral("ConfigBoom"));
        return 0;
    }
    void CloseBoomCom() override { calls.append(QStringLiteral("CloseBoomCom")); }
    int OpenMuxCom(const CMuxSetup&) override
    {
        calls.append(QStringLiteral("OpenMuxCom"));
        return muxOpenResult;
    }
    int SetMuxChannel(const CMuxSetup&) override
    {
        calls.append(QStringLiteral("SetMuxChannel"));
        return 0;
    }
    void CloseMuxCom() override { calls.append(QStringLiteral("CloseMuxCom")); }
};

// Runs the event loop until the condition holds or timeoutMs passed.
inline bool waitUntil(const std::function<bool()>& condition, int timeoutMs = 5000)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
    return true;
}

class MireldaFrameFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        CAppFolders::SetRoot(dir.path());
        app = std::make_unique<CMireldaApp>();
        app->m_sDataDir = CAppFolders::DataDir();
        sim->SetMemAvail(QStringLiteral("{4000000}"));
        app->SetServerFactory(sim);
        app->SetFileDialogs(dialogs);
        app->SetEquipment(equipment);
        app->m_FrameTuning.nReaderPauseMs = 0;
        app->m_FrameTuning.nRequestTimeoutMs = 2000;
        app->m_FrameTuning.nReconnectPauseMs = 0;
        app->m_FrameTuning.nLiveEndWaitMs = 3000;
        app->m_FrameTuning.nCloseWaitMs = 3000;
        ASSERT_TRUE(app->CreateMainWindow());
        frame()->GetLeftView()->SetDataSetWindow([this](QMeasCtrlData& d) { opened.append(d.GetTitle()); });
    }
    void TearDown() override
    {
        app.reset();
        CAppFolders::SetRoot(QString());
    }

    CMainFrame* frame() const { return app->GetMainFrame(); }
    CMireldaDoc* doc() const { return app->GetDocument(); }
    // Three data sets: surface, background, reverberation.
    void addThree()
    {
        doc()->AddMeasurement(dataSet(CMeasSetup::MODE_SURFACE, 1, 60.0));
        doc()->AddMeasurement(dataSet(CMeasSetup::MODE_BACKGROUND, 1, 20.0));
        doc()->AddMeasurement(dataSet(CMeasSetup::MODE_REVERB, 1));
    }
    bool connectNow()
    {
        frame()->OnConfigAssistant();
        return frame()->IsConnected();
    }

    QTemporaryDir dir;
    ScriptedPrompts prompts;
    std::shared_ptr<CSimulatedInstrument> sim = std::make_shared<CSimulatedInstrument>();
    std::shared_ptr<ScriptedFileDialogs> dialogs = std::make_shared<ScriptedFileDialogs>();
    std::shared_ptr<FakeEquipment> equipment = std::make_shared<FakeEquipment>();
    std::unique_ptr<CMireldaApp> app;
    QStringList opened;
};

} // namespace ct
