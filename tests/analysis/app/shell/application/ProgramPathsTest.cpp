// One real path of each capability through the assembled program: the copy buffer, the
// graph windows, the workbook of all projects, the octave per-position tables, the
// hidden first view of every project and the programs of the Tools menu.
#include "tests/analysis/app/ProgramFixture.h"

#include <QClipboard>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMouseEvent>
#include <QPointer>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "analysis/app/shell/commands/CAppCommands.h"
#include "analysis/app/shell/frames/CHiddenFrame.h"
#include "analysis/app/shell/desktop/CQtFileDialogs.h"
#include "analysis/app/options/COptionsSheet.h"
#include "analysis/app/workspace/CTreeDlg.h"
#include "analysis/app/shell/frames/CVantoraView.h"
#include "analysis/reports/printing/CMultiplePrintDlg.h"
#include "platform/framework/files/CDialogFolder.h"
#include "platform/framework/profile/CProfile.h"
#include "platform/grid/CUGCtrl.h" // before the views, whose getters need it
#include "analysis/reports/results/CResultView.h"
#include "analysis/reports/tableview/CTabView.h"
#include "analysis/tables/directivity/CDIGrid_3745_Oct.h"
#include "analysis/tables/corrections/COctBgnCorrGrid_3745.h"
#include "analysis/tables/CTabGrid.h"
#include "analysis/tables/ICopyBuffer.h"
#include "platform/chart/CChart.h"
#include "platform/meastool/IGraphWindows.h"
#include "platform/meastool/gui/CGraphWindow.h"
#include "platform/meastool/gui/CGraphWindows.h"
#include "platform/workbook/CXlsxSheet.h"
#include "platform/workbook/CXlsxWorkbook.h"
#include "tests/analysis/reports/PdfFixture.h"
#include "tests/common/FileDialogDriver.h"
#include "tests/common/ModalWatch.h"
#include "tests/common/TestSupport.h"
#include "tests/analysis/GridInput.h"

namespace vt::programtest {
namespace {

using vt::doctest::levelSet;
using vt::doctest::reverbSet;

// Tests that go through the real commands and windows. Projects are built in memory, a command is
// run by its ID, and the result is read from the document, the grid, the recorded prompts or a
// file. Print output goes to a PDF destination that belongs to the fixture.
class ProgramPathsTest : public ProgramTest {
protected:
    // The surface table of the project, active with the focus in it.
    CTabGrid& surfaceTable(CVantoraDoc& doc)
    {
        // Opening the window also makes it the active one, so the commands run next act on this
        // project. Some tests call the method for that effect alone. The check is an EXPECT
        // because an ASSERT cannot be used in a function that returns a value.
        auto* view = dynamic_cast<CTabView*>(open(doc, CVantoraDoc::LIST_SURFACE, 1));
        EXPECT_NE(view, nullptr);
        return *view->GetGrid();
    }
    // A click on a cell of the grid (row -1: the heading of a measurement group).
    static void click(CUGCtrl& grid, int col, long row, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        // Events run after the click, so a selection or repaint that was posted is in place before
        // the next command asks for its state.
        vt::gridtest::Click(grid, col, row, mods);
        QApplication::processEvents();
    }
    // Titles come in list order, so comparing them checks the position of each measurement as well
    // as its presence.
    static QStringList titles(const CPowerDataList& list)
    {
        QStringList t;
        for (const QPowerData& d : list)
            t.append(d.m_Spectrum.GetTitle());
        return t;
    }
    // Returns the windows open at the moment of the call. Tests call it again after opening or
    // closing one instead of keeping the list.
    QList<CGraphWindow*> graphs() const { return m_program->GraphWindows().OpenWindows(); }

