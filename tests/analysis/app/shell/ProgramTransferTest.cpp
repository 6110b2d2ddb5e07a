// The workspace's Copy, Paste and drops in Vantora as its user starts it: the program
// installs them on the tree, and they carry projects and Mirelda's data sets.
#include <QClipboard>
#include <QDir>

#include "analysis/reports/ViewCommands.h"
#include "platform/framework/CArchive.h"
#include "platform/meastool/CMeasListFile.h"
#include "platform/meastool/SerializeElements.h"
#include "tests/analysis/app/ImportFixture.h"
#include "tests/analysis/app/ProgramFixture.h"

namespace vt::programtest {
namespace {

using vt::doctest::levelSet;

class ProgramTransferTest : public ProgramTest {
protected:
    static int count(const CVantoraDoc& doc, int nListId) { return int(doc.GetList(nListId)->GetCount()) - 1; }
};

TEST_F(ProgramTransferTest, AProjectCopiedAndPastedOntoTheRootBecomesASecondProjectWithTheSameResults)
{
    ASSERT_NE(frame().m_wndTreeBar->GetTransfer(), nullptr);
    app().m_ReportInfo.m_nShape = 0; // hemisphere, r = 2 m
    app().m_ReportInfo.m_dRadius = 2.0;
    app().m_ReportInfo.CalcSurfaceArea();
    CVantoraDoc& source = newProject(1, 2);
    for (int i = 0; i < 10; ++i) {
        source.AddMeasurement(levelSet(CMeasSetup::MODE_SURFACE, 80.0 + i * 0.3), false);
        source.AddMeasurement(levelSet(CMeasSetup::MODE_BACKGROUND, 45.0 + i * 0.1), false);
    }
    source.Recalc(CVantoraDoc::HINT_ALL);
    ASSERT_TRUE(HasValue(source.m_Calc.m_dLWA));

    select(node(source.m_hProjectItem));
    ASSERT_TRUE(run(ID_EDIT_COPY));
    EXPECT_TRUE(QApplication::clipboard()->text().contains(QStringLiteral("\r\nProject Description\r\n")));
    select(tree().topLevelItem(0));
    ASSERT_TRUE(run(ID_EDIT_PASTE));

    ASSERT_EQ(app().GetProjects().size(), 2);
    const CVantoraDoc& pasted = *app().GetProjects().last();
    EXPECT_EQ(count(pasted, CVantoraDoc::LIST_SURFACE), 10);
    EXPECT_EQ(count(pasted, CVantoraDoc::LIST_BACKGROUND), 10);
    EXPECT_DOUBLE_EQ(pasted.m_Calc.m_dLWA, source.m_Calc.m_dLWA);
    for (int band = 20; band <= 40; ++band)
        EXPECT_DOUBLE_EQ(pasted.m_Calc.m_LW.GetSpecLine(band), source.m_Calc.m_LW.GetSpecLine(band)) << band;
    EXPECT_EQ(tree().topLevelItem(2), node(pasted.m_hProjectItem));
}

TEST_F(ProgramTransferTest, MireldasCopyOfTwoDataSetsPastedOntoASurfaceTableAddsThem)
{
    CVantoraDoc& doc = newProject(1, 1);
    // What Mirelda's Copy leaves: the text of its data sets on the clipboard and the
    // data sets themselves in the drag-and-drop file of the shared data folder.
    QList<QMeasCtrlData> sets{vt::importtest::ctrlData(CMeasSetup::MODE_SURFACE, 1, 70.0, 1),
                              vt::importtest::ctrlData(CMeasSetup::MODE_SURFACE, 1, 72.0, 2)};
    QString text;
    for (const QMeasCtrlData& d : sets)
        text += d.ExportText(QStringLiteral("\t"));
    const QString path = QDir(app().m_sDataDir).filePath(QString::fromLatin1(CMeasListFile::kDragDropFileName));
    QDir().mkpath(app().m_sDataDir);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(vt::importtest::ctrlListBytes(sets, false));
    file.close();
    QApplication::clipboard()->setText(text);

    select(at(doc, {"Measurement data", "Surface data"}));
    ASSERT_TRUE(enabled(ID_EDIT_PASTE));
    ASSERT_TRUE(run(ID_EDIT_PASTE));
    EXPECT_EQ(count(doc, CVantoraDoc::LIST_SURFACE), 2);
    EXPECT_TRUE(m_prompt->Texts().isEmpty()) << m_prompt->Texts().join(QStringLiteral(" | ")).toStdString();
    // Files from outside are taken on the tree as well.
    EXPECT_TRUE(tree().viewport()->acceptDrops());
}

} // namespace
} // namespace vt::programtest
