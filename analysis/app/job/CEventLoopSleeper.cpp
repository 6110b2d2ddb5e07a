#include "analysis/app/job/CEventLoopSleeper.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>

#include <cmath>

void CEventLoopSleeper::Sleep(int nMilliseconds)
{
    QDeadlineTimer deadline(nMilliseconds > 0 ? std::llround(nMilliseconds * m_dScale) : 0);
    // A pause of no length still runs the events posted before it, as a longer one does.
    do {
        if (QCoreApplication::instance())
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, int(qMax<qint64>(1, deadline.remainingTime())));
        QThread::msleep(qMin<qint64>(10, qMax<qint64>(0, deadline.remainingTime())));
    } while (!deadline.hasExpired());
}
