/*
 * Prints the chosen windows of all open projects in one run and acts as the print host while
 * installed. OnMultiplePrint takes a bit mask from the dialog, records each project's open windows
 * as a mask of the same kind, closes them, then opens, prints and closes one window at a time
 * before restoring the recorded ones. Bit n stands for CMultiplePrintDlg::BoxWindow(n) in both
 * masks, so they depend on the same box order. Install and Uninstall must bracket the object's use
 * as host; the destructor uninstalls.
 */
#include "analysis/app/shell/commands/CPrintCommands.h"

#include <QMdiArea>
#include <QPointer>
#include <QWidget>

#include "analysis/app/shell/frames/CChildFrame.h"
#include "analysis/app/commands/MainFrameCommands.h"
#include "analysis/app/shell/application/CVantoraApp.h"
#include "analysis/app/shell/frames/CViewRegistry.h"
#include "analysis/model/calc/CStandardDispatch.h"
#include "analysis/model/document/CVantoraDoc.h"
#include "analysis/model/document/IViewWindow.h"
#include "analysis/reports/printing/CMultiPrintSession.h"
#include "analysis/reports/printing/CMultiplePrintDlg.h"
#include "analysis/reports/printing/CPrintDestination.h"
#include "analysis/reports/printing/CViewPrinting.h"
#include "analysis/reports/IMainFrame.h"
#include "platform/framework/docview/CView.h"

namespace {
// This is a range test, so it relies on the list windows having consecutive ids from LIST_SURFACE
// to LIST_MULTIPLOT.
bool isTable(UINT nWindow) { return nWindow >= UINT(CVantoraDoc::LIST_SURFACE) && nWindow <= UINT(CVantoraDoc::LIST_MULTIPLOT); }

// The inverse of BoxWindow: the box number of a window id, or -1 for a window that has no box.
int bitOf(UINT nWindow)
{
    for (int n = 0; n < CMultiplePrintDlg::kBoxes; ++n)
        if (CMultiplePrintDlg::BoxWindow(n) == nWindow)
            return n;
    return -1;
}

// The project's views that show one of the windows Multiple Print knows.
QList<CView*> printableViews(CVantoraDoc& doc)
{
    // The filter lets the callers cast each view to IViewWindow without a null test and shift by
    // bitOf, which is not negative for these views. The list is a separate one, so deleting a
    // frame does not disturb a loop over it.
    QList<CView*> views;
    for (CView* view : doc.GetViews())
        if (auto* window = dynamic_cast<IViewWindow*>(view); window && bitOf(window->GetControlId()) >= 0)
            views.append(view);
    return views;
}
} // namespace

CPrintCommands::CPrintCommands(CVantoraApp& app) : m_app(app) {}

CPrintCommands::~CPrintCommands() { Uninstall(); }

void CPrintCommands::Install()
{
    // A second pass would overwrite m_pPrevious, and Uninstall could then no longer put back the
    // host that was there before.
    if (m_bInstalled)
        return;
    m_pPrevious = SetPrintHost(this);
    m_app.MapCommand(ID_FILE_PRINT_SETUP, [this] { OnFilePrintSetup(); });
    m_bInstalled = true;
}

void CPrintCommands::Uninstall()
{
    // Makes a repeated call harmless, such as an explicit Uninstall followed by the destructor;
    // otherwise the second call would set a null host.
    if (!m_bInstalled)
        return;
    SetPrintHost(m_pPrevious);
    m_app.UnmapCommand(ID_FILE_PRINT_SETUP);
    m_pPrevious = nullptr;
    m_bInstalled = false;
}

QString CPrintCommands::GetProjectPath() const { return m_app.Workspace().ProjectPath(); }

QString CPrintCommands::GetProjectTitle() const { return m_app.Workspace().Title(); }

QWidget* CPrintCommands::parent()
{
    const IMainFrame* frame = GetMainFrame();
    return frame ? frame->GetMenuOwner() : nullptr;
}

bool CPrintCommands::Fits(CVantoraDoc& doc, int nBit)
{
    const StandardCode::Code s = doc.m_ReportInfo.m_nStandard;
    const bool comparison = s == CVantoraDoc::STANDARD_MULTIPLOT;
    const UINT window = CMultiplePrintDlg::BoxWindow(nBit);
    if (isTable(window)) {
        // Both the pointer and the tree handle it points to must be set for a list to count as
        // shown. A comparison project prints no table but LIST_MULTIPLOT.
        const HTREEITEM* item = doc.GetListItem(int(window));
        const bool shown = item && *item;
        return shown && (window == UINT(CVantoraDoc::LIST_MULTIPLOT) || !comparison);
    }
    switch (window) {
    case CVantoraDoc::VIEW_TESTREPORT: return true;
    case CVantoraDoc::VIEW_RESULT:
    case CVantoraDoc::VIEW_K1: return !comparison;
    case CVantoraDoc::VIEW_K1RSS: return StandardCode::HasReferenceSource(s);
    case CVantoraDoc::VIEW_K2: return doc.m_ReportInfo.m_nEnvCorrType != EnvCorrMethod::FreeField && !comparison;
    case CVantoraDoc::VIEW_DI: return CStandardDispatch::HasDirectivity(s);
    default: return false;
    }
}

