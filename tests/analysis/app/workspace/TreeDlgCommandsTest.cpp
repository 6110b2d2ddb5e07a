// The commands of the workspace tree bar: which node enables which command, opening
// windows and graphs, the import and the project's own commands, the context menu.
#include <QMenu>

#include <typeinfo>

#include "analysis/app/shell/frames/CChildFrame.h"
#include "analysis/app/shell/desktop/CQtFileDialogs.h"
#include "analysis/app/workspace/CTreeDlgStrings.h"
#include "platform/framework/strings/CStringTable.h"
#include "platform/grid/CUGCtrl.h" // before CResultView.h, whose getters need it
#include "analysis/reports/results/CResultView.h"
#include "analysis/reports/tableview/CTabView.h"
#include "platform/meastool/CMeasListFile.h"
#include "platform/meastool/IGraphWindows.h"
#include "platform/meastool/QMeasCtrlData.h"
#include "tests/analysis/app/MainFrameFixture.h"

namespace vt::frametest {
namespace {

using vt::doctest::levelSet;

// Runs the tree bar's commands through the main frame and checks what comes out: windows, prompts,
// file dialog requests, menu items or graph calls. A test builds projects with newProject, fills
// them with measurements or an import, selects a node and then fires a command by its id, a key, a
// double-click or a menu action. The selection decides what a command acts on, so select comes
// before the command. Graph calls end in RecordingGraph, which the fixture installs after the
// frame is set up and takes out before the frame is torn down, so no graph window is needed.
class RecordingGraph : public IGraphWindows {
public:
    // One entry per call of either method, in call order, so a test can tell by index which
    // command led to which graph.
    struct Shown {
        QString title;
        int lower;
        int upper;
        int curves;
        bool measurement;
    };
    // Counts as one curve whatever the data holds; the power data itself is not kept.
    void ShowPowerData(const QPowerData&, const QString& title, int lower, int upper, bool bMeasurement) override
    {
        m_shown.append({title, lower, upper, 1, bMeasurement});
    }
    // The interface passes no measurement flag for a set of spectra, so the entry says false, and
    // the curve count is the size of the list.
    void ShowSpectra(const QString& title, int lower, int upper, const QList<QSpectrum>& spectra) override
    {
        m_shown.append({title, lower, upper, int(spectra.size()), false});
    }
    QList<Shown> m_shown;
};

class TreeDlgCommandsTest : public FrameTest {
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        // SetGraphWindows hands back what was installed before, and TearDown needs that to undo
        // the change.
        m_prevGraph = SetGraphWindows(&m_graph);
    }
    void TearDown() override
    {
        // The program-wide pointer must leave m_graph before this fixture is destroyed, or later
        // code would call a dead object.
        SetGraphWindows(m_prevGraph);
        FrameTest::TearDown();
    }
    QList<CChildFrame*> frames() const
    {
        // subWindowList gives the windows in the order of their creation by default, so
        // frames()[0] is the first one opened even after another becomes active. A subwindow that
        // is not a CChildFrame would appear as a null entry.
        QList<CChildFrame*> list;
        for (QMdiSubWindow* w : m_pFrame->GetMdiArea()->subWindowList())
            list.append(qobject_cast<CChildFrame*>(w));
        return list;
    }

