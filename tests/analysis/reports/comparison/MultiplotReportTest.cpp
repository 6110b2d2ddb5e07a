// The comparison report: its sheet and fields, the legend rows and their samples, the
// graph of three curves written for its field, the legend picture and Copy.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QMimeData>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include "analysis/reports/comparison/CMultiplotLinePicture.h"
#include "analysis/reports/comparison/CMultiplotReportGrid.h"
#include "analysis/reports/testreport/CReportGraph.h"
#include "platform/grid/CUGEdit.h"
#include "tests/analysis/model/VantoraDocFixture.h"
#include "tests/common/TestSupport.h"
#include "tests/platform/chart/ChartSvgReader.h"

namespace {

using vt::doctest::FakeView;

// The lines and texts of the legend picture.
struct LegendLine {
    // Taken from the element itself or inherited from the groups around it.
    QString stroke;
    double width = 1.0;
    bool dashed = false;
    // Both forms end up as "x,y x,y": the dashed "M0,0 L70,0" is stored as "0,0 70,0", so one
    // expectation fits either.
    QString path;
};
// Lines and texts keep the order of the SVG. The lines include the white one below the last curve,
// so there is one more line than there are curves. The error stays empty when the XML was read to
// its end.
struct LegendContent {
    QList<LegendLine> lines;
    QStringList texts;
    QString error;
};

// Walks the SVG with a stack of pens, because stroke and width may stand on a group while the line
// inside carries only its points. Each start tag pushes its parent's pen changed by its own
// attributes, and each end tag removes it again.
LegendContent readLegend(const QByteArray& svg)
{
    LegendContent content;
    QXmlStreamReader xml(svg);
    struct Pen {
        QString stroke;
        double width;
        bool dashed;
    };
    // The bottom entry holds the SVG defaults, no stroke and width 1. It lies below the root
    // element's pen, so pens.last() has something to return at the first tag.
    QList<Pen> pens{{QStringLiteral("none"), 1.0, false}};
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            const auto a = xml.attributes();
            Pen pen = pens.last();
            if (a.hasAttribute(QLatin1String("stroke")))
                pen.stroke = a.value(QLatin1String("stroke")).toString();
            if (a.hasAttribute(QLatin1String("stroke-width")))
                pen.width = a.value(QLatin1String("stroke-width")).toDouble();
            // A group without a dash array sets the pen back to solid, even inside a dashed group.
            // Other elements keep what their group says.
            if (xml.name() == QLatin1String("g"))
                pen.dashed = a.hasAttribute(QLatin1String("stroke-dasharray"));
            pens.append(pen);
            // A line is a polyline "x,y x,y" or, dashed, a path "Mx,y Lx,y".
            if (xml.name() == QLatin1String("polyline"))
                content.lines.append({pen.stroke, pen.width, pen.dashed,
                                      a.value(QLatin1String("points")).toString().trimmed()});
            else if (xml.name() == QLatin1String("path"))
                content.lines.append({pen.stroke, pen.width, pen.dashed,
                                      a.value(QLatin1String("d")).toString().remove('M').replace(QLatin1String(" L"), QLatin1String(" "))});
            else if (xml.name() == QLatin1String("text")) {
                // readElementText reads past the end tag, so the loop never sees it. The pen must
                // be removed here, or the stack would stay one too deep and later elements would
                // inherit the wrong pen.
                content.texts.append(xml.readElementText());
                pens.removeLast();
            }
        } else if (xml.isEndElement()) {
            pens.removeLast();
        }
    }
    // Malformed XML also ends the loop, so the lines may be incomplete; tests look at the error
    // first.
    if (xml.hasError())
        content.error = xml.errorString();
    return content;
}

