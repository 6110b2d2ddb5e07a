// Control-program data sets into a project: one measurement per activated channel in
// the list its mode names, the user's corrections of its channel, duplicates, the band
// scale with its once-per-project question, and the data sets left out and named.
#include "analysis/app/import/CCtrlDataImport.h"
#include "analysis/app/import/CImportContext.h"
#include "platform/framework/archive/CArchive.h"
#include "tests/analysis/app/ImportFixture.h"

namespace vt::importtest {
namespace {

// Feeds made-up data sets to CCtrlDataImport and checks the return code, the project's lists, the
// correction spectra and the exact messages. Each helper call builds a new CImportContext from the
// application's settings and the selection in m_sel, so corrections, choices and queued answers
// have to be in place before the call, and what one import remembers for the next has to live
// outside the context. The expected levels rest on ctrlData adding the channel number to its
// level: 70.0 gives 71.0 on channel 1 and 72.0 on channel 2. Two tests go through import() with
// saved files instead.
const QString kSource = QStringLiteral("Sets.mqd");

class ImportCtrlDataTest : public ImportTest {
protected:
    // Returns 0 when nothing was left out, and -1 as soon as one activated channel was left out or
    // no project is selected, even if the rest went in.
    int importList(const QList<QMeasCtrlData>& list)
    {
        CImportContext context(m_app->GetSettings(), m_sel, &m_assign);
        return CCtrlDataImport(context).ImportCtrlDataList(list, kSource);
    }
    // The same in two steps: every data set's channels taken first, then added.
    int importInSteps(const QList<QMeasCtrlData>& list)
    {
        CImportContext context(m_app->GetSettings(), m_sel, &m_assign);
        CCtrlDataImport import(context);
        CCtrlDataImport::Channels channels;
        for (const QMeasCtrlData& d : list)
            import.TakeChannels(d, channels);
        // One call for everything collected, so that the counts in the closing message cover the
        // whole list, as they do in importList.
        return import.AddChannels(channels, kSource);
    }
    // The archive form of every measurement of every list, in list order.
    static QByteArray listBytes(const CVantoraDoc& doc)
    {
        CArchive ar(CArchive::store);
        // Relies on the list ids being consecutive from surface to multiplot; a list with an id
        // outside that range would not enter the comparison.
        for (int id = CVantoraDoc::LIST_SURFACE; id <= CVantoraDoc::LIST_MULTIPLOT; ++id)
            for (QPowerData d : measurements(doc, id))
                d.Serialize(ar);
        return ar.data();
    }
    // User correction k for a channel: dB per band on one band scale.
    void setCorrection(int k, UINT nChannel, const QMap<int, double>& bands, int nFilter = 0)
    {
        CAppSettings& s = m_app->GetSettings();
        s.m_aCorrChannel[k] = nChannel;
        // A slot has one channel but two spectra, 1/3 octave for nFilter 0 and octave otherwise. A
        // second call for the same slot therefore replaces the channel for both scales.
        QSpectrum& spectrum = nFilter == 0 ? s.m_aCorrSpec[k] : s.m_aCorrSpecOct[k];
        for (auto it = bands.begin(); it != bands.end(); ++it)
            spectrum.InsertSpecLine(it.key(), it.value(), 1, QSpectrum::MS_MEASURED);
    }
};

TEST_F(ImportCtrlDataTest, BothChannelsBecomeTwoMeasurementsWithTheCorrectionsOfTheirOwnChannel)
{
    // Slots 1 and 2 both belong to channel 2, so band 30 has to add up to 2.0 + 0.5 = 2.5, while
    // band 31 gets 2.5 from slot 1 alone. Slot 3 is set to channel 0, which matches neither
    // measurement, so its 9.0 must show up nowhere.
    setCorrection(0, 1, {{30, 1.0}});
    setCorrection(1, 2, {{30, 2.0}, {31, 2.5}});
    setCorrection(2, 2, {{30, 0.5}});
    setCorrection(3, 0, {{30, 9.0}});
    CVantoraDoc& doc = project();
    // Activated channel 0 stands for both channels, so this single data set has to give two
    // measurements.
    EXPECT_EQ(importList({ctrlData(CMeasSetup::MODE_SURFACE, 0, 70.0)}), 0);

    const QList<QPowerData> m = measurements(doc, CVantoraDoc::LIST_SURFACE);
    ASSERT_EQ(m.size(), 2);
    // The data set's own set-up said 0; each measurement has to carry the one channel it was made
    // from.
    EXPECT_EQ(m[0].m_MeasSetup.GetActivateChannel(), 1);
    EXPECT_EQ(m[1].m_MeasSetup.GetActivateChannel(), 2);
    EXPECT_EQ(m[0].m_Spectrum.GetTitle(), QStringLiteral("#0 ch1"));
    // The measured levels stay; the corrections go into the correction spectrum.
    EXPECT_DOUBLE_EQ(m[0].m_Spectrum.GetSpecLine(30), 71.0);
    EXPECT_DOUBLE_EQ(m[1].m_Spectrum.GetSpecLine(30), 72.0);
    EXPECT_DOUBLE_EQ(m[0].m_CorrSpectrum.GetSpecLine(30), 1.0);
    EXPECT_FALSE(m[0].m_CorrSpectrum.HasValue(31));
    EXPECT_DOUBLE_EQ(m[1].m_CorrSpectrum.GetSpecLine(30), 2.5);
    EXPECT_DOUBLE_EQ(m[1].m_CorrSpectrum.GetSpecLine(31), 2.5);
    EXPECT_FALSE(m[1].m_CorrSpectrum.HasValue(29));
    EXPECT_TRUE(prompts().isEmpty());
}

TEST_F(ImportCtrlDataTest, TheMeasurementModeChoosesTheList)
{
    const struct {
        int mode;
        // 0 activates both channels, 1 or 2 just that one, 3 neither.
        int activate;
        // Decides for MODE_REVERB: with 3 the reverberation list takes the data set, with 0 no
        // list does.
        int description;
        int list; // 0: no list takes it
        // Counts measurements, not data sets: the background row activates both channels and so
        // adds 2.
        int added;
        const char* told; // "": no message
    } cases[] = {
        {CMeasSetup::MODE_SURFACE, 1, 0, CVantoraDoc::LIST_SURFACE, 1, ""},
        // A list that this project's tree shows no table of keeps it, and says so.
        {CMeasSetup::MODE_REFSOURCE, 2, 0, CVantoraDoc::LIST_RSS, 1,
         "1 of the 1 measurements of Sets.mqd are kept in the project in lists that its tree does not show with "
         "this standard and environmental correction:\n1 in \"Reference source\""},
        {CMeasSetup::MODE_BACKGROUND, 0, 0, CVantoraDoc::LIST_BACKGROUND, 2, ""},
        {CMeasSetup::MODE_WORKSTATION, 1, 0, CVantoraDoc::LIST_WORKSTATION, 1, ""},
        {CMeasSetup::MODE_REVERB, 1, 3, CVantoraDoc::LIST_REVERB, 1, ""},
        {CMeasSetup::MODE_REVERB_MIM, 2, 3, CVantoraDoc::LIST_REVERB, 1, ""},
        {CMeasSetup::MODE_REVERB, 1, 0, 0, 0,
         "1 of the 1 measurements of Sets.mqd were not imported:\n"
         "1 of a measurement mode that no list of the project takes"},
        {CMeasSetup::MODE_LEVEL_MIM, 1, 0, 0, 0,
         "1 of the 1 measurements of Sets.mqd were not imported:\n"
         "1 of a measurement mode that no list of the project takes"},
        // Neither channel activated: no measurement, and the data set is named.
        {CMeasSetup::MODE_SURFACE, 3, 0, 0, 0,
         "1 of the 1 measurements of Sets.mqd were not imported:\n1 whose set-up activates neither channel"},
    };
    int second = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " channel " << c.activate);
        CVantoraDoc& doc = project();
        m_prompt->Clear();
        // A message alone does not mean failure. The reference source row has one and still
        // returns 0, because its measurement is in the project.
        const bool leftOut = c.added == 0;
        EXPECT_EQ(importList({ctrlData(c.mode, c.activate, 2.0, ++second, 0, c.description)}), leftOut ? -1 : 0);
        // The total over all lists shows that nothing landed in a second list, and it is the check
        // that covers the rows without a list.
        EXPECT_EQ(total(doc), c.added);
        if (c.list != 0) {
            EXPECT_EQ(count(doc, c.list), c.added);
        }
        EXPECT_EQ(prompts(), *c.told ? QStringList{QString::fromUtf8(c.told)} : QStringList{});
    }
}

