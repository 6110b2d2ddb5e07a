// A spectrum holds only the bands in use, in a block its copies share until one writes:
// whatever the order of writes, copies and clears, every band reads and stores as in a
// table of all bands.
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cstdint>
#include <random>

#include "platform/framework/archive/CArchive.h"
#include "platform/meastool/QSpectrum.h"

namespace {

// The bands as a plain table, written by the rules of the setters.
struct TableBand {
    double value = NO_VALUE;
    double sd = NO_VALUE;
    int count = 0;
    BYTE status = 0;
};
using Table = std::array<TableBand, BandTable::MaxBands>;

QByteArray storedBytes(QSpectrum& s)
{
    CArchive ar(CArchive::store);
    s.Serialize(ar);
    return ar.data();
}

QSpectrum loaded(const QByteArray& bytes)
{
    CArchive ar(bytes);
    QSpectrum s;
    s.Serialize(ar);
    return s;
}

// The spectrum a table gives when written band by band from the first.
QSpectrum fromTable(const Table& t)
{
    QSpectrum s;
    for (int b = 0; b < BandTable::MaxBands; ++b) {
        s.InsertSpecLine(b, t[b].value, t[b].count, t[b].status);
        s.SetSD(b, t[b].sd);
    }
    return s;
}

void expectTable(const QSpectrum& s, const Table& t, int step)
{
    bool fresh = true;
    for (int b = 0; b < BandTable::MaxBands; ++b) {
        SCOPED_TRACE(testing::Message() << "step " << step << ", band " << b);
        // Bit for bit: -0.0 is a value of its own.
        EXPECT_EQ(std::bit_cast<std::uint64_t>(s.GetSpecLine(b)), std::bit_cast<std::uint64_t>(t[b].value));
        EXPECT_EQ(s.GetSD(b), t[b].sd);
        EXPECT_EQ(s.GetAvrCnt(b), t[b].count);
        EXPECT_EQ(s.GetMeasStatus(b), t[b].status);
        fresh = fresh && std::bit_cast<std::uint64_t>(t[b].value) == std::bit_cast<std::uint64_t>(NO_VALUE)
                && t[b].sd == NO_VALUE && t[b].count == 0 && t[b].status == 0;
    }
    EXPECT_EQ(s.IsAsNew(QSpectrum::TYPE_LEVEL, QString()), fresh) << "step " << step;
}

TEST(SpectrumStorageTest, RandomWritesCopiesAndClearsReadAsATableOfAllBands)
{
    std::mt19937 random(50);
    constexpr int kSpectra = 3;
    std::array<QSpectrum, kSpectra> spectra;
    std::array<Table, kSpectra> tables{};
    const double values[] = {NO_VALUE, 0.0, -0.0, 42.5, 99.9, -12.25};
    for (int step = 0; step < 3000; ++step) {
        const int i = int(random() % kSpectra);
        const int b = int(random() % BandTable::MaxBands);
        QSpectrum& s = spectra[i];
        TableBand& t = tables[i][b];
        switch (random() % 11) {
        case 0:
        case 1:
            t.value = values[random() % std::size(values)];
            t.count = int(random() % 5) - 1;
            t.status = BYTE(random() % 3);
            s.InsertSpecLine(b, t.value, t.count, t.status);
            t.count = std::max(0, t.count);
            t.sd = NO_VALUE;
            break;
        case 2:
            t.value = values[random() % std::size(values)];
            s.InsertData(b, t.value);
            break;
        case 3:
            t.sd = random() % 2 ? 1.5 : -1.0;
            s.SetSD(b, t.sd);
            t.sd = t.sd >= 0.0 ? t.sd : NO_VALUE;
            break;
        case 4:
            t.status = BYTE(random() % 2 ? 0 : QSpectrum::MS_OVERLOAD);
            s.SetMeasStatus(b, t.status);
            break;
        case 5: {
            // A copy shares the bands: a write to either leaves the other as it was.
            const int j = int(random() % kSpectra);
            spectra[j] = spectra[i];
            tables[j] = tables[i];
            break;
        }
        case 6:
            if (random() % 8 == 0) {
                s.RemoveAll();
                tables[i] = Table{};
            }
            break;
        case 7: {
            const int first = int(random() % BandTable::MaxBands);
            const int last = first + int(random() % 12);
            const int j = int(random() % kSpectra);
            spectra[j].AssignBandsBetween(spectra[i], first, last);
            Table& out = tables[j];
            const Table in = tables[i];
            for (int k = 0; k < BandTable::MaxBands; ++k)
                out[k] = k >= first && k <= last ? in[k] : TableBand{};
            break;
        }
        case 8: {
            // A copy into bands of its own, reusing its block when that has room.
            const int j = int(random() % kSpectra);
            spectra[j].AssignOwn(spectra[i]);
            tables[j] = tables[i];
            break;
        }
        case 9: {
            // Bands held for the writes to come read as before.
            const int first = int(random() % BandTable::MaxBands);
            s.HoldBands(first, first + int(random() % 50) - 5);
            break;
        }
        default: {
            // Stored and read again: the same bytes as the spectrum written band by band.
            const QByteArray bytes = storedBytes(s);
            QSpectrum whole = fromTable(tables[i]);
            ASSERT_EQ(bytes, storedBytes(whole)) << "step " << step;
            s = loaded(bytes);
            break;
        }
        }
        for (int k = 0; k < kSpectra; ++k)
            expectTable(spectra[k], tables[k], step);
        if (HasFailure())
            return;
    }
}

TEST(SpectrumStorageTest, StoredBandsWithoutDataReadAsNew)
{
    QSpectrum s;
    s.SetTitle(QStringLiteral("Position 1"));
    QByteArray bytes = storedBytes(s);
    // The deviation of band 3 stored as -1: no deviation, as NO_VALUE is.
    constexpr int kBandBytes = 21;
    const qsizetype sd = bytes.size() - (BandTable::MaxBands - 3) * kBandBytes + 8;
    const double minusOne = -1.0;
    for (int k = 0; k < 8; ++k)
        bytes[sd + k] = char(std::bit_cast<std::uint64_t>(minusOne) >> (8 * k));
    const QSpectrum read = loaded(bytes);
    EXPECT_TRUE(read.IsAsNew(QSpectrum::TYPE_LEVEL, QStringLiteral("Position 1")));
    EXPECT_EQ(read.GetSD(3), NO_VALUE);
    EXPECT_TRUE(read.IsEmpty());
}

TEST(SpectrumStorageTest, ScaleChangesAndOperatorsOnSharedBandsLeaveTheSourceAlone)
{
    QSpectrum source;
    for (int b = 12; b <= 30; ++b)
        source.InsertSpecLine(b, 60.0 + b, 1, QSpectrum::MS_MEASURED);
    const QByteArray before = storedBytes(source);
    QSpectrum octave = source;
    ASSERT_TRUE(octave.SetFilter(QSpectrum::FILTER_OCTAVE));
    QSpectrum rounded = source;
    rounded.Round(0);
    QSpectrum corrected = source;
    corrected.AddCorrectionTo(source);
    QSpectrum mean = source;
    mean += source;
    QSpectrum range = source;
    range.AssignBandsBetween(range, 20, 22);
    QSpectrum uncorrected = source.AddCorrection(QSpectrum());
    uncorrected.InsertData(21, 1.0);
    QSpectrum subtracted = source.SubCorrection(source);
    QSpectrum own;
    own.AssignOwn(source).InsertData(22, 2.0);
    EXPECT_EQ(storedBytes(source), before);
    EXPECT_EQ(uncorrected.GetSpecLine(20), 80.0);
    EXPECT_EQ(subtracted.GetSpecLine(20), 0.0);
    EXPECT_EQ(own.GetSpecLine(21), 81.0);
    EXPECT_EQ(range.GetLowerFreq(), 20);
    EXPECT_EQ(range.GetUpperFreq(), 22);
    EXPECT_EQ(corrected.GetSpecLine(20), 160.0);
    EXPECT_EQ(mean.GetAvrCnt(20), 2);
    EXPECT_EQ(octave.GetNumOfFreq(), BandTable::NumBands11);
}

} // namespace
