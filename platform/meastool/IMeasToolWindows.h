#pragma once
// The windows of the measurement library, as the set-up and data classes call them. The
// widget form lives in meastool_gui (CMeasToolWidgetWindows); the program installs it,
// tests install CScriptedMeasToolWindows (tests/support). Each window changes its object only when the
// user confirms.
class CBoomSetup;
class CMeasSetup;
class CMuxSetup;
class QMeasCtrlData;
class QWidget;

class IMeasToolWindows {
public:
    virtual ~IMeasToolWindows() = default;
    // The set-up wizard from a page: 0 all pages, 1 reverberation extra set-up,
    // 2 measurement set-up, 3 channel set-up. 0 when finished, else non-zero and the
    // set-up unchanged.
    virtual int DoPowerWizard(QWidget* pParent, CMeasSetup& setup, int page) = 0;
    // Instrument, boom and multiplexer ports; 0 when confirmed.
    virtual int DoConnection(QWidget* pParent, CMeasSetup& setup, CBoomSetup& boom, CMuxSetup& mux) = 0;
    // IDOK when confirmed.
    virtual int ShowBoomSetup(QWidget* pParent, CBoomSetup& boom) = 0;
    virtual int ShowMuxSetup(QWidget* pParent, CMuxSetup& mux) = 0;
    // The data-set window: band table and graph per channel. With bView a viewer with
    // one button that closes it (1 when closed); else the accept and discard buttons,
    // 1 when accepted, 0 when discarded. Display settings changed there stay in the
    // data set either way.
    virtual int ShowPowTable(QWidget* pParent, QMeasCtrlData& data, bool bView) = 0;
};
