#include <gtest/gtest.h>

#include "tests/analysis/model/VantoraDocFixture.h"

// A namespace of its own: the test files of one executable compile in batches.
namespace cvantora_doc_test {

using namespace vt::doctest;

namespace {

using POSITION = CVantoraDoc::POSITION;

// Reduces a list to its titles in list order, so that one comparison checks count, order and
// whether the head, titled "Average", comes first.
QStringList titles(const CPowerDataList& list)
{
    QStringList out;
    for (const QPowerData& d : list)
        out << d.m_Spectrum.GetTitle();
    return out;
}

class CVantoraDocTest : public DocTest {};

} // namespace

TEST_F(CVantoraDocTest, NewProjectNamesItAndGivesEveryListItsHead)
{
    m_app.m_settings.m_specCalRefSource.InsertData(30, 91.5);
    // Built by hand instead of through newProject(), because the caption and the tree have to be
    // in place before the call under test.
    m_docs.push_back(std::make_unique<CVantoraDoc>());
    CVantoraDoc& doc = *m_docs.back();
    doc.m_ReportInfo.m_sCaption = QStringLiteral("ISO 3744");
    doc.m_pTree = &m_tree;
    ASSERT_EQ(doc.NewProject(), 0);

    const QString name = QStringLiteral("Project%1").arg(doc.m_nProjectNo);
    EXPECT_EQ(doc.m_sProjectName, name);
    // The name goes in front of the caption that was already there: with project number 7 it
    // becomes "Project7 - ISO 3744".
    EXPECT_EQ(doc.m_ReportInfo.m_sCaption, name + QStringLiteral(" - ISO 3744"));
    EXPECT_EQ(doc.m_Calc.m_pDoc, &doc);
    EXPECT_EQ(doc.m_Calc.m_LWRss.GetSpecLine(30), 91.5);
    EXPECT_EQ(m_tree.m_nAddProject, 1);
    EXPECT_EQ(doc.m_hSurfaceItem, FakeTree::node(122));

    // List 127 is left out on purpose. It holds the multiplot curves and starts empty, as checked
    // after the loop.
    for (int id = 122; id <= 126; ++id) {
        SCOPED_TRACE(id);
        const CPowerDataList& list = *doc.GetList(id);
        ASSERT_EQ(list.GetCount(), 1);
        EXPECT_EQ(list.GetHead().m_Spectrum.GetTitle(), QStringLiteral("Average"));
        EXPECT_TRUE(list.GetHead().m_Spectrum.IsEmpty());
        // The heads of 123, 125 and 126 carry mode 7 as well, although measurements of modes 8, 5
        // and 9 are sorted there. A head's mode therefore doesn't tell which list it belongs to;
        // just the reverberation list 124 differs, in mode and in spectrum type.
        EXPECT_EQ(list.GetHead().m_MeasSetup.GetMeasurementMode(), id == 124 ? 3 : 7);
        EXPECT_EQ(list.GetHead().m_Spectrum.GetType(), id == 124 ? 1 : 0);
    }
    EXPECT_TRUE(doc.m_lstMultiplot.IsEmpty());

    // A named project keeps name and caption.
    doc.NewProject();
    // The second call must see that the project already has a name. Otherwise the prefix would be
    // put in front again and the caption would read "Project7 - Project7 - ISO 3744".
    EXPECT_EQ(doc.m_sProjectName, name);
    EXPECT_EQ(doc.m_ReportInfo.m_sCaption, name + QStringLiteral(" - ISO 3744"));
}

TEST_F(CVantoraDocTest, NewMultiplotProjectTakesTheApplicationsGraphDefaults)
{
    // Each setting gets a value of its own, so that two fields copied crosswise, such as range and
    // maximum, would show up.
    m_app.m_settings.m_dMultiplotRange = 40.0;
    m_app.m_settings.m_dMultiplotMax = 90.0;
    m_app.m_settings.m_nMultiplotGraphType = 2;
    m_app.m_settings.m_bMultiplotAutoScale = false;
    m_app.m_settings.m_sGraphTitle = QStringLiteral("Compare");
    m_app.m_settings.m_sAxisTitle = QStringLiteral("Lp");
    CVantoraDoc& doc = newProject(StoredOf(CVantoraDoc::STANDARD_MULTIPLOT));
    EXPECT_EQ(doc.m_dRange, 40.0);
    EXPECT_EQ(doc.m_dMax, 90.0);
    EXPECT_EQ(doc.m_nGraphType, 2);
    EXPECT_FALSE(doc.m_bAutoScale);
    // A multiplot project has no fields of its own for these texts: the graph title is kept in the
    // report's method title and the axis title in its quantity.
    EXPECT_EQ(doc.m_ReportInfo.m_sMethodTitle, QStringLiteral("Compare"));
    EXPECT_EQ(doc.m_ReportInfo.m_sQuantity, QStringLiteral("Lp"));
}

TEST_F(CVantoraDocTest, AddMeasurementSortsDataSetsByModeAndDescription)
{
    // One data set and the list it must land in. The mode picks the list, and the description must
    // fit it: the cases for modes 7, 8, 5 and 9 use description 1, while 3 and 4 are accepted with
    // description 3 and refused with 1 or 2.
    struct Case {
        int mode;
        int description;
        int activeChannel;
        int listId; // 0: refused
    };
    const Case cases[] = {
        {7, 1, 1, 122}, {8, 1, 1, 123}, {5, 1, 1, 125}, {9, 1, 1, 126},
        {3, 3, 1, 124}, {4, 3, 1, 124}, {3, 1, 1, 0},   {4, 2, 1, 0},
        {2, 1, 1, 0},   {-999, 1, 1, 0},
        {3, 3, 2, 0}, // channel 2 is active: its description (none) decides
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " description " << c.description);
        // A fresh project for each case keeps the count simple: five heads at the start, so 5
        // after a refusal and 6 after a success.
        CVantoraDoc& doc = newProject();
        // The tree is shared by all cases, so the insertion recorded by the previous one has to go
        // before calls are counted.
        m_tree.m_calls.clear();
        QPowerData d = c.mode == 3 || c.mode == 4 ? reverbSet(1.0) : levelSet(c.mode, 70.0);
        // reverbSet() takes no mode, so it is set here; without this line the cases for mode 4
        // would not be certain to test mode 4.
        d.m_MeasSetup.SetMeasurementMode(c.mode);
        // The description is written for channel 1 whatever channel is active. That is what makes
        // the last case fail: with channel 2 active, the description 3 on channel 1 isn't looked
        // at.
        d.m_MeasSetup.SetDescription(c.description, 1);
        d.m_MeasSetup.SetActivateChannel(c.activeChannel);
        const int result = doc.AddMeasurement(d, false);
        int total = 0;
        for (int id = 122; id <= 127; ++id)
            total += int(doc.GetList(id)->GetCount());
        if (c.listId == 0) {
            EXPECT_EQ(result, CVantoraDoc::ERR_NO_LIST);
            EXPECT_EQ(total, 5);
            EXPECT_TRUE(m_tree.m_calls.isEmpty());
            continue;
        }
        EXPECT_EQ(result, 0);
        EXPECT_EQ(total, 6);
        const CPowerDataList& list = *doc.GetList(c.listId);
        ASSERT_EQ(list.GetCount(), 2);
        ASSERT_EQ(m_tree.m_calls.size(), 1);
        EXPECT_EQ(m_tree.m_calls[0].what, QStringLiteral("insert"));
        EXPECT_EQ(m_tree.m_calls[0].node, FakeTree::node(c.listId));
        EXPECT_EQ(m_tree.m_calls[0].listId, c.listId);
        // New data sets go to the end of the list, and the tree gets the position of that very
        // element, which later calls use to find the node.
        EXPECT_EQ(m_tree.m_calls[0].pos, list.GetTailPosition());
        EXPECT_EQ(m_tree.m_calls[0].text, d.m_Spectrum.GetTitle());
    }
}

