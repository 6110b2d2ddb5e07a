/*
 * Fills the string table with the English texts of the spreadsheet export, which LoadString then
 * finds by id. Register has to run before the first such lookup. Message texts carry printf-style
 * placeholders, so a changed text must keep their number, type and order: the missing-sheet
 * message takes the sheet number first and the path second. The template file names are listed
 * under plain numbers, one id for each combination of standard, method and band width.
 */
#include "analysis/model/export/CExportStrings.h"

#include <mutex>

#include "platform/framework/strings/CStringTable.h"

void CExportStrings::Register()
{
    // The export also uses texts that are not in the table below, such as IDS_FAILED and
    // IDS_POINTS. They come from the shared tables, so these two calls are needed as well.
    CSurfaceStrings::Register();
    CVerdictStrings::Register();
    // The flag is shared by all callers in the process. If two threads arrive together, one adds
    // the texts and the other waits until they are there.
    static std::once_flag once;
    std::call_once(once, [] {
        // The order within a pair of template names is not the same throughout: from 182 to 207
        // the 1_3 file has the lower id, from 395 on the 1_1 file has it. Code that works out an
        // id from the band width has to allow for both.
        CStringTable::Register({
            {IDS_EXCEL_FILTER, "MS-Excel files (*.xlsx)|*.xlsx|All files (*.*)|*.*|"},
            {IDS_EXPORT_TITLE, "Export Results to MS-Excel"},
            {IDS_TEMPLATE_MISSING, "The template file could not be found:\n%s\nDo you want to browse for it?"},
            {IDS_BROWSE_TEMPLATE, "Browse for Template File"},
            {IDS_NOT_SAVED, "The following file could not be saved:\n%s"},
            {IDS_FILE_EXISTS, "This folder already contains a file named"},
            {IDS_REPLACE_ALL, "Would you like to replace this and all following existing files?"},
            {IDS_NO_SHEET, "The template file has no sheet %d to take the results:\n%s"},
            {IDS_REPLACE_FILE, "The results are saved as\n%s\nThis file already exists. Do you want to replace it?"},
            {IDS_EXPORTED, "Results exported to %s"},
            {IDS_NOT_OPENED, "The results were saved as\n%s\nbut the file could not be opened: no program is set up to open this type of file."},
            {IDS_UNCALCULATED, "The results were saved as\n%s\nbut the export cannot work out the formulas of these cells of the template, so they show no value until the spreadsheet program recalculates the workbook:\n%s"},
            {IDS_TEMPLATE_UNREADABLE, "The template file could not be opened:\n%s\n%s\nDo you want to browse for another?"},
            {IDS_NO_WORKBOOK_LIBRARY, "The results cannot be exported: no workbook can be opened.\n%s"},
            {IDS_BGN_CORRECTION, "Correction for Background noise"},
            {IDS_K2_TOO_HIGH, "K2 too high"},
            // Template names, octave and 1/3 octave.
            {182, "ISO3744_1_3_Absorption.xls"},
            {183, "ISO3744_1_1_Absorption.xls"},
            {184, "ISO3744_1_3_Freefield.xls"},
            {185, "ISO3744_1_1_Freefield.xls"},
            {186, "ISO3744_1_3_RefSource.xls"},
            {187, "ISO3744_1_1_RefSource.xls"},
            {188, "ISO3744_94_1_3_Absorption.xls"},
            {189, "ISO3744_94_1_1_Absorption.xls"},
            {190, "ISO3744_94_1_3_Freefield.xls"},
            {191, "ISO3744_94_1_1_Freefield.xls"},
            {192, "ISO3744_94_1_3_RefSource.xls"},
            {193, "ISO3744_94_1_1_RefSource.xls"},
            {194, "ISO3745_1_3.xls"},
            {195, "ISO3745_1_1.xls"},
            {196, "ISO3746_1_3_Absorption.xls"},
            {197, "ISO3746_1_1_Absorption.xls"},
            {198, "ISO3746_1_3_Freefield.xls"},
            {199, "ISO3746_1_1_Freefield.xls"},
            {200, "ISO3746_1_3_RefSource.xls"},
            {201, "ISO3746_1_1_RefSource.xls"},
            {202, "ISO3746_95_1_3_Absorption.xls"},
            {203, "ISO3746_95_1_1_Absorption.xls"},
            {204, "ISO3746_95_1_3_Freefield.xls"},
            {205, "ISO3746_95_1_1_Freefield.xls"},
            {206, "ISO3746_95_1_3_RefSource.xls"},
            {207, "ISO3746_95_1_1_RefSource.xls"},
            {395, "ISO3743-1_94_1_1.xls"},
            {396, "ISO3743-1_94_1_3.xls"},
            {397, "ISO3743-1_1_1.xls"},
            {398, "ISO3743-1_1_3.xls"},
            {429, "ISO3741_Direct_1_1.xls"},
            {430, "ISO3741_Direct_1_3.xls"},
            {431, "ISO3741_Comp_1_1.xls"},
            {432, "ISO3741_Comp_1_3.xls"},
            {438, "ISO3747_2000_1_1.xls"},
            {439, "ISO3747_2000_1_3.xls"},
            {445, "ISO3747_2010_1_1.xls"},
            {446, "ISO3747_2010_1_3.xls"},
        });
    });
}
