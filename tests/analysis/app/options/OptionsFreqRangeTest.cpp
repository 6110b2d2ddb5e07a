// The frequency-range dialog: the lists of both band scales, ranges out of bounds or
// reversed, and the project's recalculation after OK.
#include "tests/analysis/app/AppFixture.h"

#include <QComboBox>

#include <functional>

#include "analysis/app/shell/frames/CFrameDialogs.h"
#include "analysis/app/wizard/CFreqRangeDlg.h"
#include "tests/common/TestSupport.h"

// A namespace of its own: the test files of one executable compile in batches.
namespace vt::apptest::options_freq_range_test {
namespace {

// Tests the frequency-range dialog first alone and then behind a project's command. Alone, it is
// given a range, initialised by hand, worked through its two lists and read back from its fields
// after OK or Cancel. Behind the command, the project asks RangeFrame for a range, which passes
// the request to DrivenDialogs, whose steps play the user. The modified flag then tells whether
// the project was recalculated.
QStringList items(const QComboBox* list)
{
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts.append(list->itemText(i));
    return texts;
}

struct Opened {
    int lower;
    int upper;
};

// The fields must be set before OnInitDialog, which checks them. OK follows with no choice made,
// so the result is what the dialog made of the range: filter 1 with 20 to 40 comes back as 5 to
// 14.
Opened open(int nFilter, int nLower, int nUpper, CFreqRangeDlg& dlg)
{
    dlg.m_nFilter = BandScale::FromStored(nFilter);
    dlg.m_nLowerFreq = nLower;
    dlg.m_nUpperFreq = nUpper;
    dlg.OnInitDialog();
    dlg.accept();
    return {dlg.m_nLowerFreq, dlg.m_nUpperFreq};
}

TEST(OptionsFreqRangeTest, RangesOutOfBoundsOrReversedOpenAsTheWholeScale)
{
    const struct {
        // The whole scale is 13 to 43 for filter 0 and 5 to 14 for the others. One bad end
        // replaces both: 12 to 40 becomes 13 to 43, not 13 to 40. A reversed range such as 30 to
        // 25 is replaced too, though both ends are in bounds.
        int filter, lower, upper, expectLower, expectUpper;
    } cases[] = {
        {1, 20, 40, 5, 14},  // the 1/3-octave default on the octave scale
        {0, 20, 40, 20, 40}, {0, 12, 40, 13, 43}, {0, 20, 44, 13, 43}, {1, 7, 13, 7, 13},
        {0, 30, 25, 13, 43}, // reversed
        {1, 12, 6, 5, 14},   // reversed
        {3, 7, 13, 7, 13},   // any filter but 0 is the octave scale
    };
    for (const auto& c : cases) {
        CFreqRangeDlg dlg;
        const Opened got = open(c.filter, c.lower, c.upper, dlg);
        EXPECT_EQ(got.lower, c.expectLower) << c.filter << ' ' << c.lower << ' ' << c.upper;
        EXPECT_EQ(got.upper, c.expectUpper) << c.filter << ' ' << c.lower << ' ' << c.upper;
    }
}

TEST(OptionsFreqRangeTest, TheListsOfA13OctaveProject)
{
    // The expected texts have a decimal point, so the locale is fixed for this test.
    vt::test::LocaleGuard point(vt::test::pointLocale());
    CFreqRangeDlg dlg;
    dlg.m_nLowerFreq = 20;
    dlg.m_nUpperFreq = 40;
    dlg.OnInitDialog();
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Frequency Range"));
    const QStringList lower = items(dlg.LowerList());
    const QStringList upper = items(dlg.UpperList());
    // Each list stops at the other's choice: with 20 to 40 the lower one runs from band 13 to 40
    // and the upper one from 20 to 43.
    EXPECT_EQ(lower.first(), QStringLiteral("20.0"));
    EXPECT_EQ(lower.last(), QStringLiteral("10.0k"));
    EXPECT_EQ(upper.first(), QStringLiteral("100.0"));
    EXPECT_EQ(upper.last(), QStringLiteral("20.0k"));
    EXPECT_EQ(dlg.LowerList()->currentText(), QStringLiteral("100.0"));
    EXPECT_EQ(dlg.UpperList()->currentText(), QStringLiteral("10.0k"));
}

TEST(OptionsFreqRangeTest, ChoosingABandNeverReversesTheRange)
{
    CFreqRangeDlg dlg;
    dlg.m_nFilter = BandScale::Octave;
    dlg.m_nLowerFreq = 7;
    dlg.m_nUpperFreq = 13;
    dlg.OnInitDialog();
    dlg.LowerList()->setCurrentIndex(dlg.LowerList()->findText(QStringLiteral("4.0k"))); // band 12
    // The upper list now starts at band 12, and its choice, band 13, is kept because it still
    // fits.
    EXPECT_EQ(items(dlg.UpperList()).first(), QStringLiteral("4.0k"));
    EXPECT_EQ(dlg.UpperList()->currentText(), QStringLiteral("8.0k"));
    // The first entry is now band 12 itself, so the range shrinks to the single band 12 to 12,
    // which is allowed.
    dlg.UpperList()->setCurrentIndex(0);
    EXPECT_EQ(items(dlg.LowerList()).last(), QStringLiteral("4.0k"));
    dlg.accept();
    EXPECT_EQ(dlg.m_nLowerFreq, 12);
    EXPECT_EQ(dlg.m_nUpperFreq, 12);

    CFreqRangeDlg cancelled;
    cancelled.m_nLowerFreq = 20;
    cancelled.m_nUpperFreq = 40;
    cancelled.OnInitDialog();
    // Picks the lowest band, 13, so a Cancel that stored the choice would show up as 13 instead of
    // 20.
    cancelled.LowerList()->setCurrentIndex(0);
    cancelled.reject();
    EXPECT_EQ(cancelled.m_nLowerFreq, 20) << "Cancel leaves the caller's range";
}

// The main frame whose frequency-range dialog is driven by a test.
class DrivenDialogs : public CFrameDialogs {
public:
    std::function<void(CFreqRangeDlg&)> m_steps;

protected:
    int DoModal(QDialog& dlg) override
    {
        // Any other dialog, or one without steps, counts as cancelled and cannot block the test by
        // waiting for a user.
        auto* range = qobject_cast<CFreqRangeDlg*>(&dlg);
        if (!range || !m_steps)
            return QDialog::Rejected;
        range->OnInitDialog();
        m_steps(*range);
        // The result is what accept or reject set within the steps, so steps must end with one of
        // them.
        return range->result();
    }
};

class RangeFrame : public FakeFrame {
public:
    bool RunFreqRangeDlg(int* pLower, int* pUpper, BandScale::Code nFilter) override
    {
        // Goes through the inherited dialog code, so the way the range travels in and out through
        // the two pointers is tested as well.
        return m_dialogs.RunFreqRange(pLower, pUpper, nFilter);
    }
    DrivenDialogs m_dialogs;
};

class FreqRangeProjectTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        // Replaces the frame after the base set-up, so that the project's command reaches the
        // driven dialog.
        m_app->SetFrame(&m_rangeFrame);
    }
    vt::test::LocaleGuard m_locale{vt::test::pointLocale()};
    RangeFrame m_rangeFrame;
};

