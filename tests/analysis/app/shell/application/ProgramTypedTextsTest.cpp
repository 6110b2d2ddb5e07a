// Every kind of number cell and field of Vantora as its user starts it, given the texts
// of one table key by key: what each holds, removes or refuses when the entry ends.
// No key is dropped on the way, a text that is no number is refused as such, a number
// outside the limits with them, and a refused text leaves the value as it was.
#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QWizard>

#include <cmath>
#include <functional>
#include <memory>

#include "platform/grid/CUGCtrl.h" // before the views, whose getters need it
#include "platform/grid/CUGEdit.h"
#include "analysis/app/options/CSpectrumEditDlg.h"
#include "analysis/app/wizard/CGeometryPage.h"
#include "analysis/app/wizard/CNewProjectSheet.h"
#include "analysis/reports/comparison/CMultiplotTabGrid.h"
#include "analysis/reports/comparison/CMultiplotTabView.h"
#include "analysis/reports/tableview/CTabView.h"
#include "analysis/reports/testreport/CReportGrid.h"
#include "analysis/reports/testreport/CReportView.h"
#include "analysis/tables/correctionspectra/CCorrDialog.h"
#include "analysis/tables/correctionspectra/CInitCorrDlg.h"
#include "platform/meastool/ValueRounding.h"
#include "tests/analysis/app/ProgramFixture.h"
#include "tests/common/ModalWatch.h"
#include "tests/common/TestSupport.h"
#include "tests/common/TypedTexts.h"

namespace vt::programtest {
namespace {

using testsupport::ModalWatch;
using vt::doctest::levelSet;
using vt::doctest::reverbSet;
using namespace vt::typedtexts;

// Band index shared by the tests that type into a spectrum. The three values below are written
// into that band before a text is typed, and each lies inside the limits of the kinds it is used
// for (80.0 within 0.1 to 199.9, for example), so a refused text has a legal value to fall back
// to.
constexpr int kBand = 30; // 1 kHz
constexpr double kLevelBefore = 80.0;
constexpr double kTimeBefore = 1.5;
constexpr double kCorrectionBefore = 1.5;

// The limits each kind names when it refuses a number.
const char* limitsOf(Kind kind)
{
    // The wording separates closed from open ends: 100.0 itself lies outside the limits of
    // CorrectionCell but inside those of UserCorrectionCell. A kind without a case gets an empty
    // limits text, so a new kind with limits needs its line here.
    switch (kind) {
    case LevelCell:
    case ReferenceLevelField: return "from -199.9 dB to 199.9 dB";
    case CorrectionCell: return "above -100.0 dB and below 100.0 dB";
    case TimeCell:
    case ComparedTimeCell: return "from 0.01 s to below 60.0 s";
    case ComparedLevelCell: return "from 0.1 dB to 199.9 dB";
    case UserCorrectionCell:
    case InitCorrectionField: return "from -100.0 dB to 100.0 dB";
    case ReportHumidityField: return "from 0.0 % to 100.0 %";
    case WizardLengthField: return "above 0.0 m to 1000.0 m";
    default: return "";
    }
}

void expectOutcome(const TypedText& t, Kind kind, const Entry& e, double before)
{
    // The limits are passed on with a decimal point in both locale runs; nothing is converted
    // here.
    vt::typedtexts::ExpectOutcome(t, kind, e, before, QString::fromLatin1(limitsOf(kind)));
}

// Parameter: whether the program runs under a locale with ',' as decimal separator.
class ProgramTypedTextsTest : public ProgramTest, public testing::WithParamInterface<bool> {
protected:
    void SetUp() override
    {
        // The user's locale is the program's from its start.
        m_locale = std::make_unique<vt::test::LocaleGuard>(GetParam() ? vt::test::commaLocale()
                                                                      : vt::test::pointLocale());
        ProgramTest::SetUp();
    }
    void TearDown() override
    {
        // The reverse of SetUp: the program is taken down while the locale it ran under is still
        // in force, and only then is the guard released.
        ProgramTest::TearDown();
        m_locale.reset();
    }

