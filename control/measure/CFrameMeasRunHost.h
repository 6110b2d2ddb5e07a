#pragma once
// The main frame and the application as the measurement running dialogs see them: the
// frame's window, set-ups, reader and document, the application's settings.
#include "control/measure/IMeasRunHost.h"

namespace mirelda {

class CMainFrame;
class CMireldaApp;

class CFrameMeasRunHost : public IMeasRunHost {
public:
    explicit CFrameMeasRunHost(CMainFrame& frame);

    QWidget* Window() const override;
    CMeasSetup& MeasSetup() const override;
    CMuxSetup& MuxSetup() const override;
    CReadInstrument* Reader() const override;
    QStringList Equipment() const override;
    void SetEquipment(const QStringList& lines) override;
    Display GetDisplay(bool bLevel) const override;
    void SetDisplay(bool bLevel, const Display& display) override;
    bool ShowsDialogs() const override;
    bool AutoSaves() const override;
    void AddDataSet(const QMeasCtrlData& data) override;
    void SaveDocument() override;
    int CursorBand() const override;
    void SetCursorBand(int band) override;

private:
    CMainFrame& m_Frame;
    CMireldaApp& m_App;
};

} // namespace mirelda
