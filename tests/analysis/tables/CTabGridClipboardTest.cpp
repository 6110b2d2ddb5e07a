// Copy and Paste of the measurement tables: cell texts, single values, titles, whole
// measurements through the copy list and measurement text blocks.
#include "FakeCopyBuffer.h"
#include "LevelTableFixture.h"

#include <QClipboard>
#include <QGuiApplication>

#include "platform/meastool/QSpectrum.h"
#include "tests/common/TestSupport.h"

using namespace vt::doctest;
using namespace vt::tabletest;

namespace {

// Drives Copy and Paste of the measurement grids through the Qt clipboard and checks what reaches
// the recording host, the measurement list and the prompt. Plain numbers go down a column from the
// current cell, a line on a title cell renames its measurement, text headed like a copied group
// brings in the copy list, and a text block is parsed into new measurements. Values and titles
// land at the cell last chosen with GotoCell. Recorded values, titles and messages add up over a
// test, so cases that count them clear them first.
const QString kInvalid = QStringLiteral("Invalid data format.");
const QString kConflict = QStringLiteral("Data type conflict.\nLevel <=> Reverberation");
const QString kLocked = QStringLiteral("Locked cells can not be modified.");
const QString kIdentical =
    QStringLiteral("Identical measurements exist in that table already.\nMeasurements may not be added.");
const QString kOctave = QStringLiteral("Octave band measurements are not processed.");
const QString kOverSize = QStringLiteral("The clipboard text is larger than 1 MB.\nNothing was pasted.");
// Each arg call fills the lowest marker left, so the order count, noun, count, noun matters.
// Singular and plural are chosen for each count by itself: 3 and 1 give "3 rows and 1 column".
QString rowsAndColumns(int rows, int cols)
{
    return QStringLiteral("%1 %2 and %3 %4")
        .arg(rows)
        .arg(rows == 1 ? "row" : "rows")
        .arg(cols)
        .arg(cols == 1 ? "column" : "columns");
}
// The pasted size comes first, then the room left: tooLarge(3, 1, 2, 1) says that the clipboard
// holds 3 rows and 1 column and the table takes 2 rows and 1 column.
QString tooLarge(int rows, int cols, int tableRows, int tableCols)
{
    return QStringLiteral("The clipboard holds %1; from the selected cell the table takes %2.\nNothing was pasted.")
        .arg(rowsAndColumns(rows, cols), rowsAndColumns(tableRows, tableCols));
}

// The clipboard is shared by the whole process and keeps its text from one test to the next, so a
// test has to set it before it calls Paste.
void setClipboard(const QString& text) { QGuiApplication::clipboard()->setText(text); }
QString clipboard() { return QGuiApplication::clipboard()->text(); }

// A measurement text block of n measurements over the bands of lower..upper (frequency
// fields as given), one value per band; line 17 names the unit.
QString textBlock(const QStringList& titles, const QString& lower, const QString& upper, int bands,
                  const QList<double>& values, const QString& unit = QStringLiteral("Pa"),
                  const QString& filter = QStringLiteral("3"))
{
    QStringList lines;
    // Fillers first, so that the lines with a meaning sit at fixed indexes counted from 0. Adding
    // or dropping one line would shift all that follow.
    for (int i = 0; i < 29; ++i)
        lines.append(QStringLiteral("Line %1").arg(i));
    lines[1] = QStringLiteral("Partial\tYes");
    // Repeats a measurement's field once per band: two titles over 11 bands give 22 fields after
    // the label, ordered by measurement and then by band. The values on the last line have to be
    // passed in the same order.
    auto fields = [&](const QString& label, auto field) {
        QString line = label;
        for (int m = 0; m < titles.size(); ++m)
            for (int b = 0; b < bands; ++b)
                line += QLatin1Char('\t') + field(m);
        return line;
    };
    // The seconds tell the measurements apart: the first gets 10:11:10, the second 10:11:11.
    lines[8] = fields(QStringLiteral("Date"), [](int m) { return QStringLiteral("12.03.2024 10:11:%1").arg(10 + m); });
    lines[15] = fields(QStringLiteral("Title"), [&](int m) { return titles[m]; });
    lines[17] = QStringLiteral("Unit\t") + unit;
    lines[22] = QStringLiteral("Filter");
    // The filter line has one field per measurement, unlike the date, title and frequency lines
    // with one per band.
    for (int m = 0; m < titles.size(); ++m)
        lines[22] += QLatin1Char('\t') + filter;
    lines[24] = fields(QStringLiteral("Lower"), [&](int) { return lower; });
    lines[25] = fields(QStringLiteral("Upper"), [&](int) { return upper; });
    lines[28] = QStringLiteral("Values");
    // The values are written as given, with no check that there are as many as titles times bands.
    // QString::number writes a decimal point whatever the locale.
    for (double v : values)
        lines[28] += QLatin1Char('\t') + QString::number(v);
    // The closing tab leaves an empty last field. With no values the line is just the label and
    // this tab, which TextBlockValuesThatAreNoLevelsStoreNone searches for to put in its own
    // fields.
    lines[28] += QLatin1Char('\t');
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

// Holds the copy list as a member, so it is installed when the fixture is built and the former one
// is put back when the fixture goes, once per test.
class TabGridClipboardTest : public LevelTableTest {
protected:
    // Goes through the clipboard as a user's paste does. A table has to be hosted first, since
    // m_grid is used at once.
    void paste(const QString& text)
    {
        setClipboard(text);
        m_grid->Paste();
    }
    QStringList shown() const { return m_prompt->Texts(); }
    // A data set measured by an instrument (type 1), with its own time.
    static QPowerData instrument(double dLevel)
    {
        QPowerData d = surface(dLevel);
        // The instrument type decides what a second paste of the same data does: this measurement
        // is then refused as identical, while one of type INSTR_MANUAL is added again.
        d.m_MeasSetup.SetInstrumentType(1, 1);
        return d;
    }

    FakeCopyBuffer m_copies;
};

} // namespace

TEST_F(TabGridClipboardTest, CopyOfABlockGivesTabsAndLineFeeds)
{
    QPowerData d = surface(60.0, {{31, 61.5}});
    d.m_Spectrum.InsertSpecLine(30, 58.0, 2, QSpectrum::MS_OVERLOAD);
    levelTable({d});
    // Columns 4 to 6 of rows 19 and 20; a row is its band less 11, so these are bands 30 and 31.
    // Band 31 has no overload mark, which leaves two tabs side by side in its line.
    m_grid->SelectRange(4, 19, 6, 20);
    m_grid->Copy();
    EXPECT_EQ(clipboard(), "58.0\t*\t2\n61.5\t\t1");
    EXPECT_TRUE(m_copies.m_list.IsEmpty()) << "cells only: the copy list is left alone";
}

TEST_F(TabGridClipboardTest, CopyOfGroupsFillsTheCopyList)
{
    levelTable({surface(60.0), surface(70.0), surface(75.0)});
    // Stands for an earlier copy. The new one has to replace it: the count below is 2, not 3.
    m_copies.m_list.AddTail(surface(1.0));
    // Groups are five columns wide from column 4 on, so this picks M 75 and the next click adds M
    // 60. Clicking them in reverse shows that the copy follows the table and not the clicks.
    click(14, -1);
    click(4, -1, Qt::ControlModifier);
    m_grid->Copy();
    ASSERT_EQ(m_copies.m_list.GetCount(), 2);
    EXPECT_EQ(m_copies.m_list.GetHead().m_Spectrum.GetTitle(), "M 60") << "in the groups' order";
    EXPECT_EQ(m_copies.m_list.GetAt(m_copies.m_list.FindIndex(1)).m_Spectrum.GetTitle(), "M 75");
    const QStringList lines = clipboard().split('\n');
    ASSERT_GE(lines.size(), 2);
    EXPECT_TRUE(lines[0].startsWith("M 60"));
    EXPECT_TRUE(lines[1].startsWith("L\tS\tN\tCorr.\tS/N"));
    // Copying whole groups also ends their selection.
    EXPECT_TRUE(m_grid->m_arrSelGroups.isEmpty());
}

TEST_F(TabGridClipboardTest, SingleValuesGoDownTheColumnWithinTheLimits)
{
    struct Case {
        int col;
        const char* text;
        QList<std::pair<int, double>> stored; // band, value
        int refused; // values outside the limits: their cells keep their values
        const char* emptied = nullptr; // the message naming the bands that empty lines emptied
    };
    // Line n of a text belongs to band 30 + n, counted from 0, and a refused value still uses up
    // its line: in "55.5\n250\n-999\n57" the 57 goes to band 33, not 31.
    const Case cases[] = {
        {4, "55.5", {{30, 55.5}}, 0},
        {4, "55.5\n56\n", {{30, 55.5}, {31, 56.0}}, 0},
        {4, "250", {}, 1},
        {4, "-199.9\r\n199.9\r\n", {{30, -199.9}, {31, 199.9}}, 0},
        // An empty line between values empties its band, and says so; empty lines after
        // the last value are no rows.
        {4, "55.5\n\n57", {{30, 55.5}, {31, NO_VALUE}, {32, 57.0}}, 0,
         "The paste holds an empty line or field for the band 1.25 kHz: its value was removed."},
        {4, "55.5\n60.1\n\n", {{30, 55.5}, {31, 60.1}}, 0},
        {4, "55.5\r\n60.1\r\n\r\n \n", {{30, 55.5}, {31, 60.1}}, 0},
        {4, "55.5\n\n \n57\n\n", {{30, 55.5}, {31, NO_VALUE}, {32, NO_VALUE}, {33, 57.0}}, 0,
         "The paste holds empty lines or fields for the bands 1.25 kHz, 1.6 kHz: their values were removed."},
        {4, "55.5\n250\n-999\n57", {{30, 55.5}, {33, 57.0}}, 2},
        {4, "250\n\n57", {{31, NO_VALUE}, {32, 57.0}}, 1,
         "The paste holds an empty line or field for the band 1.25 kHz: its value was removed."},
        {7, "100", {}, 1},
        {7, "-99.9", {{30, -99.9}}, 0},
        // Read as a typed value is read: a level of 0 is none, a correction of 0 one.
        {4, "0", {{30, NO_VALUE}}, 0},
        {4, "0.0\n5e1", {{30, NO_VALUE}, {31, 50.0}}, 0},
        {4, "5e3", {}, 1},
        {7, "0", {{30, 0.0}}, 0},
    };
    levelTable({surface(60.0)}, 20, 40);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        values().clear();
        m_prompt->Clear();
        m_grid->GotoCell(c.col, 19);
        paste(QString::fromLatin1(c.text));
        // Stops the test before the loop indexes past the recorded values. Refused values are not
        // recorded, but emptied bands are, as NO_VALUE.
        ASSERT_EQ(values().size(), c.stored.size());
        for (int i = 0; i < c.stored.size(); ++i) {
            EXPECT_EQ(values()[i].col, c.col);
            EXPECT_EQ(values()[i].value, c.stored[i].second);
            EXPECT_EQ(values()[i].band, c.stored[i].first);
            EXPECT_FALSE(values()[i].manual);
            EXPECT_EQ(values()[i].recalc, i == c.stored.size() - 1) << "one recalculation, after the last";
        }
        // A level of 0 also stores NO_VALUE, yet it raises no message; the note about removed
        // values is for empty lines.
        if (c.refused == 0) {
            EXPECT_EQ(shown(), c.emptied ? QStringList{QString::fromLatin1(c.emptied)} : QStringList());
            continue;
        }
        // One message for all of them, with how many and the limits, and the bands emptied.
        ASSERT_EQ(shown().size(), 1);
        // When values are refused and bands emptied by one paste, both go into the same box, the
        // emptied bands last. For "250\n\n57" it counts 1 refused value and ends with the sentence
        // on 1.25 kHz.
        if (c.emptied) {
            EXPECT_TRUE(shown()[0].endsWith(QLatin1Char('\n') + QString::fromLatin1(c.emptied)))
                << shown()[0].toStdString();
        }
        EXPECT_TRUE(shown()[0].startsWith(QStringLiteral("Pasted values refused: %1;").arg(c.refused)))
            << shown()[0].toStdString();
        // The limits differ in kind: the correction column excludes its own, so 100 is refused and
        // -99.9 taken, while the level column includes them, so -199.9 and 199.9 are both stored.
        EXPECT_TRUE(shown()[0].contains(c.col == 7 ? QStringLiteral("above -100.0 dB and below 100.0 dB")
                                                   : QStringLiteral("from -199.9 dB to 199.9 dB")))
            << shown()[0].toStdString();
    }

