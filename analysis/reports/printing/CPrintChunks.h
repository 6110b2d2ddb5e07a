#pragma once
// The column chunks in which wide tables print, one print job each: the measurement
// tables by the widths that the column switches ask for (every level chunk ends on the
// last column of a five-column group, every reverberation chunk on the first column of
// a group, which the next chunk repeats) and the directivity and per-position K1 tables
// of the result view by fixed widths.
#include <QList>

struct CPrintChunk {
    int nStartCol = 0;
    int nEndCol = 0;
    bool operator==(const CPrintChunk&) const = default;
};

class CPrintChunks {
public:
    // Columns added to the start column of the first and of a later chunk of a
    // measurement table.
    static int FirstWidth(bool bReverb, bool bCorrection, bool bAverages, bool bStatus);
    static int LaterWidth(bool bReverb, bool bCorrection, bool bAverages, bool bStatus);

    // The chunks of a measurement table whose last column is nLastCol.
    static QList<CPrintChunk> TabView(int nLastCol, bool bReverb, bool bCorrection, bool bAverages, bool bStatus);
    // The chunks of a wide result-view table: directivity (first ends at 20, then 20
    // more each), else K1 (21, then 24); each chunk starts at the end of the one before.
    static QList<CPrintChunk> ResultView(int nLastCol, bool bDirectivity);

private:
    static QList<CPrintChunk> Cut(int nLastCol, int nFirst, int nLater, bool bRepeatEnd);
};
