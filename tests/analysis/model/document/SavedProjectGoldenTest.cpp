// Member files of recalculated projects against files saved by a known-good build: a
// project of every standard (background correction on and off, both band scales) is
// built, recalculated and saved, and must give the stored file byte for byte; the stored
// file opened, recalculated and saved again must give itself. What the clock gives is
// pinned to what the stored files hold: the report's date, which a new project takes
// from today, and the "Average" heads' time of their recalculation, set before each save.
// VT_WRITE_GOLDEN=1 in the environment writes the stored files instead.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "tests/analysis/model/VantoraDocFixture.h"

namespace saved_project_golden_test {

using namespace vt::doctest;

struct Case {
    const char* name;
    int nStandard;
    int nFilter;
    int nEnvCorr;
    bool bgn;
};

const Case kCases[] = {
    {"iso3744-1994-bgn", 0, 0, 1, true},
    {"iso3744-2010-bgn", 1, 0, 1, true},
    {"iso3744-2010-nobgn", 1, 0, 0, false},
    {"iso3744-2010-octave-bgn", 1, 1, 2, true},
    {"iso3746-1995-bgn", 2, 0, 1, true},
    {"iso3746-2010-nobgn", 3, 0, 2, false},
    {"iso3741-bgn", 4, 0, 0, true},
    {"iso3745-bgn", 5, 0, 2, true},
    {"iso3743-2010-bgn", 6, 0, 1, true},
    {"iso3743-1994-bgn", 7, 0, 0, true},
    {"iso3747-2000-bgn", 8, 0, 0, true},
    {"iso3747-2010-nobgn", 9, 0, 0, false},
};

// A data set whose levels spread over base .. base + spread, differently in each band,
// data set and project (seed).
QPowerData savedSet(int nMode, int nFilter, int seed, double base, double spread, int i)
{
    const bool reverb = nMode == CMeasSetup::MODE_REVERB;
    auto level = [&](int b) { return base + spread * double((seed * 29 + i * 37 + b * 11) % 97) / 97.0; };
    const int first = nFilter == 0 ? 13 : 5;
    const int last = nFilter == 0 ? 43 : 14;
    QMap<int, double> values;
    for (int b = first; b <= last; ++b)
        values.insert(b, level(b));
    QPowerData d = reverb ? reverbSet(0.0, values) : levelSet(nMode, 0.0, values, nFilter);
    for (int b = first; b <= last; ++b)
        d.m_Spectrum.SetAvrCnt(b, 1 + i % 3);
    // Some with a correction of one band, one left out of the averages.
    if (!reverb && i % 3 == 1)
        d.m_CorrSpectrum.InsertSpecLine(first + 2, double((seed + i * 13) % 11) / 5.5 - 1.0, 1, 0);
    if (i == 4)
        d.m_Spectrum.SetStatus(QSpectrum::STATUS_EXCLUDED);
    d.m_Spectrum.SetTitle(QStringLiteral("Set %1 %2").arg(nMode).arg(i));
    d.m_Time = QDateTime::fromMSecsSinceEpoch(1700000000000LL + nMode * 100000LL + i * 1000LL, Qt::UTC);
    return d;
}

class SavedProjectGoldenTest : public DocTest {
protected:
    static QString stored(const Case& c)
    {
        return QStringLiteral(VT_SOURCE_DIR "/tests/analysis/model/document/saved/%1.001")
            .arg(QLatin1String(c.name));
    }

