// Preloaded (LD_PRELOAD) into a Qt Widgets program: once the first window's first paint
// has been done, the process ends at once with status 0, so the time from the program's
// start to its end is the time to its first window.
#include <QCoreApplication>
#include <QEvent>
#include <QMetaObject>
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
        m_bPainted = true;
        // The window's paint ends before the event loop takes the queued call.
        QMetaObject::invokeMethod(this, [] { ::_exit(0); }, Qt::QueuedConnection);
        return false;
    }

private:
    bool m_bPainted = false;
};

void install()
{
    QCoreApplication::instance()->installEventFilter(new FirstWindow);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(install)
