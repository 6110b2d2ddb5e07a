// Focus, keys and the context menu of the tree.
#include <QMainWindow>
#include <QMenu>

#include "analysis/app/commands/MainFrameCommands.h"
#include "analysis/app/workspace/CTreeDlg.h"
#include "analysis/reports/CActionCmdUI.h"

// Opening the label editor takes the focus away from the tree. That loss is not counted, so
// m_bTreeHasFocus stays true while a label is being edited.
void CTreeDlg::OnTreeFocus(bool bGained)
{
    if (bGained)
        m_bTreeHasFocus = true;
    else if (!m_wndTree->IsEditingLabel())
        m_bTreeHasFocus = false;
}

// True means the key is dealt with. During a label edit Enter, Return and Escape are reported as
// handled without reaching OnOpen, so ending an edit does not also open the node.
bool CTreeDlg::OnKeyDownTree(int nKey, Qt::KeyboardModifiers modifiers)
{
    // Keys the label editor leaves over are not the tree's: Enter ends the edit only.
    if (m_wndTree->IsEditingLabel())
        return nKey == Qt::Key_Return || nKey == Qt::Key_Enter || nKey == Qt::Key_Escape;
    switch (nKey) {
    case Qt::Key_Delete:
        if (modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))
            return false; // Shift+Delete is Cut
        OnDeleteMeasurement();
        return true;
    case Qt::Key_F2:
        OnRename();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape: {
        TVITEM item;
        GetSelectedItemInfo(&item);
        // Only a node without children is opened; for a branch the key is handed back as not
        // handled.
        if (!item.hItem || item.cChildren != 0)
            return false;
        OnOpen();
        return true;
    }
    default: return false;
    }
}

// Builds a fresh menu for the current node and asks the command target for the state of each
// entry. The caller owns the menu and has to keep it until it closes.
std::unique_ptr<QMenu> CTreeDlg::BuildContextMenu()
{
    struct Entry {
        const char* text;
        UINT nID;
    };
    // A null text stands for a separator. The part after the tab is only shown as the shortcut;
    // the keys themselves are handled elsewhere.
    static const Entry entries[] = {
        {"&Copy\tCtrl+C", ID_EDIT_COPY},
        {"&Paste\tCtrl+V", ID_EDIT_PASTE},
        {"&Delete Measurement\tDel", ID_DELETE_MEASUREMENT},
        {nullptr, 0},
        {"&Open", ID_OPEN_WINDOW},
        {"&Rename", ID_RENAME},
        {"Proper&ties\tAlt+Enter", ID_PROPERTIES},
        {nullptr, 0},
        {"&Import...", ID_FILE_IMPORT},
        {"&Export...", ID_FILE_EXPORT},
        {"Export A&ll...", ID_FILE_EXPORT_ALL},
        {nullptr, 0},
        {"&Tree Bar", ID_VIEW_TREEBAR},
    };
    // Without a command target of its own the bar serves its own commands, those set up in
    // mapCommands.
    CCmdTarget* target = m_pCommandTarget ? m_pCommandTarget : static_cast<CCmdTarget*>(this);
    auto menu = std::make_unique<QMenu>(window());
    for (const Entry& e : entries) {
        if (!e.text) {
            menu->addSeparator();
            continue;
        }
        QAction* action = menu->addAction(QString::fromLatin1(e.text));
        action->setData(e.nID);
        // The check mark comes from the bar itself and is set before DoUpdate, so an update
        // handler of the target can still replace it.
        if (e.nID == ID_VIEW_TREEBAR) {
            action->setCheckable(true);
            action->setChecked(!isHidden());
        }
        CActionCmdUI state(e.nID, action);
        state.DoUpdate(target, true);
        // The id is copied for the lambda, because the action fires after the loop has ended. The
        // target is held as a bare pointer and has to outlive the menu.
        const UINT nID = e.nID;
        connect(action, &QAction::triggered, this, [target, nID] { target->ExecuteCommand(nID); });
    }
    return menu;
}

void CTreeDlg::OnContextMenu(QPoint globalPos)
{
    if (window()->windowTitle().contains(QStringLiteral("Driftel]")))
        return;
    QPoint point = globalPos;
    QTreeWidgetItem* item = nullptr;
    // The point (-1, -1) means the menu was asked for from the keyboard. It then opens at the top
    // right corner of the current node, or at the tree's own corner when there is none.
    if (point == QPoint(-1, -1)) {
        item = m_wndTree->currentItem();
        if (item)
            point = m_wndTree->viewport()->mapToGlobal(m_wndTree->visualItemRect(item).topRight());
        else
            point = m_wndTree->mapToGlobal(QPoint(0, 0));
    } else {
        item = m_wndTree->itemAt(m_wndTree->viewport()->mapFromGlobal(point));
    }
    if (item) {
        // The node is selected before the menu is built, since the update handlers judge the
        // current node and would otherwise describe the previous one.
        SelectItem(item);
        std::unique_ptr<QMenu> menu = BuildContextMenu();
        TrackPopupMenu(menu.get(), point);
        return;
    }
    // Elsewhere in the bar: the frame's menu of its bars.
    if (auto* frame = qobject_cast<QMainWindow*>(window())) {
        // createPopupMenu hands over ownership and may return null when the window has nothing to
        // list.
        std::unique_ptr<QMenu> menu(frame->createPopupMenu());
        if (menu)
            TrackPopupMenu(menu.get(), point);
    }
}

void CTreeDlg::TrackPopupMenu(QMenu* pMenu, QPoint point)
{
    if (!pMenu)
        return;
    // Places the right edge of the menu at the point: with a width of 180 and x at 500 it opens at
    // 320. exec returns only once the menu has closed, so the callers may free it afterwards.
    pMenu->exec(point - QPoint(pMenu->sizeHint().width(), 0));
}
