// Background-noise correction K1 per measurement pair (ISO 3743-1:1994, ISO 3741,
// ISO 3747) and the pairing of two lists it is built on.
#include <gtest/gtest.h>

#include "analysis/model/calc/PairedK1.h"
#include "tests/analysis/model/VantoraDocFixture.h"

// A namespace of its own: the test files of one executable compile in batches.
namespace paired_k1_test {

using namespace vt::doctest;

namespace {

constexpr int kSource = 7; // measurement modes
constexpr int kRss = 8;
constexpr int kBackground = 5;

using Step = int (CCalc::*)();

struct StepOf {
    const char* name;
    Step step;
    int mode;          // measurement mode of the measured list
    bool bRss;         // writes m_K1Rss / m_aK1Rss
};

const StepOf k3743Source{"CalcK1_3743_1_1994", &CCalc::CalcK1_3743_1_1994, kSource, false};
const StepOf k3743Rss{"CalcK1Rss_3743_1_1994", &CCalc::CalcK1Rss_3743_1_1994, kRss, true};
const StepOf k3741Source{"CalcK1_3741", &CCalc::CalcK1_3741, kSource, false};
const StepOf k3741Rss{"CalcK1Rss_3741", &CCalc::CalcK1Rss_3741, kRss, true};
const StepOf k3747Source{"CalcK1_3747", &CCalc::CalcK1_3747, kSource, false};
const StepOf k3747Rss{"CalcK1Rss_3747", &CCalc::CalcK1Rss_3747, kRss, true};

int standardOf(const StepOf& s)
{
    if (s.step == k3741Source.step || s.step == k3741Rss.step)
        return 4;
    if (s.step == k3747Source.step || s.step == k3747Rss.step)
        return 9;
    return 7;
}

class PairedK1Test : public DocTest {
protected:
    // A project of the step's standard over the whole scale, reference-source method.
    CVantoraDoc& project(const StepOf& s, int nFilter = 0)
    {
        CVantoraDoc& doc = newProject(standardOf(s), nFilter);
        doc.m_ReportInfo.m_nLowerFreq = nFilter == 0 ? 13 : 5;
        doc.m_ReportInfo.m_nUpperFreq = nFilter == 0 ? 43 : 14;
        doc.m_ReportInfo.m_nEnvCorrType = EnvCorrMethod::ReferenceSource;
        return doc;
    }
    static void add(CVantoraDoc& doc, int nMode, double dLevel, const QMap<int, double>& bands = {},
                    bool bExcluded = false)
    {
        QPowerData d = levelSet(nMode, dLevel, bands, doc.GetFilter());
        if (bExcluded)
            d.m_Spectrum.SetStatus(QSpectrum::STATUS_EXCLUDED);
        ASSERT_EQ(doc.AddMeasurement(d, false), 0);
    }
    // Rebuilds the heads, then runs the one step.
    static int run(CVantoraDoc& doc, const StepOf& s)
    {
        for (int id : {122, 123, 125})
            doc.Average(doc.GetList(id));
        doc.m_Calc.m_pDoc = &doc;
        return (doc.m_Calc.*s.step)();
    }
    static const QSpectrum& finalK1(const CVantoraDoc& doc, const StepOf& s)
    {
        return s.bRss ? doc.m_Calc.m_K1Rss : doc.m_Calc.m_K1;
    }
    static const QList<QSpectrum>& pairK1(const CVantoraDoc& doc, const StepOf& s)
    {
        return s.bRss ? doc.m_Calc.m_aK1Rss : doc.m_Calc.m_aK1;
    }
};

// --- Pairing ---

TEST_F(PairedK1Test, PairsTakeTheKthMeasurementAfterEachHead)
{
    CVantoraDoc& doc = project(k3743Source);
    add(doc, kSource, 80.0);
    add(doc, kSource, 81.0, {}, true); // excluded: still a pair
    add(doc, kBackground, 60.0);
    add(doc, kBackground, 61.0);

    const auto pairs = PairedK1::Pairs(doc, 122, 125);
    ASSERT_TRUE(pairs.has_value());
    ASSERT_EQ(pairs->size(), 2);
    for (int k = 0; k < 2; ++k) {
        EXPECT_EQ((*pairs)[k].k, k);
        EXPECT_EQ((*pairs)[k].pFirst->m_Spectrum.GetSpecLine(30), 80.0 + k);
        EXPECT_EQ((*pairs)[k].pSecond->m_Spectrum.GetSpecLine(30), 60.0 + k);
    }
    // Heads only: the lists pair, with no pair.
    CVantoraDoc& empty = project(k3743Source);
    const auto none = PairedK1::Pairs(empty, 122, 125);
    ASSERT_TRUE(none.has_value());
    EXPECT_TRUE(none->isEmpty());
}

TEST_F(PairedK1Test, ListsOfDifferentLengthsOrWithoutHeadsDoNotPair)
{
    CVantoraDoc& doc = project(k3743Source);
    add(doc, kSource, 80.0);
    add(doc, kSource, 80.0);
    add(doc, kBackground, 60.0);
    EXPECT_FALSE(PairedK1::ListsPair(doc, 122, 125));
    EXPECT_FALSE(PairedK1::Pairs(doc, 122, 125).has_value());

    doc.m_lstSurface.RemoveAll();
    doc.m_lstBackground.RemoveAll();
    EXPECT_FALSE(PairedK1::ListsPair(doc, 122, 125)); // equal counts, but no heads
    EXPECT_FALSE(PairedK1::ListsPair(doc, 122, 999)); // no such list
}

// --- Band rule of each variant ---

enum class Rule { Iso3743, Iso3741 };

struct BandCase {
    const char* name;
    Rule rule;
    int filter;
    int band;
    double dL;
    double k1;         // of the pair, and of the project with one pair
    BYTE status;       // of the pair
    BYTE finalStatus;  // of the project's K1
};

void PrintTo(const BandCase& c, std::ostream* os) { *os << c.name; }

class PairedK1BandRule : public PairedK1Test, public ::testing::WithParamInterface<BandCase> {};

TEST_P(PairedK1BandRule, PairAndProjectK1AtTheBounds)
{
    const BandCase& c = GetParam();
    const QList<StepOf> steps = c.rule == Rule::Iso3741
        ? QList<StepOf>{k3741Source, k3741Rss}
        : QList<StepOf>{k3743Source, k3743Rss, k3747Source, k3747Rss};
    for (const StepOf& s : steps) {
        SCOPED_TRACE(s.name);
        CVantoraDoc& doc = project(s, c.filter);
        add(doc, s.mode, 80.0);
        add(doc, kBackground, 80.0 - c.dL);
        ASSERT_EQ(run(doc, s), 0);

        ASSERT_EQ(pairK1(doc, s).size(), 1);
        const QSpectrum& pair = pairK1(doc, s)[0];
        EXPECT_DOUBLE_EQ(pair.GetSpecLine(c.band), c.k1);
        EXPECT_EQ(pair.GetMeasStatus(c.band), c.status);
        const QSpectrum& k1 = finalK1(doc, s);
        EXPECT_DOUBLE_EQ(k1.GetSpecLine(c.band), c.k1);
        EXPECT_EQ(k1.GetMeasStatus(c.band), c.finalStatus);
        EXPECT_EQ(k1.GetFilter(), c.filter);
    }
}

constexpr BYTE kLimit = 2, kCorr = 16, kNone = 1;

INSTANTIATE_TEST_SUITE_P(Bounds, PairedK1BandRule, ::testing::Values(
    // ISO 3743-1:1994 and ISO 3747: 6 dB / 1.3 dB, K1 = 0 above 15 dB.
    BandCase{"iso3743_dL6_0_computed", Rule::Iso3743, 0, 30, 6.0, 1.3, kCorr, kLimit},
    BandCase{"iso3743_dL5_99_limit", Rule::Iso3743, 0, 30, 5.99, 1.3, kLimit, kLimit},
    BandCase{"iso3743_dL10_computed", Rule::Iso3743, 0, 30, 10.0, 0.5, kCorr, kCorr},
    BandCase{"iso3743_dL15_0_computed", Rule::Iso3743, 0, 30, 15.0, 0.1, kCorr, kCorr},
    BandCase{"iso3743_dL15_01_none", Rule::Iso3743, 0, 30, 15.01, 0.0, 0, kNone},
    BandCase{"iso3743_dL20_none", Rule::Iso3743, 0, 20, 20.0, 0.0, 0, kNone},
    // ISO 3741, 1 kHz: 10 dB / 0.5 dB; K1 = 0 already at 15 dB.
    BandCase{"iso3741_1k_dL9_99_limit", Rule::Iso3741, 0, 30, 9.99, 0.5, kLimit, kLimit},
    BandCase{"iso3741_1k_dL10_computed", Rule::Iso3741, 0, 30, 10.0, 0.5, kCorr, kLimit},
    BandCase{"iso3741_1k_dL12_computed", Rule::Iso3741, 0, 30, 12.0, 0.3, kCorr, kCorr},
    BandCase{"iso3741_1k_dL14_99_computed", Rule::Iso3741, 0, 30, 14.99, 0.1, kCorr, kCorr},
    BandCase{"iso3741_1k_dL15_0_none", Rule::Iso3741, 0, 30, 15.0, 0.0, 0, kNone},
    BandCase{"iso3741_1k_dL20_none", Rule::Iso3741, 0, 30, 20.0, 0.0, 0, kNone},
    // ISO 3741, 100 Hz: 6 dB / 1.3 dB.
    BandCase{"iso3741_100_dL9_99_computed", Rule::Iso3741, 0, 20, 9.99, 0.5, kCorr, kCorr},
    BandCase{"iso3741_100_dL6_0_computed", Rule::Iso3741, 0, 20, 6.0, 1.3, kCorr, kLimit},
    BandCase{"iso3741_100_dL5_99_limit", Rule::Iso3741, 0, 20, 5.99, 1.3, kLimit, kLimit},
    BandCase{"iso3741_100_dL15_0_none", Rule::Iso3741, 0, 20, 15.0, 0.0, 0, kNone},
    // The 1/3-octave split: 250 Hz and 5 kHz inside, 200 Hz and 6.3 kHz outside.
    BandCase{"iso3741_third_250", Rule::Iso3741, 0, 24, 9.99, 0.5, kLimit, kLimit},
    BandCase{"iso3741_third_5k", Rule::Iso3741, 0, 37, 9.99, 0.5, kLimit, kLimit},
    BandCase{"iso3741_third_200", Rule::Iso3741, 0, 23, 9.99, 0.5, kCorr, kCorr},
    BandCase{"iso3741_third_6k3", Rule::Iso3741, 0, 38, 9.99, 0.5, kCorr, kCorr},
    // The octave split: 250 Hz and 4 kHz inside, 125 Hz and 8 kHz outside.
    BandCase{"iso3741_octave_250", Rule::Iso3741, 1, 8, 9.99, 0.5, kLimit, kLimit},
    BandCase{"iso3741_octave_4k", Rule::Iso3741, 1, 12, 9.99, 0.5, kLimit, kLimit},
    BandCase{"iso3741_octave_125", Rule::Iso3741, 1, 7, 9.99, 0.5, kCorr, kCorr},
    BandCase{"iso3741_octave_8k", Rule::Iso3741, 1, 13, 9.99, 0.5, kCorr, kCorr},
    BandCase{"iso3741_octave_8k_limit", Rule::Iso3741, 1, 13, 5.99, 1.3, kLimit, kLimit},
    BandCase{"iso3743_octave_1k", Rule::Iso3743, 1, 10, 6.0, 1.3, kCorr, kLimit}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PairedK1Test, MissingLevelsGiveNoValue)
{
    for (const StepOf& s : {k3743Source, k3741Source, k3747Rss}) {
        SCOPED_TRACE(s.name);
        CVantoraDoc& doc = project(s);
        add(doc, s.mode, 80.0, {{25, NO_VALUE}});
        add(doc, kBackground, 60.0, {{26, NO_VALUE}});
        ASSERT_EQ(run(doc, s), 0);
        const QSpectrum& pair = pairK1(doc, s)[0];
        const QSpectrum& k1 = finalK1(doc, s);
        for (int b : {25, 26}) {
            EXPECT_EQ(pair.GetSpecLine(b), NO_VALUE) << b;
            EXPECT_EQ(pair.GetMeasStatus(b), 0) << b;
        }
        EXPECT_EQ(k1.GetSpecLine(25), NO_VALUE); // no "Average" there
        EXPECT_EQ(k1.GetMeasStatus(25), kNone);
        // No background: the level goes uncorrected into the mean, K1 0.
        EXPECT_EQ(k1.GetSpecLine(26), 0.0);
        EXPECT_EQ(k1.GetMeasStatus(26), kNone);
        // Bands outside the range hold nothing.
        EXPECT_FALSE(k1.HasValue(12));
        EXPECT_FALSE(pair.HasValue(12));
    }
}

// --- The project's K1 from several pairs ---

struct MeanCase {
    const char* name;
    StepOf step;
    double dK1;
    BYTE status;
};

void PrintTo(const MeanCase& c, std::ostream* os) { *os << c.name; }

class PairedK1Mean : public PairedK1Test, public ::testing::WithParamInterface<MeanCase> {};

// Source 80 and 80 dB over background 74 dB (K1 1.3, computed) and 60 dB (K1 0): the
// corrected mean of 78.7 and 80.0 dB is 79.4 dB, so K1 = 80.0 - 79.4 = 0.6 dB at 1 kHz.
// ISO 3741 limits the first pair there instead (dL 6 < 10: 0.5 dB): the mean of 79.5 and
// 80.0 dB is 79.8 dB, K1 = 0.2 dB.
TEST_P(PairedK1Mean, ProjectK1IsAverageLessTheCorrectedMean)
{
    const MeanCase& c = GetParam();
    CVantoraDoc& doc = project(c.step);
    add(doc, c.step.mode, 80.0);
    add(doc, c.step.mode, 80.0);
    add(doc, kBackground, 74.0);
    add(doc, kBackground, 60.0);
    ASSERT_EQ(run(doc, c.step), 0);
    ASSERT_EQ(pairK1(doc, c.step).size(), 2);
    const QSpectrum& k1 = finalK1(doc, c.step);
    EXPECT_DOUBLE_EQ(k1.GetSpecLine(30), c.dK1);
    EXPECT_EQ(k1.GetMeasStatus(30), c.status);
    EXPECT_EQ(k1.GetAvrCnt(30), 1);
}

INSTANTIATE_TEST_SUITE_P(Variants, PairedK1Mean, ::testing::Values(
    MeanCase{"iso3743", k3743Source, 0.6, kCorr},
    MeanCase{"iso3743_rss", k3743Rss, 0.6, kCorr},
    MeanCase{"iso3741", k3741Source, 0.2, kCorr},
    MeanCase{"iso3747", k3747Source, 0.6, kCorr}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PairedK1Test, Iso3747CarriesALimitMarkOfOnePairIntoTheProjectK1)
{
    for (const StepOf& s : {k3747Source, k3747Rss, k3743Source}) {
        SCOPED_TRACE(s.name);
        CVantoraDoc& doc = project(s);
        add(doc, s.mode, 80.0);
        add(doc, s.mode, 80.0);
        add(doc, kBackground, 74.01); // dL 5.99: 1.3 dB at the limit
        add(doc, kBackground, 60.0);
        ASSERT_EQ(run(doc, s), 0);
        ASSERT_EQ(pairK1(doc, s)[0].GetMeasStatus(30), kLimit);
        const QSpectrum& k1 = finalK1(doc, s);
        EXPECT_DOUBLE_EQ(k1.GetSpecLine(30), 0.6); // below the 1.3 dB limit itself
        EXPECT_EQ(k1.GetMeasStatus(30), s.step == k3743Source.step ? kCorr : kLimit);
    }
}

// Three source measurements, the second excluded: 80 dB over 60 (K1 0), 80 dB over 75
// (limit), 80 dB over 72 (K1 0.7), at 100 Hz. In 21 only the excluded one has a level.
TEST_F(PairedK1Test, ExcludedSourceMeasurement)
{
    struct Case {
        StepOf step;
        int nEntries;
    };
    for (const Case& c : {Case{k3743Source, 2}, Case{k3741Source, 2}, Case{k3747Source, 3},
                          Case{k3747Rss, 3}}) {
        const StepOf& s = c.step;
        SCOPED_TRACE(s.name);
        CVantoraDoc& doc = project(s);
        add(doc, s.mode, 80.0, {{21, NO_VALUE}});
        add(doc, s.mode, 80.0, {}, true);
        add(doc, s.mode, 80.0, {{21, NO_VALUE}});
        add(doc, kBackground, 60.0);
        add(doc, kBackground, 75.0);
        add(doc, kBackground, 72.0);
        ASSERT_EQ(run(doc, s), 0);

        const QList<QSpectrum>& pairs = pairK1(doc, s);
        ASSERT_EQ(pairs.size(), c.nEntries);
        const bool b3747 = c.nEntries == 3;
        // The included third measurement's entry is the last one either way.
        EXPECT_DOUBLE_EQ(pairs.back().GetSpecLine(20), 0.7);
        if (b3747) {
            EXPECT_EQ(pairs[1].GetMeasStatus(20), kLimit);
            EXPECT_EQ(pairs[1].GetMeasStatus(21), kLimit);
        }
        // Each measurement less its own K1: mean of 80.0 and 79.3 is 79.7 dB.
        const QSpectrum& k1 = finalK1(doc, s);
        EXPECT_DOUBLE_EQ(k1.GetSpecLine(20), 0.3);
        EXPECT_EQ(k1.GetMeasStatus(20), b3747 ? kLimit : kCorr);
        // No "Average" in 21: no value, and the excluded pair's mark does not reach it.
        EXPECT_EQ(k1.GetSpecLine(21), NO_VALUE);
        EXPECT_EQ(k1.GetMeasStatus(21), kNone);
    }
}

TEST_F(PairedK1Test, ListsThatDoNotPairLeaveTheK1Empty)
{
    for (const StepOf& s : {k3743Source, k3743Rss, k3741Source, k3741Rss, k3747Source, k3747Rss}) {
        SCOPED_TRACE(s.name);
        CVantoraDoc& doc = project(s);
        add(doc, s.mode, 80.0);
        add(doc, s.mode, 80.0);
        add(doc, kBackground, 60.0);
        add(doc, kBackground, 60.0);
        ASSERT_EQ(run(doc, s), 0);
        ASSERT_FALSE(pairK1(doc, s).isEmpty());

        add(doc, s.mode, 80.0); // three measurements, two backgrounds
        EXPECT_EQ(run(doc, s), -1);
        EXPECT_TRUE(finalK1(doc, s).IsEmpty());
        EXPECT_TRUE(pairK1(doc, s).isEmpty());

        doc.GetList(s.bRss ? 123 : 122)->RemoveAll();
        doc.m_lstBackground.RemoveAll();
        EXPECT_EQ(run(doc, s), -1); // no heads at all
        EXPECT_TRUE(finalK1(doc, s).IsEmpty());
    }
}

TEST_F(PairedK1Test, Iso3741ReferenceSourceK1OnlyWithTheReferenceSourceMethod)
{
    for (int nEnvCorrType : {1, 2}) {
        CVantoraDoc& doc = project(k3741Rss);
        add(doc, kRss, 80.0);
        add(doc, kBackground, 75.0);
        doc.m_ReportInfo.m_nEnvCorrType = EnvCorrMethod::FromStored(nEnvCorrType);
        QSpectrum before(QSpectrum::TYPE_LEVEL, 0);
        before.InsertData(30, 0.9);
        doc.m_Calc.m_K1Rss = before;
        doc.m_Calc.m_aK1Rss = {before};
        EXPECT_EQ(run(doc, k3741Rss), -1);
        EXPECT_DOUBLE_EQ(doc.m_Calc.m_K1Rss.GetSpecLine(30), 0.9);
        EXPECT_EQ(doc.m_Calc.m_aK1Rss.size(), 1);
    }
}

TEST_F(PairedK1Test, EmptyBandRangeGivesEmptySpectra)
{
    CVantoraDoc& doc = project(k3743Source);
    add(doc, kSource, 80.0);
    add(doc, kBackground, 70.0);
    doc.m_ReportInfo.m_nLowerFreq = 31;
    doc.m_ReportInfo.m_nUpperFreq = 30;
    ASSERT_EQ(run(doc, k3743Source), 0);
    EXPECT_TRUE(doc.m_Calc.m_K1.IsEmpty());
    ASSERT_EQ(doc.m_Calc.m_aK1.size(), 1);
    EXPECT_TRUE(doc.m_Calc.m_aK1[0].IsEmpty());
}

} // namespace

}  // namespace paired_k1_test
