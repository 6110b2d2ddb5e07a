#pragma once
// String-table ids of the condition blocks, the band heading and the result line that
// the test reports and the result tables share.
#include "analysis/model/resulttexts/CSurfaceStrings.h"
#include "analysis/model/resulttexts/CVerdictStrings.h"
#include "platform/framework/archive/WinTypes.h"

struct CConditionStrings : CSurfaceStrings, CVerdictStrings {
    static constexpr UINT IDS_FREQUENCY = 170;      // "Frequency"
    static constexpr UINT IDS_LWA = 352;            // "Sound power level L<:S,-1>W<:S,0>(A):"
    static constexpr UINT IDS_U_EXPLANATION = 447;  // what U is

    static constexpr UINT IDS_ROOM_SURFACE = 167;   // "Surface area:"
    static constexpr UINT IDS_HUMIDITY = 253;       // "Relative humidity: "
    static constexpr UINT IDS_TEMPERATURE = 254;    // "Temperature: "
    static constexpr UINT IDS_SURFACE_AREA = 255;   // "Surface area:"
    static constexpr UINT IDS_ROOM_VOLUME = 351;    // "Room volume:"
    static constexpr UINT IDS_REF_BOX = 353;        // "Reference Box: "
    static constexpr UINT IDS_SURFACE = 357;        // "Surface: "
    static constexpr UINT IDS_SPHERE = 371;         // "Sphere"
    static constexpr UINT IDS_ANECHOIC = 372;       // "Anechoic room"
    static constexpr UINT IDS_HEMI_ANECHOIC = 373;  // "Hemi anechoic room"
    static constexpr UINT IDS_PRESSURE = 374;       // "Barometric Pressure: "
    static constexpr UINT IDS_TEST_ROOM = 375;      // "Dimensions of the test room: "
    static constexpr UINT IDS_LENGTH = 376;         // "Length: "
    static constexpr UINT IDS_WIDTH = 377;          // "Width: "
    static constexpr UINT IDS_VOLUME = 399;         // "Volume: "
    static constexpr UINT IDS_UNCERTAINTY = 440;    // "Measurement uncertainty:"
    static constexpr UINT IDS_GRADE = 441;          // "Grade of accuracy:"

    // Adds these texts and those of the two groups (English); repeatable.
    static void Register();
};
