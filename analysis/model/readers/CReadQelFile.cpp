/*
 * Turns an instrument's measurement file into the data sets a project works with. Open classifies
 * the file and keeps it open in m_pFile; ReadLevels and ReadPeriods rely on the fields it fills,
 * so it has to come first. Both select channel, object, function and band layout in the file
 * before readBandRecord turns one record into spectrum lines, and small helpers add the set-up
 * values and the start time. Errors travel as nonzero codes, with the text left in m_sError.
 */
#include "analysis/model/readers/CReadQelFile.h"

#include <QDateTime>

#include <charconv>
#include <cmath>

#include "analysis/model/readers/CReverbImport.h"
#include "analysis/model/appcontext/IAppContext.h"
#include "platform/framework/files/CPathName.h"
#include "platform/meastool/QPowerData.h"
#include "platform/recfile/CRecFileException.h"
#include "platform/recfile/FileInterface_T.h"

namespace {

constexpr int kTopBand = 43;           // highest band of a measured range
constexpr double kMaxFullScale = 250.0; // dB; no acoustic full scale lies above
// Third-octave records cover bands 13 to 43 (13 + 31 - 1, the same end as kTopBand), octave
// records bands 5 to 14. Both counts have to stay within the 50-element buffers of readBandRecord.
constexpr int kFirstBand13 = 13, kBands13 = 31;
constexpr int kFirstBand11 = 5, kBands11 = 10;

// Instrument kind of the set-up for the file's instrument type; -116 for type 2, which
// is not read, and -999 for types outside the table.
int instrumentKind(int type)
{
    switch (type) {
    case 1: return 3;
    case 2: return -116;
    case 3: return 0;
    case 4: return 2;
    case 7: return 1;
    case 10: return 6;
    case 11: return 7;
    case 12: return 9;
    default: return -999;
    }
}

// Measurement modes of a decay and of a level measurement per instrument type.
void modeValues(int type, int* decay, int* levels)
{
    // The same number means different things per instrument: mode 2 is a level measurement for
    // type 1 but a decay for type 3. The default meets only the listed types, because Open has
    // refused the others by then.
    switch (type) {
    case 1: *decay = 3; *levels = 2; break;
    case 3: *decay = 2; *levels = 1; break;
    case 4: *decay = 20; *levels = 0; break;
    default: *decay = 5; *levels = 1; break; // 7, 10, 11, 12
    }
}

// The double a single-precision value was written as: 50.1f gives 50.1, not 50.09999847.
double shortestDouble(float v)
{
    // to_chars without a precision writes the shortest text that reads back as the same float;
    // parsing it as a double avoids the extra digits of a plain widening. d starts as the widened
    // value in case nothing is parsed.
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, v).ptr;
    double d = v;
    std::from_chars(text, end, d);
    return d;
}

// Band value as the instruments' values enter a project: rounded to five decimals.
double fiveDecimals(float v) { return QString::asprintf("%5.5f", double(v)).toDouble(); }

// Set-up values a measurement file does not carry.
void resetUnusedSetup(CMeasSetup& s)
{
    s.SetCalcMethod(CMeasSetup::NONE);
    s.SetCalcPrimary(QString());
    s.SetCalcSecondary(QString());
    s.SetDelay(CMeasSetup::NONE);
    s.SetExcitation(CMeasSetup::NONE);
    s.SetInstrFileName(QString(), 1);
    s.SetInstrFileName(QString(), 2);
    // Only entry 2 is cleared, because readVersion has already stored the file's version in entry
    // 1.
    s.SetInstrSWVersion(QString(), 2);
    s.SetNameInstrument(QString(), 1);
    s.SetNameInstrument(QString(), 2);
    s.SetNoiseDistance(CMeasSetup::NONE);
    s.SetNoiseLevel(CMeasSetup::NONE);
    s.SetNoiseType(CMeasSetup::NONE);
    s.SetPortInstrument(QString(), 1);
    s.SetPortInstrument(QString(), 2);
    s.SetReverbTime(CMeasSetup::NONE);
}

