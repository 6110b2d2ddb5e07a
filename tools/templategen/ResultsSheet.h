#pragma once
// The sheet the export fills: the band table in rows 2 to 32, the A-weighted
// totals in row 33, the report header and the test environment below, and a
// spectrum chart of the sound power beside the table.
#include "TemplateFormats.h"
#include "TemplateInfo.h"

#include <xlsxwriter.h>

extern const char* const kResultsSheetName;

void WriteResultsSheet(lxw_workbook* workbook, lxw_worksheet* sheet, const TemplateInfo& info,
                       const TemplateFormats& formats);

// "=Results!$E$2:$E$32": a column of the band rows, for charts and formulas.
std::string BandRange(const TemplateInfo& info, char column);