    // Lines beyond the project's upper band refuse the block whole; one that ends on it
    // is written.
    values().clear();
    m_prompt->Clear();
    // Row 28 is band 39, so two rows are left, bands 39 and 40: three lines are refused and two
    // fit.
    m_grid->GotoCell(4, 39 - 11);
    paste("50\n51\n52");
    EXPECT_EQ(shown(), QStringList({tooLarge(3, 1, 2, 1)}));
    EXPECT_TRUE(values().isEmpty());
    paste("50\n51");
    ASSERT_EQ(values().size(), 2);
    EXPECT_EQ(values()[1].band, 40);
    EXPECT_TRUE(values()[1].recalc);
}

TEST_F(TabGridClipboardTest, CommaValuesUnderACommaLocale)
{
    vt::test::LocaleGuard comma(vt::test::commaLocale());
    levelTable({surface(60.0)});
    m_grid->GotoCell(4, 19);
    // A point still counts as the decimal separator where it cannot be mistaken: 56.5 has one
    // digit after it, and 0.500 has only a zero before it.
    paste("55,5\n56.5\n0.500");
    ASSERT_EQ(values().size(), 3);
    EXPECT_EQ(values()[0].value, 55.5);
    EXPECT_EQ(values()[1].value, 56.5);
    EXPECT_EQ(values()[2].value, 0.5);
    EXPECT_TRUE(shown().isEmpty());
    // A point before three digits may separate thousands: the paste is refused whole,
    // saying how to type the number.
    values().clear();
    // The first line is a good value, but nothing is recorded for it either: the whole text is
    // judged before anything is written.
    paste("55,5\n1.500");
    EXPECT_TRUE(values().isEmpty());
    EXPECT_EQ(shown(), QStringList{QStringLiteral(
                           "Invalid data format: \"1.500\" may be read two ways, as a point before three digits may "
                           "separate thousands where the decimal separator is the comma: type the decimal with a "
                           "comma, such as 1,500, and thousands without a separator, such as 1500.\n"
                           "Nothing was pasted.")});
}

