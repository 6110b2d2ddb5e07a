// The single-instance rule in one process: the name, the lock, the requests.
#include <gtest/gtest.h>

#include <QUuid>

#include "control/shell/CInstanceGuard.h"
#include "tests/control/MireldaFrameFixture.h"

namespace {

QString uniqueName() { return QStringLiteral("mirelda-test-") + QUuid::createUuid().toString(QUuid::WithoutBraces); }

TEST(InstanceGuardTest, TheSecondGuardOfANameIsRefusedUntilTheFirstGoes)
{
    const QString name = uniqueName();
    auto first = std::make_unique<CInstanceGuard>(name);
    ASSERT_TRUE(first->TryAcquire());
    CInstanceGuard second(name);
    EXPECT_FALSE(second.TryAcquire());
    first.reset();
    EXPECT_TRUE(second.TryAcquire());
}

TEST(InstanceGuardTest, RequestsReachThePublishedCopyOnly)
{
    const QString name = uniqueName();
    CInstanceGuard guard(name);
    ASSERT_TRUE(guard.TryAcquire());
    // Still starting: nobody answers.
    EXPECT_FALSE(CInstanceGuard::SendRequest(name, QStringLiteral("show"), 200));
    QStringList requests;
    QObject::connect(&guard, &CInstanceGuard::requestReceived, [&](const QString& r) { requests.append(r); });
    ASSERT_TRUE(guard.Publish());
    EXPECT_TRUE(CInstanceGuard::SendRequest(name, QStringLiteral("show")));
    EXPECT_TRUE(CInstanceGuard::SendRequest(name, QStringLiteral("close")));
    EXPECT_TRUE(ct::waitUntil([&] { return requests.size() == 2; }));
    EXPECT_EQ(requests, QStringList({"show", "close"}));
}

TEST(InstanceGuardTest, TheNameCarriesTheSession)
{
    const QByteArray saved = qgetenv("XDG_SESSION_ID");
    qputenv("XDG_SESSION_ID", "c7");
    EXPECT_TRUE(CInstanceGuard::InstanceName().startsWith(QStringLiteral("{CFECD328-7E95-433F-842A-F00A10139312}-")));
    EXPECT_TRUE(CInstanceGuard::InstanceName().endsWith(QStringLiteral("c7")));
    qputenv("XDG_SESSION_ID", "a/b c");
    EXPECT_FALSE(CInstanceGuard::SessionName().contains(QLatin1Char('/')));
    if (saved.isNull())
        qunsetenv("XDG_SESSION_ID");
    else
        qputenv("XDG_SESSION_ID", saved);
}

} // namespace
