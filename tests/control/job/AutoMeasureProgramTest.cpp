// The unattended measurement as a user starts it: the mirelda program with "/AUTO:<job>"
// as a process of its own, offscreen (on the tests' own X server where a window is worked),
// against the simulated instrument's server program and a simulated multiplexer on a
// pseudo-terminal, with a profile of its own. Its exit
// status, what it writes to standard error, and every version of the document it writes;
// a document that was there before survives under a backup name that no run reuses; a
// boom or multiplexer that stops answering during the run is reported; measured data sets
// that cannot be saved with the document go to a rescue document; the single-copy
// rule holds under a temporary folder of any length.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <QDate>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <QUuid>

#include <cstdio>
#include <functional>
#include <list>
#include <optional>

#include "control/shell/CInstanceGuard.h"
#include "platform/devices/CSimulatedDevice.h"
#include "platform/framework/files/UserOwned.h"
#include "platform/framework/profile/CProfile.h"
#include "platform/instrument/CSocketServer.h"
#include "platform/meastool/CMeasListFile.h"
#include "tests/common/BrokenServers.h"
#include "tests/common/FaultyFolders.h"
#include "tests/common/TestSupport.h"
#include "tests/common/XvfbDisplay.h"
#include "tests/control/ControlTestData.h"
#include "tests/control/MireldaFrameFixture.h"

using namespace mirelda;

namespace {

// The bound after which a job that measures is taken as hung and killed. A loaded machine
// runs these jobs many times slower than an idle one; a job that should not wait has its
// own, shorter bound.
constexpr int kJobBoundMs = 240000;

class AutoMeasureProgramTest : public ::testing::Test {
protected:
    struct Run {
        int exitCode = -1; // -1: it did not end in time or crashed
        QString errors;
        QList<qsizetype> versions; // data sets of each version of the document seen
    };

    void SetUp() override
    {
        ASSERT_TRUE(home.isValid());
        ASSERT_TRUE(muxDevice.Start());
        ASSERT_TRUE(boomDevice.Start());
        socketTag = QStringLiteral("i-") + QUuid::createUuid().toString(QUuid::Id128).left(12);
        // In the session's own folder, where the programs' default socket lies too; where
        // that is too long for a socket's address, in the user's own folder that the
        // programs then take.
        socketName = runtimeDir() + QLatin1Char('/') + socketTag;
        if (QFile::encodeName(socketName).size() > UserOwned::kMaxSocketPathBytes)
            socketName = UserOwned::RuntimeDir() + QLatin1Char('/') + socketTag;
        session = QUuid::createUuid().toString(QUuid::WithoutBraces);
        QDir().mkpath(home.filePath(QStringLiteral("config/Quellmark")));
        QDir().mkpath(home.filePath(QStringLiteral("work")));
        savePath = home.filePath(QStringLiteral("out/Run.mqd"));
        QDir().mkpath(home.filePath(QStringLiteral("out")));
    }
    void TearDown() override
    {
        if (server.state() != QProcess::NotRunning) {
            server.kill();
            server.waitForFinished(5000);
        }
        // A killed server leaves its socket behind.
        QFile::remove(CSocketServerFactory::SocketPath(socketName));
        muxDevice.Stop();
        boomDevice.Stop();
    }

    // The simulated instrument's program, answering "R" to this many status requests
    // after each start.
    void startServer(int statusPolls)
    {
        server.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        server.start(QStringLiteral(MIRELDA_INSTRUMENT_SERVER),
                     {QStringLiteral("--name"), socketName, QStringLiteral("--status-polls"),
                      QString::number(statusPolls), QStringLiteral("--delay"), QStringLiteral("0")});
        ASSERT_TRUE(server.waitForStarted(10000));
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < 10000) {
            QLocalSocket probe;
            probe.connectToServer(CSocketServerFactory::SocketPath(socketName));
            if (probe.waitForConnected(200))
                return;
            QThread::msleep(50);
        }
        FAIL() << "the instrument server does not answer";
    }
    // The user's profile: the instrument server, the job's tuning, the multiplexer (COM1)
    // and boom (COM3) ports.
    void writeProfile(const QString& server, const QString& tuning)
    {
        writeFile(profilePath(), ("[Settings]\nm_sInstrumentServer=" + server + "\n" + tuning + "[Devices]\nCOM1="
                                  + muxDevice.Path() + "\nCOM3=" + boomDevice.Path() + "\nReplyTimeoutMs=1000\n")
                                     .toUtf8());
    }
    // The session's runtime folder (or that of another login), private as the system
    // makes it.
    QString runtimeDir(const QString& login = QString()) const
    {
        const QString path = home.filePath(login.isEmpty() ? QStringLiteral("run") : QStringLiteral("run-") + login);
        if (QDir().mkpath(path))
            QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return path;
    }
    QString profilePath() const { return home.filePath(QStringLiteral("config/Quellmark/Mirelda.ini")); }
    // Mirelda's data folder, and the rescue documents of Run.mqd in it.
    QString dataDir() const { return home.filePath(QStringLiteral("data/Vantora")); }
    QStringList rescued() const
    {
        QStringList paths;
        for (const QString& name : QDir(dataDir()).entryList({QStringLiteral("Run *.mqd")}, QDir::Files))
            paths.append(QDir(dataDir()).filePath(name));
        return paths;
    }
    // The rescue document that the run named, with the data sets measured in it.
    void expectRescued(const Run& run, qsizetype measured) const
    {
        const QStringList paths = rescued();
        ASSERT_EQ(paths.size(), 1) << run.errors.toStdString();
        // Named by the day and time of the rescue, which may lie before midnight.
        const QRegularExpressionMatch name = QRegularExpression(QStringLiteral("^Run (\\d{4}-\\d\\d-\\d\\d) \\d\\d-\\d\\d-\\d\\d"))
                                                 .match(QFileInfo(paths.first()).fileName());
        ASSERT_TRUE(name.hasMatch()) << paths.first().toStdString();
        const QDate day = QDate::fromString(name.captured(1), QStringLiteral("yyyy-MM-dd"));
        EXPECT_TRUE(day == QDate::currentDate() || day == QDate::currentDate().addDays(-1)) << paths.first().toStdString();
        EXPECT_TRUE(run.errors.contains(QStringLiteral("The measured data sets are kept in the rescue document ")
                                        + paths.first() + QLatin1Char('.')))
            << run.errors.toStdString();
        const CMeasListFile::Contents doc = CMeasListFile::Read(paths.first(), CMeasListFile::kindDocument);
        ASSERT_EQ(doc.dataSets.size(), measured);
        for (const QMeasCtrlData& data : doc.dataSets)
            EXPECT_TRUE(data.GetSpecLeq(1).GetSpecLine(30) > 0.0);
    }
    QString jobPath() const { return home.filePath(QStringLiteral("Job.ini")); }
    // A document of nine data sets measured before, at the job's path; its bytes.
    QByteArray writeNineDataSets() const
    {
        CMeasListFile::Contents nine;
        for (int i = 0; i < 9; ++i) {
            nine.dataSets.append(ct::dataSet(CMeasSetup::MODE_SURFACE, 1, 60.0 + i));
            nine.slotUsed.append(true);
        }
        const QByteArray measured = CMeasListFile::ToBytes(CMeasListFile::kindDocument, nine);
        writeFile(savePath, measured);
        return measured;
    }
    QByteArray saveLine() const { return "m_sSaveFile=" + QFile::encodeName(savePath) + "\n"; }

