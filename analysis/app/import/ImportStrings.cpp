/*
 * Enters the texts of the file import into the shared string table, so that other code can fetch
 * them by id with LoadString or fill them in with CStringTable::Format. CMeasAssignChoice and
 * CQelFileImport call Register in their constructors, ahead of their own look-ups. New code that
 * uses these ids has to make the same call first.
 */
#include "analysis/app/import/ImportStrings.h"

#include <mutex>

#include "platform/framework/strings/CStringTable.h"

void ImportStrings::Register()
{
    // One flag serves the whole program because it is static; a flag local to each call would let
    // the table be registered again every time.
    static std::once_flag once;
    // Later calls return at once, and a call from another thread waits until the first has
    // finished, so no caller goes on with a half-filled table. If the registration throws, the
    // flag stays unset and the next call tries again.
    std::call_once(once, [] {
        // Placeholders are filled in the order they stand, so rewording a text must keep their
        // order and kind or change the callers too. IDS_DECAY_FOR_METHOD, for example, takes the
        // path and then the name of the correction, as importPeriods passes them. Texts that end
        // in a colon introduce what follows: IDS_ERROR_CODE is joined with the number by
        // reportInvalid.
        CStringTable::Register({
            {IDS_REFERENCE_SOURCE, "Reference source"},
            {IDS_UNKNOWN_EXTENSION, "Unknown file extension."},
            {IDS_ERROR_CODE, "Error code:"},
            {IDS_NO_REVERB_DATA, "No reverberation time data available."},
            {IDS_KIND_CONFLICT, "Data type conflict.\nLevel <=> Reverberation"},
            {IDS_INVALID_FORMAT, "Invalid data format."},
            {IDS_OCTAVE_BLOCK, "Octave band measurements are not processed."},
            {IDS_MULTIPLOT_FULL, "Multiplot table has reached its limit.\nNot all measurements could be added."},
            {IDS_CONVERT_TO_OCTAVE,
             "You try to import a 1/3 octave measurement. Do you like to convert the measurement to 1/1 octave?"},
            {IDS_LIST_NOT_FOUND, "The file %s does not exist; nothing is imported from it."},
            {IDS_LIST_UNREADABLE, "The file %s cannot be read: %s"},
            {IDS_LIST_NOT_MIRELDA, "The file %s is not a Mirelda document; nothing is imported from it."},
            {IDS_LIST_BAD_VERSION,
             "The file %s is a Mirelda document of version %d; only version 1 can be read. Nothing is imported from it."},
            {IDS_LIST_BAD_COUNT,
             "The file %s is damaged: it names %d measurements, more than its size can hold. Nothing is imported from it."},
            {IDS_LIST_BAD_ELEMENT,
             "The file %s is damaged: measurement %d of %d cannot be read (%s). Nothing is imported from it."},
            {IDS_LIST_TRAILING,
             "The file %s is damaged: unexpected data after its end (%d bytes). Nothing is imported from it."},
            {IDS_LEFT_OUT, "%d of the %d measurements of %s were not imported:"},
            {IDS_LEFT_OCTAVE, "%d with octave bands, which a 1/3 octave project does not take"},
            {IDS_LEFT_NOT_CONVERTED, "%d with 1/3 octave bands, not converted for this octave project"},
            {IDS_LEFT_NO_LIST, "%d of a measurement mode that no list of the project takes"},
            {IDS_LEFT_LIST_FULL, "%d beyond the 10 curves that a comparison list holds"},
            {IDS_LEFT_NO_SPECTRUM, "%d whose activated channel holds no spectrum"},
            {IDS_LEFT_NO_CHANNEL, "%d whose set-up activates neither channel"},
            {IDS_KEPT_UNSHOWN, "%d of the %d measurements of %s are kept in the project in lists that its tree does "
                               "not show with this standard and environmental correction:"},
            {IDS_KEPT_IN_LIST, "%d in \"%s\""},
            {IDS_LEFT_BEYOND_LIMITS, "%d with a value that a project cannot hold:"},
            {IDS_NOT_HOLDABLE, "The measurement \"%s\" cannot be taken into the project: %s."},
            {IDS_DECAY_FOR_METHOD, "The file %s holds reverberation times of a decay measurement; the project's "
                                   "environmental correction is %s; only \"Room absorption\" takes them."},
            {IDS_JOB_FILE_MISSING, "The file %s named by the job (%s) does not exist; it is not imported."},
            {IDS_JOB_FILE_FOLDER, "The file %s named by the job (%s) is a folder; it is not imported."},
            {IDS_JOB_FILE_NOT_REGULAR, "The file %s named by the job (%s) is not a regular file; it is not imported."},
            {IDS_JOB_NO_FIT, "The measurements of %s do not fit the list the job names the file for; they are not imported."},
            {IDS_JOB_NO_PROJECT, "The job has no project to import its files into:\n%s"},
        });
    });
}
