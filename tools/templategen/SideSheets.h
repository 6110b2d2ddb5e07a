#pragma once
// The sheets around the results: a report page and an environment page that
// read the results through formulas, a page describing the template, and a
// chart sheet of the spectrum.
#include "TemplateFormats.h"
#include "TemplateInfo.h"

#include <xlsxwriter.h>

void WriteReportSheet(lxw_worksheet* sheet, const TemplateInfo& info, const TemplateFormats& formats);
void WriteInformationSheet(lxw_worksheet* sheet, const TemplateInfo& info, const TemplateFormats& formats);
void WriteEnvironmentSheet(lxw_worksheet* sheet, const TemplateInfo& info, const TemplateFormats& formats);
void WriteSpectrumSheet(lxw_workbook* workbook, lxw_chartsheet* sheet, const TemplateInfo& info);
