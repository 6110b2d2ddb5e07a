#pragma once
// The text rules of a typed reverberation time. While typing: digits with one decimal
// separator and at most two decimals, six characters, whatever their value. Leaving the
// cell completes the text ("2" -> "2.00", ".5" -> "0.5") and keeps a time of at most five
// characters within the reverberation times' limits; a zero ("0", "00", "0.00") is
// emptied and stores no value, any other text is refused (ValueLimits).
#include <QString>

class CValueCellRules;

class CReverbInput {
public:
    static constexpr int MaxChars = 5;
    static constexpr int MaxTypedChars = 6;
    static constexpr int MaxDecimals = 2;

    // The editor's text after typing key (8 is Backspace) with the selection
    // [selStart, selEnd) in place; the caret sits at selEnd when nothing is selected.
    static QString Prospective(const QString& text, int selStart, int selEnd, unsigned int key);

    // Whether a key may go into a value cell at all: digits, Backspace, the separator.
    static bool IsValueKey(unsigned int key, QChar decimal);

    // Whether the key (8 is Backspace) goes in; next is the text it leaves in the editor.
    // Backspace always does.
    static bool AcceptsKey(const QString& next, unsigned int key, QChar decimal);

    // The text the commit stores: completed, or empty for a zero or an empty text.
    // False when the text is no reverberation time the table takes (then *normalized
    // is left alone; the commit refuses it).
    static bool Normalize(const QString& text, QChar decimal, QString* normalized);

    // A time text completed to the form the table takes ("2" -> "2.00", ".5" -> "0.5",
    // "5." -> "5.00"); any other text comes back unchanged.
    static QString Complete(const QString& text, QChar decimal);

    // The number of a normalized text; the no-value marker for an empty one.
    static double ToNumber(const QString& normalized, QChar decimal);

    // These rules for the time cells.
    static const CValueCellRules& Rules();
};
