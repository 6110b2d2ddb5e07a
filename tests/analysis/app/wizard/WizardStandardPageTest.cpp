// The standard page: its lines and codes, the environmental-correction choices, the
// band scale and range, and the answers of Next and Finish.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QRadioButton>

#include "analysis/app/wizard/CGeometryPageValues.h"
#include "analysis/app/wizard/CStandardPage.h"
#include "analysis/app/wizard/CStandardPageValues.h"
#include "analysis/app/wizard/CNewProjectSheet.h"
#include "analysis/app/wizard/CSurfacePageValues.h"
#include "tests/common/TestSupport.h"

namespace {

// Checks the standard page first as plain values and then through its widgets. The value tests
// work on CStandardPageValues alone: rows against stored codes, the results of OnNext() and
// OnFinish(), and the band range that Activate() corrects. The widget tests load codes into the
// m_values of a CStandardPage through the fixture's activate(), then operate its lists and
// buttons. Band choices are expected in m_values at once, while the standard, the correction and
// the add-to-projects choice are read back after validatePage().
TEST(WizardStandardPageTest, LinesAndCodes)
{
    const QStringList lines = CStandardPageValues::StandardLines();
    ASSERT_EQ(lines.size(), 7);
    // The padding is part of the text and not uniform: 13 characters and 18 spaces put the
    // description at column 31, but 15 and 15 on the next line put it at 30.
    EXPECT_EQ(lines[0], QStringLiteral("ISO 3741:2010") + QString(18, QLatin1Char(' ')) + QStringLiteral("Precision Method Grade 1"));
    EXPECT_EQ(lines[1], QStringLiteral("ISO 3743-1:2010") + QString(15, QLatin1Char(' ')) + QStringLiteral("Comparison Method Grade 2"));
    EXPECT_EQ(lines[6].indexOf(QStringLiteral("Multiplot")), 31);
    EXPECT_TRUE(lines[6].startsWith(QStringLiteral("QUELLMARK ")));

    // Stored codes in row order, checked in both directions. Row 2, for example, is code 1, ISO
    // 3744.
    const int codes[] = {4, 6, 1, 5, 3, 9, 20};
    for (int line = 0; line < 7; ++line) {
        EXPECT_EQ(StoredOf(CStandardPageValues::StandardOfLine(line)), codes[line]);
        EXPECT_EQ(CStandardPageValues::LineOfStandard(StandardCode::FromStored(codes[line])), line);
    }
    // The two fallbacks differ: an unknown row gives ISO 3744, but an unknown code gives row 0,
    // ISO 3741. Code 0 therefore goes to row 0 and comes back as code 4.
    EXPECT_EQ(CStandardPageValues::StandardOfLine(7), StandardCode::Iso3744_2010);
    EXPECT_EQ(CStandardPageValues::StandardOfLine(-1), StandardCode::Iso3744_2010);
    for (int code : {0, 2, 7, 8, 99})
        EXPECT_EQ(CStandardPageValues::LineOfStandard(StandardCode::FromStored(code)), 0) << code;
}

TEST(WizardStandardPageTest, NextAndFinishGiveTheCodeAndCorrection)
{
    // Rows without a correction list end with correction 2 whatever the list index says, as {5, 1}
    // shows. Index -1, nothing selected, gives 2 as well.
    const struct {
        int line;
        int envLine;
        int standard;
        int env;
    } cases[] = {
        {0, 0, 4, 0}, {0, 1, 4, 1},  {1, 0, 6, 2}, {5, 1, 9, 2}, {6, 0, 20, 2}, // Finish
        {2, 1, 1, 1}, {2, -1, 1, 2}, {3, 0, 5, 2}, {4, 0, 3, 0}, {4, 2, 3, 2},  // Next
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line * 10 + c.envLine);
        CStandardPageValues v;
        // Set before EndsHere(), which decides from this code whether the page is left by Finish
        // or by Next.
        v.m_nStandard = CStandardPageValues::StandardOfLine(c.line);
        if (v.EndsHere())
            v.OnFinish(c.line, c.envLine);
        else
            v.OnNext(c.line, c.envLine);
        EXPECT_EQ(StoredOf(v.m_nStandard), c.standard);
        EXPECT_EQ(StoredOf(v.m_nEnvCorrType), c.env);
    }
    CStandardPageValues none;
    none.m_nStandard = StandardCode::Iso3741_2010;
    // StandardOfLine(-1) would give code 1, so OnFinish() has to leave the code alone when no row
    // is selected.
    none.OnFinish(-1, 0);
    EXPECT_EQ(StoredOf(none.m_nStandard), 4) << "no line keeps the code";
}

