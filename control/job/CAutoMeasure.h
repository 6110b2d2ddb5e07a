#pragma once
// The unattended measurement ("/AUTO:<job file>"), run once by the main frame after
// start-up: the job file's set-ups, equipment lines and run switches applied, the empty
// document saved under the job's name, Connect, and when connected a pause of 3000 ms,
// Measurement > Start, 2000 ms, the document saved again, 2000 ms; then the main window
// closes, connected or not. The pauses are timer steps (id kTimerPause).
//
// A job file that is missing, that has a line that gives no value or names a key or
// section it does not know (CJobFile::CheckNames), that gives a value not read whole or
// beyond the set-up's limits (CMeasJobFile::Refusals), or that names no document, is
// refused before anything is connected or written; a section of another's is named as ignored. An existing
// document at the job's path that holds data sets (or cannot be read as a document) is
// first copied to the first unused name of "<path>.bak", "<path>.1.bak",
// "<path>.2.bak", ...; no copy is ever replaced, and a document without
// data sets is not copied. When the copy cannot be written the job is refused and the
// document left as it was. The job has succeeded when the equipment connected, a measured
// data set was stored and the document was saved; the application keeps the outcome
// for the exit status. A document that another program (another job, another login)
// has saved since this job first looked or last saved is not replaced: the job's data
// sets go to a rescue document, which it names, and the job fails.
#include <QString>

#include <memory>

namespace mirelda {

class CMainFrame;
class CMireldaApp;
class IMeasTimers;

class CAutoMeasure {
public:
    static constexpr int kTimerPause = 21;
    static constexpr int kStartPauseMs = 3000;
    static constexpr int kSavePauseMs = 2000;
    static constexpr int kClosePauseMs = 2000;

    enum class Step { NotStarted, BeforeStart, BeforeSave, BeforeClose, Ended };

    CAutoMeasure(CMainFrame& frame, std::unique_ptr<IMeasTimers> timers);
    ~CAutoMeasure();
    CAutoMeasure(const CAutoMeasure&) = delete;
    CAutoMeasure& operator=(const CAutoMeasure&) = delete;

    // The steps up to Connect; the rest follows on the timer.
    void Run();
    Step GetStep() const { return m_step; }
    // The document's path ("" before it was known).
    const QString& SavePath() const { return m_sSavePath; }

    // The backup names of the document at sPath: n 0 is sPath + ".bak", then
    // sPath + ".<n>.bak".
    static QString BackupPath(const QString& sPath, int n);
    // Copies a file at sPath that may hold data sets to the first BackupPath that nothing
    // holds, put there whole; *pBackup is that path, or "" when nothing needed keeping.
    // True also when there is no file. False with the cause; no backup is then made.
    static bool KeepBackup(const QString& sPath, QString* pBackup, QString* pError);

private:
    void onTimer(int id);
    void pauseThen(Step step, int ms);
    void measure();
    bool save();
    // The outcome to the application, then the main window closes.
    void end(bool bRefused);

    CMainFrame& m_Frame;
    CMireldaApp& m_App;
    std::unique_ptr<IMeasTimers> m_pTimers;
    Step m_step = Step::NotStarted;
    QString m_sSavePath;
    bool m_bConnected = false;
    bool m_bStored = false;
    bool m_bSaved = false;
};

} // namespace mirelda
