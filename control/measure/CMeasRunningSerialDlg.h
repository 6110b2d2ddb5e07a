#pragma once
// The band-by-band run (noise type 4): one 1/3-octave band at a time, from the cursor
// band to the set-up's last band. Per band the noise generator is tuned to the band's
// centre frequency and switched on, one measurement runs, and only that band's values
// are copied into the data set being built; a discarded band is measured again. The
// boom is started and the multiplexer channel selected once per sweep. After the last
// band, or after Stop, the data set goes to the document. A failure part-way keeps the
// bands measured before it (stored as Stop would) and says that the sweep ended early.
#include "control/measure/CMeasRunningDlg.h"

namespace mirelda {

class CMeasRunningSerialDlg : public CMeasRunningDlg {
    Q_OBJECT
public:
    CMeasRunningSerialDlg(IMeasRunHost& host, IMeasRunDevices& devices, std::unique_ptr<IMeasTimers> timers);

    void OnStop() override;

    int m_nFirstBand = 0;
    int m_nBand = 0;
    bool m_bStopRequested = false;
    bool m_bBoomStarted = false;
    bool m_bMuxSelected = false;

protected:
    void StartMeasurement() override;
    void ContinueStart(Step step) override;
    void MeasurementEnded() override;
    void Fail(bool bStopInstrument) override;

private:
    void copyBand(const QMeasCtrlData& report);
    void storeSweep();

    int m_nBandsCopied = 0;
};

} // namespace mirelda
