// Both programs' jobs as a user starts them, with a profile that cannot be read or
// written: a FIFO, a folder, a link to /dev/zero in its place, or a read-only folder.
// No run waits for ever; each names the profile and the cause on standard error, the
// defaults serve where it was not read, and the job ends with status 1 because the
// settings were not stored. A window session tells it at exit.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QUuid>
#include <QTemporaryDir>

#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include "control/shell/CInstanceGuard.h"
#include "tests/common/TestSupport.h"
#include "tests/control/ControlTestData.h"
#include "tests/control/MireldaFrameFixture.h"

using namespace mirelda;

namespace {

enum class Fault { fifo, folder, deviceLink, readOnlyFolder };

struct ProgramRun {
    const char* name;
    QString exe;
    QString profileName;
    QByteArray profile;
    QByteArray job;
};

bool putFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A session of this test process's own: a runtime folder too long for a socket's address
// gives way to the user's own folder, which another run of these tests may use at once.
QString sessionOf(const QString& name)
{
    static const QString kRun = QUuid::createUuid().toString(QUuid::Id128).left(8);
    return name + QLatin1Char('-') + kRun;
}

// A program's own home, profile, data and runtime folder under root, offscreen.
QProcessEnvironment environmentIn(const QString& root, const QString& name)
{
    const QString session = sessionOf(name);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("HOME"), root);
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), root + QStringLiteral("/config"));
    env.insert(QStringLiteral("XDG_CONFIG_DIRS"), root + QStringLiteral("/system"));
    env.insert(QStringLiteral("XDG_DATA_HOME"), root + QStringLiteral("/data"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), root + QStringLiteral("/run"));
    env.insert(QStringLiteral("XDG_SESSION_ID"), session);
    return env;
}

class ProfileFaultsProgramTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        for (const QString& mount : m_mounts)
            ::umount2(QFile::encodeName(mount).constData(), MNT_DETACH);
        for (const QString& folder : m_locked)
            QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    // The profile's folder, read-only with the profile in it: a tmpfs remounted
    // read-only (root writes anywhere else), or a folder without write permission.
    bool makeReadOnly(const QString& folder, const QString& profile, const QByteArray& bytes)
    {
        const QByteArray target = QFile::encodeName(folder);
        if (::geteuid() == 0) {
            if (::mount("tmpfs", target.constData(), "tmpfs", 0, "size=64k") != 0)
                return false;
            m_mounts.append(folder);
            return putFile(profile, bytes)
                   && ::mount("tmpfs", target.constData(), "tmpfs", MS_REMOUNT | MS_RDONLY, "size=64k") == 0;
        }
        if (!putFile(profile, bytes) || !QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner))
            return false;
        m_locked.append(folder);
        return true;
    }

    QTemporaryDir m_dir;
    QStringList m_mounts;
    QStringList m_locked;
};

