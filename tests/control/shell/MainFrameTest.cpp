// The main frame offscreen with a document of data sets: tree, form view, delete, the
// file commands, Copy, connecting against the simulated instrument, the live levels and
// the command rules.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>

#include <condition_variable>
#include <mutex>
#include <new>

#include "control/document/CDragDropFile.h"
#include "control/views/CLeftView.h"
#include "control/views/CLiveGraph.h"
#include "control/views/CMireldaView.h"
#include "control/instrument/CReadInstrument.h"
#include "control/shell/MireldaCommands.h"
#include "tests/common/TestSupport.h"
#include "tests/control/MireldaFrameFixture.h"
#include "tests/control/TreeNodes.h"

using namespace mirelda;

namespace {

using MainFrameTest = ct::MireldaFrameFixture;

using ct::childTexts;

// ---- document, tree and form view ---------------------------------------------------

TEST_F(MainFrameTest, TreeShowsTheDataSetsUnderTheirGroups)
{
    // Three data sets go in, one per mode, into slots 0 to 2 in the order surface, background,
    // reverberation. The number in a title is the order of adding, so the first group shows #01
    // and the third #03.
    addThree();
    CLeftView* tree = frame()->GetLeftView();
    EXPECT_EQ(childTexts(tree->GroupNode(CMeasSetup::MODE_SURFACE)), QStringList({"#01 Surface"}));
    EXPECT_EQ(childTexts(tree->GroupNode(CMeasSetup::MODE_BACKGROUND)), QStringList({"#02 Background"}));
    EXPECT_EQ(childTexts(tree->GroupNode(CMeasSetup::MODE_REVERB)), QStringList({"#03 Normal"}));
    EXPECT_EQ(ct::text(tree->RootNode()), doc()->GetTitle());
    // The last one added is selected.
    EXPECT_EQ(tree->SelectedSlot(), 2);
}

// Picks the first surface data set through the tree, as a user does, and compares what the form
// view then holds with the data set in slot 0.
TEST_F(MainFrameTest, SelectingALevelDataSetShowsItsSpectraInTheFormView)
{
    addThree();
    CLeftView* tree = frame()->GetLeftView();
    tree->setCurrentIndex(ct::child(tree->GroupNode(CMeasSetup::MODE_SURFACE), 0));
    CMireldaView* form = frame()->GetFormView();
    const QMeasCtrlData* data = doc()->GetSlot(0);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(form->DataSetTitle(), data->GetTitle());
    // The reference line is indexed by band number, not by position within the measured range:
    // line[13] is band 13. It therefore has kLiveBands entries however few bands were measured.
    const QVector<double>& line = form->m_Graph1->Reference();
    ASSERT_EQ(line.size(), CMireldaView::kLiveBands);
    EXPECT_DOUBLE_EQ(line[13], data->GetSpecLeq(1).GetSpecLine(13));
    EXPECT_DOUBLE_EQ(line[40], data->GetSpecLeq(1).GetSpecLine(40));
    // Band 12 lies just under the measured bands and holds a filler below kNoValueBelow. A filler
    // of 0.0 would look like a real level.
    EXPECT_LT(line[12], CLiveGraph::kNoValueBelow);
    // Channel 2 was not measured.
    EXPECT_TRUE(form->m_Graph2->Reference().isEmpty());

    // A folder shows no data set.
    tree->setCurrentIndex(tree->RootNode());
    // Moving the selection to a folder must clear what the data set left behind, title and
    // spectrum alike, or the form would show values that no longer belong to the selection.
    EXPECT_TRUE(form->DataSetTitle().isEmpty());
    EXPECT_TRUE(form->m_Graph1->Reference().isEmpty());
}

// Runs the same deletion twice, answered No and then Yes, to show that the data set, the modified
// flag and the tree change only with the second answer.
TEST_F(MainFrameTest, DeleteRemovesTheDataSetAndMarksTheDocumentModified)
{
    addThree();
    // Adding data sets marks the document as modified, so the flag is cleared here. From now on it
    // tells whether the deletion itself changed the document.
    doc()->SetModifiedFlag(false);
    CLeftView* tree = frame()->GetLeftView();
    tree->setCurrentIndex(ct::child(tree->GroupNode(CMeasSetup::MODE_BACKGROUND), 0));

    // The answer has to be queued before the command, because the question is asked and answered
    // inside ExecuteCommand. The command returns true after a No as well: true means that it ran,
    // not that it deleted something.
    prompts.Queue(IDNO);
    EXPECT_TRUE(frame()->ExecuteCommand(ID_EDIT_DELETE_ITEM));
    EXPECT_EQ(doc()->GetCount(), 3);
    EXPECT_FALSE(doc()->IsModified());

    prompts.Queue(IDYES);
    EXPECT_TRUE(frame()->ExecuteCommand(ID_EDIT_DELETE_ITEM));
    // Both questions are counted, since the record was not cleared after the No. Index 1 is
    // therefore the one that was answered with Yes.
    ASSERT_EQ(prompts.Shown().size(), 2);
    EXPECT_EQ(prompts.Shown()[1].m_message.m_sCaption, QStringLiteral("Confirm Measurement Delete"));
    EXPECT_EQ(prompts.Shown()[1].m_message.m_sText,
              QStringLiteral("Are you sure you want to delete the '#02 Background' measurement?"));
    EXPECT_EQ(doc()->GetCount(), 2);
    // A deleted data set leaves its slot empty instead of moving later ones up. With slots 0, 1
    // and 2 filled, the count falls to 2 and slot 1 is null, so code that walks the slots must
    // expect gaps.
    EXPECT_EQ(doc()->GetSlot(1), nullptr);
    EXPECT_TRUE(doc()->IsModified());
    EXPECT_EQ(ct::childCount(tree->GroupNode(CMeasSetup::MODE_BACKGROUND)), 0);

    // The next data set keeps counting: #04.
    doc()->AddMeasurement(ct::dataSet(CMeasSetup::MODE_SURFACE));
    // The freed number 2 is not given out again, and the count of 2 does not decide the next
    // number either, which would have given #03 a second time.
    EXPECT_EQ(childTexts(tree->GroupNode(CMeasSetup::MODE_SURFACE)), QStringList({"#01 Surface", "#04 Surface"}));
}

// With a folder selected there is nothing to delete or open, so both commands are disabled until a
// data set is selected again.
TEST_F(MainFrameTest, DeleteAndMeasDataAreDisabledOnFolders)
{
    addThree();
    CLeftView* tree = frame()->GetLeftView();
    tree->setCurrentIndex(tree->RootNode());
    EXPECT_FALSE(frame()->IsCommandEnabled(ID_EDIT_DELETE_ITEM));
    EXPECT_FALSE(frame()->IsCommandEnabled(ID_VIEW_MEASDATA));
    // ExecuteCommand applies the enabled rule itself: a disabled command returns false and asks
    // nothing, even when it is called without going through a menu.
    EXPECT_FALSE(frame()->ExecuteCommand(ID_EDIT_DELETE_ITEM));
    EXPECT_TRUE(prompts.Texts().isEmpty());
    tree->setCurrentIndex(ct::child(tree->GroupNode(CMeasSetup::MODE_SURFACE), 0));
    EXPECT_TRUE(frame()->IsCommandEnabled(ID_EDIT_DELETE_ITEM));
}

// Opening a data set copies its display settings, its recent page and its equipment to the
// application. The values given here are set before AddMeasurement, so they travel with the data
// set.
TEST_F(MainFrameTest, MeasDataOpensTheDataSetAndTakesItsSettings)
{
    QMeasCtrlData reverb = ct::dataSet(CMeasSetup::MODE_REVERB);
    reverb.SetDisplayInfo(CDispInfo{25, 3, 2, 5, 4});
    reverb.SetActivePage(2);
    doc()->AddMeasurement(reverb);
    // Cleared after the adding, so that the modified flag checked at the end can come only from
    // opening the data set.
    doc()->SetModifiedFlag(false);
    EXPECT_TRUE(frame()->ExecuteCommand(ID_VIEW_MEASDATA));
    EXPECT_EQ(opened, QStringList({doc()->GetSlot(0)->GetTitle()}));
    EXPECT_EQ(app->GetDispRev(), (CDispInfo{25, 3, 2, 5, 4}));
    EXPECT_EQ(app->GetRecentPageReverb(), 2);
    // The equipment is compared with the local data set, which shows that it came through the
    // document unchanged.
    EXPECT_EQ(app->GetEquipment(), reverb.GetEquipmentArray());
    EXPECT_TRUE(doc()->IsModified());
}

// ---- file commands ---------------------------------------------------------------------

TEST_F(MainFrameTest, SaveAsAndOpenThroughTheCommands)
{
    // Takes three data sets through Save As, New and Open, and checks the title, the tree and the
    // recent files on the way.
    addThree();
    const QString path = dir.filePath(QStringLiteral("Hall B.mqd"));
    // The path is the answer the file dialog will give. It is set before the command because the
    // dialog is answered during ExecuteCommand.
    dialogs->answers = {path};
    EXPECT_TRUE(frame()->ExecuteCommand(ID_FILE_SAVE_AS));
    EXPECT_TRUE(QFile::exists(path));
    EXPECT_FALSE(doc()->IsModified());
    // The title is taken from the file name without its extension, and the root of the tree shows
    // the same text once the file has been opened again.
    EXPECT_EQ(doc()->GetTitle(), QStringLiteral("Hall B"));
    EXPECT_EQ(app->m_RecentFiles.At(0), path);

    // New: an unmodified document goes without a question.
    EXPECT_TRUE(frame()->ExecuteCommand(ID_FILE_NEW));
    // New empties the document and the tree together. Without this check, the three data sets
    // found after Open could be the old ones still standing there.
    EXPECT_EQ(doc()->GetCount(), 0);
    EXPECT_EQ(ct::childCount(frame()->GetLeftView()->GroupNode(CMeasSetup::MODE_SURFACE)), 0);

    dialogs->answers = {path};
    EXPECT_TRUE(frame()->ExecuteCommand(ID_FILE_OPEN));
    EXPECT_EQ(doc()->GetCount(), 3);
    EXPECT_EQ(doc()->GetTitle(), QStringLiteral("Hall B"));
    CLeftView* tree = frame()->GetLeftView();
    EXPECT_EQ(ct::text(tree->RootNode()), QStringLiteral("Hall B"));
    EXPECT_EQ(childTexts(tree->GroupNode(CMeasSetup::MODE_REVERB)), QStringList({"#03 Normal"}));
    // Save As cleared the modified flag, and neither New nor Open set it, so the whole round trip
    // passes without one question.
    EXPECT_TRUE(prompts.Texts().isEmpty());
}

// Another program (another login's Mirelda) saved the document meanwhile: Save asks, No
// by default; No keeps that file and the data sets measured here go to the rescue
// document; Yes replaces it, and the next save asks no more.
TEST_F(MainFrameTest, ADocumentAnotherProgramSavedIsReplacedOnlyWhenTheUserSaysSo)
{
    // The document is saved once first, so that it knows the state of its file. The change on disk
    // is noticed against that state.
    addThree();
    const QString path = dir.filePath(QStringLiteral("Hall B.mqd"));
    dialogs->answers = {path};
    ASSERT_TRUE(frame()->ExecuteCommand(ID_FILE_SAVE_AS));
    CMeasListFile::Contents theirs;
    theirs.dataSets.append(ct::dataSet(CMeasSetup::MODE_SURFACE, 1, 70.0));
    theirs.slotUsed.append(true);
    // Writes the file directly, past the document, as a second program would. It holds one data
    // set where the document had saved three.
    CMeasListFile::Write(path, CMeasListFile::kindDocument, theirs);
    // These bytes are kept to prove later that answering No leaves the other program's file
    // exactly as it was, byte for byte.
    const QByteArray theirBytes = CMeasListFile::ToBytes(CMeasListFile::kindDocument, theirs);
    // The document now has four data sets of its own, three from before and this one. That is the
    // count looked for in the rescue document and, after the Yes, in the file.
    doc()->AddMeasurement(ct::dataSet(CMeasSetup::MODE_SURFACE, 1, 61.0));
    const QString asked = path + QStringLiteral(" was changed on disk since this document was opened or saved, perhaps by "
                                                "another program:\n") + path + QStringLiteral(": written since (was ");

    prompts.Queue(IDNO);
    EXPECT_TRUE(frame()->ExecuteCommand(ID_FILE_SAVE));
    // Two messages come from one save: the question, for which an answer was queued, and then the
    // notice that names the rescue document.
    ASSERT_EQ(prompts.Shown().size(), 2);
    EXPECT_TRUE(prompts.Texts()[0].startsWith(asked)) << prompts.Texts()[0].toStdString();
    EXPECT_TRUE(prompts.Texts()[0].endsWith(QStringLiteral("Replacing it loses what was saved there. Replace it?")));
    EXPECT_EQ(prompts.Shown()[0].m_message.DefaultAnswer(), IDNO);
    const QString rescue = doc()->RescuePath();
    EXPECT_EQ(prompts.Texts()[1], QStringLiteral("The measured data sets are kept in the rescue document %1.").arg(rescue));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), theirBytes);
    file.close();
    EXPECT_EQ(CMeasListFile::Read(rescue, CMeasListFile::kindDocument).dataSets.size(), 4);
    // The rescue document does not count as a save of the document itself. It stays modified, so
    // the next Save asks again and closing would still warn.
    EXPECT_TRUE(doc()->IsModified());

    // Emptied so that the messages of the second save are counted from zero.
    prompts.Clear();
    prompts.Queue(IDYES);
    EXPECT_TRUE(frame()->ExecuteCommand(ID_FILE_SAVE));
    ASSERT_EQ(prompts.Texts().size(), 1);
    EXPECT_TRUE(prompts.Texts()[0].startsWith(asked));
    EXPECT_EQ(CMeasListFile::Read(path, CMeasListFile::kindDocument).dataSets.size(), 4);
    EXPECT_FALSE(doc()->IsModified());
    prompts.Clear();
    // One more data set makes the document differ from its file again. The save that follows must
    // write five without a question, because the Yes renewed what the document knows about the
    // file.
    doc()->AddMeasurement(ct::dataSet(CMeasSetup::MODE_SURFACE, 1, 62.0));
    EXPECT_TRUE(frame()->ExecuteCommand(ID_FILE_SAVE));
    EXPECT_TRUE(prompts.Texts().isEmpty()) << prompts.Texts().join(" | ").toStdString();
    EXPECT_EQ(CMeasListFile::Read(path, CMeasListFile::kindDocument).dataSets.size(), 5);
}

