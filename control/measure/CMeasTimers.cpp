/*
 * Keeps one QTimer per id, created on first use and restarted by later SetTimer calls, and passes
 * each timeout with its id to the shared handler.
 */
#include "control/measure/CMeasTimers.h"

#include <QTimer>

#include <cmath>

namespace mirelda {

CQtMeasTimers::CQtMeasTimers(double scale, QObject* parent) : QObject(parent), m_dScale(scale < 0.0 ? 0.0 : scale) {}

CQtMeasTimers::~CQtMeasTimers() { qDeleteAll(m_timers); }

void CQtMeasTimers::SetTimer(int id, int periodMs)
{
    QTimer*& timer = m_timers[id];
    if (!timer) {
        timer = new QTimer(this);
        // The handler is looked up when the timer fires, so it can be replaced or cleared while
        // timers run.
        connect(timer, &QTimer::timeout, this, [this, id] {
            if (m_handler)
                m_handler(id);
        });
    }
    timer->start(static_cast<int>(std::lround(periodMs * m_dScale)));
}

void CQtMeasTimers::KillTimer(int id)
{
    if (QTimer* timer = m_timers.value(id))
        timer->stop();
}

bool CQtMeasTimers::IsSet(int id) const
{
    const QTimer* timer = m_timers.value(id);
    return timer && timer->isActive();
}

} // namespace mirelda
