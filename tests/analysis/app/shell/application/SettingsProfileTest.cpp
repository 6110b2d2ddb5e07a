// The settings profile: defaults of an empty profile, a round trip of every value
// under the decimal comma, and the stored forms of flags, doubles and band levels.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "analysis/app/shell/application/CSettingsProfile.h"
#include "analysis/app/shell/application/CShellSettings.h"
#include "analysis/app/options/CSpectrumProfile.h"
#include "analysis/model/appcontext/CAppSettings.h"
#include "analysis/model/document/CReportInfo.h"
#include "platform/framework/profile/CProfile.h"
#include "tests/common/TestSupport.h"

namespace {

// Checks how settings, shell settings and report defaults pass through an ini file in a temporary
// folder. The helpers load and save each open a profile of their own on that file, so values
// travel between them by way of the file. The helpers write and read go round CSettingsProfile to
// plant or inspect single entries as text. A typical test loads the defaults, changes some values,
// saves, and compares a second load or the stored text.
const QString kAppDir = QStringLiteral("/opt/vantora");

// The three objects that one Load fills and one Save writes, kept together so that a test can
// change a few values and save the others as they were loaded.
struct Loaded {
    CAppSettings settings;
    CShellSettings shell;
    CReportInfo report;
};

// GoogleTest builds a new fixture object for each test, so m_dir is a new, empty folder every time
// and no profile carries over from one test to the next.
class SettingsProfileTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }

    QString file() const { return m_dir.path() + QStringLiteral("/Vantora.ini"); }

    // The application folder is handed in because a default depends on it: with kAppDir the
    // template folder becomes /opt/vantora/Template.
    Loaded load() const
    {
        const CProfile profile(file(), QString());
        Loaded l;
        CSettingsProfile::Load(profile, kAppDir, l.settings, l.shell, l.report);
        return l;
    }
    // Hands back the result of Save for the caller to assert, so a failed write stops the test
    // before it compares anything.
    bool save(const Loaded& l) const
    {
        CProfile profile(file(), QString());
        return CSettingsProfile::Save(profile, l.settings, l.shell, l.report);
    }
    // Plants a raw text under one entry, which lets a test offer Load what Save does not write,
    // such as 5 for a flag or dB for a level.
    void write(const char* section, const char* entry, const QString& value) const
    {
        CProfile profile(file(), QString());
        profile.WriteProfileString(QString::fromLatin1(section), QString::fromLatin1(entry), value);
    }
    QString read(const char* section, const char* entry) const
    {
        const CProfile profile(file(), QString());
        return profile.GetProfileString(QString::fromLatin1(section), QString::fromLatin1(entry), QStringLiteral("<none>"));
    }
    // A file that cannot be opened gives an empty string. A check that some text is absent would
    // pass on that, so pair it with a check that other text is present.
    QString text() const
    {
        QFile f(file());
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

    QTemporaryDir m_dir;
};

TEST_F(SettingsProfileTest, AnEmptyProfileGivesTheDefaults)
{
    // Nothing has been written yet, so every value checked below is a default.
    const Loaded l = load();
    const CAppSettings& s = l.settings;
    for (int k = 0; k < CAppSettings::kCorrections; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(s.m_aCorrChannel[k], 0u);
        EXPECT_EQ(s.m_aCorrSpec[k].GetTitle(), QStringLiteral("Untitled"));
        EXPECT_EQ(s.m_aCorrSpecOct[k].GetTitle(), QStringLiteral("Untitled"));
        EXPECT_TRUE(s.m_aCorrSpec[k].IsEmpty());
        EXPECT_EQ(s.m_aCorrSpecOct[k].GetFilter(), QSpectrum::FILTER_OCTAVE);
    }
    EXPECT_EQ(s.m_specCalRefSource.GetTitle(), QStringLiteral("Calibrated reference sound source"));
    EXPECT_TRUE(s.m_specCalRefSource.IsEmpty());
    EXPECT_EQ(s.m_specCalRefSourceOct.GetFilter(), QSpectrum::FILTER_OCTAVE);
    EXPECT_EQ(s.m_nReverbImport, 2);
    EXPECT_EQ(s.m_nPopupWindow, 102);
    EXPECT_EQ(s.m_sTemplateDir, kAppDir + QStringLiteral("/Template"));
    EXPECT_EQ(s.m_sFirm, QStringLiteral("Company:"));
    EXPECT_TRUE(s.m_bLaunchExcel);
    EXPECT_FALSE(s.m_bExactRating);
    EXPECT_TRUE(s.m_bShowColCorrection && s.m_bShowColNumOfAvg && s.m_bShowColSatus);
    EXPECT_EQ(s.m_PageSetup_MeasTab.m_nTopMargin, 30);
    EXPECT_EQ(s.m_PageSetup_MeasTab.m_nLeftMargin, 12);
    EXPECT_EQ(s.m_PageSetup_Result.m_nTopMargin, 18);
    EXPECT_EQ(s.m_PageSetup_Result.m_nLeftMargin, 13);
    EXPECT_FALSE(s.m_PageSetup_MeasTab.m_bPrintLegend);
    EXPECT_EQ(s.m_dMultiplotRange, 60.0);
    EXPECT_EQ(s.m_dMultiplotMax, 70.0);
    EXPECT_TRUE(s.m_bMultiplotAutoScale);
    EXPECT_EQ(l.shell.m_sSkin, QStringLiteral("Office XP"));
    EXPECT_EQ(l.shell.m_nWindowSize, 0);
    EXPECT_EQ(l.shell.m_nPrintSelection, 0);
    // The report defaults carry their labels.
    EXPECT_EQ(l.report.m_sObject, QStringLiteral("Object:"));
    EXPECT_EQ(l.report.m_sRemarks, QStringLiteral("Remarks:"));
}

