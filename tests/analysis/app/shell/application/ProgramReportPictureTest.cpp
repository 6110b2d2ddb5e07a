// The test report's graph in Vantora as its user starts it: the picture cell takes the
// graph file the report wrote through the picture loader, at the size the loader gives,
// deletes the file, and keeps or drops its picture as the loader decides.
#include <QFile>

#include "platform/grid/CUGCtrl.h" // before the views, whose getters need it
#include "analysis/reports/testreport/CQelWmfCellType.h"
#include "analysis/reports/testreport/CReportGrid.h"
#include "analysis/reports/testreport/CReportView.h"
#include "analysis/tables/pictures/CQelMetaFile.h"
#include "tests/analysis/app/ProgramFixture.h"

namespace vt::programtest {
namespace {

using vt::doctest::levelSet;

class ProgramReportPictureTest : public ProgramTest {};

TEST_F(ProgramReportPictureTest, TheGraphCellShowsWhatTheLoaderMakesOfTheGraphFile)
{
    app().ReportInfo().m_nShape = SurfaceShape::Hemisphere1;
    app().ReportInfo().m_dRadius = 2.0;
    app().ReportInfo().CalcSurfaceArea();
    CVantoraDoc& doc = newProject(1, 2);
    for (int i = 0; i < 10; ++i)
        doc.AddMeasurement(levelSet(CMeasSetup::MODE_SURFACE, 80.0 + i * 0.3), false);
    doc.Recalc(CVantoraDoc::HINT_ALL);
    auto* view = dynamic_cast<CReportView*>(open(doc, CVantoraDoc::VIEW_TESTREPORT));
    ASSERT_NE(view, nullptr);
    CReportGrid* grid = view->GetGrid();
    ASSERT_NE(grid, nullptr);
    CQelWmfCellType& cell = grid->GetPictureType();
    const QString path = cell.GetPath();
    ASSERT_FALSE(path.isEmpty());

    // The first paint has taken the graph written at the opening; an update writes the
    // next one, which no paint has taken yet.
    EXPECT_FALSE(QFile::exists(path));
    doc.UpdateAllViews(nullptr);
    const QByteArray graph = QFile::exists(path) ? readAll(path) : QByteArray();
    const struct {
        const char* what;
        QByteArray bytes; // written into the graph file before the paint; null: no file
        bool picture;     // a picture held afterwards
    } cases[] = {
        {"the report's own graph", graph, true},
        {"no new file", QByteArray(), true},
        {"a smaller picture",
         "<svg xmlns='http://www.w3.org/2000/svg' width='40mm' height='20mm'><rect width='100%' height='100%' "
         "fill='#00ff00'/></svg>",
         true},
        {"a file without a picture", "<svg garbage", false},
    };
    ASSERT_FALSE(graph.isEmpty()) << "the report wrote its graph";
    QSize expected;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (!c.bytes.isNull()) {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(c.bytes);
            f.close();
            // The same loader on the screen's metrics gives the size the cell shows.
            QTemporaryDir dir;
            const QString copy = dir.filePath(QStringLiteral("copy.svg"));
            QFile out(copy);
            ASSERT_TRUE(out.open(QIODevice::WriteOnly));
            out.write(c.bytes);
            out.close();
            CQelMetaFile loader;
            expected = loader.Load(copy) ? loader.m_rcDisplay.size() : QSize();
        }
        grid->RedrawAll();
        grid->viewport()->grab();
        EXPECT_FALSE(QFile::exists(path)) << "the file is taken";
        EXPECT_EQ(cell.HasPicture(), c.picture);
        if (c.picture) {
            EXPECT_EQ(cell.GetPictureSize(), expected);
            EXPECT_FALSE(cell.GetPictureSize().isEmpty());
        }
    }
}

} // namespace
} // namespace vt::programtest
