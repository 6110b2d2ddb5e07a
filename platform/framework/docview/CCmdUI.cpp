#include "platform/framework/docview/CCmdUI.h"

#include "platform/framework/docview/CCmdTarget.h"

void CCmdUI::Enable(bool bOn)
{
    m_bEnabled = bOn;
    m_bEnableChanged = true;
}

void CCmdUI::SetCheck(int nCheck) { m_nCheck = nCheck; }

void CCmdUI::SetText(const QString& text)
{
    m_sText = text;
    m_bTextSet = true;
}

bool CCmdUI::DoUpdate(CCmdTarget* pTarget, bool bDisableIfNoHandler)
{
    m_bEnableChanged = false;
    m_bContinueRouting = false;
    if (!pTarget)
        return false;
    const bool updated = pTarget->OnCmdMsg(m_nID, CN_UPDATE_COMMAND_UI, this);
    if (!updated && bDisableIfNoHandler && !m_bEnableChanged)
        Enable(pTarget->OnCmdMsg(m_nID, CN_COMMAND_PROBE, nullptr));
    // An update handler that only sets the check mark enables the command; else a menu
    // item would keep whatever state the window active before gave it.
    else if (updated && !m_bEnableChanged)
        Enable(true);
    return updated;
}
