/*
 * Puts the names of the measurement surfaces and their dimensions into the string table, once per
 * process, however often and from whichever thread it is called.
 */
#include "analysis/model/resulttexts/CSurfaceStrings.h"

#include <mutex>

#include "platform/framework/strings/CStringTable.h"

void CSurfaceStrings::Register()
{
    static std::once_flag once;
    std::call_once(once, [] {
        // The three plane texts need consecutive ids, because CResultText::ShapeText adds the
        // number of planes minus one to IDS_PLANES_1. Their leading blank separates them from the
        // comma before.
        CStringTable::Register({
            {IDS_PARALLELPIPED, "Parallelpiped"},
            {IDS_HEMISPHERE, "Hemisphere"},
            {IDS_HEMISPHERE_2, "Hemisphere 1/2"},
            {IDS_HEMISPHERE_4, "Hemisphere 1/4"},
            {IDS_CYLINDER, "Cylinder"},
            {IDS_CYLINDER_2, "Cylinder 1/2"},
            {IDS_CYLINDER_4, "Cylinder 1/4"},
            {IDS_RADIUS, "Radius:"},
            {IDS_DISTANCE, "Distance: "},
            {IDS_L1, "L1 (Length): "},
            {IDS_L2, "L2 (Width): "},
            {IDS_L3, "L3 (Height): "},
            {IDS_PLANES_1, " 1 reflecting plane"},
            {IDS_PLANES_1 + 1, " 2 reflecting planes"},
            {IDS_PLANES_1 + 2, " 3 reflecting planes"},
            {IDS_HEIGHT, "Height: "},
        });
    });
}