// What the pages offer for each standard code: the surface and geometry pages or the end
// of the wizard, the corrections to choose from, the cylinders and the reference box.
TEST(WizardStandardPageTest, EachStandardCodeOnThePages)
{
    const struct {
        int standard;
        bool surface;     // the surface and geometry pages follow
        int corrections;  // lines of the correction list (none: the list is hidden)
        bool cylinders;   // the surface page offers the cylinders
        bool box;         // the geometry page shows the reference box
    } cases[] = {
        {0, true, 3, false, true}, {1, true, 3, true, true},  {2, true, 3, false, true},
        {3, true, 3, false, true}, {4, false, 2, false, false}, {5, true, 0, false, false},
        {6, false, 0, false, false}, {7, false, 0, false, false}, {8, false, 0, false, false},
        {9, false, 0, false, false}, {20, false, 0, false, false},
        {10, true, 3, true, true}, // no standard: as a surface method with every correction
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.standard);
        CStandardPageValues v;
        v.m_nStandard = StandardCode::FromStored(c.standard);
        EXPECT_EQ(!v.EndsHere(), c.surface);
        const CStandardPageValues::EnvCorrChoice choice = CStandardPageValues::EnvCorrLines(StandardCode::FromStored(c.standard));
        EXPECT_EQ(choice.bVisible, c.corrections > 0);
        EXPECT_EQ(choice.lines.size(), c.corrections);
        // For codes that end the wizard, the cylinder and box columns are not compared.
        if (!c.surface)
            continue;
        // Cell 6, the first cylinder, stands for all three cylinder cells.
        EXPECT_EQ(CSurfacePageValues::LayoutOf(StandardCode::FromStored(c.standard)).aVisible[6], c.cylinders);
        CGeometryPageValues geometry;
        geometry.m_nStandard = StandardCode::FromStored(c.standard);
        EXPECT_EQ(geometry.IsReferenceBoxShown(), c.box);
    }
}

TEST(WizardStandardPageTest, TheRangeIsPutInBoundsOnActivation)
{
    // The accepted limits are 13 to 43 on the 1/3-octave scale (0) and 5 to 14 on the octave scale
    // (1). One bad limit resets both: {1, 4, 10} becomes 7 to 13 although 10 alone would do.
    const struct {
        int filter, lower, upper, expectLower, expectUpper;
    } cases[] = {
        {1, 20, 40, 7, 13}, // the 1/3-octave default on the octave scale
        {0, 13, 43, 13, 43}, {0, 12, 40, 20, 40}, {1, 5, 14, 5, 14}, {1, 4, 10, 7, 13},
        {0, 30, 25, 20, 40}, // reversed
    };
    for (const auto& c : cases) {
        CStandardPageValues v;
        v.m_range = {BandScale::FromStored(c.filter), c.lower, c.upper};
        v.Activate();
        EXPECT_EQ(v.m_range.m_nLower, c.expectLower) << c.filter << ' ' << c.lower;
        EXPECT_EQ(v.m_range.m_nUpper, c.expectUpper) << c.filter << ' ' << c.upper;
    }
}

