#pragma once
// The document's boom and multiplexer set-ups and the data-set window, as the
// measurement runs use them.
#include "control/measure/IMeasRunDevices.h"

namespace mirelda {

class CMainFrame;

class CFrameMeasDevices : public IMeasRunDevices {
public:
    explicit CFrameMeasDevices(CMainFrame& frame) : m_Frame(frame) {}

    bool IsBoomActivated() const override;
    QString BoomModeText() const override;
    int BoomStart() override;
    int BoomStop() override;
    int ShowMuxSetup(QWidget* pParent) override;
    int SetMuxChannel() override;
    void WriteMuxRegistry() override;
    int ShowPowTable(QMeasCtrlData& data, bool bView, QWidget* pParent) override;

private:
    CMainFrame& m_Frame;
};

} // namespace mirelda