TEST_F(FreqRangeProjectTest, OkStoresTheRangeAndRecalculatesTheProject)
{
    CVantoraDoc& doc = addProject(80.0);
    // Adding a project may itself count as a change, so the flag is cleared to let the check below
    // speak for the command alone.
    m_app->Workspace().SetModified(false);
    m_rangeFrame.m_dialogs.m_steps = [](CFreqRangeDlg& dlg) {
        // The texts stand for bands 21 and 36, the numbers the project must hold after OK.
        dlg.LowerList()->setCurrentIndex(dlg.LowerList()->findText(QStringLiteral("125.0")));
        dlg.UpperList()->setCurrentIndex(dlg.UpperList()->findText(QStringLiteral("4.0k")));
        dlg.accept();
    };
    doc.OnCmdMsg(CVantoraDoc::CMD_FREQ_RANGE, CN_COMMAND, nullptr);
    EXPECT_EQ(doc.m_ReportInfo.m_nLowerFreq, 21);
    EXPECT_EQ(doc.m_ReportInfo.m_nUpperFreq, 36);
    EXPECT_TRUE(m_app->IsProjectModified()) << "recalculated";

    m_app->Workspace().SetModified(false);
    m_rangeFrame.m_dialogs.m_steps = [](CFreqRangeDlg& dlg) {
        // Chooses another band before Cancel, since an untouched dialog would prove nothing.
        dlg.LowerList()->setCurrentIndex(0);
        dlg.reject();
    };
    doc.OnCmdMsg(CVantoraDoc::CMD_FREQ_RANGE, CN_COMMAND, nullptr);
    EXPECT_EQ(doc.m_ReportInfo.m_nLowerFreq, 21);
    EXPECT_FALSE(m_app->IsProjectModified()) << "Cancel recalculates nothing";
}

} // namespace
} // namespace vt::apptest::options_freq_range_test
