/*
 * Cuts the columns 0 to nLastCol of a wide table into chunks with inclusive ends. TabView looks up
 * the widths by table kind and switches, ResultView uses fixed ones, and both leave the cutting to
 * Cut.
 */
#include "analysis/reports/printing/CPrintChunks.h"

#include <algorithm>

namespace {
// Widths by the averages and status switches: both off, one on, both on.
struct Widths {
    // Indexed by shown(), the number of switches that are on, 0 to 2.
    int first[3];
    int later[3];
};
constexpr Widths kReverb{{46, 31, 22}, {54, 36, 27}};
constexpr Widths kLevelCorr{{43, 33, 28}, {49, 39, 29}};
constexpr Widths kLevel{{73, 48, 38}, {94, 54, 39}};

const Widths& widths(bool bReverb, bool bCorrection)
{
    // bReverb wins, so bCorrection has no effect on a reverberation table.
    return bReverb ? kReverb : bCorrection ? kLevelCorr : kLevel;
}
int shown(bool bAverages, bool bStatus) { return int(bAverages) + int(bStatus); }
} // namespace

int CPrintChunks::FirstWidth(bool bReverb, bool bCorrection, bool bAverages, bool bStatus)
{
    return widths(bReverb, bCorrection).first[shown(bAverages, bStatus)];
}

int CPrintChunks::LaterWidth(bool bReverb, bool bCorrection, bool bAverages, bool bStatus)
{
    return widths(bReverb, bCorrection).later[shown(bAverages, bStatus)];
}

QList<CPrintChunk> CPrintChunks::Cut(int nLastCol, int nFirst, int nLater, bool bRepeatEnd)
{
    QList<CPrintChunk> chunks;
    // A table of one column has no chunk to print.
    if (nLastCol <= 0)
        return chunks;
    int start = 0;
    int width = nFirst;
    while (true) {
        // The width is added to the start, so a full chunk holds width + 1 columns. Widths 73 and
        // 94 with last column 200 give 0-73, 74-168 and 169-200.
        const int end = std::min(start + width, nLastCol);
        chunks.append({start, end});
        if (end >= nLastCol)
            break;
        // When the end is repeated, only a width above 0 moves the start on and lets the loop
        // finish.
        start = bRepeatEnd ? end : end + 1;
        width = nLater;
    }
    return chunks;
}

QList<CPrintChunk> CPrintChunks::TabView(int nLastCol, bool bReverb, bool bCorrection, bool bAverages, bool bStatus)
{
    return Cut(nLastCol, FirstWidth(bReverb, bCorrection, bAverages, bStatus),
               LaterWidth(bReverb, bCorrection, bAverages, bStatus), bReverb);
}

QList<CPrintChunk> CPrintChunks::ResultView(int nLastCol, bool bDirectivity)
{
    // A K1 table with last column 60 gives 0-21, 21-45 and 45-60.
    return bDirectivity ? Cut(nLastCol, 20, 20, true) : Cut(nLastCol, 21, 24, true);
}
