#pragma once
// The measured and recalculated projects the result tables and test reports are shown
// on: a hemisphere in a room, a sphere in an anechoic room, a comparison with the
// reference sound source. Each one is built once per executable; every test gets a copy
// of its own, a new project (number, tree branch) that holds what the build stored.
#include <QMap>
#include <QString>

#include <functional>
#include <map>

#include "platform/framework/archive/CArchive.h"
#include "tests/analysis/model/SurfaceCalcFixture.h"

namespace vt::reporttest {

class MeasuredProjectTest : public vt::surfacetest::SurfaceCalcTest {
protected:
    // Ten positions over a background of 62 dB on a hemisphere of 20 m2 in a room of
    // 100 m3 with T = 1.0 s.
    struct Room {
        int standard = 1;
        bool bgn = true;
        int first = 20, last = 40;
        double source = 70.0;
        QMap<int, double> over = {};    // bands of every source position
        QMap<int, double> firstOver = {};// bands of the first one, over the others
        double radius = 0.0;         // 0: left as a new project has it
    };
    // Two positions over a background of 50 dB on a sphere of 10 m2, 23 degrees C,
    // 101.325 kPa (ISO 3745).
    struct Anechoic {
        bool bgn = true;
        QMap<int, double> over = {};  // bands of the source's 80 dB
        QMap<int, double> bgnOver = {};// bands of the background
    };
    // The comparison method in a room of 200 m3 with 240 m2 at 20 degrees C and 101.325
    // kPa: source 80 dB, reference source 82 dB over a background of 68 dB, calibrated
    // reference source 90 dB.
    struct Comparison {
        int standard = 4;
        bool bgn = true;
        QMap<int, double> over = {}; // bands of the source
        double deltaLf = -1.0;  // < 0: left as a new project has it
    };

    CVantoraDoc& room(const Room& r)
    {
        const QString key = QStringLiteral("room %1 %2 %3-%4 %5 %6 %7 %8")
                                .arg(r.standard)
                                .arg(r.bgn)
                                .arg(r.first)
                                .arg(r.last)
                                .arg(r.source)
                                .arg(text(r.over), text(r.firstOver))
                                .arg(r.radius);
        return measured(r.standard, r.bgn, key,
                        [this, r](CVantoraDoc& doc) {
                            bands(doc, r.first, r.last);
                            doc.m_ReportInfo.m_nShape = SurfaceShape::Hemisphere1;
                            doc.m_ReportInfo.m_nEnvCorrType = EnvCorrMethod::RoomAbsorption;
                            if (r.radius > 0.0)
                                doc.m_ReportInfo.m_dRadius = r.radius;
                            for (int i = 0; i < 10; ++i) {
                                QMap<int, double> bands = r.over;
                                if (i == 0)
                                    bands.insert(r.firstOver);
                                add(doc, LIST_SURFACE, vt::surfacetest::Flat(r.source, 13, 43, bands));
                                add(doc, LIST_BACKGROUND, vt::surfacetest::Flat(62.0));
                            }
                            add(doc, LIST_REVERB, vt::surfacetest::Reverb(1.0));
                        });
    }
    CVantoraDoc& anechoic(const Anechoic& a)
    {
        return measured(5, a.bgn, QStringLiteral("anechoic %1 %2 %3").arg(a.bgn).arg(text(a.over), text(a.bgnOver)),
                        [this, a](CVantoraDoc& doc) {
                            CReportInfo& ri = doc.m_ReportInfo;
                            ri.m_dAreaS = 10.0;
                            ri.m_dTemperature = 23.0;
                            ri.m_dBaroPressure = 101.325;
                            ri.m_nShape = SurfaceShape::Sphere;
                            for (int i = 0; i < 2; ++i) {
                                add(doc, LIST_SURFACE, vt::surfacetest::Flat(80.0, 13, 43, a.over));
                                add(doc, LIST_BACKGROUND, vt::surfacetest::Flat(50.0, 13, 43, a.bgnOver));
                            }
                        });
    }
    CVantoraDoc& comparison(const Comparison& c)
    {
        return measured(c.standard, c.bgn,
                        QStringLiteral("comparison %1 %2 %3 %4").arg(c.standard).arg(c.bgn).arg(text(c.over)).arg(c.deltaLf),
                        [this, c](CVantoraDoc& doc) {
                            CReportInfo& ri = doc.m_ReportInfo;
                            ri.m_nEnvCorrType = EnvCorrMethod::ReferenceSource;
                            ri.m_dVolume = 200.0;
                            ri.m_dRoomArea = 240.0;
                            ri.m_dTemperature = 20.0;
                            ri.m_dBaroPressure = 101.325;
                            if (c.deltaLf >= 0.0)
                                ri.m_dDeltaLf = c.deltaLf;
                            doc.m_Calc.m_LWRss = vt::surfacetest::Flat(90.0);
                            add(doc, LIST_SURFACE, vt::surfacetest::Flat(80.0, 13, 43, c.over));
                            add(doc, LIST_RSS, vt::surfacetest::Flat(82.0));
                            add(doc, LIST_BACKGROUND, vt::surfacetest::Flat(68.0));
                        });
    }

    // The texts the fixture's projects carry.
    virtual CVantoraDoc& titled(CVantoraDoc& doc) = 0;

    // Builds made so far in this executable.
    static int& builds()
    {
        static int n = 0;
        return n;
    }

private:
    static constexpr int LIST_SURFACE = CVantoraDoc::LIST_SURFACE;
    static constexpr int LIST_RSS = CVantoraDoc::LIST_RSS;
    static constexpr int LIST_REVERB = CVantoraDoc::LIST_REVERB;
    static constexpr int LIST_BACKGROUND = CVantoraDoc::LIST_BACKGROUND;

    struct Built {
        QByteArray stored; // the recalculated project's archive
        int added = 0;     // measurements the build added
        bool modified = false;
    };

    static QString text(const QMap<int, double>& bands)
    {
        QString s;
        for (auto it = bands.cbegin(); it != bands.cend(); ++it)
            s += QStringLiteral("%1:%2,").arg(it.key()).arg(it.value(), 0, 'g', 17);
        return s;
    }

    // A new project of the standard as project() leaves it, with the background setting,
    // holding what fill and a recalculation make of it, and the fixture's texts, which
    // no calculation reads: built once under key, read from its archive afterwards.
    CVantoraDoc& measured(int nStandard, bool bBgn, const QString& key, const std::function<void(CVantoraDoc&)>& fill)
    {
        static std::map<QString, Built> cache;
        CVantoraDoc& doc = project(nStandard);
        bgnCorrection(bBgn);
        auto it = cache.find(key);
        if (it == cache.end()) {
            ++builds();
            const int added = m_nAdded;
            fill(doc);
            doc.Recalc(0);
            CArchive ar(CArchive::store);
            doc.Serialize(ar);
            cache.emplace(key, Built{ar.data(), m_nAdded - added, doc.IsModified()});
            return titled(doc);
        }
        // The archive brings the build's project number and counter: this project keeps its own.
        const int nProjectNo = doc.m_nProjectNo;
        const DWORD nCounter = CVantoraDoc::GetProjectCounter();
        CArchive ar(it->second.stored);
        doc.Serialize(ar);
        doc.m_nProjectNo = nProjectNo;
        CVantoraDoc::SetProjectCounter(nCounter);
        doc.SetModifiedFlag(it->second.modified);
        m_nAdded += it->second.added;
        return titled(doc);
    }
};

} // namespace vt::reporttest
