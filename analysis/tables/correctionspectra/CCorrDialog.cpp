/*
 * Builds the dialog around the correction grid and decides when its edits are kept. Only OnOK
 * writes the grid back; Cancel and Escape go straight to reject.
 */
#include "analysis/tables/correctionspectra/CCorrDialog.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/framework/gui/CDialogUnits.h"

CCorrDialog::CCorrDialog(QWidget* pParent) : QDialog(pParent)
{
    setWindowTitle(QStringLiteral("Corrections"));
    auto* layout = new QVBoxLayout(this);
    // The grid is a member and also a child widget. As a member it is destroyed before the QDialog
    // base, and so leaves the child list before Qt deletes the remaining children.
    m_Grid.CreateGrid(WS_CHILD | WS_VISIBLE, QRect(0, 0, 900, 540), this, IDC_GRID);
    layout->addWidget(&m_Grid, 1);
    auto* buttons = new QHBoxLayout;
    m_pCopy = new QPushButton(QStringLiteral("Copy"), this);
    m_pOk = new QPushButton(QStringLiteral("OK"), this);
    m_pCancel = new QPushButton(QStringLiteral("Cancel"), this);
    m_pOk->setDefault(true);
    buttons->addWidget(m_pCopy);
    buttons->addStretch(1);
    buttons->addWidget(m_pOk);
    buttons->addWidget(m_pCancel);
    layout->addLayout(buttons);
    connect(m_pCopy, &QPushButton::clicked, this, &CCorrDialog::OnCopy);
    connect(m_pOk, &QPushButton::clicked, this, &CCorrDialog::OnOK);
    connect(m_pCancel, &QPushButton::clicked, this, &QDialog::reject);
    // The grid takes every key; Escape outside an edit is the dialog's.
    m_Grid.installEventFilter(this);
    CDialogUnits::SetSize(*this, 618, 365);
}

bool CCorrDialog::eventFilter(QObject* watched, QEvent* event)
{
    // During an edit Escape is left to the grid. Returning true below keeps the grid from handling
    // the key as well.
    if (watched == &m_Grid && event->type() == QEvent::KeyPress && !m_Grid.IsEditing()) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier) {
            reject();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void CCorrDialog::OnCopy() { m_Grid.CopySelected(); }

void CCorrDialog::OnOK()
{
    // Stored before accept(), so that the new corrections are in place when the dialog closes.
    m_Grid.StoreCorrections();
    accept();
}
