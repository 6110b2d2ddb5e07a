// What a result lacks, as the program's user meets it: a reverberation time removed by
// typing 0 in its cell, and a room volume of 0. The result table, its print and the
// export say which band has no sound power, over how many bands LW(A) is summed, what an
// empty LW(A) lacks, and the footnote says what the K2 of the sums took; the export says
// it only in the cells of the remarks.
#include <QKeyEvent>

#include "analysis/model/export/CExcelExport.h"
#include "analysis/model/resulttexts/CResultText.h"
#include "platform/grid/CUGCtrl.h" // before the views, whose getters need it
#include "analysis/reports/results/CResultTabGrid.h"
#include "analysis/reports/results/CResultView.h"
#include "analysis/reports/tableview/CTabView.h"
#include "analysis/reports/testreport/CReportGrid.h"
#include "analysis/reports/testreport/CReportView.h"
#include "analysis/tables/CTabGrid.h"
#include "platform/grid/CUGEdit.h"
#include "platform/workbook/CXlsxSheet.h"
#include "platform/workbook/CXlsxWorkbook.h"
#include "tests/analysis/GridCells.h"
#include "tests/analysis/app/ProgramFixture.h"
#include "tests/analysis/reports/PdfFixture.h"

namespace vt::programtest {
namespace {

using vt::doctest::levelSet;
using vt::doctest::reverbSet;
using vt::gridtest::Plain;
using vt::gridtest::ResultLine;
using vt::gridtest::ResultText;
using vt::printtest::PdfDestination;
using vt::printtest::PdfText;
using vt::printtest::ScopedPrintDestination;

constexpr int kBand1k = 30;
// The result table's band table from band 20, its remarks field, and the line under the
// result line.
constexpr long kFirstBandRow = 11;
constexpr int kRemarkCol = 39;
constexpr long kSumRow = 32;
constexpr long kTotalRemarkRow = 7;
// The test report: band b in row b + 2, its mark in column 14, the first footnote line
// two rows under the table (rows 44, 45 ...), the line under the result line.
constexpr int kReportMarkCol = 14;
constexpr int kReportLevelCol = 9;
constexpr long kReportFootnoteRow = 44;
constexpr long kReportRemarkRow = 55;
// The export's sheet: band b in row b - 11, the totals in row 33; columns 1-based.
constexpr int kSheetTotalsRow = 33;
constexpr int kColE = 5, kColL = 12;

// The texts and numbers of a sheet's cells, by (row, column).
QMap<QPair<int, int>, QString> cellsOf(const CXlsxSheet& sheet)
{
    QMap<QPair<int, int>, QString> cells;
    sheet.ForEachCell([&](int row, int column, const pugi::xml_node& cell) {
        QString value;
        for (pugi::xml_node part : cell.children()) {
            const QString name = QString::fromUtf8(part.name()).section(QLatin1Char(':'), -1);
            if (name == QLatin1String("v"))
                value = QString::fromUtf8(part.text().get());
            else if (name == QLatin1String("is"))
                for (pugi::xml_node t : part.children())
                    value += QString::fromUtf8(t.text().get());
        }
        if (!value.isEmpty())
            cells.insert({row, column}, value);
    });
    return cells;
}

class ProgramResultGapsTest : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        m_destination.m_sPath = Path(QStringLiteral("result.pdf"));
    }
    // ISO 3744 in a room of 200 m3 on a hemisphere of 6.28 m2, nine positions of 80 dB
    // (one fewer than the hemisphere asks: the positions fail) and one decay of 1.0 s in
    // every band from 100 Hz to 10 kHz.
    CVantoraDoc& roomProject()
    {
        CVantoraDoc& doc = newProject(1, 1);
        doc.m_ReportInfo.m_nShape = SurfaceShape::Hemisphere1;
        doc.m_ReportInfo.m_dVolume = 200.0;
        doc.m_ReportInfo.m_dAreaS = 6.28;
        doc.m_ReportInfo.m_sTemplate = CExcelExport::TemplateName(StandardCode::FromStored(1), BandScale::FromStored(0), EnvCorrMethod::FromStored(1)) + QLatin1Char('x');
        for (int i = 0; i < 9; ++i)
            doc.AddMeasurement(levelSet(CMeasSetup::MODE_SURFACE, 80.0), false);
        doc.AddMeasurement(reverbSet(1.0), false);
        doc.Recalc(CVantoraDoc::HINT_ALL);
        return doc;
    }
    static void key(QWidget* target, int qtKey, const QString& text = QString())
    {
        QKeyEvent press(QEvent::KeyPress, qtKey, Qt::NoModifier, text);
        QApplication::sendEvent(target, &press);
        QKeyEvent release(QEvent::KeyRelease, qtKey, Qt::NoModifier, text);
        QApplication::sendEvent(target, &release);
        QApplication::processEvents();
    }
    // Types 0 and Enter into the band's cell of the reverberation table.
    void removeTime(CVantoraDoc& doc, int nBand)
    {
        auto* view = dynamic_cast<CTabView*>(open(doc, CVantoraDoc::LIST_REVERB, 1));
        ASSERT_NE(view, nullptr);
        CUGCtrl* grid = view->GetGrid();
        grid->GotoCell(4, long(nBand) - 11);
        key(grid, Qt::Key_0, QStringLiteral("0"));
        ASSERT_TRUE(grid->IsEditing());
        key(grid->GetEditCtrl(), Qt::Key_Return);
        ASSERT_FALSE(grid->IsEditing());
    }
    CReportGrid& testReport(CVantoraDoc& doc)
    {
        auto* view = dynamic_cast<CReportView*>(open(doc, CVantoraDoc::VIEW_TESTREPORT));
        EXPECT_NE(view, nullptr);
        return *view->GetGrid();
    }
    CResultTabGrid& resultTable(CVantoraDoc& doc)
    {
        auto* view = dynamic_cast<CResultView*>(open(doc, CVantoraDoc::VIEW_RESULT));
        EXPECT_NE(view, nullptr);
        return *view->GetResultTable();
    }
    // The result table printed (it is the active window) into the test's PDF.
    QString printed()
    {
        EXPECT_TRUE(run(ID_FILE_PRINT));
        return PdfText(m_destination.m_sPath, 1);
    }
    // The project exported with File > Export: its cells, and those of the template.
    QMap<QPair<int, int>, QString> exported(const CVantoraDoc& doc, QMap<QPair<int, int>, QString>* pTemplate)
    {
        const QString book = Path(QStringLiteral("result.xlsx"));
        QFile::remove(book);
        m_dialogs.m_answers << book;
        EXPECT_TRUE(run(ID_FILE_EXPORT));
        CXlsxWorkbook written, original;
        QString error;
        EXPECT_TRUE(written.Load(book, &error)) << error.toStdString();
        EXPECT_TRUE(original.Load(QStringLiteral(VT_BINARY_DIR "/templates/") + doc.m_ReportInfo.m_sTemplate, &error))
            << error.toStdString();
        // The export counts the sheets from 1.
        const CReportInfo& ri = doc.m_ReportInfo;
        const int nSheet = CExcelExport::ResultsSheet(ri.m_nStandard, ri.m_nEnvCorrType) - 1;
        CXlsxSheet* sheet = written.Sheet(nSheet, &error);
        CXlsxSheet* before = original.Sheet(nSheet, &error);
        if (!sheet || !before) {
            ADD_FAILURE() << error.toStdString();
            return {};
        }
        *pTemplate = cellsOf(*before);
        return cellsOf(*sheet);
    }
    // The columns of a sheet row that the export wrote.
    static QList<int> writtenColumns(const QMap<QPair<int, int>, QString>& cells,
                                     const QMap<QPair<int, int>, QString>& original, int row)
    {
        QList<int> columns;
        for (int column = 2; column <= 16; ++column)
            if (cells.value({row, column}) != original.value({row, column}))
                columns.append(column);
        return columns;
    }

