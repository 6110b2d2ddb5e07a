// The comparison table in its view: columns and values of the compared measurements,
// typing and pasting values and titles, adding and deleting measurements, the limit of
// ten, and the copy and paste of whole measurements.
#include "tests/analysis/reports/ComparisonFixture.h"

#include "analysis/reports/ViewCommands.h"
#include "tests/common/TestSupport.h"

using namespace vt::cmptest;
using vt::doctest::FakeView;

namespace {

// Shorthands on top of the comparison fixture. The tests make a project, open its view and then
// drive m_grid and m_view, checking the project's list and the displayed cells separately, because
// a cell shows a rounded and corrected text while the list keeps the stored number.
class ComparisonTableTest : public ComparisonTest {
protected:
    bool enabled(UINT id) { return state(id).IsEnabled(); }
    // The text with the user's separator in place of '.'.
    static QString shown(const char* text) { return QString::fromLatin1(text).replace('.', QLocale().decimalPoint()); }
    // Titles in list order, read from the project and not from the cells, so they also show a
    // change the table has not followed.
    QStringList titles()
    {
        QStringList t;
        for (const QPowerData& d : list())
            t.append(d.m_Spectrum.GetTitle());
        return t;
    }
    // Appends measurements E0, E1 and so on without values; the numbering starts again at E0 on
    // each call. Recalc runs once after the last addition, not once for each.
    void addEmpty(int nCount)
    {
        for (int i = 0; i < nCount; ++i)
            m_doc->AddMeasurement(curve(QStringLiteral("E%1").arg(i), NO_VALUE), false);
        m_doc->Recalc(0);
    }
};

} // namespace

TEST_F(ComparisonTableTest, ColumnsAndValuesFollowTheListUnderBothSeparators)
{
    for (const QLocale& locale : {vt::test::pointLocale(), vt::test::commaLocale()}) {
        vt::test::LocaleGuard guard(locale);
        SCOPED_TRACE(locale.name().toStdString());
        // Each pass needs a view built under its own locale, so the view of the pass before goes
        // first. Deleting a null pointer does nothing.
        delete m_view;
        newComparison();
        open();

        ASSERT_EQ(m_grid->GetNumberCols(), 5) << "band column, three measurements, thin last column";
        EXPECT_EQ(m_grid->GetNumberRows(), 35);
        for (int col = 0; col < 4; ++col)
            EXPECT_EQ(m_grid->GetColWidth(col), 80) << col;
        EXPECT_EQ(m_grid->GetColWidth(4), 1);
        EXPECT_EQ(m_grid->GetModel().GetLockedColumns(), 1);
        EXPECT_EQ(m_frame->windowTitle(), "Hall 3 - Multiplot");

        EXPECT_EQ(text(0, 0), "Frequency");
        EXPECT_EQ(text(0, 1), "[Hz]");
        const QStringList names = {"Pump A", "Pump B", "Fan C"};
        for (int col = 1; col <= 3; ++col) {
            EXPECT_EQ(text(col, 0), names[col - 1]);
            // The title cell holds the title twice, as its text and as its label, and both have to
            // agree. It is also the part of the heading that can be edited; the number below it is
            // locked.
            CUGCell cell;
            m_grid->GetCellIndirect(col, 0, &cell);
            EXPECT_EQ(cell.GetLabelText(), names[col - 1]) << "the note of the title";
            EXPECT_FALSE(cell.GetReadOnly());
            EXPECT_EQ(text(col, 1), QStringLiteral("#%1").arg(col));
        }

        // Values show one decimal. Pump B gives 55.0 + 1.25 = 56.25, shown as 56.3, while the list
        // still holds 55.0, as checked further down.
        const struct {
            int col;
            int band;
            const char* text;
        } cells[] = {
            {1, 20, "62.3"}, {1, 30, "71.3"}, {1, 40, "62.3"},
            {2, 20, "56.3"}, // 55.0 plus the correction of 1.25
            {3, 20, ""},     // no value
            {3, 21, "48.5"},
        };
        for (const auto& c : cells)
            EXPECT_EQ(text(c.col, rowOf(c.band)), shown(c.text)) << c.col << " " << c.band;
        EXPECT_EQ(text(0, rowOf(20)), "100");
        EXPECT_EQ(text(0, rowOf(30)), "1000");
        EXPECT_EQ(element(1).m_Spectrum.GetSpecLine(20), 55.0) << "the correction is only shown";

        // The project's band range 100 Hz to 10 kHz; row 33 never shows.
        EXPECT_EQ(m_grid->GetRowHeight(rowOf(19)), 0);
        // Both ends are checked from either side: bands 20 and 40 are the first and last shown,
        // while 19 and 41 keep their rows at height 0.
        EXPECT_GT(m_grid->GetRowHeight(rowOf(20)), 0);
        EXPECT_GT(m_grid->GetRowHeight(rowOf(40)), 0);
        EXPECT_EQ(m_grid->GetRowHeight(rowOf(41)), 0);
        EXPECT_EQ(m_grid->GetRowHeight(33), 0);
    }
}

