// Fingerprints of full recalculations: every result spectrum, scalar and status word
// and the "Average" heads of a set of varied projects (every standard, both band
// scales, each kind of environment correction, background correction on and off),
// hashed bit for bit. The stored values were taken from a known-good build: a
// change of speed or storage of spectra must leave every one of them as it is.
#include <gtest/gtest.h>

#include <cstring>

#include "tests/analysis/model/VantoraDocFixture.h"
#include "analysis/model/calc/CCalc.h"

namespace {

using namespace vt::doctest;

// A 64-bit FNV-1a hash: each byte is xored in and the state then multiplied, so the order of the
// calls counts as much as the values. Another order or a field more in any add() or in run()
// changes all stored values.
class Fingerprint {
public:
    // Takes the bytes as they lie in memory, so the result also depends on the byte order and on
    // the sizes of int and double. The multiplication wraps modulo 2^64, which is defined for
    // unsigned types.
    void add(const void* p, size_t n)
    {
        const auto* b = static_cast<const unsigned char*>(p);
        for (size_t i = 0; i < n; ++i) {
            m_h ^= b[i];
            m_h *= 1099511628211ULL;
        }
    }
    // The bits are hashed, not the number: a difference in the last place changes the result, and
    // so does -0.0 in place of 0.0.
    void add(double v) { add(&v, sizeof v); }
    void add(int v) { add(&v, sizeof v); }
    void add(const QString& s) { add(s.constData(), size_t(s.size()) * sizeof(QChar)); }
    void add(const QSpectrum& s)
    {
        add(s.GetType());
        add(s.GetFilter());
        add(s.GetStatus());
        add(s.GetTitle());
        // Runs over the whole scale, including bands without a value, so what the spectrum stores
        // for an empty band is part of the fingerprint too.
        for (int b = 0; b < s.GetNumOfFreq(); ++b) {
            add(s.GetSpecLine(b));
            add(s.GetSD(b));
            add(s.GetAvrCnt(b));
            add(int(s.GetMeasStatus(b)));
        }
    }
    void add(const QList<QSpectrum>& list)
    {
        // With the length first, an empty list leaves its trace as well, and spectra moving from
        // one list to its neighbour change the result.
        add(int(list.size()));
        for (const QSpectrum& s : list)
            add(s);
    }
    quint64 value() const { return m_h; }

private:
    quint64 m_h = 14695981039346656037ULL;
};

// Reproducible levels: a small linear congruential sequence.
class Levels {
public:
    explicit Levels(quint32 seed) : m_x(seed) {}
    double next(double base, double spread)
    {
        // The product wraps modulo 2^32 by unsigned arithmetic, so a seed gives the same sequence
        // everywhere.
        m_x = m_x * 1664525u + 1013904223u;
        // The upper 24 bits divided by 2^24 give a fraction from 0 to just below 1; the low bits
        // of such a generator repeat after short periods. With base 78 and spread 9 the levels run
        // from 78 to just below 87.
        return base + double(m_x >> 8) / double(1u << 24) * spread;
    }

private:
    quint32 m_x;
};

// Builds one set whose features depend on its index i, so that a list contains corrected, excluded
// and plain sets side by side. The values are drawn from lv in a fixed order, bands first and the
// correction after them; an added or moved draw changes all later levels.
QPowerData dataSet(int nMode, int nDesc, int nFilter, bool reverb, Levels& lv, double base,
                   double spread, int i)
{
    QPowerData d(nFilter);
    d.m_MeasSetup.SetMeasurementMode(nMode);
    d.m_MeasSetup.SetActivateChannel(1);
    d.m_MeasSetup.SetDescription(nDesc, 1);
    if (reverb)
        d.m_Spectrum.SetType(QSpectrum::TYPE_REVERB);
    // 31 bands from 13 to 43 on the 1/3-octave scale, 10 bands from 5 to 14 on the octave scale.
    const int first = nFilter == 0 ? 13 : 5;
    const int last = nFilter == 0 ? 43 : 14;
    // The count passed with the level goes 1, 2, 3 and starts again, so that the sets of one list
    // differ in it.
    for (int b = first; b <= last; ++b)
        d.m_Spectrum.InsertSpecLine(b, lv.next(base, spread), 1 + i % 3, QSpectrum::MS_MEASURED);
    // Applies to i = 1 and i = 5, with a correction between -1 and just below +1 in one band;
    // reverberation sets get none.
    if (!reverb && i % 4 == 1)
        d.m_CorrSpectrum.InsertSpecLine(first + 2, lv.next(-1.0, 2.0), 1, 0);
    // Reached in the lists with at least four sets: surface, reference source and background, but
    // not reverberation or workstation.
    if (i == 3)
        d.m_Spectrum.SetStatus(QSpectrum::STATUS_EXCLUDED);
    d.m_Spectrum.SetTitle(QStringLiteral("Set %1 %2").arg(nMode).arg(i));
    // Fixed times, 100 seconds apart by mode and one second by index. No two sets of a project
    // share a time, and nothing depends on the clock.
    d.m_Time = QDateTime::fromMSecsSinceEpoch(1700000000000LL + nMode * 100000LL + i * 1000LL, Qt::UTC);
    return d;
}

class RecalcFingerprintTest : public DocTest {
protected:
    // Sets up one project, recalculates it once and hashes the outcome. Settings, report
    // information and measurements are all in place before Recalc, and nothing is hashed before
    // it.
    quint64 run(int nStandard, int nFilter, int nEnvCorr, bool bgnCorrection)
    {
        m_app.m_settings.m_bBgnCorrection = bgnCorrection;
        m_app.m_settings.m_nPopupWindow = 0;
        CVantoraDoc& doc = newProject(nStandard, nFilter);
        CReportInfo& ri = doc.m_ReportInfo;
        ri.m_nShape = SurfaceShape::Hemisphere1;
        ri.m_dRadius = 2.0;
        ri.m_nEnvCorrType = EnvCorrMethod::FromStored(nEnvCorr);
        // The volume agrees with the test room below: 6 x 5 x 6 = 180.
        ri.m_dVolume = 180.0;
        ri.m_dRoomArea = 200.0;
        ri.m_dTestRoom_Length = 6.0;
        ri.m_dTestRoom_Width = 5.0;
        ri.m_dTestRoom_Height = 6.0;
        ri.m_dTemperature = 21.0;
        ri.m_dBaroPressure = 1003.0;
        ri.m_dHumidity = 45.0;
        // Follows the shape and the radius, since the area is worked out from them.
        ri.CalcSurfaceArea();

        // The seed differs for each combination: filter, environment correction and background
        // correction add at most 13 + 10 + 1 = 24, less than the 97 between two standards.
        // Standard 1 with octaves, correction 2 and background on gives 97 + 13 + 10 + 1 = 121.
        Levels lv(quint32(nStandard * 97 + nFilter * 13 + nEnvCorr * 5 + (bgnCorrection ? 1 : 0)));
        // All the lists draw from the one generator, so the order and the sizes of these loops are
        // part of the stored results.
        for (int i = 0; i < 9; ++i)
            doc.AddMeasurement(dataSet(CMeasSetup::MODE_SURFACE, 1, nFilter, false, lv, 78.0, 9.0, i), false);
        for (int i = 0; i < 5; ++i)
            doc.AddMeasurement(dataSet(CMeasSetup::MODE_REFSOURCE, 2, nFilter, false, lv, 84.0, 6.0, i), false);
        // Reverberation sets are added on the 1/3-octave scale alone; with octaves the project is
        // recalculated without any.
        if (nFilter == 0)
            for (int i = 0; i < 3; ++i)
                doc.AddMeasurement(dataSet(CMeasSetup::MODE_REVERB, 3, nFilter, true, lv, 0.8, 1.2, i), false);
        // Background levels from 58 to just below 80 overlap the surface levels, which start at
        // 78, so the distance between the two varies from band to band, from large to none.
        for (int i = 0; i < 7; ++i)
            doc.AddMeasurement(dataSet(CMeasSetup::MODE_BACKGROUND, 1, nFilter, false, lv, 58.0, 22.0, i), false);
        for (int i = 0; i < 2; ++i)
            doc.AddMeasurement(dataSet(CMeasSetup::MODE_WORKSTATION, 1, nFilter, false, lv, 70.0, 5.0, i), false);
        doc.Recalc(0);

        Fingerprint f;
        const CCalc& c = doc.m_Calc;
        for (const QSpectrum* s : {&c.m_LW, &c.m_Range, &c.m_K1, &c.m_K2, &c.m_K1Rss, &c.m_LWRss,
                                   &c.m_DIMax, &c.m_VI})
            f.add(*s);
        for (const QList<QSpectrum>* l : {&c.m_aDI, &c.m_aQ, &c.m_aK1, &c.m_aK1Rss})
            f.add(*l);
        f.add(int(c.m_aDIA.size()));
        for (double d : c.m_aDIA)
            f.add(d);
        for (double d : {c.m_dLWA, c.m_dRangeA, c.m_dK1A, c.m_dK2, c.m_dDIMaxA, c.m_dVIA})
            f.add(d);
        for (int s : {c.m_nPosStatus, c.m_nK1Status, c.m_nK2Status, c.m_nDIStatus})
            f.add(s);
        // Of each list the count and the head are hashed: the head holds the average that Recalc
        // forms, while the elements after it are input. An empty list has no head to read and adds
        // its count of 0.
        for (int id = CVantoraDoc::LIST_SURFACE; id <= CVantoraDoc::LIST_WORKSTATION; ++id) {
            const CPowerDataList* list = doc.GetList(id);
            f.add(int(list->GetCount()));
            if (!list->IsEmpty())
                f.add(list->GetHead().m_Spectrum);
        }
        return f.value();
    }
};

TEST_F(RecalcFingerprintTest, EveryStandardGivesTheStoredResults)
{
    // Per standard code: 12 fingerprints, in the order filter (1/3, 1/1) x environment
    // correction (0, 1, 2) x background correction (off, on).
    const QMap<int, QList<quint64>> stored = {
        {0, {0x1fecffbc6ed7147aULL, 0x9c37adb185df6a77ULL, 0xac2eda9340a34f8aULL, 0xda9bdb65791c19caULL,
             0xfdcf080f9de7061aULL, 0xdcbf2452d649af0bULL, 0x73666287032829a2ULL, 0x2718353f87939603ULL,
             0x84e7504c14dbfb58ULL, 0x61aae32d3533fb9eULL, 0x1e3b07259f52d620ULL, 0xe08b7a644de6f525ULL}},
        {1, {0xabddd02ef97d02f2ULL, 0xfa34273f541b423dULL, 0xfa1ec39b88cbb828ULL, 0x1aa5c82d8c03a73dULL,
             0xba39756793a81947ULL, 0xa2fffba06be2a1f3ULL, 0x347773b5ddb00d22ULL, 0x9924d2bf02b0d9ddULL,
             0x439dab180144b24fULL, 0xddad136c7c33c248ULL, 0xb6c295fb26de27dfULL, 0x84a8a37568a2b0d6ULL}},
        {2, {0x5c0f3308047d1fbeULL, 0x99fb7ec10083d9b9ULL, 0x78210dc284d2ab54ULL, 0x777733a3ace2d6b0ULL,
             0x836ff99bf8237957ULL, 0x847b16ab4f47a080ULL, 0xb721a07ce21c7d68ULL, 0xb447e3aaceba00f0ULL,
             0xf78175e7440a3640ULL, 0x7107318f9b3c832cULL, 0x66da475ec0c27b6aULL, 0x5e5d9ccd40268d31ULL}},
        {3, {0x587e4c778d5c6ef9ULL, 0x1a8e49010a3d672bULL, 0xc92e9116eb8ee1b7ULL, 0x3bb1544c90eb5e5dULL,
             0x90d2bca90eaecc60ULL, 0xc6603dcdf5e485a0ULL, 0x2fb0f98863861f4dULL, 0x8318346aa2d1af0eULL,
             0xeb00eed420ce8630ULL, 0xea9682aaa773c0f5ULL, 0x1ccb9c9918a00b00ULL, 0xadc5136d46c839afULL}},
        {4, {0xf791af05400fb051ULL, 0xb2faf615d7534249ULL, 0x4b07e303d1e7a9ecULL, 0x9470f302944ffad5ULL,
             0x78f0966dc6182877ULL, 0xa2006cb97ca574f1ULL, 0x610347bf5bdd69d9ULL, 0x0a5ebf7b9acaae6dULL,
             0xef4efc6631bd71beULL, 0x336800f845e30d87ULL, 0xd03228febf5f4629ULL, 0xb4bfbaf872a8aad1ULL}},
        {5, {0x992876edca42874dULL, 0x7587852eaf4de4bbULL, 0x00eb3cf62d9c927fULL, 0x6432a38d4df17ad6ULL,
             0x87acb6506cb4a28aULL, 0xd01da8797ea9a773ULL, 0x15d4039634f1a721ULL, 0x74acdd90a8d7c4e4ULL,
             0x5fd31cb0891dec4cULL, 0xc3caf81b19675386ULL, 0x8fe4008cd37010beULL, 0xb8d230503879ff70ULL}},
        {6, {0x4415e4c3e15229e4ULL, 0x505b9848b1b9d941ULL, 0xdd2ef9430d44b847ULL, 0x1c0bcd973c087ff2ULL,
             0x1bf1a0e1a9243485ULL, 0x38449ee3ad1bcc2cULL, 0xeed421d3467a0112ULL, 0xa579eb6ec9239133ULL,
             0xdf00b0e1e911e814ULL, 0xe3981d51c3dab1a4ULL, 0x9a08026467fd5feaULL, 0xe4e9f5f505fe2ceaULL}},
        {7, {0xe93ace7df8a3f4d1ULL, 0x53c8a266b7cd697dULL, 0x944742a15f205357ULL, 0x2ddcef8a98bf8ebeULL,
             0xf1874fbd1e834941ULL, 0x85bd5d750cef07b6ULL, 0x81567ab63a4084f3ULL, 0x3150f14ff791c4f5ULL,
             0x4b9664436c12d1daULL, 0x3d8a40c6a0d54cddULL, 0x297d18de86584fbcULL, 0xd47ab2285f8d301aULL}},
        {8, {0x81acaf8c5121b249ULL, 0xc64103157fe73839ULL, 0x7e1cd5881d70b02eULL, 0x8a4fbe64f713b870ULL,
             0xdf15c3171c00a5f4ULL, 0xc6022f4aed291359ULL, 0xa0142287348ed8daULL, 0x9750d0022964de7dULL,
             0xc9eee724003837caULL, 0xc8f9ed346c771b8cULL, 0x4f08dd8162f168ecULL, 0xa188fefa520a55b0ULL}},
        {9, {0x7a86de5bf03da0b1ULL, 0xed945fd02fa01ed8ULL, 0x50563dd7e1c1843dULL, 0x607d45bc0d013907ULL,
             0x4f2e251ac61c015dULL, 0x9b5a06c0e3eed11fULL, 0x69ae9c4387b575fbULL, 0x0e911633b06bf100ULL,
             0x44a100f52e19d074ULL, 0xf6d188d03253d622ULL, 0x657ca2a6a26a5e9eULL, 0x668c7e4a5d5d71c0ULL}},
    };
    // Ten standards with twelve runs each make 120 projects. EXPECT lets the loop go on after a
    // difference, so one run of the test shows which standards changed.
    for (auto it = stored.cbegin(); it != stored.cend(); ++it) {
        QList<quint64> got;
        // The nesting must keep the order of the table: the index is 6 x filter + 2 x environment
        // correction + background, so 1/1 octaves with correction 2 and background on is 6 + 4 + 1
        // = 11, the last value of a row.
        for (int nFilter : {0, 1})
            for (int nEnvCorr : {0, 1, 2})
                for (bool bgn : {false, true})
                    got.append(run(it.key(), nFilter, nEnvCorr, bgn));
        // The values are written as in the table, with 16 hex digits and leading zeros, so that a
        // failure message can be held against the row directly.
        QStringList text;
        for (quint64 h : got)
            text << QStringLiteral("0x%1ULL").arg(h, 16, 16, QLatin1Char('0'));
        EXPECT_EQ(got, it.value()) << "standard " << it.key() << ": {"
                                   << text.join(QStringLiteral(", ")).toStdString() << "}";
    }
}

} // namespace
