// The project file in the program as its user meets faults: saves that fail name their
// file and cause, and a member file that cannot be read (missing, empty, a folder,
// damaged) stays a member, is saved back untouched, and opens again once it is back.
#include "tests/analysis/app/ProgramFixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>

#include <algorithm>

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include "analysis/app/commands/AppCommands.h"
#include "analysis/app/workspace/core/CProjectIndex.h"
#include "platform/framework/archive/CArchive.h"
#include "platform/framework/archive/CCompoundFile.h"
#include "platform/meastool/SerializeElements.h"
#include "tests/analysis/model/VantoraDocFixture.h"
#include "tests/common/FaultyFolders.h"

namespace vt::programtest {
namespace {

QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// What the code run writes to standard error.
class StderrCapture {
public:
    StderrCapture() : m_path(QDir::temp().filePath(QStringLiteral("vt-stderr-%1").arg(::getpid())))
    {
        std::fflush(stderr);
        m_saved = ::dup(2);
        const int fd = ::open(QFile::encodeName(m_path).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ::dup2(fd, 2);
        ::close(fd);
    }
    ~StderrCapture() { restore(); QFile::remove(m_path); }
    QString Text()
    {
        restore();
        return QString::fromLocal8Bit(readAll(m_path));
    }

private:
    void restore()
    {
        if (m_saved < 0)
            return;
        std::fflush(stderr);
        ::dup2(m_saved, 2);
        ::close(m_saved);
        m_saved = -1;
    }
    QString m_path;
    int m_saved = -1;
};

class ProjectFileFaultsTest : public ProgramTest {
protected:
    QList<int> numbers() const
    {
        QList<int> out;
        for (const CVantoraDoc* doc : app().GetProjects())
            out.append(doc->m_nProjectNo);
        return out;
    }
    void openByMenu(const QString& path)
    {
        m_dialogs.m_answers << path;
        ASSERT_TRUE(run(ID_FILE_OPEN));
    }
    void saveAsByMenu(const QString& path)
    {
        m_dialogs.m_answers << path;
        ASSERT_TRUE(run(ID_FILE_SAVE_AS));
    }
};

TEST_F(ProjectFileFaultsTest, FailedSavesNameTheFileAndTheCause)
{
    vt::test::FaultyFolders places;
    newProject();
    const struct {
        const char* what;
        QString path;
        const char* cause; // in every message
    } cases[] = {
        {"full disk", places.FullDisk(QStringLiteral("Pump.vqa")), "not enough space on the disk"},
        {"read-only folder", places.ReadOnly(QStringLiteral("Pump.vqa")), "denied"},
        {"folder that is a file", places.UnderAFile(QStringLiteral("Pump.vqa")), "Not a directory"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.path.isEmpty() || c.path == QLatin1String("/dev/full"))
            continue; // no such place here (root without mounts)
        // A second try is told the same way.
        for (int attempt = 0; attempt < 2; ++attempt) {
            m_prompt->Clear();
            saveAsByMenu(c.path);
            // The member; Save As then writes no index that would name it.
            ASSERT_EQ(m_prompt->Texts().size(), 1);
            EXPECT_TRUE(m_prompt->Texts()[0].contains(c.path + QStringLiteral(".001"))) << m_prompt->Texts()[0].toStdString();
            for (const QString& text : m_prompt->Texts()) {
                EXPECT_TRUE(text.contains(QLatin1String(c.cause))) << text.toStdString();
                EXPECT_FALSE(text.contains(QLatin1String("Unknown error"))) << text.toStdString();
            }
            EXPECT_TRUE(app().IsProjectModified());
            EXPECT_FALSE(QFileInfo::exists(c.path));
        }
    }
}

// Save As puts every member and the index in place together: on a disk with too little
// room for them all, nothing appears at the new place, and the workspace stays on its
// project file, still to be saved; with room enough, all are written and open again.
namespace {
// A disk of 1 MiB of its own (a tmpfs, which needs root), filled up to the room asked for.
class SaveAsDisk {
public:
    SaveAsDisk()
    {
        const QByteArray target = QFile::encodeName(m_dir.path());
        m_bMounted = ::geteuid() == 0 && ::mount("tmpfs", target.constData(), "tmpfs", 0, "size=1m") == 0;
    }
    ~SaveAsDisk()
    {
        if (m_bMounted)
            ::umount2(QFile::encodeName(m_dir.path()).constData(), MNT_DETACH);
    }
    SaveAsDisk(const SaveAsDisk&) = delete;
    SaveAsDisk& operator=(const SaveAsDisk&) = delete;

