// Typing into the level and reverberation tables of Vantora as its user starts it: what
// the editor takes while typing, what the cell shows after leaving it and what the
// measurement holds then. No key is dropped; a number outside the column's limits is
// refused with a message naming them, never shortened, a text that is no number as such,
// and the cell keeps its value; Delete and a zero time remove it. A paste of such numbers leaves their cells as they were, with one message.
#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QTest>

#include "platform/grid/CUGCtrl.h" // before the views, whose getters need it
#include "platform/grid/CUGEdit.h"
#include "analysis/reports/ViewCommands.h"
#include "analysis/reports/comparison/CMultiplotTabGrid.h"
#include "analysis/reports/comparison/CMultiplotTabView.h"
#include "analysis/reports/tableview/CTabView.h"
#include "analysis/tables/CTabGrid.h"
#include "platform/meastool/ValueRounding.h"
#include "tests/analysis/app/ProgramFixture.h"

namespace vt::programtest {
namespace {

using vt::doctest::levelSet;
using vt::doctest::reverbSet;

constexpr double kKept = 1e9;
const char* const kLevel = "from -199.9 dB to 199.9 dB";
const char* const kCorrection = "above -100.0 dB and below 100.0 dB";
const char* const kTime = "from 0.01 s to below 60.0 s";

class ProgramTableTypingTest : public ProgramTest {
protected:
    static void key(CUGCtrl* grid, int qtKey, const QString& text = QString())
    {
        QWidget* target = grid->IsEditing() ? static_cast<QWidget*>(grid->GetEditCtrl()) : grid;
        QKeyEvent press(QEvent::KeyPress, qtKey, Qt::NoModifier, text);
        QApplication::sendEvent(target, &press);
        QKeyEvent release(QEvent::KeyRelease, qtKey, Qt::NoModifier, text);
        QApplication::sendEvent(target, &release);
    }
    static void type(CUGCtrl* grid, const QString& text)
    {
        for (QChar c : text) {
            const int k = c.isDigit() ? Qt::Key_0 + (c.unicode() - '0')
                          : c == QLatin1Char('-') ? Qt::Key_Minus
                                                  : Qt::Key_Period;
            key(grid, k, QString(c));
        }
    }
};

TEST_F(ProgramTableTypingTest, WhatIsTypedIsStoredOrRefusedNeverShortened)
{
    app().GetSettings().m_bShowColCorrection = true;
    CVantoraDoc& doc = newProject(1, 1);
    doc.AddMeasurement(levelSet(CMeasSetup::MODE_SURFACE, 80.0), false);
    doc.AddMeasurement(reverbSet(1.5), false);
    doc.Recalc(CVantoraDoc::HINT_ALL);

    const struct {
        int list;
        int col; // level 4, correction 7 of the first level group; time 4 of the first reverb group
        const char* typed;
        const char* edited; // what the editor holds
        const char* shown;  // what the cell shows after Enter; nullptr: what it showed before
        double stored;      // in the band, level or correction or time; kKept: as before
        const char* limits; // in the message of a refusal
    } cases[] = {
        {CVantoraDoc::LIST_SURFACE, 4, "-250", "-250", nullptr, kKept, kLevel},
        {CVantoraDoc::LIST_SURFACE, 4, "250", "250", nullptr, kKept, kLevel}, // not 25.0
        {CVantoraDoc::LIST_SURFACE, 4, "200", "200", nullptr, kKept, kLevel},
        {CVantoraDoc::LIST_SURFACE, 4, "999", "999", nullptr, kKept, kLevel},
        {CVantoraDoc::LIST_SURFACE, 4, "199.9", "199.9", "199.9", 199.9, nullptr},
        {CVantoraDoc::LIST_SURFACE, 4, "-199.9", "-199.9", "-199.9", -199.9, nullptr},
        {CVantoraDoc::LIST_SURFACE, 4, "65", "65", "65.0", 65.0, nullptr},
        {CVantoraDoc::LIST_SURFACE, 4, "65-", "65-", nullptr, kKept, "is not a number"}, // no sign behind
        {CVantoraDoc::LIST_SURFACE, 4, "65.35", "65.35", "65.4", 65.35, nullptr}, // shown rounded, held whole
        {CVantoraDoc::LIST_SURFACE, 7, "100", "100", nullptr, kKept, kCorrection},
        {CVantoraDoc::LIST_SURFACE, 7, "150", "150", nullptr, kKept, kCorrection}, // not 15.0
        {CVantoraDoc::LIST_SURFACE, 7, "-2.5", "-2.5", "-2.5", -2.5, nullptr},
        {CVantoraDoc::LIST_REVERB, 4, "59.99", "59.99", "59.99", 59.99, nullptr},
        {CVantoraDoc::LIST_REVERB, 4, "059.99", "059.99", "59.99", 59.99, nullptr},
        {CVantoraDoc::LIST_REVERB, 4, "60", "60", nullptr, kKept, kTime}, // not 6 s
        {CVantoraDoc::LIST_REVERB, 4, "99", "99", nullptr, kKept, kTime},
        {CVantoraDoc::LIST_REVERB, 4, "100", "100", nullptr, kKept, kTime}, // not 10 s
        {CVantoraDoc::LIST_REVERB, 4, "75.5", "75.5", nullptr, kKept, kTime},
        {CVantoraDoc::LIST_REVERB, 4, "0", "0", "", NO_VALUE, nullptr},
        {CVantoraDoc::LIST_REVERB, 4, "0.00", "0.00", "", NO_VALUE, nullptr},
        {CVantoraDoc::LIST_REVERB, 4, "00", "00", "", NO_VALUE, nullptr},
        {CVantoraDoc::LIST_REVERB, 4, "1.234", "1.234", "1.23", 1.234, nullptr},
        {CVantoraDoc::LIST_REVERB, 4, "0.5000", "0.5000", "0.50", 0.5, nullptr},
    };
    QMap<int, long> rows; // band 20 on, one row per case of a table
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.list << "/" << c.col << " '" << c.typed << "'");
        const long row = rows.value(c.list, 9) + 1;
        rows[c.list] = row;
        m_prompt->Clear();
        auto* view = dynamic_cast<CTabView*>(open(doc, UINT(c.list), 1));
        ASSERT_NE(view, nullptr);
        CUGCtrl* grid = view->GetGrid();
        ASSERT_NE(grid, nullptr);
        const int band = int(row) + 11;
        const CPowerDataList& list = *doc.GetList(c.list);
        const bool correction = c.list == CVantoraDoc::LIST_SURFACE && c.col == 7;
        auto held = [&] {
            const QPowerData& set = list.GetAt(list.FindIndex(1));
            return (correction ? set.m_CorrSpectrum : set.m_Spectrum).GetSpecLine(band);
        };
        const QString shownBefore = grid->QuickGetText(c.col, row);
        const double heldBefore = held();
        grid->GotoCell(c.col, row);
        type(grid, QString::fromLatin1(c.typed));
        ASSERT_TRUE(grid->IsEditing());
        EXPECT_EQ(grid->GetEditCtrl()->GetWindowText(), QString::fromLatin1(c.edited));
        key(grid, Qt::Key_Return);
        QApplication::processEvents();
        EXPECT_FALSE(grid->IsEditing());
        EXPECT_EQ(grid->QuickGetText(c.col, row), c.shown ? QString::fromLatin1(c.shown) : shownBefore);
        if (c.limits) {
            ASSERT_EQ(m_prompt->Texts().size(), 1);
            EXPECT_TRUE(m_prompt->Texts()[0].contains(QLatin1String(c.limits))) << m_prompt->Texts()[0].toStdString();
            EXPECT_EQ(held(), heldBefore) << "the measured value stays";
            continue;
        }
        EXPECT_TRUE(m_prompt->Texts().isEmpty());

