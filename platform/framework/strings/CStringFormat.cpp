/*
 * Expands a printf-style text in one left-to-right scan: plain characters are copied, and each
 * conversion is parsed into a Conversion, given its argument and put out through QString::asprintf
 * or, for texts, pad. The printf format is rebuilt from the parsed parts with a length that
 * matches the 64-bit or double value passed, so the length written in the text never decides how
 * an argument is read. Arguments are used up in order, and only by complete conversions.
 */
#include "platform/framework/strings/CStringFormat.h"

#include "platform/framework/strings/CNumberText.h"

namespace {
constexpr int kMaxWidth = 4096; // bounds padding from '*' arguments

// A width or precision of -1 means none was given, which differs from 0: "%.0f" shows no decimals,
// "%f" printf's default of six.
struct Conversion {
    QByteArray flags;
    int width = -1;
    int precision = -1;
    bool longLong = false;
    char conv = 0;
};

// Leaves i on the first character that is no digit and gives 0 when there are no digits, so "%.f"
// has precision 0. The cap at each step also keeps v from overflowing on a long run of digits.
int readNumber(const QString& f, qsizetype& i)
{
    int v = 0;
    while (i < f.size() && CNumberText::IsDigit(f[i])) {
        v = std::min(v * 10 + (f[i].unicode() - '0'), kMaxWidth);
        ++i;
    }
    return v;
}

// Fills with blanks only: the 0 flag has no effect on texts. A width of -1 is below any size, so a
// text without a width comes back unchanged.
QString pad(const QString& s, const Conversion& cv)
{
    if (cv.width <= s.size())
        return s;
    const QString fill(cv.width - s.size(), QLatin1Char(' '));
    return cv.flags.contains('-') ? s + fill : fill + s;
}

QByteArray printfFormat(const Conversion& cv, const char* length)
{
    QByteArray out("%");
    out += cv.flags;
    if (cv.width >= 0)
        out += QByteArray::number(cv.width);
    if (cv.precision >= 0)
        out += '.' + QByteArray::number(cv.precision);
    out += length;
    out += cv.conv;
    return out;
}
} // namespace

