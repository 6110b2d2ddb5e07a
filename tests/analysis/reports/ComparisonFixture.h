#pragma once
// A comparison project (standard code 20) built in the test with three compared
// measurements, its table view in a test window, and the helpers to drive the table.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QMenu>

#include <memory>

#include "analysis/reports/comparison/CMultiplotTabGrid.h"
#include "analysis/reports/comparison/CMultiplotTabView.h"
#include "tests/analysis/reports/TabViewFixture.h"
#include "tests/analysis/tables/FakeCopyBuffer.h"

namespace vt::cmptest {

using TestMultiplotTabView = vt::viewtest::MenuRecorder<CMultiplotTabView>;

class ComparisonTest : public vt::viewtest::GridViewTest<TestMultiplotTabView, CMultiplotTabGrid> {
protected:
    // Curve settings the application gives the measurements of positions 0, 1, 2 ...
    static constexpr int kColors[3] = {12, 2, 9};
    static constexpr int kWidths[3] = {0, 2, 4};
    static constexpr int kStyles[3] = {1, 3, 0};

    void SetUp() override
    {
        GridViewTest::SetUp();
        for (int k = 0; k < 3; ++k) {
            m_app.m_settings.m_aLineColor[k] = kColors[k];
            m_app.m_settings.m_aLineSize[k] = kWidths[k];
            m_app.m_settings.m_aLineStyle[k] = kStyles[k];
        }
        m_frame->resize(900, 900);
    }

    // A data set of one value in every 1/3-octave band, with per-band overrides (a
    // value below -499.5 leaves the band empty) and a correction in every band.
    static QPowerData curve(const QString& title, double dValue, const QMap<int, double>& bands = {},
                            double dCorrection = 0.0)
    {
        QPowerData d;
        for (int b = 13; b <= 43; ++b) {
            const double v = bands.value(b, dValue);
            if (HasValue(v))
                d.m_Spectrum.InsertSpecLine(b, v, 1, QSpectrum::MS_MEASURED);
            if (dCorrection != 0.0)
                d.m_CorrSpectrum.InsertSpecLine(b, dCorrection, 1, QSpectrum::MS_MEASURED);
        }
        d.m_Spectrum.SetTitle(title);
        return d;
    }

    // The comparison project: "Pump A" 62.34 dB (band 30: 71.26 dB), "Pump B" 55.0 dB
    // with a correction of 1.25 dB, "Fan C" 48.5 dB without band 20.
    CVantoraDoc& newComparison(int nGraphType = 0)
    {
        CVantoraDoc& doc = newProject(StoredOf(CVantoraDoc::STANDARD_MULTIPLOT));
        doc.m_sProjectName = QStringLiteral("Hall 3");
        doc.m_nGraphType = nGraphType;
        doc.AddMeasurement(curve(QStringLiteral("Pump A"), 62.34, {{30, 71.26}}), false);
        doc.AddMeasurement(curve(QStringLiteral("Pump B"), 55.0, {}, 1.25), false);
        doc.AddMeasurement(curve(QStringLiteral("Fan C"), 48.5, {{20, NO_VALUE}}), false);
        m_doc = &doc;
        return doc;
    }

    TestMultiplotTabView& open() { return openView(*m_doc, CVantoraDoc::LIST_MULTIPLOT); }

    CPowerDataList& list() { return *m_doc->GetList(CVantoraDoc::LIST_MULTIPLOT); }
    QPowerData& element(int k) { return list().GetAt(list().FindIndex(k)); }
    static long rowOf(int band) { return band - CMultiplotTabGrid::kBandOffset; }

    void setClipboard(const QString& txt) { QGuiApplication::clipboard()->setText(txt); }
    QString clipboardText() const { return QGuiApplication::clipboard()->text(); }

    vt::tabletest::FakeCopyBuffer m_copyBuffer;
};

} // namespace vt::cmptest
