// The main frame's actions: menu bar, toolbar, keys and their command states.
#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QMenuBar>
#include <QStyle>
#include <QToolBar>

#include "analysis/app/shell/frames/CMainFrame.h"
#include "analysis/app/commands/MainFrameCommands.h"
#include "analysis/app/shell/frames/CMainFrameStrings.h"
#include "analysis/app/shell/application/CVantoraApp.h"
#include "analysis/reports/CActionCmdUI.h"
#include "platform/framework/gui/CLazyIcon.h"
#include "platform/framework/strings/CStringTable.h"

namespace {
// A command missing from this list shows no check mark, whatever CheckMenuItem sets for it. A new
// on/off command must therefore be added here as well as in createActions.
bool isCheckable(UINT nID)
{
    switch (nID) {
    case ID_VIEW_TOOLBAR:
    case ID_VIEW_STATUS_BAR:
    case ID_VIEW_TREEBAR:
    case ID_VIEW_CORRECTION_COLUMN:
    case ID_VIEW_AVERAGES_COLUMN:
    case ID_VIEW_STATUS_COLUMN:
    case ID_SHIFTED_REF_CURVE:
    case ID_EXACT_RATING:
    case ID_BGN_CORRECTION: return true;
    default: return false;
    }
}
} // namespace

// Makes the action as a child of the frame and files it in m_actions under its id, where the
// menus, the toolbar and the state updates look it up. Each id may be added once: a second call
// would replace the map entry, while the first action stayed on the frame with its keys. The
// action is returned so that the caller can hide it or give it several keys.
QAction* CMainFrame::addAction(UINT nID, const QString& sText, const QKeySequence& key)
{
    auto* action = new QAction(sText, this);
    action->setData(nID);
    action->setObjectName(QStringLiteral("ID_%1").arg(nID));
    action->setCheckable(isCheckable(nID));
    if (!key.isEmpty())
        action->setShortcut(key);
    if (CStringTable::Contains(nID))
        action->setStatusTip(LoadString(nID));
    // Qt flips the mark of a checkable action before it emits triggered. The flag sent along is
    // dropped here, and only the id goes on to the command.
    connect(action, &QAction::triggered, this, [this, nID] { onActionTriggered(nID); });
    m_actions.insert(nID, action);
    // Shortcuts work whether or not a menu shows the action.
    QWidget::addAction(action);
    return action;
}

