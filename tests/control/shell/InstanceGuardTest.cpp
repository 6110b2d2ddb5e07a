// The single-instance rule in one process: the name, the lock, the requests.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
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

// The socket's path holds at most 107 bytes: under a long temporary folder the copy that
// runs was never reached (the name alone is over 80 characters in a session).
TEST(InstanceGuardTest, RequestsReachTheCopyWhateverTheTemporaryFolder)
{
    QTemporaryDir base;
    ASSERT_TRUE(base.isValid());
    const QString runtime = base.filePath(QStringLiteral("run"));
    ASSERT_TRUE(QDir().mkpath(runtime));
    const QString name = QString::fromLatin1(CInstanceGuard::kBaseName) + QStringLiteral("-tester.")
                         + QUuid::createUuid().toString(QUuid::WithoutBraces);
    const struct {
        const char* name;
        QString tmp;
        QString runtime;
        QString socketFolder;
    } cases[] = {
        {"a short temporary folder", base.filePath(QStringLiteral("t")), runtime, base.filePath(QStringLiteral("t"))},
        {"a temporary folder of 100 characters", base.filePath(QString(100, QLatin1Char('x'))), runtime, runtime},
        {"a long one and no runtime folder", base.filePath(QString(200, QLatin1Char('y'))), QString(),
         QStringLiteral("/tmp")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(QDir().mkpath(c.tmp));
        const ct::ScopedEnv tmp("TMPDIR", c.tmp);
        const ct::ScopedEnv run("XDG_RUNTIME_DIR", c.runtime);
        const QString path = CInstanceGuard::SocketPath(name);
        EXPECT_LE(QFile::encodeName(path).size(), 107) << path.toStdString();
        EXPECT_EQ(QFileInfo(path).path(), c.socketFolder);

        CInstanceGuard guard(name);
        ASSERT_TRUE(guard.TryAcquire());
        EXPECT_FALSE(CInstanceGuard(name).TryAcquire());
        QStringList requests;
        QObject::connect(&guard, &CInstanceGuard::requestReceived, [&](const QString& r) { requests.append(r); });
        ASSERT_TRUE(guard.Publish());
        EXPECT_TRUE(QFileInfo::exists(path));
        EXPECT_TRUE(CInstanceGuard::SendRequest(name, QStringLiteral("show")));
        EXPECT_TRUE(ct::waitUntil([&] { return requests.size() == 1; }));
    }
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
