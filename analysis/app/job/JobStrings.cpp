/*
 * Supplies the message texts of the unattended job to the string table under the ids of
 * JobStrings. Register has to run before a text is looked up by its id.
 */
#include "analysis/app/job/JobStrings.h"

#include <mutex>

#include "platform/framework/strings/CStringTable.h"

void JobStrings::Register()
{
    static std::once_flag once;
    // Repeated calls, also from several threads, register the texts once; a second caller waits
    // until the first is done.
    std::call_once(once, [] {
        // The order of the %s places is part of each text: IDS_JOB_VALUE_REFUSED takes the job
        // file first, then the reason.
        CStringTable::Register({
            {IDS_JOB_NOT_RUN, "The unattended analysis was not run."},
            {IDS_JOB_NO_SAVE_FILE, "The job file %s names no project file to save (\"m_sSaveFile\" in the section "
                                   "\"Settings\").\nThe unattended analysis was not run."},
            {IDS_JOB_NOT_SAVED, "The project file %s was not saved completely; the unattended analysis failed."},
            {IDS_JOB_VALUE_REFUSED, "The job file %s gives a value that a project cannot hold:\n%s.\n"
                                    "The unattended analysis was not run."},
            {IDS_JOB_NOT_EXPORTED, "The results were not exported beside %s: another program saved that project "
                                   "file while the unattended analysis ran, and its export stays as it wrote it."},
            {IDS_JOB_NO_WORKBOOK, "The project of %s is a comparison of measurements, which has no results to "
                                  "export: no workbook was written."},
        });
    });
}