    bool Mounted() const { return m_bMounted; }
    QString File(const QString& name) const { return m_dir.filePath(name); }
    // Full but for about bytes.
    void Leave(qint64 bytes) const
    {
        QFile fill(m_dir.filePath(QStringLiteral("fill")));
        if (fill.open(QIODevice::Append | QIODevice::Unbuffered))
            while (fill.write(QByteArray(512, 'x')) > 0) {
            }
        fill.close();
        QFile::resize(fill.fileName(), std::max<qint64>(0, fill.size() - bytes));
    }

private:
    QTemporaryDir m_dir;
    bool m_bMounted = false;
};
} // namespace

TEST_F(ProjectFileFaultsTest, AFailedSaveAsLeavesNothingAtTheNewPlaceAndTheWorkspaceAsItWas)
{
    SaveAsDisk disk;
    if (!disk.Mounted())
        GTEST_SKIP() << "needs a small disk of its own (root)";
    CVantoraDoc& first = newProject();
    CVantoraDoc& second = newProject();
    for (int i = 0; i < 60; ++i)
        second.AddMeasurement(vt::doctest::levelSet(CMeasSetup::MODE_SURFACE, 60.0 + 0.01 * i), false);
    const QString old = Path(QStringLiteral("Pump.vqa"));
    saveAsByMenu(old);
    ASSERT_TRUE(m_prompt->Texts().isEmpty()) << m_prompt->Texts().join(QLatin1Char('\n')).toStdString();
    const qint64 firstSize = QFileInfo(old + QStringLiteral(".001")).size();
    const qint64 secondSize = QFileInfo(old + QStringLiteral(".002")).size();
    ASSERT_GT(secondSize, 16 * 1024) << "the second member must not fit in the room left";
    ASSERT_LT(firstSize + secondSize, 700 * 1024) << "both members must fit on the small disk";
    app().Workspace().SetModified(true); // a change after the save

    const QString target = disk.File(QStringLiteral("new.vqa"));
    const QString folder = QFileInfo(target).absolutePath();
    // Room for the first member, not for the second.
    disk.Leave(firstSize + 4096);
    const QStringList before = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (int attempt = 0; attempt < 2; ++attempt) {
        SCOPED_TRACE(attempt);
        m_prompt->Clear();
        saveAsByMenu(target);
        ASSERT_EQ(m_prompt->Texts().size(), 1) << m_prompt->Texts().join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(m_prompt->Texts()[0].contains(target + QStringLiteral(".002"))) << m_prompt->Texts()[0].toStdString();
        EXPECT_TRUE(m_prompt->Texts()[0].contains(QStringLiteral("not enough space"))) << m_prompt->Texts()[0].toStdString();
        EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System), before);
        EXPECT_EQ(app().Workspace().ProjectPath(), old);
        EXPECT_EQ(app().Workspace().Title(), QStringLiteral("Pump.vqa"));
        EXPECT_EQ(first.GetPathName(), old + QStringLiteral(".001"));
        EXPECT_EQ(second.GetPathName(), old + QStringLiteral(".002"));
        EXPECT_TRUE(app().IsProjectModified());
        EXPECT_EQ(frame().windowTitle(), QStringLiteral("Vantora - Pump.vqa"));
    }

