#pragma once
// Mirelda assembled in one place: the application object (which chooses the instrument
// server by the profile, installs the widget prompts and builds the document, the main
// frame and its views), the widget form of the measurement library's windows (set-up
// wizard, connection, boom and multiplexer dialogs, data-set window), and with the
// document the set-ups read from the profile and their boom and multiplexer lines.
// main() runs it; tests build the same program (Start, drive it, Quit).
#include <QStringList>

#include <memory>

#include "platform/framework/gui/CPlatformNotices.h"

class IMeasToolWindows;

namespace mirelda {

class CMainFrame;
class CMireldaApp;
class CMireldaDoc;

class CMireldaProgram {
public:
    CMireldaProgram();
    ~CMireldaProgram();
    CMireldaProgram(const CMireldaProgram&) = delete;
    CMireldaProgram& operator=(const CMireldaProgram&) = delete;

    // The whole run: start-up, the event loop, the exit steps; the exit status.
    int Run(const QStringList& arguments);
    // Start-up only; false when the program ends at once (another copy runs, a
    // registration switch, a file that could not be opened).
    bool Start(const QStringList& arguments);
    // Closes the main window as the user would (the save question first) and runs the
    // exit steps; the exit status (a job's outcome among it), or -1 when the close was
    // refused.
    int Quit();

    CMireldaApp& App() const { return *m_pApp; }
    CMainFrame* Frame() const;
    CMireldaDoc* Document() const;
    IMeasToolWindows* Windows() const { return m_pWindows.get(); }

private:
    const CPlatformNotices m_notices;
    std::shared_ptr<IMeasToolWindows> m_pWindows;
    std::shared_ptr<IMeasToolWindows> m_pPreviousWindows;
    std::unique_ptr<CMireldaApp> m_pApp;
    bool m_bStarted = false;
    bool m_bExited = false;
};

} // namespace mirelda
