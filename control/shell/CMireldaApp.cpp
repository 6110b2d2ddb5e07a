// The application object: seams, commands, About and help.
#include "control/shell/CMireldaApp.h"

#include <QApplication>
#include <QFileInfo>
#include <QPrinter>
#include <QTimer>

#include "control/views/CAboutDlg.h"
#include "control/shell/CInstanceGuard.h"
#include "control/instrument/CInstrumentServerChoice.h"
#include "control/shell/CMainFrame.h"
#include "control/document/CMireldaDoc.h"
#include "control/views/CMireldaView.h"
#include "control/shell/CWidgetFileDialogs.h"
#include "control/shell/ControlStrings.h"
#include "control/shell/MireldaCommands.h"
#include "platform/framework/files/CAppFolders.h"
#include "platform/framework/docview/CCmdUI.h"
#include "platform/framework/files/CHelpFile.h"
#include "platform/framework/profile/CProfile.h"
#include "platform/framework/gui/CDesktopOpen.h"
#include "platform/framework/gui/CDialogUnits.h"

namespace mirelda {

CMireldaApp* CMireldaApp::s_pCurrent = nullptr;

CMireldaApp::CMireldaApp()
{
    RegisterControlStrings();
    s_pCurrent = this;
    registerCommands();
}

CMireldaApp::~CMireldaApp()
{
    // The frame leaves the document's views before the document goes.
    m_pMainFrame.reset();
    m_pDoc.reset();
    if (m_pProfile && &CProfile::Current() == m_pProfile.get())
        CProfile::SetCurrent(nullptr);
    if (s_pCurrent == this)
        s_pCurrent = nullptr;
}

CMireldaApp* CMireldaApp::Current() { return s_pCurrent; }

CProfile& CMireldaApp::Profile() { return m_pProfile ? *m_pProfile : CProfile::Current(); }

QPrinter* CMireldaApp::Printer()
{
    if (!m_pPrinter)
        m_pPrinter = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return m_pPrinter.get();
}

void CMireldaApp::registerCommands()
{
    MapCommand(ID_FILE_NEW, [this] { OnFileNew(); });
    MapCommand(ID_FILE_OPEN, [this] { OnFileOpen(); });
    MapCommand(ID_FILE_SAVE, [this] { OnFileSave(); });
    MapCommand(ID_FILE_SAVE_AS, [this] { OnFileSaveAs(); });
    MapCommand(ID_FILE_PRINT_SETUP, [this] { OnFilePrintSetup(); });
    MapCommandRange(ID_FILE_MRU_FILE1, ID_FILE_MRU_FILE4, [this](UINT nID) { OnOpenRecentFile(int(nID - ID_FILE_MRU_FILE1)); });
    MapUpdateRange(ID_FILE_MRU_FILE1, ID_FILE_MRU_FILE4, [this](CCmdUI* pCmdUI) {
        pCmdUI->Enable(int(pCmdUI->m_nID - ID_FILE_MRU_FILE1) < m_RecentFiles.Entries().size());
    });
    MapCommand(ID_HELP_CONTENTS, [this] { WinHelp(); });
    MapCommand(ID_APP_ABOUT, [this] { OnAppAbout(); });
}

bool CMireldaApp::CreateMainWindow()
{
    if (GetDataPath().isEmpty())
        SetDataPath(CAppFolders::DataDir());
    if (!m_pFileDialogs)
        m_pFileDialogs = std::make_shared<CWidgetFileDialogs>();
    if (!m_pServerFactory)
        m_pServerFactory = CInstrumentServerChoice::Create(m_sInstrumentServer, m_sInstrumentServerProgram);
    m_pMainFrame.reset();
    m_pDoc = std::make_unique<CMireldaDoc>();
    m_pDoc->SetRescueFolder(GetDataPath());
    CInstrumentServerChoice::PrepareSetup(m_sInstrumentServer, *m_pDoc->m_pMeasSetup);
    m_pDoc->OnNewDocument();
    m_pMainFrame = std::make_unique<CMainFrame>(*this, m_pDoc.get(), m_FrameTuning);
    // The printer (and the print system's plugin) is made at the first print or Print Setup.
    m_pMainFrame->GetFormView()->SetPrinter([this] { return Printer(); });
    m_pMainFrame->InitialUpdateFrame();
    return true;
}

void CMireldaApp::documentReplaced()
{
    if (m_pMainFrame)
        m_pMainFrame->InitialUpdateFrame();
}

void CMireldaApp::OnAppAbout()
{
    CAboutDlg dialog(m_pMainFrame.get());
    dialog.exec();
}

void CMireldaApp::WinHelp()
{
    HelpFile::Open(m_sHelpFilePath, [](const QString& path) { return CDesktopOpen::File(path); });
}

void CMireldaApp::onInstanceRequest(const QString& request)
{
    CMainFrame* frame = m_pMainFrame.get();
    if (!frame)
        return;
    if (request == QLatin1String("show")) {
        // Restored only when minimised, to the state it had before (maximised stays
        // maximised); a window in its normal state keeps its place while that lies on
        // the screen.
        if (frame->isMinimized())
            frame->setWindowState(frame->windowState() & ~Qt::WindowMinimized);
        if (!frame->isVisible())
            frame->show();
        CDialogUnits::FitOnScreen(*frame);
        // Once more when the restore took effect: it brings back the place it had.
        QTimer::singleShot(0, frame, [frame] { CDialogUnits::FitOnScreen(*frame); });
        frame->raise();
        frame->activateWindow();
    } else if (request == QLatin1String("close")) {
        // A box the window still showed (the probe's warning) kept the program running
        // alone after the window had closed: the program ends with its window.
        if (frame->close() && QApplication::activeModalWidget())
            QCoreApplication::quit();
    }
}

} // namespace mirelda
