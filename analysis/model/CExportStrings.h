#pragma once
// String-table ids of the spreadsheet export: dialogs, messages, the verdict and
// report texts of the template cells, and the template file names.
#include "platform/framework/WinTypes.h"

struct CExportStrings {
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

    // Verdicts and remarks.
    static constexpr UINT IDS_BGN_TOO_HIGH = 210;     // "Background noise too high"
    static constexpr UINT IDS_BGN_CORRECTION = 211;   // "Correction for Background noise"
    static constexpr UINT IDS_TOO_HIGH = 300;         // "too high"
    static constexpr UINT IDS_NOT_APPLICABLE = 339;   // " too high. Standard is not applicable"
    static constexpr UINT IDS_ADD_POSITIONS = 365;    // "Additional microphone positions shall be used"
    static constexpr UINT IDS_FEW_POINTS = 366;       // "Insufficient measurement points"
    static constexpr UINT IDS_FAILED = 367;           // "Failed: "
    static constexpr UINT IDS_POINTS = 368;           // "Points"
    static constexpr UINT IDS_MIC_POSITIONS = 370;    // "Microphone positions"
    static constexpr UINT IDS_K2_TOO_HIGH = 380;      // "K2 too high"

    // Measurement surface.
    static constexpr UINT IDS_PARALLELPIPED = 306;
    static constexpr UINT IDS_HEMISPHERE = 307;
    static constexpr UINT IDS_HEMISPHERE_2 = 308;
    static constexpr UINT IDS_HEMISPHERE_4 = 309;
    static constexpr UINT IDS_CYLINDER = 310;
    static constexpr UINT IDS_CYLINDER_2 = 311;
    static constexpr UINT IDS_CYLINDER_4 = 312;
    static constexpr UINT IDS_RADIUS = 313;           // "Radius:"
    static constexpr UINT IDS_DISTANCE = 314;         // "Distance: "
    static constexpr UINT IDS_L1 = 354;               // "L1 (Length): ", then L2, L3
    static constexpr UINT IDS_PLANES_1 = 358;         // " 1 reflecting plane", then 2, 3
    static constexpr UINT IDS_HEIGHT = 362;           // "Height: "

    // Adds the texts to the string table (English); repeated calls do nothing.
    static void Register();
};