// Must run before createMenus, createToolBar and setInitialChecks, which take their actions from
// m_actions. createToolBar uses the pointer it finds at once, so each id in its table needs a line
// here.
void CMainFrame::createActions()
{
    using K = QKeySequence;
    addAction(ID_FILE_NEW, tr("&New"), K(Qt::CTRL | Qt::Key_N));
    addAction(ID_FILE_OPEN, tr("&Open..."), K(Qt::CTRL | Qt::Key_O));
    addAction(ID_FILE_CLOSE_WORKSPACE, tr("&Close"));
    addAction(ID_FILE_SAVE, tr("&Save"), K(Qt::CTRL | Qt::Key_S));
    addAction(ID_FILE_SAVE_AS, tr("Save &As..."));
    addAction(ID_FILE_IMPORT, tr("&Import..."));
    addAction(ID_FILE_EXPORT, tr("&Export..."));
    addAction(ID_FILE_EXPORT_ALL, tr("Export A&ll..."));
    addAction(ID_FILE_PRINT, tr("&Print..."), K(Qt::CTRL | Qt::Key_P));
    addAction(ID_FILE_PRINT_SETUP, tr("P&rint Setup..."));
    addAction(ID_FILE_MULTIPLE_PRINT, tr("&Multiple Print..."));
    addAction(ID_FILE_PAGE_SETUP, tr("Page Set&up..."));
    // The recent files take consecutive ids: entry i has ID_FILE_MRU_FILE1 + i. They start hidden
    // and without text, since they get their names only when the File menu opens.
    for (int i = 0; i < CRecentFileList::kMaxEntries; ++i)
        addAction(ID_FILE_MRU_FILE1 + UINT(i), QString())->setVisible(false);
    addAction(ID_APP_EXIT, tr("E&xit"));

    // Commands with two keys are added without one and get both through setShortcuts, which
    // replaces the whole list of keys.
    addAction(ID_EDIT_COPY, tr("&Copy"))->setShortcuts({K(Qt::CTRL | Qt::Key_C), K(Qt::CTRL | Qt::Key_Insert)});
    addAction(ID_EDIT_PASTE, tr("&Paste"))->setShortcuts({K(Qt::CTRL | Qt::Key_V), K(Qt::SHIFT | Qt::Key_Insert)});
    // Cut and Undo stand in no menu and not on the toolbar. Their keys still work because
    // addAction also puts the action on the frame itself.
    addAction(ID_EDIT_CUT, tr("Cu&t"))->setShortcuts({K(Qt::CTRL | Qt::Key_X), K(Qt::SHIFT | Qt::Key_Delete)});
    addAction(ID_EDIT_UNDO, tr("&Undo"))->setShortcuts({K(Qt::CTRL | Qt::Key_Z), K(Qt::ALT | Qt::Key_Backspace)});
    addAction(ID_ADD_MEASUREMENT, tr("&Add Measurement"));
    // The tables and the tree take Del themselves; the menu only names it.
    addAction(ID_DELETE_MEASUREMENT, tr("&Delete Measurement") + QStringLiteral("\tDel"));
    addAction(ID_INCLUDE_MEASUREMENT, tr("&Include Measurement"));
    addAction(ID_EXCLUDE_MEASUREMENT, tr("E&xclude Measurement"));
    addAction(ID_RENAME, tr("&Rename"));

    addAction(ID_VIEW_TOOLBAR, tr("&Toolbar"));
    addAction(ID_VIEW_STATUS_BAR, tr("&Status Bar"));
    addAction(ID_VIEW_TREEBAR, tr("T&ree Bar"));
    addAction(ID_OPEN_WINDOW, tr("&Open Window"));
    addAction(ID_VIEW_CORRECTION_COLUMN, tr("&Correction Column"));
    addAction(ID_VIEW_AVERAGES_COLUMN, tr("&Number of Averages Column"));
    addAction(ID_VIEW_STATUS_COLUMN, tr("S&tatus Column"));
    addAction(ID_PROPERTIES, tr("&Properties"), K(Qt::ALT | Qt::Key_Return));

    addAction(ID_TOOLS_DRIFTEL, tr("&Driftel"));
    addAction(ID_TOOLS_MIRELDA, tr("&Mirelda"));

    addAction(ID_CORRECTIONS_SETUP, tr("&Corrections Set-up..."));
    addAction(ID_OPTIONS, tr("&Options..."));
    addAction(ID_FREQ_RANGE, tr("&Frequency Range Set-up..."));
    addAction(ID_REF_SOURCE_THIRD, tr("Sound Power Level Ref. Source 1/3 oct..."));
    addAction(ID_REF_SOURCE_OCTAVE, tr("Sound Power Level Ref. Source 1/1 oct..."));
    addAction(ID_BGN_CORRECTION, tr("&Background noise correction"));
    // No menu item: only their keys or other windows send them.
    addAction(ID_SHIFTED_REF_CURVE, tr("Shifted reference curve"));
    addAction(ID_EXACT_RATING, tr("Exact rating"));

    addAction(ID_WINDOW_CASCADE, tr("&Cascade"));
    addAction(ID_WINDOW_TILE_HORZ, tr("&Tile"));
    addAction(ID_WINDOW_ARRANGE, tr("&Arrange Icons"));
    addAction(ID_HELP_CONTENTS, tr("&Contents"), K(Qt::Key_F1));
    addAction(ID_APP_ABOUT, tr("&About Vantora..."));

    // The actions from here on are in no menu or toolbar list either; they exist for their keys.
    addAction(ID_ESCAPE, tr("Escape"), K(Qt::Key_Escape));
    addAction(ID_NEXT_PANE, tr("Next Pane"), K(Qt::Key_F6));
    addAction(ID_PREV_PANE, tr("Previous Pane"), K(Qt::SHIFT | Qt::Key_F6));
    // X11 desktops take Ctrl+Alt+F8 for the console switch: Ctrl+Shift+F8 reaches it there.
    addAction(ID_HIDDEN_TOOL, QStringLiteral("32818"))
        ->setShortcuts({K(Qt::CTRL | Qt::ALT | Qt::Key_F8), K(Qt::CTRL | Qt::SHIFT | Qt::Key_F8)});
}