TEST_F(TabGridClipboardTest, MalformedOrTooLargeTextIsRefusedAndChangesNothing)
{
    levelTable({surface(60.0)});
    // The last two texts meet different limits. The digits alone are 2 MB and fail on size, while
    // 30000 short lines are only 60000 characters and fail on rows, as row 19 leaves 11, for bands
    // 30 to 40.
    const struct {
        QString text;
        QString message;
    } cases[] = {
        {QString(), kInvalid}, // empty clipboard
        {QStringLiteral("55.5\nabc"), QStringLiteral("Invalid data format: \"abc\" is not a number.\nNothing was pasted.")},
        {QStringLiteral("1.2.3"), QStringLiteral("Invalid data format: \"1.2.3\" is not a number.\nNothing was pasted.")},
        {QStringLiteral("--5"), QStringLiteral("Invalid data format: \"--5\" is not a number.\nNothing was pasted.")},
        {QStringLiteral("70 dB"), QStringLiteral("Invalid data format: \"70 dB\" is not a number.\nNothing was pasted.")},
        {QString(2 * 1024 * 1024, QLatin1Char('5')), kOverSize},
        {QStringLiteral("5\n").repeated(30000), tooLarge(30000, 1, 11, 1)}, // down to the upper band
    };
    for (const auto& c : cases) {
        m_prompt->Clear();
        m_grid->GotoCell(4, 19);
        paste(c.text);
        EXPECT_EQ(shown(), QStringList({c.message})) << c.text.left(20).toStdString();
        for (const CScriptedPrompt::CShown& box : m_prompt->Shown())
            EXPECT_EQ(box.m_message.Icon(), UINT(MB_ICONEXCLAMATION)) << "a refusal warns";
    }
    // The recorded values are not cleared between the cases, so this one check covers them all.
    EXPECT_TRUE(values().isEmpty());
    EXPECT_TRUE(m_host->m_titles.isEmpty());
    // The starting count: the average at the head and the one measurement.
    EXPECT_EQ(list().GetCount(), 2);
}

