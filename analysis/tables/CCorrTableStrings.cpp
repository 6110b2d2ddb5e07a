/*
 * Holds the wording of the correction and directivity tables and puts it into the shared string
 * table. Register has to run before a text is loaded by its id; the constructor of CCorrResultGrid
 * calls it for the tables built on that class. Most texts are plain, some carry font codes for the
 * rich-text cells, and one is a format string with two numbers. The tables then name a text by a
 * constant of CCorrTableStrings.
 */
#include "analysis/tables/CCorrTableStrings.h"

#include <mutex>

#include "platform/framework/strings/CStringTable.h"

// The labels switch fonts inside the text. An F code gives the face, size and weight for what
// follows it: in text 231 the size goes down to 12 for the index p(ST) and back to 15, the size of
// the tables' default font, before the colon. Text 233 sets the letter D in the Symbol font, which
// shows it as a Greek delta. A label that left out the last F code would show its colon in the
// small font.
void CCorrTableStrings::Register()
{
    // All callers share this flag. A second thread that arrives during the registration waits
    // until it is finished, and if the registration throws, the flag stays open and the next call
    // tries again.
    static std::once_flag once;
    std::call_once(once, [] {
        // Apart from IDS_NOTE_PAIRS the keys are bare numbers that must equal the constants in the
        // header, such as 231 for IDS_LABEL_LP_ST; the compiler does not compare them. Legend
        // lines begin with two line breaks, so "Legend:" followed by text 384 gives the title, a
        // blank line and then the entry. The arguments of IDS_NOTE_PAIRS go in the order
        // positions, background measurements.
        CStringTable::Register({
            {170, "Frequency"},
            {210, "Background noise too high"},
            {211, "Correction for Background noise"},
            {218, "Legend:"},
            {230, "CH1/A\nCH2/B\nNONE\n"},
            {231, "L'<:F,Arial,12,400><:S,-1>p(ST)<:S,0><:F,Arial,15,400>:"},
            {232, "L<:F,Arial,12,400><:S,-1>p(B)<:S,0><:F,Arial,15,400>:"},
            {233, "<:F,Symbol,15,400>D<:F,Arial,15,400>L<:F,Arial,12,400><:S,-1>p<:S,0><:F,Arial,15,400>:"},
            {234, "Legend:"},
            {235, "\n\nSumA: The sum level is calculated according to the 1/3 octave\nband spectrum and the "
                  "frequency limitations. It is a post-processed value\nand not a measured value.\n"},
            {240, "Remarks:"},
            {241, "NONE"},
            {331, "Corrections for background noise"},
            {332, "The sum level is calculated according to the 1/1 octave band spectrum and the frequency "
                  "limitations. It is a post-processed value and not a measured value."},
            {333, "The sum level is calculated according to the 1/3 octave band spectrum and the frequency "
                  "limitations. It is a post-processed value and not a measured value."},
            {334, "\n\nSumA: The sum level is calculated according to the 1/1 octave\nband spectrum and the "
                  "frequency limitations. It is a post-processed value\nand not a measured value.\n"},
            {336, "L'<:F,Arial,12,400><:S,-1>p(RSS)<:F,Arial,15,400>:"},
            {337, "L<:F,Arial,12,400><:S,-1>W(RSS)<:F,Arial,15,400>:"},
            {338, "Environmental correction"},
            {339, " too high. Standard is not applicable"},
            {340, "The reverberation time measured in the frequency band with a midband frequency of 1 kHz "
                  "is used"},
            {341, "Reverberation time"},
            {342, "Noise source under test level"},
            {343, "Background noise level"},
            {344, "L'<:F,Arial,12,400><:S,-1>p(ST)<:S,0><:F,Arial,15,400> - "
                  "L<:F,Arial,12,400><:S,-1>p(B)<:S,0><:F,Arial,15,400>"},
            {345, "Reference sound source level"},
            {346, "Sound power level of the calibrated reference sound source"},
            {347, "\n\nDI*max: Maximum directivity index"},
            {349, "\n\nVI*: Apparent surface sound pressure level non-uniformity index"},
            {350, "\n\nN: Number of microphone positions"},
            {381, "\n\nLpf: Average surface sound pressure level corrected for background noise [dB]"},
            {382, "\n\nL'p: Average surface sound pressure level without background noise correction [dB]"},
            {383, "\n\nK1(Tot): Total corrections for background noise [dB]"},
            {384, "\n\nN: Number of measurements"},
            {385, "\n\nL'pi: Noise source under test level [dB]"},
            {386, "\n\nL''pi: Background noise level [dB]"},
            {387, "\n\nK1i: Corrections for background noise [dB]"},
            {388, "\n\nPossible status characters: \nC: Correction for background noise\n*: Background noise "
                  "too high"},
            {389, "\n\nS: Status character"},
            {390, "\n\nDI: Directivity index in dB"},
            {391, "\n\nQ: Directivity factor of the source in dB"},
            {CCorrTableStrings::IDS_NOTE_PAIRS, "Note: The directivity needs one background noise measurement per "
                                                "microphone position (positions: %d, background measurements: %d)."},
            {409, "\n\nLp(ST): Average surface sound pressure level corrected for background noise [dB]"},
            {410, "\n\nL'p(ST): Average surface sound pressure level without background noise correction [dB]"},
            {411, "\n\nL'pi(ST): Noise source under test level [dB]"},
            {412, "\n\nLpi(B): Background noise level [dB]"},
            {413, "\n\nLp(RSS): Average reference sound source level corrected for background noise [dB]"},
            {414, "\n\nL'p(RSS): Average  reference sound source level without background noise correction "
                  "[dB]"},
            {415, "\n\nL'pi(RSS): Noise source under test level [dB]"},
            {416, "\n\nLpi(B): Background noise level [dB]"},
            {417, "\n\nLp(ST): Average surface sound pressure level corrected for background noise [dB]"},
            {418, "\n\nL'p(ST): Average surface sound pressure level without background noise correction [dB]"},
            {419, "\n\nL'pi(ST): Noise source under test level [dB]"},
            {420, "\n\nL''pi(B): Background noise level [dB]"},
            {421, "\n\nLp(RSS): Average  reference sound source level corrected for background noise [dB]"},
            {422, "\n\nL'p(RSS): Average  reference sound source level without background noise correction "
                  "[dB]"},
            {423, "\n\nL'pi(RSS): Noise source under test level [dB]"},
            {424, "\n\nL''pi(B): Background noise level [dB]"},
        });
    });
}
