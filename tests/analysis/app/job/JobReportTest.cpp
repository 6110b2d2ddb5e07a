// A job's report texts in the assembled program: the job's test object, conditions and
// report number print beside their captions in the project's test report, and the
// captions stay in the report defaults for every later project.
#include "analysis/app/job/CAutoJob.h"
#include "analysis/app/job/IJobSleeper.h"
#include "analysis/reports/printing/CViewPrinting.h"
#include "tests/analysis/app/ProgramFixture.h"
#include "tests/analysis/reports/PdfFixture.h"

using namespace vt::printtest;

// A namespace of its own: the test files of one executable compile in batches.
namespace vt::programtest::job_report_test {
namespace {

class NoSleep : public IJobSleeper {
public:
    void Sleep(int) override {}
};

class JobReportTest : public ProgramTest {
protected:
    // The text of the project's test report printed into its own PDF.
    QString printedReport(CVantoraDoc& doc, const QString& name)
    {
        m_destination.m_sPath = QDir(vt::test::artifactDir()).filePath(QStringLiteral("JobReport-%1.pdf").arg(name));
        QFile::remove(m_destination.m_sPath);
        auto* view = dynamic_cast<CViewPrinting*>(open(doc, CVantoraDoc::VIEW_TESTREPORT));
        EXPECT_NE(view, nullptr);
        if (!view)
            return QString();
        view->SetShowPrintDlg(false);
        view->OnFilePrint();
        closeWindows();
        // One line per row of the form, blanks as they come.
        return PdfText(m_destination.m_sPath, 1).simplified();
    }

    PdfDestination m_destination;
    // Installed before the program starts and removed after it has gone.
    ScopedPrintDestination m_installed{&m_destination};
};

TEST_F(JobReportTest, AJobsTextsPrintBesideTheirCaptions)
{
    const QString job = Path(QStringLiteral("Job.ini"));
    QFile file(job);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QStringLiteral("[Settings]\nm_sSaveFile=%1\n[Report]\nm_sClient=Pumpen AG\n"
                            "m_sObject=Pump P-40\nm_sDescription=On rubber feet\nm_sDescription2=2900 rpm\n"
                            "m_sNoOfRep=R-77\nm_sRemarks=Run 7\n")
                   .arg(Path(QStringLiteral("Pump.vqa")))
                   .toUtf8());
    file.close();
    app().SetAutoFile(job.toUpper());
    NoSleep sleeper;
    CAutoJob(app(), nullptr, sleeper, &frame()).Run();
    ASSERT_EQ(app().GetProjects().size(), 1);
    EXPECT_FALSE(app().HasJobFailed()) << m_prompt->Texts().join(QLatin1Char('\n')).toStdString();

    const QString text = printedReport(*app().GetProjects().first(), QStringLiteral("job"));
    const struct {
        const char* caption; // "" for a field without one
        const char* value;
    } fields[] = {
        {"Object:", "Pump P-40"},
        {"Mounting conditions:", "On rubber feet"},
        {"Operating conditions:", "2900 rpm"},
        {"No. of test report:", "R-77"},
        {"Client:", "Pumpen AG"},
    };
    for (const auto& f : fields) {
        SCOPED_TRACE(f.value);
        EXPECT_TRUE(text.contains(QString::fromLatin1(f.caption))) << text.toStdString();
        EXPECT_TRUE(text.contains(QString::fromLatin1(f.value))) << text.toStdString();
    }

    // The job's values are the defaults now: a later project keeps the captions too.
    const CReportInfo& defaults = app().ReportInfo();
    EXPECT_EQ(defaults.m_sObject, QStringLiteral("Object:"));
    EXPECT_EQ(defaults.m_sDescription, QStringLiteral("Mounting\nconditions: "));
    EXPECT_EQ(defaults.m_sDescription2, QStringLiteral("Operating\nconditions: "));
    EXPECT_EQ(defaults.m_sNoOfRep, QStringLiteral("No. of test report:"));
    CVantoraDoc& later = newProject();
    const QString laterText = printedReport(later, QStringLiteral("later"));
    for (const char* caption : {"Object:", "Mounting conditions:", "Operating conditions:", "No. of test report:"})
        EXPECT_TRUE(laterText.contains(QString::fromLatin1(caption))) << caption << "\n" << laterText.toStdString();
}

} // namespace
} // namespace vt::programtest::job_report_test