TEST_F(TabGridClipboardTest, ValuesOnCellsThatTakeNoneAreRefused)
{
    levelTable({surface(60.0)});
    // The first entry names std::tuple so that the type of the list can be deduced; the plain
    // braces after it convert to that type. Row 33 lies below row 29, the row of band 40.
    for (auto [col, row, message] : {std::tuple{5, 19L, kLocked}, {1, 19L, kLocked}, {0, 19L, kLocked},
                                     {4, 33L, kLocked}, {1, 0L, kInvalid}, {2, 0L, kInvalid}}) {
        m_prompt->Clear();
        m_grid->GotoCell(col, row);
        paste("55");
        EXPECT_EQ(shown(), QStringList({message})) << col << "," << row;
        for (const CScriptedPrompt::CShown& box : m_prompt->Shown())
            EXPECT_EQ(box.m_message.Icon(), UINT(MB_ICONEXCLAMATION)) << "a refusal warns";
    }
    EXPECT_TRUE(values().isEmpty());
    EXPECT_TRUE(m_host->m_titles.isEmpty());

    // A tab outside a title cell: a value cell takes one column, the others none.
    for (auto [col, row, message] : {std::tuple{4, 19L, tooLarge(1, 2, 11, 1)}, {5, 19L, kInvalid}}) {
        m_prompt->Clear();
        m_grid->GotoCell(col, row);
        paste("55\t56");
        EXPECT_EQ(shown(), QStringList({message})) << col << "," << row;
    }
    EXPECT_TRUE(values().isEmpty());
}

