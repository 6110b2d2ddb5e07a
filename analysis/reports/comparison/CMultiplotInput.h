#pragma once
// The text rules of the comparison table's value cells by graph type: reverberation
// times (type 1) in s with at most two decimals below 60 s, levels (every other type) in
// dB without sign, with one decimal, at most 199.9. A zero or empty text is no value.
// The key filter accepts a key only when the text it would leave passes the commit.
#include <QString>

class CMultiplotInput {
public:
    static constexpr int kReverbType = 1;

    static bool IsReverb(int nGraphType) { return nGraphType == kReverbType; }
    // Decimals shown: 2 for reverberation times, else 1.
    static int Decimals(int nGraphType) { return IsReverb(nGraphType) ? 2 : 1; }

    // Whether typing key (8 is Backspace) into text with the selection [selStart,
    // selEnd) leaves a text the commit takes.
    static bool AcceptsKey(int nGraphType, const QString& text, int selStart, int selEnd, unsigned int key,
                           QChar decimal);

    // The text the commit stores: completed ("12" -> "12.0", ".5" -> "0.5"), empty for no
    // value. False when the text is no value of the graph type (nothing may be stored).
    static bool Normalize(int nGraphType, const QString& text, QChar decimal, QString* normalized);
    // The number of a normalized text; the no-value marker for an empty one.
    static double ToNumber(const QString& normalized, QChar decimal);

    // One pasted line: blanks, then a number with one separator (the user's, '.' or ',');
    // what follows it is ignored. A value outside the graph type's range (levels 0.1 to 199.9,
    // times 0.01 to below 60) and an empty line give no value. False when the line
    // holds something but no number.
    static bool ParsePasted(int nGraphType, const QString& line, QChar decimal, double* value);
};
