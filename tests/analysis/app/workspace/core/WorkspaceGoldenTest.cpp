// A project file that the program saved before the workspace had a class of its own
// opens, and is saved again byte for byte: the index with its class record "CVantoraApp"
// (schema 1) and the member.
#include "tests/analysis/app/workspace/core/WorkspaceFixture.h"

#include "analysis/app/workspace/core/CProjectIndex.h"
#include "tests/analysis/app/workspace/core/GoldenProjectFile.h"

namespace vt::workspacetest {
namespace {

class WorkspaceGoldenTest : public WorkspaceTest {};

TEST_F(WorkspaceGoldenTest, TheIndexIsTheSameBytes)
{
    const QByteArray bytes = GoldenProjectFile::Bytes(QString());
    ASSERT_FALSE(bytes.isEmpty());
    const QString name = QString::fromLatin1(GoldenProjectFile::kName);
    const CProjectIndex index = CProjectIndex::FromBytes(bytes, name);
    EXPECT_EQ(index.m_aSuffixes, QStringList{QStringLiteral(".001")});
    EXPECT_EQ(index.m_sTitle, name);
    EXPECT_EQ(index.ToBytes().toHex(' '), bytes.toHex(' '));
    EXPECT_STREQ(CProjectIndex::classCVantoraApp.m_lpszClassName, "CVantoraApp");
    EXPECT_EQ(CProjectIndex::classCVantoraApp.schema(), 1);
}

TEST_F(WorkspaceGoldenTest, OpenedAndSavedElsewhereItIsTheSameBytes)
{
    const GoldenProjectFile golden;
    const QString source = GoldenProjectFile::CopyTo(Path(QStringLiteral("source")));
    ASSERT_FALSE(source.isEmpty());
    ASSERT_EQ(m_ws->Open(source), CWorkspace::openDone);
    ASSERT_EQ(projects().size(), 1);
    EXPECT_EQ(StoredOf(projects().first()->m_ReportInfo.m_nStandard), 1);
    EXPECT_EQ(m_ws->Title(), QString::fromLatin1(GoldenProjectFile::kName));
    EXPECT_TRUE(m_prompt->Shown().isEmpty());
    golden.RestoreHeadTimes(*projects().first());

    // Save As under the same name in another folder: the title stays the file's name.
    ASSERT_TRUE(QDir().mkpath(Path(QStringLiteral("saved"))));
    const QString saved = Path(QStringLiteral("saved/")) + QLatin1String(GoldenProjectFile::kName);
    m_dialogs.m_answers << saved;
    ASSERT_TRUE(m_ws->SaveAs());
    EXPECT_EQ(readAll(saved).toHex(' '), GoldenProjectFile::Bytes(QString()).toHex(' '));
    EXPECT_TRUE(readAll(saved + QStringLiteral(".001")) == GoldenProjectFile::Bytes(QStringLiteral(".001")))
        << "the member's bytes";

    // File > Save over the opened file rewrites the same bytes.
    ASSERT_EQ(m_ws->Open(source), CWorkspace::openDone);
    golden.RestoreHeadTimes(*projects().first());
    ASSERT_TRUE(m_ws->Save());
    EXPECT_EQ(readAll(source).toHex(' '), GoldenProjectFile::Bytes(QString()).toHex(' '));
    EXPECT_TRUE(readAll(source + QStringLiteral(".001")) == GoldenProjectFile::Bytes(QStringLiteral(".001")))
        << "the member's bytes";
    EXPECT_TRUE(m_prompt->Shown().isEmpty());
}

} // namespace
} // namespace vt::workspacetest
