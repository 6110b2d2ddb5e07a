// Preloaded (LD_PRELOAD) into a Qt Widgets program: once the first window's first paint
// has been done, the process ends at once with status 0, so the time from the program's
// start to its end is the time to its first window. With VT_FIRST_WINDOW_ALL=1 it waits
// until every window shown has painted once (a floating bar beside the main window), so
// that the start's peak memory includes them all.
#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QMetaObject>
#include <QSet>
#include <QWidget>

#include <unistd.h>

namespace {

class FirstWindow : public QObject {
public:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (m_bPainted || e->type() != QEvent::Paint || !o->isWidgetType())
            return false;
        const QWidget* window = static_cast<QWidget*>(o)->window();
        if (!window->isVisible() || window->windowType() == Qt::ToolTip || window->windowType() == Qt::Popup)
            return false;
        if (m_bAll) {
            m_windows.insert(window);
            for (const QWidget* w : QApplication::topLevelWidgets())
                if (w->isVisible() && w->windowType() != Qt::ToolTip && w->windowType() != Qt::Popup
                    && !m_windows.contains(w))
                    return false;
        }
        m_bPainted = true;
        // The window's paint ends before the event loop takes the queued call.
        QMetaObject::invokeMethod(this, [] { ::_exit(0); }, Qt::QueuedConnection);
        return false;
    }

private:
    const bool m_bAll = qEnvironmentVariableIntValue("VT_FIRST_WINDOW_ALL") == 1;
    bool m_bPainted = false;
    QSet<const QWidget*> m_windows;
};

void install()
{
    QCoreApplication::instance()->installEventFilter(new FirstWindow);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(install)
