/*
 * Builds a made-up but repeatable set of measurements of one machine and hands it out in two
 * forms: instrument files on disk and an in-memory data set for a position. The level and decay
 * functions depend on their arguments alone, a smooth curve plus a hashed scatter, so both forms
 * agree without sharing state. WriteFiles makes the folder, has levelFile or reverbFile fill a
 * CRecFileWriter and passes that to save, stopping at the first error. CtrlData puts the same
 * levels and times straight into a QSpectrum and a CMeasSetup.
 */
#include "tools/examplegen/ExampleMeasurements.h"

#include <QDir>

#include <cmath>

#include "platform/meastool/CMeasSetup.h"
#include "platform/meastool/QMeasCtrlData.h"
#include "platform/meastool/QSpectrum.h"
#include "platform/recfile/CRecFileWriter.h"

namespace ExampleMeasurements {
namespace {

// Instrument type 3 reads levels in mode 1 and a decay in mode 2.
constexpr LONG kInstrumentType = 3;
constexpr LONG kLevelMode = 1;
constexpr LONG kDecayMode = 2;
constexpr int kScaleBands = 44; // the whole 1/3-octave scale, bands 0 to 43
constexpr qint16 kAverages = 1;

double round1(double v) { return std::round(v * 10.0) / 10.0; }
double round2(double v) { return std::round(v * 100.0) / 100.0; }

// A small repeatable scatter in [-1, 1] for a position and a band.
double scatter(int a, int b)
{
    // Unsigned 32-bit arithmetic wraps, so the hash has the same value on every run, with no
    // random generator or seed to carry along. The remainder 0 to 2000 maps to -1.000 to 1.000 in
    // steps of 0.001.
    quint32 x = quint32(a) * 2654435761u ^ quint32(b + 1) * 40503u;
    x ^= x >> 13;
    x *= 0x5bd1e995u;
    x ^= x >> 15;
    return double(x % 2001u) / 1000.0 - 1.0;
}

// The pump seen from 1 m: broad-band around 800 Hz, the blade-pass tone at 315 Hz and
// the motor's whine at 2.5 kHz.
double machineLevel(int nBand)
{
    // A parabola with its top of 71.0 dB at band 28, falling to about 51.6 dB at both ends, bands
    // 13 and 43. Band 25 gets 71.0 - 0.8 + 6.0, about 76.2 dB, the highest value of the curve.
    const double x = (nBand - 28) / 9.0;
    double level = 71.0 - 7.0 * x * x;
    if (nBand == 25)
        level += 6.0;
    if (nBand == 34)
        level += 3.0;
    return level;
}

// The positions see the pump from different sides: the tone side, the motor side, the top.
constexpr double kPositionOffset[kPositions] = {1.2, -0.8, 0.4, -1.5, 2.1, -0.3, 0.9, -1.1, 0.0};

void fillChannel(CRecChannel& c, LONG nMode, int nMeasurement)
{
    c.m_nMeasMode = nMode;
    c.m_nMIM = 0;
    c.m_fSensitivity = 50.1f;
    c.m_fFullscale = 110.0f;
    c.m_Duration = {0, 0, 30};
    c.m_nLowerFrq = kFirstBand;
    c.m_nUpperFrq = kLastBand;
    const QDateTime t = MeasuredAt(nMeasurement);
    c.m_TrigTime = {WORD(t.date().year()), WORD(t.date().month()), WORD(t.date().day()),
                    WORD(t.time().hour()), WORD(t.time().minute()), WORD(t.time().second())};
}

// The level comes in as a function of (nArg, band), so the positions and the background share this
// one builder.
CRecFileWriter levelFile(const QString& sTitle, int nMeasurement, double (*level)(int, int), int nArg)
{
    CRecFileWriter w;
    w.Data().m_nInstrumentType = kInstrumentType;
    w.Data().m_aVersion = {3, 12};
    w.Data().m_sTitle = sTitle;
    CRecChannel& c = w.AddChannel(1);
    fillChannel(c, kLevelMode, nMeasurement);
    CRecObject& o = CRecFileWriter::AddObject(c, CRecObject::objLevels, 0, kScaleBands);
    CRecFunction& f = CRecFileWriter::AddFunction(o, CFunction(2, 0, 2));
    QVector<float> values;
    // The record covers the whole scale from band 0, but levels are made from band 13 up: bands 0
    // to 12 repeat the value of band 13. The count of values has to match the kScaleBands given to
    // AddObject.
    for (int b = 0; b < kScaleBands; ++b)
        values.append(float(level(nArg, qMax(b, kFirstBand))));
    CRecFileWriter::AddRecord(o, f, values, CRecRecord::StatusWord(0, kAverages));
    return w;
}

// Drops the position argument so that BackgroundLevel fits the function pointer levelFile takes.
double backgroundOf(int, int nBand) { return BackgroundLevel(nBand); }

// The decay on channel 2: T30 and T20, records 0 and 1 the averages over the periods,
// records 2 onwards one period each.
CRecFileWriter reverbFile()
{
    CRecFileWriter w;
    w.Data().m_nInstrumentType = kInstrumentType;
    w.Data().m_aVersion = {3, 12};
    w.Data().m_sTitle = QStringLiteral("Test hall decay");
    CRecChannel& c = w.AddChannel(2);
    fillChannel(c, kDecayMode, 10);
    const int bands = kLastBand - kFirstBand + 1;
    CRecObject& o = CRecFileWriter::AddObject(c, CRecObject::objReverb, kFirstBand, bands);
    o.m_aRtPars = {30.0f, 20.0f};
    // Paired by index with functions below, and in the same order as m_aRtPars: k = 0 is the 30 dB
    // range, k = 1 the 20 dB range.
    const int ranges[] = {30, 20};
    const CFunction functions[] = {CFunction(2, 0, 23), CFunction(2, 0, 24)};
    for (int k = 0; k < 2; ++k) {
        CRecFunction& f = CRecFileWriter::AddFunction(o, functions[k]);
        QVector<float> mean(bands, 0.0f);
        for (int b = 0; b < bands; ++b) {
            double sum = 0.0;
            for (int p = 0; p < kReverbPeriods; ++p)
                sum += ReverbTime(p, ranges[k], kFirstBand + b);
            // The mean is taken over period values already rounded to 0.01 s, the ones written
            // below, so it can be recomputed from the file.
            mean[b] = float(round2(sum / kReverbPeriods));
        }
        // The same mean goes in twice to fill records 0 and 1; period p then lands in record p +
        // 2. The status word carries 6 averages here and 1 for a single period.
        CRecFileWriter::AddRecord(o, f, mean, CRecRecord::StatusWord(0, kReverbPeriods));
        CRecFileWriter::AddRecord(o, f, mean, CRecRecord::StatusWord(0, kReverbPeriods));
        for (int p = 0; p < kReverbPeriods; ++p) {
            QVector<float> values;
            for (int b = 0; b < bands; ++b)
                values.append(float(ReverbTime(p, ranges[k], kFirstBand + b)));
            CRecFileWriter::AddRecord(o, f, values, CRecRecord::StatusWord(0, 1));
        }
    }
    return w;
}

// Checks the content before saving, so a record set that fails the check never reaches Save. On
// failure pError must point to a string; it gets the path and the writer's detail.
bool save(const CRecFileWriter& w, const QString& sPath, QString* pError)
{
    QString detail;
    if (w.Check(&detail) != 0) {
        *pError = sPath + QStringLiteral(": ") + detail;
        return false;
    }
    if (!w.Save(sPath, &detail)) {
        *pError = sPath + QStringLiteral(": ") + detail;
        return false;
    }
    return true;
}

} // namespace

double SurfaceLevel(int nPosition, int nBand)
{
    // nPosition counts from 1, so position 1 takes the first offset. Position 3 in band 28 gives
    // 71.0 + 0.4 with a scatter of at most 0.6, thus 70.8 to 72.0 dB.
    return round1(machineLevel(nBand) + kPositionOffset[(nPosition - 1) % kPositions] + 0.6 * scatter(nPosition, nBand));
}

// Ventilation rumble, falling off towards the high bands.
double BackgroundLevel(int nBand)
{
    // 54 dB at band 20, losing 1.5 dB per band upwards and 0.5 dB downwards: 19.5 dB at band 43,
    // 50.5 dB at band 13. The scatter key 100 lies apart from the positions 1 to 9 and the decay's
    // 200 onwards.
    const double level = nBand >= 20 ? 54.0 - 1.5 * (nBand - 20) : 54.0 - 0.5 * (20 - nBand);
    return round1(level + 0.4 * scatter(100, nBand));
}

// A hall of 15 x 10 x 6 m: about 1.5 s at 100 Hz, 1.0 s at 1 kHz, 0.6 s at 10 kHz.
double ReverbTime(int nPeriod, int nRange, int nBand)
{
    // Band 20 gives x = -1 and 1.5 s, band 30 gives 1.0 s, band 40 gives 0.6 s. The 20 dB range is
    // 3 % shorter, and adding nRange to the scatter key gives it a scatter of its own, up to 4 %.
    const double x = (nBand - 30) / 10.0;
    double t = 1.0 - 0.45 * x + 0.05 * x * x;
    if (nRange == 20)
        t *= 0.97;
    return round2(t * (1.0 + 0.04 * scatter(200 + nPeriod, nBand + nRange)));
}

QDateTime MeasuredAt(int nMeasurement)
{
    // Measurements follow each other by 95 s: the background at 09:12:00, position 1 at 09:13:35,
    // the decay (10) at 09:27:50. A fixed start in UTC keeps the times independent of the build
    // machine's clock and time zone.
    return QDateTime(QDate(2026, 3, 10), QTime(9, 12, 0), Qt::UTC).addSecs(qint64(nMeasurement) * 95);
}

QString PositionFile(int nPosition) { return QStringLiteral("pos%1.qzk").arg(nPosition, 2, 10, QLatin1Char('0')); }

bool WriteFiles(const QString& sFolder, QString* pError)
{
    if (!QDir().mkpath(sFolder)) {
        *pError = sFolder + QStringLiteral(": the folder cannot be made");
        return false;
    }
    const QDir dir(sFolder);
    for (int p = 1; p <= kPositions; ++p) {
        const CRecFileWriter w = levelFile(QStringLiteral("Pump P-40, position %1").arg(p), p, SurfaceLevel, p);
        if (!save(w, dir.filePath(PositionFile(p)), pError))
            return false;
    }
    // The decay file is attempted only after the background file was saved, so pError names the
    // file that failed. Files written before a failure stay in the folder.
    return save(levelFile(QStringLiteral("Test hall background"), 0, backgroundOf, 0),
                dir.filePath(QString::fromLatin1(kBackgroundFile)), pError)
        && save(reverbFile(), dir.filePath(QString::fromLatin1(kReverbFile)), pError);
}

QMeasCtrlData CtrlData(int nPosition)
{
    CMeasSetup setup;
    setup.SetMeasurementMode(CMeasSetup::MODE_SURFACE);
    setup.SetActivateChannel(1);
    setup.SetInstrumentType(9, 1);
    setup.SetNameInstrument(QStringLiteral("Simulated instrument"), 1);
    setup.SetLowerFreq(kFirstBand);
    setup.SetUpperFreq(kLastBand);
    setup.SetMeasurementTime(30);
    setup.SetNumbersOfAverages(kAverages);

    QSpectrum leq(QSpectrum::TYPE_LEVEL, QSpectrum::FILTER_THIRD);
    // Here the spectrum holds the measured bands 13 to 43 alone, without the filled-up low bands
    // of the instrument's file.
    for (int b = kFirstBand; b <= kLastBand; ++b)
        leq.InsertSpecLine(b, SurfaceLevel(nPosition, b), kAverages, QSpectrum::MS_MEASURED);
    QMeasCtrlData data;
    data.SetMeasSetup(setup);
    data.SetTime(MeasuredAt(nPosition));
    data.SetEquipmentArray({QStringLiteral("Microphone 1: free-field 1/2 inch, 50.1 mV/Pa"),
                            QStringLiteral("Calibrator: 94.0 dB at 1 kHz")});
    data.SetSpecLeq(leq, 1);
    return data;
}

} // namespace ExampleMeasurements
