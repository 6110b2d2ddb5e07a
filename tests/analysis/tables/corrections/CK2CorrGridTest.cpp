// The K2 tables over projects built and recalculated here: the reverberation-time
// method and the reference-source method, the single K2 and its remark, missing
// values, band range and the legend by method.
#include <gtest/gtest.h>

#include "tests/analysis/tables/ResultTableFixture.h"
#include "analysis/tables/corrections/CK2CorrGrid.h"
#include "analysis/tables/corrections/CK2CorrGrid_Oct.h"

// A namespace of its own: the test files of one executable compile in batches.
namespace ck2_corr_grid_test {

using vt::surfacetest::Flat;
using vt::surfacetest::Reverb;
using vt::tabletest::Border;
using vt::tabletest::CellType;
using vt::tabletest::Shown;

namespace {

constexpr int kSumRow = 33;

QString WithSep(const char* s) { return QString::fromLatin1(s).replace('.', QLocale().decimalPoint()); }
QString OneDecimal(double v) { return QLocale().toString(RoundValue(v, 1), 'f', 1); }

class K2CorrGridTest : public vt::tabletest::ResultTableTest {
protected:
    // ISO 3744:2010, S = 20 m2, V = 100 m3, K2 from the reverberation time: 0.2 s, with
    // 0.25 s at 1 kHz, 0.125 s at band 25 and none at band 35.
    CVantoraDoc& reverbProject(double dT1k = 0.25)
    {
        CVantoraDoc& doc = project(1);
        doc.m_ReportInfo.m_nEnvCorrType = EnvCorrMethod::RoomAbsorption;
        add(doc, 124, Reverb(0.2, 13, 43, {{30, dT1k}, {25, 0.125}, {35, -999.0}}));
        doc.Recalc(0);
        return doc;
    }

    // The same with K2 from a reference sound source of 70 dB (68.96 dB at band 24)
    // against a calibrated sound power of 80 dB (81.25 dB at band 20).
    CVantoraDoc& rssProject()
    {
        CVantoraDoc& doc = project(1);
        doc.m_ReportInfo.m_nEnvCorrType = EnvCorrMethod::ReferenceSource;
        m_rss = Flat(70.0, 13, 43, {{24, 68.96}});
        m_lwRss = Flat(80.0, 13, 43, {{20, 81.25}, {36, -999.0}});
        doc.m_Calc.m_LWRss = m_lwRss;
        add(doc, 123, m_rss);
        doc.Recalc(0);
        return doc;
    }

