#pragma once
// The report data of a finished measurement ("GetReportData ..."): two series of value
// tokens, the first right after the first "},{{", the second after the next "{" behind
// the first. A token is a flag and a number in C notation: E measured (status 1), M
// overload (2), A or U no value (4, -999.0), any other flag a suspicious value (8), or
// no value when below 0.1. Instruments of type 1 and 9 send bands 8 to 43, others the
// set-up's range; only bands of the set-up's range are kept.
//
// A reply is refused as corrupt, and the data set is left as it was, when it is longer
// than kMaxReplyLength, a series is missing or ends before the last band of the
// set-up's range, a token has no number where one belongs or text after its number,
// or a number lies outside +-kMaxAbsValue.
#include <QString>

#include "platform/meastool/CMeasSetup.h"
#include "platform/meastool/QMeasCtrlData.h"

namespace mirelda {

class CReportDataParser {
public:
    static constexpr qsizetype kMaxReplyLength = 64 * 1024;
    static constexpr double kMaxAbsValue = 1000.0;

    // Both series of the reply into the data set's channel (1 or 2): Leq and maximum for
    // a level measurement, primary and secondary for reverberation. false with *error.
    static bool Parse(const CMeasSetup& setup, int channel, const QString& reply, QMeasCtrlData& data,
                      QString* error = nullptr);

    // Bands the instrument of the channel sends.
    static void ParseRange(const CMeasSetup& setup, int channel, int* first, int* last);
};

} // namespace mirelda