    RecordingGraph m_graph;
    IGraphWindows* m_prevGraph = nullptr;
};

TEST_F(TreeDlgCommandsTest, EachNodeEnablesItsCommands)
{
    CVantoraDoc& doc = newProject();
    doc.AddMeasurement(levelSet(CMeasSetup::MODE_SURFACE, 80.0), false);
    // Standard 20 is the comparison project: its measurements go to "Multiplot", which has no
    // "Average" node, so both kinds of tree are covered.
    CVantoraDoc& multi = newProject(20, 1);
    multi.AddMeasurement(levelSet(CMeasSetup::MODE_SURFACE, 80.0), false);

    // The position here is the position in each states string. "01001111" for "Surface data"
    // reads: no delete, properties yes, no open, no rename, then import, frequency range and both
    // exports enabled.
    const UINT ids[] = {ID_DELETE_MEASUREMENT, ID_PROPERTIES, ID_OPEN_WINDOW, ID_RENAME,
                        ID_FILE_IMPORT, ID_FREQ_RANGE, ID_FILE_EXPORT, ID_FILE_EXPORT_ALL};
    // A null doc picks the root, and the path "." picks the project node itself, because at()
    // starts its search below that node.
    const struct {
        const CVantoraDoc* doc;
        QStringList path; // empty: the root
        const char* states; // 1 enabled, in the order of ids
    } cases[] = {
        {nullptr, {}, "00000000"},
        {&doc, {"."}, "11011111"},
        {&doc, {"Results"}, "00000111"},
        {&doc, {"Results", "Test report"}, "00100111"},
        {&doc, {"Measurement data"}, "00001111"},
        {&doc, {"Measurement data", "Surface data"}, "01001111"},
        {&doc, {"Measurement data", "Surface data", "Average"}, "01100111"},
        {&doc, {"Measurement data", "Surface data", "M 80"}, "11110111"},
        {&multi, {"."}, "10010100"},
        {&multi, {"Measurement data", "Multiplot"}, "00000100"},
        {&multi, {"Measurement data", "Multiplot", "M 80"}, "10110100"},
    };
    for (const auto& c : cases) {
        QTreeWidgetItem* item = !c.doc ? tree().topLevelItem(0)
                                : c.path == QStringList{"."} ? node(c.doc->m_hProjectItem)
                                                              : at(*c.doc, c.path);
        select(item);
        // All eight states are gathered into one string, so a failure shows the node's whole
        // pattern and not just the first wrong command.
        QString states;
        for (UINT nID : ids)
            states += enabled(nID) ? QLatin1Char('1') : QLatin1Char('0');
        EXPECT_EQ(states, QString::fromLatin1(c.states)) << item->text(0).toStdString();
    }
}

TEST_F(TreeDlgCommandsTest, OpenBringsUpTheWindowOfTheNode)
{
    CVantoraDoc& doc = newProject();
    doc.AddMeasurement(levelSet(CMeasSetup::MODE_SURFACE, 80.0), false);

    select(at(doc, {"Results", "Result table"}));
    m_pFrame->ExecuteCommand(ID_OPEN_WINDOW);
    ASSERT_EQ(frames().size(), 1);
    // The cast checks the class of the view; the control id below then tells the result table from
    // the K1, K2 and DI tables, which use the same class.
    auto* result = dynamic_cast<CResultView*>(frames()[0]->GetView());
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->GetControlId(), CVantoraDoc::VIEW_RESULT);
    EXPECT_TRUE(bar().m_bTreeHasFocus); // the command gives the focus back

    // A measurement opens the table of its list, Enter as well as a double-click.
    select(at(doc, {"Measurement data", "Surface data", "M 80"}));
    key(&tree(), Qt::Key_Return);
    ASSERT_EQ(frames().size(), 2);
    auto* table = dynamic_cast<CTabView*>(frames()[1]->GetView());
    ASSERT_NE(table, nullptr);
    // A list's table uses the list id as its control id, where the result window uses a VIEW_ id.
    EXPECT_EQ(table->GetControlId(), UINT(CVantoraDoc::LIST_SURFACE));
    // Pending window events are delivered before the active frame is read.
    QApplication::processEvents();
    EXPECT_EQ(m_pFrame->GetActiveFrame(), frames()[1]);

    // A window that is open is brought up again, not opened twice.
    bar().OnDblClkTree(at(doc, {"Results", "Result table"}));
    QApplication::processEvents();
    EXPECT_EQ(frames().size(), 2);
    // Creation order still puts the result window first, so the active frame changed while the
    // list did not.
    EXPECT_EQ(m_pFrame->GetActiveFrame(), frames()[0]);
    // Folders only fold.
    select(at(doc, {"Measurement data"}));
    key(&tree(), Qt::Key_Return);
    m_pFrame->ExecuteCommand(ID_OPEN_WINDOW);
    EXPECT_EQ(frames().size(), 2);
}