    PdfDestination m_destination;
    ScopedPrintDestination m_installed{&m_destination};
};

TEST_F(ProgramResultGapsTest, ARemovedTimeIsNamedInItsBandTheSumAndTheFootnote)
{
    CVantoraDoc& doc = roomProject();
    const bool bExact = app().GetSettings().m_bExactRating;
    const QString complete = CResultText::LevelA(doc.m_Calc.m_dLWA, bExact);
    {
        // The whole result: no remark anywhere, the footnote names the time at 1 kHz.
        CResultTabGrid& t = resultTable(doc);
        EXPECT_EQ(ResultText(t, 2, 6), ResultLine(complete)) << ResultText(t, 2, 6).toStdString();
        EXPECT_EQ(vt::gridtest::Shown(t, 2, kTotalRemarkRow), QString());
        for (long row = kFirstBandRow; row < kSumRow; ++row)
            EXPECT_EQ(vt::gridtest::Shown(t, kRemarkCol, row), QString()) << row;
        EXPECT_TRUE(vt::gridtest::Shown(t, 2, kSumRow + 1).endsWith(QStringLiteral("1 kHz is used")));
    }
    closeWindows();

    removeTime(doc, kBand1k);
    ASSERT_FALSE(doc.m_Calc.m_LW.HasValue(kBand1k));
    ASSERT_TRUE(HasValue(doc.m_Calc.m_dLWA)) << "the other twenty bands give LW(A)";
    const QString partial = CResultText::LevelA(doc.m_Calc.m_dLWA, bExact);
    CResultTabGrid& t = resultTable(doc);
    EXPECT_EQ(ResultText(t, 2, 6), ResultLine(partial)) << ResultText(t, 2, 6).toStdString();
    EXPECT_TRUE(vt::gridtest::Shown(t, 2, kTotalRemarkRow).endsWith(QStringLiteral("Sum of 20 of the 21 bands")))
        << vt::gridtest::Shown(t, 2, kTotalRemarkRow).toStdString();
    for (int b = 20; b <= 40; ++b)
        EXPECT_EQ(vt::gridtest::Shown(t, kRemarkCol, kFirstBandRow + b - 20),
                  b == kBand1k ? QStringLiteral("Missing: reverberation time") : QString())
            << "band " << b;
    EXPECT_EQ(vt::gridtest::Shown(t, 2, kSumRow + 1),
              CResultTabGrid::kFootnote1
                  + QStringLiteral("No reverberation time is measured in the 1 kHz band: the Sum A row has no "
                                   "K<:F,Arial,12,400><:S,-1>2"));

    const QString pdf = printed();
    EXPECT_TRUE(pdf.contains(QStringLiteral("Sum of 20 of the 21 bands"))) << pdf.toStdString();
    EXPECT_TRUE(pdf.contains(QStringLiteral("Missing: reverberation time"))) << pdf.toStdString();
    EXPECT_TRUE(pdf.contains(QStringLiteral("No reverberation time is measured in the 1 kHz band")))
        << pdf.toStdString();
    EXPECT_FALSE(pdf.contains(QStringLiteral("1 kHz is used"))) << pdf.toStdString();

    QMap<QPair<int, int>, QString> original;
    const auto cells = exported(doc, &original);
    const int row1k = kBand1k - 11;
    // In the band's row only its level of the source and the remark; in the totals the
    // remark beside what the totals always hold.
    EXPECT_EQ(writtenColumns(cells, original, row1k), (QList<int>{6, kColL}));
    EXPECT_EQ(cells.value({row1k, kColL}), QStringLiteral("Missing: reverberation time"));
    EXPECT_EQ(writtenColumns(cells, original, kSheetTotalsRow), (QList<int>{kColE, 6, kColL}));
    EXPECT_EQ(cells.value({kSheetTotalsRow, kColE}), partial);
    EXPECT_EQ(cells.value({kSheetTotalsRow, kColL}),
              QStringLiteral("Failed: Microphone positions; Sum of 20 of the 21 bands"))
        << cells.value({kSheetTotalsRow, kColL}).toStdString();
    for (int b = 20; b <= 40; ++b) {
        if (b == kBand1k)
            continue;
        EXPECT_EQ(cells.value({b - 11, kColL}), original.value({b - 11, kColL})) << "band " << b;
    }
}

