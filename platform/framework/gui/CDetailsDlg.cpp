/*
 * Shows a text read-only above an OK button that closes the dialog.
 */
#include "platform/framework/gui/CDetailsDlg.h"

#include <QDialogButtonBox>
#include <QPlainTextEdit>
#include <QVBoxLayout>

CDetailsDlg::CDetailsDlg(const QString& text, QWidget* pParent) : QDialog(pParent), m_sText(text)
{
    setWindowTitle(QStringLiteral("Version Details"));
    m_pEdit = new QPlainTextEdit(this);
    m_pEdit->setObjectName(QStringLiteral("text"));
    m_pEdit->setReadOnly(true);
    // A copy, since replace changes the string it is called on and m_sText keeps its "\r\n" line
    // ends.
    QString shown = m_sText;
    m_pEdit->setPlainText(shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_pEdit);
    layout->addWidget(buttons);
}
