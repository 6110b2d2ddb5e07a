#pragma once
// String-table ids of the measurement surface and its dimensions, shared by the test
// reports, the result tables and the spreadsheet export.
#include "platform/framework/archive/WinTypes.h"

struct CSurfaceStrings {
    static constexpr UINT IDS_PARALLELPIPED = 306;
    static constexpr UINT IDS_HEMISPHERE = 307;
    static constexpr UINT IDS_HEMISPHERE_2 = 308;
    static constexpr UINT IDS_HEMISPHERE_4 = 309;
    static constexpr UINT IDS_CYLINDER = 310;
    static constexpr UINT IDS_CYLINDER_2 = 311;
    static constexpr UINT IDS_CYLINDER_4 = 312;
    static constexpr UINT IDS_RADIUS = 313;         // "Radius:"
    static constexpr UINT IDS_DISTANCE = 314;       // "Distance: "
    static constexpr UINT IDS_L1 = 354;             // "L1 (Length): "
    static constexpr UINT IDS_L2 = 355;             // "L2 (Width): "
    static constexpr UINT IDS_L3 = 356;             // "L3 (Height): "
    static constexpr UINT IDS_PLANES_1 = 358;       // " 1 reflecting plane"; 359 and 360: 2 and 3
    static constexpr UINT IDS_HEIGHT = 362;         // "Height: "

    // Adds the texts (English); repeatable.
    static void Register();
};
