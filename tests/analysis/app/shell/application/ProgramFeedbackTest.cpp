// What the assembled program tells its user where nothing would show otherwise: where an
// export went and that no program opened it, why a directivity table stays empty; the
// reference-source editor on a project's bands.
#include "tests/analysis/app/ProgramFixture.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QStatusBar>
#include <QTableWidget>
#include <QTimer>

#include "analysis/app/options/CSpectrumEditDlg.h"

#include "analysis/model/export/CExcelExport.h"
#include "platform/grid/CUGCtrl.h" // before the views, whose getters need it
#include "analysis/reports/results/CResultView.h"
#include "analysis/tables/CTabGrid.h"

namespace vt::programtest {
namespace {

using vt::doctest::levelSet;

// File > Export writes the workbook and says where in the status bar; with "Launch Excel"
// on and no program to open it, an information box names the file.
TEST_F(ProgramTest, ExportSaysWhereTheWorkbookWentAndWhenNoProgramOpensIt)
{
    CVantoraDoc& doc = newProject();
    doc.m_ReportInfo.m_sTemplate = CExcelExport::TemplateName(StandardCode::FromStored(1), BandScale::FromStored(0), EnvCorrMethod::FromStored(1)) + QLatin1Char('x'); // as File > New names it
    doc.AddMeasurement(levelSet(CMeasSetup::MODE_SURFACE, 80.0), false);
    open(doc, CVantoraDoc::VIEW_RESULT);
    const QString shown = QDir::toNativeSeparators(Path(QStringLiteral("Pump.xlsx")));

    struct {
        const char* what;
        bool bLaunch;
        bool bOpens;
        int nOpened;
        int nBoxes;
    } const cases[] = {
        {"launch off", false, true, 0, 0},
        {"a program opens it", true, true, 1, 0},
        {"no program for the file", true, false, 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(Path(QStringLiteral("Pump.xlsx")));
        m_prompt->Clear();
        m_fileLauncher.m_opened.clear();
        m_fileLauncher.m_bOpens = c.bOpens;
        frame().statusBar()->clearMessage();
        app().GetSettings().m_bLaunchExcel = c.bLaunch;
        m_dialogs.m_answers << Path(QStringLiteral("Pump.xlsx"));
        ASSERT_TRUE(run(ID_FILE_EXPORT));

        EXPECT_TRUE(QFileInfo::exists(Path(QStringLiteral("Pump.xlsx"))));
        EXPECT_EQ(frame().statusBar()->currentMessage(), QStringLiteral("Results exported to ") + shown);
        EXPECT_EQ(m_fileLauncher.m_opened.size(), c.nOpened);
        ASSERT_EQ(m_prompt->Shown().size(), c.nBoxes) << m_prompt->Texts().join(QLatin1Char('\n')).toStdString();
        if (c.nBoxes == 1) {
            const CPromptMessage& box = m_prompt->Shown().first().m_message;
            EXPECT_TRUE(box.m_sText.contains(shown)) << box.m_sText.toStdString();
            EXPECT_EQ(box.m_nType & MB_ICONMASK, UINT(MB_ICONINFORMATION));
            EXPECT_FALSE(box.IsError()) << "a job does not fail on it";
        }
    }
}

// With the background noise correction on, the directivity table of positions that have
// no background measurement each says why it stays empty; once they pair, the note goes.
TEST_F(ProgramTest, AnEmptyDirectivityTableSaysItNeedsABackgroundMeasurementPerPosition)
{
    app().GetSettings().m_bBgnCorrection = true;
    CVantoraDoc& doc = newProject(1, 1, 0);
    for (int i = 0; i < 3; ++i) {
        QPowerData source = levelSet(CMeasSetup::MODE_SURFACE, 80.0 + i);
        source.m_Spectrum.SetTitle(QStringLiteral("pos%1").arg(i + 1));
        doc.AddMeasurement(source, false);
    }
    doc.AddMeasurement(levelSet(CMeasSetup::MODE_BACKGROUND, 50.0), false);
    doc.Recalc(CVantoraDoc::HINT_ALL);

    auto* view = dynamic_cast<CResultView*>(open(doc, CVantoraDoc::VIEW_DI));
    ASSERT_NE(view, nullptr);
    const auto legend = [view] {
        CUGCtrl* grid = view->GetGrid();
        return grid->QuickGetText(0, static_cast<CTabGrid*>(grid)->m_nLastRow + 1);
    };
    EXPECT_TRUE(legend().startsWith(QStringLiteral("Note: The directivity needs one background noise measurement per "
                                                   "microphone position (positions: 3, background measurements: 1).")))
        << legend().toStdString();
    EXPECT_EQ(view->GetGrid()->GetNumberCols(), 5) << "no position column";
    {
        // The note's line fits the legend area, measured with the legend cell's own type.
        CUGCtrl& grid = *view->GetGrid();
        int col = 0, lastCol = 0;
        long row = static_cast<CTabGrid&>(grid).m_nLastRow + 1, lastRow = row;
        grid.GetJoinRange(&col, &row, &lastCol, &lastRow);
        int width = 0;
        for (int c = col; c <= lastCol; ++c)
            width += grid.GetColWidth(c);
        CUGCell cell;
        grid.GetCellIndirect(col, row, &cell);
        cell.SetText(legend().section(QLatin1Char('\n'), 0, 0));
        QImage image(1, 1, QImage::Format_ARGB32);
        QPainter painter(&image);
        QSize best;
        grid.GetCellType(cell.GetCellType())->GetBestSize(&painter, &best, &cell);
        EXPECT_LE(best.width(), width);
    }

    app().GetSettings().m_bBgnCorrection = false; // nothing to pair
    doc.Recalc(CVantoraDoc::HINT_ALL);
    QApplication::processEvents();
    EXPECT_TRUE(legend().startsWith(QStringLiteral("Legend:"))) << legend().toStdString();

    app().GetSettings().m_bBgnCorrection = true;
    for (int i = 0; i < 2; ++i)
        doc.AddMeasurement(levelSet(CMeasSetup::MODE_BACKGROUND, 50.0), false);
    doc.Recalc(CVantoraDoc::HINT_ALL);
    QApplication::processEvents();
    EXPECT_TRUE(legend().startsWith(QStringLiteral("Legend:"))) << legend().toStdString();
    EXPECT_EQ(view->GetGrid()->QuickGetText(4, 0), QStringLiteral("pos1"));
}

// Extras > Sound Power Level Ref. Source 1/3 oct opens the editor on the bands a project
// can have, 20 Hz to 20 kHz, wide enough for its title.
TEST_F(ProgramTest, TheReferenceSourceEditorListsTheBandsOfAProject)
{
    QStringList labels;
    int width = 0, needed = 0;
    QTimer::singleShot(0, [&] {
        auto* dlg = qobject_cast<CSpectrumEditDlg*>(QApplication::activeModalWidget());
        ASSERT_NE(dlg, nullptr);
        for (int row = 0; row < dlg->Table()->rowCount(); ++row)
            labels.append(dlg->Table()->item(row, 0)->text());
        width = dlg->width();
        needed = CSpectrumEditDlg::TitleWidth(dlg->windowTitle(), dlg->font());
        dlg->reject();
    });
    ASSERT_TRUE(run(ID_REF_SOURCE_THIRD));
    ASSERT_EQ(labels.size(), 31);
    EXPECT_EQ(labels.first(), QStringLiteral("20.0"));
    EXPECT_EQ(labels.last(), QStringLiteral("20.0k"));
    EXPECT_GE(width, needed);
}

} // namespace
} // namespace vt::programtest
