#pragma once
// One argument of a printf-style text: an integer, a floating-point number or a text.
#include <QChar>
#include <QString>

#include <type_traits>

class CFormatArg {
public:
    enum Kind { Int, UInt, Double, Text };

    template <typename T, std::enable_if_t<std::is_integral_v<T> && std::is_signed_v<T>, int> = 0>
    CFormatArg(T v) : m_kind(Int), m_int(static_cast<qint64>(v)) {}
    template <typename T, std::enable_if_t<std::is_integral_v<T> && std::is_unsigned_v<T>, int> = 0>
    CFormatArg(T v) : m_kind(UInt), m_uint(static_cast<quint64>(v)) {}
    CFormatArg(bool v) : m_kind(Int), m_int(v ? 1 : 0) {}
    CFormatArg(double v) : m_kind(Double), m_double(v) {}
    CFormatArg(float v) : m_kind(Double), m_double(v) {}
    CFormatArg(const QString& v) : m_kind(Text), m_text(v) {}
    CFormatArg(const char* v) : m_kind(Text), m_text(QString::fromUtf8(v)) {}
    CFormatArg(char* v) : m_kind(Text), m_text(QString::fromUtf8(v)) {}
    CFormatArg(QChar v) : m_kind(Text), m_text(v) {}
    template <typename T>
    CFormatArg(T*) = delete; // no pointers other than texts

    Kind kind() const { return m_kind; }
    qint64 toInt() const;
    quint64 toUInt() const;
    double toDouble() const;
    // The argument as text; numbers with decimalSeparator.
    QString toText(QChar decimalSeparator) const;

private:
    Kind m_kind;
    qint64 m_int = 0;
    quint64 m_uint = 0;
    double m_double = 0.0;
    QString m_text;
};
