#pragma once
// The tip a widget shows over a point, as a pause of the mouse there asks for it.
#include <QApplication>
#include <QDeadlineTimer>
#include <QHelpEvent>
#include <QToolTip>
#include <QWidget>

namespace vt::test {

// Empty when the widget shows none. An earlier tip is gone first (it hides on a timer),
// so its text is never taken for the new one.
inline QString ToolTipAt(QWidget* widget, QPoint at)
{
    QToolTip::hideText();
    const QDeadlineTimer deadline(5000);
    while (QToolTip::isVisible() && !deadline.hasExpired())
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    QHelpEvent help(QEvent::ToolTip, at, widget->mapToGlobal(at));
    QApplication::sendEvent(widget, &help);
    return QToolTip::isVisible() ? QToolTip::text() : QString();
}

} // namespace vt::test
