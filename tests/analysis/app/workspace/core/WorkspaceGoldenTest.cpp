// A project file that the program saved before the workspace had a class of its own
// (data/golden.vqa and its member, written by an unattended job) opens, and is saved
// again byte for byte: the index's class record "CVantoraApp" (schema 1) and the member.
#include "tests/analysis/app/workspace/core/WorkspaceFixture.h"

#include <QDir>
#include <QFileInfo>

#include <iterator>
#include <vector>

#include "analysis/app/workspace/core/CProjectIndex.h"

namespace vt::workspacetest {
namespace {

const QString kGoldenDir = QStringLiteral(VT_SOURCE_DIR "/tests/analysis/app/workspace/core/data");
const QString kGolden = QStringLiteral("golden.vqa");

class WorkspaceGoldenTest : public WorkspaceTest {
protected:
    // The golden files copied into folder of the temporary folder; the index's path.
    QString copyGolden(const QString& folder)
    {
        EXPECT_TRUE(QDir().mkpath(Path(folder)));
        for (const QString& suffix : {QString(), QStringLiteral(".001")})
            EXPECT_TRUE(QFile::copy(kGoldenDir + QLatin1Char('/') + kGolden + suffix,
                                    Path(folder) + QLatin1Char('/') + kGolden + suffix));
        return Path(folder) + QLatin1Char('/') + kGolden;
    }
    static QByteArray golden(const QString& suffix) { return readAll(kGoldenDir + QLatin1Char('/') + kGolden + suffix); }

    // The lists' heads as the member stores them: their time is that of their last
    // recalculation, which the open repeats.
    static std::vector<CTime> storedHeadTimes(const QString& member)
    {
        std::vector<CTime> times;
        const std::unique_ptr<CVantoraDoc> stored = CVantoraDoc::OpenMember(member);
        for (int id : kLists)
            times.push_back(stored->GetList(id)->IsEmpty() ? CTime() : stored->GetList(id)->GetHead().m_Time);
        return times;
    }
    // The open project with the stored heads' times: the content of the golden file.
    void restoreHeadTimes(const std::vector<CTime>& times)
    {
        CVantoraDoc& doc = *projects().first();
        for (size_t i = 0; i < std::size(kLists); ++i)
            if (!doc.GetList(kLists[i])->IsEmpty())
                doc.GetList(kLists[i])->GetHead().m_Time = times[i];
    }

    static constexpr int kLists[] = {CVantoraDoc::LIST_SURFACE, CVantoraDoc::LIST_RSS, CVantoraDoc::LIST_BACKGROUND,
                                     CVantoraDoc::LIST_WORKSTATION, CVantoraDoc::LIST_REVERB};
};

TEST_F(WorkspaceGoldenTest, TheIndexIsTheSameBytes)
{
    const QByteArray bytes = golden(QString());
    ASSERT_FALSE(bytes.isEmpty());
    const CProjectIndex index = CProjectIndex::FromBytes(bytes, kGolden);
    EXPECT_EQ(index.m_aSuffixes, QStringList{QStringLiteral(".001")});
    EXPECT_EQ(index.m_sTitle, kGolden);
    EXPECT_EQ(index.ToBytes().toHex(' '), bytes.toHex(' '));
    EXPECT_STREQ(CProjectIndex::classCVantoraApp.m_lpszClassName, "CVantoraApp");
    EXPECT_EQ(CProjectIndex::classCVantoraApp.schema(), 1);
}

TEST_F(WorkspaceGoldenTest, OpenedAndSavedElsewhereItIsTheSameBytes)
{
    const QString source = copyGolden(QStringLiteral("source"));
    const std::vector<CTime> times = storedHeadTimes(source + QStringLiteral(".001"));
    ASSERT_EQ(m_ws->Open(source), CWorkspace::openDone);
    ASSERT_EQ(projects().size(), 1);
    EXPECT_EQ(projects().first()->m_ReportInfo.m_nStandard, 1);
    EXPECT_EQ(m_ws->Title(), kGolden);
    EXPECT_TRUE(m_prompt->Shown().isEmpty());
    restoreHeadTimes(times);

    // Save As under the same name in another folder: the title stays the file's name.
    ASSERT_TRUE(QDir().mkpath(Path(QStringLiteral("saved"))));
    const QString saved = Path(QStringLiteral("saved/")) + kGolden;
    m_dialogs.m_answers << saved;
    ASSERT_TRUE(m_ws->SaveAs());
    EXPECT_EQ(readAll(saved).toHex(' '), golden(QString()).toHex(' '));
    EXPECT_TRUE(readAll(saved + QStringLiteral(".001")) == golden(QStringLiteral(".001"))) << "the member's bytes";

    // File > Save over the opened file rewrites the same bytes.
    ASSERT_EQ(m_ws->Open(source), CWorkspace::openDone);
    restoreHeadTimes(times);
    ASSERT_TRUE(m_ws->Save());
    EXPECT_EQ(readAll(source).toHex(' '), golden(QString()).toHex(' '));
    EXPECT_TRUE(readAll(source + QStringLiteral(".001")) == golden(QStringLiteral(".001"))) << "the member's bytes";
    EXPECT_TRUE(m_prompt->Shown().isEmpty());
}

} // namespace
} // namespace vt::workspacetest