TEST_F(TabGridClipboardTest, PastedLineRenamesTheMeasurement)
{
    levelTable({surface(60.0), surface(70.0)});
    // Column 9 is the first column of the second group, and row 0 holds the titles.
    m_grid->GotoCell(9, 0);
    // The blanks around the name and the line feed are dropped before the title reaches the host.
    paste("  Machine B \n");
    EXPECT_EQ(m_host->m_titles, (QList<QPair<int, QString>>{{9, "Machine B"}}));
    paste("Machine\tC");
    EXPECT_EQ(m_host->m_titles.size(), 1) << "a line with a tab changes nothing";
    paste(QString(300, QLatin1Char('x')));
    EXPECT_EQ(m_host->m_titles.size(), 1);
    // The messages were not cleared in between, so this single one also shows that the line with
    // the tab was dropped silently.
    EXPECT_EQ(shown(), QStringList({kInvalid})) << "an overlong title";
}

TEST_F(TabGridClipboardTest, CopiedMeasurementsAreAddedToTheList)
{
    table<CLevelTabGrid>(CVantoraDoc::LIST_BACKGROUND, {levelSet(CMeasSetup::MODE_BACKGROUND, 40.0)});
    QPowerData manual = surface(61.0);
    manual.m_MeasSetup.SetInstrumentType(CMeasSetup::INSTR_MANUAL, 1);
    m_copies.m_list.AddTail(manual);
    m_copies.m_list.AddTail(instrument(62.0));
    m_grid->GotoCell(4, 19);
    // The text only has to look like a copied group; the data come from the copy list. It names M
    // 61 alone, yet both entries are added.
    paste("M 61\nL\tS\tN\tCorr.\tS/N\n");
    EXPECT_TRUE(shown().isEmpty());
    ASSERT_EQ(list().GetCount(), 4);
    EXPECT_EQ(list().GetHead().m_Spectrum.GetTitle(), "Average");
    // Index 0 is the average and 1 the measurement the table began with, so the added ones are 2
    // and 3. Both were surface measurements and take on the mode of the list they enter.
    for (int n : {2, 3}) {
        EXPECT_EQ(element(n).m_MeasSetup.GetMeasurementMode(), CMeasSetup::MODE_BACKGROUND);
        EXPECT_EQ(element(n).m_MeasSetup.GetDescription(1), 2);
    }
    EXPECT_EQ(element(3).m_Spectrum.GetSpecLine(30), 62.0);
    EXPECT_EQ(m_grid->m_nGroups, 3);
    EXPECT_EQ(m_grid->GetNumberCols(), 20);
    EXPECT_EQ(m_grid->m_arrChanged, QList<int>({2, 3}));
    EXPECT_EQ(m_copies.m_list.GetCount(), 2) << "the copy list stays";

    // Again: the instrument's measurement is there already, the manual input is added.
    paste("M 61\nL\tS\tN\tCorr.\tS/N\n");
    EXPECT_EQ(list().GetCount(), 5);
    EXPECT_EQ(shown(), QStringList({kIdentical}));
}

