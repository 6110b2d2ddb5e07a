// The instruments' files into a project: the selected table node or the Measurement
// Assignment dialog decides the list, the dialog's rows by method and data kind,
// reverberation periods, duplicates, and the failures each reader reports.
#include "analysis/app/import/CImportContext.h"
#include "analysis/app/import/CQelFileImport.h"
#include "tests/analysis/app/ImportFixture.h"

namespace vt::importtest {
namespace {

class ImportQelFileTest : public ImportTest {};

TEST_F(ImportQelFileTest, ASelectedTableNodeThatFitsDecidesWithoutAQuestion)
{
    // Each selected node fixes both the measurement mode and the description code written to
    // channel 1 of the setup.
    const struct {
        int node;
        int mode;
        int description;
    } cases[] = {
        {CVantoraDoc::LIST_SURFACE, CMeasSetup::MODE_SURFACE, 5},
        {CVantoraDoc::LIST_RSS, CMeasSetup::MODE_REFSOURCE, 6},
        {CVantoraDoc::LIST_BACKGROUND, CMeasSetup::MODE_BACKGROUND, 2},
        {CVantoraDoc::LIST_WORKSTATION, CMeasSetup::MODE_WORKSTATION, 7},
    };
    const QString qzk = saveRec(levelRecFile({1, 2}, 55.0), QStringLiteral("two.qzk"));
    // The second argument is the environmental method. With 0, reference source, the LIST_RSS node
    // fits level data as well as the other three.
    CVantoraDoc& doc = project(1, 0);
    // The cases share one project, and the same file goes into a different list each time. The
    // four measurements add up to the total checked at the end.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.node);
        m_sel.m_nValue = c.node;
        EXPECT_EQ(import({qzk}), 0);
        const QList<QPowerData> m = measurements(doc, c.node);
        ASSERT_EQ(m.size(), 1) << "channel 1 only";
        EXPECT_EQ(m[0].m_MeasSetup.GetMeasurementMode(), c.mode);
        EXPECT_EQ(m[0].m_MeasSetup.GetDescription(1), c.description);
        EXPECT_DOUBLE_EQ(m[0].m_Spectrum.GetSpecLine(30), 55.1);
    }
    EXPECT_TRUE(m_assign.m_shown.isEmpty());
    EXPECT_TRUE(prompts().isEmpty());

    // A level file does not fit the reverberation node: the dialog asks, and Cancel adds nothing.
    m_sel.m_nValue = CVantoraDoc::LIST_REVERB;
    // An answer of false stands for Cancel. The import still returns 0, because a cancelled
    // question is not a failure, and the total stays at the four from the loop.
    m_assign.m_answer = [](CMeasAssignChoice&) { return false; };
    EXPECT_EQ(import({qzk}), 0);
    EXPECT_EQ(m_assign.m_shown.size(), 1);
    EXPECT_EQ(total(doc), 4);
}

// Works on CMeasAssignChoice directly, without a dialog or a project: the environmental method and
// the spectrum type together settle which rows are open, which one is checked first and which list
// it gives.
TEST_F(ImportQelFileTest, TheDialogOffersRowsByMethodAndKindOfData)
{
    using C = CMeasAssignChoice;
    QPowerData level;
    QPowerData reverb;
    reverb.m_Spectrum.SetType(QSpectrum::TYPE_REVERB);
    const struct {
        int env;
        const QPowerData* data;
        QList<int> enabled;
        int checked;
        int table;
        const char* fourth;
    } cases[] = {
        {1, &level, {C::rowSurface, C::rowWorkstation, C::rowBackground, C::rowNone}, C::rowSurface, 122, "Reverberation"},
        {0, &level, {C::rowSurface, C::rowWorkstation, C::rowBackground, C::rowFourth, C::rowNone}, C::rowSurface, 122, "Reference source"},
        {2, &level, {C::rowSurface, C::rowWorkstation, C::rowBackground, C::rowNone}, C::rowSurface, 122, "Reverberation"},
        {1, &reverb, {C::rowFourth, C::rowNone}, C::rowFourth, 124, "Reverberation"},
        {0, &reverb, {C::rowNone}, C::rowNone, -1, "Reference source"},
        {2, &reverb, {C::rowNone}, C::rowNone, -1, "Reverberation"},
    };
    // Reverberation data finds its row only under method 1. Under 0 and 2 nothing but the "none"
    // row is left, so it is checked and the list is -1. Level data opens on the surface row under
    // each of the three methods.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "env " << c.env << " type " << c.data->m_Spectrum.GetType());
        CReportInfo info;
        info.m_nEnvCorrType = EnvCorrMethod::FromStored(c.env);
        // Channel 1 is passed as null, so the results for channel 2 also show that the two
        // channels are decided separately.
        C choice(QStringLiteral("C:\\Data\\run 1.sdf"), nullptr, c.data, &info);
        EXPECT_EQ(choice.GetFileName(), QStringLiteral("run 1.sdf"));
        EXPECT_EQ(choice.GetFourthRowText(), QString::fromLatin1(c.fourth));
        QList<int> enabled;
        // Rows are collected in ascending order, so the expected lists must name them in that
        // order too. A channel without data offers no row at all, not even the "none" row.
        for (int row = 0; row < C::kRows; ++row) {
            EXPECT_FALSE(choice.IsRowEnabled(1, row)) << "channel 1 has no data";
            if (choice.IsRowEnabled(2, row))
                enabled.append(row);
        }
        EXPECT_EQ(enabled, c.enabled);
        EXPECT_EQ(choice.GetCheckedRow(2), c.checked);
        EXPECT_EQ(choice.Table(2), c.table);
        EXPECT_EQ(choice.Table(1), -1);
        // Rows that are not offered cannot be checked; each offered row gives its list.
        EXPECT_FALSE(choice.Check(1, C::rowSurface));
        // Checking a row replaces the one checked before in the same channel, so the list number
        // follows each step. For reverberation data under method 1 the steps are row 3 with 124,
        // then row 4 with -1.
        for (int row : c.enabled) {
            ASSERT_TRUE(choice.Check(2, row));
            // Indexed by row. Only the fourth entry depends on the method: 124 for reverberation
            // times, 123 for the reference source. Method 2 never offers that row, so its 123 is
            // not reached.
            const int expected[] = {122, 126, 125, c.env == 1 ? 124 : 123, -1};
            EXPECT_EQ(choice.Table(2), expected[row]) << "row " << row;
        }
    }
}

