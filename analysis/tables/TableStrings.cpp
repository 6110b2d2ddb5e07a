#include "analysis/tables/TableStrings.h"

#include <mutex>

#include "platform/framework/CStringTable.h"

void TableStrings::Register()
{
    static std::once_flag once;
    std::call_once(once, [] {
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
        });
    });
}
