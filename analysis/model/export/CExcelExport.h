#pragma once
// Exports one project into a spreadsheet built from its template: opens the template,
// selects the sheet of the results, fills it (CExportCellMap) and saves the workbook
// as .xlsx, says where in the status line; then, when the settings ask for it, opens the
// saved file in its program, with an information box when none opens it.
// Every question and dialog goes through the prompt service, IFileDialogs and
// IFileLauncher, so no path needs a display. A short-lived object of one export.
#include <QString>

#include "analysis/model/document/ProjectCodes.h"
#include "analysis/model/export/CExportCellMap.h"
#include "analysis/model/export/CQelXlsxWriter.h"
#include "analysis/model/document/CReportInfo.h"

class CVantoraDoc;

class CExcelExport {
public:
    CExcelExport();
    ~CExcelExport();
    CExcelExport(const CExcelExport&) = delete;
    CExcelExport& operator=(const CExcelExport&) = delete;

    // True when the workbook was saved. An empty sTarget asks for the target in the
    // save dialog; a given one is used without a question (an existing file is
    // replaced), with ".xls" or a missing extension made ".xlsx". An empty sTemplate
    // takes the project's template from the template folder. nSheet is 1-based.
    // Failures are reported here; a cancelled dialog or a refused question ends
    // silently. Either way nothing is written then.
    bool Export(CVantoraDoc* pDoc, const QString& sTarget, const QString& sTemplate, int nSheet);
    // Fills the selected sheet of the opened template.
    void WriteResults(CVantoraDoc* pDoc);

    // The sheet of the results in the templates of the project commands: 3 for the
    // standard codes 4 to 9, else 4 for free field (method 2), else 5.
    static int ResultsSheet(StandardCode::Code nStandard, EnvCorrMethod::Code nEnvCorrType);
    // The project's name with each of \ / : * ? " < > | and every control character
    // made a blank, and ".xlsx" appended.
    static QString ProposedFileName(const QString& sProjectName);
    // The string-table id of the template of a standard, band scale (1 octave, else
    // 1/3 octave) and environmental-correction method; 0 when the table has none.
    static UINT TemplateStringId(StandardCode::Code nStandard, BandScale::Code nFilter, EnvCorrMethod::Code nEnvCorrType);
    // Its name ("ISO3744_1_3_Absorption.xls"); empty when there is none.
    static QString TemplateName(StandardCode::Code nStandard, BandScale::Code nFilter, EnvCorrMethod::Code nEnvCorrType);
    // A stored template name as the export uses it: unchanged when it contains ".xlsx"
    // in any case; otherwise lower case with ".xls" made ".xlsx".
    static QString UpgradeTemplateName(const QString& sStored);
    // A target with the extension of the workbook saved: ".xls" becomes ".xlsx", a
    // name without ".xlsx" gets it appended.
    static QString XlsxTarget(const QString& sTarget);
    // The template file of the template folder, found without regard to case; the
    // composed path when there is no such file.
    static QString TemplatePath(const QString& sTemplateDir, const QString& sTemplateName);

    CExportCellMap::CellTable m_aCellPos;
    CReportInfo m_ReportInfo{true};
    CQelXlsxWriter m_Writer;

private:
    bool askTarget(const QString& sProjectName, QString* pPath) const;
    bool openTemplate(QString* pPath);
};
