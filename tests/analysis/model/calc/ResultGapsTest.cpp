// What a recalculated result lacks, standard by standard: the calculation leaves the band
// (or the total) without a value, and the gaps name the value it missed; a whole result
// has no gaps, a comparison project none either.
#include <gtest/gtest.h>

#include <functional>

#include "analysis/model/resulttexts/CResultGaps.h"
#include "tests/analysis/model/SurfaceCalcFixture.h"

namespace result_gaps_test {

using vt::surfacetest::Flat;
using vt::surfacetest::Reverb;
using Lack = CResultGaps::Lack;

namespace {

// The stored list numbers, cast to int so that the fixture's add() can take them directly.
constexpr int SRC = CVantoraDoc::LIST_SURFACE;
constexpr int RSS = CVantoraDoc::LIST_RSS;
constexpr int REV = CVantoraDoc::LIST_REVERB;
// Marks a missing value. Mapped to one band, as in {30, kNone}, it takes that band out of an
// otherwise complete spectrum.
constexpr double kNone = -999.0;

// Starts from a project that lacks nothing, so that a gap can be traced to the one thing a case
// takes away.
class ResultGaps : public vt::surfacetest::SurfaceCalcTest {
protected:
    // A project of the standard with everything its calculation reads, bands 20..40.
    CVantoraDoc& whole(int nStandard, int nEnvCorr)
    {
        CVantoraDoc& doc = project(nStandard);
        CReportInfo& ri = doc.m_ReportInfo;
        ri.m_nEnvCorrType = EnvCorrMethod::FromStored(nEnvCorr);
        ri.m_dRoomArea = 240.0;
        ri.m_dTemperature = 23.0;
        ri.m_dBaroPressure = 101.325;
        // Power level of the reference source, flat over the bands. The calibration case replaces
        // it with a spectrum that has no band 26.
        doc.m_Calc.m_LWRss = Flat(90.0);
        return doc;
    }
    // Adds two source and two reference source spectra, so that the two lists match in number, and
    // one reverberation spectrum. The maps override single bands. The spectra span 13..43, wider
    // than the summed range 20..40, so a hole inside the range comes from a map and not from the
    // edge of the data.
    void measure(CVantoraDoc& doc, const QMap<int, double>& source = {}, const QMap<int, double>& rss = {},
                 const QMap<int, double>& reverb = {})
    {
        for (int i = 0; i < 2; ++i) {
            add(doc, SRC, Flat(80.0, 13, 43, source));
            add(doc, RSS, Flat(85.0, 13, 43, rss));
        }
        add(doc, REV, Reverb(1.0, 13, 43, reverb));
    }
};

// One row per missing input: how to take it away, and what the band and the total must then say.
struct Case {
    const char* what;
    int nStandard;
    int nEnvCorr;
    // Runs on the project from whole(), which holds no measurements yet, so it also has to call
    // measure() unless their absence is the point.
    std::function<void(CVantoraDoc&)> make;
    int nBand;          // a band without sound power, or 0
    // Not read when nBand is 0.
    Lack bandLack;
    const char* remark; // the total's remark
    // The band says what it lacks; not when every band lacks the same: the total says it.
    bool bBandRemark;
};

TEST_F(ResultGaps, EveryStandardNamesWhatItsResultLacks)
{
    // Without the volume every band fails alike, so the total names the cause and the band remark
    // stays empty.
    const auto noVolume = [this](CVantoraDoc& d) {
        d.m_ReportInfo.m_dVolume = 0.0;
        measure(d);
    };
    // Two outcomes recur. A hole in one band leaves a partial total: 20..40 makes 21 bands, one
    // drops out, and the remark reads "Sum of 20 of the 21 bands". A missing project value empties
    // every band, and the remark names that value.
    const Case cases[] = {
        {"ISO 3744, no time at 1 kHz", 1, 1, [this](CVantoraDoc& d) { measure(d, {}, {}, {{30, kNone}}); },
         30, Lack::ReverbTime, "Sum of 20 of the 21 bands", true},
        {"ISO 3744, no room volume", 1, 1, noVolume, 25, Lack::RoomVolume, "Missing: room volume", false},
        {"ISO 3744, no reference source level", 1, 0,
         [this](CVantoraDoc& d) { measure(d, {}, {{25, kNone}}); }, 25, Lack::RssLevel,
         "Sum of 20 of the 21 bands", true},
        {"ISO 3744, no calibration of the reference source", 1, 0,
         [this](CVantoraDoc& d) {
             d.m_Calc.m_LWRss = Flat(90.0, 13, 43, {{26, kNone}});
             measure(d);
         },
         26, Lack::RssPower, "Sum of 20 of the 21 bands", true},
        {"ISO 3744 free field, a band not measured", 1, 2,
         [this](CVantoraDoc& d) { measure(d, {{22, kNone}}); }, 22, Lack::SoundPressure,
         "Sum of 20 of the 21 bands", true},
        {"ISO 3744, no surface area", 1, 2,
         [this](CVantoraDoc& d) {
             d.m_ReportInfo.m_dAreaS = 0.0;
             measure(d);
         },
         20, Lack::SurfaceArea, "Missing: surface area", false},
        {"ISO 3744, nothing measured", 1, 2, [](CVantoraDoc&) {}, 40, Lack::SoundPressure,
         "Missing: sound pressure level", false},
        // ISO 3746 sums the levels: a band's time leaves LW(A) whole, the time at 1 kHz empties it.
        {"ISO 3746, no time at 500 Hz", 3, 1, [this](CVantoraDoc& d) { measure(d, {}, {}, {{27, kNone}}); },
         27, Lack::ReverbTime, "", true},
        {"ISO 3746, no time at 1 kHz", 3, 1, [this](CVantoraDoc& d) { measure(d, {}, {}, {{30, kNone}}); },
         30, Lack::ReverbTime, "Missing: reverberation time at 1 kHz", true},
        {"ISO 3746, no background with the correction on", 3, 2,
         [this](CVantoraDoc& d) {
             // The background becomes a required input once the correction is on, and measure()
             // adds none. Only the total is checked here.
             bgnCorrection(true);
             measure(d);
         },
         0, Lack::None, "Missing: background noise", false},
        {"ISO 3741, no room surface", 4, 1,
         [this](CVantoraDoc& d) {
             d.m_ReportInfo.m_dRoomArea = 0.0;
             measure(d);
         },
         33, Lack::RoomSurface, "Missing: surface of the test room", false},
        {"ISO 3741, too hot", 4, 1,
         [this](CVantoraDoc& d) {
             // Above the upper limit of 50 °C that the remark quotes.
             d.m_ReportInfo.m_dTemperature = 60.0;
             measure(d);
         },
         33, Lack::Temperature, "Missing: temperature from -5 °C to 50 °C", false},
        {"ISO 3741, no time at 2 kHz", 4, 1, [this](CVantoraDoc& d) { measure(d, {}, {}, {{33, kNone}}); },
         33, Lack::ReverbTime, "Sum of 20 of the 21 bands", true},
        {"ISO 3745, too cold", 5, 2,
         [this](CVantoraDoc& d) {
             // Below the lower limit of 15 °C. The same 10 °C would lie inside the range quoted
             // for ISO 3741.
             d.m_ReportInfo.m_dTemperature = 10.0;
             measure(d);
         },
         20, Lack::Temperature, "Missing: temperature from 15 °C to 30 °C", false},
        {"ISO 3745, no pressure", 5, 2,
         [this](CVantoraDoc& d) {
             d.m_ReportInfo.m_dBaroPressure = 0.0;
             measure(d);
         },
         20, Lack::Pressure, "Missing: barometric pressure", false},
        {"ISO 3743-1, no reference source level", 6, 0,
         [this](CVantoraDoc& d) { measure(d, {}, {{24, kNone}}); }, 24, Lack::RssLevel,
         "Sum of 20 of the 21 bands", true},
        {"ISO 3747, no pairs", 9, 0,
         [this](CVantoraDoc& d) {
             // The extra source spectrum makes three against two of the reference source, so the
             // lists no longer pair up.
             measure(d);
             add(d, SRC, Flat(80.0));
         },
         30, Lack::Pairs, "Missing: pairs of measurements", false},
    };
    // The order matters: switch the correction off first, since an earlier case may have turned it
    // on, then build the whole project, take the input away, recalculate, and only then ask for
    // the gaps.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        bgnCorrection(false);
        CVantoraDoc& doc = whole(c.nStandard, c.nEnvCorr);
        c.make(doc);
        doc.Recalc(0);
        const CResultGaps gaps(doc);
        EXPECT_EQ(gaps.RangeBands(), 21);
        if (c.nBand != 0) {
            // Checks the premise before the wording. A failure here ends the whole test, so the
            // rows after it do not run.
            ASSERT_FALSE(doc.m_Calc.m_LW.HasValue(c.nBand)) << "the calculation left the band without a value";
            EXPECT_EQ(gaps.BandLacks(c.nBand), c.bandLack);
            EXPECT_EQ(gaps.BandRemark(c.nBand),
                      c.bBandRemark ? QStringLiteral("Missing: ") + gaps.Name(c.bandLack) : QString());
        }
        EXPECT_EQ(gaps.TotalRemark(), QString::fromUtf8(c.remark));
        // A partial sum still counts as a total: TotalLacks() is empty there although
        // TotalRemark() is not.
        EXPECT_EQ(HasValue(doc.m_Calc.m_dLWA), gaps.TotalLacks().isEmpty());
    }
}

TEST_F(ResultGaps, AWholeResultAndAComparisonHaveNone)
{
    // Standards 4 and 6 to 9 run with stored correction method 0, the others with 1.
    for (int nStandard : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}) {
        SCOPED_TRACE(testing::Message() << "standard " << nStandard);
        CVantoraDoc& doc = whole(nStandard, nStandard == 4 || nStandard >= 6 ? 0 : 1);
        measure(doc);
        doc.Recalc(0);
        ASSERT_TRUE(HasValue(doc.m_Calc.m_dLWA));
        const CResultGaps gaps(doc);
        EXPECT_EQ(gaps.SummedBands(), 21);
        EXPECT_FALSE(gaps.IsPartial());
        EXPECT_EQ(gaps.TotalRemark(), QString());
        // Goes past the summed range 20..40 on both sides, so bands outside it must stay without a
        // remark too.
        for (int b = 13; b <= 43; ++b)
            EXPECT_EQ(gaps.BandRemark(b), QString()) << "band " << b;
    }
    // Neither measured nor recalculated: the project has no results at all, and still nothing may
    // be reported as missing.
    CVantoraDoc& comparison = project(StoredOf(StandardCode::Multiplot));
    const CResultGaps gaps(comparison);
    EXPECT_EQ(gaps.TotalRemark(), QString());
    EXPECT_EQ(gaps.BandLacks(30), Lack::None);
}

// A band's remark joins the failure text of its cell.
TEST(ResultGapsText, TheRemarkFollowsTheFailureText)
{
    // The separator appears only when both texts are present; a single text comes back unchanged.
    EXPECT_EQ(CResultGaps::Joined(QStringLiteral("Failed: K1(RSS)"), QStringLiteral("Missing: T")),
              QStringLiteral("Failed: K1(RSS); Missing: T"));
    EXPECT_EQ(CResultGaps::Joined(QString(), QStringLiteral("Missing: T")), QStringLiteral("Missing: T"));
    EXPECT_EQ(CResultGaps::Joined(QStringLiteral("Failed: K1"), QString()), QStringLiteral("Failed: K1"));
}

} // namespace
} // namespace result_gaps_test