    QSpectrum m_rss, m_lwRss;
};

TEST_F(K2CorrGridTest, ReverberationMethodShowsTimesWithTwoDecimalsAndK2)
{
    for (const QLocale& locale : {vt::test::pointLocale(), vt::test::commaLocale()}) {
        vt::test::LocaleGuard guard(locale);
        CVantoraDoc& doc = reverbProject();
        auto& grid = Create<CK2CorrGrid>(doc, CVantoraDoc::VIEW_K2);
        ASSERT_EQ(grid.GetNumberCols(), 7);
        ASSERT_EQ(grid.GetNumberRows(), 44);
        EXPECT_EQ(Shown(grid, 2, 0), "T");
        EXPECT_EQ(Shown(grid, 2, 1), "[s]");
        EXPECT_EQ(grid.GetColWidth(3), 0);
        EXPECT_EQ(Shown(grid, 0, kSumRow), "A-Net");
        // T per band with two decimals; 0.125 s is a half and rounds up.
        EXPECT_EQ(Shown(grid, 2, 20 - 11), WithSep("0.20"));
        EXPECT_EQ(Shown(grid, 2, 25 - 11), WithSep("0.13"));
        EXPECT_EQ(Shown(grid, 2, 30 - 11), WithSep("0.25"));
        EXPECT_EQ(Shown(grid, 2, 35 - 11), "");
        // K2 = 10 lg(1 + 4 S T / (0.16 V)), from the average time as shown (0.13 s).
        EXPECT_EQ(Shown(grid, 4, 20 - 11), WithSep("3.0"));
        EXPECT_EQ(Shown(grid, 4, 25 - 11), WithSep("2.2"));
        EXPECT_EQ(Shown(grid, 4, 30 - 11), WithSep("3.5"));
        EXPECT_EQ(Shown(grid, 4, 35 - 11), "");
        // Outside the band range K2 holds no value.
        EXPECT_EQ(Shown(grid, 4, 13 - 11), "");
        // The A-Net row: the time at 1 kHz and the single K2.
        EXPECT_EQ(Shown(grid, 2, kSumRow), WithSep("0.25"));
        EXPECT_EQ(Shown(grid, 3, kSumRow), "");
        EXPECT_EQ(Shown(grid, 4, kSumRow), WithSep("3.5"));
        EXPECT_EQ(Shown(grid, 5, kSumRow), "");
    }
}

TEST_F(K2CorrGridTest, K2AboveItsLimitShowsTheRemark)
{
    CVantoraDoc& doc = reverbProject(1.0);
    ASSERT_EQ(doc.m_Calc.m_nK2Status, CCalc::STATUS_FAILED);
    auto& grid = Create<CK2CorrGrid>(doc, CVantoraDoc::VIEW_K2);
    EXPECT_EQ(Shown(grid, 4, kSumRow), "7.8");
    EXPECT_EQ(Shown(grid, 5, kSumRow),
              "K<:F,Arial,12,400><:S,-1>2<:F,Arial,15,400> too high. Standard is not applicable");
    EXPECT_EQ(CellType(grid, 5, kSumRow), grid.m_nMultiFontIdx);

    // The next build after a successful K2 leaves the remark cell empty.
    CPowerDataList* reverb = doc.GetList(CVantoraDoc::LIST_REVERB);
    reverb->GetAt(reverb->FindIndex(1)).m_Spectrum = Reverb(0.2);
    doc.Recalc(CVantoraDoc::LIST_REVERB);
    grid.OnSetup();
    EXPECT_EQ(Shown(grid, 5, kSumRow), "");
    EXPECT_EQ(Shown(grid, 4, kSumRow), "3.0");
}

TEST_F(K2CorrGridTest, ReferenceSourceMethodShowsLevelsCalibratedPowerAndSums)
{
    vt::test::LocaleGuard guard(vt::test::commaLocale());
    CVantoraDoc& doc = rssProject();
    auto& grid = Create<CK2CorrGrid>(doc, CVantoraDoc::VIEW_K2);
    EXPECT_EQ(Shown(grid, 2, 0), "L'<:F,Arial,12,400><:S,-1>p(RSS)");
    EXPECT_EQ(Shown(grid, 3, 0), "L<:F,Arial,12,400><:S,-1>W(RSS)");
    EXPECT_EQ(Shown(grid, 4, 0), "K<:F,Arial,12,400><:S,-1>2");
    for (int col = 2; col <= 4; ++col) {
        EXPECT_EQ(Shown(grid, col, 1), "[dB]");
        EXPECT_EQ(CellType(grid, col, 0), grid.m_nMultiFontIdx);
    }
    EXPECT_EQ(grid.GetColWidth(3), 60);
    EXPECT_EQ(Shown(grid, 0, kSumRow), "Sum A");
    EXPECT_EQ(Shown(grid, 2, 24 - 11), "69,0");
    EXPECT_EQ(Shown(grid, 3, 20 - 11), "81,3");
    EXPECT_EQ(Shown(grid, 3, 36 - 11), "");
    // K2 = Lr + 10 lg S - LWr.
    EXPECT_EQ(Shown(grid, 4, 30 - 11), "3,0");
    EXPECT_EQ(Shown(grid, 4, 20 - 11), "1,8");
    EXPECT_EQ(Shown(grid, 4, 36 - 11), "");
    const int first = 20, count = 21;
    EXPECT_EQ(Shown(grid, 2, kSumRow), OneDecimal(m_rss.GetASum(first, count)));
    EXPECT_EQ(Shown(grid, 3, kSumRow), OneDecimal(m_lwRss.GetASum(first, count)));
    EXPECT_EQ(Shown(grid, 4, kSumRow), OneDecimal(doc.m_Calc.m_dK2));
    EXPECT_TRUE(HasValue(doc.m_Calc.m_dK2));
}

TEST_F(K2CorrGridTest, LegendFollowsTheMethodAndIsRebuiltWhenItChanges)
{
    CVantoraDoc& doc = reverbProject();
    auto& grid = Create<CK2CorrGrid>(doc, CVantoraDoc::VIEW_K2);
    EXPECT_EQ(Shown(grid, 0, 35), "Legend:");
    EXPECT_EQ(Shown(grid, 0, 36), "T:");
    EXPECT_EQ(Shown(grid, 2, 36), "Reverberation time");
    EXPECT_EQ(Shown(grid, 0, 37), "K<:F,Arial,12,400><:S,-1>2<:S,0><:F,Arial,15,400>:");
    EXPECT_EQ(Shown(grid, 2, 37), "Environmental correction");
    EXPECT_EQ(Shown(grid, 0, 39), "A-Net:");
    EXPECT_TRUE(Shown(grid, 2, 39).startsWith("The reverberation time measured"));
    int col = 4;
    long row = 42;
    ASSERT_EQ(grid.GetJoinStartCell(&col, &row), UG_SUCCESS);
    EXPECT_EQ(col, 2);
    EXPECT_EQ(row, 39);

    doc.m_ReportInfo.m_nEnvCorrType = EnvCorrMethod::ReferenceSource;
    grid.OnSetup();
    EXPECT_EQ(Shown(grid, 0, kSumRow), "Sum A");
    EXPECT_EQ(Shown(grid, 0, 36), "L'<:F,Arial,12,400><:S,-1>p(RSS)<:F,Arial,15,400>:");
    EXPECT_EQ(Shown(grid, 2, 36), "Reference sound source level");
    EXPECT_EQ(Shown(grid, 0, 37), "L<:F,Arial,12,400><:S,-1>W(RSS)<:F,Arial,15,400>:");
    EXPECT_EQ(Shown(grid, 2, 37), "Sound power level of the calibrated reference sound source");
    EXPECT_EQ(Shown(grid, 2, 38), "Environmental correction");
    EXPECT_EQ(Shown(grid, 0, 39), "");
    EXPECT_EQ(Shown(grid, 2, 39), "");
    EXPECT_EQ(Shown(grid, 0, 40), "Sum A:");
    EXPECT_TRUE(Shown(grid, 2, 40).contains("1/3 octave"));
    col = 3;
    row = 39;
    EXPECT_EQ(grid.GetJoinStartCell(&col, &row), UG_SUCCESS);
    EXPECT_EQ(row, 39); // its own one-row join, not the old A-Net block
    col = 3;
    row = 42;
    ASSERT_EQ(grid.GetJoinStartCell(&col, &row), UG_SUCCESS);
    EXPECT_EQ(row, 40);
    EXPECT_EQ(grid.GetColWidth(3), 60);
}

TEST_F(K2CorrGridTest, BandRangeFrom100HzHidesTheLowerRows)
{
    CVantoraDoc& doc = reverbProject();
    bands(doc, 20, 40);
    auto& grid = Create<CK2CorrGrid>(doc, CVantoraDoc::VIEW_K2);
    for (int row = 2; row <= 8; ++row)
        EXPECT_EQ(grid.GetRowHeight(row), 0) << row;
    EXPECT_EQ(grid.GetRowHeight(9), 20);
    for (int c = 0; c <= 5; ++c)
        EXPECT_EQ(Border(grid, c, 9), UG_BDR_LTHIN | UG_BDR_TTHIN) << c;
    EXPECT_EQ(Border(grid, 6, 9), UG_BDR_LTHIN);
    EXPECT_EQ(Border(grid, 0, 10), UG_BDR_LTHIN);
    EXPECT_EQ(grid.GetRowHeight(43), 3);
    EXPECT_EQ(grid.ShowBandRange(-1, 40), -1);
}

TEST_F(K2CorrGridTest, OctaveTableShows31Point5WithADecimalOnlyFromTheLowestBand)
{
    CVantoraDoc& doc = project(1, 1);
    doc.m_ReportInfo.m_nEnvCorrType = EnvCorrMethod::RoomAbsorption;
    add(doc, 124, Reverb(0.2, 5, 14, {{10, 0.25}}, 1));
    doc.Recalc(0);
    auto& grid = Create<CK2CorrGrid_Oct>(doc, CVantoraDoc::VIEW_K2);
    ASSERT_EQ(grid.GetNumberRows(), 23);
    EXPECT_EQ(Shown(grid, 0, 2), "31.5");
    EXPECT_EQ(Shown(grid, 0, 12), "A-Net");
    EXPECT_EQ(Shown(grid, 2, 10 - 3), "0.25");
    EXPECT_EQ(Shown(grid, 4, 10 - 3), "3.5");
    EXPECT_EQ(Shown(grid, 2, 12), "0.25");
    EXPECT_EQ(Shown(grid, 4, 12), "3.5");
    EXPECT_EQ(Shown(grid, 0, 18), "A-Net:");

    bands(doc, 6, 14);
    grid.OnSetup();
    EXPECT_EQ(Shown(grid, 0, 2), "32");
    EXPECT_EQ(grid.GetRowHeight(2), 0);
    EXPECT_EQ(Border(grid, 0, 3), UG_BDR_LTHIN | UG_BDR_TTHIN);
}

} // namespace

}  // namespace ck2_corr_grid_test
