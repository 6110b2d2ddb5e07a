#pragma once
// The texts under the bands of a spectrum graph: the nominal frequency of every octave
// band, and of every third one-third-octave band (bands 0, 3, ... 42: "1" ... "16000");
// the other one-third-octave bands have none. Always with '.'.
#include <QString>
#include <QStringList>

class CReportGraphLabels {
public:
    // nFilter 0 one-third octave, else octave; empty outside the scale.
    static QString Label(int nBand, int nFilter);
    // nCount labels from band nLower on.
    static QStringList Labels(int nFilter, int nLower, int nCount);
};
