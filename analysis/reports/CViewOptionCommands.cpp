/*
 * Offers option toggles and context menus as free functions that views can share. Menus are static
 * tables of id and text; BuildMenu turns a table into a QMenu, has the target set the state of
 * each command and sends a chosen id back to the target's ExecuteCommand. The option values live
 * in the application settings, and the check marks in the main frame's menu merely mirror them, so
 * a change has to reach both.
 */
#include "analysis/reports/CViewOptionCommands.h"

#include <QCursor>
#include <QMenu>

#include "analysis/model/document/CVantoraDoc.h"
#include "analysis/model/appcontext/IAppContext.h"
#include "analysis/reports/CActionCmdUI.h"
#include "analysis/reports/IMainFrame.h"
#include "analysis/reports/ViewCommands.h"
#include "platform/framework/docview/CCmdTarget.h"

namespace ViewCommands {

void ToggleOption(bool CAppSettings::*pSetting, UINT nID, CVantoraDoc* pDoc)
{
    IAppContext* app = GetAppContext();
    if (!app)
        return;
    bool& bSetting = app->GetSettings().*pSetting;
    bSetting = !bSetting;
    // With a main frame all documents follow the new value and pDoc is not used. pDoc counts only
    // without a frame, and may be nullptr.
    if (IMainFrame* frame = GetMainFrame()) {
        frame->CheckMenuItem(nID, bSetting);
        frame->RecalcAllDocuments(CVantoraDoc::HINT_OPTIONS);
    } else if (pDoc) {
        pDoc->Recalc(CVantoraDoc::HINT_OPTIONS);
    }
}

void CheckOptionMenuItems(bool bComparison)
{
    IMainFrame* frame = GetMainFrame();
    const IAppContext* app = GetAppContext();
    if (!frame || !app)
        return;
    const CAppSettings& s = app->GetSettings();
    frame->CheckMenuItem(ID_EXACT_RATING, s.m_bExactRating);
    frame->CheckMenuItem(ID_SHIFTED_REF_CURVE, s.m_bShiftedRefCurve);
    // For a comparison the item shows unchecked even while the setting is on; the setting itself
    // is not changed.
    frame->CheckMenuItem(ID_BGN_CORRECTION, s.m_bBgnCorrection && !bComparison);
    frame->CheckMenuItem(ID_VIEW_CORRECTION_COLUMN, s.m_bShowColCorrection);
    frame->CheckMenuItem(ID_VIEW_AVERAGES_COLUMN, s.m_bShowColNumOfAvg);
    frame->CheckMenuItem(ID_VIEW_STATUS_COLUMN, s.m_bShowColSatus);
}

std::span<const MenuItem> ReportMenuItems()
{
    // Static, because the returned span only points into the table.
    static const MenuItem items[] = {
        {ID_EDIT_COPY, "&Copy\tCtrl+C"},
        {ID_EDIT_PASTE, "&Paste\tCtrl+V"},
        {ID_FILE_PRINT, "P&rint...\tCtrl+P"},
        {ID_FILE_MULTIPLE_PRINT, "&Multiple Print..."},
        {ID_FILE_PAGE_SETUP, "Page Set&up..."},
        {CVantoraDoc::CMD_FILE_EXPORT, "&Export..."},
        {CVantoraDoc::CMD_FILE_EXPORT_ALL, "Export A&ll..."},
        {0, nullptr},
        {ID_BGN_CORRECTION, "&Background noise correction"},
    };
    return items;
}

std::span<const MenuItem> TableMenuItems(bool bComparison)
{
    static const MenuItem items[] = {
        {ID_EDIT_COPY, "&Copy\tCtrl+C"},
        {ID_EDIT_PASTE, "&Paste\tCtrl+V"},
        {0, nullptr},
        {ID_FILE_PRINT, "Prin&t...\tCtrl+P"},
        {ID_FILE_MULTIPLE_PRINT, "&Multiple Print..."},
        {ID_FILE_PAGE_SETUP, "Page Set&up..."},
        {0, nullptr},
        {ID_ADD_MEASUREMENT, "&Add Measurement"},
        {ID_DELETE_MEASUREMENT, "&Delete Measurement\tDel"},
        // The comparison table ends here.
        {ID_INCLUDE_MEASUREMENT, "&Include Measurement"},
        {ID_EXCLUDE_MEASUREMENT, "&Exclude Measurement"},
        {0, nullptr},
        {ID_VIEW_CORRECTION_COLUMN, "C&orrection Column"},
        {ID_VIEW_AVERAGES_COLUMN, "&Number of Averages Column"},
        {ID_VIEW_STATUS_COLUMN, "&Status Column"},
        {0, nullptr},
        {ID_PROPERTIES, "P&roperties\tAlt+Enter"},
    };
    // Counts the separators too: the first nine entries run from Copy to Delete Measurement.
    // Adding or removing an entry before the cut means changing this number.
    constexpr std::size_t kComparisonItems = 9;
    const std::span<const MenuItem> all(items);
    return bComparison ? all.first(kComparisonItems) : all;
}

std::unique_ptr<QMenu> BuildMenu(QWidget* pView, CCmdTarget* pTarget, std::span<const MenuItem> items,
                                 UINT nCheckID, bool bChecked)
{
    IMainFrame* frame = GetMainFrame();
    // The parent may be the main frame's menu owner, yet the returned pointer owns the menu and
    // has to release it while that parent still exists.
    auto menu = std::make_unique<QMenu>(frame && frame->GetMenuOwner() ? frame->GetMenuOwner() : pView);
    for (const MenuItem& item : items) {
        if (!item.id) {
            menu->addSeparator();
            continue;
        }
        QAction* action = menu->addAction(QString::fromLatin1(item.text));
        action->setData(item.id);
        CActionCmdUI state(item.id, action);
        state.DoUpdate(pTarget, true);
        // With nCheckID 0 no item becomes checkable. The mark is set after DoUpdate, so bChecked
        // has the last word.
        if (nCheckID && item.id == nCheckID) {
            action->setCheckable(true);
            action->setChecked(bChecked);
        }
        const UINT id = item.id;
        // The connection ends with pView, the context object, but pTarget is captured as a plain
        // pointer and must live as long as the connection does.
        QObject::connect(action, &QAction::triggered, pView, [pTarget, id] { pTarget->ExecuteCommand(id); });
    }
    return menu;
}

// (0, 0) yields the cursor position, while a point such as (5, 0) is returned unchanged.
QPoint MenuPoint(QPoint point) { return point == QPoint(0, 0) ? QCursor::pos() : point; }

} // namespace ViewCommands
