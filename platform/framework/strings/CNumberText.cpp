#include "platform/framework/strings/CNumberText.h"

#include <QLocale>

#include <cmath>
#include <limits>

namespace {
bool isDigitNumberText(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

// [+-] digits [sep digits] [e [+-] digits], at least one mantissa digit, whole text.
// Returns the text in C form ('.' as separator) or an empty string.
QString cForm(const QString& text, bool allowComma)
{
    const QString t = text.trimmed();
    qsizetype i = 0;
    QString out;
    if (i < t.size() && (t[i] == QLatin1Char('+') || t[i] == QLatin1Char('-')))
        out.append(t[i++]);
    // Counts the digits on both sides of the separator, so "5." and ".5" pass the check below
    // while "." and "+" do not.
    int digits = 0;
    while (i < t.size() && isDigitNumberText(t[i])) {
        out.append(t[i++]);
        ++digits;
    }
    if (i < t.size() && (t[i] == QLatin1Char('.') || (allowComma && t[i] == QLatin1Char(',')))) {
        out.append(QLatin1Char('.'));
        ++i;
        while (i < t.size() && isDigitNumberText(t[i])) {
            out.append(t[i++]);
            ++digits;
        }
    }
    if (digits == 0)
        return QString();
    if (i < t.size() && (t[i] == QLatin1Char('e') || t[i] == QLatin1Char('E'))) {
        out.append(QLatin1Char('e'));
        ++i;
        if (i < t.size() && (t[i] == QLatin1Char('+') || t[i] == QLatin1Char('-')))
            out.append(t[i++]);
        int expDigits = 0;
        while (i < t.size() && isDigitNumberText(t[i])) {
            out.append(t[i++]);
            ++expDigits;
        }
        // An exponent mark needs digits: "1e" and "1e+" are refused as a whole.
        if (expDigits == 0)
            return QString();
    }
    // Anything left over refuses the text, such as " dB" in "12 dB" or the second point in
    // "1.2.3".
    return i == t.size() ? out : QString();
}

bool toDouble(const QString& c, double* value)
{
    if (c.isEmpty())
        return false;
    bool ok = false;
    const double v = c.toDouble(&ok);
    // A text can fit the grammar and still be too large for a double, as "1e999" is.
    if (!ok || !std::isfinite(v))
        return false;
    *value = v;
    return true;
}
} // namespace

QString CNumberText::ToStorage(double value, int decimals)
{
    if (decimals < 0)
        return QString::number(value, 'g', QLocale::FloatingPointShortest);
    return QString::number(value, 'f', decimals);
}

bool CNumberText::ParseStorage(const QString& text, double* value)
{
    // A comma is a decimal separator here whatever the locale, so "1,500" reads as 1.5.
    return toDouble(cForm(text, true), value);
}

double CNumberText::FromStorage(const QString& text, double fallback)
{
    double v = fallback;
    return ParseStorage(text, &v) ? v : fallback;
}

bool CNumberText::ParseInt(const QString& text, int* value)
{
    qsizetype i = 0;
    while (i < text.size() && text[i].isSpace())
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-')))
        negative = text[i++] == QLatin1Char('-');
    qint64 v = 0;
    int digits = 0;
    while (i < text.size() && isDigitNumberText(text[i])) {
        v = v * 10 + (text[i++].unicode() - '0');
        // Leaving early keeps a long row of digits from overflowing the qint64. The limit is one
        // above the int maximum because 2147483648 is still valid after a minus.
        if (v > qint64(std::numeric_limits<int>::max()) + 1)
            return false;
        ++digits;
    }
    if (digits == 0)
        return false;
    if (negative)
        v = -v;
    // Refuses 2147483648 without a minus, which the limit in the loop lets through.
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
        return false;
    *value = static_cast<int>(v);
    return true;
}

QChar CNumberText::DecimalSeparator()
{
    const QString sep = QLocale().decimalPoint();
    // Callers replace a single QChar, so a longer separator falls back to '.'.
    return sep.size() == 1 ? sep.at(0) : QLatin1Char('.');
}

QString CNumberText::ToDisplay(double value, int decimals)
{
    QString s = QString::number(value, 'f', std::max(decimals, 0));
    const QChar sep = DecimalSeparator();
    // The 'f' format writes no group separators, so the only '.' is the decimal point.
    if (sep != QLatin1Char('.'))
        s.replace(QLatin1Char('.'), sep);
    return s;
}

bool CNumberText::PointMayGroup(const QString& text)
{
    QString t = text.trimmed();
    if (t.startsWith(QLatin1Char('+')) || t.startsWith(QLatin1Char('-')) || t.startsWith(QChar(0x2212)))
        t.remove(0, 1);
    const qsizetype point = t.indexOf(QLatin1Char('.'));
    // For "1.500" the point is at 1 and 5 - 1 - 1 = 3 digits follow, so it may group. ".500" and
    // "0.500" can only be decimals.
    if (point <= 0 || t.size() - point - 1 != 3 || t.left(point) == QLatin1String("0"))
        return false;
    // Catches texts of the right length that hold other characters, such as "12.3e4".
    for (qsizetype i = 0; i < t.size(); ++i) {
        if (i != point && !isDigitNumberText(t[i]))
            return false;
    }
    return true;
}

bool CNumberText::ParseTyped(const QString& text, double* value)
{
    const QChar sep = DecimalSeparator();
    // Must come before the separator is replaced: afterwards "1,500", a plain 1.5 here, would look
    // the same as the doubtful "1.500".
    if (sep == QLatin1Char(',') && PointMayGroup(text))
        return false;
    QString t = text.trimmed();
    // cForm knows only the ASCII minus, while pasted text may hold the minus sign U+2212.
    t.replace(QChar(0x2212), QLatin1Char('-'));
    if (sep != QLatin1Char('.'))
        t.replace(sep, QLatin1Char('.'));
    // Commas are off: under ',' they are points by now, and under '.' a comma has to refuse the
    // text.
    return toDouble(cForm(t, false), value);
}

QString CNumberText::SeparatorReason(const QString& text, const QString& verb)
{
    const bool comma = DecimalSeparator() == QLatin1Char(',');
    const QString t = text.trimmed();
    // For "1.500" the message offers "1,500" as the decimal and "1500" as the thousands.
    if (comma && PointMayGroup(t))
        return QStringLiteral("a point before three digits may separate thousands where the decimal separator is "
                              "the comma: %1 the decimal with a comma, such as %2, and thousands without a "
                              "separator, such as %3")
            .arg(verb, QString(t).replace(QLatin1Char('.'), QLatin1Char(',')), QString(t).remove(QLatin1Char('.')));
    if (!comma && t.contains(QLatin1Char(','))) {
        QString decimal = QString(t).replace(QLatin1Char(','), QLatin1Char('.'));
        double d = 0.0;
        // "1,5" suggests "1.5", but "1,234,567" becomes "1.234.567", which is no number, so a
        // fixed example stands in.
        if (!ParseTyped(decimal, &d))
            decimal = QStringLiteral("21.5");
        return QStringLiteral("a comma is not read where the decimal separator is the point: %1 the decimal with a "
                              "point, such as %2, and thousands without a separator")
            .arg(verb, decimal);
    }
    // Empty means that the separator is not the cause; NoNumberReason relies on this.
    return QString();
}

QString CNumberText::NoNumberReason(const QString& text)
{
    const QString reason = SeparatorReason(text, QStringLiteral("type"));
    if (reason.isEmpty())
        return QStringLiteral("is not a number");
    // Under ',' a reason can only come from the grouping test, so the text is ambiguous rather
    // than no number.
    if (DecimalSeparator() == QLatin1Char(','))
        return QStringLiteral("may be read two ways, as ") + reason;
    return QStringLiteral("is not a number; ") + reason;
}

QString CNumberText::TypedRefusal(const QString& name, const QString& typed, const QString& rangeText)
{
    // Passing both texts in one arg call matters: with chained calls, a "%2" typed by the user
    // would be taken for a place marker.
    const QString what = QStringLiteral("\"%1\" is refused: the values of this field lie %2.").arg(typed, rangeText);
    return (name.isEmpty() ? what : name + QStringLiteral(": ") + what) + QStringLiteral(" The field keeps its value.");
}

QString CNumberText::NotANumberRefusal(const QString& name, const QString& typed)
{
    const QString what = QStringLiteral("\"%1\" is refused: it %2.").arg(typed, NoNumberReason(typed));
    return (name.isEmpty() ? what : name + QStringLiteral(": ") + what) + QStringLiteral(" The field keeps its value.");
}

QString CNumberText::WholeNumberRefusal(const QString& name, const QString& typed, const QString& rangeText)
{
    // The typed text is not examined here; the caller decides which refusal applies.
    const QString what = QStringLiteral("\"%1\" is refused: the field takes whole numbers only, in digits without "
                                        "a separator; its values lie %2.")
                             .arg(typed, rangeText);
    return (name.isEmpty() ? what : name + QStringLiteral(": ") + what) + QStringLiteral(" The field keeps its value.");
}
