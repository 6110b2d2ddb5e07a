#pragma once
// String-table ids of the correction, directivity and correction-spectra tables.
#include "platform/framework/archive/WinTypes.h"

struct CCorrTableStrings {
    static constexpr UINT IDS_FREQUENCY = 170;        // "Frequency"
    static constexpr UINT IDS_BGN_TOO_HIGH = 210;     // "Background noise too high"
    static constexpr UINT IDS_BGN_CORRECTED = 211;    // "Correction for Background noise"
    static constexpr UINT IDS_LEGEND = 218;           // "Legend:"
    static constexpr UINT IDS_CHANNEL_CHOICES = 230;  // "CH1/A\nCH2/B\nNONE\n"
    static constexpr UINT IDS_LABEL_LP_ST = 231;
    static constexpr UINT IDS_LABEL_LP_B = 232;
    static constexpr UINT IDS_LABEL_DLP = 233;
    static constexpr UINT IDS_LEGEND_TITLE = 234;     // "Legend:" of the K1 and K2 tables
    static constexpr UINT IDS_SUMA_THIRD = 235;
    static constexpr UINT IDS_REMARKS = 240;          // "Remarks:"
    static constexpr UINT IDS_CHANNEL_NONE = 241;     // "NONE"
    static constexpr UINT IDS_BGN_CORR_SUM = 331;     // "Corrections for background noise"
    static constexpr UINT IDS_SUM_OCTAVE = 332;
    static constexpr UINT IDS_SUM_THIRD = 333;
    static constexpr UINT IDS_SUMA_OCTAVE = 334;
    static constexpr UINT IDS_LABEL_LP_RSS = 336;
    static constexpr UINT IDS_LABEL_LW_RSS = 337;
    static constexpr UINT IDS_ENV_CORRECTION = 338;   // "Environmental correction"
    static constexpr UINT IDS_TOO_HIGH = 339;         // " too high. Standard is not applicable"
    static constexpr UINT IDS_ANET_TEXT = 340;
    static constexpr UINT IDS_REVERB_TIME = 341;      // "Reverberation time"
    static constexpr UINT IDS_SOURCE_LEVEL = 342;     // "Noise source under test level"
    static constexpr UINT IDS_BGN_LEVEL = 343;        // "Background noise level"
    static constexpr UINT IDS_FORMULA_DLP = 344;
    static constexpr UINT IDS_RSS_LEVEL = 345;        // "Reference sound source level"
    static constexpr UINT IDS_RSS_POWER = 346;
    static constexpr UINT IDS_LEGEND_DIMAX = 347;
    static constexpr UINT IDS_LEGEND_VI = 349;
    static constexpr UINT IDS_LEGEND_NPOS = 350;
    static constexpr UINT IDS_LEGEND_DI = 390;
    static constexpr UINT IDS_LEGEND_Q = 391;
    static constexpr UINT IDS_NOTE_PAIRS = 2910;      // the directivity needs pairs of measurements

    // Legend lines of the per-position K1 tables: 381 to 389 and 409 to 424.
    static constexpr UINT IDS_K1POS_FIRST = 381;

    // Registers the texts above; repeatable.
    static void Register();
};
