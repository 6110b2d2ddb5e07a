#include "platform/meastool/QSpectrum.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <QLocale>
#include <QtEndian>

#include "platform/framework/archive/CArchive.h"
#include "platform/meastool/VectorState.h"

IMPLEMENT_SERIAL(QSpectrum, CObject, CRuntimeClass::VERSIONABLE_SCHEMA | 1)

namespace {

constexpr WORD kSpectrumSchema = 1;
// A band in the archive: value and deviation (doubles), count (LONG), status (BYTE).
constexpr int kBandBytes = 8 + 8 + 4 + 1;

void putBand(unsigned char* out, double value, double sd, LONG count, BYTE status)
{
    quint64 bits;
    std::memcpy(&bits, &value, sizeof bits);
    qToLittleEndian(bits, out);
    std::memcpy(&bits, &sd, sizeof bits);
    qToLittleEndian(bits, out + 8);
    qToLittleEndian(count, out + 16);
    out[20] = status;
}

void getBand(const unsigned char* in, double& value, double& sd, LONG& count, BYTE& status)
{
    quint64 bits = qFromLittleEndian<quint64>(in);
    std::memcpy(&value, &bits, sizeof value);
    bits = qFromLittleEndian<quint64>(in + 8);
    std::memcpy(&sd, &bits, sizeof sd);
    count = qFromLittleEndian<LONG>(in + 16);
    status = in[20];
}
// exp2 and log2 are the fastest of the math library's exponentials and logarithms.
constexpr double kTenthLog2Of10 = 0.332192809488736234787; // log2(10) / 10
constexpr double kTenLog10Of2 = 3.01029995663981195214;    // 10 lg 2

double toEnergy(double level)
{
    return std::exp2(level * kTenthLog2Of10);
}

double toLevel(double energy)
{
    return kTenLog10Of2 * std::log2(energy);
}

bool hasSD(double sd)
{
    return std::isfinite(sd) && sd >= 0.0;
}

} // namespace

QSpectrum::QSpectrum(int type, int filter)
    : m_nType(type == TYPE_LEVEL ? TYPE_LEVEL : TYPE_REVERB),
      m_nFilter(filter == FILTER_THIRD ? FILTER_THIRD : FILTER_OCTAVE)
{
}

// ---- band access -------------------------------------------------------------------

double QSpectrum::GetSpecLine(int band) const
{
    return validBand(band) ? m_aBand[band].value : NO_VALUE;
}

bool QSpectrum::HasValue(int band) const
{
    return validBand(band) && ::HasValue(m_aBand[band].value);
}

void QSpectrum::InsertData(int band, double level)
{
    if (!validBand(band))
        return;
    m_aBand[band].value = std::isfinite(level) ? level : NO_VALUE;
    touch(band);
}

void QSpectrum::InsertSpecLine(int band, double level, int avrCnt, BYTE status)
{
    if (!validBand(band))
        return;
    Band& b = m_aBand[band];
    b.value = std::isfinite(level) ? level : NO_VALUE;
    b.count = std::max(0, avrCnt);
    b.status = status;
    b.sd = NO_VALUE;
    touch(band);
}

BYTE QSpectrum::GetMeasStatus(int band) const
{
    return validBand(band) ? m_aBand[band].status : 0;
}

void QSpectrum::SetMeasStatus(int band, BYTE status)
{
    if (validBand(band))
        m_aBand[band].status = status;
}

int QSpectrum::GetAvrCnt(int band) const
{
    return validBand(band) ? m_aBand[band].count : 0;
}

void QSpectrum::SetAvrCnt(int band, int count)
{
    if (!validBand(band))
        return;
    m_aBand[band].count = std::max(0, count);
    touch(band);
}

double QSpectrum::GetSD(int band) const
{
    return validBand(band) && hasSD(m_aBand[band].sd) ? m_aBand[band].sd : NO_VALUE;
}

