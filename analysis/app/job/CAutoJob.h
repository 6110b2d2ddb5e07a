#pragma once
// The unattended analysis job ("/AUTO:<job file>"): the job's settings and report
// defaults, File > New, the imports, File > Save under the job's project file, the
// spreadsheet export to that path + ".xls" (saved as .xlsx) and the close. Run once by
// the main frame after start-up; the pauses go through an IJobSleeper.
//
// A job file that cannot be read, has a line that gives no value or names a key or
// section it does not know (CJobFile::CheckNames), names no project file or gives a value
// that is not read whole or that a project cannot hold (CAutoJobValues::Refusal) is
// refused before anything is made or written. A project
// file that was not written completely fails the job; the export and the close still
// follow. A comparison project is saved and not exported, which the job says. The outcome
// stays with the application for the exit status.
#include <QString>

class CCmdTarget;
class CVantoraApp;
class IAutoJobHost;
class IJobSleeper;

class CAutoJob {
public:
    static constexpr int kPauseMs = 2000;

    // Commands go to pCommandTarget (the main frame; the application when nullptr).
    // pHost may be nullptr: then nothing is selected or closed, and the job imports its
    // files into its project itself (CJobImport).
    CAutoJob(CVantoraApp& app, IAutoJobHost* pHost, IJobSleeper& sleeper, CCmdTarget* pCommandTarget = nullptr);

    // Runs the job of app.AutoFile(); returns 0.
    int Run();

    // The export's target: the project file's path with ".xls" appended.
    static QString ExportTarget(const QString& sSaveFile);
    // The job's project file as a path of this system: '\' read as '/', and an existing
    // folder found without regard to case; "" for a name that is blank.
    static QString SavePath(const QString& sSaveFile);

private:
    void sendCommand(unsigned int nID);
    // Reports why the job does not run, marks it refused and closes.
    int refuse(const QString& sMessage);

    CVantoraApp& m_app;
    IAutoJobHost* m_pHost;
    IJobSleeper& m_sleeper;
    CCmdTarget* m_pCommandTarget;
};
