#include "analysis/reports/CSubWindowActivation.h"

#include <QEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTimer>

namespace {
constexpr const char* kName = "vt_activate_on_return";

// Activates the window again after the next activation of the main window, once.
class CActivateOnReturn : public QObject {
public:
    CActivateOnReturn(QWidget* pMain, QMdiSubWindow* pWindow) : QObject(pMain), m_pWindow(pWindow)
    {
        setObjectName(QString::fromLatin1(kName));
        pMain->installEventFilter(this);
    }
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override
    {
        if (pEvent->type() == QEvent::WindowActivate) {
            pWatched->removeEventFilter(this);
            // The area answers the same event after this filter: activate after it.
            QPointer<QMdiSubWindow> window = m_pWindow;
            QTimer::singleShot(0, pWatched, [window] {
                if (window && window->mdiArea() && window->isVisible())
                    window->mdiArea()->setActiveSubWindow(window);
            });
            deleteLater();
        }
        return false;
    }

    void SetWindow(QMdiSubWindow* pWindow) { m_pWindow = pWindow; }

private:
    QPointer<QMdiSubWindow> m_pWindow;
};
} // namespace

void ActivateSubWindow(QMdiSubWindow* pWindow)
{
    QMdiArea* area = pWindow ? pWindow->mdiArea() : nullptr;
    if (!area)
        return;
    pWindow->raise();
    area->setActiveSubWindow(pWindow);
    QWidget* main = area->window();
    if (main->isActiveWindow())
        return;
    // The last window activated is the one that comes back.
    if (auto* pending = dynamic_cast<CActivateOnReturn*>(
            main->findChild<QObject*>(QString::fromLatin1(kName), Qt::FindDirectChildrenOnly)))
        pending->SetWindow(pWindow);
    else
        new CActivateOnReturn(main, pWindow);
}
