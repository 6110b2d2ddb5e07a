// The project file in the program as its user opens and saves it: a file that the
// program saved before the workspace had a class of its own opens through File > Open
// and File > Save As writes it again byte for byte.
#include "tests/analysis/app/ProgramFixture.h"

#include "tests/analysis/app/workspace/core/GoldenProjectFile.h"

namespace vt::programtest {
namespace {

using vt::workspacetest::GoldenProjectFile;

class ProjectFileRoadTest : public ProgramTest {};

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

} // namespace
} // namespace vt::programtest