TEST_F(CVantoraDocTest, MeasurementsAddedInABatchReachTheTreeAtItsEndOneInsertionAList)
{
    CVantoraDoc& doc = newProject();
    m_tree.m_calls.clear();
    // Flattens a tree call into one string of kind, list id, position and text, so that a whole
    // sequence can be compared at once and a failure prints readably.
    const auto call = [](const QString& what, int id, POSITION pos, const QString& text) {
        return QString("%1 %2 %3 %4").arg(what).arg(id).arg(pos).arg(text);
    };
    const auto calls = [&] {
        QStringList out;
        for (const FakeTree::Call& c : m_tree.m_calls) {
            // Just the batch entries carry both a node and a list id. The "text" and "remove"
            // entries are recorded with list id 0, as the expected strings below show, so this
            // check would fail for them.
            if (c.what.startsWith(QStringLiteral("batch"))) {
                EXPECT_EQ(c.node, FakeTree::node(c.listId));
            }
            out << call(c.what, c.listId, c.pos, c.text);
        }
        return out;
    };
    QStringList expected;
    {
        // While a TreeBatch lives, insertions are held back and handed to the tree when the
        // outermost one is destroyed. The inner block proves that the nesting is counted: its end
        // must not send "M 80" early.
        const CVantoraDoc::TreeBatch outer(doc);
        {
            const CVantoraDoc::TreeBatch inner(doc); // ends inside the outer one: nothing yet
            doc.AddMeasurement(levelSet(7, 80.0), false);
        }
        doc.AddMeasurement(levelSet(5, 40.0), false);
        doc.AddMeasurement(levelSet(7, 81.0), false);
        EXPECT_TRUE(m_tree.m_calls.isEmpty());
        // Only the tree waits. The document's list already has its head and both measurements, so
        // code running inside a batch sees the real contents.
        EXPECT_EQ(doc.m_lstSurface.GetCount(), 3);
    }
    const POSITION m80 = doc.m_lstSurface.FindIndex(1), m81 = doc.m_lstSurface.FindIndex(2);
    const POSITION m40 = doc.m_lstBackground.FindIndex(1);
    // The insertions arrive grouped by list, not in the order of adding. Added were 80 (list 122),
    // 40 (list 125) and 81 (list 122); sent are one batch of 2 for 122 and then one of 1 for 125.
    // Within a list the order of adding is kept.
    EXPECT_EQ(calls(), (QStringList{call("batch of 2", 122, 0, ""), call("batch", 122, m80, "M 80"),
                                    call("batch", 122, m81, "M 81"), call("batch of 1", 125, 0, ""),
                                    call("batch", 125, m40, "M 40")}));

    // A node renamed or removed while a batch lives is in the tree first.
    m_tree.m_calls.clear();
    {
        const CVantoraDoc::TreeBatch batch(doc);
        doc.AddMeasurement(levelSet(7, 82.0), false);
        const POSITION m82 = doc.m_lstSurface.GetTailPosition();
        // The node for "M 82" is still pending here, so there would be nothing to rename.
        // RenameTreeItem has to send the waiting insertions first, and RemoveMeasurement below
        // does the same for "M 83".
        EXPECT_EQ(doc.RenameTreeItem(122, m82, QStringLiteral("Pump")), 0);
        doc.AddMeasurement(levelSet(7, 83.0), false);
        const POSITION m83 = doc.m_lstSurface.GetTailPosition();
        EXPECT_EQ(doc.RemoveMeasurement(122, m83), 0);
        // Compared while the batch is still alive, which shows that the rename and the removal
        // caused the sending and not the end of the block.
        EXPECT_EQ(calls(), (QStringList{call("batch of 1", 122, 0, ""), call("batch", 122, m82, "M 82"),
                                        call("text", 0, m82, "Pump"), call("batch of 1", 122, 0, ""),
                                        call("batch", 122, m83, "M 83"), call("remove", 0, m83, "")}));
    }
    // Still the same six calls after the block: nothing was left waiting, so the end of the batch
    // sends neither a repeated insertion nor an empty batch.
    EXPECT_EQ(m_tree.m_calls.size(), 6);
}

