// Extras > Corrections Set-up... as the program's user walks it: values typed key by key
// into the band cells show with one decimal, as every band value is shown, after Enter
// and when the dialog is opened again; the spectra hold them as typed, also after an OK
// that changed nothing and after an editor opened on the cell and left with Escape.
#include <QPushButton>
#include <QTest>

#include "platform/grid/CUGCtrl.h" // before the views, whose getters need it
#include "platform/grid/CUGEdit.h"
#include "analysis/tables/correctionspectra/CCorrDialog.h"
#include "tests/analysis/app/ProgramFixture.h"
#include "tests/common/ModalWatch.h"
#include "tests/common/TestSupport.h"

namespace vt::programtest {
namespace {

class ProgramCorrectionsSetUpTest : public ProgramTest {
protected:
    static QWidget* target(CUGCtrl& grid)
    {
        return grid.IsEditing() ? static_cast<QWidget*>(grid.GetEditCtrl()) : static_cast<QWidget*>(&grid);
    }
    // Runs the command; the dialog goes to look, then OK.
    void setUp(const std::function<void(CCorrDialog&, CCorrGrid&)>& look)
    {
        testsupport::ModalWatch watch([&](QWidget* w) {
            auto* dialog = qobject_cast<CCorrDialog*>(w);
            ASSERT_NE(dialog, nullptr);
            look(*dialog, dialog->GetGrid());
            dialog->GetOkButton()->click();
        });
        ASSERT_TRUE(run(ID_CORRECTIONS_SETUP));
        ASSERT_TRUE(watch.Seen());
        EXPECT_FALSE(watch.TimedOut());
    }
};

TEST_F(ProgramCorrectionsSetUpTest, BandValuesShowOneDecimalAndAreStoredAsTyped)
{
    const struct {
        int band;
        const char* typed; // '.' for the user's separator
        const char* shown;
        double stored;
    } cases[] = {
        {20, "1.25", "1.3", 1.25},
        {21, "0.005", "0.0", 0.005},
        {22, "-33.333333", "-33.3", -33.333333},
        {23, "-0.04", "0.0", -0.04},
        {24, "7.5", "7.5", 7.5},
    };
    for (const QLocale& locale : {vt::test::pointLocale(), vt::test::commaLocale()}) {
        vt::test::LocaleGuard guard(locale);
        const QChar sep = QLocale().decimalPoint().at(0);
        SCOPED_TRACE(QString(sep).toStdString());
        auto text = [sep](const char* s) { return QString::fromLatin1(s).replace(QLatin1Char('.'), sep); };
        const QSpectrum& spectrum = app().GetSettings().m_aCorrSpec[0];
        auto expectStored = [&] {
            for (const auto& c : cases)
                EXPECT_DOUBLE_EQ(spectrum.GetSpecLine(c.band), c.stored) << "band " << c.band;
        };
        m_prompt->Clear();

        // Typed key by key, each ended with Enter.
        setUp([&](CCorrDialog&, CCorrGrid& grid) {
            for (const auto& c : cases) {
                SCOPED_TRACE(c.typed);
                grid.GotoCell(1, CCorrGrid::BandRow(c.band));
                for (QChar ch : text(c.typed))
                    QTest::keyClick(target(grid), ch.toLatin1());
                ASSERT_TRUE(grid.IsEditing());
                EXPECT_EQ(grid.GetEditCtrl()->GetWindowText(), text(c.typed)) << "every key goes in";
                QTest::keyClick(target(grid), Qt::Key_Return);
                QApplication::processEvents();
                EXPECT_FALSE(grid.IsEditing());
                EXPECT_EQ(grid.QuickGetText(1, CCorrGrid::BandRow(c.band)), text(c.shown));
            }
        });
        expectStored();

        // Opened again: the same texts; moving over the cells and OK change nothing, nor
        // does an editor opened by a double click, which shows the whole value, and left
        // with Escape.
        setUp([&](CCorrDialog&, CCorrGrid& grid) {
            for (const auto& c : cases)
                EXPECT_EQ(grid.QuickGetText(1, CCorrGrid::BandRow(c.band)), text(c.shown)) << c.typed;
            grid.setFocus(Qt::MouseFocusReason);
            grid.GotoCell(1, CCorrGrid::BandRow(20));
            for (int i = 0; i < 5; ++i)
                QTest::keyClick(target(grid), Qt::Key_Down);
            QRect cell;
            grid.GetCellRect(1, CCorrGrid::BandRow(22), &cell);
            QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cell.center());
            QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, cell.center());
            ASSERT_TRUE(grid.IsEditing());
            EXPECT_EQ(grid.GetEditCtrl()->GetWindowText(), text("-33.333333"));
            QTest::keyClick(target(grid), Qt::Key_Escape);
            EXPECT_FALSE(grid.IsEditing());
            QTest::keyClick(target(grid), Qt::Key_Down);
            EXPECT_EQ(grid.QuickGetText(1, CCorrGrid::BandRow(22)), text("-33.3"));
        });
        expectStored();
        EXPECT_TRUE(m_prompt->Texts().isEmpty()) << m_prompt->Texts().join(" | ").toStdString();
    }
}

} // namespace
} // namespace vt::programtest