// Holds a real page without the wizard around it, so nextId() and validatePage() are called
// directly.
class StandardWidgetTest : public ::testing::Test {
protected:
    // Fills m_values before Activate(), which loads the widgets from them. The range is the
    // default of the chosen scale, so Activate() has nothing to correct, and show() makes the
    // isVisible() checks meaningful.
    void activate(int nStandard, int nFilter = 0, int nEnv = 0)
    {
        m_page.m_values.m_nStandard = StandardCode::FromStored(nStandard);
        m_page.m_values.m_range = {BandScale::FromStored(nFilter), nFilter == 0 ? 20 : 7, nFilter == 0 ? 40 : 13};
        m_page.m_values.m_nEnvCorrType = EnvCorrMethod::FromStored(nEnv);
        m_page.m_values.m_bAddToProjects = true;
        m_page.Activate();
        m_page.show();
    }
    QStringList items(QComboBox* list) const
    {
        QStringList texts;
        for (int i = 0; i < list->count(); ++i)
            texts.append(list->itemText(i));
        return texts;
    }

    // Comes before m_page so that the band texts, such as "100.0", are built with a decimal point.
    vt::test::LocaleGuard m_locale{vt::test::pointLocale()};
    CStandardPage m_page;
};

TEST_F(StandardWidgetTest, TheCorrectionListFollowsTheStandard)
{
    activate(1, 0, 1);
    EXPECT_TRUE(m_page.EnvCorrFrame()->isVisible());
    EXPECT_EQ(m_page.EnvCorrFrame()->title(), QStringLiteral("Environmental correction"));
    EXPECT_EQ(items(m_page.EnvCorrList()), (QStringList{QStringLiteral("Reference source"), QStringLiteral("Reverberation"),
                                                       QStringLiteral("Freefield (K2 = 0)")}));
    EXPECT_EQ(m_page.EnvCorrList()->currentIndex(), 1);
    EXPECT_EQ(m_page.nextId(), int(CNewProjectSheet::pageSurface));

    // The change of row alone must rebuild the frame, without another Activate(). ISO 3741 loses
    // the free-field entry.
    m_page.StandardList()->setCurrentIndex(0); // ISO 3741
    EXPECT_EQ(m_page.EnvCorrFrame()->title(), QStringLiteral("Method"));
    EXPECT_EQ(items(m_page.EnvCorrList()), (QStringList{QStringLiteral("Reference source"), QStringLiteral("Reverberation")}));
    EXPECT_EQ(m_page.nextId(), -1) << "the wizard ends here";

    // These rows offer no correction, so the whole frame disappears, not just its entries.
    for (int line : {1, 3, 5, 6}) {
        m_page.StandardList()->setCurrentIndex(line);
        EXPECT_FALSE(m_page.EnvCorrFrame()->isVisible()) << line;
    }
    m_page.StandardList()->setCurrentIndex(3); // ISO 3745 goes on to the surface
    EXPECT_EQ(m_page.nextId(), int(CNewProjectSheet::pageSurface));
    EXPECT_TRUE(m_page.validatePage());
    EXPECT_EQ(StoredOf(m_page.m_values.m_nStandard), 5);
    // The page was loaded with correction 1, but a standard with a hidden list stores 2.
    EXPECT_EQ(StoredOf(m_page.m_values.m_nEnvCorrType), 2);
}

TEST_F(StandardWidgetTest, AStoredCodeWithoutLineFollowsTheLineShown)
{
    // Code 0 taken by itself leads on to the surface page. Here it has no row, the list shows row
    // 0, and the page must behave as ISO 3741: its title, its end of the wizard and, after
    // validatePage(), its code 4.
    activate(0, 0, 1); // ISO 3744:1994 from a job
    EXPECT_EQ(m_page.StandardList()->currentIndex(), 0);
    EXPECT_EQ(m_page.EnvCorrFrame()->title(), QStringLiteral("Method"));
    EXPECT_EQ(m_page.nextId(), -1);
    m_page.EnvCorrList()->setCurrentIndex(0);
    EXPECT_TRUE(m_page.validatePage());
    EXPECT_EQ(StoredOf(m_page.m_values.m_nStandard), 4);
    EXPECT_EQ(StoredOf(m_page.m_values.m_nEnvCorrType), 0);
}

