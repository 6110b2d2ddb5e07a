/*
 * Converts a stored argument to the type a text format asks for. Each conversion goes by m_kind,
 * as only the member of that kind holds the value. A text is not parsed: as a number it gives 0.
 */
#include "platform/framework/strings/CFormatArg.h"

#include "platform/framework/strings/CNumberText.h"

#include <cmath>
#include <limits>

qint64 CFormatArg::toInt() const
{
    switch (m_kind) {
    case Int:
        return m_int;
    case UInt:
        // Values above the qint64 maximum wrap: the largest quint64 becomes -1.
        return static_cast<qint64>(m_uint);
    case Double:
        // Truncated toward zero, as a cast does; out-of-range values are clamped.
        if (!std::isfinite(m_double))
            return 0;
        // The limit lies just below 2^63 (about 9.223e18), so the cast below cannot overflow.
        if (m_double >= 9.2e18)
            return std::numeric_limits<qint64>::max();
        if (m_double <= -9.2e18)
            return std::numeric_limits<qint64>::min();
        return static_cast<qint64>(m_double);
    case Text:
        break;
    }
    return 0;
}

quint64 CFormatArg::toUInt() const
{
    // Other kinds pass through toInt: an Int of -1 becomes the largest quint64, and a Double of
    // 1e19 is clamped to the qint64 maximum.
    return m_kind == UInt ? m_uint : static_cast<quint64>(toInt());
}

double CFormatArg::toDouble() const
{
    switch (m_kind) {
    case Int:
        return static_cast<double>(m_int);
    case UInt:
        return static_cast<double>(m_uint);
    case Double:
        return m_double;
    case Text:
        break;
    }
    return 0.0;
}

QString CFormatArg::toText(QChar decimalSeparator) const
{
    switch (m_kind) {
    case Int:
        return QString::number(m_int);
    case UInt:
        return QString::number(m_uint);
    case Double: {
        QString s = CNumberText::ToStorage(m_double);
        if (decimalSeparator != QLatin1Char('.'))
            s.replace(QLatin1Char('.'), decimalSeparator);
        return s;
    }
    case Text:
        break;
    }
    return m_text;
}