TEST_F(TabGridClipboardTest, MeasurementsOfTheOtherKindAreRefused)
{
    levelTable({surface(60.0)});
    // The copy list is still empty here, so the heading line, with T where levels have L, is
    // enough for the refusal.
    paste("T 1\nT\tS\tN\n");
    EXPECT_EQ(shown(), QStringList({kConflict})) << "a reverberation group's text";

    // The copy list holds reverberation times while the text looks like levels.
    m_prompt->Clear();
    m_copies.m_list.AddTail(reverbSet(1.5));
    paste("x\nL\tS\tN\tCorr.\tS/N\n");
    EXPECT_EQ(shown(), QStringList({kConflict}));
    EXPECT_EQ(list().GetCount(), 2);

    // Hosts a new project and table, so list() now means the reverberation list. The copy list
    // still holds a reverberation time, a kind this table takes, so it is the level heading in the
    // text that causes the conflict.
    CReverbTabGrid& reverb = table<CReverbTabGrid>(CVantoraDoc::LIST_REVERB, {reverbSet(2.0)});
    m_prompt->Clear();
    setClipboard("M\nL\tS\tN\tCorr.\tS/N\n");
    reverb.Paste();
    EXPECT_EQ(shown(), QStringList({kConflict}));
    EXPECT_EQ(list().GetCount(), 2);
}

TEST_F(TabGridClipboardTest, TextBlockBuildsMeasurements)
{
    levelTable({});
    QList<double> v;
    // 100 Hz to 1 kHz are the 11 bands 20 to 30. The values climb by 1 per band, 50 to 60 and then
    // 70 to 80, so a value in the wrong band or measurement shows up at the ends checked below.
    for (int b = 20; b <= 30; ++b)
        v.append(50.0 + b - 20);
    for (int b = 20; b <= 30; ++b)
        v.append(70.0 + b - 20);
    paste(textBlock({"Fan A", "Fan B"}, "100 Hz", "1 kHz", 11, v));
    EXPECT_TRUE(shown().isEmpty()) << shown().join("|").toStdString();
    ASSERT_EQ(list().GetCount(), 3);
    const QPowerData& a = element(1);
    const QPowerData& b = element(2);
    EXPECT_EQ(a.m_Spectrum.GetTitle(), "Fan A");
    EXPECT_EQ(b.m_Spectrum.GetTitle(), "Fan B");
    EXPECT_EQ(a.m_Spectrum.GetSpecLine(20), 50.0);
    EXPECT_EQ(a.m_Spectrum.GetSpecLine(30), 60.0);
    // Band 31 lies just above the upper frequency of the block and has to stay without a value.
    EXPECT_FALSE(a.m_Spectrum.HasValue(31));
    EXPECT_EQ(b.m_Spectrum.GetSpecLine(20), 70.0);
    EXPECT_EQ(b.m_Spectrum.GetSpecLine(30), 80.0);
    // The date is read with the day first: 12.03.2024 is the 12th of March.
    EXPECT_EQ(a.m_Time, CTime(QDate(2024, 3, 12), QTime(10, 11, 10)));
    EXPECT_EQ(b.m_Time, CTime(QDate(2024, 3, 12), QTime(10, 11, 11)));
    EXPECT_EQ(a.m_MeasSetup.GetInstrumentType(1), CMeasSetup::INSTR_TEXTIMPORT);
    EXPECT_EQ(a.m_MeasSetup.GetInstrumentType(2), CMeasSetup::INSTR_MANUAL);
    EXPECT_EQ(a.m_MeasSetup.GetLowerFreq(), 20);
    EXPECT_EQ(a.m_MeasSetup.GetUpperFreq(), 30);
    EXPECT_EQ(a.m_MeasSetup.GetMeasurementMode(), CMeasSetup::MODE_SURFACE);
    EXPECT_EQ(m_grid->m_nGroups, 2);
    EXPECT_EQ(text(4, 0), "Fan A");
}