    // The texts of the table typed under this run's locale.
    static QList<const TypedText*> texts()
    {
        // The list points at the table's own entries instead of copying them. GetParam() is valid
        // only while a test runs, so this cannot be called earlier, for example to fill a static.
        QList<const TypedText*> list;
        for (const TypedText& t : kTypedTexts)
            if (t.comma == GetParam())
                list.append(&t);
        return list;
    }
    // The text key by key into the grid's current cell (the first key opens its
    // in-place editor; an empty text is Backspace), ended with Enter.
    static void typeIntoGrid(CUGCtrl* grid, const char* text)
    {
        // The receiver is worked out anew for each key, because it changes on the way: of "12" the
        // 1 goes to the grid, which opens its editor, and the 2 goes to that editor. Sending all
        // keys to one fixed widget would bypass one of the two.
        auto target = [grid]() -> QWidget* {
            return grid->IsEditing() ? static_cast<QWidget*>(grid->GetEditCtrl()) : static_cast<QWidget*>(grid);
        };
        if (!*text)
            QTest::keyClick(target(), Qt::Key_Backspace);
        for (const char* c = text; *c; ++c)
            QTest::keyClick(target(), *c);
        // Enter also goes to whichever widget is active by now. The events are then processed so
        // that work queued by the end of the entry is done before the caller looks at the value
        // and the prompts.
        QTest::keyClick(target(), Qt::Key_Return);
        QApplication::processEvents();
    }
    // The text key by key into a line edit over its selected text, as a user types it.
    static void typeIntoField(QWidget* field, const char* text)
    {
        field->setFocus(Qt::TabFocusReason);
        // With everything selected, the first character replaces the old text, and Backspace alone
        // empties the field. The entry is not ended here: callers send Return or Tab themselves,
        // as their field requires.
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        if (!*text)
            QTest::keyClick(field, Qt::Key_Backspace);
        for (const char* c = text; *c; ++c)
            QTest::keyClick(field, *c);
    }

    // A table cell of a project's window: before each text the band holds before.
    void typeIntoTable(CVantoraDoc& doc, UINT nList, int col, Kind kind, double before,
                       const std::function<double(const QPowerData&)>& held)
    {
        // Each text starts from a fresh value, so an accepted text cannot influence the next one.
        // A failed ASSERT leaves only this helper; the calling test goes on with its next table.
        for (const TypedText* t : texts()) {
            SCOPED_TRACE(t->text);
            CPowerDataList& list = *doc.GetList(int(nList));
            // The measurement the test added is taken from position 0 in the comparison list and
            // from position 1 in the other lists. Its band is written directly, past the grid,
            // hence the Recalc before the window is opened.
            QPowerData& set = list.GetAt(list.FindIndex(nList == UINT(CVantoraDoc::LIST_MULTIPLOT) ? 0 : 1));
            (kind == CorrectionCell ? set.m_CorrSpectrum : set.m_Spectrum).InsertSpecLine(kBand, before, 1, 1);
            doc.Recalc(CVantoraDoc::HINT_ALL);
            auto* view = dynamic_cast<QWidget*>(open(doc, nList, 1));
            ASSERT_NE(view, nullptr);
            // The two view classes each have their own GetGrid, so the view is tried as one and
            // then the other; a view that is neither leaves the pointer null and fails the check
            // below.
            CUGCtrl* grid = nullptr;
            if (auto* table = dynamic_cast<CTabView*>(view))
                grid = table->GetGrid();
            else if (auto* compared = dynamic_cast<CMultiplotTabView*>(view))
                grid = compared->GetGrid();
            ASSERT_NE(grid, nullptr);
            // Cleared right before typing, so that the texts compared below come from this entry
            // alone.
            m_prompt->Clear();
            // Row of the band in these tables: 30 - 11 = 19.
            grid->GotoCell(col, kBand - 11);
            typeIntoGrid(grid, t->text);
            EXPECT_FALSE(grid->IsEditing());
            // Looked up again in the list instead of read through the earlier reference, so the
            // check sees what the list holds after the entry.
            const QPowerData& after = list.GetAt(list.FindIndex(nList == UINT(CVantoraDoc::LIST_MULTIPLOT) ? 0 : 1));
            expectOutcome(*t, kind, {m_prompt->Texts(), held(after)}, before);
        }
    }