TEST_F(ProgramResultGapsTest, AnEmptyResultNamesTheValueItLacks)
{
    CVantoraDoc& doc = roomProject();
    doc.m_ReportInfo.m_dVolume = 0.0;
    doc.Recalc(CVantoraDoc::HINT_ALL);
    ASSERT_FALSE(HasValue(doc.m_Calc.m_dLWA));

    CResultTabGrid& t = resultTable(doc);
    EXPECT_EQ(ResultText(t, 2, 6), ResultLine(QStringLiteral(" ")));
    EXPECT_TRUE(vt::gridtest::Shown(t, 2, kTotalRemarkRow).endsWith(QStringLiteral("Missing: room volume")))
        << vt::gridtest::Shown(t, 2, kTotalRemarkRow).toStdString();
    // Every band lacks the same value: the result names it once, the bands stay clear.
    for (int b = 20; b <= 40; ++b)
        EXPECT_EQ(vt::gridtest::Shown(t, kRemarkCol, kFirstBandRow + b - 20), QString()) << "band " << b;

    const QString pdf = printed();
    EXPECT_TRUE(pdf.contains(QStringLiteral("Missing: room volume"))) << pdf.toStdString();

    QMap<QPair<int, int>, QString> original;
    const auto cells = exported(doc, &original);
    EXPECT_EQ(cells.value({kSheetTotalsRow, kColL}),
              QStringLiteral("Failed: Microphone positions; Missing: room volume"))
        << cells.value({kSheetTotalsRow, kColL}).toStdString();
    // LW(A) is one blank, as always without a value; no K2 of the sums.
    EXPECT_EQ(writtenColumns(cells, original, kSheetTotalsRow), (QList<int>{kColE, 6, 7, kColL}));
    EXPECT_EQ(cells.value({kSheetTotalsRow, kColE}), QStringLiteral(" "));
    for (int b = 20; b <= 40; ++b)
        EXPECT_EQ(writtenColumns(cells, original, b - 11), (QList<int>{6, 7})) << "band " << b;
}

