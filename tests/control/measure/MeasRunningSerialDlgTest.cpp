// The band-by-band run through Mirelda's frame: a sweep over 20-40 with its captions,
// the noise tuned per band, one band taken from each report, a discard measuring the
// band again, Stop part-way and a failure part-way keeping what was measured.
#include <gtest/gtest.h>

#include "control/views/CMireldaView.h"
#include "control/shell/MireldaCommands.h"
#include "tests/control/MeasRunFixture.h"

using namespace mirelda;

namespace {

// Drives the serial running dialog through the frame and compares what the document stores with
// what was sent to the instrument, the boom and the multiplexer. SetUp narrows the sweep to bands
// 20 to 40, a test then scripts devices, timers or windows, and start() returns the dialog's
// result once the run is over. Hooks such as timers->beforeFire and windows->onTable act while
// start() is still running, so they have to be installed before it. Afterwards the captions, the
// command log and the bands holding a value show how far the sweep came.
class MeasRunningSerialDlgTest : public ct::MeasRunFixture {
protected:
    void SetUp() override
    {
        // The base comes first because the document and the simulated instrument used below belong
        // to the fixture.
        ct::MeasRunFixture::SetUp();
        CMeasSetup& s = *doc()->m_pMeasSetup;
        s.SetNoiseType(4);
        s.SetLowerFreq(20);
        s.SetUpperFreq(40);
        sim->SetStatusPolls(0);
        // The cursor stands on the lowest band of the sweep, so the run begins at 20 unless a test
        // moves it.
        doc()->m_nCursorBand = 20;
    }
    // The cast is unchecked, so this may be called only while the dialog being run is the serial
    // one.
    static int band(const CMeasRunningDlg& dialog) { return static_cast<const CMeasRunningSerialDlg&>(dialog).m_nBand; }
    // Bands of channel 1's Leq that hold a value.
    static QList<int> bandsWithValues(const QMeasCtrlData& data)
    {
        QList<int> out;
        const QSpectrum leq = data.GetSpecLeq(1);
        // Looks at indices 0 to 43 rather than just 20 to 40, so a value stored outside the sweep
        // makes the comparison with range() fail.
        for (int b = 0; b < 44; ++b)
            if (leq.HasValue(b))
                out.append(b);
        return out;
    }
    // Both ends are included: range(20, 40) gives 21 bands, and a first above last gives an empty
    // list.
    static QList<int> range(int first, int last)
    {
        QList<int> out;
        for (int b = first; b <= last; ++b)
            out.append(b);
        return out;
    }
};

TEST_F(MeasRunningSerialDlgTest, SweepOverTwentyOneBandsBuildsOneDataSet)
{
    doc()->m_pBoomSetup->m_nType = 1;
    useMux();
    switchNoiseOn();
    EXPECT_EQ(start(), IDOK);
    // An ASSERT, since the lines below index into the list and a shorter one would be read out of
    // bounds.
    ASSERT_EQ(timers->captions.size(), 21);
    EXPECT_EQ(timers->captions.first(), "Measurement running  1/21 100.0 Hz");
    // Caption index 10 belongs to band 20 + 10 = 30. Ten bands make a decade: 100 Hz is band 20, 1
    // kHz band 30 and 10 kHz band 40.
    EXPECT_EQ(timers->captions[10], "Measurement running  11/21 1.0k Hz");
    EXPECT_EQ(timers->captions.last(), "Measurement running  21/21 10.0k Hz");

    ASSERT_EQ(doc()->GetCount(), 1);
    const QMeasCtrlData* data = doc()->GetSlot(0);
    EXPECT_EQ(bandsWithValues(*data), range(20, 40));
    for (int b : {20, 30, 40}) {
        // One value per band, count 1, the band's own status, from the report.
        EXPECT_EQ(data->GetSpecLeq(1).GetAvrCnt(b), 1);
        EXPECT_EQ(data->GetSpecLeq(1).GetMeasStatus(b), 1);
        // The expected maximum depends on the band, 60 at 20, 65 at 30 and 70 at 40, so a value
        // filed under the wrong band shows up.
        EXPECT_DOUBLE_EQ(data->GetSpecMax(1).GetSpecLine(b), 30.0 + 20.0 + 0.5 * b);
        // Channel 2 receives the band too: what the report held for it (nothing here).
        EXPECT_EQ(data->GetSpecLeq(2).GetAvrCnt(b), 1);
        EXPECT_FALSE(data->GetSpecLeq(2).HasValue(b));
    }
    // For Leq the middle term is 10 instead of 20: band 25 gives 30 + 10 + 0.5 * 25 = 52.5, which
    // tells Leq and Max apart.
    EXPECT_DOUBLE_EQ(data->GetSpecLeq(1).GetSpecLine(25), 30.0 + 10.0 + 12.5);

    // Boom and multiplexer once per sweep; the noise tuned, on and off for every band.
    // The channel confirmed at the end of the sweep.
    EXPECT_EQ(boomLines(), QStringList({"START", "STOP"}));
    EXPECT_EQ(muxLines(), QStringList({"CHANNEL 1", "CHANNEL 1"}));
    EXPECT_EQ(doc()->GetSlot(0)->GetMuxSetup().m_nType, CMuxSetup::TYPE_NONE); // not stored here
    EXPECT_EQ(count("Start"), 21);
    EXPECT_EQ(count("SetNoise on"), 21);
    EXPECT_EQ(count("SetNoise off"), 21);
    const QStringList log = commands();
    EXPECT_EQ(log.indexOf("setnoisecharacteristics {type=pinknoiseterz,frequency=100.0,level=85}") < log.indexOf("Start"), true);
    EXPECT_TRUE(log.contains("setnoisecharacteristics {type=pinknoiseterz,frequency=10000.0,level=85}"));
    // The cursor followed the sweep.
    EXPECT_EQ(doc()->m_nCursorBand, 40);
    EXPECT_FALSE(frame()->IsNoiseOn());
}

TEST_F(MeasRunningSerialDlgTest, ABoomThatStopsAnsweringDuringTheSweepIsReportedAndTheSweepKept)
{
    doc()->m_pBoomSetup->m_nType = 1;
    useMux();
    timers->beforeFire = [&](CMeasRunningDlg& dialog, int id, int) {
        // The boom falls silent half-way, long after it answered START. The period is not tested
        // here because setting the same behaviour again on a later tick of band 30 changes
        // nothing.
        if (id == CMeasRunningDlg::kTimerEnd && band(dialog) == 30)
            boomDevice.SetBehaviour(CSimulatedDevice::Behaviour::Silent);
        return true;
    };
    // The lost boom does not end the run: the result is still IDOK, and bands 31 to 40 are
    // measured after it fell silent.
    EXPECT_EQ(start(), IDOK);
    ASSERT_EQ(doc()->GetCount(), 1);
    EXPECT_EQ(bandsWithValues(*doc()->GetSlot(0)), range(20, 40));
    // STOP still goes out at the end of the sweep; what is missing is the answer, which leads to
    // the one message below.
    EXPECT_EQ(boomLines(), QStringList({"START", "STOP"}));
    EXPECT_EQ(prompts.Texts(),
              QStringList({QStringLiteral("Microphone Boom:\nConnection failed.\nCheck power supply, cabling, baud rate, "
                                          "etc.\n and try again.")}));
    // The EXPECT above lets the test go on after a mismatch, so this guards first() against an
    // empty list.
    ASSERT_FALSE(prompts.Shown().isEmpty());
    EXPECT_TRUE(prompts.Shown().first().m_message.IsError());
}

TEST_F(MeasRunningSerialDlgTest, CursorAboveTheLastBandStartsAtTheFirst)
{
    // Band 42 lies above the upper limit of 40, so the sweep falls back to its lower limit. With
    // 36 as that limit it has 40 - 36 + 1 = 5 bands.
    doc()->m_nCursorBand = 42;
    doc()->m_pMeasSetup->SetLowerFreq(36);
    EXPECT_EQ(start(), IDOK);
    EXPECT_EQ(timers->captions.first(), "Measurement running  1/5 4.0k Hz");
    EXPECT_EQ(bandsWithValues(*doc()->GetSlot(0)), range(36, 40));
}

TEST_F(MeasRunningSerialDlgTest, DiscardMeasuresTheSameBandAgain)
{
    useMux();
    app->SetDisplayDialog(true);
    QList<int> shownBands;
    // Called for each table shown; a tableResult of 0 discards the band and 1 accepts it. The
    // result is set on every call, because a 0 left over from band 25 would discard the next
    // showing as well.
    windows->onTable = [&](QMeasCtrlData& data) {
        shownBands.append(data.GetDisplayInfo().m_nCursor);
        // On the first showing of band 25 its count is 1 and the result 0. On the second the count
        // is 2, so the band is accepted and the sweep moves on to 26.
        windows->tableResult = shownBands.count(25) == 1 && shownBands.last() == 25 ? 0 : 1;
    };
    EXPECT_EQ(start(), IDOK);
    // Band 25 appears at the end of the first range and at the start of the second: 6 + 16 = 22
    // measurements for 21 bands.
    QList<int> expected = range(20, 25);
    expected += range(25, 40);
    EXPECT_EQ(shownBands, expected);
    EXPECT_EQ(timers->captions.size(), 22);
    EXPECT_EQ(timers->captions[5], "Measurement running  6/21 315.0 Hz");
    // The counter stays at 6/21 for the repeated band, since it numbers bands and not
    // measurements.
    EXPECT_EQ(timers->captions[6], "Measurement running  6/21 315.0 Hz");
    // Repeating a band does not ask for the multiplexer set-up again.
    EXPECT_EQ(windows->calls.count("mux"), 1);
    EXPECT_EQ(muxLines(), QStringList({"CHANNEL 1", "CHANNEL 1"}));
    ASSERT_EQ(doc()->GetCount(), 1);
    EXPECT_EQ(bandsWithValues(*doc()->GetSlot(0)), range(20, 40));
}

TEST_F(MeasRunningSerialDlgTest, StopDuringBandThirtyStoresTwentyToThirty)
{
    timers->beforeFire = [&](CMeasRunningDlg& dialog, int id, int period) {
        // The same timer id also fires with the short polling period; the comparison with kPollMs
        // picks the tick that ends the measuring time of band 30.
        if (id == CMeasRunningDlg::kTimerEnd && period > CMeasRunningDlg::kPollMs && band(dialog) == 30) {
            dialog.OnStop();
            // The hook has already acted on this tick through OnStop, so it returns false instead
            // of the usual true.
            return false;
        }
        return true;
    };
    EXPECT_EQ(start(), IDOK);
    ASSERT_EQ(doc()->GetCount(), 1);
    // Stop keeps the band it interrupts: band 30 is stored along with 20 to 29.
    EXPECT_EQ(bandsWithValues(*doc()->GetSlot(0)), range(20, 30));
    EXPECT_EQ(count("Stop"), 1);
    // Bands 20 to 30 make 11 starts, so no band was begun after Stop.
    EXPECT_EQ(count("Start"), 11);
}

TEST_F(MeasRunningSerialDlgTest, FailureAtBandThirtyFiveKeepsTwentyToThirtyFour)
{
    useBoom();
    timers->beforeFire = [&](CMeasRunningDlg& dialog, int id, int period) {
        // The status reply turns to ERROR just before the end tick of band 35. The hook still
        // returns true, so the dialog handles the tick and meets the error itself.
        if (id == CMeasRunningDlg::kTimerEnd && period > CMeasRunningDlg::kPollMs && band(dialog) == 35)
            sim->SetReply(QStringLiteral("GetStatus"), QStringLiteral("ERROR"));
        return true;
    };
    // A failure with bands already measured still ends in IDOK, unlike one at the first band,
    // which gives IDCANCEL.
    EXPECT_EQ(start(), IDOK);
    ASSERT_EQ(doc()->GetCount(), 1);
    // The failed band is left out, in contrast to Stop: 35 (3.15 kHz) is missing and 34 (2.5 kHz)
    // is the last one kept.
    EXPECT_EQ(bandsWithValues(*doc()->GetSlot(0)), range(20, 34));
    EXPECT_EQ(prompts.Texts(), QStringList({"The band-by-band measurement ended early at 3.15k Hz.\n"
                                            "The bands from 100.0 Hz to 2.5k Hz measured before were stored."}));
    const QStringList log = commands();
    // The instrument is stopped after the failed status query. A log without "Stop" gives -1 here
    // and fails the check.
    EXPECT_EQ(log.lastIndexOf("Stop") > log.lastIndexOf("GetStatus"), true);
    EXPECT_EQ(log.last(), "SetSpeaker off");
    EXPECT_EQ(boomLines(), QStringList({"START", "STOP"}));
}

TEST_F(MeasRunningSerialDlgTest, FailureAtTheFirstBandStoresNothing)
{
    // Start is refused at band 20, so there is no finished band to keep and no data set is
    // created.
    sim->SetReply(QStringLiteral("Start"), QStringLiteral("ERROR"));
    EXPECT_EQ(start(), IDCANCEL);
    EXPECT_EQ(doc()->GetCount(), 0);
}

TEST_F(MeasRunningSerialDlgTest, EscapeCancelsTheSweepWithoutStoring)
{
    useBoom();
    timers->beforeFire = [&](CMeasRunningDlg& dialog, int id, int period) {
        // Bands 20 to 22 are complete when the dialog is closed in band 23, yet they are dropped,
        // which is the difference from Stop.
        if (id == CMeasRunningDlg::kTimerEnd && period > CMeasRunningDlg::kPollMs && band(dialog) == 23) {
            dialog.close();
            return false;
        }
        return true;
    };
    EXPECT_EQ(start(), IDCANCEL);
    EXPECT_EQ(doc()->GetCount(), 0);
    // Cancelling still has to leave the devices at rest: one Stop, the speaker off and the boom
    // stopped.
    EXPECT_EQ(count("Stop"), 1);
    EXPECT_EQ(commands().last(), "SetSpeaker off");
    EXPECT_EQ(boomLines(), QStringList({"START", "STOP"}));
}

} // namespace
