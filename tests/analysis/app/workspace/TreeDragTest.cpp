// Drag and drop on the workspace tree: a node dragged inside the tree is copied into the
// target's project and the source stays as it was; the drag scrolls and opens nodes on
// timers; files dropped from outside are imported into the node they land on.
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QMimeData>
#include <QScrollBar>
#include <QUrl>

#include "analysis/app/workspace/CWorkspaceCopy.h"
#include "tests/analysis/app/ImportFixture.h"
#include "tests/analysis/app/TransferFixture.h"

namespace vt::frametest {
namespace {

using vt::doctest::levelSet;

// Plays the mouse's part on a CMultiTree: OnBeginDrag, DragMove and EndDrag are called directly
// for drags inside the tree, while dropOn hands over hand-made mime data for files from outside.
// Each test builds its projects first, looks up the nodes as tree items, and then reads the result
// back from the documents' lists, the copy buffers and the tree's own drop state. That drop state
// lives in the tree between calls, so a test that begins a drag also ends it before it goes on to
// the next one.
class TreeDragTest : public TransferTest {
protected:
    CMultiTree& multiTree() { return *bar().GetTree(); }

    // Drags pFrom onto pTo as the mouse would: begin, move, release.
    bool drag(QTreeWidgetItem* pFrom, QTreeWidgetItem* pTo)
    {
        // A refused source returns here, before any move or release. A true result only says that
        // the drag began, not that the target took the data, so callers check the target's lists
        // as well.
        if (!multiTree().OnBeginDrag(pFrom))
            return false;
        // The move comes first because it is what makes pTo the tree's drop item; the release then
        // happens at the same point.
        multiTree().DragMove(pointOf(pTo));
        multiTree().EndDrag(pointOf(pTo));
        return true;
    }
    // Runs the event loop until the condition holds or a second has passed.
    static bool waitFor(const std::function<bool()>& done)
    {
        QElapsedTimer clock;
        clock.start();
        // The condition is tested before any events run, so one that already holds returns at
        // once. Each pass handles events for at most about 10 ms, which keeps the one-second limit
        // close to exact.
        while (!done() && clock.elapsed() < 1000)
            QApplication::processEvents(QEventLoop::AllEvents, 10);
        // Asked once more, so that a condition met during the last pass still counts even if the
        // second has run out by then.
        return done();
    }
};

TEST_F(TreeDragTest, OnlyNodesThatStandForDataCanBeDraggedAndOnlyFoldersAndReportsTakeThem)
{
    CVantoraDoc& doc = newProject(1, 1);
    doc.AddMeasurement(levelSet(CMeasSetup::MODE_SURFACE, 80.0), false);
    CVantoraDoc& other = newProject(1, 1);
    CMultiTree& t = multiTree();
    // Index 1 is the first measurement added. Index 0 is there even in a project without
    // measurements, as the target list below shows for the other project.
    QTreeWidgetItem* measurement = measurementNode(doc, CVantoraDoc::LIST_SURFACE, 1);

    const struct {
        QTreeWidgetItem* item;
        bool drag;
    } sources[] = {
        {tree().topLevelItem(0), false},
        {at(doc, {"Results", "K1 - Background noise correction table"}), false},
        {at(doc, {"Results", "K2 - Environmental correction table"}), false},
        {at(doc, {"Results", "DI* - Apparent Directivity index table"}), false},
        {node(doc.m_hProjectItem), true},
        {at(doc, {"Results"}), true},
        {at(doc, {"Results", "Test report"}), true},
        {table(doc, "Surface data"), true},
        {measurement, true},
    };
    // The end of the drag is called in every round, also after a refused begin, so EndDrag has to
    // cope with no drag being under way.
    for (const auto& c : sources) {
        ASSERT_NE(c.item, nullptr);
        EXPECT_EQ(t.OnBeginDrag(c.item), c.drag) << c.item->text(0).toStdString();
        t.EndDrag({});
    }

    const struct {
        QTreeWidgetItem* item;
        bool drop;
    } targets[] = {
        {tree().topLevelItem(0), false},
        {measurement, false}, // itself
        {measurementNode(other, CVantoraDoc::LIST_SURFACE, 0), false},
        {at(other, {"Results", "K1 - Background noise correction table"}), false},
        {at(other, {"Results", "Test report"}), true},
        {at(other, {"Results", "Result table"}), true},
        {at(other, {"Results"}), true},
        {node(other.m_hProjectItem), true},
        {at(other, {"Measurement data"}), true},
        {table(other, "Background noise"), true},
    };
    // The same measurement is dragged over every target. Folders, reports and tables of the other
    // project take it; the top node, a correction table and any measurement, itself included, do
    // not.
    for (const auto& c : targets) {
        ASSERT_NE(c.item, nullptr);
        ASSERT_TRUE(t.OnBeginDrag(measurement));
        t.DragMove(pointOf(c.item));
        // The drop item follows the cursor even where the drop is refused. Whether it may land
        // there is a separate answer, given by CanDrop and shown by the cursor shape.
        EXPECT_EQ(t.DropItem(), c.item);
        EXPECT_EQ(t.CanDrop(), c.drop) << c.item->text(0).toStdString();
        EXPECT_EQ(tree().viewport()->cursor().shape(), c.drop ? Qt::DragCopyCursor : Qt::ForbiddenCursor)
            << c.item->text(0).toStdString();
        // Released at an empty point instead of over c.item, so even a target that would accept
        // the measurement is not given a copy here.
        t.EndDrag({});
        // Ending the drag must stop both timers, or they would go on scrolling and opening nodes
        // with nothing being dragged.
        EXPECT_FALSE(t.IsScrollTimerRunning());
        EXPECT_FALSE(t.IsHoverTimerRunning());
    }
    // Nothing was dropped anywhere the drop was refused.
    EXPECT_EQ(count(doc, CVantoraDoc::LIST_SURFACE), 1);
}

TEST_F(TreeDragTest, AMeasurementDraggedOntoABackgroundTableIsCopiedAsBackgroundNoise)
{
    CVantoraDoc& source = newProject(1, 1);
    source.AddMeasurement(levelSet(CMeasSetup::MODE_SURFACE, 80.0), false);
    CVantoraDoc& target = newProject(1, 1);
    // A copy made before the drag is still there for Edit > Paste afterwards.
    source.AddMeasurement(levelSet(CMeasSetup::MODE_SURFACE, 85.0), false);
    // The level shows up in the title, 80.0 as "M 80" and 85.0 as "M 85", so the dragged
    // measurement and the one in the copy buffer can be told apart below.
    copyNode(measurementNode(source, CVantoraDoc::LIST_SURFACE, 2));

    ASSERT_TRUE(drag(measurementNode(source, CVantoraDoc::LIST_SURFACE, 1), table(target, "Background noise")));
    const QList<QPowerData> added = measurements(target, CVantoraDoc::LIST_BACKGROUND);
    ASSERT_EQ(added.size(), 1);
    // The list it lands in decides the mode: a surface measurement becomes a background one on the
    // way.
    EXPECT_EQ(added[0].m_MeasSetup.GetMeasurementMode(), CMeasSetup::MODE_BACKGROUND);
    EXPECT_EQ(added[0].m_Spectrum.GetTitle(), QStringLiteral("M 80"));
    // The project that received the drop is now the current one.
    EXPECT_EQ(bar().GetDocument(), &target);
    // The source is unchanged.
    const QList<QPowerData> kept = measurements(source, CVantoraDoc::LIST_SURFACE);
    ASSERT_EQ(kept.size(), 2);
    // The mode was changed on the copy only; the original must still be a surface measurement.
    EXPECT_EQ(kept[0].m_MeasSetup.GetMeasurementMode(), CMeasSetup::MODE_SURFACE);
    EXPECT_EQ(count(source, CVantoraDoc::LIST_BACKGROUND), 0);

    // A drag that went through the copy buffer would leave "M 80" here in place of the earlier
    // copy.
    ASSERT_EQ(m_app->Workspace().m_CopyList.GetCount(), 1);
    EXPECT_EQ(m_app->Workspace().m_CopyList.GetHead().m_Spectrum.GetTitle(), QStringLiteral("M 85"));
    paste(table(target, "Surface data"));
    // value(0) yields a default entry if the list is empty, so a failed paste shows up as a wrong
    // title and not as an access out of range.
    EXPECT_EQ(measurements(target, CVantoraDoc::LIST_SURFACE).value(0).m_Spectrum.GetTitle(), QStringLiteral("M 85"));
}

TEST_F(TreeDragTest, AProjectDraggedOntoAnotherCopiesItsReportAndMeasurementsAndLeavesTheBuffers)
{
    CVantoraDoc& source = newProject(1, 1);
    source.AddMeasurement(levelSet(CMeasSetup::MODE_SURFACE, 80.0), false);
    // A second kind of data, to show that each measurement of a dragged project arrives in the
    // list of its own kind.
    source.AddMeasurement(vt::doctest::reverbSet(1.5), false);
    source.m_ReportInfo.m_sClient = QStringLiteral("Pumpen AG");
    source.m_ReportInfo.m_dHumidity = 45.0;
    source.m_Calc.m_LW.SetTitle(QStringLiteral("LW"));
    CVantoraDoc& target = newProject(1, 1);
    // A marker in the report buffer: if the drag used that buffer, this text would be replaced by
    // the source's client.
    m_app->Workspace().m_CopyReportInfo.m_sClient = QStringLiteral("copied before");

    ASSERT_TRUE(drag(node(source.m_hProjectItem), node(target.m_hProjectItem)));
    EXPECT_EQ(target.m_ReportInfo.m_sClient, QStringLiteral("Pumpen AG"));
    EXPECT_DOUBLE_EQ(target.m_ReportInfo.m_dHumidity, 45.0);
    EXPECT_EQ(count(target, CVantoraDoc::LIST_SURFACE), 1);
    EXPECT_EQ(count(target, CVantoraDoc::LIST_REVERB), 1);
    EXPECT_EQ(count(source, CVantoraDoc::LIST_SURFACE), 1);
    EXPECT_EQ(m_app->Workspace().m_CopyReportInfo.m_sClient, QStringLiteral("copied before"));
    EXPECT_TRUE(m_app->Workspace().m_CopyList.IsEmpty());

    // A result node retitles only what it copies.
    CVantoraDoc& multiplot = newProject(StoredOf(CVantoraDoc::STANDARD_MULTIPLOT), 1);
    source.m_Calc.m_dLWA = 93.0;
    ASSERT_TRUE(drag(at(source, {"Results", "Test report"}), table(multiplot, "Multiplot")));
    ASSERT_EQ(multiplot.m_lstMultiplot.GetCount(), 1);
    // The result arrives as a single spectrum named after its project, since "LW" alone would not
    // tell results of several projects apart in a comparison.
    EXPECT_EQ(multiplot.m_lstMultiplot.GetHead().m_Spectrum.GetTitle(), CWorkspaceCopy::ResultTitle(source));
    EXPECT_EQ(source.m_Calc.m_LW.GetTitle(), QStringLiteral("LW"));
}

TEST_F(TreeDragTest, ANodeTheCursorRestsOnOpensAfterTheHoverTime)
{
    CVantoraDoc& source = newProject(1, 1);
    CVantoraDoc& target = newProject(1, 1);
    QTreeWidgetItem* closed = node(target.m_hProjectItem);
    // Closed by hand first, otherwise the expansion awaited below could already be there.
    closed->setExpanded(false);
    // The first interval is the hover time, 30 ms here; the second, for scrolling, is far longer
    // than the wait, so no scroll tick can move the node away from the cursor.
    multiTree().SetTimerIntervals(30, 10000);
    ASSERT_TRUE(multiTree().OnBeginDrag(table(source, "Surface data")));
    multiTree().DragMove(pointOf(closed));
    EXPECT_TRUE(multiTree().IsHoverTimerRunning());
    // No events have run since the move, so the timer is started but cannot have fired yet.
    EXPECT_FALSE(closed->isExpanded());
    EXPECT_TRUE(waitFor([&] { return closed->isExpanded(); }));
    multiTree().EndDrag({});
    EXPECT_FALSE(multiTree().IsHoverTimerRunning());
}

TEST_F(TreeDragTest, TheDragScrollsFasterTheFurtherTheCursorIsBeyondTheEdge)
{
    const struct {
        int d;
        int step;
    } steps[] = {{0, 6}, {5, 6}, {19, 6}, {20, 5}, {45, 4}, {99, 2}, {100, 1}, {120, 1}, {500, 1}};
    // A step is the number of ticks per scrolled line, so smaller is faster. The values fit 6 - d
    // / 20 in whole numbers with a floor of 1: 45 gives 6 - 2 = 4, while 120 would give 0 and is
    // held at 1.
    for (const auto& c : steps)
        EXPECT_EQ(CMultiTree::ScrollStep(c.d), c.step) << c.d;

    for (int i = 0; i < 12; ++i)
        newProject(1, 1);
    CMultiTree& t = multiTree();
    t.expandAll();
    m_pFrame->resize(800, 400);
    // Lets the resize and the new layout take effect, so the scroll bar has its final range before
    // it is read.
    QApplication::processEvents();
    t.SetTimerIntervals(10000, 10000); // the test ticks by hand
    QScrollBar* bar = t.verticalScrollBar();
    // With a smaller range setValue(12) would be cut off and the line counts below would not hold.
    ASSERT_GT(bar->maximum(), 12);

    // 5 pixels inside the top edge: one line every sixth tick.
    bar->setValue(12);
    ASSERT_TRUE(t.OnBeginDrag(node(m_app->GetProjects().first()->m_hProjectItem)));
    t.DragMove(QPoint(5, 5));
    for (int tick = 0; tick < 12; ++tick)
        t.OnScrollTimer();
    // Twelve ticks at six ticks per line make two lines, so 12 becomes 10.
    EXPECT_EQ(bar->value(), 10);
    // The first visible node becomes the target.
    EXPECT_NE(t.DropItem(), nullptr);
    EXPECT_EQ(t.DropItem(), t.DropHilite());
    // 110 pixels above the tree: every tick.
    t.DragMove(QPoint(5, -110));
    // Read after the move, so that only the three ticks are measured. At this distance the step is
    // 1, and three ticks are three lines.
    const int before = bar->value();
    t.OnScrollTimer();
    t.OnScrollTimer();
    t.OnScrollTimer();
    EXPECT_EQ(bar->value(), before - 3);

    // Below the bottom edge it scrolls down.
    t.DragMove(QPoint(5, t.viewport()->height() + 200));
    const int low = bar->value();
    t.OnScrollTimer();
    // 200 pixels beyond the edge is again one line per tick. The bar stands well above its end
    // here, so the range cannot swallow the step.
    EXPECT_EQ(bar->value(), low + 1);
    t.EndDrag({});
}

TEST_F(TreeDragTest, FilesDroppedOnATableAreImportedIntoIt)
{
    CVantoraDoc& doc = newProject(1, 1);
    const QString file = saveRec(vt::importtest::levelRecFile({1}), QStringLiteral("drop/a.qzk"));
    QMimeData files;
    files.setUrls({QUrl::fromLocalFile(file)});
    EXPECT_TRUE(dropOn(table(doc, "Background noise"), files));
    EXPECT_EQ(count(doc, CVantoraDoc::LIST_BACKGROUND), 1);
    // The import also selects the table that received the file.
    EXPECT_EQ(bar().GetSelectedItemValue(), CVantoraDoc::LIST_BACKGROUND);

    // A folder holding the analyser project in lower case hands over only that file.
    QDir().mkpath(Path(QStringLiteral("folder")));
    const QString project = saveRec(vt::importtest::levelRecFile({1}, 66.0), QStringLiteral("folder/qel-586.qzr"));
    saveRec(vt::importtest::levelRecFile({1}, 70.0), QStringLiteral("folder/b.qzk"));
    QMimeData folder;
    folder.setUrls({QUrl::fromLocalFile(Path(QStringLiteral("folder")))});
    EXPECT_TRUE(dropOn(table(doc, "Surface data"), folder));
    const QList<QPowerData> surface = measurements(doc, CVantoraDoc::LIST_SURFACE);
    // Two recordings lie in the folder, but one entry arrives; its title is the file name and so
    // shows which of them was chosen.
    ASSERT_EQ(surface.size(), 1);
    EXPECT_EQ(surface[0].m_Spectrum.GetTitle(), QStringLiteral("qel-586.qzr"));
}

TEST_F(TreeDragTest, DropsWithoutAFileListOrOnNodesThatTakeNoFilesAreRefused)
{
    CVantoraDoc& doc = newProject(1, 1);
    doc.AddMeasurement(levelSet(CMeasSetup::MODE_SURFACE, 80.0), false);
    const QString file = saveRec(vt::importtest::levelRecFile({1}), QStringLiteral("drop/a.qzk"));
    // Files on the clipboard are not what the user dropped.
    auto* onClipboard = new QMimeData;
    onClipboard->setUrls({QUrl::fromLocalFile(file)});
    // The clipboard takes ownership of the mime data, which is why it is created with new, unlike
    // the drop data on the stack.
    QApplication::clipboard()->setMimeData(onClipboard);

    QMimeData text;
    // The path is the same as on the clipboard, but as plain text. Only a list of URLs counts as
    // dropped files.
    text.setText(file);
    EXPECT_FALSE(dropOn(table(doc, "Background noise"), text));
    // Called without a preceding drag over the tree: the drop itself has to check the data too.
    EXPECT_FALSE(bar().GetTree()->DropTarget().OnDrop(&text));
    EXPECT_EQ(count(doc, CVantoraDoc::LIST_BACKGROUND), 0);

    QMimeData files;
    files.setUrls({QUrl::fromLocalFile(file)});
    // "Results" and the test report accept a dragged measurement, but not files, so the two kinds
    // of drop follow different rules.
    for (QTreeWidgetItem* item : {tree().topLevelItem(0), at(doc, {"Results"}), at(doc, {"Results", "Test report"}),
                                  measurementNode(doc, CVantoraDoc::LIST_SURFACE, 1)}) {
        // Starts as true, so that the false expected below must have come from dropOn.
        bool bOver = true;
        dropOn(item, files, &bOver);
        EXPECT_FALSE(bOver) << item->text(0).toStdString();
        // A refused node must not stay highlighted after the drop.
        EXPECT_EQ(bar().GetTree()->DropHilite(), nullptr);
    }
    EXPECT_EQ(count(doc, CVantoraDoc::LIST_SURFACE), 1);
}

} // namespace
} // namespace vt::frametest
