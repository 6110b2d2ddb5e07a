#include "analysis/app/options/CPopupWindowDlg.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>

CPopupWindowDlg::CPopupWindowDlg(QWidget* pParent) : QWidget(pParent)
{
    auto* group = new QGroupBox(QStringLiteral("Select window type to pop-up after a recalc operation "), this);
    auto* groupLayout = new QVBoxLayout(group);
    m_pButtons = new QButtonGroup(this);
    const char* texts[] = {"No change", "Test report", "Result table"};
    for (int i = 0; i < 3; ++i) {
        auto* radio = new QRadioButton(QString::fromLatin1(texts[i]), group);
        m_pButtons->addButton(radio, i);
        groupLayout->addWidget(radio);
    }
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addStretch();
}

void CPopupWindowDlg::OnInitDialog()
{
    m_values.m_bCreated = true;
    // A value without a button checks none.
    m_pButtons->setExclusive(false);
    for (QAbstractButton* button : m_pButtons->buttons())
        button->setChecked(false);
    m_pButtons->setExclusive(true);
    if (QAbstractButton* button = m_pButtons->button(CPopupWindowValues::ButtonOfWindow(m_values.m_nWindow)))
        button->setChecked(true);
}

void CPopupWindowDlg::OnOK()
{
    if (m_values.m_bCreated)
        m_values.OnOK(m_pButtons->checkedId());
}
