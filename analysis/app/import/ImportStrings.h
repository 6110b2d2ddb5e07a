#pragma once
// String ids of the import of files into a project and the function that registers
// their texts.
#include "platform/framework/archive/WinTypes.h"

struct ImportStrings {
    static constexpr UINT IDS_REFERENCE_SOURCE = 145;  // "Reference source"
    static constexpr UINT IDS_UNKNOWN_EXTENSION = 150; // "Unknown file extension."
    static constexpr UINT IDS_ERROR_CODE = 214;        // "Error code:"
    static constexpr UINT IDS_NO_REVERB_DATA = 242;    // "No reverberation time data available."
    static constexpr UINT IDS_KIND_CONFLICT = 243;     // "Data type conflict.\nLevel <=> Reverberation"
    static constexpr UINT IDS_INVALID_FORMAT = 244;    // "Invalid data format."
    static constexpr UINT IDS_OCTAVE_BLOCK = 247;      // "Octave band measurements are not processed."
    static constexpr UINT IDS_CONVERT_TO_OCTAVE = 335; // "You try to import a 1/3 octave measurement. ..."

    // Data-set lists of the control program (the path first).
    static constexpr UINT IDS_LIST_NOT_FOUND = 0xEF40;
    static constexpr UINT IDS_LIST_UNREADABLE = 0xEF41;
    static constexpr UINT IDS_LIST_NOT_MIRELDA = 0xEF43;
    static constexpr UINT IDS_LIST_BAD_VERSION = 0xEF44;
    static constexpr UINT IDS_LIST_BAD_COUNT = 0xEF45;
    static constexpr UINT IDS_LIST_BAD_ELEMENT = 0xEF46;
    static constexpr UINT IDS_LIST_TRAILING = 0xEF4A;
    // The unattended job's imports.
    static constexpr UINT IDS_JOB_FILE_MISSING = 0xEF47;
    static constexpr UINT IDS_JOB_NO_FIT = 0xEF48;
    static constexpr UINT IDS_JOB_NO_PROJECT = 0xEF49;

    // Registers the texts above; repeatable.
    static void Register();
};
