#pragma once
// Reverberation parameters ("GetReverbParameters {FRQ_RT(p),FRQ_RT(s)}"), read upper-
// cased: two series of band groups of 8 comma-separated tokens, the first series right
// after the first "},{{", the second after the first "}},{{", groups separated by
// "},{", in ascending band order over the instrument's bands (8 to 43 for types 1 and
// 9, the set-up's range for type 0). Groups of bands outside the set-up's range are
// skipped. Each band of the range fills its record as the instrument type lays the
// tokens out; F3 comes from the first series, F4 from the second, the other fields from
// the second; F9 and F10 are no value.
//
// A series ends where a group's marker is missing (a reply without "},{{" reads no
// band); the bands after the end keep their records. The first series also ends where
// the second begins, so that no group of the second is read as the first's.
//
// A reply is refused as corrupt, and the records are left as they were, for another
// instrument type, a set-up without a valid band range, a reply longer than
// kMaxReplyLength, too few records, a group without 8 tokens, or a token without a
// valid number (or beyond kMaxAbsValue).
#include <QString>
#include <QVector>

#include "control/instrument/CReverbProfileInfo.h"
#include "platform/meastool/CMeasSetup.h"

namespace mirelda {

class CReverbParamParser {
public:
    static constexpr qsizetype kMaxReplyLength = 64 * 1024;
    static constexpr double kMaxAbsValue = 1.0e6;

    static bool Parse(const CMeasSetup& setup, int channel, const QString& reply,
                      QVector<CReverbProfileInfo>& records, QString* error = nullptr);

    // Record of a band of a channel: band - first band, with channel 2's records after
    // channel 1's when both channels are active; -1 for a band outside the range.
    static int RecordIndex(const CMeasSetup& setup, int channel, int band);
    // Records the set-up needs (one per band, twice with both channels active).
    static int RecordCount(const CMeasSetup& setup);
};

} // namespace mirelda
