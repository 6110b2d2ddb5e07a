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
    static constexpr UINT IDS_MULTIPLOT_FULL = 277;    // "Multiplot table has reached its limit. ..."
    static constexpr UINT IDS_CONVERT_TO_OCTAVE = 335; // "You try to import a 1/3 octave measurement. ..."

    // Data-set lists of the control program (the path first).
    static constexpr UINT IDS_LIST_NOT_FOUND = 0xEF40;
    static constexpr UINT IDS_LIST_UNREADABLE = 0xEF41;
    static constexpr UINT IDS_LIST_NOT_MIRELDA = 0xEF43;
    static constexpr UINT IDS_LIST_BAD_VERSION = 0xEF44;
    static constexpr UINT IDS_LIST_BAD_COUNT = 0xEF45;
    static constexpr UINT IDS_LIST_BAD_ELEMENT = 0xEF46;
    static constexpr UINT IDS_LIST_TRAILING = 0xEF4A;
    // Data sets of a file left out, and how many for each reason.
    static constexpr UINT IDS_LEFT_OUT = 0xEF4B;
    static constexpr UINT IDS_LEFT_OCTAVE = 0xEF4C;
    static constexpr UINT IDS_LEFT_NOT_CONVERTED = 0xEF4D;
    static constexpr UINT IDS_LEFT_NO_LIST = 0xEF4E;
    static constexpr UINT IDS_LEFT_LIST_FULL = 0xEF4F;
    static constexpr UINT IDS_LEFT_NO_SPECTRUM = 0xEF5A;
    static constexpr UINT IDS_LEFT_NO_CHANNEL = 0xEF5B;
    // Data sets of a file kept in lists that the project's tree does not show, and how
    // many in each list.
    static constexpr UINT IDS_KEPT_UNSHOWN = 0xEF5C;
    static constexpr UINT IDS_KEPT_IN_LIST = 0xEF5D;
    static constexpr UINT IDS_LEFT_BEYOND_LIMITS = 0xEF5E;
    // A data set that a project cannot hold, named with its value.
    static constexpr UINT IDS_NOT_HOLDABLE = 0xEF5F;
    // A decay measurement for a project whose environmental correction is not room absorption.
    static constexpr UINT IDS_DECAY_FOR_METHOD = 0xEF52;
    // The unattended job's imports.
    static constexpr UINT IDS_JOB_FILE_MISSING = 0xEF47;
    static constexpr UINT IDS_JOB_NO_FIT = 0xEF48;
    static constexpr UINT IDS_JOB_NO_PROJECT = 0xEF49;
    static constexpr UINT IDS_JOB_FILE_FOLDER = 0xEF50;
    static constexpr UINT IDS_JOB_FILE_NOT_REGULAR = 0xEF51;

    // Registers the texts above; repeatable.
    static void Register();
};
