// What the workspace tree reaches of the shell in Vantora as its user starts it: the
// program's assembly gives the tree the import's file dialog and the closing of a
// deleted project's windows.
#include <QTest>

#include "analysis/app/workspace/IWorkspaceShell.h"
#include "tests/analysis/app/ImportFixture.h"
#include "tests/analysis/app/ProgramFixture.h"

namespace vt::programtest {
namespace {

class ProgramTreeShellTest : public ProgramTest {};

TEST_F(ProgramTreeShellTest, TheTreeImportsChosenFilesAndADeletedProjectTakesItsWindows)
{
    ASSERT_NE(frame().m_wndTreeBar->GetShell(), nullptr);
    CVantoraDoc& doc = newProject(1, 1);
    const QString file = Path(QStringLiteral("Pump.qzk"));
    QString error;
    ASSERT_TRUE(vt::importtest::levelRecFile({1}).Save(file, &error)) << error.toStdString();

    // Import... on the surface table asks for the files and reads the one chosen.
    select(at(doc, {"Measurement data", "Surface data"}));
    const int before = vt::importtest::measurementCount(doc);
    m_dialogs.m_answers << file;
    ASSERT_TRUE(run(ID_FILE_IMPORT));
    ASSERT_EQ(m_dialogs.m_requests.size(), 1);
    EXPECT_EQ(m_dialogs.m_requests[0].m_sTitle, QStringLiteral("Import Measurement Data"));
    EXPECT_EQ(vt::importtest::measurementCount(doc), before + 1);

    // Del on the project, answered Yes, closes its windows before the project goes.
    open(doc, CVantoraDoc::VIEW_RESULT);
    ASSERT_EQ(windowsOf(doc).size(), 1);
    m_prompt->QueueAnswer(IDYES);
    select(node(doc.m_hProjectItem));
    QTest::keyClick(&tree(), Qt::Key_Delete);
    QApplication::processEvents();
    EXPECT_TRUE(app().GetProjects().isEmpty());
    EXPECT_TRUE(frame().GetMdiArea()->subWindowList().isEmpty());
}

} // namespace
} // namespace vt::programtest
