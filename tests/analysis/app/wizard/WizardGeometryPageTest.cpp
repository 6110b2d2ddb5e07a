// The geometry page: proposals of radius, distance and cylinder height, d0 and S of
// every shape, the checks on Finish, and the widget's fields.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

#include <cmath>
#include <memory>

#include "analysis/app/wizard/CGeometryPage.h"
#include "analysis/app/wizard/CGeometryPageValues.h"
#include "analysis/app/wizard/CStandardPageValues.h"
#include "analysis/app/wizard/CSurfacePageValues.h"
#include "platform/framework/prompts/CPromptService.h"
#include "tests/support/CScriptedPrompt.h"
#include "tests/common/TestSupport.h"

// A namespace of its own: the test files of one executable compile in batches.
namespace wizard_geometry_page_test {

namespace {

// Eight decimals are part of the test: the widget test that compares the area at radius 0.4 allows
// only 1e-9, so the digits here count. The table tests allow 1e-3 and would not notice them.
constexpr double kPi = 3.14159265;

CGeometryPageValues activated(int nShape, int nStandard, double l1, double l2, double l3, double height = 0.0,
                              int nLowerBand = 20, int nFilter = 0)
{
    CGeometryPageValues v;
    v.m_dL1 = l1;
    v.m_dL2 = l2;
    v.m_dL3 = l3;
    v.m_dHeight = height;
    v.m_dRadius = 7.0;   // replaced by every proposal
    v.m_dDistance = 7.0; // replaced by the box proposal
    v.Activate(SurfaceShape::FromStored(nShape), StandardCode::FromStored(nStandard), nLowerBand, BandScale::FromStored(nFilter));
    return v;
}

// One row of inputs and the values expected after activation. The dimension is the distance for a
// box and the radius for the other shapes. An expectHeight of 0 means the height is not compared.
// A d0 of -1 is expected under ISO 3745, where the reference box plays no part even though the row
// gives its lengths.
struct ProposalCase {
    const char* name;
    int shape;
    int standard;
    double l1, l2, l3, height;
    int lowerBand;
    double d0, dimension, expectHeight, area;
};

TEST(WizardGeometryPageTest, ProposalsD0AndAreaOfEveryFamily)
{
    const double h4 = 1.0 + 2.0 / 3.0 * 4.51; // cylinder 4 x 1 x 1: e = 4.51, t = 2/3 e
    // For the first box, d0 is the root of 0.5² + 1² + 3² = 10.25, and with distance 1 the half
    // sides 1.5, 2 and 4 give S = 4 (3 + 8 + 6) = 68. Against two planes l1 counts whole and l2
    // half: 2² + 0.5² + 1² = 5.25. The hemisphere radius is a whole metre strictly above twice d0:
    // d0 0.5 gives 2, not 1, and d0 1.5 gives 4, not 3. It stops at 16, as d0 8.5 shows. In the
    // ISO 3745 rows the box stays the same while the lower band goes from 20 to 13 and the radius
    // from 1 to 5.
    const ProposalCase cases[] = {
        {"box 1 plane", 3, 1, 1.0, 2.0, 3.0, 0, 20, std::sqrt(10.25), 1.0, 0, 68.0},
        {"box 2 planes", 4, 1, 2.0, 1.0, 1.0, 0, 20, std::sqrt(5.25), 1.0, 0, 27.0},
        {"box 3 planes ISO 3746", 5, 3, 1.0, 1.0, 1.0, 0, 20, std::sqrt(3.0), 1.0, 0, 12.0},
        {"hemisphere d0 0.5", 0, 1, 0.0, 0.0, 0.5, 0, 20, 0.5, 2.0, 0, 2 * kPi * 4.0},
        {"hemisphere d0 8.5 at the limit", 0, 1, 0.0, 0.0, 8.5, 0, 20, 8.5, 16.0, 0, 2 * kPi * 256.0},
        {"half hemisphere", 1, 1, 1.0, 1.0, 1.0, 0, 20, 1.5, 4.0, 0, kPi * 16.0},
        {"cylinder 1 x 1 x 1", 6, 1, 1.0, 1.0, 1.0, 2.0, 20, std::sqrt(1.5), 2.0, 1.75, kPi * 4.0 + 2 * kPi * 2.0 * 1.75},
        {"cylinder one step late", 6, 1, 4.0, 1.0, 1.0, 2.0, 20, std::sqrt(4.25 + 1.0), 6.0, h4,
         kPi * 36.0 + 2 * kPi * 6.0 * h4},
        {"ISO 3745 sphere 100 Hz", 9, 5, 1.0, 1.0, 1.0, 0, 20, -1.0, 1.0, 0, 4 * kPi},
        {"ISO 3745 hemisphere 20 Hz", 10, 5, 1.0, 1.0, 1.0, 0, 13, -1.0, 5.0, 0, 2 * kPi * 25.0},
    };
    for (const ProposalCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The filter code stays at its default, so the lower band is the only frequency setting
        // that differs between rows.
        const CGeometryPageValues v = activated(c.shape, c.standard, c.l1, c.l2, c.l3, c.height, c.lowerBand);
        EXPECT_NEAR(v.m_dD0, c.d0, 1e-4);
        EXPECT_NEAR(v.Dimension(), c.dimension, 1e-9);
        if (c.expectHeight > 0) {
            EXPECT_NEAR(v.m_dHeight, c.expectHeight, 1e-4);
        }
        EXPECT_NEAR(v.m_dAreaS, c.area, 1e-3);
    }
}

// The plane count, both texts and the picture number all come from the shape passed to Activate().
// The two ISO 3745 shapes carry -1 planes, so code that reads the count must not take it for a
// number of reflecting planes there.
TEST(WizardGeometryPageTest, ThePlanesAndTextsFollowTheShape)
{
    const struct {
        int shape;
        int standard;
        int planes;
        const char* head;
        const char* name;
        int picture;
    } cases[] = {
        {0, 1, 1, "1 reflecting plane: ", "Hemisphere", 150},  {4, 1, 2, "2 reflecting planes: ", "Parallelpiped", 152},
        {8, 1, 3, "3 reflecting planes: ", "Cylinder 1/4", 148}, {9, 5, -1, "Anechoic room: ", "Sphere", 154},
        {10, 5, -1, "Hemi anechoic room: ", "Hemisphere", 155},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shape);
        const CGeometryPageValues v = activated(c.shape, c.standard, 1, 1, 1, 2);
        EXPECT_EQ(v.m_nPlanes, c.planes);
        EXPECT_EQ(v.m_sHead, QString::fromUtf8(c.head));
        EXPECT_EQ(v.m_sShapeName, QString::fromUtf8(c.name));
        EXPECT_EQ(v.m_nPicture, c.picture);
    }
}

TEST(WizardGeometryPageTest, DirectInputKeepsTheTypedValues)
{
    // The lengths are left at their defaults of 1 x 1 x 1, on which the last expectation rests: d0
    // = sqrt(0.25 + 0.25 + 1) = 1.22, twice that is 2.45, the next whole metre is 3, and S = 2 pi
    // 9.
    CGeometryPageValues v;
    v.m_bDirectInput = true;
    v.m_dD0 = 0.77;
    v.m_dAreaS = 42.0;
    // A radius of 0.1 lies below the 0.5 m limit, so it shows two things: Activate() proposes
    // nothing in direct input, and CheckFinish() does not ask about the radius.
    v.m_dRadius = 0.1;
    v.Activate(SurfaceShape::Hemisphere1, StandardCode::Iso3744_2010, 20, BandScale::ThirdOctave);
    EXPECT_EQ(v.m_dD0, 0.77);
    EXPECT_EQ(v.m_dAreaS, 42.0);
    EXPECT_EQ(v.m_dRadius, 0.1) << "no proposal in direct input";
    EXPECT_EQ(v.CheckFinish().kind, CGeometryPageValues::Check::ok) << "typed values are not checked";

    // Leaving direct input makes the proposals at once, without another Activate(), and replaces
    // the typed d0, S and radius.
    v.SetDirectInput(false);
    EXPECT_NEAR(v.m_dAreaS, 2 * kPi * 9.0, 1e-6) << "d0 1.22 of the box 1 x 1 x 1 gives the radius 3";
}

// Each row sets the values directly and never calls Activate() or UpdateArea(), so no proposal
// overwrites them and CheckFinish() judges the area exactly as given. That is how a radius of 2
// can be paired with an area of 0. The distance 0.2 is accepted under ISO 3746 (limit 0.15) and
// questioned under ISO 3744 (limit 0.25). Direct input skips the range questions but not the
// refusal of an area that is not positive.
TEST(WizardGeometryPageTest, FinishAsksOutsideTheRangesAndRefusesANonPositiveArea)
{
    const struct {
        const char* name;
        int shape;
        int standard;
        double radius, distance, height;
        bool direct;
        double area;
        CGeometryPageValues::Check::Kind kind;
        const char* text;
    } cases[] = {
        {"hemisphere radius 0.4", 0, 1, 0.4, 0, 0, false, 1.0, CGeometryPageValues::Check::question,
         "The radius is smaller than 0.5 m or greater than 16 m. Do you like to continue?"},
        {"hemisphere radius 16.5", 2, 1, 16.5, 0, 0, false, 1.0, CGeometryPageValues::Check::question, nullptr},
        {"hemisphere radius 2", 1, 1, 2.0, 0, 0, false, 1.0, CGeometryPageValues::Check::ok, nullptr},
        {"box 0.2 ISO 3746", 3, 3, 0, 0.2, 0, false, 1.0, CGeometryPageValues::Check::ok, nullptr},
        {"box 0.1 ISO 3746", 3, 3, 0, 0.1, 0, false, 1.0, CGeometryPageValues::Check::question,
         "The distance is smaller than 0.15 m. Do you like to continue?"},
        {"box 0.2 ISO 3744", 4, 1, 0, 0.2, 0, false, 1.0, CGeometryPageValues::Check::question,
         "The distance is smaller than 0.25 m. Do you like to continue?"},
        // Around 1 x 1 x 1: radius 1.5 and height 2 give d1 = d2 = d3 = 1.0; radius 2 and
        // height 1.75 give d3/d2 = 0.5; radius 0.5 gives d1 = 0.
        {"cylinder in range", 6, 1, 1.5, 0, 2.0, false, 1.0, CGeometryPageValues::Check::ok, nullptr},
        {"cylinder too wide", 6, 1, 2.0, 0, 1.75, false, 1.0, CGeometryPageValues::Check::question,
         "The radius or/and the height of the cylinder are out of range. Do you like to continue?"},
        {"cylinder on the box", 7, 1, 0.5, 0, 2.0, false, 1.0, CGeometryPageValues::Check::question, nullptr},
        {"ISO 3745 no check", 9, 5, 0.1, 0, 0, false, 1.0, CGeometryPageValues::Check::ok, nullptr},
        {"area 0", 0, 1, 2.0, 0, 0, false, 0.0, CGeometryPageValues::Check::refusal,
         "The surface area must be greater than 0 m²."},
        {"typed area negative", 0, 1, 2.0, 0, 0, true, -5.0, CGeometryPageValues::Check::refusal, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CGeometryPageValues v;
        v.m_nShape = SurfaceShape::FromStored(c.shape);
        v.m_nStandard = StandardCode::FromStored(c.standard);
        v.m_dRadius = c.radius;
        v.m_dDistance = c.distance;
        v.m_dHeight = c.height;
        v.m_bDirectInput = c.direct;
        v.m_dAreaS = c.area;
        const auto check = v.CheckFinish();
        EXPECT_EQ(check.kind, c.kind);
        // A row without a text checks only the kind of answer.
        if (c.text) {
            EXPECT_EQ(check.sText, QString::fromUtf8(c.text));
        }
    }
}

// Reaching the expectations is half of the test: a search that widens the cylinder in small steps
// would hardly end for a length of 1e12, and every ordered comparison with NaN is false, so a loop
// waiting for one to become true would never stop. The results must also be finite, so a NaN
// length or starting height may not pass through to the page.
TEST(WizardGeometryPageTest, TheCylinderProposalEndsForAnyLengths)
{
    double height = 0, radius = 0;
    CGeometryPageValues::ProposeCylinder(1e12, 0.0, 1.0, 2.0, &height, &radius);
    EXPECT_TRUE(std::isfinite(height));
    EXPECT_GT(radius, 1e12);
    CGeometryPageValues::ProposeCylinder(std::nan(""), 1.0, 1.0, std::nan(""), &height, &radius);
    EXPECT_TRUE(std::isfinite(height));
    EXPECT_TRUE(std::isfinite(radius));
}

// The page widget with its two neighbours' values.
class GeometryWidgetTest : public ::testing::Test {
protected:
    // The prompt and its scoped form are set up before the page exists, so the questions the page
    // asks are answered from the script and their texts can be read back.
    void SetUp() override
    {
        m_prompt = std::make_shared<CScriptedPrompt>();
        m_form = std::make_unique<CPromptService::CScopedForm>(m_prompt);
        m_standard.m_nStandard = StandardCode::Iso3744_2010;
        m_page = std::make_unique<CGeometryPage>(m_standard, m_surface);
    }
    // The shape is written into the surface page's values after the page was built, and the page
    // picks it up in Activate(). show() is needed because a child of a hidden widget never counts
    // as visible, which would make a check with isVisible() meaningless.
    void activate(int nShape)
    {
        m_surface.m_nShape = SurfaceShape::FromStored(nShape);
        m_page->Activate();
        m_page->show();
    }
    // Imitates typing and leaving the field. QLineEdit::setText() does not emit editingFinished,
    // so the signal is sent by hand; without it the page would not read the text yet.
    void type(QLineEdit* edit, const QString& text)
    {
        edit->setText(text);
        emit edit->editingFinished();
    }

    // The order of the members matters, as they are destroyed in reverse: the page goes first,
    // while the values it was built on, the form and the prompt still exist, and the locale is
    // restored last. The decimal point is set before the page is built, so the expected texts do
    // not depend on the machine.
    vt::test::LocaleGuard m_locale{vt::test::pointLocale()};
    std::shared_ptr<CScriptedPrompt> m_prompt;
    std::unique_ptr<CPromptService::CScopedForm> m_form;
    CStandardPageValues m_standard;
    CSurfacePageValues m_surface;
    std::unique_ptr<CGeometryPage> m_page;
};

TEST_F(GeometryWidgetTest, LeavingABoxFieldUpdatesD0AndTheArea)
{
    activate(3);
    EXPECT_EQ(m_page->DimensionLabel()->text(), QStringLiteral("Distance: "));
    EXPECT_FALSE(m_page->HeightEdit()->isEnabled());
    EXPECT_FALSE(m_page->AreaEdit()->isEnabled());
    // The box starts as 1 x 1 x 1. The two edits make it 1 x 2 x 3, the first row of the proposals
    // table: d0 = sqrt(10.25), shown as 3.20, and S = 68.
    type(m_page->L2Edit(), QStringLiteral("2.00"));
    type(m_page->L3Edit(), QStringLiteral("3"));
    EXPECT_EQ(m_page->D0Edit()->text(), QStringLiteral("3.20"));
    EXPECT_EQ(m_page->DimensionEdit()->text(), QStringLiteral("1.00"));
    EXPECT_EQ(m_page->AreaEdit()->text(), QStringLiteral("68.00"));

    // A typed distance lasts until the reference box is edited again.
    type(m_page->DimensionEdit(), QStringLiteral("0.5"));
    EXPECT_EQ(m_page->m_values.m_dDistance, 0.5);
    // With distance 0.5 the half sides are 1.0, 1.5 and 3.5, so S = 4 (1.5 + 5.25 + 3.5) = 41.
    // FieldText() formats the expected number the way the page does.
    EXPECT_EQ(m_page->AreaEdit()->text(), CGeometryPage::FieldText(4 * (1.0 * 1.5 + 1.5 * 3.5 + 3.5 * 1.0)));
    EXPECT_TRUE(m_page->validatePage());
}

TEST_F(GeometryWidgetTest, TheFieldsFollowTheUsersDecimalSeparator)
{
    vt::test::LocaleGuard comma(vt::test::commaLocale());
    // The page is built again under the comma locale, since the one from SetUp() was made with the
    // decimal point.
    m_page = std::make_unique<CGeometryPage>(m_standard, m_surface);
    activate(0);
    type(m_page->L3Edit(), QStringLiteral("0,5"));
    EXPECT_EQ(m_page->m_values.m_dL3, 0.5);
    // Height 0.5 gives d0 = sqrt(0.75) = 0.87, and the next whole metre above 1.73 is the radius
    // 2.
    EXPECT_EQ(m_page->D0Edit()->text(), QStringLiteral("0,87"));
    EXPECT_EQ(m_page->DimensionEdit()->text(), QStringLiteral("2,00"));
    // '.' is a decimal separator too.
    type(m_page->L3Edit(), QStringLiteral("0.75"));
    EXPECT_EQ(m_page->m_values.m_dL3, 0.75);
}

TEST_F(GeometryWidgetTest, ARadiusOutOfRangeAsksAndNoKeepsThePage)
{
    activate(0);
    type(m_page->DimensionEdit(), QStringLiteral("0.4"));
    // Each validatePage() asks anew and uses up one queued answer: No keeps the page, Yes lets it
    // go. The typed radius survives both, so the user can correct it or insist on it.
    m_prompt->QueueAnswer(IDNO);
    EXPECT_FALSE(m_page->validatePage());
    m_prompt->QueueAnswer(IDYES);
    EXPECT_TRUE(m_page->validatePage());
    ASSERT_EQ(m_prompt->Texts().size(), 2);
    EXPECT_EQ(m_prompt->Texts().first(),
              QStringLiteral("The radius is smaller than 0.5 m or greater than 16 m. Do you like to continue?"));
    EXPECT_EQ(m_page->m_values.m_dRadius, 0.4);
    // The tolerance is tighter than the rounding of kPi: with pi in full, 0.32 pi differs by about
    // 1.15e-9 and this would fail. The page's area and this test have to use pi to the same
    // digits.
    EXPECT_NEAR(m_page->m_values.m_dAreaS, 2 * kPi * 0.16, 1e-9);
}

TEST_F(GeometryWidgetTest, DirectInputTypesD0AndSAndRefusesAnAreaOfZero)
{
    m_page->m_values.m_dRadius = 3.0;
    activate(0);
    m_page->DirectInputBox()->click();
    EXPECT_TRUE(m_page->AreaEdit()->isEnabled());
    EXPECT_TRUE(m_page->D0Edit()->isEnabled());
    EXPECT_FALSE(m_page->DimensionEdit()->isEnabled());
    // An area of 0 is no area: refused as it is typed, and the field keeps its value.
    const QString before = m_page->AreaEdit()->text();
    // Only the text is set and no editingFinished follows, so validatePage() itself has to read
    // fields that were not left yet. The same holds for the two values typed below.
    m_page->AreaEdit()->setText(QStringLiteral("0"));
    EXPECT_FALSE(m_page->validatePage());
    EXPECT_TRUE(m_prompt->Texts().value(0).contains(QStringLiteral("above 0.0 m² to 1000000.0 m²")))
        << m_prompt->Texts().value(0).toStdString();
    EXPECT_EQ(m_page->AreaEdit()->text(), before);
    m_page->AreaEdit()->setText(QStringLiteral("12.34"));
    m_page->D0Edit()->setText(QStringLiteral("0.9"));
    EXPECT_TRUE(m_page->validatePage());
    EXPECT_EQ(m_page->m_values.m_dAreaS, 12.34);
    EXPECT_EQ(m_page->m_values.m_dD0, 0.9);
    EXPECT_EQ(m_page->m_values.m_dRadius, 3.0) << "the radius shown stays what it was";
}

// The rows share one page and build on each other. The refused ones come first and expect the
// starting value 1.0. The distance row stands before the accepted lengths, because editing the
// reference box proposes the distance again. The lower bound is exclusive: 0 is refused as well as
// -0.5.
TEST_F(GeometryWidgetTest, ATypedTextIsTakenWholeOrRefusedWithTheRange)
{
    activate(3);
    const struct {
        QLineEdit* edit;
        const char* typed;
        const char* refusal; // the message, or nullptr: the field takes the number
        double CGeometryPageValues::*member;
        double value; // held afterwards
    } cases[] = {
        {m_page->L1Edit(), "-0.5", "L1 (Length): \"-0.5\" is refused: the values of this field lie above 0.0 m to 1000.0 m.",
         &CGeometryPageValues::m_dL1, 1.0},
        {m_page->L2Edit(), "1200", "L2 (Width): \"1200\" is refused", &CGeometryPageValues::m_dL2, 1.0}, // not 120
        {m_page->L2Edit(), "0", "above 0.0 m", &CGeometryPageValues::m_dL2, 1.0},
        {m_page->L3Edit(), "2,5", "\"2,5\" is refused", &CGeometryPageValues::m_dL3, 1.0}, // not 25
        {m_page->DimensionEdit(), "abc", "Distance: \"abc\" is refused", &CGeometryPageValues::m_dDistance, 1.0},
        {m_page->L3Edit(), "2.5", nullptr, &CGeometryPageValues::m_dL3, 2.5},
        {m_page->L1Edit(), "12.345", nullptr, &CGeometryPageValues::m_dL1, 12.345}, // not 12.34
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        m_prompt->Clear();
        const QString before = c.edit->text();
        c.edit->setFocus();
        c.edit->selectAll();
        // The text is sent key by key because setText() bypasses a validator or input mask. Only
        // real key events show whether the field swallows a character and so turns 1200 into 120
        // or 2,5 into 25. After selectAll() the first key replaces the old text.
        for (QChar ch : QString::fromLatin1(c.typed)) {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
            QApplication::sendEvent(c.edit, &press);
        }
        EXPECT_EQ(c.edit->text(), QString::fromLatin1(c.typed)) << "the field takes every key";
        emit c.edit->editingFinished();
        // The member is compared exactly: a refused text leaves the old number, and an accepted
        // one is held with all its decimals although the page shows two.
        EXPECT_EQ(m_page->m_values.*c.member, c.value);
        if (c.refusal) {
            ASSERT_EQ(m_prompt->Texts().size(), 1);
            EXPECT_TRUE(m_prompt->Texts().first().contains(QString::fromUtf8(c.refusal)))
                << m_prompt->Texts().first().toStdString();
            EXPECT_EQ(c.edit->text(), before) << "the field keeps its value";
        } else {
            EXPECT_TRUE(m_prompt->Texts().isEmpty()) << m_prompt->Texts().value(0).toStdString();
        }
    }
    // A refused text at Finish keeps the page.
    m_prompt->Clear();
    m_page->L1Edit()->setText(QStringLiteral("-1"));
    EXPECT_FALSE(m_page->validatePage());
    EXPECT_EQ(m_prompt->Texts().size(), 1);
    EXPECT_EQ(m_page->m_values.m_dL1, 12.345);
}

TEST_F(GeometryWidgetTest, ISO3745HidesTheReferenceBox)
{
    // The standard and the lower band must be in place before activate(), which reads them to make
    // the proposal. Band 20 gives the radius 1, as in the proposals table.
    m_standard.m_nStandard = StandardCode::Iso3745;
    m_standard.m_range.m_nLower = 20;
    activate(9);
    EXPECT_FALSE(m_page->ReferenceBox()->isVisible());
    EXPECT_EQ(m_page->HeadLabel()->text(), QStringLiteral("Anechoic room: "));
    EXPECT_EQ(m_page->DimensionEdit()->text(), QStringLiteral("1.00"));
}

TEST_F(GeometryWidgetTest, EnterInAFieldDoesNothing)
{
    activate(3);
    m_page->L1Edit()->setText(QStringLiteral("5"));
    // QLineEdit by itself emits editingFinished on Return, which would read the 5 into l1. The
    // value still being 1.0 shows that the page stops the key before the field acts on it.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(m_page->L1Edit(), &press);
    EXPECT_EQ(m_page->m_values.m_dL1, 1.0) << "Enter neither leaves nor reads the field";
}

} // namespace

}  // namespace wizard_geometry_page_test
