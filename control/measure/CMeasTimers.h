#pragma once
// The timers of the measurement runs. A timer fires every period until it is killed or
// set again; the handler gets its id. CQtMeasTimers runs them as Qt timers with the
// periods multiplied by a scale (0: every timer at the next turn of the event loop);
// CManualMeasTimers fires only when told, for tests that step a run.
#include <QHash>
#include <QObject>

#include <functional>

class QTimer;

namespace mirelda {

class IMeasTimers {
public:
    using Handler = std::function<void(int id)>;
    virtual ~IMeasTimers() = default;
    virtual void SetHandler(Handler handler) = 0;
    virtual void SetTimer(int id, int periodMs) = 0;
    virtual void KillTimer(int id) = 0;
    virtual bool IsSet(int id) const = 0;
};

class CQtMeasTimers : public QObject, public IMeasTimers {
    Q_OBJECT
public:
    explicit CQtMeasTimers(double scale = 1.0, QObject* parent = nullptr);
    ~CQtMeasTimers() override;
    void SetHandler(Handler handler) override { m_handler = std::move(handler); }
    void SetTimer(int id, int periodMs) override;
    void KillTimer(int id) override;
    bool IsSet(int id) const override;

private:
    double m_dScale;
    Handler m_handler;
    QHash<int, QTimer*> m_timers;
};

class CManualMeasTimers : public IMeasTimers {
public:
    void SetHandler(Handler handler) override { m_handler = std::move(handler); }
    void SetTimer(int id, int periodMs) override { m_periods.insert(id, periodMs); }
    void KillTimer(int id) override { m_periods.remove(id); }
    bool IsSet(int id) const override { return m_periods.contains(id); }
    int Period(int id) const { return m_periods.value(id, -1); }
    // Fires a timer that is set; false when it is not.
    bool Fire(int id)
    {
        if (!m_periods.contains(id) || !m_handler)
            return false;
        m_handler(id);
        return true;
    }

private:
    Handler m_handler;
    QHash<int, int> m_periods;
};

} // namespace mirelda