TEST_F(ComparisonTableTest, ReverberationTimesShowTwoDecimalsAndTheFullRangeShows31Point5)
{
    vt::test::LocaleGuard guard(vt::test::commaLocale());
    CVantoraDoc& doc = newProject(StoredOf(CVantoraDoc::STANDARD_MULTIPLOT));
    // Type and range are set before open(), so the first build of the table already uses them.
    // Type 1 shows two decimals: 2.5 becomes 2,50 and 1.234 becomes 1,23.
    doc.m_nGraphType = 1;
    doc.m_ReportInfo.m_nLowerFreq = 13;
    doc.m_ReportInfo.m_nUpperFreq = 43;
    doc.AddMeasurement(curve(QStringLiteral("Room 1"), 2.5, {{25, 1.234}}), false);
    // open() takes no project, so the one made here has to be put into m_doc first.
    m_doc = &doc;
    open();
    EXPECT_EQ(text(1, rowOf(20)), "2,50");
    EXPECT_EQ(text(1, rowOf(25)), "1,23");
    // The separator of the user applies to the band labels too, not just to the values.
    EXPECT_EQ(text(0, rowOf(15)), "31,5");
    EXPECT_GT(m_grid->GetRowHeight(rowOf(13)), 0);
    EXPECT_GT(m_grid->GetRowHeight(rowOf(43)), 0);
}

// A typed value is read whole: stored as typed, removed by 0, or refused with its reason
// while the measured value stays (typing 250 once stored 25.0, -5 stored 5.0).
TEST_F(ComparisonTableTest, TypedValuesAreStoredOrRefusedAndRefreshOneColumn)
{
    const char* const levels = "the values of this column lie from 0.1 dB to 199.9 dB";
    const char* const times = "the values of this column lie from 0.01 s to below 60.0 s";
    // Zero removes the value, but a small number that is not zero, such as 0.05, is refused as out
    // of range. 1e3 is read as the number 1000 and gets the range message, while 6-5 is no number
    // at all and gets the other one.
    const struct {
        int graphType;
        const char* keys; // '.' is the user's separator
        const char* shown;  // nullptr: as before
        // Refused cases put 0 here, which is not read; they compare with the value the band had
        // before.
        double stored;      // kept: as before
        const char* refusal;
    } cases[] = {
        {0, "12", "12.0", 12.0, nullptr},
        {0, ".5", "0.5", 0.5, nullptr},
        {0, "0", "", NO_VALUE, nullptr},
        {0, "0.0", "", NO_VALUE, nullptr},
        {0, "12.34", "12.3", 12.34, nullptr}, // stored as typed, shown with one decimal
        {0, "-5", nullptr, 0, levels},        // not 5.0
        {0, "250", nullptr, 0, levels},       // not 25.0
        {0, "1999", nullptr, 0, levels},      // not 199.0
        {0, "0.05", nullptr, 0, levels},
        {0, "1e3", nullptr, 0, levels},       // not 13.0
        {0, "6-5", nullptr, 0, "it is not a number"},
        {1, "2", "2.00", 2.0, nullptr},
        {1, "1.234", "1.23", 1.234, nullptr},
        {1, "75", nullptr, 0, times},         // not 7.00
        {1, "0.005", nullptr, 0, times},      // not 0.00, which removes the time
    };
    for (const QLocale& locale : {vt::test::pointLocale(), vt::test::commaLocale()}) {
        vt::test::LocaleGuard guard(locale);
        delete m_view;
        newComparison();
        open();
        // A second view of the project that only records the hints it receives, which shows
        // whether and how often a commit refreshed the other views.
        FakeView& chart = addView(*m_doc, CVantoraDoc::VIEW_TESTREPORT);
        // Each case takes the next band, so it starts from a measured value no earlier case has
        // touched. The 15 cases run from band 20 to 34, inside the shown range that ends at 40.
        int band = 20;
        for (const auto& c : cases) {
            SCOPED_TRACE(QStringLiteral("%1 %2").arg(locale.name(), c.keys).toStdString());
            m_doc->m_nGraphType = c.graphType;
            // The cells are written again for the new graph type, so that shownBefore has the
            // decimals of this case.
            m_view->OnUpdate(nullptr, 0, nullptr);
            chart.m_hints.clear();
            m_prompt->Clear();
            // A reference into the list, so after the commit it reads the new value; the old one
            // has to be copied into before.
            const QSpectrum& s = element(0).m_Spectrum;
            const double before = s.GetSpecLine(band);
            const QString shownBefore = text(1, rowOf(band));
            m_grid->GotoCell(1, rowOf(band));
            type(shown(c.keys));
            key(Qt::Key_Return);
            if (c.refusal) {
                // A refusal leaves three things alone: the stored value, the cell's text and the
                // other views. One message gives the reason and quotes the input with the user's
                // separator.
                EXPECT_EQ(s.GetSpecLine(band), before);
                EXPECT_EQ(text(1, rowOf(band)), shownBefore);
                EXPECT_TRUE(chart.m_hints.isEmpty());
                ASSERT_EQ(m_prompt->Texts().size(), 1);
                EXPECT_TRUE(m_prompt->Texts()[0].startsWith(QStringLiteral("\"%1\" is refused: ").arg(shown(c.keys))))
                    << m_prompt->Texts()[0].toStdString();
                EXPECT_TRUE(m_prompt->Texts()[0].contains(QLatin1String(c.refusal))) << m_prompt->Texts()[0].toStdString();
            } else {
                EXPECT_DOUBLE_EQ(s.GetSpecLine(band), c.stored);
                // Removing a value has to reset its status as well, or the band would still count
                // as measured.
                EXPECT_EQ(s.GetMeasStatus(band), HasValue(c.stored) ? QSpectrum::MS_MEASURED : QSpectrum::MS_NOVALUE);
                EXPECT_EQ(text(1, rowOf(band)), shown(c.shown));
                // Exactly one hint, that of the comparison list: a commit recalculates once.
                EXPECT_EQ(chart.m_hints, QList<int>{CVantoraDoc::LIST_MULTIPLOT});
                EXPECT_TRUE(m_prompt->Texts().isEmpty());
            }
            EXPECT_EQ(m_grid->GetCurrentRow(), rowOf(band + 1)) << "Enter moves down";
            ++band;
        }
        EXPECT_EQ(element(1).m_Spectrum.GetSpecLine(20), 55.0) << "the other columns stay";
        // m_arrChanged is empty again after the commits, so no column is left waiting for a
        // refresh.
        EXPECT_TRUE(m_grid->m_arrChanged.isEmpty());
    }
}

