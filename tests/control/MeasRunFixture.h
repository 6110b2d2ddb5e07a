#pragma once
// Measurement runs through Mirelda's frame: the frame connected to the simulated
// instrument, the simulated boom (COM3) and multiplexer (COM1) on pseudo-terminals, the
// library's windows scripted, and timers that fire at once in the order the run sets
// them, with a hook that sees each timer before it fires (to press Stop, Escape or
// break the instrument).
#include <QApplication>
#include <QKeyEvent>
#include <QObject>
#include <QPushButton>
#include <QTimer>

#include "control/measure/CMeasRunningSerialDlg.h"
#include "control/measure/CMeasTimers.h"
#include "control/shell/MireldaCommands.h"
#include "platform/meastool/CMuxSetup.h"
#include "tests/control/MireldaFrameFixture.h"

using namespace mirelda;

namespace ct {

// Fires every timer once at the next turn of the event loop; a timer set again (or
// killed) before that fires only as set last.
class StepTimers : public IMeasTimers {
public:
    struct Shared {
        QList<QPair<int, int>> sets; // (id, period) in order
        // Sees (dialog, id, period) before the timer fires; false: it does not fire.
        std::function<bool(CMeasRunningDlg&, int, int)> beforeFire;
        QStringList captions;        // the dialog's caption at each end-of-measurement timer
    };
    explicit StepTimers(std::shared_ptr<Shared> shared) : m_shared(std::move(shared)) {}

    void SetHandler(Handler handler) override { m_handler = std::move(handler); }
    void SetTimer(int id, int periodMs) override
    {
        m_shared->sets.append({id, periodMs});
        const int generation = ++m_generation[id];
        m_periods[id] = periodMs;
        QTimer::singleShot(0, &m_context, [this, id, periodMs, generation] {
            if (m_generation.value(id) != generation || !m_periods.contains(id) || !m_handler)
                return;
            CMeasRunningDlg* dialog = dialogNow();
            if (dialog && id == CMeasRunningDlg::kTimerEnd && periodMs > CMeasRunningDlg::kPollMs)
                m_shared->captions.append(dialog->windowTitle());
            if (dialog && m_shared->beforeFire && !m_shared->beforeFire(*dialog, id, periodMs))
                return;
            m_handler(id);
        });
    }
    void KillTimer(int id) override
    {
        m_periods.remove(id);
        ++m_generation[id];
    }
    bool IsSet(int id) const override { return m_periods.contains(id); }

private:
    static CMeasRunningDlg* dialogNow()
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* frame = qobject_cast<CMainFrame*>(w))
                if (auto* d = frame->findChild<CMeasRunningDlg*>())
                    return d;
        return nullptr;
    }

    std::shared_ptr<Shared> m_shared;
    Handler m_handler;
    QHash<int, int> m_periods;
    QHash<int, int> m_generation;
    QObject m_context;
};

class MeasRunFixture : public MireldaFrameFixture {
public:
    // For the arrangements of table cases.
    using MireldaFrameFixture::app;
    using MireldaFrameFixture::doc;
    using MireldaFrameFixture::frame;
    using MireldaFrameFixture::sim;

protected:
    void SetUp() override
    {
        MireldaFrameFixture::SetUp();
        app->m_FrameTuning.makeMeasTimers = [this] { return std::make_unique<StepTimers>(timers); };
        ASSERT_TRUE(app->CreateMainWindow());
        ASSERT_TRUE(waitUntil([this] { return !frame()->IsProbing(); }));
        app->SetDisplayDialog(false);
        app->SetAutoSaving(false);
        prepareSetup();
        ASSERT_TRUE(connectNow());
        mark();
    }
public:
    // The boom (unit 1 on COM3) and the multiplexer (type 10 on COM1) in the set-up, then
    // connected again so that their ports are open.
    void useBoom()
    {
        doc()->m_pBoomSetup->m_nType = 1;
        doc()->m_pBoomSetup->m_nCom = 3;
        ASSERT_TRUE(connectNow());
        mark();
    }
    void useMux()
    {
        doc()->m_pMuxSetup->m_nType = 10;
        doc()->m_pMuxSetup->m_nCom = 1;
        ASSERT_TRUE(connectNow());
        mark();
    }
    // Measurement > Noise on, as before a run; from here its commands no longer count.
    void switchNoiseOn()
    {
        ASSERT_TRUE(frame()->ExecuteCommand(ID_NOISE_ON));
        ASSERT_TRUE(frame()->IsNoiseOn());
        mark();
    }
    // From here the device lines count (connecting sent some).
    void mark()
    {
        boomFrom = boomDevice.Received().size();
        muxFrom = muxDevice.Received().size();
        windows->calls.clear();
        sim->ClearLog();
        prompts.Clear();
    }
    QStringList boomLines() const { return boomDevice.Received().mid(boomFrom); }
    QStringList muxLines() const { return muxDevice.Received().mid(muxFrom); }
protected:
    // A level set-up of 2 s with the noise generator on channel 1.
    void prepareSetup()
    {
        CMeasSetup& s = *doc()->m_pMeasSetup;
        s.SetMeasurementTime(2);
        s.SetNoiseType(1);
        s.SetNoiseLevel(85);
        s.SetDescription(0, 1);
    }

    // Measurement > Start; the dialog's result.
    int start()
    {
        int result = -1;
        CMainFrame::DialogHooks hooks;
        // Both runs through the frame's own dialog, the result kept for the test.
        hooks.measRunning = [&](CMainFrame& f) { return result = f.RunMeasurementDialog(false); };
        hooks.measRunningSerial = [&](CMainFrame& f) { return result = f.RunMeasurementDialog(true); };
        frame()->SetDialogHooks(hooks);
        EXPECT_TRUE(frame()->ExecuteCommand(ID_MEASUREMENT_START));
        return result;
    }
    // The instrument's commands without the error queries and the live requests.
    QStringList commands() const
    {
        QStringList out;
        for (const QString& c : sim->Log())
            if (c != QLatin1String("GetErrors") && c != QLatin1String("GetMsg") && !c.startsWith(QLatin1String("GetReportInstantData")))
                out.append(c);
        return out;
    }
    int count(const QString& command) const { return commands().count(command); }
    // Timer sets of one id, as periods.
    QList<int> periods(int id) const
    {
        QList<int> out;
        for (const auto& s : timers->sets)
            if (s.first == id)
                out.append(s.second);
        return out;
    }

public:
    using MireldaFrameFixture::boomDevice;
    using MireldaFrameFixture::muxDevice;
    using MireldaFrameFixture::windows;
    std::shared_ptr<StepTimers::Shared> timers = std::make_shared<StepTimers::Shared>();
    qsizetype boomFrom = 0;
    qsizetype muxFrom = 0;
};

} // namespace ct