TEST_F(ImportQelFileTest, ATwoChannelSdfTakesAListPerChannelAndNoneDropsTheFile)
{
    CVantoraDoc& doc = project();
    const QString sdf = saveRec(levelRecFile({1, 2}, 50.0), QStringLiteral("pair.sdf"));
    // Only channel 2 is changed; channel 1 keeps the surface row it opened with. A single channel
    // set to "none" is still enough to drop the whole file, hence the total of 0, and the import
    // returns 0 all the same.
    m_assign.m_answer = [](CMeasAssignChoice& c) { return c.Check(2, CMeasAssignChoice::rowNone); };
    EXPECT_EQ(import({sdf}), 0);
    ASSERT_EQ(m_assign.m_shown.size(), 1);
    EXPECT_TRUE(m_assign.m_shown[0].channel[0]);
    EXPECT_TRUE(m_assign.m_shown[0].channel[1]);
    EXPECT_EQ(total(doc), 0);

    // The first attempt stored nothing, so the same file is not a duplicate here and can be
    // imported again.
    m_assign.m_answer = [](CMeasAssignChoice& c) { return c.Check(2, CMeasAssignChoice::rowBackground); };
    EXPECT_EQ(import({sdf}), 0);
    const QList<QPowerData> surface = measurements(doc, CVantoraDoc::LIST_SURFACE);
    const QList<QPowerData> background = measurements(doc, CVantoraDoc::LIST_BACKGROUND);
    ASSERT_EQ(surface.size(), 1);
    ASSERT_EQ(background.size(), 1);
    // The values show that the channels were not swapped: 50.1 is channel 1 in the surface list
    // and 50.2 is channel 2 in the background list.
    EXPECT_DOUBLE_EQ(surface[0].m_Spectrum.GetSpecLine(30), 50.1);
    EXPECT_DOUBLE_EQ(background[0].m_Spectrum.GetSpecLine(30), 50.2);
    // A measurement keeps the channel it came from, and its description is stored under that
    // channel's number. The description value 2 is the background code also seen with the selected
    // background node.
    EXPECT_EQ(background[0].m_MeasSetup.GetActivateChannel(), 2);
    EXPECT_EQ(background[0].m_MeasSetup.GetDescription(2), 2);
}

TEST_F(ImportQelFileTest, ReverberationPeriodsComeAgainEachTimeALevelFileOnlyOnce)
{
    // Method 1 is needed here, because it is the one that accepts reverberation times.
    CVantoraDoc& doc = project(1, 1);
    const QString qzr = saveRec(periodRecFile(4), QStringLiteral("Hall B/decay.qzr"));
    const QString qzk = saveRec(levelRecFile({1}), QStringLiteral("level.qzk"));
    m_sel.m_nValue = CVantoraDoc::LIST_REVERB;
    EXPECT_EQ(import({qzr, qzr}), 0);
    m_sel.m_nValue = CVantoraDoc::LIST_SURFACE;
    EXPECT_EQ(import({qzk, qzk}), 0);
    const QList<QPowerData> periods = measurements(doc, CVantoraDoc::LIST_REVERB);
    ASSERT_EQ(periods.size(), 4);
    EXPECT_DOUBLE_EQ(periods[0].m_Spectrum.GetSpecLine(30), 2.2);
    EXPECT_DOUBLE_EQ(periods[1].m_Spectrum.GetSpecLine(30), 2.3);
    // Reverberation periods are stored without a corrected spectrum.
    EXPECT_FALSE(periods[0].m_CorrSpectrum.HasValue(30));
    EXPECT_EQ(count(doc, CVantoraDoc::LIST_SURFACE), 1);
    EXPECT_TRUE(m_assign.m_shown.isEmpty());
    EXPECT_TRUE(prompts().isEmpty());

    // From the project node the dialog asks; any answer but the reverberation row drops it.
    m_sel.m_nValue = 0;
    // The answer picks "none" for channel 1, so the count of periods stays at four. The rows
    // offered were the fourth and "none", the same pair that the choice gives for method 1.
    m_assign.m_answer = [](CMeasAssignChoice& c) { return c.Check(1, CMeasAssignChoice::rowNone); };
    EXPECT_EQ(import({qzr}), 0);
    ASSERT_EQ(m_assign.m_shown.size(), 1);
    EXPECT_EQ(m_assign.m_shown[0].enabled[0], (QList<int>{CMeasAssignChoice::rowFourth, CMeasAssignChoice::rowNone}));
    EXPECT_EQ(count(doc, CVantoraDoc::LIST_REVERB), 4);
}

