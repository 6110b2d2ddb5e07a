#pragma once
// String-table ids of the measurement tables: headings, legends and the delete question.
#include "platform/framework/archive/WinTypes.h"

struct TableStrings {
    static constexpr UINT IDS_AVERAGE = 132;        // "Average"
    static constexpr UINT IDS_DELETE_CAPTION = 152; // "Confirm Measurement Delete"
    static constexpr UINT IDS_DELETE_QUESTION = 154;
    static constexpr UINT IDS_FREQUENCY = 170;      // "Frequency"
    static constexpr UINT IDS_CORR = 217;           // "Corr."

    // Legend lines.
    static constexpr UINT IDS_LEGEND = 218;
    static constexpr UINT IDS_LEGEND_SD = 220;
    static constexpr UINT IDS_LEGEND_N = 221;
    static constexpr UINT IDS_LEGEND_S = 225;
    static constexpr UINT IDS_LEGEND_STATUS = 226;
    static constexpr UINT IDS_LEGEND_T = 227;
    static constexpr UINT IDS_LEGEND_TAVG = 228;
    static constexpr UINT IDS_LEGEND_LAVG = 219;
    static constexpr UINT IDS_LEGEND_L = 222;
    static constexpr UINT IDS_LEGEND_CORR = 223;
    static constexpr UINT IDS_LEGEND_SUMA = 235;     // 1/3-octave sum level
    static constexpr UINT IDS_LEGEND_SUMA_OCT = 334; // octave sum level

    // Refusals of Paste.
    static constexpr UINT IDS_KIND_CONFLICT = 243;   // "Data type conflict. ..."
    static constexpr UINT IDS_INVALID_FORMAT = 244;  // "Invalid data format."
    static constexpr UINT IDS_LOCKED_CELLS = 245;
    static constexpr UINT IDS_IDENTICAL_EXIST = 246;
    static constexpr UINT IDS_OCTAVE_BLOCK = 247;    // "Octave band measurements are not processed."
    // Values outside a column's limits: the text typed or the number of pasted values,
    // then the limits; a typed or pasted text that is no number.
    static constexpr UINT IDS_TYPED_VALUE_REFUSED = 0xEF80;
    static constexpr UINT IDS_PASTED_VALUES_REFUSED = 0xEF81;
    static constexpr UINT IDS_TYPED_NOT_A_NUMBER = 0xEF82;
    static constexpr UINT IDS_PASTED_NOT_A_NUMBER = 0xEF83;
    // A clipboard text larger than the table takes: its rows and columns, then those the
    // table has from the current cell; and one of more than 1 MB.
    static constexpr UINT IDS_PASTE_TOO_LARGE = 0xEF90;
    static constexpr UINT IDS_PASTE_OVER_SIZE = 0xEF91;
    // A paste of empty lines only; the bands that empty lines or fields of a paste emptied.
    static constexpr UINT IDS_PASTE_ONLY_EMPTY = 0xEF92;
    static constexpr UINT IDS_PASTE_EMPTIED_BAND = 0xEF93;
    static constexpr UINT IDS_PASTE_EMPTIED_BANDS = 0xEF94;

    // Names of the lists in the graph title.
    static constexpr UINT IDS_WORKSTATION = 131;
    static constexpr UINT IDS_SURFACE_DATA = 144;
    static constexpr UINT IDS_REFERENCE_SOURCE = 145;
    static constexpr UINT IDS_BACKGROUND_NOISE = 146;
    static constexpr UINT IDS_REVERBERATION = 147;
    static constexpr UINT IDS_PROJECT = 148;

    // Registers the texts above; repeatable.
    static void Register();
};
