#pragma once
// What the measurement runs need of the microphone boom, the multiplexer and the data-set
// window. Results follow the measurement library: 0 for success from the devices, IDOK
// from the multiplexer dialog, 1 from the data-set window when the user accepted.
#include <QString>

class QMeasCtrlData;
class QWidget;

namespace mirelda {

class IMeasRunDevices {
public:
    virtual ~IMeasRunDevices() = default;

    virtual bool IsBoomActivated() const = 0;
    virtual QString BoomModeText() const = 0;
    virtual int BoomStart() = 0;
    virtual int BoomStop() = 0;

    // The multiplexer set-up's dialog; IDOK when confirmed.
    virtual int ShowMuxSetup(QWidget* pParent) = 0;
    // Selects the channels the frame's multiplexer set-up holds.
    virtual int SetMuxChannel() = 0;
    virtual void WriteMuxRegistry() = 0;

    // The library's data-set window, here with bView false: for acceptance, 1 when
    // accepted. Display settings changed in the window stay in the data set.
    virtual int ShowPowTable(QMeasCtrlData& data, bool bView, QWidget* pParent) = 0;
};

} // namespace mirelda
