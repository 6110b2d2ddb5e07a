#pragma once
// The command state of a menu action: enable and check marks land on the QAction.
#include "platform/framework/docview/CCmdUI.h"

class QAction;

class CActionCmdUI : public CCmdUI {
public:
    CActionCmdUI(UINT nID, QAction* pAction);

    void Enable(bool bOn = true) override;
    void SetCheck(int nCheck = 1) override;
    void SetText(const QString& text) override;

private:
    QAction* m_pAction;
};
