#include "analysis/reports/printing/CPrintProgressDlg.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/framework/gui/CDialogUnits.h"

CPrintProgressDlg::CPrintProgressDlg(QWidget* pParent) : QDialog(pParent)
{
    setWindowTitle(QStringLiteral("Printing"));
    setWindowModality(Qt::ApplicationModal);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    auto* layout = new QVBoxLayout(this);
    m_pDocument = new QLabel(this);
    m_pTarget = new QLabel(this);
    m_pTarget->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_pPage = new QLabel(this);
    for (QLabel* label : {m_pDocument, m_pTarget, m_pPage})
        label->setAlignment(Qt::AlignHCenter);
    layout->addWidget(m_pDocument);
    layout->addWidget(m_pTarget);
    layout->addSpacing(6);
    layout->addWidget(m_pPage);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Cancel, Qt::Horizontal, this);
    buttons->setCenterButtons(true);
    m_pCancel = buttons->button(QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::rejected, this, &CPrintProgressDlg::reject);
    layout->addWidget(buttons);
    CDialogUnits::SetSize(*this, 200, 70);
    setFixedSize(size());
}

void CPrintProgressDlg::SetDocument(const QString& sDocument, const QString& sTarget)
{
    // A long path is shortened in its middle; the tooltip holds it whole.
    const int width = m_pTarget->width() > 0 ? m_pTarget->width() : this->width() - 20;
    // Every page names them again; they are shortened anew only when they change.
    if (width == m_nShownWidth && sDocument == m_sShownDocument && sTarget == m_sShownTarget)
        return;
    m_nShownWidth = width;
    m_sShownDocument = sDocument;
    m_sShownTarget = sTarget;
    m_pDocument->setText(m_pDocument->fontMetrics().elidedText(sDocument, Qt::ElideRight, width));
    m_pTarget->setText(m_pTarget->fontMetrics().elidedText(sTarget, Qt::ElideMiddle, width));
    m_pTarget->setToolTip(sTarget);
}

bool CPrintProgressDlg::Page(int nPage)
{
    m_pPage->setText(QStringLiteral("Now printing page %1").arg(nPage));
    if (!isVisible() && !m_bCancelled) {
        show();
        raise();
    }
    // The window is drawn and Cancel is heard between two pages; what the events asked to
    // be drawn is drawn now, not a page later.
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    QCoreApplication::sendPostedEvents(this, QEvent::UpdateRequest);
    return m_bCancelled;
}

QString CPrintProgressDlg::PageText() const { return m_pPage->text(); }

void CPrintProgressDlg::reject()
{
    m_bCancelled = true;
    m_pCancel->setEnabled(false);
    m_pPage->setText(QStringLiteral("Cancelling the print ..."));
    QDialog::reject();
}
