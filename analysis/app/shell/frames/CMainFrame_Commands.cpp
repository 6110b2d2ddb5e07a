// The frame's own commands: corrections, options, the calculation switches, the bars,
// the windows and help.
#include <QApplication>
#include <QDialog>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStatusBar>
#include <QStyle>
#include <QStyleFactory>
#include <QToolBar>

#include "analysis/app/shell/frames/CChildFrame.h"
#include "analysis/app/shell/frames/CMainFrame.h"
#include "analysis/app/commands/MainFrameCommands.h"
#include "analysis/app/workspace/CTreeDlg.h"
#include "analysis/app/shell/application/CVantoraApp.h"
#include "analysis/model/document/CVantoraDoc.h"
#include "analysis/model/appcontext/IFileLauncher.h"
#include "analysis/tables/correctionspectra/CCorrDialog.h"
#include "platform/framework/docview/CCmdUI.h"
#include "platform/framework/files/CHelpFile.h"

// Connects each command id with its action and, where the state can change, with an update handler
// that sets the check mark or greys the command. The handlers keep plain pointers to the bars, so
// Create calls this after making them.
void CMainFrame::mapCommands()
{
    MapCommand(ID_CORRECTIONS_SETUP, [this] { OnCorrectionsSetup(); });
    MapCommand(ID_OPTIONS, [this] { OnOptions(); });
    MapCommand(ID_EXACT_RATING, [this] { OnExactRating(); });
    MapCommand(ID_SHIFTED_REF_CURVE, [this] { OnShiftedRefCurve(); });
    MapCommand(ID_BGN_CORRECTION, [this] { OnBgnCorrection(); });
    // One handler serves all three switches and tells them apart by the id in the CCmdUI.
    for (UINT nID : {ID_EXACT_RATING, ID_SHIFTED_REF_CURVE, ID_BGN_CORRECTION})
        MapUpdate(nID, [this](CCmdUI* ui) { OnUpdateCalcOption(ui); });

    // isHidden is the bar's own state. isVisible would also be false while the whole frame is
    // hidden, and the command would then show a bar that is already switched on.
    auto barToggle = [this](UINT nID, QWidget* bar) {
        MapCommand(nID, [bar] { bar->setVisible(bar->isHidden()); });
        MapUpdate(nID, [bar](CCmdUI* ui) { ui->SetCheck(bar->isHidden() ? 0 : 1); });
    };
    barToggle(ID_VIEW_TOOLBAR, m_wndToolBar);
    barToggle(ID_VIEW_STATUS_BAR, statusBar());
    barToggle(ID_VIEW_TREEBAR, m_wndTreeBar);

    // Goes through closeEvent, so the save prompt applies and the user can still cancel.
    MapCommand(ID_APP_EXIT, [this] { close(); });
    MapCommand(ID_WINDOW_CASCADE, [this] {
        // A named object rather than a temporary, so it lives to the end of the handler and spans
        // both the mode switch and the cascade.
        const CChildFrame::CLayoutChange change;
        // Create starts the area with tabs, where the current window fills it; the windows need
        // the subwindow mode to lie over one another.
        m_pMdiArea->setViewMode(QMdiArea::SubWindowView);
        m_pMdiArea->cascadeSubWindows();
    });
    MapCommand(ID_WINDOW_TILE_HORZ, [this] {
        const CChildFrame::CLayoutChange change;
        m_pMdiArea->setViewMode(QMdiArea::SubWindowView);
        m_pMdiArea->tileSubWindows();
    });
    MapCommand(ID_WINDOW_ARRANGE, [this] {
        // The minimised windows in a row along the bottom of the area.
        int x = 0;
        for (QMdiSubWindow* w : m_pMdiArea->subWindowList()) {
            if (!w->isMinimized())
                continue;
            // With a viewport 700 high and two minimised windows of 160 x 30, the first goes to
            // (0, 670) and the second to (160, 670).
            w->move(x, m_pMdiArea->viewport()->height() - w->height());
            x += w->width();
        }
    });
    for (UINT nID : {ID_WINDOW_CASCADE, ID_WINDOW_TILE_HORZ, ID_WINDOW_ARRANGE})
        MapUpdate(nID, [this](CCmdUI* ui) { ui->Enable(!m_pMdiArea->subWindowList().isEmpty()); });
    MapCommand(ID_NEXT_PANE, [this] { OnNextPane(true); });
    MapCommand(ID_PREV_PANE, [this] { OnNextPane(false); });
    // Escape ends the in-place work of an embedded document; no window of this program
    // embeds one, so the command does nothing and the key stays with the focus window.
    MapCommand(ID_ESCAPE, [] {});
    MapUpdate(ID_ESCAPE, [](CCmdUI* ui) { ui->Enable(false); });
    MapCommand(ID_HELP_CONTENTS, [this] {
        // With no launcher installed the callback returns false, the same answer as a launch that
        // failed.
        HelpFile::Open(m_app.GetHelpFilePath(), [](const QString& path) {
            IFileLauncher* launcher = GetFileLauncher();
            return launcher && launcher->OpenWithAssociatedProgram(path);
        });
    });
}

