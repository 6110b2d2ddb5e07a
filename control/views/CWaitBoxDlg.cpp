#include "control/views/CWaitBoxDlg.h"

#include <QApplication>
#include <QProgressBar>
#include <QThread>
#include <QVBoxLayout>

#include "platform/framework/gui/CDialogUnits.h"

namespace mirelda {

CWaitBoxDlg::CWaitBoxDlg(QWidget* pParent) : QDialog(pParent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setWindowTitle(QStringLiteral("  Please wait..."));
    setModal(false);
    m_Animate = new QProgressBar(this);
    m_Animate->setTextVisible(false);
    m_Animate->setRange(0, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_Animate);
    CDialogUnits::SetSize(*this, 112, 34);
    setFixedSize(size());
}

void CWaitBoxDlg::ShowBox()
{
    if (isVisible()) {
        hide();
        QThread::msleep(10);
    }
    if (QWidget* owner = parentWidget() ? parentWidget()->window() : nullptr)
        move(owner->geometry().center() - rect().center());
    // A range of 0 to 0 runs the bar without end.
    m_Animate->setRange(0, 0);
    show();
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void CWaitBoxDlg::HideBox()
{
    m_Animate->setRange(0, 1);
    if (!isVisible()) {
        show();
        QThread::msleep(10);
    }
    hide();
}

bool CWaitBoxDlg::IsPlaying() const { return isVisible() && m_Animate->maximum() == 0; }

} // namespace mirelda
