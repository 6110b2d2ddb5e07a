// What others leave in a project's folder does not steer a save or the reading of its
// commit record. A real Vantora job saves five projects into a folder that every user may
// add names to (mode 1777), where another user (nobody) planted links to files of the
// job's user elsewhere: the save refuses each such link, names it and its owner, ends with
// 1, and every file it leads to stays byte for byte; a link of the user's own is followed,
// and the project saved through it lies whole where it leads, index and members, which
// File > Open of the link or of the file finds and the next saves replace there.
// Commit records crafted with a right checksum beside a saved project (a link among the
// members, false lines, a temporary that is a link, a record far longer than its lines,
// files another program changed since, a member the index names missing) are read by
// File > Open and by a job: each is left alone, named with its reason, no file in or
// outside the folder changes, the record stays, and the job ends with 1. A link of another user's on
// the folder path of a Vantora or Mirelda job's save (shared/proj -> a folder of the job's
// user) is refused as well, naming it and its owner: the job ends with 1, and nothing in
// the folder it leads to is written, renamed over or removed, neither by the save nor by
// the reading of a commit record there; a folder link of the user's own is followed.
#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QDeadlineTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>
#include <QTemporaryDir>
#include <QUuid>

#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "analysis/app/workspace/core/CProjectIndex.h"
#include "analysis/app/workspace/core/CWorkspace.h"
#include "analysis/model/document/CVantoraDoc.h"
#include "analysis/model/export/CExcelExport.h"
#include "platform/framework/files/FileWriteParts.h"
#include "platform/framework/prompts/CPromptService.h"
#include "tests/analysis/app/NoWindowsHost.h"
#include "tests/common/OtherUser.h"
#include "tests/common/TestSupport.h"
#include "tests/common/XvfbDisplay.h"
#include "tests/killsave/ProgramStart.h"
#include "tests/support/CScriptedPrompt.h"
#include "tests/killsave/KillSaveFiles.h"

namespace vt::foreignfiles {
namespace {

const char* const kVantora = VT_BINARY_DIR "/analysis/app/main/vantora";

using vt::killsave::putFile;

QByteArray bytesOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QString hashOf(const QByteArray& bytes) { return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex()); }

// Every name of the folders with what it is: a link's target, or a file's size and hash.
// Without workbooks unless asked: the job's workbook is written whether or not it saves.
QMap<QString, QString> snapshot(const QStringList& folders, bool withWorkbooks = false)
{
    QMap<QString, QString> files;
    for (const QString& folder : folders)
        for (const QFileInfo& info : QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::System | QDir::Dirs |
                                                                QDir::NoDotAndDotDot)) {
            const QString path = info.absoluteFilePath();
            if (!withWorkbooks && path.endsWith(QLatin1String(".xlsx")))
                continue;
            files.insert(path, info.isSymLink() ? QStringLiteral("-> ") + info.symLinkTarget()
                                                : QStringLiteral("%1 %2").arg(info.size()).arg(hashOf(bytesOf(path))));
        }
    return files;
}

// The names whose entries differ between two snapshots, one a line: "" when none do.
std::string changesBetween(const QMap<QString, QString>& before, const QMap<QString, QString>& after)
{
    QStringList changed;
    for (auto it = before.begin(); it != before.end(); ++it)
        if (after.value(it.key()) != it.value())
            changed.append(it.key() + QStringLiteral(": ") + it.value() + QStringLiteral(" -> ") + after.value(it.key(), QStringLiteral("gone")));
    for (auto it = after.begin(); it != after.end(); ++it)
        if (!before.contains(it.key()))
            changed.append(it.key() + QStringLiteral(": new"));
    return changed.join(QLatin1Char('\n')).toStdString();
}

// A record with a right checksum: the lines, then "end" and the hash of what comes before.
QByteArray recordOf(const QByteArray& body)
{
    return body + "end " + QCryptographicHash::hash(body, QCryptographicHash::Sha256).toHex() + '\n';
}

QByteArray putLine(const QString& name, const QString& temp, const QString& backup, bool existed, const QByteArray& bytes)
{
    return QStringLiteral("put %1 %2 %3 %4 %5 %6\n")
        .arg(name, temp, backup.isEmpty() ? QStringLiteral("/") : backup, existed ? QStringLiteral("1") : QStringLiteral("0"))
        .arg(bytes.size())
        .arg(hashOf(bytes))
        .toUtf8();
}

class ForeignFilesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        ASSERT_TRUE(QFileInfo::exists(QString::fromLatin1(kVantora))) << "build the vantora target";
        // The other user reaches the shared folder through this one, nothing else of it.
        ASSERT_EQ(::chmod(QFile::encodeName(m_dir.path()).constData(), 0711), 0);
        for (const char* folder : {"config/Quellmark", "shared", "own", "outside", "work"})
            ASSERT_TRUE(QDir().mkpath(path(QString::fromLatin1(folder))));
        ASSERT_EQ(::chmod(QFile::encodeName(path(QStringLiteral("shared"))).constData(), 01777), 0);
        putFile(path(QStringLiteral("config/Quellmark/Vantora.ini")),
                "[Settings]\nm_sTemplateDir=" VT_BINARY_DIR "/templates\nm_nPopupWindow=0\nJobPauseScale=0\n");
        // The job makes its own project and imports the four of Source.vqa: five projects.
        m_source = path(QStringLiteral("Source.vqa"));
        CProjectIndex index;
        index.m_sTitle = QFileInfo(m_source).fileName();
        for (int k = 1; k <= 4; ++k) {
            CVantoraDoc doc;
            doc.m_nProjectNo = k;
            doc.m_ReportInfo.m_nStandard = StandardCode::Iso3744_2010;
            doc.m_ReportInfo.m_nEnvCorrType = EnvCorrMethod::RoomAbsorption;
            doc.m_ReportInfo.m_sClient = QStringLiteral("Source %1").arg(k);
            doc.m_ReportInfo.m_sTemplate = CExcelExport::TemplateName(doc.m_ReportInfo.m_nStandard, doc.m_ReportInfo.m_nFilter,
                                                                     doc.m_ReportInfo.m_nEnvCorrType);
            ASSERT_TRUE(doc.OnSaveDocument(m_source + CProjectIndex::SuffixOf(k)));
            index.m_aSuffixes.append(CProjectIndex::SuffixOf(k));
        }
        index.WriteFile(m_source);
    }
    QString path(const QString& name) const { return m_dir.filePath(name); }

    // A job that imports data (by default Source.vqa) and saves to save (no workbook); its
    // status, standard error in m_errors.
    int runJob(const QString& save, const QString& data = QString())
    {
        return runProgram(QString::fromLatin1(kVantora), QStringLiteral("[Settings]\nm_sDataFile=%1\nm_sSaveFile=%2\n"
                                                                        "m_bLaunchExcel=0\n[Report]\nm_nStandard=1\n"
                                                                        "m_sClient=Client\n")
                                                             .arg(data.isEmpty() ? m_source : data, save));
    }

    // A Mirelda job that saves its document to save, with no instrument server.
    int runMireldaJob(const QString& save)
    {
        putFile(path(QStringLiteral("config/Quellmark/Mirelda.ini")), "[Settings]\nm_sInstrumentServer=absent\nJobPauseScale=0\n");
        return runProgram(QStringLiteral(MIRELDA_EXE), QStringLiteral("[MuxSetup]\nm_nType=4\n[Settings]\nm_sSaveFile=%1\n").arg(save));
    }

    int runProgram(const QString& program, const QString& jobText)
    {
        const QString job = path(QStringLiteral("job.ini"));
        putFile(job, jobText.toUtf8());
        QProcess process;
        vt::killsave::StartInFolder(process, m_dir.path(), m_session, program, {QStringLiteral("/AUTO:") + job});
        EXPECT_TRUE(process.waitForStarted(10000));
        if (!process.waitForFinished(120000)) {
            process.kill();
            process.waitForFinished(5000);
            ADD_FAILURE() << "the job did not end";
        }
        m_errors = QString::fromLocal8Bit(process.readAllStandardError());
        return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    }

    // File > Open of the project file: what it said.
    static QString openAsTheWindowDoes(const QString& file)
    {
        auto prompt = std::make_shared<CScriptedPrompt>();
        CPromptService::CScopedForm form(prompt);
        vt::test::NoWindowsHost host;
        CWorkspace workspace(host);
        CVantoraDoc::SetProjectCounter(0);
        (void)workspace.Open(file);
        return prompt->Texts().join(QLatin1Char('\n'));
    }

    QTemporaryDir m_dir;
    QString m_session = QUuid::createUuid().toString(QUuid::WithoutBraces);
    QString m_source, m_errors;
};

TEST_F(ForeignFilesTest, AJobsSaveRefusesEveryLinkOfAnotherUserAndFollowsTheUsersOwn)
{
    const QString noOther = vt::test::NoOtherUser();
    QFile protectedLinks(QStringLiteral("/proc/sys/fs/protected_symlinks"));
    std::printf("fs.protected_symlinks = %s\n",
                protectedLinks.open(QIODevice::ReadOnly) ? protectedLinks.readAll().trimmed().constData() : "unknown");
    // The user's files elsewhere, 82 KB each, as large as a member.
    QStringList victims;
    for (const char* name : {"own/calibration.txt", "own/report.docx", "own/notes.txt"}) {
        victims.append(path(QString::fromLatin1(name)));
        putFile(victims.last(), QByteArray(82 * 1024, name[4]));
    }
    const struct {
        const char* what;
        const char* save;
        QList<QPair<const char*, int>> planted; // name in the shared folder, the victim it leads to
    } cases[] = {
        {"a link where the fifth member goes", "out.vqa", {{"out.vqa.005", 0}}},
        {"links in place of the project file and its first member", "new.vqa", {{"new.vqa", 1}, {"new.vqa.001", 2}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (!noOther.isEmpty()) {
            std::printf("case \"%s\" not run: %s\n", c.what, qPrintable(noOther));
            continue;
        }
        for (const auto& [name, victim] : c.planted)
            ASSERT_EQ(vt::test::LinkAsOtherUser(victims[victim], path(QStringLiteral("shared/")) + QString::fromLatin1(name)), QString());
        const QMap<QString, QString> before = snapshot({path(QStringLiteral("shared")), path(QStringLiteral("own"))});
        EXPECT_EQ(runJob(path(QStringLiteral("shared/")) + QString::fromLatin1(c.save)), 1) << m_errors.toStdString();
        // Named with its owner; the save wrote nothing, and every file it led to is as it was.
        EXPECT_TRUE(m_errors.contains(QStringLiteral("is a link of user nobody (65534)"))) << m_errors.toStdString();
        EXPECT_TRUE(m_errors.contains(path(QStringLiteral("shared/")) + QString::fromLatin1(c.planted.first().first)))
            << m_errors.toStdString();
        EXPECT_EQ(snapshot({path(QStringLiteral("shared")), path(QStringLiteral("own"))}), before);
        for (const QString& name : QDir(path(QStringLiteral("shared"))).entryList(QDir::Files | QDir::System | QDir::Hidden))
            ASSERT_TRUE(QFile::remove(path(QStringLiteral("shared/")) + name));
    }
    // A link of the user's own leads the save to the file it names, its members beside it.
    ASSERT_TRUE(QFile::link(path(QStringLiteral("own/Pump.vqa")), path(QStringLiteral("shared/Pump.vqa"))));
    putFile(path(QStringLiteral("own/Pump.vqa")), "");
    EXPECT_EQ(runJob(path(QStringLiteral("shared/Pump.vqa"))), 0) << m_errors.toStdString();
    EXPECT_TRUE(QFileInfo(path(QStringLiteral("shared/Pump.vqa"))).isSymLink());
    EXPECT_EQ(CProjectIndex::ReadFile(path(QStringLiteral("own/Pump.vqa"))).m_aSuffixes.size(), 5);
    EXPECT_TRUE(QFileInfo(path(QStringLiteral("own/Pump.vqa.005"))).isFile());
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("shared/Pump.vqa.005"))));
}

