/*
 * Creates one workbook file from a TemplateInfo: it sets the properties and formats, adds the
 * sheets, has each sheet filled by its own writer, and closes the workbook. Failures to create or
 * save the file come back as text.
 */
#include "TemplateWriter.h"

#include "ResultsSheet.h"
#include "SideSheets.h"
#include "TemplateFormats.h"

#include <xlsxwriter.h>

std::string WriteTemplate(const TemplateInfo& info, const std::string& folder)
{
    const std::string path = folder + "/" + info.m_sFileName;
    lxw_workbook* workbook = workbook_new(path.c_str());
    if (!workbook)
        return "cannot create " + path;

    const std::string title = "Export template " + info.StandardName() + ", " + info.ScaleName();
    lxw_doc_properties properties = {};
    properties.title = const_cast<char*>(title.c_str());
    properties.author = const_cast<char*>("Vantora");
    properties.created = 1704067200; // fixed, so every build writes the same files
    workbook_set_properties(workbook, &properties);

    const TemplateFormats formats = TemplateFormats::Create(workbook);
    // Sheets appear in the order they are added, and ResultsSheet relies on it: with both optional
    // sheets present, the results are sheet 5.
    lxw_worksheet* report = workbook_add_worksheet(workbook, "Report");
    lxw_worksheet* information = workbook_add_worksheet(workbook, "Information");
    lxw_chartsheet* spectrum = info.HasSpectrumSheet() ? workbook_add_chartsheet(workbook, "Spectrum") : nullptr;
    lxw_worksheet* environment = info.HasEnvironmentSheet() ? workbook_add_worksheet(workbook, "Environment") : nullptr;
    lxw_worksheet* results = workbook_add_worksheet(workbook, kResultsSheetName);

    WriteReportSheet(report, info, formats);
    WriteInformationSheet(information, info, formats);
    if (spectrum)
        WriteSpectrumSheet(workbook, spectrum, info);
    if (environment)
        WriteEnvironmentSheet(environment, info, formats);
    WriteResultsSheet(workbook, results, info, formats);
    worksheet_activate(report);

    // Closing is what writes the file, and it also frees the workbook with its sheets and formats,
    // even on failure, so none of those pointers may be used afterwards.
    const lxw_error result = workbook_close(workbook);
    if (result != LXW_NO_ERROR)
        return "cannot write " + path + ": " + lxw_strerror(result);
    return {};
}
