/*
 * Passes each command state to the base class, then to the QAction only where it differs.
 */
#include "control/shell/CMenuCmdUI.h"

#include <QAction>

namespace mirelda {

void CMenuCmdUI::Enable(bool bOn)
{
    CCmdUI::Enable(bOn);
    if (m_pAction->isEnabled() != bOn)
        m_pAction->setEnabled(bOn);
}

void CMenuCmdUI::SetCheck(int nCheck)
{
    CCmdUI::SetCheck(nCheck);
    // A QAction shows no check mark until it is checkable, so this comes first.
    if (!m_pAction->isCheckable())
        m_pAction->setCheckable(true);
    if (m_pAction->isChecked() != (nCheck != 0))
        m_pAction->setChecked(nCheck != 0);
}

void CMenuCmdUI::SetText(const QString& text)
{
    CCmdUI::SetText(text);
    if (m_pAction->text() != text)
        m_pAction->setText(text);
}

} // namespace mirelda