void QSpectrum::SetSD(int band, double sd)
{
    if (!validBand(band))
        return;
    m_aBand[band].sd = hasSD(sd) ? sd : NO_VALUE;
    touch(band);
}

// ---- whole spectrum ----------------------------------------------------------------

bool QSpectrum::SetFilter(int filter)
{
    filter = filter == FILTER_THIRD ? FILTER_THIRD : FILTER_OCTAVE;
    if (filter == m_nFilter)
        return true;
    if (filter == FILTER_THIRD) {
        if (!IsEmpty())
            return false;
        m_nFilter = filter;
        RemoveAll();
        return true;
    }
    ClearUpperVectorState();
    std::array<Band, BandTable::MaxBands> octave{};
    for (int k = 0; k < BandTable::NumBands11; ++k) {
        double sum = 0.0;
        int thirds = 0;
        int withValue = 0;
        int count = 0;
        BYTE status = 0;
        for (int t = 3 * k - 1; t <= 3 * k + 1; ++t) {
            if (t < 0 || t >= BandTable::NumBands13)
                continue;
            ++thirds;
            const Band& b = m_aBand[t];
            if (!::HasValue(b.value))
                continue;
            sum += m_nType == TYPE_LEVEL ? toEnergy(b.value) : b.value;
            count = withValue == 0 ? b.count : std::min(count, b.count);
            status |= b.status;
            ++withValue;
        }
        if (withValue == thirds) {
            octave[k].value = m_nType == TYPE_LEVEL ? toLevel(sum) : sum / thirds;
            octave[k].count = count;
            octave[k].status = status;
        }
    }
    m_aBand = octave;
    m_nFilter = filter;
    m_sums.valid = 0;
    return true;
}

int QSpectrum::GetLowerFreq() const
{
    for (int b = 0; b < GetNumOfFreq(); ++b)
        if (::HasValue(m_aBand[b].value) || m_aBand[b].status != 0)
            return b;
    return 0;
}

int QSpectrum::GetUpperFreq() const
{
    for (int b = GetNumOfFreq() - 1; b >= 0; --b)
        if (::HasValue(m_aBand[b].value) || m_aBand[b].status != 0)
            return b;
    return -1;
}

bool QSpectrum::IsEmpty() const
{
    return GetUpperFreq() < 0;
}

bool QSpectrum::IsAsNew(int type, const QString& title) const
{
    if (m_nType != type || m_nFilter != FILTER_THIRD || m_nStatus != STATUS_INCLUDED || m_sTitle != title
        || m_sums.valid != 0 || m_sums.Get())
        return false;
    // Bit for bit: -0.0 is a value of its own.
    const Band fresh;
    return std::all_of(m_aBand.begin(), m_aBand.end(), [&fresh](const Band& b) {
        return std::memcmp(&b.value, &fresh.value, sizeof(double)) == 0
               && std::memcmp(&b.sd, &fresh.sd, sizeof(double)) == 0 && b.count == fresh.count
               && b.status == fresh.status;
    });
}

void QSpectrum::RemoveAll()
{
    m_aBand.fill(Band{});
    m_sums.valid = 0;
}

QSpectrum QSpectrum::BandsBetween(int first, int last) const
{
    QSpectrum out(m_nType, m_nFilter);
    out.AssignBandsBetween(*this, first, last);
    return out;
}

QSpectrum& QSpectrum::AssignBandsBetween(const QSpectrum& s, int first, int last)
{
    m_nType = s.m_nType;
    m_nFilter = s.m_nFilter;
    m_nStatus = STATUS_INCLUDED;
    m_sTitle = s.m_sTitle;
    m_sums.valid = 0;
    const int lo = std::max(first, 0);
    const int hi = std::min(last, GetNumOfFreq() - 1);
    for (int b = 0; b < BandTable::MaxBands; ++b) {
        Band& o = m_aBand[b];
        if (b < lo || b > hi) {
            o = Band{};
            continue;
        }
        const Band& in = s.m_aBand[b];
        o.value = std::isfinite(in.value) ? in.value : NO_VALUE;
        o.count = std::max(0, in.count);
        o.status = in.status;
        o.sd = hasSD(in.sd) ? in.sd : NO_VALUE;
    }
    return *this;
}

