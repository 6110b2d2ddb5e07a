/*
 * Checks how a command id finds its handler along a chain of CCmdTarget objects. ExecuteCommand
 * and CCmdUI::DoUpdate start at a given target and go on to the next until a handler takes the id,
 * and an update handler can disable a command before it runs. The fixture builds the chain and
 * notes in ran which handlers were called, in order; the last two tests link bare targets to try a
 * cycle and a throwing handler.
 */
#include <gtest/gtest.h>

#include <QStringList>

#include "platform/framework/docview/CCmdUI.h"
#include "platform/framework/docview/CDocument.h"
#include "platform/framework/docview/CView.h"

namespace {

// view -> document -> frame -> application
class CmdTargetTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Adding the view is what puts the document on its route; the view's next target comes
        // after the document.
        doc.AddView(&view);
        view.SetNextTarget(&frame);
        frame.SetNextTarget(&app);
    }
    void handle(CCmdTarget& target, const char* name, UINT nID)
    {
        // The handler keeps the bare pointer and converts it when it runs, so name has to outlive
        // the target, as a string literal does.
        target.MapCommand(nID, [this, name] { ran << QString::fromLatin1(name); });
    }
    CView view;
    CDocument doc;
    CCmdTarget frame;
    CCmdTarget app;
    QStringList ran;
};

TEST_F(CmdTargetTest, RoutesViewDocumentFrameApplication)
{
    CCmdTarget* targets[] = {&view, &doc, &frame, &app};
    const char* names[] = {"view", "document", "frame", "app"};
    // Command 1 is handled by all four, 2 from the document on, 3 from the frame on ...
    for (UINT id = 1; id <= 4; ++id) {
        // Id 3 gives t = 2 and 3, the frame and the application, and the nearer one has to win.
        for (UINT t = id - 1; t < 4; ++t)
            handle(*targets[t], names[t], id);
    }
    for (UINT id = 1; id <= 4; ++id)
        EXPECT_TRUE(view.ExecuteCommand(id)) << id;
    EXPECT_EQ(ran, (QStringList{"view", "document", "frame", "app"}));
    EXPECT_FALSE(view.ExecuteCommand(5));
    // From the document the route does not go back to the view.
    ran.clear();
    doc.SetNextTarget(&frame);
    EXPECT_TRUE(doc.ExecuteCommand(1));
    EXPECT_EQ(ran, QStringList{"document"});
}

TEST_F(CmdTargetTest, UpdateHandlersDecideAndCommandsWithoutOneAreEnabled)
{
    // The command sits in the application but its update handler in the frame: the two are looked
    // up separately along the route.
    handle(app, "app", 57603);
    frame.MapUpdate(57603, [](CCmdUI* ui) { ui->Enable(false); });
    handle(doc, "document", 32801);
    doc.MapUpdate(32772, [](CCmdUI* ui) { ui->SetCheck(1); }); // only checks: stays enabled

    CCmdUI save(57603);
    EXPECT_TRUE(save.DoUpdate(&view));
    EXPECT_FALSE(save.IsEnabled());
    EXPECT_FALSE(view.ExecuteCommand(57603)); // disabled commands do not run
    EXPECT_TRUE(ran.isEmpty());

    CCmdUI close(32801);
    // False tells that no update handler was found; the command handler in the document is what
    // enables the item. With neither, as for 32999 below, it is disabled.
    EXPECT_FALSE(close.DoUpdate(&view));
    EXPECT_TRUE(close.IsEnabled());

    CCmdUI nobody(32999);
    nobody.DoUpdate(&view);
    EXPECT_FALSE(nobody.IsEnabled());

    CCmdUI checked(32772);
    checked.DoUpdate(&view);
    EXPECT_EQ(checked.GetCheck(), 1);
    EXPECT_TRUE(checked.IsEnabled());
}

TEST_F(CmdTargetTest, ContinueRoutingLetsTheNextUpdateRun)
{
    QStringList updated;
    view.MapUpdate(700, [&](CCmdUI* ui) {
        updated << "view";
        ui->SetCheck(1);
        // Without this call routing would end at the view. Both handlers work on the same CCmdUI,
        // so the check mark stays while the frame disables it.
        ui->ContinueRouting();
    });
    frame.MapUpdate(700, [&](CCmdUI* ui) {
        updated << "frame";
        ui->Enable(false);
    });
    CCmdUI ui(700);
    EXPECT_TRUE(ui.DoUpdate(&view));
    EXPECT_EQ(updated, (QStringList{"view", "frame"}));
    EXPECT_EQ(ui.GetCheck(), 1);
    EXPECT_FALSE(ui.IsEnabled());
}

TEST_F(CmdTargetTest, RangesAndSingleIds)
{
    QList<UINT> got;
    app.MapCommandRange(100, 103, [&](UINT id) { got << id; });
    app.MapCommand(101, [&] { got << 1001; }); // the single id comes first
    app.MapUpdateRange(100, 103, [](CCmdUI* ui) { ui->SetText(QStringLiteral("recent")); });
    // Runs one id past each end: 99 and 104 add nothing, so both bounds belong to the range. Id
    // 101 yields 1001 although the range was mapped first.
    for (UINT id = 99; id <= 104; ++id)
        view.ExecuteCommand(id);
    EXPECT_EQ(got, (QList<UINT>{100, 1001, 102, 103}));
    CCmdUI ui(102);
    ui.DoUpdate(&view);
    EXPECT_EQ(ui.GetText(), QStringLiteral("recent"));
}

TEST(CmdRouteTest, ACycleEndsInsteadOfOverflowing)
{
    CCmdTarget a;
    CCmdTarget b;
    a.SetNextTarget(&b);
    b.SetNextTarget(&a);
    // With no end to the chain the route has to be cut off, and the command then counts as not
    // handled.
    EXPECT_FALSE(a.ExecuteCommand(1));
    CCmdUI ui(1);
    ui.DoUpdate(&a);
    EXPECT_FALSE(ui.IsEnabled());
}

TEST(CmdRouteTest, HandlerMayThrowAndRoutingStillWorks)
{
    CCmdTarget a;
    CCmdTarget b;
    a.SetNextTarget(&b);
    b.MapCommand(1, [] { throw 42; });
    int runs = 0;
    b.MapCommand(2, [&] { ++runs; });
    // One throw more than the depth limit: a depth count left raised by each exception would be
    // used up here, and command 2 would no longer reach b.
    for (int i = 0; i < CCmdTarget::kMaxRouteDepth + 1; ++i)
        EXPECT_THROW(a.ExecuteCommand(1), int);
    EXPECT_TRUE(a.ExecuteCommand(2));
    EXPECT_EQ(runs, 1);
}

} // namespace
