// The unattended job's imports: its data and background files, named as a job file
// names them, go into their lists of the job's project, and the exported workbook holds
// the sound power they give; missing and unfitting files fail the job.
#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>

#include "analysis/app/job/CAutoJob.h"
#include "analysis/app/job/CJobImport.h"
#include "analysis/app/job/IAutoJobHost.h"
#include "analysis/app/job/IJobSleeper.h"
#include "platform/framework/files/CPathName.h"
#include "tests/analysis/app/ImportFixture.h"

// A namespace of its own: the test files of one executable compile in batches.
namespace vt::importtest::import_job_test {
namespace {

class NoSleep : public IJobSleeper {
public:
    // Drops the pauses altogether; unlike the event loop sleeper it runs no pending events, which
    // these tests do not depend on.
    void Sleep(int) override {}
};

// A main frame that leaves the import to the job.
class LeavingHost : public IAutoJobHost {
public:
    void SelectProject(CVantoraDoc* pDoc) override { m_selected.append(pDoc); }
    bool ImportFiles(const QStringList& files) override
    {
        m_files = files;
        // The false makes CAutoJob import the files itself, which is the path these tests are
        // about.
        return false;
    }
    void PostClose() override {}

    QList<CVantoraDoc*> m_selected;
    QStringList m_files;
};

// Prints the non-empty cells of the Results sheet as one JSON object keyed by coordinate, such as
// "B2". openpyxl loads a formula as its text here, so a cell passes the numeric checks only if the
// workbook stores a plain number.
const char* const kResultsScript = R"PY(
import sys, json, openpyxl
ws = openpyxl.load_workbook(sys.argv[1])["Results"]
print(json.dumps({c.coordinate: c.value for row in ws.iter_rows() for c in row if c.value is not None}))
)PY";

// Drives whole jobs on the import fixture, with a host that declines the import. Each job uses
// standard 1 and method 2, free field; a test adds only the settings it needs.
class ImportJobTest : public ImportTest {
protected:
    void SetUp() override
    {
        ImportTest::SetUp();
        m_app->GetSettings().m_sTemplateDir = QStringLiteral(VT_BINARY_DIR "/templates");
        m_app->GetSettings().m_bLaunchExcel = false;
    }
    // The path as a job file from the instruments' world names it: '\' and another case.
    static QString jobName(const QString& path)
    {
        // Only the file name is upper-cased, the folder keeps its case: /t/Data/pump.qzk becomes
        // \t\Data\PUMP.QZK. The import must turn both changes back to find the file.
        const QString folder = CPathName::Folder(path);
        return QString(folder + QLatin1Char('/') + CPathName::FileName(path).toUpper()).replace(QLatin1Char('/'), QLatin1Char('\\'));
    }
    void runJob(const QString& settings)
    {
        const QString job = Path(QStringLiteral("Job.ini"));
        // The settings text is placed between the two section headers, so it must end with a line
        // break and hold only keys of the first section.
        ASSERT_TRUE(writeAll(job, (QStringLiteral("[Settings]\n") + settings
                                   + QStringLiteral("[Report]\nm_nStandard=1\nm_nEnvCorrType=2\n"))
                                      .toUtf8()));
        m_app->SetAutoFile(job.toUpper());
        NoSleep sleeper;
        CAutoJob(*m_app, &m_host, sleeper).Run();
    }
    QStringList errors() const
    {
        QStringList texts;
        for (const CScriptedPrompt::CShown& shown : m_prompt->Shown())
            if (shown.m_message.IsError())
                texts.append(shown.m_message.m_sText);
        return texts;
    }

