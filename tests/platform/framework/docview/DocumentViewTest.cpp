/*
 * Checks how CDocument tells its views of changes and how the two let go of each other.
 * UpdateAllViews calls OnUpdate on the attached views except the sender, and RecordingView keeps
 * the arguments of each call for comparison. Views are owned outside the document, so either side
 * may be destroyed first and has to detach itself from the other.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "platform/framework/docview/CDocument.h"
#include "platform/framework/docview/CView.h"

namespace {

struct Update {
    CView* sender;
    qintptr hint;
    CObject* object;
};

class RecordingView : public CView {
public:
    void OnUpdate(CView* pSender, qintptr lHint, CObject* pHint) override
    {
        updates.push_back({pSender, lHint, pHint});
        // The call is recorded before the hook runs, so a hook may change the document's list of
        // views in the middle of an update.
        if (onUpdate)
            onUpdate();
    }
    std::vector<Update> updates;
    std::function<void()> onUpdate;
};

class DocumentViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (auto& v : views) {
            v = std::make_unique<RecordingView>();
            doc.AddView(v.get());
        }
    }
    CDocument doc;
    // Declared after doc and so destroyed before it: at teardown the views leave a document that
    // still exists.
    std::unique_ptr<RecordingView> views[3];
};

TEST_F(DocumentViewTest, UpdateReachesAllViewsButTheSender)
{
    CObject hintObject;
    doc.UpdateAllViews(views[0].get(), 122, &hintObject);
    EXPECT_TRUE(views[0]->updates.empty());
    for (int i : {1, 2}) {
        ASSERT_EQ(views[i]->updates.size(), 1u) << i;
        EXPECT_EQ(views[i]->updates[0].sender, views[0].get());
        EXPECT_EQ(views[i]->updates[0].hint, 122);
        EXPECT_EQ(views[i]->updates[0].object, &hintObject);
    }
    doc.UpdateAllViews(nullptr);
    for (auto& v : views)
        EXPECT_EQ(v->updates.back().hint, 0);
    // Its only update is the second one, which proves that the first skipped it as sender.
    EXPECT_EQ(views[0]->updates.size(), 1u);
}

TEST_F(DocumentViewTest, ViewRemovedDuringAnUpdateIsNotCalled)
{
    // The first view removes the second while the document is going through its list; the third
    // must still be called exactly once.
    views[0]->onUpdate = [this] { doc.RemoveView(views[1].get()); };
    doc.UpdateAllViews(nullptr, 102);
    EXPECT_TRUE(views[1]->updates.empty());
    EXPECT_EQ(views[2]->updates.size(), 1u);
    EXPECT_EQ(doc.GetViews().size(), 2);
    EXPECT_EQ(views[1]->GetDocument(), nullptr);
}

TEST_F(DocumentViewTest, LifetimesOfViewsAndDocumentsAreIndependent)
{
    views[1].reset();
    EXPECT_EQ(doc.GetViews().size(), 2);
    doc.UpdateAllViews(nullptr); // no call into the destroyed view

    // Declared outside the block so that it outlives the document it is added to.
    RecordingView survivor;
    {
        CDocument other;
        other.AddView(views[0].get()); // a view belongs to one document
        other.AddView(&survivor);
        EXPECT_EQ(views[0]->GetDocument(), &other);
        EXPECT_EQ(doc.GetViews().size(), 1);
    }
    EXPECT_EQ(survivor.GetDocument(), nullptr);
    EXPECT_EQ(views[0]->GetDocument(), nullptr);
}

TEST(DocumentTest, PathTitleAndModifiedFlag)
{
    CDocument doc;
    EXPECT_FALSE(doc.IsModified());
    doc.SetModifiedFlag();
    EXPECT_TRUE(doc.IsModified());
    doc.SetModifiedFlag(false);
    EXPECT_FALSE(doc.IsModified());
    doc.SetPathName(QStringLiteral("D:\\Jobs\\Pump.vqa.001"));
    EXPECT_EQ(doc.GetPathName(), QStringLiteral("D:\\Jobs\\Pump.vqa.001"));
    // The title is what follows the last backslash, with the extensions kept.
    EXPECT_EQ(doc.GetTitle(), QStringLiteral("Pump.vqa.001"));
    EXPECT_TRUE(doc.IsKindOf(RUNTIME_CLASS(CCmdTarget)));
}

} // namespace