TEST_F(ProfileFaultsProgramTest, AProfileThatCannotBeReadOrWrittenIsToldAndFailsTheJob)
{
    const QString vantora = QStringLiteral(VT_BINARY_DIR "/analysis/app/main/vantora");
    ASSERT_TRUE(QFileInfo::exists(vantora)) << "build the vantora target";
    const ProgramRun programs[] = {
        {"Vantora", vantora, QStringLiteral("Vantora.ini"),
         "[Settings]\nm_sTemplateDir=" VT_BINARY_DIR "/templates\nm_nPopupWindow=0\nJobPauseScale=0\n", "[Settings]\nm_sSaveFile=%1/Pump.vqa\n"},
        {"Mirelda", QStringLiteral(MIRELDA_EXE), QStringLiteral("Mirelda.ini"),
         "[Settings]\nm_sInstrumentServer=simulated\nJobPauseScale=0\n",
         "[MeasSetup]\nm_nMeasurementTime=1\n[MuxSetup]\nm_nType=4\n[Settings]\nm_sSaveFile=%1/Run.mqd\n"},
    };
    const struct {
        const char* name;
        Fault fault;
        const char* cause; // after the profile's path
    } faults[] = {
        {"a FIFO", Fault::fifo, " is not a regular file"},
        {"a folder", Fault::folder, " is a folder, not a file."},
        {"a link to /dev/zero", Fault::deviceLink, " is not a regular file"},
        {"a read-only folder", Fault::readOnlyFolder, nullptr},
    };
    struct Started {
        QString name;
        std::unique_ptr<QProcess> process;
        QString root;
        QString profile;
        const char* cause;
        QByteArray profileBytes; // of the read-only profile
    };
    std::vector<Started> started;
    for (const ProgramRun& program : programs) {
        for (const auto& f : faults) {
            const QString name = QStringLiteral("%1, %2").arg(QLatin1String(program.name), QLatin1String(f.name));
            // Short, so that the program's lock and socket fit into its session folder there.
            const QString root = m_dir.filePath(QLatin1String(program.name) + QString::number(started.size()));
            const QString config = root + QStringLiteral("/config/Quellmark");
            const QString profile = config + QLatin1Char('/') + program.profileName;
            for (const QString& folder : {config, root + QStringLiteral("/out"), root + QStringLiteral("/run")})
                ASSERT_TRUE(QDir().mkpath(folder));
            QFile::setPermissions(root + QStringLiteral("/run"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
            const QByteArray path = QFile::encodeName(profile);
            switch (f.fault) {
            case Fault::fifo: ASSERT_EQ(::mkfifo(path.constData(), 0600), 0); break;
            case Fault::folder: ASSERT_TRUE(QDir().mkpath(profile + QStringLiteral("/kept"))); break;
            case Fault::deviceLink: ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), profile)); break;
            case Fault::readOnlyFolder:
                if (!makeReadOnly(config, profile, program.profile))
                    continue; // neither a mount nor permissions hold this process back
                break;
            }
            ASSERT_TRUE(putFile(root + QStringLiteral("/job.ini"),
                                QString::fromLatin1(program.job).arg(root + QStringLiteral("/out")).toUtf8()));
            auto process = std::make_unique<QProcess>();
            process->setProcessEnvironment(environmentIn(root, name));
            process->setWorkingDirectory(root);
            process->start(program.exe, {QStringLiteral("/AUTO:") + root + QStringLiteral("/job.ini")});
            started.push_back({name, std::move(process), root, profile, f.cause, f.cause ? QByteArray() : program.profile});
        }
    }
    for (Started& s : started) {
        SCOPED_TRACE(s.name.toStdString());
        const bool ended = vt::test::waitForEnd(*s.process, 90000);
        if (!ended) {
            s.process->kill();
            s.process->waitForFinished(5000);
        }
        ASSERT_TRUE(ended) << "the job did not end";
        const QString errors = QString::fromLocal8Bit(s.process->readAllStandardError());
        EXPECT_EQ(vt::test::exitCodeOf(*s.process), 1)
            << vt::test::describeEnd(*s.process).toStdString() << ' ' << errors.toStdString();
        if (s.cause) {
            EXPECT_TRUE(errors.contains(QStringLiteral("The settings were not read: ") + s.profile
                                        + QLatin1String(s.cause)))
                << errors.toStdString();
            EXPECT_TRUE(errors.contains(QStringLiteral("The default settings are used."))) << errors.toStdString();
            EXPECT_TRUE(errors.contains(QStringLiteral("The settings were not stored: ") + s.profile
                                        + QLatin1String(s.cause)))
                << errors.toStdString();
        } else {
            // Read, the job done as ever; only storing the settings failed.
            EXPECT_FALSE(errors.contains(QStringLiteral("The settings were not read"))) << errors.toStdString();
            EXPECT_TRUE(errors.contains(QStringLiteral("The settings were not stored: Access to ") + s.profile))
                << errors.toStdString();
            EXPECT_FALSE(QDir(s.root + QStringLiteral("/out")).isEmpty()) << errors.toStdString();
            EXPECT_EQ(fileBytes(s.profile), s.profileBytes);
        }
    }
    // The device and the folder in the profile's place are as they were.
    for (const Started& s : started) {
        const QFileInfo info(s.profile);
        if (info.isSymLink()) {
            EXPECT_EQ(info.symLinkTarget(), QStringLiteral("/dev/zero"));
        } else if (info.isDir()) {
            EXPECT_TRUE(QFileInfo::exists(s.profile + QStringLiteral("/kept")));
        }
    }
}

// A session in the window: its settings that cannot be stored are told at exit, on
// standard error before the box that waits for the user.
TEST_F(ProfileFaultsProgramTest, AWindowSessionSaysAtExitThatItsSettingsWereNotStored)
{
    const QString root = m_dir.filePath(QStringLiteral("window"));
    const QString config = root + QStringLiteral("/config/Quellmark");
    const QString profile = config + QStringLiteral("/Mirelda.ini");
    for (const QString& folder : {config, root + QStringLiteral("/run")})
        ASSERT_TRUE(QDir().mkpath(folder));
    QFile::setPermissions(root + QStringLiteral("/run"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    if (!makeReadOnly(config, profile, "[Settings]\nm_sInstrumentServer=simulated\n"))
        GTEST_SKIP() << "neither a mount nor permissions hold this process back";
    const ct::ScopedEnv runtime("XDG_RUNTIME_DIR", root + QStringLiteral("/run"));
    const ct::ScopedEnv session("XDG_SESSION_ID", sessionOf(QStringLiteral("window")));
    const QString name = CInstanceGuard::InstanceName();
    QProcess mirelda;
    mirelda.setProcessEnvironment(environmentIn(root, QStringLiteral("window")));
    mirelda.start(QStringLiteral(MIRELDA_EXE));
    ASSERT_TRUE(mirelda.waitForStarted(10000));
    ASSERT_TRUE(ct::waitUntil([&] { return CInstanceGuard::SendRequest(name, QStringLiteral("show"), 200); }, 20000));
    ASSERT_TRUE(CInstanceGuard::SendRequest(name, QStringLiteral("close")));
    QByteArray errors;
    const bool told = ct::waitUntil(
        [&] {
            errors += mirelda.readAllStandardError();
            return errors.contains("The settings were not stored: Access to " + QFile::encodeName(profile))
                   || mirelda.state() != QProcess::Running;
        },
        20000);
    mirelda.kill();
    mirelda.waitForFinished(5000);
    EXPECT_TRUE(told);
    EXPECT_TRUE(errors.contains("The settings were not stored: Access to " + QFile::encodeName(profile)))
        << errors.toStdString();
}

} // namespace