TEST_F(StandardWidgetTest, BandListsNeverOfferAReversedRange)
{
    activate(1);
    EXPECT_EQ(m_page.LowerList()->itemText(0), QStringLiteral("20.0"));
    // The lists show frequencies for band numbers: 20 is 100 Hz, 30 is 1 kHz and 40 is 10 kHz.
    EXPECT_EQ(m_page.LowerList()->currentText(), QStringLiteral("100.0"));
    EXPECT_EQ(m_page.UpperList()->itemText(m_page.UpperList()->count() - 1), QStringLiteral("20.0k"));
    EXPECT_EQ(m_page.UpperList()->currentText(), QStringLiteral("10.0k"));

    // Raising the lower band to 30 cuts the upper list off below it. The upper choice must survive
    // the rebuild although its index can change.
    m_page.LowerList()->setCurrentIndex(m_page.LowerList()->findText(QStringLiteral("1.0k")));
    EXPECT_EQ(m_page.m_values.m_range.m_nLower, 30);
    EXPECT_EQ(m_page.UpperList()->itemText(0), QStringLiteral("1.0k"));
    EXPECT_EQ(m_page.UpperList()->currentText(), QStringLiteral("10.0k")) << "the upper band stays";

    // Row 0 is now 1.0k, which makes the range 30 to 30: a single band is allowed, and the lower
    // list ends there.
    m_page.UpperList()->setCurrentIndex(0);
    EXPECT_EQ(m_page.m_values.m_range.m_nUpper, 30);
    EXPECT_EQ(m_page.LowerList()->itemText(m_page.LowerList()->count() - 1), QStringLiteral("1.0k"));
    EXPECT_EQ(m_page.LowerList()->currentText(), QStringLiteral("1.0k"));
}

TEST_F(StandardWidgetTest, SwitchingTheScaleResetsTheRange)
{
    activate(1);
    // Moves the lower band off its default to 20.0 Hz, so the resets below can be told from a
    // range that was merely kept.
    m_page.LowerList()->setCurrentIndex(0);
    m_page.AddToProjectsBox()->setChecked(false);
    m_page.OctaveButton()->click();
    EXPECT_EQ(m_page.m_values.m_range.m_nFilter, BandScale::Octave);
    // Octave bands have their own numbers: 7 is 125 Hz and 13 is 8 kHz.
    EXPECT_EQ(m_page.m_values.m_range.m_nLower, 7);
    EXPECT_EQ(m_page.m_values.m_range.m_nUpper, 13);
    EXPECT_EQ(m_page.LowerList()->itemText(0), QStringLiteral("31.5"));
    EXPECT_EQ(m_page.LowerList()->currentText(), QStringLiteral("125.0"));
    EXPECT_EQ(m_page.UpperList()->currentText(), QStringLiteral("8.0k"));
    EXPECT_FALSE(m_page.AddToProjectsBox()->isChecked()) << "the user's choice stays";

    m_page.ThirdOctaveButton()->click();
    EXPECT_EQ(m_page.m_values.m_range.m_nFilter, BandScale::ThirdOctave);
    // Going back gives the default 20, not the 20.0 Hz band chosen before the switch.
    EXPECT_EQ(m_page.m_values.m_range.m_nLower, 20);
    EXPECT_EQ(m_page.m_values.m_range.m_nUpper, 40);
    EXPECT_TRUE(m_page.validatePage());
    EXPECT_FALSE(m_page.m_values.m_bAddToProjects);
}

} // namespace