// A project saved through a link of the user's own lies whole where the link leads: the
// index, its members, and nothing of the save beside the link. File > Open of the link and
// of the file both show every project; the next saves through the link, a job's and a
// Save after File > Open of the link, replace the members there, and add none anywhere;
// a save killed in its commit leaves its record there, which File > Open of the link reads;
// an import through the link finds every member. Members an earlier build saved beside the
// link's name are read there until the next save writes them beside the file, but not a
// file another user put there.
TEST_F(ForeignFilesTest, AProjectSavedThroughTheUsersOwnLinkLiesWholeWhereTheLinkLeads)
{
    // What Open of file showed: its projects, its messages, the file it names as open.
    struct Opened {
        int projects = -1;
        QString said, path, recent;
    };
    class RecentHost : public vt::test::NoWindowsHost {
    public:
        void AddToRecentFileList(const QString& sPath) override { m_sRecent = sPath; }
        QString m_sRecent;
    };
    // Opens file as the window does; with save, then saves it (File > Save).
    const auto open = [](const QString& file, bool save) {
        auto prompt = std::make_shared<CScriptedPrompt>();
        CPromptService::CScopedForm form(prompt);
        RecentHost host;
        CWorkspace workspace(host);
        CVantoraDoc::SetProjectCounter(0);
        Opened o;
        if (workspace.Open(file) == CWorkspace::openDone)
            o.projects = int(workspace.Projects().Documents().size());
        if (save && o.projects > 0) {
            workspace.SetModified();
            EXPECT_TRUE(workspace.Save()) << prompt->Texts().join(QLatin1Char('\n')).toStdString();
        }
        o.said = prompt->Texts().join(QLatin1Char('\n'));
        o.path = workspace.ProjectPath();
        o.recent = host.m_sRecent;
        return o;
    };
    // Every name of the folder but workbooks, with its inode: a replaced file has a new one.
    const auto namesIn = [](const QString& folder) {
        std::map<std::string, quint64> names;
        for (const QFileInfo& info :
             QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::System | QDir::Dirs | QDir::NoDotAndDotDot)) {
            struct stat st {};
            if (!info.fileName().endsWith(QLatin1String(".xlsx")) &&
                ::lstat(QFile::encodeName(info.absoluteFilePath()).constData(), &st) == 0)
                names[info.fileName().toStdString()] = quint64(st.st_ino);
        }
        return names;
    };
    const auto keysOf = [](const std::map<std::string, quint64>& names) {
        std::vector<std::string> keys;
        for (const auto& [name, inode] : names)
            keys.push_back(name);
        return keys;
    };
    const struct {
        const char* what;
        const char* link;   // in the shared folder
        const char* to;     // what it holds
        const char* target; // the file it leads to
    } cases[] = {
        {"a link of the project file's own name, relative", "shared/Pump.vqa", "../own/Pump.vqa", "own/Pump.vqa"},
        {"a link of another name, to a file in a folder below", "shared/Current.vqa", "", "own/lab/Fan.vqa"},
    };
    const QStringList members = {QStringLiteral(".001"), QStringLiteral(".002"), QStringLiteral(".003"),
                                 QStringLiteral(".004"), QStringLiteral(".005")};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString link = path(QString::fromLatin1(c.link));
        const QString target = path(QString::fromLatin1(c.target));
        const QString targetName = QFileInfo(target).fileName();
        ASSERT_TRUE(QDir().mkpath(QFileInfo(target).path()));
        ASSERT_TRUE(QFile::link(*c.to ? QString::fromLatin1(c.to) : target, link));
        putFile(target, "");
        const auto shared = namesIn(path(QStringLiteral("shared")));
        std::vector<std::string> expected{targetName.toStdString()};
        for (const QString& suffix : members)
            expected.push_back((targetName + suffix).toStdString());

        ASSERT_EQ(runJob(link), 0) << m_errors.toStdString();
        // The whole project beside the file, nothing of the save beside the link.
        auto first = namesIn(QFileInfo(target).path());
        EXPECT_EQ(keysOf(first), expected);
        EXPECT_EQ(namesIn(path(QStringLiteral("shared"))), shared);
        EXPECT_TRUE(QFileInfo(link).isSymLink());
        const CProjectIndex index = CProjectIndex::ReadFile(target);
        EXPECT_EQ(index.m_aSuffixes.join(QLatin1Char(' ')).toStdString(), members.join(QLatin1Char(' ')).toStdString());
        EXPECT_EQ(index.m_sTitle.toStdString(), targetName.toStdString());

        for (const QString& file : {link, target}) {
            SCOPED_TRACE("File > Open of " + file.toStdString());
            const Opened o = open(file, false);
            EXPECT_EQ(o.projects, 5) << o.said.toStdString();
            EXPECT_EQ(o.said.toStdString(), "");
            // The project file named as open and in the recent files: where its members are.
            EXPECT_EQ(o.path.toStdString(), QFileInfo(target).canonicalFilePath().toStdString());
            EXPECT_EQ(o.recent.toStdString(), QFileInfo(target).canonicalFilePath().toStdString());
        }

        ASSERT_EQ(runJob(link), 0) << m_errors.toStdString();
        auto second = namesIn(QFileInfo(target).path());
        EXPECT_EQ(keysOf(second), expected);
        for (const QString& suffix : members)
            EXPECT_NE(second[(targetName + suffix).toStdString()], first[(targetName + suffix).toStdString()]) << "not replaced: " << suffix.toStdString();
        EXPECT_EQ(namesIn(path(QStringLiteral("shared"))), shared);

        const Opened saved = open(link, true);
        EXPECT_EQ(saved.projects, 5) << saved.said.toStdString();
        EXPECT_EQ(saved.said.toStdString(), "");
        auto third = namesIn(QFileInfo(target).path());
        EXPECT_EQ(keysOf(third), expected);
        for (const QString& suffix : members)
            EXPECT_NE(third[(targetName + suffix).toStdString()], second[(targetName + suffix).toStdString()]) << "not replaced: " << suffix.toStdString();
        EXPECT_EQ(namesIn(path(QStringLiteral("shared"))), shared);
        EXPECT_EQ(open(target, false).projects, 5);

        // A Save after File > Open of the link, killed before each step of its commit: the
        // record and the temporaries lie beside the file, where File > Open of the link
        // finds the record and completes or undoes the save.
        int kills = 0, told = 0;
        for (int killAt = 1; killAt < 100; killAt += 2) {
            SCOPED_TRACE(killAt);
            const pid_t child = ::fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                static int s_steps, s_killAt;
                s_steps = 0;
                s_killAt = killAt;
                FileWrite::Parts::g_commitStep = [] {
                    if (++s_steps == s_killAt)
                        ::kill(::getpid(), SIGKILL);
                };
                auto prompt = std::make_shared<CScriptedPrompt>();
                CPromptService::CScopedForm form(prompt);
                vt::test::NoWindowsHost host;
                CWorkspace workspace(host);
                if (workspace.Open(link) != CWorkspace::openDone)
                    ::_exit(3);
                workspace.SetModified();
                ::_exit(workspace.Save() ? 0 : 4);
            }
            int status = 0;
            ASSERT_EQ(::waitpid(child, &status, 0), child);
            if (WIFEXITED(status)) {
                ASSERT_EQ(WEXITSTATUS(status), 0) << "the save did not end";
                break; // past the commit's last step
            }
            ++kills;
            const bool recorded = QFileInfo::exists(target + QStringLiteral(".saving"));
            EXPECT_EQ(namesIn(path(QStringLiteral("shared"))), shared);
            const Opened o = open(link, false);
            EXPECT_EQ(o.projects, 5) << o.said.toStdString();
            const bool said = o.said.contains(QStringLiteral("has now been completed")) || o.said.contains(QStringLiteral("been undone"));
            EXPECT_EQ(said, recorded) << o.said.toStdString();
            told += said ? 1 : 0;
        }
        // The save that ran to its end removed what the killed ones left beside the file.
        EXPECT_EQ(keysOf(namesIn(QFileInfo(target).path())), expected);
        EXPECT_GT(kills, 0);
        EXPECT_GT(told, 0);
        std::printf("%s: %d saves through the link killed in their commit, %d reopened by the link completed or undone\n",
                    c.what, kills, told);

        // An import of the project through the link finds every member.
        const QString copy = path(QStringLiteral("work/Copy.vqa"));
        ASSERT_EQ(runJob(copy, link), 0) << m_errors.toStdString();
        EXPECT_EQ(CProjectIndex::ReadFile(copy).m_aSuffixes.size(), 6);
        for (const QString& name : QDir(path(QStringLiteral("work"))).entryList({QStringLiteral("Copy.*")}, QDir::Files))
            ASSERT_TRUE(QFile::remove(path(QStringLiteral("work/")) + name));

        // A project that an earlier build saved through the link, its members beside the
        // link's name: File > Open of the link reads them there, and its Save writes them
        // beside the file, where an Open of the file finds them.
        const QString& besideLink = link; // members named after the link
        for (const QString& suffix : members)
            ASSERT_TRUE(QFile::rename(target + suffix, besideLink + suffix));
        // What another user put there in a member's place is no member of the user's project.
        if (vt::test::NoOtherUser().isEmpty()) {
            const QString held = path(QStringLiteral("outside/held"));
            ASSERT_TRUE(QFile::rename(besideLink + QStringLiteral(".003"), held));
            ASSERT_EQ(vt::test::RunAsOtherUser(QStringLiteral("cp"), {held, besideLink + QStringLiteral(".003")}), QString());
            const Opened planted = open(link, false);
            EXPECT_EQ(planted.projects, 4) << planted.said.toStdString();
            EXPECT_TRUE(planted.said.contains(target + QStringLiteral(".003 was not found"))) << planted.said.toStdString();
            ASSERT_TRUE(QFile::remove(besideLink + QStringLiteral(".003")));
            ASSERT_TRUE(QFile::rename(held, besideLink + QStringLiteral(".003")));
        }
        const Opened earlier = open(link, true);
        EXPECT_EQ(earlier.projects, 5) << earlier.said.toStdString();
        EXPECT_EQ(earlier.said.toStdString(), "");
        EXPECT_EQ(keysOf(namesIn(QFileInfo(target).path())), expected);
        const Opened real = open(target, false);
        EXPECT_EQ(real.projects, 5) << real.said.toStdString();
        for (const QString& suffix : members)
            ASSERT_TRUE(QFile::remove(besideLink + suffix));
    }
}

