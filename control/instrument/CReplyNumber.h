#pragma once
// Numbers in instrument replies: C notation ('.' as decimal separator, whatever the
// user's locale), read from a position up to the first character that is not part of
// the number. Only finite numbers of at most kMaxDigits characters are taken.
#include <QString>
#include <QStringView>

namespace mirelda {

class CReplyNumber {
public:
    static constexpr int kMaxDigits = 32;

    // Optional sign, digits with an optional '.', optional exponent. false when no
    // number starts at pos; *end (when given) is the position after the number.
    static bool Read(QStringView text, qsizetype pos, double* value, qsizetype* end = nullptr);
    // Optional sign and digits.
    static bool ReadInt(QStringView text, qsizetype pos, long long* value, qsizetype* end = nullptr);
};

} // namespace mirelda
