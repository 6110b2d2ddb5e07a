// The examples the build writes: the example job run by the vantora program as a user
// starts it, and the finished example project, each giving the sound power that the
// example measurement files give when read and calculated directly.
#include "tests/analysis/app/AppFixture.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

#include "analysis/app/job/CAutoJobValues.h"
#include "analysis/app/workspace/core/CProjectIndex.h"
#include "analysis/model/readers/CReadQelFile.h"
#include "platform/framework/profile/CJobFile.h"
#include "tests/common/TestSupport.h"

namespace vt::apptest {
namespace {

QString examples() { return QStringLiteral(VT_BINARY_DIR "/examples"); }
QString example(const QString& name) { return examples() + QLatin1Char('/') + name; }
QString measurement(const QString& name) { return example(QStringLiteral("measurements/") + name); }

class ExamplesTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        ASSERT_TRUE(QFileInfo::exists(example(QStringLiteral("pump-job.ini")))) << "build the vt_examples target";
    }

    // The project the example files give read straight through the model: the job's
    // report values, the nine positions, the decay periods and the background.
    CVantoraDoc& directProject()
    {
        CAutoJobValues::Read(CJobFile(example(QStringLiteral("pump-job.ini")))).ApplyReport(m_app->ReportInfo());
        CVantoraDoc& doc = *m_app->CreateProject();
        for (int p = 1; p <= 9; ++p) {
            CReadQelFile reader;
            QPowerData data;
            EXPECT_EQ(reader.Open(measurement(QStringLiteral("pos%1.qzk").arg(p, 2, 10, QLatin1Char('0')))), 0);
            EXPECT_EQ(reader.ReadLevels(&data, 1, &doc.m_ReportInfo), 0) << reader.GetErrorText().toStdString();
            EXPECT_GE(doc.AddMeasurement(data, true), 0);
        }
        CReadQelFile background;
        QPowerData data;
        EXPECT_EQ(background.Open(measurement(QStringLiteral("background.qzk"))), 0);
        EXPECT_EQ(background.ReadLevels(&data, 1, &doc.m_ReportInfo), 0);
        data.m_MeasSetup.SetMeasurementMode(CMeasSetup::MODE_BACKGROUND);
        EXPECT_GE(doc.AddMeasurement(data, true), 0);
        CReadQelFile decay;
        QList<QPowerData> periods;
        EXPECT_EQ(decay.Open(measurement(QStringLiteral("reverb.qzr"))), 0);
        EXPECT_EQ(decay.ReadPeriods(&periods, CVantoraDoc::LIST_REVERB, &doc.m_ReportInfo), 0);
        EXPECT_EQ(periods.size(), 6);
        for (const QPowerData& period : periods)
            EXPECT_GE(doc.AddMeasurement(period, false), 0);
        doc.Recalc(CVantoraDoc::HINT_ALL);
        return doc;
    }

    // The example job as shipped, but saving into the test's folder: the examples stay
    // as the build wrote them, and two runs of the test never share an output.
    QString jobCopy()
    {
        QFile shipped(example(QStringLiteral("pump-job.ini")));
        EXPECT_TRUE(shipped.open(QIODevice::ReadOnly));
        QString text = QString::fromUtf8(shipped.readAll());
        const QRegularExpression saveLine(QStringLiteral("^m_sSaveFile=.*$"), QRegularExpression::MultilineOption);
        EXPECT_TRUE(text.contains(saveLine));
        text.replace(saveLine, QStringLiteral("m_sSaveFile=") + savePath());
        QDir().mkpath(QFileInfo(savePath()).path());
        const QString copy = Path(QStringLiteral("pump-job.ini"));
        EXPECT_TRUE(writeAll(copy, text.toUtf8()));
        return copy;
    }
    QString savePath() const { return Path(QStringLiteral("job-output/pump-job.vqa")); }

    static int count(const CVantoraDoc& doc, int nListId)
    {
        // The "Average" head is not a measurement.
        return int(doc.GetList(nListId)->GetCount()) - 1;
    }

