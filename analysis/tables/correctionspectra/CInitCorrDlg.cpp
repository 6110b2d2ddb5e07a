/*
 * Asks for one correction value and hands it over as text in m_sValue. The button box is wired to
 * OnOK, which reads the field by the same rules as the grid's value cells and closes the dialog
 * only if the text is accepted. The caller must read m_sValue after acceptance, since it is not
 * set before.
 */
#include "analysis/tables/correctionspectra/CInitCorrDlg.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "analysis/tables/CValueCellRules.h"
#include "analysis/tables/correctionspectra/CCorrSetupData.h"
#include "platform/framework/prompts/CPromptService.h"
#include "platform/framework/strings/CNumberText.h"
#include "platform/meastool/ValueRounding.h"

CInitCorrDlg::CInitCorrDlg(QWidget* pParent) : QDialog(pParent)
{
    m_cDecimal = CNumberText::DecimalSeparator();
    setWindowTitle(QStringLiteral("Init Correction"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Initial correction-value"), this));
    auto* row = new QHBoxLayout;
    // No validator and no length limit: a field that drops a key turns what was typed
    // into another number (2 5 0 into 25). OK reads the whole text.
    m_pValue = new QLineEdit(this);
    row->addWidget(m_pValue);
    row->addWidget(new QLabel(QStringLiteral("dB"), this));
    layout->addLayout(row);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    m_pOk = buttons->button(QDialogButtonBox::Ok);
    m_pOk->setDefault(true);
    layout->addWidget(buttons);
    // OK leads to OnOK and not directly to accept, so that a refused text can keep the dialog
    // open.
    connect(buttons, &QDialogButtonBox::accepted, this, &CInitCorrDlg::OnOK);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    m_pValue->setFocus();
}

void CInitCorrDlg::OnOK()
{
    // Spaces around the number are dropped; a field of spaces alone counts as empty.
    const QString text = m_pValue->text().trimmed();
    const CValueCellRules& rules = CValueCellRules::UserCorrection();
    const ValueLimits::TypedValue typed = rules.Read(text);
    if (typed.Refused()) {
        // The dialog stays open with the text, so that it can be mended.
        AfxMessageBox(ValueLimits::FieldRefusal(QStringLiteral("Initial correction-value"), text, typed, rules.Limits()),
                      MB_OK | MB_ICONEXCLAMATION);
        m_pValue->setFocus();
        // The whole text is selected, so that the next key replaces it.
        m_pValue->selectAll();
        return;
    }
    // Set before accept(), because the grid reads it in the handler that accept() triggers. An
    // empty field gives NO_VALUE and thus an empty text.
    m_sValue = CCorrSetupData::ValueText(typed.kind == ValueLimits::TypedValue::Value ? typed.value : NO_VALUE,
                                         m_cDecimal);
    accept();
}
