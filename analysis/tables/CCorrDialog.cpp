/*
 * Shows the correction table with the buttons Copy, OK and Cancel. OK has the grid store its
 * corrections and then closes the dialog, Cancel closes it without storing, and Copy passes the
 * request to the grid and leaves the dialog open.
 */
#include "analysis/tables/CCorrDialog.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

CCorrDialog::CCorrDialog(QWidget* pParent) : QDialog(pParent)
{
    setWindowTitle(QStringLiteral("Corrections"));
    resize(930, 600);
    auto* layout = new QVBoxLayout(this);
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
}

void CCorrDialog::OnCopy() { m_Grid.CopySelected(); }

void CCorrDialog::OnOK()
{
    // Store before accept(), so that whoever waits for the result finds the corrections already
    // written.
    m_Grid.StoreCorrections();
    accept();
}