TEST_F(ImportCtrlDataTest, TheReverberationChoiceIsTakenAtEachImport)
{
    CVantoraDoc& doc = project();
    auto reverbSet = [](int second) {
        // The first spectrum holds 1.0 + 1 = 2.0 on channel 1 and the second one below 1.5 in its
        // bands, so the value found in band 30 tells which one was taken.
        QMeasCtrlData d = ctrlData(CMeasSetup::MODE_REVERB, 1, 1.0, second, 0, 3);
        QSpectrum sec(QSpectrum::TYPE_REVERB);
        for (int b = 13; b <= 43; ++b)
            sec.InsertSpecLine(b, 1.5, 1, QSpectrum::MS_MEASURED);
        d.SetSpecSec(sec, 1);
        return d;
    };
    m_app->GetSettings().m_nReverbImport = CAppSettings::reverbPrimary;
    importList({reverbSet(1)});
    // Changed between two imports into the same project: the second has to follow the new choice,
    // while the measurement already there keeps its 2.0. The different seconds keep the two data
    // sets from counting as the same.
    m_app->GetSettings().m_nReverbImport = CAppSettings::reverbSecondary;
    importList({reverbSet(2)});
    const QList<QPowerData> m = measurements(doc, CVantoraDoc::LIST_REVERB);
    ASSERT_EQ(m.size(), 2);
    EXPECT_DOUBLE_EQ(m[0].m_Spectrum.GetSpecLine(30), 2.0);
    EXPECT_DOUBLE_EQ(m[1].m_Spectrum.GetSpecLine(30), 1.5);
    EXPECT_FALSE(m[0].m_CorrSpectrum.HasValue(30)) << "reverberation times take no correction";
}

