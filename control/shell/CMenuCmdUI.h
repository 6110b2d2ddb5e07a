#pragma once
// The state of one command applied to its menu item or toolbar button (a QAction):
// enabled, check mark, text.
#include "platform/framework/docview/CCmdUI.h"

class QAction;

namespace mirelda {

class CMenuCmdUI : public CCmdUI {
public:
    CMenuCmdUI(UINT nID, QAction* pAction) : CCmdUI(nID), m_pAction(pAction) {}

    void Enable(bool bOn = true) override;
    void SetCheck(int nCheck = 1) override;
    void SetText(const QString& text) override;

private:
    QAction* m_pAction;
};

} // namespace mirelda
