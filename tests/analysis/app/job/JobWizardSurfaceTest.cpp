// The free-field surfaces of ISO 3745 as an unattended job and as File > New's wizard make
// them: the job once computed the box for the sphere and the free hemisphere. The same
// values make the same project, both ways: a radius typed into the wizard and written
// into a job, and a job written from the values the wizard proposed. The wizard is driven
// by its buttons and typed keys in the program's window, the job is a vantora process.
#include "tests/analysis/app/ProgramFixture.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>
#include <QWizard>

#include <cmath>

#include "analysis/app/commands/AppCommands.h"
#include "analysis/app/wizard/CGeometryPage.h"
#include "analysis/app/wizard/CNewProjectSheet.h"
#include "analysis/app/wizard/CStandardPage.h"
#include "analysis/app/wizard/CSurfacePage.h"
#include "platform/meastool/ValueRounding.h"
#include "tests/analysis/app/ImportFixture.h"
#include "tests/analysis/app/JobRun.h"
#include "tests/common/ModalWatch.h"
#include "tests/common/TestSupport.h"

namespace vt::programtest::job_wizard_surface_test {
namespace {

using testsupport::ModalWatch;
using vt::jobtest::JobRun;

constexpr int kJobBoundMs = 90000;

QString number(double v) { return QString::number(v, 'g', 17); }

class JobWizardSurfaceTest : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        if (HasFatalFailure())
            return;
        // The climate of the user's report defaults, which the job gives too: ISO 3745
        // corrects for it.
        app().ReportInfo().m_dTemperature = 21.5;
        app().ReportInfo().m_dBaroPressure = 100.8;
        app().ReportInfo().m_dHumidity = 45.0;
        // Nine positions of a machine, measured by the control program.
        QList<QMeasCtrlData> sets;
        for (int i = 0; i < 9; ++i)
            sets.append(vt::importtest::ctrlData(CMeasSetup::MODE_SURFACE, 1, 70.0 + i, i));
        m_sData = Path(QStringLiteral("Machine.mqd"));
        QFile file(m_sData);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(vt::importtest::ctrlListBytes(sets, true));
    }

    // Ctrl+N: ISO 3745, the shape's picture (0 sphere, 1 free hemisphere), the radius
    // typed over the proposal unless sRadius is empty, Finish; then File > Import of the
    // data into the new project.
    CVantoraDoc* wizardProject(int nPicture, const QString& sRadius)
    {
        const qsizetype before = app().GetProjects().size();
        ModalWatch watch([&](QWidget* w) {
            auto* sheet = dynamic_cast<CNewProjectSheet*>(w);
            ASSERT_NE(sheet, nullptr);
            QComboBox* standards = sheet->StandardPage()->StandardList();
            const int iso3745 = standards->findText(QStringLiteral("ISO 3745"), Qt::MatchStartsWith);
            ASSERT_GE(iso3745, 0);
            standards->setCurrentIndex(iso3745);
            sheet->button(QWizard::NextButton)->click();
            QApplication::processEvents();
            ASSERT_EQ(sheet->currentId(), int(CNewProjectSheet::pageSurface));
            sheet->SurfacePage()->Picture(nPicture)->click();
            sheet->button(QWizard::NextButton)->click();
            QApplication::processEvents();
            ASSERT_EQ(sheet->currentId(), int(CNewProjectSheet::pageGeometry));
            if (!sRadius.isEmpty()) {
                QLineEdit* radius = sheet->GeometryPage()->DimensionEdit();
                radius->setFocus(Qt::TabFocusReason);
                radius->selectAll();
                QTest::keyClicks(radius, sRadius);
                QTest::keyClick(radius, Qt::Key_Tab);
                QApplication::processEvents();
            }
            sheet->button(QWizard::FinishButton)->click();
        });
        QApplication::setActiveWindow(&frame());
        QTest::keyClick(&frame(), Qt::Key_N, Qt::ControlModifier);
        EXPECT_TRUE(watch.Seen());
        EXPECT_FALSE(watch.TimedOut());
        if (app().GetProjects().size() != before + 1)
            return nullptr;
        CVantoraDoc* doc = app().GetProjects().last();
        m_dialogs.m_answers << m_sData;
        select(node(doc->m_hProjectItem));
        EXPECT_TRUE(run(ID_FILE_IMPORT));
        return doc;
    }

