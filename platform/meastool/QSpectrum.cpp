/*
 * Keeps a value, deviation, average count and status per frequency band, and averages, corrects,
 * compares, prints and archives such spectra. One contiguous run of bands is held, in a
 * reference-counted block that copies share until one of them writes. Running averages keep sums
 * per band beside the bands, with a valid bit for each: code outside the averaging that changes a
 * value, count or deviation must clear that bit, or accumulate goes on from old sums. After
 * accumulate with a Pending, finishBands must run before levels or deviations are read.
 */
#include "platform/meastool/QSpectrum.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <utility>

#include <QLocale>
#include <QtEndian>

#include "platform/framework/archive/CArchive.h"
#include "platform/meastool/CBlockPool.h"
#include "platform/meastool/VectorState.h"

IMPLEMENT_SERIAL(QSpectrum, CObject, CRuntimeClass::VERSIONABLE_SCHEMA | 1)

namespace {

// Written ahead of everything else in a spectrum, so that a load can refuse another layout before
// it reads further.
constexpr WORD kSpectrumSchema = 1;
// A band in the archive: value and deviation (doubles), count (LONG), status (BYTE).
constexpr int kBandBytes = 8 + 8 + 4 + 1;

// Lays a band out in 21 bytes without padding: value at 0, deviation at 8, count at 16, status at
// 20. getBand and the loading loop of Serialize use the same offsets, so the three must change
// together.
void putBand(unsigned char* out, double value, double sd, LONG count, BYTE status)
{
    quint64 bits;
    // memcpy takes the bits as they are, so NO_VALUE and -0.0 come back exactly and the bit
    // comparisons on loading hold.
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

// 10^(level/10) written as a power of two: 60 dB times 0.3322 is 19.93, and 2^19.93 is 1e6.
double toEnergy(double level)
{
    return std::exp2(level * kTenthLog2Of10);
}

// Inverse of toEnergy: 1e6 gives 60 dB. An energy of 0 gives minus infinity, which is why GetASum
// first makes sure that a band was added.
double toLevel(double energy)
{
    return kTenLog10Of2 * std::log2(energy);
}

// A deviation of 0 is a real one, set by accumulate for the first operand of a band; negative and
// non-finite ones read as none.
bool hasSD(double sd)
{
    return std::isfinite(sd) && sd >= 0.0;
}

// What the archive's reader takes of a band: its writer checks the same before a byte.
bool storableBand(double value, double sd, LONG count)
{
    // A finite negative deviation passes, since loading turns it into NO_VALUE, while a negative
    // count makes the reader refuse the whole spectrum.
    return std::isfinite(value) && std::isfinite(sd) && count >= 0;
}

} // namespace

// ---- band storage ------------------------------------------------------------------

const QSpectrum::Band QSpectrum::Bands::kFresh{};

// A band without a value but with a count or status is not as new and has to be held.
bool QSpectrum::isFresh(const Band& b)
{
    // Bit for bit: -0.0 is a value of its own.
    return std::bit_cast<quint64>(b.value) == std::bit_cast<quint64>(NO_VALUE)
           && std::bit_cast<quint64>(b.sd) == std::bit_cast<quint64>(NO_VALUE) && b.count == 0
           && b.status == 0;
}

namespace {

// Band blocks of whole 64-byte slots, so that a slot's room is all used. Beyond a
// thousand of them they come from pools: a large document's many spectra take their
// memory as its data sets do (CBlockPool), while a small program makes no 2 MB blocks
// for its few.
constexpr std::size_t kBandSlot = 64;
constexpr std::size_t kBandClasses = 17; // 8 + 44 * 24 bytes in 17 slots
constexpr long kHeapBandBlocks = 1024;
// Counts heap and pool blocks together. Relaxed order is enough, as the number only steers where
// the next block comes from; each block remembers its own origin in pooled.
std::atomic<long> g_bandBlocks{0}; // live band blocks

template <std::size_t... K> std::array<CBlockPool* (*)(), sizeof...(K)> bandPools(std::index_sequence<K...>)
{
    // Each lambda becomes a plain function pointer, so a pool is asked for only when a block of
    // its class is.
    return {[]() { return &CBlockPool::Of<(K + 1) * kBandSlot>(); }...};
}

// Rounds the bytes up to slots and takes that class: 56 bytes give index 0, and 1064 bytes (44
// bands) give 17 slots and index 16, the last. The size must be above 0 and within 17 slots, or
// the index leaves the table.
CBlockPool& bandPool(std::size_t bytes)
{
    static const auto pools = bandPools(std::make_index_sequence<kBandClasses>());
    return *pools[(bytes + kBandSlot - 1) / kBandSlot - 1]();
}

} // namespace

// Takes a further share of other's block and copies the window onto it. The pointer held before is
// overwritten, not released, so it must have been given up already. An empty other passes on no
// block, even if it still keeps one for reuse.
void QSpectrum::Bands::share(const Bands& other) noexcept
{
    if (other.m_n == 0) {
        m_block = nullptr;
        m_lo = m_n = m_off = 0;
        return;
    }
    m_block = other.m_block;
    // Relaxed is enough to add a share, because the one other already has keeps the block alive.
    m_block->ref.fetch_add(1, std::memory_order_relaxed);
    m_lo = other.m_lo;
    m_n = other.m_n;
    m_off = other.m_off;
}

// Gives up this share and frees the block with the last one. The window fields stay as they are,
// so a caller that goes on using the object has to set them, as Clear and cover do.
void QSpectrum::Bands::release() noexcept
{
    // The only owner frees without a locked decrement: no one else can take a share.
    if (m_block
        && (m_block->ref.load(std::memory_order_acquire) == 1
            || m_block->ref.fetch_sub(1, std::memory_order_acq_rel) == 1)) {
        g_bandBlocks.fetch_sub(1, std::memory_order_relaxed);
        // The flag is needed because the live count may have crossed kHeapBandBlocks since the
        // block was made. The pool is found again from cap, which therefore must stay as makeBlock
        // set it.
        if (m_block->pooled)
            bandPool(blockBytes(m_block->cap)).Free(m_block);
        else
            ::operator delete(m_block);
    }
    m_block = nullptr;
}

// Empty means m_n is 0, not that there is no block: an own block stays for the next cover, a
// shared one is given up. The bands left in it are stale.
void QSpectrum::Bands::Clear()
{
    if (m_block && !unique())
        release();
    m_n = 0;
}

// Narrows the held range to lo..hi-1 by moving the window alone, so a shared block stays shared.
// With bands 5 to 19 held at offset 0, Keep(8, 15) leaves offset 3, first band 8 and 7 bands.
void QSpectrum::Bands::Keep(int lo, int hi)
{
    lo = std::max(lo, int(m_lo));
    hi = std::min(hi, Hi());
    if (lo >= hi) {
        Clear();
        return;
    }
    m_off = std::uint8_t(m_off + (lo - m_lo));
    m_lo = std::uint8_t(lo);
    m_n = std::uint8_t(hi - lo);
}

// Makes the block this object's own and stretches the held range to take in lo..hi-1; the range
// never shrinks here. The bands stay where they lie if there is room around them, else slide
// within the block, else go to a new one.
void QSpectrum::Bands::cover(int lo, int hi, bool spare)
{
    const int newLo = m_n ? std::min(lo, int(m_lo)) : lo;
    const int newHi = m_n ? std::max(hi, Hi()) : hi;
    const bool own = m_block && unique();
    // With a shared block the work goes on even if the range already fits; AssignOwn and
    // correctBands get a block of their own that way.
    if (own && m_n && newLo == m_lo && newHi == Hi())
        return;
    const int n = newHi - newLo;
    const int shift = m_n ? m_lo - newLo : 0; // place of the held bands in the new range
    const int cap = m_block ? int(m_block->cap) : 0;
    Band* const held = m_block ? bands() + m_off : nullptr;
    int start = m_off - shift; // place of band newLo in this block
    // Room enough, but in the wrong place: with bands 10 to 12 at offset 0 of a block for 5,
    // cover(8, 11) has shift 2 and start -2, so the three bands slide to offset 2. Old and new
    // places can overlap, hence memmove.
    if (own && (start < 0 || start + n > cap) && n <= cap) {
        std::memmove(static_cast<void*>(bands() + shift), held, m_n * sizeof(Band));
        start = 0;
    } else if (!own || start < 0 || start + n > cap) {
        // Writes band by band grow the block a few times, not once a band.
        const int size = spare && n > m_n ? std::max(n, std::min(BandTable::MaxBands, std::max(2 * cap, 16))) : n;
        // Made before the old block is released: the bands are still to be copied from that one,
        // and if the allocation throws, this object is unchanged.
        Block* const block = makeBlock(size);
        // Bands past the range are written before they are read.
        Band* p = reinterpret_cast<Band*>(block + 1);
        if (m_n)
            std::memcpy(static_cast<void*>(p + shift), held, m_n * sizeof(Band));
        release();
        m_block = block;
        start = 0;
    }
    Band* const p = bands() + start;
    // The places around the held bands may contain what Keep or Clear dropped, so both ends are
    // written as new.
    std::fill(p, p + shift, Band{});
    std::fill(p + shift + m_n, p + n, Band{});
    m_off = std::uint8_t(start);
    m_lo = std::uint8_t(newLo);
    m_n = std::uint8_t(n);
}

// Rounds up to whole slots and gives the spare room to bands: 3 bands need 80 bytes, take 128 and
// get a cap of 5. The cap does not pass MaxBands. The block comes back with one share, the
// caller's, and its bands unset.
QSpectrum::Bands::Block* QSpectrum::Bands::makeBlock(int size)
{
    const std::size_t bytes = (blockBytes(size) + kBandSlot - 1) / kBandSlot * kBandSlot;
    size = std::min<int>(BandTable::MaxBands, int((bytes - sizeof(Block)) / sizeof(Band)));
    const bool pooled = g_bandBlocks.load(std::memory_order_relaxed) >= kHeapBandBlocks;
    auto* block = static_cast<Block*>(pooled ? bandPool(blockBytes(size)).Allocate()
                                             : ::operator new(blockBytes(size)));
    g_bandBlocks.fetch_add(1, std::memory_order_relaxed);
    new (&block->ref) std::atomic<std::uint32_t>(1);
    block->cap = std::uint16_t(size);
    block->pooled = pooled;
    return block;
}

// Copies the held window alone, to the front of a new block, and shares nothing with other. An
// empty other makes no block.
QSpectrum::Bands::Bands(const Bands& other, Own)
{
    if (other.m_n == 0)
        return;
    m_block = makeBlock(other.m_n);
    std::memcpy(static_cast<void*>(bands()), other.bands() + other.m_off, other.m_n * sizeof(Band));
    m_lo = other.m_lo;
    m_n = other.m_n;
}

void QSpectrum::Bands::AssignOwn(const Bands& other)
{
    // Assigning to itself still has an effect: bands shared with other spectra move to a block of
    // their own.
    if (this == &other) {
        if (m_n && !unique())
            cover(m_lo, Hi(), false);
        return;
    }
    if (other.m_n == 0) {
        Clear();
        return;
    }
    if (!m_block || !unique() || m_block->cap < other.m_n) {
        // The copy is complete before the swap, so a failed allocation changes nothing; the
        // temporary then takes this object's share of the old block with it.
        Bands own(other, Own{});
        std::swap(m_block, own.m_block);
        std::swap(m_off, own.m_off);
    } else {
        // A block with a single share cannot be other's as well, so the two ranges do not overlap.
        std::memcpy(static_cast<void*>(bands()), other.bands() + other.m_off, other.m_n * sizeof(Band));
        m_off = 0;
    }
    m_lo = other.m_lo;
    m_n = other.m_n;
}

// Holds the bands from the first to the last that is not as new; new ones between them are held
// too. The array must not lie in this object's own bands, which are cleared and refilled before
// the copy.
void QSpectrum::Bands::Assign(const Band* all, int count)
{
    int lo = 0;
    while (lo < count && isFresh(all[lo]))
        ++lo;
    int hi = count;
    while (hi > lo && isFresh(all[hi - 1]))
        --hi;
    Clear();
    if (lo == hi)
        return;
    Cover(lo, hi);
    std::copy(all + lo, all + hi, &Edit(lo));
}

QSpectrum::QSpectrum(const QSpectrum& other, Bands::Own)
    : CObject(other), m_nType(other.m_nType), m_nFilter(other.m_nFilter), m_nStatus(other.m_nStatus),
      m_sTitle(other.m_sTitle), m_aBand(other.m_aBand, Bands::Own{}), m_sums(other.m_sums)
{
}

// Any type but TYPE_LEVEL becomes TYPE_REVERB and any filter but FILTER_THIRD becomes
// FILTER_OCTAVE, so testing for one of the two is enough elsewhere.
QSpectrum::QSpectrum(int type, int filter)
    : m_nType(type == TYPE_LEVEL ? TYPE_LEVEL : TYPE_REVERB),
      m_nFilter(filter == FILTER_THIRD ? FILTER_THIRD : FILTER_OCTAVE)
{
}

// ---- band access -------------------------------------------------------------------

void QSpectrum::InsertData(int band, double level)
{
    if (!validBand(band))
        return;
    // An infinite or NaN level is kept as no value. Count, status and deviation of the band stay,
    // unlike in InsertSpecLine.
    m_aBand.Edit(band).value = std::isfinite(level) ? level : NO_VALUE;
    touch(band);
}

void QSpectrum::InsertSpecLine(int band, double level, int avrCnt, BYTE status)
{
    if (!validBand(band))
        return;
    Band& b = m_aBand.Edit(band);
    b.value = std::isfinite(level) ? level : NO_VALUE;
    b.count = std::max(0, avrCnt);
    b.status = status;
    // The old deviation belonged to the old value; a caller that has a new one sets it with SetSD
    // afterwards.
    b.sd = NO_VALUE;
    touch(band);
}

void QSpectrum::SetMeasStatus(int band, BYTE status)
{
    // The status has no part in the running sums, so there is no touch here.
    if (validBand(band))
        m_aBand.Edit(band).status = status;
}

void QSpectrum::SetAvrCnt(int band, int count)
{
    if (!validBand(band))
        return;
    m_aBand.Edit(band).count = std::max(0, count);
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
    m_aBand.Edit(band).sd = hasSD(sd) ? sd : NO_VALUE;
    touch(band);
}

// ---- whole spectrum ----------------------------------------------------------------

bool QSpectrum::SetFilter(int filter)
{
    // Thirds can be combined into octaves, but an octave does not tell its thirds: that way round
    // works only without any value or status, and otherwise gives false with nothing changed.
    filter = filter == FILTER_THIRD ? FILTER_THIRD : FILTER_OCTAVE;
    if (filter == m_nFilter)
        return true;
    if (filter == FILTER_THIRD) {
        if (!IsEmpty())
            return false;
        m_nFilter = filter;
        // Also drops counts and deviations, which IsEmpty does not look at and which would
        // otherwise be read on the new scale.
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
        // Octave k is made of thirds 3k-1 to 3k+1: octave 5 takes 14, 15 and 16. Octave 0 would
        // start at -1 and so has just thirds 0 and 1.
        for (int t = 3 * k - 1; t <= 3 * k + 1; ++t) {
            if (t < 0 || t >= BandTable::NumBands13)
                continue;
            ++thirds;
            const Band& b = m_aBand[t];
            if (!::HasValue(b.value))
                continue;
            // Levels add up as energies, reverberation times are averaged: three thirds of 60 dB
            // give 64.8 dB, while 1.0, 1.2 and 1.4 s give 1.2 s.
            sum += m_nType == TYPE_LEVEL ? toEnergy(b.value) : b.value;
            count = withValue == 0 ? b.count : std::min(count, b.count);
            status |= b.status;
            ++withValue;
        }
        // A single third without a value leaves the whole octave as new. Otherwise it gets the
        // smallest count of its thirds and the status flags of them all; deviations are not
        // carried over.
        if (withValue == thirds) {
            octave[k].value = m_nType == TYPE_LEVEL ? toLevel(sum) : sum / thirds;
            octave[k].count = count;
            octave[k].status = status;
        }
    }
    m_aBand.Assign(octave.data(), BandTable::NumBands11);
    m_nFilter = filter;
    m_sums.valid = 0;
    return true;
}

// A band with a status but no value counts as used. With no used band this gives 0 and
// GetUpperFreq gives -1, so a loop from one to the other does not run.
int QSpectrum::GetLowerFreq() const
{
    const int hi = std::min(m_aBand.Hi(), GetNumOfFreq());
    for (int b = m_aBand.Lo(); b < hi; ++b)
        if (::HasValue(m_aBand[b].value) || m_aBand[b].status != 0)
            return b;
    return 0;
}

int QSpectrum::GetUpperFreq() const
{
    for (int b = std::min(m_aBand.Hi(), GetNumOfFreq()) - 1; b >= m_aBand.Lo(); --b)
        if (::HasValue(m_aBand[b].value) || m_aBand[b].status != 0)
            return b;
    return -1;
}

bool QSpectrum::IsEmpty() const
{
    return GetUpperFreq() < 0;
}

// Held bands do not matter as long as each is as new, which is what HoldBands adds. A sums array
// does matter, even one without a valid bit.
bool QSpectrum::IsAsNew(int type, const QString& title) const
{
    if (m_nType != type || m_nFilter != FILTER_THIRD || m_nStatus != STATUS_INCLUDED || m_sTitle != title
        || m_sums.valid != 0 || m_sums.Get())
        return false;
    for (int b = m_aBand.Lo(); b < m_aBand.Hi(); ++b)
        if (!isFresh(m_aBand[b]))
            return false;
    return true;
}

// Type, filter, status and title stay. The sums array may stay too, but none of it is valid any
// more.
void QSpectrum::RemoveAll()
{
    m_aBand.Clear();
    m_sums.valid = 0;
}

QSpectrum QSpectrum::BandsBetween(int first, int last) const
{
    QSpectrum out(m_nType, m_nFilter);
    out.AssignBandsBetween(*this, first, last);
    return out;
}

// Takes type, scale, title and the bands first to last, both included, but not the status, which
// becomes included. The scale is set before the limits are clamped to it. With first above last no
// band is left.
QSpectrum& QSpectrum::AssignBandsBetween(const QSpectrum& s, int first, int last)
{
    m_nType = s.m_nType;
    m_nFilter = s.m_nFilter;
    m_nStatus = STATUS_INCLUDED;
    m_sTitle = s.m_sTitle;
    m_sums.valid = 0;
    const int lo = std::max(first, 0);
    const int hi = std::min(last, GetNumOfFreq() - 1);
    // Bands as new stay so, and s may be this spectrum. The bands are shared with s
    // unless one needs mending.
    if (&s != this)
        m_aBand = s.m_aBand;
    m_aBand.Keep(lo, hi + 1);
    for (int b = m_aBand.Lo(); b < m_aBand.Hi(); ++b) {
        const Band& in = m_aBand[b];
        if (std::isfinite(in.value) && in.count >= 0
            && (hasSD(in.sd) || std::bit_cast<quint64>(in.sd) == std::bit_cast<quint64>(NO_VALUE)))
            continue;
        // Edit may move the bands to a block of their own, so the band is looked up again and the
        // reference in is not used from here on.
        Band& o = m_aBand.Edit(b);
        o.value = std::isfinite(o.value) ? o.value : NO_VALUE;
        o.count = std::max(0, o.count);
        o.sd = hasSD(o.sd) ? o.sd : NO_VALUE;
    }
    return *this;
}

// Copies s without sharing its bands. If s is this spectrum, the one effect is that its bands are
// separated from those of other owners.
QSpectrum& QSpectrum::AssignOwn(const QSpectrum& s)
{
    if (&s != this) {
        m_nType = s.m_nType;
        m_nFilter = s.m_nFilter;
        m_nStatus = s.m_nStatus;
        m_sTitle = s.m_sTitle;
        m_sums = s.m_sums;
    }
    m_aBand.AssignOwn(s.m_aBand);
    return *this;
}

// Takes the room for the whole range at once, as new bands, so that writing them one by one does
// not grow the block step by step.
void QSpectrum::HoldBands(int first, int last)
{
    const int lo = std::max(first, 0);
    const int hi = std::min(last, GetNumOfFreq() - 1);
    if (lo <= hi)
        m_aBand.Cover(lo, hi + 1);
}

void QSpectrum::Round(int decimals)
{
    for (int b = m_aBand.Lo(); b < m_aBand.Hi(); ++b) {
        Band& band = m_aBand.Edit(b);
        band.value = RoundValue(band.value, decimals);
    }
    // The sums belong to the unrounded values; the next accumulate starts from the rounded value,
    // the count and the deviation instead.
    m_sums.valid = 0;
}

// Adds the A-weighted bands as energies: two that are 60 dB after weighting give 63.0 dB. Bands
// without a value are passed over. NO_VALUE comes back if none is left, for reverberation times
// and for a count of 0 or less.
double QSpectrum::GetASum(int first, int count) const
{
    if (m_nType != TYPE_LEVEL || count <= 0)
        return NO_VALUE;
    ClearUpperVectorState();
    // Worked out in long long, so that first plus a count near the largest int does not overflow.
    const long long last = std::min<long long>(static_cast<long long>(first) + count - 1,
                                               GetNumOfFreq() - 1);
    double sum = 0.0;
    bool any = false;
    for (long long b = std::max(first, m_aBand.Lo()); b <= last && b < m_aBand.Hi(); ++b) {
        const double v = m_aBand[static_cast<int>(b)].value;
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
    // The result keeps the held range, counts and status flags of this spectrum. A band has a
    // value only if both sides have one, and its deviation is dropped.
    QSpectrum r(*this, Bands::Own{});
    const bool sameScale = rhs.m_nFilter == m_nFilter;
    // A band as new stays so.
    const int lo = r.m_aBand.Lo();
    const int hi = r.m_aBand.Hi();
    Band* const out = lo < hi ? r.m_aBand.HeldForWrite() : nullptr;
    for (int b = lo; b < hi; ++b) {
        Band& a = out[b - lo];
        // On different scales the same index is another frequency, so no band of the result gets a
        // value.
        const double v = sameScale ? rhs.m_aBand[b].value : NO_VALUE;
        a.value = ::HasValue(a.value) && ::HasValue(v) ? op(a.value, v) : NO_VALUE;
        a.sd = NO_VALUE;
    }
    r.m_sums.valid = 0;
    return r;
}

// Subtracts the plain numbers band by band, not energies. && binds tighter than ||, so a || b && c
// is a - (b + c), and both sides are evaluated, as overloaded operators do not short-circuit.
QSpectrum QSpectrum::operator||(const QSpectrum& rhs) const
{
    return combine(rhs, [](double a, double b) { return a - b; });
}

// Adds the plain numbers: 60 and 3 give 63, where operator+ would average the two.
QSpectrum QSpectrum::operator&&(const QSpectrum& rhs) const
{
    return combine(rhs, [](double a, double b) { return a + b; });
}

// The result shares the bands until the correction writes one: a spectrum without a
// correction makes no block.
QSpectrum QSpectrum::AddCorrection(const QSpectrum& corr) const
{
    QSpectrum r(*this);
    r.AddCorrectionTo(corr);
    return r;
}

QSpectrum QSpectrum::SubCorrection(const QSpectrum& corr) const
{
    QSpectrum r(*this);
    r.SubCorrectionTo(corr);
    return r;
}

// Unlike in combine, a band for which there is no correction keeps its value, and deviations,
// counts and status flags stay. A correction on another scale, or without a held band in common,
// changes nothing and leaves the bands shared.
template <typename Op>
QSpectrum& QSpectrum::correctBands(const QSpectrum& corr, Op op)
{
    if (corr.m_nFilter != m_nFilter)
        return *this;
    const int lo = std::max(m_aBand.Lo(), corr.m_aBand.Lo());
    const int hi = std::min(m_aBand.Hi(), corr.m_aBand.Hi());
    if (lo >= hi)
        return *this;
    m_aBand.Cover(lo, hi); // bands of its own
    Band* const out = &m_aBand.Edit(lo);
    // corr may be this spectrum: its bands are taken after the cover.
    const Band* const in = corr.m_aBand.Held() + (lo - corr.m_aBand.Lo());
    for (int b = lo; b < hi; ++b) {
        if (::HasValue(out[b - lo].value) && ::HasValue(in[b - lo].value)) {
            out[b - lo].value = op(out[b - lo].value, in[b - lo].value);
            touch(b);
        }
    }
    return *this;
}

QSpectrum& QSpectrum::AddCorrectionTo(const QSpectrum& corr)
{
    return correctBands(corr, [](double v, double c) { return v + c; });
}

QSpectrum& QSpectrum::SubCorrectionTo(const QSpectrum& corr)
{
    return correctBands(corr, [](double v, double c) { return v - c; });
}

namespace {

// Picks per band: the other side when this side has no value, else the other side when
// takeOther(this, other) says so.
template <typename Pick, typename Store>
void pickBands(Store& mine, const Store& other, int n, Pick takeOther, std::uint64_t& accValid)
{
    // Bands that other does not hold have no value to offer, so its held range is enough.
    const int hi = std::min(n, other.Hi());
    for (int b = other.Lo(); b < hi; ++b) {
        const bool mineHas = HasValue(mine[b].value);
        const bool otherHas = HasValue(other[b].value);
        if (!otherHas)
            continue;
        if (!mineHas || takeOther(mine[b].value, other[b].value)) {
            // The band is taken whole, with count, status and deviation. Its valid bit goes, so
            // that accumulate starts again from the figures taken.
            const auto taken = other[b];
            mine.Edit(b) = taken;
            accValid &= ~(std::uint64_t(1) << b);
        }
    }
}

} // namespace

QSpectrum& QSpectrum::MaxWith(const QSpectrum& other)
{
    if (other.m_nFilter == m_nFilter)
        pickBands(m_aBand, other.m_aBand, GetNumOfFreq(),
                  [](double a, double b) { return b > a; }, m_sums.valid);
    return *this;
}

QSpectrum& QSpectrum::MinWith(const QSpectrum& other)
{
    if (other.m_nFilter == m_nFilter)
        pickBands(m_aBand, other.m_aBand, GetNumOfFreq(),
                  [](double a, double b) { return b < a; }, m_sums.valid);
    return *this;
}

// Compares sizes but keeps the sign: -3.1 replaces 3.0. The small margin leaves this side's value
// in place when the sizes are practically equal, as with 3 and -3.
QSpectrum& QSpectrum::MaxAbsWith(const QSpectrum& other)
{
    if (other.m_nFilter == m_nFilter)
        pickBands(m_aBand, other.m_aBand, GetNumOfFreq(),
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

// A reverberation time of 1e154 s squared overflows: the sum is scaled down by powers of
// two instead, which leaves every sum of ordinary values as it was, bit for bit.
void QSpectrum::Acc::AddToM2(double d1, double d2, double factor)
{
    for (;;) {
        // m2 is kept divided by 2^shift twice, once for each factor. Two differences of 1e200
        // overflow at shift 0; at shift 256 each is about 8.6e122 and their product, about
        // 7.5e245, fits.
        const double t = std::ldexp(d1, -shift) * std::ldexp(d2, -shift) * factor;
        // Finite operands fit at a shift of 768 at the latest.
        if (std::isfinite(m2 + t) || shift >= 1024) {
            m2 += t;
            return;
        }
        shift += 256;
        // Each of the two factors is scaled down by a further 2^256, so the sum held so far has to
        // go down by 2^512 to match.
        m2 = std::ldexp(m2, -512);
    }
}

double QSpectrum::Acc::Deviation(double n) const
{
    // The root halves the exponent, so a single 2^shift restores the scale. n is the number of
    // operands less one and must not be 0: 60 and 62 give m2 = 2, n = 1 and a deviation of 1.41. A
    // result beyond the range of double is held at the largest one, which the archive can store.
    const double sd = std::ldexp(std::sqrt(std::max(0.0, m2) / n), shift);
    return std::isfinite(sd) ? sd : std::numeric_limits<double>::max();
}

// Adds rhs to the average of each band as one operand, whatever its own counts are. 60 and 66 dB
// average to 64.0 dB energetically and to 63.0 dB arithmetically; the deviation is that of the
// levels in both cases, here 4.24. An excluded rhs or one on another scale is passed over without
// a sign to the caller.
void QSpectrum::accumulate(const QSpectrum& rhs, const QSpectrum* corr, bool energetic,
                           Pending* pending)
{
    QSpectrum& r = *this;
    if (rhs.m_nStatus == STATUS_EXCLUDED || rhs.m_nFilter != m_nFilter)
        return;
    // A correction on the other scale leaves the operand as it is.
    if (corr && corr->m_nFilter != rhs.m_nFilter)
        corr = nullptr;
    // An excluded target has nothing that counts: it is emptied and included, so this operand
    // starts the average. Pending bits go with the bands they stood for.
    if (r.m_nStatus == STATUS_EXCLUDED) {
        r.RemoveAll();
        r.m_nStatus = STATUS_INCLUDED;
        if (pending)
            *pending = {};
    }
    // Reverberation times are averaged arithmetically, whichever operator was used.
    energetic = energetic && r.m_nType == TYPE_LEVEL;
    if (energetic)
        ClearUpperVectorState();
    AccArray& sums = r.m_sums.Bands();
    // Only the bands rhs holds can have a value; the target holds them all from here on.
    const int lo = rhs.m_aBand.Lo();
    const int hi = std::min(rhs.m_aBand.Hi(), GetNumOfFreq());
    Band* out = nullptr;
    const Band* in = nullptr;
    if (lo < hi) {
        // One cover for the whole range lets the loop work with plain pointers; nothing in the
        // loop may stretch the range while they are in use.
        r.m_aBand.Cover(lo, hi);
        out = &r.m_aBand.Edit(lo);
        in = rhs.m_aBand.Held(); // rhs may be this spectrum: taken after the cover
    }
    for (int b = lo; b < hi; ++b) {
        // Works on a copy, so the correction does not change rhs. A band the correction has no
        // value for goes in uncorrected.
        Band o = in[b - lo];
        if (corr && ::HasValue(o.value) && ::HasValue(corr->m_aBand[b].value))
            o.value += corr->m_aBand[b].value;
        if (!::HasValue(o.value))
            continue;
        Band& a = out[b - lo];
        Acc& s = sums[b];
        const std::uint64_t bit = std::uint64_t(1) << b;
        // The first value in a band starts its average with count 1 and deviation 0. Its pending
        // bits are cleared, since both figures are final as they stand.
        if (!::HasValue(a.value)) {
            a.value = o.value;
            a.count = 1;
            a.sd = 0.0;
            a.status = o.status;
            s.energy = energetic ? toEnergy(o.value) : 0.0;
            s.mean = o.value;
            s.m2 = 0.0;
            s.shift = 0;
            r.m_sums.valid |= bit;
            if (pending) {
                pending->level &= ~bit;
                pending->sd &= ~bit;
            }
            continue;
        }
        // A value with a count of 0 is taken as one operand.
        const int n = std::max(1, a.count);
        if (!(r.m_sums.valid & bit)) {
            // A band this operator did not build: its value stands for n operands.
            s.energy = energetic ? n * toEnergy(a.value) : 0.0;
            s.mean = a.value;
            s.m2 = 0.0;
            s.shift = 0;
            // Wins the sum of squares back from the deviation: count 4 and deviation 2 give m2 = 3
            // * 2 * 2 = 12. A further operand equal to the mean then gives sqrt(12 / 4) = 1.73.
            if (hasSD(a.sd) && n > 1)
                s.AddToM2(a.sd, a.sd, n - 1);
            r.m_sums.valid |= bit;
        }
        const int n1 = n + 1;
        // Values start at -499.5 (below is no value): the difference stays finite.
        const double delta = o.value - s.mean;
        // One difference is taken to the old mean and one to the new, so the mean has to move
        // between the two. For 60 then 66: delta 6, mean 63, m2 = 6 * 3 = 18, and the deviation is
        // sqrt(18 / 1) = 4.24.
        s.mean += delta / n1;
        s.AddToM2(delta, o.value - s.mean, 1.0);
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
        a.sd = s.Deviation(n);
    }
}

void QSpectrum::finishBands(const Pending& pending)
{
    // accumulate asks for the array before it sets a pending bit, so without one there is nothing
    // to finish.
    const AccArray* sums = m_sums.Get();
    if (!sums)
        return;
    for (int b = 0; b < GetNumOfFreq(); ++b) {
        const std::uint64_t bit = std::uint64_t(1) << b;
        if (!((pending.level | pending.sd) & bit))
            continue;
        Band& a = m_aBand.Edit(b);
        const Acc& s = (*sums)[b];
        if (pending.level & bit)
            a.value = toLevel(s.energy / a.count);
        // The bit is cleared by the first operand and set by later ones, so the count is at least
        // 2 and the divisor not 0, as long as counts are not changed in between.
        if (pending.sd & bit)
            a.sd = s.Deviation(a.count - 1);
    }
}

// Goes on from this spectrum's counts and sums, which are copied along, so a + b + c weighs three
// single measurements alike instead of averaging an average.
QSpectrum QSpectrum::operator+(const QSpectrum& rhs) const
{
    QSpectrum r(*this, Bands::Own{});
    r.accumulate(rhs, nullptr, true);
    return r;
}

// The arithmetic counterpart of operator+: 60 & 66 gives 63.0.
QSpectrum QSpectrum::operator&(const QSpectrum& rhs) const
{
    QSpectrum r(*this, Bands::Own{});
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

// Averages rhs plus corr without making a corrected copy; rhs itself stays as it is.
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
    // QString::number writes a point whatever the locale, so the wanted decimal sign is put in
    // afterwards.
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
    // A deviation left on a band that has no value is not shown.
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
        // Leaves out bands with neither value nor status. One with a status alone still gets a
        // line, with the text for no value in the value column.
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

int QSpectrum::UnstorableBand() const
{
    // Bands outside the held range are as new, which loading accepts, so looking through the held
    // ones is enough.
    for (int b = m_aBand.Lo(); b < std::min(m_aBand.Hi(), GetNumOfFreq()); ++b)
        if (!storableBand(m_aBand[b].value, m_aBand[b].sd, m_aBand[b].count))
            return b;
    return -1;
}

QString QSpectrum::UnstorableText() const
{
    const int b = UnstorableBand();
    if (b < 0)
        return QString();
    const Band& band = m_aBand[b];
    // If value and deviation are both finite, the test can have failed only on a negative count.
    const QString what = !std::isfinite(band.value) ? QStringLiteral("the value %1").arg(band.value)
                         : !std::isfinite(band.sd)  ? QStringLiteral("the deviation %1").arg(band.sd)
                                                    : QStringLiteral("the count %1").arg(band.count);
    return QStringLiteral("%1 in the %2 Hz band").arg(what, QString::number(BandTable::Frequency(b, m_nFilter), 'g', 6));
}

void QSpectrum::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << kSpectrumSchema << static_cast<BYTE>(m_nType) << static_cast<BYTE>(m_nFilter)
           << static_cast<LONG>(m_nStatus) << m_sTitle;
        const int n = GetNumOfFreq();
        // All bands of the scale are written, those not held as new ones, so the size does not
        // depend on how many are held.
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
    // Fewer bands than the scale has are accepted, and the rest are as new; more are refused.
    if (n > static_cast<DWORD>(bandsOfScale))
        ar.ThrowArchive(CArchiveException::badIndex);
    const unsigned char* bytes = ar.ReadSpan(static_cast<qsizetype>(n) * kBandBytes);
    // Every band is checked before the spectrum changes: values and deviations finite,
    // counts not negative. Only the bands from the first to the last one stored other
    // than as new are held: a band is new with no value, count or status and no
    // deviation (a deviation stored as none of another kind reads as none). Most bands
    // are stored as new, which their bytes show at once.
    const quint64 kNoValueBits = std::bit_cast<quint64>(NO_VALUE);
    bool bad = false;
    static_assert(BandTable::MaxBands <= 64);
    std::uint64_t stored = 0; // bit b: band b is held
    for (DWORD b = 0; b < n; ++b) {
        const unsigned char* in = bytes + b * kBandBytes;
        const quint64 value = qFromLittleEndian<quint64>(in);
        const quint64 sd = qFromLittleEndian<quint64>(in + 8);
        // Useful only for the test against 0, which holds when count and status are both 0; the
        // count proper is read again below.
        const quint32 countAndStatus = qFromLittleEndian<quint32>(in + 16) | in[20];
        if (value == kNoValueBits && sd == kNoValueBits && countAndStatus == 0)
            continue;
        const LONG count = qFromLittleEndian<LONG>(in + 16);
        bad |= !storableBand(std::bit_cast<double>(value), std::bit_cast<double>(sd), count);
        // With a finite deviation, hasSD is "not below 0".
        if (value != kNoValueBits || countAndStatus != 0 || std::bit_cast<double>(sd) >= 0.0)
            stored |= std::uint64_t(1) << b;
    }
    // The first set bit and one past the last: if bands 3 and 10 are stored, lo is 3 and hi is 11,
    // and bands 4 to 9 are held along with them.
    const int lo = stored ? std::countr_zero(stored) : 0;
    const int hi = stored ? 64 - std::countl_zero(stored) : 0;
    if (bad)
        ar.ThrowArchive(CArchiveException::badIndex);
    m_nType = type;
    m_nFilter = filter;
    m_nStatus = status;
    m_sTitle = std::move(title);
    // The archive has no sums; the next accumulate rebuilds them from value, count and deviation.
    m_sums.valid = 0;
    m_aBand.Clear();
    if (lo >= hi)
        return;
    m_aBand.Cover(lo, hi);
    Band* const held = &m_aBand.Edit(lo);
    for (int b = lo; b < hi; ++b) {
        Band& band = held[b - lo];
        LONG count = 0;
        double value = NO_VALUE;
        double sd = NO_VALUE;
        BYTE bandStatus = 0;
        getBand(bytes + b * kBandBytes, value, sd, count, bandStatus);
        band.value = value;
        // Brings a missing deviation to the one form that isFresh and AssignBandsBetween compare
        // bit for bit.
        band.sd = hasSD(sd) ? sd : NO_VALUE;
        band.count = count;
        band.status = bandStatus;
    }
}
