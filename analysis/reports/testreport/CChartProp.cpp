/*
 * Passes typed reads and writes of one property to a getter and a setter function. A Bind call
 * comes first, the derived classes may then choose indices, and each access follows the handle
 * pointer anew. Writes return the value given, not what the chart made of it; a caller who needs
 * that must read it back.
 */
#include "analysis/reports/testreport/CChartProp.h"

#include <QVariant>

void CChartProp::bind(HCHART* phChart, ChartGetter pGetter, ChartSetter pSetter, int nIndices)
{
    m_phChart = phChart;
    m_pGetter = pGetter;
    m_pSetter = pSetter;
    m_nIndices = nIndices;
}

void CChartProp::Bind(HCHART* phChart, ChartGetter pGetter, ChartSetter pSetter)
{
    bind(phChart, pGetter, pSetter, 0);
}
void CChartProp::Bind1(HCHART* phChart, ChartGetter pGetter, ChartSetter pSetter)
{
    bind(phChart, pGetter, pSetter, 1);
}

void CChartProp::Bind2(HCHART* phChart, ChartGetter pGetter, ChartSetter pSetter)
{
    bind(phChart, pGetter, pSetter, 2);
}

CChartIndex CChartProp::index() const
{
    // A single index is kept in m_nSecond but handed over in the first place: m_nSecond = 4 gives
    // {1, 4, 0}. With two indices, 1 and 4 give {2, 1, 4}.
    switch (m_nIndices) {
    case 1:
        return {1, m_nSecond, 0};
    case 2:
        return {2, m_nFirst, m_nSecond};
    default:
        return {};
    }
}

int CChartProp::SetInt(int value)
{
    if (m_pSetter)
        m_pSetter(handle(), index(), value);
    return value;
}

// A value that QVariant cannot convert reads as 0, just as a missing getter does.
int CChartProp::GetInt() const { return m_pGetter ? m_pGetter(handle(), index()).toInt() : 0; }

double CChartProp::SetDouble(double value)
{
    if (m_pSetter)
        m_pSetter(handle(), index(), value);
    return value;
}

double CChartProp::GetDouble() const { return m_pGetter ? m_pGetter(handle(), index()).toDouble() : 0.0; }

QString CChartProp::SetString(const QString& value)
{
    if (m_pSetter)
        m_pSetter(handle(), index(), value);
    return value;
}

QString CChartProp::SetString(const char* pszValue) { return SetString(QString::fromUtf8(pszValue)); }

QString CChartProp::GetString() const { return m_pGetter ? m_pGetter(handle(), index()).toString() : QString(); }
