// Typing into the level and reverberation tables of Vantora as its user starts it: what
// the editor takes while typing, what the cell shows after leaving it and what the
// measurement holds then. A number the tables do not take is emptied, never shortened.
#include <QKeyEvent>

#include "platform/grid/CUGCtrl.h" // before the views, whose getters need it
#include "platform/grid/CUGEdit.h"
#include "analysis/reports/tableview/CTabView.h"
#include "analysis/tables/CTabGrid.h"
#include "platform/meastool/ValueRounding.h"
#include "tests/analysis/app/ProgramFixture.h"

namespace vt::programtest {
namespace {

using vt::doctest::levelSet;
using vt::doctest::reverbSet;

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

TEST_F(ProgramTableTypingTest, WhatIsTypedIsStoredOrEmptiedNeverShortened)
{
    app().m_Settings.m_bShowColCorrection = true;
    CVantoraDoc& doc = newProject(1, 1);
    doc.AddMeasurement(levelSet(CMeasSetup::MODE_SURFACE, 80.0), false);
    doc.AddMeasurement(reverbSet(1.5), false);
    doc.Recalc(CVantoraDoc::HINT_ALL);

    const struct {
        int list;
        int col; // level 4, correction 7 of the first level group; time 4 of the first reverb group
        const char* typed;
        const char* edited; // what the editor holds
        const char* shown;  // what the cell shows after Enter
        double stored;      // in the band, level or correction or time
    } cases[] = {
        {CVantoraDoc::LIST_SURFACE, 4, "-250", "-250", "", NO_VALUE},
        {CVantoraDoc::LIST_SURFACE, 4, "250", "250", "", NO_VALUE}, // not 25.0
        {CVantoraDoc::LIST_SURFACE, 4, "200", "200", "", NO_VALUE},
        {CVantoraDoc::LIST_SURFACE, 4, "199.9", "199.9", "199.9", 199.9},
        {CVantoraDoc::LIST_SURFACE, 4, "-199.9", "-199.9", "-199.9", -199.9},
        {CVantoraDoc::LIST_SURFACE, 4, "65", "65", "65.0", 65.0},
        {CVantoraDoc::LIST_SURFACE, 4, "65-", "65-", "-65.0", -65.0}, // the sign goes in front
        {CVantoraDoc::LIST_SURFACE, 4, "65.35", "65.3", "65.3", 65.3},
        {CVantoraDoc::LIST_SURFACE, 7, "100", "100", "", NO_VALUE},
        {CVantoraDoc::LIST_SURFACE, 7, "150", "150", "", NO_VALUE}, // not 15.0
        {CVantoraDoc::LIST_SURFACE, 7, "-2.5", "-2.5", "-2.5", -2.5},
        {CVantoraDoc::LIST_REVERB, 4, "59.99", "59.99", "59.99", 59.99},
        {CVantoraDoc::LIST_REVERB, 4, "059.99", "059.99", "", NO_VALUE},
        {CVantoraDoc::LIST_REVERB, 4, "60", "60", "", NO_VALUE}, // not 6 s
        {CVantoraDoc::LIST_REVERB, 4, "100", "100", "", NO_VALUE}, // not 10 s
        {CVantoraDoc::LIST_REVERB, 4, "75.5", "75.5", "", NO_VALUE},
        {CVantoraDoc::LIST_REVERB, 4, "1.234", "1.23", "1.23", 1.23},
        {CVantoraDoc::LIST_REVERB, 4, "0.5000", "0.50", "0.50", 0.5},
    };
    long row = 9; // band 20 on, one row per case
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.list << "/" << c.col << " '" << c.typed << "'");
        ++row;
        auto* view = dynamic_cast<CTabView*>(open(doc, UINT(c.list), 1));
        ASSERT_NE(view, nullptr);
        CUGCtrl* grid = view->GetGrid();
        ASSERT_NE(grid, nullptr);
        grid->GotoCell(c.col, row);
        type(grid, QString::fromLatin1(c.typed));
        ASSERT_TRUE(grid->IsEditing());
        EXPECT_EQ(grid->GetEditCtrl()->GetWindowText(), QString::fromLatin1(c.edited));
        key(grid, Qt::Key_Return);
        QApplication::processEvents();
        EXPECT_FALSE(grid->IsEditing());
        EXPECT_EQ(grid->QuickGetText(c.col, row), QString::fromLatin1(c.shown));

        const int band = int(row) + 11;
        const CPowerDataList& list = *doc.GetList(c.list);
        const QPowerData& set = list.GetAt(list.FindIndex(1));
        const QSpectrum& spectrum = c.list == CVantoraDoc::LIST_SURFACE && c.col == 7 ? set.m_CorrSpectrum : set.m_Spectrum;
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

} // namespace
} // namespace vt::programtest
