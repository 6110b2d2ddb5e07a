#pragma once
// The text rules of a typed level or correction. A level has at most five characters
// besides its sign, one decimal and a magnitude of at most 199.9 dB; a zero level is no
// value. A correction has at most four characters besides its sign, one decimal and a
// magnitude of at most 99.9 dB; a zero correction stays 0.0. The commit completes the
// text ("65" -> "65.0", ".5" -> "0.5", "-.5" -> "-0.5"); the key filter accepts a key only
// when the text it would leave passes the commit.
#include <QString>

class CLevelInput {
public:
    enum Kind { Level, Correction };

    static constexpr int MaxLevelChars = 5;
    static constexpr int MaxCorrectionChars = 4;
    static constexpr double LevelLimit = 199.9;      // dB, included
    static constexpr double CorrectionLimit = 99.9; // dB, included

    // Whether a key may go into a value cell at all: digits, Backspace, the separator
    // and the minus sign.
    static bool IsValueKey(unsigned int key, QChar decimal);

    // The text the commit stores: completed, empty for no value (an empty text, a sign
    // alone, a zero level), "0.0" for a zero correction. False when the text is no value
    // of its kind (then *normalized is left alone and nothing may be stored).
    static bool Normalize(const QString& text, QChar decimal, Kind kind, QString* normalized);

    // A number text completed to the form the table shows ("65" -> "65.0", ".5" -> "0.5",
    // "-3." -> "-3.0"); any other text comes back unchanged.
    static QString Complete(const QString& text, QChar decimal);

    // The number of a normalized text; the no-value marker for an empty one.
    static double ToNumber(const QString& normalized, QChar decimal);
};
