// The workspace's Copy, Paste and drops in Vantora as its user starts it: the program
// installs them on the tree, and they carry projects and Mirelda's data sets.
#include <QAction>
#include <QClipboard>
#include <QKeyEvent>
#include <QDir>

#include "analysis/reports/ViewCommands.h"
#include "platform/framework/archive/CArchive.h"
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

TEST_F(ProgramTransferTest, PasteIsGreyedOnTheRootAndACopiedProjectGoesIntoAnotherProject)
{
    ASSERT_NE(frame().m_wndTreeBar->GetTransfer(), nullptr);
    app().ReportInfo().m_nShape = SurfaceShape::Hemisphere1; // hemisphere, r = 2 m
    app().ReportInfo().m_dRadius = 2.0;
    app().ReportInfo().CalcSurfaceArea();
    CVantoraDoc& source = newProject(1, 2);
    for (int i = 0; i < 10; ++i) {
        source.AddMeasurement(levelSet(CMeasSetup::MODE_SURFACE, 80.0 + i * 0.3), false);
        source.AddMeasurement(levelSet(CMeasSetup::MODE_BACKGROUND, 45.0 + i * 0.1), false);
    }
    source.m_ReportInfo.m_sClient = QStringLiteral("Pump works");
    source.Recalc(CVantoraDoc::HINT_ALL);
    ASSERT_TRUE(HasValue(source.m_Calc.m_dLWA));
    CVantoraDoc& target = newProject(1, 2);
    QAction* paste = frame().GetAction(ID_EDIT_PASTE);
    ASSERT_NE(paste, nullptr);
    ASSERT_TRUE(paste->shortcuts().contains(QKeySequence(Qt::CTRL | Qt::Key_V)));

    // Whatever was copied, the root takes nothing: the menu item is greyed, so Ctrl+V
    // does nothing, and neither does a key press on the tree.
    const struct {
        const char* what;
        QTreeWidgetItem* copied;
    } cases[] = {
        {"project", node(source.m_hProjectItem)},
        {"surface data", at(source, {"Measurement data", "Surface data"})},
        {"project again", node(source.m_hProjectItem)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        select(c.copied);
        ASSERT_TRUE(run(ID_EDIT_COPY));
        select(tree().topLevelItem(0));
        EXPECT_FALSE(enabled(ID_EDIT_PASTE));
        frame().UpdateCommandUI();
        EXPECT_FALSE(paste->isEnabled());
        paste->trigger();
        QKeyEvent press(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier);
        QApplication::sendEvent(&tree(), &press);
        QApplication::processEvents();
        EXPECT_EQ(app().GetProjects().size(), 2);
        EXPECT_EQ(count(target, CVantoraDoc::LIST_SURFACE), 0);
        EXPECT_TRUE(m_prompt->Texts().isEmpty()) << m_prompt->Texts().join(QStringLiteral(" | ")).toStdString();
    }

    // Onto the other project's node the copied project brings its description and its
    // measurements, and the same results.
    EXPECT_TRUE(QApplication::clipboard()->text().contains(QStringLiteral("\r\nProject Description\r\n")));
    select(node(target.m_hProjectItem));
    frame().UpdateCommandUI();
    EXPECT_TRUE(paste->isEnabled());
    paste->trigger();
    QApplication::processEvents();
    ASSERT_EQ(app().GetProjects().size(), 2);
    EXPECT_EQ(target.m_ReportInfo.m_sClient, QStringLiteral("Pump works"));
    EXPECT_EQ(count(target, CVantoraDoc::LIST_SURFACE), 10);
    EXPECT_EQ(count(target, CVantoraDoc::LIST_BACKGROUND), 10);
    EXPECT_DOUBLE_EQ(target.m_Calc.m_dLWA, source.m_Calc.m_dLWA);
    for (int band = 20; band <= 40; ++band)
        EXPECT_DOUBLE_EQ(target.m_Calc.m_LW.GetSpecLine(band), source.m_Calc.m_LW.GetSpecLine(band)) << band;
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
    const QString path = QDir(app().StartDataDir()).filePath(QString::fromLatin1(CMeasListFile::kDragDropFileName));
    QDir().mkpath(app().StartDataDir());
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
