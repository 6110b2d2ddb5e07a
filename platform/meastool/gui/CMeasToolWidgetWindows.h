#pragma once
// The widget form of the measurement library's windows, as the program installs it
// (CMeasToolWindows::SetForm). Each window edits a copy and hands it back on OK.
#include "platform/meastool/IMeasToolWindows.h"

class CMeasToolWidgetWindows : public IMeasToolWindows {
public:
    int DoPowerWizard(QWidget* pParent, CMeasSetup& setup, int page) override;
    int DoConnection(QWidget* pParent, CMeasSetup& setup, CBoomSetup& boom, CMuxSetup& mux) override;
    int ShowBoomSetup(QWidget* pParent, CBoomSetup& boom) override;
    int ShowMuxSetup(QWidget* pParent, CMuxSetup& mux) override;
    int ShowPowTable(QWidget* pParent, QMeasCtrlData& data, bool bView) override;
};
