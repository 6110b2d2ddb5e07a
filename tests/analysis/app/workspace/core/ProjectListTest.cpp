// The open projects and their frames: each project gets its frame from the factory the
// list is handed when it joins, and loses it when it is closed; without a factory the
// projects have none, as in a workspace without windows.
#include "tests/analysis/app/workspace/core/WorkspaceFixture.h"

#include "analysis/app/workspace/core/CProjectList.h"

namespace vt::workspacetest {
namespace {

// Frames that write into a log when they are made and when they go.
class LoggingFrames : public IProjectFrameFactory {
public:
    class Frame : public IProjectFrame {
    public:
        Frame(QStringList& log, int nProjectNo) : m_log(log), m_nProjectNo(nProjectNo) {}
        ~Frame() override { m_log.append(QStringLiteral("gone %1").arg(m_nProjectNo)); }

    private:
        QStringList& m_log;
        int m_nProjectNo;
    };

    std::unique_ptr<IProjectFrame> CreateFrame(CVantoraDoc& doc) override
    {
        m_log.append(QStringLiteral("made %1").arg(doc.m_nProjectNo));
        return std::make_unique<Frame>(m_log, doc.m_nProjectNo);
    }

    QStringList m_log;
};

class ProjectListTest : public WorkspaceTest {};

TEST_F(ProjectListTest, EachProjectHasItsFrameFromTheFactoryUntilItIsClosed)
{
    LoggingFrames frames;
    {
        CProjectList list(&frames);
        CVantoraDoc* first = list.Add(std::make_unique<CVantoraDoc>());
        CVantoraDoc* second = list.Add(std::make_unique<CVantoraDoc>());
        EXPECT_EQ(frames.m_log, (QStringList{QStringLiteral("made 1"), QStringLiteral("made 2")}));
        EXPECT_EQ(list.Documents(), (QList<CVantoraDoc*>{first, second}));

        EXPECT_TRUE(list.Close(first));
        EXPECT_EQ(frames.m_log.last(), QStringLiteral("gone 1"));
        EXPECT_FALSE(list.Close(first)) << "no longer in the list";
        EXPECT_EQ(list.Documents(), QList<CVantoraDoc*>{second});
    }
    EXPECT_EQ(frames.m_log.last(), QStringLiteral("gone 2")) << "the list's end closes the rest";
    EXPECT_EQ(frames.m_log.size(), 4);
}

TEST_F(ProjectListTest, WithoutAFactoryProjectsJoinWithoutAFrame)
{
    CProjectList list;
    EXPECT_EQ(list.Add(nullptr), nullptr);
    CVantoraDoc* doc = list.Add(std::make_unique<CVantoraDoc>());
    ASSERT_NE(doc, nullptr);
    EXPECT_TRUE(list.Contains(doc));
    EXPECT_EQ(list.FindNumber(doc->m_nProjectNo), doc);
    list.CloseAll();
    EXPECT_TRUE(list.IsEmpty());
}

} // namespace
} // namespace vt::workspacetest
