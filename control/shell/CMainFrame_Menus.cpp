// The main frame's command map, update rules, menus and toolbar.
#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>

#include "control/shell/CEvent.h"
#include "control/shell/CMainFrame.h"
#include "control/shell/CMenuCmdUI.h"
#include "control/shell/CMireldaApp.h"
#include "control/shell/CToolbarIcons.h"
#include "control/document/CMireldaDoc.h"
#include "control/views/CMireldaView.h"
#include "platform/meastool/CBoomSetup.h"
#include "control/shell/MireldaCommands.h"
#include "platform/meastool/CMeasSetup.h"
#include "platform/meastool/CMuxSetup.h"

namespace mirelda {

namespace {
// Defines the frame's commands and shows their state in menus and toolbar. A triggered action
// passes its ID to ExecuteCommand, and the functions given to MapCommand do the work; the rules
// given to MapUpdate enable or check the actions. createActions must run before createMenus and
// createToolBar, which look the actions up by ID. Menus and toolbar share the same QAction
// objects, so one pass of UpdateCommandUI serves both. The value 10 below is the multiplexer type,
// in either of its two type fields, that enables the multiplexer set-up.
constexpr int kMuxWithDialog = 10;
} // namespace

void CMainFrame::registerCommands()
{
    MapCommand(ID_CONFIG_ASSISTANT, [this] { OnConfigAssistant(); });
    // Opens the same wizard as ID_CONFIG_ASSISTANT. createActions makes no action for this ID, so
    // Action() returns nullptr for it.
    MapCommand(ID_MEASUREMENT_MODE, [this] { OnConfigAssistant(); });
    MapCommand(ID_SURFACE_MODE, [this] { OnSurfaceMode(); });
    MapCommand(ID_REFSOURCE_MODE, [this] { OnRefSourceMode(); });
    MapCommand(ID_WORKSTATION_MODE, [this] { OnWorkstationMode(); });
    MapCommand(ID_BACKGROUND_MODE, [this] { OnBackgroundMode(); });
    MapCommand(ID_REVERB_MODE, [this] { OnReverbMode(); });
    MapCommand(ID_CHANNEL_SETUP, [this] { OnChannelSetup(); });
    MapCommand(ID_MEASUREMENT_SETUP, [this] { OnMeasurementSetup(); });
    MapCommand(ID_REVERB_EXTRA_SETUP, [this] { OnReverbExtraSetup(); });
    MapCommand(ID_BOOM_SETUP, [this] { OnBoomSetup(); });
    MapCommand(ID_MUX_SETUP, [this] { OnMuxSetup(); });
    MapCommand(ID_CONNECTION_SETUP, [this] { OnConnectionSetup(); });
    MapCommand(ID_DISCONNECT, [this] { OnDisconnect(); });
    MapCommand(ID_RADIO_LINK_TEST, [this] { OnRadioLinkTest(); });
    // The dialog's result is dropped here; it matters only to callers that use the member
    // directly.
    MapCommand(ID_MEASUREMENT_START, [this] { OnMeasurementStart(); });
    MapCommand(ID_NOISE_ON, [this] { OnNoiseOn(); });
    MapCommand(ID_NOISE_OFF, [this] { OnNoiseOff(); });
    MapCommand(ID_AUTORANGING, [this] { OnAutoranging(); });
    MapCommand(ID_CALIBRATION, [this] { OnCalibration(); });
    MapCommand(ID_DISPLAY_DIALOG, [this] { OnDisplayDialog(); });
    MapCommand(ID_AUTO_SAVING, [this] { OnAutoSaving(); });
    MapCommand(ID_FILE_EXPORT, [this] { OnFileExport(); });
    // Goes through close() and so through closeEvent, just like the window's own close button.
    MapCommand(ID_APP_EXIT, [this] { close(); });
    // Printing prints the live graphs whichever pane is active.
    MapCommand(ID_FILE_PRINT, [this] { m_pFormView->OnFilePrint(false); });
    MapCommand(ID_FILE_PRINT_DIRECT, [this] { m_pFormView->OnFilePrint(true); });
    MapCommand(ID_VIEW_TOOLBAR, [this] {
        // findChild returns the first toolbar below the frame, or null if there is none; the
        // command then does nothing.
        if (QToolBar* bar = findChild<QToolBar*>())
            bar->setVisible(!bar->isVisible());
    });
    MapCommand(ID_VIEW_STATUS_BAR, [this] { statusBar()->setVisible(!statusBar()->isVisible()); });
}

// The rules read the state each time they are called, not once at registration. A change of
// connection, probe or noise state therefore shows only after the next UpdateCommandUI.
void CMainFrame::registerUpdates()
{
    // Both rules capture nothing but the frame pointer, so they stay usable after this function
    // has returned.
    const auto connected = [this](CCmdUI* pCmdUI) { pCmdUI->Enable(IsConnected()); };
    const auto notConnected = [this](CCmdUI* pCmdUI) { pCmdUI->Enable(!IsConnected()); };
    for (UINT id : {ID_DISCONNECT, ID_MEASUREMENT_START, ID_AUTORANGING, ID_CALIBRATION})
        MapUpdate(id, connected);
    // The exact opposite of the Disconnect rule: of the two commands one is always enabled and the
    // other disabled.
    MapUpdate(ID_CONNECTION_SETUP, notConnected);
    // What reaches the instrument waits for the server's probe.
    MapUpdate(ID_RADIO_LINK_TEST, [this](CCmdUI* pCmdUI) { pCmdUI->Enable(!IsConnected() && !IsProbing()); });
    // These commands open the wizard and then go straight on to Connect, which needs the
    // instrument server. They stay enabled while connected, since Connect stops the live thread
    // itself.
    for (UINT id : {ID_CONFIG_ASSISTANT, ID_MEASUREMENT_SETUP, ID_CHANNEL_SETUP, ID_SURFACE_MODE, ID_REFSOURCE_MODE,
                    ID_WORKSTATION_MODE, ID_BACKGROUND_MODE, ID_REVERB_MODE})
        MapUpdate(id, [this](CCmdUI* pCmdUI) { pCmdUI->Enable(!IsProbing()); });
    // Needs a set-up for which IsLevel() is false, on top of the finished probe.
    MapUpdate(ID_REVERB_EXTRA_SETUP,
              [this](CCmdUI* pCmdUI) { pCmdUI->Enable(!m_pMeasSetup->IsLevel() && !IsProbing()); });
    MapUpdate(ID_BOOM_SETUP, [this](CCmdUI* pCmdUI) { pCmdUI->Enable(m_pBoomSetup->IsActivated()); });
    MapUpdate(ID_MUX_SETUP, [this](CCmdUI* pCmdUI) {
        pCmdUI->Enable(m_pMuxSetup->m_nType == kMuxWithDialog || m_pMuxSetup->m_nType2 == kMuxWithDialog);
    });
    // Noise type 3 disables both noise commands. With any other type exactly one of them is
    // enabled while connected: after a successful Noise on, m_bNoiseOn is true, so this one is
    // disabled and Noise off enabled.
    MapUpdate(ID_NOISE_ON, [this](CCmdUI* pCmdUI) {
        pCmdUI->Enable(IsConnected() && m_pMeasSetup->GetNoiseType() != 3 && !m_bNoiseOn);
    });
    MapUpdate(ID_NOISE_OFF, [this](CCmdUI* pCmdUI) {
        pCmdUI->Enable(IsConnected() && m_pMeasSetup->GetNoiseType() != 3 && m_bNoiseOn);
    });
    // Only the check mark is set here; the state itself belongs to the application and is changed
    // by its toggle functions.
    MapUpdate(ID_DISPLAY_DIALOG, [this](CCmdUI* pCmdUI) { pCmdUI->SetCheck(m_App.DisplaysDialog() ? 1 : 0); });
    MapUpdate(ID_AUTO_SAVING, [this](CCmdUI* pCmdUI) { pCmdUI->SetCheck(m_App.AutoSaves() ? 1 : 0); });
    // An empty document has nothing to export.
    MapUpdate(ID_FILE_EXPORT, [this](CCmdUI* pCmdUI) { pCmdUI->Enable(m_pDoc->GetCount() > 0); });
    MapUpdate(ID_VIEW_TOOLBAR, [this](CCmdUI* pCmdUI) {
        const QToolBar* bar = findChild<QToolBar*>();
        pCmdUI->SetCheck(bar && bar->isVisible() ? 1 : 0);
    });
    MapUpdate(ID_VIEW_STATUS_BAR, [this](CCmdUI* pCmdUI) { pCmdUI->SetCheck(statusBar()->isVisible() ? 1 : 0); });
}

// Makes one action, owned by the frame through its Qt parent, and enters it in m_actions under its
// command ID. An ID may be used only once: a second insert would replace the first entry, and the
// earlier action would no longer be updated.
QAction* CMainFrame::addAction(UINT nID, const QString& text, const QKeySequence& shortcut, bool checkable)
{
    auto* action = new QAction(text, this);
    action->setData(nID);
    // The default, an empty key sequence, means no shortcut.
    action->setShortcut(shortcut);
    action->setCheckable(checkable);
    // The ID is captured by value, because the parameter is gone by the time the action is
    // triggered.
    connect(action, &QAction::triggered, this, [this, nID] { ExecuteCommand(nID); });
    m_actions.insert(nID, action);
    return action;
}

void CMainFrame::createActions()
{
    // The standard keys of Qt are used, which give each platform its usual shortcut.
    addAction(ID_FILE_NEW, QStringLiteral("&New"), QKeySequence::New);
    addAction(ID_FILE_OPEN, QStringLiteral("&Open..."), QKeySequence::Open);
    addAction(ID_FILE_SAVE, QStringLiteral("&Save"), QKeySequence::Save);
    addAction(ID_FILE_SAVE_AS, QStringLiteral("Save &As..."));
    addAction(ID_FILE_EXPORT, QStringLiteral("&Export..."))->setStatusTip(QStringLiteral("Export data as text"));
    addAction(ID_FILE_PRINT, QStringLiteral("&Print..."), QKeySequence::Print);
    addAction(ID_FILE_PRINT_SETUP, QStringLiteral("P&rint Setup..."));
    // Entry i gets the ID ID_FILE_MRU_FILE1 + i, so kMaxEntries consecutive IDs must be kept free
    // for the recent files. The actions start hidden and without text; updateMruActions fills
    // them.
    for (int i = 0; i < CRecentFileList::kMaxEntries; ++i) {
        QAction* mru = addAction(ID_FILE_MRU_FILE1 + i, QString());
        mru->setVisible(false);
        m_mruActions.append(mru);
    }
    addAction(ID_APP_EXIT, QStringLiteral("E&xit"));
    addAction(ID_EDIT_COPY, QStringLiteral("&Copy"), QKeySequence::Copy);
    addAction(ID_EDIT_DELETE_ITEM, QStringLiteral("&Delete item"));
    // The last argument makes the action checkable. Qt ignores setChecked on an action that is
    // not, so every command whose rule calls SetCheck needs it.
    addAction(ID_VIEW_TOOLBAR, QStringLiteral("&Toolbar"), QKeySequence(), true);
    addAction(ID_VIEW_STATUS_BAR, QStringLiteral("&Status Bar"), QKeySequence(), true);
    addAction(ID_VIEW_MEASDATA, QStringLiteral("Meas. &Data"));
    addAction(ID_CONFIG_ASSISTANT, QStringLiteral("&Assistant at full length"));
    addAction(ID_SURFACE_MODE, QStringLiteral("&Surface Mode"));
    addAction(ID_REFSOURCE_MODE, QStringLiteral("Ref. S&ource Mode"));
    addAction(ID_WORKSTATION_MODE, QStringLiteral("&Workstation Mode"));
    addAction(ID_BACKGROUND_MODE, QStringLiteral("&Background Mode"));
    addAction(ID_REVERB_MODE, QStringLiteral("&Reverb. Mode"));
    addAction(ID_MEASUREMENT_SETUP, QStringLiteral("&Measurement Set-up"));
    addAction(ID_CHANNEL_SETUP, QStringLiteral("&Channel Set-up"));
    addAction(ID_BOOM_SETUP, QStringLiteral("Microphone Boom Set-up"));
    addAction(ID_MUX_SETUP, QStringLiteral("Microphone Multiplexer Set-up"));
    addAction(ID_CONNECTION_SETUP, QStringLiteral("Co&nnection Set-up"));
    addAction(ID_DISCONNECT, QStringLiteral("&Disconnect"));
    addAction(ID_RADIO_LINK_TEST, QStringLiteral("Radio &Link Test Panel"));
    addAction(ID_MEASUREMENT_START, QStringLiteral("&Start..."));
    addAction(ID_NOISE_ON, QStringLiteral("Noise &on"));
    addAction(ID_NOISE_OFF, QStringLiteral("Noise o&ff"));
    addAction(ID_CALIBRATION, QStringLiteral("&Calibration..."));
    addAction(ID_DISPLAY_DIALOG, QStringLiteral("&Display Accept/Discard Dialog"), QKeySequence(), true);
    addAction(ID_AUTO_SAVING, QStringLiteral("&Auto-Saving"), QKeySequence(), true);
    addAction(ID_HELP_CONTENTS, QStringLiteral("&Contents"), QKeySequence::HelpContents);
    addAction(ID_APP_ABOUT, QStringLiteral("&About Mirelda..."));
}

void CMainFrame::createMenus()
{
    // An ID of 0 in the list stands for a separator. Every other ID needs an action from
    // createActions, as Action() gives nullptr for an unknown one.
    const auto menu = [this](const QString& title, std::initializer_list<UINT> ids) {
        QMenu* m = menuBar()->addMenu(title);
        for (UINT id : ids) {
            if (id == 0)
                m->addSeparator();
            else
                m->addAction(Action(id));
        }
        // Refreshes the states just before the menu appears, so the user sees the current state
        // even if nothing else has triggered an update.
        connect(m, &QMenu::aboutToShow, this, &CMainFrame::UpdateCommandUI);
        return m;
    };
    // The File menu is finished by hand, because the recent files stand between its fixed entries
    // and Exit.
    QMenu* file = menu(QStringLiteral("&File"), {ID_FILE_NEW, ID_FILE_OPEN, ID_FILE_SAVE, ID_FILE_SAVE_AS, 0,
                                                 ID_FILE_EXPORT, 0, ID_FILE_PRINT, ID_FILE_PRINT_SETUP});
    // Kept in a member so that updateMruActions can hide it when there are no recent files;
    // otherwise two separators would belong to an empty section.
    m_pMruSeparator = file->addSeparator();
    for (QAction* mru : m_mruActions)
        file->addAction(mru);
    file->addSeparator();
    file->addAction(Action(ID_APP_EXIT));
    menu(QStringLiteral("&Edit"), {ID_EDIT_COPY, ID_EDIT_DELETE_ITEM});
    menu(QStringLiteral("&View"), {ID_VIEW_TOOLBAR, ID_VIEW_STATUS_BAR, 0, ID_VIEW_MEASDATA});
    menu(QStringLiteral("&Configuration"),
         {ID_CONFIG_ASSISTANT, 0, ID_SURFACE_MODE, ID_REFSOURCE_MODE, ID_WORKSTATION_MODE, ID_BACKGROUND_MODE,
          ID_REVERB_MODE, 0, ID_MEASUREMENT_SETUP, ID_CHANNEL_SETUP, ID_BOOM_SETUP, ID_MUX_SETUP, 0,
          ID_CONNECTION_SETUP, ID_DISCONNECT, 0, ID_RADIO_LINK_TEST});
    menu(QStringLiteral("&Measurement"),
         {ID_MEASUREMENT_START, ID_NOISE_ON, ID_NOISE_OFF, ID_CALIBRATION, 0, ID_DISPLAY_DIALOG, ID_AUTO_SAVING});
    menu(QStringLiteral("&Help"), {ID_HELP_CONTENTS, 0, ID_APP_ABOUT});
}

void CMainFrame::createToolBar()
{
    QToolBar* bar = addToolBar(QStringLiteral("Toolbar"));
    // Qt's saveState and restoreState recognise a toolbar by its object name, so it should stay
    // the same.
    bar->setObjectName(QStringLiteral("Toolbar"));
    // Pictures with the command as tooltip: buttons of text would not fit a maximised window.
    bar->setIconSize(QSize(16, 16));
    bar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    // The separators are written 0u because the element type of this list is deduced, and all
    // entries must then have the same type. In createMenus the parameter type is given, so a plain
    // 0 will do.
    for (UINT id : {ID_FILE_NEW, ID_FILE_OPEN, ID_FILE_SAVE, ID_FILE_EXPORT, 0u, ID_VIEW_MEASDATA, ID_EDIT_COPY,
                    ID_EDIT_DELETE_ITEM, 0u, ID_FILE_PRINT, 0u, ID_CONNECTION_SETUP, ID_DISCONNECT,
                    ID_RADIO_LINK_TEST, 0u, ID_CONFIG_ASSISTANT, ID_SURFACE_MODE, ID_REFSOURCE_MODE,
                    ID_WORKSTATION_MODE, ID_BACKGROUND_MODE, ID_REVERB_MODE, ID_MEASUREMENT_SETUP,
                    ID_CHANNEL_SETUP, 0u, ID_MEASUREMENT_START, ID_NOISE_ON, ID_NOISE_OFF, 0u, ID_APP_ABOUT}) {
        if (id == 0) {
            bar->addSeparator();
            continue;
        }
        QAction* action = Action(id);
        // The icon is set on the shared action, so the menu entry of the same command can show it
        // too.
        action->setIcon(CToolbarIcons::Icon(id));
        // Works on a copy, so the menu text keeps its mnemonic and dots: "&Export..." becomes the
        // tooltip "Export".
        QString tip = action->text().remove(QLatin1Char('&'));
        if (tip.endsWith(QLatin1String("...")))
            tip.chop(3);
        action->setToolTip(tip);
        bar->addAction(action);
    }
}

void CMainFrame::updateMruActions()
{
    const QStringList& entries = m_App.m_RecentFiles.Entries();
    // Runs over the actions, not the entries, so that slots no longer used are hidden again. With
    // two recent files the first two actions show and the rest disappear.
    for (int i = 0; i < m_mruActions.size(); ++i) {
        QAction* action = m_mruActions[i];
        const bool used = i < entries.size();
        action->setVisible(used);
        // The first entry with the file "hall.txt" reads "&1 hall.txt", the digit being its
        // mnemonic. The file name is put in last, so a percent sign in it is not taken for a
        // placeholder.
        if (used)
            action->setText(QStringLiteral("&%1 %2").arg(i + 1).arg(QFileInfo(entries[i]).fileName()));
    }
    // The separator does not exist until createMenus has run.
    if (m_pMruSeparator)
        m_pMruSeparator->setVisible(!entries.isEmpty());
}

void CMainFrame::UpdateCommandUI()
{
    // Covers every action made by addAction, those of the recent files included; their text and
    // visibility are then settled by updateMruActions.
    for (auto it = m_actions.constBegin(); it != m_actions.constEnd(); ++it) {
        CMenuCmdUI state(it.key(), it.value());
        state.DoUpdate(this, true);
    }
    updateMruActions();
    // Qt replaces "[*]" by an asterisk while the window is marked as modified and by nothing
    // otherwise: a changed document "Hall" shows as "Hall* - Mirelda". The marker must be in the
    // title for setWindowModified to have this effect.
    setWindowTitle(m_pDoc->GetTitle() + QStringLiteral("[*] - Mirelda"));
    setWindowModified(m_pDoc->IsModified());
}

} // namespace mirelda
