#pragma once
// The print commands of a view that prints. Print and Print direct (alike) run the
// view's print run, Page Setup the view's page set-up, Print preview shows the pages
// of the same run in the preview window; Multiple Print is forwarded to the
// application where the view offers it. Multiple Print also calls OnFilePrint
// directly: it runs the whole print run before it returns, the run's first job shows
// the print dialog while m_bShowPrintDlg is set, and m_bPrintConfirmed says afterwards
// whether that dialog was confirmed.
#include <memory>

#include "platform/framework/archive/WinTypes.h"

class CCmdTarget;
class CCmdUI;
class CPrintRun;

class CViewPrinting {
public:
    virtual ~CViewPrinting() = default;

    virtual void OnFilePrint();
    void OnFilePrintPreview();
    void OnFilePageSetup() { PageSetup(); }
    // The view's own page set-up on its record.
    virtual void PageSetup() = 0;

    void SetShowPrintDlg(bool bShow) { m_bShowPrintDlg = bShow; }
    bool IsPrintConfirmed() const { return m_bPrintConfirmed; }

    // Multiple Print of the application, once the event loop runs again (it closes the
    // project windows); enabled while the application offers it.
    static void ForwardMultiplePrint();
    static void UpdateMultiplePrint(CCmdUI* pCmdUI);

    // Print state kept between print runs.
    bool m_bShowPrintDlg = true;
    bool m_bPrintConfirmed = true;
    int m_nPages = 0;

protected:
    // The view's print run; nullptr while it has nothing to print.
    virtual std::unique_ptr<CPrintRun> MakePrintRun() = 0;
    // After a run: the state the view keeps of it, and the screen redrawn.
    virtual void AfterPrint(CPrintRun& run);
    // Maps the print commands into target's command map.
    void MapPrintCommands(CCmdTarget& target, bool bMultiplePrint);
};
