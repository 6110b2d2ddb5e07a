/*
 * Fills the shared string table with the English texts of the measurement tables, keyed by the ids
 * of TableStrings. Code that loads or formats one of these ids needs Register to have run first,
 * which is why CValueCellRules::Refusal calls it before building a message. Later calls cost
 * little, so a caller need not know whether another came before it.
 */
#include "analysis/tables/TableStrings.h"

#include <mutex>

#include "platform/framework/strings/CStringTable.h"

void TableStrings::Register()
{
    static std::once_flag once;
    // Threads that arrive while the first call is still registering wait for it, so each caller
    // returns with the texts in place. Should the registration throw, the flag stays unset and the
    // next call tries again.
    std::call_once(once, [] {
        // A new id needs an entry here as well as its constant in the header. Placeholders are
        // filled in the order the caller passes its arguments, so a reworded text must keep their
        // number, order and type: Refusal passes the typed text first, then the limits or the
        // reason, which has to read on after "it". The legend parts bring their own leading line
        // breaks and can be joined without a separator: "Legend:" followed by the SD part gives
        // two lines.
        CStringTable::Register({
            {IDS_AVERAGE, "Average"},
            {IDS_DELETE_CAPTION, "Confirm Measurement Delete"},
            {IDS_DELETE_QUESTION, "Are you sure you want to delete the selected measurement?"},
            {IDS_FREQUENCY, "Frequency"},
            {IDS_CORR, "Corr."},
            {IDS_LEGEND, "Legend:"},
            {IDS_LEGEND_SD, "\nSD: Standard deviation"},
            {IDS_LEGEND_N, "\nN: Number of averages"},
            {IDS_LEGEND_S, "\nS: Status character"},
            {IDS_LEGEND_STATUS,
             "\n\nPossible status characters: \nH: Manual Input\n*: Overload\n?: Suspicious value"},
            {IDS_LEGEND_T, "\n\nT: Reverberation time [s]"},
            {IDS_LEGEND_TAVG, "\n\nT avg: Average reverberation time [s]"},
            {IDS_LEGEND_LAVG, "\n\nL avg: Average sound pressure level (including corrections) [dB]"},
            {IDS_LEGEND_L, "\n\nL: Sound pressure level  (without corrections) [dB]"},
            {IDS_LEGEND_CORR, "\nCorr: Correction [dB]"},
            {IDS_LEGEND_SUMA,
             "\n\nSumA: The sum level is calculated according to the 1/3 octave\nband spectrum and the frequency "
             "limitations. It is a post-processed value\nand not a measured value.\n"},
            {IDS_LEGEND_SUMA_OCT,
             "\n\nSumA: The sum level is calculated according to the 1/1 octave\nband spectrum and the frequency "
             "limitations. It is a post-processed value\nand not a measured value.\n"},
            {IDS_WORKSTATION, "Workstation"},
            {IDS_SURFACE_DATA, "Surface data"},
            {IDS_REFERENCE_SOURCE, "Reference source"},
            {IDS_BACKGROUND_NOISE, "Background noise"},
            {IDS_REVERBERATION, "Reverberation"},
            {IDS_PROJECT, "Project"},
            {IDS_KIND_CONFLICT, "Data type conflict.\nLevel <=> Reverberation"},
            {IDS_INVALID_FORMAT, "Invalid data format."},
            {IDS_LOCKED_CELLS, "Locked cells can not be modified."},
            {IDS_IDENTICAL_EXIST, "Identical measurements exist in that table already.\nMeasurements may not be added."},
            {IDS_OCTAVE_BLOCK, "Octave band measurements are not processed."},
            {IDS_TYPED_VALUE_REFUSED, "\"%s\" is refused: the values of this column lie %s.\nThe cell keeps its value."},
            {IDS_PASTED_VALUES_REFUSED, "Pasted values refused: %d; the values of this column lie %s.\n"
                                        "Their cells keep their values."},
            {IDS_TYPED_NOT_A_NUMBER, "\"%s\" is refused: it %s.\nThe cell keeps its value."},
            {IDS_PASTED_NOT_A_NUMBER, "Invalid data format: \"%s\" %s.\nNothing was pasted."},
            {IDS_PASTE_TOO_LARGE, "The clipboard holds %s; from the selected cell the table takes %s.\n"
                                  "Nothing was pasted."},
            {IDS_PASTE_ONLY_EMPTY, "The clipboard holds empty lines only; nothing was pasted."},
            {IDS_PASTE_EMPTIED_BAND, "The paste holds an empty line or field for the band %s: its value was "
                                     "removed."},
            {IDS_PASTE_EMPTIED_BANDS, "The paste holds empty lines or fields for the bands %s: their values were "
                                      "removed."},
            {IDS_PASTE_OVER_SIZE, "The clipboard text is larger than 1 MB.\nNothing was pasted."},
        });
    });
}