// No Enter is sent: deleting the view while the cell is being edited has to commit the text. The
// value is read from the project, which outlives the view.
TEST_F(ComparisonTableTest, ClosingTheViewStoresATypedValue)
{
    newComparison();
    open();
    m_grid->GotoCell(3, rowOf(22));
    type(QStringLiteral("41"));
    // Without an open edit the deletion below would have nothing to commit and the test would
    // prove nothing.
    ASSERT_TRUE(m_grid->IsEditing());
    delete m_view;
    // The pointer must not outlast the view it named.
    m_view = nullptr;
    EXPECT_EQ(element(2).m_Spectrum.GetSpecLine(22), 41.0);
}

TEST_F(ComparisonTableTest, TypedTitleRenamesTheMeasurementAndItsTreeNode)
{
    newComparison();
    open();
    FakeView& chart = addView(*m_doc, CVantoraDoc::VIEW_TESTREPORT);
    // Drops the calls recorded while the project was set up, so the count of one below belongs to
    // the rename.
    m_tree.m_calls.clear();
    m_grid->GotoCell(2, 0);
    type(QStringLiteral("Fan D"));
    key(Qt::Key_Return);

    EXPECT_EQ(element(1).m_Spectrum.GetTitle(), "Fan D");
    ASSERT_EQ(m_tree.m_calls.size(), 1);
    EXPECT_EQ(m_tree.m_calls[0].what, "text");
    EXPECT_EQ(m_tree.m_calls[0].pos, list().FindIndex(1));
    EXPECT_EQ(m_tree.m_calls[0].text, "Fan D");
    EXPECT_EQ(chart.m_hints, QList<int>{CVantoraDoc::HINT_OPTIONS}) << "the chart follows, the table is not rebuilt";
    EXPECT_EQ(text(2, 0), "Fan D");
    // The label is written apart from the text and would otherwise keep the old title.
    CUGCell cell;
    m_grid->GetCellIndirect(2, 0, &cell);
    EXPECT_EQ(cell.GetLabelText(), "Fan D");
    EXPECT_EQ(m_frame->windowTitle(), "Hall 3 - Multiplot");
}

