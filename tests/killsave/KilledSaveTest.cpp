// A save killed at a random point of its write (SIGKILL of the saving process) leaves
// the file whole: the file on disk is the one before or the one after, never a mix, and
// the next save leaves nothing else beside it. A child process saves two versions of
// the file in turn until the parent kills it.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <functional>
#include <random>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "analysis/app/workspace/core/CProjectIndex.h"
#include "analysis/app/shell/application/CSettingsProfile.h"
#include "analysis/app/shell/application/CShellSettings.h"
#include "analysis/model/appcontext/CAppSettings.h"
#include "analysis/model/document/CReportInfo.h"
#include "analysis/model/document/CVantoraDoc.h"
#include "control/document/CMireldaDoc.h"
#include "platform/framework/profile/CProfile.h"
#include "platform/instrument/CSimulatedInstrument.h"
#include "platform/instrument/IInstrumentServer.h"
#include "platform/meastool/CInstrumentSetupFile.h"
#include "platform/meastool/CMeasSetup.h"
#include "platform/recfile/CRecFileWriter.h"

namespace {

// Writes version 0 or 1 of the file at path.
using Save = std::function<void(const QString& path, int version)>;

QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class KilledSaveTest : public ::testing::Test {
protected:
    QTemporaryDir dir;

    // Saves both versions aside, then kills a child saving them in turn over the file
    // kills times, each after a random wait; the file must be one of the two.
    void expectWholeAfterKills(const QString& name, const Save& save, int kills = 25)
    {
        const QString a = dir.filePath(name + QStringLiteral(".v0"));
        const QString b = dir.filePath(name + QStringLiteral(".v1"));
        save(a, 0);
        save(b, 1);
        const QByteArray versions[2] = {readAll(a), readAll(b)};
        ASSERT_FALSE(versions[0].isEmpty());
        ASSERT_NE(versions[0], versions[1]);

        const QString file = dir.filePath(name);
        save(file, 0);
        std::mt19937 random(20261216u);
        std::uniform_int_distribution<int> waitMicroseconds(0, 20000);
        for (int k = 0; k < kills; ++k) {
            int ready[2];
            ASSERT_EQ(pipe(ready), 0);
            const pid_t child = fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                close(ready[0]);
                const char go = 'g';
                (void)!write(ready[1], &go, 1);
                for (int v = 1;; v ^= 1)
                    save(file, v);
            }
            close(ready[1]);
            char go = 0;
            const bool started = read(ready[0], &go, 1) == 1;
            close(ready[0]);
            if (started)
                usleep(useconds_t(waitMicroseconds(random)));
            kill(child, SIGKILL);
            int status = 0;
            ASSERT_EQ(waitpid(child, &status, 0), child);
            ASSERT_TRUE(started);
            ASSERT_TRUE(WIFSIGNALED(status));

            const QByteArray now = readAll(file);
            EXPECT_TRUE(now == versions[0] || now == versions[1])
                << name.toStdString() << ": kill " << k << " left " << now.size() << " bytes, versions have "
                << versions[0].size() << " and " << versions[1].size();
        }
        // A temporary file a kill left (a QSaveFile's "<name>.XXXXXX") stays for good
        // unless the next save removes it.
        save(file, 0);
        const QStringList left = QDir(dir.path()).entryList({name + QLatin1Char('*')}, QDir::Files | QDir::Hidden | QDir::System);
        EXPECT_EQ(left, QStringList({name, name + QStringLiteral(".v0"), name + QStringLiteral(".v1")}))
            << left.join(QLatin1Char(' ')).toStdString();
    }
};

TEST_F(KilledSaveTest, ProjectFile)
{
    expectWholeAfterKills(QStringLiteral("Pump.vqa"), [](const QString& path, int version) {
        CProjectIndex index;
        for (int i = 1; i <= 3000; ++i)
            index.m_aSuffixes.append(CProjectIndex::SuffixOf(i + version));
        index.m_sTitle = version ? QStringLiteral("Pump \u5317\u4EAC") : QStringLiteral("Pump");
        index.WriteFile(path);
    });
}

