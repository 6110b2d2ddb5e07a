/*
 * Enters the control part's texts into the shared string table under their IDS_ numbers, from
 * where they are looked up by number. It has to run before the first lookup of one of them.
 */
#include "control/ControlStrings.h"

#include <mutex>

#include "platform/framework/CStringTable.h"

void RegisterControlStrings()
{
    // Callers may repeat the registration freely: the first call does it, calls from other threads
    // wait for it to finish, and later ones do nothing.
    static std::once_flag once;
    std::call_once(once, [] {
        CStringTable::Register({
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
        });
    });
}
