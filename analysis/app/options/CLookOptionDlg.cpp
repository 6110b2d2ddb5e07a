#include "analysis/app/options/CLookOptionDlg.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>

CLookOptionDlg::CLookOptionDlg(QWidget* pParent) : QWidget(pParent)
{
    auto* group = new QGroupBox(QStringLiteral("Change the look and feel of Vantora"), this);
    auto* groupLayout = new QVBoxLayout(group);
    m_pButtons = new QButtonGroup(this);
    const char* texts[] = {"Classic", "Office XP", "Office 2003"};
    for (int i = 0; i < 3; ++i) {
        auto* radio = new QRadioButton(QString::fromLatin1(texts[i]), group);
        m_pButtons->addButton(radio, i);
        groupLayout->addWidget(radio);
    }
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addStretch();
}

void CLookOptionDlg::OnInitDialog()
{
    m_values.m_bCreated = true;
    m_pButtons->button(CLookOptionValues::ButtonOfSkin(m_values.m_sSkin))->setChecked(true);
}

void CLookOptionDlg::OnOK()
{
    if (m_values.m_bCreated)
        m_values.OnOK(m_pButtons->checkedId());
}