    static void expectSamePower(const CVantoraDoc& actual, const CVantoraDoc& direct)
    {
        EXPECT_EQ(StoredOf(actual.m_ReportInfo.m_nStandard), 1);
        EXPECT_EQ(count(actual, CVantoraDoc::LIST_SURFACE), 9);
        EXPECT_EQ(count(actual, CVantoraDoc::LIST_BACKGROUND), 1);
        EXPECT_EQ(count(actual, CVantoraDoc::LIST_REVERB), 6);
        ASSERT_GT(direct.m_Calc.m_dLWA, 0.0);
        EXPECT_EQ(actual.m_Calc.m_dLWA, direct.m_Calc.m_dLWA);
        for (int band = 20; band <= 40; ++band) {
            SCOPED_TRACE(band);
            EXPECT_EQ(actual.m_Calc.m_LW.GetSpecLine(band), direct.m_Calc.m_LW.GetSpecLine(band));
        }
    }

    // The program started as "bash scripts/run-vantora /AUTO:<job>" starts it, with a
    // profile of its own in the test's folder; the exit status, or -1.
    int runJob(const QString& sJob, QString* pErrors)
    {
        QDir().mkpath(Path(QStringLiteral("config/Quellmark")));
        EXPECT_TRUE(writeAll(Path(QStringLiteral("config/Quellmark/Vantora.ini")),
                             "[Settings]\nm_sTemplateDir=" VT_BINARY_DIR "/templates\nJobPauseScale=0\n"));
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("HOME"), m_dir.path());
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), Path(QStringLiteral("config")));
        env.insert(QStringLiteral("XDG_CONFIG_DIRS"), Path(QStringLiteral("system")));
        env.insert(QStringLiteral("XDG_DATA_HOME"), Path(QStringLiteral("data")));
        // A session's own folder, as a desktop session has it.
        QDir().mkpath(Path(QStringLiteral("runtime")));
        QFile::setPermissions(Path(QStringLiteral("runtime")), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), Path(QStringLiteral("runtime")));
        process.setProcessEnvironment(env);
        process.setWorkingDirectory(QStringLiteral(VT_BINARY_DIR "/analysis/app/main"));
        process.start(QStringLiteral(VT_BINARY_DIR "/analysis/app/main/vantora"), {QStringLiteral("/AUTO:") + sJob});
        if (!vt::test::waitForEnd(process, 120000)) {
            process.kill();
            process.waitForFinished();
            return -1;
        }
        *pErrors = QString::fromLocal8Bit(process.readAllStandardError());
        return vt::test::exitCodeOf(process);
    }

    // Each formula cell of the workbook stores its formula's value, so a program that
    // shows the stored values (LibreOffice by default) shows the results, not 0.
    void expectStoredFormulaValues(const QString& sXlsx)
    {
        QFile script(QStringLiteral(VT_SOURCE_DIR "/tests/common/formula_values.py"));
        ASSERT_TRUE(script.open(QIODevice::ReadOnly));
        QString out;
        ASSERT_EQ(vt::test::runPython(QString::fromUtf8(script.readAll()), {sXlsx}, &out), 0) << out.toStdString();
        const QJsonObject checked = QJsonDocument::fromJson(out.toUtf8()).object();
        EXPECT_EQ(checked.value(QStringLiteral("count")).toInt(), 139) << out.toStdString();
        const QJsonObject values = checked.value(QStringLiteral("values")).toObject();
        // LW(A) as the Result table shows it.
        EXPECT_EQ(values.value(QStringLiteral("Report!B11")).toString(), QStringLiteral("93.3")) << out.toStdString();
        EXPECT_EQ(values.value(QStringLiteral("Report!B5")).toString(), QStringLiteral("Hydro Pumps Ltd."));
    }

    // The Report sheet as LibreOffice shows it with its default settings, through its
    // headless conversion to CSV.
    QString libreOfficeReport(const QString& sXlsx)
    {
        const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
        QProcess process;
        const QString out = Path(QStringLiteral("csv"));
        process.start(soffice, {QStringLiteral("-env:UserInstallation=file://") + Path(QStringLiteral("lo-profile")),
                                QStringLiteral("--headless"), QStringLiteral("--convert-to"), QStringLiteral("csv"),
                                QStringLiteral("--outdir"), out, sXlsx});
        if (!vt::test::waitForEnd(process, 180000)) {
            process.kill();
            process.waitForFinished();
        }
        QFile csv(out + QLatin1Char('/') + QFileInfo(sXlsx).completeBaseName() + QStringLiteral(".csv"));
        EXPECT_TRUE(csv.open(QIODevice::ReadOnly)) << process.readAllStandardError().toStdString();
        return QString::fromUtf8(csv.readAll());
    }
};