// Another user's link on the folder path of a job's save, planted in the shared folder and
// leading to a folder of the job's user that holds a saved project, a commit record a
// killed save there left (its undo would remove a member) and a document of measured data
// sets: each job ends with 1 and names the link and its owner; not a file there changes.
TEST_F(ForeignFilesTest, AJobsSaveRefusesAFolderLinkOfAnotherUserOnItsPathAndFollowsTheUsersOwn)
{
    const QString noOther = vt::test::NoOtherUser();
    if (!noOther.isEmpty())
        GTEST_SKIP() << noOther.toStdString();
    const QString lab = path(QStringLiteral("own/lab"));
    ASSERT_TRUE(QDir().mkpath(lab));
    ASSERT_EQ(runJob(lab + QStringLiteral("/out.vqa")), 0) << m_errors.toStdString();
    const QByteArray index = bytesOf(lab + QStringLiteral("/out.vqa"));
    const QByteArray extra(82 * 1024, 'm');
    const QByteArray document = CMeasListFile::ToBytes(CMeasListFile::kindDocument, vt::killsave::documentOf(3, 60.0));
    const QString link = path(QStringLiteral("shared/proj"));
    const struct {
        const char* what;
        bool mirelda;
        const char* save;
        bool record; // a record of a killed save of out.vqa in the folder
        const char* said; // besides the link and its owner
    } cases[] = {
        {"a Vantora job's save over the project there", false, "out.vqa", false, "a save does not write through"},
        {"a Vantora job's first save of a new project there", false, "new.vqa", false, "a save does not write through"},
        {"a Vantora job whose save would first undo the record there", false, "out.vqa", true,
         "a record is not followed through another user's link"},
        {"a Mirelda job that would keep a backup of the document there", true, "Run.mqd", false,
         "a save does not write through"},
        {"a Mirelda job's first save of a document there", true, "New.mqd", false, "a save does not write through"},
    };
    int planted = 0, refused = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        putFile(lab + QStringLiteral("/Run.mqd"), document);
        putFile(lab + QStringLiteral("/out.vqa.009"), extra);
        QFile::remove(lab + QStringLiteral("/out.vqa.saving"));
        if (c.record)
            putFile(lab + QStringLiteral("/out.vqa.saving"),
                    recordOf("commit record 1 undo\n" + putLine("out.vqa", "out.vqa.~2", "", true, "a new index") +
                             putLine("out.vqa.009", "out.vqa.009.~1", "", false, extra)));
        QFile::remove(link);
        ASSERT_EQ(vt::test::LinkAsOtherUser(lab, link), QString());
        ++planted;
        const QMap<QString, QString> before = snapshot({lab}, true);
        const QString save = link + QLatin1Char('/') + QString::fromLatin1(c.save);
        EXPECT_EQ(c.mirelda ? runMireldaJob(save) : runJob(save), 1) << m_errors.toStdString();
        const bool named = m_errors.contains(link + QStringLiteral(" is a link of user nobody (65534)")) &&
                           m_errors.contains(QString::fromLatin1(c.said));
        EXPECT_TRUE(named) << m_errors.toStdString();
        const std::string changes = changesBetween(before, snapshot({lab}, true));
        EXPECT_EQ(changes, "");
        refused += named && changes.empty() ? 1 : 0;
    }
    std::printf("%d folder links of another user planted on the path of a save, %d refused\n", planted, refused);
    ASSERT_EQ(bytesOf(lab + QStringLiteral("/out.vqa")), index);

    // A folder link of the user's own leads each save into the folder it names.
    QFile::remove(link);
    QFile::remove(lab + QStringLiteral("/out.vqa.saving"));
    ASSERT_TRUE(QFile::link(lab, path(QStringLiteral("shared/mine"))));
    EXPECT_EQ(runJob(path(QStringLiteral("shared/mine/Pump.vqa"))), 0) << m_errors.toStdString();
    EXPECT_EQ(CProjectIndex::ReadFile(lab + QStringLiteral("/Pump.vqa")).m_aSuffixes.size(), 5);
    EXPECT_TRUE(QFileInfo(lab + QStringLiteral("/Pump.vqa.005")).isFile());
    (void)runMireldaJob(path(QStringLiteral("shared/mine/Run.mqd")));
    EXPECT_EQ(bytesOf(lab + QStringLiteral("/Run.mqd.bak")), document) << m_errors.toStdString();
    EXPECT_EQ(CMeasListFile::Read(lab + QStringLiteral("/Run.mqd"), CMeasListFile::kindDocument).dataSets.size(), 0)
        << m_errors.toStdString();
    EXPECT_TRUE(QFileInfo(path(QStringLiteral("shared/mine"))).isSymLink());
}

