#pragma once
// The one way files reach a project: File > Import, drops and pastes on the workspace
// tree and the unattended job hand over a list of paths. Each path goes by its ending
// to its reader, into the project of the item selected in the tree; at the end that
// project is recalculated once. Widget-free: the tree comes in through
// IImportSelection, the Measurement Assignment dialog through IMeasAssignPrompt.
//
//     CImportDispatcher dispatcher(workspace, settings, treeSelection, &assignDialog);
//     dispatcher.ImportFiles(paths);
#include <QList>
#include <QString>
#include <QStringList>

#include "analysis/app/import/CImportContext.h"
#include "analysis/app/import/CCtrlDataFile.h"

struct CAppSettings;
class CWorkspace;
class IImportSelection;
class IMeasAssignPrompt;

class CImportDispatcher {
public:
    // A project file's projects join the workspace; the readers take the settings.
    CImportDispatcher(CWorkspace& workspace, CAppSettings& settings, IImportSelection& selection,
                      IMeasAssignPrompt* pPrompt = nullptr);

    // Failure messages show this icon (information unless changed).
    void SetFailureIcon(UINT nIcon) { m_context.SetFailureIcon(nIcon); }

    // Imports the paths in order, each with all its questions before the next, then
    // recalculates the selected project. 0, or -1 when no project is selected then.
    int ImportFiles(const QStringList& paths);
    // The same; aTargetLists[i], when it is a list id, stands for the selected table
    // node while paths[i] is read (the job names what its files hold).
    int ImportFiles(const QStringList& paths, const QList<int>& aTargetLists);

    // The ending that decides a path's reader: its last four characters, lower-cased.
    static QString Ending(const QString& sPath);

private:
    void importPath(const QString& sPath);
    void importCtrlData(const QString& sPath, CCtrlDataFile::Kind kind);
    void nameProject(const QString& sPath);

    CWorkspace& m_workspace;
    CImportContext m_context;
};