    // Room for all of them.
    disk.Leave(firstSize + secondSize + 64 * 1024);
    m_prompt->Clear();
    saveAsByMenu(target);
    EXPECT_TRUE(m_prompt->Texts().isEmpty()) << m_prompt->Texts().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(app().Workspace().ProjectPath(), target);
    EXPECT_EQ(app().Workspace().Title(), QStringLiteral("new.vqa"));
    EXPECT_EQ(second.GetPathName(), target + QStringLiteral(".002"));
    EXPECT_FALSE(app().IsProjectModified());
    QStringList after = before;
    after << QStringLiteral("new.vqa") << QStringLiteral("new.vqa.001") << QStringLiteral("new.vqa.002");
    after.sort();
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name), after);
    ASSERT_TRUE(run(ID_FILE_CLOSE_WORKSPACE));
    openByMenu(target);
    EXPECT_TRUE(m_prompt->Texts().isEmpty()) << m_prompt->Texts().join(QLatin1Char('\n')).toStdString();
    ASSERT_EQ(app().GetProjects().size(), 2);
    EXPECT_EQ(int(app().GetProjects()[1]->GetList(CVantoraDoc::LIST_SURFACE)->GetCount()), 61);
}

// The first Save of an untitled workspace, after its dialog, goes as Save As: on a disk
// with room for the first member only, nothing appears and the workspace stays untitled,
// still to be saved; with room enough, the whole project file is written and opens again.
TEST_F(ProjectFileFaultsTest, TheFirstSaveOfAnUntitledWorkspaceWritesAllOrNothing)
{
    SaveAsDisk disk;
    if (!disk.Mounted())
        GTEST_SKIP() << "needs a small disk of its own (root)";
    newProject();
    CVantoraDoc& second = newProject();
    for (int i = 0; i < 60; ++i)
        second.AddMeasurement(vt::doctest::levelSet(CMeasSetup::MODE_SURFACE, 60.0 + 0.01 * i), false);
    const QString target = disk.File(QStringLiteral("Pump.vqa"));
    const QString folder = QFileInfo(target).absolutePath();
    disk.Leave(40 * 1024);
    const QStringList before = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
    const QString untitled = app().Workspace().Title();
    m_dialogs.m_answers << target;
    ASSERT_TRUE(run(ID_FILE_SAVE));
    ASSERT_EQ(m_prompt->Texts().size(), 1) << m_prompt->Texts().join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(m_prompt->Texts()[0].contains(target + QStringLiteral(".002"))) << m_prompt->Texts()[0].toStdString();
    EXPECT_TRUE(m_prompt->Texts()[0].contains(QStringLiteral("not enough space"))) << m_prompt->Texts()[0].toStdString();
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System), before);
    EXPECT_TRUE(app().Workspace().ProjectPath().isEmpty());
    EXPECT_EQ(app().Workspace().Title(), untitled);
    EXPECT_TRUE(app().IsProjectModified());

    disk.Leave(512 * 1024);
    m_prompt->Clear();
    m_dialogs.m_answers << target;
    ASSERT_TRUE(run(ID_FILE_SAVE));
    EXPECT_TRUE(m_prompt->Texts().isEmpty()) << m_prompt->Texts().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(app().Workspace().ProjectPath(), target);
    EXPECT_FALSE(app().IsProjectModified());
    ASSERT_TRUE(run(ID_FILE_CLOSE_WORKSPACE));
    openByMenu(target);
    ASSERT_EQ(app().GetProjects().size(), 2);
    EXPECT_EQ(int(app().GetProjects()[1]->GetList(CVantoraDoc::LIST_SURFACE)->GetCount()), 61);
}