// Sets up a comparison project with three curves and the report grid that shows it. The grid is a
// child of m_window and is deleted with it, so m_grid and m_doc are plain borrowed pointers.
class MultiplotReportTest : public vt::doctest::DocTest {
protected:
    void SetUp() override
    {
        DocTest::SetUp();
        ASSERT_TRUE(m_dir.isValid());
        m_app.m_sDataDir = m_dir.path();
        CVantoraDoc& doc = newProject(StoredOf(CVantoraDoc::STANDARD_MULTIPLOT));
        doc.m_ReportInfo.m_sReportTitle = QStringLiteral("Comparison of pumps");
        doc.m_ReportInfo.m_sMethodTitle = QStringLiteral("Pump P-12, three speeds");
        doc.m_ReportInfo.m_sQuantity = QStringLiteral("Sound pressure level");
        doc.m_ReportInfo.m_sDescription = QStringLiteral("Mounting\nconditions: ");
        doc.m_ReportInfo.m_sDescriptionText = QStringLiteral("On the test bench");
        // The width indices 0, 2, 3 and the patterns 1, 3, 0 differ within each curve, so a mix-up
        // of the two shows. The colours 12, 2 and 9 appear as red, green and blue.
        const struct {
            const char* title;
            double level;
            int color, width, style;
        } curves[] = {{"Pump A", 62.0, 12, 0, 1}, {"Pump B", 55.0, 2, 2, 3}, {"Fan C", 48.5, 9, 3, 0}};
        for (const auto& c : curves) {
            QPowerData d = vt::doctest::levelSet(CMeasSetup::MODE_SURFACE, c.level);
            d.m_Spectrum.SetTitle(QString::fromLatin1(c.title));
            d.m_nLineColor = c.color;
            d.m_nLineWidth = c.width;
            d.m_nLineStyle = c.style;
            doc.GetList(CVantoraDoc::LIST_MULTIPLOT)->AddTail(d);
        }
        m_doc = &doc;
        m_window = std::make_unique<QWidget>();
        m_window->resize(760, 1200);
        m_grid = new CMultiplotReportGrid;
        // The document is complete before the grid is created; the tests find fields and legend
        // filled without a further call.
        m_grid->SetDocument(&doc);
        m_grid->CreateGrid(WS_CHILD | WS_VISIBLE, QRect(), m_window.get(), CVantoraDoc::VIEW_TESTREPORT);
        m_grid->setGeometry(m_window->rect());
    }
    void TearDown() override
    {
        // The grid goes first, while the document it was given still exists.
        m_window.reset();
        DocTest::TearDown();
    }

    CPowerDataList& list() { return *m_doc->GetList(CVantoraDoc::LIST_MULTIPLOT); }
    QString text(int col, long row) const { return m_grid->QuickGetText(col, row); }
    // The sample picture stored in a cell, read through a copy of the cell's properties.
    QImage bitmap(int col, long row) const
    {
        CUGCell cell;
        m_grid->GetCellIndirect(col, row, &cell);
        return cell.GetBitmap();
    }
    // GetJoinRange takes the cell asked for and overwrites it with the corners of its join. The
    // result has columns as x and rows as y with both corners included, and is a null rectangle
    // for a cell outside any join.
    QRect join(int col, long row) const
    {
        int c0 = col, c1 = col;
        long r0 = row, r1 = row;
        if (m_grid->GetJoinRange(&c0, &r0, &c1, &r1) != UG_SUCCESS)
            return QRect();
        return QRect(QPoint(c0, int(r0)), QPoint(c1, int(r1)));
    }
    short border(int col, long row) const
    {
        CUGCell cell;
        m_grid->GetCellIndirect(col, row, &cell);
        return cell.GetBorder();
    }
    // Empty when the clipboard holds no SVG, so a failed copy shows up as a difference and not as
    // a crash.
    QByteArray clipboardSvg() const
    {
        const QMimeData* data = QGuiApplication::clipboard()->mimeData();
        return data ? data->data(QStringLiteral("image/svg+xml")) : QByteArray();
    }

    QTemporaryDir m_dir;
    CVantoraDoc* m_doc = nullptr;
    std::unique_ptr<QWidget> m_window;
    CMultiplotReportGrid* m_grid = nullptr;
};

} // namespace

