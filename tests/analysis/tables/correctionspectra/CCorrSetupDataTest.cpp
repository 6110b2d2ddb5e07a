// The correction spectra as the set-up edits them: read from the application's data,
// stored back on both band scales.
#include <gtest/gtest.h>

#include "analysis/model/appcontext/CAppSettings.h"
#include "analysis/tables/correctionspectra/CCorrSetupData.h"
#include "tests/common/TestSupport.h"

namespace {

CAppSettings SettingsWithSpectra()
{
    CAppSettings s;
    QSpectrum& first = s.m_aCorrSpec[0];
    first.SetTitle(QStringLiteral("Windscreen"));
    for (int b = 0; b < 44; ++b)
        first.InsertSpecLine(b, -999.9, 1, 1); // the profile's "no value"
    first.InsertSpecLine(17, 1.25, 1, 1);
    first.InsertSpecLine(30, -0.5, 1, 1);
    first.InsertSpecLine(5, 7.0, 1, 1); // outside the dialog's bands
    s.m_aCorrChannel[0] = 2;
    s.m_aCorrChannel[3] = 1;
    return s;
}

TEST(CorrSetupData, ReadsTitlesChannelsAndValuesInTheUsersFormat)
{
    const CAppSettings s = SettingsWithSpectra();
    const CCorrSetupData data = CCorrSetupData::FromSettings(s, QChar(','));
    const CCorrSetupData::Column& c = data.m_aColumn[0];
    EXPECT_EQ(c.title, "Windscreen");
    EXPECT_EQ(c.channel, "CH2/B");
    EXPECT_EQ(data.m_aColumn[3].channel, "CH1/A");
    EXPECT_EQ(data.m_aColumn[1].channel, "NONE");
    ASSERT_EQ(c.values.size(), 24);
    EXPECT_EQ(c.values[0], "1,25"); // shown as it is, so that OK stores it unrounded
    EXPECT_EQ(c.values[30 - 17], "-0,5");
    EXPECT_EQ(c.values[1], "");
}

TEST(CorrSetupData, StoresBothBandScales)
{
    CAppSettings s = SettingsWithSpectra();
    CCorrSetupData data = CCorrSetupData::FromSettings(s, QChar('.'));
    CCorrSetupData::Column& c = data.m_aColumn[0];
    c.title = QStringLiteral("Preamp");
    c.channel = QStringLiteral("CH1/A");
    c.values[18 - 17] = QStringLiteral("2.5");  // 63 Hz
    c.values[30 - 17] = QStringLiteral("-1.0"); // 1 kHz
    c.values[39 - 17] = QStringLiteral("0.5");  // 8 kHz
    c.values[0] = QString();                    // 50 Hz emptied
    data.m_aColumn[3].channel = QStringLiteral("NONE");
    data.StoreInto(s);

    const QSpectrum& third = s.m_aCorrSpec[0];
    EXPECT_EQ(third.GetTitle(), "Preamp");
    EXPECT_EQ(s.m_aCorrChannel[0], 1u);
    EXPECT_EQ(s.m_aCorrChannel[3], 0u);
    EXPECT_DOUBLE_EQ(third.GetSpecLine(18), 2.5);
    EXPECT_DOUBLE_EQ(third.GetSpecLine(30), -1.0);
    EXPECT_EQ(third.GetSpecLine(17), NO_VALUE);
    EXPECT_FALSE(third.HasValue(19));
    for (int b : {17, 18, 19, 40}) {
        EXPECT_EQ(third.GetAvrCnt(b), 1) << b;
        EXPECT_EQ(third.GetMeasStatus(b), 1) << b;
    }
    EXPECT_DOUBLE_EQ(third.GetSpecLine(5), 7.0); // bands the dialog does not show stay

    const QSpectrum& octave = s.m_aCorrSpecOct[0];
    EXPECT_EQ(octave.GetFilter(), QSpectrum::FILTER_OCTAVE);
    EXPECT_EQ(octave.GetTitle(), "Preamp");
    EXPECT_DOUBLE_EQ(octave.GetSpecLine(6), 2.5);   // 63 Hz
    EXPECT_DOUBLE_EQ(octave.GetSpecLine(10), -1.0); // 1 kHz
    EXPECT_DOUBLE_EQ(octave.GetSpecLine(13), 0.5);  // 8 kHz
    EXPECT_FALSE(octave.HasValue(7));
    EXPECT_EQ(octave.GetMeasStatus(6), 1);
    // 31.5 Hz and 16 kHz have no cells: no correction there, rather than a hidden one.
    EXPECT_FALSE(octave.HasValue(5));
    EXPECT_FALSE(octave.HasValue(14));

    // What was stored reads back as it was typed.
    const CCorrSetupData again = CCorrSetupData::FromSettings(s, QChar('.'));
    EXPECT_EQ(again.m_aColumn[0].values, c.values);
    EXPECT_EQ(again.m_aColumn[0].title, "Preamp");
}

TEST(CorrSetupData, TextsAreReadAsTypedNumbersAndUnreadableOnesStoreNoValue)
{
    vt::test::LocaleGuard comma(vt::test::commaLocale());
    CAppSettings s;
    CCorrSetupData data;
    data.m_aColumn[2].values[0] = QStringLiteral("1.5"); // the point is a separator too
    data.m_aColumn[2].values[1] = QStringLiteral("abc");
    data.m_aColumn[2].values[2] = QStringLiteral("-3,5");
    data.m_aColumn[2].values[3] = QStringLiteral("150");
    data.StoreInto(s);
    EXPECT_DOUBLE_EQ(s.m_aCorrSpec[2].GetSpecLine(17), 1.5);
    EXPECT_FALSE(s.m_aCorrSpec[2].HasValue(18));
    EXPECT_DOUBLE_EQ(s.m_aCorrSpec[2].GetSpecLine(19), -3.5);
    EXPECT_FALSE(s.m_aCorrSpec[2].HasValue(20));
}

} // namespace