// The document is modified by the adding alone, so New has to ask first. Cancel and Yes are tried
// in turn on the same document.
TEST_F(MainFrameTest, TheSaveQuestionGuardsAModifiedDocument)
{
    addThree();
    const QString path = dir.filePath(QStringLiteral("Pump.mqd"));
    // Cancel: nothing happens.
    prompts.Queue(IDCANCEL);
    // ExecuteCommand returns true after a Cancel too, so the unchanged count of 3 is what shows
    // that New was given up.
    EXPECT_TRUE(frame()->ExecuteCommand(ID_FILE_NEW));
    EXPECT_EQ(doc()->GetCount(), 3);
    ASSERT_EQ(prompts.Texts().size(), 1);
    EXPECT_EQ(prompts.Texts()[0], QStringLiteral("Save changes to ") + doc()->GetTitle() + QStringLiteral("?"));
    // Yes: saved through Save As, then the new document.
    prompts.Queue(IDYES);
    // This document has never been saved and has no path, so Yes needs a file name from the dialog
    // as well as the answer to the question.
    dialogs->answers = {path};
    EXPECT_TRUE(frame()->ExecuteCommand(ID_FILE_NEW));
    EXPECT_TRUE(QFile::exists(path));
    EXPECT_EQ(doc()->GetCount(), 0);
}

