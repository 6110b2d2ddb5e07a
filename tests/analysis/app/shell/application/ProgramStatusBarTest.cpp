// Vantora's status bar as its user starts it: the lock-key panes after the message pane.
#include <QKeyEvent>
#include <QStatusBar>

#include "tests/analysis/app/ProgramFixture.h"
#include "tests/common/LockKeyPanes.h"

namespace vt::programtest {
namespace {

TEST_F(ProgramTest, TheStatusBarShowsTheLockKeys)
{
    vt::test::ExpectLockKeyPanes(frame().statusBar());
    // Offscreen no keyboard state can be read: the panes show their texts dimmed.
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("offscreen"));
    auto* caps = frame().statusBar()->findChild<QLabel*>(QStringLiteral("IndicatorCAP"));
    ASSERT_NE(caps, nullptr);
    EXPECT_EQ(CLockKeyIndicators::PlatformState(CLockKeyIndicators::keyCaps), CLockKeyIndicators::stateUnknown);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_NumLock, Qt::NoModifier);
    QApplication::sendEvent(&frame(), &press);
    QApplication::processEvents();
    EXPECT_EQ(caps->text(), QStringLiteral("CAP"));
    EXPECT_FALSE(caps->isEnabled());
}

} // namespace
} // namespace vt::programtest