    static void writeFile(const QString& path, const QByteArray& bytes)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }
    static QByteArray readFile(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Mirelda in the test's session (or in another login of the same user, with a
    // session and a runtime folder of its own), with its own profile and folders.
    void startMirelda(QProcess& mirelda, const QStringList& arguments, const QString& login = QString())
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        if (xDisplay.isEmpty()) {
            env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        } else {
            env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
            env.insert(QStringLiteral("DISPLAY"), xDisplay);
        }
        env.insert(QStringLiteral("HOME"), home.path());
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
        env.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
        env.insert(QStringLiteral("XDG_CACHE_HOME"), cacheHome.isEmpty() ? home.filePath(QStringLiteral("cache")) : cacheHome);
        // Another login of this test's own: the user's folder may hold another run's.
        env.insert(QStringLiteral("XDG_SESSION_ID"), login.isEmpty() ? session : login + QLatin1Char('-') + session.left(8));
        env.insert(QStringLiteral("USER"), QStringLiteral("tester"));
        if (bNoRuntimeDir)
            env.remove(QStringLiteral("XDG_RUNTIME_DIR"));
        else
            env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeDir(login));
        if (!tmpDir.isEmpty())
            env.insert(QStringLiteral("TMPDIR"), tmpDir);
        mirelda.setProcessEnvironment(env);
        mirelda.setWorkingDirectory(home.filePath(QStringLiteral("work")));
        mirelda.start(QStringLiteral(MIRELDA_EXE), arguments);
    }
    QString instanceName() const
    {
        return QString::fromLatin1(CInstanceGuard::kBaseName) + QStringLiteral("-tester.") + session;
    }

    // Runs "mirelda /AUTO:<job>" and watches the document until the program ends;
    // during, when given, is called all the while.
    Run runJob(const QString& job, int timeoutMs = kJobBoundMs, const std::function<void()>& during = {})
    {
        QProcess mirelda;
        startMirelda(mirelda, {QStringLiteral("/AUTO:") + job});
        Run run;
        if (!mirelda.waitForStarted(10000)) {
            run.errors = QStringLiteral("mirelda did not start: ") + mirelda.errorString();
            return run;
        }
        QElapsedTimer timer;
        timer.start();
        struct stat last {};
        bool seen = false;
        auto look = [&] {
            struct stat st {};
            if (::stat(QFile::encodeName(savePath).constData(), &st) != 0)
                return;
            // Each save replaces the file: a new inode (the old one still existed), a new time.
            if (seen && st.st_ino == last.st_ino && st.st_mtim.tv_sec == last.st_mtim.tv_sec
                && st.st_mtim.tv_nsec == last.st_mtim.tv_nsec)
                return;
            seen = true;
            last = st;
            CMeasListFile::Contents contents;
            CMeasListFile::Failure failure;
            run.versions.append(CMeasListFile::Read(savePath, CMeasListFile::kindDocument, &contents, &failure)
                                    ? contents.dataSets.size()
                                    : -1);
        };
        while (!vt::test::waitForEnd(mirelda, 5)) {
            look();
            if (during)
                during();
            if (timer.elapsed() > timeoutMs) {
                mirelda.kill();
                mirelda.waitForFinished(5000);
                run.errors = QString::fromLocal8Bit(mirelda.readAllStandardError());
                return run;
            }
        }
        look();
        run.errors = QString::fromLocal8Bit(mirelda.readAllStandardError());
        if (mirelda.exitStatus() == QProcess::NormalExit)
            run.exitCode = mirelda.exitCode();
        else
            run.errors += QStringLiteral("\nmirelda crashed (signal %1)").arg(mirelda.exitCode());
        return run;
    }

    QTemporaryDir home;
    CSimulatedDevice muxDevice{CSimulatedDevice::Kind::Multiplexer};
    CSimulatedDevice boomDevice{CSimulatedDevice::Kind::Boom};
    QProcess server;
    QString tmpDir; // TMPDIR of the programs started; "": as the test's
    bool bNoRuntimeDir = false; // the programs started without XDG_RUNTIME_DIR
    QString cacheHome; // XDG_CACHE_HOME of the programs started; "": one in home
    QString xDisplay; // the X display the programs show on; "": offscreen
    QString socketName; // the simulated instrument's socket: a path
    QString socketTag; // the last part of it, unique to the test
    QString session;
    QString savePath;
};

TEST_F(AutoMeasureProgramTest, TheJobMeasuresWritesTheDocumentThreeTimesAndEndsWithStatusZero)
{
    startServer(1);
    // Pauses of 1.5 s and 1 s: every save is seen on its own.
    writeProfile(QStringLiteral("socket:") + socketName, QStringLiteral("JobPauseScale=0.5\n"));
    writeFile(jobPath(), "[MeasSetup]\nm_nMeasurementTime=1\n[Equipment]\nNumOfItems=1\nLine01=Microphone 4190\n"
                         "[Settings]\n" + saveLine());
    const Run run = runJob(jobPath());
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    // Empty before the connect, after the stored data set, at the end.
    EXPECT_EQ(run.versions, QList<qsizetype>({0, 1, 1})) << run.errors.toStdString();
    const CMeasListFile::Contents doc = CMeasListFile::Read(savePath, CMeasListFile::kindDocument);
    ASSERT_EQ(doc.dataSets.size(), 1);
    EXPECT_EQ(doc.dataSets.first().GetEquipmentArray(), QStringList({"Microphone 4190"}));
    EXPECT_EQ(doc.dataSets.first().GetMeasSetup().GetPortInstrument(1),
              QStringLiteral("qel360.com1,{115200,dtr/dsr,channel=1}"));
    EXPECT_TRUE(doc.dataSets.first().GetSpecLeq(1).GetSpecLine(30) > 0.0);
    // The multiplexer of the job's defaults (type 10 on COM1) went to channel 1.
    EXPECT_TRUE(muxDevice.Received().contains(QStringLiteral("CHANNEL 1")));
    // The job's set-up stays the user's, and the switches are saved at exit.
    const QByteArray profile = readFile(profilePath());
    EXPECT_TRUE(profile.contains("m_sPortInstrument1=qel360.com1,{115200,dtr/dsr,channel=1}")) << profile.constData();
    EXPECT_TRUE(profile.contains("Line01=Microphone 4190")) << profile.constData();
}

// Every job's set-up becomes the user's stored one, also for the keys its file leaves
// out: a user's five measurements, shown data-set window and equipment lines give way to
// the job's defaults (one, none, none); what a job does not set stays the user's.
TEST_F(AutoMeasureProgramTest, EveryJobsSetUpBecomesTheUsersStoredOne)
{
    startServer(1);
    writeProfile(QStringLiteral("socket:") + socketName,
                 QStringLiteral("JobPauseScale=0\nm_bDisplayDialog=1\nm_bAutoSaving=0\n[MeasSetup]\nm_nNbrsOfMeas=5\n"
                                "m_nMeasurementTime=30\nm_nUpperFreq=35\nm_sCalcPrimary=T20\n[MuxSetup]\nm_nChannel1=4\n"
                                "[Equipment]\nNumOfItems=2\nLine01=Microphone 4190\nLine02=Calibrator 4231\n"));
    writeFile(jobPath(), "[MeasSetup]\nm_nMeasurementTime=1\n[Settings]\n" + saveLine());
    const Run run = runJob(jobPath());
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    const CProfile profile(profilePath(), home.filePath(QStringLiteral("machine.ini")));
    const struct {
        const char* section;
        const char* key;
        int value;
    } stored[] = {
        {"MeasSetup", "m_nMeasurementTime", 1}, {"MeasSetup", "m_nNbrsOfMeas", 1},
        {"MeasSetup", "m_nUpperFreq", 40},      {"MeasSetup", "m_nMeasurementMode", 7},
        {"MuxSetup", "m_nType", 10},            {"MuxSetup", "m_nChannel1", 1},
        {"BoomSetup", "m_nType", 4},            {"Settings", "m_bDisplayDialog", 0},
        {"Settings", "m_bAutoSaving", 1},       {"Equipment", "NumOfItems", 0},
    };
    for (const auto& v : stored)
        EXPECT_EQ(profile.GetProfileInt(QLatin1String(v.section), QLatin1String(v.key), -1), v.value)
            << v.section << " " << v.key;
    EXPECT_EQ(profile.GetProfileString(QStringLiteral("MeasSetup"), QStringLiteral("m_sCalcPrimary"), QString()), "T20");
}

TEST_F(AutoMeasureProgramTest, WithTheInstrumentAbsentTheJobFailsWithoutWaiting)
{
    // A server that cannot be started; pauses ten times as long: a job that paused would
    // take more than a minute.
    writeProfile(QStringLiteral("absent"), QStringLiteral("JobPauseScale=10\n"));
    writeFile(jobPath(), "[MuxSetup]\nm_nType=4\n[Settings]\n" + saveLine());
    const Run run = runJob(jobPath(), 25000);
    EXPECT_NE(run.exitCode, -1) << "the job waited";
    EXPECT_NE(run.exitCode, 0);
    EXPECT_TRUE(run.errors.contains(QStringLiteral("error: "))) << run.errors.toStdString();
    // Only the empty document was written.
    EXPECT_EQ(run.versions, QList<qsizetype>({0}));
}

