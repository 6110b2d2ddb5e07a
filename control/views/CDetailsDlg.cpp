/*
 * Shows the version details in a read-only text field, with OK as its only button.
 */
#include "control/views/CDetailsDlg.h"

#include <QDialogButtonBox>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "control/shell/CMireldaVersion.h"

CDetailsDlg::CDetailsDlg(QWidget* pParent) : QDialog(pParent)
{
    setWindowTitle(QStringLiteral("Version Details"));
    m_sText = CMireldaVersion::DetailsText();
    m_pEdit = new QPlainTextEdit(this);
    m_pEdit->setReadOnly(true);
    // The replacement works on a copy: the field gets plain line feeds, while m_sText keeps its
    // \r\n pairs.
    m_pEdit->setPlainText(QString(m_sText).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_pEdit);
    layout->addWidget(buttons);
    resize(420, 200);
}