TEST_F(KilledSaveTest, MemberFile)
{
    expectWholeAfterKills(QStringLiteral("Pump.001"), [](const QString& path, int version) {
        // The same project number on every save, so that a version is always the same bytes.
        CVantoraDoc::SetProjectCounter(0);
        CVantoraDoc doc;
        doc.m_ReportInfo.m_nStandard = StandardCode::Iso3744_2010;
        doc.m_sProjectName = QStringLiteral("Pump %1").arg(version);
        for (int i = 0; i < 300; ++i) {
            QPowerData d;
            d.m_MeasSetup.SetMeasurementMode(CMeasSetup::MODE_SURFACE);
            for (int b = 13; b <= 43; ++b)
                d.m_Spectrum.InsertSpecLine(b, 50.0 + version + 0.1 * i, 1, QSpectrum::MS_MEASURED);
            doc.GetList(CVantoraDoc::LIST_SURFACE)->AddTail(d);
        }
        doc.SaveToFile(path);
    });
}

TEST_F(KilledSaveTest, MireldaDocument)
{
    expectWholeAfterKills(QStringLiteral("Hall.mqd"), [](const QString& path, int version) {
        mirelda::CMireldaDoc doc;
        for (int i = 0; i < 300 + version; ++i) {
            QMeasCtrlData d;
            QSpectrum s;
            for (int b = 13; b <= 43; ++b)
                s.InsertSpecLine(b, 40.0 + b, 1, QSpectrum::MS_MEASURED);
            d.SetSpecLeq(s, 1);
            doc.AddMeasurement(d);
        }
        doc.SaveToFile(path);
    });
}

TEST_F(KilledSaveTest, SettingsProfile)
{
    expectWholeAfterKills(QStringLiteral("Vantora.ini"), [](const QString& path, int version) {
        CProfile profile(path, QString());
        CAppSettings settings;
        settings.m_sFirm = QString(20000, version ? QLatin1Char('B') : QLatin1Char('A'));
        settings.m_sGraphTitle = QStringLiteral("Graph %1").arg(version);
        CShellSettings shell;
        CReportInfo info(false);
        info.m_sClient = QString(20000, version ? QLatin1Char('b') : QLatin1Char('a'));
        CSettingsProfile::Save(profile, settings, shell, info);
    });
}

// The instruments' own files: set-up files, measurement files and the simulated
// server's decay profile.
TEST_F(KilledSaveTest, InstrumentFiles)
{
    const struct {
        const char* name;
        Save save;
    } cases[] = {
        {"QelSetup.ini",
         [](const QString& path, int version) {
             CMeasSetup setup;
             setup.SetLowerFreq(14 + version);
             QString error;
             CInstrumentSetupFile::Write(setup, 1, path, &error);
         }},
        {"Pump.rec",
         [](const QString& path, int version) {
             CRecFileWriter w;
             w.Data().m_sTitle = QStringLiteral("Pump %1").arg(version);
             CRecChannel& channel = w.AddChannel(1);
             CRecObject& levels = CRecFileWriter::AddObject(channel, CRecObject::objLevels, 10, 34);
             CRecFunction& f = CRecFileWriter::AddFunction(levels, CFunction(2, 0, 2));
             for (int r = 0; r < 200; ++r)
                 CRecFileWriter::AddRecord(levels, f, QVector<float>(34, 40.0f + version), CRecRecord::StatusWord(0, 8));
             w.Save(path);
         }},
        {"Profile.qzv",
         [](const QString& path, int version) {
             // The server writes Profile.qzv into the folder it is given: the file under
             // test in the test's folder, each version in a folder of its own.
             const bool versionCopy = !path.endsWith(QLatin1String(".qzv"));
             const QString folder = versionCopy ? path + QStringLiteral(".d") : QFileInfo(path).path();
             auto sim = std::make_shared<CSimulatedInstrument>();
             sim->SetInstrumentType(0);
             sim->SetProfileRows(400 + version);
             auto server = sim->CreateServer();
             QString reply;
             server->SendCommand(QStringLiteral("SetConnection p"), reply);
             server->SendCommand(QStringLiteral("GetCurrentprofile ") + folder + QStringLiteral(",overwrite"), reply);
             if (versionCopy)
                 QFile::copy(folder + QStringLiteral("/Profile.qzv"), path);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // What a kill of the file writer leaves, which the next save removes (a kill
        // rarely hits the moment that leaves it).
        QFile leftover(dir.filePath(QString::fromLatin1(c.name) + QStringLiteral(".~1a2b3c4d")));
        ASSERT_TRUE(leftover.open(QIODevice::WriteOnly));
        leftover.close();
        expectWholeAfterKills(QString::fromLatin1(c.name), c.save);
    }
}

} // namespace
