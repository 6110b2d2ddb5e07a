#include "analysis/app/job/CEventLoopSleeper.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>

void CEventLoopSleeper::Sleep(int nMilliseconds)
{
    QDeadlineTimer deadline(nMilliseconds > 0 ? nMilliseconds : 0);
    while (!deadline.hasExpired()) {
        if (QCoreApplication::instance())
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, int(qMax<qint64>(1, deadline.remainingTime())));
        QThread::msleep(qMin<qint64>(10, qMax<qint64>(0, deadline.remainingTime())));
    }
}
