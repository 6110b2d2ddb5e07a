/*
 * Runs Print and Print preview on a run object that MakePrintRun builds anew for each command. The
 * page count is copied into the run beforehand; Print also copies its results back into the view,
 * a preview does not. AfterPrint comes last, with the run still alive. Multiple Print goes to the
 * installed host instead, by way of the event loop.
 */
#include "analysis/reports/printing/CViewPrinting.h"

#include <QCoreApplication>
#include <QTimer>

#include "analysis/reports/printing/CPrintRun.h"
#include "analysis/reports/printing/IPrintHost.h"
#include "analysis/reports/ViewCommands.h"
#include "platform/framework/docview/CCmdTarget.h"
#include "platform/framework/docview/CCmdUI.h"
#include "platform/grid/CUGCtrl.h"

void CViewPrinting::OnFilePrint()
{
    std::unique_ptr<CPrintRun> run = MakePrintRun();
    if (!run)
        return;
    run->m_bShowPrintDlg = m_bShowPrintDlg;
    run->m_nPages = m_nPages;
    run->RunCommand();
    // Copied back before AfterPrint, so that an override there finds the view's new values.
    m_bPrintConfirmed = run->m_bPrintConfirmed;
    m_nPages = run->m_nPages;
    AfterPrint(*run);
}

void CViewPrinting::OnFilePrintPreview()
{
    std::unique_ptr<CPrintRun> run = MakePrintRun();
    if (!run)
        return;
    run->m_nPages = m_nPages;
    run->RunPreview();
    AfterPrint(*run);
}

void CViewPrinting::AfterPrint(CPrintRun& run) { run.Grid().RedrawAll(); }

void CViewPrinting::ForwardMultiplePrint()
{
    // Multiple Print closes the project windows, this view's among them: it runs once
    // the view's command has returned.
    QTimer::singleShot(0, QCoreApplication::instance(), [] {
        // The host is looked up and asked only when the timer fires, as either may have changed
        // since the command. Nothing of the view is captured, since it may be gone by then.
        if (IPrintHost* host = GetPrintHost(); host->CanMultiplePrint())
            host->MultiplePrint();
    });
}

void CViewPrinting::UpdateMultiplePrint(CCmdUI* pCmdUI) { pCmdUI->Enable(GetPrintHost()->CanMultiplePrint()); }

void CViewPrinting::MapPrintCommands(CCmdTarget& target, bool bMultiplePrint)
{
    // These handlers capture this view, so target must not dispatch them once it is destroyed.
    target.MapCommand(ID_FILE_PRINT, [this] { OnFilePrint(); });
    target.MapCommand(ID_FILE_PRINT_DIRECT, [this] { OnFilePrint(); });
    target.MapCommand(ID_FILE_PRINT_PREVIEW, [this] { OnFilePrintPreview(); });
    target.MapCommand(ID_FILE_PAGE_SETUP, [this] { OnFilePageSetup(); });
    if (!bMultiplePrint)
        return;
    target.MapCommand(ID_FILE_MULTIPLE_PRINT, [] { ForwardMultiplePrint(); });
    target.MapUpdate(ID_FILE_MULTIPLE_PRINT, &UpdateMultiplePrint);
}