TEST_F(ImportCtrlDataTest, TheSameDropTwiceAddsItsMeasurementsOnce)
{
    CVantoraDoc& doc = project();
    const QString tmp = saveBytes(ctrlListBytes({ctrlData(CMeasSetup::MODE_SURFACE, 0, 70.0, 1),
                                                 ctrlData(CMeasSetup::MODE_BACKGROUND, 1, 40.0, 2)},
                                                false),
                                  QStringLiteral("~DragDrop.tmp"));
    EXPECT_EQ(import({tmp}), 0);
    // Duplicates are not reported as left out: the second drop also returns 0 and shows no
    // message.
    EXPECT_EQ(import({tmp}), 0);
    EXPECT_EQ(count(doc, CVantoraDoc::LIST_SURFACE), 2);
    EXPECT_EQ(count(doc, CVantoraDoc::LIST_BACKGROUND), 1);
    EXPECT_TRUE(prompts().isEmpty());
    // The recalculation belongs to the import call, not to what it adds, so the second drop counts
    // although it changed no list.
    EXPECT_EQ(recalcs(doc), 2);
}

TEST_F(ImportCtrlDataTest, AnOctaveSetIsLeftOutTheRestGoesInAndTheProjectKeepsItsName)
{
    CVantoraDoc& doc = project();
    const QString name = doc.m_sProjectName;
    // The message counts channels: 1 + 1 + 1 + 2 = 5 measurements, of which the second data set
    // gives one with octave bands and the last gives two, hence 3 of 5.
    const QString mqd = saveBytes(ctrlListBytes({ctrlData(CMeasSetup::MODE_SURFACE, 1, 70.0, 1),
                                                 ctrlData(CMeasSetup::MODE_SURFACE, 1, 71.0, 2, 1),
                                                 ctrlData(CMeasSetup::MODE_BACKGROUND, 1, 40.0, 3),
                                                 ctrlData(CMeasSetup::MODE_SURFACE, 0, 72.0, 4, 1)},
                                                true),
                                  QStringLiteral("Mixed.mqd"));
    // A file import returns 0 even with data sets left out, where importList would return -1; the
    // message is what tells the user.
    EXPECT_EQ(import({mqd}), 0);
    EXPECT_EQ(prompts(), QStringList{QStringLiteral("Octave band measurements are not processed.\n"
                                                    "3 of the 5 measurements of %1 were not imported:\n"
                                                    "3 with octave bands, which a 1/3 octave project does not take")
                                         .arg(mqd)});
    EXPECT_EQ(count(doc, CVantoraDoc::LIST_SURFACE), 1);
    EXPECT_EQ(count(doc, CVantoraDoc::LIST_BACKGROUND), 1) << "the data sets after an octave one go in";
    EXPECT_EQ(doc.m_sProjectName, name) << "a document that left data sets out does not name the project";
    EXPECT_EQ(recalcs(doc), 1);
}