// A block of values goes down the bands and across the measurements from the current
// cell and recalculates once; one that reaches beyond the upper band or the last
// measurement, or a text of more than 1 MB, is refused whole: nothing is written.
TEST_F(ComparisonTableTest, APastedBlockIsWrittenWholeOrRefusedWhole)
{
    newComparison();
    // Widens the range to bands 13 to 40, which makes 40 - 13 + 1 = 28 rows below the first cell.
    // The refused blocks have 40 and 29 lines, the accepted one exactly 28.
    m_doc->m_ReportInfo.m_nLowerFreq = 13;
    open();
    FakeView& chart = addView(*m_doc, CVantoraDoc::VIEW_TESTREPORT);
    // Builds n lines with CR LF between them, and a CR but no line feed after the last, so the
    // text has n lines and no empty one at its end.
    auto column = [](int n, const char* value) {
        QStringList lines;
        for (int i = 0; i < n; ++i)
            lines.append(QString::fromLatin1(value) + QLatin1Char('\r'));
        return lines.join('\n');
    };
    const QString tooLarge = QStringLiteral("The clipboard holds %1; from the selected cell the table takes %2.\n"
                                            "Nothing was pasted.");
    // The message counts the room from the selected cell to the upper band and the last
    // measurement. From column 3 and band 20 that is 40 - 20 + 1 = 21 rows and 1 column, so a
    // block two columns wide does not fit although its single row would.
    const struct {
        const char* name;
        int col;
        int band;
        QString clip;
        QString message;
    } refused[] = {
        {"40 lines from 20 Hz up to 10 kHz", 1, 13, column(40, "50.5"),
         tooLarge.arg("40 rows and 1 column", "28 rows and 3 columns")},
        {"29 lines", 1, 13, column(29, "50.5"), tooLarge.arg("29 rows and 1 column", "28 rows and 3 columns")},
        {"two columns from the last", 3, 20, QStringLiteral("1\t2"),
         tooLarge.arg("1 row and 2 columns", "21 rows and 1 column")},
        {"over 1 MB", 1, 20, QString(1024 * 1024 + 1, QLatin1Char('5')),
         QStringLiteral("The clipboard text is larger than 1 MB.\nNothing was pasted.")},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.name);
        m_prompt->Clear();
        chart.m_hints.clear();
        setClipboard(c.clip);
        m_grid->GotoCell(c.col, rowOf(c.band));
        ASSERT_TRUE(m_view->ExecuteCommand(ID_EDIT_PASTE));
        EXPECT_EQ(m_prompt->Texts(), QStringList{c.message});
        EXPECT_TRUE(chart.m_hints.isEmpty());
        // Band 13 of the first measurement is where both long blocks begin, so a block written in
        // part would show here.
        EXPECT_EQ(element(0).m_Spectrum.GetSpecLine(13), 62.34);
        EXPECT_EQ(element(2).m_Spectrum.GetSpecLine(21), 48.5);
    }

    m_prompt->Clear();
    setClipboard(column(28, "50.5"));
    m_grid->GotoCell(1, rowOf(13));
    ASSERT_TRUE(m_view->ExecuteCommand(ID_EDIT_PASTE));
    const QSpectrum& s = element(0).m_Spectrum;
    for (int b = 13; b <= 40; ++b)
        EXPECT_EQ(s.GetSpecLine(b), 50.5) << b;
    // Bands 41 to 43 hold values but lie above the range; a block that fills the range to its last
    // row must not reach them.
    for (int b = 41; b <= 43; ++b)
        EXPECT_EQ(s.GetSpecLine(b), 62.34) << b;
    EXPECT_EQ(chart.m_hints, QList<int>{CVantoraDoc::LIST_MULTIPLOT}) << "one recalculation";
    EXPECT_EQ(text(1, rowOf(13)), "50.5");

    chart.m_hints.clear();
    // Two rows of two fields, the last one empty. The newline at the end starts no third row: the
    // message below names only 125 Hz, which is band 21.
    setClipboard(QStringLiteral("61\t62\n63\t\n"));
    m_grid->GotoCell(2, rowOf(20));
    ASSERT_TRUE(m_view->ExecuteCommand(ID_EDIT_PASTE));
    EXPECT_EQ(element(1).m_Spectrum.GetSpecLine(20), 61.0);
    EXPECT_EQ(element(2).m_Spectrum.GetSpecLine(20), 62.0);
    EXPECT_EQ(element(1).m_Spectrum.GetSpecLine(21), 63.0);
    EXPECT_FALSE(element(2).m_Spectrum.HasValue(21)) << "an empty field removes the value";
    EXPECT_EQ(chart.m_hints, QList<int>{CVantoraDoc::LIST_MULTIPLOT});
    EXPECT_EQ(text(3, rowOf(20)), "62.0");
    EXPECT_EQ(m_prompt->Texts(),
              QStringList{QStringLiteral("The paste holds an empty line or field for the band 125 Hz: its value was "
                                         "removed.")});
}

