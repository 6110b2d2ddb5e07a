#pragma once
// Mirelda's tables of the 44 bands of the 1/3-octave scale (band 0 = 1 Hz, band 30 =
// 1 kHz, band 43 = 20 kHz): the band labels, with a point whatever the user's locale,
// and the nominal centre frequencies in Hz.
#include <QString>

namespace mirelda {

constexpr int kNumBandsCtrl = 44;

extern const char* const g_aBandLabelCtrl[kNumBandsCtrl];
extern const double g_dBandFrequency[kNumBandsCtrl];

// The label of a band; "" outside 0 to 43.
QString BandLabelCtrl(int band);
// The centre frequency of a band; 0.0 outside 0 to 43.
double BandFrequency(int band);

} // namespace mirelda