    // Declared before m_installed, which takes its address. Members are destroyed in reverse
    // order, so the destination outlives its installation.
    vt::printtest::PdfDestination m_destination;
    vt::printtest::ScopedPrintDestination m_installed{&m_destination};
};

// Copy and Paste act on whichever table is active, so the test switches windows between the two
// commands. Source, target and copy list are then each checked, because Copy must leave the source
// alone and Paste must leave the copy list filled.
TEST_F(ProgramPathsTest, MeasurementsCopiedInOneProjectsTablePasteIntoAnothers)
{
    CVantoraDoc& from = newProject();
    for (double level : {60.0, 70.0, 75.0})
        from.AddMeasurement(levelSet(CMeasSetup::MODE_SURFACE, level), false);
    from.Recalc(CVantoraDoc::HINT_ALL);
    CVantoraDoc& to = newProject();

    CTabGrid& source = surfaceTable(from);
    // Columns 4 and 14 lie in the first and third measurement groups. "M 70" is between them and
    // stays unselected, so the copy has to handle a selection with a gap.
    click(source, 4, -1);                        // the heading of "M 60"
    click(source, 14, -1, Qt::ControlModifier); // and of "M 75"
    EXPECT_TRUE(enabled(ID_DELETE_MEASUREMENT)) << "whole measurements are selected";
    ASSERT_TRUE(run(ID_EDIT_COPY));
    EXPECT_EQ(titles(app().Workspace().m_CopyList), (QStringList{"M 60", "M 75"}));

    // Called to activate the target's table; the grid it returns is not needed.
    surfaceTable(to);
    ASSERT_TRUE(run(ID_EDIT_PASTE));
    // Two measurements were copied, yet the list has three entries: the target has an "Average"
    // entry of its own at the front, and the pasted ones follow in their copied order.
    EXPECT_EQ(titles(to.m_lstSurface), (QStringList{"Average", "M 60", "M 75"}));
    EXPECT_EQ(titles(from.m_lstSurface), (QStringList{"Average", "M 60", "M 70", "M 75"})) << "Copy takes nothing away";
    EXPECT_TRUE(m_prompt->Texts().isEmpty()) << m_prompt->Texts().join('|').toStdString();
    // The copy stays for another paste.
    EXPECT_EQ(app().Workspace().m_CopyList.GetCount(), 2);
}

// Two refusals are provoked, one by the band scale and one by the kind of data. Each must give its
// own message and leave the target list at "Average" and "M 60".
TEST_F(ProgramPathsTest, PasteRefusesCopiesOfAnotherScaleOrKindAndChangesNothing)
{
    CVantoraDoc& doc = newProject();
    doc.AddMeasurement(levelSet(CMeasSetup::MODE_SURFACE, 60.0), false);
    // The last argument selects the octave scale. The level set added to this project is built
    // with the same scale, so the mismatch arises when its copy meets the other project.
    CVantoraDoc& octave = newProject(1, 1, 1);
    octave.AddMeasurement(levelSet(CMeasSetup::MODE_SURFACE, 65.0, {}, 1), false);
    doc.Recalc(CVantoraDoc::HINT_ALL);
    octave.Recalc(CVantoraDoc::HINT_ALL);

    CTabGrid& octTable = surfaceTable(octave);
    click(octTable, 4, -1);
    ASSERT_TRUE(run(ID_EDIT_COPY));
    // Makes sure something was really copied. With an empty copy list the refusal below would say
    // nothing about scales.
    ASSERT_EQ(app().Workspace().m_CopyList.GetCount(), 1);
    surfaceTable(doc);
    run(ID_EDIT_PASTE);
    EXPECT_EQ(m_prompt->Texts(), QStringList{QStringLiteral("Invalid data format.")});
    EXPECT_EQ(titles(doc.m_lstSurface), (QStringList{"Average", "M 60"}));

    // Reverberation times copied into the copy list never become levels.
    m_prompt->Clear();
    CTabGrid& table = surfaceTable(doc);
    click(table, 4, -1);
    // Copy runs normally first, then its content is replaced by hand with a reverberation set. A
    // surface table holds levels, so this is how the wrong kind gets into the copy list.
    ASSERT_TRUE(run(ID_EDIT_COPY));
    app().Workspace().m_CopyList.RemoveAll();
    app().Workspace().m_CopyList.AddTail(reverbSet(1.5));
    run(ID_EDIT_PASTE);
    EXPECT_EQ(m_prompt->Texts(), QStringList{QStringLiteral("Data type conflict.\nLevel <=> Reverberation")});
    EXPECT_EQ(titles(doc.m_lstSurface), (QStringList{"Average", "M 60"}));
}

// The graph is filled from the list behind the active table, or from the list selected in the
// tree. The test follows both ways and checks the content object as well as the drawn chart.
TEST_F(ProgramPathsTest, PropertiesOpensAGraphWindowOfTheListsSpectra)
{
    CVantoraDoc& doc = newProject();
    doc.AddMeasurement(levelSet(CMeasSetup::MODE_SURFACE, 60.0), false);
    doc.AddMeasurement(levelSet(CMeasSetup::MODE_SURFACE, 70.0), false);
    doc.Recalc(CVantoraDoc::HINT_ALL);
    surfaceTable(doc);
    ASSERT_TRUE(run(ID_PROPERTIES));
    ASSERT_EQ(graphs().size(), 1);
    CGraphWindow& window = *graphs().first();
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Project1 - Surface data"));
    EXPECT_TRUE(window.isVisible());
    EXPECT_FALSE(window.isModal());
    const CGraphContent& content = window.Content();
    // Three curves come from two measurements, because the list's "Average" entry is drawn too and
    // comes first. "M 60" is curve 1 and "M 70" is curve 2.
    ASSERT_EQ(content.m_curves.size(), 3);
    EXPECT_EQ(content.m_curves[0].m_sTitle, QStringLiteral("Average"));
    EXPECT_EQ(content.m_curves[2].m_sTitle, QStringLiteral("M 70"));
    // Ten third-octave bands make a decade: 100 Hz to 1 kHz takes 11 bands with both ends counted,
    // and up to 10 kHz adds 10 more, which gives 21.
    EXPECT_EQ(content.BandCount(), 21) << "the project's bands 100 Hz to 10 kHz";
    EXPECT_EQ(content.m_bandLabels.first(), QStringLiteral("100.0"));
    EXPECT_DOUBLE_EQ(content.m_curves[2].m_values[0], 70.0);
    EXPECT_EQ(content.Unit(), QStringLiteral("dB"));
    ASSERT_NE(window.Chart(), nullptr);
    EXPECT_EQ(window.Chart()->NumSets(), 3);
    EXPECT_FALSE(window.RenderImage().isNull());

    // The tree's Properties of a list without any value: an empty graph, no message.
    select(at(doc, {"Measurement data", "Background noise"}));
    ASSERT_TRUE(run(ID_PROPERTIES));
    ASSERT_EQ(graphs().size(), 2);
    // The second window is taken from the end of the list, as the first one is still open. An
    // empty list must still give an image that can be drawn, so HasValues and RenderImage are
    // checked separately.
    CGraphWindow& empty = *graphs().last();
    EXPECT_FALSE(empty.Content().HasValues());
    EXPECT_FALSE(empty.RenderImage().isNull());
    EXPECT_TRUE(m_prompt->Texts().isEmpty());

    // The user closes a window; the other stays.
    window.close();
    QApplication::processEvents();
    // Counted after the events have run, so work that closing the window posts is finished. The
    // window is closed directly, as a user would, without a command of the program.
    EXPECT_EQ(graphs().size(), 1);
}

// Two projects are exported into a copy of a template, and the copy is then compared with the
// untouched template sheet by sheet. A sheet that equals its original means its project was not
// written.
TEST_F(ProgramPathsTest, TheHiddenKeyWritesOneWorkbookForAllProjects)
{
    newProject().AddMeasurement(levelSet(CMeasSetup::MODE_SURFACE, 80.0), false);
    newProject().AddMeasurement(levelSet(CMeasSetup::MODE_SURFACE, 70.0), false);
    const QString book = Path(QStringLiteral("all.xlsx"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(VT_BINARY_DIR "/templates/ISO3744_1_3_Absorption.xlsx"), book));
    // QFile::copy takes over the permissions of its source. A read-only template would give a
    // read-only copy that the export could not save, so write permission is set explicitly.
    QFile::setPermissions(book, QFile::ReadOwner | QFile::WriteOwner);
    m_dialogs.m_answers = {book};
    ASSERT_TRUE(run(ID_HIDDEN_TOOL));
    EXPECT_EQ(m_prompt->Texts(), QStringList{QStringLiteral("All projects exported to: ") + book});

    // Project n went into sheet n of the chosen workbook.
    CXlsxWorkbook written, original;
    // Both workbooks are loaded from disk, so the comparison sees what was saved and not what the
    // export held in memory.
    QString error;
    ASSERT_TRUE(written.Load(book, &error)) << error.toStdString();
    ASSERT_TRUE(original.Load(QStringLiteral(VT_BINARY_DIR "/templates/ISO3744_1_3_Absorption.xlsx"), &error));
    for (int n : {1, 2}) {
        // Sheets are counted from 0 here: project 1 belongs to index 0 and project 2 to index 1.
        // The comparison shows that each sheet changed, not which values it received.
        CXlsxSheet* sheet = written.Sheet(n - 1, &error);
        CXlsxSheet* before = original.Sheet(n - 1, &error);
        ASSERT_TRUE(sheet && before) << error.toStdString();
        EXPECT_NE(sheet->Serialize(), before->Serialize()) << "sheet " << n;
    }
}

// Both keys of the one-workbook export reach it through the window's shortcuts, pressed
// in the tree and in a project's window: Ctrl+Alt+F8, and Ctrl+Shift+F8 for the desktops
// that take Ctrl+Alt+F8 for their consoles.
TEST_F(ProgramPathsTest, BothKeysOfTheOneWorkbookExportWorkInTheTreeAndInAWindow)
{
    CVantoraDoc& doc = newProject();
    doc.AddMeasurement(levelSet(CMeasSetup::MODE_SURFACE, 80.0), false);
    const QString book = Path(QStringLiteral("all.xlsx"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(VT_BINARY_DIR "/templates/ISO3744_1_3_Absorption.xlsx"), book));
    QFile::setPermissions(book, QFile::ReadOwner | QFile::WriteOwner);
    // The window's idle update enables the key's command once the program runs.
    auto* command = frame().findChild<QAction*>(QStringLiteral("ID_%1").arg(ID_HIDDEN_TOOL));
    // The action is looked up by its object name, built from the number of the command. If it were
    // not found, the wait below would have nothing to ask.
    ASSERT_NE(command, nullptr);
    // A disabled action ignores its shortcut. The test therefore waits up to five seconds for the
    // command to become enabled; a key pressed earlier would be lost and look like a missing
    // shortcut.
    ASSERT_TRUE(QTest::qWaitFor([command] { return command->isEnabled(); }, 5000));
    const struct {
        const char* what;
        Qt::KeyboardModifiers modifiers;
        bool bWindow;
    } cases[] = {
        {"Ctrl+Alt+F8 in the tree", Qt::ControlModifier | Qt::AltModifier, false},
        {"Ctrl+Shift+F8 in the tree", Qt::ControlModifier | Qt::ShiftModifier, false},
        {"Ctrl+Shift+F8 in the result table", Qt::ControlModifier | Qt::ShiftModifier, true},
        {"Ctrl+Alt+F8 in the result table", Qt::ControlModifier | Qt::AltModifier, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        m_prompt->Clear();
        // Assigned, not appended, so an answer left unused by a failed case cannot serve the next
        // one.
        m_dialogs.m_answers = {book};
        if (c.bWindow)
            ASSERT_NE(open(doc, CVantoraDoc::VIEW_RESULT), nullptr);
        else
            select(node(doc.m_hProjectItem));
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        // The key goes to the widget that has the focus, not to the command. It passes only when
        // the shortcut reaches the command from that widget, which differs between the tree and
        // the result table.
        QTest::keyClick(focus, Qt::Key_F8, c.modifiers);
        QApplication::processEvents();
        EXPECT_EQ(m_prompt->Texts(), QStringList{QStringLiteral("All projects exported to: ") + book});
        EXPECT_TRUE(m_dialogs.m_answers.isEmpty()) << "the key asked for the workbook";
    }
}

// The hidden key asks in the program's save dialog, for .xlsx files: a name typed
// without an extension is the workbook written and named in the summary.
TEST_F(ProgramPathsTest, TheHiddenKeyAsksForAnXlsxWorkbookInASaveDialog)
{
    // The fixture's scripted answers are replaced by the program's real Qt dialogs here, since
    // mode and default suffix can be read only from a real dialog. The project gives the export
    // something to write.
    newProject().AddMeasurement(levelSet(CMeasSetup::MODE_SURFACE, 80.0), false);
    const QString book = Path(QStringLiteral("all.xlsx"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(VT_BINARY_DIR "/templates/ISO3744_1_3_Absorption.xlsx"), book));
    QFile::setPermissions(book, QFile::ReadOwner | QFile::WriteOwner);
    // Taken before the export, because the workbook exists already and its presence alone would
    // prove nothing.
    const QDateTime before = QFileInfo(book).lastModified();
    CQtFileDialogs dialogs;
    SetFileDialogs(&dialogs);
    bool save = false;
    QString suffix;
    // Queued before the command runs, so it fires inside the dialog's own event loop. If the
    // active modal widget is not a file dialog, save stays false and suffix stays empty, and the
    // checks below fail.
    QTimer::singleShot(0, [&] {
        if (auto* dlg = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
            save = dlg->acceptMode() == QFileDialog::AcceptSave;
            suffix = dlg->defaultSuffix();
        }
    });
    // The name is typed as "all". With the default suffix "xlsx" the dialog turns it into
    // "all.xlsx", which is the path in book, so the summary and the changed file can both be
    // compared with it.
    const vt::test::SeenFileDialog seen =
        vt::test::driveFileDialog([&] { EXPECT_TRUE(run(ID_HIDDEN_TOOL)); }, Path(QStringLiteral("all")));
    // The local dialogs object ends with this test, so the fixture's dialogs are installed again.
    // This comes before the first ASSERT after the drive, which could leave the test early.
    SetFileDialogs(&m_dialogs);
    ASSERT_TRUE(seen.shown);
    EXPECT_TRUE(save);
    EXPECT_EQ(suffix, QStringLiteral("xlsx"));
    EXPECT_EQ(m_prompt->Texts(), QStringList{QStringLiteral("All projects exported to: ") + book});
    EXPECT_NE(QFileInfo(book).lastModified(), before) << "the workbook chosen was written";
    EXPECT_FALSE(QFileInfo::exists(Path(QStringLiteral("all.xls"))));
}

// The octave project must get the octave variants of the per-position tables. The casts to the
// concrete grid classes check that choice; the cell texts then show that the tables hold results.
TEST_F(ProgramPathsTest, AnOctaveIso3745ProjectShowsItsPerPositionTables)
{
    app().GetSettings().m_bBgnCorrection = true;
    CVantoraDoc& doc = newProject(5, 2, 1);
    doc.m_ReportInfo.m_dAreaS = 10.0;
    doc.m_ReportInfo.m_dTemperature = 23.0;
    doc.m_ReportInfo.m_dBaroPressure = 101.325;
    for (double level : {80.0, 84.0}) {
        QPowerData source = levelSet(CMeasSetup::MODE_SURFACE, level, {}, 1);
        // The number is formatted without decimals when it has none, so 80.0 gives "P 80", the
        // heading looked for below.
        source.m_Spectrum.SetTitle(QStringLiteral("P %1").arg(level));
        doc.AddMeasurement(source, false);
        // Each position gets a background measurement of its own, added right after it: 50 + 80/10
        // = 58 dB for the first and 50 + 84/10 = 58.4 dB for the second. With the correction on,
        // the two lists then have equal length and can be paired.
        doc.AddMeasurement(levelSet(CMeasSetup::MODE_BACKGROUND, 50.0 + level / 10.0, {}, 1), false);
    }
    doc.Recalc(CVantoraDoc::HINT_ALL);

    auto* k1View = dynamic_cast<CResultView*>(open(doc, CVantoraDoc::VIEW_K1));
    ASSERT_NE(k1View, nullptr);
    auto* k1 = dynamic_cast<COctBgnCorrGrid_3745*>(k1View->GetGrid());
    ASSERT_NE(k1, nullptr);
    EXPECT_GT(k1->GetNumberRows(), 10);
    EXPECT_EQ(k1->QuickGetText(5, 0), QStringLiteral("P 80")) << "the first position's group";
    EXPECT_FALSE(k1->QuickGetText(7, 10 - 3).isEmpty()) << "its K1 at 1 kHz";

    auto* diView = dynamic_cast<CResultView*>(open(doc, CVantoraDoc::VIEW_DI));
    ASSERT_NE(diView, nullptr);
    auto* di = dynamic_cast<CDIGrid_3745_Oct*>(diView->GetGrid());
    ASSERT_NE(di, nullptr);
    EXPECT_EQ(di->QuickGetText(2, 1), QStringLiteral("DI"));
    EXPECT_FALSE(di->QuickGetText(2, 10 - 3).isEmpty()) << "the first position's DI at 1 kHz";
}

// The hidden frame holds a project's first view although the user never sees it. The test takes
// that view through its commands, through closing the project and through reopening it from a
// file, and checks that it stays invisible and prints nothing.
TEST_F(ProgramPathsTest, EveryProjectLivesInItsHiddenFrameWhoseViewIsItsFirst)
{
    int nForwarded = 0;
    // The runner stands in for the Multiple Print dialog and counts its calls. It is shared by the
    // whole process and refers to a local counter, so the previous one is put back once the count
    // has been checked.
    const CMultiplePrintDlg::Runner previous = CMultiplePrintDlg::SetRunner([&nForwarded](int*) {
        ++nForwarded;
        return false;
    });
    CVantoraDoc& doc = newProject();
    ASSERT_NE(open(doc, CVantoraDoc::VIEW_RESULT), nullptr);
    // At least two views are expected: the hidden one and the result window just opened. The
    // hidden one must come first in the list.
    ASSERT_GE(doc.GetViews().size(), 2);
    auto* first = dynamic_cast<CVantoraView*>(doc.GetViews().first());
    ASSERT_NE(first, nullptr);
    auto* hidden = qobject_cast<CHiddenFrame*>(first->parentWidget());
    ASSERT_NE(hidden, nullptr);
    EXPECT_FALSE(hidden->isVisible());
    // Activating a frame normally brings it up. This one must stay invisible, so the state is
    // checked again afterwards.
    hidden->ActivateFrame();
    EXPECT_FALSE(hidden->isVisible());
    EXPECT_FALSE(frame().GetMdiArea()->subWindowList().isEmpty());
    EXPECT_EQ(first->OnCmdMsg(ID_FILE_MULTIPLE_PRINT, CN_COMMAND, nullptr), true);
    // The events run before the counter is read, so a command that is posted instead of called
    // directly is counted too.
    QApplication::processEvents();
    EXPECT_EQ(nForwarded, 1) << "Multiple Print goes on to the application";
    CMultiplePrintDlg::SetRunner(previous);
    // The view shows nothing: its Print, Print direct and preview take the command and
    // print no blank page, with no dialog.
    m_destination.m_sPath = Path(QStringLiteral("hidden.pdf"));
    {
        // The watch is used the other way round here: its handler does nothing, and the check is
        // that no modal window appeared while the three print commands were handled.
        testsupport::ModalWatch watch([](QWidget*) {}, 3000);
        for (UINT nID : {ID_FILE_PRINT, ID_FILE_PRINT_DIRECT, ID_FILE_PRINT_PREVIEW})
            EXPECT_TRUE(first->OnCmdMsg(nID, CN_COMMAND, nullptr)) << nID;
        QApplication::processEvents();
        EXPECT_FALSE(watch.Seen());
    }
    // No destination was asked for and no file was made. The two checks together exclude both a
    // cancelled print and a blank page.
    EXPECT_EQ(m_destination.m_nChoices, 0);
    EXPECT_FALSE(QFile::exists(m_destination.m_sPath));

    // Closing takes the frame down with the project; a project opened from a project
    // file has its hidden view too.
    m_dialogs.m_answers = {Path(QStringLiteral("work.vqa"))};
    ASSERT_TRUE(run(ID_FILE_SAVE_AS));
    // A QPointer becomes null when its object is destroyed. The raw pointers first and hidden must
    // not be used after the close below; this one can still be asked.
    const QPointer<CHiddenFrame> before(hidden);
    app().OnFileClose();
    QApplication::processEvents();
    EXPECT_TRUE(app().GetProjects().isEmpty());
    EXPECT_TRUE(before.isNull());
    ASSERT_TRUE(app().OpenDocumentFile(Path(QStringLiteral("work.vqa"))));
    ASSERT_EQ(app().GetProjects().size(), 1);
    // value(0) gives a null pointer for an empty list, so a project without views fails the check
    // instead of reading past the end.
    EXPECT_NE(dynamic_cast<CVantoraView*>(app().GetProjects().first()->GetViews().value(0)), nullptr);
}

// The same command is run before and after its program exists. The recording launcher keeps what
// would have been started, so the test can compare command lines without running anything.
TEST_F(ProgramPathsTest, TheToolsStartTheirProgramsWithArgumentLists)
{
    newProject();
    // The program folder is moved into the test's own directory, so whether a tool counts as
    // installed depends on the files made here and not on the machine.
    app().SetStartAppDir(Path(QStringLiteral("bin")));
    ASSERT_TRUE(QDir().mkpath(app().StartAppDir()));
    // Not there: a clear message and nothing started.
    ASSERT_TRUE(run(ID_TOOLS_MIRELDA));
    EXPECT_EQ(m_prompt->Texts(), QStringList{QStringLiteral("The program Mirelda is not installed.\n")
                                                 + QDir::toNativeSeparators(app().StartAppDir() + QStringLiteral("/Mirelda"))});
    // Checked before the tool files are made: a missing program must give the message and must not
    // reach the launcher.
    EXPECT_TRUE(m_launcher.m_started.isEmpty());

    for (const char* name : {"Mirelda", "Larchview"}) {
        const QString path = app().StartAppDir() + QLatin1Char('/') + QLatin1String(name);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("#!/bin/sh\n");
        file.close();
        // The stubs also get the permission to execute, so they pass as programs and not merely as
        // existing files.
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    ASSERT_TRUE(run(ID_TOOLS_MIRELDA));
    ASSERT_TRUE(run(ID_TOOLS_DRIFTEL));
    // Each record is the program path, a space and the arguments. "Mirelda" gets none, hence the
    // trailing space. The second command starts "Larchview" with "driftel x", so command and
    // program need not share a name.
    EXPECT_EQ(m_launcher.m_started, (QStringList{app().StartAppDir() + QStringLiteral("/Mirelda "),
                                                 app().StartAppDir() + QStringLiteral("/Larchview driftel x")}));
}

// Global access points must lead to the objects of the running program, compared by address and
// not by content. After the program finishes they must be empty, so that nothing keeps a pointer
// to a destroyed object.
TEST_F(ProgramPathsTest, GraphWindowsAndTheCopyBufferAreThoseOfTheProgram)
{
    EXPECT_EQ(GetGraphWindows(), &m_program->GraphWindows());
    ASSERT_NE(GetCopyBuffer(), nullptr);
    EXPECT_EQ(&GetCopyBuffer()->GetCopyList(), &app().Workspace().m_CopyList);
    ASSERT_NE(m_program->Commands(), nullptr);
    // Without language "D" no translation is looked for.
    EXPECT_EQ(m_program->Translator(), nullptr);
    m_program->Finish(0);
    // Read after Finish but before the program object is destroyed, so the check shows that Finish
    // itself removes the installed objects.
    EXPECT_EQ(GetGraphWindows(), nullptr) << "nothing of the program stays installed";
    EXPECT_EQ(GetCopyBuffer(), nullptr);
    m_program.reset();
}

// The legend under a measurement table shows its lines whole while the table is
// scrolled sideways, not cut at the edge of the frozen columns.
TEST_F(ProgramPathsTest, TheTablesLegendStaysWholeWhileScrolledSideways)
{
    // Twelve measurements make the table much wider than its frozen columns, so there is something
    // to scroll sideways.
    CVantoraDoc& doc = newProject();
    for (int i = 0; i < 12; ++i)
        doc.AddMeasurement(levelSet(CMeasSetup::MODE_SURFACE, 60.0 + i), false);
    CTabGrid& grid = surfaceTable(doc);
    const long legendRow = grid.GetNumberRows() - CTabGrid::LEGEND_ROWS + 1;
    grid.SetTopRow(legendRow);
    QApplication::processEvents();
    QRect legend;
    ASSERT_EQ(grid.GetCellRect(0, legendRow, &legend), UG_SUCCESS);
    // The legend's rectangle may reach beyond the viewport, and a grab holds visible pixels only.
    // The same clipped rectangle is used for both pictures, so they can be compared pixel by
    // pixel.
    const QRect shown = legend.intersected(grid.viewport()->rect());
    const QImage unscrolled = grid.viewport()->grab().toImage().copy(shown);

    grid.SetLeftCol(CTabGrid::FIXED_COLS + 9);
    QApplication::processEvents();
    // The grid may stop short of the column asked for, so the check accepts less. Without it, a
    // table that had not scrolled would give two equal pictures and pass for the wrong reason.
    ASSERT_GT(grid.GetLeftCol(), CTabGrid::FIXED_COLS + 3) << "the table is scrolled sideways";
    EXPECT_EQ(grid.viewport()->grab().toImage().copy(shown), unscrolled);
}

// Tools > Options opens a sheet wide enough for every tab title, under the styles of
// the skins: each tab holds its whole title, measured with the tab bar's font, and the
// bar needs no scroll buttons.
TEST_F(ProgramTest, TheOptionsSheetShowsEveryTabTitleWhole)
{
    for (const char* style : {"Windows", "Fusion"}) {
        SCOPED_TRACE(style);
        QApplication::setStyle(QStyleFactory::create(QString::fromLatin1(style)));
        // An ASSERT inside the callback leaves only the callback. This flag tells the test itself
        // whether the sheet was really found and measured.
        bool seen = false;
        QTimer::singleShot(0, [&] {
            auto* sheet = qobject_cast<COptionsSheet*>(QApplication::activeModalWidget());
            ASSERT_NE(sheet, nullptr);
            seen = true;
            QTabBar* bar = sheet->Tabs()->tabBar();
            const QFontMetrics fm(bar->font());
            for (int i = 0; i < bar->count(); ++i) {
                const QRect tab = bar->tabRect(i);
                // A tab must lie inside the bar and be at least as wide as its title. Either check
                // alone would miss a case: a wide tab pushed out of the bar, or a visible one
                // whose text is cut.
                EXPECT_TRUE(bar->rect().contains(tab)) << bar->tabText(i).toStdString();
                EXPECT_GE(tab.width(), fm.horizontalAdvance(bar->tabText(i))) << bar->tabText(i).toStdString();
            }
            EXPECT_LE(bar->geometry().right(), sheet->Tabs()->width());
            for (QToolButton* scroll : bar->findChildren<QToolButton*>())
                EXPECT_FALSE(scroll->isVisible()) << "no scroll arrows";
            // Ends the modal loop that the command is waiting in; run returns after this.
            sheet->reject();
        });
        ASSERT_TRUE(run(ID_OPTIONS));
        EXPECT_TRUE(seen);
    }
}

// The program's own file dialogs start in the user's documents folder until a project
// was opened or saved, then in that project's folder, also after a restart.
TEST_F(ProgramTest, FileDialogsStartWhereTheLastProjectWasOpenedOrSaved)
{
    const QString home = Path(QStringLiteral("home"));
    ASSERT_TRUE(QDir().mkpath(home + QStringLiteral("/Documents")));
    ASSERT_TRUE(QDir().mkpath(Path(QStringLiteral("Lab"))));
    // The guard comes before the first dialog, so the documents folder is found under the test's
    // own home and not under that of the account running the test.
    const vt::test::HomeGuard guard(home);
    CQtFileDialogs dialogs;
    SetFileDialogs(&dialogs);
    // Runs a command and drives the dialog it opens. The folder seen on opening is returned, which
    // is what each step below compares.
    auto drive = [this](UINT nID, const QString& sChoose) {
        return vt::test::driveFileDialog([&] { EXPECT_TRUE(run(nID)); }, sChoose);
    };
    const std::string documents = (home + QStringLiteral("/Documents")).toStdString();
    const std::string lab = Path(QStringLiteral("Lab")).toStdString();

    const vt::test::SeenFileDialog open = drive(ID_FILE_OPEN, QString());
    ASSERT_TRUE(open.shown);
    // The expected folder follows from the order of the steps: documents at first, still documents
    // for an untitled project, and the "Lab" folder once the project has been saved there.
    EXPECT_EQ(open.folder, documents);
    newProject();
    const QString project = Path(QStringLiteral("Lab/Pump.vqa"));
    const vt::test::SeenFileDialog saveAs = drive(ID_FILE_SAVE_AS, project);
    EXPECT_EQ(saveAs.folder, documents) << "an untitled project";
    EXPECT_TRUE(QString::fromStdString(saveAs.name).endsWith(QStringLiteral(".vqa"))) << saveAs.name;
    ASSERT_TRUE(QFileInfo::exists(project));
    EXPECT_EQ(drive(ID_FILE_OPEN, QString()).folder, lab);

    m_program->Finish(0);
    // The folder is remembered outside the program object and would survive this restart inside
    // one process. Clearing it forces the new program to take the folder from what was stored.
    CDialogFolder::NoteFile(QString()); // as in a new process
    m_program = std::make_unique<CVantoraProgram>(QStringList{}, false);
    // A new program object does not know the fixture's recording launcher, so it is handed over
    // again before the start.
    m_program->UseProgramLauncher(&m_launcher);
    ASSERT_TRUE(m_program->Start());
    m_program->Show();
    QApplication::processEvents();
    EXPECT_EQ(drive(ID_FILE_OPEN, QString()).folder, lab) << "after a restart";
    // Puts the scripted dialogs back, because the local ones are destroyed when the test ends.
    SetFileDialogs(&m_dialogs);
}

// Help > Contents (F1) without a help file beside the program says so and names the
// file it looked for.
TEST_F(ProgramTest, HelpContentsNamesAMissingHelpFile)
{
    const QString path = app().GetHelpFilePath();
    // The test depends on the file being absent. If a help file were there, the command would take
    // another path and the message checks would mean nothing.
    ASSERT_FALSE(QFileInfo::exists(path));
    ASSERT_TRUE(run(ID_HELP_CONTENTS));
    ASSERT_EQ(m_prompt->Texts().size(), 1);
    EXPECT_TRUE(m_prompt->Texts().first().contains(QStringLiteral("help file is missing")));
    // The message shows the path as the platform writes it, so the expected path is converted the
    // same way before the comparison.
    EXPECT_TRUE(m_prompt->Texts().first().contains(QDir::toNativeSeparators(path)));
}

// After Save As the project's windows show the project file's title; after File > Close
// the caption is the program's name alone.
TEST_F(ProgramTest, WindowsTakeTheSavedTitleAndCloseLeavesTheProgramName)
{
    CVantoraDoc& doc = newProject();
    open(doc, CVantoraDoc::VIEW_RESULT);
    ASSERT_NE(frame().GetMdiArea()->activeSubWindow(), nullptr);
    const QString path = Path(QStringLiteral("Pump.vqa"));
    m_dialogs.m_answers << path;
    ASSERT_TRUE(run(ID_FILE_SAVE_AS));
    EXPECT_EQ(frame().windowTitle(), QStringLiteral("Vantora - Pump.vqa"));
    const QList<QMdiSubWindow*> windows = frame().GetMdiArea()->subWindowList();
    // With no windows the loop below would check nothing and still pass.
    ASSERT_FALSE(windows.isEmpty());
    for (QMdiSubWindow* w : windows)
        EXPECT_TRUE(w->windowTitle().startsWith(QStringLiteral("Pump.vqa - "))) << w->windowTitle().toStdString();

    ASSERT_TRUE(run(ID_FILE_CLOSE_WORKSPACE));
    EXPECT_EQ(frame().windowTitle(), QStringLiteral("Vantora"));
}

// The workspace bar opens wide enough for its names, also on the first start with an
// empty workspace, and keeps the width the user gave it, through File > Close and
// File > Open, and into the saved layout.
TEST_F(ProgramTest, WorkspaceBarOpensWideAndKeepsTheUsersWidth)
{
    // The same bar is measured throughout, while projects are made, saved, closed and opened.
    // Widths are compared within 2 pixels.
    CTreeDlg* bar = frame().m_wndTreeBar;
    ASSERT_FALSE(bar->isHidden());
    EXPECT_NEAR(bar->width(), CTreeDlg::kDefaultWidth, 2) << "on the first start, with no project";
    const QFontMetrics title(bar->font());
    EXPECT_GT(bar->width(), title.horizontalAdvance(bar->windowTitle()) + 40) << "the bar's title shows";
    newProject();
    QApplication::processEvents();
    EXPECT_NEAR(bar->width(), CTreeDlg::kDefaultWidth, 2);
    const QFontMetrics fm(tree().font());
    // The title and the root's name are measured with the fonts of their own widgets; the extra 40
    // pixels leave room beside the text.
    EXPECT_GT(bar->width(), fm.horizontalAdvance(tree().topLevelItem(0)->text(0)) + 40) << "the root's name shows";

    // Stands for the user dragging the edge of the bar. From here on 310 is the width to keep, no
    // longer the default.
    frame().resizeDocks({bar}, {310}, Qt::Horizontal);
    QApplication::processEvents();
    const QString path = Path(QStringLiteral("Bar.vqa"));
    m_dialogs.m_answers << path;
    ASSERT_TRUE(run(ID_FILE_SAVE_AS));
    ASSERT_TRUE(run(ID_FILE_CLOSE_WORKSPACE));
    EXPECT_NEAR(bar->width(), 310, 2) << "after File > Close, with no project";
    m_dialogs.m_answers << path;
    ASSERT_TRUE(run(ID_FILE_OPEN));
    // Makes sure the project was really opened again; otherwise the width below would still be the
    // one left by the close.
    ASSERT_EQ(app().GetProjects().size(), 1);
    QApplication::processEvents();
    EXPECT_NEAR(bar->width(), 310, 2) << "after File > Open";

    frame().SaveLayout();
    // A missing entry reads as the default 0, far outside the accepted 308 to 312, so the check
    // also fails when the layout was not stored at all.
    EXPECT_NEAR(app().Profile().GetProfileInt(QString::fromLatin1(CMainFrame::kLayoutSection),
                                              QStringLiteral("TreeBarWidth"), 0),
                310, 2);
}

} // namespace
} // namespace vt::programtest