TEST_F(MultiplotReportTest, SheetFieldsAndGraphField)
{
    using G = CMultiplotReportGrid;
    // The last column and the last row are 2 pixels thin and lie outside the sheet's content,
    // which ends at column 69. They exist for the frame.
    EXPECT_EQ(m_grid->GetNumberCols(), 71);
    EXPECT_EQ(m_grid->GetNumberRows(), 68);
    EXPECT_EQ(m_grid->GetColWidth(70), 2);
    EXPECT_EQ(m_grid->GetColWidth(35), 10);
    EXPECT_EQ(m_grid->GetRowHeight(0), 30);
    EXPECT_EQ(m_grid->GetRowHeight(1), 10);
    EXPECT_EQ(m_grid->GetRowHeight(11), 17);
    // Rows of 17 pixels alternate with gaps of 2 in the legend, which is why curves sit on every
    // second row.
    EXPECT_EQ(m_grid->GetRowHeight(12), 2);
    EXPECT_EQ(m_grid->GetRowHeight(30), 2);
    EXPECT_EQ(m_grid->GetRowHeight(67), 2);

    EXPECT_EQ(text(0, 0), "Comparison of pumps");
    EXPECT_EQ(join(0, 0), QRect(QPoint(0, 0), QPoint(69, 1)));
    EXPECT_EQ(text(0, 3), "Mounting\nconditions: ");
    EXPECT_EQ(text(8, 3), "On the test bench");
    EXPECT_EQ(join(0, 3), QRect(QPoint(0, 3), QPoint(7, 9)));
    EXPECT_EQ(join(8, 3), QRect(QPoint(8, 3), QPoint(69, 9)));
    // A sample of the sheet, in steps of 7 columns and 5 rows. It includes (0, 5), which lies
    // inside the joined caption of rows 3 to 9 and still does not count: a field is known by the
    // first cell of its join.
    for (int col = 0; col < 71; col += 7)
        for (long row = 0; row < 68; row += 5)
            EXPECT_EQ(m_grid->IsEditableField(col, row), row == 3 && (col == 0 || col == 8)) << col << " " << row;
    EXPECT_TRUE(m_grid->IsEditableField(8, 3));

    CUGCell cell;
    m_grid->GetCellIndirect(0, 3, &cell);
    EXPECT_FALSE(cell.GetReadOnly());
    // Grey marks a field while editing is on; with edit mode off the fields are white like paper.
    EXPECT_EQ(cell.GetBackColor(), QColor(220, 220, 220));
    m_grid->SetEditMode(false);
    m_grid->GetCellIndirect(8, 3, &cell);
    EXPECT_EQ(cell.GetBackColor(), QColor(255, 255, 255));
    m_grid->GetCellIndirect(0, 0, &cell);
    EXPECT_TRUE(cell.GetReadOnly());

    // The frame is made of left and top borders. Its right edge is therefore the left border of
    // column 70, and its bottom edge the top border of row 67.
    EXPECT_EQ(border(0, 0), UG_BDR_LTHIN | UG_BDR_TTHIN);
    EXPECT_EQ(border(0, 2), UG_BDR_LTHIN | UG_BDR_TTHIN);
    EXPECT_EQ(border(0, 67), UG_BDR_LTHIN | UG_BDR_TTHIN);
    EXPECT_EQ(border(0, 40), UG_BDR_LTHIN);
    EXPECT_EQ(border(70, 40), UG_BDR_LTHIN);

    // The graph field; reverberation graphs are six rows shorter.
    EXPECT_EQ(join(20, 40), QRect(QPoint(G::kPlotCol, 32), QPoint(G::kPlotEndCol, 65)));
    QRect levels;
    m_grid->GetCellRect(G::kPlotCol, 32, &levels);
    EXPECT_EQ(m_grid->GetGraphRange(), levels);
    m_doc->m_nGraphType = 1;
    // A changed graph type reaches the sheet here, where the field is joined anew for its rows.
    m_grid->SetGraphFile();
    EXPECT_EQ(join(20, 40), QRect(QPoint(G::kPlotCol, 38), QPoint(G::kPlotEndCol, 65)));
    EXPECT_EQ(join(20, 33), QRect()) << "nothing of the level field is left";
    // The old first cell must lose its picture cell type as well, or the picture would still
    // belong to a cell above the new field.
    m_grid->GetCellIndirect(G::kPlotCol, 32, &cell);
    EXPECT_FALSE(cell.IsPropertySet(UGCELL_CELLTYPE_SET));
    const QRect times = m_grid->GetGraphRange();
    EXPECT_EQ(times.bottom(), levels.bottom());
    // Rows 32 to 37 drop out, six rows of 17 pixels or 102 in all, while the bottom edge stays at
    // row 65.
    EXPECT_EQ(levels.height() - times.height(), 6 * 17);
    EXPECT_EQ(border(0, 40), UG_BDR_LTHIN) << "the page frame stays";
}