// Another program saved the open project file meanwhile (it added a project, or only
// wrote a member again, also with the size and time the member had: renamed over it, or
// written in place with its time set back): Save and Save As onto it ask first, naming what changed; No
// leaves every file as the other program saved it and the workspace still to be saved,
// Yes replaces it as before. An unchanged project file is saved without a question.
TEST_F(ProjectFileFaultsTest, ASaveAsksBeforeItReplacesWhatAnotherProgramSavedThere)
{
    enum Change { addedProject, rewroteMember, replacedAtItsTime, rewroteInPlaceAtItsTime };
    const struct {
        const char* what;
        Change change;
        UINT command;
        int answer;
    } cases[] = {
        {"a project added, Save, No", addedProject, ID_FILE_SAVE, IDNO},
        {"a project added, Save As, No", addedProject, ID_FILE_SAVE_AS, IDNO},
        {"a member written again, Save, No", rewroteMember, ID_FILE_SAVE, IDNO},
        {"a member of the same size renamed over it at its time, Save, No", replacedAtItsTime, ID_FILE_SAVE, IDNO},
        {"a member of the same size written in place at its time, Save, No", rewroteInPlaceAtItsTime, ID_FILE_SAVE, IDNO},
        {"a project added, Save, Yes", addedProject, ID_FILE_SAVE, IDYES},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        app().Workspace().SetModified(false); // what the case before left unsaved
        ASSERT_TRUE(run(ID_FILE_CLOSE_WORKSPACE));
        ASSERT_TRUE(app().GetProjects().isEmpty());
        const QString folder = Path(QString::fromLatin1(c.what).replace(QLatin1Char(' '), QLatin1Char('-')));
        ASSERT_TRUE(QDir().mkpath(folder));
        const QString path = folder + QStringLiteral("/Pump.vqa");
        newProject();
        saveAsByMenu(path);
        // Saved again unchanged: no question.
        m_prompt->Clear();
        app().Workspace().SetModified(true);
        ASSERT_TRUE(run(ID_FILE_SAVE));
        ASSERT_TRUE(m_prompt->Texts().isEmpty()) << m_prompt->Texts().join(QLatin1Char('\n')).toStdString();

        // The other program's save.
        const QString member = path + QStringLiteral(".001");
        if (c.change == addedProject) {
            ASSERT_TRUE(QFile::copy(member, path + QStringLiteral(".002")));
            CProjectIndex index = CProjectIndex::ReadFile(path);
            index.m_aSuffixes << QStringLiteral(".002");
            index.WriteFile(path);
        } else if (c.change == rewroteMember) {
            const QByteArray bytes = readAll(member);
            ASSERT_TRUE(QFile::remove(member));
            ASSERT_TRUE(writeAll(member, bytes + QByteArray(512, '\0')));
        } else {
            // Other bytes of the same size, and the member's time set back as a copy that
            // keeps times leaves it.
            struct stat was {};
            ASSERT_EQ(::stat(QFile::encodeName(member).constData(), &was), 0);
            QByteArray bytes = readAll(member);
            bytes[bytes.size() - 1] = char(bytes.back() ^ 0x5a);
            const QString written = c.change == replacedAtItsTime ? member + QStringLiteral(".new") : member;
            QFile f(written);
            ASSERT_TRUE(f.open(QIODevice::ReadWrite));
            ASSERT_EQ(f.write(bytes), bytes.size());
            f.close();
            const struct timespec times[2] = {{0, UTIME_OMIT}, was.st_mtim};
            ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(written).constData(), times, 0), 0);
            if (written != member) {
                ASSERT_EQ(::rename(QFile::encodeName(written).constData(), QFile::encodeName(member).constData()), 0);
            }
        }
        const QByteArray index = readAll(path);
        const QByteArray memberBytes = readAll(member);

        m_prompt->Clear();
        m_prompt->QueueAnswer(c.answer);
        app().Workspace().SetModified(true);
        if (c.command == ID_FILE_SAVE_AS)
            m_dialogs.m_answers << path;
        ASSERT_TRUE(run(c.command));
        ASSERT_EQ(m_prompt->Texts().size(), 1) << m_prompt->Texts().join(QLatin1Char('\n')).toStdString();
        const QString question = m_prompt->Texts()[0];
        EXPECT_TRUE(question.contains(path + QStringLiteral(" was changed on disk"))) << question.toStdString();
        if (c.change == addedProject) {
            EXPECT_TRUE(question.contains(path + QStringLiteral(": written since"))) << question.toStdString();
            EXPECT_TRUE(question.contains(QStringLiteral("projects that this workspace does not hold: .002")))
                << question.toStdString();
        } else {
            EXPECT_FALSE(question.contains(path + QStringLiteral(": "))) << question.toStdString();
            EXPECT_TRUE(question.contains(member + QStringLiteral(": written since"))) << question.toStdString();
        }
        if (c.answer == IDNO) {
            EXPECT_EQ(readAll(path), index);
            EXPECT_EQ(readAll(member), memberBytes);
            EXPECT_TRUE(app().IsProjectModified());
        } else {
            EXPECT_EQ(CProjectIndex::ReadFile(path).m_aSuffixes, QStringList{QStringLiteral(".001")});
            EXPECT_FALSE(app().IsProjectModified());
            // What was saved is known again: the next save asks nothing.
            m_prompt->Clear();
            app().Workspace().SetModified(true);
            ASSERT_TRUE(run(ID_FILE_SAVE));
            EXPECT_TRUE(m_prompt->Texts().isEmpty()) << m_prompt->Texts().join(QLatin1Char('\n')).toStdString();
        }
    }
}

