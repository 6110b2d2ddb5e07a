// The project's commands: export, export of all projects, frequency range, save, the
// enabled states and the routing of the workspace tree's commands.
#include <gtest/gtest.h>

#include "tests/analysis/model/ExportTestSupport.h"

using namespace vt::exporttest;

namespace {

// Fixture for the command tests. The dialogs, the prompt and the shell are fakes: answers are
// queued before a command runs, and afterwards the test reads what was asked or called. The
// helpers here build the expected file names and tell old files from new ones.
class DocCommandsTest : public ExportTest {
protected:
    QString folder() const { return Path(QStringLiteral("out")); }
    // Path of a project's file in an export of all projects, such as "7_Pump.xlsx" for number 7.
    // The name must be given as it appears on disk, so with characters already replaced.
    QString fileOf(const CVantoraDoc& doc, const char* name) const
    {
        return folder() + QStringLiteral("/%1_%2.xlsx").arg(doc.m_nProjectNo).arg(QString::fromUtf8(name));
    }
    // Puts a three-byte file in the way of an export and creates the folder if needed. It returns
    // void because ASSERT_TRUE can be used only in such functions.
    void placeOldFile(const QString& path)
    {
        QDir().mkpath(QFileInfo(path).path());
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("old");
    }
    // Recognises the placed file by its size, as a written workbook is far larger than three
    // bytes. A missing file has size 0 and also counts as not old.
    static bool isOld(const QString& path) { return QFileInfo(path).size() == 3; }
    QStringList files() const { return QDir(folder()).entryList(QDir::Files, QDir::Name); }
    QString question(const CVantoraDoc& doc, const char* name) const
    {
        return QStringLiteral("This folder already contains a file named '%1_%2.xlsx'. "
                              "Would you like to replace this and all following existing files?")
            .arg(doc.m_nProjectNo)
            .arg(QString::fromUtf8(name));
    }
    // Asks for the state the way a menu does, by sending an update request through the document,
    // so the command's own update handler is tested too.
    static bool enabled(CVantoraDoc& doc, UINT nID)
    {
        CCmdUI state(nID);
        state.DoUpdate(&doc);
        return state.IsEnabled();
    }
};

// ---- export of all projects ----------------------------------------------------------

TEST_F(DocCommandsTest, ExportAllWritesOneFilePerProjectIntoTheChosenFolder)
{
    CVantoraDoc& pump = project(1, 0, 1, QStringLiteral("A/B:C"));
    CVantoraDoc& multi = project(StoredOf(CVantoraDoc::STANDARD_MULTIPLOT), 0, -1, QStringLiteral("Compare"));
    CVantoraDoc& fan = project(5, 1, -1, QStringLiteral("Fan"));
    CVantoraDoc& room = project(4, 0, 0, QStringLiteral("Room"));
    QDir().mkpath(folder());
    // A multiplot project has no results to export, so its file must neither lead to a question
    // nor be replaced, even though the name would fit the pattern.
    placeOldFile(folder() + QStringLiteral("/%1_Compare.xlsx").arg(multi.m_nProjectNo)); // no question for it
    m_shell.m_projects = {&pump, &multi, &fan, &room};
    m_dialogs.m_folder << folder();

    EXPECT_TRUE(pump.ExecuteCommand(CVantoraDoc::CMD_FILE_EXPORT_ALL));
    EXPECT_EQ(m_dialogs.m_folderTitles, QStringList({QStringLiteral("Export Results to MS-Excel")}));
    EXPECT_TRUE(m_prompt->Texts().isEmpty()) << m_prompt->Texts().join(QLatin1Char('\n')).toStdString();
    // The project "A/B:C" becomes "A B C" on disk: characters not allowed in file names turn into
    // spaces. The multiplot entry is the old file placed above, not an exported one.
    QStringList expected = {QFileInfo(fileOf(pump, "A B C")).fileName(), QFileInfo(fileOf(fan, "Fan")).fileName(),
                            QFileInfo(fileOf(room, "Room")).fileName(), QStringLiteral("%1_Compare.xlsx").arg(multi.m_nProjectNo)};
    expected.sort();
    EXPECT_EQ(files(), expected);
    EXPECT_TRUE(isOld(folder() + QStringLiteral("/%1_Compare.xlsx").arg(multi.m_nProjectNo)));
    EXPECT_FALSE(isOld(fileOf(fan, "Fan")));
}

TEST_F(DocCommandsTest, ExportAllAsksOnceAndNamesTheFileItWrites)
{
    struct {
        const char* what;
        int answer;
        bool replaced;
    } const cases[] = {{"yes replaces this and every later file", IDYES, true}, {"no writes nothing", IDNO, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Both cases use the same folder, so files and recorded questions of the first must be
        // gone before the second starts.
        QDir(folder()).removeRecursively();
        m_prompt->Clear();
        CVantoraDoc& first = project(1, 0, 1, QStringLiteral("Pump"));
        CVantoraDoc& second = project(1, 0, 2, QStringLiteral("Fan"));
        placeOldFile(fileOf(first, "Pump"));
        placeOldFile(fileOf(second, "Fan"));
        m_shell.m_projects = {&first, &second};
        m_dialogs.m_folder << folder();
        // One answer is queued although two files exist. The answer to the first question has to
        // hold for the second file too, both for yes and for no.
        m_prompt->QueueAnswer(c.answer);

        first.OnFileExportAll();
        EXPECT_EQ(m_prompt->Texts(), QStringList({question(first, "Pump")}));
        EXPECT_EQ(isOld(fileOf(first, "Pump")), !c.replaced);
        EXPECT_EQ(isOld(fileOf(second, "Fan")), !c.replaced);
    }
}

TEST_F(DocCommandsTest, ExportAllEndsSilentlyWithoutFolderOrProjects)
{
    CVantoraDoc& pump = project(1, 0, 1);
    m_shell.m_projects = {&pump};
    // No folder has been queued, which the fake dialog treats as cancelling.
    pump.OnFileExportAll(); // folder dialog cancelled
    EXPECT_EQ(m_dialogs.m_folderTitles.size(), 1);

    m_shell.m_projects.clear();
    m_dialogs.m_folder << folder();
    pump.OnFileExportAll();
    // The count stays at 1 from the cancelled call: with no projects the command ends before the
    // folder dialog, and the queued folder is never used.
    EXPECT_EQ(m_dialogs.m_folderTitles.size(), 1); // not asked
    EXPECT_TRUE(m_prompt->Texts().isEmpty());
    EXPECT_FALSE(QDir(folder()).exists());
}

// ---- export of this project ----------------------------------------------------------

TEST_F(DocCommandsTest, ExportTakesTheResultsSheetOfTheStandard)
{
    CVantoraDoc& doc = project(1, 0, 2, QStringLiteral("Free"));
    const QString target = Path(QStringLiteral("free.xlsx"));
    m_dialogs.m_save << target;
    EXPECT_TRUE(doc.ExecuteCommand(CVantoraDoc::CMD_FILE_EXPORT));
    ASSERT_EQ(m_dialogs.m_requests.size(), 1);
    // The suggested name is the project name alone. The number in front is used only when all
    // projects go into one folder, where equal names could collide.
    EXPECT_EQ(m_dialogs.m_requests.first().m_sFileName, QStringLiteral("Free.xlsx"));
    EXPECT_TRUE(m_prompt->Texts().isEmpty()) << m_prompt->Texts().join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(QFileInfo::exists(target)); // sheet 4 of the free-field template is its results sheet
}

TEST_F(DocCommandsTest, ExportCommandsAreGreyedForAMultiplotProject)
{
    CVantoraDoc& doc = project(1, 0, 1);
    CVantoraDoc& multi = project(StoredOf(CVantoraDoc::STANDARD_MULTIPLOT), 0, -1);
    for (UINT nID : {CVantoraDoc::CMD_FILE_EXPORT, CVantoraDoc::CMD_FILE_EXPORT_ALL}) {
        EXPECT_TRUE(enabled(doc, nID)) << nID;
        EXPECT_FALSE(enabled(multi, nID)) << nID;
        // Greying alone isn't enough: executing the command directly must be refused as well, and
        // the checks at the end show that no dialog came up.
        EXPECT_FALSE(multi.ExecuteCommand(nID)) << nID;
    }
    for (UINT nID : {CVantoraDoc::CMD_FREQ_RANGE, CVantoraDoc::CMD_FILE_SAVE, CVantoraDoc::CMD_FILE_SAVE_AS})
        EXPECT_TRUE(enabled(multi, nID)) << nID;
    EXPECT_TRUE(m_dialogs.m_requests.isEmpty());
    EXPECT_TRUE(m_dialogs.m_folderTitles.isEmpty());
}

// ---- frequency range, save, routing --------------------------------------------------

TEST_F(DocCommandsTest, FrequencyRangeStoresTheBandsOnOkOnly)
{
    // A new range is stored only if OK was pressed and the range is valid. Starting from 13 to 43,
    // the pair 17 and 44 fails at its upper end and 38 and 17 because lower exceeds upper; both
    // then leave the project as a cancel does.
    struct {
        const char* what;
        bool ok;
        int lower, upper;
        int storedLower, storedUpper;
        bool recalculated;
    } const cases[] = {
        {"ok", true, 17, 38, 17, 38, true},
        {"cancel", false, 17, 38, 13, 43, false},
        {"range of another scale", true, 17, 44, 13, 43, false},
        {"reversed range", true, 38, 17, 13, 43, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CVantoraDoc& doc = project(1, 0, 1);
        // Creating the project may have set the flag. Cleared here, it shows whether the command
        // itself changed anything.
        m_app.m_bModified = false;
        m_shell.m_calls.clear();
        m_shell.m_bRangeOk = c.ok;
        m_shell.m_nLower = c.lower;
        m_shell.m_nUpper = c.upper;
        EXPECT_TRUE(doc.ExecuteCommand(CVantoraDoc::CMD_FREQ_RANGE));
        // The dialog receives the stored range and filter in all cases, including those whose
        // answer is then rejected.
        EXPECT_EQ(m_shell.m_calls, QStringList({QStringLiteral("range 13 43 0")}));
        EXPECT_EQ(doc.m_ReportInfo.m_nLowerFreq, c.storedLower);
        EXPECT_EQ(doc.m_ReportInfo.m_nUpperFreq, c.storedUpper);
        EXPECT_EQ(doc.m_ReportInfo.m_nFilter, BandScale::ThirdOctave);
        EXPECT_EQ(m_app.m_bModified, c.recalculated);
    }
}

TEST_F(DocCommandsTest, SaveCommandsGoToTheApplication)
{
    CVantoraDoc& doc = project(1, 0, 1);
    EXPECT_TRUE(doc.OnCmdMsg(CVantoraDoc::CMD_FILE_SAVE, CN_COMMAND, nullptr));
    EXPECT_TRUE(doc.OnCmdMsg(CVantoraDoc::CMD_FILE_SAVE_AS, CN_COMMAND, nullptr));
    EXPECT_EQ(m_shell.m_calls, QStringList({QStringLiteral("save"), QStringLiteral("save as")}));
}

TEST_F(DocCommandsTest, TreeCommandsGoToTheTreeBarWhileItHasTheFocus)
{
    CVantoraDoc& doc = project(1, 0, 1);
    int nOwn = 0;
    // The document gets a handler of its own for copying, so the test can tell whether a command
    // was taken by the tree or reached the document.
    doc.MapCommand(CVantoraDoc::CMD_EDIT_COPY, [&nOwn] { ++nOwn; });

    m_shell.m_bTreeFocus = true;
    for (bool bTreeAnswer : {false, true}) {
        m_shell.m_bTreeAnswer = bTreeAnswer;
        // The tree's answer is passed on as it is. Even when the tree declines with false, the
        // document's own handler must not run, or a copy meant for the tree would act on something
        // else.
        EXPECT_EQ(doc.OnCmdMsg(CVantoraDoc::CMD_EDIT_COPY, CN_COMMAND, nullptr), bTreeAnswer);
    }
    // One call for each message, with the id of the copy command and the code 0, which is
    // CN_COMMAND.
    EXPECT_EQ(m_shell.m_calls, QStringList({QStringLiteral("tree 57634 0"), QStringLiteral("tree 57634 0")}));
    EXPECT_EQ(nOwn, 0);
    // Other commands are not the tree's.
    EXPECT_TRUE(doc.OnCmdMsg(CVantoraDoc::CMD_FILE_SAVE, CN_COMMAND, nullptr));
    EXPECT_EQ(m_shell.m_calls.size(), 3);
    EXPECT_EQ(m_shell.m_calls.last(), QStringLiteral("save"));

    m_shell.m_bTreeFocus = false;
    m_shell.m_calls.clear();
    // Without the focus on the tree, the same command goes to the document's handler and the tree
    // isn't asked.
    EXPECT_TRUE(doc.OnCmdMsg(CVantoraDoc::CMD_EDIT_COPY, CN_COMMAND, nullptr));
    EXPECT_EQ(nOwn, 1);
    // No handler is mapped for this command here, so with the tree out of the way it stays
    // unhandled.
    EXPECT_FALSE(doc.OnCmdMsg(CVantoraDoc::CMD_PROPERTIES, CN_COMMAND, nullptr));
    EXPECT_TRUE(m_shell.m_calls.isEmpty());
}

} // namespace