void QSpectrum::Round(int decimals)
{
    for (int b = 0; b < GetNumOfFreq(); ++b)
        m_aBand[b].value = RoundValue(m_aBand[b].value, decimals);
    m_sums.valid = 0;
}

double QSpectrum::GetASum(int first, int count) const
{
    if (m_nType != TYPE_LEVEL || count <= 0)
        return NO_VALUE;
    ClearUpperVectorState();
    const long long last = std::min<long long>(static_cast<long long>(first) + count - 1,
                                               GetNumOfFreq() - 1);
    double sum = 0.0;
    bool any = false;
    for (long long b = std::max(first, 0); b <= last; ++b) {
        const double v = m_aBand[b].value;
        if (!::HasValue(v))
            continue;
        sum += toEnergy(v + BandTable::AWeight(static_cast<int>(b), m_nFilter));
        any = true;
    }
    return any ? toLevel(sum) : NO_VALUE;
}

// ---- band-wise operations ----------------------------------------------------------

template <typename Op>
QSpectrum QSpectrum::combine(const QSpectrum& rhs, Op op) const
{
    QSpectrum r = *this;
    const bool sameScale = rhs.m_nFilter == m_nFilter;
    for (int b = 0; b < GetNumOfFreq(); ++b) {
        Band& a = r.m_aBand[b];
        if (sameScale && ::HasValue(a.value) && ::HasValue(rhs.m_aBand[b].value))
            a.value = op(a.value, rhs.m_aBand[b].value);
        else
            a.value = NO_VALUE;
        a.sd = NO_VALUE;
    }
    r.m_sums.valid = 0;
    return r;
}

QSpectrum QSpectrum::operator||(const QSpectrum& rhs) const
{
    return combine(rhs, [](double a, double b) { return a - b; });
}

QSpectrum QSpectrum::operator&&(const QSpectrum& rhs) const
{
    return combine(rhs, [](double a, double b) { return a + b; });
}

QSpectrum QSpectrum::AddCorrection(const QSpectrum& corr) const
{
    QSpectrum r = *this;
    r.AddCorrectionTo(corr);
    return r;
}

QSpectrum QSpectrum::SubCorrection(const QSpectrum& corr) const
{
    QSpectrum r = *this;
    r.SubCorrectionTo(corr);
    return r;
}

QSpectrum& QSpectrum::AddCorrectionTo(const QSpectrum& corr)
{
    if (corr.m_nFilter != m_nFilter)
        return *this;
    for (int b = 0; b < GetNumOfFreq(); ++b) {
        if (::HasValue(m_aBand[b].value) && ::HasValue(corr.m_aBand[b].value)) {
            m_aBand[b].value += corr.m_aBand[b].value;
            touch(b);
        }
    }
    return *this;
}

QSpectrum& QSpectrum::SubCorrectionTo(const QSpectrum& corr)
{
    if (corr.m_nFilter != m_nFilter)
        return *this;
    for (int b = 0; b < GetNumOfFreq(); ++b) {
        if (::HasValue(m_aBand[b].value) && ::HasValue(corr.m_aBand[b].value)) {
            m_aBand[b].value -= corr.m_aBand[b].value;
            touch(b);
        }
    }
    return *this;
}

namespace {

// Picks per band: the other side when this side has no value, else the other side when
// takeOther(this, other) says so.
template <typename Pick, typename Band>
void pickBands(Band* mine, const Band* other, int n, Pick takeOther, std::uint64_t& accValid)
{
    for (int b = 0; b < n; ++b) {
        const bool mineHas = HasValue(mine[b].value);
        const bool otherHas = HasValue(other[b].value);
        if (!otherHas)
            continue;
        if (!mineHas || takeOther(mine[b].value, other[b].value)) {
            mine[b] = other[b];
            accValid &= ~(std::uint64_t(1) << b);
        }
    }
}

} // namespace