// Project file names up to the longest whose members the folder takes save every time
// and open again; a name one byte longer has no member name and saves nothing, saying so.
TEST_F(ProjectFileFaultsTest, ALongProjectFileNameSavesEveryTime)
{
    const struct {
        int bytes;
        bool fits;
    } cases[] = {{242, true}, {246, true}, {251, true}, {252, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes);
        app().Workspace().SetModified(false);
        ASSERT_TRUE(run(ID_FILE_CLOSE_WORKSPACE));
        const QString path = Path(QString(c.bytes - 4, QLatin1Char('p')) + QStringLiteral(".vqa"));
        newProject();
        m_prompt->Clear();
        saveAsByMenu(path);
        if (!c.fits) {
            ASSERT_EQ(m_prompt->Texts().size(), 1);
            EXPECT_TRUE(m_prompt->Texts()[0].contains(path + QStringLiteral(".001"))) << m_prompt->Texts()[0].toStdString();
            EXPECT_FALSE(QFileInfo::exists(path));
            continue;
        }
        for (int i = 0; i < 3; ++i) {
            newProject();
            ASSERT_TRUE(run(ID_FILE_SAVE));
        }
        EXPECT_TRUE(m_prompt->Texts().isEmpty()) << m_prompt->Texts().join(QLatin1Char('\n')).toStdString();
        EXPECT_FALSE(app().IsProjectModified());
        ASSERT_TRUE(run(ID_FILE_CLOSE_WORKSPACE));
        openByMenu(path);
        EXPECT_EQ(numbers(), (QList<int>{1, 2, 3, 4}));
    }
}

// The faults a member file meets, made from the saved member.
enum class Fault { missing, empty, folder, damaged };