// A folder of another user's on the path of a job's save (shared/alice/proj, alice owning
// shared/alice), which alice swaps for a link of hers to a folder of the job's user and
// back, over and over, from another process while the job runs: each job's save either
// fails naming the path or puts the whole project into the folder it walked, and every
// file of the folder the link leads to stays byte for byte.
TEST_F(ForeignFilesTest, AJobsSaveIntoAFolderThatAnotherUserSwapsForALinkWritesNothingWhereTheLinkLeads)
{
    const QString noOther = vt::test::NoOtherUser();
    if (!noOther.isEmpty())
        GTEST_SKIP() << noOther.toStdString();
    const QString lab = path(QStringLiteral("own/lab"));
    ASSERT_TRUE(QDir().mkpath(lab));
    ASSERT_EQ(runJob(lab + QStringLiteral("/out.vqa")), 0) << m_errors.toStdString();
    putFile(lab + QStringLiteral("/out.vqa.009"), QByteArray(82 * 1024, 'm'));
    const QString alice = path(QStringLiteral("shared/alice"));
    const QString proj = alice + QStringLiteral("/proj");
    ASSERT_EQ(vt::test::RunAsOtherUser(QStringLiteral("mkdir"), {alice}), QString());
    const QMap<QString, QString> before = snapshot({lab}, true);
    constexpr int kRounds = 40;
    int saved = 0, failed = 0, kept = 0, swaps = 0;
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE(round);
        ASSERT_EQ(vt::test::RunAsOtherUser(QStringLiteral("sh"), {QStringLiteral("-c"), QStringLiteral("rm -rf \"$1\" && mkdir -m 0777 \"$1\""),
                                                                 QStringLiteral("sh"), proj}),
                  QString());
        const QString stop = alice + QStringLiteral("/stop");
        QFile::remove(stop);
        // alice's swapping, until the stop file is there; it ends with proj a folder again.
        QProcess swapper;
        swapper.start(QStringLiteral("setpriv"),
                      {QStringLiteral("--reuid=%1").arg(vt::test::kOtherUser), QStringLiteral("--regid=%1").arg(vt::test::kOtherUser),
                       QStringLiteral("--clear-groups"), QStringLiteral("sh"), QStringLiteral("-c"),
                       QStringLiteral("cd \"$1\" || exit 1; n=0; while [ ! -e stop ]; do mv proj held && ln -s \"$2\" proj && "
                                      "rm proj && mv held proj || exit 1; n=$((n+1)); done; echo $n"),
                       QStringLiteral("sh"), alice, lab});
        ASSERT_TRUE(swapper.waitForStarted(10000));
        const int status = runJob(proj + QStringLiteral("/out.vqa"));
        putFile(stop, "");
        ASSERT_TRUE(swapper.waitForFinished(60000));
        ASSERT_EQ(swapper.exitCode(), 0) << swapper.readAllStandardError().toStdString();
        swaps += swapper.readAllStandardOutput().trimmed().toInt();
        const std::string changes = changesBetween(before, snapshot({lab}, true));
        EXPECT_EQ(changes, "");
        kept += changes.empty() ? 1 : 0;
        if (status == 0) {
            ++saved;
            EXPECT_EQ(CProjectIndex::ReadFile(proj + QStringLiteral("/out.vqa")).m_aSuffixes.size(), 5);
        } else {
            ++failed;
            EXPECT_EQ(status, 1);
            EXPECT_TRUE(m_errors.contains(proj)) << m_errors.toStdString();
        }
    }
    std::printf("%d jobs saved into a folder swapped for another user's link %d times meanwhile: %d saved in the folder "
                "they walked, %d failed naming the path, the linked folder kept byte for byte in %d\n",
                kRounds, swaps, saved, failed, kept);
    EXPECT_GT(swaps, kRounds);
}

