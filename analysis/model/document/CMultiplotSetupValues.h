#pragma once
// The values the Multiplot Setup dialog shows and hands back: the ten curves' line
// settings and titles, the graph's range, maximum, types, titles and autoscale flag.
#include <QString>

#include <array>

class CVantoraDoc;

struct CMultiplotSetupValues {
    static constexpr int kCurves = 10;

    std::array<int, kCurves> m_aLineColor{};
    std::array<int, kCurves> m_aLineStyle{};
    std::array<int, kCurves> m_aLineSize{};
    std::array<QString, kCurves> m_aTitle;
    double m_dRange = 60.0; // dB
    double m_dMax = 70.0;   // dB
    int m_nGraphType = 0;
    int m_nLineType = 0;
    CVantoraDoc* m_pDoc = nullptr;
    QString m_sGraphTitle;
    QString m_sAxisTitle;
    bool m_bAutoScale = true;
};