TEST_F(ProjectFileFaultsTest, AMemberThatCannotBeReadStaysInTheProjectFile)
{
    const struct {
        const char* what;
        Fault fault;
    } cases[] = {
        {"missing", Fault::missing}, {"empty", Fault::empty}, {"a folder", Fault::folder}, {"damaged", Fault::damaged}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(run(ID_FILE_CLOSE_WORKSPACE));
        const QString folder = Path(QString::fromLatin1(c.what));
        ASSERT_TRUE(QDir().mkpath(folder));
        const QString path = folder + QStringLiteral("/Pump.vqa");
        for (int i = 0; i < 3; ++i)
            newProject();
        saveAsByMenu(path);
        ASSERT_TRUE(run(ID_FILE_CLOSE_WORKSPACE));

        const QString member = path + QStringLiteral(".002");
        const QByteArray good = readAll(member);
        ASSERT_TRUE(QFile::remove(member));
        switch (c.fault) {
        case Fault::missing: break;
        case Fault::empty: ASSERT_TRUE(writeAll(member, QByteArray())); break;
        case Fault::folder: ASSERT_TRUE(QDir().mkpath(member)); break;
        case Fault::damaged: // the header whole, the rest zeros: libgsf asserts about it
            ASSERT_TRUE(writeAll(member, good.left(512) + QByteArray(good.size() - 512, '\0')));
            break;
        }
        const QByteArray bad = readAll(member);

        m_prompt->Clear();
        StderrCapture errors;
        openByMenu(path);
        const QString stderrText = errors.Text();
        EXPECT_FALSE(stderrText.contains(QLatin1String("gsf"), Qt::CaseInsensitive)) << stderrText.toStdString();
        EXPECT_FALSE(stderrText.contains(QLatin1String("CRITICAL"))) << stderrText.toStdString();
        EXPECT_EQ(numbers(), (QList<int>{1, 3}));
        // Told once, naming the member.
        ASSERT_EQ(m_prompt->Texts().size(), 1);
        EXPECT_TRUE(m_prompt->Texts()[0].contains(member)) << m_prompt->Texts()[0].toStdString();
        EXPECT_TRUE(m_prompt->Texts()[0].contains(QLatin1String("stay in the project file")));
        EXPECT_FALSE(app().IsProjectModified());

        // Save writes the member back and leaves its file alone; a new project takes no
        // number of a kept member.
        EXPECT_TRUE(enabled(ID_FILE_SAVE));
        const int nNew = newProject().m_nProjectNo;
        EXPECT_GT(nNew, 3);
        ASSERT_TRUE(run(ID_FILE_SAVE));
        EXPECT_EQ(CProjectIndex::ReadFile(path).m_aSuffixes,
                  (QStringList{QStringLiteral(".001"), QStringLiteral(".002"), QStringLiteral(".003"), CProjectIndex::SuffixOf(nNew)}));
        EXPECT_EQ(QFileInfo::exists(member), c.fault != Fault::missing);
        EXPECT_EQ(QFileInfo(member).isDir(), c.fault == Fault::folder);
        EXPECT_EQ(readAll(member), bad);

        // Save As takes the kept file along, so the new project file is whole.
        const QString copy = folder + QStringLiteral("/Copy.vqa");
        saveAsByMenu(copy);
        EXPECT_EQ(CProjectIndex::ReadFile(copy).m_aSuffixes, CProjectIndex::ReadFile(path).m_aSuffixes);
        EXPECT_EQ(QFileInfo(copy + QStringLiteral(".002")).isFile(), c.fault == Fault::empty || c.fault == Fault::damaged);
        EXPECT_EQ(readAll(copy + QStringLiteral(".002")), bad);
        EXPECT_FALSE(app().IsProjectModified());

        // The member put back: the project opens again, at its place.
        ASSERT_TRUE(run(ID_FILE_CLOSE_WORKSPACE));
        if (c.fault == Fault::folder) {
            ASSERT_TRUE(QDir(member).removeRecursively());
        }
        ASSERT_TRUE(writeAll(member, good));
        m_prompt->Clear();
        openByMenu(path);
        EXPECT_EQ(numbers(), (QList<int>{1, 2, 3, nNew}));
        EXPECT_TRUE(m_prompt->Texts().isEmpty()) << m_prompt->Texts().join(QLatin1Char('\n')).toStdString();
    }
}