// Deletes the markers a load handed over, on every way out.
struct MarkerList {
    QList<CMarker*> list;
    ~MarkerList() { qDeleteAll(list); }
};

} // namespace

CReadQelFile::CReadQelFile() = default;

CReadQelFile::~CReadQelFile() = default;

int CReadQelFile::fail(const QString& text, int code)
{
    m_sError = text;
    return code;
}

QString CReadQelFile::fileName() const { return m_sPath.isEmpty() ? QStringLiteral("The file") : m_sPath; }

int CReadQelFile::reverbImportSetting() const
{
    const IAppContext* context = GetAppContext();
    return context ? context->GetSettings().m_nReverbImport : CAppSettings::reverbAutomatic;
}

// The steps build on each other: instrument type, measured channels, bandwidth, mode. All fields
// are reset first, so nothing found in a previous file survives a failed call.
int CReadQelFile::Open(const QString& path)
{
    m_sPath = path;
    m_sError.clear();
    m_nChannel = -1;
    m_nInstrumentType = -1;
    m_bHasLevels = false;
    m_bHasDecay = false;
    m_bOctave = false;
    m_pFile.reset();
    try {
        m_pFile = std::make_unique<FileInterface_T>(path, nullptr, false);
    } catch (const CRecFileException& e) {
        return fail(e.GetErrorMessage(), e.m_nCode);
    }

    int type = 0;
    int rc = m_pFile->GetInstrumentType(type);
    if (rc != 0)
        return fail(QStringLiteral("%1: the instrument type cannot be read.").arg(fileName()), rc);
    const int kind = instrumentKind(type);
    if (kind < 0) {
        m_nInstrumentType = CMeasSetup::INSTR_MANUAL;
        return fail(QStringLiteral("%1 comes from an instrument whose files are not read (instrument type %2).")
                        .arg(fileName()).arg(type), kind);
    }
    // From here on the kind counts, not the number in the file: type 4 is kind 2 in the tests of
    // readDecayLevels.
    m_nInstrumentType = kind;

    // A channel that cannot be selected or listed counts as not measured instead of ending the
    // call, so one usable channel is enough.
    for (int channel = 1; channel <= 2; ++channel) {
        QVector<CA_Obj> objs;
        if (m_pFile->SetChannel(channel) != 0 || m_pFile->GetMeasA_Objs(objs) != 0)
            continue;
        if (objs.isEmpty() || objs[0].m_nMeasured == 0)
            continue;
        // A single measured channel turns -1 into 1 or 2; when channel 2 follows a measured
        // channel 1, the 1 becomes 0 for both.
        if (channel == 1)
            m_nChannel = 1;
        else
            m_nChannel = m_nChannel == 1 ? 0 : 2;
    }
    if (m_nChannel == -1)
        return fail(QStringLiteral("%1 holds no measured channel.").arg(fileName()), -999);
    // The loop leaves the file on the last channel it tried, so one is chosen again before
    // bandwidth and mode are read: channel 1 when both are measured.
    rc = m_pFile->SetChannel(m_nChannel == 2 ? 2 : 1);
    if (rc != 0)
        return fail(QStringLiteral("%1: the measured channel cannot be selected.").arg(fileName()), rc);

    char bandwidth = 0;
    rc = m_pFile->GetMeasBandwidth(bandwidth);
    if (rc != 0)
        return fail(QStringLiteral("%1: the bandwidth cannot be read.").arg(fileName()), rc);
    // 1 is octaves and 2 third octaves. For another bandwidth m_bOctave is false too, so it stands
    // for third octaves only while m_bHasLevels is true.
    m_bHasLevels = bandwidth == 1 || bandwidth == 2;
    m_bOctave = bandwidth == 1;

    int mode = 0;
    rc = m_pFile->GetMeasMode(mode);
    if (rc != 0)
        return fail(QStringLiteral("%1: the measurement mode cannot be read.").arg(fileName()), rc);
    int decay = 0, levels = 0;
    modeValues(type, &decay, &levels);
    if (mode == decay) {
        m_bHasDecay = true;
    } else if (mode == levels) {
        m_bHasDecay = false;
    } else {
        m_bHasLevels = false;
        return fail(QStringLiteral("%1 holds a measurement of an unknown kind (mode %2).").arg(fileName()).arg(mode), -99);
    }
    // Not a failure: the call still returns 0, so a caller has to ask HasLevels before reading,
    // and the text is there to explain a no.
    if (!m_bHasLevels)
        m_sError = QStringLiteral("%1 holds no spectra of a known bandwidth.").arg(fileName());
    return 0;
}

