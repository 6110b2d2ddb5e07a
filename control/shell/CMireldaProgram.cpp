/*
 * Installs the widget window form for the lifetime of the object and puts the previous one back at
 * the end. Run does the whole job, or Start and Quit split it. m_bStarted and m_bExited keep Quit
 * and the destructor from repeating exit steps already done.
 */
#include "control/shell/CMireldaProgram.h"

#include <QApplication>

#include "control/shell/CMainFrame.h"
#include "control/shell/CMireldaApp.h"
#include "control/document/CMireldaDoc.h"
#include "platform/meastool/CMeasToolWindows.h"
#include "platform/meastool/gui/CMeasToolWidgetWindows.h"

namespace mirelda {

CMireldaProgram::CMireldaProgram()
    : m_pWindows(std::make_shared<CMeasToolWidgetWindows>()), m_pApp(std::make_unique<CMireldaApp>())
{
    m_pPreviousWindows = CMeasToolWindows::SetForm(m_pWindows);
}

CMireldaProgram::~CMireldaProgram()
{
    if (m_bStarted && !m_bExited)
        m_pApp->ExitInstance();
    // The application goes before the window form is swapped back, so its destruction still finds
    // the widget form installed.
    m_pApp.reset();
    CMeasToolWindows::SetForm(m_pPreviousWindows);
}

int CMireldaProgram::Run(const QStringList& arguments)
{
    m_bExited = true;
    return m_pApp->Run(arguments);
}

bool CMireldaProgram::Start(const QStringList& arguments)
{
    m_bStarted = m_pApp->InitInstance(arguments);
    if (!m_bStarted && !m_pApp->StoppedAtInstanceCheck()) {
        m_pApp->ExitInstance();
        m_bExited = true;
    }
    return m_bStarted;
}

int CMireldaProgram::Quit()
{
    if (!m_bStarted || m_bExited)
        return 0;
    if (CMainFrame* frame = Frame()) {
        // A refused close leaves m_bExited false, so Quit can be called again.
        if (!frame->close())
            return -1;
    }
    m_bExited = true;
    return m_pApp->ExitStatus(m_pApp->ExitInstance());
}

CMainFrame* CMireldaProgram::Frame() const { return m_pApp->GetMainFrame(); }

CMireldaDoc* CMireldaProgram::Document() const { return m_pApp->GetDocument(); }

} // namespace mirelda
