// Measured in Mirelda, computed in Vantora: the ten hemisphere positions, the background
// and the reverberation time of the simulated laboratory, saved as a Mirelda document
// and imported into an ISO 3744 project on a hemisphere, give the simulated source's
// sound power and pass the position checks.
#include <QProcess>

#include <cmath>

#include "analysis/model/calc/CCalc.h"
#include "platform/instrument/CSimulatedRoom.h"
#include "platform/meastool/BandTable.h"
#include "tests/analysis/app/ImportFixture.h"
#include "tests/common/TestSupport.h"

namespace vt::importtest {
namespace {

using EndToEndTest = ImportTest;

TEST_F(EndToEndTest, SoundPowerOfTheSimulatedSourceWithinOneDecibel)
{
    const QString document = Path(QStringLiteral("laboratory.mqd"));
    QProcess mirelda;
    mirelda.start(QStringLiteral(MIRELDA_MEASURE), {document});
    ASSERT_TRUE(vt::test::waitForEnd(mirelda, 120000));
    ASSERT_EQ(vt::test::exitCodeOf(mirelda), 0)
        << vt::test::describeEnd(mirelda).toStdString() << ' ' << mirelda.readAllStandardError().toStdString();

    const CSimulatedRoom room;
    CVantoraDoc& doc = project(1, 1); // ISO 3744:2010, K2 by room absorption, 20..40
    CReportInfo& info = doc.m_ReportInfo;
    info.m_bDirectInput = true;
    info.m_dAreaS = room.m_dSurfaceArea;
    info.m_dVolume = room.m_dVolume;
    info.m_nShape = SurfaceShape::Hemisphere1; // hemisphere over one reflecting plane
    ASSERT_EQ(import({document}), 0) << prompts().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(count(doc, CVantoraDoc::LIST_SURFACE), 10);
    EXPECT_EQ(count(doc, CVantoraDoc::LIST_BACKGROUND), 1);
    EXPECT_EQ(count(doc, CVantoraDoc::LIST_REVERB), 1);
    doc.Recalc(0);

    const QSpectrum& lw = doc.m_Calc.m_LW;
    double energy = 0.0;
    for (int b = 20; b <= 40; ++b) {
        SCOPED_TRACE(b);
        ASSERT_TRUE(lw.HasValue(b));
        EXPECT_NEAR(lw.GetSpecLine(b), room.m_aSourcePower[b], 1.0);
        energy += std::pow(10.0, (room.m_aSourcePower[b] + BandTable::AWeight(b, 0)) / 10.0);
    }
    const double sourceLWA = 10.0 * std::log10(energy);
    EXPECT_NEAR(doc.m_Calc.m_dLWA, sourceLWA, 1.0);
    // Ten positions within the hemisphere's 10 dB: no "Failed: Microphone positions".
    EXPECT_NE(doc.m_Calc.m_nPosStatus, CCalc::STATUS_FAILED);
    EXPECT_LT(doc.m_Calc.m_dRangeA, 10.0);
    EXPECT_NE(doc.m_Calc.m_nK2Status, CCalc::STATUS_FAILED);
}

} // namespace
} // namespace vt::importtest
