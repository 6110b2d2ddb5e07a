/*
 * Shows the window choice as three radio buttons: OnInitDialog puts m_values on them and OnOK
 * reads the checked one back.
 */
#include "analysis/app/options/CPopupWindowDlg.h"

#include <QAbstractButton>
#include <QButtonGroup>

#include "analysis/app/options/OptionPages.h"

CPopupWindowDlg::CPopupWindowDlg(QWidget* pParent)
    : QWidget(pParent),
      m_pButtons(OptionPages::AddRadioGroup(*this,
                                            QStringLiteral("Select window type to pop-up after a recalc operation "),
                                            {"No change", "Test report", "Result table"}))
{
}

void CPopupWindowDlg::OnInitDialog()
{
    m_values.m_bCreated = true;
    // A value without a button checks none.
    m_pButtons->setExclusive(false);
    // An exclusive group does not let its checked button be unchecked, so exclusivity is off
    // during this loop.
    for (QAbstractButton* button : m_pButtons->buttons())
        button->setChecked(false);
    m_pButtons->setExclusive(true);
    if (QAbstractButton* button = m_pButtons->button(CPopupWindowValues::ButtonOfWindow(m_values.m_nWindow)))
        button->setChecked(true);
}

void CPopupWindowDlg::OnOK()
{
    // With no button checked checkedId is -1, which leaves the value alone.
    if (m_values.m_bCreated)
        m_values.OnOK(m_pButtons->checkedId());
}
