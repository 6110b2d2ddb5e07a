#pragma once
// The main frame's dialogs: the options sheet and the frequency-range dialog.
#include "analysis/app/shell/frames/CMainFrame.h"
#include "analysis/model/document/ProjectCodes.h"

class QDialog;

class CFrameDialogs : public CMainFrame::IDialogs {
public:
    explicit CFrameDialogs(QWidget* pParent = nullptr) : m_pParent(pParent) {}

    bool RunOptions(CMainFrame::SOptionValues& values) override;
    bool RunFreqRange(int* pLower, int* pUpper, BandScale::Code nFilter) override;

protected:
    // Runs a dialog modally; tests replace it.
    virtual int DoModal(QDialog& dlg);

private:
    QWidget* m_pParent;
};