    LeavingHost m_host;
};

TEST_F(ImportJobTest, TheJobsFilesGoIntoTheirListsAndTheWorkbookHoldsTheirSoundPower)
{
    vt::test::LocaleGuard comma(vt::test::commaLocale());
    QDir().mkpath(Path(QStringLiteral("Jobs")));
    // Both files use the same channel and differ only in their base level, so the difference is 10
    // dB in every band and one K1 holds for all of them.
    const QString data = saveRec(levelRecFile({1}, 70.0), QStringLiteral("Data/pump.qzk"));
    const QString background = saveRec(levelRecFile({1}, 60.0), QStringLiteral("Data/quiet.qzk"));
    const QString save = Path(QStringLiteral("Jobs/Pump.vqa"));
    runJob(QStringLiteral("m_bBgnCorrection=1\nm_sDataFile=%1\nm_sBackgroundFile=%2\nm_sSaveFile=%3\n")
               .arg(jobName(data), jobName(background), save));

    EXPECT_TRUE(errors().isEmpty()) << errors().join(QLatin1Char('\n')).toStdString();
    // No reverberation file is named, but its place is still handed over, so the host sees three
    // entries for two files.
    EXPECT_EQ(m_host.m_files.size(), 3);
    ASSERT_EQ(m_app->GetProjects().size(), 1);
    const CVantoraDoc& doc = *m_app->GetProjects().first();
    ASSERT_EQ(count(doc, CVantoraDoc::LIST_SURFACE), 1);
    ASSERT_EQ(count(doc, CVantoraDoc::LIST_BACKGROUND), 1);
    EXPECT_EQ(total(doc), 2);
    EXPECT_EQ(measurements(doc, CVantoraDoc::LIST_BACKGROUND)[0].m_MeasSetup.GetMeasurementMode(), CMeasSetup::MODE_BACKGROUND);
    // The key under which the job names a file decides its list, so the assignment dialog is not
    // needed.
    EXPECT_TRUE(m_assign.m_shown.isEmpty());

    // The saved project holds the imports; the workbook holds the sound power they give.
    ASSERT_TRUE(QFileInfo::exists(save + QStringLiteral(".001")));
    EXPECT_EQ(CVantoraDoc::OpenMember(save + QStringLiteral(".001"))->m_lstBackground.GetCount(), 2);
    const QString xlsx = save + QStringLiteral(".xlsx");
    ASSERT_TRUE(QFileInfo::exists(xlsx));
    QString out;
    ASSERT_EQ(vt::test::runPython(QString::fromUtf8(kResultsScript), {xlsx}, &out), 0) << out.toStdString();
    const QJsonObject cells = QJsonDocument::fromJson(out.toUtf8()).object();

    // A level 10 dB above the background: K1 = -10 lg(1 - 10^-1) dB, shown to 0.1 dB;
    // free field: K2 = 0; the box over one plane at 1 m around 1 x 2 x 3 m: S = 68 m2.
    auto tenth = [](double d) { return std::round(d * 10.0) / 10.0; };
    // Worked out, K1 is 0.458 dB and is shown as 0.5; the surface term is 18.325 dB and is not
    // rounded by itself.
    const double dK1 = tenth(-10.0 * std::log10(1.0 - 0.1));
    const double dS = 10.0 * std::log10(68.0);
    // Band 13 stands in row 2 and band 43 in row 32, hence the offset of 11. The project covers
    // bands 20 to 40, the defaults of a job that names no limits; outside them the sound power
    // cell stays empty.
    for (int band = 13; band <= 43; ++band) {
        SCOPED_TRACE(band);
        const QString row = QString::number(band - 11);
        if (band < 20 || band > 40) {
            EXPECT_FALSE(cells.contains(QStringLiteral("E") + row)) << "outside the project's bands";
            continue;
        }
        const double dLp = tenth(levelAt(70.0, band, 1));
        EXPECT_NEAR(cells.value(QStringLiteral("B") + row).toDouble(), dLp, 1e-9);
        EXPECT_NEAR(cells.value(QStringLiteral("C") + row).toDouble(), tenth(levelAt(60.0, band, 1)), 1e-9);
        EXPECT_NEAR(cells.value(QStringLiteral("H") + row).toDouble(), dK1, 1e-9);
        EXPECT_NEAR(cells.value(QStringLiteral("I") + row).toDouble(), 0.0, 1e-9);
        // The level and K1 are rounded before the sum, and the result is rounded once more. A
        // level of 70.1 gives 70.1 - 0.5 + 18.325 = 87.925, shown as 87.9. Adding unrounded values
        // could differ by a tenth.
        EXPECT_NEAR(cells.value(QStringLiteral("E") + row).toDouble(), tenth(dLp - dK1 + dS), 1e-9);
    }
}

TEST_F(ImportJobTest, MissingAndUnfittingFilesFailTheJobAndTheRestGoesOn)
{
    const QString level = saveRec(levelRecFile({1}, 70.0), QStringLiteral("level.qzk"));
    const QString save = Path(QStringLiteral("Pump.vqa"));
    // The same level file is named for reverberation and for background. Its kind fits only the
    // second, so one name fails and the other is imported.
    runJob(QStringLiteral("m_sDataFile=C:\\Data\\gone.qzk\nm_sReverbFile=%1\nm_sBackgroundFile=%2\nm_sSaveFile=%3\n")
               .arg(jobName(level), jobName(level), save));

    const QStringList shown = errors();
    // The errors come in the order data file, then reverberation file; the background file adds
    // none.
    ASSERT_EQ(shown.size(), 2) << shown.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(shown[0].contains(QStringLiteral("C:\\Data\\gone.qzk")));
    EXPECT_TRUE(shown[0].contains(QStringLiteral("m_sDataFile")));
    // The job spelled the name in capitals, while the message has the spelling on disk, so the
    // file was found and then turned down for its content.
    EXPECT_TRUE(shown[1].contains(CPathName::FileName(level))) << "a level file is no reverberation data";
    const CVantoraDoc& doc = *m_app->GetProjects().first();
    EXPECT_EQ(count(doc, CVantoraDoc::LIST_REVERB), 0);
    EXPECT_EQ(count(doc, CVantoraDoc::LIST_BACKGROUND), 1);
    EXPECT_TRUE(QFileInfo::exists(save));
    // On this system the whole name, backslashes included, would be a valid file name in the
    // working directory. Reading it must not leave such a file behind.
    EXPECT_FALSE(QFileInfo::exists(QStringLiteral("C:\\Data\\gone.qzk")));
}

TEST_F(ImportJobTest, ReadersFailTheJobAndBlankNamesAreNoFiles)
{
    CVantoraDoc& doc = project();
    const QString octave = saveRec(levelRecFile({1}, 60.0, true), QStringLiteral("octave.qzk"));
    // A blank and an empty name are both skipped. The octave file in the third place is read and
    // turned down, yet the call returns 0: a reader's failure is told by the message, not by the
    // return value.
    EXPECT_EQ(CJobImport(m_app->Workspace(), m_app->GetSettings(), &doc).Import({QStringLiteral(" "), QString(), jobName(octave)}), 0);
    EXPECT_EQ(errors(), QStringList{QStringLiteral("Octave band measurements are not processed.\n"
                                                   "1 of the 1 measurements of %1 were not imported:\n"
                                                   "1 with octave bands, which a 1/3 octave project does not take")
                                        .arg(octave)});
    // One recalculation follows once a file was named, even though its only measurement was not
    // taken.
    EXPECT_EQ(recalcs(doc), 1);

    m_prompt->Clear();
    EXPECT_EQ(CJobImport(m_app->Workspace(), m_app->GetSettings(), &doc).Import({QStringLiteral(" "), QStringLiteral(" "), QStringLiteral(" ")}), 0);
    EXPECT_TRUE(prompts().isEmpty());
    EXPECT_EQ(recalcs(doc), 1) << "nothing named, nothing to recalculate";

    // Without a project there is no list to fill, so the import returns -1. It reports the name as
    // the job wrote it.
    EXPECT_EQ(CJobImport(m_app->Workspace(), m_app->GetSettings(), nullptr).Import({jobName(octave)}), -1);
    ASSERT_EQ(errors().size(), 1);
    EXPECT_TRUE(errors()[0].contains(jobName(octave)));
}

} // namespace
} // namespace vt::importtest::import_job_test