TEST_F(SettingsProfileTest, EveryValueComesBackUnderTheDecimalComma)
{
    // The guard lives to the end of the test and so covers both save and load; a number written or
    // parsed with the user's separator on either side would not come back equal.
    vt::test::LocaleGuard comma(vt::test::commaLocale());
    // The values set below move away from the defaults, for example m_nReverbImport from 2 to 1,
    // so one that Save or Load passed over would show up as its default.
    Loaded w = load();
    CAppSettings& s = w.settings;
    s.m_nReverbImport = 1;
    s.m_bExactRating = true;
    s.m_bShiftedRefCurve = true;
    s.m_bBgnCorrection = true;
    s.m_bShowColCorrection = false;
    s.m_bShowColNumOfAvg = false;
    s.m_bShowColSatus = false;
    s.m_PageSetup_MeasTab = CPageSetup::Margins(25, 10);
    s.m_PageSetup_Result = CPageSetup::Margins(20, 15);
    s.m_PageSetup_MeasTab.m_bPrintLegend = true;
    // The semicolon, quotes, equals sign and line break in these two texts have a meaning of their
    // own in ini files, so storing has to keep them as plain text.
    s.m_PageSetup_MeasTab.m_sHeaderLeft = QStringLiteral("Lab; \"A\"");
    s.m_PageSetup_Result.m_sFooterCenter = QStringLiteral("Page =1\nof 2");
    s.m_sTemplateDir = QStringLiteral("/data/templates");
    s.m_bLaunchExcel = false;
    w.shell.m_sSkin = QStringLiteral("Classic");
    s.m_nPopupWindow = 103;
    w.shell.m_nWindowSize = 2;
    // The umlauts check that text beyond ASCII survives the file's encoding.
    s.m_sFirm = QStringLiteral("Prüflabor Süd");
    s.m_dMultiplotRange = 50.0;
    s.m_dMultiplotMax = 90.0;
    s.m_nMultiplotGraphType = 1;
    s.m_nMultiplotLineType = 2;
    s.m_sGraphTitle = QStringLiteral("Graph");
    s.m_sAxisTitle = QStringLiteral("Axis");
    s.m_bMultiplotAutoScale = false;
    for (int i = 0; i < CAppSettings::kCurves; ++i) {
        // Colour and size differ from curve to curve, so values that slip to a neighbour are
        // noticed: i = 1 gets colour 101, style 1 and size 2.
        s.m_aLineColor[i] = 100 + i;
        s.m_aLineStyle[i] = i % 3;
        s.m_aLineSize[i] = i + 1;
    }
    // Bits 0, 2 and 11 are set, 2053 in decimal; a value cut to one byte would come back as 5.
    w.shell.m_nPrintSelection = 0x805;
    // Slot 3 is used and not slot 0, so that a slot number lost on the way to the section name
    // would show.
    s.m_aCorrChannel[3] = 2;
    s.m_aCorrSpec[3].SetTitle(QStringLiteral("Windscreen"));
    s.m_aCorrSpec[3].InsertSpecLine(30, 1.25, 1, QSpectrum::MS_MEASURED);
    s.m_aCorrSpec[3].InsertSpecLine(31, -0.35, 1, QSpectrum::MS_MEASURED);
    s.m_aCorrSpecOct[3].InsertSpecLine(10, 0.7, 1, QSpectrum::MS_MEASURED);
    s.m_specCalRefSource.InsertSpecLine(20, 81.234, 1, QSpectrum::MS_MEASURED);
    s.m_specCalRefSourceOct.InsertSpecLine(7, 85.5, 1, QSpectrum::MS_MEASURED);
    w.report.m_nStandard = StandardCode::Iso3745;
    w.report.m_nShape = SurfaceShape::Cylinder1;
    w.report.m_dRadius = 1.75;
    w.report.m_dAreaS = 12.5;
    ASSERT_TRUE(save(w));

    const Loaded r = load();
    const CAppSettings& t = r.settings;
    EXPECT_EQ(t.m_nReverbImport, 1);
    EXPECT_TRUE(t.m_bExactRating && t.m_bShiftedRefCurve && t.m_bBgnCorrection);
    EXPECT_FALSE(t.m_bShowColCorrection || t.m_bShowColNumOfAvg || t.m_bShowColSatus);
    EXPECT_EQ(t.m_PageSetup_MeasTab.m_nTopMargin, 25);
    EXPECT_EQ(t.m_PageSetup_MeasTab.m_nLeftMargin, 10);
    EXPECT_EQ(t.m_PageSetup_Result.m_nTopMargin, 20);
    EXPECT_EQ(t.m_PageSetup_Result.m_nLeftMargin, 15);
    EXPECT_TRUE(t.m_PageSetup_MeasTab.m_bPrintLegend);
    EXPECT_EQ(t.m_PageSetup_MeasTab.m_sHeaderLeft, s.m_PageSetup_MeasTab.m_sHeaderLeft);
    EXPECT_EQ(t.m_PageSetup_Result.m_sFooterCenter, s.m_PageSetup_Result.m_sFooterCenter);
    EXPECT_EQ(t.m_sTemplateDir, s.m_sTemplateDir);
    EXPECT_FALSE(t.m_bLaunchExcel);
    EXPECT_EQ(r.shell.m_sSkin, QStringLiteral("Classic"));
    EXPECT_EQ(t.m_nPopupWindow, 103);
    EXPECT_EQ(r.shell.m_nWindowSize, 2);
    EXPECT_EQ(t.m_sFirm, s.m_sFirm);
    EXPECT_EQ(t.m_dMultiplotRange, 50.0);
    EXPECT_EQ(t.m_dMultiplotMax, 90.0);
    EXPECT_EQ(t.m_nMultiplotGraphType, 1);
    EXPECT_EQ(t.m_nMultiplotLineType, 2);
    EXPECT_EQ(t.m_sGraphTitle, s.m_sGraphTitle);
    EXPECT_EQ(t.m_sAxisTitle, s.m_sAxisTitle);
    EXPECT_FALSE(t.m_bMultiplotAutoScale);
    EXPECT_EQ(t.m_aLineColor, s.m_aLineColor);
    EXPECT_EQ(t.m_aLineStyle, s.m_aLineStyle);
    EXPECT_EQ(t.m_aLineSize, s.m_aLineSize);
    EXPECT_EQ(r.shell.m_nPrintSelection, 0x805);
    EXPECT_EQ(t.m_aCorrChannel[3], 2u);
    EXPECT_EQ(t.m_aCorrSpec[3].GetTitle(), QStringLiteral("Windscreen"));
    // Levels come back exactly, not rounded to the one decimal of the tables.
    EXPECT_EQ(t.m_aCorrSpec[3].GetSpecLine(30), 1.25);
    EXPECT_EQ(t.m_aCorrSpec[3].GetSpecLine(31), -0.35);
    // Band 29 was never set. Next to the filled bands 30 and 31 it must come back as having no
    // value, not as a level of 0.
    EXPECT_FALSE(t.m_aCorrSpec[3].HasValue(29));
    EXPECT_EQ(t.m_aCorrSpecOct[3].GetSpecLine(10), 0.7);
    EXPECT_EQ(t.m_specCalRefSource.GetSpecLine(20), 81.234);
    EXPECT_EQ(t.m_specCalRefSourceOct.GetSpecLine(7), 85.5);
    // Pins the numbers themselves, 5 for Iso3745 and 6 for Cylinder1. A comparison with w alone
    // would still pass if the codes were renumbered, while profiles already stored would then read
    // differently.
    EXPECT_EQ(StoredOf(r.report.m_nStandard), 5);
    EXPECT_EQ(StoredOf(r.report.m_nShape), 6);
    EXPECT_EQ(r.report.m_dRadius, 1.75);
    EXPECT_EQ(r.report.m_dAreaS, 12.5);

    // Stored with '.', whatever the user's separator.
    const QString stored = text();
    EXPECT_TRUE(stored.contains(QStringLiteral("30=1.25"))) << stored.toStdString();
    // The radius is padded to five decimals, whereas a band level such as 1.25 is written without
    // padding.
    EXPECT_TRUE(stored.contains(QStringLiteral("m_dRadius=1.75000")));
    EXPECT_FALSE(stored.contains(QStringLiteral("1,25")));
}

