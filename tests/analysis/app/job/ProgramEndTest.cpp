// The tests' wait for a program they started: a program that ended while the test's
// event loop ran (a wizard driven, a window waited for) has ended, with its status; one
// that never started or crashed has none.
#include <gtest/gtest.h>

#include <QProcess>
#include <QSignalSpy>

#include "tests/common/TestSupport.h"

namespace {

TEST(ProgramEnd, AProgramReapedWhileTheEventLoopRanHasEndedWithItsStatus)
{
    QProcess p;
    QSignalSpy finished(&p, &QProcess::finished);
    p.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("exit 3")});
    ASSERT_TRUE(finished.wait(60000));
    ASSERT_EQ(p.state(), QProcess::NotRunning);
    EXPECT_TRUE(vt::test::waitForEnd(p, 60000));
    EXPECT_EQ(vt::test::exitCodeOf(p), 3);
    EXPECT_EQ(vt::test::describeEnd(p).toStdString(), "exit code 3");
}

TEST(ProgramEnd, OnlyAProgramThatEndedHasAnExitCode)
{
    QProcess running;
    running.start(QStringLiteral("/bin/cat"));
    ASSERT_TRUE(running.waitForStarted(60000));
    // cat waits for its input to end.
    EXPECT_FALSE(vt::test::waitForEnd(running, 10));
    EXPECT_EQ(vt::test::exitCodeOf(running), -1);
    EXPECT_EQ(vt::test::describeEnd(running).toStdString(), "still running");
    running.closeWriteChannel();
    EXPECT_TRUE(vt::test::waitForEnd(running, 60000));
    EXPECT_EQ(vt::test::exitCodeOf(running), 0);

    QProcess missing;
    missing.start(QStringLiteral("/nonexistent/vt-no-such-program"));
    EXPECT_TRUE(vt::test::waitForEnd(missing, 60000));
    EXPECT_EQ(vt::test::exitCodeOf(missing), -1);
    EXPECT_TRUE(vt::test::describeEnd(missing).startsWith(QStringLiteral("did not start: ")))
        << vt::test::describeEnd(missing).toStdString();

    QProcess crashed;
    crashed.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("kill -9 $$")});
    EXPECT_TRUE(vt::test::waitForEnd(crashed, 60000));
    EXPECT_EQ(vt::test::exitCodeOf(crashed), -1);
    EXPECT_EQ(vt::test::describeEnd(crashed).toStdString(), "crashed (signal 9)");
}

} // namespace
