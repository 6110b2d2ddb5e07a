// Data sets: the list they join, import from the control program, copies and texts.
#include <gtest/gtest.h>

#include "tests/common/TestSupport.h"
#include "tests/platform/meastool/MeastoolTestData.h"

namespace {

using mt::bands;
using mt::ctrlData;
using mt::flat;

TEST(PowerDataTest, ListByModeAndDescription)
{
    struct Case {
        int mode, description, list;
    };
    // In modes 7, 8, 5 and 9 the mode settles the list, as mode 7 shows with description 5 and
    // with none. Modes 3 and 4 also need description 3: (3, 3) gives 124 but (3, 5) gives 0. Zero
    // means that the data set joins no list.
    const Case cases[] = {{7, 5, 122}, {7, -999, 122}, {8, 6, 123}, {3, 3, 124}, {4, 3, 124},
                          {3, 5, 0},   {4, -999, 0},   {5, 2, 125}, {9, 7, 126}, {2, 5, 0},
                          {0, 3, 0},   {-999, 3, 0},   {127, 3, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(QPowerData::ListIdFor(c.mode, c.description), c.list)
            << "mode " << c.mode << " description " << c.description;
}

TEST(PowerDataTest, ListUsesTheDescriptionOfTheActiveChannel)
{
    QPowerData d;
    // Mode 3 is chosen because its list depends on the description. Channel 1 with description 3
    // leads to list 124 and channel 2 with 5 to none, so the result shows which channel was asked.
    d.m_MeasSetup.SetMeasurementMode(3);
    d.m_MeasSetup.SetDescription(3, 1);
    d.m_MeasSetup.SetDescription(5, 2);
    d.m_MeasSetup.SetActivateChannel(1);
    EXPECT_EQ(d.GetListId(), 124);
    d.m_MeasSetup.SetActivateChannel(2);
    EXPECT_EQ(d.GetListId(), 0);
    d.m_MeasSetup.SetActivateChannel(0); // both: channel 2 decides
    EXPECT_EQ(d.GetListDescription(), 5);
}

TEST(PowerDataTest, NewDataSetIsEmptyOnItsScale)
{
    // The constructor argument is the filter, that is the band scale. All three spectra of a data
    // set must start on the same one.
    const QPowerData third(0), octave(1);
    for (const QSpectrum* s : {&third.m_Spectrum, &third.m_CorrSpectrum, &third.m_SNSpectrum}) {
        EXPECT_EQ(s->GetFilter(), 0);
        EXPECT_TRUE(s->IsEmpty());
    }
    EXPECT_EQ(octave.m_Spectrum.GetNumOfFreq(), 15);
    EXPECT_EQ(octave.m_CorrSpectrum.GetFilter(), 1);
    EXPECT_EQ(octave.m_SNSpectrum.GetFilter(), 1);
}

TEST(PowerDataTest, CopiesAreIndependent)
{
    QPowerData a(0);
    a.m_Spectrum = bands({{30, 80.0}});
    a.m_aText = {QStringLiteral("x")};
    QPowerData b = a;
    // Changes go to the copy after copying, and the checks look at the original: spectrum, text
    // list and setup must not share data that a write can reach.
    b.m_Spectrum.InsertData(30, 10.0);
    b.m_aText.clear();
    b.m_MeasSetup.SetMeasurementMode(9);
    EXPECT_DOUBLE_EQ(a.m_Spectrum.GetSpecLine(30), 80.0);
    EXPECT_EQ(a.m_aText.size(), 1);
    EXPECT_NE(a.m_MeasSetup.GetMeasurementMode(), 9);
}

TEST(PowerDataTest, ImportOneChannelOfALevelMeasurement)
{
    // Both channels are active in the source and differ in level, 70.0 in channel 1 and 60.0 in
    // channel 2, so the value found below proves which channel was imported.
    const QMeasCtrlData data = ctrlData(0);
    QPowerData d(0);
    // The line colour is not part of the measurement. Set before the import, it must still be
    // there afterwards.
    d.m_nLineColor = 7;
    ASSERT_EQ(d.Import(data, 2, QPowerData::REVERB_AUTO), 0);
    EXPECT_DOUBLE_EQ(d.m_Spectrum.GetSpecLine(30), 60.0);
    EXPECT_EQ(d.m_Spectrum.GetType(), 0);
    EXPECT_EQ(d.m_Spectrum.GetTitle(), "#01 Hall A");
    // The source has code 0 for both channels. The imported data set holds one of them, so its
    // setup must name that channel, which also decides the list it joins.
    EXPECT_EQ(d.m_MeasSetup.GetActivateChannel(), 2);
    EXPECT_EQ(d.m_MeasSetup.GetDescription(2), 6);
    EXPECT_EQ(d.m_Time, data.GetTime());
    EXPECT_TRUE(d.m_CorrSpectrum.IsEmpty());
    EXPECT_EQ(d.m_CorrSpectrum.GetFilter(), 0);
    EXPECT_EQ(d.m_nLineColor, 7);
    // mode 7 with channel 2 active joins the surface list
    EXPECT_EQ(d.GetListId(), 122);
}

TEST(PowerDataTest, ImportTakesTheDataSetTitleWhenTheChannelHasNone)
{
    QMeasCtrlData data = ctrlData(1);
    data.SetSpecTitle(QString(), 1);
    QPowerData d;
    ASSERT_EQ(d.Import(data, 1, 0), 0);
    EXPECT_EQ(d.m_Spectrum.GetTitle(), "Hall A Level Surface #01");
}

TEST(PowerDataTest, ImportOfAnOctaveMeasurementKeepsItsScale)
{
    QMeasCtrlData data = ctrlData(1);
    // The last argument puts the spectrum on scale 1, while the target below is created on scale
    // 0. The import must move the correction spectrum along with the measured one, or their bands
    // would not match.
    data.SetSpecLeq(flat(70.0, 5, 14, 0, 1), 1);
    QPowerData d(0);
    ASSERT_EQ(d.Import(data, 1, 0), 0);
    EXPECT_EQ(d.m_Spectrum.GetFilter(), 1);
    EXPECT_EQ(d.m_CorrSpectrum.GetFilter(), 1);
}

TEST(PowerDataTest, ImportRefusesWhatIsNotThere)
{
    QPowerData d(0);
    // A known value in the target shows after the failed imports that a refusal leaves the data
    // set as it was.
    d.m_Spectrum = bands({{30, 99.0}});
    QMeasCtrlData data = ctrlData(1);
    EXPECT_EQ(d.Import(data, 3, 0), -1);
    EXPECT_EQ(d.Import(data, 0, 0), -1);
    // Here the channel number is valid but its Leq spectrum is empty, which is refused like an
    // unknown channel.
    data.SetSpecLeq(QSpectrum(), 2);
    EXPECT_EQ(d.Import(data, 2, 0), -1);
    EXPECT_DOUBLE_EQ(d.m_Spectrum.GetSpecLine(30), 99.0); // unchanged
}

class ReverbImportTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Replaces the level data by a reverberation measurement on channel 1. Four bands cover
        // the cases of the automatic choice: 20 is measured in both quantities, 21 has no primary
        // value, 22 has a primary value that is only suspicious, and 23 is missing from the
        // primary.
        data = ctrlData(1, CMeasSetup::MODE_REVERB);
        QSpectrum prim(1, 0), sec(1, 0);
        prim.InsertSpecLine(20, 2.0, 1, QSpectrum::MS_MEASURED);
        prim.InsertSpecLine(21, -999.0, 0, QSpectrum::MS_NOVALUE);
        prim.InsertSpecLine(22, 2.2, 1, QSpectrum::MS_SUSPICIOUS); // not measured
        sec.InsertSpecLine(20, 1.0, 1, QSpectrum::MS_MEASURED);
        // The average count 3 differs from that of the other bands, so a test can see that the
        // count is taken from the same quantity as the value.
        sec.InsertSpecLine(21, 1.1, 3, QSpectrum::MS_MEASURED);
        sec.InsertSpecLine(22, 1.2, 1, QSpectrum::MS_MEASURED);
        sec.InsertSpecLine(23, 1.3, 1, QSpectrum::MS_MEASURED);
        data.SetSpecPrim(prim, 1);
        data.SetSpecSec(sec, 1);
    }
    QMeasCtrlData data;
};

TEST_F(ReverbImportTest, ByTheImportChoice)
{
    QPowerData d;
    ASSERT_EQ(d.Import(data, 1, QPowerData::REVERB_PRIMARY), 0);
    EXPECT_EQ(d.m_Spectrum.GetType(), 1);
    EXPECT_DOUBLE_EQ(d.m_Spectrum.GetSpecLine(20), 2.0);
    // With an explicit choice of the primary, a gap stays a gap: band 21 is not filled from the
    // secondary, although 1.1 is available there.
    EXPECT_FALSE(d.m_Spectrum.HasValue(21));

    ASSERT_EQ(d.Import(data, 1, QPowerData::REVERB_SECONDARY), 0);
    EXPECT_DOUBLE_EQ(d.m_Spectrum.GetSpecLine(20), 1.0);

    // The automatic choice decides band by band, so the result mixes both quantities: 2.0 from the
    // primary in band 20, then 1.1, 1.2 and 1.3 from the secondary.
    ASSERT_EQ(d.Import(data, 1, QPowerData::REVERB_AUTO), 0);
    EXPECT_DOUBLE_EQ(d.m_Spectrum.GetSpecLine(20), 2.0); // primary preferred
    EXPECT_DOUBLE_EQ(d.m_Spectrum.GetSpecLine(21), 1.1); // primary has no value
    EXPECT_EQ(d.m_Spectrum.GetAvrCnt(21), 3);
    EXPECT_DOUBLE_EQ(d.m_Spectrum.GetSpecLine(22), 1.2); // primary not measured
    EXPECT_DOUBLE_EQ(d.m_Spectrum.GetSpecLine(23), 1.3);
    EXPECT_EQ(d.m_Spectrum.GetMeasStatus(22), QSpectrum::MS_MEASURED);
}

TEST_F(ReverbImportTest, FallsBackToTheOtherQuantity)
{
    // An entirely empty primary spectrum is replaced by the secondary even when the primary was
    // asked for. This applies to the quantity as a whole, unlike a gap in a single band.
    data.SetSpecPrim(QSpectrum(1, 0), 1);
    QPowerData d;
    ASSERT_EQ(d.Import(data, 1, QPowerData::REVERB_PRIMARY), 0);
    EXPECT_DOUBLE_EQ(d.m_Spectrum.GetSpecLine(20), 1.0);
    // With both quantities empty nothing is left to fall back to, and the import fails.
    data.SetSpecSec(QSpectrum(1, 0), 1);
    EXPECT_EQ(d.Import(data, 1, QPowerData::REVERB_AUTO), -1);
}

TEST(PowerDataTest, ExportTextCarriesTheSetupMarkerOnly)
{
    // The export writes numbers in the current locale. The guard fixes the decimal point, so that
    // 70.0 below does not depend on the machine.
    vt::test::LocaleGuard guard(vt::test::pointLocale());
    QPowerData d;
    ASSERT_EQ(d.Import(ctrlData(1), 1, 0), 0);
    const QString text = d.ExportText(QStringLiteral("\t"));
    EXPECT_TRUE(text.contains("Measurement Setup\r\nInstrument type")) << text.toStdString();
    // the control program's markers would make a paste read the drag-and-drop file
    EXPECT_FALSE(text.contains("Spectrum Leq CH"));
    EXPECT_FALSE(text.contains("Spectrum Primary CH"));
    // The row for 1000 carries the level 70.0 of channel 1, which shows that the values are
    // exported along with the setup.
    EXPECT_TRUE(text.contains("\r\n1000\t70.0\t1\t1\t"));
}

} // namespace