// Has to match the first band and count in readBandRecord, which takes value i of a record as band
// first + i. The file layer's code goes into the text only; callers get -1.
int CReadQelFile::setBandLayout()
{
    m_pFile->m_nFirstFrq = m_bOctave ? kFirstBand11 : kFirstBand13;
    const int rc = m_pFile->Set_nFrqs(m_bOctave ? kBands11 : kBands13);
    return rc == 0 ? 0 : fail(QStringLiteral("%1: the bands cannot be selected (error %2).").arg(fileName()).arg(rc));
}

// Loads from the function and band layout currently selected, so the caller sets these first.
// Values, status words and markers are all loaded before the first line is inserted, which leaves
// target untouched when a load fails. Callers pass -99 to 199.9 for levels and 0.01 to 59.99 for
// reverberation times.
int CReadQelFile::readBandRecord(QSpectrum& target, long nRecord, double dLow, double dHigh,
                                 bool bFileCounts, CMeasSetup* pCounts)
{
    float values[50];
    int words[50];
    MarkerList markers;
    int rc = m_pFile->LoadNativeData(nRecord, 1, values, sizeof values);
    if (rc == 0)
        rc = m_pFile->LoadStatusBits(nRecord, 1, words, sizeof words);
    if (rc == 0)
        rc = m_pFile->LoadMarker(nRecord, 0, 5, 2, markers.list);
    if (rc != 0)
        return fail(QStringLiteral("%1: record %2 cannot be read (error %3).").arg(fileName()).arg(nRecord).arg(rc));

    const int first = m_bOctave ? kFirstBand11 : kFirstBand13;
    const int count = m_bOctave ? kBands11 : kBands13;
    // The limits in the file's own precision, so a value stored as a limit is inside.
    const float low = static_cast<float>(dLow);
    // For example, 0.01 as a float is about 0.0099999998, below the double 0.01, and 59.99 as a
    // float lies slightly above the double; compared as doubles, both would be dropped.
    const float high = static_cast<float>(dHigh);
    for (int i = 0; i < count; ++i) {
        const float v = values[i];
        // The upper 16 bits hold a signed average count, the lower ones the flags. 0x00080004
        // gives 8 averages and flag 4, suspicious; a count of 0 or below, such as 0xFFFF read as
        // -1, becomes 1.
        const quint32 word = static_cast<quint32>(words[i]);
        int averages = static_cast<qint16>(word >> 16);
        if (averages < 1 || !bFileCounts)
            averages = 1;
        // Written as a negated range test so that NaN, which fails both comparisons, also ends up
        // as a band without a value. Such a band is still inserted, with its average count.
        if (!(v >= low && v <= high)) {
            target.InsertSpecLine(first + i, NO_VALUE, averages, QSpectrum::MS_NOVALUE);
        } else {
            BYTE status = QSpectrum::MS_MEASURED;
            if (word & 1)
                status = QSpectrum::MS_MANUAL;
            else if (word & 4)
                status = QSpectrum::MS_SUSPICIOUS;
            // Markers are loaded for the record, not for a band, so a single one puts the overload
            // on each band that has a value. It replaces the plain measured status but is added to
            // manual or suspicious.
            if (!markers.list.isEmpty())
                status = status == QSpectrum::MS_MEASURED ? QSpectrum::MS_OVERLOAD : status + QSpectrum::MS_OVERLOAD;
            target.InsertSpecLine(first + i, fiveDecimals(v), averages, status);
        }
        if (pCounts)
            pCounts->SetNumbersOfAverages(averages);
    }
    return 0;
}