void CMainFrame::createMenus()
{
    QMenuBar* bar = menuBar();
    // An id of 0 in the list stands for a separator, so 0 can't be used as a command id.
    auto menu = [this, bar](const QString& title, std::initializer_list<UINT> ids) {
        QMenu* m = bar->addMenu(title);
        for (UINT nID : ids) {
            if (nID == 0)
                m->addSeparator();
            else
                m->addAction(m_actions.value(nID));
        }
        // Opening any one menu refreshes the states of all commands, not just those it shows.
        connect(m, &QMenu::aboutToShow, this, &CMainFrame::UpdateCommandUI);
        return m;
    };
    QMenu* file = menu(tr("&File"), {ID_FILE_NEW, ID_FILE_OPEN, ID_FILE_CLOSE_WORKSPACE, ID_FILE_SAVE, ID_FILE_SAVE_AS, 0,
                                     ID_FILE_IMPORT, ID_FILE_EXPORT, ID_FILE_EXPORT_ALL, 0, ID_FILE_PRINT,
                                     ID_FILE_PRINT_SETUP, ID_FILE_MULTIPLE_PRINT, ID_FILE_PAGE_SETUP, 0,
                                     ID_FILE_MRU_FILE1, ID_FILE_MRU_FILE1 + 1, ID_FILE_MRU_FILE1 + 2,
                                     ID_FILE_MRU_FILE1 + 3, 0, ID_APP_EXIT});
    // This handler is connected after the one made in the lambda above, and Qt calls slots in the
    // order of connection. The recent files are thus named and shown after the command states are
    // updated. The File menu lists four of these ids by hand, so a larger kMaxEntries needs more
    // ids there too.
    connect(file, &QMenu::aboutToShow, this, [this] {
        const QStringList entries = m_app.RecentFiles().Entries();
        for (int i = 0; i < CRecentFileList::kMaxEntries; ++i) {
            QAction* action = m_actions.value(ID_FILE_MRU_FILE1 + UINT(i));
            // With two recent files, slots 0 and 1 show and the remaining ones hide.
            action->setVisible(i < entries.size());
            // The number becomes the access key: a first entry "/data/hall.abc" reads "&1
            // hall.abc". The folder is left out, so files of the same name in different folders
            // look alike.
            if (i < entries.size())
                action->setText(QStringLiteral("&%1 %2").arg(i + 1).arg(QFileInfo(entries[i]).fileName()));
        }
    });
    menu(tr("&Edit"), {ID_EDIT_COPY, ID_EDIT_PASTE, 0, ID_ADD_MEASUREMENT, ID_DELETE_MEASUREMENT,
                       ID_INCLUDE_MEASUREMENT, ID_EXCLUDE_MEASUREMENT, 0, ID_RENAME});
    menu(tr("&View"), {ID_VIEW_TOOLBAR, ID_VIEW_STATUS_BAR, ID_VIEW_TREEBAR, 0, ID_OPEN_WINDOW, 0,
                       ID_VIEW_CORRECTION_COLUMN, ID_VIEW_AVERAGES_COLUMN, ID_VIEW_STATUS_COLUMN, 0, ID_PROPERTIES});
    menu(tr("&Tools"), {ID_TOOLS_DRIFTEL, ID_TOOLS_MIRELDA});
    menu(tr("E&xtras"), {ID_CORRECTIONS_SETUP, ID_OPTIONS, ID_FREQ_RANGE, ID_REF_SOURCE_THIRD, ID_REF_SOURCE_OCTAVE,
                         ID_BGN_CORRECTION});
    menu(tr("&Window"), {ID_WINDOW_CASCADE, ID_WINDOW_TILE_HORZ, ID_WINDOW_ARRANGE});
    menu(tr("&Help"), {ID_HELP_CONTENTS, ID_APP_ABOUT});
}

