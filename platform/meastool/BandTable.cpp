/*
 * Maps band indices of two filter sets to frequencies, A-weights, labels and table rows, and list
 * positions to column groups. Filter 0 means 1/3-octave bands, any other value octave bands.
 * Frequencies and weights are stored for 1/3 octaves only; octave lookups reach them through
 * thirdOf. Nothing here keeps state between calls.
 */
#include "platform/meastool/BandTable.h"

#include <QLocale>

#include "platform/meastool/ValueRounding.h"

namespace {

constexpr double kFreq13[BandTable::NumBands13] = {
    1,     1.25,  1.6,   2,     2.5,   3.15,  4,     5,     6.3,   8,
    10,    12.5,  16,    20,    25,    31.5,  40,    50,    63,    80,
    100,   125,   160,   200,   250,   315,   400,   500,   630,   800,
    1000,  1250,  1600,  2000,  2500,  3150,  4000,  5000,  6300,  8000,
    10000, 12500, 16000, 20000};

// IEC 61672-1 from 10 Hz on; below, the standard's formula at the exact base-10
// mid-band frequencies, to 0.1 dB.
constexpr double kAWeight13[BandTable::NumBands13] = {
    -148.6, -140.6, -132.6, -124.6, -116.7, -108.8, -100.9, -93.1, -85.3, -77.8,
    -70.4,  -63.4,  -56.7,  -50.5,  -44.7,  -39.4,  -34.6,  -30.2, -26.2, -22.5,
    -19.1,  -16.1,  -13.4,  -10.9,  -8.6,   -6.6,   -4.8,   -3.2,  -1.9,  -0.8,
    0.0,    0.6,    1.0,    1.2,    1.3,    1.2,    1.0,    0.5,   -0.1,  -1.1,
    -2.5,   -4.3,   -6.6,   -9.3};

const char* const kLabel13[BandTable::NumBands13] = {
    "1.0",   "1.25",  "1.6",   "2.0",   "2.5",   "3.15",  "4.0",   "5.0",   "6.3",
    "8.0",   "10.0",  "12.5",  "16.0",  "20.0",  "25.0",  "31.5",  "40.0",  "50.0",
    "63.0",  "80.0",  "100.0", "125.0", "160.0", "200.0", "250.0", "315.0", "400.0",
    "500.0", "630.0", "800.0", "1.0k",  "1.25k", "1.6k",  "2.0k",  "2.5k",  "3.15k",
    "4.0k",  "5.0k",  "6.3k",  "8.0k",  "10.0k", "12.5k", "16.0k", "20.0k"};

const char* const kLabel11[BandTable::NumBands11] = {
    "1.0",   "2.0",   "4.0",   "8.0",  "16.0", "31.5", "63.0", "125.0",
    "250.0", "500.0", "1.0k",  "2.0k", "4.0k", "8.0k", "16.0k"};

// Octave band k is the 1/3-octave band 3k.
int thirdOf(int band, int filter)
{
    return filter == 0 ? band : 3 * band;
}

} // namespace

double BandTable::Frequency(int band, int filter)
{
    // The check comes first because thirdOf does not limit its result: octave band 14 reads index
    // 42 (16 kHz), but 15 would read 45, past the 44 entries.
    return IsValidBand(band, filter) ? kFreq13[thirdOf(band, filter)] : 0.0;
}

double BandTable::AWeight(int band, int filter)
{
    return IsValidBand(band, filter) ? kAWeight13[thirdOf(band, filter)] : NO_VALUE;
}

QString BandTable::Label(int band, int filter)
{
    if (!IsValidBand(band, filter))
        return QString();
    // Octave labels return before the decimal comma is put in, so they keep the point in every
    // locale.
    if (filter != 0)
        return QString::fromLatin1(kLabel11[band]);
    QString label = QString::fromLatin1(kLabel13[band]);
    if (QLocale().decimalPoint() == QStringLiteral(","))
        label.replace(QLatin1Char('.'), QLatin1Char(','));
    return label;
}

QString BandTable::Label13Plain(int band)
{
    return IsValidBand(band, 0) ? QString::fromLatin1(kLabel13[band]) : QString();
}

QStringList BandTable::Labels(int filter)
{
    QStringList labels;
    for (int b = 0; b < NumOfBands(filter); ++b)
        labels.append(Label(b, filter));
    return labels;
}

int BandTable::OctaveOfThird(int band13)
{
    if (!IsValidBand(band13, 0))
        return -1;
    // An octave takes its centre third and the neighbour on either side: thirds 5, 6 and 7 give 2.
    // At the ends one neighbour is missing, so octave 0 holds thirds 0 and 1.
    return (band13 + 1) / 3;
}

int BandTable::BandToRow(int band, int filter)
{
    // Third 11 (12.5 Hz) and octave 3 (8 Hz) give row 0; lower bands give negative rows.
    return filter == 0 ? band - 11 : band - 3;
}

int BandTable::RowToBand(int row, int filter)
{
    if (row < FirstBandRow)
        return -1;
    const int band = filter == 0 ? row + 11 : row + 3;
    return IsValidBand(band, filter) ? band : -1;
}

int BandTable::LevelGroupColumn(int listPos)
{
    return LevelGroupWidth * listPos - 1;
}

int BandTable::ReverbGroupColumn(int listPos)
{
    return ReverbGroupWidth * listPos + 1;
}

int BandTable::LevelColumnToListPos(int col)
{
    // Adding back the 1 that LevelGroupColumn subtracts makes the integer division send a group's
    // whole width to one position.
    return col < 4 ? 0 : (col + 1) / LevelGroupWidth;
}

int BandTable::ReverbColumnToListPos(int col)
{
    return col < 4 ? 0 : (col - 1) / ReverbGroupWidth;
}
