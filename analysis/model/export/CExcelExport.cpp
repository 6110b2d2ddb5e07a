#include "analysis/model/export/CExcelExport.h"

#include <QDir>
#include <QFileInfo>

#include "analysis/model/export/CExportStrings.h"
#include "analysis/model/document/CVantoraDoc.h"
#include "analysis/model/appcontext/IAppContext.h"
#include "analysis/model/appcontext/IFileDialogs.h"
#include "analysis/model/appcontext/IFileLauncher.h"
#include "platform/framework/files/CFileException.h"
#include "platform/framework/files/CPathName.h"
#include "platform/framework/prompts/CPromptService.h"
#include "platform/framework/strings/CStringTable.h"

namespace {

// The cells of the map go to the opened workbook.
class CWriterCells : public IExportCells {
public:
    explicit CWriterCells(CQelXlsxWriter& writer) : m_writer(writer) {}
    void WriteNumber(int nRow, int nColumn, double dValue) override { m_writer.WriteNumber(nRow, nColumn, dValue); }
    void WriteString(int nRow, int nColumn, const QString& sText) override { m_writer.WriteString(nRow, nColumn, sText); }

private:
    CQelXlsxWriter& m_writer;
};

// Why the workbook could not be saved at path, as a sentence; error is the writer's own.
QString saveFailureCause(const QString& path, const QString& error)
{
    const QFileInfo target(path);
    if (target.isDir())
        return CFileException(CFileException::isFolder, path).GetErrorMessage();
    return error;
}

// "Report!B5, Report!B6", the first twenty and how many more.
QString CellList(const QStringList& cells)
{
    const int kShown = 20;
    QString list = QStringList(cells.mid(0, kShown)).join(QStringLiteral(", "));
    if (cells.size() > kShown)
        list += QStringLiteral(" and %1 more").arg(cells.size() - kShown);
    return list;
}

const CAppSettings& settings()
{
    static const CAppSettings defaults;
    const IAppContext* app = GetAppContext();
    return app ? app->GetSettings() : defaults;
}

} // namespace

CExcelExport::CExcelExport() : m_aCellPos(CExportCellMap::TemplateCells())
{
    CExportStrings::Register();
}

CExcelExport::~CExcelExport() = default;

bool CExcelExport::Export(CVantoraDoc* pDoc, const QString& sTarget, const QString& sTemplate, int nSheet)
{
    if (!pDoc)
        return false;
    m_ReportInfo = pDoc->m_ReportInfo;
    // Projects from before the .xlsx templates keep the new name; not a change to save for.
    const QString sTemplateName = UpgradeTemplateName(pDoc->m_ReportInfo.m_sTemplate);
    pDoc->m_ReportInfo.m_sTemplate = sTemplateName;

    QString sTargetPath;
    if (sTarget.isEmpty()) {
        if (!askTarget(pDoc->m_sProjectName, &sTargetPath))
            return false;
    } else {
        sTargetPath = XlsxTarget(sTarget);
    }

    QString sTemplatePath = sTemplate.isEmpty() ? TemplatePath(settings().m_sTemplateDir, sTemplateName) : sTemplate;
    if (!openTemplate(&sTemplatePath))
        return false;
    if (!m_Writer.SelectSheet(nSheet)) {
        AfxMessageBox(CStringTable::Format(CExportStrings::IDS_NO_SHEET, nSheet, sTemplatePath), MB_OK | MB_ICONERROR);
        return false;
    }
    WriteResults(pDoc);
    if (!m_Writer.Save(sTargetPath)) {
        // The user (or a job's log) learns why, not only that: a read-only folder, a full
        // disk and a folder in the way each ask for something else.
        AfxMessageBox(CStringTable::Format(CExportStrings::IDS_NOT_SAVED, sTargetPath) + QLatin1Char('\n')
                          + saveFailureCause(sTargetPath, m_Writer.GetLastError()),
                      MB_OK | MB_ICONERROR);
        return false;
    }
    const QString sShown = QDir::toNativeSeparators(sTargetPath);
    if (IAppContext* app = GetAppContext())
        app->SetStatusText(CStringTable::Format(CExportStrings::IDS_EXPORTED, sShown));
    // A template of the user's own may hold formulas the export cannot work out: those
    // cells show nothing in a program that does not recalculate on opening, so say which.
    const QStringList uncalculated = m_Writer.GetUncalculatedCells();
    if (!uncalculated.isEmpty())
        AfxMessageBox(CStringTable::Format(CExportStrings::IDS_UNCALCULATED, sShown, CellList(uncalculated)),
                      MB_OK | MB_ICONINFORMATION);
    if (settings().m_bLaunchExcel) {
        // Information only: the workbook is saved, so a job does not fail on it.
        IFileLauncher* launcher = GetFileLauncher();
        if (!launcher || !launcher->OpenWithAssociatedProgram(sTargetPath))
            AfxMessageBox(CStringTable::Format(CExportStrings::IDS_NOT_OPENED, sShown), MB_OK | MB_ICONINFORMATION);
    }
    return true;
}

