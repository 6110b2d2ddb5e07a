#pragma once
// One chart property: the chart handle it addresses, its index or indices and its getter
// and setter. A property without getter reads as zero (0, 0.0, empty text) and one
// without setter ignores writes; neither then calls anything.
#include <QString>

#include <cstdint>

#include "platform/chart/ChartTypes.h"

class CChartProp {
public:
    // Each stores the handle pointer and the functions, with 0, 1 or 2 indices.
    void Bind(HCHART* phChart, ChartGetter pGetter, ChartSetter pSetter);
    void Bind1(HCHART* phChart, ChartGetter pGetter, ChartSetter pSetter);
    void Bind2(HCHART* phChart, ChartGetter pGetter, ChartSetter pSetter);

    int SetInt(int value);
    int GetInt() const;
    double SetDouble(double value);
    double GetDouble() const;
    QString SetString(const QString& value);
    QString SetString(const char* pszValue);
    QString GetString() const;

    int GetNumIndices() const { return m_nIndices; }
    std::uint32_t GetFirstIndex() const { return m_nFirst; }
    std::uint32_t GetSecondIndex() const { return m_nSecond; }
    bool IsReadable() const { return m_pGetter != nullptr; }
    bool IsWritable() const { return m_pSetter != nullptr; }

protected:
    void bind(HCHART* phChart, ChartGetter pGetter, ChartSetter pSetter, int nIndices);
    CChartIndex index() const;
    HCHART handle() const { return m_phChart ? *m_phChart : nullptr; }

    HCHART* m_phChart = nullptr;
    std::uint32_t m_nFirst = 0;  // low 16 bits only
    std::uint32_t m_nSecond = 0; // low 16 bits only; the index of a one-index property
    int m_nIndices = 0;
    ChartGetter m_pGetter = nullptr;
    ChartSetter m_pSetter = nullptr;
};
