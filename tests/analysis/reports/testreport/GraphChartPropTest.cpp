// The chart property binding: what a property passes to its getter and setter, how
// indices are kept, and that read-only and unbound properties call nothing.
#include <gtest/gtest.h>

#include <QList>
#include <QVariant>

#include "analysis/reports/testreport/CChartGraph.h"
#include "analysis/reports/testreport/CChartIndexedProp.h"
#include "analysis/reports/testreport/CChartIndexedProp2.h"
#include "analysis/reports/testreport/CChartProp.h"

namespace {

// One entry per call that reaches a fake, kept in call order. A getter call leaves value as an
// invalid QVariant, because nothing is passed in.
struct Call {
    bool set;
    HCHART handle;
    CChartIndex index;
    QVariant value;
};
QList<Call> g_calls;
// What fakeGet returns whatever the index. SetUp makes it invalid again, so a test that reads
// through fakeGet sets it first.
QVariant g_answer;

QVariant fakeGet(HCHART h, const CChartIndex& index)
{
    g_calls.append({false, h, index, {}});
    return g_answer;
}

void fakeSet(HCHART h, const CChartIndex& index, const QVariant& value) { g_calls.append({true, h, index, value}); }

// The fakes are plain functions and can reach no fixture member, so their log and answer are
// globals. SetUp clears both, or one test would count the calls of the one before.
class GraphChartProp : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_calls.clear();
        g_answer = QVariant();
    }
    // A made-up address, which the fakes record and the tests compare but nobody dereferences. The
    // properties are bound to the address of this member, not to its value.
    HCHART m_handle = reinterpret_cast<HCHART>(0x1234);
};

} // namespace

TEST_F(GraphChartProp, PassesTheHandleTheIndicesAndTheTypedValue)
{
    CChartProp plain;
    plain.Bind(&m_handle, &fakeGet, &fakeSet);
    // A setter hands back the value it was given, whatever the bound function does with it.
    EXPECT_EQ(plain.SetDouble(-998.0), -998.0);
    CChartIndexedProp one;
    one.Bind1(&m_handle, &fakeGet, &fakeSet);
    EXPECT_EQ(one[4].SetInt(90), 90);
    CChartIndexedProp2 two;
    two.Bind2(&m_handle, &fakeGet, &fakeSet);
    EXPECT_EQ(two[1][17].SetString("  "), QStringLiteral("  "));

    // Fatal on purpose: the checks below index entries 0 to 2.
    ASSERT_EQ(g_calls.size(), 3);
    for (const Call& c : g_calls) {
        EXPECT_TRUE(c.set);
        EXPECT_EQ(c.handle, m_handle);
    }
    EXPECT_EQ(g_calls[0].index.nCount, 0);
    EXPECT_EQ(g_calls[0].value.typeId(), QMetaType::Double);
    EXPECT_EQ(g_calls[1].index.nCount, 1);
    EXPECT_EQ(g_calls[1].index.i, 4u);
    EXPECT_EQ(g_calls[1].value.typeId(), QMetaType::Int);
    EXPECT_EQ(g_calls[2].index.nCount, 2);
    EXPECT_EQ(g_calls[2].index.i, 1u);
    EXPECT_EQ(g_calls[2].index.j, 17u);
    EXPECT_EQ(g_calls[2].value.toString(), QStringLiteral("  "));

    // The handle is read at each call, so a chart created later is addressed.
    HCHART later = reinterpret_cast<HCHART>(0x5678);
    m_handle = later;
    g_answer = 42;
    EXPECT_EQ(plain.GetInt(), 42);
    EXPECT_EQ(g_calls.last().handle, later);
}