// The spectrum has to be read before its title is set, because for a decay file CReverbImport
// replaces it as a whole. Its type then decides rounding and measurement mode, and the set-up
// values follow.
int CReadQelFile::ReadLevels(QPowerData* pData, int nChannel, CReportInfo* pInfo)
{
    m_sError.clear();
    if (!pData)
        return fail(QStringLiteral("No data set to read into."));
    *pData = QPowerData(m_bOctave ? QSpectrum::FILTER_OCTAVE : QSpectrum::FILTER_THIRD);
    if (!m_pFile)
        return fail(QStringLiteral("No measurement file is open."));
    if (!m_bHasLevels)
        return fail(QStringLiteral("%1 holds no spectra of a known bandwidth.").arg(fileName()));

    // Filled aside, so a failed read leaves an empty data set, not a partial one.
    QPowerData data = *pData;
    const int c = nChannel == 2 ? 2 : 1;
    if (m_pFile->SetChannel(c) != 0)
        return fail(QStringLiteral("%1: channel %2 cannot be selected.").arg(fileName()).arg(c));
    if (!m_bHasDecay) {
        const CFunction level(2, 0, 2);
        int index = -1;
        if (m_pFile->SetA_Obj(0, 0, true) != 0 || !m_pFile->IsFunctionMeasured(level, index))
            return fail(QStringLiteral("%1 holds no level spectrum on channel %2.").arg(fileName()).arg(c));
        if (m_pFile->SetFunction(level) != 0)
            return fail(QStringLiteral("%1: the level spectrum cannot be selected.").arg(fileName()));
        if (setBandLayout() != 0 || readBandRecord(data.m_Spectrum, 0, -99.0, 199.9, true, &data.m_MeasSetup) != 0)
            return -1;
        data.m_Spectrum.SetType(QSpectrum::TYPE_LEVEL);
    } else if (readDecayLevels(data, c) != 0) {
        return -1;
    }

    // A bare file name, without any folder, gives no title.
    data.m_Spectrum.SetTitle(CPathName::HasSeparator(m_sPath) ? CPathName::FileName(m_sPath) : QString());
    CMeasSetup& s = data.m_MeasSetup;
    int mim = 0;
    const bool otherInput = m_pFile->GetMeasMIM(mim) == 0 && mim == 1;
    // readDecayLevels leaves the type of the chosen T30 or T20 here. Times are kept to two
    // decimals, levels to one.
    if (data.m_Spectrum.GetType() == QSpectrum::TYPE_REVERB) {
        data.m_Spectrum.Round(2);
        s.SetMeasurementMode(otherInput ? CMeasSetup::MODE_REVERB_MIM : CMeasSetup::MODE_REVERB);
    } else {
        data.m_Spectrum.Round(1);
        s.SetMeasurementMode(otherInput ? CMeasSetup::MODE_LEVEL_MIM : CMeasSetup::MODE_SURFACE);
    }
    s.SetInstrumentType(m_nInstrumentType, 1);
    s.SetInstrumentType(m_nInstrumentType, 2);
    s.SetActivateChannel(c);
    if (readSensitivity(s) != 0 || readFullScale(s) != 0 || readVersion(s) != 0)
        return -1;
    dur_t duration;
    if (m_pFile->GetMeasDuration(duration) != 0)
        return fail(QStringLiteral("%1: the measurement duration cannot be read.").arg(fileName()));
    // In seconds: 1 h 2 min 5 s gives 3600 + 120 + 5 = 3725.
    s.SetMeasurementTime(3600 * duration.hours + 60 * duration.minutes + duration.seconds);
    if (readBandLimits(s) != 0 || readStartTime(data) != 0)
        return -1;
    resetUnusedSetup(s);
    *pData = data;
    return 0;
}