// A folder, a FIFO or a device in the place of the project file or of a member, and a
// member of a version this program does not read: each is told with its file and what
// it is, and nothing waits for a FIFO's writer.
TEST_F(ProjectFileFaultsTest, EachFileThatCannotBeReadIsToldWithItsCause)
{
    const QString fifo = Path(QStringLiteral("fifo.vqa"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    ASSERT_TRUE(QDir().mkpath(Path(QStringLiteral("folder.vqa"))));
    const struct {
        QString path;
        const char* says;
    } indexes[] = {
        {Path(QStringLiteral("folder.vqa")), " is a folder"},
        {fifo, " is not a regular file"},
        {QStringLiteral("/dev/zero"), " is not a regular file"},
    };
    for (const auto& c : indexes) {
        SCOPED_TRACE(c.path.toStdString());
        m_prompt->Clear();
        openByMenu(c.path);
        ASSERT_EQ(m_prompt->Texts().size(), 1);
        EXPECT_TRUE(m_prompt->Texts()[0].contains(c.path + QLatin1String(c.says))) << m_prompt->Texts()[0].toStdString();
    }

    newProject();
    const QString path = Path(QStringLiteral("Pump.vqa"));
    saveAsByMenu(path);
    const QString member = path + QStringLiteral(".001");
    const QByteArray stream = CCompoundFile::ReadFile(member);
    // The bytes of the first measurement, to find its version in the member.
    CArchive element(CArchive::store);
    SerializeElements(element, &app().GetProjects().first()->GetList(CVantoraDoc::LIST_SURFACE)->GetHead(), 1);
    const qsizetype at = stream.indexOf(element.data());
    ASSERT_GT(at, 0);
    ASSERT_TRUE(run(ID_FILE_CLOSE_WORKSPACE));
    enum Fault { folder, fifoMember, zero, projectSchema, measurementSchema };
    const struct {
        Fault fault;
        const char* says;
    } members[] = {
        {folder, " is a folder"},
        {fifoMember, " is not a regular file"},
        {zero, " is not a regular file"},
        {projectSchema, " contains an incorrect version of the object CVantoraDoc (schema 9)"},
        {measurementSchema, " contains an incorrect version of the object QPowerData (schema 9)"},
    };
    for (const auto& c : members) {
        SCOPED_TRACE(c.says);
        ASSERT_TRUE(QFile::remove(member) || QDir(member).removeRecursively());
        QByteArray changed = stream;
        switch (c.fault) {
        case folder: ASSERT_TRUE(QDir().mkpath(member)); break;
        case fifoMember: ASSERT_EQ(::mkfifo(QFile::encodeName(member).constData(), 0600), 0); break;
        case zero: ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), member)); break;
        case projectSchema:
            changed[6] = 9; // items, class tag, then the schema of the project's record
            CCompoundFile::WriteFile(member, changed);
            break;
        case measurementSchema:
            changed[at] = 9;
            CCompoundFile::WriteFile(member, changed);
            break;
        }
        m_prompt->Clear();
        openByMenu(path);
        ASSERT_EQ(m_prompt->Texts().size(), 1);
        EXPECT_TRUE(m_prompt->Texts()[0].contains(member + QLatin1String(c.says))) << m_prompt->Texts()[0].toStdString();
        EXPECT_TRUE(app().GetProjects().isEmpty());
        ASSERT_TRUE(run(ID_FILE_CLOSE_WORKSPACE));
    }
}

// A removed project's place is taken by the project after it: the kept member before it
// stays between its neighbours.
TEST_F(ProjectFileFaultsTest, KeptMembersKeepTheirPlaceWhenTheirNeighbourIsRemoved)
{
    for (int i = 0; i < 3; ++i)
        newProject();
    const QString path = Path(QStringLiteral("Pump.vqa"));
    saveAsByMenu(path);
    ASSERT_TRUE(run(ID_FILE_CLOSE_WORKSPACE));
    ASSERT_TRUE(QFile::remove(path + QStringLiteral(".001")));
    openByMenu(path);
    ASSERT_EQ(numbers(), (QList<int>{2, 3}));
    app().Workspace().RemoveProject(app().GetProjects().first());
    ASSERT_TRUE(run(ID_FILE_SAVE));
    EXPECT_EQ(CProjectIndex::ReadFile(path).m_aSuffixes, (QStringList{QStringLiteral(".001"), QStringLiteral(".003")}));
    EXPECT_FALSE(QFileInfo::exists(path + QStringLiteral(".002")));
}

} // namespace
} // namespace vt::programtest
