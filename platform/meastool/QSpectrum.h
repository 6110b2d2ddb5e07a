#pragma once
// One spectrum indexed by band number: per band a value (NO_VALUE = none), a status
// byte, an average count and a standard deviation; as a whole a status (1 = excluded
// from averages), a type (0 levels in dB, 1 reverberation times in s), a filter
// (0 1/3 octave, 1 octave) and a title.
#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <type_traits>
#include <utility>

#include <QString>

#include "platform/framework/archive/CObject.h"
#include "platform/framework/archive/WinTypes.h"
#include "platform/meastool/BandTable.h"
#include "platform/meastool/ValueRounding.h"

class CArchive;

class QSpectrum : public CObject {
    DECLARE_SERIAL(QSpectrum)
private:
    // Bands whose level (bits of level) or deviation (bits of sd) an Accumulation has
    // still to work out.
    struct Pending {
        std::uint64_t level = 0;
        std::uint64_t sd = 0;
    };

public:
    // Band status bits.
    static constexpr BYTE MS_MEASURED = 1;
    static constexpr BYTE MS_OVERLOAD = 2;   // "*"; in calculated spectra: failed / limit
    static constexpr BYTE MS_NOVALUE = 4;
    static constexpr BYTE MS_SUSPICIOUS = 8; // "?"
    static constexpr BYTE MS_MANUAL = 16;    // "H"; in K1 spectra: corrected
    static constexpr BYTE MS_MARKED = 32;    // shown with 16 even without a value

    static constexpr int STATUS_INCLUDED = 0;
    static constexpr int STATUS_EXCLUDED = 1;
    static constexpr int TYPE_LEVEL = 0;
    static constexpr int TYPE_REVERB = 1;
    static constexpr int FILTER_THIRD = 0;
    static constexpr int FILTER_OCTAVE = 1;

    // An empty spectrum; a type other than 0 is 1, a filter other than 0 is octave.
    explicit QSpectrum(int type = TYPE_LEVEL, int filter = FILTER_THIRD);
    QSpectrum(const QSpectrum&) = default;
    QSpectrum& operator=(const QSpectrum&) = default;
    QSpectrum(QSpectrum&&) noexcept = default;
    QSpectrum& operator=(QSpectrum&&) noexcept = default;
    ~QSpectrum() override = default;

    // Schema word, header, title, then every band of the scale. Loading validates
    // and leaves the spectrum unchanged when it throws.
    void Serialize(CArchive& ar) override;

    // The first band whose value or deviation is no finite number or whose count is
    // negative, which the archive's reader refuses; -1 when every band stores. The text
    // names it ("the value inf in the 500 Hz band"), empty when none.
    int UnstorableBand() const;
    QString UnstorableText() const;

    // Band access. A band outside the scale reads as no value / 0 and ignores writes.
    double GetSpecLine(int band) const { return validBand(band) ? m_aBand[band].value : NO_VALUE; }
    bool HasValue(int band) const { return validBand(band) && ::HasValue(m_aBand[band].value); }
    // Sets the value only (NaN and infinities are stored as NO_VALUE).
    void InsertData(int band, double level);
    // Sets value, average count and status; the standard deviation becomes none.
    // Counts below 0 are stored as 0.
    void InsertSpecLine(int band, double level, int avrCnt, BYTE status);
    BYTE GetMeasStatus(int band) const { return validBand(band) ? m_aBand[band].status : BYTE(0); }
    void SetMeasStatus(int band, BYTE status);
    int GetAvrCnt(int band) const { return validBand(band) ? m_aBand[band].count : 0; }
    void SetAvrCnt(int band, int count);
    // NO_VALUE when the band has no standard deviation.
    double GetSD(int band) const;
    void SetSD(int band, double sd);