TEST_F(CVantoraDocTest, AddMeasurementKeepsTheDataSetWhenTheTreeHasNoNodeForIt)
{
    // The tree has no node for list 125. The tree is just a display of the lists, so the data set
    // must be stored and 0 returned all the same.
    m_tree.m_missing = {125};
    CVantoraDoc& doc = newProject();
    EXPECT_EQ(doc.AddMeasurement(levelSet(5, 40.0), false), 0);
    EXPECT_EQ(doc.m_lstBackground.GetCount(), 2);
    EXPECT_TRUE(m_tree.m_calls.isEmpty());

    // And without any workspace tree.
    doc.m_pTree = nullptr;
    EXPECT_EQ(doc.AddMeasurement(levelSet(7, 80.0), false), 0);
    EXPECT_EQ(doc.m_lstSurface.GetCount(), 2);
}

TEST_F(CVantoraDocTest, AddMeasurementToAListWithoutHeadPutsAHeadInFront)
{
    CVantoraDoc doc; // never made a new project: its lists are empty
    ASSERT_EQ(doc.AddMeasurement(levelSet(7, 80.0), false), 0);
    ASSERT_EQ(doc.AddMeasurement(reverbSet(1.5), false), 0);
    // The first data set brings its own head along. The other methods rely on element 0 being the
    // average, so a measurement must not end up there.
    ASSERT_EQ(titles(doc.m_lstSurface), QStringList({"Average", "M 80"}));
    EXPECT_EQ(doc.m_lstReverb.GetHead().m_Spectrum.GetType(), QSpectrum::TYPE_REVERB);

    // Recalc writes the average into the head. Without a head in front, "M 80" would be element 0
    // and be overwritten. With a single measurement the average equals it, hence 80.0 in both
    // places.
    doc.Recalc(0);
    // The averaging wrote the head, not the measurement.
    EXPECT_EQ(titles(doc.m_lstSurface), QStringList({"Average", "M 80"}));
    EXPECT_EQ(doc.m_lstSurface.GetAt(doc.m_lstSurface.FindIndex(1)).m_Spectrum.GetSpecLine(30), 80.0);
    EXPECT_EQ(doc.m_lstSurface.GetHead().m_Spectrum.GetSpecLine(30), 80.0);
}

