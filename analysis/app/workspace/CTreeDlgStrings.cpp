/*
 * Fills the shared string table with the English texts of the workspace tree, which LoadString
 * then finds by id. CTreeDlg calls Register() in its constructor and again in AddProject, before
 * it loads any text.
 */
#include "analysis/app/workspace/CTreeDlgStrings.h"

#include <mutex>

#include "platform/framework/strings/CStringTable.h"

void CTreeDlgStrings::Register()
{
    static std::once_flag once;
    // call_once lets the repeated calls pass without registering again, also when they come from
    // several threads at once.
    std::call_once(once, [] {
        // The two delete questions hold a %s for the name of what is deleted. The import filter is
        // a row of label and pattern pairs split by '|' and closed by '||', with the patterns
        // inside a pair split by ';'.
        CStringTable::Register({
            {IDS_WORKSTATION, "Workstation"},
            {IDS_MULTIPLOT, "Multiplot"},
            {IDS_MEASUREMENT_DATA, "Measurement data"},
            {IDS_SETTINGS, "Settings"},
            {IDS_RESULTS, "Results"},
            {IDS_TEST_REPORT, "Test report"},
            {IDS_RESULT_TABLE, "Result table"},
            {IDS_RESULT_CHART, "Result chart"},
            {IDS_SURFACE_DATA, "Surface data"},
            {IDS_REFERENCE_SOURCE, "Reference source"},
            {IDS_BACKGROUND_NOISE, "Background noise"},
            {IDS_REVERBERATION, "Reverberation"},
            {IDS_PROJECT, "Project"},
            {IDS_DELETE_MEAS_CAPTION, "Confirm Measurement Delete"},
            {IDS_DELETE_MEAS_QUESTION, "Are you sure you want to delete the '%s' measurement?"},
            {IDS_DELETE_PROJECT_CAPTION, "Confirm Project Delete"},
            {IDS_DELETE_PROJECT_QUESTION, "Are you sure you want to delete the project\n'%s'?"},
            {IDS_IMPORT_FILTER, "Quellmark Files (.qzk;.qzr;.sdf;.mqd;.vqa)|*.qzk;*.qzr;*.sdf;*.mqd;*.vqa|"
                                "All Files (*.*)|*.*||"},
            {IDS_K1_TABLE, "K1 - Background noise correction table"},
            {IDS_IMPORT_TITLE, "Import Measurement Data"},
            {IDS_DI_TABLE, "DI - Directivity index table"},
            {IDS_K2_TABLE, "K2 - Environmental correction table"},
            {IDS_DIA_TABLE, "DI* - Apparent Directivity index table"},
            {IDS_K1RSS_TABLE, "K1(RSS) - Background noise correction table"},
            {IDS_MY_WORKSPACE, "My Workspace"},
        });
    });
}
