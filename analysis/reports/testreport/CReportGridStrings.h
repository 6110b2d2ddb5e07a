#pragma once
// String-table ids of the test reports: field labels, table headings, footnotes,
// verdicts and the labels of the condition blocks.
#include "platform/framework/WinTypes.h"

struct CReportGridStrings {
    // Header and footer of the form.
    static constexpr UINT IDS_DATE = 163;           // "Date:"
    static constexpr UINT IDS_SIGNATURE = 164;      // "Signature: "
    static constexpr UINT IDS_CLIENT = 165;         // "Client: "
    static constexpr UINT IDS_TEST_DATE = 166;      // "Date of test: "

    // Band table.
    static constexpr UINT IDS_FREQUENCY = 170;      // "Frequency"
    static constexpr UINT IDS_HZ = 171;             // "[Hz]"
    static constexpr UINT IDS_DB = 172;             // "[dB]"
    static constexpr UINT IDS_THIRD_OCTAVE = 216;   // "1/3 octave"
    static constexpr UINT IDS_OCTAVE = 348;         // "1/1octave"
    static constexpr UINT IDS_BGN_TOO_HIGH = 210;   // "Background noise too high"
    static constexpr UINT IDS_FEW_POINTS = 366;     // "Insufficient measurement points"

    // Result line and verdicts.
    static constexpr UINT IDS_NOT_APPLICABLE = 339; // " too high. Standard is not applicable"
    static constexpr UINT IDS_LWA = 352;            // "Sound power level L<:S,-1>W<:S,0>(A):"
    static constexpr UINT IDS_ADD_POSITIONS = 365;  // "Additional microphone positions shall be used"
    static constexpr UINT IDS_U_EXPLANATION = 447;  // what U is

    // Condition blocks.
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
    static constexpr UINT IDS_PLANES_1 = 358;       // " 1 reflecting plane"; 359 and 360: 2 and 3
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

    // Adds the texts (English); repeatable. Ids shared with the result tables carry the
    // same texts.
    static void Register();
};