TEST_F(CVantoraDocTest, DuplicatesAreTheSameTimeOnTheSameChannel)
{
    CVantoraDoc& doc = newProject();
    QPowerData first = levelSet(7, 80.0);
    ASSERT_EQ(doc.AddMeasurement(first, true), 0);
    // A duplicate is skipped but still answered with 0, so a caller can't tell from the result
    // whether the data set was added; only the count shows it.
    EXPECT_EQ(doc.AddMeasurement(first, true), 0);
    EXPECT_EQ(doc.m_lstSurface.GetCount(), 2);

    QPowerData otherChannel = first;
    otherChannel.m_MeasSetup.SetActivateChannel(2);
    // Channel 2 needs a description of its own once it is active. Without it the data set would be
    // refused for its description and the test would say nothing about duplicates.
    otherChannel.m_MeasSetup.SetDescription(1, 2);
    EXPECT_EQ(doc.AddMeasurement(otherChannel, true), 0);
    EXPECT_EQ(doc.m_lstSurface.GetCount(), 3);

    // The head's time never makes a duplicate.
    QPowerData sameAsHead = levelSet(7, 81.0);
    // Time and channel of the head are both made equal to the new data set's, so that it can only
    // be accepted if the search for duplicates leaves out the head.
    doc.m_lstSurface.GetHead().m_Time = sameAsHead.m_Time;
    doc.m_lstSurface.GetHead().m_MeasSetup.SetActivateChannel(1);
    EXPECT_EQ(doc.AddMeasurement(sameAsHead, true), 0);
    EXPECT_EQ(doc.m_lstSurface.GetCount(), 4);

    // Without the check the same measurement goes in twice.
    EXPECT_EQ(doc.AddMeasurement(first, false), 0);
    EXPECT_EQ(doc.m_lstSurface.GetCount(), 5);
}

TEST_F(CVantoraDocTest, MultiplotTakesTenCurvesWithTheApplicationsLineSettings)
{
    for (int i = 0; i < 10; ++i) {
        // Colour, style and width follow different patterns, so a mixed-up field or index is
        // noticed: curve 7 must get colour 107, style 3 and width 2.
        m_app.m_settings.m_aLineColor[i] = 100 + i;
        m_app.m_settings.m_aLineStyle[i] = i % 4;
        m_app.m_settings.m_aLineSize[i] = 1 + i % 3;
    }
    CVantoraDoc& doc = newProject(StoredOf(CVantoraDoc::STANDARD_MULTIPLOT));
    for (int i = 0; i < 10; ++i) {
        QPowerData d = levelSet(i % 2 ? 7 : 5, 60.0 + i); // any mode joins list 127
        // The fourth curve gets mode 2, which the sorting by mode refuses in a standard project.
        // Here it must be accepted, because a multiplot project doesn't sort by mode.
        d.m_MeasSetup.SetMeasurementMode(i == 3 ? 2 : d.m_MeasSetup.GetMeasurementMode());
        ASSERT_EQ(doc.AddMeasurement(d, true), 0) << i;
    }
    // The limit of ten matches the ten line settings. The eleventh curve is refused with the same
    // code as a data set that fits no list.
    EXPECT_EQ(doc.AddMeasurement(levelSet(7, 99.0), false), CVantoraDoc::ERR_NO_LIST);
    ASSERT_EQ(doc.m_lstMultiplot.GetCount(), 10);
    int i = 0;
    for (const QPowerData& c : doc.m_lstMultiplot) {
        EXPECT_EQ(c.m_nLineColor, 100 + i);
        EXPECT_EQ(c.m_nLineStyle, i % 4);
        EXPECT_EQ(c.m_nLineWidth, 1 + i % 3);
        ++i;
    }
    // Just the head: the curves of mode 7 must not have been sorted into the surface list as well.
    EXPECT_EQ(doc.m_lstSurface.GetCount(), 1);
}