// Records crafted beside a project that a job saved, and records the files do not show to
// be a save's (its files changed since by another program; a member that the index it
// would leave names missing or no regular file). Each is refused by File > Open and by the
// next job, which ends with 1; not a file changes, in the folder or outside it, and the
// record stays.
TEST_F(ForeignFilesTest, ACraftedRecordIsLeftAloneNamedWithItsReasonAndTouchesNoFile)
{
    const QString folder = path(QStringLiteral("shared"));
    const QString project = folder + QStringLiteral("/pump-job.vqa");
    const QString record = project + QStringLiteral(".saving");
    const QString notes = path(QStringLiteral("outside/lab-notes.txt"));
    ASSERT_EQ(runJob(project), 0) << m_errors.toStdString();
    const QByteArray index = bytesOf(project);
    const QByteArray member1 = bytesOf(project + QStringLiteral(".001"));
    const QByteArray notesBytes = "Lab notes of 2026-12-01: calibrator 94.0 dB, all microphones within 0.2 dB.\n";
    // The saved project, to put back before each case.
    QMap<QString, QByteArray> saved;
    for (const QString& name : QDir(folder).entryList(QDir::Files))
        saved.insert(name, bytesOf(folder + QLatin1Char('/') + name));
    const auto linkMember = [&](const char* suffix) {
        ASSERT_TRUE(QFile::remove(project + QString::fromLatin1(suffix)));
        ASSERT_TRUE(QFile::link(QStringLiteral("../outside/lab-notes.txt"), project + QString::fromLatin1(suffix)));
    };
    const struct {
        const char* what;
        std::function<QByteArray()> lay; // lays what the case needs, gives the record's lines
        const char* reason;              // in what the reader says
    } cases[] = {
        {"an undo of a member that is a link outside (the fuzzer's finding)",
         [&] {
             linkMember(".002");
             return "commit record 1 undo\n" + putLine("pump-job.vqa.002", "lab-notes.txt.~1", "", false, notesBytes);
         },
         "pump-job.vqa.002 is a link"},
        {"a completion over a member that is a link outside",
         [&] {
             linkMember(".002");
             putFile(path(QStringLiteral("outside/lab-notes.txt.~1")), "other bytes");
             return "commit record 1 forward\n" + putLine("pump-job.vqa.002", "lab-notes.txt.~1", "", true, "other bytes");
         },
         "pump-job.vqa.002 is a link"},
        {"a completion that removes a member the index names",
         [&] { return QByteArray("commit record 1 forward\nremove pump-job.vqa.003 pump-job.vqa.003.~1\n"); },
         "does not write the project file"},
        {"a completion that rewrites the index and removes a member it names",
         [&] {
             putFile(project + QStringLiteral(".~2"), index);
             return "commit record 1 forward\n" + putLine("pump-job.vqa", "pump-job.vqa.~2", "", true, index) +
                    "remove pump-job.vqa.003 pump-job.vqa.003.~1\n";
         },
         "it would remove pump-job.vqa.003, which the project file it leaves names"},
        {"an undo that names the first member as a new file",
         [&] {
             return "commit record 1 undo\n" + putLine("pump-job.vqa", "pump-job.vqa.~2", "", true, "a new index") +
                    putLine("pump-job.vqa.001", "pump-job.vqa.001.~1", "", false, member1);
         },
         "it would remove pump-job.vqa.001, which the project file it leaves names"},
        {"a completion that puts other bytes in place of the index",
         [&] {
             putFile(project + QStringLiteral(".~2"), "other bytes");
             return "commit record 1 forward\n" + putLine("pump-job.vqa", "pump-job.vqa.~2", "", true, "other bytes");
         },
         "is no project file"},
        {"a completion from a temporary that is a link",
         [&] {
             putFile(notes + QStringLiteral(".new"), index);
             EXPECT_TRUE(QFile::link(notes + QStringLiteral(".new"), project + QStringLiteral(".~2")));
             return "commit record 1 forward\n" + putLine("pump-job.vqa", "pump-job.vqa.~2", "", true, index);
         },
         "pump-job.vqa.~2 is a link"},
        {"a record of a killed save whose second member another program rewrote since",
         [&] {
             // Member 1 was put in place, member 2 not; then another program replaced
             // member 2: its file is neither the one that save wrote nor the one it replaced.
             putFile(project + QStringLiteral(".001.~3"), "member 1 before that save");
             putFile(project + QStringLiteral(".002.~3"), "member 2 before that save");
             return "commit record 1 forward\n" +
                    putLine("pump-job.vqa.001", "pump-job.vqa.001.~1", "pump-job.vqa.001.~3", true, member1) +
                    putLine("pump-job.vqa.002", "pump-job.vqa.002.~1", "pump-job.vqa.002.~3", true,
                            "member 2 as that save wrote it");
         },
         "its files were changed since by another program"},
        {"a completion of the index whose fifth member is not there",
         [&] {
             putFile(project + QStringLiteral(".~2"), index);
             EXPECT_TRUE(QFile::remove(project + QStringLiteral(".005")));
             return "commit record 1 forward\n" + putLine("pump-job.vqa", "pump-job.vqa.~2", "", true, index);
         },
         "pump-job.vqa.005, which the project file it would leave names, is not there"},
        {"a completion of the index whose fourth member is a folder",
         [&] {
             putFile(project + QStringLiteral(".~2"), index);
             EXPECT_TRUE(QFile::remove(project + QStringLiteral(".004")));
             EXPECT_TRUE(QDir().mkdir(project + QStringLiteral(".004")));
             return "commit record 1 forward\n" + putLine("pump-job.vqa", "pump-job.vqa.~2", "", true, index);
         },
         "pump-job.vqa.004, which the project file it would leave names, is not a regular file"},
        {"an undo back to the index whose third member is not there",
         [&] {
             putFile(project + QStringLiteral(".~3"), index);
             EXPECT_TRUE(QFile::remove(project + QStringLiteral(".003")));
             return "commit record 1 undo\n" +
                    putLine("pump-job.vqa", "pump-job.vqa.~2", "pump-job.vqa.~3", true, "a new index");
         },
         "pump-job.vqa.003, which the project file it would leave names, is not there"},
        {"a record far longer than its lines can be",
         [&] {
             QByteArray body = "commit record 1 forward\n";
             while (body.size() < 4 * 1024 * 1024)
                 body += "remove pump-job.vqa.003 pump-job.vqa.003.~1\n";
             return body;
         },
         "longer than a record of a save of the files beside it can be"},
    };
    int refused = 0;
    for (const bool byJob : {false, true}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (byJob ? ", read by a job" : ", read by File > Open"));
            for (const QString& dir : {folder, path(QStringLiteral("outside"))})
                for (const QFileInfo& info : QDir(dir).entryInfoList(QDir::AllEntries | QDir::System | QDir::Hidden |
                                                                     QDir::NoDotAndDotDot))
                    ASSERT_TRUE(info.isDir() && !info.isSymLink() ? QDir(info.filePath()).removeRecursively()
                                                                  : QFile::remove(info.filePath()));
            for (auto it = saved.begin(); it != saved.end(); ++it)
                putFile(folder + QLatin1Char('/') + it.key(), it.value());
            putFile(notes, notesBytes);
            putFile(record, recordOf(c.lay()));
            const QMap<QString, QString> before = snapshot({folder, path(QStringLiteral("outside"))});
            QString said;
            if (byJob) {
                EXPECT_EQ(runJob(project), 1) << m_errors.toStdString();
                said = m_errors;
            } else {
                said = openAsTheWindowDoes(project);
            }
            EXPECT_TRUE(said.contains(record)) << said.toStdString();
            EXPECT_TRUE(said.contains(QString::fromLatin1(c.reason))) << said.toStdString();
            EXPECT_FALSE(said.contains(QStringLiteral("undone")) || said.contains(QStringLiteral("completed")))
                << said.toStdString();
            EXPECT_EQ(snapshot({folder, path(QStringLiteral("outside"))}), before);
            EXPECT_TRUE(QFileInfo(record).isFile());
            refused += said.contains(QString::fromLatin1(c.reason)) ? 1 : 0;
        }
    }
    std::printf("%d readings of %d crafted records refused them\n", refused, int(std::size(cases)));
}