    int GetStatus() const { return m_nStatus; }
    void SetStatus(int status) { m_nStatus = status; }
    bool IsExcluded() const { return m_nStatus == STATUS_EXCLUDED; }
    int GetType() const { return m_nType; }
    void SetType(int type) { m_nType = type == TYPE_LEVEL ? TYPE_LEVEL : TYPE_REVERB; }
    const QString& GetTitle() const { return m_sTitle; }
    void SetTitle(const QString& title) { m_sTitle = title; }
    int GetFilter() const { return m_nFilter; }
    // Changes the band scale. 1/3 octave -> octave folds the three thirds of each octave
    // (levels energetically, reverberation times as their mean; an octave gets a value
    // only when all its thirds on the scale have one). Octave -> 1/3 octave works only
    // for a spectrum without band data; otherwise it returns false and changes nothing.
    bool SetFilter(int filter);
    // First and last band that carry a value or a status; an empty spectrum gives
    // 0 and -1. GetNumOfFreq is the number of bands of the scale (44 or 15).
    int GetLowerFreq() const;
    int GetUpperFreq() const;
    int GetNumOfFreq() const { return BandTable::NumOfBands(m_nFilter); }
    bool IsEmpty() const;
    // Whether the spectrum is exactly as QSpectrum(type) titled title makes it (1/3
    // octaves, included, no band with a value, deviation, count or status, no running
    // sums), so that one made anew stores the same bytes.
    bool IsAsNew(int type, const QString& title) const;

    // Every band: no value, status 0, count 0, no deviation. Header and title stay.
    void RemoveAll();
    // A spectrum of this type, scale and title (status 0) with the value, count, status
    // and deviation of bands first..last only.
    [[nodiscard]] QSpectrum BandsBetween(int first, int last) const;
    // *this = s.BandsBetween(first, last), in place: a loop over many spectra reuses one.
    QSpectrum& AssignBandsBetween(const QSpectrum& s, int first, int last);
    // *this = s with bands of its own, in the block it holds when that has room: a loop
    // that corrects a copy of each of many spectra makes no block for each.
    QSpectrum& AssignOwn(const QSpectrum& s);
    // Holds the bands first..last of the scale in a block of its own, so that the writes
    // band by band that follow neither grow nor copy it. What the bands read stays.
    void HoldBands(int first, int last);
    // Every value through RoundValue (missing values become NO_VALUE).
    void Round(int decimals);

    // 10 lg of the sum of 10^((L + A)/10) over the bands first .. first+count-1 that
    // have a value (A: A-weighting of the band); NO_VALUE when none has one, and for a
    // spectrum of reverberation times.
    double GetASum(int first, int count) const;

    // Band-wise operations. The result has the header, title and spectrum status of
    // the left operand. An operand on the other band scale counts as having no values.
    // A missing correction band leaves the value as it is; a missing value stays missing.
    [[nodiscard]] QSpectrum AddCorrection(const QSpectrum& corr) const;
    [[nodiscard]] QSpectrum SubCorrection(const QSpectrum& corr) const;
    // Band-wise extremes; a band missing on one side takes the other side's band.
    // MaxAbs keeps the value of larger magnitude (the left one unless the right one is
    // larger by more than 0.00001).
    [[nodiscard]] QSpectrum Max(const QSpectrum& other) const;
    [[nodiscard]] QSpectrum Min(const QSpectrum& other) const;
    [[nodiscard]] QSpectrum MaxAbs(const QSpectrum& other) const;

    // Running mean of the "Average" heads. Levels: energetic mean per band; reverberation
    // times: arithmetic mean. Per band the average count is the number of operands with
    // a value there, the deviation their sample standard deviation (of the dB values for
    // levels) and the band status the union of their flags. The left side's count is the
    // number of operands it already holds (at least 1 where it has a value). An operand
    // of status 1 does not enter; a left side of status 1 counts as empty and the first
    // operand that enters replaces its bands (status becomes 0, title and type stay).
    [[nodiscard]] QSpectrum operator+(const QSpectrum& rhs) const;
    // Accumulating mean of the position mean: arithmetic mean of the values per band,
    // with the same counts and status rules as operator+.
    [[nodiscard]] QSpectrum operator&(const QSpectrum& rhs) const;
    // The same in place: a = a + rhs, a = a & rhs, without copying either spectrum.
    QSpectrum& operator+=(const QSpectrum& rhs);
    QSpectrum& operator&=(const QSpectrum& rhs);
    // a = a + rhs.AddCorrection(corr), without building the corrected operand.
    QSpectrum& AddCorrected(const QSpectrum& rhs, const QSpectrum& corr);
    // AddCorrected (or operator&=) over a run of operands: add each in turn, then
    // Finish (the destructor finishes too). The spectrum is the one the operators give
    // step by step; the band levels and deviations are worked out once, at Finish,
    // instead of after every step.
    class Accumulation {
    public:
        explicit Accumulation(QSpectrum& target) : m_target(target) {}
        Accumulation(const Accumulation&) = delete;
        Accumulation& operator=(const Accumulation&) = delete;
        ~Accumulation() { Finish(); }
        void AddCorrected(const QSpectrum& rhs, const QSpectrum& corr)
        {
            m_target.accumulate(rhs, &corr, true, &m_pending);
        }
        void AddArithmetic(const QSpectrum& rhs) { m_target.accumulate(rhs, nullptr, false, &m_pending); }
        void Finish()
        {
            m_target.finishBands(m_pending);
            m_pending = {};
        }

