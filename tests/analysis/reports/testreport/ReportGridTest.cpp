// The test report control over recalculated ISO 3744 projects: the sheet and its joined
// fields and borders, the header and footer texts, the band table with its display
// rounding, marks and footnotes, and editing, pasting and copying of the fields.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMimeData>

#include "tests/analysis/reports/ReportTest.h"
#include "analysis/reports/testreport/CReportGrid_3744.h"
#include "platform/grid/CUGEdit.h"

// A namespace of its own: the test files of one executable compile in batches.
namespace report_grid_test {

using namespace vt::reporttest;
using vt::surfacetest::Flat;
using vt::surfacetest::Reverb;

namespace {

constexpr int SRC = CVantoraDoc::LIST_SURFACE;
constexpr int REV = CVantoraDoc::LIST_REVERB;
constexpr int BGN = CVantoraDoc::LIST_BACKGROUND;
// First columns of the three joined cells in a band row: 2 to 8 hold the frequency, 9 to 13 the
// level and 14 to 15 the mark. A text belongs to the whole join, so the tests read it at its first
// column.
constexpr int cFreq = 2, cLevel = 9, cMark = 14;
// Row of the lowest reported band; band b stands in row kRow0 + (b - lowest band). With bands 20
// to 40, band 25 is in row 27 and band 40 in row 42.
constexpr long kRow0 = 22;

const QByteArray kSvg = "<svg xmlns='http://www.w3.org/2000/svg' width='120' height='80'>"
                        "<rect width='120' height='80' fill='#3050c0'/></svg>";

class ReportGrid : public ReportTest {
protected:
    // Ten positions over background on a hemisphere of 20 m2 in a room of 100 m3 with
    // T = 1.0 s, bands 20 to 40: LW 74.5 dB in every band (75.2 dB without K1), band 25
    // one position 0.26 dB louder.
    CVantoraDoc& room(bool bBgn, int first = 20, int last = 40)
    {
        // The base method must be named with its class: this overload hides it, and an unqualified
        // call would look only here. Both methods yield the project by reference, so a test
        // changes the same document that its grid shows.
        return MeasuredProjectTest::room(
            {.standard = 1, .bgn = bBgn, .first = first, .last = last, .firstOver = {{25, 72.6}}, .radius = 1.784});
    }
};

TEST_F(ReportGrid, SheetGeometryJoinsAndBorders)
{
    CVantoraDoc& doc = room(true);
    CReportGrid& g = open(doc);
    EXPECT_EQ(g.GetNumberCols(), 71);
    EXPECT_EQ(g.GetNumberRows(), 62);
    EXPECT_EQ(g.GetTH_Height(), 0);
    EXPECT_EQ(g.GetSH_Width(), 0);
    for (auto [col, width] : {std::pair{0, 10}, {14, 10}, {15, 15}, {16, 5}, {69, 10}, {70, 2}})
        EXPECT_EQ(g.GetColWidth(col), width) << "column " << col;
    EXPECT_EQ(g.GetRowHeight(0), 17);
    EXPECT_EQ(g.GetRowHeight(61), 2);

    // Fields as joined ranges; the band table of 21 bands fills rows 22 to 42.
    struct Join {
        // A probe cell and the join expected around it, written "left,top-right,bottom" as
        // column,row pairs. A cell outside a join gives just its own "column,row".
        int col;
        long row;
        const char* range;
    };
    // Most probes lie inside their range rather than at its corner, such as 20,4 for "8,4-47,4",
    // so the lookup has to lead from an inner cell to the whole join.
    const Join joins[] = {
        {30, 1, "0,0-69,1"},    {5, 2, "0,2-69,2"},     {5, 3, "0,3-69,3"},     {3, 4, "0,4-7,4"},
        {20, 4, "8,4-47,4"},    {50, 4, "48,4-54,4"},   {60, 4, "55,4-69,4"},   {3, 6, "0,5-7,7"},
        {40, 6, "8,5-69,7"},    {3, 9, "0,8-7,10"},     {40, 12, "8,11-69,13"}, {5, 15, "0,15-12,15"},
        {14, 16, "13,16-16,16"}, {18, 17, "17,17-19,17"}, {4, 19, "2,19-8,19"},  {12, 19, "9,19-15,19"},
        {15, 21, "9,21-15,21"}, {5, 22, "2,22-8,22"},   {10, 22, "9,22-13,22"}, {15, 22, "14,22-15,22"},
        {4, 42, "2,42-8,42"},   {10, 43, "2,43-15,43"}, {20, 44, "2,44-24,44"}, {20, 46, "2,46-24,46"},
        {50, 40, "25,23-69,51"}, {30, 53, "25,53-43,53"}, {60, 54, "44,54-68,54"}, {40, 56, "25,56-68,56"},
        {40, 57, "0,57-69,57"}, {10, 58, "0,58-17,58"}, {40, 58, "18,58-69,58"}, {40, 59, "0,59-69,59"},
        {2, 60, "0,60-3,60"},   {10, 60, "4,60-22,60"}, {25, 60, "23,60-30,60"}, {50, 60, "31,60-69,60"},
        {30, 61, "0,61-69,61"},
    };
    for (const Join& j : joins)
        EXPECT_EQ(JoinOf(g, j.col, j.row), j.range) << "cell " << j.col << "," << j.row;
    // The rows after the table move with its length. The last band is in row 42, row 43 is the
    // strip below it, and the footnote lines take rows 44 to 46, so row 47 is the first one that
    // must consist of single cells again.
    EXPECT_EQ(JoinOf(g, 5, 43 + 4), "5,47") << "nothing joined below the footnote lines";

    // Border bits: 1 left, 2 top, 3 both.
    struct Line {
        int col;
        long row;
        short border;
    };
    // There are no bits for right and bottom here, so such an edge is expected on the neighbour.
    // The band table covers columns 2 to 15 and ends in row 42: its right edge is the left border
    // of column 16, its bottom edge the top border of row 43. The sheet's own right and bottom
    // edges sit likewise in column 70 and row 61.
    const Line lines[] = {
        {0, 0, 3},   {0, 4, 3},   {0, 57, 3},  {8, 4, 2},   {48, 4, 2},  {55, 4, 2},  {0, 61, 2},
        {0, 30, 1},  {70, 30, 1}, {2, 19, 3},  {9, 19, 3},  {2, 20, 1},  {16, 20, 1}, {2, 22, 3},
        {9, 22, 3},  {14, 22, 2}, {2, 30, 1},  {9, 30, 1},  {16, 42, 1}, {2, 43, 2},  {25, 53, 3},
        {44, 53, 2}, {25, 54, 1}, {25, 55, 1}, {69, 53, 1}, {69, 55, 1}, {25, 56, 2},
    };
    for (const Line& l : lines)
        EXPECT_EQ(Border(g, l.col, l.row), l.border) << "cell " << l.col << "," << l.row;
    // The right edge must stop with the last band in row 42; one row further would leave a stub
    // beside the strip under the table.
    EXPECT_EQ(Border(g, 16, 43), 0) << "no frame line below the table";

    // The seven fields of the base are editable and grey; everything printed is not.
    for (auto [col, row] : {std::pair{8, 4L}, {55, 4L}, {0, 57L}, {0, 58L}, {18, 58L}, {4, 60L}, {31, 60L}}) {
        EXPECT_FALSE(ReadOnly(g, col, row)) << "field " << col << "," << row;
        EXPECT_EQ(Back(g, col, row), kGrey) << "field " << col << "," << row;
        EXPECT_TRUE(g.IsEditableField(col, row));
    }
    // Only the first pair spells out its types and the others convert to them, hence the 0L: it
    // makes the row a long, as the grid helpers are given elsewhere.
    for (auto [col, row] : {std::pair{0, 0L}, {0, 4L}, {2, 22L}, {9, 22L}, {14, 22L}, {25, 54L}, {25, 23L}}) {
        EXPECT_TRUE(ReadOnly(g, col, row)) << "cell " << col << "," << row;
        EXPECT_FALSE(g.IsEditableField(col, row));
    }
    // The graph field is the join 25,23-69,51. That is 45 columns of width 10 and 29 rows of
    // height 17, so 450 by 493; a changed column width, row height or join shows up here.
    EXPECT_EQ(g.GetGraphRange().width(), 45 * 10);
    EXPECT_EQ(g.GetGraphRange().height(), 29 * 17);
}

TEST_F(ReportGrid, HeaderAndFooterTexts)
{
    // The firm is kept in the application's settings and not in the project's report data, yet row
    // 57 of the sheet has to show it.
    m_app.m_settings.m_sFirm = QStringLiteral("Acoustics Lab Ltd.");
    CVantoraDoc& doc = room(true);
    CReportGrid& g = open(doc);
    struct Text {
        int col;
        long row;
        QString text;
    };
    // The expected strings are the stored texts, trailing blanks and markup tags included. The
    // tags in cell 9,19 are therefore compared literally and not as they are drawn.
    const Text texts[] = {
        {0, 0, "Sound power levels according to ISO 3744:2010"},
        {0, 2, "Engineering method"},
        {0, 4, "Client: "},
        {8, 4, "ACME Pumps"},
        {48, 4, "Date of test: "},
        {55, 4, "2024-03-01"},
        {0, 5, "Object:"},
        {8, 5, "Pump P-200"},
        {0, 8, "Mounting\nconditions: "},
        {0, 11, "Operating\nconditions: "},
        {2, 19, "Frequency"},
        {2, 20, "f"},
        {2, 21, "[Hz]"},
        {9, 19, "<:F,Arial,13,500>L<:S,-1>W"},
        {9, 20, "1/3 octave"},
        {9, 21, "[dB]"},
        {0, 57, "Acoustics Lab Ltd."},
        {0, 58, "No. of test report:"},
        {18, 58, "R-17"},
        {0, 60, "Date:"},
        {4, 60, "2024-03-04"},
        {23, 60, "Signature: "},
        {31, 60, "J. Doe"},
    };
    for (const Text& t : texts)
        EXPECT_EQ(Shown(g, t.col, t.row), t.text) << "cell " << t.col << "," << t.row;
    // The text comparison above cannot tell whether a cell treats its tags as markup or as plain
    // characters, so that is checked apart.
    EXPECT_TRUE(IsMarkup(g, 9, 19));
    EXPECT_TRUE(IsMarkup(g, 25, 54));
    // The object text spans rows 5 to 7 and accepts line breaks while it is edited, so it needs
    // the multiline cell type.
    EXPECT_EQ(Cell(g, 8, 5).GetCellTypeEx(), UGCT_NORMALMULTILINE);

    // An octave project names its band scale and starts at 31.5 Hz.
    CVantoraDoc& oct = titled(project(1, 1));
    CReportGrid& o = open(oct);
    EXPECT_EQ(Shown(o, 9, 20), "1/1octave");
    // One row per octave: 31.5, 63, 125, 250, 500 and then 1000 in the sixth row, which is kRow0 +
    // 5. The tenth row ends the scale at 16000.
    EXPECT_EQ(Shown(o, cFreq, kRow0), "31.5");
    EXPECT_EQ(Shown(o, cFreq, kRow0 + 5), "1000");
    EXPECT_EQ(Shown(o, cFreq, kRow0 + 9), "16000");
}

TEST_F(ReportGrid, BandLevelsWithDisplayRoundingUnderBothSeparators)
{
    CVantoraDoc& doc = room(true);
    CReportGrid& g = open(doc);
    const QSpectrum& lw = doc.m_Calc.m_LW;
    // The checks below rest on these two facts: band 30 is exactly 74.5, so its text can be
    // written out for both separators, and band 25 differs from it, so a level shown in the wrong
    // row would be noticed there.
    ASSERT_DOUBLE_EQ(lw.GetSpecLine(30), 74.5);
    const double lw25 = lw.GetSpecLine(25);
    ASSERT_GT(lw25, 74.5);
    for (const QLocale& locale : {vt::test::pointLocale(), vt::test::commaLocale()}) {
        vt::test::LocaleGuard guard(locale);
        const QChar sep = locale.decimalPoint().at(0);
        SCOPED_TRACE(testing::Message() << "separator " << sep.toLatin1());
        g.Refresh();
        for (int b = 20; b <= 40; ++b) {
            const long row = kRow0 + (b - 20);
            EXPECT_EQ(Shown(g, cLevel, row), QSpectrum::FloatToString(lw.GetSpecLine(b), 1)) << "band " << b;
            EXPECT_EQ(Cell(g, cLevel, row).GetAlignment(), UG_ALIGNCENTER);
        }
        EXPECT_EQ(Shown(g, cLevel, kRow0 + 10), QStringLiteral("74") + sep + QStringLiteral("5"));
        // The loop above formats the raw level of band 25 and this line the level rounded first.
        // Both must match the same cell, so rounding before formatting may not alter the last
        // digit.
        EXPECT_EQ(Shown(g, cLevel, kRow0 + 5), QSpectrum::FloatToString(RoundValue(lw25, 1), 1));
        // Ten bands make a decade, which gives simple fixed points: band 20 is 100 Hz, band 30 is
        // 1000 Hz and band 40 is 10000 Hz.
        EXPECT_EQ(Shown(g, cFreq, kRow0), "100");
        EXPECT_EQ(Shown(g, cFreq, kRow0 + 10), "1000");
        EXPECT_EQ(Shown(g, cFreq, kRow0 + 20), "10000");
    }
}

TEST_F(ReportGrid, FullBandRangeAndNarrowingLeaveNoStaleRows)
{
    // Bands 13 to 43 are 31 rows, 22 to 52. The strip under the table moves to row 53 and the
    // footnote lines follow from row 54, close above the company row 57.
    CVantoraDoc& doc = room(true, 13, 43);
    CReportGrid& g = open(doc);
    {
        // The grid was opened before this guard and is not refreshed inside it, so the decimal
        // comma in "31,5" has to follow the locale in force when the cell is read.
        vt::test::LocaleGuard guard(vt::test::commaLocale());
        EXPECT_EQ(Shown(g, cFreq, kRow0), "20");
        EXPECT_EQ(Shown(g, cFreq, kRow0 + 2), "31,5");
        EXPECT_EQ(Shown(g, cFreq, kRow0 + 30), "20000");
    }
    EXPECT_EQ(JoinOf(g, cLevel, 52), "9,52-13,52");
    EXPECT_EQ(JoinOf(g, 5, 53), "2,53-15,53");
    EXPECT_EQ(JoinOf(g, 20, 54), "2,54-24,54");
    EXPECT_EQ(JoinOf(g, 20, 55), "2,55-24,55");
    EXPECT_EQ(Border(g, cFreq, 53), 2);

    // A narrower range after a recalculation: nothing of the longer table stays.
    bands(doc, 20, 30);
    // The test calls no Refresh after this: the recalculation itself has to bring the new band
    // range to the sheet.
    doc.Recalc(0);
    ASSERT_EQ(Shown(g, cFreq, kRow0), "100");
    ASSERT_EQ(Shown(g, cFreq, kRow0 + 10), "1000");
    EXPECT_EQ(Border(g, cFreq, 33), 2) << "the line under the table";
    // Eleven bands now end in row 32. Row 33 keeps the closing line as its top border, and the
    // rows below it lose theirs. The joins of the strip and footnotes reach to row 36, so the rows
    // checked further down must be single cells again.
    for (long row = 33; row <= 56; ++row) {
        for (int col : {cFreq, cLevel, cMark, 16})
            EXPECT_EQ(Shown(g, col, row), QString()) << "cell " << col << "," << row;
        if (row > 33) {
            EXPECT_EQ(Border(g, cFreq, row), 0) << "row " << row;
        }
        if (row > 37) {
            EXPECT_EQ(JoinOf(g, 5, row), QStringLiteral("5,%1").arg(row)) << "row " << row;
        }
    }
    // Row 40 was inside the longer table, whose right edge ran along column 16.
    EXPECT_EQ(Border(g, 16, 40), 0);

    // A range wider than the sheet never runs into the company row.
    doc.m_ReportInfo.m_nLowerFreq = 0;
    // Bands 0 to 43 would need 44 rows, from 22 to 65, on a sheet of 62. The table starts with
    // band 0 all the same, so row 52 shows band 30, which is 1000 Hz, and the surplus bands must
    // be cut off before row 57.
    doc.m_ReportInfo.m_nUpperFreq = 43;
    g.Refresh();
    EXPECT_EQ(Shown(g, cFreq, 52), "1000");
    EXPECT_EQ(JoinOf(g, 10, 57), "0,57-69,57");
    EXPECT_EQ(Shown(g, 0, 57), m_app.m_settings.m_sFirm);
}

TEST_F(ReportGrid, MissingValuesShowEmptyCells)
{
    CVantoraDoc& doc = room(true);
    CReportGrid& g = open(doc);
    // A band without value.
    doc.m_Calc.m_LW.InsertData(27, NO_VALUE);
    g.Refresh();
    EXPECT_EQ(Shown(g, cLevel, kRow0 + 7), QString());
    EXPECT_EQ(Shown(g, cLevel, kRow0 + 8), "74.5");
    // Without a total no band level is shown, and the result line has one blank.
    doc.m_Calc.m_dLWA = NO_VALUE;
    g.Refresh();
    // The spectrum still holds a value in every band but 27. The missing total alone blanks the
    // whole column.
    for (int b = 20; b <= 40; ++b)
        EXPECT_EQ(Shown(g, cLevel, kRow0 + (b - 20)), QString()) << "band " << b;
    EXPECT_EQ(ResultText(g, 25, 54), ResultLine(" "));
}

// Mark 1: K1 at its limit (only with the background correction); mark 2: too few
// positions. The footnote of mark 1 stands first; mark 2 alone takes the first line.
TEST_F(ReportGrid, MarksAndFootnotes)
{
    struct Case {
        const char* name;
        bool bgn;
        std::vector<int> k1, lw2;
        std::map<int, QString> marks;
        QString foot1, foot2;
    };
    const Case cases[] = {
        {"none", true, {}, {}, {}, {}, {}},
        {"K1", true, {24}, {}, {{24, "1<:S,1>"}}, kFootnote1, {}},
        {"K1 without correction", false, {24}, {}, {}, {}, {}},
        {"positions", true, {}, {26}, {{26, "2<:S,1>"}}, kFootnote2, {}},
        {"both in one band", true, {24}, {24}, {{24, "1 2<:S,1>"}}, kFootnote1, kFootnote2},
        {"positions before K1", true, {30}, {21}, {{21, "2<:S,1>"}, {30, "1<:S,1>"}}, kFootnote1, kFootnote2},
        {"K1 before positions", true, {21}, {30}, {{21, "1<:S,1>"}, {30, "2<:S,1>"}}, kFootnote1, kFootnote2},
        {"positions, K1 without correction", false, {22}, {23}, {{23, "2<:S,1>"}}, kFootnote2, {}},
    };
    CVantoraDoc& doc = room(true);
    CReportGrid& g = open(doc);
    // A copy by value, not a reference: each case writes failed states into the document's
    // calculation and would pass them on to the next one without this snapshot.
    const CCalc calc = doc.m_Calc;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        doc.m_Calc = calc;
        bgnCorrection(c.bgn);
        for (int b : c.k1)
            doc.m_Calc.m_K1.SetMeasStatus(b, CCalc::STATUS_FAILED);
        for (int b : c.lw2)
            doc.m_Calc.m_LW.SetMeasStatus(b, CCalc::STATUS_FAILED);
        g.Refresh();
        for (int b = 20; b <= 40; ++b) {
            const auto it = c.marks.find(b);
            // A band not listed in the case must have an empty mark. The loop thus also catches a
            // mark that lands in the wrong row, not just one that is absent.
            EXPECT_EQ(Shown(g, cMark, kRow0 + (b - 20)), it == c.marks.end() ? QString() : it->second) << "band " << b;
        }
        EXPECT_EQ(Shown(g, cFreq, 44), c.foot1);
        EXPECT_EQ(Shown(g, cFreq, 45), c.foot2);
        // Checked in every case, also where the texts are empty: the cell type belongs to the
        // layout and does not depend on whether a mark is set.
        EXPECT_TRUE(IsMarkup(g, cMark, kRow0));
        EXPECT_TRUE(IsMarkup(g, cFreq, 44));
        EXPECT_TRUE(IsMarkup(g, cFreq, 45));
    }
    // A band without a level gets no mark 1: its mark says what it lacks.
    doc.m_Calc = calc;
    doc.m_Calc.m_K1.SetMeasStatus(25, CCalc::STATUS_FAILED);
    doc.m_Calc.m_LW.InsertData(25, NO_VALUE);
    bgnCorrection(true);
    g.Refresh();
    // The mark reads the same as the K1 mark would, so it cannot show which rule applied. The
    // start of the footnote in the next check decides that.
    EXPECT_EQ(Shown(g, cMark, kRow0 + 5).toStdString(), "1<:S,1>") << "a lone footnote is the first";
    EXPECT_TRUE(Shown(g, cFreq, 44).startsWith(GapNote(1))) << Shown(g, cFreq, 44).toStdString();
}

TEST_F(ReportGrid, EditedFieldsGoIntoTheProjectAndMarkItModified)
{
    CVantoraDoc& doc = room(true);
    CReportGrid& g = open(doc);
    // Two flags record a change, one in the document and one in the application. Both are cleared
    // first because setting up the project may have left them set.
    doc.SetModifiedFlag(false);
    m_app.m_bModified = false;

    type(g, 8, 4, QStringLiteral("Pumpen GmbH"));
    EXPECT_EQ(doc.m_ReportInfo.m_sClient, "Pumpen GmbH");
    EXPECT_TRUE(m_app.m_bModified) << "an edit ended with Enter marks the project modified";
    EXPECT_TRUE(doc.IsModified());

    // Each cell is paired with the member it must write. Mind row 58: the cell at column 0, which
    // shows "No. of test report:" by default, writes m_sNoOfRep, while the one at column 18 writes
    // m_sAuxField.
    const struct {
        int col;
        long row;
        QString CReportInfo::*member;
    } fields[] = {
        {55, 4, &CReportInfo::m_sTestDate}, {18, 58, &CReportInfo::m_sAuxField},
        {4, 60, &CReportInfo::m_sDate},     {31, 60, &CReportInfo::m_sSignature},
        {0, 58, &CReportInfo::m_sNoOfRep},  {0, 5, &CReportInfo::m_sObject},
        {8, 5, &CReportInfo::m_sObjectText}, {0, 8, &CReportInfo::m_sDescription},
        {8, 8, &CReportInfo::m_sDescriptionText}, {0, 11, &CReportInfo::m_sDescription2},
        {8, 11, &CReportInfo::m_sDescription2Text},
    };
    for (const auto& f : fields) {
        // The text carries the cell's own position, such as "text of 55,4", so a value stored in
        // another field's member cannot pass by chance.
        const QString text = QStringLiteral("text of %1,%2").arg(f.col).arg(f.row);
        type(g, f.col, f.row, text);
        EXPECT_EQ(doc.m_ReportInfo.*f.member, text) << "field " << f.col << "," << f.row;
    }

    // A cancelled edit changes nothing.
    g.GotoCell(8, 4);
    ASSERT_EQ(g.StartEdit(), UG_SUCCESS);
    // The text is handed over together with the cancel flag (the 1), so the grid has to drop it
    // and not merely receive nothing.
    g.EditCtrlFinished(QStringLiteral("never"), 1, 0, 0, 0);
    EXPECT_EQ(doc.m_ReportInfo.m_sClient, "Pumpen GmbH");

    // The company belongs to the application: another project's report shows it.
    type(g, 0, 57, QStringLiteral("Noise Control Inc."));
    EXPECT_EQ(m_app.m_settings.m_sFirm, "Noise Control Inc.");
    CVantoraDoc& other = titled(project(1));
    CReportGrid& h = open(other);
    EXPECT_EQ(Shown(h, 0, 57), "Noise Control Inc.");
}

// Enter ends the edit of a one-line field and stores no line break, whether it opens the
// edit or is typed in it (keypad Enter and Shift+Enter too); the tall text fields keep theirs.
TEST_F(ReportGrid, EnterInAOneLineFieldStoresNoLineBreak)
{
    CVantoraDoc& doc = room(true);
    CReportGrid& g = open(doc);
    // Sends a key event straight to the widget and returns once it is handled, so the state can be
    // checked on the next line. The event may live on the stack, since sendEvent does not take
    // ownership.
    auto press = [](QWidget* w, int key, const QString& text, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QKeyEvent ev(QEvent::KeyPress, key, mods, text);
        QCoreApplication::sendEvent(w, &ev);
    };
    const struct {
        int col;
        long row;
        QString CReportInfo::*member;
    } fields[] = {
        {8, 4, &CReportInfo::m_sClient},  {55, 4, &CReportInfo::m_sTestDate}, {18, 58, &CReportInfo::m_sAuxField},
        {4, 60, &CReportInfo::m_sDate},   {31, 60, &CReportInfo::m_sSignature}, {0, 58, &CReportInfo::m_sNoOfRep},
    };
    const struct {
        int key;
        Qt::KeyboardModifiers mods;
    } enters[] = {{Qt::Key_Return, Qt::NoModifier}, {Qt::Key_Enter, Qt::KeypadModifier},
                  {Qt::Key_Return, Qt::ShiftModifier}};
    for (const auto& f : fields) {
        for (const auto& e : enters) {
            SCOPED_TRACE(testing::Message() << "field " << f.col << "," << f.row << ", key " << e.key);
            g.GotoCell(f.col, f.row);
            // The first key opens the edit and replaces the old text: the client field holds "ACME
            // Pumps" at first and must still end up as "A".
            press(&g, Qt::Key_A, QStringLiteral("A"));
            ASSERT_TRUE(g.IsEditing());
            press(g.GetEditCtrl(), e.key, QStringLiteral("\r"), e.mods);
            EXPECT_FALSE(g.IsEditing());
            EXPECT_EQ(doc.m_ReportInfo.*f.member, "A");
            // Enter on the field itself opens no edit that stores a break.
            g.GotoCell(f.col, f.row);
            press(&g, e.key, QStringLiteral("\r"), e.mods);
            // Whether Enter on the field opens an edit is left open. If it does, a second Enter
            // closes it, so that the member is read after the text was stored.
            if (g.IsEditing())
                press(g.GetEditCtrl(), e.key, QStringLiteral("\r"), e.mods);
            EXPECT_FALSE((doc.m_ReportInfo.*f.member).contains(QChar('\n')));
            EXPECT_FALSE((doc.m_ReportInfo.*f.member).contains(QChar('\r')));
        }
    }
    // The firm is the application's.
    g.GotoCell(0, 57);
    press(&g, Qt::Key_B, QStringLiteral("B"));
    press(g.GetEditCtrl(), Qt::Key_Return, QStringLiteral("\r"));
    EXPECT_EQ(m_app.m_settings.m_sFirm, "B");

    // A tall text field takes the line break.
    g.GotoCell(8, 5);
    press(&g, Qt::Key_C, QStringLiteral("C"));
    press(g.GetEditCtrl(), Qt::Key_Return, QStringLiteral("\r"));
    press(g.GetEditCtrl(), Qt::Key_D, QStringLiteral("D"));
    // Enter only adds a line here, so Tab has to end the edit. The carriage return of the key
    // event is stored as a line feed.
    press(g.GetEditCtrl(), Qt::Key_Tab, QStringLiteral("\t"));
    EXPECT_EQ(doc.m_ReportInfo.m_sObjectText, "C\nD");
}

TEST_F(ReportGrid, LeavingAChangedReportNumberRecalculates)
{
    CVantoraDoc& doc = room(true);
    CReportGrid& g = open(doc);
    ReportViewStub& view = viewOf(g);
    // The count is taken after opening the grid, so updates made while the report was built do not
    // matter and only the differences are compared.
    const int before = view.m_nUpdates;

    // Moving through the field without a change recalculates nothing.
    g.GotoCell(0, 58);
    g.GotoCell(8, 4);
    EXPECT_EQ(view.m_nUpdates, before);

    typeAndLeave(g, 0, 58, QStringLiteral("TR-2024-001"));
    EXPECT_EQ(doc.m_ReportInfo.m_sNoOfRep, "TR-2024-001");
    EXPECT_EQ(view.m_nUpdates, before + 1) << "every view of the project shows the new number";
    EXPECT_EQ(Shown(g, 0, 58), "TR-2024-001");

    typeAndLeave(g, 18, 58, QStringLiteral("Rev. B"));
    EXPECT_EQ(view.m_nUpdates, before + 2);

    // A client edit is stored but needs no recalculation.
    typeAndLeave(g, 8, 4, QStringLiteral("Someone"));
    EXPECT_EQ(view.m_nUpdates, before + 2);
}

TEST_F(ReportGrid, LeavingTheFormEndsTheEditWithItsText)
{
    CVantoraDoc& doc = room(true);
    CReportGrid& g = open(doc);
    m_app.m_bModified = false;
    g.GotoCell(31, 60);
    ASSERT_EQ(g.StartEdit(), UG_SUCCESS);
    g.GetEditCtrl()->SetWindowText(QStringLiteral("Dr. K. Schall"));
    unsigned int key = 'K';
    g.OnEditVerify(31, 60, g.GetEditCtrl(), &key);
    QWidget elsewhere;
    // The focus loss is reported by a direct call and needs no real window activation. The new
    // focus widget is not a child of the grid, which makes this leaving the form and not a move
    // into the grid's own edit control.
    g.OnKillFocus(UG_GRID, &elsewhere);
    EXPECT_FALSE(g.IsEditing());
    EXPECT_EQ(doc.m_ReportInfo.m_sSignature, "Dr. K. Schall");
    EXPECT_TRUE(m_app.m_bModified);
}

TEST_F(ReportGrid, PasteFillsTextFieldsOnly)
{
    CVantoraDoc& doc = room(true);
    CReportGrid& g = open(doc);
    QClipboard* clipboard = QGuiApplication::clipboard();

    clipboard->setText(QStringLiteral("Line 1\r\nLine 2\tend"));
    g.GotoCell(8, 5);
    // A paste returns 0 when it was carried out and 1 when it was refused.
    EXPECT_EQ(g.Paste(), 0);
    EXPECT_EQ(doc.m_ReportInfo.m_sObjectText, "Line 1\r\nLine 2\tend") << "the text as it is, breaks included";

    // Leading tabs and line breaks walk over the form, but only text fields take text:
    // the band levels, labels and the result line are never overwritten.
    const QString level = Shown(g, cLevel, kRow0);
    const QString label = Shown(g, 0, 15);
    // The count is chosen to aim at a band level. From 8,4 the 18 line breaks lead to row 22 and
    // the tab to column 9, the level of the first band, where "99.9" must not be stored.
    clipboard->setText(QString(18, QChar('\n')) + QStringLiteral("\t99.9"));
    g.GotoCell(8, 4);
    EXPECT_EQ(g.Paste(), 0);
    EXPECT_EQ(Shown(g, cLevel, kRow0), level);
    EXPECT_EQ(Shown(g, cFreq, kRow0), "100");
    EXPECT_EQ(Shown(g, 0, 15), label);
    EXPECT_EQ(doc.m_ReportInfo.m_sClient, QString()) << "the first line break empties the field";
    EXPECT_EQ(doc.m_ReportInfo.m_sObjectText, QString()) << "and so does the next one in the field below";

    // A step of one column from 0 stays inside the join 0,58-17,58, so the text still ends up in
    // the field where the paste began.
    clipboard->setText(QStringLiteral("\tTR-7"));
    g.GotoCell(0, 58);
    EXPECT_EQ(g.Paste(), 0);
    EXPECT_EQ(doc.m_ReportInfo.m_sNoOfRep, "TR-7");

    // No paste on a label or a value, nor without text.
    g.GotoCell(0, 4);
    EXPECT_EQ(g.Paste(), 1);
    g.GotoCell(13, 16);
    EXPECT_EQ(g.Paste(), 1);
    // The target is an editable field this time, so the refusal can only come from the empty
    // clipboard.
    clipboard->clear();
    g.GotoCell(8, 4);
    EXPECT_EQ(g.Paste(), 1);
}

TEST_F(ReportGrid, CopyTakesThePictureOrTheSelectedText)
{
    CVantoraDoc& doc = room(true);
    CReportGrid& g = open(doc);
    QClipboard* clipboard = QGuiApplication::clipboard();

    g.SetGraphPicture(kSvg);
    // Any cell inside 25,23-69,51 stands for the graph field; this one is well away from its first
    // cell.
    g.GotoCell(40, 30);
    EXPECT_EQ(g.Copy(), 0);
    const QMimeData* data = clipboard->mimeData();
    ASSERT_NE(data, nullptr);
    // The clipboard offers the picture twice: the SVG bytes unchanged, and an image in the
    // picture's own size of 120 by 80, not in that of the 450 by 493 field.
    EXPECT_EQ(data->data(QStringLiteral("image/svg+xml")), kSvg);
    const QImage image = qvariant_cast<QImage>(data->imageData());
    EXPECT_EQ(image.size(), QSize(120, 80));

    g.GotoCell(8, 4);
    g.SelectRange(8, 4, 8, 4);
    EXPECT_EQ(g.Copy(), 0);
    EXPECT_EQ(clipboard->text(), "ACME Pumps");
}

TEST_F(ReportGrid, TabMovesFromFieldToField)
{
    CVantoraDoc& doc = room(true);
    CReportGrid& g = open(doc);
    auto press = [&g](int key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QKeyEvent ev(QEvent::KeyPress, key, mods);
        QCoreApplication::sendEvent(&g, &ev);
    };
    g.GotoCell(8, 4);
    press(Qt::Key_Tab);
    // Tab steps from join to join and not from column to column: 8 to 47, then 48 to 54, then 55
    // to 69. The label at 48 is a stop too, although it cannot be edited.
    EXPECT_EQ(g.GetCurrentCol(), 48);
    press(Qt::Key_Tab);
    EXPECT_EQ(g.GetCurrentCol(), 55);
    press(Qt::Key_Tab);
    EXPECT_EQ(g.GetCurrentCol(), 0) << "from the last field back to column 0";
    EXPECT_EQ(g.GetCurrentRow(), 4);
    press(Qt::Key_Down, Qt::ControlModifier);
    // The jump ends in row 60, the date and signature line, and not in row 61, the narrow strip of
    // height 2 that closes the sheet.
    EXPECT_EQ(g.GetCurrentRow(), 60);
    press(Qt::Key_Right, Qt::ControlModifier);
    EXPECT_EQ(g.GetCurrentCol(), 31) << "the signature field holds the last column";
    press(Qt::Key_Up, Qt::ControlModifier);
    EXPECT_EQ(g.GetCurrentRow(), 0);
}

TEST_F(ReportGrid, EditableFieldsPrintWhite)
{
    CVantoraDoc& doc = room(true);
    CReportGrid& g = open(doc);
    // Without edit mode the grey that marks fields on screen must vanish. Cell 13,16 is in the
    // list although a paste on it is refused, so grey does not mean that a cell takes text.
    g.SetEditMode(false);
    for (auto [col, row] : {std::pair{8, 4L}, {0, 57L}, {31, 60L}, {8, 5L}, {13, 16L}})
        EXPECT_EQ(Back(g, col, row), kWhite) << "field " << col << "," << row;
    // Switching back has to restore the grey of the same cells, so the mode may not overwrite the
    // colours for good.
    g.SetEditMode(true);
    for (auto [col, row] : {std::pair{8, 4L}, {0, 57L}, {31, 60L}, {8, 5L}, {13, 16L}})
        EXPECT_EQ(Back(g, col, row), kGrey) << "field " << col << "," << row;
}

} // namespace

}  // namespace report_grid_test