        const QPowerData& set = list.GetAt(list.FindIndex(1));
        const QSpectrum& spectrum = correction ? set.m_CorrSpectrum : set.m_Spectrum;
        if (c.stored == NO_VALUE) {
            EXPECT_LE(spectrum.GetSpecLine(band), -499.5) << "no value in band " << band;
        } else {
            EXPECT_NEAR(spectrum.GetSpecLine(band), c.stored, 1e-9) << band;
        }
        if (c.col == 4) {
            EXPECT_EQ(set.m_Spectrum.GetMeasStatus(band) & 16, 16) << "a manual input";
        }
    }
}

// Delete removes a measured level; Edit > Paste of values outside the column's limits
// leaves their cells as they were and says once how many it refused.
TEST_F(ProgramTableTypingTest, DeleteRemovesAndAPastedValueBeyondTheLimitsKeepsItsCell)
{
    CVantoraDoc& doc = newProject(1, 1);
    doc.AddMeasurement(levelSet(CMeasSetup::MODE_SURFACE, 80.0), false);
    doc.Recalc(CVantoraDoc::HINT_ALL);
    auto* view = dynamic_cast<CTabView*>(open(doc, UINT(CVantoraDoc::LIST_SURFACE), 1));
    ASSERT_NE(view, nullptr);
    CUGCtrl* grid = view->GetGrid();
    const CPowerDataList& list = *doc.GetList(CVantoraDoc::LIST_SURFACE);
    auto held = [&](int band) { return list.GetAt(list.FindIndex(1)).m_Spectrum.GetSpecLine(band); };
    ASSERT_EQ(held(21), 80.0);

    grid->GotoCell(4, 10); // band 21
    key(grid, Qt::Key_Delete);
    QApplication::processEvents();
    EXPECT_LE(held(21), -499.5);
    EXPECT_EQ(grid->QuickGetText(4, 10), QString());

    m_prompt->Clear();
    QGuiApplication::clipboard()->setText(QStringLiteral("250\n66\n-300\n"));
    grid->GotoCell(4, 12); // bands 23 to 25
    ASSERT_TRUE(run(ID_EDIT_PASTE));
    EXPECT_EQ(held(23), 80.0);
    EXPECT_EQ(held(24), 66.0);
    EXPECT_EQ(held(25), 80.0);
    EXPECT_EQ(grid->QuickGetText(4, 12), QStringLiteral("80.0"));
    EXPECT_EQ(grid->QuickGetText(4, 13), QStringLiteral("66.0"));
    ASSERT_EQ(m_prompt->Texts().size(), 1);
    EXPECT_TRUE(m_prompt->Texts()[0].startsWith(QStringLiteral("Pasted values refused: 2;"))) << m_prompt->Texts()[0].toStdString();
    EXPECT_TRUE(m_prompt->Texts()[0].contains(QLatin1String(kLevel))) << m_prompt->Texts()[0].toStdString();
}

