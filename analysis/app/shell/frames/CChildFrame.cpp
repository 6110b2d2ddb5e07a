#include "analysis/app/shell/frames/CChildFrame.h"

#include <QEvent>
#include <QMdiArea>
#include <QPointer>
#include <QTimer>

#include "analysis/app/shell/application/CShellSettings.h"
#include "analysis/reports/CSubWindowActivation.h"
#include "platform/framework/docview/CView.h"

int CChildFrame::s_nLayoutChanges = 0;

CChildFrame::CChildFrame(CShellSettings& shell, QWidget* pParent) : QMdiSubWindow(pParent), m_shell(shell)
{
    setAttribute(Qt::WA_DeleteOnClose);
}

CChildFrame::~CChildFrame() = default;

void CChildFrame::SetView(QWidget* pView)
{
    m_pView = dynamic_cast<CView*>(pView);
    setWidget(pView);
}

bool CChildFrame::isWindowedLayout() const
{
    return mdiArea() && mdiArea()->viewMode() == QMdiArea::SubWindowView;
}

void CChildFrame::ActivateFrame()
{
    if (isWindowedLayout() && m_shell.m_nWindowSize == 2)
        showMaximized();
    else
        show();
    ActivateSubWindow(this);
}

void CChildFrame::changeEvent(QEvent* event)
{
    QMdiSubWindow::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange || !isWindowedLayout() || s_nLayoutChanges > 0)
        return;
    if (isMaximized()) {
        m_shell.m_nWindowSize = 2;
        // A maximised project window is what the tabbed layout shows.
        QPointer<QMdiArea> area = mdiArea();
        QTimer::singleShot(0, area, [area] {
            if (area) {
                const CLayoutChange change;
                area->setViewMode(QMdiArea::TabbedView);
            }
        });
    } else if (!isMinimized()) {
        m_shell.m_nWindowSize = 0;
    }
}

bool CChildFrame::event(QEvent* event)
{
    const bool result = QMdiSubWindow::event(event);
    // A raise from outside, while another frame is the area's current one; the area's
    // own activation raises frames too, with no current frame meanwhile. Activated once
    // the raise is done.
    QMdiSubWindow* current = mdiArea() ? mdiArea()->currentSubWindow() : nullptr;
    if (event->type() == QEvent::ZOrderChange && isVisible() && current && current != this)
        QTimer::singleShot(0, this, [this] {
            if (mdiArea() && isVisible() && mdiArea()->currentSubWindow() != this)
                mdiArea()->setActiveSubWindow(this);
        });
    return result;
}