TEST_F(CVantoraDocTest, ADataSetOnTheOtherBandScaleIsRefused)
{
    CVantoraDoc& doc = newProject(1, 0);
    EXPECT_EQ(doc.AddMeasurement(levelSet(7, 80.0, {}, 1), false), CVantoraDoc::ERR_NO_LIST);
    EXPECT_EQ(doc.m_lstSurface.GetCount(), 1);
    // The refusal works in both directions: this project takes the scale that the first one
    // refused, and refuses the one the first would take.
    CVantoraDoc& oct = newProject(1, 1);
    EXPECT_EQ(oct.AddMeasurement(levelSet(7, 80.0, {}, 1), false), 0);
    EXPECT_EQ(oct.AddMeasurement(levelSet(7, 80.0, {}, 0), false), CVantoraDoc::ERR_NO_LIST);
}

TEST_F(CVantoraDocTest, RemoveMeasurementRefusesTheHeadAndUnknownElements)
{
    CVantoraDoc& doc = newProject();
    for (double l : {70.0, 75.0, 80.0})
        doc.AddMeasurement(levelSet(7, l), false);
    // The positions are fetched once, before anything is removed, and used to the end of the test.
    // This works because a position stays with its element and isn't an index that shifts.
    const POSITION head = doc.m_lstSurface.GetHeadPosition();
    const POSITION p70 = doc.m_lstSurface.FindIndex(1);
    const POSITION p75 = doc.m_lstSurface.FindIndex(2);
    const POSITION p80 = doc.m_lstSurface.FindIndex(3);
    m_tree.m_calls.clear();
    m_app.m_bModified = false;

    // The refused calls run first, all against the same state, so that the checks after them cover
    // the whole group: no element lost, no call to the tree, and the project not marked as
    // modified.
    EXPECT_EQ(doc.RemoveMeasurement(122, head), CVantoraDoc::ERR_HEAD);
    // 121 and 128 are the ids next to the valid range of 122 to 127.
    EXPECT_EQ(doc.RemoveMeasurement(121, p70), CVantoraDoc::ERR_NO_LIST);
    EXPECT_EQ(doc.RemoveMeasurement(128, p70), CVantoraDoc::ERR_NO_LIST);
    EXPECT_EQ(doc.RemoveMeasurement(125, p70), CVantoraDoc::ERR_NO_ELEMENT); // of another list
    EXPECT_EQ(doc.RemoveMeasurement(122, 0), CVantoraDoc::ERR_NO_ELEMENT);
    EXPECT_EQ(doc.m_lstSurface.GetCount(), 4);
    EXPECT_TRUE(m_tree.m_calls.isEmpty());
    EXPECT_FALSE(m_app.m_bModified);

    // Removing one leaves the others where the tree's nodes point.
    ASSERT_EQ(doc.RemoveMeasurement(122, p75), 0);
    EXPECT_TRUE(m_app.m_bModified);
    ASSERT_EQ(m_tree.m_calls.size(), 1);
    EXPECT_EQ(m_tree.m_calls[0].what, QStringLiteral("remove"));
    EXPECT_EQ(m_tree.m_calls[0].node, FakeTree::node(122));
    EXPECT_EQ(m_tree.m_calls[0].pos, p75);
    EXPECT_EQ(doc.m_lstSurface.GetAt(p70).m_Spectrum.GetTitle(), QStringLiteral("M 70"));
    EXPECT_EQ(doc.m_lstSurface.GetAt(p80).m_Spectrum.GetTitle(), QStringLiteral("M 80"));
    // A position whose element has been removed is reported as unknown. It must be looked up in
    // the list before use, not followed blindly.
    EXPECT_EQ(doc.RemoveMeasurement(122, p75), CVantoraDoc::ERR_NO_ELEMENT); // gone

    EXPECT_EQ(doc.RemoveMeasurement(122, p70), 0);
    EXPECT_EQ(doc.RemoveMeasurement(122, p80), 0);
    EXPECT_EQ(titles(doc.m_lstSurface), QStringList({"Average"}));
}

