// From a measurement in Mirelda to a sound power in Vantora, through the windows a user
// uses: Mirelda measures the ten hemisphere positions, the background and the room's
// reverberation time of the simulated laboratory and saves its document (mirelda_road,
// a program of its own); Vantora, as its assembly builds it, makes an ISO 3744:2010
// project on a hemisphere with the environmental correction "Reverberation" in its
// new-project wizard, takes the room's volume typed into the test report, switches the
// background noise correction on in Extras, imports the document with File > Import,
// passes the checks of the standard, and copies one measurement into a second project
// through the clipboard.
//
// The simulated room (CSimulatedRoom) gives at a point of the measurement surface
//   Lp = LW - 10 lg(S / 1 m^2) + K2 + d,   K2 = 10 lg(1 + 4 S / A),   A = 0.161 V / T
// with the position offsets d averaging to 0 dB over the ten positions, S = 2 pi m^2
// (the hemisphere of 1 m radius) and V = 200 m^3. A project with the same S and V and
// the measured T takes the same K2 off the mean level and adds 10 lg S back, and the
// background lies far below the source: the project's LW is the room's m_aSourcePower
// up to the small spread of the measurements, and LW(A) its A-weighted sum.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QClipboard>
#include <QRadioButton>
#include <QKeyEvent>
#include <QLineEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTreeWidget>

#include <cmath>

#include "analysis/app/shell/frames/CChildFrame.h"
#include "analysis/app/shell/frames/CMainFrame.h"
#include "analysis/app/shell/application/CVantoraApp.h"
#include "analysis/app/shell/application/CVantoraProgram.h"
#include "analysis/app/wizard/CGeometryPage.h"
#include "analysis/app/wizard/CNewProjectSheet.h"
#include "analysis/app/wizard/CStandardPage.h"
#include "analysis/app/wizard/CSurfacePage.h"
#include "analysis/app/workspace/CMultiTree.h"
#include "analysis/app/workspace/CTreeDlg.h"
#include "analysis/model/document/CVantoraDoc.h"
#include "analysis/reports/testreport/CReportGrid.h"
#include "analysis/reports/testreport/CReportView.h"
#include "platform/framework/files/CAppFolders.h"
#include "platform/grid/CUGEdit.h"
#include "platform/instrument/CSimulatedRoom.h"
#include "platform/meastool/BandTable.h"
#include "tests/common/TestSupport.h"
#include "tests/system/RoadDriver.h"

namespace {

void key(QWidget* w, int k, const QString& text)
{
    QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier, text);
    QCoreApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, k, Qt::NoModifier, text);
    QCoreApplication::sendEvent(w, &release);
}

// The new-project wizard: ISO 3744:2010 with "Reverberation", 1/3 octaves 100 Hz to
// 10 kHz, a hemisphere over one plane of 1 m radius, added to the projects.
bool newProjectWizard(QWidget* w)
{
    auto* sheet = qobject_cast<CNewProjectSheet*>(w);
    if (!sheet)
        return false;
    CStandardPage* standard = sheet->StandardPage();
    QComboBox* list = standard->StandardList();
    for (int i = 0; i < list->count(); ++i)
        if (list->itemText(i).startsWith(QLatin1String("ISO 3744:2010")))
            list->setCurrentIndex(i);
    standard->ThirdOctaveButton()->click();
    standard->LowerList()->setCurrentIndex(standard->LowerList()->findData(20));
    standard->UpperList()->setCurrentIndex(standard->UpperList()->findData(40));
    standard->EnvCorrList()->setCurrentIndex(standard->EnvCorrList()->findText(QStringLiteral("Reverberation")));
    standard->AddToProjectsBox()->setChecked(true);
    sheet->button(QWizard::NextButton)->click();
    sheet->SurfacePage()->Picture(3)->click(); // hemisphere, one plane
    sheet->button(QWizard::NextButton)->click();
    // A machine of 0.3 m in each direction under the hemisphere of 1 m radius.
    CGeometryPage* geometry = sheet->GeometryPage();
    for (QLineEdit* edit : {geometry->L1Edit(), geometry->L2Edit(), geometry->L3Edit(), geometry->DimensionEdit()}) {
        if (!edit || !edit->isEnabled())
            continue;
        edit->selectAll();
        const QString text = edit == geometry->DimensionEdit() ? QStringLiteral("1.00") : QStringLiteral("0.30");
        for (const QChar c : text)
            key(edit, c == QLatin1Char('.') ? Qt::Key_Period : Qt::Key_0 + c.digitValue(), QString(c));
        emit edit->editingFinished();
    }
    road::clickLater(sheet->button(QWizard::FinishButton));
    return true;
}

class RoadTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        CAppFolders::SetRoot(m_dir.filePath(QStringLiteral("vantora")));
    }
    void TearDown() override
    {
        if (m_program)
            m_program->Finish(0);
        m_program.reset();
        CAppFolders::SetRoot(QString());
    }

    CMainFrame& frame() const { return *m_program->Frame(); }
    QTreeWidget& tree() const { return *frame().m_wndTreeBar->GetTree(); }
    static QTreeWidgetItem* node(const CVantoraDoc& doc, const QStringList& path)
    {
        QTreeWidgetItem* item = CMultiTree::FromHandle(doc.m_hProjectItem);
        for (const QString& text : path) {
            QTreeWidgetItem* next = nullptr;
            for (int i = 0; item && i < item->childCount() && !next; ++i)
                if (item->child(i)->text(0) == text)
                    next = item->child(i);
            item = next;
        }
        return item;
    }
    // A click on the node: it is selected and the tree has the focus.
    void click(QTreeWidgetItem* item)
    {
        ASSERT_NE(item, nullptr);
        tree().scrollToItem(item);
        tree().setFocus(Qt::MouseFocusReason);
        tree().setCurrentItem(item);
        QApplication::processEvents();
    }
    static int count(const CVantoraDoc& doc, int list) { return int(doc.GetList(list)->GetCount()) - 1; }
    CVantoraDoc* newProject()
    {
        const auto before = m_program->App().GetProjects().size();
        m_watch.Once(newProjectWizard);
        EXPECT_TRUE(road::choose(frame(), QStringLiteral("File"), QStringLiteral("New")));
        QApplication::processEvents();
        const QList<CVantoraDoc*> projects = m_program->App().GetProjects();
        return projects.size() == before + 1 ? projects.last() : nullptr;
    }

    QTemporaryDir m_dir;
    road::ModalWatch m_watch;
    std::unique_ptr<CVantoraProgram> m_program;
};

