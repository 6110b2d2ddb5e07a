#pragma once
// The kinds of the tables' editable value cells: the range a value takes, whether a text
// that reads 0 removes the value, and the decimals a value shows with. What is typed or
// pasted into such a cell is read whole when the entry ends (ValueLimits::ReadTyped): no
// key is dropped on the way, a text that is no number or a number outside the range is
// refused with its reason, and a refused text changes nothing.
#include <QChar>
#include <QString>

#include "analysis/model/document/ValueLimits.h"

class CValueCellRules {
public:
    constexpr CValueCellRules(ValueLimits::Quantity quantity, bool bZeroIsNoValue, int nDecimals)
        : m_quantity(quantity), m_bZeroIsNoValue(bZeroIsNoValue), m_nDecimals(nDecimals)
    {
    }

    // A measured level (0 is no value), a correction of a measurement (0 is one), a
    // reverberation time (0 is no value), a level of a comparison (0 is no value) and a
    // value of the user's correction spectra (0 is one).
    static const CValueCellRules& Level();
    static const CValueCellRules& Correction();
    static const CValueCellRules& ReverbTime();
    static const CValueCellRules& ComparedLevel();
    static const CValueCellRules& UserCorrection();

    ValueLimits::TypedValue Read(const QString& text) const;
    const ValueLimits::Range& Limits() const { return ValueLimits::Of(m_quantity); }
    int Decimals() const { return m_nDecimals; }

    // The text of a value: the number with the user's separator and at least the cell's
    // decimals, more where the number has them (65 -> "65.0", 65.35 -> "65.35").
    QString Format(double value, QChar decimal) const;
    // A cell's text completed to that form ("65" -> "65.0", ".5" -> "0.5"); a text that
    // is no number stays as it is.
    QString Complete(const QString& text, QChar decimal) const;
    // The message that refuses a typed text, quoting it.
    QString Refusal(const QString& text, const ValueLimits::TypedValue& typed) const;

private:
    ValueLimits::Quantity m_quantity;
    bool m_bZeroIsNoValue;
    int m_nDecimals;
};