TEST_F(TreeDlgCommandsTest, EveryWindowNodeOpensItsView)
{
    CVantoraDoc& doc = newProject(1, 1);
    CVantoraDoc& multi = newProject(20, 1);
    // The "M 80" node of the last case exists only through this measurement.
    multi.AddMeasurement(levelSet(CMeasSetup::MODE_SURFACE, 80.0), false);
    // "Result chart" of a comparison project and "Test report" of the others are expected to be
    // the same view class with the same id.
    const struct {
        CVantoraDoc* doc;
        QStringList path;
        const char* viewClass;
        UINT nId;
    } cases[] = {
        {&doc, {"Results", "Test report"}, "CReportView", CVantoraDoc::VIEW_TESTREPORT},
        {&doc, {"Results", "K1 - Background noise correction table"}, "CResultView", CVantoraDoc::VIEW_K1},
        {&doc, {"Results", "K2 - Environmental correction table"}, "CResultView", CVantoraDoc::VIEW_K2},
        {&doc, {"Results", "DI* - Apparent Directivity index table"}, "CResultView", CVantoraDoc::VIEW_DI},
        {&doc, {"Measurement data", "Workstation", "Average"}, "CTabView", CVantoraDoc::LIST_WORKSTATION},
        {&multi, {"Results", "Result chart"}, "CReportView", CVantoraDoc::VIEW_TESTREPORT},
        {&multi, {"Measurement data", "Multiplot", "M 80"}, "CMultiplotTabView", CVantoraDoc::LIST_MULTIPLOT},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.join('/').toStdString());
        const int before = windowCount();
        bar().OnDblClkTree(at(*c.doc, c.path));
        // Exactly one new window per case; it has to be new for frames().last() below to be the
        // window of this node.
        ASSERT_EQ(windowCount(), before + 1);
        QWidget* view = frames().last()->GetViewWidget();
        ASSERT_NE(view, nullptr);
        // typeid on the dereferenced pointer gives the class of the actual object, but the text of
        // name() depends on the compiler and may carry a prefix, hence the comparison of the end
        // only. "CMultiplotTabView" does not end with "CTabView", so the two table classes stay
        // apart.
        const QString name = QString::fromLatin1(typeid(*view).name());
        EXPECT_TRUE(name.endsWith(QString::fromLatin1(c.viewClass))) << name.toStdString();
        // The widget pointer has no control id of its own; the interface is looked up on the
        // object at run time.
        auto* window = dynamic_cast<IViewWindow*>(view);
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->GetControlId(), c.nId);
        EXPECT_EQ(frames().last()->GetView()->GetDocument(), c.doc);
    }
}

TEST_F(TreeDlgCommandsTest, PropertiesShowsTheGraphOfAMeasurementOrAList)
{
    CVantoraDoc& doc = newProject();
    doc.AddMeasurement(levelSet(CMeasSetup::MODE_SURFACE, 80.0), false);
    doc.AddMeasurement(levelSet(CMeasSetup::MODE_SURFACE, 82.0), false);
    const QString title = QStringLiteral("Project%1 - Surface data").arg(doc.m_nProjectNo);
    const int lower = doc.m_ReportInfo.m_nLowerFreq;
    const int upper = doc.m_ReportInfo.m_nUpperFreq;

    // The order fixes the indexes checked below: "Average" is entry 0, "M 82" entry 1, and the
    // whole list follows as entry 2.
    for (const QString& name : {QStringLiteral("Average"), QStringLiteral("M 82")}) {
        select(at(doc, {"Measurement data", "Surface data", name}));
        m_pFrame->ExecuteCommand(ID_PROPERTIES);
    }
    select(at(doc, {"Measurement data", "Surface data"}));
    m_pFrame->ExecuteCommand(ID_PROPERTIES);
    // The project node enables the command but has no list to show.
    select(node(doc.m_hProjectItem));
    m_pFrame->ExecuteCommand(ID_PROPERTIES);

    // Four commands ran but only three graphs are recorded, since the project node added none.
    ASSERT_EQ(m_graph.m_shown.size(), 3);
    EXPECT_EQ(m_graph.m_shown[0].title, title);
    EXPECT_FALSE(m_graph.m_shown[0].measurement);
    EXPECT_TRUE(m_graph.m_shown[1].measurement);
    // The list holds its "Average" as well as the two measurements, which makes three curves.
    EXPECT_EQ(m_graph.m_shown[2].curves, 3);
    EXPECT_EQ(m_graph.m_shown[2].lower, lower);
    EXPECT_EQ(m_graph.m_shown[2].upper, upper);
}

