#include "analysis/app/shell/commands/CAppCommands.h"

#include "analysis/app/shell/application/AppStrings.h"
#include "analysis/app/wizard/CBandRange.h"
#include "analysis/app/shell/application/CVantoraApp.h"
#include "analysis/app/shell/commands/IAppCommandUi.h"
#include "analysis/model/export/CExcelExport.h"
#include "analysis/model/export/CExportStrings.h"
#include "analysis/model/document/CVantoraDoc.h"
#include "analysis/model/appcontext/IFileDialogs.h"
#include "platform/framework/docview/CCmdUI.h"
#include "platform/framework/prompts/CPromptService.h"
#include "platform/framework/strings/CStringTable.h"

CAppCommands::CAppCommands(CVantoraApp& app, IAppCommandUi& ui, IProgramLauncher& launcher)
    : m_app(app), m_ui(ui), m_launcher(launcher)
{
}

void CAppCommands::Register()
{
    m_app.MapCommand(ID_EXPORT_ALL_TO_ONE_FILE, [this] { OnExportAllToOneFile(); });
    m_app.MapCommand(ID_EDIT_REF_SOURCE_THIRD, [this] { OnEditRefSourceThirdOctave(); });
    m_app.MapCommand(ID_EDIT_REF_SOURCE_OCTAVE, [this] { OnEditRefSourceOctave(); });
    for (UINT nID : {ID_EDIT_REF_SOURCE_THIRD, ID_EDIT_REF_SOURCE_OCTAVE})
        m_app.MapUpdate(nID, [this](CCmdUI* pCmdUI) { OnUpdateRefSourceCommand(pCmdUI); });
    m_app.MapCommand(ID_RUN_MIRELDA, [this] { OnToolsMirelda(); });
    m_app.MapCommand(ID_RUN_DRIFTEL, [this] { OnToolsDriftel(); });
}

void CAppCommands::Unregister()
{
    for (UINT nID : {ID_EXPORT_ALL_TO_ONE_FILE, ID_EDIT_REF_SOURCE_THIRD, ID_EDIT_REF_SOURCE_OCTAVE, ID_RUN_MIRELDA,
                     ID_RUN_DRIFTEL})
        m_app.UnmapCommand(nID);
    // The application's own enabling of the two programs stays.
    for (UINT nID : {ID_EDIT_REF_SOURCE_THIRD, ID_EDIT_REF_SOURCE_OCTAVE})
        m_app.UnmapUpdate(nID);
}

void CAppCommands::OnExportAllToOneFile()
{
    CExportStrings::Register();
    IFileDialogs* dialogs = GetFileDialogs();
    if (!dialogs)
        return;
    // A save dialog, so that a new workbook can be named; its default extension is the
    // one of the workbook written and of the filter: with "xls" a name typed without one
    // would be shown as a .xls file that is never written.
    CFileDialogRequest request;
    request.m_sDefExt = QStringLiteral("xlsx");
    request.m_sFilter = LoadString(CExportStrings::IDS_EXCEL_FILTER);
    request.m_sTitle = LoadString(CExportStrings::IDS_EXPORT_TITLE);
    request.m_bHideReadOnly = true;
    request.m_bOverwritePrompt = false;
    QString sChosen;
    if (!dialogs->GetSaveFileName(request, &sChosen) || sChosen.isEmpty())
        return;
    // Template and target are the same file, the one each export really writes.
    const QString sPath = CExcelExport::XlsxTarget(sChosen);

    // The spreadsheet program is not started for every sheet.
    bool& bLaunch = m_app.GetSettings().m_bLaunchExcel;
    const bool bWasOn = bLaunch;
    bLaunch = false;
    QStringList failed;
    int nSheet = 1;
    for (CVantoraDoc* doc : m_app.GetProjects()) {
        CExcelExport exporter;
        if (!exporter.Export(doc, sPath, sPath, nSheet))
            failed.append(doc->m_sProjectName);
        ++nSheet;
    }
    bLaunch = bWasOn;

    // A project that was not exported is named: the summary alone would report a failed
    // export as done.
    if (failed.isEmpty())
        AfxMessageBox(QStringLiteral("All projects exported to: ") + sPath, MB_OK);
    else
        AfxMessageBox(QStringLiteral("Not all projects were exported to: %1\nNot exported: %2").arg(sPath, failed.join(QStringLiteral(", "))),
                      MB_OK | MB_ICONEXCLAMATION);
}

void CAppCommands::OnEditRefSourceThirdOctave()
{
    // No project is open: the bands any project of the scale can have.
    m_ui.EditSpectrum(m_app.GetSettings().m_specCalRefSource, LoadString(IDS_CAL_REF_SOURCE), LoadString(IDS_REFSOURCE_EDIT_TITLE),
                      CBandRange::FirstBand(BandScale::ThirdOctave), CBandRange::LastBand(BandScale::ThirdOctave));
}

void CAppCommands::OnEditRefSourceOctave()
{
    m_ui.EditSpectrum(m_app.GetSettings().m_specCalRefSourceOct, LoadString(IDS_CAL_REF_SOURCE),
                      LoadString(IDS_REFSOURCE_EDIT_TITLE), CBandRange::FirstBand(BandScale::Octave), CBandRange::LastBand(BandScale::Octave));
}

void CAppCommands::OnUpdateRefSourceCommand(CCmdUI* pCmdUI)
{
    if (pCmdUI)
        pCmdUI->Enable(CVantoraDoc::GetProjectCounter() == 0);
}