// The running window, on an X server of its own: File > "1 pump-job.vqa" (the recent file)
// with a record beside the project whose second member another program rewrote since.
// The window shows its box, opens the project as it is, and once the box is answered
// File > Exit ends the program with 0; every file, the record included, is as it was. (The box's text is not read on the
// display: the same reading is named through File > Open and a job above.)
TEST_F(ForeignFilesTest, AStaleRecordIsLeftAloneByTheRunningWindowsFileOpen)
{
    const QString xdotool = QStandardPaths::findExecutable(QStringLiteral("xdotool"));
    if (xdotool.isEmpty())
        GTEST_SKIP() << "needs xdotool to work the window";
    vt::test::XvfbDisplay display;
    ASSERT_FALSE(display.Failed()) << display.Refused().toStdString();
    if (!display.IsValid())
        GTEST_SKIP() << "needs Xvfb for a display";
    const auto x = [&](const QStringList& arguments) {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), display.Name());
        p.setProcessEnvironment(env);
        p.start(xdotool, arguments);
        if (!vt::test::waitForEnd(p, 20000)) {
            p.kill();
            p.waitForFinished();
            return QString();
        }
        return vt::test::exitCodeOf(p) == 0 ? QString::fromLatin1(p.readAllStandardOutput()).trimmed() : QString();
    };
    const auto shown = [&] {
        return x({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--class"), QStringLiteral(".")})
            .split(QLatin1Char('\n'), Qt::SkipEmptyParts)
            .size();
    };
    // Waits, by the program's end, until more than n windows show; false when none did.
    const auto moreThan = [&](qsizetype n, QProcess& program) {
        const QDeadlineTimer deadline(60000);
        while (shown() <= n && program.state() == QProcess::Running && !deadline.hasExpired())
            program.waitForFinished(100);
        return shown() > n;
    };
    // The first shown window whose name matches pattern.
    const auto named = [&](const QString& pattern) {
        return x({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"), pattern}).section(QLatin1Char('\n'), 0, 0);
    };
    // Waits, by the program's end, until shown tells a window is there (or gone).
    const auto until = [&](const std::function<bool()>& shownNow, QProcess& program) {
        const QDeadlineTimer deadline(60000);
        while (!shownNow() && program.state() == QProcess::Running && !deadline.hasExpired())
            program.waitForFinished(100);
        return shownNow();
    };

    const QString folder = path(QStringLiteral("shared"));
    const QString project = folder + QStringLiteral("/pump-job.vqa");
    const QString record = project + QStringLiteral(".saving");
    ASSERT_EQ(runJob(project), 0) << m_errors.toStdString();
    putFile(project + QStringLiteral(".001.~3"), "member 1 before that save");
    putFile(project + QStringLiteral(".002.~3"), "member 2 before that save");
    putFile(record, recordOf("commit record 1 forward\n" +
                             putLine("pump-job.vqa.001", "pump-job.vqa.001.~1", "pump-job.vqa.001.~3", true,
                                     bytesOf(project + QStringLiteral(".001"))) +
                             putLine("pump-job.vqa.002", "pump-job.vqa.002.~1", "pump-job.vqa.002.~3", true,
                                     "member 2 as that save wrote it")));
    putFile(path(QStringLiteral("config/Quellmark/Vantora.ini")),
            "[Settings]\nm_sTemplateDir=" VT_BINARY_DIR "/templates\nm_nPopupWindow=0\n[Recent File List]\nFile1=" +
                QFile::encodeName(project) + '\n');
    const QMap<QString, QString> before = snapshot({folder});

    QProcess vantora;
    QProcessEnvironment env;
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.insert(QStringLiteral("DISPLAY"), display.Name());
    vt::killsave::StartInFolder(vantora, m_dir.path(), m_session, QString::fromLatin1(kVantora), {}, env);
    ASSERT_TRUE(vantora.waitForStarted(10000));
    QString window;
    for (const QDeadlineTimer deadline(60000); window.isEmpty() && vantora.state() == QProcess::Running && !deadline.hasExpired();) {
        window = x({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"), QStringLiteral("^Vantora")})
                     .section(QLatin1Char('\n'), 0, 0);
        if (window.isEmpty())
            vantora.waitForFinished(200);
    }
    ASSERT_FALSE(window.isEmpty()) << vt::test::describeEnd(vantora).toStdString();
    const qsizetype base = shown();
    // File, then its recent file 1: the box of the record left alone shows.
    x({QStringLiteral("windowfocus"), QStringLiteral("--sync"), window});
    x({QStringLiteral("key"), QStringLiteral("alt+f")});
    ASSERT_TRUE(moreThan(base, vantora)) << "no File menu";
    x({QStringLiteral("key"), QStringLiteral("1")});
    // The box bears the program's name alone; the main window's names its project.
    const QString box = QStringLiteral("^Vantora$");
    ASSERT_TRUE(until([&] { return !named(box).isEmpty(); }, vantora)) << "no box after File > 1";
    x({QStringLiteral("windowfocus"), QStringLiteral("--sync"), named(box)});
    x({QStringLiteral("key"), QStringLiteral("Return")});
    ASSERT_TRUE(until([&] { return named(box).isEmpty(); }, vantora)) << "the box stayed";
    // The project opened as it is.
    EXPECT_TRUE(until([&] { return x({QStringLiteral("getwindowname"), window}).contains(QStringLiteral("pump-job")); }, vantora))
        << x({QStringLiteral("getwindowname"), window}).toStdString();
    // Then File > Exit.
    x({QStringLiteral("windowfocus"), QStringLiteral("--sync"), window});
    x({QStringLiteral("key"), QStringLiteral("alt+f")});
    ASSERT_TRUE(moreThan(base, vantora)) << "no File menu";
    x({QStringLiteral("key"), QStringLiteral("x")});
    ASSERT_TRUE(vt::test::waitForEnd(vantora, 60000)) << "File > Exit did not end the program";
    EXPECT_EQ(vt::test::exitCodeOf(vantora), 0) << vt::test::describeEnd(vantora).toStdString();
    EXPECT_EQ(changesBetween(before, snapshot({folder})), "");
    EXPECT_TRUE(QFileInfo(record).isFile());
}

} // namespace
} // namespace vt::foreignfiles