TEST_F(MultiplotReportTest, LegendRowsShowEachCurveInItsColourAndLine)
{
    using G = CMultiplotReportGrid;
    // Curve k is shown on row 11 + 2k, so the ten places of the legend run from row 11 to row 29.
    EXPECT_EQ(text(G::kLegendTitleCol, 11), "Pump A");
    EXPECT_EQ(text(G::kLegendTitleCol, 13), "Pump B");
    EXPECT_EQ(text(G::kLegendTitleCol, 15), "Fan C");
    // Rows 17 to 29 are the places of curves four to ten. Unused places get a blank picture, not
    // an empty cell.
    for (long row = 17; row <= 29; row += 2) {
        EXPECT_EQ(text(G::kLegendTitleCol, row), "") << row;
        EXPECT_EQ(bitmap(G::kLegendPicCol, row), CMultiplotLinePicture::BlankPicture()) << row;
    }
    EXPECT_EQ(join(20, 13), QRect(QPoint(14, 13), QPoint(65, 13)));
    EXPECT_EQ(join(6, 13), QRect(QPoint(4, 13), QPoint(11, 13)));

    // Told apart by thickness: index 0 the thin long line, index 3 four pixels.
    QImage first = bitmap(G::kLegendPicCol, 11);
    EXPECT_EQ(first.size(), QSize(195, 1));
    EXPECT_EQ(first.pixelColor(100, 0), QColor(255, 0, 0));
    QImage third = bitmap(G::kLegendPicCol, 15);
    // Width index 3 gives a picture four pixels high; the pixel checked next is in its lowest row,
    // so the full thickness must be coloured.
    EXPECT_EQ(third.size(), QSize(150, 4));
    EXPECT_EQ(third.pixelColor(10, 3), QColor(0, 0, 255));
    // Samples are counted from 0 by curve, not by row.
    EXPECT_EQ(m_grid->GetLegendSample(2), third);

    // Told apart by pattern: the dashes of style 1 in the curve's colour.
    m_doc->m_nLineType = 1;
    // The legend keeps its pictures until it is filled again; changing the document alone does not
    // alter them.
    m_grid->FillLegend();
    first = bitmap(G::kLegendPicCol, 11);
    EXPECT_EQ(first, CMultiplotLinePicture::Colored(CMultiplotLinePicture::PatternPicture(1), QColor(255, 0, 0)));
    EXPECT_EQ(first.pixelColor(0, 0), QColor(255, 0, 0));
    // Pixel 6 lies in the first gap of the pattern, which must stay white when the dashes are
    // coloured.
    EXPECT_EQ(first.pixelColor(6, 0), QColor(255, 255, 255));

    // One curve less: its row is blank at the next fill.
    list().RemoveAt(list().FindIndex(1));
    // Fan C moves up from row 15 to row 13, and its old row has to be cleared, or it would be
    // listed twice.
    m_grid->FillLegend();
    EXPECT_EQ(text(G::kLegendTitleCol, 13), "Fan C");
    EXPECT_EQ(text(G::kLegendTitleCol, 15), "");
    EXPECT_EQ(bitmap(G::kLegendPicCol, 15), CMultiplotLinePicture::BlankPicture());
}

