#pragma once
// The live spectrum ("GetReportInstantData Global,FRQ_F_SPL"): one series of value
// tokens right after the first ",{{", one per band from the channel's first band. Flag
// A or U gives no value (-999.0); any other flag gives its number, and a flag other
// than a capital E marks an overload. Entries of bands the text does not hold keep
// their values. A token without a valid number gives no value rather than a made-up
// level; a text longer than kMaxTextLength is not read at all.
#include <QString>

namespace mirelda {

class CInstantDataParser {
public:
    static constexpr qsizetype kMaxTextLength = 64 * 1024;
    static constexpr double kMaxAbsValue = 1000.0;

    // Reads up to nBands values (at most capacity) into levels[0..]; *overload is set
    // when a token marks one (it is never cleared here). Returns the number of bands
    // read, -1 for a text that is too long.
    static int Parse(const QString& text, int nBands, double* levels, int capacity, bool* overload);
};

} // namespace mirelda
