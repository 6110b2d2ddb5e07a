#pragma once
// String-table ids of the result tables and the result view: headings, verdicts,
// labels of the conditions blocks and the names of the tables.
#include "platform/framework/WinTypes.h"

struct CResultTabGridStrings {
    // Names of the tables of a result view (frame titles).
    static constexpr UINT IDS_RESULT_TABLE = 139;  // "Result table"
    static constexpr UINT IDS_K1_TABLE = 209;      // "K1 - Background noise correction table"
    static constexpr UINT IDS_DI_TABLE = 282;      // "DI - Directivity index table"
    static constexpr UINT IDS_K2_TABLE = 287;      // "K2 - Environmental correction table"
    static constexpr UINT IDS_DIA_TABLE = 361;     // "DI* - Apparent Directivity index table"
    static constexpr UINT IDS_K1RSS_TABLE = 408;   // "K1(RSS) - Background noise correction table"

    // Band table and verdicts.
    static constexpr UINT IDS_FREQUENCY = 170;      // "Frequency"
    static constexpr UINT IDS_TOO_HIGH = 300;       // "too high"
    static constexpr UINT IDS_NOT_APPLICABLE = 339; // " too high. Standard is not applicable"
    static constexpr UINT IDS_T_AT_1K = 340;        // footnote: T of the 1 kHz band is used
    static constexpr UINT IDS_LWA = 352;            // "Sound power level L<:S,-1>W<:S,0>(A):"
    static constexpr UINT IDS_ADD_POSITIONS = 365;  // "Additional microphone positions shall be used"
    static constexpr UINT IDS_FAILED = 367;         // "Failed: "
    static constexpr UINT IDS_POINTS = 368;         // "Points"
    static constexpr UINT IDS_K2_TOO_HIGH = 369;    // K2 (markup) " too high"
    static constexpr UINT IDS_MIC_POSITIONS = 370;  // "Microphone positions"
    static constexpr UINT IDS_U_EXPLANATION = 447;  // what U is

    // Conditions blocks.
    static constexpr UINT IDS_ROOM_SURFACE = 167;   // "Surface area:"
    static constexpr UINT IDS_HUMIDITY = 253;       // "Relative humidity: "
    static constexpr UINT IDS_TEMPERATURE = 254;    // "Temperature: "
    static constexpr UINT IDS_SURFACE_AREA = 255;   // "Surface area:"
    static constexpr UINT IDS_PARALLELPIPED = 306;
    static constexpr UINT IDS_HEMISPHERE = 307;
    static constexpr UINT IDS_HEMISPHERE_2 = 308;
    static constexpr UINT IDS_HEMISPHERE_4 = 309;
    static constexpr UINT IDS_CYLINDER = 310;
    static constexpr UINT IDS_CYLINDER_2 = 311;
    static constexpr UINT IDS_CYLINDER_4 = 312;
    static constexpr UINT IDS_RADIUS = 313;         // "Radius:"
    static constexpr UINT IDS_DISTANCE = 314;       // "Distance: "
    static constexpr UINT IDS_ROOM_VOLUME = 351;    // "Room volume:"
    static constexpr UINT IDS_REF_BOX = 353;        // "Reference Box: "
    static constexpr UINT IDS_L1 = 354;             // "L1 (Length): "
    static constexpr UINT IDS_L2 = 355;             // "L2 (Width): "
    static constexpr UINT IDS_L3 = 356;             // "L3 (Height): "
    static constexpr UINT IDS_SURFACE = 357;        // "Surface: "
    static constexpr UINT IDS_PLANES_1 = 358;       // " 1 reflecting plane", then 2 and 3
    static constexpr UINT IDS_HEIGHT = 362;         // "Height: "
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

    // Adds the texts to the string table (English); repeatable.
    static void Register();
};
