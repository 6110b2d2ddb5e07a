#pragma once
// The equipment side without the measurement library's dialogs and device ports: the
// wizard takes the set-up as it stands (so that the commands connect with it), the other
// dialogs are cancelled, nothing is stored, no boom is configured, and a multiplexer
// port cannot be opened. The instruments get their set-up file as written by the set-up.
#include "control/IMeasToolEquipment.h"

class CPlainEquipment : public IMeasToolEquipment {
public:
    int DoPowerWizard(QWidget* pParent, CMeasSetup& setup, int page) override;
    int DoConnection(QWidget* pParent, CMeasSetup& setup, CMuxSetup& mux) override;
    int ShowBoomSetup(QWidget* pParent) override;
    int ShowMuxSetup(QWidget* pParent, CMuxSetup& mux) override;
    bool MuxHasChannelState() const override { return false; }
    void WriteRegistry(const CMeasSetup& setup, const CMuxSetup& mux) override;
    bool GenerateSetupFile(const CMeasSetup& setup, const QString& path) override;
    bool IsBoomActivated() const override { return false; }
    void SetBoomActivateChannel(int channel) override;
    int OpenBoomCom() override { return -1; }
    int ConfigBoom() override { return -1; }
    void CloseBoomCom() override {}
    int OpenMuxCom(const CMuxSetup& mux) override;
    int SetMuxChannel(const CMuxSetup& mux) override;
    void CloseMuxCom() override {}
};
