#pragma once
// The logic of the options page "Pop-up Window": its radio buttons 0 "No change",
// 1 "Test report", 2 "Result table" for m_nPopupWindow 0, 102 and 103. Another stored
// value checks no button; with no button checked OK keeps the value.
class CPopupWindowValues {
public:
    // -1 for a value without a button.
    static int ButtonOfWindow(int nWindow);
    void OnOK(int nButton);

    int m_nWindow = 102;
    bool m_bCreated = false;
};