void CExcelExport::WriteResults(CVantoraDoc* pDoc)
{
    if (!pDoc)
        return;
    CWriterCells cells(m_Writer);
    CExportCellMap(m_aCellPos, cells).Write(*pDoc, m_ReportInfo, CExportCellMap::OptionsFromApp());
}

bool CExcelExport::askTarget(const QString& sProjectName, QString* pPath) const
{
    IFileDialogs* dialogs = GetFileDialogs();
    if (!dialogs)
        return false;
    CFileDialogRequest request;
    request.m_sDefExt = QStringLiteral("xlsx");
    request.m_sFileName = ProposedFileName(sProjectName);
    request.m_sFilter = LoadString(CExportStrings::IDS_EXCEL_FILTER);
    request.m_sTitle = LoadString(CExportStrings::IDS_EXPORT_TITLE);
    request.m_bHideReadOnly = true;
    request.m_bOverwritePrompt = true;
    QString sChosen;
    if (!dialogs->GetSaveFileName(request, &sChosen) || sChosen.isEmpty())
        return false;

    // The dialog asked about the name typed; ask again when another file is written.
    const QString sPath = XlsxTarget(sChosen);
    if (sPath != sChosen && QFileInfo::exists(sPath)
        && AfxMessageBox(CStringTable::Format(CExportStrings::IDS_REPLACE_FILE, sPath),
                         MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
        return false;
    *pPath = sPath;
    return true;
}

bool CExcelExport::openTemplate(QString* pPath)
{
    for (;;) {
        if (m_Writer.Open(*pPath))
            return true;
        // A template that is there but does not open is not told as missing: the writer's
        // reason is shown. Without the workbook library no template opens, so none is
        // browsed for.
        if (m_Writer.LibraryMissing()) {
            AfxMessageBox(CStringTable::Format(CExportStrings::IDS_NO_WORKBOOK_LIBRARY, m_Writer.GetLastError()),
                          MB_OK | MB_ICONERROR);
            return false;
        }
        const QString sQuestion = QFileInfo(*pPath).isFile()
                                      ? CStringTable::Format(CExportStrings::IDS_TEMPLATE_UNREADABLE, *pPath,
                                                             m_Writer.GetLastError())
                                      : CStringTable::Format(CExportStrings::IDS_TEMPLATE_MISSING, *pPath);
        // No is the default, so that a job without a user stops here.
        if (AfxMessageBox(sQuestion, MB_YESNO | MB_ICONERROR | MB_DEFBUTTON2) != IDYES)
            return false;
        IFileDialogs* dialogs = GetFileDialogs();
        if (!dialogs)
            return false;
        CFileDialogRequest request;
        request.m_sDefExt = QStringLiteral("xlsx"); // the writer opens .xlsx workbooks only
        request.m_sFileName = *pPath;
        request.m_sFilter = LoadString(CExportStrings::IDS_EXCEL_FILTER);
        request.m_sTitle = LoadString(CExportStrings::IDS_BROWSE_TEMPLATE);
        request.m_bHideReadOnly = true;
        QString sChosen;
        if (!dialogs->GetOpenFileName(request, &sChosen) || sChosen.isEmpty())
            return false;
        *pPath = sChosen;
    }
}

int CExcelExport::ResultsSheet(StandardCode::Code nStandard, EnvCorrMethod::Code nEnvCorrType)
{
    if (!StandardCode::ResultsByMethod(nStandard))
        return 3;
    return nEnvCorrType == EnvCorrMethod::FreeField ? 4 : 5;
}

QString CExcelExport::ProposedFileName(const QString& sProjectName)
{
    static const QString kForbidden = QStringLiteral("\\/:*?\"<>|");
    QString sName = sProjectName;
    for (QChar& ch : sName)
        if (kForbidden.contains(ch) || ch.unicode() < 0x20 || ch.unicode() == 0x7f)
            ch = QLatin1Char(' ');
    return sName + QStringLiteral(".xlsx");
}

UINT CExcelExport::TemplateStringId(StandardCode::Code nStandard, BandScale::Code nFilter, EnvCorrMethod::Code nEnvCorrType)
{
    const bool bOctave = nFilter == BandScale::Octave;
    // {octave, 1/3 octave} per method 0 (reference source), 1 (absorption), 2 (free field).
    struct Ids {
        UINT octave;
        UINT third;
    };
    auto pick = [bOctave](Ids ids) { return bOctave ? ids.octave : ids.third; };
    auto byMethod = [&](Ids refSource, Ids absorption, Ids freeField) -> UINT {
        switch (nEnvCorrType) {
        case EnvCorrMethod::ReferenceSource: return pick(refSource);
        case EnvCorrMethod::RoomAbsorption: return pick(absorption);
        case EnvCorrMethod::FreeField: return pick(freeField);
        default: return 0;
        }
    };
    switch (nStandard) {
    case StandardCode::Iso3744_1994: return byMethod({193, 192}, {189, 188}, {191, 190});
    case StandardCode::Iso3744_2010: return byMethod({187, 186}, {183, 182}, {185, 184});
    case StandardCode::Iso3746_1995: return byMethod({207, 206}, {203, 202}, {205, 204});
    case StandardCode::Iso3746_2010: return byMethod({201, 200}, {197, 196}, {199, 198});
    case StandardCode::Iso3741_2010:
        return nEnvCorrType == EnvCorrMethod::ReferenceSource ? pick({431, 432}) : pick({429, 430});
    case StandardCode::Iso3745: return pick({195, 194});
    case StandardCode::Iso3743_1_2010: return pick({397, 398});
    case StandardCode::Iso3743_1_1994: return pick({395, 396});
    case StandardCode::Iso3747_2000: return pick({438, 439});
    case StandardCode::Iso3747_2010: return pick({445, 446});
    default: return 0;
    }
}

QString CExcelExport::TemplateName(StandardCode::Code nStandard, BandScale::Code nFilter, EnvCorrMethod::Code nEnvCorrType)
{
    CExportStrings::Register();
    const UINT nId = TemplateStringId(nStandard, nFilter, nEnvCorrType);
    return nId ? LoadString(nId) : QString();
}

QString CExcelExport::UpgradeTemplateName(const QString& sStored)
{
    if (sStored.contains(QLatin1String(".xlsx"), Qt::CaseInsensitive))
        return sStored;
    return sStored.toLower().replace(QLatin1String(".xls"), QLatin1String(".xlsx"));
}

QString CExcelExport::XlsxTarget(const QString& sTarget)
{
    if (sTarget.endsWith(QLatin1String(".xlsx"), Qt::CaseInsensitive))
        return sTarget;
    if (sTarget.endsWith(QLatin1String(".xls"), Qt::CaseInsensitive))
        return sTarget.left(sTarget.size() - 4) + QStringLiteral(".xlsx");
    return sTarget + QStringLiteral(".xlsx");
}

QString CExcelExport::TemplatePath(const QString& sTemplateDir, const QString& sTemplateName)
{
    // The name comes from a project file: it names a file of the folder, never a path.
    const QString sPath = sTemplateDir + QLatin1Char('/') + CPathName::FileName(sTemplateName);
    const QString sFound = CPathName::Resolve(sPath);
    return sFound.isEmpty() ? sPath : sFound;
}
