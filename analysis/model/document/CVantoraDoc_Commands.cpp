// The project's menu commands: save, frequency range, export and export of all
// projects, and the routing of the workspace tree's commands.
#include <QFileInfo>

#include "analysis/model/export/CExcelExport.h"
#include "analysis/model/export/CExportStrings.h"
#include "analysis/model/document/CVantoraDoc.h"
#include "analysis/model/document/ValueLimits.h"
#include "analysis/model/document/IProjectShell.h"
#include "platform/framework/docview/CCmdUI.h"
#include "platform/framework/prompts/CPromptService.h"
#include "platform/framework/strings/CStringTable.h"

namespace {

// The ids that OnCmdMsg hands to the workspace tree while it has the focus; without the focus they
// fall through to CDocument.
bool isTreeCommand(UINT nID)
{
    return nID == CVantoraDoc::CMD_DELETE_MEASUREMENT || nID == CVantoraDoc::CMD_EDIT_COPY
        || nID == CVantoraDoc::CMD_EDIT_PASTE || nID == CVantoraDoc::CMD_PROPERTIES;
}

// Runs or probes a command of the document; an update sets the enabled state.
bool answer(int nCode, CCmdUI* pCmdUI, bool bEnabled, void (CVantoraDoc::*handler)(), CVantoraDoc* pDoc)
{
    if (nCode == CN_UPDATE_COMMAND_UI) {
        // A probe that brings no CCmdUI has nothing to enable and counts as not handled.
        if (!pCmdUI)
            return false;
        pCmdUI->Enable(bEnabled);
        return true;
    }
    if (nCode == CN_COMMAND)
        (pDoc->*handler)();
    // Any code other than the two above is reported as handled without running the handler.
    return true;
}

// Reads the standard and the correction method from the given project, so an export of several
// projects picks the sheet for each one by its own settings.
int resultsSheet(const CVantoraDoc& doc)
{
    return CExcelExport::ResultsSheet(doc.m_ReportInfo.m_nStandard, doc.m_ReportInfo.m_nEnvCorrType);
}

} // namespace

// Tries three receivers in order: the tree while it has the focus, then the project's own
// commands, then CDocument. The tree's answer is final, even when it is false.
bool CVantoraDoc::OnCmdMsg(UINT nID, int nCode, CCmdUI* pCmdUI)
{
    IProjectShell* shell = GetProjectShell();
    if (isTreeCommand(nID) && shell && shell->TreeHasFocus())
        return shell->RouteToTree(nID, nCode, pCmdUI);

    switch (nID) {
    case CMD_FILE_SAVE:
    case CMD_FILE_SAVE_AS:
        // The framework's default state: enabled, as there is a handler.
        if (nCode == CN_UPDATE_COMMAND_UI)
            break;
        return answer(nCode, pCmdUI, true, nID == CMD_FILE_SAVE ? &CVantoraDoc::OnFileSave : &CVantoraDoc::OnFileSaveAs, this);
    case CMD_FREQ_RANGE:
        return answer(nCode, pCmdUI, true, &CVantoraDoc::OnFreqRange, this);
    case CMD_FILE_EXPORT:
        // The enabled state only answers an update. A CN_COMMAND runs the handler whatever
        // bEnabled says, which is why both export handlers test IsMultiplot again.
        return answer(nCode, pCmdUI, !IsMultiplot(), &CVantoraDoc::OnFileExport, this);
    case CMD_FILE_EXPORT_ALL:
        return answer(nCode, pCmdUI, !IsMultiplot(), &CVantoraDoc::OnFileExportAll, this);
    default:
        break;
    }
    return CDocument::OnCmdMsg(nID, nCode, pCmdUI);
}

void CVantoraDoc::OnFileSave()
{
    if (IProjectShell* shell = GetProjectShell())
        shell->OnFileSave();
}

void CVantoraDoc::OnFileSaveAs()
{
    if (IProjectShell* shell = GetProjectShell())
        shell->OnFileSaveAs();
}

void CVantoraDoc::OnFreqRange()
{
    IProjectShell* shell = GetProjectShell();
    if (!shell)
        return;
    // The dialog works on copies, so Cancel or a refused range leaves the project's own range as
    // it was.
    int nLower = m_ReportInfo.m_nLowerFreq;
    int nUpper = m_ReportInfo.m_nUpperFreq;
    if (!shell->RunFreqRangeDlg(&nLower, &nUpper, m_ReportInfo.m_nFilter))
        return;
    // The steps index the spectra with the range: only a range of the project's scale.
    if (!ValueLimits::HoldsBandRange(GetBandScale(), nLower, nUpper))
        return;
    m_ReportInfo.m_nLowerFreq = nLower;
    m_ReportInfo.m_nUpperFreq = nUpper;
    // HINT_ALL averages all five lists again before the standard's steps run on the new range.
    Recalc(HINT_ALL);
}

void CVantoraDoc::OnFileExport()
{
    if (IsMultiplot())
        return;
    CExcelExport exporter;
    exporter.Export(this, QString(), QString(), resultsSheet(*this));
}

void CVantoraDoc::OnFileExportAll()
{
    if (IsMultiplot())
        return;
    CExportStrings::Register();
    IProjectShell* shell = GetProjectShell();
    // Without a shell the list holds this project alone.
    const QList<CVantoraDoc*> projects = shell ? shell->GetProjects() : QList<CVantoraDoc*>{this};
    // The first project opens the folder dialog, so a null first entry ends the export; later null
    // entries are only skipped.
    if (projects.isEmpty() || !projects.first())
        return;
    QString sFolder;
    if (!projects.first()->BrowseForFolder(LoadString(CExportStrings::IDS_EXPORT_TITLE), &sFolder) || sFolder.isEmpty())
        return;

    bool bAsk = true;
    for (CVantoraDoc* pDoc : projects) {
        // A multiplot project has no results: no file, and no question about one.
        if (!pDoc || pDoc->IsMultiplot())
            continue;
        // The project number goes in front, so projects of the same name but different numbers get
        // different files: number 3 gives "3_" and then the proposed name.
        const QString sName = QString::number(pDoc->m_nProjectNo) + QLatin1Char('_')
                              + CExcelExport::ProposedFileName(pDoc->m_sProjectName);
        const QString sPath = sFolder + QLatin1Char('/') + sName;
        // The question comes at most once. Yes clears bAsk and later files are replaced unasked;
        // No ends the whole run. With projects 1, 2 and 3 and a file present only for 2, No at 2
        // comes after the export of 1 and leaves 3 out.
        if (bAsk && QFileInfo::exists(sPath)) {
            const QString sText = LoadString(CExportStrings::IDS_FILE_EXISTS) + QStringLiteral(" '") + sName
                                  + QStringLiteral("'. ") + LoadString(CExportStrings::IDS_REPLACE_ALL);
            if (AfxMessageBox(sText, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
                return;
            bAsk = false;
        }
        CExcelExport exporter;
        exporter.Export(pDoc, sPath, QString(), resultsSheet(*pDoc));
    }
}