// Sorts each stored result into T30 or T20 by its evaluation range and lets CReverbImport pick or
// merge. Both spectra start as TYPE_LEVEL, which Choose takes as absent; only a matching range
// changes the type.
int CReadQelFile::readDecayLevels(QPowerData& data, int nChannel)
{
    const int filter = m_bOctave ? QSpectrum::FILTER_OCTAVE : QSpectrum::FILTER_THIRD;
    QSpectrum t30(QSpectrum::TYPE_LEVEL, filter);
    QSpectrum t20(QSpectrum::TYPE_LEVEL, filter);
    QSpectrum work(QSpectrum::TYPE_LEVEL, filter);
    CFunction receiver(5, 0, 2);

    if (m_pFile->SetChannel(nChannel) != 0 || m_pFile->SetA_Obj(9, 0, true) != 0)
        return fail(QStringLiteral("%1 holds no reverberation data on channel %2.").arg(fileName()).arg(nChannel));
    if (setBandLayout() != 0)
        return -1;
    int nFunctions = 0;
    QVector<float> pars;
    if (m_pFile->GetMeas_nFunctions(nFunctions) != 0 || m_pFile->GetMeasBA_RT_Pars(pars) != 0)
        return fail(QStringLiteral("%1: the reverberation results cannot be listed.").arg(fileName()));

    // Kinds 0 and 3 store one function per result, the others three (the first is read).
    int step = 0;
    if (m_nInstrumentType == 0 || m_nInstrumentType == 3)
        step = 1;
    else if (m_nInstrumentType == 1 || m_nInstrumentType == 2 || m_nInstrumentType == 6
             || m_nInstrumentType == 7 || m_nInstrumentType == 9)
        step = 3;
    // A step of 0 would never move k forward, hence the extra test. With step 3 and 7 functions k
    // is 0 and 3, which pair with pars[0] and pars[1].
    for (int k = 0; step > 0 && k < nFunctions - 1; k += step) {
        if (m_pFile->GetMeasFunction(receiver, k) != 0 || m_pFile->SetFunction(receiver) != 0)
            return fail(QStringLiteral("%1: reverberation function %2 cannot be selected.").arg(fileName()).arg(k));
        if (readBandRecord(work, 0, 0.01, 59.99, true, &data.m_MeasSetup) != 0)
            return -1;
        const int p = k / step;
        if (p >= pars.size())
            continue; // a result without evaluation range is neither T30 nor T20
        const float range = pars[p];
        if (range == 30.0f) {
            t30 = work;
            t30.SetType(QSpectrum::TYPE_REVERB);
        } else if (range == 20.0f || (range == 15.0f && m_nInstrumentType == 2)) {
            // A range of 15 counts as the secondary result only for kind 2; for the other kinds it
            // is passed over. If a range occurs twice, the later result replaces the earlier.
            t20 = work;
            t20.SetType(QSpectrum::TYPE_REVERB);
        } else if (range == -1.0f) {
            // -1 ends the list: functions after it are not read.
            break;
        }
    }
    if (!CReverbImport(reverbImportSetting()).Choose(t30, t20, &data.m_Spectrum))
        return fail(QStringLiteral("%1 holds no T30 or T20 reverberation times.").arg(fileName()));
    return 0;
}

