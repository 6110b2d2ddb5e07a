#pragma once
// String ids of Mirelda's texts. RegisterControlStrings adds them to the string table;
// the document, the instrument reader and the application call it.
#include "platform/framework/archive/WinTypes.h"

namespace mirelda {

constexpr UINT IDS_MEAS_LEVEL = 200;          // "Level"
constexpr UINT IDS_MEAS_REVERB = 201;         // "Reverb. Time"
constexpr UINT IDS_CORRUPT_DATA = 202;        // "Corrupt instrument data."
constexpr UINT IDS_MODE_REFSOURCE = 203;      // "Reference Source"
constexpr UINT IDS_MODE_WORKSTATION = 204;    // "Workstation"
constexpr UINT IDS_CORRUPT_PROFILE = 207;     // "Corrupt reverb profile data."
constexpr UINT IDS_MODE_BACKGROUND = 208;     // "Background"
constexpr UINT IDS_EXPORT_FILTER = 209;       // "Text files (*.txt)|*.txt|All files (*.*)|*.*|"
constexpr UINT IDS_EXPORT_TITLE = 210;        // "Export Measurement Data"
constexpr UINT IDS_PWK_FAILURE = 211;         // "Pwk failure.\nPlease restart application."
constexpr UINT IDS_CONNECTION_FAILED = 212;   // "Connection failed.\n..."
constexpr UINT IDS_NO_INSTRUMENT = 213;       // "No Quellmark instrument detected.\n..."
constexpr UINT IDS_MODE_SURFACE = 216;        // "Surface"
constexpr UINT IDS_DELETE_CAPTION = 205;      // "Confirm Measurement Delete"
constexpr UINT IDS_DELETE_PROMPT = 206;       // "Are you sure you want to delete the '%s' measurement?"
constexpr UINT IDS_MAIL_ADDRESS = 214;        // the maker's e-mail address
constexpr UINT IDS_WEB_ADDRESS = 215;         // the maker's web address
constexpr UINT IDS_BOOM = 217;                // "Microphone Boom"
constexpr UINT IDS_MULTIPLEXER = 218;         // "Multiplexer"
constexpr UINT IDS_SWEEP_ENDED_EARLY = 2201;  // a band-by-band run that failed part-way
constexpr UINT IDS_JOB_NOT_RUN = 2202;        // "The unattended measurement was not run."
constexpr UINT IDS_JOB_NO_SAVE_FILE = 2203;   // a job file without the document to write
constexpr UINT IDS_JOB_NOT_STORED = 2204;     // a job's measurement stored nothing
constexpr UINT IDS_STATUS_TIMEOUT = 2205;     // a measurement that did not end in time
constexpr UINT IDS_JOB_OTHER_COPY = 2206;     // a job started while a copy runs
constexpr UINT IDS_RUN_NOT_STORED = 2209;     // a run in the window that the server's failure ended
constexpr UINT IDS_JOB_VALUE_REFUSED = 2207;  // job values not read whole or not within the set-up's limits
constexpr UINT IDS_SETUP_BEYOND_LIMITS = 2208; // stored set-up values beyond its limits, kept out at the start
constexpr UINT IDS_OTHER_COPY_SILENT = 2291;  // a copy runs but does not answer
constexpr UINT IDS_INSTANCE_FOLDER = 2292;    // the lock or its folder is not the user's alone
constexpr UINT IDR_MAINFRAME = 128;           // the document template's string
constexpr UINT IDP_ASK_TO_SAVE = 0xEF04;      // "Save changes to %s?"

void RegisterControlStrings();

} // namespace mirelda
