/*
 * Checks the settings as constructed, the choice of a calibrated reference spectrum by band scale,
 * and the exchange of the installed application context. The first two work on a local settings
 * object. The last installs a fake, reaches it through the global accessor and puts the former
 * context back, because the fake lives on the test's stack.
 */
#include <gtest/gtest.h>

#include "tests/analysis/model/FakeAppContext.h"
#include "analysis/model/document/CReportInfo.h"
#include "analysis/model/appcontext/IAppContext.h"

namespace {

// The application as the model sees it, for tests.
using CFakeAppContext = vt::test::FakeAppContext;

} // namespace

TEST(CAppSettings, FirstStartValues)
{
    const CAppSettings s;
    EXPECT_FALSE(s.m_bBgnCorrection);
    EXPECT_FALSE(s.m_bExactRating);
    EXPECT_FALSE(s.m_bShiftedRefCurve);
    EXPECT_TRUE(s.m_bShowColCorrection);
    EXPECT_TRUE(s.m_bShowColNumOfAvg);
    EXPECT_TRUE(s.m_bShowColSatus);
    EXPECT_EQ(s.m_nPopupWindow, 102);
    EXPECT_EQ(s.m_nReverbImport, 2);
    EXPECT_EQ(s.m_PageSetup_MeasTab.m_nTopMargin, 30);
    EXPECT_EQ(s.m_PageSetup_MeasTab.m_nLeftMargin, 12);
    EXPECT_EQ(s.m_PageSetup_Result.m_nTopMargin, 18);
    EXPECT_EQ(s.m_PageSetup_Result.m_nLeftMargin, 13);
    EXPECT_TRUE(s.m_sTemplateDir.endsWith(QStringLiteral("/Template")));
    EXPECT_TRUE(s.m_bLaunchExcel);
    EXPECT_EQ(s.m_sFirm, QStringLiteral("Company:"));
    EXPECT_EQ(s.m_dMultiplotRange, 60.0);
    EXPECT_EQ(s.m_dMultiplotMax, 70.0);
    EXPECT_EQ(s.m_nMultiplotGraphType, 0);
    EXPECT_EQ(s.m_nMultiplotLineType, 0);
    EXPECT_TRUE(s.m_bMultiplotAutoScale);
    // Each correction slot has a spectrum per band scale, filter 0 for 1/3 octaves and filter 1
    // for octaves, and both must be constructed with their own scale.
    for (int k = 0; k < CAppSettings::kCorrections; ++k) {
        EXPECT_EQ(s.m_aCorrChannel[k], 0u);
        EXPECT_EQ(s.m_aCorrSpec[k].GetFilter(), 0);
        EXPECT_EQ(s.m_aCorrSpecOct[k].GetFilter(), 1);
    }
}

TEST(CAppSettings, CalibratedReferenceSourceFollowsTheBandScale)
{
    // The two spectra hold different bands and levels, 90.0 in band 30 and 95.0 in band 10, so a
    // mix-up of the scales shows.
    CAppSettings s;
    s.m_specCalRefSource.InsertData(30, 90.0);
    s.m_specCalRefSourceOct.InsertData(10, 95.0);
    EXPECT_EQ(s.CalRefSource(0).GetSpecLine(30), 90.0);
    EXPECT_EQ(s.CalRefSource(1).GetSpecLine(10), 95.0);
    EXPECT_EQ(s.CalRefSource(1).GetFilter(), 1);
}

TEST(IAppContext, InstalledContextIsReachedAndReplaced)
{
    CFakeAppContext fake;
    fake.m_settings.m_bBgnCorrection = true;
    IAppContext* previous = SetAppContext(&fake);
    ASSERT_EQ(GetAppContext(), &fake);
    EXPECT_TRUE(GetAppContext()->GetSettings().m_bBgnCorrection);
    GetAppContext()->SetProjectModified();
    EXPECT_TRUE(fake.IsProjectModified());
    EXPECT_EQ(SetAppContext(previous), &fake);
    EXPECT_EQ(GetAppContext(), previous);
}