// The test report, on the screen and printed, says the same as the result table: the
// band without a level carries a mark whose footnote names what it lacks, the result
// line what LW(A) sums or lacks; the whole result shows none of it.
TEST_F(ProgramResultGapsTest, TheTestReportMarksTheBandAndTheSumThatLackAValue)
{
    CVantoraDoc& doc = roomProject();
    const bool bExact = app().GetSettings().m_bExactRating;
    auto bandRow = [](int b) { return long(b) + 2; };
    {
        CReportGrid& r = testReport(doc);
        EXPECT_EQ(ResultText(r, 25, 54), ResultLine(CResultText::LevelA(doc.m_Calc.m_dLWA, bExact)));
        EXPECT_EQ(Plain(r, 25, kReportRemarkRow), "");
        for (int b = 20; b <= 40; ++b)
            EXPECT_EQ(Plain(r, kReportMarkCol, bandRow(b)), "") << "band " << b;
        for (long row = kReportFootnoteRow; row <= CReportGrid::kLastTableRow; ++row)
            EXPECT_EQ(Plain(r, 2, row), "") << row;
    }
    closeWindows();

    removeTime(doc, kBand1k);
    ASSERT_TRUE(HasValue(doc.m_Calc.m_dLWA));
    CReportGrid& r = testReport(doc);
    EXPECT_EQ(ResultText(r, 25, 54), ResultLine(CResultText::LevelA(doc.m_Calc.m_dLWA, bExact)));
    EXPECT_EQ(Plain(r, 25, kReportRemarkRow), "Sum of 20 of the 21 bands");
    for (int b = 20; b <= 40; ++b) {
        // Its footnote is the only one: the first.
        EXPECT_EQ(Plain(r, kReportMarkCol, bandRow(b)), b == kBand1k ? "1" : "") << "band " << b;
        EXPECT_EQ(Plain(r, kReportLevelCol, bandRow(b)).empty(), b == kBand1k) << "band " << b;
    }
    EXPECT_EQ(Plain(r, 2, kReportFootnoteRow), "1: Missing: reverberation time");
    EXPECT_TRUE(vt::gridtest::IsMarkup(r, 2, kReportFootnoteRow));
    const QString pdf = printed();
    EXPECT_TRUE(pdf.contains(QStringLiteral("Sum of 20 of the 21 bands"))) << pdf.toStdString();
    // The raised mark prints as a line of its own before the footnote's text.
    EXPECT_TRUE(pdf.contains(QStringLiteral("\n1\n: Missing: reverberation time"))) << pdf.toStdString();
    closeWindows();

    // Without a room volume no band has a level: the result line names what it lacks once.
    doc.m_ReportInfo.m_dVolume = 0.0;
    doc.Recalc(CVantoraDoc::HINT_ALL);
    ASSERT_FALSE(HasValue(doc.m_Calc.m_dLWA));
    CReportGrid& empty = testReport(doc);
    EXPECT_EQ(ResultText(empty, 25, 54), ResultLine(QStringLiteral(" ")));
    EXPECT_EQ(Plain(empty, 25, kReportRemarkRow), "Missing: room volume");
    for (int b = 20; b <= 40; ++b)
        EXPECT_EQ(Plain(empty, kReportMarkCol, bandRow(b)), "") << "band " << b;
    EXPECT_EQ(Plain(empty, 2, kReportFootnoteRow), "");
    const QString emptyPdf = printed();
    EXPECT_TRUE(emptyPdf.contains(QStringLiteral("Missing: room volume"))) << emptyPdf.toStdString();
}

} // namespace
} // namespace vt::programtest
