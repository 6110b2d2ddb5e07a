// The sound power level line of every per-standard test report: the A-weighted total
// with exact rating on (0.1 dB) and off (rounded to the whole decibel), ISO 3747 by its
// edition, the user's decimal separator, and one blank without a total.
#include <gtest/gtest.h>

#include "tests/analysis/reports/ReportTest.h"

using namespace vt::reporttest;

namespace {

class ReportResultLine : public ReportTest {};

// One form is opened per row of the table and refreshed under both locales, so the text must
// follow the setting, the level and the locale at refresh time.
TEST_F(ReportResultLine, LevelAByExactRatingAndEdition)
{
    struct Case {
        int standard;
        double lwa;
        bool exact;
        const char* shown;
    };
    // Without exact rating 85.46 becomes "85" and 85.5 becomes "86"; with it 85.96 becomes "86.0".
    // Standard 8 stays at whole decibels even with exact rating on, and standard 9 keeps its
    // decimal with it off. -999.0 stands for no value and gives one blank. -0.04 has to come out
    // as "0", without a minus sign.
    const Case cases[] = {
        {1, 85.96, true, "86.0"},  {1, 85.96, false, "86"},  {1, 85.46, false, "85"}, {1, 85.5, false, "86"},
        {0, 85.94, true, "85.9"},  {2, 85.96, false, "86"},  {3, 70.05, true, "70.1"}, {4, 85.96, true, "86.0"},
        {4, 85.96, false, "86"},   {5, 85.96, false, "86"},  {5, 85.94, true, "85.9"}, {6, 85.96, false, "86"},
        {7, 85.96, true, "86.0"},  {8, 85.96, true, "86"},   {8, 85.46, true, "85"},   {9, 85.96, false, "86.0"},
        {9, 85.94, true, "85.9"},  {1, -999.0, true, " "},   {1, -999.0, false, " "},  {8, -999.0, true, " "},
        {9, -999.0, false, " "},   {1, -0.04, false, "0"},   {1, 99.95, true, "100.0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "standard " << c.standard << ", LWA " << c.lwa << ", exact "
                                        << c.exact);
        CVantoraDoc& doc = titled(project(c.standard));
        CReportGrid& g = open(doc);
        m_app.m_settings.m_bExactRating = c.exact;
        // Written straight into the calculation after the form is open and with no recalculation
        // afterwards, so the line shows this number and not a level worked out from the project.
        doc.m_Calc.m_dLWA = c.lwa;
        for (const QLocale& locale : {vt::test::pointLocale(), vt::test::commaLocale()}) {
            vt::test::LocaleGuard guard(locale);
            g.Refresh();
            // The table is written with points: "86.0" is expected as "86,0" under the comma
            // locale, while "86" and the blank stay as they are.
            const QString value = QString::fromLatin1(c.shown).replace(QChar('.'), locale.decimalPoint().at(0));
            EXPECT_EQ(ResultText(g, 25, 54), ResultLine(value));
        }
        EXPECT_TRUE(IsMarkup(g, 25, 54));
        EXPECT_EQ(Cell(g, 25, 54).GetAlignment(), UG_ALIGNLEFT | UG_ALIGNVCENTER);
    }
}

TEST_F(ReportResultLine, ClassByStandardCode)
{
    const struct {
        int standard;
        const char* name;
    } cases[] = {{0, "CReportGrid_3744"}, {1, "CReportGrid_3744"}, {2, "CReportGrid_3744"}, {3, "CReportGrid_3744"},
                 {4, "CReportGrid_3741"}, {5, "CReportGrid_3745"}, {6, "CReportGrid_3743_1"},
                 {7, "CReportGrid_3743_1"}, {8, "CReportGrid_3747"}, {9, "CReportGrid_3747"},
                 {13, "CReportGrid_3744"}, {20, "CMultiplotReportGrid"}};
    for (const auto& c : cases) {
        // The grid is created without a parent here, so the unique_ptr has to delete it.
        std::unique_ptr<CReportGrid> grid(CReportGridFactory::Create(StandardCode::FromStored(c.standard)));
        ASSERT_NE(grid, nullptr);
        EXPECT_STREQ(grid->metaObject()->className(), c.name) << "standard " << c.standard;
    }
}

} // namespace