TEST_F(MultiplotReportTest, GraphOfThreeCurvesIsWrittenForTheField)
{
    CReportGraph graph(m_dir.path());
    // The graph takes the size of the field, so the picture fits it without scaling.
    ASSERT_TRUE(graph.Create(m_grid->GetGraphRange()));
    graph.SetupComparison(*m_doc);
    list().RemoveAt(list().FindIndex(2)); // the legend must follow the list at the refresh
    // The new measurement takes index 2, the place just freed, and a measurement added through the
    // project gets the default settings of its place.
    m_app.m_settings.m_aLineColor[2] = 4;
    m_doc->AddMeasurement(vt::doctest::levelSet(CMeasSetup::MODE_SURFACE, 71.3), false);
    // One call writes the graph, hands its file to the picture cell and fills the legend again, as
    // the checks below show for each.
    ASSERT_TRUE(m_grid->RefreshComparison(graph)) << graph.GetLastError().toStdString();

    EXPECT_EQ(m_grid->GetPictureType().GetPath(), graph.GetGraphFile());
    // The file must be read before the grid is painted, because painting takes the picture in and
    // removes the file.
    const auto svg = vt::charttest::readSvg(graph.GetGraphFile());
    ASSERT_TRUE(svg.error.isEmpty()) << svg.error.toStdString();
    EXPECT_EQ(svg.polylines, 3);
    EXPECT_TRUE(svg.texts.contains("Pump P-12, three speeds"));
    EXPECT_TRUE(svg.texts.contains("Sound pressure level, dB"));
    EXPECT_TRUE(svg.texts.contains("80")) << "71.3 dB lifts the automatic scale to 80 dB";
    EXPECT_EQ(m_grid->QuickGetText(CMultiplotReportGrid::kLegendTitleCol, 15), "M 71.3");

    // The field takes the picture at its next paint.
    m_window->show();
    // Grabbing the viewport forces the paint at once, without waiting for the event loop.
    const QImage shown = m_grid->viewport()->grab().toImage();
    // Kept for looking at; the test does not compare the image.
    shown.save(QDir(vt::test::artifactDir()).filePath(QStringLiteral("comparison-report.png")));
    EXPECT_TRUE(m_grid->GetPictureType().HasPicture());
    EXPECT_FALSE(QFile::exists(graph.GetGraphFile()));
}

TEST_F(MultiplotReportTest, LegendPictureDrawsTheCurvesAsTheGraphDoes)
{
    LegendContent legend = readLegend(m_grid->LegendPicture());
    ASSERT_TRUE(legend.error.isEmpty()) << legend.error.toStdString();
    // Three curves and the white line that closes the picture.
    ASSERT_EQ(legend.lines.size(), 4);
    const struct {
        const char* stroke;
        double width;
        const char* path;
    } thickness[] = {{"#ff0000", 1, "0,0 70,0"}, {"#008000", 3, "0,20 70,20"}, {"#0000ff", 4, "0,40 70,40"},
                     {"#ffffff", 1, "0,50 70,50"}};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(legend.lines[i].stroke, thickness[i].stroke);
        EXPECT_EQ(legend.lines[i].width, thickness[i].width);
        EXPECT_FALSE(legend.lines[i].dashed);
        EXPECT_EQ(legend.lines[i].path, thickness[i].path);
    }
    EXPECT_EQ(legend.texts, (QStringList{" Pump A", " Pump B", " Fan C"}));

    m_doc->m_nLineType = 1;
    // The picture is made from the document at each call, so unlike the cells of the sheet it
    // needs no FillLegend.
    legend = readLegend(m_grid->LegendPicture());
    ASSERT_EQ(legend.lines.size(), 4);
    EXPECT_TRUE(legend.lines[0].dashed);
    EXPECT_TRUE(legend.lines[1].dashed);
    EXPECT_FALSE(legend.lines[2].dashed) << "style 0 is solid";
    // With patterns the thickness settings are ignored and each curve is one unit wide. The white
    // line is left out of the loop.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(legend.lines[i].width, 1.0);

    // Ten curves: lines at 0 to 180, the blank line at 190; none: the blank line alone.
    for (int k = 3; k < 10; ++k)
        list().AddTail(vt::doctest::levelSet(CMeasSetup::MODE_SURFACE, 40.0 + k));
    legend = readLegend(m_grid->LegendPicture());
    ASSERT_EQ(legend.lines.size(), 11);
    EXPECT_EQ(legend.lines[9].path, "0,180 70,180");
    EXPECT_EQ(legend.lines[10].path, "0,190 70,190");
    list().RemoveAll();
    legend = readLegend(m_grid->LegendPicture());
    ASSERT_EQ(legend.lines.size(), 1);
    // The same rule with no curve: 20 * 0 - 10 = -10.
    EXPECT_EQ(legend.lines[0].path, "0,-10 70,-10");
    EXPECT_EQ(legend.lines[0].stroke, "#ffffff");
}