void CMainFrame::createToolBar()
{
    m_wndToolBar = new QToolBar(tr("Toolbar"), this);
    // QMainWindow finds a toolbar by its object name when it saves or restores its layout, so a
    // changed name would lose the stored position.
    m_wndToolBar->setObjectName(QStringLiteral("ToolBar"));
    m_wndToolBar->setIconSize(QSize(16, 16));
    struct Button {
        UINT nID;
        QStyle::StandardPixmap icon;
    };
    // The table gives the order on the toolbar. An id of 0 makes a separator, and its icon value
    // is never read.
    static const Button buttons[] = {
        {ID_FILE_NEW, QStyle::SP_FileIcon},
        {ID_FILE_OPEN, QStyle::SP_DialogOpenButton},
        {ID_FILE_SAVE, QStyle::SP_DialogSaveButton},
        {0, QStyle::SP_CustomBase},
        {ID_FILE_PRINT, QStyle::SP_ComputerIcon},
        {0, QStyle::SP_CustomBase},
        {ID_FILE_IMPORT, QStyle::SP_ArrowDown},
        {ID_FILE_EXPORT, QStyle::SP_ArrowUp},
        {0, QStyle::SP_CustomBase},
        {ID_EDIT_COPY, QStyle::SP_FileDialogNewFolder},
        {ID_EDIT_PASTE, QStyle::SP_FileDialogToParent},
        {ID_ADD_MEASUREMENT, QStyle::SP_FileDialogStart},
        {ID_DELETE_MEASUREMENT, QStyle::SP_TrashIcon},
        {ID_INCLUDE_MEASUREMENT, QStyle::SP_DialogApplyButton},
        {ID_EXCLUDE_MEASUREMENT, QStyle::SP_DialogCancelButton},
        {0, QStyle::SP_CustomBase},
        {ID_OPEN_WINDOW, QStyle::SP_TitleBarNormalButton},
        {ID_PROPERTIES, QStyle::SP_FileDialogInfoView},
        {0, QStyle::SP_CustomBase},
        {ID_TOOLS_DRIFTEL, QStyle::SP_DesktopIcon},
        {ID_TOOLS_MIRELDA, QStyle::SP_DriveNetIcon},
        {0, QStyle::SP_CustomBase},
        {ID_APP_ABOUT, QStyle::SP_MessageBoxQuestion},
    };
    for (const Button& b : buttons) {
        if (b.nID == 0) {
            m_wndToolBar->addSeparator();
            continue;
        }
        QAction* action = m_actions.value(b.nID);
        // The menus share this action, so the icon belongs to the menu item as well.
        action->setIcon(CLazyIcon::Standard(b.icon));
        m_wndToolBar->addAction(action);
    }
    addToolBar(Qt::TopToolBarArea, m_wndToolBar);
}

// The items keep their visibility until the next call, so this has to run again whenever a project
// window becomes active or the last one goes.
void CMainFrame::updateMenuForWindow()
{
    // The project windows' menu is the frame's without the two reference-source items.
    const bool bProjectMenu = GetActiveFrame() != nullptr;
    for (UINT nID : {ID_REF_SOURCE_THIRD, ID_REF_SOURCE_OCTAVE})
        if (QAction* action = m_actions.value(nID))
            action->setVisible(!bProjectMenu);
}

// sTitle is the title without its ampersand, in the language the menu bar shows: "E&xtras" is
// found as "Extras". The ampersand is removed from a copy of the text, so the menu keeps its
// access key. The result is nullptr when no title matches.
QMenu* CMainFrame::GetMenu(const QString& sTitle) const
{
    for (QAction* action : menuBar()->actions())
        if (action->menu() && action->text().remove(QLatin1Char('&')) == sTitle)
            return action->menu();
    return nullptr;
}

// The command may close the frame, so m_bClosed is read after it, not before. The frame object
// itself must outlive the call.
void CMainFrame::onActionTriggered(UINT nID)
{
    ExecuteCommand(nID);
    if (!m_bClosed)
        UpdateCommandUI();
}

void CMainFrame::UpdateCommandUI()
{
    if (m_bClosed)
        return;
    // Actions outside the menus are updated too, because a disabled QAction also ignores its
    // shortcut. An update handler must not add or remove actions, as that would upset the running
    // iterator.
    for (auto it = m_actions.constBegin(); it != m_actions.constEnd(); ++it) {
        CActionCmdUI state(it.key(), it.value());
        state.DoUpdate(this, true);
    }
}

// setChecked emits toggled but not triggered, so setting a mark here does not run the command. An
// id without an action is ignored.
void CMainFrame::CheckMenuItem(UINT nID, bool bChecked)
{
    if (QAction* action = m_actions.value(nID))
        action->setChecked(bChecked);
}

// Copies six stored settings to their check marks. Called before createActions it would do
// nothing, without any sign of it, as CheckMenuItem skips unknown ids.
void CMainFrame::setInitialChecks()
{
    const CAppSettings& s = m_app.GetSettings();
    CheckMenuItem(ID_EXACT_RATING, s.m_bExactRating);
    CheckMenuItem(ID_SHIFTED_REF_CURVE, s.m_bShiftedRefCurve);
    CheckMenuItem(ID_BGN_CORRECTION, s.m_bBgnCorrection);
    CheckMenuItem(ID_VIEW_CORRECTION_COLUMN, s.m_bShowColCorrection);
    CheckMenuItem(ID_VIEW_AVERAGES_COLUMN, s.m_bShowColNumOfAvg);
    CheckMenuItem(ID_VIEW_STATUS_COLUMN, s.m_bShowColSatus);
}
