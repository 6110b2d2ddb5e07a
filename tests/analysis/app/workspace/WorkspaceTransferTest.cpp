// The workspace's Copy and Paste on the main frame's tree: what the clipboard text
// dispatches to, what a paste adds where and what it says, the project paste, and the
// paths a dropped-file list stands for.
#include <functional>

#include <QClipboard>
#include <QMimeData>
#include <QUrl>

#include "analysis/app/workspace/CWorkspacePaste.h"
#include "analysis/app/workspace/CWorkspaceTransfer.h"
#include "analysis/reports/ViewCommands.h"
#include "platform/meastool/CMeasListFile.h"
#include "tests/analysis/app/ImportFixture.h"
#include "tests/analysis/app/TransferFixture.h"

namespace vt::frametest {
namespace {

using vt::doctest::levelSet;
using vt::doctest::reverbSet;

// Tests compare these with the whole list of prompt texts, so a missing message, a second one or a
// changed line break fails them.
const QString kConflict = QStringLiteral("Data type conflict.\nLevel <=> Reverberation");
const QString kIdentical =
    QStringLiteral("Identical measurements exist in that table already.\nMeasurements may not be added.");
const QString kFull = QStringLiteral("Multiplot table has reached its limit.\nNot all measurements could be added.");
const QString kInvalid = QStringLiteral("Invalid data format.");
const QString kOctave = QStringLiteral("Octave band measurements are not processed.");

// The rows fix the precedence as well as the markers. A set-up block with a control program's
// spectrum heading beats a project description in the same text, and project plus measurements is
// told apart from either alone.
TEST(WorkspacePasteTextTest, TheMarkersDecideWhatAPasteDoes)
{
    using P = CWorkspacePaste;
    const QString setup = QStringLiteral("Measurement Setup\r\nInstrument type\t3\r\n");
    // The heading has a line before it and the date line after it. The bare heading on its own is
    // expected to be textInvalid further down.
    const QString project = QStringLiteral("x\r\nProject Description\r\nDate of test:\t\r\n");
    const struct {
        QString text;
        P::TextKind kind;
    } cases[] = {
        {setup + QStringLiteral("Spectrum Leq CH1\r\n"), P::textCtrlData},
        {setup + QStringLiteral("Spectrum Primary CH2\r\n"), P::textCtrlData},
        {project + setup + QStringLiteral("Spectrum Leq CH1"), P::textCtrlData}, // the control program wins
        {project + setup + QStringLiteral("Spectrum Measured\r\n"), P::textProjectAndMeasurements},
        {setup + QStringLiteral("Spectrum Measured\r\n"), P::textMeasurements},
        {project, P::textProject},
        {QStringLiteral("Spectrum Leq CH1\r\n"), P::textInvalid},           // no set-up block
        {QStringLiteral("measurement setup\r\ninstrument type"), P::textInvalid}, // markers are case-sensitive
        {QStringLiteral("Measurement Setup\nInstrument type"), P::textInvalid},   // and want CR LF
        {QStringLiteral("Project Description\r\n"), P::textInvalid},
        {QString(), P::textInvalid},
    };
    // Classify needs only the text, so no frame, tree or clipboard is set up here.
    for (const auto& c : cases)
        EXPECT_EQ(P::Classify(c.text), c.kind) << c.text.toStdString();
}

class WorkspaceTransferTest : public TransferTest {};

TEST_F(WorkspaceTransferTest, LevelDataOntoTheReverberationTableIsAKindConflict)
{
    CVantoraDoc& doc = newProject(1, 1);
    doc.AddMeasurement(levelSet(CMeasSetup::MODE_SURFACE, 80.0), false);
    copyNode(measurementNode(doc, CVantoraDoc::LIST_SURFACE, 1));
    paste(table(doc, "Reverberation"));
    // Both lists are counted: the refused set must not land among the reverberation data, and it
    // must not be moved or doubled in the list it came from.
    EXPECT_EQ(count(doc, CVantoraDoc::LIST_REVERB), 0);
    EXPECT_EQ(count(doc, CVantoraDoc::LIST_SURFACE), 1);
    EXPECT_EQ(m_prompt->Texts(), QStringList{kConflict});
}

TEST_F(WorkspaceTransferTest, ARepeatedPasteOntoATableSaysThatTheMeasurementIsThere)
{
    CVantoraDoc& source = newProject(1, 1);
    source.AddMeasurement(levelSet(CMeasSetup::MODE_SURFACE, 80.0), false);
    CVantoraDoc& target = newProject(1, 1);
    // Copied once and pasted three times. A paste must leave the buffer as it is, so the outcomes
    // differ only by the node chosen and by what the target already holds.
    copyNode(measurementNode(source, CVantoraDoc::LIST_SURFACE, 1));

    paste(table(target, "Surface data"));
    EXPECT_EQ(count(target, CVantoraDoc::LIST_SURFACE), 1);
    // Checked before the second paste, so that the message found afterwards can only come from the
    // repeat.
    EXPECT_TRUE(m_prompt->Texts().isEmpty());
    paste(table(target, "Surface data"));
    EXPECT_EQ(count(target, CVantoraDoc::LIST_SURFACE), 1);
    EXPECT_EQ(m_prompt->Texts(), QStringList{kIdentical});

    // Onto the project node the duplicate is skipped without a word.
    m_prompt->Clear();
    paste(node(target.m_hProjectItem));
    EXPECT_EQ(count(target, CVantoraDoc::LIST_SURFACE), 1);
    EXPECT_TRUE(m_prompt->Texts().isEmpty());
}

TEST_F(WorkspaceTransferTest, ATableNodeGivesThePastedDataItsKind)
{
    CVantoraDoc& source = newProject(1, 1);
    source.AddMeasurement(levelSet(CMeasSetup::MODE_SURFACE, 80.0), false);
    source.AddMeasurement(levelSet(CMeasSetup::MODE_SURFACE, 81.0), false);
    CVantoraDoc& target = newProject(1, 1);
    copyNode(table(source, "Surface data"));
    // Surface and background data are both levels, so the table relabels the sets. Only level
    // against reverberation is a conflict, as the first paste test shows.
    paste(table(target, "Background noise"));
    const QList<QPowerData> added = measurements(target, CVantoraDoc::LIST_BACKGROUND);
    ASSERT_EQ(added.size(), 2);
    // The mode is checked in each copy's own set-up, because landing in the background list would
    // not prove that the set was relabelled.
    for (const QPowerData& d : added) {
        EXPECT_EQ(d.m_MeasSetup.GetMeasurementMode(), CMeasSetup::MODE_BACKGROUND);
        EXPECT_EQ(d.m_MeasSetup.GetDescription(1), 2);
    }
    // The copies were recalculated into the list's average.
    EXPECT_TRUE(target.m_lstBackground.GetHead().m_Spectrum.HasValue(20));
    // The source still has its two surface sets, so the new kind was given to copies and not to
    // the sets that were copied.
    EXPECT_EQ(count(source, CVantoraDoc::LIST_SURFACE), 2);
}

TEST_F(WorkspaceTransferTest, ElevenCurvesFillAnEmptyComparisonWithTen)
{
    CVantoraDoc& source = newProject(1, 1);
    // The levels run from 60 to 70 in steps of 1. No two sets are the same, so the limit is the
    // one thing left for the paste to report.
    for (int i = 0; i < 11; ++i)
        source.AddMeasurement(levelSet(CMeasSetup::MODE_SURFACE, 60.0 + i), false);
    CVantoraDoc& multiplot = newProject(StoredOf(CVantoraDoc::STANDARD_MULTIPLOT), 1);
    copyNode(table(source, "Surface data"));
    paste(table(multiplot, "Multiplot"));
    // The comparison's list is counted directly, since it holds curves only and has no average at
    // its head. Of the eleven sets ten go in, and one message covers the one left over.
    EXPECT_EQ(multiplot.m_lstMultiplot.GetCount(), 10);
    EXPECT_EQ(m_prompt->Texts(), QStringList{kFull});
}

TEST_F(WorkspaceTransferTest, APasteThatStopsKeepsAndRecalculatesWhatCameBefore)
{
    CVantoraDoc& source = newProject(1, 1);
    source.AddMeasurement(levelSet(CMeasSetup::MODE_SURFACE, 80.0), false);
    CVantoraDoc& target = newProject(1, 1);
    // The buffer as a table's Copy may leave it: a 1/3-octave set, then an octave one.
    copyNode(table(source, "Surface data"));
    // Added to the buffer after the copy, so it stands behind the set that can be pasted. With the
    // octave set in front, the test could not show that earlier sets are kept.
    m_app->Workspace().m_CopyList.AddTail(levelSet(CMeasSetup::MODE_SURFACE, 70.0, {}, 1));
    paste(table(target, "Surface data"));
    EXPECT_EQ(m_prompt->Texts(), QStringList{kOctave});
    // An assertion, since the average read below means something only if the first set was kept.
    ASSERT_EQ(count(target, CVantoraDoc::LIST_SURFACE), 1);
    const QSpectrum& average = target.m_lstSurface.GetHead().m_Spectrum;
    // The average of a single 80.0 set is 80.0. Any other value would mean that the stop skipped
    // the recalculation or that the refused 70.0 set had a share in it.
    EXPECT_DOUBLE_EQ(average.GetSpecLine(20), 80.0);
}

TEST_F(WorkspaceTransferTest, ThirdOctaveDataForAnOctaveProjectAskOncePerProject)
{
    CVantoraDoc& source = newProject(1, 1);
    source.AddMeasurement(levelSet(CMeasSetup::MODE_SURFACE, 80.0), false);
    source.AddMeasurement(levelSet(CMeasSetup::MODE_SURFACE, 81.0), false);
    // Set after the source project exists and before the second one is made. This order is what
    // makes the second project an octave one while the source stays at 1/3 octave.
    m_app->ReportInfo().m_nFilter = BandScale::Octave;
    m_app->ReportInfo().m_nLowerFreq = 5;
    m_app->ReportInfo().m_nUpperFreq = 14;
    CVantoraDoc& octave = newProject(1, 1);

    copyNode(measurementNode(source, CVantoraDoc::LIST_SURFACE, 1));
    // The answer has to be queued before the paste, because the question is put and answered
    // inside it.
    m_prompt->QueueAnswer(IDNO);
    paste(table(octave, "Surface data"));
    EXPECT_EQ(count(octave, CVantoraDoc::LIST_SURFACE), 0);
    // A No is not remembered. The flag stays false, so the next paste into the same project asks
    // again.
    EXPECT_FALSE(octave.m_ReportInfo.m_bConvertToOctave);

    // Yes converts the set on its way in and also records the consent in the project's report.
    m_prompt->QueueAnswer(IDYES);
    paste(table(octave, "Surface data"));
    ASSERT_EQ(count(octave, CVantoraDoc::LIST_SURFACE), 1);
    EXPECT_EQ(measurements(octave, CVantoraDoc::LIST_SURFACE)[0].m_Spectrum.GetFilter(), QSpectrum::FILTER_OCTAVE);
    EXPECT_TRUE(octave.m_ReportInfo.m_bConvertToOctave);

    // No answer is queued for this set. The consent given above has to carry it through without a
    // question.
    copyNode(measurementNode(source, CVantoraDoc::LIST_SURFACE, 2));
    paste(table(octave, "Surface data"));
    EXPECT_EQ(count(octave, CVantoraDoc::LIST_SURFACE), 2);
    // Three pastes give two questions: one answered No, one answered Yes, and none for the third.
    // Counting this exact text keeps other messages out of the sum.
    EXPECT_EQ(m_prompt->Texts().count(QStringLiteral(
                  "You try to import a 1/3 octave measurement. Do you like to convert the measurement to 1/1 octave?")),
              2);
    // The consent belongs to the open project: a copy of its report does not carry it.
    const CReportInfo copy = octave.m_ReportInfo;
    EXPECT_FALSE(copy.m_bConvertToOctave);
}

TEST_F(WorkspaceTransferTest, AProjectPastedOntoAnotherTakesItsReportAndThenItsMeasurements)
{
    CVantoraDoc& source = newProject(1, 1);
    source.AddMeasurement(levelSet(CMeasSetup::MODE_SURFACE, 80.0), false);
    source.AddMeasurement(levelSet(CMeasSetup::MODE_BACKGROUND, 40.0), false);
    // A reference, so the values below go into the source project itself and are there when its
    // node is copied.
    CReportInfo& r = source.m_ReportInfo;
    r.m_sClient = QStringLiteral("Pumpen AG");
    r.m_sObjectText = QStringLiteral("P-20");
    // The two spare fields are a pair: the first must stay behind and the eighth must travel. A
    // paste that took the whole report would fail on the first.
    r.m_sSpare1 = QStringLiteral("not pasted");
    r.m_sSpare8 = QStringLiteral("pasted");
    r.m_dTemperature = 21.5;
    r.m_dVolume = 200.0;
    r.m_nShape = SurfaceShape::Box1;
    // With the other two edges at 1 and a distance of 1, the half sides are a = 2/2 + 1 = 2 and b
    // = 1/2 + 1 = 1.5, and the height is c = 1 + 1 = 2. The area is 4(ab + bc + ca) = 4(3 + 3 + 4)
    // = 40, the value expected after the paste.
    r.m_dRefBox_l1 = 2.0;
    r.m_dDistance = 1.0;
    CVantoraDoc& target = newProject(1, 1);
    target.m_ReportInfo.m_nShape = SurfaceShape::Box1;
    // Kept for comparison, because the caption is the target's own and must outlast the paste.
    const QString caption = target.m_ReportInfo.m_sCaption;

    copyNode(node(source.m_hProjectItem));
    // Makes sure that the copy wrote both the project and the measurement markers. Otherwise a
    // failure below could not be blamed on the paste.
    ASSERT_EQ(CWorkspacePaste::Classify(QApplication::clipboard()->text()), CWorkspacePaste::textProjectAndMeasurements);
    paste(node(target.m_hProjectItem));
    const CReportInfo& t = target.m_ReportInfo;
    EXPECT_EQ(t.m_sClient, QStringLiteral("Pumpen AG"));
    EXPECT_EQ(t.m_sObjectText, QStringLiteral("P-20"));
    EXPECT_EQ(t.m_sSpare8, QStringLiteral("pasted"));
    EXPECT_TRUE(t.m_sSpare1.isEmpty());
    EXPECT_DOUBLE_EQ(t.m_dTemperature, 21.5);
    EXPECT_DOUBLE_EQ(t.m_dVolume, 200.0);
    EXPECT_EQ(t.m_sCaption, caption);
    // The surface is computed again: a 2 x 1 x 1 box over one plane at 1 m.
    EXPECT_NEAR(t.m_dAreaS, 40.0, 1e-9);
    // On a project node each set goes to the list of its own kind, unlike a paste onto a table,
    // which sets the kind.
    EXPECT_EQ(count(target, CVantoraDoc::LIST_SURFACE), 1);
    EXPECT_EQ(count(target, CVantoraDoc::LIST_BACKGROUND), 1);
}

TEST_F(WorkspaceTransferTest, AProjectPastedOntoAComparisonBecomesAnOctaveCurveOfItsResults)
{
    CVantoraDoc& source = newProject(1, 1);
    source.m_sProjectName = QStringLiteral("Pump");
    // The results are put in by hand. The project has no measurements, so the curve can come only
    // from these two values.
    source.m_Calc.m_LW = levelSet(CMeasSetup::MODE_SURFACE, 90.0).m_Spectrum;
    source.m_Calc.m_dLWA = 96.0;
    CVantoraDoc& multiplot = newProject(StoredOf(CVantoraDoc::STANDARD_MULTIPLOT), 1);

    copyNode(at(source, {"Results", "Result table"}));
    EXPECT_EQ(source.m_Calc.m_LW.GetTitle(), QStringLiteral("M 90")); // the source keeps its title
    paste(table(multiplot, "Multiplot"));
    ASSERT_EQ(multiplot.m_lstMultiplot.GetCount(), 1);
    const QPowerData& curve = multiplot.m_lstMultiplot.GetHead();
    // The title is built from the project's name and set on the copy. The source spectrum was
    // checked above to be still called M 90.
    EXPECT_EQ(curve.m_Spectrum.GetTitle(), QStringLiteral("Pump - Results"));
    EXPECT_DOUBLE_EQ(curve.m_Spectrum.GetSpecLine(20), 90.0);
    // The curve comes from results and not from an instrument, so its set-up says manual.
    EXPECT_EQ(curve.m_MeasSetup.GetInstrumentType(1), CMeasSetup::INSTR_MANUAL);
    EXPECT_EQ(curve.m_MeasSetup.GetLowerFreq(), 9);
    EXPECT_EQ(curve.m_MeasSetup.GetUpperFreq(), 11);
    EXPECT_EQ(multiplot.m_ReportInfo.m_nFilter, BandScale::Octave);

    // Results without an A-weighted total give an empty curve.
    source.m_Calc.m_dLWA = -999.0;
    // The spectrum still holds its 90.0 values, so the empty curve below is due to the missing
    // total alone. The copy and the paste also use the parent nodes this time, which must work
    // like their children.
    copyNode(at(source, {"Results"}));
    paste(at(multiplot, {"Measurement data"}));
    ASSERT_EQ(multiplot.m_lstMultiplot.GetCount(), 2);
    // The new curve is appended, so it is looked for at the tail. The head is still the one from
    // the first paste.
    EXPECT_TRUE(multiplot.m_lstMultiplot.GetAt(multiplot.m_lstMultiplot.GetTailPosition()).m_Spectrum.IsEmpty());
}

TEST_F(WorkspaceTransferTest, TheControlProgramsTextImportsItsDragDropFileOrSaysItIsGone)
{
    CVantoraDoc& doc = newProject(1, 1);
    const QString path = transfer().DragDropPath();
    ASSERT_TRUE(path.endsWith(QStringLiteral("/") + QString::fromLatin1(CMeasListFile::kDragDropFileName)));
    QList<QMeasCtrlData> sets{vt::importtest::ctrlData(CMeasSetup::MODE_SURFACE, 1, 70.0, 1)};
    // This text only tells the paste which program copied. The data themselves are read from the
    // drag and drop file.
    const QString text = sets[0].ExportText(QStringLiteral("\t"));

    // An earlier run may have left the file behind, and the first paste needs it to be absent.
    QFile::remove(path);
    QApplication::clipboard()->setText(text);
    paste(node(doc.m_hProjectItem));
    ASSERT_EQ(m_prompt->Texts().size(), 1);
    // Only the beginning is compared, so the rest of the message may vary without failing the
    // test.
    EXPECT_TRUE(m_prompt->Texts()[0].startsWith(QStringLiteral("The copied data are no longer available.")));
    EXPECT_FALSE(QFileInfo::exists(path)); // nothing is created in its place

    // Opening a file for writing does not create its folder, so the folder is made first. The call
    // also succeeds when the folder is already there.
    QDir().mkpath(QFileInfo(path).absolutePath());
    ASSERT_TRUE(writeAll(path, vt::importtest::ctrlListBytes(sets, false)));
    // The clipboard is unchanged since the refused paste. The file's presence is the only
    // difference, so it alone decides between import and message.
    paste(node(doc.m_hProjectItem));
    EXPECT_EQ(count(doc, CVantoraDoc::LIST_SURFACE), 1);
}

TEST_F(WorkspaceTransferTest, AFileListComesBeforeTextAndOtherDataAreRefused)
{
    CVantoraDoc& doc = newProject(1, 1);
    const QString file = saveRec(vt::importtest::levelRecFile({1}), QStringLiteral("in/a.qzk"));
    // The clipboard takes ownership in setMimeData, so the object is not deleted here and must not
    // be used after that call.
    auto* data = new QMimeData;
    data->setUrls({QUrl::fromLocalFile(file)});
    data->setText(QStringLiteral("\r\nProject Description\r\n"));
    QApplication::clipboard()->setMimeData(data);
    paste(table(doc, "Surface data"));
    // One new set means that the file was imported, and the silence shows that the text beside it
    // was not acted on.
    EXPECT_EQ(count(doc, CVantoraDoc::LIST_SURFACE), 1);
    EXPECT_TRUE(m_prompt->Texts().isEmpty());

    // Two kinds of refusal: text without any marker and no text at all. The prompt is cleared in
    // each round so that each has to give exactly one message.
    for (const QString& text : {QStringLiteral("hello"), QString()}) {
        m_prompt->Clear();
        QApplication::clipboard()->setText(text);
        paste(node(doc.m_hProjectItem));
        EXPECT_EQ(m_prompt->Texts(), QStringList{kInvalid});
    }
    // The one set is still that of the file list. Neither refused paste added or removed anything.
    EXPECT_EQ(count(doc, CVantoraDoc::LIST_SURFACE), 1);
}

TEST_F(WorkspaceTransferTest, CopyAndPasteAreGreyedWhereTheyDoNothing)
{
    CVantoraDoc& doc = newProject(1, 1);
    doc.AddMeasurement(levelSet(CMeasSetup::MODE_SURFACE, 80.0), false);
    CVantoraDoc& multiplot = newProject(StoredOf(CVantoraDoc::STANDARD_MULTIPLOT), 1);
    const struct {
        QTreeWidgetItem* item;
        bool copy;
        bool paste;
    } cases[] = {
        {node(doc.m_hProjectItem), true, true},
        {at(doc, {"Results"}), true, true},
        {at(doc, {"Results", "Test report"}), true, true},
        {at(doc, {"Results", "Result table"}), true, true},
        {at(doc, {"Results", "K1 - Background noise correction table"}), false, false},
        {at(doc, {"Results", "K2 - Environmental correction table"}), false, false},
        {at(doc, {"Measurement data"}), true, true},
        {table(doc, "Surface data"), true, true},
        {measurementNode(doc, CVantoraDoc::LIST_SURFACE, 1), true, false},
        {at(multiplot, {"Results", "Settings"}), true, false},
        {tree().topLevelItem(0), false, false}, // nothing copied yet
    };
    for (const auto& c : cases) {
        // A node that cannot be found ends the test here, before it is selected and its text is
        // read.
        ASSERT_NE(c.item, nullptr);
        select(c.item);
        EXPECT_EQ(enabled(ID_EDIT_COPY), c.copy) << c.item->text(0).toStdString();
        EXPECT_EQ(enabled(ID_EDIT_PASTE), c.paste) << c.item->text(0).toStdString();
    }
    // While a label is being edited neither is offered.
    select(node(doc.m_hProjectItem));
    // The key goes to the selected node, so the project has to be selected first. The first row
    // found both commands enabled on it, so the refusals below are due to the open label editor.
    key(&tree(), Qt::Key_F2);
    ASSERT_TRUE(bar().GetTree()->IsEditingLabel());
    EXPECT_FALSE(transfer().CanCopy(bar()));
    EXPECT_FALSE(transfer().CanPaste(bar()));
}

TEST_F(WorkspaceTransferTest, TheRootTakesNoPasteWhateverTheClipboardHolds)
{
    CVantoraDoc& source = freeFieldProject();
    // Each clipboard filled as the user fills it: a copied project, copied measurements,
    // a file list.
    const struct {
        const char* what;
        // Filled by a function and not in advance, because the clipboard holds one content at a
        // time and only the last would be left.
        std::function<void()> fill;
    } cases[] = {
        {"a copied project", [&] { copyNode(node(source.m_hProjectItem)); }},
        {"copied measurements", [&] { copyNode(table(source, "Surface data")); }},
        {"a file list",
         [&] {
             auto* data = new QMimeData;
             data->setUrls({QUrl::fromLocalFile(QStringLiteral("/tmp/none.qzk"))});
             QApplication::clipboard()->setMimeData(data);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.fill();
        // Cleared after the fill, so that only messages from the paste itself are counted.
        m_prompt->Clear();
        // Selected after the fill as well, because the paste acts on the current node and filling
        // the clipboard may have chosen another.
        select(tree().topLevelItem(0));
        EXPECT_FALSE(enabled(ID_EDIT_PASTE));
        // Run although the command is greyed, to show that the handler itself refuses and does not
        // rely on the menu state.
        m_pFrame->ExecuteCommand(ID_EDIT_PASTE);
        ASSERT_EQ(m_app->GetProjects().size(), 1) << "no project is made";
        EXPECT_EQ(count(source, CVantoraDoc::LIST_SURFACE), 10);
        EXPECT_TRUE(m_prompt->Texts().isEmpty());
    }
}

TEST(WorkspacePathListTest, AFolderStandsForItsAnalyserProjectOrItsFilesByKind)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The files stay empty because the expansion goes by name and kind. A failed assertion in here
    // leaves only the lambda, not the test.
    auto touch = [&](const QString& name) {
        QFile f(dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    };
    QDir(dir.path()).mkpath(QStringLiteral("project"));
    // A folder with a measurement file's suffix. It must not be listed, as only files count inside
    // a dropped folder.
    QDir(dir.path()).mkpath(QStringLiteral("loose/sub.qzk"));
    // The names are made in an order that differs from the expected one, and some suffixes are in
    // capitals, which must be recognised too.
    for (const char* name : {"project/qel-586.qzr", "project/a.qzk", "loose/b.PRJ", "loose/a.qzk", "loose/c.vqa",
                             "loose/d.mqd", "loose/e.SDF", "loose/notes.txt", "single.qzk"})
        touch(QString::fromLatin1(name));
    // Never created. A path that does not exist is passed on unchanged, so that a later step can
    // report it.
    const QString missing = dir.filePath(QStringLiteral("gone.qzk"));

    const QStringList paths = CWorkspacePaste::ExpandPathList(
        {dir.filePath(QStringLiteral("project")), dir.filePath(QStringLiteral("loose")),
         dir.filePath(QStringLiteral("single.qzk")), missing});
    // The first folder holds an analyser project, which stands for the whole folder, so its a.qzk
    // is not listed. The loose folder gives its files grouped by kind and not by name: e.SDF comes
    // before b.PRJ, and notes.txt is dropped. The order of the dropped paths themselves is kept.
    const QStringList expected{dir.filePath(QStringLiteral("project/qel-586.qzr")),
                               dir.filePath(QStringLiteral("loose/a.qzk")),
                               dir.filePath(QStringLiteral("loose/e.SDF")),
                               dir.filePath(QStringLiteral("loose/d.mqd")),
                               dir.filePath(QStringLiteral("loose/c.vqa")),
                               dir.filePath(QStringLiteral("loose/b.PRJ")),
                               dir.filePath(QStringLiteral("single.qzk")),
                               missing};
    EXPECT_EQ(paths, expected);
}

} // namespace
} // namespace vt::frametest
