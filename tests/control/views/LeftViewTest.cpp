// The measurement tree: item texts and groups, the bold group, what Copy and a drag
// collect, the right button, the Delete key.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>

#include "control/views/CLeftView.h"
#include "control/shell/MireldaCommands.h"
#include "tests/control/MireldaFrameFixture.h"

using namespace mirelda;

// A namespace of its own: the test files of one executable compile in batches.
namespace left_view_test {

namespace {

using LeftViewTest = ct::MireldaFrameFixture;

QStringList titles(const QList<QMeasCtrlData>& list)
{
    QStringList out;
    for (const QMeasCtrlData& d : list)
        out.append(d.GetTitle());
    return out;
}

struct ModeCase {
    int mode;
    int group; // mode of the group item it goes under
    const char* text;
    int image;
};

class LeftViewModes : public ct::MireldaFrameFixture, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(LeftViewModes, ADataSetJoinsTheGroupOfItsMode)
{
    const ModeCase& c = GetParam();
    doc()->AddMeasurement(ct::dataSet(c.mode));
    CLeftView* tree = frame()->GetLeftView();
    QTreeWidgetItem* group = tree->GroupItem(c.group);
    ASSERT_EQ(group->childCount(), 1);
    EXPECT_EQ(group->child(0)->text(0), QString::fromLatin1(c.text));
    EXPECT_EQ(group->child(0)->data(0, CLeftView::kImageRole).toInt(), c.image);
    EXPECT_EQ(CLeftView::ItemData(group->child(0)), 0);
    EXPECT_FALSE(group->child(0)->icon(0).isNull());
}

TEST_F(LeftViewTest, ADataSetItemKeepsItsSlotAndImageWhenSomethingIsSetOnIt)
{
    doc()->AddMeasurement(ct::dataSet(7));
    doc()->AddMeasurement(ct::dataSet(5));
    QTreeWidgetItem* item = frame()->GetLeftView()->GroupItem(5)->child(0);
    ASSERT_NE(item, nullptr);
    const QIcon icon = item->icon(0);
    item->setText(0, QStringLiteral("renamed"));
    item->setToolTip(0, QStringLiteral("tip"));
    EXPECT_EQ(item->text(0), QStringLiteral("renamed"));
    EXPECT_EQ(item->toolTip(0), QStringLiteral("tip"));
    EXPECT_EQ(CLeftView::ItemData(item), 1);
    EXPECT_EQ(item->data(0, CLeftView::kImageRole).toInt(), CLeftView::imageBackground);
    EXPECT_EQ(item->icon(0).cacheKey(), icon.cacheKey());
}

INSTANTIATE_TEST_SUITE_P(LeftView, LeftViewModes,
                         ::testing::Values(ModeCase{7, 7, "#01 Surface", CLeftView::imageLevel},
                                           ModeCase{8, 8, "#01 Reference Source", CLeftView::imageLevel},
                                           ModeCase{9, 9, "#01 Workstation", CLeftView::imageLevel},
                                           ModeCase{5, 5, "#01 Background", CLeftView::imageBackground},
                                           ModeCase{3, 3, "#01 Normal", CLeftView::imageReverb},
                                           ModeCase{2, 3, "#01 MLS", CLeftView::imageMls}),
                         [](const ::testing::TestParamInfo<ModeCase>& info) {
                             return "Mode" + std::to_string(info.param.mode);
                         });

TEST_F(LeftViewTest, TheRootAndTheGroupsInTheirOrder)
{
    CLeftView* tree = frame()->GetLeftView();
    ASSERT_EQ(tree->topLevelItemCount(), 1);
    QTreeWidgetItem* root = tree->RootItem();
    EXPECT_EQ(CLeftView::ItemData(root), 30000);
    QStringList texts;
    QList<int> data;
    for (int i = 0; i < root->childCount(); ++i) {
        texts.append(root->child(i)->text(0));
        data.append(CLeftView::ItemData(root->child(i)));
    }
    EXPECT_EQ(texts, QStringList({"Surface", "Reference Source", "Workstation", "Background", "Reverb. Time"}));
    EXPECT_EQ(data, QList<int>({31000, 32000, 33000, 34000, 35000}));
    EXPECT_TRUE(root->isExpanded());
    EXPECT_EQ(root->data(0, CLeftView::kImageRole).toInt(), CLeftView::imageFolderOpen);
    // The set-up's mode (surface) is bold from the start.
    EXPECT_TRUE(tree->GroupItem(7)->font(0).bold());
}

TEST_F(LeftViewTest, ShowModeBoldMarksOneGroupOrNone)
{
    CLeftView* tree = frame()->GetLeftView();
    const auto boldOnes = [&] {
        QList<int> out;
        for (int mode : {7, 8, 9, 5, 3})
            if (tree->GroupItem(mode)->font(0).bold())
                out.append(mode);
        return out;
    };
    EXPECT_EQ(tree->ShowModeBold(5), 0);
    EXPECT_EQ(boldOnes(), QList<int>({5}));
    tree->ShowModeBold(2);
    EXPECT_TRUE(boldOnes().isEmpty());
}

TEST_F(LeftViewTest, GroupCopyTakesItsModeOnlyAndTheRootSplitsLevelsFromReverberation)
{
    doc()->AddMeasurement(ct::dataSet(CMeasSetup::MODE_REVERB));          // #01
    doc()->AddMeasurement(ct::dataSet(CMeasSetup::MODE_SURFACE));         // #02
    doc()->AddMeasurement(ct::dataSet(CMeasSetup::MODE_LEVEL_MIM));       // #03, shown as MLS
    doc()->AddMeasurement(ct::dataSet(CMeasSetup::MODE_SURFACE));         // #04
    CLeftView* tree = frame()->GetLeftView();
    const QString t1 = doc()->GetSlot(0)->GetTitle(), t2 = doc()->GetSlot(1)->GetTitle();
    const QString t3 = doc()->GetSlot(2)->GetTitle(), t4 = doc()->GetSlot(3)->GetTitle();
    EXPECT_EQ(titles(tree->CollectDataSets(tree->GroupItem(7), false)), QStringList({t2, t4}));
    // Mode 2 sits under Reverb. Time but only mode 3 is copied from there.
    EXPECT_EQ(tree->GroupItem(3)->childCount(), 2);
    EXPECT_EQ(titles(tree->CollectDataSets(tree->GroupItem(3), false)), QStringList({t1}));
    EXPECT_EQ(titles(tree->CollectDataSets(tree->RootItem(), false)), QStringList({t2, t3, t4, t1}));
    EXPECT_EQ(titles(tree->CollectDataSets(tree->RootItem(), true)), QStringList({t1, t2, t3, t4}));
    EXPECT_EQ(titles(tree->CollectDataSets(tree->GroupItem(3)->child(1), false)), QStringList({t3}));
}

TEST_F(LeftViewTest, ARightClickAwayFromItemsSelectsThePreviousItemAgain)
{
    addThree();
    CLeftView* tree = frame()->GetLeftView();
    frame()->show();
    QTreeWidgetItem* first = tree->GroupItem(7)->child(0);
    QTreeWidgetItem* other = tree->GroupItem(5)->child(0);
    tree->setCurrentItem(first);
    const QPoint onOther = tree->visualItemRect(other).center();
    const QPoint nowhere(5, tree->viewport()->height() - 3);
    ASSERT_EQ(tree->itemAt(nowhere), nullptr);
    QMouseEvent press(QEvent::MouseButtonPress, onOther, tree->viewport()->mapToGlobal(onOther), Qt::RightButton,
                      Qt::RightButton, Qt::NoModifier);
    QApplication::sendEvent(tree->viewport(), &press);
    EXPECT_EQ(tree->currentItem(), other);
    QMouseEvent release(QEvent::MouseButtonRelease, nowhere, tree->viewport()->mapToGlobal(nowhere), Qt::RightButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(tree->viewport(), &release);
    EXPECT_EQ(tree->currentItem(), first);
}

TEST_F(LeftViewTest, TheDeleteKeyAsksToDeleteTheSelectedDataSet)
{
    addThree();
    CLeftView* tree = frame()->GetLeftView();
    tree->setCurrentItem(tree->GroupItem(3)->child(0));
    prompts.Queue(IDYES);
    QKeyEvent key(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
    QApplication::sendEvent(tree, &key);
    EXPECT_EQ(prompts.Texts(), QStringList({"Are you sure you want to delete the '#03 Normal' measurement?"}));
    EXPECT_EQ(doc()->GetCount(), 2);
    EXPECT_EQ(tree->Shown().value(2), nullptr);
}

TEST_F(LeftViewTest, ADocumentTitleChangeRenamesTheRoot)
{
    doc()->SetTitle(QStringLiteral("Hall C"));
    EXPECT_EQ(frame()->GetLeftView()->RootItem()->text(0), QStringLiteral("Hall C"));
}

} // namespace

}  // namespace left_view_test
