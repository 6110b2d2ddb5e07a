#include "analysis/tables/correctionspectra/CInitCorrDlg.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QValidator>
#include <QVBoxLayout>

#include "analysis/tables/correctionspectra/CCorrEditRules.h"
#include "platform/framework/strings/CNumberText.h"
#include "platform/meastool/ValueRounding.h"

#include <cmath>

namespace {

// Accepts what the rules of a typed correction let through, key by key.
class CorrValueValidator : public QValidator {
public:
    CorrValueValidator(QChar decimal, QObject* parent) : QValidator(parent), m_cDecimal(decimal) {}
    State validate(QString& input, int&) const override
    {
        const QString pattern = QStringLiteral("^-?[0-9]*(%1[0-9]?)?$")
                                    .arg(QRegularExpression::escape(QString(m_cDecimal)));
        if (!QRegularExpression(pattern).match(input).hasMatch())
            return Invalid;
        const double value = CCorrEditRules::Value(input, m_cDecimal);
        if (HasValue(value) && std::abs(value) > CCorrEditRules::kMaxMagnitude)
            return Invalid;
        return CCorrEditRules::Normalise(input, m_cDecimal).isEmpty() ? Intermediate : Acceptable;
    }

private:
    QChar m_cDecimal;
};

} // namespace

CInitCorrDlg::CInitCorrDlg(QWidget* pParent) : QDialog(pParent)
{
    m_cDecimal = CNumberText::DecimalSeparator();
    setWindowTitle(QStringLiteral("Init Correction"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Initial correction-value"), this));
    auto* row = new QHBoxLayout;
    m_pValue = new QLineEdit(this);
    m_pValue->setMaxLength(CCorrEditRules::kMaxChars);
    m_pValue->setValidator(new CorrValueValidator(m_cDecimal, m_pValue));
    row->addWidget(m_pValue);
    row->addWidget(new QLabel(QStringLiteral("dB"), this));
    layout->addLayout(row);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    m_pOk = buttons->button(QDialogButtonBox::Ok);
    m_pOk->setDefault(true);
    layout->addWidget(buttons);
    connect(m_pValue, &QLineEdit::textChanged, this, &CInitCorrDlg::OnChangeValue);
    connect(buttons, &QDialogButtonBox::accepted, this, &CInitCorrDlg::OnOK);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    m_pValue->setFocus();
}

void CInitCorrDlg::OnChangeValue(const QString& text)
{
    // Room for four characters after a leading minus.
    m_pValue->setMaxLength(text.startsWith(QLatin1Char('-')) ? CCorrEditRules::kMaxChars + 1
                                                             : CCorrEditRules::kMaxChars);
}

void CInitCorrDlg::OnOK()
{
    m_sValue = CCorrEditRules::Normalise(m_pValue->text(), m_cDecimal);
    accept();
}