TEST_F(MultiplotReportTest, CopyTakesWhatTheCurrentCellShows)
{
    using G = CMultiplotReportGrid;
    QClipboard* clipboard = QGuiApplication::clipboard();
    const QByteArray picture = R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="30">)"
                               R"(<rect width="40" height="30" fill="#0000ff"/></svg>)";
    // A ready picture replaces a drawn graph, so the bytes on the clipboard can be compared
    // exactly.
    m_grid->SetGraphPicture(picture);

    // The rule is text for an editable field, the graph for any cell inside its join, and the
    // legend for everything else, including the title and empty cells.
    const struct {
        const char* name;
        int col;
        long row;
        const char* what; // "text", "graph", "legend"
    } cases[] = {
        {"caption", 0, 3, "text"},       {"graph", G::kPlotCol, G::kPlotRow, "graph"},
        {"inside the graph", 30, 50, "graph"}, {"legend title", G::kLegendTitleCol, 11, "legend"},
        {"title", 0, 0, "legend"},       {"empty cell", 5, 31, "legend"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Otherwise a Copy that puts nothing on the clipboard could pass on what the case before
        // left there.
        clipboard->clear();
        m_grid->ClearSelections();
        // Both the current cell and the selection are moved, so no earlier selection decides what
        // is copied.
        m_grid->GotoCell(c.col, c.row);
        m_grid->SelectRange(c.col, c.row, c.col, c.row);
        EXPECT_EQ(m_grid->Copy(), 0);
        const QString what = QString::fromLatin1(c.what);
        if (what == "text") {
            // The text arrives as stored, with its line break and the space at its end.
            EXPECT_EQ(clipboard->text(), "Mounting\nconditions: ");
        } else if (what == "graph") {
            EXPECT_EQ(clipboardSvg(), picture);
            // An image is offered beside the SVG, for programs that cannot take vector pictures.
            EXPECT_FALSE(clipboard->image().isNull());
        } else {
            EXPECT_EQ(clipboardSvg(), m_grid->LegendPicture());
            EXPECT_FALSE(clipboard->image().isNull());
        }
    }
}

TEST_F(MultiplotReportTest, EditedFieldsAreStoredWithoutRecalculation)
{
    // Records the hints sent to the views; an empty list proves that no update was sent.
    FakeView& chart = addView(*m_doc, CVantoraDoc::VIEW_TESTREPORT);
    m_window->show();
    m_grid->GotoCell(0, 3);
    unsigned int key = 'X';
    // A typed key opens the editor and replaces the old text: the field ends as "XY", not as the
    // former caption with letters added.
    m_grid->OnCharDown(&key, 0);
    ASSERT_TRUE(m_grid->IsEditing());
    m_grid->GetEditCtrl()->TypeChar('Y');
    // Leaving the cell ends the edit and stores the text in the project.
    m_grid->GotoCell(20, 20);
    EXPECT_EQ(m_doc->m_ReportInfo.m_sDescription, "XY");
    EXPECT_TRUE(m_app.m_bModified);
    EXPECT_TRUE(chart.m_hints.isEmpty()) << "no recalculation";

    // Pasted line breaks stay in the text.
    QGuiApplication::clipboard()->setText(QStringLiteral("Line 1\nLine 2"));
    m_grid->GotoCell(8, 3);
    EXPECT_EQ(m_grid->Paste(), 0);
    EXPECT_EQ(m_doc->m_ReportInfo.m_sDescriptionText, "Line 1\nLine 2");
    EXPECT_EQ(m_doc->m_ReportInfo.m_sDescription, "XY");
    QGuiApplication::clipboard()->clear();
    // An empty clipboard is reported with 1 and must not wipe the field.
    EXPECT_EQ(m_grid->Paste(), 1);
    EXPECT_EQ(m_doc->m_ReportInfo.m_sDescriptionText, "Line 1\nLine 2");

    // The fields come back from the project.
    m_doc->m_ReportInfo.m_sDescription = QStringLiteral("Operating");
    // The cells hold copies of the texts, so a change made in the project shows after this call.
    m_grid->LoadFields();
    EXPECT_EQ(text(0, 3), "Operating");
    EXPECT_TRUE(chart.m_hints.isEmpty());
}
