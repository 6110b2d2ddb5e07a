#pragma once
// Numbers as text. Stored numbers (files, profile) always use '.'; shown and typed numbers
// use the user's decimal separator, which comes from QLocale() and nowhere else.
#include <QChar>
#include <QString>

class CNumberText {
public:
    // '0' to '9' only: stored and typed numbers take no other digits.
    static bool IsDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }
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
    // The one reader of what a user types or pastes as a number, and of a job's numbers,
    // read whole when the entry ends: blanks around it aside, an optional sign, digits with
    // at most one decimal separator (the user's or '.'; no group separators, so "1,500" is no
    // number under '.') and an optional exponent. Where the user's separator is ',', a point
    // that may separate thousands (PointMayGroup: "1.500") makes no number either: it is
    // refused, never guessed. False for an empty text and for any text that is not one such
    // number.
    static bool ParseTyped(const QString& text, double* value);
    // The text's point may separate thousands: digits other than a lone 0, a point and
    // exactly three digits, no comma ("1.500", "-12.345"; not "0.500", "1.5", "21.55").
    static bool PointMayGroup(const QString& text);
    // Why ParseTyped refuses a text because of its separator, and how to give the number,
    // with verb ("type", "write") as the way it is given: a point that may separate
    // thousands under ',', a comma under '.'. Empty for any other text.
    static QString SeparatorReason(const QString& text, const QString& verb);
    // Why ParseTyped refuses a text, to follow the text or "it": "is not a number", with
    // SeparatorReason after it, or for a point that may separate thousands "may be read two
    // ways, as " and SeparatorReason.
    static QString NoNumberReason(const QString& text);
    // The messages that refuse a text typed into a field, naming the field (when name is
    // not empty) and quoting the text as typed: a number outside the field's range, and a
    // text that is no number. Both say that the field keeps its value.
    static QString TypedRefusal(const QString& name, const QString& typed, const QString& rangeText);
    static QString NotANumberRefusal(const QString& name, const QString& typed);
    // The refusal of a number with decimals or a separator in a field of whole numbers.
    static QString WholeNumberRefusal(const QString& name, const QString& typed, const QString& rangeText);
};
