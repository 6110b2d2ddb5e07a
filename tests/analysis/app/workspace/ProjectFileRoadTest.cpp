// The project file in the program as its user opens and saves it: a file that the
// program saved before the workspace had a class of its own opens through File > Open
// and File > Save As writes it again byte for byte; names pasted into the tree are saved
// as the one line the tree shows, and a file holding a name of several lines opens.
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QProcess>
#include <QTest>

#include "analysis/app/workspace/CMultiTree.h"
#include "analysis/app/workspace/core/CProjectIndex.h"
#include "tests/analysis/app/ProgramFixture.h"
#include "tests/common/TestSupport.h"

#include "tests/analysis/app/workspace/core/GoldenProjectFile.h"

namespace vt::programtest {
namespace {

using vt::workspacetest::GoldenProjectFile;

class ProjectFileRoadTest : public ProgramTest {
protected:
    // F2 on the node, the clipboard's text pasted with Ctrl+V at the editor's start or
    // over its whole text, then Enter; what the editor held before Enter.
    QString pasteName(QTreeWidgetItem* pItem, const QString& sClipboard, bool bAtStart)
    {
        select(pItem);
        QGuiApplication::clipboard()->setText(sClipboard);
        QTest::keyClick(&tree(), Qt::Key_F2);
        auto* editor = qobject_cast<QLineEdit*>(frame().m_wndTreeBar->GetTree()->GetEditControl());
        EXPECT_NE(editor, nullptr);
        if (!editor)
            return QString();
        if (bAtStart)
            QTest::keyClick(editor, Qt::Key_Home);
        QTest::keyClick(editor, Qt::Key_V, Qt::ControlModifier);
        const QString held = editor->text();
        QTest::keyClick(editor, Qt::Key_Return);
        QApplication::processEvents();
        return held;
    }
};

TEST_F(ProjectFileRoadTest, AnEarlierProjectFileOpensAndIsSavedAsTheSameBytes)
{
    const GoldenProjectFile golden;
    const QString source = GoldenProjectFile::CopyTo(Path(QStringLiteral("source")));
    ASSERT_FALSE(source.isEmpty());
    m_dialogs.m_answers << source;
    ASSERT_TRUE(run(ID_FILE_OPEN));
    ASSERT_EQ(app().GetProjects().size(), 1);
    EXPECT_EQ(app().GetCaption(), QStringLiteral("Vantora - golden.vqa"));
    EXPECT_TRUE(m_prompt->Shown().isEmpty());
    golden.RestoreHeadTimes(*app().GetProjects().first());

    ASSERT_TRUE(QDir().mkpath(Path(QStringLiteral("saved"))));
    const QString saved = Path(QStringLiteral("saved/golden.vqa"));
    m_dialogs.m_answers << saved;
    ASSERT_TRUE(run(ID_FILE_SAVE_AS));
    EXPECT_TRUE(m_prompt->Shown().isEmpty());
    EXPECT_EQ(readAll(saved).toHex(' '), GoldenProjectFile::Bytes(QString()).toHex(' '));
    EXPECT_TRUE(readAll(saved + QStringLiteral(".001")) == GoldenProjectFile::Bytes(QStringLiteral(".001")))
        << "the member's bytes";
    EXPECT_FALSE(app().IsProjectModified());
}

TEST_F(ProjectFileRoadTest, ANamePastedIntoTheTreeIsSavedAsItsFirstLine)
{
    CVantoraDoc& doc = newProject();
    QPowerData pump = vt::doctest::levelSet(CMeasSetup::MODE_SURFACE, 80.0);
    pump.m_Spectrum.SetTitle(QStringLiteral("pos01"));
    doc.AddMeasurement(pump, false);
    doc.Recalc(CVantoraDoc::HINT_ALL);

    // Over the whole name: the first line, its tab a blank.
    EXPECT_EQ(pasteName(node(doc.m_hProjectItem), QStringLiteral("Line one\tA\r\nLine\ttwo\r\nLine three"), false),
              QStringLiteral("Line one A"));
    EXPECT_EQ(doc.m_sProjectName, QStringLiteral("Line one A"));
    EXPECT_EQ(doc.m_ReportInfo.m_sCaption, QStringLiteral("Line one A"));
    EXPECT_EQ(node(doc.m_hProjectItem)->text(0), QStringLiteral("Line one A"));
    // Before a measurement's name: the rest of the old name stays behind the first line.
    QTreeWidgetItem* measurement = at(doc, {"Measurement data", "Surface data", "pos01"});
    EXPECT_EQ(pasteName(measurement, QStringLiteral("Pump\n2nd line\n"), true), QStringLiteral("Pumppos01"));
    EXPECT_EQ(doc.GetList(CVantoraDoc::LIST_SURFACE)->GetAt(doc.GetList(CVantoraDoc::LIST_SURFACE)->FindIndex(1))
                  .m_Spectrum.GetTitle(),
              QStringLiteral("Pumppos01"));

    ASSERT_NO_FATAL_FAILURE(saveAndReopen(Path(QStringLiteral("named.vqa"))));
    EXPECT_TRUE(m_prompt->Shown().isEmpty()) << m_prompt->Texts().join(QLatin1Char('\n')).toStdString();
    ASSERT_EQ(app().GetProjects().size(), 1);
    const CVantoraDoc& opened = *app().GetProjects().first();
    EXPECT_EQ(opened.m_sProjectName, QStringLiteral("Line one A"));
    EXPECT_EQ(opened.m_ReportInfo.m_sCaption, QStringLiteral("Line one A"));
    const CPowerDataList& list = *opened.GetList(CVantoraDoc::LIST_SURFACE);
    EXPECT_EQ(list.GetAt(list.FindIndex(1)).m_Spectrum.GetTitle(), QStringLiteral("Pumppos01"));
}

// A file that an earlier version saved with a name of several lines opens with it.
TEST_F(ProjectFileRoadTest, AProjectNamedWithSeveralLinesStillOpens)
{
    CVantoraDoc& doc = newProject();
    doc.m_sProjectName = QStringLiteral("Line one\r\nLine\ttwo");
    doc.m_ReportInfo.m_sCaption = doc.m_sProjectName;
    ASSERT_NO_FATAL_FAILURE(saveAndReopen(Path(QStringLiteral("lines.vqa"))));
    EXPECT_TRUE(m_prompt->Shown().isEmpty()) << m_prompt->Texts().join(QLatin1Char('\n')).toStdString();
    ASSERT_EQ(app().GetProjects().size(), 1);
    EXPECT_EQ(app().GetProjects().first()->m_ReportInfo.m_sCaption, QStringLiteral("Line one\r\nLine\ttwo"));
}

// What each project of the project file says it was saved by, as File > Open reads it
// after File > Close Workspace.
class ProjectFileSavesTest : public ProjectFileRoadTest {
protected:
    QStringList clients() const
    {
        QStringList out;
        for (const CVantoraDoc* doc : app().GetProjects())
            out.append(doc->m_ReportInfo.m_sClient);
        return out;
    }
    void setClients(const QString& client)
    {
        for (CVantoraDoc* doc : app().GetProjects())
            doc->m_ReportInfo.m_sClient = client;
        app().SetProjectModified();
        // As the frame's idle update does after an edit: Save is enabled again.
        frame().UpdateCommandUI();
    }
    // Ctrl+S, as the user saves.
    void save()
    {
        QTest::keyClick(&frame(), Qt::Key_S, Qt::ControlModifier);
        QApplication::processEvents();
    }
    QStringList reopened(const QString& path)
    {
        EXPECT_TRUE(run(ID_FILE_CLOSE_WORKSPACE));
        m_dialogs.m_answers << path;
        EXPECT_TRUE(run(ID_FILE_OPEN));
        return clients();
    }
    // Another program's process: sh -c script, with the file as $1.
    static void runShell(const QString& script, const QString& file)
    {
        QProcess p;
        // Another program on the real clock: under a clock moved for the tests (faketime),
        // touch -r would write back the moved time it read, not set the old one again.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("LD_PRELOAD"));
        p.setProcessEnvironment(env);
        p.start(QStringLiteral("sh"), {QStringLiteral("-c"), script, QStringLiteral("sh"), file});
        ASSERT_TRUE(vt::test::waitForEnd(p, 60000));
        ASSERT_EQ(vt::test::exitCodeOf(p), 0) << p.readAllStandardError().toStdString();
    }
};

// Saves one after the other, after Save As, after adding and removing a project and
// after File > Open: none asks anything, and each one's projects are in the file.
TEST_F(ProjectFileSavesTest, ThreeSavesInARowAndASaveAfterOpenAskNothingAndEachLands)
{
    const QString path = Path(QStringLiteral("Pump.vqa"));
    newProject();
    newProject();
    setClients(QStringLiteral("Save As"));
    m_dialogs.m_answers << path;
    ASSERT_TRUE(run(ID_FILE_SAVE_AS));
    const struct {
        const char* client;
        int add; // projects added (+1) or removed (-1) before the save
    } saves[] = {{"Save 1", 0}, {"Save 2", +1}, {"Save 3", -1}};
    for (const auto& s : saves) {
        SCOPED_TRACE(s.client);
        if (s.add > 0)
            newProject();
        if (s.add < 0)
            app().Workspace().RemoveProject(app().GetProjects().last());
        setClients(QString::fromLatin1(s.client));
        const int count = int(app().GetProjects().size());
        save();
        EXPECT_TRUE(m_prompt->Shown().isEmpty()) << m_prompt->Texts().join(QLatin1Char('\n')).toStdString();
        EXPECT_FALSE(app().IsProjectModified());
        // The index and every member it names, as another program reads them.
        QStringList found;
        for (const QString& suffix : CProjectIndex::ReadFile(path).m_aSuffixes) {
            CVantoraDoc doc;
            EXPECT_TRUE(doc.OnOpenDocument(path + suffix)) << suffix.toStdString();
            found.append(doc.m_ReportInfo.m_sClient);
        }
        EXPECT_EQ(found, QStringList(count, QString::fromLatin1(s.client)));
    }
    ASSERT_EQ(reopened(path), QStringList(2, QStringLiteral("Save 3")));
    setClients(QStringLiteral("After Open"));
    save();
    EXPECT_TRUE(m_prompt->Shown().isEmpty()) << m_prompt->Texts().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(reopened(path), QStringList(2, QStringLiteral("After Open")));
    EXPECT_TRUE(m_prompt->Shown().isEmpty()) << m_prompt->Texts().join(QLatin1Char('\n')).toStdString();
}

// Another program changes a byte of a member in place and sets its time back (touch -r):
// the same size and time. The next Save asks before it replaces that, and a No keeps it.
TEST_F(ProjectFileSavesTest, AMemberChangedInPlaceWithItsSizeAndTimeKeptIsAskedAboutBeforeTheNextSave)
{
    const QString path = Path(QStringLiteral("Pump.vqa"));
    newProject();
    setClients(QStringLiteral("Saved"));
    m_dialogs.m_answers << path;
    ASSERT_TRUE(run(ID_FILE_SAVE_AS));
    const QString member = path + QStringLiteral(".001");
    ASSERT_NO_FATAL_FAILURE(runShell(QStringLiteral("touch -r \"$1\" \"$1.time\" && printf 'Z' | dd of=\"$1\" bs=1 seek=40 "
                                                    "conv=notrunc status=none && touch -r \"$1.time\" \"$1\" && rm \"$1.time\""),
                                     member));
    const QByteArray changed = readAll(member);
    setClients(QStringLiteral("Not saved"));
    m_prompt->QueueAnswer(IDNO);
    save();
    ASSERT_EQ(m_prompt->Shown().size(), 1);
    const QString asked = m_prompt->Texts().first();
    EXPECT_TRUE(asked.contains(QStringLiteral("was changed on disk since this workspace was opened or saved"))) << asked.toStdString();
    EXPECT_TRUE(asked.contains(member + QStringLiteral(": written since, with the same size and time"))) << asked.toStdString();
    EXPECT_TRUE(readAll(member) == changed) << "the other program's member was replaced";
    EXPECT_TRUE(app().IsProjectModified());
}

} // namespace
} // namespace vt::programtest