    // The job of the wizard project's standard, bands, surface and climate, with the same
    // data, started as "vantora /AUTO:" in a folder of its own.
    JobRun& startJob(const CReportInfo& made, const QString& sName)
    {
        m_runs.push_back(std::make_unique<JobRun>(Path(sName)));
        JobRun& run = *m_runs.back();
        const QString job = QStringLiteral("[Settings]\nm_sDataFile=%1\nm_sSaveFile=%2\n[Report]\n").arg(m_sData, savePath(run))
                          + QStringLiteral("m_nStandard=%1\nm_nFilter=%2\nm_nLowerFreq=%3\nm_nUpperFreq=%4\n")
                                .arg(StoredOf(made.m_nStandard)).arg(StoredOf(made.m_nFilter)).arg(made.m_nLowerFreq).arg(made.m_nUpperFreq)
                          + QStringLiteral("m_nEnvCorrType=%1\nm_nShape=%2\nm_dRadius=%3\n")
                                .arg(StoredOf(made.m_nEnvCorrType)).arg(StoredOf(made.m_nShape)).arg(number(made.m_dRadius))
                          + QStringLiteral("m_dRefBox_l1=%1\nm_dRefBox_l2=%2\nm_dRefBox_l3=%3\n")
                                .arg(number(made.m_dRefBox_l1), number(made.m_dRefBox_l2), number(made.m_dRefBox_l3))
                          + QStringLiteral("m_dTemperature=%1\nm_dBaroPressure=%2\nm_dHumidity=%3\n")
                                .arg(number(made.m_dTemperature), number(made.m_dBaroPressure),
                                     number(made.m_dHumidity));
        EXPECT_TRUE(JobRun::write(run.path(QStringLiteral("job.ini")), job.toUtf8()));
        run.start(run.path(QStringLiteral("job.ini")));
        return run;
    }
    static QString savePath(const JobRun& run) { return run.path(QStringLiteral("out/Job.vqa")); }
    // The project the job saved, once it ended with 0 and nothing on standard error.
    static std::unique_ptr<CVantoraDoc> jobProject(JobRun& run, const QDeadlineTimer& deadline)
    {
        EXPECT_EQ(run.wait(deadline), 0) << run.errors().toStdString();
        EXPECT_TRUE(run.errors().isEmpty()) << run.errors().toStdString();
        const QString member = savePath(run) + QStringLiteral(".001");
        return QFileInfo(member).isFile() ? CVantoraDoc::OpenMember(member) : nullptr;
    }

    std::vector<std::unique_ptr<JobRun>> m_runs;
    vt::test::LocaleGuard m_locale{vt::test::pointLocale()};
    QString m_sData;
};

TEST_F(JobWizardSurfaceTest, TheJobMakesTheWizardsProjectOfASphereOrAFreeHemisphere)
{
    const struct {
        const char* name;
        int picture;
        SurfaceShape::Code shape;
        const char* radius; // typed into the wizard; "": its proposal
        double area;        // m² the project holds
    } cases[] = {
        {"sphere, 2 m typed", 0, SurfaceShape::Sphere, "2", 4.0 * 12.5663706},
        {"free hemisphere, 2 m typed", 1, SurfaceShape::FreeHemisphere, "2", 4.0 * 6.2831853},
        {"sphere, the proposed radius", 0, SurfaceShape::Sphere, "", 12.5663706},
        {"free hemisphere, the proposed radius", 1, SurfaceShape::FreeHemisphere, "", 6.2831853},
    };
    QList<CVantoraDoc*> wizards;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CVantoraDoc* wizard = wizardProject(c.picture, QString::fromLatin1(c.radius));
        ASSERT_NE(wizard, nullptr);
        const CReportInfo& made = wizard->m_ReportInfo;
        ASSERT_EQ(made.m_nStandard, StandardCode::Iso3745);
        ASSERT_EQ(made.m_nShape, c.shape);
        EXPECT_NEAR(made.m_dAreaS, c.area, 1e-6);
        ASSERT_TRUE(HasValue(wizard->m_Calc.m_dLWA));
        wizards.append(wizard);
        startJob(made, QStringLiteral("job-%1").arg(wizards.size()));
    }
    const QDeadlineTimer deadline(kJobBoundMs);
    for (qsizetype i = 0; i < wizards.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        const CVantoraDoc& wizard = *wizards[i];
        const CReportInfo& made = wizard.m_ReportInfo;
        const std::unique_ptr<CVantoraDoc> job = jobProject(*m_runs[size_t(i)], deadline);
        ASSERT_NE(job, nullptr);
        const CReportInfo& ran = job->m_ReportInfo;
        EXPECT_EQ(ran.m_nShape, made.m_nShape);
        EXPECT_EQ(ran.m_dRadius, made.m_dRadius);
        EXPECT_EQ(ran.m_dRefBox_d0, made.m_dRefBox_d0);
        EXPECT_EQ(ran.m_dAreaS, made.m_dAreaS);
        EXPECT_EQ(ran.m_bDirectInput, made.m_bDirectInput);
        EXPECT_EQ(vt::importtest::measurementCount(*job), 9);
        EXPECT_EQ(job->m_Calc.m_dLWA, wizard.m_Calc.m_dLWA);
        for (int band = made.m_nLowerFreq; band <= made.m_nUpperFreq; ++band)
            EXPECT_EQ(job->m_Calc.m_LW.GetSpecLine(band), wizard.m_Calc.m_LW.GetSpecLine(band)) << band;
    }
}

} // namespace
} // namespace vt::programtest::job_wizard_surface_test
