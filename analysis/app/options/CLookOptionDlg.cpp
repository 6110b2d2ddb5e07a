/*
 * Offers the skins as radio buttons and passes the choice to and from m_values; OnInitDialog must
 * run first, since OnOK does nothing until m_bCreated is set.
 */
#include "analysis/app/options/CLookOptionDlg.h"

#include <QAbstractButton>
#include <QButtonGroup>

#include "analysis/app/options/OptionPages.h"

CLookOptionDlg::CLookOptionDlg(QWidget* pParent)
    : QWidget(pParent),
      m_pButtons(OptionPages::AddRadioGroup(*this, QStringLiteral("Change the look and feel of Vantora"),
                                            {"Classic", "Office XP", "Office 2003"}))
{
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
