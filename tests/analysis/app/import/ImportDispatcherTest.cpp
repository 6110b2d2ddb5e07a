// The import dispatcher: every kind of path into the selected project with one
// recalculation at the end, the ending that picks the reader, and no selection.
#include "tests/analysis/app/ImportFixture.h"

namespace vt::importtest {
namespace {

// Hands lists of paths to the fixture's import() and checks what reaches the selected project,
// what the user is shown and how often the project is recalculated. The ending of each path picks
// its reader; a path that cannot be read or has an unknown ending costs one message, while the
// call still returns 0 and recalculates once. Just the missing selection gives -1, and then
// nothing is read in, shown or recalculated. writeProjectFile resets the workspace, so it has to
// run before a test makes the project it wants to import into.
class ImportDispatcherTest : public ImportTest {
protected:
    // A project file of one project, written and closed before the test's project exists.
    QString writeProjectFile(const QString& name)
    {
        addProject(91.0);
        const QString path = Path(name);
        // Queued before the save, because the file dialog takes its answer from here.
        m_dialogs.m_answers << path;
        m_app->OnFileSave();
        m_app->ResetWorkspace();
        return path;
    }
};

TEST_F(ImportDispatcherTest, AListOfEveryKindGoesIntoTheSelectedProjectWithOneRecalculation)
{
    const QString vqa = writeProjectFile(QStringLiteral("Other.vqa"));
    CVantoraDoc& doc = project(1, 1);
    // Recorded with both channels, though the assignment dialog must offer channel 1 alone for
    // this ending.
    const QString qzk = saveRec(levelRecFile({1, 2}, 60.0), QStringLiteral("level.qzk"));
    // The folder is part of the test: the reverberation measurements take their title from "Hall
    // A", while the dialog shows the bare file name.
    const QString qzr = saveRec(periodRecFile(5), QStringLiteral("Hall A/decay.qzr"));
    const QString mqd = saveBytes(ctrlListBytes({ctrlData(CMeasSetup::MODE_BACKGROUND, 1, 50.0, 1),
                                                 ctrlData(CMeasSetup::MODE_SURFACE, 0, 70.0, 2)},
                                                true),
                                  QStringLiteral("Run 7.mqd"));
    const QString tmp = saveBytes(ctrlListBytes({ctrlData(CMeasSetup::MODE_WORKSTATION, 2, 65.0, 3)}, false),
                                  QStringLiteral("~DragDrop.tmp"));
    const QString txt = saveBytes("notes", QStringLiteral("notes.txt"));

    // The order of the paths is the order within a list: the level file comes first in the surface
    // list, then the two channels of the .mqd document.
    EXPECT_EQ(import({qzk, qzr, mqd, tmp, vqa, txt}), 0);

    // The project node was selected: the two instrument files asked, as the dialog opens.
    ASSERT_EQ(m_assign.m_shown.size(), 2);
    EXPECT_EQ(m_assign.m_shown[0].fileName, QStringLiteral("level.qzk"));
    EXPECT_TRUE(m_assign.m_shown[0].channel[0]);
    EXPECT_FALSE(m_assign.m_shown[0].channel[1]) << "a .qzk file gives channel 1 only";
    EXPECT_EQ(m_assign.m_shown[1].fileName, QStringLiteral("decay.qzr"));
    EXPECT_EQ(m_assign.m_shown[1].checked[0], CMeasAssignChoice::rowFourth);

    const QList<QPowerData> surface = measurements(doc, CVantoraDoc::LIST_SURFACE);
    // One from the level file and two from the document's surface data set, which activates both
    // channels.
    ASSERT_EQ(surface.size(), 3);
    EXPECT_EQ(surface[0].m_Spectrum.GetTitle(), QStringLiteral("level.qzk"));
    EXPECT_DOUBLE_EQ(surface[0].m_Spectrum.GetSpecLine(30), 60.1);
    EXPECT_EQ(surface[0].m_MeasSetup.GetDescription(1), 5);
    EXPECT_DOUBLE_EQ(surface[1].m_Spectrum.GetSpecLine(30), 71.0);
    EXPECT_EQ(surface[1].m_MeasSetup.GetActivateChannel(), 1);
    EXPECT_DOUBLE_EQ(surface[2].m_Spectrum.GetSpecLine(30), 72.0);
    EXPECT_EQ(surface[2].m_MeasSetup.GetActivateChannel(), 2);
    const QList<QPowerData> reverb = measurements(doc, CVantoraDoc::LIST_REVERB);
    ASSERT_EQ(reverb.size(), 3);
    EXPECT_EQ(reverb[0].m_Spectrum.GetTitle(), QStringLiteral("Hall A"));
    ASSERT_EQ(count(doc, CVantoraDoc::LIST_BACKGROUND), 1);
    EXPECT_DOUBLE_EQ(measurements(doc, CVantoraDoc::LIST_BACKGROUND)[0].m_Spectrum.GetSpecLine(30), 51.0);
    ASSERT_EQ(count(doc, CVantoraDoc::LIST_WORKSTATION), 1);
    EXPECT_DOUBLE_EQ(measurements(doc, CVantoraDoc::LIST_WORKSTATION)[0].m_Spectrum.GetSpecLine(30), 67.0);

    // The project file's project joined the workspace; the project took the document's name.
    EXPECT_EQ(m_app->GetProjects().size(), 2);
    // Of the six files just the .mqd document gives its name; the drag-and-drop file and the
    // project file leave it alone.
    EXPECT_EQ(doc.m_sProjectName, QStringLiteral("Run 7.mqd"));
    EXPECT_EQ(doc.m_ReportInfo.m_sCaption, QStringLiteral("Run 7.mqd"));
    ASSERT_EQ(m_sel.m_texts.size(), 1);
    EXPECT_EQ(m_sel.m_texts[0].second, QStringLiteral("Run 7.mqd"));

    EXPECT_EQ(prompts(), QStringList{QStringLiteral("Unknown file extension.\n") + txt});
    // Six paths, one of them with an unknown ending, and still a single recalculation.
    EXPECT_EQ(recalcs(doc), 1);
    // The averages include what came in.
    EXPECT_TRUE(doc.m_lstSurface.GetHead().m_Spectrum.HasValue(30));
    EXPECT_TRUE(doc.m_lstReverb.GetHead().m_Spectrum.HasValue(30));
}

TEST_F(ImportDispatcherTest, OnlyTheLastFourCharactersChooseTheReader)
{
    CVantoraDoc& doc = project();
    const struct {
        const char* name;
        // "Invalid data format." shows that a reader was chosen and failed on the missing file.
        // The endings match in either case, and "run.mqd.bak" counts as .bak.
        const char* firstLine; // of the one message shown
    } cases[] = {
        {"missing.QZK", "Invalid data format."},
        {"missing.Sdf", "Invalid data format."},
        {"run.mqd.bak", "Unknown file extension."},
        {"noending", "Unknown file extension."},
        {"ab", "Unknown file extension."},
        {" ", "Unknown file extension."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_prompt->Clear();
        // The blank path is passed as it is, since Path() would turn it into a name inside the
        // test folder.
        const QString path = QString::fromLatin1(c.name) == QLatin1String(" ") ? QStringLiteral(" ") : Path(QString::fromLatin1(c.name));
        EXPECT_EQ(import({path}), 0);
        const QStringList shown = prompts();
        ASSERT_EQ(shown.size(), 1);
        EXPECT_EQ(shown[0].section(QLatin1Char('\n'), 0, 0), QString::fromLatin1(c.firstLine));
        // The message names the file; reading never creates it.
        EXPECT_TRUE(shown[0].contains(path.trimmed().isEmpty() ? path : QFileInfo(path).fileName()));
        EXPECT_FALSE(QFileInfo::exists(path));
    }
    EXPECT_EQ(total(doc), 0);
    // One import call for each row, and each recalculates once although nothing came in.
    EXPECT_EQ(recalcs(doc), int(std::size(cases)));
}

TEST_F(ImportDispatcherTest, WithoutASelectedProjectNothingIsAddedOrRecalculated)
{
    CVantoraDoc& doc = project();
    m_sel.m_pDoc = nullptr;
    // Both files are well formed, so the empty results below come from the missing selection and
    // not from a reader that gave up.
    const QString qzk = saveRec(levelRecFile({1}), QStringLiteral("level.qzk"));
    const QString mqd = saveBytes(ctrlListBytes({ctrlData(CMeasSetup::MODE_SURFACE, 1, 70.0)}, true), QStringLiteral("a.mqd"));
    EXPECT_EQ(import({qzk, mqd}), -1);
    EXPECT_TRUE(prompts().isEmpty());
    // The missing project has to be noticed before the level file would open the assignment
    // dialog.
    EXPECT_TRUE(m_assign.m_shown.isEmpty());
    EXPECT_TRUE(m_sel.m_texts.isEmpty());
    EXPECT_EQ(total(doc), 0);
    EXPECT_EQ(recalcs(doc), 0);
}

} // namespace
} // namespace vt::importtest