// Opening a file with foreign content must end in one message that names the file, with the open
// document left as it was.
TEST_F(MainFrameTest, AnUnreadableFileIsReportedAndLeavesTheDocument)
{
    addThree();
    // Without this, Open would first ask about saving the changes, and the single message expected
    // below would not be the one about the file.
    doc()->SetModifiedFlag(false);
    const QString path = dir.filePath(QStringLiteral("broken.mqd"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("not a Mirelda document");
    f.close();
    dialogs->answers = {path};
    EXPECT_TRUE(frame()->ExecuteCommand(ID_FILE_OPEN));
    // The three data sets are still there, so the old document may be given up only after the new
    // file has been read successfully.
    EXPECT_EQ(doc()->GetCount(), 3);
    ASSERT_EQ(prompts.Texts().size(), 1);
    EXPECT_TRUE(prompts.Texts()[0].contains(QStringLiteral("broken.mqd")));
    // A path that could not be read must not enter the recent files, where it would be offered
    // again.
    EXPECT_TRUE(app->m_RecentFiles.Entries().isEmpty());
}

// Closes a modified document twice: Cancel makes close() return false and leaves the window
// visible, No closes it without saving.
TEST_F(MainFrameTest, ClosingAModifiedDocumentAsksAndCancelKeepsTheWindow)
{
    addThree();
    // The frame is shown first because isVisible() would otherwise be false whatever the Cancel
    // did.
    frame()->show();
    prompts.Queue(IDCANCEL);
    EXPECT_FALSE(frame()->close());
    EXPECT_TRUE(frame()->isVisible());
    prompts.Queue(IDNO);
    EXPECT_TRUE(frame()->close());
}

// ---- Copy and export --------------------------------------------------------------------

TEST_F(MainFrameTest, CopyWritesTheDragDropFileAndTheClipboardText)
{
    // A reverberation data set first: Copy on the root writes the level data sets first.
    doc()->AddMeasurement(ct::dataSet(CMeasSetup::MODE_REVERB));
    // The surface data set lands in slot 1, behind the reverberation one in slot 0. Copy must turn
    // the two round, so the expected order is slot 1, slot 0.
    doc()->AddMeasurement(ct::dataSet(CMeasSetup::MODE_SURFACE));
    CLeftView* tree = frame()->GetLeftView();
    tree->setCurrentIndex(tree->RootNode());
    // The tree is made the active view before the command is sent through the frame. The tests
    // below call OnEditCopy on the tree itself and skip this step.
    frame()->SetActiveView(tree);
    EXPECT_TRUE(frame()->ExecuteCommand(ID_EDIT_COPY));
    const QString path = CDragDropFile::PathIn(app->GetDataPath());
    const QList<QMeasCtrlData> copied = CDragDropFile::Read(path);
    ASSERT_EQ(copied.size(), 2);
    EXPECT_EQ(copied[0].GetTitle(), doc()->GetSlot(1)->GetTitle());
    EXPECT_EQ(copied[1].GetTitle(), doc()->GetSlot(0)->GetTitle());
    const QString text = QApplication::clipboard()->text();
    // The clipboard holds the tab-separated export texts joined directly, in the same order as in
    // the file, with nothing between them.
    EXPECT_EQ(text, doc()->GetSlot(1)->ExportText("\t") + doc()->GetSlot(0)->ExportText("\t"));

    // A drag of the root takes the data sets as they come.
    ASSERT_TRUE(tree->PrepareDrag(tree->RootNode()));
    // PrepareDrag writes to the same path as Copy, so the file is read again. Its first entry is
    // now slot 0, where Copy had put slot 1.
    const QList<QMeasCtrlData> dragged = CDragDropFile::Read(path);
    ASSERT_EQ(dragged.size(), 2);
    EXPECT_EQ(dragged[0].GetTitle(), doc()->GetSlot(0)->GetTitle());
}

// None of the three data sets is a workstation measurement, so that group is an empty folder.
// Copying it is no error: file and clipboard both end up without data sets.
TEST_F(MainFrameTest, CopyOfAnEmptyGroupWritesACountOfZero)
{
    addThree();
    CLeftView* tree = frame()->GetLeftView();
    tree->setCurrentIndex(tree->GroupNode(CMeasSetup::MODE_WORKSTATION));
    tree->OnEditCopy();
    EXPECT_TRUE(CDragDropFile::Read(CDragDropFile::PathIn(app->GetDataPath())).isEmpty());
    EXPECT_TRUE(QApplication::clipboard()->text().isEmpty());
}

// A copy that fails to reach its file must tell the user, with the file's name in the message.
TEST_F(MainFrameTest, ACopyThatCannotBeWrittenIsReported)
{
    addThree();
    // The folder does not exist and Copy does not create it, so the write fails. The document and
    // the selection are in order, which leaves the path as the only cause.
    app->SetDataPath(dir.filePath(QStringLiteral("no/such/folder")));
    CLeftView* tree = frame()->GetLeftView();
    tree->setCurrentIndex(tree->RootNode());
    tree->OnEditCopy();
    ASSERT_EQ(prompts.Texts().size(), 1);
    EXPECT_TRUE(prompts.Texts()[0].contains(QStringLiteral("~DragDrop.tmp")));
}

// Export needs at least one data set to be enabled. It is then run once to a good path and once to
// a folder that does not exist.
TEST_F(MainFrameTest, ExportWritesTheDataSetsAndReportsAFailedWrite)
{
    EXPECT_FALSE(frame()->IsCommandEnabled(ID_FILE_EXPORT));
    addThree();
    ASSERT_TRUE(frame()->IsCommandEnabled(ID_FILE_EXPORT));
    const QString path = dir.filePath(QStringLiteral("out.txt"));
    dialogs->answers = {path};
    EXPECT_TRUE(frame()->ExecuteCommand(ID_FILE_EXPORT));
    // The dialog double records a call as kind, title and extension joined by colons, so this line
    // checks all three at once.
    EXPECT_EQ(dialogs->calls.last(), QStringLiteral("save:Export Measurement Data:.txt"));
    QFile out(path);
    ASSERT_TRUE(out.open(QIODevice::ReadOnly));
    EXPECT_FALSE(out.readAll().isEmpty());
    EXPECT_TRUE(prompts.Texts().isEmpty());

    dialogs->answers = {dir.filePath(QStringLiteral("missing/folder/out.txt"))};
    // The handler is called directly here. No message had come up before, so the single one
    // counted below belongs to this failed write.
    frame()->OnFileExport();
    EXPECT_EQ(prompts.Texts().size(), 1);
}

// ---- connecting ---------------------------------------------------------------------------

TEST_F(MainFrameTest, ConnectAndDisconnectAgainstTheSimulatedInstrument)
{
    // The connected state splits the commands: before connecting the set-up is offered and Start
    // is not, and afterwards it is the other way round. Both sides are checked so that a command
    // cannot be enabled in both states.
    EXPECT_FALSE(frame()->IsCommandEnabled(ID_MEASUREMENT_START));
    EXPECT_TRUE(frame()->IsCommandEnabled(ID_CONNECTION_SETUP));
    ASSERT_TRUE(connectNow()) << prompts.Texts().join(" | ").toStdString();
    EXPECT_TRUE(prompts.Texts().isEmpty());
    EXPECT_EQ(windows->calls, QStringList({"wizard 0"}));
    // Connecting stored the set-up.
    EXPECT_EQ(profile->GetProfileInt("MeasSetup", "m_nMeasurementMode", 0), CMeasSetup::MODE_SURFACE);
    // The port in the profile is compared with the set-up in use, so the two cannot drift apart
    // when the connection is made.
    EXPECT_EQ(profile->GetProfileString("MeasSetup", "m_sPortInstrument1"), doc()->m_pMeasSetup->GetPortInstrument(1));
    EXPECT_EQ(doc()->m_pMeasSetup->GetInstrSWVersion(1), QStringLiteral("SIM-360 V1.00"));
    EXPECT_DOUBLE_EQ(doc()->m_pMeasSetup->GetSensMic1(), 50.0);
    // Type 9 delivers bands 8 to 43 whatever the set-up's range.
    EXPECT_EQ(frame()->LiveData().m_nLower1, 8);
    // Bands 8 to 43 make 36 delivered bands. A wider or narrower range in the set-up does not
    // change these limits.
    EXPECT_EQ(frame()->LiveData().m_nUpper1, 43);
    // The surface group is bold.
    EXPECT_TRUE(ct::isBold(frame()->GetLeftView()->GroupNode(CMeasSetup::MODE_SURFACE)));
    EXPECT_TRUE(frame()->IsCommandEnabled(ID_MEASUREMENT_START));
    EXPECT_TRUE(frame()->IsCommandEnabled(ID_DISCONNECT));
    EXPECT_FALSE(frame()->IsCommandEnabled(ID_CONNECTION_SETUP));
    EXPECT_FALSE(frame()->IsCommandEnabled(ID_RADIO_LINK_TEST));

    EXPECT_TRUE(frame()->ExecuteCommand(ID_DISCONNECT));
    EXPECT_FALSE(frame()->IsConnected());
    EXPECT_FALSE(frame()->IsCommandEnabled(ID_MEASUREMENT_START));
    // Disconnecting is more than a change of state in the window: the instrument itself must
    // receive the command.
    EXPECT_TRUE(ct::commands(*sim).contains(QStringLiteral("disconnect")));
    // A fresh reader connects again.
    sim->ClearLog();
    // The log was emptied just before, so the SetConnection found below comes from this second
    // connection and not from the first.
    ASSERT_TRUE(connectNow());
    EXPECT_TRUE(ct::commands(*sim).join(' ').contains(QStringLiteral("SetConnection sim.com1")));
}

// Follows levels from the simulated instrument through the frame's live requests into the form
// view's array, its graph and its text.
TEST_F(MainFrameTest, LiveLevelsReachTheFormView)
{
    // The levels are set before connecting, so that the first live block already carries them and
    // no older block can be mistaken for it.
    sim->SetLevel(1, 30, 94.0);
    // The raw text M101.0 is read as the level 101.0, and its leading M switches on the overload
    // sign of channel 1. Both effects are checked below.
    sim->SetToken(1, 31, QStringLiteral("M101.0"));
    ASSERT_TRUE(connectNow());
    CMireldaView* form = frame()->GetFormView();
    ASSERT_TRUE(ct::waitUntil([&] { return frame()->LiveBlockCount() > 0; })) << "no live block";
    EXPECT_FLOAT_EQ(form->m_Live1[30], 94.0f);
    EXPECT_FLOAT_EQ(form->m_Live1[31], 101.0f);
    // Band 8 was not set by this test and keeps the simulator's own level: 30.0 + 10.0 + 0.5 * 8 =
    // 44.0.
    EXPECT_FLOAT_EQ(form->m_Live1[8], float(30.0 + 10.0 + 0.5 * 8));
    // Band 7 is one below the delivered range of 8 to 43. It stays at -999.0, the mark for no
    // value.
    EXPECT_FLOAT_EQ(form->m_Live1[7], -999.0f);
    EXPECT_TRUE(form->IsOverloadOn(1));
    EXPECT_EQ(form->m_Graph1->PlottedY(), form->m_Live1);
    // The cursor band (30) shows its level in whole decibels.
    EXPECT_EQ(form->LevelText(1), QStringLiteral("94"));
    QVector<float> spectrum;
    // The request returns 0 on success and fills the caller's vector with the same array that the
    // form view shows for channel 1.
    EXPECT_EQ(frame()->OnGetLiveSpectrum(1, &spectrum), 0);
    EXPECT_EQ(spectrum, form->m_Live1);
    // The picture is saved for people to look at. No check depends on it.
    frame()->grab().save(vt::test::artifactDir() + QStringLiteral("/mirelda-frame.png"));
}

// An instrument that stops answering must take the frame out of the connected state by itself,
// without a command from the user.
TEST_F(MainFrameTest, AFailedLiveRequestEndsTheConnectedState)
{
    ASSERT_TRUE(connectNow());
    // A first block is awaited so that the failure meets a running exchange and real levels are on
    // show before they are cleared.
    ASSERT_TRUE(ct::waitUntil([&] { return frame()->LiveBlockCount() > 0; }));
    sim->SetFailAlways(true);
    ASSERT_TRUE(ct::waitUntil([&] { return !frame()->IsConnected(); }, 15000));
    // The status -1 is waited for separately, so the test does not rely on whether it or the
    // change of state comes first.
    ASSERT_TRUE(ct::waitUntil([&] { return frame()->LastLiveData().m_nLiveStatus == -1; }));
    // The old levels are replaced by -999.0. Left standing, they would look like current ones.
    EXPECT_FLOAT_EQ(frame()->GetFormView()->m_Live1[20], -999.0f);
    EXPECT_FALSE(frame()->IsCommandEnabled(ID_MEASUREMENT_START));
    EXPECT_TRUE(frame()->IsCommandEnabled(ID_CONNECTION_SETUP));
}

// The instrument fails from the very first request, so the connection must give up with a message
// within 20 seconds instead of trying on.
TEST_F(MainFrameTest, AnInstrumentThatFailsGivesAClearMessageWithoutHanging)
{
    sim->SetFailAlways(true);
    QElapsedTimer timer;
    timer.start();
    EXPECT_FALSE(connectNow());
    EXPECT_LT(timer.elapsed(), 20000);
    ASSERT_FALSE(prompts.Texts().isEmpty());
    EXPECT_EQ(prompts.Texts().last(),
              QStringLiteral("Connection failed.\nCheck power supply, cabling, baud rate, etc.\n and try again."));
    EXPECT_FALSE(frame()->IsCommandEnabled(ID_MEASUREMENT_START));
}

// A server that takes the probe's version request and answers only when let go (or, when
// it is to fail, cannot be started at all).
class HeldServerFactory : public IInstrumentServerFactory {
public:
    // Returns null when the factory is set to fail, and FailureText() then supplies the cause.
    // Otherwise the server keeps a reference to this factory for the lock and the flag, so the
    // factory must outlive its servers.
    std::unique_ptr<IInstrumentServer> CreateServer() override
    {
        if (m_bFails)
            return nullptr;
        return std::make_unique<Server>(*this);
    }
    QString FailureText() const override { return m_bFails ? QStringLiteral("The server is not installed.") : QString(); }
    // Sets the flag under the lock, so that a server between its check and its wait cannot miss
    // the wake-up. The flag is never reset: once released, later commands are answered at once.
    void Release()
    {
        std::lock_guard lock(m_mutex);
        m_bReleased = true;
        m_cv.notify_all();
    }
    // Not guarded by the mutex, so it has to be set before the factory is handed to the
    // application.
    bool m_bFails = false;

private:
    struct Server : IInstrumentServer {
        explicit Server(HeldServerFactory& factory) : m_factory(factory) {}
        bool SendCommand(const QString&, QString& reply) override
        {
            std::unique_lock lock(m_factory.m_mutex);
            // The wait gives up the lock, which lets Release() take it. The condition covers a
            // release that came earlier as well as a wake-up without cause.
            m_factory.m_cv.wait(lock, [this] { return m_factory.m_bReleased; });
            reply = QStringLiteral("1.0");
            return true;
        }
        HeldServerFactory& m_factory;
    };
    std::mutex m_mutex;
    std::condition_variable m_cv;
    bool m_bReleased = false;
};

// The probe is held back at will, which makes the time during the probe and the time after it two
// fixed states that can be checked one after the other.
TEST_F(MainFrameTest, TheWindowDoesNotWaitForTheServersProbeButItsInstrumentCommandsDo)
{
    const UINT instrumentCommands[] = {ID_CONFIG_ASSISTANT, ID_MEASUREMENT_SETUP, ID_CHANNEL_SETUP, ID_SURFACE_MODE,
                                       ID_REVERB_MODE, ID_RADIO_LINK_TEST};
    auto held = std::make_shared<HeldServerFactory>();
    // The factory has to be in place before CreateMainWindow, because the new frame starts its
    // probe with it.
    app->SetServerFactory(held);
    ASSERT_TRUE(app->CreateMainWindow());
    frame()->show();
    EXPECT_TRUE(frame()->isVisible());
    // The server is still waiting in SendCommand at this point. The window could be created and
    // shown all the same, so the probe does not run on the window's thread.
    EXPECT_TRUE(frame()->IsProbing());
    for (UINT id : instrumentCommands)
        EXPECT_FALSE(frame()->IsCommandEnabled(id)) << id;
    // The connection set-up is not one of the commands that wait for the probe.
    EXPECT_TRUE(frame()->IsCommandEnabled(ID_CONNECTION_SETUP));
    // From here the probe can finish. Its end reaches the frame a little later, so the test waits
    // for it before it looks at the commands again.
    held->Release();
    ASSERT_TRUE(ct::waitUntil([&] { return !frame()->IsProbing(); }));
    for (UINT id : instrumentCommands)
        EXPECT_TRUE(frame()->IsCommandEnabled(id)) << id;
    EXPECT_TRUE(prompts.Texts().isEmpty()) << prompts.Texts().join(" | ").toStdString();

    // A server that cannot start is reported once the probe has ended, with its cause.
    auto failing = std::make_shared<HeldServerFactory>();
    failing->m_bFails = true;
    app->SetServerFactory(failing);
    ASSERT_TRUE(app->CreateMainWindow());
    ASSERT_TRUE(ct::waitUntil([&] { return !frame()->IsProbing(); }));
    // The message is the general line followed by FailureText() on a line of its own. The whole
    // list is compared, so a second report would fail the test.
    EXPECT_EQ(prompts.Texts(), QStringList({"Error starting Pellwick\nThe server is not installed."}));
}

// A frame whose reader cannot create its connection (no memory, no thread) says so,
// and Connect then asks for a restart instead of trying the instrument.
TEST_F(MainFrameTest, AReaderThatCannotCreateItsConnectionAsksForARestart)
{
    // The hook stands in for the creation of the connection and throws as a lack of memory would.
    // It must be set before CreateMainWindow, since the frame creates its connection with this
    // tuning.
    app->m_FrameTuning.makeConnection = [](std::shared_ptr<IInstrumentServerFactory>) -> std::shared_ptr<CQelInstrument> {
        throw std::bad_alloc();
    };
    prompts.Clear();
    ASSERT_TRUE(app->CreateMainWindow());
    EXPECT_TRUE(ct::waitUntil([&] { return !prompts.Texts().isEmpty(); }));
    EXPECT_EQ(prompts.Texts(), QStringList({"Creating CQelInstrument object failed."}));
    sim->ClearLog();
    // The log was emptied after the frame was made, so the missing SetConnection below speaks for
    // this attempt alone.
    EXPECT_FALSE(connectNow());
    EXPECT_EQ(prompts.Texts().last(), QStringLiteral("Pwk failure.\nPlease restart application."));
    EXPECT_FALSE(ct::commands(*sim).join(' ').contains(QStringLiteral("SetConnection")));
    EXPECT_FALSE(frame()->IsCommandEnabled(ID_MEASUREMENT_START));
}

TEST_F(MainFrameTest, AServerThatCannotStartIsReported)
{
    // The fixture's window exists already, so this failure meets the connect and not the start.
    // The server's message comes first and the general connection text last.
    sim->SetCreationFails(true);
    EXPECT_FALSE(connectNow());
    EXPECT_TRUE(prompts.Texts().contains(QStringLiteral("Error starting Pellwick")));
    EXPECT_EQ(prompts.Texts().last(),
              QStringLiteral("Connection failed.\nCheck power supply, cabling, baud rate, etc.\n and try again."));

    // A server the profile names that this machine does not have: the choice and the
    // cause follow the first line, at the start and at the connect.
    app->m_sInstrumentServer = QStringLiteral("none");
    // With no factory set, the application picks the server by m_sInstrumentServer, and none is
    // not a name it knows.
    app->SetServerFactory(nullptr);
    prompts.Clear();
    ASSERT_TRUE(app->CreateMainWindow());
    ASSERT_TRUE(ct::waitUntil([&] { return !frame()->IsProbing(); }));
    const QString cause = QStringLiteral(
        "The instrument server \"none\" (m_sInstrumentServer in the section \"Settings\") is not installed on this "
        "machine: it knows \"simulated\", \"socket\" and \"socket:<path>\".");
    // The cause names the setting, its section and the accepted values, so the user can correct
    // the profile from the message alone.
    EXPECT_EQ(prompts.Texts(), QStringList({QStringLiteral("Error starting Pellwick\n") + cause}));
    prompts.Clear();
    EXPECT_FALSE(connectNow());
    // Once: the cause is not repeated in place of the connection's text.
    EXPECT_EQ(prompts.Texts(), QStringList({QStringLiteral("Error starting Pellwick\n") + cause}));
}

// One connection attempt: the mode to measure in, what the instrument reports about itself, and
// the message that must follow.
struct ConnectCheckCase {
    const char* name;
    int mode;
    const char* options;
    const char* memory;
    const char* message; // "" = connects
};

// Adds the parameter to the ordinary frame fixture, so each case gets a window and a simulated
// instrument of its own.
class ConnectChecks : public ct::MireldaFrameFixture, public ::testing::WithParamInterface<ConnectCheckCase> {};

TEST_P(ConnectChecks, OptionsAndMemoryDecide)
{
    // Options and memory are given to the simulator before connecting, because the frame asks for
    // them while it connects.
    const ConnectCheckCase& c = GetParam();
    sim->SetOptions(QString::fromLatin1(c.options));
    sim->SetMemAvail(QString::fromLatin1(c.memory));
    doc()->m_pMeasSetup->SetMeasurementMode(c.mode);
    const bool connected = connectNow();
    const QString expected = QString::fromLatin1(c.message);
    // An empty message stands for success. A case then has to connect and also show nothing, while
    // a refused one must show exactly its one message.
    EXPECT_EQ(connected, expected.isEmpty());
    EXPECT_EQ(prompts.Texts(), expected.isEmpty() ? QStringList() : QStringList(expected));
}

// Surface mode needs the 1/3 octave option and reverberation needs RT, and neither can replace the
// other. Mode 10 is refused even with both present. The memory limit includes its own value:
// 200000 connects and 199999 does not.
INSTANTIATE_TEST_SUITE_P(
    MainFrame, ConnectChecks,
    ::testing::Values(
        ConnectCheckCase{"Surface", CMeasSetup::MODE_SURFACE, "1/3 octave", "{4000000}", ""},
        ConnectCheckCase{"SurfaceWithoutFilter", CMeasSetup::MODE_SURFACE, "RT", "{4000000}",
                         "[1/3 octave] instrument option not present"},
        ConnectCheckCase{"ReverbWithRT", CMeasSetup::MODE_REVERB, "RT", "{4000000}", ""},
        ConnectCheckCase{"ReverbWithout", CMeasSetup::MODE_REVERB, "1/3 octave", "{4000000}",
                         "[Reverberation] instrument option not present"},
        ConnectCheckCase{"SweptSine", 10, "1/3 octave,RT", "{4000000}", "[SweptSine] instrument option not present"},
        ConnectCheckCase{"MemoryExactly200000", CMeasSetup::MODE_SURFACE, "1/3 octave", "{200000}", ""},
        ConnectCheckCase{"MemoryTooLow", CMeasSetup::MODE_SURFACE, "1/3 octave", "{199999}", "Instrument memory too low"}),
    [](const ::testing::TestParamInfo<ConnectCheckCase>& info) { return std::string(info.param.name); });

// A mode command opens the wizard for the new mode and connects when it is accepted. Giving up the
// wizard must leave the old mode in the set-up.
TEST_F(MainFrameTest, ACancelledModeCommandKeepsTheModeAndDoesNotConnect)
{
    // The wizard double returns this value: 1 stands for a cancelled wizard and 0 for an accepted
    // one.
    windows->wizardResult = 1;
    doc()->m_pMeasSetup->SetMeasurementMode(CMeasSetup::MODE_SURFACE);
    EXPECT_TRUE(frame()->ExecuteCommand(ID_REVERB_MODE));
    EXPECT_EQ(windows->calls, QStringList({"wizard 1"}));
    EXPECT_EQ(doc()->m_pMeasSetup->GetMeasurementMode(), CMeasSetup::MODE_SURFACE);
    EXPECT_FALSE(frame()->IsConnected());

    // Accepted: the new mode connects and its group turns bold.
    windows->wizardResult = 0;
    // No separate connect is called here, so the connected state checked below comes from the mode
    // command itself.
    EXPECT_TRUE(frame()->ExecuteCommand(ID_BACKGROUND_MODE));
    EXPECT_EQ(doc()->m_pMeasSetup->GetMeasurementMode(), CMeasSetup::MODE_BACKGROUND);
    EXPECT_TRUE(frame()->IsConnected());
    CLeftView* tree = frame()->GetLeftView();
    EXPECT_TRUE(ct::isBold(tree->GroupNode(CMeasSetup::MODE_BACKGROUND)));
    EXPECT_FALSE(ct::isBold(tree->GroupNode(CMeasSetup::MODE_SURFACE)));
}

TEST_F(MainFrameTest, BoomAndMultiplexerPortsAreOpenedFirstAndTheirFailureNamed)
{
    // A boom on a port that leads nowhere.
    doc()->m_pBoomSetup->m_nType = 1;
    // The set-up holds a port number, and the profile maps that number to a device path. Port 7 is
    // mapped to a path that does not exist, so opening it fails.
    doc()->m_pBoomSetup->m_nCom = 7;
    CDevicePorts::SetPath(*profile, 7, dir.filePath(QStringLiteral("no-such-device")));
    EXPECT_FALSE(connectNow());
    EXPECT_EQ(prompts.Texts(), QStringList({"Microphone Boom:\nConnection failed.\nCheck power supply, cabling, baud "
                                            "rate, etc.\n and try again."}));
    // The instrument was not touched.
    EXPECT_FALSE(ct::commands(*sim).join(' ').contains(QStringLiteral("SetConnection")));

    prompts.Clear();
    // Port 3 leads to the fixture's working boom. The failure now has to come from the
    // multiplexer, which is moved to the dead port 8.
    doc()->m_pBoomSetup->m_nCom = 3;
    doc()->m_pMuxSetup->m_nType = 10;
    doc()->m_pMuxSetup->m_nCom = 8;
    CDevicePorts::SetPath(*profile, 8, dir.filePath(QStringLiteral("no-such-device")));
    EXPECT_FALSE(connectNow());
    // The text is the usual connection message under the name of the device that failed, so the
    // user knows which cable to check.
    EXPECT_EQ(prompts.Texts(), QStringList({"Multiplexer:\nConnection failed.\nCheck power supply, cabling, baud "
                                            "rate, etc.\n and try again."}));
    // The boom opened and was configured before the multiplexer failed.
    EXPECT_EQ(boomDevice.Received(), QStringList({"CONFIGURE 0,32"}));
    // The fixture's multiplexer hears nothing, since the set-up pointed to port 8 instead of its
    // own port.
    EXPECT_TRUE(muxDevice.Received().isEmpty());
}

// With neither device set up, a full connect and disconnect must send nothing to either port,
// where some other equipment may be attached.
TEST_F(MainFrameTest, WithoutMultiplexerItsPortIsNeverTouched)
{
    ASSERT_TRUE(connectNow());
    EXPECT_FALSE(doc()->m_pMuxSetup->HasChannelState());
    frame()->OnDisconnect();
    EXPECT_TRUE(muxDevice.Received().isEmpty());
    EXPECT_TRUE(boomDevice.Received().isEmpty());
}

// Noise type 4 is played one band at a time, so the frequency sent has to follow the cursor band
// of the document.
TEST_F(MainFrameTest, NoiseOnSendsTheCharacteristicsOfTheCursorBandForBandByBandNoise)
{
    CMeasSetup& s = *doc()->m_pMeasSetup;
    s.SetNoiseType(4);
    s.SetNoiseLevel(85);
    s.SetDescription(0, 1);
    ASSERT_TRUE(connectNow());
    // Band 30 is the third-octave band around 1000 Hz, by 10^(30/10) = 1000. That gives
    // frequency=1000.0 in the command, next to the level of 85 from the set-up.
    doc()->m_nCursorBand = 30;
    // Clears what the connecting sent, so that the commands found below come from switching the
    // noise on.
    sim->ClearLog();
    EXPECT_TRUE(frame()->IsCommandEnabled(ID_NOISE_ON));
    EXPECT_FALSE(frame()->IsCommandEnabled(ID_NOISE_OFF));
    EXPECT_TRUE(frame()->ExecuteCommand(ID_NOISE_ON));
    const QStringList sent = ct::commands(*sim);
    EXPECT_TRUE(sent.contains(QStringLiteral("setnoisecharacteristics {type=pinknoiseterz,frequency=1000.0,level=85}")))
        << sent.join(" | ").toStdString();
    EXPECT_TRUE(sent.contains(QStringLiteral("SetNoise on")));
    EXPECT_TRUE(frame()->IsNoiseOn());
    // On and off exclude each other: Noise Off was disabled before and becomes available once the
    // noise runs.
    EXPECT_TRUE(frame()->IsCommandEnabled(ID_NOISE_OFF));
    EXPECT_TRUE(frame()->ExecuteCommand(ID_NOISE_OFF));
    EXPECT_FALSE(frame()->IsNoiseOn());
}

// The two settings start in opposite states, so one is switched off and the other on, and a
// command that set a fixed value instead of toggling would be caught.
TEST_F(MainFrameTest, TheTwoSwitchesToggleTheSettingsAndShowThemChecked)
{
    app->SetDisplayDialog(true);
    app->SetAutoSaving(false);
    // The settings were changed directly in the application, so the actions have to be refreshed
    // before their check marks can be trusted.
    frame()->UpdateCommandUI();
    EXPECT_TRUE(frame()->Action(ID_DISPLAY_DIALOG)->isChecked());
    EXPECT_FALSE(frame()->Action(ID_AUTO_SAVING)->isChecked());
    EXPECT_TRUE(frame()->ExecuteCommand(ID_DISPLAY_DIALOG));
    EXPECT_TRUE(frame()->ExecuteCommand(ID_AUTO_SAVING));
    EXPECT_FALSE(app->DisplaysDialog());
    EXPECT_TRUE(app->AutoSaves());
    frame()->UpdateCommandUI();
    EXPECT_FALSE(frame()->Action(ID_DISPLAY_DIALOG)->isChecked());
    EXPECT_TRUE(frame()->Action(ID_AUTO_SAVING)->isChecked());
}

TEST_F(MainFrameTest, StartOpensTheRunningDialogAndACancelledRunKeepsTheNoiseState)
{
    // The frame takes its tuning when it is built, so the value is set first and a new window is
    // made after it.
    app->m_FrameTuning.dMeasTimerScale = 0.0;
    ASSERT_TRUE(app->CreateMainWindow());
    ASSERT_TRUE(connectNow());
    doc()->m_pMeasSetup->SetNoiseType(1);
    doc()->m_pMeasSetup->SetDescription(0, 1);
    ASSERT_TRUE(frame()->ExecuteCommand(ID_NOISE_ON));
    ASSERT_TRUE(frame()->IsNoiseOn());
    sim->ClearLog();
    // The simulator answers Start with ERROR. The noise has been switched on before, so the run
    // fails at its start with the noise state set.
    sim->SetReply(QStringLiteral("Start"), QStringLiteral("ERROR"));
    EXPECT_TRUE(frame()->ExecuteCommand(ID_MEASUREMENT_START));
    EXPECT_EQ(prompts.Texts(),
              QStringList({"Connection failed.\nCheck power supply, cabling, baud rate, etc.\n and try again."}));
    // The failed run sends SetNoise off to the instrument and adds no data set, and the frame's
    // own noise state still stays on.
    EXPECT_TRUE(sim->Log().contains(QStringLiteral("SetNoise off")));
    EXPECT_EQ(doc()->GetCount(), 0);
    EXPECT_TRUE(frame()->IsNoiseOn());

    // The band-by-band dialog for noise type 4; IDOK switches the noise state off.
    int serialRuns = 0;
    CMainFrame::DialogHooks hooks;
    // The hook takes the place of the band-by-band dialog, counts its calls and ends like an
    // accepted run.
    hooks.measRunningSerial = [&](CMainFrame&) { ++serialRuns; return IDOK; };
    frame()->SetDialogHooks(hooks);
    // The noise type decides which dialog Start opens. Type 1 above ran the ordinary one, and type
    // 4 must reach the hook exactly once.
    doc()->m_pMeasSetup->SetNoiseType(4);
    EXPECT_TRUE(frame()->ExecuteCommand(ID_MEASUREMENT_START));
    EXPECT_EQ(serialRuns, 1);
    EXPECT_FALSE(frame()->IsNoiseOn());
    // After a run the tree is the active view again.
    EXPECT_EQ(frame()->GetActiveView(), static_cast<CView*>(frame()->GetLeftView()));
}

TEST_F(MainFrameTest, ClosingWhileTheLiveRequestHangsEndsWithinItsBound)
{
    // The frame may wait at most 300 ms for its reader when it closes. The request is made to hang
    // for 1500 ms further down, well past that bound.
    app->m_FrameTuning.nCloseWaitMs = 300;
    // A frame built with the short bound.
    ASSERT_TRUE(app->CreateMainWindow());
    ASSERT_TRUE(connectNow());
    ASSERT_TRUE(ct::waitUntil([&] { return frame()->LiveBlockCount() > 0; }));
    sim->SetCallDelay(1500);
    // A call logged from here on takes the delay: the next request is under way.
    sim->ClearLog();
    // Closing must meet a request that is under way. Without this wait the reader might be idle,
    // and the test would pass without trying the bound.
    ASSERT_TRUE(ct::waitUntil([&] { return !sim->Log().isEmpty(); }, 20000));
    frame()->show();
    QElapsedTimer timer;
    timer.start();
    EXPECT_TRUE(frame()->close());
    // The limit of 1200 ms leaves room above the bound of 300 for a slow machine, and stays below
    // the delay of 1500, so a close that waited for the request would fail here.
    EXPECT_LT(timer.elapsed(), 1200);
    // Later calls need not hang as well, so the thread left behind has only its present request to
    // finish.
    sim->SetCallDelay(0);
    app.reset();
    // The thread left behind ends on its own once its request returns, and lets go of
    // the reader and with it the instrument.
    EXPECT_TRUE(ct::waitUntil([&] { return sim.use_count() == 1; }, 10000));
}

// ---- private requests ----------------------------------------------------------------

TEST_F(MainFrameTest, TheReverbProfileRecordsAreSizedByBandsAndChannels)
{
    // The range from 13 to 40 has 40 - 13 + 1 = 28 bands. Channel setting 0 stands for both
    // channels and gives 2 * 28 = 56 records, and setting 1 gives 28.
    CMeasSetup& s = *doc()->m_pMeasSetup;
    s.SetLowerFreq(13);
    s.SetUpperFreq(40);
    s.SetActivateChannel(0);
    // Starts with a wrong size of 3, so the request has to grow the vector first and shrink it in
    // the second call.
    QVector<CReverbProfileInfo> records(3);
    frame()->OnGetReverbProfiles(&records);
    EXPECT_EQ(records.size(), 56);
    s.SetActivateChannel(1);
    frame()->OnGetReverbProfiles(&records);
    EXPECT_EQ(records.size(), 28);
}

// The request changes the document's cursor band and the frequency shown in the form view
// together.
TEST_F(MainFrameTest, TheCursorBandRequestMovesTheGraphsCursor)
{
    EXPECT_EQ(frame()->OnSetCursorBand(31), 0);
    EXPECT_EQ(doc()->m_nCursorBand, 31);
    EXPECT_EQ(frame()->GetFormView()->m_FreqEdit->text(), CMireldaView::FrequencyText(31));
    // Band 50 is outside the range that the request accepts, and the refusal is reported as -1
    // where success gives 0.
    EXPECT_EQ(frame()->OnSetCursorBand(50), -1);
}

// With the hook set, OnAutoMeasure passes the job's path on and creates no runner of its own, so
// GetAutoMeasure() stays null. The job file is never written here, since the hook looks at its
// path alone.
TEST_F(MainFrameTest, AJobHookTakesTheJobInPlaceOfTheRunner)
{
    app->m_sAutoFile = dir.filePath(QStringLiteral("job.ini"));
    QString seen;
    CMainFrame::DialogHooks hooks;
    hooks.autoMeasure = [&](CMainFrame&, const QString& job) { seen = job; };
    frame()->SetDialogHooks(hooks);
    frame()->OnAutoMeasure();
    EXPECT_EQ(seen, app->m_sAutoFile);
    EXPECT_EQ(frame()->GetAutoMeasure(), nullptr);
}

// Tries the print command with the tree active and then with the form view, without a connection
// or a data set.
TEST_F(MainFrameTest, PrintIsOfferedWhicheverPaneIsActive)
{
    frame()->SetActiveView(frame()->GetLeftView());
    EXPECT_TRUE(frame()->IsCommandEnabled(ID_FILE_PRINT));
    frame()->SetActiveView(frame()->GetFormView());
    EXPECT_TRUE(frame()->IsCommandEnabled(ID_FILE_PRINT));
}

} // namespace