TEST_F(CVantoraDocTest, MultiplotCurvesHaveNoHeadAndAllCanBeRemoved)
{
    CVantoraDoc& doc = newProject(StoredOf(CVantoraDoc::STANDARD_MULTIPLOT));
    doc.AddMeasurement(levelSet(7, 70.0), false);
    doc.AddMeasurement(levelSet(7, 71.0), false);
    // In list 127 the first element is an ordinary curve, so the rule that protects heads must not
    // apply. Each call fetches the head position anew, as the previous one removed the element
    // there.
    EXPECT_EQ(doc.RemoveMeasurement(127, doc.m_lstMultiplot.GetHeadPosition()), 0);
    EXPECT_EQ(doc.RemoveMeasurement(127, doc.m_lstMultiplot.GetHeadPosition()), 0);
    EXPECT_TRUE(doc.m_lstMultiplot.IsEmpty());
    // An emptied multiplot list must take curves again, and without the head that other lists get
    // when a data set is added to them while empty.
    EXPECT_EQ(doc.AddMeasurement(levelSet(7, 72.0), false), 0);
    EXPECT_EQ(titles(doc.m_lstMultiplot), QStringList({"M 72"}));
    // The heads of the other lists stay.
    EXPECT_EQ(doc.RemoveMeasurement(122, doc.m_lstSurface.GetHeadPosition()), CVantoraDoc::ERR_HEAD);
}

TEST_F(CVantoraDocTest, RenameTreeItemSetsTheNodeText)
{
    CVantoraDoc& doc = newProject();
    doc.AddMeasurement(reverbSet(1.2), false);
    const POSITION pos = doc.m_lstReverb.GetTailPosition();
    m_tree.m_calls.clear();
    m_app.m_bModified = false;
    EXPECT_EQ(doc.RenameTreeItem(124, pos, QStringLiteral("Room A")), 0);
    ASSERT_EQ(m_tree.m_calls.size(), 1);
    EXPECT_EQ(m_tree.m_calls[0].what, QStringLiteral("text"));
    EXPECT_EQ(m_tree.m_calls[0].node, FakeTree::node(124));
    EXPECT_EQ(m_tree.m_calls[0].pos, pos);
    EXPECT_EQ(m_tree.m_calls[0].text, QStringLiteral("Room A"));
    EXPECT_TRUE(m_app.m_bModified);
    EXPECT_EQ(doc.RenameTreeItem(130, pos, QStringLiteral("x")), CVantoraDoc::ERR_NO_LIST);
    // The position is valid, but in list 124. It has to be looked up in the list that was named,
    // otherwise a node of another list would be renamed.
    EXPECT_EQ(doc.RenameTreeItem(122, pos, QStringLiteral("x")), CVantoraDoc::ERR_NO_ELEMENT);
}

TEST_F(CVantoraDocTest, ListIdsOutsideTheSixGiveNoList)
{
    CVantoraDoc& doc = newProject();
    // 510 is accepted by ShowView as a view id, but it names no list.
    for (int id : {0, 121, 128, 510})
        EXPECT_EQ(doc.GetList(id), nullptr) << id;
    EXPECT_EQ(doc.GetList(124), &doc.m_lstReverb);
    EXPECT_EQ(doc.GetList(125), &doc.m_lstBackground);
}

