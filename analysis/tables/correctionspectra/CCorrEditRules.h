#pragma once
// Typing and storing the values of the correction spectra: at most four characters,
// an optional leading minus, one decimal with the user's separator, magnitudes up to
// 100 dB. A stored value text always has one decimal ("3" becomes "3.0").
#include <QChar>
#include <QString>

class CCorrEditRules {
public:
    static constexpr int kMaxChars = 4;
    static constexpr double kMaxMagnitude = 100.0;

    // Whether key may be typed into an edit holding text with the selection
    // selStart..selEnd (the caret where they are equal). Backspace always may.
    static bool AcceptKey(const QString& text, int selStart, int selEnd, unsigned int key, QChar decimal);

    // The text a typed value is stored as: "-2.5", "0.5", "3.0", never "-0.0"; empty
    // for an empty text, a lone minus or separator, more than one decimal, anything
    // that is no number, and magnitudes above 100.
    static QString Normalise(const QString& text, QChar decimal);
    // Whether a text given to a cell is refused rather than stored: it holds more than
    // a lone minus or separator, yet Normalise finds no value in it (a pasted "abc",
    // "1.500" under ',', "150"). Such a text must not empty the cell.
    static bool Refuses(const QString& text, QChar decimal);
    // The values a cell takes, in words: "from -100.0 dB to 100.0 dB".
    static QString LimitsText();

    // The value of a cell text: digits with an optional minus and the separator;
    // NO_VALUE for an empty text or one that is no number.
    static double Value(const QString& text, QChar decimal);
    // One decimal with the separator; empty for a missing value.
    static QString Format(double value, QChar decimal);

private:
    struct Parts {
        bool ok = false;
        bool minus = false;
        QString whole;
        QString fraction;
        bool hasSeparator = false;
    };
    static Parts Split(const QString& text, QChar decimal);
};