    private:
        QSpectrum& m_target;
        Pending m_pending;
    };
    // In-place forms of AddCorrection, SubCorrection, Max, Min and MaxAbs.
    QSpectrum& AddCorrectionTo(const QSpectrum& corr);
    QSpectrum& SubCorrectionTo(const QSpectrum& corr);
    QSpectrum& MaxWith(const QSpectrum& other);
    QSpectrum& MinWith(const QSpectrum& other);
    QSpectrum& MaxAbsWith(const QSpectrum& other);
    // Band-wise difference (left - right) and sum; missing on either side gives NO_VALUE.
    [[nodiscard]] QSpectrum operator||(const QSpectrum& rhs) const;
    [[nodiscard]] QSpectrum operator&&(const QSpectrum& rhs) const;

    // Texts with the user's decimal separator; NoValueText() for a band without value.
    QString GetSpecLineStr(int band, int decimals) const;
    QString GetSDStr(int band, int decimals) const;
    QString GetAvrCntStr(int band) const;
    // RoundValue, then formatted with the user's decimal separator, never "-0.0";
    // NoValueText() for a missing value.
    static QString FloatToString(double value, int decimals);
    // The same with a given decimal separator (files use '.').
    static QString FloatToString(double value, int decimals, const QString& decimalPoint);
    static QString NoValueText() { return QStringLiteral("N_A_MT"); }

    // Text block "Spectrum <name>\r\n", title, then one line per band with data:
    // frequency, value, status, count, deviation, separated by sep, user's separator.
    // Lines end with CR LF; the layout is in TextExport.md.
    QString ExportText(const QString& name, const QString& sep) const;
    QString ExportText(const QString& name, const QString& sep, const QString& decimalPoint) const;

private:
    struct Band {
        double value = NO_VALUE;
        double sd = NO_VALUE;
        int count = 0;
        BYTE status = 0;
    };
    // Exact running sums of operator+ / operator& for the bands they built: energy sum
    // (levels), mean and sum of squared deviations (Welford) of the values entered.
    // m2 is held as m2 * 4^-shift: shift is 0 for ordinary values, whose sums are then the
    // plain ones, and grows where the squares of huge values would overflow.
    struct Acc {
        double energy = 0.0;
        double mean = 0.0;
        double m2 = 0.0;
        int shift = 0;

        // m2 += d1 * d2 * factor, finite for any finite operands.
        void AddToM2(double d1, double d2, double factor);
        // sqrt(m2 / n), the largest double where it lies beyond.
        double Deviation(double n) const;
    };

    bool validBand(int band) const { return band >= 0 && band < GetNumOfFreq(); }
    void touch(int band) { m_sums.valid &= ~(std::uint64_t(1) << band); }
    // this = this + (rhs with corr added) (energetic) or this & ... ; corr may be null.
    // With pending, levels and deviations that follow from the sums alone are left for
    // finishBands and marked in *pending.
    void accumulate(const QSpectrum& rhs, const QSpectrum* corr, bool energetic,
                    Pending* pending = nullptr);
    // The energetic levels and the deviations that pending marks, from their sums.
    void finishBands(const Pending& pending);
    template <typename Op> QSpectrum combine(const QSpectrum& rhs, Op op) const;
    // Band-wise value = op(value, correction) where both have one.
    template <typename Op> QSpectrum& correctBands(const QSpectrum& corr, Op op);

    static bool isFresh(const Band& b);
    // The bands that are not as Band{} makes them: a view of the bands lo..lo+n-1 in a
    // block made on first write; every other band reads as Band{}. A measurement's
    // spectra hold only the bands measured and an empty one holds none (44 bands in place
    // took some 1 KB each). Copies share the block until one of them writes; a moved-from
    // spectrum keeps its bands.
    class Bands {
    public:
        struct Own {};
        Bands() = default;
        Bands(const Bands& other) noexcept { share(other); }
        // The bands of other in a block of its own: for a copy that writes at once, without
        // taking a share only to give it back.
        Bands(const Bands& other, Own);
        Bands& operator=(const Bands& other) noexcept
        {
            if (this != &other) {
                release();
                share(other);
            }
            return *this;
        }
        ~Bands() { release(); }

