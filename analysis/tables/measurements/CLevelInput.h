#pragma once
// The text rules of a typed level or correction. While typing, a level may have six
// characters and a correction five, each with one decimal and whatever its value; a
// minus sign goes in at any place. Leaving the cell
// takes the sign off (and puts it back in front), completes the text ("65" -> "65.0",
// ".5" -> "0.5", "-.5" -> "-0.5") and keeps a level of at most five characters within
// the levels' limits, not 0, and a correction of at most four characters within the
// corrections' limits (0 stays 0.0); any other text is refused (ValueLimits).
#include <QString>

#include "analysis/model/document/ValueLimits.h"

class CValueCellRules;

class CLevelInput {
public:
    enum Kind { Level, Correction };

    static constexpr int MaxLevelChars = 5;
    static constexpr int MaxCorrectionChars = 4;
    // While typing: characters, the sign included.
    static constexpr int MaxTypedLevelChars = 6;
    static constexpr int MaxTypedCorrectionChars = 5;

    // Whether a key may go into a value cell at all: digits, Backspace, the separator
    // and the minus sign.
    static bool IsValueKey(unsigned int key, QChar decimal);

    // Whether the key (8 is Backspace) typed into the editor's text goes in; next is the
    // text it leaves there. Backspace always does; once the text holds a sign elsewhere
    // than in front, nothing else does.
    static bool AcceptsKey(const QString& text, const QString& next, unsigned int key, QChar decimal, Kind kind);

    // The text the commit stores: completed, empty for no value (an empty text, a sign
    // alone, a zero level), "0.0" for a zero correction. False when the text is no value
    // of its kind (then *normalized is left alone; the commit refuses it).
    static bool Normalize(const QString& text, QChar decimal, Kind kind, QString* normalized);

    // The number a text starts with (a sign, digits, the separator, digits); 0 when it
    // starts with none.
    static double LeadingNumber(const QString& text, QChar decimal);

    // A number text completed to the form the table shows ("65" -> "65.0", ".5" -> "0.5",
    // "-3." -> "-3.0"); any other text comes back unchanged.
    static QString Complete(const QString& text, QChar decimal);

    // The number of a normalized text; the no-value marker for an empty one.
    static double ToNumber(const QString& normalized, QChar decimal);

    // The values a cell of the kind holds.
    static const ValueLimits::Range& Limits(Kind kind);

    // These rules for the cells of one kind.
    static const CValueCellRules& Rules(Kind kind);
};