TEST_F(TabGridClipboardTest, TextBlockFrequenciesTitlesAndRefusals)
{
    levelTable({});
    paste(textBlock({""}, "1.25 kHz", "1.6 kHz", 2, {40.0, 41.0}));
    ASSERT_EQ(list().GetCount(), 2);
    // An empty title field does not leave the measurement nameless; it gets this fallback.
    EXPECT_EQ(element(1).m_Spectrum.GetTitle(), "Quellmark");
    EXPECT_EQ(element(1).m_Spectrum.GetSpecLine(31), 40.0) << "1.25 kHz is band 31";
    EXPECT_EQ(element(1).m_Spectrum.GetSpecLine(32), 41.0);

    struct Case {
        QString text;
        QString message;
    };
    const Case cases[] = {
        {textBlock({"X"}, "0.5 Hz", "1 kHz", 2, {1, 2}), "Lower freq error."},
        {textBlock({"X"}, "1 kHz", "0.5 Hz", 2, {1, 2}), "Upper freq error."},
        {textBlock({"X"}, "1 kHz", "100 Hz", 2, {1, 2}), "Upper freq error."},
        {textBlock({"X"}, "100 Hz", "1 kHz", 11, {1, 2}, "Pa", "1"), kOctave},
        {textBlock({"X"}, "100 Hz", "1 kHz", 11, {1, 2}, "s"), kConflict},
        {textBlock({"X"}, "100 Hz", "1 kHz", 11, {1, 2}).section('\n', 0, 20), kInvalid},
    };
    for (const Case& c : cases) {
        m_prompt->Clear();
        paste(c.text);
        EXPECT_EQ(shown(), QStringList({c.message})) << c.message.toStdString();
    }
    EXPECT_EQ(list().GetCount(), 2) << "nothing added by the refused blocks";
}

TEST_F(TabGridClipboardTest, TextBlockValuesThatAreNoLevelsStoreNone)
{
    levelTable({});
    QString block = textBlock({"X"}, "100 Hz", "125 Hz", 2, {});
    // Swaps the empty value line for two fields that give no level: one is not a number, the other
    // lies above 199.9.
    block.replace("\nValues\t\n", "\nValues\t-.-\t250\t\n");
    paste(block);
    // The measurement is added all the same; just its two bands stay empty.
    ASSERT_EQ(list().GetCount(), 2);
    EXPECT_FALSE(element(1).m_Spectrum.HasValue(20)) << "a field without a number";
    EXPECT_FALSE(element(1).m_Spectrum.HasValue(21)) << "no sound-pressure level";
}

TEST_F(TabGridClipboardTest, OctaveTablesTakeNoTextBlocks)
{
    octLevelTable({});
    paste(textBlock({"X"}, "100 Hz", "1 kHz", 11, {1, 2}));
    EXPECT_EQ(shown(), QStringList({kOctave}));
    // Only the average is there, as in the empty table at the start.
    EXPECT_EQ(list().GetCount(), 1);

    // Single values go to the octave band of the row.
    m_prompt->Clear();
    octLevelTable({surface(60.0, {}, QSpectrum::FILTER_OCTAVE)});
    // Octave rows are the band less 3, so row 9 is band 12 and the three lines go to bands 12, 13
    // and 14.
    m_grid->GotoCell(4, 9);
    paste("70\n71\n72");
    ASSERT_EQ(values().size(), 3);
    EXPECT_EQ(values()[0].band, 12);
    EXPECT_EQ(values()[2].band, 14);
}
