#pragma once
// String-table ids of the spreadsheet export: dialogs, messages, the verdict and
// report texts of the template cells, and the template file names (the surface and the
// verdicts shared with the reports in CSurfaceStrings and CVerdictStrings).
#include "analysis/model/resulttexts/CSurfaceStrings.h"
#include "analysis/model/resulttexts/CVerdictStrings.h"
#include "platform/framework/archive/WinTypes.h"

struct CExportStrings : CSurfaceStrings, CVerdictStrings {
    // Dialogs and messages.
    static constexpr UINT IDS_EXCEL_FILTER = 149;     // "MS-Excel files (*.xlsx)|*.xlsx|..."
    static constexpr UINT IDS_EXPORT_TITLE = 213;     // "Export Results to MS-Excel"
    static constexpr UINT IDS_TEMPLATE_MISSING = 250; // "The template file could not be found: ..."
    static constexpr UINT IDS_BROWSE_TEMPLATE = 251;  // "Browse for Template File"
    static constexpr UINT IDS_NOT_SAVED = 252;        // "The following file could not be saved: ..."
    static constexpr UINT IDS_FILE_EXISTS = 406;      // "This folder already contains a file named"
    static constexpr UINT IDS_REPLACE_ALL = 407;      // "Would you like to replace this and all ..."
    static constexpr UINT IDS_NO_SHEET = 2901;        // the template lacks the sheet of the results
    static constexpr UINT IDS_REPLACE_FILE = 2902;    // the file really written exists already
    static constexpr UINT IDS_EXPORTED = 2903;        // status line: where the workbook was saved
    static constexpr UINT IDS_NOT_OPENED = 2904;      // saved, but no program opened it
    static constexpr UINT IDS_UNCALCULATED = 2905;    // saved, but formula cells hold no value
    static constexpr UINT IDS_TEMPLATE_UNREADABLE = 2906; // the template is there but does not open
    static constexpr UINT IDS_NO_WORKBOOK_LIBRARY = 2907; // the workbook library does not load

    // Verdicts of their own.
    static constexpr UINT IDS_BGN_CORRECTION = 211;   // "Correction for Background noise"
    static constexpr UINT IDS_K2_TOO_HIGH = 380;      // "K2 too high"

    // Adds the texts to the string table (English) with the shared ones; repeated calls
    // do nothing.
    static void Register();
};
