/*
 * Checks cell text with embedded markup tags, from splitting a tag into letter and fields up to
 * the pixels drawn. The parser finds and splits tags; the cell type applies them to font, colour
 * and height of the line while it draws or measures. Drawing is judged by comparing whole images
 * of two markups or by the extent of the inked pixels, so few expectations depend on exact glyph
 * shapes. The cell type keeps its draw state and tag font between calls, so the order of calls
 * within a test matters.
 */
#include "platform/grid/CQelMarkupTag.h"
#include "platform/grid/CQelMultiFontType.h"
#include "platform/grid/CUGGridModel.h"

#include <QImage>
#include <QPainter>
#include <climits>
#include <gtest/gtest.h>

namespace {

// One markup cell of 200 x 40 pixels drawn alone into an image.
class MarkupCell : public ::testing::Test {
protected:
    void SetUp() override
    {
        grid.SetNumberCols(1);
        grid.SetNumberRows(1);
        // This is the font in force before any tag; the expected widths further down are measured
        // with the same Arial, 15, 400.
        grid.SetDefFont(grid.AddFont("Arial", 15, 400));
        index = grid.AddCellType(&type);
    }

    QImage Draw(const QString& text, short alignment = 0)
    {
        QImage image(200, 40, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QPainter dc(&image);
        CUGCell cell;
        grid.GetCellIndirect(0, 0, &cell);
        cell.SetText(text);
        cell.SetBackColor(Qt::white);
        // An alignment of 0 leaves the one the cell got from the grid.
        if (alignment)
            cell.SetAlignment(alignment);
        QRect rect(0, 0, 200, 40);
        type.SetDrawState(1.0, false);
        type.OnDraw(&dc, &rect, 0, 0, &cell, 0, 0);
        return image;
    }

    int BestWidth(const QString& text)
    {
        QImage image(10, 10, QImage::Format_ARGB32_Premultiplied);
        QPainter dc(&image);
        CUGCell cell;
        grid.GetCellIndirect(0, 0, &cell);
        cell.SetText(text);
        QSize size;
        type.GetBestSize(&dc, &size, &cell);
        // The height is 2 for each text measured here, so it says nothing about the height of the
        // text; only the width is worth returning.
        EXPECT_EQ(size.height(), 2);
        return size.width();
    }

    CUGGridModel grid;
    CQelMultiFontType type;
    int index = 0;
};

// The bounding box and number of inked pixels. With no ink, left and top stay INT_MAX and right
// and bottom stay -1, so a test for "not left of" or "not right of" passes on an empty image
// unless count is checked too.
struct Ink {
    int left = INT_MAX, right = -1, top = INT_MAX, bottom = -1, count = 0;
};

// The default takes pixels darker than mid grey as ink, which leaves out the pale edges of
// smoothed glyphs. The test is a plain function pointer, so a lambda passed here cannot capture.
Ink InkOf(const QImage& image, bool (*isInk)(QRgb) = [](QRgb p) { return qGray(p) < 128; })
{
    Ink ink;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (isInk(image.pixel(x, y))) {
                ink.left = std::min(ink.left, x);
                ink.right = std::max(ink.right, x);
                ink.top = std::min(ink.top, y);
                ink.bottom = std::max(ink.bottom, y);
                ++ink.count;
            }
    return ink;
}

int Advance(const QString& face, int height, const QString& text)
{
    return int(std::ceil(QFontMetricsF(CUGFont(face, height, 400).ToQFont()).horizontalAdvance(text)));
}

} // namespace

TEST(MarkupTag, BodiesSplitIntoLetterAndFields)
{
    struct Case {
        const char* body;
        QChar letter;
        QStringList fields;
    };
    // The whole body is folded to upper case, face names included, but blanks stay: "s, 1" gives
    // the field " 1". Empty fields count, so "C,,5" has two, and an empty body has a null letter
    // and no fields.
    const Case cases[] = {
        {"F,Arial,12,400", 'F', {"ARIAL", "12", "400"}},
        {"f,arial,12", 'F', {"ARIAL", "12"}},
        {"C", 'C', {}},
        {"S,-1", 'S', {"-1"}},
        {"s, 1", 'S', {" 1"}},
        {"C,,5", 'C', {"", "5"}},
        {"", QChar(), {}},
    };
    for (const Case& c : cases) {
        const CQelMarkupTag tag = CQelMarkupTag::Parse(c.body);
        EXPECT_EQ(tag.GetLetter(), c.letter) << c.body;
        ASSERT_EQ(tag.GetFieldCount(), c.fields.size()) << c.body;
        // Fields are numbered from 1, as the letter stands before them, while the expected list
        // starts at 0.
        for (int k = 1; k <= tag.GetFieldCount(); ++k)
            EXPECT_EQ(tag.GetField(k), c.fields.at(k - 1)) << c.body;
    }
    // Only 29 commas are looked at.
    EXPECT_EQ(CQelMarkupTag::Parse("X" + QString(",7").repeated(40)).GetFieldCount(), 29);
    EXPECT_EQ(CQelMarkupTag::Parse("F,Arial").GetIntField(2, 12), 12) << "a missing field takes the default";
    EXPECT_EQ(CQelMarkupTag::Parse("F,Arial,,700").GetIntField(2, 12), 0) << "an empty field reads as 0";
}

TEST(MarkupTag, NumbersFollowAtoiRules)
{
    // Leading blanks and one sign are taken, then digits up to the first other character. "- 3" is
    // 0 because a blank follows the sign, and "0x1F" stops at the x. Values outside int are held
    // at its limits, where the C function would leave the result undefined.
    const std::pair<const char*, int> cases[] = {
        {"12", 12},           {" -12abc", -12},        {"+5", 5},   {"abc", 0},  {"", 0},
        {"- 3", 0},           {"99999999999", INT_MAX}, {"-99999999999", INT_MIN}, {"0x1F", 0},
    };
    for (const auto& [text, value] : cases)
        EXPECT_EQ(CQelMarkupTag::Atoi(text), value) << text;
}

TEST(MarkupTag, TagsAreFoundAndAnUnclosedTagTakesTheRest)
{
    QString body;
    qsizetype next = 0;
    ASSERT_TRUE(CQelMarkupTag::Find("a<:S,-1>b", 1, &body, &next));
    EXPECT_EQ(body, "S,-1");
    // The closing bracket is at index 7, so reading goes on at 8, the "b". For an unclosed tag the
    // next index is the length of the text, 12 below, which ends the caller's scan.
    EXPECT_EQ(next, 8);
    ASSERT_TRUE(CQelMarkupTag::Find("<:F,Arial,12", 0, &body, &next));
    EXPECT_EQ(body, "F,Arial,12");
    EXPECT_EQ(next, 12);
    ASSERT_TRUE(CQelMarkupTag::Find("<:", 0, &body, &next));
    EXPECT_EQ(body, "");
    EXPECT_FALSE(CQelMarkupTag::Find("<b>", 0, &body, &next)) << "a less-than sign alone is a character";
    EXPECT_FALSE(CQelMarkupTag::Find("<", 0, &body, &next));
    EXPECT_FALSE(CQelMarkupTag::Find("x<:", 5, &body, &next));
}

TEST_F(MarkupCell, ColourTagsTakeEachValueModulo256)
{
    // A missing value counts as 255: "C" alone gives white and "C,0,0" gives pure blue. Values
    // wrap round, so 256 becomes 0 and -1 becomes 255.
    const std::pair<const char*, QColor> cases[] = {
        {"C,255", QColor(255, 255, 255)}, {"C,0,128,0", QColor(0, 128, 0)}, {"C,256,0,0", QColor(0, 0, 0)},
        {"C", QColor(255, 255, 255)},     {"C,0,0", QColor(0, 0, 255)},     {"c,-1,1,2", QColor(255, 1, 2)},
    };
    QImage image(4, 4, QImage::Format_ARGB32_Premultiplied);
    QPainter dc(&image);
    for (const auto& [body, colour] : cases) {
        QString text = body;
        EXPECT_EQ(type.ParseTag(&dc, text), 0) << body;
        EXPECT_EQ(dc.pen().color(), colour) << body;
    }
    QString other = "Q,1,2";
    // ParseTag returns 1 for a tag it does not know or an empty one, and 0 for one it has applied.
    EXPECT_EQ(type.ParseTag(&dc, other), 1);
    QString empty;
    EXPECT_EQ(type.ParseTag(&dc, empty), 1);
}

TEST_F(MarkupCell, PrintScaleEnlargesFontTagsAndShrinksRaisedText)
{
    QImage image(4, 4, QImage::Format_ARGB32_Premultiplied);
    QPainter dc(&image);
    type.SetDrawState(4.2, true);
    QString font = "F,Arial,12,400";
    type.ParseTag(&dc, font);
    ASSERT_TRUE(type.GetTagFont().has_value());
    // 12 x 4.2 = 50.4, cut to 50. The raise then takes a tenth off, giving 45, and S,0 has to
    // bring back the stored 50 rather than scale 45 up again.
    EXPECT_EQ(type.GetTagFont()->GetHeight(), 50);
    QString raise = "S,1";
    type.ParseTag(&dc, raise);
    EXPECT_EQ(type.GetTagFont()->GetHeight(), 45);
    QString back = "S,0";
    type.ParseTag(&dc, back);
    EXPECT_EQ(type.GetTagFont()->GetHeight(), 50) << "S,0 returns to the font before the raise";

    type.SetDrawState(1.0, false);
    type.ParseTag(&dc, font);
    type.ParseTag(&dc, raise);
    EXPECT_EQ(type.GetTagFont()->GetHeight(), 12) << "on screen a raise keeps the font";
    QString lowerCase = "f,arial,13,600";
    type.ParseTag(&dc, lowerCase);
    EXPECT_EQ(type.GetTagFont()->GetFaceName(), "ARIAL");
    EXPECT_EQ(type.GetTagFont()->GetWeight(), 600);
}

TEST_F(MarkupCell, BestSizeMeasuresTheTextWithoutItsTags)
{
    // The advances are added first and rounded up once: 10.4 and 6.4 would give 17, where rounding
    // each part would give 18. The 6 is added to the width of any text, even when nothing is left
    // to measure.
    EXPECT_EQ(BestWidth("K<:F,Arial,12,400><:S,-1>1"),
              int(std::ceil(QFontMetricsF(CUGFont("Arial", 15, 400).ToQFont()).horizontalAdvance("K") +
                            QFontMetricsF(CUGFont("Arial", 12, 400).ToQFont()).horizontalAdvance("1"))) +
                  6);
    EXPECT_EQ(BestWidth("plain"), Advance("Arial", 15, "plain") + 6);
    // The letter D in the Symbol face must be measured as the Greek letter that is drawn for it,
    // or the column would get the wrong width.
    EXPECT_EQ(BestWidth("<:F,Symbol,15,400>D"), Advance("Arial", 15, QString::fromUtf8("Δ")) + 6);
    EXPECT_EQ(BestWidth("<:F,Arial"), 6) << "an unclosed tag swallows the rest";
}

TEST_F(MarkupCell, LoweredTextStandsBelowTheLine)
{
    const Ink line = InkOf(Draw("x"));
    const Ink lowered = InkOf(Draw("<:S,-1>x"));
    ASSERT_GT(line.count, 0);
    EXPECT_GT(lowered.top, line.top + 10);
    // The tag letter is read without regard to case, for the position too.
    EXPECT_EQ(Draw("<:s,-1>x"), Draw("<:S,-1>x"));
    // Blanks around the letter and before the number must not change the position either.
    EXPECT_EQ(Draw("<:s , -1>x"), Draw("<:S,-1>x"));
    // Back on the line after S,0.
    const Ink pair = InkOf(Draw("<:S,-1><:S,0>x"));
    EXPECT_EQ(pair.top, line.top);
    // Bottom alignment leaves room above the line for the raised letter. The ink covers both
    // letters, so its top is that of the raised one.
    const Ink raised = InkOf(Draw("x<:S,1>x", UG_ALIGNBOTTOM));
    const Ink bottomLine = InkOf(Draw("x", UG_ALIGNBOTTOM));
    EXPECT_LT(raised.top, bottomLine.top);
}

TEST_F(MarkupCell, SymbolFaceDrawsGreekLetters)
{
    EXPECT_EQ(Draw("<:F,Symbol,15,400>D"), Draw(QString::fromUtf8("<:F,Arial,15,400>Δ")));
    // Without this check the equality above would also hold if both faces drew the same glyph for
    // D and for the delta.
    EXPECT_NE(Draw("<:F,Symbol,15,400>D"), Draw("<:F,Arial,15,400>D"));
}

TEST_F(MarkupCell, ColourTagColoursTheFollowingText)
{
    const Ink green = InkOf(Draw("<:C,0,128,0>XXXX"), [](QRgb p) { return qGreen(p) > 90 && qRed(p) < 40 && qBlue(p) < 40; });
    EXPECT_GT(green.count, 20);
    // Pure 0,128,0 has a grey value of 64, so the limit of 40 lets the green text through and
    // counts only pixels still drawn in black.
    const Ink black = InkOf(Draw("<:C,0,128,0>XXXX"), [](QRgb p) { return qGray(p) < 40; });
    EXPECT_EQ(black.count, 0);
}

TEST_F(MarkupCell, BadTagsAreIgnoredWithoutHarm)
{
    const QImage blank = Draw("");
    EXPECT_EQ(Draw("<:F,Arial,12,400 and more text"), blank) << "nothing after an unclosed tag is drawn";
    EXPECT_EQ(Draw("<:"), blank);
    EXPECT_EQ(Draw("A<:F,Arial"), Draw("A"));
    EXPECT_EQ(Draw("A<:>"), Draw("A")) << "an empty tag is ignored";
    EXPECT_EQ(Draw("A<:Q,1,2,3>"), Draw("A")) << "an unknown letter is ignored";
    // The oversized height reads as INT_MAX and the weight is negative. The image is never null,
    // so what this shows is that drawing returns at all.
    EXPECT_EQ(Draw("<:F,,99999999999,-5>A").isNull(), false) << "absurd numbers are bounded";
    EXPECT_EQ(Draw("<:S,0>A"), Draw("A")) << "S,0 without a lowering tag stays in the cell font";
    EXPECT_NE(Draw("a<b"), blank) << "a less-than sign without colon is drawn";
}

TEST_F(MarkupCell, PlainTextStartsThreePixelsInAndDrawingRestoresThePainter)
{
    const Ink left = InkOf(Draw("L"));
    EXPECT_GE(left.left, 3);
    EXPECT_LE(left.left, 5);
    const Ink right = InkOf(Draw("L", UG_ALIGNRIGHT));
    // In a cell 200 pixels wide the last inked column must lie between 188 and 191, so the right
    // margin is wider than the 3 pixels on the left.
    EXPECT_LE(right.right, 200 - 9);
    EXPECT_GE(right.right, 200 - 12);

    QImage image(200, 40, QImage::Format_ARGB32_Premultiplied);
    QPainter dc(&image);
    const QFont font("Arial", 9);
    dc.setFont(font);
    dc.setPen(Qt::red);
    CUGCell cell;
    grid.GetCellIndirect(0, 0, &cell);
    // The text changes font, position and colour and ends with all three still set by tags, so the
    // painter's own font and red pen return only if drawing puts them back.
    cell.SetText("L'<:F,Arial,12,400><:S,-1>p<:S,0><:F,Arial,15,400><:C,0,0,255>:");
    QRect rect(0, 0, 200, 40);
    type.OnDraw(&dc, &rect, 0, 0, &cell, 0, 0);
    EXPECT_EQ(dc.font(), font);
    EXPECT_EQ(dc.pen().color(), QColor(Qt::red));
    EXPECT_EQ(rect, QRect(0, 0, 200, 40));
}

TEST_F(MarkupCell, CentredTextWiderThanTheCellIsClippedAtItsEdges)
{
    QImage image(300, 40, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter dc(&image);
    CUGCell cell;
    grid.GetCellIndirect(0, 0, &cell);
    cell.SetText("WWWWWWWWWWWWWWWWWWWW");
    cell.SetAlignment(UG_ALIGNCENTER);
    cell.SetBackColor(Qt::white);
    // The cell covers columns 100 to 159 of a wider image, so text spilling over on either side
    // would land on white pixels and be seen.
    QRect rect(100, 0, 60, 40);
    type.OnDraw(&dc, &rect, 0, 0, &cell, 0, 0);
    // Painting must be finished before the pixels are read.
    dc.end();
    const Ink ink = InkOf(image);
    EXPECT_GE(ink.left, 100);
    EXPECT_LE(ink.right, 159);
    // An empty image would pass both edge checks, so enough ink must be there as well.
    EXPECT_GT(ink.count, 50);
}
