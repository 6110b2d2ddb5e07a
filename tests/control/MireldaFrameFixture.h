/*
 * SetUp puts the folder root, the current profile and the device paths in place, builds a
 * CMireldaApp, hands it the simulated and scripted parts, and only then creates the window. A test
 * acts through frame() and doc() and reads results back from the recorders, such as the file
 * dialogs' calls or the titles in opened. The folder root and the current profile are set through
 * static calls, so TearDown resets them for the next test.
 */
#pragma once
// The application with its document and main frame, built offscreen against a simulated
// instrument, with scripted prompts, file dialogs and library windows, a profile of its
// own, and a simulated boom and multiplexer on pseudo-terminals (COM3 and COM1).
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>

#include <functional>
#include <memory>

#include "control/views/CLeftView.h"
#include "control/shell/CMainFrame.h"
#include "control/shell/CMireldaApp.h"
#include "control/document/CMireldaDoc.h"
#include "control/shell/IFileDialogs.h"
#include "platform/devices/CDevicePorts.h"
#include "platform/devices/CSimulatedDevice.h"
#include "platform/framework/files/CAppFolders.h"
#include "platform/framework/profile/CProfile.h"
#include "platform/meastool/CMeasToolWindows.h"
#include "tests/support/CScriptedMeasToolWindows.h"
#include "platform/instrument/CSimulatedInstrument.h"
#include "tests/control/ControlTestData.h"
#include "tests/control/RoutingFactory.h"
#include "tests/common/WaitUntil.h"

using namespace mirelda;

namespace ct {

// Answers queued paths ("" = cancelled) and records the calls.
class ScriptedFileDialogs : public IFileDialogs {
public:
    // One queue serves both kinds of dialog, so the answers must stand in the order the dialogs
    // appear.
    QStringList answers;
    QStringList calls; // "open:<title>" or "save:<title>:<proposal>"

    QString GetOpenFileName(QWidget*, const QString& title, const QString&) override
    {
        calls.append(QStringLiteral("open:") + title);
        // An empty queue gives a null string, which counts as a cancel like a queued "".
        return answers.isEmpty() ? QString() : answers.takeFirst();
    }
    QString GetSaveFileName(QWidget*, const QString& title, const QString&, const QString& proposal,
                            const QString&) override
    {
        calls.append(QStringLiteral("save:") + title + QLatin1Char(':') + proposal);
        return answers.isEmpty() ? QString() : answers.takeFirst();
    }
};

// Runs the event loop until the condition holds or timeoutMs passed.
inline bool waitUntil(const std::function<bool()>& condition, int timeoutMs = 5000)
{
    return vt::test::waitUntil(condition, timeoutMs);
}

class MireldaFrameFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        CAppFolders::SetRoot(dir.path());
        profile = std::make_unique<CProfile>(dir.filePath(QStringLiteral("Mirelda.ini")), QString());
        CProfile::SetCurrent(profile.get());
        profile->WriteProfileInt(QString::fromLatin1(CDevicePorts::kSection),
                                 QString::fromLatin1(CDevicePorts::kTimeoutEntry), 300);
        ASSERT_TRUE(boomDevice.Start());
        ASSERT_TRUE(muxDevice.Start());
        CDevicePorts::SetPath(*profile, 3, boomDevice.Path());
        CDevicePorts::SetPath(*profile, 1, muxDevice.Path());
        app = std::make_unique<CMireldaApp>();
        app->SetDataPath(CAppFolders::DataDir());
        sim->SetMemAvail(QStringLiteral("{4000000}"));
        app->SetServerFactory(sim);
        app->SetFileDialogs(dialogs);
        app->m_FrameTuning.nReaderPauseMs = 0;
        app->m_FrameTuning.nRequestTimeoutMs = 2000;
        app->m_FrameTuning.nReconnectPauseMs = 0;
        app->m_FrameTuning.nLiveEndWaitMs = 3000;
        app->m_FrameTuning.nCloseWaitMs = 3000;
        ASSERT_TRUE(app->CreateMainWindow());
        // The commands that reach the instrument wait for the server's probe.
        ASSERT_TRUE(waitUntil([this] { return !frame()->IsProbing(); }));
        // In place of a window, a data set leaves its title in opened; the lambda holds this,
        // which outlives app.
        frame()->GetLeftView()->SetDataSetWindow([this](QMeasCtrlData& d) { opened.append(d.GetTitle()); });
    }
    void TearDown() override
    {
        // GoogleTest calls TearDown even after a fatal failure in SetUp, when app may still be
        // null, which reset() accepts. The app goes first, while its profile and folders are still
        // in place; the current profile is cleared before the object it points to is freed.
        app.reset();
        CProfile::SetCurrent(nullptr);
        profile.reset();
        CAppFolders::SetRoot(QString());
    }

    // Both accessors go through app, so they are valid only from its creation in SetUp until
    // TearDown.
    CMainFrame* frame() const { return app->GetMainFrame(); }
    CMireldaDoc* doc() const { return app->GetDocument(); }
    // Three data sets: surface, background, reverberation.
    void addThree()
    {
        // By dataSet's base + 0.5 * band + channel, band 13 has Leq 67.5 here and 27.5 in the
        // background, 40 apart in every band; the reverberation set ignores the base and starts at
        // 1.38.
        doc()->AddMeasurement(dataSet(CMeasSetup::MODE_SURFACE, 1, 60.0));
        doc()->AddMeasurement(dataSet(CMeasSetup::MODE_BACKGROUND, 1, 20.0));
        doc()->AddMeasurement(dataSet(CMeasSetup::MODE_REVERB, 1));
    }
    bool connectNow()
    {
        frame()->OnConfigAssistant();
        return frame()->IsConnected();
    }

    // Declared first and so destroyed last: the folder outlives the members below.
    QTemporaryDir dir;
    ScriptedPrompts prompts;
    std::shared_ptr<CSimulatedInstrument> sim = std::make_shared<CSimulatedInstrument>();
    std::shared_ptr<ScriptedFileDialogs> dialogs = std::make_shared<ScriptedFileDialogs>();
    std::shared_ptr<CScriptedMeasToolWindows> windows = std::make_shared<CScriptedMeasToolWindows>();
    // Initialised from windows, so it must stay declared after it.
    CMeasToolWindows::CScopedForm windowsForm{windows};
    std::unique_ptr<CProfile> profile;
    CSimulatedDevice boomDevice{CSimulatedDevice::Kind::Boom};
    CSimulatedDevice muxDevice{CSimulatedDevice::Kind::Multiplexer};
    std::unique_ptr<CMireldaApp> app;
    QStringList opened;
};

} // namespace ct