QSpectrum& QSpectrum::MaxWith(const QSpectrum& other)
{
    if (other.m_nFilter == m_nFilter)
        pickBands(m_aBand.data(), other.m_aBand.data(), GetNumOfFreq(),
                  [](double a, double b) { return b > a; }, m_sums.valid);
    return *this;
}

QSpectrum& QSpectrum::MinWith(const QSpectrum& other)
{
    if (other.m_nFilter == m_nFilter)
        pickBands(m_aBand.data(), other.m_aBand.data(), GetNumOfFreq(),
                  [](double a, double b) { return b < a; }, m_sums.valid);
    return *this;
}

QSpectrum& QSpectrum::MaxAbsWith(const QSpectrum& other)
{
    if (other.m_nFilter == m_nFilter)
        pickBands(m_aBand.data(), other.m_aBand.data(), GetNumOfFreq(),
                  [](double a, double b) { return std::fabs(b) > std::fabs(a) + 0.00001; },
                  m_sums.valid);
    return *this;
}

QSpectrum QSpectrum::Max(const QSpectrum& other) const
{
    QSpectrum r = *this;
    return r.MaxWith(other);
}

QSpectrum QSpectrum::Min(const QSpectrum& other) const
{
    QSpectrum r = *this;
    return r.MinWith(other);
}

QSpectrum QSpectrum::MaxAbs(const QSpectrum& other) const
{
    QSpectrum r = *this;
    return r.MaxAbsWith(other);
}

void QSpectrum::accumulate(const QSpectrum& rhs, const QSpectrum* corr, bool energetic,
                           Pending* pending)
{
    QSpectrum& r = *this;
    if (rhs.m_nStatus == STATUS_EXCLUDED || rhs.m_nFilter != m_nFilter)
        return;
    // A correction on the other scale leaves the operand as it is.
    if (corr && corr->m_nFilter != rhs.m_nFilter)
        corr = nullptr;
    if (r.m_nStatus == STATUS_EXCLUDED) {
        r.RemoveAll();
        r.m_nStatus = STATUS_INCLUDED;
        if (pending)
            *pending = {};
    }
    energetic = energetic && r.m_nType == TYPE_LEVEL;
    if (energetic)
        ClearUpperVectorState();
    AccArray& sums = r.m_sums.Bands();
    for (int b = 0; b < GetNumOfFreq(); ++b) {
        Band o = rhs.m_aBand[b];
        if (corr && ::HasValue(o.value) && ::HasValue(corr->m_aBand[b].value))
            o.value += corr->m_aBand[b].value;
        if (!::HasValue(o.value))
            continue;
        Band& a = r.m_aBand[b];
        Acc& s = sums[b];
        const std::uint64_t bit = std::uint64_t(1) << b;
        if (!::HasValue(a.value)) {
            a.value = o.value;
            a.count = 1;
            a.sd = 0.0;
            a.status = o.status;
            s.energy = energetic ? toEnergy(o.value) : 0.0;
            s.mean = o.value;
            s.m2 = 0.0;
            r.m_sums.valid |= bit;
            if (pending) {
                pending->level &= ~bit;
                pending->sd &= ~bit;
            }
            continue;
        }
        const int n = std::max(1, a.count);
        if (!(r.m_sums.valid & bit)) {
            // A band this operator did not build: its value stands for n operands.
            s.energy = energetic ? n * toEnergy(a.value) : 0.0;
            s.mean = a.value;
            s.m2 = hasSD(a.sd) ? a.sd * a.sd * (n - 1) : 0.0;
            r.m_sums.valid |= bit;
        }
        const int n1 = n + 1;
        const double delta = o.value - s.mean;
        s.mean += delta / n1;
        s.m2 += delta * (o.value - s.mean);
        a.count = n1;
        a.status |= o.status;
        if (energetic) {
            s.energy += toEnergy(o.value);
            // A pending level leaves a stale value in the band until finishBands; before
            // then only whether the band has a value is read, and a sum of energies in
            // this range always gives one (a level between -400 and 3000 dB).
            if (pending && s.energy >= 1e-30 && s.energy <= 1e300) {
                pending->level |= bit;
                pending->sd |= bit;
                continue;
            }
            a.value = toLevel(s.energy / n1);
        } else {
            a.value = s.mean;
        }
        if (pending) {
            pending->level &= ~bit;
            pending->sd |= bit;
            continue;
        }
        a.sd = std::sqrt(std::max(0.0, s.m2) / n);
    }
}

