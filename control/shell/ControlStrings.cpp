/*
 * Puts the program's texts into the shared string table, where LoadString finds them by id. Code
 * that loads one of these ids has to call RegisterControlStrings before, as the constructors of
 * CLeftView and CAboutDlg do; repeated calls add nothing.
 */
#include "control/shell/ControlStrings.h"

#include <mutex>

#include "platform/framework/strings/CStringTable.h"
#include "platform/framework/strings/FrameworkStrings.h"

namespace mirelda {

void RegisterControlStrings()
{
    // One flag serves the whole process, so it does not matter which window or object asks first.
    // A caller on another thread waits in call_once until the table is filled, so it cannot go on
    // to load a text that is not there yet.
    static std::once_flag once;
    std::call_once(once, [] {
        // Some texts carry a small format that an edit has to keep. Each %s is a place for a
        // value, so their number and order must match the code that fills them in:
        // IDS_SWEEP_ENDED_EARLY has three. The export filter is made of pairs of name and pattern
        // divided by '|'. In IDR_MAINFRAME the fields are told apart by their position between the
        // line breaks, so the empty second one counts.
        CStringTable::Register({
            {AFX_IDS_APP_TITLE, "Mirelda"},
            {IDS_MEAS_LEVEL, "Level"},
            {IDS_MEAS_REVERB, "Reverb. Time"},
            {IDS_CORRUPT_DATA, "Corrupt instrument data."},
            {IDS_MODE_REFSOURCE, "Reference Source"},
            {IDS_MODE_WORKSTATION, "Workstation"},
            {IDS_CORRUPT_PROFILE, "Corrupt reverb profile data."},
            {IDS_MODE_BACKGROUND, "Background"},
            {IDS_EXPORT_FILTER, "Text files (*.txt)|*.txt|All files (*.*)|*.*|"},
            {IDS_EXPORT_TITLE, "Export Measurement Data"},
            {IDS_PWK_FAILURE, "Pwk failure.\nPlease restart application."},
            {IDS_CONNECTION_FAILED, "Connection failed.\nCheck power supply, cabling, baud rate, etc.\n and try again."},
            {IDS_NO_INSTRUMENT, "No Quellmark instrument detected.\nCheck power supply, cabling, etc.\n and try again."},
            {IDS_MODE_SURFACE, "Surface"},
            {IDS_DELETE_CAPTION, "Confirm Measurement Delete"},
            {IDS_DELETE_PROMPT, "Are you sure you want to delete the '%s' measurement?"},
            {IDS_MAIL_ADDRESS, "info@quellmark.example"},
            {IDS_WEB_ADDRESS, "https://www.quellmark.example"},
            {IDS_BOOM, "Microphone Boom"},
            {IDS_MULTIPLEXER, "Multiplexer"},
            {IDS_SWEEP_ENDED_EARLY, "The band-by-band measurement ended early at %s Hz.\n"
                                    "The bands from %s Hz to %s Hz measured before were stored."},
            {IDS_JOB_NOT_RUN, "The unattended measurement was not run."},
            {IDS_JOB_NO_SAVE_FILE, "The job file %s names no document to write (\"m_sSaveFile\" in the section "
                                   "\"Settings\").\nThe unattended measurement was not run."},
            {IDS_JOB_NOT_STORED, "The unattended measurement stored no measured data set."},
            {IDS_RUN_NOT_STORED, "The measurement ended without a measured data set."},
            {IDS_STATUS_TIMEOUT, "The measurement had not ended %s s after its start and was stopped."},
            {IDS_JOB_OTHER_COPY, "Mirelda is already running.\nThe unattended measurement was not run."},
            {IDS_JOB_VALUE_REFUSED, "The job file %s gives values that the set-up does not take:\n%s.\n"
                                    "The unattended measurement was not run."},
            {IDS_SETUP_BEYOND_LIMITS, "The stored measurement set-up gives values beyond its limits: %s.\n"
                                      "The set-up keeps its defaults for them."},
            {IDS_OTHER_COPY_SILENT, "Mirelda is already running, but that copy (%s) does not answer.\n"
                                    "End it, or try again when it has started."},
            {IDS_INSTANCE_FOLDER, "Mirelda's single-copy lock cannot be used: %s.\n"
                                  "Mirelda starts without looking for another running copy."},
            {IDR_MAINFRAME, "Mirelda\n\nMirelda\nMirelda Files (*.mqd)\n.mqd\nMirelda.Document\nMirelda Document"},
            {IDP_ASK_TO_SAVE, "Save changes to %s?"},
        });
    });
}

} // namespace mirelda
