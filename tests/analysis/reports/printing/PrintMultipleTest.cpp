// Multiple Print as the application drives the views: one document for the whole
// command, the print dialog of the first print only, the pages of every view and
// project in order, and a Cancel in that dialog ending the command.
#include "tests/analysis/reports/PrintFixture.h"

#include "analysis/reports/printing/CMultiPrintSession.h"
#include "analysis/reports/printing/CViewPrinting.h"

using namespace vt::printtest;
using vt::surfacetest::Flat;

namespace {

// Drives several views through one CMultiPrintSession, the way a Multiple Print command would, and
// checks the single PDF that results. Each test sets up titled projects, opens a session in an
// inner block and lets printAll open and print the windows one after the other. The views share no
// argument with the session: they meet it only because it exists while they print. Page count and
// failure are asked of the session inside the block, the PDF is read after it.
class PrintMultiple : public PrintTest {
protected:
    struct Window {
        CVantoraDoc* doc;
        UINT id;
    };

    CVantoraDoc& named(const QString& title)
    {
        CVantoraDoc& doc = levelProject(3);
        doc.SetTitle(title);
        return doc;
    }

    // Opens, prints and counts each window in turn, the dialog flag on for the first
    // print only (or for every one); stops after a cancelled dialog. Returns the prints.
    int printAll(const QList<Window>& windows, bool bDialogEveryTime = false)
    {
        int printed = 0;
        for (const Window& w : windows) {
            // Both branches are cast to QWidget* because the conditional needs one common type;
            // the printing interface is then found by a cast across to CViewPrinting.
            QWidget* view = w.id == CVantoraDoc::VIEW_RESULT ? static_cast<QWidget*>(&openView(*w.doc, w.id))
                                                            : static_cast<QWidget*>(&openTable(*w.doc, int(w.id)));
            auto* printing = dynamic_cast<CViewPrinting*>(view);
            // EXPECT_NE does not leave the function, so the null check after it is needed before
            // the pointer is used.
            EXPECT_NE(printing, nullptr);
            if (!printing)
                return printed;
            printing->SetShowPrintDlg(bDialogEveryTime || printed == 0);
            printing->OnFilePrint();
            // The check comes before the count, so a cancelled print is not counted: a Cancel in
            // the first dialog gives 0.
            if (!printing->IsPrintConfirmed())
                break;
            ++printed;
        }
        return printed;
    }
};

} // namespace

TEST_F(PrintMultiple, TwoProjectsGiveOneDocumentWithTheirPagesInOrder)
{
    CVantoraDoc& pump = named(QStringLiteral("Pump A"));
    CVantoraDoc& fan = named(QStringLiteral("Fan B"));
    // Tables take their header from recMeasTab and result sheets from recResult, so both records
    // need the title.
    setTexts(CPageSetup::recMeasTab, QStringLiteral("&T"), QString(), QString());
    setTexts(CPageSetup::recResult, QStringLiteral("&T"), QString(), QString());
    {
        CMultiPrintSession command;
        EXPECT_EQ(printAll({{&pump, CVantoraDoc::VIEW_RESULT},
                            {&pump, CVantoraDoc::LIST_SURFACE},
                            {&fan, CVantoraDoc::VIEW_RESULT},
                            {&fan, CVantoraDoc::LIST_SURFACE}}),
                  4);
        EXPECT_EQ(command.Session().GetPageCount(), 4);
        EXPECT_FALSE(command.Failed());
    }
    ASSERT_EQ(PdfPages(pdf()), 4);
    EXPECT_EQ(m_destination.m_aDialogMax.size(), 1) << "one print dialog for the command";
    const QString titles[] = {QStringLiteral("Pump A - Result table"), QStringLiteral("Pump A - Surface data"),
                              QStringLiteral("Fan B - Result table"), QStringLiteral("Fan B - Surface data")};
    for (int page = 1; page <= 4; ++page) {
        EXPECT_TRUE(PdfText(pdf(), page).contains(titles[page - 1])) << page;
        // The windows alternate between result sheet and table, so pages 1 and 3 are portrait, 2
        // and 4 landscape.
        EXPECT_EQ(IsLandscape(pdf(), page), page % 2 == 0) << "result sheets portrait, tables landscape";
    }
}

TEST_F(PrintMultiple, APrintAskingAgainGetsNoSecondDialog)
{
    CVantoraDoc& pump = named(QStringLiteral("Pump A"));
    CVantoraDoc& fan = named(QStringLiteral("Fan B"));
    {
        CMultiPrintSession command;
        EXPECT_EQ(printAll({{&pump, CVantoraDoc::LIST_SURFACE}, {&fan, CVantoraDoc::LIST_SURFACE}}, true), 2);
    }
    // Both views asked for a dialog, yet the session let only one through.
    EXPECT_EQ(m_destination.m_aDialogMax.size(), 1);
    EXPECT_EQ(PdfPages(pdf()), 2);
}

TEST_F(PrintMultiple, CancelInTheFirstDialogEndsTheCommand)
{
    CVantoraDoc& pump = named(QStringLiteral("Pump A"));
    CVantoraDoc& fan = named(QStringLiteral("Fan B"));
    setLegend(CPageSetup::recMeasTab, true);
    m_destination.m_bCancel = true;
    {
        CMultiPrintSession command;
        EXPECT_EQ(printAll({{&pump, CVantoraDoc::LIST_SURFACE}, {&fan, CVantoraDoc::VIEW_RESULT}}), 0);
        // The second window is never opened, and the legend switched on above adds no page either.
        EXPECT_EQ(command.Session().GetPageCount(), 0);
    }
    EXPECT_FALSE(QFile::exists(pdf()));
    EXPECT_EQ(m_destination.m_nChoices, 1);
}