// Ctrl+V of a clipboard text that the column cannot take whole from the selected cell
// (more lines than bands down to the project's upper band, more than one column, over
// 1 MB) is refused with a message and writes nothing; a text that fits is written whole.
// Level, correction and reverberation cells, on both band scales.
TEST_F(ProgramTableTypingTest, CtrlVOfMoreThanTheColumnTakesIsRefusedAndWritesNothing)
{
    app().GetSettings().m_bShowColCorrection = true;
    const QString tooLarge = QStringLiteral("The clipboard holds %1; from the selected cell the table takes 3 rows "
                                            "and 1 column.\nNothing was pasted.");
    const struct {
        const char* what;
        int filter;
        int list;
        int col; // level 4, correction 7 of the first level group; time 4 of the first reverb group
        const char* fits; // three lines
        double first, step; // their values
    } tables[] = {
        {"levels", 0, CVantoraDoc::LIST_SURFACE, 4, "61\n62\n63", 61.0, 1.0},
        {"corrections", 0, CVantoraDoc::LIST_SURFACE, 7, "1\n2\n3", 1.0, 1.0},
        {"reverberation times", 0, CVantoraDoc::LIST_REVERB, 4, "1.1\n1.2\n1.3", 1.1, 0.1},
        {"octave levels", 1, CVantoraDoc::LIST_SURFACE, 4, "61\n62\n63", 61.0, 1.0},
        {"octave corrections", 1, CVantoraDoc::LIST_SURFACE, 7, "1\n2\n3", 1.0, 1.0},
        {"octave reverberation times", 1, CVantoraDoc::LIST_REVERB, 4, "1.1\n1.2\n1.3", 1.1, 0.1},
    };
    for (const auto& t : tables) {
        SCOPED_TRACE(t.what);
        CVantoraDoc& doc = newProject(1, 1, t.filter);
        QPowerData reverb = levelSet(CMeasSetup::MODE_REVERB, 1.5, {}, t.filter);
        reverb.m_Spectrum.SetType(QSpectrum::TYPE_REVERB);
        reverb.m_MeasSetup.SetDescription(3, 1);
        doc.AddMeasurement(levelSet(CMeasSetup::MODE_SURFACE, 80.0, {}, t.filter), false);
        doc.AddMeasurement(reverb, false);
        doc.Recalc(CVantoraDoc::HINT_ALL);
        auto* view = dynamic_cast<CTabView*>(open(doc, UINT(t.list), 1));
        ASSERT_NE(view, nullptr);
        auto* grid = dynamic_cast<CTabGrid*>(view->GetGrid());
        ASSERT_NE(grid, nullptr);
        const CPowerDataList& list = *doc.GetList(t.list);
        const bool correction = t.col == 7;
        auto held = [&] {
            const QPowerData& set = list.GetAt(list.FindIndex(1));
            return correction ? set.m_CorrSpectrum : set.m_Spectrum;
        };
        // Three bands from the selected one to the upper band.
        const int upper = doc.m_ReportInfo.m_nUpperFreq;
        const int first = upper - 2;
        const QSpectrum before = held();
        const struct {
            const char* what;
            QString text;
            QString message;
        } cases[] = {
            {"one line too many", QStringLiteral("61\n62\n63\n64"), tooLarge.arg("4 rows and 1 column")},
            {"two columns", QStringLiteral("61\t62"), tooLarge.arg("1 row and 2 columns")},
            {"over 1 MB", QString(1024 * 1024 + 1, QLatin1Char('5')),
             QStringLiteral("The clipboard text is larger than 1 MB.\nNothing was pasted.")},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(c.what);
            m_prompt->Clear();
            QGuiApplication::clipboard()->setText(c.text);
            grid->GotoCell(t.col, grid->BandRow(first));
            frame().UpdateCommandUI();
            ASSERT_TRUE(enabled(ID_EDIT_PASTE));
            QTest::keyClick(grid, Qt::Key_V, Qt::ControlModifier);
            QApplication::processEvents();
            EXPECT_EQ(m_prompt->Texts().join(QStringLiteral(" | ")).toStdString(), c.message.toStdString());
            ASSERT_EQ(m_prompt->Shown().size(), 1);
            EXPECT_EQ(m_prompt->Shown()[0].m_message.Icon(), UINT(MB_ICONEXCLAMATION)) << "a refusal warns";
            for (int b = first - 1; b <= upper; ++b)
                EXPECT_EQ(held().GetSpecLine(b), before.GetSpecLine(b)) << "band " << b;
        }
        m_prompt->Clear();
        QGuiApplication::clipboard()->setText(QString::fromLatin1(t.fits));
        grid->GotoCell(t.col, grid->BandRow(first));
        QTest::keyClick(grid, Qt::Key_V, Qt::ControlModifier);
        QApplication::processEvents();
        EXPECT_TRUE(m_prompt->Texts().isEmpty()) << m_prompt->Texts().join(QStringLiteral(" | ")).toStdString();
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(held().GetSpecLine(first + i), t.first + i * t.step, 1e-9) << "band " << first + i;
        closeWindows();
    }
}

