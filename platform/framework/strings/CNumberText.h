#pragma once
// Numbers as text. Stored numbers (files, profile) always use '.'; shown and typed numbers
// use the user's decimal separator, which comes from QLocale() and nowhere else.
#include <QChar>
#include <QString>

class CNumberText {
public:
    // '.' whatever the locale; decimals < 0 gives the shortest text that reads back exactly.
    static QString ToStorage(double value, int decimals = -1);
    // A stored number: the whole text (blanks around it aside) must be one number, with
    // '.' or ',' as its decimal separator and an optional exponent. false leaves *value.
    static bool ParseStorage(const QString& text, double* value);
    static double FromStorage(const QString& text, double fallback);

    // A stored integer read as the profile functions read it: blanks, a sign and the
    // digits up to the first other character ("12 dB" is 12). false when there are no
    // digits or the number does not fit an int.
    static bool ParseInt(const QString& text, int* value);

    // The user's decimal separator.
    static QChar DecimalSeparator();
    // Fixed decimals with the user's separator, no group separators, ASCII minus.
    static QString ToDisplay(double value, int decimals);
    // A typed number: only the user's separator counts as decimal separator; group
    // separators and the other separator are rejected, so "1.500" is no number under ','.
    static bool ParseDisplay(const QString& text, double* value);
    // A number typed into a field that checks it: the user's separator and '.' both
    // count as decimal separator (one of them, once), with an optional sign and exponent;
    // the whole text must be one number.
    static bool ParseTyped(const QString& text, double* value);
    // The message that refuses a text typed into a field: it names the field (when name
    // is not empty), the text and the field's range, and says that the field keeps its
    // value.
    static QString TypedRefusal(const QString& name, const QString& typed, const QString& rangeText);
};