TEST_F(RoadTest, MeasuredInMireldaTheSoundPowerInVantoraIsTheSimulatedSources)
{
    road::Deadline deadline(420, "RoadTest");
    const QString document = m_dir.filePath(QStringLiteral("laboratory.mqd"));
    QProcess mirelda;
    mirelda.start(QStringLiteral(MIRELDA_ROAD), {document});
    ASSERT_TRUE(vt::test::waitForEnd(mirelda, 300000));
    ASSERT_EQ(vt::test::exitCodeOf(mirelda), 0)
        << vt::test::describeEnd(mirelda).toStdString() << ": " << mirelda.readAllStandardError().toStdString();

    m_program = std::make_unique<CVantoraProgram>(QStringList{}, true);
    ASSERT_TRUE(m_program->Start());
    m_program->Show();
    QApplication::setActiveWindow(&frame());
    QApplication::processEvents();

    // File > New through the wizard.
    CVantoraDoc* made = newProject();
    ASSERT_NE(made, nullptr) << m_watch.Unexpected().join(QStringLiteral(" | ")).toStdString();
    CVantoraDoc& doc = *made;
    const CSimulatedRoom room;
    EXPECT_EQ(StoredOf(doc.m_ReportInfo.m_nStandard), 1);
    EXPECT_EQ(StoredOf(doc.m_ReportInfo.m_nEnvCorrType), 1);
    EXPECT_NEAR(doc.m_ReportInfo.m_dAreaS, room.m_dSurfaceArea, 1e-6);

    // The room's volume, typed into the test report's field as a user does.
    click(node(doc, {QStringLiteral("Results"), QStringLiteral("Test report")}));
    key(&tree(), Qt::Key_Return, QStringLiteral("\r"));
    CChildFrame* report = frame().GetActiveFrame();
    ASSERT_NE(report, nullptr);
    auto* view = dynamic_cast<CReportView*>(report->GetView());
    ASSERT_NE(view, nullptr);
    CReportGrid& grid = *view->GetGrid();
    grid.GotoCell(13, 15); // the room volume's field
    const QString volume = QString::number(room.m_dVolume, 'f', 0);
    key(&grid, Qt::Key_0 + volume[0].digitValue(), volume.left(1));
    ASSERT_TRUE(grid.IsEditing());
    for (const QChar c : volume.mid(1))
        key(grid.GetEditCtrl(), Qt::Key_0 + c.digitValue(), QString(c));
    key(grid.GetEditCtrl(), Qt::Key_Return, QStringLiteral("\r"));
    EXPECT_DOUBLE_EQ(doc.m_ReportInfo.m_dVolume, room.m_dVolume);

    // Extras > Background noise correction, switched on.
    ASSERT_FALSE(m_program->App().GetSettings().m_bBgnCorrection);
    ASSERT_TRUE(road::choose(frame(), QStringLiteral("Extras"), QStringLiteral("Background noise correction")));
    EXPECT_TRUE(m_program->App().GetSettings().m_bBgnCorrection);

    // File > Import of Mirelda's document with the project selected.
    click(CMultiTree::FromHandle(doc.m_hProjectItem));
    m_watch.Once(road::fileDialog(document));
    ASSERT_TRUE(road::choose(frame(), QStringLiteral("File"), QStringLiteral("Import")));
    road::waitUntil([&] { return count(doc, CVantoraDoc::LIST_REVERB) > 0; }, 5000);
    EXPECT_EQ(count(doc, CVantoraDoc::LIST_SURFACE), 10);
    EXPECT_EQ(count(doc, CVantoraDoc::LIST_BACKGROUND), 1);
    EXPECT_EQ(count(doc, CVantoraDoc::LIST_REVERB), 1) << "the reverberation data set reached its list";
    // The table's node holds the "Average" and the ten measurements.
    EXPECT_EQ(node(doc, {QStringLiteral("Measurement data"), QStringLiteral("Surface data")})->childCount(), 11);

    const QSpectrum& lw = doc.m_Calc.m_LW;
    double energy = 0.0;
    for (int b = 20; b <= 40; ++b) {
        SCOPED_TRACE(b);
        ASSERT_TRUE(lw.HasValue(b));
        EXPECT_NEAR(lw.GetSpecLine(b), room.m_aSourcePower[b], 1.0);
        energy += std::pow(10.0, (room.m_aSourcePower[b] + BandTable::AWeight(b, 0)) / 10.0);
    }
    EXPECT_NEAR(doc.m_Calc.m_dLWA, 10.0 * std::log10(energy), 1.0);
    // Passed: the positions, K1 and K2 meet the standard.
    EXPECT_EQ(StoredOf(doc.m_ReportInfo.m_nShape), 0);
    EXPECT_NE(doc.m_Calc.m_nPosStatus, CCalc::STATUS_FAILED);
    EXPECT_NE(doc.m_Calc.m_nK1Status, CCalc::STATUS_FAILED);
    EXPECT_NE(doc.m_Calc.m_nK2Status, CCalc::STATUS_FAILED);

    // Copy of one measurement and Paste into a second project, through the clipboard.
    CVantoraDoc* second = newProject();
    ASSERT_NE(second, nullptr) << m_watch.Unexpected().join(QStringLiteral(" | ")).toStdString();
    QTreeWidgetItem* first = node(doc, {QStringLiteral("Measurement data"), QStringLiteral("Surface data")})->child(1);
    click(first);
    QApplication::clipboard()->clear();
    ASSERT_TRUE(road::choose(frame(), QStringLiteral("Edit"), QStringLiteral("Copy")));
    EXPECT_FALSE(QApplication::clipboard()->text().isEmpty());
    click(node(*second, {QStringLiteral("Measurement data"), QStringLiteral("Surface data")}));
    ASSERT_TRUE(road::choose(frame(), QStringLiteral("Edit"), QStringLiteral("Paste")));
    ASSERT_EQ(count(*second, CVantoraDoc::LIST_SURFACE), 1);
    const QPowerData& pasted = *std::next(second->GetList(CVantoraDoc::LIST_SURFACE)->begin());
    const QPowerData& copied = *std::next(doc.GetList(CVantoraDoc::LIST_SURFACE)->begin());
    for (int b = 20; b <= 40; ++b)
        EXPECT_DOUBLE_EQ(pasted.m_Spectrum.GetSpecLine(b), copied.m_Spectrum.GetSpecLine(b)) << b;

    EXPECT_TRUE(m_watch.Unexpected().isEmpty()) << m_watch.Unexpected().join(QStringLiteral(" | ")).toStdString();
}

} // namespace