TEST_F(SettingsProfileTest, StoredFormsOfFlagsDoublesAndLevels)
{
    Loaded w = load();
    // Both multiplot values are stored as whole numbers cut toward zero: 62.7 gives 62 where
    // rounding would give 63, and -3.9 gives -3 where rounding would give -4.
    w.settings.m_dMultiplotRange = 62.7;
    w.settings.m_dMultiplotMax = -3.9;
    // The lower limit of a level runs between these two: -499.5 ends up as -999.9, the text for no
    // value, while -499.4 is stored as it is.
    w.settings.m_aCorrSpec[0].InsertSpecLine(5, -499.5, 1, QSpectrum::MS_MEASURED);
    w.settings.m_aCorrSpec[0].InsertSpecLine(6, -499.4, 1, QSpectrum::MS_MEASURED);
    ASSERT_TRUE(save(w));
    EXPECT_EQ(read("Multiplot", "m_dMultiplotRange"), QStringLiteral("62"));
    EXPECT_EQ(read("Multiplot", "m_dMultiplotMax"), QStringLiteral("-3"));
    EXPECT_EQ(read("Corrections\\Spec 1/3 oct\\CorrSpec #0", "5"), QStringLiteral("-999.9"));
    EXPECT_EQ(read("Corrections\\Spec 1/3 oct\\CorrSpec #0", "6"), QStringLiteral("-499.4"));
    // Bands count from 0, so 43 is the last of 44, and it has an entry although no level was put
    // there.
    EXPECT_EQ(read("Corrections\\Spec 1/1 oct\\CorrSpec #0", "43"), QStringLiteral("-999.9")) << "44 bands on both scales";
    // The cut is lasting: the next load gives 62, not 62.7.
    EXPECT_EQ(load().settings.m_dMultiplotRange, 62.0);

    // A number other than 0 or 1 counts as a set flag when read, and the next save turns it into
    // 1.
    write("Settings", "m_bBgnCorrection", QStringLiteral("5"));
    Loaded r = load();
    EXPECT_TRUE(r.settings.m_bBgnCorrection);
    ASSERT_TRUE(save(r));
    EXPECT_EQ(read("Settings", "m_bBgnCorrection"), QStringLiteral("1"));
}