// Ctrl+V of values with empty lines: a text editor's closing line feed and a spreadsheet's
// empty last cell are no rows, and the band below keeps its value and its place in the
// average; an empty line between values empties its band, and the paste says which.
TEST_F(ProgramTableTypingTest, CtrlVOfAnEmptyLineNamesTheBandItEmptiesAndALastOneIsNoRow)
{
    CVantoraDoc& doc = newProject(1, 1);
    doc.AddMeasurement(levelSet(CMeasSetup::MODE_SURFACE, 80.0), false);
    doc.AddMeasurement(levelSet(CMeasSetup::MODE_SURFACE, 80.0), false);
    doc.Recalc(CVantoraDoc::HINT_ALL);
    auto* view = dynamic_cast<CTabView*>(open(doc, UINT(CVantoraDoc::LIST_SURFACE), 1));
    ASSERT_NE(view, nullptr);
    auto* grid = dynamic_cast<CTabGrid*>(view->GetGrid());
    ASSERT_NE(grid, nullptr);
    const CPowerDataList& list = *doc.GetList(CVantoraDoc::LIST_SURFACE);
    const struct {
        const char* what;
        const char* clip;
        double held[3]; // bands 23 to 25 of the first measurement
        const char* averages; // N of the average in bands 23 to 25
        const char* message;
    } cases[] = {
        {"a closing empty line", "55.5\n60.1\n\n", {55.5, 60.1, 80.0}, "222", nullptr},
        {"empty lines of a spreadsheet", "55.5\r\n60.1\r\n\r\n", {55.5, 60.1, 80.0}, "222", nullptr},
        {"an empty line between values", "55.5\n\n60.1", {55.5, NO_VALUE, 60.1}, "212",
         "The paste holds an empty line or field for the band 250 Hz: its value was removed."},
        {"a first empty line and a closing one", "\n55.5\n\n", {NO_VALUE, 55.5, 80.0}, "122",
         "The paste holds an empty line or field for the band 200 Hz: its value was removed."},
        {"two of them", "\n\n55.5", {NO_VALUE, NO_VALUE, 55.5}, "112",
         "The paste holds empty lines or fields for the bands 200 Hz, 250 Hz: their values were removed."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CPowerDataList& sets = *doc.GetList(CVantoraDoc::LIST_SURFACE);
        for (int k = 1; k <= 2; ++k)
            for (int b = 23; b <= 25; ++b)
                sets.GetAt(sets.FindIndex(k)).m_Spectrum.InsertSpecLine(b, 80.0, 1, 1);
        doc.Recalc(CVantoraDoc::HINT_ALL);
        m_prompt->Clear();
        QGuiApplication::clipboard()->setText(QString::fromLatin1(c.clip));
        grid->GotoCell(4, grid->BandRow(23));
        QTest::keyClick(grid, Qt::Key_V, Qt::ControlModifier);
        QApplication::processEvents();
        const QPowerData& set = list.GetAt(list.FindIndex(1));
        QString averages;
        for (int i = 0; i < 3; ++i) {
            if (c.held[i] == NO_VALUE) {
                EXPECT_FALSE(set.m_Spectrum.HasValue(23 + i)) << "band " << 23 + i;
            } else {
                EXPECT_EQ(set.m_Spectrum.GetSpecLine(23 + i), c.held[i]) << "band " << 23 + i;
            }
            averages += grid->QuickGetText(3, grid->BandRow(23 + i));
        }
        EXPECT_EQ(averages.toStdString(), c.averages);
        if (c.message) {
            EXPECT_EQ(m_prompt->Texts(), QStringList{QString::fromLatin1(c.message)});
        } else {
            EXPECT_TRUE(m_prompt->Texts().isEmpty()) << m_prompt->Texts().join(QStringLiteral(" | ")).toStdString();
        }
    }
}

// The comparison table reads a pasted column as the level tables do.
TEST_F(ProgramTableTypingTest, CtrlVOfAnEmptyLineInTheComparisonTableNamesTheBandItEmpties)
{
    CVantoraDoc& doc = newProject(StoredOf(CVantoraDoc::STANDARD_MULTIPLOT), 1);
    doc.AddMeasurement(levelSet(CMeasSetup::MODE_SURFACE, 80.0), false);
    doc.Recalc(CVantoraDoc::HINT_ALL);
    auto* view = dynamic_cast<CMultiplotTabView*>(open(doc, UINT(CVantoraDoc::LIST_MULTIPLOT), 1));
    ASSERT_NE(view, nullptr);
    CUGCtrl* grid = view->GetGrid();
    ASSERT_NE(grid, nullptr);
    CPowerDataList& list = *doc.GetList(CVantoraDoc::LIST_MULTIPLOT);
    const struct {
        const char* clip;
        double held[3]; // bands 23 to 25
        const char* message;
    } cases[] = {
        {"55.5\n60.1\n\n", {55.5, 60.1, 80.0}, nullptr},
        {"55.5\n\n60.1\n", {55.5, NO_VALUE, 60.1},
         "The paste holds an empty line or field for the band 250 Hz: its value was removed."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.clip);
        for (int b = 23; b <= 25; ++b)
            list.GetAt(list.FindIndex(0)).m_Spectrum.InsertSpecLine(b, 80.0, 1, 1);
        doc.Recalc(CVantoraDoc::HINT_ALL);
        m_prompt->Clear();
        QGuiApplication::clipboard()->setText(QString::fromLatin1(c.clip));
        grid->GotoCell(1, 23 - 11);
        QTest::keyClick(grid, Qt::Key_V, Qt::ControlModifier);
        QApplication::processEvents();
        const QSpectrum& spectrum = list.GetAt(list.FindIndex(0)).m_Spectrum;
        for (int i = 0; i < 3; ++i) {
            if (c.held[i] == NO_VALUE) {
                EXPECT_FALSE(spectrum.HasValue(23 + i)) << "band " << 23 + i;
            } else {
                EXPECT_EQ(spectrum.GetSpecLine(23 + i), c.held[i]) << "band " << 23 + i;
            }
        }
        EXPECT_EQ(m_prompt->Texts(), c.message ? QStringList{QString::fromLatin1(c.message)} : QStringList());
    }
}

} // namespace
} // namespace vt::programtest