QString CStringFormat::FormatList(const QString& format, const QList<CFormatArg>& args,
                                  bool displaySeparator)
{
    const QChar sep = displaySeparator ? CNumberText::DecimalSeparator() : QLatin1Char('.');
    QString out;
    out.reserve(format.size() + 16);
    qsizetype next = 0; // next argument
    qsizetype i = 0;
    while (i < format.size()) {
        const QChar c = format[i];
        if (c != QLatin1Char('%')) {
            out.append(c);
            ++i;
            continue;
        }
        if (i + 1 < format.size() && format[i + 1] == QLatin1Char('%')) {
            out.append(QLatin1Char('%'));
            i += 2;
            continue;
        }

        const qsizetype start = i++;
        Conversion cv;
        qsizetype used = next; // arguments are taken only when the conversion is complete
        bool missing = false;
        auto takeInt = [&]() -> int {
            if (used >= args.size()) {
                missing = true;
                return 0;
            }
            return static_cast<int>(std::clamp<qint64>(args[used++].toInt(), -kMaxWidth, kMaxWidth));
        };

        while (i < format.size() && QByteArray("-+ #0").contains(char(format[i].unicode()))) {
            if (!cv.flags.contains(char(format[i].unicode())))
                cv.flags += char(format[i].unicode());
            ++i;
        }
        if (i < format.size() && format[i] == QLatin1Char('*')) {
            ++i;
            cv.width = takeInt();
            if (cv.width < 0) {
                // As in printf, a width of -8 means 8, aligned left. Negating cannot overflow,
                // since takeInt clamps to kMaxWidth either way.
                cv.width = -cv.width;
                if (!cv.flags.contains('-'))
                    cv.flags += '-';
            }
        } else if (i < format.size() && CNumberText::IsDigit(format[i])) {
            cv.width = readNumber(format, i);
        }
        if (i < format.size() && format[i] == QLatin1Char('.')) {
            ++i;
            if (i < format.size() && format[i] == QLatin1Char('*')) {
                ++i;
                cv.precision = takeInt();
                // As in printf, a negative precision from '*' counts as none given.
                if (cv.precision < 0)
                    cv.precision = -1;
            } else {
                cv.precision = readNumber(format, i);
            }
        }
        // Length modifiers only tell the width of the value; every value is 64-bit here.
        while (i < format.size()) {
            const QChar m = format[i];
            if (m == QLatin1Char('l') || m == QLatin1Char('h') || m == QLatin1Char('L')
                || m == QLatin1Char('z') || m == QLatin1Char('j') || m == QLatin1Char('t')
                || m == QLatin1Char('q')) {
                if (m == QLatin1Char('l') && i + 1 < format.size() && format[i + 1] == QLatin1Char('l'))
                    cv.longLong = true;
                ++i;
            } else if (m == QLatin1Char('I')) {
                ++i;
                if (format.mid(i, 2) == QLatin1String("64")) {
                    cv.longLong = true;
                    i += 2;
                } else if (format.mid(i, 2) == QLatin1String("32")) {
                    i += 2;
                }
            } else {
                break;
            }
        }
        cv.conv = i < format.size() ? char(format[i].unicode()) : 0;
        // i stays on the character that was not understood, and the outer loop takes it next: "%n"
        // puts out "%" here, then "n" is copied as plain text.
        if (!QByteArray("diuxXocsSfFeEgGaA").contains(cv.conv) || cv.conv == 0) {
            // Unknown or cut-off conversion: keep it as written.
            out.append(format.mid(start, i - start));
            continue;
        }
        ++i;
        // A '*' may have taken an argument by now, but next has not moved, so a later conversion
        // can still use it: with the single argument 5, "%*d %d" gives "%*d 5".
        if (missing || used >= args.size()) {
            out.append(format.mid(start, i - start));
            continue;
        }
        const CFormatArg& arg = args[used++];
        next = used;

        switch (cv.conv) {
        case 'd':
        case 'i':
            // An unsigned argument is printed with 'u', so a value above the signed 64-bit range
            // does not turn negative. The replace changes only the last character, as flags,
            // digits and "ll" contain neither 'd' nor 'i'.
            if (arg.kind() == CFormatArg::Text)
                out.append(pad(arg.toText(sep), cv));
            else if (arg.kind() == CFormatArg::UInt)
                out.append(QString::asprintf(printfFormat(cv, "ll").replace(cv.conv, 'u').constData(),
                                             static_cast<unsigned long long>(arg.toUInt())));
            else
                out.append(QString::asprintf(printfFormat(cv, "ll").constData(),
                                             static_cast<long long>(arg.toInt())));
            break;
        case 'u':
        case 'x':
        case 'X':
        case 'o':
            if (arg.kind() == CFormatArg::Text) {
                out.append(pad(arg.toText(sep), cv));
            } else {
                quint64 v = arg.toUInt();
                // An int of -1 gives "ffffffff" for "%x", but sixteen digits for "%llx" or
                // "%I64x".
                if (!cv.longLong && arg.kind() == CFormatArg::Int && arg.toInt() < 0)
                    v = static_cast<quint32>(arg.toInt()); // as a 32-bit int would show
                out.append(QString::asprintf(printfFormat(cv, "ll").constData(),
                                             static_cast<unsigned long long>(v)));
            }
            break;
        // A number is taken as one UTF-16 code unit; an empty text leaves just the padding.
        case 'c': {
            QString s = arg.kind() == CFormatArg::Text ? arg.toText(sep).left(1)
                                                       : QString(QChar(char16_t(arg.toUInt() & 0xFFFF)));
            out.append(pad(s, cv));
            break;
        }
        case 's':
        case 'S': {
            QString s = arg.toText(sep);
            // Cut before padding: "%6.3s" of "abcdef" gives three blanks and "abc".
            if (cv.precision >= 0)
                s.truncate(cv.precision);
            out.append(pad(s, cv));
            break;
        }
        default: { // floating point
            if (arg.kind() == CFormatArg::Text) {
                out.append(pad(arg.toText(sep), cv));
                break;
            }
            QString s = QString::asprintf(printfFormat(cv, "").constData(), arg.toDouble());
            // asprintf writes '.' whatever the locale. One character replaces another, so the
            // padded width stays right.
            if (sep != QLatin1Char('.'))
                s.replace(QLatin1Char('.'), sep);
            out.append(s);
            break;
        }
        }
    }
    return out;
}