    CVantoraDoc& build(const Case& c)
    {
        m_app.m_settings.m_bBgnCorrection = c.bgn;
        m_app.m_settings.m_nPopupWindow = 0;
        CVantoraDoc& doc = newProject(c.nStandard, c.nFilter);
        CReportInfo& ri = doc.m_ReportInfo;
        ri.m_sDate = QStringLiteral("2026-12-17");
        ri.m_nShape = SurfaceShape::Hemisphere1;
        ri.m_dRadius = 2.0;
        ri.m_nEnvCorrType = EnvCorrMethod::FromStored(c.nEnvCorr);
        ri.m_dVolume = 180.0;
        ri.m_dRoomArea = 200.0;
        ri.m_dTestRoom_Length = 6.0;
        ri.m_dTestRoom_Width = 5.0;
        ri.m_dTestRoom_Height = 6.0;
        ri.m_dTemperature = 21.0;
        ri.m_dBaroPressure = 1003.0;
        ri.m_dHumidity = 45.0;
        ri.CalcSurfaceArea();

        const int seed = c.nStandard * 5 + c.nFilter * 3 + c.nEnvCorr + (c.bgn ? 1 : 0);
        // As many background as source measurements, so that they pair.
        for (int i = 0; i < 7; ++i)
            doc.AddMeasurement(savedSet(CMeasSetup::MODE_SURFACE, c.nFilter, seed, 76.0, 12.0, i), false);
        for (int i = 0; i < 7; ++i)
            doc.AddMeasurement(savedSet(CMeasSetup::MODE_BACKGROUND, c.nFilter, seed, 58.0, 22.0, i), false);
        for (int i = 0; i < 3; ++i)
            doc.AddMeasurement(savedSet(CMeasSetup::MODE_REFSOURCE, c.nFilter, seed, 84.0, 6.0, i), false);
        if (c.nFilter == 0)
            for (int i = 0; i < 2; ++i)
                doc.AddMeasurement(savedSet(CMeasSetup::MODE_REVERB, c.nFilter, seed, 0.8, 1.2, i), false);
        doc.AddMeasurement(savedSet(CMeasSetup::MODE_WORKSTATION, c.nFilter, seed, 70.0, 5.0, 0), false);
        return doc;
    }

    // Recalculated and saved with fixed head times, numbers and name.
    QByteArray recalcAndSave(CVantoraDoc& doc, const QString& path)
    {
        doc.Recalc(CVantoraDoc::HINT_ALL);
        for (int id = CVantoraDoc::LIST_SURFACE; id <= CVantoraDoc::LIST_WORKSTATION; ++id)
            if (CPowerDataList* list = doc.GetList(id); list && !list->IsEmpty())
                list->GetHead().m_Time = QDateTime::fromMSecsSinceEpoch(1710000000000LL, Qt::UTC);
        CVantoraDoc::SetProjectCounter(3);
        doc.m_nProjectNo = 3;
        doc.m_sProjectName = QStringLiteral("Project 3");
        doc.SaveToFile(path);
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QTemporaryDir m_dir;
};

TEST_F(SavedProjectGoldenTest, RecalculatedProjectsSaveAsBefore)
{
    const bool bWrite = qEnvironmentVariableIsSet("VT_WRITE_GOLDEN");
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        const QByteArray saved = recalcAndSave(build(c), m_dir.filePath(QStringLiteral("built.001")));
        ASSERT_FALSE(saved.isEmpty());
        if (bWrite) {
            QDir().mkpath(QFileInfo(stored(c)).path());
            QFile out(stored(c));
            ASSERT_TRUE(out.open(QIODevice::WriteOnly));
            out.write(saved);
            continue;
        }
        QFile in(stored(c));
        ASSERT_TRUE(in.open(QIODevice::ReadOnly)) << stored(c).toStdString();
        const QByteArray golden = in.readAll();
        EXPECT_TRUE(saved == golden) << "built project differs from " << stored(c).toStdString();

        // The road of File > Open: the stored member read, recalculated, saved again.
        std::unique_ptr<CVantoraDoc> opened = CVantoraDoc::OpenMember(stored(c));
        opened->m_pTree = &m_tree;
        const QByteArray again = recalcAndSave(*opened, m_dir.filePath(QStringLiteral("opened.001")));
        EXPECT_TRUE(again == golden) << "opened project differs from " << stored(c).toStdString();
        m_docs.push_back(std::move(opened));
    }
}

} // namespace saved_project_golden_test