TEST_F(AutoMeasureProgramTest, NineDataSetsSurviveThreeFailedRunsAndTwoGoodOnes)
{
    const QByteArray measured = writeNineDataSets();
    const QString bak = savePath + QStringLiteral(".bak");
    const QString bak1 = savePath + QStringLiteral(".1.bak");
    writeFile(jobPath(), "[MeasSetup]\nm_nMeasurementTime=1\n[MuxSetup]\nm_nType=4\n[Settings]\n" + saveLine());
    const auto kept = [](const Run& run) { return run.errors.count(QStringLiteral("was kept as")); };

    // Without the instrument: the nine kept once, the empty documents of the retries not.
    writeProfile(QStringLiteral("absent"), QStringLiteral("JobPauseScale=0\n"));
    for (int attempt = 1; attempt <= 3; ++attempt) {
        SCOPED_TRACE(attempt);
        const Run run = runJob(jobPath(), 25000);
        EXPECT_EQ(run.exitCode, 1) << run.errors.toStdString();
        EXPECT_EQ(run.versions.last(), 0);
        EXPECT_EQ(readFile(bak), measured);
        EXPECT_EQ(kept(run), attempt == 1 ? 1 : 0) << run.errors.toStdString();
        if (attempt == 1) {
            EXPECT_TRUE(run.errors.contains(QStringLiteral("The document %1 was kept as %2.").arg(savePath, bak)))
                << run.errors.toStdString();
        }
    }
    // With it: the first good run finds an empty document, the second one data set.
    startServer(1);
    writeProfile(QStringLiteral("socket:") + socketName, QStringLiteral("JobPauseScale=0\n"));
    for (int attempt = 1; attempt <= 2; ++attempt) {
        SCOPED_TRACE(attempt);
        const Run run = runJob(jobPath());
        EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
        EXPECT_EQ(run.versions.last(), 1);
        EXPECT_EQ(kept(run), attempt - 1) << run.errors.toStdString();
    }
    EXPECT_EQ(readFile(bak), measured);
    EXPECT_EQ(CMeasListFile::Read(bak1, CMeasListFile::kindDocument).dataSets.size(), 1);
    EXPECT_EQ(CMeasListFile::Read(savePath, CMeasListFile::kindDocument).dataSets.size(), 1);
    // Eleven data sets in three files, and nothing else.
    EXPECT_EQ(QDir(QFileInfo(savePath).path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList({"Run.mqd", "Run.mqd.1.bak", "Run.mqd.bak"}));
}

// Two logins of one user, each with a runtime folder of its own (so that neither job
// sees the other's copy), run a job on one document a second apart. A save replaces the
// document only when it is as the job last read or wrote it: the later job keeps its data
// set there, the earlier one keeps its own in a rescue document that it names and fails,
// and the nine data sets of before stay in the backup.
TEST_F(AutoMeasureProgramTest, TwoLoginsOnOneDocumentLoseNoDataSet)
{
    const QByteArray measured = writeNineDataSets();
    // Each login's own server on its default socket; 6 s from the connect to the measurement.
    writeProfile(QStringLiteral("socket"), QStringLiteral("JobPauseScale=2\n"));
    writeFile(jobPath(), "[MeasSetup]\nm_nMeasurementTime=1\n[MuxSetup]\nm_nType=4\n[Settings]\n" + saveLine());
    const auto holds = [this](qsizetype count) {
        CMeasListFile::Contents contents;
        CMeasListFile::Failure failure;
        return CMeasListFile::Read(savePath, CMeasListFile::kindDocument, &contents, &failure)
               && contents.dataSets.size() == count;
    };

    QProcess first;
    QProcess second;
    startMirelda(first, {QStringLiteral("/AUTO:") + jobPath()}, QStringLiteral("login-a"));
    ASSERT_TRUE(first.waitForStarted(10000));
    // The first job's empty document is there; a second later the second login's job.
    ASSERT_TRUE(ct::waitUntil([&] { return holds(0); }, 30000)) << first.readAllStandardError().toStdString();
    QThread::msleep(1000);
    startMirelda(second, {QStringLiteral("/AUTO:") + jobPath()}, QStringLiteral("login-b"));
    ASSERT_TRUE(second.waitForStarted(10000));
    for (QProcess* p : {&first, &second}) {
        if (!vt::test::waitForEnd(*p, 120000)) {
            p->kill();
            p->waitForFinished(5000);
        }
    }
    Run earlier;
    earlier.exitCode = first.exitCode();
    earlier.errors = QString::fromLocal8Bit(first.readAllStandardError());
    const QString laterErrors = QString::fromLocal8Bit(second.readAllStandardError());

    EXPECT_EQ(second.exitCode(), 0) << laterErrors.toStdString();
    EXPECT_TRUE(laterErrors.isEmpty()) << laterErrors.toStdString();
    EXPECT_EQ(earlier.exitCode, 1) << earlier.errors.toStdString();
    EXPECT_TRUE(earlier.errors.contains(
        savePath + QStringLiteral(" was changed on disk since this document was opened or saved, perhaps by another program:")))
        << earlier.errors.toStdString();
    EXPECT_TRUE(earlier.errors.contains(QStringLiteral("Replace it? [No]"))) << earlier.errors.toStdString();
    const CMeasListFile::Contents kept = CMeasListFile::Read(savePath, CMeasListFile::kindDocument);
    ASSERT_EQ(kept.dataSets.size(), 1);
    EXPECT_EQ(readFile(savePath + QStringLiteral(".bak")), measured);
    expectRescued(earlier, 1);
    // Two measurements, one in each file.
    const QStringList rescuedPaths = rescued();
    ASSERT_EQ(rescuedPaths.size(), 1);
    EXPECT_NE(CMeasListFile::Read(rescuedPaths.first(), CMeasListFile::kindDocument).dataSets.first().GetTime(),
              kept.dataSets.first().GetTime());
}

// On a machine that other users share, another user's socket, file, link or server where
// the instrument server's socket would lie never takes the job's commands or serves it
// measurements: the default socket lies in the user's own folder, and a path the profile
// gives is used only when the socket there and the server behind it are the user's; a
// job that cannot use it names whose it is.
TEST_F(AutoMeasureProgramTest, AnotherUsersSocketNeverTakesTheJobsCommands)
{
    const QString setpriv = QStandardPaths::findExecutable(QStringLiteral("setpriv"));
    const QString perl = QStandardPaths::findExecutable(QStringLiteral("perl"));
    if (::getuid() != 0 || setpriv.isEmpty() || perl.isEmpty())
        GTEST_SKIP() << "needs root, setpriv and perl to act as user nobody (65534)";
    // The temporary folder every user shares, as /tmp is with TMPDIR unset.
    QTemporaryDir shared(QStringLiteral("/tmp/mi-XXXXXX"));
    ASSERT_TRUE(shared.isValid());
    ASSERT_EQ(::chmod(QFile::encodeName(shared.path()).constData(), 01777), 0);
    tmpDir = shared.path();
    bNoRuntimeDir = true;
    const QStringList asOther = {QStringLiteral("--reuid=65534"), QStringLiteral("--regid=65534"),
                                 QStringLiteral("--clear-groups"), QStringLiteral("--")};
    // The other user's server: it listens with mode 0777, logs each connection and
    // command, and answers "OK" to every one.
    const QString script = QStringLiteral(
        "use strict; use IO::Socket::UNIX; use IO::Handle; my ($path, $log) = @ARGV; umask 0;"
        "my $s = IO::Socket::UNIX->new(Type => SOCK_STREAM(), Local => $path, Listen => 5) or die \"$!\";"
        "open(my $out, '>>', $log) or die; $out->autoflush(1);"
        "while (my $c = $s->accept) { print $out \"connect\\n\";"
        "  while (read($c, my $head, 4) == 4) { my $n = unpack('N', $head); read($c, my $cmd, $n);"
        "    print $out \"command $cmd\\n\"; my $r = \"\\x01OK\"; print $c pack('N', length $r) . $r; $c->flush; } }");
    const QString log = shared.filePath(QStringLiteral("other.log"));
    std::list<QProcess> others;
    const auto listenAsOther = [&](const QString& path) {
        QProcess& other = others.emplace_back();
        other.start(setpriv, asOther + QStringList{perl, QStringLiteral("-e"), script, path, log});
        return other.waitForStarted(10000) && ct::waitUntil([&] { return QFileInfo(path).exists(); }, 10000);
    };
    const auto runAsOther = [&](const QString& command) {
        QProcess p;
        p.start(setpriv, asOther + QStringList{QStringLiteral("sh"), QStringLiteral("-c"), command});
        return vt::test::waitForEnd(p, 10000) && vt::test::exitCodeOf(p) == 0;
    };
    const QString theirs = shared.filePath(QStringLiteral("theirs"));
    const QString file = shared.filePath(QStringLiteral("file"));
    const QString link = shared.filePath(QStringLiteral("link"));
    const QString peer = shared.filePath(QStringLiteral("peer"));
    // Where the default socket lay: in the temporary folder, open to every user.
    ASSERT_TRUE(listenAsOther(shared.filePath(QStringLiteral("mirelda-instrument"))));
    ASSERT_TRUE(listenAsOther(theirs));
    ASSERT_TRUE(runAsOther(QStringLiteral("echo x > '%1' && ln -s '%2' '%3'").arg(file, theirs, link)));
    // The other user's server behind a socket file that is this user's.
    ASSERT_TRUE(listenAsOther(peer));
    ASSERT_EQ(::lchown(QFile::encodeName(peer).constData(), 0, 0), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(peer).constData(), 0700), 0);

    const QString notUsed = QStringLiteral("The instrument server's socket %1 cannot be used: it belongs to user 65534.");
    const struct {
        const char* name;
        QString server;
        int exitCode;
        QString text;
    } cases[] = {
        {"the default socket", QStringLiteral("socket"), 0, QString()},
        {"another user's server at the path", QStringLiteral("socket:") + theirs, 1, notUsed.arg(theirs)},
        {"another user's file at the path", QStringLiteral("socket:") + file, 1, notUsed.arg(file)},
        {"another user's link at the path", QStringLiteral("socket:") + link, 1, notUsed.arg(link)},
        {"another user's server behind this user's socket", QStringLiteral("socket:") + peer, 1,
         QStringLiteral("The instrument server on %1 is not this user's: it runs as user 65534, not as user 0.").arg(peer)},
        {"no instrument", QStringLiteral("none"), 1,
         QStringLiteral("Error starting Pellwick\nThe instrument server \"none\" (m_sInstrumentServer in the section "
                        "\"Settings\") is not installed on this machine")},
    };
    writeFile(jobPath(), "[MeasSetup]\nm_nMeasurementTime=1\n[MuxSetup]\nm_nType=4\n[Settings]\n" + saveLine());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(savePath);
        writeProfile(c.server, QStringLiteral("JobPauseScale=0\n"));
        const Run run = runJob(jobPath(), kJobBoundMs);
        EXPECT_EQ(run.exitCode, c.exitCode) << run.errors.toStdString();
        if (c.text.isEmpty()) {
            // Qt's own note on the missing runtime folder, the one line allowed here.
            QStringList lines = run.errors.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
            lines.removeIf([](const QString& line) { return line.startsWith(QStringLiteral("QStandardPaths: ")); });
            EXPECT_TRUE(lines.isEmpty()) << run.errors.toStdString();
        } else {
            EXPECT_TRUE(run.errors.contains(c.text)) << run.errors.toStdString();
        }
        EXPECT_EQ(CMeasListFile::Read(savePath, CMeasListFile::kindDocument).dataSets.size(), c.exitCode == 0 ? 1 : 0);
    }
    // Not one command reached the other user: only the server behind this user's socket
    // was reached, and found out before a word was sent.
    const QByteArray reached = readFile(log);
    EXPECT_TRUE(reached.startsWith("connect\n")) << reached.constData();
    EXPECT_FALSE(reached.contains("command")) << reached.constData();
    EXPECT_TRUE(QFileInfo(file).isFile());
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    for (QProcess& other : others) {
        other.kill();
        other.waitForFinished(5000);
    }
}

