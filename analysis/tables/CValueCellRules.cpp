/*
 * Turns typed text into values and values into cell text for five fixed kinds of value cell. Each
 * kind is one shared constant holding a quantity, a zero rule and a minimum number of decimals.
 * Read yields the typed result that Refusal later needs for its message, while Complete parses on
 * its own and passes the number to Format.
 */
#include "analysis/tables/CValueCellRules.h"

#include <QLocale>

#include <algorithm>

#include "analysis/tables/TableStrings.h"
#include "platform/framework/strings/CNumberText.h"
#include "platform/framework/strings/CStringTable.h"

using ValueLimits::Quantity;
using ValueLimits::TypedValue;

namespace {
// These are compile-time constants, so the references handed out below stay valid for the whole
// run.
constexpr CValueCellRules kLevelCells(Quantity::Level, true, 1);
constexpr CValueCellRules kCorrectionCells(Quantity::Correction, false, 1);
constexpr CValueCellRules kReverbTimeCells(Quantity::ReverbTime, true, 2);
constexpr CValueCellRules kComparedLevelCells(Quantity::ComparedLevel, true, 1);
constexpr CValueCellRules kUserCorrectionCells(Quantity::UserCorrection, false, 1);
} // namespace

const CValueCellRules& CValueCellRules::Level() { return kLevelCells; }
const CValueCellRules& CValueCellRules::Correction() { return kCorrectionCells; }
const CValueCellRules& CValueCellRules::ReverbTime() { return kReverbTimeCells; }
const CValueCellRules& CValueCellRules::ComparedLevel() { return kComparedLevelCells; }
const CValueCellRules& CValueCellRules::UserCorrection() { return kUserCorrectionCells; }

TypedValue CValueCellRules::Read(const QString& text) const
{
    return ValueLimits::ReadTyped(text, Limits(), m_bZeroIsNoValue);
}

QString CValueCellRules::Format(double value, QChar decimal) const
{
    if (value == 0.0)
        value = 0.0; // never "-0.0"
    // QString::number writes a '.' whatever the locale, so the decimals can be counted here and
    // the user's separator put in last. A reverberation time of 0.5 has one decimal here, but the
    // minimum of 2 makes it "0.50".
    const QString shortest = QString::number(value, 'f', QLocale::FloatingPointShortest);
    const qsizetype point = shortest.indexOf(QLatin1Char('.'));
    const int decimals = point < 0 ? 0 : int(shortest.size() - point - 1);
    QString text = QString::number(value, 'f', std::max(decimals, m_nDecimals));
    text.replace(QLatin1Char('.'), decimal);
    return text;
}

QString CValueCellRules::Complete(const QString& text, QChar decimal) const
{
    double value = 0.0;
    return CNumberText::ParseTyped(text, &value) ? Format(value, decimal) : text;
}

QString CValueCellRules::Refusal(const QString& text, const TypedValue& typed) const
{
    TableStrings::Register();
    // Every other kind gets the range message, so call this only for a text that was refused.
    if (typed.kind == TypedValue::NotANumber)
        return CStringTable::Format(TableStrings::IDS_TYPED_NOT_A_NUMBER, text, CNumberText::NoNumberReason(text));
    return CStringTable::Format(TableStrings::IDS_TYPED_VALUE_REFUSED, text, Limits().Text());
}