        const Band& operator[](int b) const
        {
            const unsigned i = unsigned(b - m_lo);
            return i < m_n ? bands()[m_off + i] : kFresh;
        }
        // The band to write, held from now on.
        Band& Edit(int b)
        {
            const unsigned i = unsigned(b - m_lo);
            if (i >= m_n || !unique())
                cover(b, b + 1, true);
            return bands()[m_off + (b - m_lo)];
        }
        // Holds the bands lo..hi-1 at least, in a block of its own (0 <= lo < hi <= MaxBands).
        void Cover(int lo, int hi) { cover(lo, hi, false); }
        // *this = other in a block of its own: the block it holds when that is its own and
        // has room.
        void AssignOwn(const Bands& other);
        // The held bands to write, lo..hi-1 from there on; only after Cover.
        Band* HeldForWrite() { return bands() + m_off; }
        // Every band as Band{}; a block of its own stays for the next writes.
        void Clear();
        // Keeps the bands lo..hi-1 only.
        void Keep(int lo, int hi);
        // The bands of a full table of count, holding only those from the first to the last
        // that is not as new.
        void Assign(const Band* all, int count);
        // Held bands: lo..hi-1, from Held() on (nullptr when none is held).
        const Band* Held() const { return m_n ? bands() + m_off : nullptr; }
        int Lo() const { return m_lo; }
        int Hi() const { return m_lo + m_n; }

    private:
        struct Block {
            std::atomic<std::uint32_t> ref;
            std::uint16_t cap;
            bool pooled; // from a CBlockPool, else from the heap
        };
        static const Band kFresh;
        Band* bands() const { return reinterpret_cast<Band*>(m_block + 1); }
        static std::size_t blockBytes(std::size_t cap) { return sizeof(Block) + cap * sizeof(Band); }
        bool unique() const { return m_block->ref.load(std::memory_order_acquire) == 1; }
        void share(const Bands& other) noexcept;
        void release() noexcept;
        // A block with room for at least size bands (the slot's room to the end).
        static Block* makeBlock(int size);
        // With room to spare when the range grows, for writes band by band.
        void cover(int lo, int hi, bool spare);

        Block* m_block = nullptr;
        std::uint8_t m_lo = 0;  // first band held
        std::uint8_t m_n = 0;   // bands held
        std::uint8_t m_off = 0; // place of band m_lo in the block
    };
    static_assert(alignof(Band) <= 8 && std::is_trivially_copyable_v<Band>);

    // A copy with bands of its own, for the operators' results.
    QSpectrum(const QSpectrum& other, Bands::Own);

    int m_nType = TYPE_LEVEL;
    int m_nFilter = FILTER_THIRD;
    int m_nStatus = STATUS_INCLUDED;
    QString m_sTitle;
    Bands m_aBand;
    using AccArray = std::array<Acc, BandTable::MaxBands>;
    // The sums of the bands. Only a spectrum that was accumulated into has them (about
    // 1 KB), so a measurement's spectra stay small. Copies carry them; a moved-from
    // spectrum starts without.
    class Sums {
    public:
        Sums() = default;
        Sums(const Sums& other)
            : valid(other.valid), m_p(other.valid ? std::make_unique<AccArray>(*other.m_p) : nullptr)
        {
        }
        Sums& operator=(const Sums& other)
        {
            if (this == &other)
                return *this;
            valid = other.valid;
            if (valid)
                Bands() = *other.m_p;
            return *this;
        }
        Sums(Sums&& other) noexcept : valid(std::exchange(other.valid, 0)), m_p(std::move(other.m_p)) {}
        Sums& operator=(Sums&& other) noexcept
        {
            valid = std::exchange(other.valid, 0);
            m_p = std::move(other.m_p);
            return *this;
        }
        // Made on first use.
        AccArray& Bands()
        {
            if (!m_p)
                m_p = std::make_unique<AccArray>();
            return *m_p;
        }
        const AccArray* Get() const { return m_p.get(); }

        std::uint64_t valid = 0; // bit b: the sums of band b are held

    private:
        std::unique_ptr<AccArray> m_p;
    };
    Sums m_sums;
};
