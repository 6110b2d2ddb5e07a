/*
 * Fills the string table with the English condition texts, the band heading and the result line,
 * together with the surface and verdict texts that share the struct's ids. Register has to run
 * before one of these ids is looked up.
 */
#include "analysis/model/resulttexts/CConditionStrings.h"

#include <mutex>

#include "platform/framework/strings/CStringTable.h"

void CConditionStrings::Register()
{
    CSurfaceStrings::Register();
    CVerdictStrings::Register();
    // Repeated or concurrent calls add this block once; the two calls above run each time and so
    // have to be repeatable themselves. If the registration throws, the flag stays unset and the
    // next call tries again.
    static std::once_flag once;
    std::call_once(once, [] {
        CStringTable::Register({
            {IDS_FREQUENCY, "Frequency"},
            {IDS_LWA, "Sound power level L<:S,-1>W<:S,0>(A):"},
            {IDS_U_EXPLANATION, "U = the expanded uncertainty, using a coverage factor of 2 which gives a level of "
                                "confidence of approximately 95 %."},
            {IDS_ROOM_SURFACE, "Surface area:"},
            {IDS_HUMIDITY, "Relative humidity: "},
            {IDS_TEMPERATURE, "Temperature: "},
            {IDS_SURFACE_AREA, "Surface area:"},
            {IDS_ROOM_VOLUME, "Room volume:"},
            {IDS_REF_BOX, "Reference Box: "},
            {IDS_SURFACE, "Surface: "},
            {IDS_SPHERE, "Sphere"},
            {IDS_ANECHOIC, "Anechoic room"},
            {IDS_HEMI_ANECHOIC, "Hemi anechoic room"},
            {IDS_PRESSURE, "Barometric Pressure: "},
            {IDS_TEST_ROOM, "Dimensions of the test room: "},
            {IDS_LENGTH, "Length: "},
            {IDS_WIDTH, "Width: "},
            {IDS_VOLUME, "Volume: "},
            {IDS_UNCERTAINTY, "Measurement uncertainty:"},
            {IDS_GRADE, "Grade of accuracy:"},
        });
    });
}
