#pragma once
// The band range of an analysis as the two band lists of the standard page and the
// frequency-range dialog offer it: the lower list holds the bands from the first band of
// the scale to the upper band, the upper list the bands from the lower band to the last
// one, so that the range can never be reversed. 1/3 octave: bands 13 to 43 (20 Hz to
// 20 kHz); any other scale: octave bands 5 to 14 (31.5 Hz to 16 kHz).
#include <QList>
#include <QString>

#include "analysis/model/document/ProjectCodes.h"

class CBandRange {
public:
    static int FirstBand(BandScale::Code nFilter) { return nFilter == BandScale::ThirdOctave ? 13 : 5; }
    static int LastBand(BandScale::Code nFilter) { return nFilter == BandScale::ThirdOctave ? 43 : 14; }
    // The label of a band as the lists show it.
    static QString Label(int nBand, BandScale::Code nFilter);
    // The band whose label is sText, searched from the first band upwards; -1 for none.
    static int BandOfLabel(const QString& sText, BandScale::Code nFilter);

    // Sets the range to nResetLower..nResetUpper when a band lies outside the scale's
    // bounds or the lower band lies above the upper one.
    void Normalise(int nResetLower, int nResetUpper);
    // The bands the two lists offer.
    QList<int> LowerChoices() const;
    QList<int> UpperChoices() const;
    // A band chosen in a list; a band the list does not offer is refused (false).
    bool SetLower(int nBand);
    bool SetUpper(int nBand);

    BandScale::Code m_nFilter = BandScale::ThirdOctave;
    int m_nLower = 20;
    int m_nUpper = 40;
};
