// The ISO 3747 test report: the measurement uncertainty block, the reference box with
// the measurement distance, and the result line by edition with the expanded
// uncertainty of the 2010 edition.
#include <gtest/gtest.h>

#include "tests/analysis/reports/ReportTest.h"
#include "analysis/reports/testreport/CReportGrid_3747.h"

// A namespace of its own: the test files of one executable compile in batches.
namespace report3747_test {

using namespace vt::reporttest;

namespace {

// Value columns: cMid for the measurement uncertainty block, cBox for the reference box.
constexpr int cMid = 36, cBox = 61;
// Compared with the cell's raw text, so the font markup at the start belongs to the expected
// string.
const QString kExplanation = QStringLiteral(
    "<:F,Arial,10,350>U = the expanded uncertainty, using a coverage factor of 2 which gives a level of confidence "
    "of approximately 95 %.");

class Report3747 : public ReportTest {
protected:
    CVantoraDoc& project3747(int nStandard)
    {
        CVantoraDoc& doc = titled(newProject(nStandard));
        CReportInfo& ri = doc.m_ReportInfo;
        ri.m_dUncertainty = 4.0;
        ri.m_nGrade = 3;
        ri.m_dDeltaLf = 5.5;
        // In this report m_dRefBox_d0 holds the measurement distance, shown as dm, and is typed
        // in; it is not computed from the box sides.
        ri.m_dRefBox_d0 = 1.0;
        return doc;
    }
};

// Standard 9 shows the level with one decimal, U and its explanation; standard 8 shows a whole
// number and neither of the two. With a standard deviation of 4.0 and k = 2, U is 8.0 dB. The loop
// runs under both decimal separators.
TEST_F(Report3747, UncertaintyByEdition)
{
    for (const QLocale& locale : {vt::test::pointLocale(), vt::test::commaLocale()}) {
        vt::test::LocaleGuard guard(locale);
        const QChar sep = locale.decimalPoint().at(0);
        CVantoraDoc& doc = project3747(9);
        auto& g = open<CReportGrid_3747>(doc);
        // Set after opening and shown by the refresh. 85.96 rounds to 86.0 with one decimal and to
        // 86 without, so the text tells which rounding was used.
        doc.m_Calc.m_dLWA = 85.96;
        g.Refresh();
        EXPECT_EQ(ResultText(g, 25, 54), ResultLine(QStringLiteral("86") + sep + QStringLiteral("0")));
        EXPECT_EQ(Shown(g, 44, 54), QStringLiteral("<:F,Arial,13,500>U = k · u = 2 · 4") + sep
                                        + QStringLiteral("0 dB = 8") + sep + QStringLiteral("0 dB"));
        EXPECT_EQ(Shown(g, 25, 55), kExplanation);
        EXPECT_EQ(JoinOf(g, 50, 55), "25,55-68,55");
        EXPECT_EQ(Cell(g, 25, 55).GetAlignment(), UG_ALIGNLEFT | UG_ALIGNBOTTOM);
        EXPECT_TRUE(IsMarkup(g, 25, 55));
        EXPECT_EQ(Shown(g, 25, 17), "<:F,Symbol,14,500>s<:F,Arial,11,400><:S,-1>TO,Typ");

        // Without a standard deviation there is no U to state.
        doc.m_ReportInfo.m_dUncertainty = -999.0;
        g.Refresh();
        EXPECT_EQ(Shown(g, 44, 54), QString());
    }
    CVantoraDoc& doc = project3747(8);
    auto& g = open<CReportGrid_3747>(doc);
    doc.m_Calc.m_dLWA = 85.96;
    // The exact rating is switched on to show that standard 8 still gives the whole number.
    m_app.m_settings.m_bExactRating = true;
    g.Refresh();
    EXPECT_EQ(ResultText(g, 25, 54), ResultLine("86"));
    EXPECT_EQ(Shown(g, 44, 54), QString());
    EXPECT_EQ(Shown(g, 25, 55), QString());
    EXPECT_EQ(Shown(g, 25, 17), "<:F,Arial,13,500>S<:S,-1>R");
}

TEST_F(Report3747, UncertaintyAndBoxBlocks)
{
    CVantoraDoc& doc = project3747(9);
    auto& g = open<CReportGrid_3747>(doc);
    EXPECT_EQ(Shown(g, 25, 15), "Measurement uncertainty:");
    EXPECT_EQ(Shown(g, 25, 16), "<:F,Symbol,12,300>D<:F,Arial,13,500>L<:S,-1>f");
    EXPECT_TRUE(IsMarkup(g, 25, 16));
    EXPECT_EQ(Shown(g, cMid, 16), "5.5");
    EXPECT_EQ(Shown(g, cMid, 17), "4.0");
    EXPECT_EQ(Shown(g, cMid, 18), "3");
    EXPECT_EQ(Shown(g, 25, 18), "Grade of accuracy:");
    EXPECT_EQ(Shown(g, 40, 16), "dB");
    EXPECT_FALSE(ReadOnly(g, cMid, 16));
    // The standard deviation and the grade are shown but cannot be typed; delta Lf above is the
    // input of this block.
    EXPECT_TRUE(ReadOnly(g, cMid, 17));
    EXPECT_TRUE(ReadOnly(g, cMid, 18));
    EXPECT_EQ(Back(g, cMid, 17), kWhite);
    EXPECT_EQ(Shown(g, 48, 19), "dm (Distance) ");
    EXPECT_EQ(Shown(g, cBox, 19), "1.0");
    EXPECT_FALSE(ReadOnly(g, cBox, 19));

    // A grade of 0 means none and shows empty. A refresh is used because a recalculation would
    // grade again by delta Lf.
    doc.m_ReportInfo.m_nGrade = 0;
    g.Refresh();
    EXPECT_EQ(Shown(g, cMid, 18), QString());
}

TEST_F(Report3747, EditsStoreAndRecalculate)
{
    CVantoraDoc& doc = project3747(9);
    auto& g = open<CReportGrid_3747>(doc);
    int before = viewOf(g).m_nUpdates;
    // The project starts with grade 3, so the 2 expected below must come from the recalculation
    // this edit starts, and the grade cell has to follow.
    typeAndLeave(g, cMid, 16, QStringLiteral("7.5"));
    EXPECT_DOUBLE_EQ(doc.m_ReportInfo.m_dDeltaLf, 7.5);
    EXPECT_EQ(viewOf(g).m_nUpdates, before + 1);
    EXPECT_EQ(doc.m_ReportInfo.m_nGrade, 2) << "the calculation grades by delta Lf";
    EXPECT_EQ(Shown(g, cMid, 18), "2");

    // The measurement distance is stored, with no recalculation of its own.
    before = viewOf(g).m_nUpdates;
    // Cleared because the edit above may already have set it; only then does the flag prove that
    // the distance edit marks the project as changed.
    m_app.m_bModified = false;
    typeAndLeave(g, cBox, 19, QStringLiteral("0.5"));
    EXPECT_DOUBLE_EQ(doc.m_ReportInfo.m_dRefBox_d0, 0.5);
    EXPECT_EQ(viewOf(g).m_nUpdates, before);
    EXPECT_TRUE(m_app.m_bModified);

    // The count in before was taken ahead of the distance edit, so one more update here covers
    // both edits: the box side recalculates, the distance does not. The side also becomes the
    // default for new projects.
    typeAndLeave(g, cBox, 16, QStringLiteral("1.2"));
    EXPECT_DOUBLE_EQ(doc.m_ReportInfo.m_dRefBox_l1, 1.2);
    EXPECT_DOUBLE_EQ(m_app.m_defaults.m_dRefBox_l1, 1.2);
    EXPECT_EQ(viewOf(g).m_nUpdates, before + 1);
}

} // namespace

}  // namespace report3747_test