void QSpectrum::finishBands(const Pending& pending)
{
    const AccArray* sums = m_sums.Get();
    if (!sums)
        return;
    for (int b = 0; b < GetNumOfFreq(); ++b) {
        const std::uint64_t bit = std::uint64_t(1) << b;
        if (!((pending.level | pending.sd) & bit))
            continue;
        Band& a = m_aBand[b];
        const Acc& s = (*sums)[b];
        if (pending.level & bit)
            a.value = toLevel(s.energy / a.count);
        if (pending.sd & bit)
            a.sd = std::sqrt(std::max(0.0, s.m2) / (a.count - 1));
    }
}

QSpectrum QSpectrum::operator+(const QSpectrum& rhs) const
{
    QSpectrum r = *this;
    r.accumulate(rhs, nullptr, true);
    return r;
}

QSpectrum QSpectrum::operator&(const QSpectrum& rhs) const
{
    QSpectrum r = *this;
    r.accumulate(rhs, nullptr, false);
    return r;
}

QSpectrum& QSpectrum::operator+=(const QSpectrum& rhs)
{
    accumulate(rhs, nullptr, true);
    return *this;
}

QSpectrum& QSpectrum::operator&=(const QSpectrum& rhs)
{
    accumulate(rhs, nullptr, false);
    return *this;
}

QSpectrum& QSpectrum::AddCorrected(const QSpectrum& rhs, const QSpectrum& corr)
{
    accumulate(rhs, &corr, true);
    return *this;
}

// ---- texts -------------------------------------------------------------------------

QString QSpectrum::FloatToString(double value, int decimals)
{
    return FloatToString(value, decimals, QLocale().decimalPoint());
}

QString QSpectrum::FloatToString(double value, int decimals, const QString& decimalPoint)
{
    if (!::HasValue(value))
        return NoValueText();
    decimals = std::clamp(decimals, 0, 15);
    QString text = QString::number(RoundValue(value, decimals), 'f', decimals);
    if (decimalPoint != QStringLiteral("."))
        text.replace(QLatin1Char('.'), decimalPoint);
    return text;
}

QString QSpectrum::GetSpecLineStr(int band, int decimals) const
{
    return FloatToString(GetSpecLine(band), decimals);
}

QString QSpectrum::GetSDStr(int band, int decimals) const
{
    if (!HasValue(band))
        return NoValueText();
    return FloatToString(GetSD(band), decimals);
}

QString QSpectrum::GetAvrCntStr(int band) const
{
    if (!HasValue(band))
        return NoValueText();
    return QString::number(m_aBand[band].count);
}

QString QSpectrum::ExportText(const QString& name, const QString& sep) const
{
    return ExportText(name, sep, QLocale().decimalPoint());
}

