#pragma once
// The state of one command for a menu item, toolbar button or key: enabled, checked,
// text. Update handlers set it; menus and toolbars subclass it to apply the state.
#include <QString>

#include "platform/framework/archive/WinTypes.h"

class CCmdTarget;

class CCmdUI {
public:
    explicit CCmdUI(UINT nID) : m_nID(nID) {}
    virtual ~CCmdUI() = default;

    virtual void Enable(bool bOn = true);
    // 0 unchecked, 1 checked, 2 indeterminate.
    virtual void SetCheck(int nCheck = 1);
    virtual void SetRadio(bool bOn = true) { SetCheck(bOn ? 1 : 0); }
    virtual void SetText(const QString& text);
    // From an update handler: let the next target in the route update the command too.
    void ContinueRouting() { m_bContinueRouting = true; }

    // Routes the update through pTarget. When no target has an update handler, the
    // command is enabled exactly when some target handles it (with bDisableIfNoHandler);
    // an update handler that neither enables nor disables it enables it.
    // Returns whether an update handler ran.
    bool DoUpdate(CCmdTarget* pTarget, bool bDisableIfNoHandler = true);

    bool IsEnabled() const { return m_bEnabled; }
    int GetCheck() const { return m_nCheck; }
    const QString& GetText() const { return m_sText; }
    bool IsTextSet() const { return m_bTextSet; }

    UINT m_nID;
    bool m_bEnableChanged = false;
    bool m_bContinueRouting = false;

private:
    bool m_bEnabled = true;
    int m_nCheck = 0;
    QString m_sText;
    bool m_bTextSet = false;
};
