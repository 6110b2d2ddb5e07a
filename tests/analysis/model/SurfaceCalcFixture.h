#pragma once
// A project for the enveloping-surface calculations (ISO 3744, ISO 3746): flat spectra,
// measurements added to the lists, "Average" heads set by hand, and the A-weighted sum
// of a flat spectrum worked out from the band A-weightings.
#include <QMap>

#include <cmath>

#include "VantoraDocFixture.h"
#include "analysis/model/calc/CCalc.h"
#include "analysis/model/document/CVantoraDoc.h"
#include "platform/meastool/BandTable.h"
#include "platform/meastool/QSpectrum.h"

namespace vt::surfacetest {

// level in bands first..last (overrides by band; -999 leaves a band without value).
inline QSpectrum Flat(double level, int first = 13, int last = 43,
                      const QMap<int, double>& over = {}, int filter = 0)
{
    QSpectrum s(QSpectrum::TYPE_LEVEL, filter);
    for (int b = first; b <= last; ++b) {
        const double v = over.value(b, level);
        if (v > -499.5)
            s.InsertSpecLine(b, v, 1, QSpectrum::MS_MEASURED);
    }
    return s;
}

inline QSpectrum Reverb(double seconds, int first = 13, int last = 43,
                        const QMap<int, double>& over = {}, int filter = 0)
{
    QSpectrum s = Flat(seconds, first, last, over, filter);
    s.SetType(QSpectrum::TYPE_REVERB);
    return s;
}

// 10 lg sum 10^((L + A(b))/10) over bands first..last of a flat level L: the A-weighted
// level by its definition.
inline double FlatASum(double level, int first, int last, int filter = 0)
{
    double e = 0.0;
    for (int b = first; b <= last; ++b)
        e += std::pow(10.0, (level + BandTable::AWeight(b, filter)) / 10.0);
    return 10.0 * std::log10(e);
}

class SurfaceCalcTest : public vt::doctest::DocTest {
protected:
    // Band range 20..40 (octave 5..14), S = 20 m2, V = 100 m3, free field.
    CVantoraDoc& project(int nStandard, int nFilter = 0)
    {
        CVantoraDoc& doc = newProject(nStandard, nFilter);
        CReportInfo& ri = doc.m_ReportInfo;
        ri.m_dAreaS = 20.0;
        ri.m_dVolume = 100.0;
        ri.m_nEnvCorrType = EnvCorrMethod::FreeField;
        ri.m_nShape = SurfaceShape::None;
        m_app.m_settings.m_bBgnCorrection = false;
        return doc;
    }

    void bgnCorrection(bool bOn) { m_app.m_settings.m_bBgnCorrection = bOn; }

    // Appends a measurement with spectrum s to the list of nListId.
    void add(CVantoraDoc& doc, int nListId, QSpectrum s, bool bExcluded = false,
             const QString& title = {}, const QSpectrum& corr = QSpectrum())
    {
        static const QMap<int, int> modes{{122, CMeasSetup::MODE_SURFACE},
                                          {123, CMeasSetup::MODE_REFSOURCE},
                                          {124, CMeasSetup::MODE_REVERB},
                                          {125, CMeasSetup::MODE_BACKGROUND}};
        QPowerData d(doc.GetFilter());
        d.m_MeasSetup.SetMeasurementMode(modes.value(nListId));
        d.m_MeasSetup.SetActivateChannel(1);
        d.m_MeasSetup.SetDescription(nListId == 124 ? 3 : 1, 1);
        s.SetStatus(bExcluded ? QSpectrum::STATUS_EXCLUDED : QSpectrum::STATUS_INCLUDED);
        s.SetTitle(title.isEmpty() ? QStringLiteral("M%1").arg(++m_nAdded) : title);
        d.m_Spectrum = s;
        if (corr.GetFilter() == doc.GetFilter())
            d.m_CorrSpectrum = corr;
        const qsizetype before = doc.GetList(nListId)->GetCount();
        ASSERT_EQ(doc.AddMeasurement(d, false), 0);
        ASSERT_EQ(doc.GetList(nListId)->GetCount(), before + 1);
    }

    // Replaces the spectrum of the "Average" head of nListId.
    static void setHead(CVantoraDoc& doc, int nListId, const QSpectrum& s)
    {
        doc.GetList(nListId)->GetHead().m_Spectrum = s;
    }

    // Sets the band range.
    static void bands(CVantoraDoc& doc, int first, int last)
    {
        doc.m_ReportInfo.m_nLowerFreq = first;
        doc.m_ReportInfo.m_nUpperFreq = last;
    }

    int m_nAdded = 0;
};

} // namespace vt::surfacetest
