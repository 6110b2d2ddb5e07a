// Page set-up: the record's values in the settings, the dialog's
// rules (spin steps, range check, the legend box), and the command of the views: which
// record, which legend, the new margins on the view's own table only.
#include "tests/analysis/reports/PrintFixture.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QSpinBox>

#include "analysis/reports/printing/CPageSetupCommand.h"
#include "analysis/reports/printing/CPageSetupDlg.h"
#include "analysis/reports/printing/CPageSetupForm.h"
#include "analysis/reports/ViewCommands.h"

using namespace vt::printtest;

namespace {

// Installs a runner for the test's lifetime: records what the dialog was given,
// applies edit, answers ok.
class ScriptedPageSetup {
public:
    // SetRunner hands back the runner it replaces, which is kept for the destructor. The installed
    // lambda captures this, so the object has to stay alive and in place for as long as a page
    // set-up command can run.
    ScriptedPageSetup(std::function<void(CPageSetupForm&)> edit, bool ok = true)
    {
        m_previous = CPageSetupDlg::SetRunner([this, edit, ok](CPageSetupForm& form) {
            // Copied before edit runs, so m_shown holds the values the form was loaded with and
            // not the scripted ones.
            m_shown.append(form);
            if (edit)
                edit(form);
            return ok;
        });
    }
    // Putting the previous runner back also drops the lambda with its pointer to this object.
    // Nested scripts must end in reverse order, which local variables do by themselves.
    ~ScriptedPageSetup() { CPageSetupDlg::SetRunner(m_previous); }
    QList<CPageSetupForm> m_shown;

private:
    CPageSetupDlg::Runner m_previous;
};

// Six different texts, so a mix-up of two fields shows up in a comparison. The & codes are kept as
// plain characters, and margins and legend stay as CPageSetup constructs them.
CPageSetup texts(const QString& tag)
{
    CPageSetup t;
    t.m_sHeaderLeft = tag + QStringLiteral(" hl &T");
    t.m_sHeaderCenter = tag + QStringLiteral(" hc &D");
    t.m_sHeaderRight = tag + QStringLiteral(" hr &V");
    t.m_sFooterLeft = tag + QStringLiteral(" fl");
    t.m_sFooterCenter = tag + QStringLiteral(" fc &F");
    t.m_sFooterRight = tag + QStringLiteral(" fr &P");
    return t;
}

class PageSetup : public PrintTest {};

} // namespace

