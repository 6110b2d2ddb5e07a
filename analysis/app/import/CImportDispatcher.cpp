/*
 * Picks a reader for each path by its ending and runs the paths one after another through one
 * shared CImportContext. Control-program files are first read whole into a list of channels and
 * then added to the project, so a failed read leaves the project as it was. Failures are shown as
 * they occur and do not stop the loop.
 */
#include "analysis/app/import/CImportDispatcher.h"

#include "analysis/app/import/CCtrlDataImport.h"
#include "analysis/app/import/CQelFileImport.h"
#include "analysis/app/import/IImportSelection.h"
#include "analysis/app/import/ImportStrings.h"
#include "analysis/app/workspace/core/CWorkspace.h"
#include "analysis/model/document/CVantoraDoc.h"
#include "platform/framework/files/CPathName.h"
#include "platform/framework/prompts/CPromptService.h"
#include "platform/framework/strings/CStringTable.h"
#include "platform/meastool/CBlockPool.h"

CImportDispatcher::CImportDispatcher(CWorkspace& workspace, CAppSettings& settings, IImportSelection& selection,
                                     IMeasAssignPrompt* pPrompt)
    : m_workspace(workspace), m_context(settings, selection, pPrompt)
{
    ImportStrings::Register();
}

// "List.MQD" gives ".mqd"; an ending of four letters comes without its dot ("json") and so matches
// no reader.
QString CImportDispatcher::Ending(const QString& sPath) { return sPath.right(4).toLower(); }

int CImportDispatcher::ImportFiles(const QStringList& paths) { return ImportFiles(paths, {}); }

int CImportDispatcher::ImportFiles(const QStringList& paths, const QList<int>& aTargetLists)
{
    for (qsizetype i = 0; i < paths.size(); ++i) {
        // A list shorter than paths yields 0 for the rest, which leaves the choice to the
        // selection; the overload without lists relies on this.
        m_context.SetTargetList(aTargetLists.value(i, 0));
        importPath(paths[i]);
    }
    // The context outlives this call, so the last file's list must not stay in force.
    m_context.SetTargetList(0);

    // Asked for after the loop, so the project recalculated is the one selected by then. The
    // result tells nothing of files that failed.
    CVantoraDoc* doc = m_context.Project();
    if (!doc)
        return -1;
    doc->Recalc(CVantoraDoc::HINT_ALL);
    return 0;
}

void CImportDispatcher::importPath(const QString& sPath)
{
    const QString ending = Ending(sPath);
    if (ending == QLatin1String(".qzr")) {
        CQelFileImport(m_context).ImportAnalyserFile(sPath);
    } else if (ending == QLatin1String(".qzk")) {
        CQelFileImport(m_context).ImportMeasurementFile(sPath);
    } else if (ending == QLatin1String(".sdf")) {
        CQelFileImport(m_context).ImportSdfFile(sPath);
    } else if (ending == QLatin1String(".tmp")) {
        importCtrlData(sPath, CCtrlDataFile::kindDragDrop);
    } else if (ending == QLatin1String(".mqd")) {
        importCtrlData(sPath, CCtrlDataFile::kindMireldaDocument);
    } else if (ending == QLatin1String(".vqa")) {
        m_workspace.ImportProjectFile(sPath);
    } else {
        m_context.ReportFailure(LoadString(ImportStrings::IDS_UNKNOWN_EXTENSION) + QLatin1Char('\n') + sPath);
    }
}

void CImportDispatcher::importCtrlData(const QString& sPath, CCtrlDataFile::Kind kind)
{
    // One object must serve both steps: it keeps the counts of what TakeChannels skipped until
    // AddChannels reports them.
    CCtrlDataImport import(m_context);
    CCtrlDataImport::Channels channels;
    QString sError;
    // A file that cannot be read whole adds nothing and names no project.
    const bool read = CCtrlDataFile::ReadEach(
        sPath, kind, [&](QMeasCtrlData& data) { import.TakeChannels(data, channels); }, &sError);
    if (!read) {
        // Emptied before the trim, so that the list's nodes are out of use when the pool gives
        // memory back.
        channels.clear();
        CBlockPool::TrimAll();
        AfxMessageBox(sError, MB_OK | MB_ICONERROR);
        return;
    }
    const int result = import.AddChannels(channels, sPath);
    // Read for this import only: the memory goes back now.
    channels.clear();
    CBlockPool::TrimAll();
    // A single data set left out makes result -1, and the project then keeps its name.
    if (kind == CCtrlDataFile::kindMireldaDocument && result == 0)
        nameProject(sPath);
}

void CImportDispatcher::nameProject(const QString& sPath)
{
    CVantoraDoc* doc = m_context.Project();
    if (!doc)
        return;
    QString name = CPathName::FileName(sPath);
    if (name.isEmpty())
        name = sPath;
    // The name is held in three places, the tree, the project and the report caption, which have
    // to change together.
    m_context.Selection().SetProjectText(doc, name);
    doc->m_sProjectName = name;
    doc->m_ReportInfo.m_sCaption = name;
    m_workspace.SetModified();
}