TEST_F(TreeDlgCommandsTest, ImportAsksForFilesAndHandsThemToTheImport)
{
    CVantoraDoc& doc = newProject();
    RecordingView view;
    doc.AddView(&view);
    // The extension is none of those in the import filter, so the import has to report the file
    // instead of reading it.
    const QString file = Path(QStringLiteral("notes.txt"));
    ASSERT_TRUE(writeAll(file, "x"));
    // Only one answer is queued. The second import below finds none left, and the dialog then
    // counts as cancelled.
    m_dialogs.m_answers << file;

    select(at(doc, {"Measurement data", "Surface data"}));
    m_pFrame->ExecuteCommand(ID_FILE_IMPORT);
    ASSERT_EQ(m_dialogs.m_requests.size(), 1);
    EXPECT_EQ(m_dialogs.m_requests[0].m_sTitle, QStringLiteral("Import Measurement Data"));
    EXPECT_TRUE(m_dialogs.m_requests[0].m_sFilter.startsWith(
        QStringLiteral("Quellmark Files (.qzk;.qzr;.sdf;.mqd;.vqa)|*.qzk;*.qzr;*.sdf;*.mqd;*.vqa|")));
    ASSERT_EQ(m_prompt->Texts().size(), 1);
    EXPECT_EQ(m_prompt->Texts()[0], QStringLiteral("Unknown file extension.\n") + file);
    // The selected project is recalculated once at the end.
    EXPECT_EQ(view.m_hints, QList<int>{0});

    // A cancelled dialog imports nothing.
    m_pFrame->ExecuteCommand(ID_FILE_IMPORT);
    EXPECT_EQ(m_prompt->Texts().size(), 1);
    // The view is a local object, so the project must let go of it before the test ends.
    doc.RemoveView(&view);
}

TEST_F(TreeDlgCommandsTest, AnImportedDocumentShowsItsDataSetsInFileOrderAsNodesThatRename)
{
    CVantoraDoc& doc = newProject();
    // Surface and background data sets in turn, channel 1 each.
    CMeasListFile::Contents contents;
    for (int i = 0; i < 6; ++i) {
        QMeasCtrlData d;
        CMeasSetup setup;
        // Even numbers become surface data and odd ones background noise: sets 0, 2, 4 and 1, 3, 5
        // land in separate lists, each still in file order.
        setup.SetMeasurementMode(i % 2 ? CMeasSetup::MODE_BACKGROUND : CMeasSetup::MODE_SURFACE);
        setup.SetActivateChannel(1);
        d.SetMeasSetup(setup);
        d.SetTime(QDateTime(QDate(2024, 6, 3), QTime(9, 30, i), Qt::UTC));
        QSpectrum level(QSpectrum::TYPE_LEVEL, 0);
        for (int b = 13; b <= 43; ++b)
            level.InsertSpecLine(b, 60.0 + i, 1, QSpectrum::MS_MEASURED);
        d.SetSpecLeq(level, 1);
        // This title is what the node of the data set shows after the import.
        d.SetSpecTitle(QStringLiteral("Set %1").arg(i), 1);
        contents.dataSets.append(d);
        // slotUsed runs parallel to dataSets and gets one entry for each data set.
        contents.slotUsed.append(true);
    }
    const QString file = Path(QStringLiteral("Pump.mqd"));
    CMeasListFile::Write(file, CMeasListFile::kindDocument, contents);
    m_dialogs.m_answers << file;
    select(at(doc, {"Measurement data", "Surface data"}));
    m_pFrame->ExecuteCommand(ID_FILE_IMPORT);
    EXPECT_TRUE(m_prompt->Texts().isEmpty()) << m_prompt->Texts().join('\n').toStdString();

    const struct {
        const char* table;
        int listId;
        int image;
        QStringList texts;
    } tables[] = {{"Surface data", CVantoraDoc::LIST_SURFACE, 7, {"Average", "Set 0", "Set 2", "Set 4"}},
                  {"Background noise", CVantoraDoc::LIST_BACKGROUND, 19, {"Average", "Set 1", "Set 3", "Set 5"}}};
    for (const auto& t : tables) {
        SCOPED_TRACE(t.table);
        QTreeWidgetItem* table = at(doc, {"Measurement data", t.table});
        ASSERT_EQ(texts(table), t.texts);
        EXPECT_TRUE(table->isExpanded());
        const CPowerDataList& list = *doc.GetList(t.listId);
        // Starts at 1 because child 0 is the "Average".
        for (int i = 1; i < table->childCount(); ++i) {
            QTreeWidgetItem* item = table->child(i);
            EXPECT_EQ(CMultiTree::KindOf(item), NODE_MEASUREMENT);
            // The child's index in the tree is also its index in the list, and the node's value is
            // the list position found with it. Renaming and deleting rely on that link.
            EXPECT_EQ(CMultiTree::ValueOf(item), list.FindIndex(i));
            EXPECT_EQ(CMultiTree::ImageOf(item), t.image);
            EXPECT_EQ(bar().GetDocument(CMultiTree::ToHandle(item)), &doc);
            EXPECT_TRUE(item->flags() & Qt::ItemIsEditable);
        }
    }
    // The node of a data set deleted from the tree goes with it.
    QTreeWidgetItem* set2 = at(doc, {"Measurement data", "Surface data", "Set 2"});
    select(set2);
    m_pFrame->ExecuteCommand(ID_DELETE_MEASUREMENT);
    EXPECT_EQ(texts(at(doc, {"Measurement data", "Surface data"})), (QStringList{"Average", "Set 0", "Set 4"}));
    // "Average", "Set 0" and "Set 4" remain, so the list and the tree lost the same entry.
    EXPECT_EQ(doc.GetList(CVantoraDoc::LIST_SURFACE)->GetCount(), 3);
}