int CPrintCommands::OpenWindows(CVantoraDoc& doc)
{
    int mask = 0;
    // Several views of the same window set the same bit, so the mask tells which windows were open
    // but not how many of each.
    for (CView* view : printableViews(doc))
        mask |= 1 << bitOf(dynamic_cast<IViewWindow*>(view)->GetControlId());
    return mask;
}

void CPrintCommands::closeWindows(CVantoraDoc& doc)
{
    // The frames are collected before the first one is deleted. QPointer turns null if deleting
    // one frame takes another with it, and deleting null does nothing.
    QList<QPointer<CChildFrame>> frames;
    for (CView* view : printableViews(doc))
        frames.append(CViewRegistry::FrameOf(dynamic_cast<QWidget*>(view)));
    for (const QPointer<CChildFrame>& frame : frames)
        delete frame.data();
}

void CPrintCommands::closeWindow(CVantoraDoc& doc, UINT nWindow)
{
    for (CView* view : printableViews(doc))
        if (dynamic_cast<IViewWindow*>(view)->GetControlId() == nWindow) {
            delete CViewRegistry::FrameOf(dynamic_cast<QWidget*>(view));
            return;
        }
}

CViewPrinting* CPrintCommands::findView(CVantoraDoc& doc, UINT nWindow)
{
    for (CView* view : printableViews(doc))
        if (dynamic_cast<IViewWindow*>(view)->GetControlId() == nWindow)
            return dynamic_cast<CViewPrinting*>(view);
    return nullptr;
}

void CPrintCommands::showWindow(CVantoraDoc& doc, UINT nWindow, bool bShow)
{
    doc.ShowView(nWindow, isTable(nWindow) ? 1 : 0, bShow);
}

void CPrintCommands::OnMultiplePrint()
{
    // Works on a copy, so a cancelled dialog leaves the stored selection as it was.
    int selection = m_app.Shell().m_nPrintSelection;
    if (!CMultiplePrintDlg::Run(&selection, parent()))
        return;
    m_app.Shell().m_nPrintSelection = selection;

    const QList<CVantoraDoc*> projects = m_app.GetProjects();
    // The window the user worked in is the active one again afterwards.
    CVantoraDoc* activeDoc = nullptr;
    UINT activeWindow = 0;
    for (CVantoraDoc* doc : projects)
        for (CView* view : printableViews(*doc)) {
            CChildFrame* frame = CViewRegistry::FrameOf(dynamic_cast<QWidget*>(view));
            if (frame && frame->mdiArea() && frame->mdiArea()->activeSubWindow() == frame) {
                activeDoc = doc;
                activeWindow = dynamic_cast<IViewWindow*>(view)->GetControlId();
            }
        }
    // Holds one mask per project in the order of projects; the restoring loop pairs the two lists
    // by index.
    QList<int> wasOpen;
    for (CVantoraDoc* doc : projects) {
        wasOpen.append(OpenWindows(*doc));
        closeWindows(*doc);
    }

    {
        // The enclosing block ends the session before the windows are opened again.
        CMultiPrintSession command;
        bool first = true;
        bool stop = false;
        for (CVantoraDoc* doc : projects) {
            for (int bit = 0; bit < CMultiplePrintDlg::kBoxes && !stop; ++bit) {
                // With selection 5, for example, bits 0 and 2 are set: box 1 gives (5 >> 1) & 1 =
                // 0 and is skipped, boxes 0 and 2 go on to Fits.
                if (!((selection >> bit) & 1) || !Fits(*doc, bit))
                    continue;
                const UINT window = CMultiplePrintDlg::BoxWindow(bit);
                showWindow(*doc, window, false);
                CViewPrinting* view = findView(*doc, window);
                // A window that did not open is skipped before first is cleared, so the print
                // dialog still comes with the next window that does open.
                if (!view)
                    continue;
                view->SetShowPrintDlg(first);
                first = false;
                view->OnFilePrint();
                // Must be read before closeWindow, which deletes the frame and with it the view.
                // The window is closed even when printing stops here.
                stop = !view->IsPrintConfirmed() || command.Failed();
                closeWindow(*doc, window);
            }
            if (stop)
                break;
        }
    }

    // Every window that was open comes back, also one the selection never prints for
    // this project (the K1(RSS) table of an ISO 3741 project).
    for (qsizetype i = 0; i < projects.size(); ++i)
        for (int bit = 0; bit < CMultiplePrintDlg::kBoxes; ++bit)
            if ((wasOpen[i] >> bit) & 1)
                showWindow(*projects[i], CMultiplePrintDlg::BoxWindow(bit), true);
    // Shown last, after all the others, so that it ends up active.
    if (activeDoc)
        showWindow(*activeDoc, activeWindow, true);
}

void CPrintCommands::OnFilePrintSetup() { GetPrintDestination()->Setup(parent()); }