TEST_F(ComparisonTableTest, PasteTakesValuesAndTitlesAndRefusesTheRest)
{
    newComparison();
    open();
    // The cases run in order on one project, so each sees what the earlier ones left. The first
    // goes down from band 20: 0.05, 250 and -3 are refused for bands 20 to 22, the empty line
    // clears band 23, which is 200 Hz, and 70 lands in band 24. On the title row any text is a
    // title, even a numeric one.
    const struct {
        const char* name;
        int col;
        long row;
        const char* clip;
        const char* message; // "" none
    } cases[] = {
        {"values outside the range keep their cells", 2, rowOf(20), "0.05\n250\n-3\n\n70",
         "Pasted values refused: 3; the values of this column lie from 0.1 dB to 199.9 dB.\n"
         "Their cells keep their values.\n"
         "The paste holds an empty line or field for the band 200 Hz: its value was removed."},
        {"text that is no number", 2, rowOf(30), "65\nabc", "Invalid data format: \"abc\" is not a number.\nNothing was pasted."},
        {"a number with a unit", 2, rowOf(30), "70 dB", "Invalid data format: \"70 dB\" is not a number.\nNothing was pasted."},
        {"a title", 1, 0, "  120  ", ""},
        {"a title with a number sign", 3, 0, "Pump #2", ""},
        {"a tab on the title row", 1, 0, "a\tb", ""},
        {"the band column", 0, rowOf(20), "55", "Locked cells can not be modified."},
        {"the numbering row", 1, 1, "55", "Locked cells can not be modified."},
        {"a table of values on the numbering row", 1, 1, "1\t2", "Invalid data format."},
        {"nothing", 1, rowOf(20), "", "Invalid data format."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The prompt keeps the messages of all cases; only those added after this count belong to
        // the current one.
        const int before = m_prompt->Shown().size();
        setClipboard(QString::fromLatin1(c.clip));
        m_grid->GotoCell(c.col, c.row);
        m_view->OnEditPaste();
        const QStringList texts = m_prompt->Texts().mid(before);
        EXPECT_EQ(texts, *c.message ? QStringList{QString::fromLatin1(c.message)} : QStringList())
            << texts.join(QStringLiteral(" | ")).toStdString();
    }
    const QSpectrum& b = element(1).m_Spectrum;
    for (int band : {20, 21, 22})
        EXPECT_EQ(b.GetSpecLine(band), 55.0) << "a value outside the range keeps band " << band;
    EXPECT_EQ(b.GetMeasStatus(23), QSpectrum::MS_NOVALUE) << "an empty line removes the value";
    EXPECT_EQ(b.GetSpecLine(24), 70.0);
    EXPECT_EQ(b.GetSpecLine(30), 55.0) << "a refused paste stores nothing";
    EXPECT_EQ(b.GetSpecLine(31), 55.0);
    // Spaces around a pasted title are trimmed, giving 120. The later text with a tab was ignored
    // without a message, or this title would have changed.
    EXPECT_EQ(titles(), (QStringList{"120", "Pump B", "Pump #2"}));
    EXPECT_EQ(list().GetCount(), 3) << "a number sign in a title pastes no measurements";
}

TEST_F(ComparisonTableTest, AddMeasurementUpToTen)
{
    newComparison();
    // Curve settings are indexed from 0 by position in the list, so index 3 belongs to the fourth
    // measurement, the one added below.
    m_app.m_settings.m_aLineColor[3] = 5;
    m_app.m_settings.m_aLineSize[3] = 3;
    m_app.m_settings.m_aLineStyle[3] = 2;
    open();
    ASSERT_TRUE(enabled(ID_ADD_MEASUREMENT));
    ASSERT_TRUE(m_view->ExecuteCommand(ID_ADD_MEASUREMENT));
    ASSERT_EQ(list().GetCount(), 4);
    const QPowerData& added = element(3);
    EXPECT_EQ(added.m_Spectrum.GetTitle(), "Untitled");
    EXPECT_TRUE(added.m_Spectrum.IsEmpty());
    EXPECT_EQ(added.m_nLineColor, 5);
    EXPECT_EQ(added.m_nLineWidth, 3);
    EXPECT_EQ(added.m_nLineStyle, 2);
    // The band column, four measurements and the thin last column make six; with the full ten it
    // is twelve.
    EXPECT_EQ(m_grid->GetNumberCols(), 6);
    EXPECT_EQ(text(4, 0), "Untitled");
    EXPECT_EQ(text(4, 1), "#4");
    EXPECT_EQ(text(3, rowOf(21)), "48.5");
    EXPECT_EQ(m_grid->GetColWidth(5), 1);
    EXPECT_EQ(m_grid->GetCurrentCol(), 4);
    EXPECT_EQ(m_grid->GetCurrentRow(), 0) << "the title can be typed at once";

    // Goes through the project and not through the command, bringing 4 measurements to 9, so the
    // next command adds the last one allowed.
    addEmpty(5);
    ASSERT_EQ(list().GetCount(), 9);
    EXPECT_TRUE(enabled(ID_ADD_MEASUREMENT));
    ASSERT_TRUE(m_view->ExecuteCommand(ID_ADD_MEASUREMENT));
    ASSERT_EQ(list().GetCount(), 10);
    EXPECT_EQ(m_grid->GetNumberCols(), 12);
    EXPECT_FALSE(enabled(ID_ADD_MEASUREMENT));
    // The menu is built afresh here, and its entry has to follow the same limit as the command
    // state.
    m_view->OnContextMenu(m_view, QPoint(0, 0));
    EXPECT_FALSE(m_view->MenuItem("&Add Measurement").enabled);

    // The table refuses an eleventh measurement too, without a word.
    m_grid->AddMeasurement(QStringLiteral("11"), true, true);
    EXPECT_EQ(list().GetCount(), 10);
    EXPECT_EQ(m_grid->GetNumberCols(), 12);
    EXPECT_TRUE(m_prompt->Shown().isEmpty());
}

// An addition writes the new column and also the one that was last before it. Column 3 must
// therefore pick up a change that was still waiting.
TEST_F(ComparisonTableTest, AddingRefreshesTheLastColumnBeforeTheAddition)
{
    newComparison();
    open();
    // A change the table has not shown yet, in the last measurement (column 3).
    element(2).m_Spectrum.InsertData(21, 50.0);
    // InsertData alone sends no hint, so the cell still has the old text. This makes sure that the
    // 50.0 below comes from the addition.
    ASSERT_EQ(text(3, rowOf(21)), shown("48.5"));
    m_grid->AddMeasurement(QStringLiteral("Fan E"), true, false);
    ASSERT_EQ(list().GetCount(), 4);
    EXPECT_EQ(text(3, rowOf(21)), shown("50.0"));
    EXPECT_EQ(text(4, 0), "Fan E");
    EXPECT_EQ(text(4, rowOf(21)), "");
    EXPECT_TRUE(m_grid->m_arrChanged.isEmpty());

    // From an empty list the update builds the table anew.
    delete m_view;
    // With no measurement there is no earlier column to refresh, and the addition has to build the
    // table from the start: band column, one measurement and thin last column.
    m_doc = &newProject(StoredOf(CVantoraDoc::STANDARD_MULTIPLOT));
    open();
    m_grid->AddMeasurement(QStringLiteral("Fan A"), true, false);
    ASSERT_EQ(list().GetCount(), 1);
    EXPECT_EQ(text(1, 0), "Fan A");
    EXPECT_EQ(m_grid->GetNumberCols(), 3);
}

TEST_F(ComparisonTableTest, DeleteAsksAndRemovesTheSelectedMeasurements)
{
    newComparison();
    // Gives the list Pump A, Pump B, Fan C, E0 and E1, in columns 1 to 5.
    addEmpty(2);
    open();
    EXPECT_FALSE(enabled(ID_DELETE_MEASUREMENT));

    // No keeps everything.
    click(2, -1);
    // The click at row -1 hits the column heading and selects the whole column, which is what
    // enables the command.
    ASSERT_TRUE(enabled(ID_DELETE_MEASUREMENT));
    // The answer has to be queued before the command, which asks while it runs.
    m_prompt->QueueAnswer(IDNO);
    ASSERT_TRUE(m_view->ExecuteCommand(ID_DELETE_MEASUREMENT));
    ASSERT_EQ(m_prompt->Shown().size(), 1);
    EXPECT_EQ(m_prompt->Shown()[0].m_message.m_sText, "Are you sure you want to delete the selected measurement?");
    EXPECT_EQ(m_prompt->Shown()[0].m_message.m_sCaption, "Confirm Measurement Delete");
    EXPECT_EQ(m_prompt->Shown()[0].m_message.m_nType, UINT(MB_YESNO | MB_ICONQUESTION));
    EXPECT_EQ(list().GetCount(), 5);

    // Yes removes both, the higher one first.
    click(2, -1);
    // Ctrl adds column 4, which is E0, to the selection of column 2 and leaves column 3 out.
    click(4, -1, Qt::ControlModifier);
    // Positions are taken before the deletion, because the indexes shift once an element is gone.
    const auto second = list().FindIndex(1);
    const auto fourth = list().FindIndex(3);
    m_tree.m_calls.clear();
    m_prompt->QueueAnswer(IDYES);
    ASSERT_TRUE(m_view->ExecuteCommand(ID_DELETE_MEASUREMENT));
    EXPECT_EQ(titles(), (QStringList{"Pump A", "Fan C", "E1"}));
    // E0 at index 3 goes before Pump B at index 1. In the other order the first removal would move
    // E0 to index 2, and an index of 3 would then name E1.
    ASSERT_EQ(m_tree.m_calls.size(), 2);
    EXPECT_EQ(m_tree.m_calls[0].pos, fourth);
    EXPECT_EQ(m_tree.m_calls[1].pos, second);
    ASSERT_EQ(m_grid->GetNumberCols(), 5);
    for (int col = 1; col <= 3; ++col)
        EXPECT_EQ(text(col, 1), QStringLiteral("#%1").arg(col));
    // Fan C moved from column 3 to column 2 and has to bring its values along.
    EXPECT_EQ(text(2, 0), "Fan C");
    EXPECT_EQ(text(2, rowOf(21)), "48.5");
    EXPECT_FALSE(enabled(ID_DELETE_MEASUREMENT)) << "the selection went with them";

    // The Delete key does the same; the last deletion leaves an empty table.
    click(1, -1);
    // Shift extends the selection from column 1 to column 3, so all remaining measurements are
    // chosen.
    click(3, -1, Qt::ShiftModifier);
    m_prompt->QueueAnswer(IDYES);
    key(Qt::Key_Delete);
    EXPECT_TRUE(list().IsEmpty());
    // An empty table still has three columns, but the two after the band column are only 1 wide.
    EXPECT_EQ(m_grid->GetNumberCols(), 3);
    EXPECT_EQ(m_grid->GetColWidth(1), 1);
    EXPECT_EQ(m_grid->GetColWidth(2), 1);
    EXPECT_EQ(text(1, 0), "") << "no title of a deleted measurement is left";
    EXPECT_EQ(text(1, rowOf(21)), "");
    // With no measurement behind the column there is nothing to store a typed value in, so its
    // cells are locked.
    CUGCell cell;
    m_grid->GetCellIndirect(1, rowOf(21), &cell);
    EXPECT_TRUE(cell.GetReadOnly());
    EXPECT_FALSE(enabled(ID_DELETE_MEASUREMENT));
    // The narrow first column is used again for the new measurement: it gets its full width and
    // its number back.
    ASSERT_TRUE(m_view->ExecuteCommand(ID_ADD_MEASUREMENT));
    EXPECT_EQ(m_grid->GetColWidth(1), 80);
    EXPECT_EQ(text(1, 1), "#1");
}

TEST_F(ComparisonTableTest, CopiedMeasurementsArePastedUpToTheLimit)
{
    newComparison();
    open();
    click(1, -1);
    click(3, -1, Qt::ControlModifier);
    ASSERT_TRUE(m_view->ExecuteCommand(ID_EDIT_COPY));
    // Copy fills two places: the buffer with whole measurements and the clipboard with text. The
    // numbering row in that text, checked below through #1, marks it as a table of measurements.
    ASSERT_EQ(m_copyBuffer.m_list.GetCount(), 2);
    EXPECT_EQ(m_copyBuffer.m_list.GetHead().m_Spectrum.GetTitle(), "Pump A");
    EXPECT_EQ(m_copyBuffer.m_list.GetAt(m_copyBuffer.m_list.FindIndex(1)).m_Spectrum.GetTitle(), "Fan C");
    EXPECT_TRUE(clipboardText().contains("#1")) << clipboardText().toStdString();
    EXPECT_FALSE(enabled(ID_DELETE_MEASUREMENT)) << "the copy ended the selection";

    // The current cell does not matter for whole measurements: they are added at the end of the
    // list, not written from this cell on.
    m_grid->GotoCell(2, rowOf(25));
    ASSERT_TRUE(m_view->ExecuteCommand(ID_EDIT_PASTE));
    EXPECT_EQ(titles(), (QStringList{"Pump A", "Pump B", "Fan C", "Pump A", "Fan C"}));
    // The copy does not bring the line colour of its source; it takes the setting for index 3.
    EXPECT_EQ(element(3).m_nLineColor, m_app.m_settings.m_aLineColor[3]) << "the curve settings of its position";
    ASSERT_EQ(m_grid->GetNumberCols(), 7);
    EXPECT_EQ(text(4, rowOf(30)), "71.3");
    EXPECT_EQ(text(5, 1), "#5");
    EXPECT_TRUE(m_prompt->Shown().isEmpty());

    // Nine measurements: one more fits.
    addEmpty(4);
    // Replaces the buffer with three new measurements, of which only one can fit.
    m_copyBuffer.m_list.RemoveAll();
    for (int i = 0; i < 3; ++i)
        m_copyBuffer.m_list.AddTail(curve(QStringLiteral("C%1").arg(i), 40.0));
    // The numbering row makes this paste take whole measurements. The text holds one column named
    // Pump A, yet C0 is what arrives, so the measurements come from the buffer and not from the
    // clipboard text.
    setClipboard(QStringLiteral("Pump A\n#1\n62.3"));
    ASSERT_TRUE(m_view->ExecuteCommand(ID_EDIT_PASTE));
    // The paste fills the one free place and drops C1 and C2 with a message, unlike a block of
    // values, which is refused whole when it does not fit.
    EXPECT_EQ(list().GetCount(), 10);
    EXPECT_EQ(element(9).m_Spectrum.GetTitle(), "C0");
    EXPECT_EQ(m_grid->GetNumberCols(), 12);
    EXPECT_EQ(m_prompt->Texts(),
              QStringList{"Multiplot table has reached its limit.\nNot all measurements could be added."});
}

TEST_F(ComparisonTableTest, OctaveDataNeverLandsInThirdOctaveRows)
{
    newComparison();
    // An octave spectrum counts its bands differently: its 5 to 14 are not the third-octave bands
    // with the same numbers.
    QPowerData octave(QSpectrum::FILTER_OCTAVE);
    for (int b = 5; b <= 14; ++b)
        octave.m_Spectrum.InsertSpecLine(b, 80.0, 1, QSpectrum::MS_MEASURED);
    octave.m_Spectrum.SetTitle(QStringLiteral("Octaves"));
    // Put straight into the list, because a paste would refuse it, as shown further down.
    list().AddTail(octave);
    open();
    // These are the band rows; the measurement has its column, but no level of 80 may appear in
    // it.
    for (long row = 2; row <= 32; ++row)
        EXPECT_EQ(text(4, row), "") << row;

    m_copyBuffer.m_list.AddTail(octave);
    setClipboard(QStringLiteral("Octaves\n#4\n"));
    m_view->OnEditPaste();
    // The buffer does hold a measurement here, and it is its filter type that gets refused: the
    // count stays at 4.
    EXPECT_EQ(m_prompt->Texts(), QStringList{"Invalid data format."});
    EXPECT_EQ(list().GetCount(), 4);

    // A value typed into its column leaves its octave bands alone.
    m_grid->GotoCell(4, rowOf(24));
    // Band 13 lies among the filled octave bands 5 to 14 and has to keep its 80.0 after the
    // commit.
    type(QStringLiteral("50"));
    key(Qt::Key_Return);
    EXPECT_EQ(element(3).m_Spectrum.GetSpecLine(13), 80.0);
}

TEST_F(ComparisonTableTest, CommandsMenuAndHints)
{
    newComparison();
    open();
    // These commands have no use in the comparison table and must be disabled there even with
    // measurements present.
    for (UINT id : {ID_BGN_CORRECTION, ID_SHIFTED_REF_CURVE, ID_EXACT_RATING, UINT(CVantoraDoc::CMD_FREQ_RANGE)})
        EXPECT_FALSE(enabled(id)) << id;
    EXPECT_TRUE(enabled(ID_EDIT_COPY));
    EXPECT_TRUE(enabled(ID_EDIT_PASTE));

    m_view->OnContextMenu(m_view, QPoint(0, 0));
    EXPECT_EQ(m_view->MenuTexts(),
              (QStringList{"&Copy\tCtrl+C", "&Paste\tCtrl+V", "-", "Prin&t...\tCtrl+P", "&Multiple Print...",
                           "Page Set&up...", "-", "&Add Measurement", "&Delete Measurement\tDel"}));

    // Hints of other lists and of a title change leave the table as it is.
    m_grid->QuickSetText(1, rowOf(20), QStringLiteral("x"));
    // The x set just before is a marker that exists only in the cell. Any rebuild would overwrite
    // it with 62.3, so its survival shows that the hint was ignored.
    for (int hint : {CVantoraDoc::HINT_OPTIONS, CVantoraDoc::LIST_SURFACE})
        m_doc->Recalc(hint);
    EXPECT_EQ(text(1, rowOf(20)), "x");
    // The counter-check: a hint for everything does rebuild the table and removes the marker.
    m_doc->Recalc(CVantoraDoc::HINT_ALL);
    EXPECT_EQ(text(1, rowOf(20)), "62.3");

    // The project finds the open view by its table's id.
    m_views.m_opened.clear();
    // The view is already open, so the project must not ask for another one; m_opened was cleared
    // to count from here.
    m_doc->ShowView(CVantoraDoc::LIST_MULTIPLOT, 1, true);
    EXPECT_TRUE(m_views.m_opened.isEmpty());

    // While the tree has the focus the view must not run the command itself: it returns false and
    // the list keeps its three measurements.
    m_shell.m_bTreeFocus = true;
    EXPECT_FALSE(m_view->ExecuteCommand(ID_ADD_MEASUREMENT));
    EXPECT_EQ(list().GetCount(), 3);
}