TEST_F(CVantoraDocTest, EveryProjectTakesTheNextNumber)
{
    // The counter belongs to the class and each constructor raises it before taking it: set to 6,
    // it gives 7 and 8. Setting it here makes the test independent of documents created earlier.
    CVantoraDoc::SetProjectCounter(6);
    CVantoraDoc a;
    CVantoraDoc b;
    EXPECT_EQ(a.m_nProjectNo, 7);
    EXPECT_EQ(b.m_nProjectNo, 8);
    EXPECT_EQ(CVantoraDoc::GetProjectCounter(), 8u);
    // The project number becomes the extension, filled with zeros to three digits. Three is a
    // minimum: 1234 is written in full and not cut.
    EXPECT_EQ(CVantoraDoc::MemberFileName(QStringLiteral("/d/Press.vqa"), 7), QStringLiteral("/d/Press.vqa.007"));
    EXPECT_EQ(CVantoraDoc::MemberFileName(QStringLiteral("/d/Press.vqa"), 1234), QStringLiteral("/d/Press.vqa.1234"));
}

TEST_F(CVantoraDocTest, NewDocumentHasAnEmptyWindowTitle)
{
    CVantoraDoc doc;
    doc.SetTitle(QStringLiteral("old"));
    EXPECT_TRUE(doc.OnNewDocument());
    EXPECT_TRUE(doc.GetTitle().isEmpty());
}

TEST_F(CVantoraDocTest, ShowViewBringsAnOpenWindowForward)
{
    CVantoraDoc& doc = newProject();
    FakeView& table = addView(doc, 122);
    FakeView& report = addView(doc, 102);
    report.m_bMinimized = true;

    EXPECT_EQ(doc.ShowView(102, 0, true), 0);
    EXPECT_EQ(report.m_nToTop, 1);
    EXPECT_FALSE(report.m_bMinimized);
    EXPECT_EQ(table.m_nToTop, 0);

    // Asking for an open window with show set to false hides it, even though the call before had
    // brought it to the front.
    doc.ShowView(102, 0, false); // as printing opens it
    EXPECT_FALSE(report.m_bVisible);
    doc.ShowView(122, 122, true);
    EXPECT_EQ(table.m_nToTop, 1);
    // None of the calls may open a second window, since a fitting one was there each time.
    EXPECT_TRUE(m_views.m_opened.isEmpty());
}

TEST_F(CVantoraDocTest, ShowViewOpensTheTemplateOfTheViewId)
{
    struct Case {
        UINT viewId;
        UINT table;
        int standard;
        int tmpl; // -1: nothing opens
    };
    const int none = -1;
    // The table argument counts as well as the view id: 122 opens a table with table 122 and
    // nothing with table 0. View 111 shows nothing here because the project is of standard 1; in a
    // multiplot project it brings up the setup.
    const Case cases[] = {
        {102, 0, 1, IViewRegistry::tmplTestReport},
        {102, 0, 20, IViewRegistry::tmplTestReport},
        {103, 0, 1, IViewRegistry::tmplResult},
        {105, 0, 1, IViewRegistry::tmplResult},
        {106, 0, 1, IViewRegistry::tmplResult},
        {107, 0, 1, IViewRegistry::tmplResult},
        {108, 0, 1, IViewRegistry::tmplResult},
        {122, 122, 1, IViewRegistry::tmplTable},
        {510, 122, 1, IViewRegistry::tmplTable},
        {127, 127, 20, IViewRegistry::tmplMultiplotTable},
        {104, 0, 1, none},
        {122, 0, 1, none},
        {111, 0, 1, none},
        {101, 0, 1, none},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "view " << c.viewId << " table " << c.table);
        m_views.m_opened.clear();
        CVantoraDoc& doc = newProject(c.standard);
        // The result is 0 even for the views that open nothing, so it can't be used to find out
        // whether a window appeared.
        EXPECT_EQ(doc.ShowView(c.viewId, c.table, false), 0);
        if (c.tmpl == none) {
            EXPECT_TRUE(m_views.m_opened.isEmpty());
            EXPECT_TRUE(m_views.m_shown.isEmpty());
            continue;
        }
        ASSERT_EQ(m_views.m_opened.size(), 1);
        EXPECT_EQ(int(m_views.m_opened[0].tmpl), c.tmpl);
        EXPECT_EQ(m_views.m_opened[0].viewId, c.viewId);
        EXPECT_FALSE(m_views.m_opened[0].show);
        EXPECT_EQ(doc.m_nViewId, c.viewId);
        // A second call finds the hidden frame.
        doc.ShowView(c.viewId, c.table, false);
        EXPECT_EQ(m_views.m_opened.size(), 1);
    }
}

