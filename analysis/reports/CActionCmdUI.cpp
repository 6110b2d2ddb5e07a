/*
 * Passes each state set on a command to its menu action as well, after the base class has taken
 * it.
 */
#include "analysis/reports/CActionCmdUI.h"

#include <QAction>

CActionCmdUI::CActionCmdUI(UINT nID, QAction* pAction) : CCmdUI(nID), m_pAction(pAction) {}

void CActionCmdUI::Enable(bool bOn)
{
    CCmdUI::Enable(bOn);
    m_pAction->setEnabled(bOn);
}

void CActionCmdUI::SetCheck(int nCheck)
{
    CCmdUI::SetCheck(nCheck);
    // QAction ignores setChecked while it is not checkable, so this must come first.
    m_pAction->setCheckable(true);
    m_pAction->setChecked(nCheck != 0);
}

void CActionCmdUI::SetText(const QString& text)
{
    CCmdUI::SetText(text);
    m_pAction->setText(text);
}