// Without a session's runtime folder (cron, su, ssh), another user who makes
// "mirelda-<uid>" in the shared temporary folder first, as a folder, a file or a link,
// stopped every job of this user's: the job measures with the default socket, and a
// later copy still finds the first one. Where the user's cache folder cannot be had
// either, the job names the folder and its owner once.
TEST_F(AutoMeasureProgramTest, AnotherUsersFolderInTheTemporaryFolderNeverStopsTheJob)
{
    const QString setpriv = QStandardPaths::findExecutable(QStringLiteral("setpriv"));
    if (::getuid() != 0 || setpriv.isEmpty())
        GTEST_SKIP() << "needs root and setpriv to act as user nobody (65534)";
    const QStringList asOther = {QStringLiteral("--reuid=65534"), QStringLiteral("--regid=65534"),
                                 QStringLiteral("--clear-groups"), QStringLiteral("--")};
    const auto runAsOther = [&](const QString& command) {
        QProcess p;
        p.start(setpriv, asOther + QStringList{QStringLiteral("sh"), QStringLiteral("-c"), command});
        return vt::test::waitForEnd(p, 10000) && vt::test::exitCodeOf(p) == 0;
    };
    bNoRuntimeDir = true;
    // The user's cache folder, as short as a home's .cache: one under a temporary folder
    // of any length may not fit a socket's path.
    QTemporaryDir ownCache(QStringLiteral("/tmp/mc-XXXXXX"));
    ASSERT_TRUE(ownCache.isValid());
    cacheHome = ownCache.path();
    writeProfile(QStringLiteral("socket"), QStringLiteral("JobPauseScale=0\n"));
    writeFile(jobPath(), "[MeasSetup]\nm_nMeasurementTime=1\n[MuxSetup]\nm_nType=4\n[Settings]\n" + saveLine());
    // Qt's own note on the missing runtime folder is the one line allowed.
    const auto otherLines = [](const QString& errors) {
        QStringList lines = errors.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        lines.removeIf([](const QString& line) { return line.startsWith(QStringLiteral("QStandardPaths: ")); });
        return lines;
    };
    const struct {
        const char* name;
        const char* make; // %1: the path
    } cases[] = {
        {"a folder", "mkdir -m 777 '%1'"},
        {"a file", "echo x > '%1'"},
        {"a link", "ln -s /tmp '%1'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The temporary folder every user shares, as /tmp is with TMPDIR unset.
        QTemporaryDir shared(QStringLiteral("/tmp/mi-XXXXXX"));
        ASSERT_TRUE(shared.isValid());
        ASSERT_EQ(::chmod(QFile::encodeName(shared.path()).constData(), 01777), 0);
        tmpDir = shared.path();
        const QString squatted = shared.filePath(QStringLiteral("mirelda-") + QString::number(::getuid()));
        ASSERT_TRUE(runAsOther(QString::fromLatin1(c.make).arg(squatted)));
        QFile::remove(savePath);
        const Run run = runJob(jobPath(), kJobBoundMs);
        EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
        EXPECT_TRUE(otherLines(run.errors).isEmpty()) << run.errors.toStdString();
        EXPECT_EQ(CMeasListFile::Read(savePath, CMeasListFile::kindDocument).dataSets.size(), 1);

        // A window copy in this place; the job started after it finds it and hands over.
        const ct::ScopedEnv tmpEnv("TMPDIR", tmpDir);
        const ct::ScopedEnv runtimeEnv("XDG_RUNTIME_DIR", QString());
        const ct::ScopedEnv cacheEnv("XDG_CACHE_HOME", cacheHome);
        QProcess first;
        startMirelda(first, {});
        ASSERT_TRUE(first.waitForStarted(10000));
        EXPECT_TRUE(ct::waitUntil(
            [&] {
                return CInstanceGuard::SendRequest(instanceName(), QStringLiteral("show"), 200)
                       || first.state() != QProcess::Running;
            },
            20000));
        const Run second = runJob(jobPath(), 30000);
        EXPECT_EQ(second.exitCode, 1);
        EXPECT_TRUE(second.errors.contains(QStringLiteral("Mirelda is already running."))) << second.errors.toStdString();
        EXPECT_TRUE(CInstanceGuard::SendRequest(instanceName(), QStringLiteral("close")));
        if (!first.waitForFinished(20000))
            first.kill();
        first.waitForFinished(5000);
        EXPECT_EQ(first.exitCode(), 0) << first.readAllStandardError().toStdString();
        // What the other user made stays as it was.
        struct stat st {};
        ASSERT_EQ(::lstat(QFile::encodeName(squatted).constData(), &st), 0);
        EXPECT_EQ(st.st_uid, 65534u);
        EXPECT_TRUE(S_ISLNK(st.st_mode) || S_ISREG(st.st_mode) || QDir(squatted).isEmpty());
    }

    // The cache folder is the other user's as well: the run names each folder and its
    // owner once, and measures nothing.
    QTemporaryDir shared(QStringLiteral("/tmp/mi-XXXXXX"));
    ASSERT_TRUE(shared.isValid());
    ASSERT_EQ(::chmod(QFile::encodeName(shared.path()).constData(), 01777), 0);
    tmpDir = shared.path();
    const QString squatted = shared.filePath(QStringLiteral("mirelda-") + QString::number(::getuid()));
    cacheHome = shared.filePath(QStringLiteral("their-cache"));
    ASSERT_TRUE(runAsOther(QStringLiteral("mkdir -m 755 '%1' && mkdir -m 777 '%2'").arg(cacheHome, squatted)));
    QFile::remove(savePath);
    const Run run = runJob(jobPath(), kJobBoundMs);
    EXPECT_EQ(run.exitCode, 1) << run.errors.toStdString();
    // The single-copy lock meets the folders first and names them; the server's failure
    // refers to that.
    const QString owners = QStringLiteral("%1: it belongs to user 65534; %2: it belongs to user 65534").arg(squatted, cacheHome);
    EXPECT_EQ(run.errors.count(QStringLiteral("Error starting Pellwick")), 1) << run.errors.toStdString();
    EXPECT_TRUE(run.errors.contains(QStringLiteral("Mirelda's single-copy lock cannot be used: ") + owners + QLatin1Char('.')))
        << run.errors.toStdString();
    EXPECT_TRUE(run.errors.contains(QStringLiteral("Error starting Pellwick\nThe instrument server's socket has no folder "
                                                   "of this user's, for the reason given for Mirelda's single-copy lock.")))
        << run.errors.toStdString();
    for (const QString& folder : {squatted, cacheHome})
        EXPECT_EQ(run.errors.count(folder + QStringLiteral(": it belongs to user 65534")), 1) << run.errors.toStdString();
    EXPECT_EQ(CMeasListFile::Read(savePath, CMeasListFile::kindDocument).dataSets.size(), 0);
    cacheHome.clear();
}

// A server of the user's own that goes wrong was taken for the cabling: one that takes
// the connection and never answers, one that sends half a frame, one that announces a
// frame of 0xFFFFFFF0 bytes and one that answers garbage. The job keeps the text of a
// failed connection as its first line and names the server and what it did, after the
// profile's request time-out for the first two.
TEST_F(AutoMeasureProgramTest, ABrokenInstrumentServerIsNamedWithWhatItDid)
{
    const QString perl = QStandardPaths::findExecutable(QStringLiteral("perl"));
    if (perl.isEmpty())
        GTEST_SKIP() << "needs perl for the broken servers";
    const QString script = vt::test::BrokenServerScript();
    const std::vector<vt::test::BrokenServer> cases = vt::test::BrokenServers(3, QStringLiteral("."));
    writeFile(jobPath(), "[MuxSetup]\nm_nType=4\n[Settings]\n" + saveLine());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        const QString path = socketName + QLatin1Char('-') + QLatin1String(c.mode);
        QProcess broken;
        broken.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        broken.start(perl, {QStringLiteral("-e"), script, path, QLatin1String(c.mode)});
        ASSERT_TRUE(broken.waitForStarted(10000));
        ASSERT_TRUE(ct::waitUntil([&] { return QFileInfo::exists(path); }, 10000));
        writeProfile(QStringLiteral("socket:") + path, QStringLiteral("JobPauseScale=0\nRequestTimeoutMs=3000\n"));
        QFile::remove(savePath);
        const Run run = runJob(jobPath(), kJobBoundMs);
        broken.kill();
        broken.waitForFinished(5000);
        QFile::remove(path);
        EXPECT_EQ(run.exitCode, 1) << run.errors.toStdString();
        EXPECT_TRUE(run.errors.contains(
            QStringLiteral("Connection failed.\nCheck power supply, cabling, baud rate, etc.\n and try again.\n"
                           "The instrument server on %1 %2")
                .arg(path, c.what)))
            << run.errors.toStdString();
        EXPECT_EQ(run.versions, QList<qsizetype>({0})) << run.errors.toStdString();
    }
}