TEST_F(CVantoraDocTest, MultiplotSetupShowsTheCurvesAndTakesBackTheChoices)
{
    for (int i = 0; i < 10; ++i)
        m_app.m_settings.m_aLineColor[i] = i;
    CVantoraDoc& doc = newProject(StoredOf(CVantoraDoc::STANDARD_MULTIPLOT));
    doc.AddMeasurement(levelSet(7, 70.0), false);
    doc.AddMeasurement(levelSet(7, 71.0), false);
    // Gives the first curve a colour that differs from the settings, to tell the two sources
    // apart: slot 0 shows the curve's 42, slot 5, which has no curve, the settings' 5.
    doc.m_lstMultiplot.GetHead().m_nLineColor = 42;
    doc.m_ReportInfo.m_sMethodTitle = QStringLiteral("Graph");
    FakeView& view = addView(doc, 102);
    m_app.m_settings.m_nPopupWindow = 0;

    // Cancel changes nothing.
    doc.ShowView(111, 0, true);
    ASSERT_EQ(m_views.m_shown.size(), 1);
    // Refers to an element of m_shown, so it is read only up to the next ShowView call, which may
    // add to that container and move its elements.
    const CMultiplotSetupValues& shown = m_views.m_shown[0];
    EXPECT_EQ(shown.m_aLineColor[0], 42);
    EXPECT_EQ(shown.m_aLineColor[1], 1);
    EXPECT_EQ(shown.m_aLineColor[5], 5);
    EXPECT_EQ(shown.m_aTitle[1], QStringLiteral("M 71"));
    EXPECT_EQ(shown.m_sGraphTitle, QStringLiteral("Graph"));
    EXPECT_EQ(shown.m_pDoc, &doc);
    EXPECT_TRUE(view.m_hints.isEmpty());

    m_views.m_bSetupOk = true;
    // Plays the user's part: it changes the values while the setup is shown, and m_bSetupOk then
    // confirms them.
    m_views.m_edit = [](CMultiplotSetupValues& v) {
        v.m_aLineColor[1] = 7;
        v.m_aLineStyle[1] = 3;
        v.m_dRange = 50.0;
        v.m_dMax = 100.0;
        v.m_sAxisTitle = QStringLiteral("L in dB");
        v.m_bAutoScale = false;
    };
    doc.ShowView(111, 0, true);
    // A confirmed setup is written to three places: line settings to the curves, range and titles
    // to the document, and all of it to the application settings, from which the next multiplot
    // project starts.
    EXPECT_EQ(doc.m_lstMultiplot.GetAt(doc.m_lstMultiplot.FindIndex(1)).m_nLineColor, 7);
    EXPECT_EQ(doc.m_lstMultiplot.GetAt(doc.m_lstMultiplot.FindIndex(1)).m_nLineStyle, 3);
    EXPECT_EQ(doc.m_dRange, 50.0);
    EXPECT_EQ(doc.m_dMax, 100.0);
    EXPECT_FALSE(doc.m_bAutoScale);
    EXPECT_EQ(doc.m_ReportInfo.m_sQuantity, QStringLiteral("L in dB"));
    EXPECT_EQ(m_app.m_settings.m_dMultiplotRange, 50.0);
    EXPECT_EQ(m_app.m_settings.m_aLineColor[1], 7);
    EXPECT_EQ(m_app.m_settings.m_sAxisTitle, QStringLiteral("L in dB"));
    EXPECT_FALSE(m_app.m_settings.m_bMultiplotAutoScale);
    // Exactly one update in the whole test: the cancelled setup sent none and the confirmed one
    // sent a single hint of 0.
    EXPECT_EQ(view.m_hints, QList<int>({0}));
}

TEST_F(CVantoraDocTest, ClosingShowsHiddenFramesMinimised)
{
    CVantoraDoc& doc = newProject();
    FakeView& shown = addView(doc, 122);
    FakeView& hidden = addView(doc, 102);
    hidden.m_bVisible = false;
    // Closing must treat the two frames differently: the hidden one comes back minimised, while
    // the visible one is left as it is.
    doc.OnCloseDocument();
    EXPECT_TRUE(hidden.m_bMinimized);
    EXPECT_FALSE(shown.m_bMinimized);
}

}  // namespace cvantora_doc_test