TEST(PageSetupForm, SpinStepsWrap)
{
    // Each row is the value, the step and the expected result. The range is a ring from 0 to 50:
    // 50 up gives 0 and 0 down gives 50. A value already outside, such as 60, also goes to 0 on a
    // step up.
    const int cases[][3] = {{12, 1, 13}, {12, -1, 11}, {49, 1, 50}, {50, 1, 0}, {0, -1, 50}, {1, -1, 0}, {60, 1, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(CPageSetupForm::Step(c[0], c[1]), c[2]) << c[0] << " " << c[1];
}

TEST(PageSetupForm, RangeCheckOfOk)
{
    struct Case {
        int top, left;
        CPageSetupForm::Field field;
    };
    // Both limits, 0 and 50, are accepted. In the last case top (-1) and left (60) are both wrong
    // and the top field is reported, so top takes precedence.
    for (const Case& c : {Case{0, 0, CPageSetupForm::fieldNone}, Case{50, 50, CPageSetupForm::fieldNone},
                          Case{51, 10, CPageSetupForm::fieldTop}, Case{10, 51, CPageSetupForm::fieldLeft},
                          Case{-1, 60, CPageSetupForm::fieldTop}}) {
        CPageSetupForm form;
        form.m_values.m_nTopMargin = c.top;
        form.m_values.m_nLeftMargin = c.left;
        QString message;
        CPageSetupForm::Field field = CPageSetupForm::fieldNone;
        EXPECT_EQ(form.Validate(&message, &field), c.field == CPageSetupForm::fieldNone) << c.top << " " << c.left;
        EXPECT_EQ(field, c.field);
        EXPECT_EQ(message.isEmpty(), c.field == CPageSetupForm::fieldNone);
    }
    EXPECT_EQ(CPageSetupForm::RangeMessage(), QStringLiteral("Please enter an integer between 0 and 50."));
}

TEST(PageSetupForm, LegendValueByView)
{
    // Load copies the record's legend into the form only when handles is set; otherwise the form
    // keeps its constructed value, on. Store mirrors this: with handles it takes the form's
    // legend, without it the record's. So {offer off, handles off, record off} shows true but
    // stores false.
    struct Case {
        bool offer, handles, recordLegend;
        bool shown;  // the dialog's legend value
        bool stored; // after the user turned the box off
    };
    const Case cases[] = {
        {true, true, false, false, false}, // measurement tables: shown and stored
        {true, true, true, true, false},
        {false, true, true, true, true},    // result table: hidden, stored back unchanged
        {false, false, false, true, false}, // report, comparison table: never touched
        {false, false, true, true, true},
    };
    for (const Case& c : cases) {
        CPageSetup record = texts(QStringLiteral("r"));
        record.m_bPrintLegend = c.recordLegend;
        CPageSetupForm form;
        EXPECT_TRUE(form.m_values.m_bPrintLegend) << "constructed on";
        form.Load(record, c.offer, c.handles);
        EXPECT_EQ(form.m_bOfferLegend, c.offer);
        EXPECT_EQ(form.m_values.m_bPrintLegend, c.shown) << c.offer << c.handles << c.recordLegend;
        // Only an offered box can be turned off by the user, so the cases without an offer go to
        // Store with the value Load left in the form.
        if (c.offer)
            form.m_values.m_bPrintLegend = false;
        // Store gets the old record too, because a legend the view does not handle has to come
        // from there.
        const CPageSetup stored = form.Store(record, c.handles);
        EXPECT_EQ(stored.m_bPrintLegend, c.stored) << c.offer << c.handles << c.recordLegend;
        EXPECT_EQ(stored.m_sFooterRight, record.m_sFooterRight);
    }
}

TEST_F(PageSetup, RecordsLiveInTheSettings)
{
    EXPECT_EQ(CPageSetupStore::Defaults(CPageSetup::recMeasTab).m_nTopMargin, 30);
    EXPECT_EQ(CPageSetupStore::Defaults(CPageSetup::recMeasTab).m_nLeftMargin, 12);
    EXPECT_EQ(CPageSetupStore::Defaults(CPageSetup::recResult).m_nTopMargin, 18);
    EXPECT_EQ(CPageSetupStore::Defaults(CPageSetup::recResult).m_nLeftMargin, 13);
    // Nothing has been set yet, so the read yields the defaults: margins 18 and 13, legend off,
    // texts empty.
    const CPageSetup first = CPageSetupStore::Get(CPageSetup::recResult);
    EXPECT_EQ(first.m_nTopMargin, 18);
    EXPECT_FALSE(first.m_bPrintLegend);
    EXPECT_TRUE(first.m_sHeaderCenter.isEmpty());

    CPageSetup typed = texts(QStringLiteral("m"));
    typed.m_nTopMargin = 22;
    typed.m_nLeftMargin = 7;
    typed.m_bPrintLegend = true;
    CPageSetupStore::Set(CPageSetup::recMeasTab, typed);
    // Compares the settings member directly, so the test does not rely on Get reading from the
    // same place Set wrote to.
    EXPECT_EQ(m_app.m_settings.m_PageSetup_MeasTab, typed) << "codes stored as typed";
    EXPECT_EQ(CPageSetupStore::Get(CPageSetup::recMeasTab), typed);
    EXPECT_EQ(m_app.m_settings.m_PageSetup_Result, CPageSetupStore::Defaults(CPageSetup::recResult))
        << "the other record unchanged";

    // Without an application the records stay in memory.
    IAppContext* app = SetAppContext(nullptr);
    CPageSetupStore::Set(CPageSetup::recResult, typed);
    EXPECT_EQ(CPageSetupStore::Get(CPageSetup::recResult), typed);
    // Done while the context is still null, so that the defaults go to the record in memory. That
    // record would otherwise keep the typed values for later code running without an application.
    CPageSetupStore::Set(CPageSetup::recResult, CPageSetupStore::Defaults(CPageSetup::recResult));
    // The fixture's own context goes back in, as its other helpers and later views depend on it.
    SetAppContext(app);
}

TEST_F(PageSetup, DialogShowsTheValuesAndTakesThemOver)
{
    for (bool offer : {true, false}) {
        CPageSetupForm form;
        CPageSetup record = texts(QStringLiteral("d"));
        record.m_nTopMargin = 30;
        record.m_nLeftMargin = 12;
        form.Load(record, offer, true);
        CPageSetupDlg dlg(form);
        // isHidden tells whether the box itself was hidden. isVisible would be false in both
        // rounds, because the dialog is never shown here.
        EXPECT_EQ(dlg.LegendBox()->isHidden(), !offer);
        EXPECT_EQ(dlg.TextEdit(CPageSetupDlg::headerCenter)->text(), QStringLiteral("d hc &D"));
        EXPECT_EQ(dlg.TextEdit(CPageSetupDlg::footerRight)->text(), QStringLiteral("d fr &P"));
        EXPECT_EQ(dlg.MarginSpin(CPageSetupForm::fieldTop)->value(), 30);
        EXPECT_EQ(dlg.MarginSpin(CPageSetupForm::fieldLeft)->value(), 12);

        dlg.TextEdit(CPageSetupDlg::headerLeft)->setText(QStringLiteral("Page of &T"));
        dlg.TextEdit(CPageSetupDlg::footerCenter)->clear();
        // Also done in the round where the box is hidden: the hidden box still carries its value,
        // and OnOK takes it over like a visible one.
        dlg.LegendBox()->setChecked(true);
        dlg.MarginSpin(CPageSetupForm::fieldLeft)->setValue(20);
        // OnOK checks the margins and then writes the widgets' values into the form the dialog was
        // constructed with, which is why form is read afterwards. The untouched top margin must
        // come through as 30.
        ASSERT_TRUE(dlg.OnOK());
        EXPECT_EQ(form.m_values.m_sHeaderLeft, QStringLiteral("Page of &T"));
        EXPECT_TRUE(form.m_values.m_sFooterCenter.isEmpty());
        EXPECT_TRUE(form.m_values.m_bPrintLegend);
        EXPECT_EQ(form.m_values.m_nLeftMargin, 20);
        EXPECT_EQ(form.m_values.m_nTopMargin, 30);
    }
}

TEST_F(PageSetup, DialogStepsWrapAndRefusesAMarginAbove50)
{
    CPageSetupForm form;
    form.m_values.m_nTopMargin = 50;
    form.m_values.m_nLeftMargin = 0;
    CPageSetupDlg dlg(form);
    QSpinBox* top = dlg.MarginSpin(CPageSetupForm::fieldTop);
    QSpinBox* left = dlg.MarginSpin(CPageSetupForm::fieldLeft);
    top->stepUp();
    EXPECT_EQ(top->value(), 0);
    left->stepDown();
    EXPECT_EQ(left->value(), 50);
    // The arrows step the stored margin; a number typed and not yet taken is replaced.
    left->findChild<QLineEdit*>()->setText(QStringLiteral("20"));
    // The stored margin is 50 at this point, so the step wraps to 0. Stepping from the typed 20
    // would give 21.
    left->stepUp();
    EXPECT_EQ(left->value(), 0);
    // The edit line must be rewritten as well, otherwise the stale 20 would stay visible beside a
    // value of 0.
    EXPECT_EQ(left->findChild<QLineEdit*>()->text(), QStringLiteral("0"));

    left->findChild<QLineEdit*>()->setText(QStringLiteral("60"));
    EXPECT_FALSE(dlg.OnOK());
    // Asserted and not just expected, since the next line reads the first prompt.
    ASSERT_EQ(m_prompt->Shown().size(), 1);
    EXPECT_EQ(m_prompt->Shown()[0].m_message.m_sText, CPageSetupForm::RangeMessage());
    EXPECT_EQ(form.m_values.m_nLeftMargin, 0) << "nothing taken over";
    // This is the telling check: the top spin box shows 0 after its step while the form still has
    // 50, so a refused OK leaves even the valid field alone.
    EXPECT_EQ(form.m_values.m_nTopMargin, 50);
}

TEST_F(PageSetup, MeasurementTableViewOffersAndStoresTheLegend)
{
    // Off in the record, so the form's constructed "on" cannot be mistaken for a loaded value
    // further down.
    setLegend(CPageSetup::recMeasTab, false);
    CTabView& view = openTable(levelProject(2));
    ScriptedPageSetup dlg([](CPageSetupForm& form) {
        form.m_values.m_nLeftMargin = 25;
        form.m_values.m_nTopMargin = 15;
        form.m_values.m_bPrintLegend = true;
        form.m_values.m_sHeaderCenter = QStringLiteral("Project &F, &D");
    });
    ASSERT_TRUE(view.ExecuteCommand(ID_FILE_PAGE_SETUP));
    ASSERT_EQ(dlg.m_shown.size(), 1);
    EXPECT_TRUE(dlg.m_shown[0].m_bOfferLegend);
    EXPECT_FALSE(dlg.m_shown[0].m_values.m_bPrintLegend);
    // The default top margin of this record, seen before the script changed it to 15.
    EXPECT_EQ(dlg.m_shown[0].m_values.m_nTopMargin, 30);
    const CUGGridModel& grid = view.GetGrid()->GetModel();
    // The command has to do two things with the accepted values: write them to the record and set
    // them on the grid of the open view. Both are checked.
    EXPECT_EQ(grid.PrintGetOption(UG_PRINT_LEFTMARGIN), 25);
    EXPECT_EQ(grid.PrintGetOption(UG_PRINT_TOPMARGIN), 15);
    EXPECT_EQ(m_app.m_settings.m_PageSetup_MeasTab.m_nLeftMargin, 25);
    EXPECT_TRUE(record(0).m_bPrintLegend);
    EXPECT_EQ(record(0).m_sHeaderCenter, QStringLiteral("Project &F, &D"));
    EXPECT_TRUE(record(1).m_sHeaderCenter.isEmpty()) << "the results' record untouched";
}

TEST_F(PageSetup, CancelChangesNothing)
{
    CTabView& view = openTable(levelProject(2));
    const CPageSetup before = CPageSetupStore::Get(CPageSetup::recMeasTab);
    // The script overwrites all values and then answers false, so the test shows that edits made
    // before a cancel reach neither the record nor the grid.
    ScriptedPageSetup dlg([](CPageSetupForm& form) { form.m_values = texts(QStringLiteral("x")); }, false);
    view.ExecuteCommand(ID_FILE_PAGE_SETUP);
    EXPECT_EQ(dlg.m_shown.size(), 1);
    EXPECT_EQ(CPageSetupStore::Get(CPageSetup::recMeasTab), before);
    EXPECT_EQ(view.GetGrid()->GetModel().PrintGetOption(UG_PRINT_LEFTMARGIN), 12);
}

TEST_F(PageSetup, ResultViewOffersTheLegendForWideTablesOnly)
{
    struct Case {
        UINT viewId;
        bool offered;
    };
    for (const Case& c : {Case{CVantoraDoc::VIEW_RESULT, false}, Case{CVantoraDoc::VIEW_K2, false},
                          Case{CVantoraDoc::VIEW_DI, true}}) {
        setLegend(CPageSetup::recResult, true);
        CResultView& view = openView(titled(project(1)), c.viewId);
        // Read before the command so that it can be compared afterwards. The 0 for a view without
        // a legend grid is never used, as the comparison below has the same condition.
        const int legendLeft =
            view.GetLegendGrid() ? view.GetLegendGrid()->GetModel().PrintGetOption(UG_PRINT_LEFTMARGIN) : 0;
        ScriptedPageSetup dlg([](CPageSetupForm& form) {
            form.m_values.m_nLeftMargin = 9;
            form.m_values.m_sFooterLeft = QStringLiteral("Lab 3");
        });
        ASSERT_TRUE(view.ExecuteCommand(ID_FILE_PAGE_SETUP)) << c.viewId;
        ASSERT_EQ(dlg.m_shown.size(), 1);
        EXPECT_EQ(dlg.m_shown[0].m_bOfferLegend, c.offered) << c.viewId;
        // The script leaves the legend alone, so it must stay on even for the views that do not
        // offer the box.
        EXPECT_TRUE(record(1).m_bPrintLegend) << "stored back unchanged";
        EXPECT_EQ(record(1).m_sFooterLeft, QStringLiteral("Lab 3"));
        EXPECT_EQ(view.GetGrid()->GetModel().PrintGetOption(UG_PRINT_LEFTMARGIN), 9);
        if (view.GetLegendGrid()) {
            EXPECT_EQ(view.GetLegendGrid()->GetModel().PrintGetOption(UG_PRINT_LEFTMARGIN), legendLeft)
                << "the legend keeps the margins it took when the view was made";
        }
        // Views take their margins from the record when they are made. Without this reset the next
        // round's view would open with the left margin 9 and its check for 9 would prove nothing.
        m_app.m_settings.m_PageSetup_Result = CPageSetup::Margins(18, 13);
    }
}

TEST_F(PageSetup, AnotherOpenViewKeepsItsMarginsButPrintsTheNewTexts)
{
    // Both views are opened before the command, so both start with the left margin 12 and only the
    // first one gets 40.
    CTabView& first = openTable(levelProject(2));
    CTabView& second = openTable(levelProject(2));
    {
        ScriptedPageSetup dlg([](CPageSetupForm& form) {
            form.m_values.m_nLeftMargin = 40;
            form.m_values.m_sHeaderLeft = QStringLiteral("New header");
        });
        first.ExecuteCommand(ID_FILE_PAGE_SETUP);
    }
    // Texts are read from the record when printing, margins from the view's own grid. Hence the
    // second view prints the new header with its table still at 12.
    second.OnFilePrint();
    ASSERT_EQ(PdfPages(pdf()), 1);
    EXPECT_TRUE(PdfText(pdf(), 1).contains(QStringLiteral("New header")));
    const QImage page = PdfImage(pdf(), 1, 100);
    // The band leaves out 60 pixel rows at the top and at the bottom, so that ink of the header
    // and footer there does not count as the table's left edge.
    EXPECT_NEAR(InkBox(page, QRect(0, 60, page.width(), page.height() - 120)).left(), PaperPixels(12), 4.0)
        << "the table where it stood";
    // Both views print to the same path. With the old file gone, the next checks can only pass on
    // output of the second print.
    QFile::remove(pdf());
    first.OnFilePrint();
    const QImage moved = PdfImage(pdf(), 1, 100);
    EXPECT_NEAR(InkBox(moved, QRect(0, 60, moved.width(), moved.height() - 120)).left(), PaperPixels(40), 4.0);
}
