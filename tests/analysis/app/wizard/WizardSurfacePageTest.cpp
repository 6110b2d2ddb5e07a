// The surface page: the shapes each standard offers and the code of a chosen picture.
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QLabel>
#include <QRadioButton>
#include <QToolButton>

#include "analysis/app/wizard/CStandardPageValues.h"
#include "analysis/app/wizard/CSurfacePage.h"
#include "analysis/app/wizard/CSurfacePageValues.h"
#include "analysis/app/wizard/CSurfacePictures.h"

namespace {

// Checks which surface shapes a standard offers, how a chosen picture becomes a stored shape code,
// and whether the pictures have room for their labels. The value tests call CSurfacePageValues
// directly, where Activate() replaces a shape the standard lacks and LayoutOf() describes the
// cells. The widget tests set the standard in a CStandardPageValues shared with the page, activate
// it, click, and read the shape after validatePage() or cleanupPage(). The last test works on the
// label geometry of CSurfacePictures alone.
TEST(WizardSurfacePageTest, AShapeTheStandardDoesNotOfferIsReplaced)
{
    // The replacement is the sphere (9) for ISO 3745 and the box over one plane (3) for the
    // others, whatever the number of planes was: {3, 7} gives 3, not 4. Offered shapes stay as
    // they are.
    const struct {
        int standard;
        int stored;
        int shown;
    } cases[] = {
        {5, 3, 9}, {5, 7, 9}, {5, 10, 10}, // ISO 3745: sphere or hemisphere
        {3, 7, 3}, {2, 8, 3}, {0, 6, 3},   // no cylinders in ISO 3746 and the old editions
        {3, 4, 4}, {1, 9, 3}, {1, 10, 3},  // the free-field shapes only in ISO 3745
        {1, 7, 7},
    };
    for (const auto& c : cases) {
        CSurfacePageValues v;
        v.m_nShape = SurfaceShape::FromStored(c.stored);
        v.Activate(StandardCode::FromStored(c.standard));
        EXPECT_EQ(StoredOf(v.m_nShape), c.shown) << c.standard << ' ' << c.stored;
    }
}

TEST(WizardSurfacePageTest, LayoutsOfTheStandards)
{
    const auto free = CSurfacePageValues::LayoutOf(StandardCode::Iso3745);
    EXPECT_EQ(free.aHeads[0], QStringLiteral("Anechoic room:"));
    EXPECT_EQ(free.aHeads[1], QStringLiteral("Hemi anechoic room:"));
    EXPECT_TRUE(free.aHeads[2].isEmpty());
    EXPECT_EQ(free.aTexts[0], QStringLiteral("Sphere"));
    EXPECT_EQ(free.aTexts[1], QStringLiteral("Hemisphere"));
    // Only the first two cells are used in ISO 3745, so the third heading is empty too.
    for (int cell = 0; cell < CSurfacePageValues::kCells; ++cell)
        EXPECT_EQ(free.aVisible[cell], cell < 2) << cell;

    const auto iso3746 = CSurfacePageValues::LayoutOf(StandardCode::Iso3746_2010);
    const auto iso3744 = CSurfacePageValues::LayoutOf(StandardCode::Iso3744_2010);
    for (int cell = 0; cell < CSurfacePageValues::kCells; ++cell) {
        // Cells 0 to 2 are boxes, 3 to 5 hemispheres and 6 to 8 cylinders. ISO 3746 drops the last
        // three.
        EXPECT_EQ(iso3746.aVisible[cell], cell < 6) << cell;
        EXPECT_TRUE(iso3744.aVisible[cell]) << cell;
    }
    EXPECT_EQ(iso3744.aHeads[2], QStringLiteral("3 reflecting planes: "));
    EXPECT_EQ(iso3744.aTexts[7], QStringLiteral("Cylinder 1/2"));
    EXPECT_EQ(iso3744.aPictures[7], 149) << "the cylinders show the hemispheres' pictures";
}

class SurfaceWidgetTest : public ::testing::Test {
protected:
    // The page takes its standard from m_standard, so that is written before Activate() lays out
    // the cells and corrects the shape.
    void activate(int nStandard, int nShape)
    {
        m_standard.m_nStandard = StandardCode::FromStored(nStandard);
        m_page.m_values.m_nShape = SurfaceShape::FromStored(nShape);
        m_page.Activate();
        m_page.show();
    }
    // Declared before m_page, which is constructed with it and must not outlive it.
    CStandardPageValues m_standard;
    CSurfacePage m_page{m_standard};
};

TEST_F(SurfaceWidgetTest, ClickingAPictureGivesTheShapeOfItsCell)
{
    activate(1, 3);
    EXPECT_TRUE(m_page.Radio(0)->isChecked());
    // Cell order is not code order: the boxes come first on the page, but their codes 3 to 5
    // follow the hemispheres' 0 to 2.
    const int shapes[] = {3, 4, 5, 0, 1, 2, 6, 7, 8};
    for (int cell = 0; cell < CSurfacePageValues::kCells; ++cell) {
        m_page.Picture(cell)->click();
        EXPECT_TRUE(m_page.Radio(cell)->isChecked());
        EXPECT_TRUE(m_page.validatePage());
        EXPECT_EQ(StoredOf(m_page.m_values.m_nShape), shapes[cell]) << cell;
    }
    // Back keeps the choice too.
    m_page.Radio(4)->click();
    // QWizard calls this on Back, without validatePage(). The loop left shape 8 in m_values, so
    // the 1 expected next must be stored here.
    m_page.cleanupPage();
    EXPECT_EQ(StoredOf(m_page.m_values.m_nShape), 1);
}

TEST_F(SurfaceWidgetTest, ISO3745OffersTwoShapes)
{
    activate(5, 6);
    EXPECT_TRUE(m_page.Radio(0)->isChecked());
    EXPECT_EQ(m_page.Radio(0)->text(), QStringLiteral("Sphere"));
    EXPECT_FALSE(m_page.Radio(2)->isVisible());
    EXPECT_FALSE(m_page.Picture(3)->isVisible());
    EXPECT_FALSE(m_page.Head(2)->isVisible());
    m_page.Picture(1)->click();
    EXPECT_TRUE(m_page.validatePage());
    // Cell 1 means shape 10 in this layout but 4 in that of ISO 3744, so a cell has to be
    // translated with the current standard.
    EXPECT_EQ(StoredOf(m_page.m_values.m_nShape), 10);

    // Back to ISO 3744: the free-field shape becomes the box over one plane.
    activate(1, StoredOf(m_page.m_values.m_nShape));
    EXPECT_EQ(m_page.Radio(1)->text(), QStringLiteral("Parallelpiped"));
    EXPECT_TRUE(m_page.Radio(0)->isChecked());
    EXPECT_TRUE(m_page.Picture(8)->isVisible());
}

// Every picture draws its labels whole and inside: "Object" inside the object, the
// dimensions inside the picture, each measured with the font it is drawn in.
TEST(WizardSurfacePageTest, EveryPictureHoldsItsLabelsWhole)
{
    const QFontMetrics fm(CSurfacePictures::LabelFont());
    const QRect picture(0, 0, CSurfacePictures::kWidth, CSurfacePictures::kHeight);
    const struct {
        int id;
        const char* labels;
    } cases[] = {
        {148, "Object R"}, {149, "Object R"}, {150, "Object R"}, {151, "Object L1 L2 D"},
        {152, "Object L1 L2 D"}, {153, "Object L1 L2 D"}, {154, "Object R"}, {155, "Object R"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        const QList<CSurfacePictures::CLabel> labels = CSurfacePictures::Labels(c.id);
        QStringList texts;
        // Each label is checked from the outside in: its container lies in the picture, its
        // rectangle in the container, and the text fits the rectangle in width and height.
        for (const CSurfacePictures::CLabel& label : labels) {
            texts.append(label.sText);
            EXPECT_TRUE(picture.contains(label.container)) << label.sText.toStdString();
            EXPECT_TRUE(label.container.contains(label.rect)) << label.sText.toStdString();
            EXPECT_LE(fm.horizontalAdvance(label.sText), label.rect.width()) << label.sText.toStdString();
            EXPECT_LE(fm.height(), label.rect.height()) << label.sText.toStdString();
        }
        // Joining the texts checks their order as well. "Object" has to be first, since the next
        // check takes the first label for it.
        EXPECT_EQ(texts.join(QLatin1Char(' ')), QString::fromLatin1(c.labels));
        EXPECT_NE(labels.first().container, picture) << "the object is its own area";
    }
    // 147 lies just below the first picture, 148, and an unknown id gives no labels.
    EXPECT_TRUE(CSurfacePictures::Labels(147).isEmpty());
}

} // namespace
