// Where a command goes: the tree bar while it has the focus, else the active view with
// its project, then the frame, then the application.
#include "analysis/app/shell/frames/CMainFrame.h"
#include "analysis/app/commands/MainFrameCommands.h"
#include "analysis/app/workspace/CTreeDlg.h"
#include "analysis/app/shell/application/CVantoraApp.h"
#include "platform/framework/docview/CView.h"

bool CMainFrame::IsTreeCommand(UINT nID)
{
    switch (nID) {
    case ID_DELETE_MEASUREMENT:
    case ID_EDIT_COPY:
    case ID_EDIT_PASTE:
    case ID_ADD_MEASUREMENT:
    case ID_RENAME:
    case ID_PROPERTIES:
    case ID_OPEN_WINDOW:
    case ID_FILE_IMPORT:
    case ID_FILE_EXPORT:
    case ID_FILE_EXPORT_ALL:
    case ID_FREQ_RANGE: return true;
    default: return false;
    }
}

bool CMainFrame::OnCmdMsg(UINT nID, int nCode, CCmdUI* pCmdUI)
{
    if (IsTreeCommand(nID) && TreeHasFocus())
        return m_wndTreeBar->OnCmdMsg(nID, nCode, pCmdUI);
    if (CView* view = GetActiveView(); view && RouteTo(view, nID, nCode, pCmdUI))
        return true;
    if (DispatchOwn(nID, nCode, pCmdUI))
        return true;
    return RouteTo(&m_app, nID, nCode, pCmdUI);
}
