#pragma once
// The choices of the comparison graph's fixed scale: levels 10 to 150 dB in steps of 10,
// reverberation times 1 to 16 s. The "Max. Value" list offers every value not below the
// range, the "Range" list every value not above the maximum. Values that do not fit the
// graph type are reset (levels 70 and 60, times 4 and 4); the selected entries are the
// values the graph uses.
#include <QList>
#include <QStringList>

class CMultiplotScaleLists {
public:
    struct Lists {
        QStringList maxItems;
        QStringList rangeItems;
        int maxSel = 0;   // index in maxItems
        int rangeSel = 0; // index in rangeItems
    };

    // The values of a graph type, in increasing order.
    static QList<double> Values(int nGraphType);
    // Resets a maximum and range that do not fit the graph type.
    static void Fit(int nGraphType, double* pMax, double* pRange);
    // Fits the values, snaps each to the nearest entry of its list, so that the lists
    // show what is stored, and builds both lists.
    static Lists Build(int nGraphType, double* pMax, double* pRange);
};