TEST_F(ImportCtrlDataTest, ThirdOctaveDataForAnOctaveProjectAsksOncePerOpenProject)
{
    // An octave correction for channel 1 must reach the converted data.
    setCorrection(0, 1, {{10, 3.0}}, 1);
    // Same channel, but on the 1/3 octave scale: the octave project must take 3.0 from slot 0 and
    // nothing of this 5.0.
    setCorrection(1, 1, {{30, 5.0}}, 0);
    CVantoraDoc& doc = project(1, 1, 1);
    // One answer is queued for two imports. The second builds a new context and still must not
    // ask, so the Yes has to be remembered beyond a single import.
    m_prompt->QueueAnswer(IDYES);
    EXPECT_EQ(importList({ctrlData(CMeasSetup::MODE_SURFACE, 1, 70.0, 1)}), 0);
    // Differs from the data set before only in its second, which is enough for it to be added as
    // another measurement.
    EXPECT_EQ(importList({ctrlData(CMeasSetup::MODE_SURFACE, 1, 70.0, 2)}), 0);
    ASSERT_EQ(prompts().size(), 1);
    EXPECT_TRUE(prompts()[0].startsWith(QStringLiteral("You try to import a 1/3 octave measurement.")));

    const QList<QPowerData> m = measurements(doc, CVantoraDoc::LIST_SURFACE);
    ASSERT_EQ(m.size(), 2);
    EXPECT_EQ(m[0].m_Spectrum.GetFilter(), QSpectrum::FILTER_OCTAVE);
    // Converting adds the energy of three 1/3 octave bands of 71.0 dB each: 71.0 + 10 log10(3) is
    // about 75.77 dB.
    EXPECT_NEAR(m[0].m_Spectrum.GetSpecLine(10), 71.0 + 10.0 * std::log10(3.0), 1e-9);
    EXPECT_EQ(m[0].m_CorrSpectrum.GetFilter(), QSpectrum::FILTER_OCTAVE);
    EXPECT_DOUBLE_EQ(m[0].m_CorrSpectrum.GetSpecLine(10), 3.0);
    EXPECT_EQ(m[0].m_SNSpectrum.GetFilter(), QSpectrum::FILTER_OCTAVE);

    // Another project asks again; No adds nothing, is not asked again within the file,
    // and the message counts the data sets left out.
    CVantoraDoc& other = project(1, 1, 1);
    m_prompt->Clear();
    m_prompt->QueueAnswer(IDNO);
    EXPECT_EQ(importList({ctrlData(CMeasSetup::MODE_SURFACE, 0, 70.0, 3)}), -1);
    // The question and the closing message. Both channels were refused by the one No, so a second
    // question would make this 3.
    ASSERT_EQ(prompts().size(), 2);
    EXPECT_EQ(prompts()[1], QStringLiteral("2 of the 2 measurements of Sets.mqd were not imported:\n"
                                           "2 with 1/3 octave bands, not converted for this octave project"));
    EXPECT_EQ(total(other), 0);

    // Closed and made again, a project has to be asked again.
    m_app->Projects().Close(&doc);
    CVantoraDoc& again = project(1, 1, 1);
    m_prompt->Clear();
    m_prompt->QueueAnswer(IDNO);
    EXPECT_EQ(importList({ctrlData(CMeasSetup::MODE_SURFACE, 1, 70.0, 4)}), -1);
    EXPECT_EQ(prompts().size(), 2);
    EXPECT_EQ(total(again), 0);
}

