// The measurement tree: item texts and groups, the bold group, what Copy and a drag
// collect, the right button, the Delete key.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QAbstractItemModelTester>

#include "control/views/CLeftView.h"
#include "control/shell/MireldaCommands.h"
#include "tests/common/TestSupport.h"
#include "tests/control/MireldaFrameFixture.h"
#include "tests/control/TreeNodes.h"

using namespace mirelda;

// A namespace of its own: the test files of one executable compile in batches.
namespace left_view_test {

namespace {

using LeftViewTest = ct::MireldaFrameFixture;

// Adds data sets to the document of the fixture's frame and reads the tree back through its model,
// by group node and child row. titles() turns collected data sets into their titles, so that
// membership and order compare in one step. The mode cases run as a parameterised suite with one
// data set each; the other tests look at the bare tree or at several data sets, at copying, mouse
// and keys. A question of the program is answered from a queue, so the answer has to be queued
// before the action that asks.
QStringList titles(const QList<QMeasCtrlData>& list)
{
    QStringList out;
    for (const QMeasCtrlData& d : list)
        out.append(d.GetTitle());
    return out;
}

// The mode and the group differ for mode 2 only, which has no group of its own and goes under that
// of mode 3.
struct ModeCase {
    int mode;
    int group; // mode of the group item it goes under
    const char* text;
    int image;
};

class LeftViewModes : public ct::MireldaFrameFixture, public ::testing::WithParamInterface<ModeCase> {};

// Each case gets a fresh fixture, so its data set is the first of the document: slot index 0 in
// the item data, but number #01 in the text, which counts from one.
TEST_P(LeftViewModes, ADataSetJoinsTheGroupOfItsMode)
{
    const ModeCase& c = GetParam();
    doc()->AddMeasurement(ct::dataSet(c.mode));
    CLeftView* tree = frame()->GetLeftView();
    const QModelIndex group = tree->GroupNode(c.group);
    ASSERT_EQ(ct::childCount(group), 1);
    const QModelIndex node = ct::child(group, 0);
    EXPECT_EQ(ct::text(node), QString::fromLatin1(c.text));
    EXPECT_EQ(node.data(CLeftView::kImageRole).toInt(), c.image);
    EXPECT_EQ(CLeftView::ItemData(node), 0);
    EXPECT_FALSE(ct::icon(node).isNull());
}

INSTANTIATE_TEST_SUITE_P(LeftView, LeftViewModes,
                         ::testing::Values(ModeCase{7, 7, "#01 Surface", CLeftView::imageLevel},
                                           ModeCase{8, 8, "#01 Reference Source", CLeftView::imageLevel},
                                           ModeCase{9, 9, "#01 Workstation", CLeftView::imageLevel},
                                           ModeCase{5, 5, "#01 Background", CLeftView::imageBackground},
                                           ModeCase{3, 3, "#01 Normal", CLeftView::imageReverb},
                                           ModeCase{2, 3, "#01 MLS", CLeftView::imageMls}),
                         [](const ::testing::TestParamInfo<ModeCase>& info) {
                             // The mode makes the test name, so two cases of one mode would clash:
                             // GoogleTest wants unique names within a suite.
                             return "Mode" + std::to_string(info.param.mode);
                         });

TEST_F(LeftViewTest, TheRootAndTheGroupsInTheirOrder)
{
    CLeftView* tree = frame()->GetLeftView();
    ASSERT_EQ(tree->model()->rowCount(), 1);
    const QModelIndex root = tree->RootNode();
    // The root and the groups carry numbers from 30000 up, while a data set carries its slot
    // index, so the item data tells the kinds apart.
    EXPECT_EQ(CLeftView::ItemData(root), 30000);
    QList<int> data;
    for (int i = 0; i < ct::childCount(root); ++i)
        data.append(CLeftView::ItemData(ct::child(root, i)));
    EXPECT_EQ(ct::childTexts(root),
              QStringList({"Surface", "Reference Source", "Workstation", "Background", "Reverb. Time"}));
    EXPECT_EQ(data, QList<int>({31000, 32000, 33000, 34000, 35000}));
    EXPECT_TRUE(tree->isExpanded(root));
    EXPECT_EQ(root.data(CLeftView::kImageRole).toInt(), CLeftView::imageFolderOpen);
    // A closed group shows the closed folder; opened, the open one.
    const QModelIndex group = tree->GroupNode(5);
    EXPECT_EQ(group.data(CLeftView::kImageRole).toInt(), CLeftView::imageFolder);
    // The cache key stands for the icon itself. Comparing it shows that the picture changes too,
    // and not just the number under kImageRole.
    const qint64 closedIcon = ct::icon(group).cacheKey();
    tree->expand(group);
    EXPECT_EQ(group.data(CLeftView::kImageRole).toInt(), CLeftView::imageFolderOpen);
    EXPECT_NE(ct::icon(group).cacheKey(), closedIcon);
    tree->collapse(group);
    EXPECT_EQ(group.data(CLeftView::kImageRole).toInt(), CLeftView::imageFolder);
    // The set-up's mode (surface) is bold from the start.
    EXPECT_TRUE(ct::isBold(tree->GroupNode(7)));
}

TEST_F(LeftViewTest, ShowModeBoldMarksOneGroupOrNone)
{
    CLeftView* tree = frame()->GetLeftView();
    // Asks the five groups in tree order and lists the modes of the bold ones, so a mark left
    // behind on another group would show up as well.
    const auto boldOnes = [&] {
        QList<int> out;
        for (int mode : {7, 8, 9, 5, 3})
            if (ct::isBold(tree->GroupNode(mode)))
                out.append(mode);
        return out;
    };
    EXPECT_EQ(tree->ShowModeBold(5), 0);
    EXPECT_EQ(boldOnes(), QList<int>({5}));
    // Mode 2 is no group's mode, so the call takes the mark from Background and sets no new one,
    // not even on Reverb. Time.
    tree->ShowModeBold(2);
    EXPECT_TRUE(boldOnes().isEmpty());
}

TEST_F(LeftViewTest, GroupCopyTakesItsModeOnlyAndTheRootSplitsLevelsFromReverberation)
{
    // The modes are mixed on purpose: the order in the tree differs from the order in the
    // document, and the lists below can tell one from the other.
    doc()->AddMeasurement(ct::dataSet(CMeasSetup::MODE_REVERB));          // #01
    doc()->AddMeasurement(ct::dataSet(CMeasSetup::MODE_SURFACE));         // #02
    doc()->AddMeasurement(ct::dataSet(CMeasSetup::MODE_LEVEL_MIM));       // #03, shown as MLS
    doc()->AddMeasurement(ct::dataSet(CMeasSetup::MODE_SURFACE));         // #04
    CLeftView* tree = frame()->GetLeftView();
    const QString t1 = doc()->GetSlot(0)->GetTitle(), t2 = doc()->GetSlot(1)->GetTitle();
    const QString t3 = doc()->GetSlot(2)->GetTitle(), t4 = doc()->GetSlot(3)->GetTitle();
    EXPECT_EQ(titles(tree->CollectDataSets(tree->GroupNode(7), false)), QStringList({t2, t4}));
    // Mode 2 sits under Reverb. Time but only mode 3 is copied from there.
    EXPECT_EQ(ct::childCount(tree->GroupNode(3)), 2);
    EXPECT_EQ(titles(tree->CollectDataSets(tree->GroupNode(3), false)), QStringList({t1}));
    // Without the flag the mode 3 data set moves behind the others, and mode 2 counts with the
    // levels: t2, t3, t4, then t1. With the flag the document order stays.
    EXPECT_EQ(titles(tree->CollectDataSets(tree->RootNode(), false)), QStringList({t2, t3, t4, t1}));
    EXPECT_EQ(titles(tree->CollectDataSets(tree->RootNode(), true)), QStringList({t1, t2, t3, t4}));
    // Asked for directly, the MLS data set is collected, although its group leaves it out.
    EXPECT_EQ(titles(tree->CollectDataSets(ct::child(tree->GroupNode(3), 1), false)), QStringList({t3}));
}

TEST_F(LeftViewTest, ARightClickAwayFromItemsSelectsThePreviousItemAgain)
{
    addThree();
    CLeftView* tree = frame()->GetLeftView();
    // visualRect() and indexAt() work on laid-out items, so the window has to be shown before the
    // positions are taken.
    frame()->show();
    const QModelIndex first = ct::child(tree->GroupNode(7), 0);
    const QModelIndex other = ct::child(tree->GroupNode(5), 0);
    tree->setCurrentIndex(first);
    const QPoint onOther = tree->visualRect(other).center();
    // A point close to the bottom edge, below the last item. The assertion stops the test if the
    // tree ever grows down to it, as the release would then hit an item.
    const QPoint nowhere(5, tree->viewport()->height() - 3);
    ASSERT_FALSE(tree->indexAt(nowhere).isValid());
    QMouseEvent press(QEvent::MouseButtonPress, onOther, tree->viewport()->mapToGlobal(onOther), Qt::RightButton,
                      Qt::RightButton, Qt::NoModifier);
    QApplication::sendEvent(tree->viewport(), &press);
    EXPECT_EQ(tree->currentIndex(), other);
    // The held buttons of a release no longer include the one let go, hence NoButton here against
    // RightButton in the press.
    QMouseEvent release(QEvent::MouseButtonRelease, nowhere, tree->viewport()->mapToGlobal(nowhere), Qt::RightButton,
                        Qt::NoButton, Qt::NoModifier);
    // The press has already moved the current item to the other data set, so the tree must still
    // know the earlier one to go back to it.
    QApplication::sendEvent(tree->viewport(), &release);
    EXPECT_EQ(tree->currentIndex(), first);
}

TEST_F(LeftViewTest, TheDeleteKeyAsksToDeleteTheSelectedDataSet)
{
    addThree();
    CLeftView* tree = frame()->GetLeftView();
    tree->setCurrentIndex(ct::child(tree->GroupNode(3), 0));
    prompts.Queue(IDYES);
    QKeyEvent key(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
    QApplication::sendEvent(tree, &key);
    EXPECT_EQ(prompts.Texts(), QStringList({"Are you sure you want to delete the '#03 Normal' measurement?"}));
    EXPECT_EQ(doc()->GetCount(), 2);
    // value() gives a null pointer for a missing entry too, so this holds whether slot 2 was
    // removed or just emptied.
    EXPECT_EQ(tree->Shown().value(2), nullptr);
}

// Qt's model checker follows every change of the tree: indexes, parents, row counts and
// the signals that announce them must agree throughout.
TEST_F(LeftViewTest, TheTreeStaysAConsistentModelThroughAddsDeletesAndANewDocument)
{
    // In Warning mode the checker reports through Qt's messages, and it already tests the model in
    // its constructor. The catcher therefore has to exist before it.
    vt::test::QtMessageCatcher failures(QStringLiteral("FAIL!"));
    CLeftView* tree = frame()->GetLeftView();
    QAbstractItemModelTester checker(tree->model(), QAbstractItemModelTester::FailureReportingMode::Warning);
    for (int mode : {CMeasSetup::MODE_SURFACE, CMeasSetup::MODE_REVERB, CMeasSetup::MODE_SURFACE,
                     CMeasSetup::MODE_LEVEL_MIM, CMeasSetup::MODE_BACKGROUND})
        doc()->AddMeasurement(ct::dataSet(mode));
    EXPECT_EQ(ct::childTexts(tree->GroupNode(CMeasSetup::MODE_SURFACE)), QStringList({"#01 Surface", "#03 Surface"}));
    EXPECT_EQ(ct::childTexts(tree->GroupNode(CMeasSetup::MODE_REVERB)), QStringList({"#02 Normal", "#04 MLS"}));
    // The last one added is selected, in its opened group.
    EXPECT_EQ(tree->SelectedSlot(), 4);
    EXPECT_TRUE(tree->isExpanded(tree->GroupNode(CMeasSetup::MODE_BACKGROUND)));

    tree->setCurrentIndex(ct::child(tree->GroupNode(CMeasSetup::MODE_SURFACE), 0));
    prompts.Queue(IDYES);
    tree->OnDeleteItem();
    EXPECT_EQ(ct::childTexts(tree->GroupNode(CMeasSetup::MODE_SURFACE)), QStringList({"#03 Surface"}));
    // The remaining data set keeps slot index 2 and its number #03: deleting #01 moves no other
    // slot.
    EXPECT_EQ(CLeftView::ItemData(ct::child(tree->GroupNode(CMeasSetup::MODE_SURFACE), 0)), 2);
    // The freed slot 0 is not used again. Five data sets were added before, so this one gets
    // number #06.
    doc()->AddMeasurement(ct::dataSet(CMeasSetup::MODE_SURFACE));
    EXPECT_EQ(ct::childTexts(tree->GroupNode(CMeasSetup::MODE_SURFACE)), QStringList({"#03 Surface", "#06 Surface"}));

    doc()->SetTitle(QStringLiteral("Hall D"));
    // A second initial update on a filled tree must rebuild it and not append: still five groups,
    // and each data set once.
    tree->OnInitialUpdate();
    EXPECT_EQ(ct::text(tree->RootNode()), QStringLiteral("Hall D"));
    EXPECT_EQ(ct::childCount(tree->RootNode()), 5);
    EXPECT_EQ(ct::childTexts(tree->GroupNode(CMeasSetup::MODE_SURFACE)), QStringList({"#03 Surface", "#06 Surface"}));
    EXPECT_EQ(ct::childTexts(tree->GroupNode(CMeasSetup::MODE_REVERB)), QStringList({"#02 Normal", "#04 MLS"}));
    EXPECT_TRUE(failures.Caught().isEmpty()) << failures.Caught().join(QLatin1Char('\n')).toStdString();
}

TEST_F(LeftViewTest, ADocumentTitleChangeRenamesTheRoot)
{
    // No update of the view is called here, so the change of title alone has to reach the tree.
    doc()->SetTitle(QStringLiteral("Hall C"));
    EXPECT_EQ(ct::text(frame()->GetLeftView()->RootNode()), QStringLiteral("Hall C"));
}

} // namespace

}  // namespace left_view_test
