// The test report's print run: the form on one portrait page under the header and
// footer of the results' page set-up, its editable fields white on paper and grey again
// on screen.
#include "tests/analysis/reports/PrintFixture.h"
#include "tests/analysis/reports/ReportTest.h"

#include "analysis/reports/printing/CPrintRunReportView.h"

using namespace vt::printtest;

namespace {

class PrintReport : public vt::reporttest::ReportTest, public PrintSeams {};

TEST_F(PrintReport, FormOnOnePortraitPageWithWhiteFields)
{
    CReportGrid& report = open(titled(newProject(1)));
    record(CPageSetup::recResult).m_sHeaderLeft = QStringLiteral("&T");
    record(CPageSetup::recResult).m_sFooterRight = QStringLiteral("&V");
    CPrintRunReportView run(report, QStringLiteral("Pump A - Test report"), nullptr);
    run.RunCommand();
    EXPECT_TRUE(run.m_bPrintConfirmed);
    ASSERT_EQ(PdfPages(pdf()), 1);
    EXPECT_FALSE(IsLandscape(pdf(), 1));
    const QString text = PdfText(pdf(), 1);
    EXPECT_TRUE(text.contains(QStringLiteral("Pump A - Test report")));
    EXPECT_TRUE(text.contains(QStringLiteral("Vantora Version 1.0 (test)")));
    EXPECT_TRUE(text.contains(QStringLiteral("ACME Pumps")));

    const QImage page = PdfImage(pdf(), 1, 100);
    int grey = 0;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x)
            grey += page.pixel(x, y) == vt::reporttest::kGrey.rgb();
    EXPECT_LT(grey, 100) << "editable fields print white";
    EXPECT_EQ(vt::reporttest::Back(report, 8, 4), vt::reporttest::kGrey) << "and are grey again on screen";
}

} // namespace