    std::unique_ptr<vt::test::LocaleGuard> m_locale;
};

TEST_P(ProgramTypedTextsTest, TheMeasurementTablesCells)
{
    app().GetSettings().m_bShowColCorrection = true;
    CVantoraDoc& doc = newProject(1, 1);
    doc.AddMeasurement(levelSet(CMeasSetup::MODE_SURFACE, kLevelBefore), false);
    doc.AddMeasurement(reverbSet(kTimeBefore), false);
    // Each reader must match the spectrum typeIntoTable presets for the kind: m_CorrSpectrum for
    // CorrectionCell, m_Spectrum for the others. Reverberation times are also held in m_Spectrum,
    // which is why the last call uses the level reader.
    auto level = [](const QPowerData& d) { return d.m_Spectrum.GetSpecLine(kBand); };
    auto correction = [](const QPowerData& d) { return d.m_CorrSpectrum.GetSpecLine(kBand); };
    typeIntoTable(doc, CVantoraDoc::LIST_SURFACE, 4, LevelCell, kLevelBefore, level);
    typeIntoTable(doc, CVantoraDoc::LIST_SURFACE, 7, CorrectionCell, kCorrectionBefore, correction);
    typeIntoTable(doc, CVantoraDoc::LIST_REVERB, 4, TimeCell, kTimeBefore, level);
}

TEST_P(ProgramTypedTextsTest, TheComparisonTablesCells)
{
    auto level = [](const QPowerData& d) { return d.m_Spectrum.GetSpecLine(kBand); };
    CVantoraDoc& levels = newProject(StoredOf(CVantoraDoc::STANDARD_MULTIPLOT), 1);
    levels.AddMeasurement(levelSet(CMeasSetup::MODE_SURFACE, kLevelBefore), false);
    typeIntoTable(levels, CVantoraDoc::LIST_MULTIPLOT, 1, ComparedLevelCell, kLevelBefore, level);
    // The level project's windows are closed before the second project opens its own comparison
    // table.
    closeWindows();
    CVantoraDoc& times = newProject(StoredOf(CVantoraDoc::STANDARD_MULTIPLOT), 1);
    // Graph type 1 goes with the reverberation set added next; the same column is then checked
    // against the time limits, where 60.0 is already too much, instead of the level limits.
    times.m_nGraphType = 1;
    times.AddMeasurement(reverbSet(kTimeBefore), false);
    typeIntoTable(times, CVantoraDoc::LIST_MULTIPLOT, 1, ComparedTimeCell, kTimeBefore, level);
}

// Extras > Corrections Set-up: a band of the first spectrum, and its Init field, which
// gives every band the value; OK stores them.
TEST_P(ProgramTypedTextsTest, TheCorrectionsSetUp)
{
    // A reference into the settings, so after the dialog has closed it reads what OK stored.
    QSpectrum& spectrum = app().GetSettings().m_aCorrSpec[0];
    for (const Kind kind : {UserCorrectionCell, InitCorrectionField}) {
        for (const TypedText* t : texts()) {
            SCOPED_TRACE(testing::Message() << kKindNames[kind] << " '" << t->text << "'");
            // All 24 bands are reset, not just the one checked, because an accepted Init value
            // overwrites every one of them.
            for (int b = 17; b <= 40; ++b)
                spectrum.InsertSpecLine(b, kCorrectionBefore, 1, 1);
            m_prompt->Clear();
            // The watch must exist before the command runs: the modal dialog holds run() until it
            // closes, and the lambda operates it in the meantime.
            ModalWatch watch([&](QWidget* w) {
                auto* dialog = qobject_cast<CCorrDialog*>(w);
                ASSERT_NE(dialog, nullptr);
                CCorrGrid& grid = dialog->GetGrid();
                if (kind == UserCorrectionCell) {
                    grid.GotoCell(1, CCorrGrid::BandRow(kBand));
                    typeIntoGrid(&grid, t->text);
                } else {
                    QRect cell;
                    grid.GetCellRect(1, CCorrGrid::kButtonRow, &cell);
                    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cell.center());
                    QApplication::processEvents();
                    // It deletes itself once closed.
                    QPointer<CInitCorrDlg> init;
                    // Only a visible dialog counts, since one closed earlier may still be a child
                    // awaiting deletion. The QPointer turns null when the dialog deletes itself,
                    // so it is tested before isVisible() further down.
                    for (CInitCorrDlg* d : grid.findChildren<CInitCorrDlg*>())
                        if (d->isVisible())
                            init = d;
                    ASSERT_NE(init, nullptr) << "the Init button opens its dialog";
                    typeIntoField(init->GetValueEdit(), t->text);
                    QTest::keyClick(init->GetValueEdit(), Qt::Key_Return);
                    QApplication::processEvents();
                    if (init && init->isVisible())
                        init->reject(); // a refused text keeps it open
                }
                // OK is clicked after a refused text too: what is stored then must still be the
                // value from before.
                dialog->GetOkButton()->click();
            });
            ASSERT_TRUE(run(ID_CORRECTIONS_SETUP));
            ASSERT_TRUE(watch.Seen());
            expectOutcome(*t, kind, {m_prompt->Texts(), spectrum.GetSpecLine(kBand)}, kCorrectionBefore);
            if (kind == InitCorrectionField) {
                // The band compared against was checked just above, so this covers both outcomes:
                // after an accepted text every band holds the new value, after a refused one every
                // band still holds 1.5.
                for (int b = 17; b <= 40; ++b)
                    EXPECT_EQ(spectrum.GetSpecLine(b), spectrum.GetSpecLine(kBand)) << "band " << b;
            }
        }
    }
}

TEST_P(ProgramTypedTextsTest, TheTestReportsField)
{
    // The program's report defaults are set first, so they are in place when the project is made.
    CReportInfo& defaults = app().ReportInfo();
    defaults.m_nShape = SurfaceShape::Box1;
    defaults.m_bDirectInput = false;
    defaults.m_dHumidity = 50.0;
    defaults.m_dVolume = 200.0;
    CVantoraDoc& doc = newProject(1, 1);
    auto* view = dynamic_cast<CReportView*>(open(doc, CVantoraDoc::VIEW_TESTREPORT));
    ASSERT_NE(view, nullptr);
    CReportGrid* grid = view->GetGrid();
    for (const TypedText* t : texts()) {
        SCOPED_TRACE(t->text);
        // The value is put back directly in the document, so the grid has to be refreshed to show
        // it before the next text is typed.
        doc.m_ReportInfo.m_dHumidity = 50.0;
        grid->Refresh();
        m_prompt->Clear();
        grid->GotoCell(13, 17); // relative humidity
        typeIntoGrid(grid, t->text);
        // Moves off the field, so that the next round enters it anew.
        grid->GotoCell(0, 0);
        QApplication::processEvents();
        expectOutcome(*t, ReportHumidityField, {m_prompt->Texts(), doc.m_ReportInfo.m_dHumidity}, 50.0);
    }
}

// File > New: L1 of the reference box on the geometry page, left with Tab.
TEST_P(ProgramTypedTextsTest, TheWizardsField)
{
    EXPECT_TRUE(onGeometryPage([&](CNewProjectSheet& sheet) {
        CGeometryPage* page = sheet.GeometryPage();
        for (const TypedText* t : texts()) {
            SCOPED_TRACE(t->text);
            m_prompt->Clear();
            // All texts are typed into one open wizard and nothing is reset between them, so the
            // starting value is read each time: if one text sets 5, a refused text after it must
            // leave 5.
            const double before = page->m_values.m_dL1;
            typeIntoField(page->L1Edit(), t->text);
            QTest::keyClick(page->L1Edit(), Qt::Key_Tab);
            QApplication::processEvents();
            expectOutcome(*t, WizardLengthField, {m_prompt->Texts(), page->m_values.m_dL1}, before);
        }
        // Cancels the wizard once all texts are through, so no project is made from the typed
        // values.
        sheet.reject();
    }));
}

// Extras > Calibrated Reference Sound Source: the 1 kHz band, OK.
TEST_P(ProgramTypedTextsTest, TheReferenceSourcesEditor)
{
    QSpectrum& spectrum = app().GetSettings().m_specCalRefSource;
    for (const TypedText* t : texts()) {
        SCOPED_TRACE(t->text);
        spectrum.InsertSpecLine(kBand, kLevelBefore, 1, 1);
        m_prompt->Clear();
        ModalWatch watch([&](QWidget* w) {
            auto* dialog = qobject_cast<CSpectrumEditDlg*>(w);
            ASSERT_NE(dialog, nullptr);
            QTableWidget* table = dialog->Table();
            int row = -1;
            // The row is found by its label. Under the comma locale the label may read "1,0k", so
            // the comma is turned into a point before comparing; without a match row stays -1 and
            // the check below fails.
            for (int r = 0; r < table->rowCount(); ++r)
                if (table->item(r, 0)->text().replace(QLatin1Char(','), QLatin1Char('.')) == QLatin1String("1.0k"))
                    row = r;
            ASSERT_GE(row, 0);
            table->setCurrentCell(row, 1);
            table->setFocus();
            QTest::keyClick(table, Qt::Key_F2);
            // The in-place editor is looked for by focus first, in the table's viewport and then
            // in the application; failing that, a visible line edit inside the table is taken.
            auto* editor = qobject_cast<QLineEdit*>(table->viewport()->focusWidget()
                                                        ? table->viewport()->focusWidget()
                                                        : QApplication::focusWidget());
            if (!editor)
                for (QLineEdit* e : table->findChildren<QLineEdit*>())
                    if (e->isVisible())
                        editor = e;
            ASSERT_NE(editor, nullptr) << "F2 opens the band's editor";
            typeIntoField(editor, t->text);
            // Return ends the band's entry, and its events are processed, before OK closes the
            // dialog.
            QTest::keyClick(editor, Qt::Key_Return);
            QApplication::processEvents();
            dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
        });
        ASSERT_TRUE(run(ID_REF_SOURCE_THIRD));
        ASSERT_TRUE(watch.Seen());
        expectOutcome(*t, ReferenceLevelField, {m_prompt->Texts(), spectrum.GetSpecLine(kBand)}, kLevelBefore);
    }
}

// Bool() yields false and true, so each test runs twice, with the suffix Point or Comma in its
// name.
INSTANTIATE_TEST_SUITE_P(Locales, ProgramTypedTextsTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "Comma" : "Point"; });

} // namespace
} // namespace vt::programtest
