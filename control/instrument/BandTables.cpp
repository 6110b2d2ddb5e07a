/*
 * Holds the band labels and centre frequencies as two parallel arrays and gives range-checked
 * access to both by band index. Entry n of one array belongs to entry n of the other, so a change
 * of order or length has to be made in both.
 */
#include "control/instrument/BandTables.h"

namespace mirelda {

const char* const g_aBandLabelCtrl[kNumBandsCtrl] = {
    "1.0",   "1.25",  "1.6",   "2.0",   "2.5",   "3.15",  "4.0",   "5.0",   "6.3",
    "8.0",   "10.0",  "12.5",  "16.0",  "20.0",  "25.0",  "31.5",  "40.0",  "50.0",
    "63.0",  "80.0",  "100.0", "125.0", "160.0", "200.0", "250.0", "315.0", "400.0",
    "500.0", "630.0", "800.0", "1.0k",  "1.25k", "1.6k",  "2.0k",  "2.5k",  "3.15k",
    "4.0k",  "5.0k",  "6.3k",  "8.0k",  "10.0k", "12.5k", "16.0k", "20.0k"};

// Plain Hz where the labels switch to "k": index 31 is 1250.0 here and "1.25k" there.
const double g_dBandFrequency[kNumBandsCtrl] = {
    1.0,     1.25,    1.6,     2.0,     2.5,     3.15,    4.0,     5.0,     6.3,
    8.0,     10.0,    12.5,    16.0,    20.0,    25.0,    31.5,    40.0,    50.0,
    63.0,    80.0,    100.0,   125.0,   160.0,   200.0,   250.0,   315.0,   400.0,
    500.0,   630.0,   800.0,   1000.0,  1250.0,  1600.0,  2000.0,  2500.0,  3150.0,
    4000.0,  5000.0,  6300.0,  8000.0,  10000.0, 12500.0, 16000.0, 20000.0};

QString BandLabelCtrl(int band)
{
    return band >= 0 && band < kNumBandsCtrl ? QString::fromLatin1(g_aBandLabelCtrl[band]) : QString();
}

// No band has the frequency 0.0, so a caller can tell an invalid index by it.
double BandFrequency(int band) { return band >= 0 && band < kNumBandsCtrl ? g_dBandFrequency[band] : 0.0; }

} // namespace mirelda