// Reads channel 2 whichever channels Open found. A data set is appended only when complete, so a
// failure adds no partial one, and entries already in the list stay.
int CReadQelFile::ReadPeriods(QList<QPowerData>* pList, int nListId, CReportInfo* pInfo)
{
    m_sError.clear();
    if (!pList)
        return fail(QStringLiteral("No list to read into."));
    if (!m_pFile)
        return fail(QStringLiteral("No measurement file is open."));
    if (!m_bHasLevels)
        return fail(QStringLiteral("%1 holds no spectra of a known bandwidth.").arg(fileName()));
    if (nListId != QPowerData::LIST_REVERB)
        return 0;

    // Made once for all periods, because the object remembers that its message was shown; one per
    // period would repeat the box.
    CReverbImport choice(reverbImportSetting());
    if (m_pFile->SetChannel(2) != 0)
        return fail(QStringLiteral("%1: channel 2 cannot be selected.").arg(fileName()));
    const int rc = m_pFile->SetA_Obj(9, 0, true);
    if (rc == RecFile::noObject)
        return 0;
    if (rc != 0)
        return fail(QStringLiteral("%1 holds no reverberation data on channel 2.").arg(fileName()));
    long nRecords = 0;
    if (m_pFile->GetMeas_nPrds(nRecords) != 0)
        return fail(QStringLiteral("%1: the measurement periods cannot be counted.").arg(fileName()));
    // 5 records give 3 periods, read from records 2, 3 and 4.
    const long nPeriods = nRecords - 2; // records 0 and 1 are not periods
    int nFunctions = 0;
    if (nPeriods <= 0 || m_pFile->GetMeas_nFunctions(nFunctions) != 0 || nFunctions <= 0)
        return 0;

    const int filter = m_bOctave ? QSpectrum::FILTER_OCTAVE : QSpectrum::FILTER_THIRD;
    // The name of the file's folder; a bare file name gives no title, a folder part
    // without a separator (a drive) is the title as it stands.
    const QString title = CPathName::HasSeparator(m_sPath) ? CPathName::FileName(CPathName::Folder(m_sPath)) : QString();

    for (long p = 0; p < nPeriods; ++p) {
        const long r = p + 2;
        QPowerData data(filter);
        QSpectrum work(QSpectrum::TYPE_LEVEL, filter);

        bool singleIsPrimary = false;
        // The index read for a single function is 0 either way; the answer only tells
        // FunctionIndex whether the user gets something other than the setting asks for.
        if (nFunctions == 1) {
            int index = -1;
            singleIsPrimary = m_pFile->IsFunctionMeasured(CFunction(2, 0, 23), index);
        }
        CFunction receiver(5, 0, 2);
        const int index = choice.FunctionIndex(nFunctions, singleIsPrimary);
        if (m_pFile->GetMeasFunction(receiver, index) != 0 || m_pFile->SetFunction(receiver) != 0)
            return fail(QStringLiteral("%1: reverberation function %2 cannot be selected.").arg(fileName()).arg(index));
        if (setBandLayout() != 0 || readBandRecord(work, r, 0.01, 59.99, false, nullptr) != 0)
            return -1;
        work.SetType(QSpectrum::TYPE_REVERB);

        // The secondary fills the gaps of the primary before rounding. The band layout set for the
        // first function still applies, so it is not set again.
        if (choice.IsAutomatic() && nFunctions > 1) {
            QSpectrum second(QSpectrum::TYPE_REVERB, filter);
            CFunction receiver2(5, 0, 2);
            if (m_pFile->GetMeasFunction(receiver2, 1) != 0 || m_pFile->SetFunction(receiver2) != 0)
                return fail(QStringLiteral("%1: reverberation function 1 cannot be selected.").arg(fileName()));
            if (readBandRecord(second, r, 0.01, 59.99, false, nullptr) != 0)
                return -1;
            second.SetType(QSpectrum::TYPE_REVERB);
            CReverbImport::Merge(work, second);
        }

        data.m_Spectrum = work;
        data.m_Spectrum.Round(2);
        data.m_Spectrum.SetTitle(title);
        CMeasSetup& s = data.m_MeasSetup;
        s.SetMeasurementMode(CMeasSetup::MODE_REVERB);
        s.SetInstrumentType(m_nInstrumentType, 1);
        s.SetInstrumentType(m_nInstrumentType, 2);
        s.SetActivateChannel(2);
        if (readBandLimits(s) != 0 || readSensitivity(s) != 0 || readStartTime(data) != 0)
            return -1;
        s.SetDescription(3, 1);
        s.SetDescription(3, 2);
        if (readVersion(s) != 0 || readFullScale(s) != 0)
            return -1;
        resetUnusedSetup(s);
        s.SetMeasurementTime(CMeasSetup::NONE);
        pList->append(data);
    }
    return 0;
}