// The channel without a spectrum once went without a word.
TEST_F(ImportCtrlDataTest, AnActivatedChannelWithoutASpectrumAddsNoEmptyCurveAndIsNamed)
{
    // A comparison project puts surface and background data into its one multiplot list, so both
    // data sets below are expected there.
    CVantoraDoc& doc = project(StoredOf(CVantoraDoc::STANDARD_MULTIPLOT));
    QMeasCtrlData d = ctrlData(CMeasSetup::MODE_SURFACE, 0, 70.0);
    // The set-up still activates both channels; just the spectrum of channel 2 is emptied. That
    // makes 2 + 1 = 3 measurements, of which one is left out.
    d.SetSpecLeq(QSpectrum(), 2);
    m_prompt->Clear();
    EXPECT_EQ(importList({d, ctrlData(CMeasSetup::MODE_BACKGROUND, 2, 40.0, 1)}), -1);
    EXPECT_EQ(prompts(), QStringList{QStringLiteral("1 of the 3 measurements of Sets.mqd were not imported:\n"
                                                    "1 whose activated channel holds no spectrum")});
    const QList<QPowerData> curves = measurements(doc, CVantoraDoc::LIST_MULTIPLOT);
    ASSERT_EQ(curves.size(), 2);
    EXPECT_DOUBLE_EQ(curves[0].m_Spectrum.GetSpecLine(30), 71.0);
    EXPECT_DOUBLE_EQ(curves[1].m_Spectrum.GetSpecLine(30), 42.0);
}

TEST_F(ImportCtrlDataTest, WithoutAProjectOrDataNothingHappens)
{
    CVantoraDoc& doc = project();
    // With a project selected, an empty list is a success with nothing to do, not an error.
    EXPECT_EQ(importList({}), 0);
    // The project still exists and is merely not selected, so the total below can show that the
    // import does not fall back on it.
    m_sel.m_pDoc = nullptr;
    EXPECT_EQ(importList({ctrlData(CMeasSetup::MODE_SURFACE, 0, 70.0)}), -1);
    EXPECT_EQ(total(doc), 0);
    EXPECT_TRUE(prompts().isEmpty());
}

TEST_F(ImportCtrlDataTest, TakingTheChannelsFirstAddsWhatTheImportOfTheListAdds)
{
    setCorrection(0, 2, {{30, 2.0}});
    QMeasCtrlData noSecond = ctrlData(CMeasSetup::MODE_SURFACE, 0, 70.0, 5);
    noSecond.SetSpecLeq(QSpectrum(), 2);
    // Mixes the cases in which the two ways could part: the first data set comes again as the
    // third, one has a channel without a spectrum, and the modes go to different lists.
    const QList<QMeasCtrlData> base = {
        ctrlData(CMeasSetup::MODE_SURFACE, 0, 70.0, 1),    ctrlData(CMeasSetup::MODE_BACKGROUND, 2, 40.0, 2),
        ctrlData(CMeasSetup::MODE_SURFACE, 0, 70.0, 1),    noSecond,
        ctrlData(CMeasSetup::MODE_REVERB, 1, 1.0, 3, 0, 3), ctrlData(CMeasSetup::MODE_WORKSTATION, 1, 60.0, 4),
    };
    QList<QMeasCtrlData> withOctave = base;
    // Index 3 puts the octave data set in the middle, so that data sets follow it which still have
    // to go in.
    withOctave.insert(3, ctrlData(CMeasSetup::MODE_SURFACE, 1, 71.0, 6, 1));
    for (const QList<QMeasCtrlData>& list : {base, withOctave, QList<QMeasCtrlData>()}) {
        SCOPED_TRACE(list.size());
        // project() also selects what it makes, so the first import has to be finished before the
        // second project is made.
        CVantoraDoc& inOne = project();
        const int one = importList(list);
        // Kept before the prompts are cleared, because the step-by-step import has to show the
        // same messages in the same order.
        const QStringList asked = prompts();
        m_prompt->Clear();
        CVantoraDoc& inSteps = project();
        EXPECT_EQ(importInSteps(list), one);
        EXPECT_EQ(prompts(), asked);
        m_prompt->Clear();
        // Guards the comparison below, which two empty projects would pass as well.
        EXPECT_EQ(total(inOne) > 0, !list.isEmpty());
        EXPECT_EQ(total(inSteps), total(inOne));
        // Equal bytes also require the same order of measurements, not just the same number.
        EXPECT_EQ(listBytes(inSteps), listBytes(inOne));
    }
    m_sel.m_pDoc = nullptr;
    EXPECT_EQ(importInSteps(base), -1);
}

} // namespace
} // namespace vt::importtest
