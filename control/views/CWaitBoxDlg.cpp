/*
 * Shows a busy bar, an optional text and the seconds waited while a caller keeps the box's own
 * thread busy. ShowBox starts the bar and the clock, the caller then calls WhileWaiting again and
 * again so that painting and the clock's timer get their turn, and HideBox stops both and emits
 * released if a caller was held. The bar's range doubles as the state: 0 to 0 while it runs, 0 to
 * 1 at rest. IsPlaying reads it, and closing is refused as long as it holds.
 */
#include "control/views/CWaitBoxDlg.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QProgressBar>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

#include "platform/framework/gui/CDialogUnits.h"

namespace mirelda {

CWaitBoxDlg::CWaitBoxDlg(QWidget* pParent) : QDialog(pParent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("CWaitBoxDlg"));
    setWindowTitle(QStringLiteral("  Please wait..."));
    setModal(false);
    m_pText = new QLabel(this);
    m_pText->setWordWrap(true);
    m_pText->setTextFormat(Qt::PlainText);
    m_pText->hide();
    m_Animate = new QProgressBar(this);
    m_Animate->setTextVisible(false);
    m_Animate->setRange(0, 1);
    m_pWaited = new QLabel(this);
    m_pWaited->setAlignment(Qt::AlignCenter);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_pText);
    layout->addWidget(m_Animate);
    layout->addWidget(m_pWaited);
    m_pClock = new QTimer(this);
    m_pClock->setInterval(1000);
    connect(m_pClock, &QTimer::timeout, this, &CWaitBoxDlg::showWaited);
    fitTo(112);
    m_shown.start();
}

void CWaitBoxDlg::fitTo(int cx)
{
    // The size fixed by the previous call must be lifted first, or it would limit the new one.
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    const QSize units = CDialogUnits::ToPixels(font(), cx, 34);
    const int width = std::max(units.width(), CDialogUnits::CaptionWidth(*this));
    const int needed = layout()->hasHeightForWidth() ? layout()->totalHeightForWidth(width)
                                                     : layout()->totalMinimumSize().height();
    CDialogUnits::Resize(*this, QSize(width, std::max(units.height(), needed)));
    setFixedSize(size());
}

void CWaitBoxDlg::SetText(const QString& text)
{
    m_pText->setText(text);
    m_pText->setVisible(!text.isEmpty());
    // Wide enough for a socket's path on a line of its own.
    fitTo(text.isEmpty() ? 112 : 240);
}

QString CWaitBoxDlg::Text() const { return m_pText->text(); }

QString CWaitBoxDlg::Waited() const { return m_pWaited->text(); }

void CWaitBoxDlg::showWaited()
{
    // Whole seconds, rounded down: 12999 ms reads "12 s so far".
    m_pWaited->setText(QStringLiteral("%1 s so far").arg(m_shown.elapsed() / 1000));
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
    // Restarted before the box appears, so it opens at 0 s and not with the figure of the last
    // wait.
    m_shown.restart();
    showWaited();
    m_pClock->start();
    show();
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    m_painted.restart();
}

void CWaitBoxDlg::HideBox()
{
    m_Animate->setRange(0, 1);
    m_pClock->stop();
    if (!isVisible()) {
        show();
        QThread::msleep(10);
    }
    hide();
    if (m_bHolding) {
        // Cleared before the signal, so a directly connected slot that asks IsHoldingWindow
        // already gets false.
        m_bHolding = false;
        emit released();
    }
}

void CWaitBoxDlg::WhileWaiting()
{
    if (QThread::currentThread() != thread() || !isVisible())
        return;
    // Set ahead of the time check, so even a call too early to paint marks the window as held.
    m_bHolding = true;
    if (m_painted.isValid() && m_painted.elapsed() < kPaintEveryMs)
        return;
    // Paint, the clock and the window system's requests; input waits for the end.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    m_painted.restart();
}

void CWaitBoxDlg::closeEvent(QCloseEvent* event)
{
    if (IsPlaying())
        event->ignore();
    else
        QDialog::closeEvent(event);
}

// Escape reaches a dialog through reject and not through closeEvent, so it needs the same check.
void CWaitBoxDlg::reject()
{
    if (!IsPlaying())
        QDialog::reject();
}

bool CWaitBoxDlg::IsPlaying() const { return isVisible() && m_Animate->maximum() == 0; }

} // namespace mirelda
