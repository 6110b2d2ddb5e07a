// A Mirelda job whose document name is a link in a folder that every user may add names to
// (mode 1777). A link of the user's own (shared/Run.mqd -> ../own/Run.mqd) is followed
// once: the backup of the document measured before and the job's document lie beside the
// file it leads to, nothing new appears beside the link, and the document read through the
// link is the one the job saved. A link that another user (nobody) planted there is
// refused, naming it and its owner: the job ends with 1, and the file it leads to stays
// byte for byte, with no backup of it anywhere.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QUuid>

#include <string>

#include <sys/stat.h>

#include "control/document/CMireldaDoc.h"
#include "platform/framework/prompts/CPromptService.h"
#include "platform/meastool/CMeasListFile.h"
#include "tests/common/OtherUser.h"
#include "tests/common/TestSupport.h"
#include "tests/killsave/KillSaveFiles.h"
#include "tests/killsave/ProgramStart.h"
#include "tests/support/CScriptedPrompt.h"

namespace vt::mireldalink {
namespace {

using vt::killsave::putFile;

QByteArray bytesOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The names in folder, one a line (links as "name -> target").
std::string namesIn(const QString& folder)
{
    QStringList names;
    for (const QFileInfo& info : QDir(folder).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                                            QDir::Name))
        names.append(info.isSymLink() ? info.fileName() + QStringLiteral(" -> ") + QFile::symLinkTarget(info.absoluteFilePath())
                                      : info.fileName());
    return names.join(QLatin1Char('\n')).toStdString();
}

qsizetype dataSetsIn(const QString& path)
{
    CMeasListFile::Contents contents;
    CMeasListFile::Failure failure;
    return CMeasListFile::Read(path, CMeasListFile::kindDocument, &contents, &failure) ? contents.dataSets.size() : -1;
}

class MireldaLinkTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        // The other user reaches the shared folder through this one, nothing else of it.
        ASSERT_EQ(::chmod(QFile::encodeName(m_dir.path()).constData(), 0711), 0);
        for (const char* folder : {"config/Quellmark", "shared", "own", "work"})
            ASSERT_TRUE(QDir().mkpath(path(QString::fromLatin1(folder))));
        ASSERT_EQ(::chmod(QFile::encodeName(path(QStringLiteral("shared"))).constData(), 01777), 0);
        putFile(path(QStringLiteral("config/Quellmark/Mirelda.ini")), "[Settings]\nJobPauseScale=0\n");
        // Nine data sets measured before, in the user's own folder.
        m_measured = CMeasListFile::ToBytes(CMeasListFile::kindDocument, vt::killsave::documentOf(9, 60.0));
    }
    QString path(const QString& name) const { return m_dir.filePath(name); }

    // A job that measures once on the simulated instrument and saves to save: its status,
    // standard error in m_errors.
    int runJob(const QString& save)
    {
        const QString job = path(QStringLiteral("Job.ini"));
        putFile(job, "[MeasSetup]\nm_nMeasurementTime=1\n[MuxSetup]\nm_nType=4\n[Settings]\nm_sSaveFile="
                         + QFile::encodeName(save) + "\n");
        QProcess process;
        vt::killsave::StartInFolder(process, m_dir.path(), m_session, QStringLiteral(MIRELDA_EXE),
                                    {QStringLiteral("/AUTO:") + job});
        EXPECT_TRUE(process.waitForStarted(10000));
        if (!vt::test::waitForEnd(process, 240000)) {
            process.kill();
            process.waitForFinished(5000);
            ADD_FAILURE() << "the job did not end";
        }
        m_errors = QString::fromLocal8Bit(process.readAllStandardError());
        return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    }

    QTemporaryDir m_dir;
    QString m_session = QUuid::createUuid().toString(QUuid::WithoutBraces);
    QString m_errors;
    QByteArray m_measured;
};

TEST_F(MireldaLinkTest, AJobThroughTheUsersOwnLinkKeepsTheBackupAndTheDocumentWhereTheLinkLeads)
{
    const QString file = path(QStringLiteral("own/Run.mqd"));
    const QString link = path(QStringLiteral("shared/Run.mqd"));
    putFile(file, m_measured);
    ASSERT_TRUE(QFile::link(QStringLiteral("../own/Run.mqd"), link));

    ASSERT_EQ(runJob(link), 0) << m_errors.toStdString();
    EXPECT_TRUE(m_errors.contains(QStringLiteral("The document %1 was kept as %2.").arg(link, file + QStringLiteral(".bak"))))
        << m_errors.toStdString();
    EXPECT_EQ(namesIn(path(QStringLiteral("shared"))), ("Run.mqd -> " + file).toStdString());
    EXPECT_EQ(namesIn(path(QStringLiteral("own"))), "Run.mqd\nRun.mqd.bak");
    EXPECT_EQ(bytesOf(file + QStringLiteral(".bak")), m_measured);
    EXPECT_EQ(dataSetsIn(file), 1);

    // Opened through the link, the document is the one the job saved; a second job there
    // keeps it beside the first backup.
    {
        auto prompt = std::make_shared<CScriptedPrompt>();
        CPromptService::CScopedForm form(prompt);
        mirelda::CMireldaDoc doc;
        ASSERT_TRUE(doc.OnOpenDocument(link)) << prompt->Texts().join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(doc.GetCount(), 1);
        EXPECT_EQ(doc.GetPathName(), link);
    }
    const QByteArray saved = bytesOf(file);
    ASSERT_EQ(runJob(link), 0) << m_errors.toStdString();
    EXPECT_EQ(namesIn(path(QStringLiteral("shared"))), ("Run.mqd -> " + file).toStdString());
    EXPECT_EQ(namesIn(path(QStringLiteral("own"))), "Run.mqd\nRun.mqd.1.bak\nRun.mqd.bak");
    EXPECT_EQ(bytesOf(file + QStringLiteral(".1.bak")), saved);
    EXPECT_EQ(bytesOf(file + QStringLiteral(".bak")), m_measured);
}

TEST_F(MireldaLinkTest, AJobThroughAnotherUsersLinkIsRefusedAndTheFileItLeadsToStaysByteForByte)
{
    const QString noOther = vt::test::NoOtherUser();
    if (!noOther.isEmpty())
        GTEST_SKIP() << noOther.toStdString();
    const QString file = path(QStringLiteral("own/Mine.mqd"));
    const QString link = path(QStringLiteral("shared/Run.mqd"));
    putFile(file, m_measured);
    const QString planted = vt::test::LinkAsOtherUser(file, link);
    ASSERT_TRUE(planted.isEmpty()) << planted.toStdString();

    EXPECT_EQ(runJob(link), 1) << m_errors.toStdString();
    EXPECT_TRUE(m_errors.contains(link + QStringLiteral(" is a link of user nobody (65534); a save does not write "
                                                        "through another user's link")))
        << m_errors.toStdString();
    EXPECT_EQ(bytesOf(file), m_measured);
    EXPECT_EQ(namesIn(path(QStringLiteral("own"))), "Mine.mqd");
    EXPECT_EQ(namesIn(path(QStringLiteral("shared"))), ("Run.mqd -> " + file).toStdString());
}

} // namespace
} // namespace vt::mireldalink