// With only two panes both directions lead to the same place: from elsewhere into the tree, from
// the tree back to the window. bForward decides only the focus reason and, when the tree is not
// shown, whether the next or the previous window is activated.
void CMainFrame::OnNextPane(bool bForward)
{
    // The panes are the workspace tree and the active window: without this no key leads
    // the focus into the tree, and the tree's commands (Import, Open, Rename) stay out of
    // the keyboard's reach. Ctrl+Tab goes on through the windows.
    QWidget* tree = m_wndTreeBar && m_wndTreeBar->isVisible() ? m_wndTreeBar->GetTree() : nullptr;
    QMdiSubWindow* window = m_pMdiArea->currentSubWindow();
    if (window && !window->isVisible())
        window = nullptr;
    if (!tree) {
        if (bForward)
            m_pMdiArea->activateNextSubWindow();
        else
            m_pMdiArea->activatePreviousSubWindow();
        return;
    }
    if (!tree->hasFocus()) {
        tree->setFocus(bForward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        return;
    }
    // With no window to go to, the focus stays in the tree.
    if (!window || !window->widget())
        return;
    m_pMdiArea->setActiveSubWindow(window);
    // The child that last had the focus in this window gets it back, so the user returns to the
    // same field; null when no child has had it.
    QWidget* inner = window->widget()->focusWidget();
    (inner ? inner : window->widget())->setFocus(Qt::OtherFocusReason);
}

int CMainFrame::DoModal(QDialog& dlg) { return dlg.exec(); }

void CMainFrame::OnCorrectionsSetup()
{
    // The dialog writes the corrections back itself on OK; nothing is recalculated.
    CCorrDialog dlg(nullptr);
    DoModal(dlg);
}

// The dialog works on a copy of the values, so a cancel leaves every setting as it was. The skin
// is kept in the shell settings, not with the others, and goes through SetSkin so that it also
// takes effect.
void CMainFrame::OnOptions()
{
    if (!m_pDialogs)
        return;
    CAppSettings& s = m_app.GetSettings();
    SOptionValues values;
    values.m_nPopupWindow = s.m_nPopupWindow;
    values.m_nReverbImport = s.m_nReverbImport;
    values.m_bLaunchExcel = s.m_bLaunchExcel;
    values.m_sTemplateDir = s.m_sTemplateDir;
    values.m_sSkin = m_app.Shell().m_sSkin;
    if (!m_pDialogs->RunOptions(values))
        return;
    s.m_bLaunchExcel = values.m_bLaunchExcel;
    s.m_sTemplateDir = values.m_sTemplateDir;
    SetSkin(values.m_sSkin);
    s.m_nPopupWindow = values.m_nPopupWindow;
    s.m_nReverbImport = values.m_nReverbImport;
}

QStringList CMainFrame::Skins()
{
    // These names are stored and compared as they stand in ApplySkin; a skin added here needs a
    // branch there, or choosing it leaves the style unchanged.
    return {QStringLiteral("Classic"), QStringLiteral("Office XP"), QStringLiteral("Office 2003")};
}

void CMainFrame::SetSkin(const QString& sSkin)
{
    if (sSkin == m_app.Shell().m_sSkin)
        return;
    m_app.Shell().m_sSkin = sSkin;
    ApplySkin(sSkin);
}

void CMainFrame::ApplySkin(const QString& sSkin)
{
    // The skins as Qt styles; a name of no skin leaves the style as it is.
    QString style;
    if (sSkin == QLatin1String("Classic"))
        style = QStringLiteral("Windows");
    else if (sSkin == QLatin1String("Office XP") || sSkin == QLatin1String("Office 2003"))
        style = QStringLiteral("Fusion");
    // Setting a style needs a QApplication; with a plain QCoreApplication or none at all the call
    // does nothing.
    if (style.isEmpty() || !qobject_cast<QApplication*>(QCoreApplication::instance()))
        return;
    // Both Office skins map to Fusion, so a change from one to the other stores the new name but
    // ends here, sparing the widgets a needless restyling.
    if (QApplication::style()->name().compare(style, Qt::CaseInsensitive) == 0)
        return;
    // create returns null for a style this Qt does not provide, and the current one then stays.
    // setStyle takes ownership of the new style.
    if (QStyle* s = QStyleFactory::create(style))
        QApplication::setStyle(s);
}

namespace {
// A switch that is on exactly at 1 goes off, anything else goes on.
void toggle(bool& bFlag, UINT nID, CMainFrame& frame)
{
    // bFlag is the setting itself, passed by reference, so the new value is stored before the
    // projects are recalculated.
    bFlag = !bFlag;
    frame.CheckMenuItem(nID, bFlag);
    frame.RecalcAllDocuments(CVantoraDoc::HINT_OPTIONS);
}
} // namespace

void CMainFrame::OnExactRating() { toggle(m_app.GetSettings().m_bExactRating, ID_EXACT_RATING, *this); }
void CMainFrame::OnShiftedRefCurve() { toggle(m_app.GetSettings().m_bShiftedRefCurve, ID_SHIFTED_REF_CURVE, *this); }
void CMainFrame::OnBgnCorrection() { toggle(m_app.GetSettings().m_bBgnCorrection, ID_BGN_CORRECTION, *this); }

// Each call refreshes the menu marks of all three switches, then sets the check and the enabled
// state of the one command asked about.
void CMainFrame::OnUpdateCalcOption(CCmdUI* pCmdUI)
{
    const CAppSettings& s = m_app.GetSettings();
    CheckMenuItem(ID_EXACT_RATING, s.m_bExactRating);
    CheckMenuItem(ID_SHIFTED_REF_CURVE, s.m_bShiftedRefCurve);
    CheckMenuItem(ID_BGN_CORRECTION, s.m_bBgnCorrection);
    // Any id other than the first two is taken as the background correction, so a further command
    // mapped to this handler needs its own case.
    const bool bChecked = pCmdUI->m_nID == ID_EXACT_RATING       ? s.m_bExactRating
                          : pCmdUI->m_nID == ID_SHIFTED_REF_CURVE ? s.m_bShiftedRefCurve
                                                                  : s.m_bBgnCorrection;
    pCmdUI->SetCheck(bChecked ? 1 : 0);
    // Without a project window the switch is greyed but still shows its stored value.
    if (!GetActiveFrame()) {
        pCmdUI->Enable(false);
        return;
    }
    // The tree's document counts only while the tree has the focus; otherwise doc is null and the
    // switch is enabled.
    const CVantoraDoc* doc = m_wndTreeBar && m_wndTreeBar->m_bTreeHasFocus ? m_wndTreeBar->GetDocument() : nullptr;
    if (doc && doc->IsMultiplot()) {
        // Takes back the mark set above. With m_bBgnCorrection true the command shows unchecked
        // while a multiplot is selected in the focused tree; the setting itself is not touched, so
        // the mark returns with the next update after the focus leaves.
        CheckMenuItem(ID_BGN_CORRECTION, false);
        if (pCmdUI->m_nID == ID_BGN_CORRECTION)
            pCmdUI->SetCheck(0);
        pCmdUI->Enable(false);
        return;
    }
    pCmdUI->Enable(true);
}

// Goes through every open project, not just the active one, because the switches apply to the
// whole program. With none open it does nothing.
void CMainFrame::RecalcAllDocuments(int nHint)
{
    for (CVantoraDoc* doc : m_app.GetProjects())
        doc->Recalc(nHint);
}
