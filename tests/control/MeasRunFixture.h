#pragma once
// Measurement runs through Mirelda's frame: the frame connected to the simulated
// instrument, a boom, multiplexer and data-set window that record what the run asked of
// them, and timers that fire at once in the order the run sets them, with a hook that
// sees each timer before it fires (to press Stop, Escape or break the instrument).
#include <QApplication>
#include <QKeyEvent>
#include <QObject>
#include <QPushButton>
#include <QTimer>

#include "control/CMeasRunningSerialDlg.h"
#include "control/CMeasTimers.h"
#include "control/IMeasRunDevices.h"
#include "platform/meastool/CMuxSetup.h"
#include "tests/control/MireldaFrameFixture.h"

namespace ct {

class RecordingDevices : public IMeasRunDevices {
public:
    CMuxSetup* mux = nullptr;
    bool boomActivated = false;
    int boomStartResult = 0;
    int muxDialogResult = IDOK;
    int muxChannelResult = 0;
    // Answers of the data-set window in turn (1 accept); then 1.
    QList<int> tableAnswers;
    // Called with the data set shown, before the answer is taken.
    std::function<int(QMeasCtrlData&)> table;
    QStringList calls;

    bool IsBoomActivated() const override { return boomActivated; }
    QString BoomModeText() const override { return QStringLiteral("Boom: turning"); }
    int BoomStart() override
    {
        calls.append(QStringLiteral("BoomStart"));
        return boomStartResult;
    }
    int BoomStop() override
    {
        calls.append(QStringLiteral("BoomStop"));
        return 0;
    }
    int ShowMuxSetup(QWidget*) override
    {
        calls.append(QStringLiteral("ShowMuxSetup"));
        return muxDialogResult;
    }
    int SetMuxChannel() override
    {
        calls.append(QStringLiteral("SetMuxChannel %1").arg(mux ? mux->m_nChannel1 : -1));
        return muxChannelResult;
    }
    void WriteMuxRegistry() override { calls.append(QStringLiteral("WriteMuxRegistry")); }
    int ShowPowTable(QMeasCtrlData& data, bool, QWidget*) override
    {
        calls.append(QStringLiteral("ShowPowTable"));
        if (table)
            return table(data);
        return tableAnswers.isEmpty() ? 1 : tableAnswers.takeFirst();
    }
};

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
        devices->mux = doc()->m_pMuxSetup.get();
        frame()->SetMeasRunDevices(devices);
        app->m_bDisplayDialog = 0;
        app->m_bAutoSaving = 0;
        prepareSetup();
        ASSERT_TRUE(connectNow());
        sim->ClearLog();
        prompts.Clear();
    }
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
    std::shared_ptr<StepTimers::Shared> timers = std::make_shared<StepTimers::Shared>();
    std::shared_ptr<RecordingDevices> devices = std::make_shared<RecordingDevices>();
};

} // namespace ct