TEST_F(ImportQelFileTest, EachFailureIsReportedWithTheReadersWordsAndAddsNothing)
{
    const QString missing = Path(QStringLiteral("missing.qzk"));
    // The file exists and has the right suffix, but its 300 equal bytes are no recording, so the
    // reader itself has to turn it down.
    const QString garbage = saveBytes(QByteArray(300, 'x'), QStringLiteral("garbage.sdf"));
    const QString octave = saveRec(levelRecFile({1}, 60.0, true), QStringLiteral("octave.qzk"));
    const QString decay = saveRec(periodRecFile(4), QStringLiteral("Hall/decay.qzr"));
    const QString noPeriods = saveRec(periodRecFile(2), QStringLiteral("Hall/short.qzr"));
    // Each message is checked in two ways: its first lines by their beginnings, and the rest by a
    // text it must contain. The error code line is matched only up to its caption, which leaves
    // the code itself open.
    const struct {
        QString path;
        int env;
        QStringList lines; // lines the message starts with
        QString names;     // what else it must contain
    } cases[] = {
        {missing, 1, {QStringLiteral("Invalid data format."), QStringLiteral("Error code: ")}, missing},
        {garbage, 1, {QStringLiteral("Invalid data format."), QStringLiteral("Error code: ")}, garbage},
        {octave, 1, {QStringLiteral("Octave band measurements are not processed.")}, octave},
        {decay, 2, {QStringLiteral("Data type conflict."), QStringLiteral("Level <=> Reverberation")},
         QStringLiteral("\nThe file %1 holds reverberation times of a decay measurement; the project's environmental "
                        "correction is \"Freefield (K2 = 0)\"; only \"Room absorption\" takes them.")
             .arg(decay)},
        {noPeriods, 1, {QStringLiteral("No reverberation time data available.")}, QString()},
    };
    // Every case needs an empty prompt record, since exactly one message is expected per file, and
    // a project with its own method. The decay file fails only because method 2 is free field.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        m_prompt->Clear();
        CVantoraDoc& doc = project(1, c.env);
        m_sel.m_nValue = CVantoraDoc::LIST_SURFACE;
        CImportContext context(m_app->GetSettings(), m_sel, &m_assign);
        // The readers are called directly so that their own return value of -1 can be seen. The
        // suffix picks the entry point: .qzr for analyser files, .sdf for two-channel files,
        // anything else for measurement files.
        const int rc = c.path.endsWith(QLatin1String(".qzr")) ? CQelFileImport(context).ImportAnalyserFile(c.path)
                       : c.path.endsWith(QLatin1String(".sdf")) ? CQelFileImport(context).ImportSdfFile(c.path)
                                                                : CQelFileImport(context).ImportMeasurementFile(c.path);
        EXPECT_EQ(rc, -1);
        const QList<CScriptedPrompt::CShown> shown = m_prompt->Shown();
        ASSERT_EQ(shown.size(), 1);
        EXPECT_EQ(shown[0].m_message.Icon(), MB_ICONINFORMATION);
        const QStringList lines = shown[0].m_message.m_sText.split(QLatin1Char('\n'));
        // Stops the test when the message is too short, so that the loop below cannot index past
        // its last line.
        ASSERT_GE(lines.size(), c.lines.size());
        for (qsizetype i = 0; i < c.lines.size(); ++i)
            EXPECT_TRUE(lines[i].startsWith(c.lines[i])) << lines[i].toStdString();
        // The file without periods has no extra text to look for, so only its first line is
        // compared.
        if (!c.names.isEmpty()) {
            EXPECT_TRUE(shown[0].m_message.m_sText.contains(c.names))
                << "the message names the file: " << shown[0].m_message.m_sText.toStdString();
        }
        EXPECT_EQ(total(doc), 0);
    }
    // Trying to read a path must not create the file. The dialog stays unused too, as each file
    // fails before a list has to be chosen.
    EXPECT_FALSE(QFileInfo::exists(missing));
    EXPECT_TRUE(m_assign.m_shown.isEmpty());
}

} // namespace
} // namespace vt::importtest