// A server that takes the connection and never answers: a job refused at once while the
// window's probe still makes its connection (which ended now and then by a segmentation
// fault), the window that a user closes by File > Exit while the probe's wait box shows
// (with a request time-out far beyond the test's deadline), and the window that a later
// copy closes while the box says the server did not answer (which closed the window and
// left the program running with the box alone) end at once through the program's normal
// exit: every instrument thread is stopped and waited for, none is left for an exit
// without handlers.
TEST_F(AutoMeasureProgramTest, ClosingWhileTheServerNeverAnswersEndsThroughTheNormalExit)
{
    const QString perl = QStandardPaths::findExecutable(QStringLiteral("perl"));
    if (perl.isEmpty())
        GTEST_SKIP() << "needs perl for the silent server";
    const QString xdotool = QStandardPaths::findExecutable(QStringLiteral("xdotool"));
    std::optional<vt::test::XvfbDisplay> display;
    if (!xdotool.isEmpty()) {
        display.emplace();
        ASSERT_FALSE(display->Failed()) << display->Refused().toStdString();
    }
    const bool windows = display && display->IsValid();
    if (!windows)
        std::printf("no Xvfb and xdotool: the window's close is not tried\n");
    // xdotool's output on the test's display, trimmed; empty when it failed.
    const auto x = [&](const QStringList& arguments) {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), display->Name());
        p.setProcessEnvironment(env);
        p.start(xdotool, arguments);
        if (!vt::test::waitForEnd(p, 20000)) {
            p.kill();
            p.waitForFinished();
            return QString();
        }
        return vt::test::exitCodeOf(p) == 0 ? QString::fromLatin1(p.readAllStandardOutput()).trimmed() : QString();
    };
    // The first shown window whose name matches pattern, looked for until program ends.
    const auto shownWindow = [&](const QString& pattern, QProcess& program) {
        QString window;
        for (const QDeadlineTimer deadline(60000); window.isEmpty() && program.state() == QProcess::Running && !deadline.hasExpired();) {
            window = x({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"), pattern}).section(QLatin1Char('\n'), 0, 0);
            if (window.isEmpty())
                program.waitForFinished(100);
        }
        return window;
    };
    const auto shownCount = [&] {
        return x({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--class"), QStringLiteral(".")})
            .split(QLatin1Char('\n'), Qt::SkipEmptyParts)
            .size();
    };

    const QString path = socketName + QStringLiteral("-silent");
    QProcess silent;
    silent.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    silent.start(perl, {QStringLiteral("-e"),
                        // It takes each connection and holds it: connections it never took would
                        // fill its queue, and a later copy's connect would fail at once.
                        QStringLiteral("use IO::Socket::UNIX; my $s = IO::Socket::UNIX->new(Type => SOCK_STREAM(), "
                                       "Local => $ARGV[0], Listen => 100) or die \"$!\"; my @held; "
                                       "while (my $c = $s->accept) { push @held, $c; }"),
                        path});
    ASSERT_TRUE(silent.waitForStarted(10000));
    ASSERT_TRUE(ct::waitUntil([&] { return QFileInfo::exists(path); }, 10000));
    const QString lastResort = QStringLiteral("exit handlers");
    enum class Close { Job, FileExit, LaterCopy };
    const struct {
        const char* name;
        Close close;
        int requestTimeoutMs;
    } cases[] = {
        {"a job refused at once", Close::Job, 600000},
        {"the window closed by File > Exit under the probe's wait box", Close::FileExit, 600000},
        {"the window closed by a later copy under the box of the server that did not answer", Close::LaterCopy, 2000},
    };
    // The later copy's request goes to the programs' session folder.
    const ct::ScopedEnv runtimeEnv("XDG_RUNTIME_DIR", runtimeDir());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const bool window = c.close != Close::Job;
        if (window && !windows)
            continue;
        xDisplay = window ? display->Name() : QString();
        writeProfile(QStringLiteral("socket:") + path,
                     QStringLiteral("JobPauseScale=0\nRequestTimeoutMs=%1\n").arg(c.requestTimeoutMs));
        int normal = 0;
        for (int round = 0; round < 20; ++round) {
            SCOPED_TRACE(round);
            QProcess mirelda;
            startMirelda(mirelda, window ? QStringList() : QStringList{QStringLiteral("/AUTO:") + home.filePath(QStringLiteral("Missing.ini"))});
            ASSERT_TRUE(mirelda.waitForStarted(10000));
            if (c.close == Close::LaterCopy) {
                // The main window bears the document's name, the box the program's alone.
                EXPECT_FALSE(shownWindow(QStringLiteral("Mirelda$"), mirelda).isEmpty()) << vt::test::describeEnd(mirelda).toStdString();
                EXPECT_FALSE(shownWindow(QStringLiteral("^Mirelda$"), mirelda).isEmpty()) << vt::test::describeEnd(mirelda).toStdString();
                EXPECT_TRUE(CInstanceGuard::SendRequest(instanceName(), QStringLiteral("close"), 60000));
            } else if (c.close == Close::FileExit) {
                // The window, then the box that names the server the probe waits for.
                const QString window = shownWindow(QStringLiteral("Mirelda$"), mirelda);
                EXPECT_FALSE(window.isEmpty()) << vt::test::describeEnd(mirelda).toStdString();
                EXPECT_FALSE(shownWindow(QStringLiteral("Please wait"), mirelda).isEmpty()) << vt::test::describeEnd(mirelda).toStdString();
                // File > Exit, by its keys: Alt+F, and X once the menu shows.
                if (!window.isEmpty()) {
                    x({QStringLiteral("windowfocus"), QStringLiteral("--sync"), window});
                    const qsizetype before = shownCount();
                    x({QStringLiteral("key"), QStringLiteral("alt+f")});
                    const QDeadlineTimer menu(60000);
                    while (shownCount() <= before && mirelda.state() == QProcess::Running && !menu.hasExpired())
                        mirelda.waitForFinished(50);
                    x({QStringLiteral("key"), QStringLiteral("x")});
                }
            }
            // A few seconds for the end; the server would hold a request for ten minutes.
            const bool ended = vt::test::waitForEnd(mirelda, 60000);
            if (!ended) {
                mirelda.kill();
                mirelda.waitForFinished(10000);
            }
            const QString errors = QString::fromLocal8Bit(mirelda.readAllStandardError());
            EXPECT_TRUE(ended) << errors.toStdString();
            EXPECT_EQ(vt::test::exitCodeOf(mirelda), window ? 0 : 1) << vt::test::describeEnd(mirelda).toStdString();
            EXPECT_FALSE(errors.contains(lastResort)) << errors.toStdString();
            if (window) {
                EXPECT_TRUE(errors.isEmpty()) << errors.toStdString();
            }
            normal += ended && mirelda.exitStatus() == QProcess::NormalExit && !errors.contains(lastResort);
        }
        EXPECT_EQ(normal, 20);
    }
    xDisplay.clear();
    silent.kill();
    silent.waitForFinished(10000);
    QFile::remove(path);
}

// The server ended during the run: the job says that it stored nothing and that the
// server ended, and which server.
TEST_F(AutoMeasureProgramTest, AServerThatEndsDuringTheRunIsNamed)
{
    startServer(1 << 30);
    writeProfile(QStringLiteral("socket:") + socketName, QStringLiteral("JobPauseScale=0\n"));
    writeFile(jobPath(), "[MeasSetup]\nm_nMeasurementTime=10\n[Settings]\n" + saveLine());
    QElapsedTimer since;
    bool killed = false;
    const Run run = runJob(jobPath(), kJobBoundMs, [&] {
        // The connect sets channel 1, the run's start sets it again.
        if (!since.isValid() && muxDevice.Received().filter(QStringLiteral("CHANNEL")).size() >= 2)
            since.start();
        if (!killed && since.isValid() && since.elapsed() >= 5000) {
            server.kill();
            server.waitForFinished(5000);
            killed = true;
        }
    });
    EXPECT_TRUE(killed);
    EXPECT_EQ(run.exitCode, 1) << run.errors.toStdString();
    EXPECT_TRUE(run.errors.contains(QStringLiteral("The unattended measurement stored no measured data set.\n"
                                                   "The instrument server on %1 ended the connection.")
                                        .arg(socketName)))
        << run.errors.toStdString();
    EXPECT_EQ(CMeasListFile::Read(savePath, CMeasListFile::kindDocument).dataSets.size(), 0);
}

// A delay beyond the set-up's limits in the stored set-up overflowed the live ranges and
// the end timer: the job measures with the default, names it on standard error, and
// ends with 0.
TEST_F(AutoMeasureProgramTest, AStoredDelayBeyondTheLimitsMeasuresWithTheDefault)
{
    startServer(1);
    writeProfile(QStringLiteral("socket:") + socketName, QStringLiteral("JobPauseScale=0\n"));
    QFile profile(profilePath());
    ASSERT_TRUE(profile.open(QIODevice::Append));
    profile.write("[MeasSetup]\nm_nDelay=2000000000\n");
    profile.close();
    writeFile(jobPath(), "[MeasSetup]\nm_nMeasurementTime=1\n[MuxSetup]\nm_nType=4\n[Settings]\n" + saveLine());
    const Run run = runJob(jobPath(), kJobBoundMs);
    EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
    const CMeasListFile::Contents saved = CMeasListFile::Read(savePath, CMeasListFile::kindDocument);
    ASSERT_EQ(saved.dataSets.size(), 1) << run.errors.toStdString();
    EXPECT_LE(saved.dataSets.first().MeasSetup().GetApproxMeasDuration(), 1);
    EXPECT_TRUE(run.errors.contains(
        QStringLiteral("The stored measurement set-up gives values beyond its limits: m_nDelay=2000000000.")))
        << run.errors.toStdString();
}

// A value taken in part, replaced by its default or beyond what the set-up takes measured
// what nobody asked for (abc as 15 s, 2,5 as 2 s, mode 99, which no project imports), for
// hours with a boom and a multiplexer; a line that gives no value left its default without
// a word. Each is refused with its line and why before anything is connected or written;
// a laboratory's own section is named as ignored, and the job measures.
TEST_F(AutoMeasureProgramTest, AJobLineOrValueThatIsNotReadWholeIsRefusedBeforeAnythingIsConnected)
{
    startServer(1);
    writeProfile(QStringLiteral("socket:") + socketName, QStringLiteral("JobPauseScale=0\n"));
    const QByteArray profileBefore = readFile(profilePath());
    const QString kValues = QStringLiteral("The job file %1 gives values that the set-up does not take:\n");
    const struct {
        const char* name;
        QByteArray measSetup; // the lines after "[MeasSetup]" (line 1)
        QString told; // %1: the job file
        int exitCode;
    } cases[] = {
        {"no number", "m_nMeasurementTime=abc\n",
         kValues + "line 2: m_nMeasurementTime=abc: not a number; write a whole number in digits", 1},
        {"a decimal comma", "m_nMeasurementTime=2,5\n",
         kValues + "line 2: m_nMeasurementTime=2,5: not a whole number; write digits only", 1},
        {"a mode that no project takes", "m_nMeasurementMode=99\n",
         kValues + "line 2: m_nMeasurementMode=99: the modes are 7 (surface), 8 (reference source), 9 "
                   "(workstation), 5 (background) and 3 (reverberation time)", 1},
        {"a negative count of equipment lines", "[Equipment]\nNumOfItems=-5\n",
         kValues + "line 3: NumOfItems=-5: the number of lines is 0 to 99", 1},
        {"a band from the end of int", "m_nUpperFreq=10\nm_nLowerFreq=-2147483648\n",
         kValues + "line 3: m_nLowerFreq=-2147483648: the bands are 0 to 43 (13 is 20 Hz, 40 is 10 kHz).\n", 1},
        {"bands the wrong way round", "m_nLowerFreq=30\nm_nUpperFreq=20\n",
         kValues + "line 2: m_nLowerFreq=30: the lowest band lies above m_nUpperFreq=20.\n", 1},
        {"a time beyond the set-up", "m_nMeasurementTime=3601\n",
         kValues + "line 2: m_nMeasurementTime=3601: the measurement time is 1 to 3600 s", 1},
        {"a switch that is no number", "[Settings]\nm_bAutoSaving=yes\n",
         kValues + "line 3: m_bAutoSaving=yes: not a number", 1},
        {"no '='", "m_nMeasurementTime 2\n",
         "The job file %1, line 2: \"m_nMeasurementTime 2\" is no key=value line (a value is written key=value).", 1},
        {"a key given twice", "m_nMeasurementTime=1\nm_nMeasurementTime=2\n",
         "The job file %1, line 3: \"m_nMeasurementTime\" is given again in the section [MeasSetup]; line 2 gave "
         "it first, and a key has one value.", 1},
        {"a section without its ']'", "[MuxSetup\nm_nType=4\n",
         "The job file %1, line 2: \"[MuxSetup\" is no section name (a section is written [name]), and the line "
         "under it is not read.", 1},
        {"a number deleted by mistake", "m_nMeasurementTime=\n",
         kValues + "line 2: m_nMeasurementTime=: no value; write a number, or leave the line out for the default", 1},
        {"the set-up under a section of its own", "[Measurement]\nm_nMeasurementTime=2\n",
         "The job file %1, line 2: [Measurement] is no section that the job reads, yet line 3 gives "
         "\"m_nMeasurementTime\", a key of [MeasSetup]; write it under [MeasSetup].", 1},
        {"a slip of a section", "[Setting]\nm_bAutoSaving=1\n",
         "The job file %1, line 2: [Setting] is no section that the job reads; the nearest known section is "
         "[Settings].", 1},
        {"a laboratory's own section", "m_nMeasurementTime=1\n[Export]\nTarget=LIMS\n",
         "information: The job file %1, line 3: [Export] is no section that the job reads and is ignored.", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(savePath);
        writeFile(jobPath(), "[MeasSetup]\n" + c.measSetup + "[MuxSetup]\nm_nType=4\n[Settings]\n" + saveLine());
        const Run run = runJob(jobPath(), kJobBoundMs);
        EXPECT_EQ(run.exitCode, c.exitCode) << run.errors.toStdString();
        EXPECT_TRUE(run.errors.contains(c.told.arg(jobPath()))) << run.errors.toStdString();
        EXPECT_EQ(run.errors.contains(QStringLiteral("error: ")), c.exitCode == 1) << run.errors.toStdString();
        if (c.exitCode == 0) {
            EXPECT_EQ(CMeasListFile::Read(savePath, CMeasListFile::kindDocument).dataSets.size(), 1);
            continue;
        }
        EXPECT_TRUE(run.errors.contains(QStringLiteral("The unattended measurement was not run.")))
            << run.errors.toStdString();
        EXPECT_TRUE(run.versions.isEmpty());
        EXPECT_FALSE(QFileInfo::exists(savePath));
        EXPECT_EQ(readFile(profilePath()), profileBefore);
        EXPECT_TRUE(muxDevice.Received().isEmpty());
    }
}

TEST_F(AutoMeasureProgramTest, ACopyThatCannotBeWrittenRefusesTheJobAndLeavesEverythingAsItWas)
{
    // A full disk where the test may mount one, else a folder without write permission.
    vt::test::FaultyFolders faulty;
    // Small enough for the small disk.
    CMeasListFile::Contents two;
    for (int i = 0; i < 2; ++i) {
        two.dataSets.append(ct::dataSet(CMeasSetup::MODE_SURFACE, 1, 60.0 + i));
        two.slotUsed.append(true);
    }
    const QByteArray measured = CMeasListFile::ToBytes(CMeasListFile::kindDocument, two);
    if (faulty.Mounted()) {
        savePath = faulty.FullDisk(QStringLiteral("Run.mqd"));
        faulty.Free(2 * measured.size() + 4096);
        writeFile(savePath, measured);
        faulty.Fill();
    } else {
        savePath = faulty.ReadOnly(QStringLiteral("Run.mqd"));
        if (savePath.isEmpty())
            GTEST_SKIP() << "no folder that root may not write";
        const QString folder = QFileInfo(savePath).path();
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        writeFile(savePath, measured);
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
    }
    writeProfile(QStringLiteral("absent"), QStringLiteral("JobPauseScale=0\n"));
    writeFile(jobPath(), "[MuxSetup]\nm_nType=4\n[Settings]\n" + saveLine());
    const QByteArray profileBefore = readFile(profilePath());
    const Run run = runJob(jobPath(), 25000);
    EXPECT_EQ(run.exitCode, 1) << run.errors.toStdString();
    EXPECT_TRUE(run.errors.contains(QStringLiteral("The unattended measurement was not run."))) << run.errors.toStdString();
    EXPECT_EQ(readFile(savePath), measured);
    EXPECT_EQ(run.versions, QList<qsizetype>({2}));
    EXPECT_EQ(QDir(QFileInfo(savePath).path()).entryList({QStringLiteral("Run.mqd*")}, QDir::AllEntries | QDir::Hidden),
              QStringList({QStringLiteral("Run.mqd")}));
    EXPECT_EQ(readFile(profilePath()), profileBefore);
}

// A device simulator ended while the job measures: the job keeps the data sets measured,
// names the device and ends with status 1.
TEST_F(AutoMeasureProgramTest, EquipmentThatStopsAnsweringDuringTheMeasurementFailsTheJob)
{
    // The instrument ends each measurement on time: no poll beyond its duration.
    startServer(0);
    writeProfile(QStringLiteral("socket:") + socketName, QStringLiteral("JobPauseScale=0\n"));
    const struct {
        const char* name;
        QByteArray job;
        CSimulatedDevice* device;
        QString endAfter; // the device ends endAfterMs after it received this line
        int endAfterMs;
        QString deviceText;
        qsizetype stored;
    } cases[] = {
        // The boom turns 2 s before the measurement of 1 s (and 1 s more) starts, the
        // multiplexer 1 s: each ends 0.5 s into the measurement.
        {"the boom", "[MeasSetup]\nm_nMeasurementTime=1\n[MuxSetup]\nm_nType=4\n[BoomSetup]\nm_nType=1\n", &boomDevice,
         QStringLiteral("START"), 2500, QStringLiteral("Microphone Boom:"), 1},
        {"the multiplexer in the first of two repetitions", "[MeasSetup]\nm_nMeasurementTime=1\nm_nNbrsOfMeas=2\n",
         &muxDevice, QStringLiteral("CHANNEL 1"), 1500, QStringLiteral("Multiplexer:"), 1},
        {"the multiplexer in the second of two repetitions", "[MeasSetup]\nm_nMeasurementTime=1\nm_nNbrsOfMeas=2\n",
         &muxDevice, QStringLiteral("CHANNEL 2"), 1500, QStringLiteral("Multiplexer:"), 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(c.device->Start());
        writeProfile(QStringLiteral("socket:") + socketName, QStringLiteral("JobPauseScale=0\n"));
        QFile::remove(savePath);
        writeFile(jobPath(), c.job + "[Settings]\n" + saveLine());
        const qsizetype from = c.device->Received().size();
        QElapsedTimer since;
        bool ended = false;
        const Run run = runJob(jobPath(), kJobBoundMs, [&] {
            if (ended)
                return;
            if (!since.isValid() && c.device->Received().mid(from).contains(c.endAfter))
                since.start();
            if (since.isValid() && since.elapsed() >= c.endAfterMs) {
                c.device->Stop();
                ended = true;
            }
        });
        EXPECT_TRUE(ended);
        EXPECT_EQ(run.exitCode, 1) << run.errors.toStdString();
        EXPECT_TRUE(run.errors.contains(c.deviceText + QStringLiteral("\nConnection failed."))) << run.errors.toStdString();
        EXPECT_FALSE(run.errors.contains(QStringLiteral("stored no measured data set"))) << run.errors.toStdString();
        // What was measured is kept.
        EXPECT_EQ(CMeasListFile::Read(savePath, CMeasListFile::kindDocument).dataSets.size(), c.stored);
    }
}

// The document's folder goes once the run has started: every save after it fails. What was
// measured is kept in a rescue document in the data folder, or named where none can be
// written; the job ends with status 1 either way.
TEST_F(AutoMeasureProgramTest, MeasuredDataSetsThatCannotBeSavedAreRescuedOrNamed)
{
    startServer(0);
    const struct {
        const char* name;
        QByteArray job;
        bool muxEndsInSecond;    // the multiplexer ends 0.5 s into the second repetition
        bool dataFolderGoes;     // the data folder becomes a file as well
        qsizetype measured;
    } cases[] = {
        {"one repetition", "[MeasSetup]\nm_nMeasurementTime=1\n", false, false, 1},
        {"the multiplexer ends in the second repetition", "[MeasSetup]\nm_nMeasurementTime=1\nm_nNbrsOfMeas=2\n",
         true, false, 2},
        {"no rescue document either", "[MeasSetup]\nm_nMeasurementTime=1\n", false, true, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(muxDevice.Start());
        QDir(dataDir()).removeRecursively();
        QFile::remove(dataDir());
        QDir().mkpath(QFileInfo(savePath).path());
        writeProfile(QStringLiteral("socket:") + socketName, QStringLiteral("JobPauseScale=0\n"));
        writeFile(jobPath(), c.job + "[Settings]\n" + saveLine());
        const qsizetype from = muxDevice.Received().size();
        bool gone = false;
        QElapsedTimer since;
        bool ended = false;
        const Run run = runJob(jobPath(), kJobBoundMs, [&] {
            const QStringList received = muxDevice.Received().mid(from);
            // The connect sets channel 1, the run's start sets it again.
            if (!gone && received.filter(QStringLiteral("CHANNEL")).size() >= 2) {
                QDir(QFileInfo(savePath).path()).removeRecursively();
                if (c.dataFolderGoes) {
                    QDir(dataDir()).removeRecursively();
                    writeFile(dataDir(), "not a folder");
                }
                gone = true;
            }
            if (!c.muxEndsInSecond || ended)
                return;
            if (!since.isValid() && received.contains(QStringLiteral("CHANNEL 2")))
                since.start();
            if (since.isValid() && since.elapsed() >= 1500) {
                muxDevice.Stop();
                ended = true;
            }
        });
        EXPECT_TRUE(gone);
        EXPECT_EQ(ended, c.muxEndsInSecond);
        EXPECT_EQ(run.exitCode, 1) << run.errors.toStdString();
        EXPECT_FALSE(QFileInfo::exists(savePath));
        if (!c.dataFolderGoes) {
            expectRescued(run, c.measured);
        } else {
            // Each data set by its title and start time.
            const QRegularExpression named(QStringLiteral("These measured data sets are unsaved:\n.*Level Surface "
                                                          "#01, \\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d\\.\\d{3}"));
            EXPECT_TRUE(named.match(run.errors).hasMatch()) << run.errors.toStdString();
        }
        if (c.muxEndsInSecond) {
            EXPECT_TRUE(run.errors.contains(QStringLiteral("Multiplexer:\nConnection failed."))) << run.errors.toStdString();
        }
    }
    QFile::remove(dataDir());
}

// A small disk that the first data set fills: the empty document was written, the
// measured one goes to the rescue document.
TEST_F(AutoMeasureProgramTest, ADataSetThatFillsTheDiskIsRescued)
{
    vt::test::FaultyFolders faulty;
    if (!faulty.Mounted())
        GTEST_SKIP() << "no small disk may be mounted here";
    savePath = faulty.FullDisk(QStringLiteral("Run.mqd"));
    // Room for the empty document (one page of the small disk), not for one data set.
    CMeasListFile::Contents one;
    one.dataSets.append(ct::dataSet(CMeasSetup::MODE_SURFACE));
    one.slotUsed.append(true);
    constexpr qint64 kPage = 4096;
    ASSERT_GT(CMeasListFile::ToBytes(CMeasListFile::kindDocument, one).size(), kPage);
    faulty.Free(kPage);
    startServer(0);
    writeProfile(QStringLiteral("socket:") + socketName, QStringLiteral("JobPauseScale=0\n"));
    writeFile(jobPath(), "[MeasSetup]\nm_nMeasurementTime=1\n[Settings]\n" + saveLine());
    const Run run = runJob(jobPath());
    EXPECT_EQ(run.exitCode, 1) << run.errors.toStdString();
    ASSERT_FALSE(run.versions.isEmpty()) << run.errors.toStdString();
    EXPECT_EQ(run.versions.first(), 0);
    EXPECT_EQ(run.versions.last(), 0);
    expectRescued(run, 1);
}

// The server that Mirelda starts itself on its default socket listens under a temporary
// folder of any length.
TEST_F(AutoMeasureProgramTest, TheInstrumentServerItStartsListensUnderALongTemporaryFolder)
{
    tmpDir = home.filePath(QStringLiteral("a temporary folder of a long name/") + QString(80, QLatin1Char('t')));
    ASSERT_TRUE(QDir().mkpath(tmpDir));
    writeProfile(QStringLiteral("socket"), QStringLiteral("JobPauseScale=0\n"));
    writeFile(jobPath(), "[MeasSetup]\nm_nMeasurementTime=1\n[MuxSetup]\nm_nType=4\n[Settings]\n" + saveLine());
    const Run run = runJob(jobPath());
    EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
    EXPECT_EQ(CMeasListFile::Read(savePath, CMeasListFile::kindDocument).dataSets.size(), 1);
}

// What stops the connection on this machine is named, not the equipment's cabling.
TEST_F(AutoMeasureProgramTest, AServerThatCannotListenOrADataFolderThatIsAFileIsNamed)
{
    // A path that fits a socket's address under any temporary folder.
    const QString missing = QStringLiteral("/no such folder %1/instrument").arg(socketTag);
    const struct {
        const char* name;
        QString server;
        bool dataFolderIsAFile;
        QString text;
    } cases[] = {
        {"a socket in a folder that is not there", QStringLiteral("socket:") + missing, false,
         QStringLiteral("The instrument server cannot listen on %1: No such file or directory.").arg(missing)},
        {"a data folder that is a file", QStringLiteral("socket:") + socketName, true,
         QStringLiteral("Mirelda's data folder %1 is a file").arg(dataDir())},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(dataDir());
        if (c.dataFolderIsAFile) {
            QDir(dataDir()).removeRecursively();
            QDir().mkpath(QFileInfo(dataDir()).path());
            writeFile(dataDir(), "not a folder");
        }
        writeProfile(c.server, QStringLiteral("JobPauseScale=0\n"));
        writeFile(jobPath(), "[MuxSetup]\nm_nType=4\n[Settings]\n" + saveLine());
        const Run run = runJob(jobPath(), kJobBoundMs);
        EXPECT_EQ(run.exitCode, 1) << run.errors.toStdString();
        EXPECT_TRUE(run.errors.contains(c.text)) << run.errors.toStdString();
        EXPECT_FALSE(run.errors.contains(QStringLiteral("Check power supply"))) << run.errors.toStdString();
    }
    QFile::remove(dataDir());
}

TEST_F(AutoMeasureProgramTest, AMissingJobFileOrOneWithoutItsDocumentRunsNothingAndWritesNothing)
{
    startServer(1);
    writeProfile(QStringLiteral("socket:") + socketName, QStringLiteral("JobPauseScale=0\n"));
    const QByteArray profileBefore = readFile(profilePath());
    writeFile(home.filePath(QStringLiteral("NoDocument.ini")), "[MeasSetup]\nm_nInstrumentType=1\n");
    for (const char* job : {"Missing.ini", "NoDocument.ini"}) {
        SCOPED_TRACE(job);
        const Run run = runJob(home.filePath(QString::fromLatin1(job)), 60000);
        EXPECT_NE(run.exitCode, -1) << run.errors.toStdString();
        EXPECT_NE(run.exitCode, 0);
        EXPECT_TRUE(run.errors.contains(QStringLiteral("The unattended measurement was not run.")))
            << run.errors.toStdString();
        EXPECT_TRUE(run.versions.isEmpty());
        EXPECT_TRUE(QDir(home.filePath(QStringLiteral("work"))).isEmpty());
        EXPECT_EQ(readFile(profilePath()), profileBefore);
        EXPECT_TRUE(muxDevice.Received().isEmpty());
    }
}

// A misspelt name measured with its default without a word (m_nMeasurmentTime=2 took
// 15 s): a key of a section the job reads that it does not know, and a section one or two
// letters from a known one, refuse the job with the line and the nearest known name
// before anything is connected or written; another section is named as ignored; keys of
// the job file that this system does not act on (the instrument's port and baud rate,
// equipment lines past NumOfItems) are taken.
TEST_F(AutoMeasureProgramTest, AMisspeltNameIsNamedWithItsLineAndTheNearestKnownName)
{
    startServer(1);
    writeProfile(QStringLiteral("socket:") + socketName, QStringLiteral("JobPauseScale=0\n"));
    const QByteArray profileBefore = readFile(profilePath());
    const struct {
        const char* name;
        QByteArray job;
        int exitCode;
        QString told; // %1: the job file; "": standard error stays empty
    } cases[] = {
        {"misspelt key", "[MeasSetup]\nm_nMeasurmentTime=2\n[MuxSetup]\nm_nType=4\n[Settings]\n" + saveLine(), 1,
         QStringLiteral("error: The job file %1, line 2: \"m_nMeasurmentTime\" is no key of the section [MeasSetup]; "
                        "the nearest known key is \"m_nMeasurementTime\".\nThe unattended measurement was not run.\n")},
        {"misspelt section", "[MuxSetup]\nm_nType=4\n[MeasSetpu]\nm_nMeasurementTime=1\n[Settings]\n" + saveLine(), 1,
         QStringLiteral("error: The job file %1, line 3: [MeasSetpu] is no section that the job reads; the nearest "
                        "known section is [MeasSetup].\nThe unattended measurement was not run.\n")},
        {"foreign section",
         "[Report]\nm_sClient=Pumpen AG\n[MeasSetup]\nm_nMeasurementTime=1\n[MuxSetup]\nm_nType=4\n[Settings]\n"
             + saveLine(),
         0, QStringLiteral("information: The job file %1, line 1: [Report] is no section that the job reads and is ignored.\n")},
        {"keys not acted on",
         "[MeasSetup]\nm_nMeasurementTime=1\nm_Com=3\nm_Baud=9600\n[MuxSetup]\nm_nType=4\n[Equipment]\nNumOfItems=1\n"
         "Line01=Microphone 4190\nLine02=Calibrator 4231\n[Settings]\n" + saveLine(),
         0, QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(savePath);
        writeFile(jobPath(), c.job);
        const Run run = runJob(jobPath(), kJobBoundMs);
        EXPECT_EQ(run.exitCode, c.exitCode) << run.errors.toStdString();
        const QString told = c.told.isEmpty() ? QString() : c.told.arg(jobPath());
        if (told.isEmpty())
            EXPECT_TRUE(run.errors.isEmpty()) << run.errors.toStdString();
        else
            EXPECT_TRUE(run.errors.contains(told)) << run.errors.toStdString();
        EXPECT_EQ(run.errors.contains(QStringLiteral("error: ")), c.exitCode == 1) << run.errors.toStdString();
        if (c.exitCode == 1) {
            EXPECT_TRUE(run.versions.isEmpty());
            EXPECT_FALSE(QFileInfo::exists(savePath));
            EXPECT_EQ(readFile(profilePath()), profileBefore);
            continue;
        }
        const CMeasListFile::Contents doc = CMeasListFile::Read(savePath, CMeasListFile::kindDocument);
        ASSERT_EQ(doc.dataSets.size(), 1) << run.errors.toStdString();
        EXPECT_EQ(doc.dataSets.first().MeasSetup().GetMeasurementTime(), 1);
        if (c.told.isEmpty()) {
            EXPECT_EQ(doc.dataSets.first().GetMeasSetup().GetPortInstrument(1),
                      QStringLiteral("qel360.com3,{9600,dtr/dsr,channel=1}"));
            EXPECT_EQ(doc.dataSets.first().GetEquipmentArray(), QStringList({"Microphone 4190"}));
        }
    }
}

TEST_F(AutoMeasureProgramTest, AStatusThatNeverEndsIsStoppedWithinItsBound)
{
    startServer(1 << 30);
    writeProfile(QStringLiteral("socket:") + socketName, QStringLiteral("JobPauseScale=0\nJobStatusMarginMs=2000\n"));
    writeFile(jobPath(), "[MeasSetup]\nm_nMeasurementTime=1\n[Settings]\n" + saveLine());
    const Run run = runJob(jobPath(), kJobBoundMs);
    EXPECT_NE(run.exitCode, -1) << "the run did not stop";
    EXPECT_NE(run.exitCode, 0);
    EXPECT_TRUE(run.errors.contains(QStringLiteral("had not ended 3 s after its start"))) << run.errors.toStdString();
    // Nothing was stored: the empty document, saved again.
    ASSERT_FALSE(run.versions.isEmpty());
    EXPECT_EQ(run.versions.last(), 0);
    EXPECT_EQ(CMeasListFile::Read(savePath, CMeasListFile::kindDocument).dataSets.size(), 0);
}

TEST_F(AutoMeasureProgramTest, AJobWhileACopyRunsIsNotRunAndSaysSoWhateverTheTemporaryFolder)
{
    // The instrument in the program: nothing is measured, and no other socket is involved.
    writeProfile(QStringLiteral("simulated"), QStringLiteral("JobPauseScale=0\n"));
    writeFile(jobPath(), "[MuxSetup]\nm_nType=4\n[Settings]\n" + saveLine());
    // A path of a local socket holds 107 bytes: under this folder the copy's name does not fit.
    const QString longTmp = home.filePath(QStringLiteral("a temporary folder of a long name/") + QString(80, QLatin1Char('t')));
    ASSERT_TRUE(QDir().mkpath(longTmp));
    for (const QString& tmp : {QString(), longTmp}) {
        SCOPED_TRACE(tmp.isEmpty() ? "the test's temporary folder" : "a temporary folder of over 100 characters");
        // The programs and this test's requests under the same folder.
        tmpDir = tmp;
        std::optional<ct::ScopedEnv> tmpEnv;
        if (!tmp.isEmpty())
            tmpEnv.emplace("TMPDIR", tmp);
        const ct::ScopedEnv runtimeEnv("XDG_RUNTIME_DIR", runtimeDir());
        QProcess first; // its standard error read at the end
        startMirelda(first, {});
        ASSERT_TRUE(first.waitForStarted(10000));
        QElapsedTimer timer;
        timer.start();
        bool answers = false;
        while (!answers && timer.elapsed() < 20000 && first.state() == QProcess::Running) {
            answers = CInstanceGuard::SendRequest(instanceName(), QStringLiteral("show"), 200);
            QThread::msleep(50);
        }
        EXPECT_TRUE(answers);

        const Run run = runJob(jobPath(), 30000);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_TRUE(run.errors.contains(QStringLiteral("Mirelda is already running."))) << run.errors.toStdString();
        EXPECT_TRUE(run.versions.isEmpty());
        EXPECT_EQ(first.state(), QProcess::Running);

        EXPECT_TRUE(CInstanceGuard::SendRequest(instanceName(), QStringLiteral("close")));
        if (!vt::test::waitForEnd(first, 20000)) {
            first.kill();
            first.waitForFinished(5000);
        }
        const std::string firstErrors = first.readAllStandardError().toStdString();
        EXPECT_EQ(first.exitStatus(), QProcess::NormalExit) << firstErrors;
        EXPECT_EQ(first.exitCode(), 0) << firstErrors;
    }
}

} // namespace