TEST_F(GraphChartProp, IndicesKeepTheirLow16BitsAndRaiseTheCounts)
{
    CChartIndexedProp one;
    one.Bind1(&m_handle, &fakeGet, &fakeSet);
    // 70000 is 65536 + 4464, so the setter sees index 4464.
    one[70000].SetInt(1);
    EXPECT_EQ(g_calls.last().index.i, 70000u % 65536u);
    // Subscripting with a smaller index must not lower the count: it stays at 4464 + 1 = 4465.
    one[3];
    EXPECT_EQ(one.GetCount(), 70000u % 65536u + 1);

    CChartIndexedProp2 two;
    two.Bind2(&m_handle, &fakeGet, &fakeSet);
    // Both indices are cut separately: 65538 becomes 2 and 70000 becomes 4464. The first count is
    // then 2 + 1 = 3.
    two[65536 + 2][70000].SetDouble(1.5);
    EXPECT_EQ(g_calls.last().index.i, 2u);
    EXPECT_EQ(g_calls.last().index.j, 4464u);
    EXPECT_EQ(two.GetFirstCount(), 3u);
}

TEST_F(GraphChartProp, ReadOnlyAndUnboundPropertiesCallNothing)
{
    CChartGraph graph;
    // Differs from the 0.0 of an unanswered read, so a result shows whether fakeGet was reached.
    g_answer = 1.0;
    // m_PlotMetrics reads through the chart's getter, and there is no setter.
    EXPECT_TRUE(graph.m_PlotMetrics.IsReadable());
    EXPECT_FALSE(graph.m_PlotMetrics.IsWritable());
    EXPECT_EQ(graph.m_PlotMetrics[5].SetDouble(12.5), 12.5);
    EXPECT_EQ(graph.m_PlotMetrics[5].GetDouble(), 0.0); // no chart yet

    CChartIndexedProp metrics;
    metrics.Bind1(&m_handle, &fakeGet, nullptr);
    // With a null setter the value still comes back, but no call is logged. The read after it does
    // reach the getter and leaves the single entry.
    EXPECT_EQ(metrics[6].SetDouble(3.0), 3.0);
    EXPECT_TRUE(g_calls.isEmpty());
    EXPECT_EQ(metrics[6].GetDouble(), 1.0);
    ASSERT_EQ(g_calls.size(), 1);
    EXPECT_EQ(g_calls[0].index.i, 6u);

    g_calls.clear();
    CChartProp unbound;
    EXPECT_EQ(unbound.GetInt(), 0);
    EXPECT_EQ(unbound.GetDouble(), 0.0);
    EXPECT_EQ(unbound.GetString(), QString());
    EXPECT_EQ(unbound.SetInt(5), 5);
    EXPECT_EQ(unbound.SetString("text"), QStringLiteral("text"));
    EXPECT_TRUE(g_calls.isEmpty());
}

TEST_F(GraphChartProp, CreateReportsWhetherTheChartExists)
{
    CChartGraph graph;
    // The width is 0. A failed Create leaves the handle null, and the properties then behave as if
    // unbound.
    EXPECT_FALSE(graph.Create(0, 0, QRect(10, 10, 0, 100), nullptr, 1003));
    EXPECT_EQ(graph.GetHandle(), nullptr);
    graph.m_NumPoints.SetInt(7); // goes nowhere, harmlessly
    EXPECT_EQ(graph.m_NumPoints.GetInt(), 0);

    ASSERT_TRUE(graph.Create(0, 0, QRect(2000, 2000, 450, 493), nullptr, 1003));
    graph.m_NumPoints.SetInt(7);
    EXPECT_EQ(graph.m_NumPoints.GetInt(), 7);
    graph.m_Data[0][3].SetDouble(71.3);
    EXPECT_EQ(graph.m_Data[0][3].GetDouble(), 71.3);
    // Entry 0 gives back the 7 points set above, as a double.
    EXPECT_EQ(graph.m_PlotMetrics[0].GetDouble(), 7.0);
    // Texts are drawn only while the chart draws its annotation.
    EXPECT_FALSE(graph.DrawText(10, 10, 3, 20, 0, QStringLiteral("x")));
}
