// The project's windows: finding and opening its views, the Multiplot Setup, closing.
#include "analysis/model/document/CMultiplotSetupValues.h"
#include "analysis/model/document/CVantoraDoc.h"
#include "analysis/model/appcontext/IAppContext.h"
#include "analysis/model/document/IViewRegistry.h"
#include "analysis/model/document/IViewWindow.h"
#include "platform/framework/docview/CView.h"

// Reuses an open view with this id before it makes a new frame, so nTable counts only when none is
// found. An id without a template opens nothing.
int CVantoraDoc::ShowView(UINT nViewId, UINT nTable, bool bShow)
{
    for (CView* view : GetViews()) {
        auto* window = dynamic_cast<IViewWindow*>(view);
        if (!window || window->GetControlId() != nViewId)
            continue;
        window->BringFrameToTop();
        if (!bShow)
            window->HideFrame();
        else if (window->IsFrameMinimized())
            window->RestoreFrame();
        return 0;
    }

    IViewRegistry::ViewTemplate tmpl;
    // A nonzero nTable is tested first and wins over the meaning of nViewId.
    if (nTable != 0) {
        tmpl = IsMultiplot() ? IViewRegistry::tmplMultiplotTable : IViewRegistry::tmplTable;
    } else if (nViewId == VIEW_TESTREPORT) {
        tmpl = IViewRegistry::tmplTestReport;
    } else if (nViewId == VIEW_RESULT || (nViewId >= VIEW_K1 && nViewId <= VIEW_K1RSS)) {
        tmpl = IViewRegistry::tmplResult;
    } else if (nViewId == VIEW_SETTINGS) {
        // The settings id has no frame: it runs the setup dialog, and only for a multiplot
        // project.
        if (IsMultiplot())
            runMultiplotSetup();
        return 0;
    } else {
        return 0;
    }

    IViewRegistry* views = GetViewRegistry();
    if (!views)
        return 0;
    // Must be set before OpenFrame, as the new view reads it during its initial update to know
    // what to show.
    m_nViewId = nViewId;
    views->OpenFrame(*this, tmpl, bShow);
    return 0;
}

// Fills the dialog's values from the project, and after OK writes them to the project and the
// application settings. Cancel changes neither.
int CVantoraDoc::runMultiplotSetup()
{
    IViewRegistry* views = GetViewRegistry();
    if (!views)
        return 0;
    IAppContext* app = GetAppContext();
    // Declared at function level because the reference below may bind to it and is read after this
    // statement.
    const CAppSettings defaults;
    const CAppSettings& settings = app ? app->GetSettings() : defaults;

    CMultiplotSetupValues v;
    // The settings fill every slot first and the curves then overwrite their own: with two curves,
    // slots 0 and 1 come from the curves and the rest keep the settings.
    v.m_aLineColor = settings.m_aLineColor;
    v.m_aLineStyle = settings.m_aLineStyle;
    v.m_aLineSize = settings.m_aLineSize;
    int i = 0;
    for (const QPowerData& curve : m_lstMultiplot) {
        // Keeps i inside the slots; curves past kMaxCurves are not offered and keep their look.
        if (i >= kMaxCurves)
            break;
        v.m_aLineColor[i] = curve.m_nLineColor;
        v.m_aLineStyle[i] = curve.m_nLineStyle;
        v.m_aLineSize[i] = curve.m_nLineWidth;
        v.m_aTitle[i] = curve.m_Spectrum.GetTitle();
        ++i;
    }
    v.m_dRange = m_dRange;
    v.m_dMax = m_dMax;
    v.m_nGraphType = m_nGraphType;
    v.m_nLineType = m_nLineType;
    v.m_pDoc = this;
    v.m_sGraphTitle = m_ReportInfo.m_sMethodTitle;
    v.m_sAxisTitle = m_ReportInfo.m_sQuantity;
    v.m_bAutoScale = m_bAutoScale;

    if (!views->RunMultiplotSetup(v))
        return 0;

    m_dRange = v.m_dRange;
    m_dMax = v.m_dMax;
    m_nGraphType = v.m_nGraphType;
    m_nLineType = v.m_nLineType;
    m_ReportInfo.m_sMethodTitle = v.m_sGraphTitle;
    m_ReportInfo.m_sQuantity = v.m_sAxisTitle;
    m_bAutoScale = v.m_bAutoScale;
    i = 0;
    // Walks the list in the same order as the loop that filled the slots, so slot i returns to the
    // curve it came from. The titles are not taken back.
    for (QPowerData& curve : m_lstMultiplot) {
        if (i >= kMaxCurves)
            break;
        curve.m_nLineColor = v.m_aLineColor[i];
        curve.m_nLineStyle = v.m_aLineStyle[i];
        curve.m_nLineWidth = v.m_aLineSize[i];
        ++i;
    }
    if (app) {
        CAppSettings& s = app->GetSettings();
        s.m_dMultiplotRange = v.m_dRange;
        s.m_dMultiplotMax = v.m_dMax;
        s.m_nMultiplotGraphType = v.m_nGraphType;
        s.m_nMultiplotLineType = v.m_nLineType;
        s.m_sGraphTitle = v.m_sGraphTitle;
        s.m_sAxisTitle = v.m_sAxisTitle;
        s.m_bMultiplotAutoScale = v.m_bAutoScale;
        // Whole arrays are stored, including the slots no curve uses, and serve as the starting
        // values of the next setup.
        s.m_aLineColor = v.m_aLineColor;
        s.m_aLineStyle = v.m_aLineStyle;
        s.m_aLineSize = v.m_aLineSize;
    }
    // For a multiplot project this refreshes the views and marks the project modified, without any
    // calculation.
    Recalc(HINT_ALL);
    return 0;
}

// Brings hidden frames back as minimized ones and leaves visible frames alone; views that are no
// IViewWindow are passed over.
void CVantoraDoc::OnCloseDocument()
{
    for (CView* view : GetViews())
        if (auto* window = dynamic_cast<IViewWindow*>(view); window && !window->IsFrameVisible())
            window->ShowFrameMinimized();
}

bool CVantoraDoc::BrowseForFolder(const QString& sTitle, QString* pPath)
{
    // A missing registry or a null pPath gives false, the same answer as a cancelled dialog, so
    // callers need one test.
    IViewRegistry* views = GetViewRegistry();
    return views && pPath && views->BrowseForFolder(sTitle, pPath);
}