QString QSpectrum::ExportText(const QString& name, const QString& sep,
                              const QString& decimalPoint) const
{
    const QString eol = QStringLiteral("\r\n");
    const int decimals = m_nType == TYPE_LEVEL ? 1 : 2;
    QString text = QStringLiteral("Spectrum ") + name + eol;
    text += QStringLiteral("Title") + sep + m_sTitle + eol;
    text += QStringLiteral("Type") + sep
            + (m_nType == TYPE_LEVEL ? QStringLiteral("Level [dB]")
                                     : QStringLiteral("Reverberation time [s]"))
            + eol;
    text += QStringLiteral("Filter") + sep
            + (m_nFilter == FILTER_THIRD ? QStringLiteral("1/3 octave")
                                         : QStringLiteral("1/1 octave"))
            + eol;
    text += QStringLiteral("Status") + sep + QString::number(m_nStatus) + eol;
    text += QStringLiteral("Frequency [Hz]") + sep + QStringLiteral("Value") + sep
            + QStringLiteral("Status") + sep + QStringLiteral("Averages") + sep
            + QStringLiteral("SD") + eol;
    for (int b = 0; b < GetNumOfFreq(); ++b) {
        const Band& band = m_aBand[b];
        if (!::HasValue(band.value) && band.status == 0)
            continue;
        QString freq = QString::number(BandTable::Frequency(b, m_nFilter), 'g', 6);
        if (decimalPoint != QStringLiteral("."))
            freq.replace(QLatin1Char('.'), decimalPoint);
        text += freq + sep + FloatToString(band.value, decimals, decimalPoint) + sep
                + QString::number(band.status) + sep + QString::number(band.count) + sep
                + FloatToString(GetSD(b), 2, decimalPoint) + eol;
    }
    return text + eol;
}

// ---- archive -----------------------------------------------------------------------

void QSpectrum::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << kSpectrumSchema << static_cast<BYTE>(m_nType) << static_cast<BYTE>(m_nFilter)
           << static_cast<LONG>(m_nStatus) << m_sTitle;
        const int n = GetNumOfFreq();
        ar.WriteCount(static_cast<DWORD>(n));
        // The bands in one write: value, deviation, count and status, little-endian.
        unsigned char* bytes = ar.WriteSpan(n * kBandBytes);
        for (int b = 0; b < n; ++b)
            putBand(bytes + b * kBandBytes, m_aBand[b].value, m_aBand[b].sd,
                    static_cast<LONG>(m_aBand[b].count), m_aBand[b].status);
        return;
    }

    WORD schema = 0;
    ar >> schema;
    if (schema != kSpectrumSchema)
        ar.ThrowSchema(QStringLiteral("QSpectrum"), schema);
    BYTE type = 0, filter = 0;
    LONG status = 0;
    QString title;
    ar >> type >> filter >> status >> title;
    if (type > TYPE_REVERB || filter > FILTER_OCTAVE)
        ar.ThrowArchive(CArchiveException::badIndex);
    const int bandsOfScale = BandTable::NumOfBands(filter);
    const DWORD n = ar.ReadCount(kBandBytes);
    if (n > static_cast<DWORD>(bandsOfScale))
        ar.ThrowArchive(CArchiveException::badIndex);
    const unsigned char* bytes = ar.ReadSpan(static_cast<qsizetype>(n) * kBandBytes);
    // Every band is checked before the spectrum changes: values and deviations finite,
    // counts not negative.
    constexpr quint64 kExponent = 0x7ff0000000000000ULL;
    bool bad = false;
    for (DWORD b = 0; b < n; ++b) {
        const unsigned char* in = bytes + b * kBandBytes;
        bad |= (qFromLittleEndian<quint64>(in) & kExponent) == kExponent;
        bad |= (qFromLittleEndian<quint64>(in + 8) & kExponent) == kExponent;
        bad |= qFromLittleEndian<LONG>(in + 16) < 0;
    }
    if (bad)
        ar.ThrowArchive(CArchiveException::badIndex);
    m_nType = type;
    m_nFilter = filter;
    m_nStatus = status;
    m_sTitle = std::move(title);
    m_sums.valid = 0;
    for (DWORD b = 0; b < n; ++b) {
        Band& band = m_aBand[b];
        LONG count = 0;
        getBand(bytes + b * kBandBytes, band.value, band.sd, count, band.status);
        band.count = count;
        if (!hasSD(band.sd))
            band.sd = NO_VALUE;
    }
    std::fill(m_aBand.begin() + n, m_aBand.end(), Band{});
}
