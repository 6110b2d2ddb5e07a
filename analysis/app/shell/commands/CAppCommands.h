#pragma once
// The application's commands that act on the whole workspace or on its own data: the
// export of all projects into one workbook (Ctrl+Alt+F8 or Ctrl+Shift+F8), the editors of the calibrated
// reference-source spectra, Tools > Mirelda and Tools > Driftel (the maker's data
// viewer). Register maps them into the application's command map; the object must live
// as long as the application.
#include <QString>

#include "platform/framework/archive/WinTypes.h"

class CCmdUI;
class CVantoraApp;
class IAppCommandUi;
class IProgramLauncher;

class CAppCommands {
public:
    static constexpr UINT ID_EXPORT_ALL_TO_ONE_FILE = 32818;
    static constexpr UINT ID_EDIT_REF_SOURCE_THIRD = 32825;
    static constexpr UINT ID_EDIT_REF_SOURCE_OCTAVE = 32826;
    static constexpr UINT ID_RUN_MIRELDA = 32775;
    static constexpr UINT ID_RUN_DRIFTEL = 32772;

    // The profile entry (section "Settings") that names the data viewer's program.
    static constexpr const char* kViewerEntry = "DataViewer";
    // What the data viewer is given: its data-transfer module and the text "x".
    static constexpr const char* kViewerModule = "driftel";
    // The result code of a failed viewer start in its error report (E_FAIL).
    static constexpr DWORD kViewerStartFailed = 0x80004005u;

    CAppCommands(CVantoraApp& app, IAppCommandUi& ui, IProgramLauncher& launcher);

    void Register();
    // Takes the handlers out of the application's map again.
    void Unregister();

    void OnExportAllToOneFile();
    void OnEditRefSourceThirdOctave();
    void OnEditRefSourceOctave();
    // The two editors only while no project was created or opened since the last reset.
    void OnUpdateRefSourceCommand(CCmdUI* pCmdUI);
    void OnToolsMirelda();
    void OnToolsDriftel();

    // The programs: Mirelda in the application folder; the data viewer as the profile
    // names it, else "Larchview" in the application folder. "" when not found.
    QString MireldaPath() const;
    QString ViewerPath() const;

private:
    QString appDir() const;

    CVantoraApp& m_app;
    IAppCommandUi& m_ui;
    IProgramLauncher& m_launcher;
};