TEST_F(SettingsProfileTest, TheOctaveSectionDecidesTheChannelOfASlot)
{
    // Slot 4 has a channel in both sections, 1 under the third octaves and 2 under the octaves.
    // Load takes the 2, and Save writes it to both sections, so they agree afterwards.
    write("Corrections\\Spec 1/3 oct\\CorrSpec #4", "Channel Selection", QStringLiteral("1"));
    write("Corrections\\Spec 1/1 oct\\CorrSpec #4", "Channel Selection", QStringLiteral("2"));
    write("Corrections\\Spec 1/3 oct\\CorrSpec #5", "Channel Selection", QStringLiteral("7"));
    write("Corrections\\Spec 1/3 oct\\CorrSpec #4", "12", QStringLiteral("dB"));
    Loaded r = load();
    EXPECT_EQ(r.settings.m_aCorrChannel[4], 2u);
    EXPECT_EQ(r.settings.m_aCorrChannel[5], 0u) << "only channels 1 and 2 take corrections";
    EXPECT_FALSE(r.settings.m_aCorrSpec[4].HasValue(12)) << "text that is no number is no level";
    ASSERT_TRUE(save(r));
    EXPECT_EQ(read("Corrections\\Spec 1/3 oct\\CorrSpec #4", "Channel Selection"), QStringLiteral("2"));
    EXPECT_EQ(read("Corrections\\Spec 1/1 oct\\CorrSpec #4", "Channel Selection"), QStringLiteral("2"));
}

TEST_F(SettingsProfileTest, LevelTextsReadBackToTheLevelWritten)
{
    vt::test::LocaleGuard comma(vt::test::commaLocale());
    // The values try the edges of the text form: 93.456789 fails if decimals are dropped, and
    // -499.0 lies close to the limit but is still a level.
    for (double level : {0.0, 0.1, -12.25, 93.456789, 120.0, -499.0}) {
        SCOPED_TRACE(level);
        const QString stored = CSpectrumProfile::LevelText(level);
        EXPECT_FALSE(stored.contains(QLatin1Char(',')));
        EXPECT_EQ(stored.toDouble(), level);
    }
    EXPECT_EQ(CSpectrumProfile::LevelText(NO_VALUE), QStringLiteral("-999.9"));
}

} // namespace
