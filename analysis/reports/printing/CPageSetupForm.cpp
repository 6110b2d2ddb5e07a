/*
 * Carries one page set-up record through the dialog: Load copies it in, Step and Validate apply
 * the margin rules, and Store returns the record to save. In Load and Store bHandlesLegend decides
 * whether the legend value passes between record and form.
 */
#include "analysis/reports/printing/CPageSetupForm.h"

CPageSetupForm::CPageSetupForm() { m_values.m_bPrintLegend = true; }

void CPageSetupForm::Load(const CPageSetup& record, bool bOfferLegend, bool bHandlesLegend)
{
    // Saved first, since the next assignment overwrites the whole record, legend value included.
    const bool legend = m_values.m_bPrintLegend;
    m_values = record;
    if (!bHandlesLegend)
        m_values.m_bPrintLegend = legend;
    m_bOfferLegend = bOfferLegend;
}

CPageSetup CPageSetupForm::Store(const CPageSetup& record, bool bHandlesLegend) const
{
    CPageSetup result = m_values;
    // Puts the record's own flag back, so that the form's value does not leak into a record whose
    // view has no legend.
    if (!bHandlesLegend)
        result.m_bPrintLegend = record.m_bPrintLegend;
    return result;
}

int CPageSetupForm::Step(int nValue, int nDelta)
{
    const int value = nValue + nDelta;
    // The excess is not carried over: 48 with +5 gives 0, not 2.
    if (value > kMaxMargin)
        return kMinMargin;
    if (value < kMinMargin)
        return kMaxMargin;
    return value;
}

QString CPageSetupForm::RangeMessage()
{
    return QStringLiteral("Please enter an integer between %1 and %2.").arg(kMinMargin).arg(kMaxMargin);
}

bool CPageSetupForm::Validate(QString* pMessage, Field* pField) const
{
    auto inRange = [](int v) { return v >= kMinMargin && v <= kMaxMargin; };
    Field field = fieldNone;
    if (!inRange(m_values.m_nTopMargin))
        field = fieldTop;
    else if (!inRange(m_values.m_nLeftMargin))
        field = fieldLeft;
    if (pField)
        *pField = field;
    if (pMessage)
        *pMessage = field == fieldNone ? QString() : RangeMessage();
    return field == fieldNone;
}