TEST_F(ExamplesTest, TheExampleJobWritesTheProjectAndSpreadsheetOfTheExampleFiles)
{
    // As shipped, the job saves into the examples' folder for its output.
    const QString shippedSave = CAutoJobValues::Read(CJobFile(example(QStringLiteral("pump-job.ini")))).m_sSaveFile;
    EXPECT_EQ(shippedSave, example(QStringLiteral("job-output/pump-job.vqa")));
    EXPECT_TRUE(QFileInfo(QFileInfo(shippedSave).path()).isDir());

    const QString save = savePath();
    QString errors;
    ASSERT_EQ(runJob(jobCopy(), &errors), 0) << errors.toStdString();
    // A lab's script reads the job's errors there: a clean job prints nothing, also on
    // the offscreen platform.
    EXPECT_EQ(errors.toStdString(), "");
    EXPECT_TRUE(QFileInfo::exists(save + QStringLiteral(".xlsx")));
    ASSERT_EQ(CProjectIndex::ReadFile(save).m_aSuffixes, QStringList{QStringLiteral(".001")});
    const std::unique_ptr<CVantoraDoc> job = CVantoraDoc::OpenMember(save + QStringLiteral(".001"));
    ASSERT_TRUE(job);
    EXPECT_EQ(job->m_ReportInfo.m_sClient, QStringLiteral("Hydro Pumps Ltd."));
    // The job's object and report number go beside their captions.
    EXPECT_EQ(job->m_ReportInfo.m_sObject, QStringLiteral("Object:"));
    EXPECT_EQ(job->m_ReportInfo.m_sObjectText, QStringLiteral("Centrifugal pump P-40 with 7.5 kW motor"));
    EXPECT_EQ(job->m_ReportInfo.m_sNoOfRep, QStringLiteral("No. of test report:"));
    EXPECT_EQ(job->m_ReportInfo.m_sAuxField, QStringLiteral("EX-2026-014"));
    expectSamePower(*job, directProject());

    expectStoredFormulaValues(save + QStringLiteral(".xlsx"));
}

TEST_F(ExamplesTest, LibreOfficeWithItsDefaultSettingsShowsTheExampleJobsResults)
{
    if (QStandardPaths::findExecutable(QStringLiteral("soffice")).isEmpty())
        GTEST_SKIP() << "LibreOffice (soffice) is not installed";
    const QString save = savePath();
    QString errors;
    ASSERT_EQ(runJob(jobCopy(), &errors), 0) << errors.toStdString();
    const QString report = libreOfficeReport(save + QStringLiteral(".xlsx"));
    EXPECT_TRUE(report.contains(QStringLiteral("A-weighted sound power level LWA:,93.3,dB re 1 pW"))) << report.toStdString();
    EXPECT_TRUE(report.contains(QStringLiteral("\n1000,83.1,"))) << report.toStdString();
    EXPECT_TRUE(report.contains(QStringLiteral("Hydro Pumps Ltd."))) << report.toStdString();
}

TEST_F(ExamplesTest, TheExampleProjectOpensWithItsReportFilledAndTheSamePower)
{
    const QString project = example(QStringLiteral("pump-iso3744.vqa"));
    ASSERT_TRUE(m_app->OpenDocumentFile(project));
    ASSERT_EQ(m_app->GetProjects().size(), 1);
    const CVantoraDoc& doc = *m_app->GetProjects().first();
    const CReportInfo& info = doc.m_ReportInfo;
    EXPECT_EQ(info.m_sReportTitle, QStringLiteral("Sound power levels according to ISO 3744:2010"));
    EXPECT_EQ(info.m_sObject, QStringLiteral("Object:"));
    for (const QString& field : {info.m_sFirmText, info.m_sClient, info.m_sTestDate, info.m_sObjectText,
                                 info.m_sDescriptionText, info.m_sDescription2Text, info.m_sAuxField, info.m_sDate,
                                 info.m_sSignature})
        EXPECT_FALSE(field.trimmed().isEmpty());
    // A plausible result: inside the range the room allows, no band left without a level.
    EXPECT_GT(doc.m_Calc.m_dLWA, 70.0);
    EXPECT_LT(doc.m_Calc.m_dLWA, 100.0);
    EXPECT_GT(doc.m_Calc.m_dK2, 0.0);
    EXPECT_LE(doc.m_Calc.m_dK2, 4.0);
    EXPECT_TRUE(m_prompt->Shown().isEmpty());
    expectSamePower(doc, directProject());
}

} // namespace
} // namespace vt::apptest
