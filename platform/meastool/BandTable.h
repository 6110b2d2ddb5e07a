#pragma once
// Band tables of both band scales: nominal centre frequencies, A-weightings, labels,
// and where a band or a list position sits in the measurement tables.
// filter: 0 = 1/3 octave (bands 0..43, 1 Hz .. 20 kHz), any other value = octave
// (bands 0..14, 1 Hz .. 16 kHz). Band 30 (1/3 octave) and band 10 (octave) are 1 kHz.
#include <QString>
#include <QStringList>

class BandTable {
public:
    static constexpr int NumBands13 = 44;
    static constexpr int NumBands11 = 15;
    static constexpr int MaxBands = NumBands13;

    static int NumOfBands(int filter) { return filter == 0 ? NumBands13 : NumBands11; }
    static bool IsValidBand(int band, int filter) { return band >= 0 && band < NumOfBands(filter); }

    // Nominal centre frequency in Hz; 0.0 for a band outside the scale.
    static double Frequency(int band, int filter);
    // A-weighting in dB at the band's nominal centre frequency (IEC 61672-1, 0.1 dB);
    // NO_VALUE for a band outside the scale.
    static double AWeight(int band, int filter);

    // Band label as the user sees it: "1.0" ... "20.0k" on the 1/3-octave scale with
    // the point replaced by ',' when the user's decimal separator is exactly ",";
    // "1.0" ... "16.0k" on the octave scale, always with '.'. Empty outside the scale.
    static QString Label(int band, int filter);
    // The 1/3-octave label with its point, whatever the locale (Mirelda's table).
    static QString Label13Plain(int band);
    // All labels of a scale, as Label gives them.
    static QStringList Labels(int filter);

    // Octave band that holds 1/3-octave band b (b = 3k-1, 3k, 3k+1 -> k).
    static int OctaveOfThird(int band13);

    // Table rows: rows 0 and 1 hold titles and headings; 1/3-octave band b is row b - 11,
    // octave band b row b - 3. RowToBand gives -1 for a row that shows no band.
    static constexpr int FirstBandRow = 2;
    static int BandToRow(int band, int filter);
    static int RowToBand(int row, int filter);

    // Column groups: list position k (k >= 1; 0 is the "Average" in columns 1 to 3)
    // starts at 5k - 1 in the level tables (five columns) and 3k + 1 in the
    // reverberation tables (three columns).
    static constexpr int LevelGroupWidth = 5;
    static constexpr int ReverbGroupWidth = 3;
    static int LevelGroupColumn(int listPos);
    static int ReverbGroupColumn(int listPos);
    // List position whose group holds column col; 0 for the fixed columns 0..3.
    static int LevelColumnToListPos(int col);
    static int ReverbColumnToListPos(int col);
};
