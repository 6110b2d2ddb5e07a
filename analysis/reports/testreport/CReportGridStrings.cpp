#include "analysis/reports/testreport/CReportGridStrings.h"

#include <mutex>

#include "platform/framework/CStringTable.h"

void CReportGridStrings::Register()
{
    static std::once_flag once;
    std::call_once(once, [] {
        CStringTable::Register({
            {IDS_DATE, "Date:"},
            {IDS_SIGNATURE, "Signature: "},
            {IDS_CLIENT, "Client: "},
            {IDS_TEST_DATE, "Date of test: "},
            {IDS_FREQUENCY, "Frequency"},
            {IDS_HZ, "[Hz]"},
            {IDS_DB, "[dB]"},
            {IDS_THIRD_OCTAVE, "1/3 octave"},
            {IDS_OCTAVE, "1/1octave"},
            {IDS_BGN_TOO_HIGH, "Background noise too high"},
            {IDS_FEW_POINTS, "Insufficient measurement points"},
            {IDS_NOT_APPLICABLE, " too high. Standard is not applicable"},
            {IDS_LWA, "Sound power level L<:S,-1>W<:S,0>(A):"},
            {IDS_ADD_POSITIONS, "Additional microphone positions shall be used"},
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