// Refuses first, then clamps: -2 to 50 becomes 0 to 43, while 44 to 50 and 5 to 3 fail. The set-up
// therefore gets 0 <= lower <= upper <= 43.
int CReadQelFile::readBandLimits(CMeasSetup& setup)
{
    long low = 0, high = 0;
    if (m_pFile->GetMeasLowerFrq(low) != 0 || m_pFile->GetMeasUpperFrq(high) != 0)
        return fail(QStringLiteral("%1 does not say which bands were measured.").arg(fileName()));
    // Limits beyond the band scale are taken back to it; a range with no band on the
    // scale cannot be used.
    if (low > high || high < 0 || low > kTopBand)
        return fail(QStringLiteral("%1 gives a measured band range of %2 to %3, which holds no band of the scale 0 to %4.")
                        .arg(fileName()).arg(low).arg(high).arg(kTopBand));
    setup.SetLowerFreq(static_cast<int>(qMax(low, 0L)));
    setup.SetUpperFreq(static_cast<int>(qMin(high, static_cast<long>(kTopBand))));
    return 0;
}

// An impossible date such as 30 February is reported with the raw numbers of the file, and
// data.m_Time changes only when all tests pass.
int CReadQelFile::readStartTime(QPowerData& data)
{
    qel_time_t t;
    if (m_pFile->GetMeasTrigTime(t, true) != 0)
        return fail(QStringLiteral("%1: the start time of the measurement cannot be read.").arg(fileName()));
    const QDate date(t.year, t.month, t.day);
    const QTime time(t.hour, t.minute, t.second);
    // Project files hold times from 1970 on.
    const QDateTime start(date, time, Qt::LocalTime);
    if (t.year < 1970 || !date.isValid() || !time.isValid() || !start.isValid())
        return fail(QStringLiteral("%1 gives an invalid start time of the measurement (%2-%3-%4 %5:%6:%7).")
                        .arg(fileName()).arg(t.year).arg(t.month, 2, 10, QLatin1Char('0'))
                        .arg(t.day, 2, 10, QLatin1Char('0')).arg(t.hour, 2, 10, QLatin1Char('0'))
                        .arg(t.minute, 2, 10, QLatin1Char('0')).arg(t.second, 2, 10, QLatin1Char('0')));
    data.m_Time = start;
    return 0;
}

// A missing version is not an error: fewer than two entries, or 0 and 0, give an empty text, while
// 2 and 0 give "2.0".
int CReadQelFile::readVersion(CMeasSetup& setup)
{
    QVector<int> version;
    if (m_pFile->GetInstrumentVersion(version) != 0)
        return fail(QStringLiteral("%1: the instrument's software version cannot be read.").arg(fileName()));
    const int major = version.size() >= 2 ? version[0] : 0;
    const int minor = version.size() >= 2 ? version[1] : 0;
    setup.SetInstrSWVersion(major > 0 || minor > 0 ? QString::asprintf("%d.%d", major, minor) : QString(), 1);
    return 0;
}

int CReadQelFile::readSensitivity(CMeasSetup& setup)
{
    float sens = 0.0f;
    if (m_pFile->GetMeasSens(sens) != 0)
        return fail(QStringLiteral("%1: the microphone sensitivity cannot be read.").arg(fileName()));
    if (!std::isfinite(sens))
        return fail(QStringLiteral("%1 gives no valid microphone sensitivity.").arg(fileName()));
    setup.SetSensMic1(shortestDouble(sens));
    setup.SetSensMic2(shortestDouble(sens));
    return 0;
}

int CReadQelFile::readFullScale(CMeasSetup& setup)
{
    float fullScale = 0.0f;
    if (m_pFile->GetMeasFullscale(fullScale) != 0)
        return fail(QStringLiteral("%1: the full scale cannot be read.").arg(fileName()));
    // The negated test also refuses NaN, and the bounds keep the conversion to int below well
    // defined: 140.7 becomes 140.
    if (!(fullScale >= 0.0f && fullScale <= kMaxFullScale))
        return fail(QStringLiteral("%1 gives a full scale of %2 dB, outside 0 to %3 dB.")
                        .arg(fileName()).arg(double(fullScale)).arg(kMaxFullScale));
    const int value = static_cast<int>(fullScale); // truncated toward zero
    setup.SetFullScale(value, 1);
    setup.SetFullScale(value, 2);
    return 0;
}
