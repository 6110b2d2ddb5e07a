#include "analysis/reports/results/CResultTabGridStrings.h"

#include <mutex>

#include "platform/framework/CStringTable.h"

void CResultTabGridStrings::Register()
{
    static std::once_flag once;
    std::call_once(once, [] {
        CStringTable::Register({
            {IDS_RESULT_TABLE, "Result table"},
            {IDS_K1_TABLE, "K1 - Background noise correction table"},
            {IDS_DI_TABLE, "DI - Directivity index table"},
            {IDS_K2_TABLE, "K2 - Environmental correction table"},
            {IDS_DIA_TABLE, "DI* - Apparent Directivity index table"},
            {IDS_K1RSS_TABLE, "K1(RSS) - Background noise correction table"},
            {IDS_FREQUENCY, "Frequency"},
            {IDS_TOO_HIGH, "too high"},
            {IDS_NOT_APPLICABLE, " too high. Standard is not applicable"},
            {IDS_T_AT_1K, "The reverberation time measured in the frequency band with a midband frequency of 1 kHz is used"},
            {IDS_LWA, "Sound power level L<:S,-1>W<:S,0>(A):"},
            {IDS_ADD_POSITIONS, "Additional microphone positions shall be used"},
            {IDS_FAILED, "Failed: "},
            {IDS_POINTS, "Points"},
            {IDS_K2_TOO_HIGH, "K<:F,Arial,12,400><:S,-1>2<:F,Arial,13,400> too high"},
            {IDS_MIC_POSITIONS, "Microphone positions"},
            {IDS_U_EXPLANATION, "U = the expanded uncertainty, using a coverage factor of 2 which gives a level of "
                                "confidence of approximately 95 %."},
            {IDS_ROOM_SURFACE, "Surface area:"},
            {IDS_HUMIDITY, "Relative humidity: "},
            {IDS_TEMPERATURE, "Temperature: "},
            {IDS_SURFACE_AREA, "Surface area:"},
            {IDS_PARALLELPIPED, "Parallelpiped"},
            {IDS_HEMISPHERE, "Hemisphere"},
            {IDS_HEMISPHERE_2, "Hemisphere 1/2"},
            {IDS_HEMISPHERE_4, "Hemisphere 1/4"},
            {IDS_CYLINDER, "Cylinder"},
            {IDS_CYLINDER_2, "Cylinder 1/2"},
            {IDS_CYLINDER_4, "Cylinder 1/4"},
            {IDS_RADIUS, "Radius:"},
            {IDS_DISTANCE, "Distance: "},
            {IDS_ROOM_VOLUME, "Room volume:"},
            {IDS_REF_BOX, "Reference Box: "},
            {IDS_L1, "L1 (Length): "},
            {IDS_L2, "L2 (Width): "},
            {IDS_L3, "L3 (Height): "},
            {IDS_SURFACE, "Surface: "},
            {IDS_PLANES_1, " 1 reflecting plane"},
            {IDS_PLANES_1 + 1, " 2 reflecting planes"},
            {IDS_PLANES_1 + 2, " 3 reflecting planes"},
            {IDS_HEIGHT, "Height: "},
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