TEST_F(TreeDlgCommandsTest, TheImportFilterShowsEveryKindOfFile)
{
    // LoadString below can find the filter text only once the strings are registered.
    CTreeDlgStrings::Register();
    // Each label and pattern pair becomes one Qt filter: pairs are joined with ";;", the
    // semicolons between patterns become blanks, and the closing bar adds no empty filter. The
    // first label does not name its patterns with their asterisks, so they are added in brackets.
    EXPECT_EQ(CQtFileDialogs::ToQtFilter(LoadString(CTreeDlgStrings::IDS_IMPORT_FILTER)),
              QStringLiteral("Quellmark Files (.qzk;.qzr;.sdf;.mqd;.vqa) (*.qzk *.qzr *.sdf *.mqd *.vqa);;"
                             "All Files (*.*)"));
    // These labels already end with their pattern in brackets, so it is not added a second time.
    EXPECT_EQ(CQtFileDialogs::ToQtFilter(QStringLiteral("Vantora Files (*.vqa)|*.vqa|All Files (*.*)|*.*|")),
              QStringLiteral("Vantora Files (*.vqa);;All Files (*.*)"));
}

TEST_F(TreeDlgCommandsTest, ExportAndFrequencyRangeGoToTheSelectedProject)
{
    CVantoraDoc& p1 = newProject();
    // A second, newer project makes sure the command follows the selection and not the project
    // added last.
    newProject();
    select(at(p1, {"Results"}));
    // The export asks where to save, the dialog is cancelled.
    m_pFrame->ExecuteCommand(ID_FILE_EXPORT);
    ASSERT_EQ(m_dialogs.m_requests.size(), 1);
    EXPECT_TRUE(m_dialogs.m_requests[0].m_sFileName.contains(p1.m_sProjectName)) << m_dialogs.m_requests[0].m_sFileName.toStdString();

    // Without a frequency-range dialog nothing changes.
    const int lower = p1.m_ReportInfo.m_nLowerFreq;
    m_pFrame->ExecuteCommand(ID_FREQ_RANGE);
    EXPECT_EQ(p1.m_ReportInfo.m_nLowerFreq, lower);
}

TEST_F(TreeDlgCommandsTest, TheContextMenuShowsTheTreeCommandsForTheNode)
{
    CVantoraDoc& doc = newProject();
    doc.AddMeasurement(levelSet(CMeasSetup::MODE_SURFACE, 80.0), false);
    select(at(doc, {"Measurement data", "Surface data", "M 80"}));
    std::unique_ptr<QMenu> menu = bar().BuildContextMenu();
    QStringList items;
    // Each item ends with '+' if enabled and '.' if disabled, and a separator is a lone "-".
    // "&Import...." is therefore the text "&Import..." of a disabled item.
    for (QAction* a : menu->actions())
        items.append(a->isSeparator() ? QStringLiteral("-")
                                      : a->text() + QLatin1Char(a->isEnabled() ? '+' : '.'));
    EXPECT_EQ(items, (QStringList{"&Copy\tCtrl+C.", "&Paste\tCtrl+V.", "&Delete Measurement\tDel+", "-", "&Open+",
                                  "&Rename+", "Proper&ties\tAlt+Enter+", "-", "&Import....", "&Export...+",
                                  "Export A&ll...+", "-", "&Tree Bar+"}));

    // Choosing an item runs the command on the node.
    m_prompt->QueueAnswer(IDYES);
    // Index 2 is "&Delete Measurement" in the list checked above; a new item in front of it would
    // shift the index.
    menu->actions()[2]->trigger();
    // The list's "Average" is the one entry left.
    EXPECT_EQ(doc.GetList(CVantoraDoc::LIST_SURFACE)->GetCount(), 1);
}

} // namespace
} // namespace vt::frametest
