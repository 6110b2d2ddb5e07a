#pragma once
// The application settings the model, the tables and the export read, with the values
// a first start uses. The program loads them from the profile section "Settings" (and the
// sections named below) at start-up and writes them back at exit.
#include <QString>

#include <array>

#include "analysis/model/appcontext/CPageSetup.h"
#include "platform/framework/archive/WinTypes.h"
#include "platform/meastool/QSpectrum.h"

struct CAppSettings {
    static constexpr int kCurves = 10;      // multiplot curves
    static constexpr int kCorrections = 10; // user correction spectra

    // Window shown after a recalculation (m_nPopupWindow).
    enum PopupWindow { popupNone = 0, popupTestReport = 102, popupResultTable = 103 };
    // Reverberation result an import takes (m_nReverbImport).
    enum ReverbImport { reverbPrimary = 0, reverbSecondary = 1, reverbAutomatic = 2 };
    // Channel a correction spectrum is added to (m_aCorrChannel).
    enum CorrChannel { corrNone = 0, corrChannel1 = 1, corrChannel2 = 2 };

    CAppSettings();

    // Calculation options.
    bool m_bBgnCorrection = false; // subtract K1 from the levels
    bool m_bExactRating = false;   // results to 0.1 dB
    bool m_bShiftedRefCurve = false;

    // Columns of the measurement tables.
    bool m_bShowColCorrection = true;
    bool m_bShowColNumOfAvg = true;
    bool m_bShowColSatus = true;

    int m_nPopupWindow = popupTestReport;
    int m_nReverbImport = reverbAutomatic;

    // Page set-up of the measurement and comparison tables, and of the result views and
    // test reports: what the Page Setup dialog edits, printing reads and the tables take
    // their print margins from.
    CPageSetup m_PageSetup_MeasTab = CPageSetup::Margins(30, 12);
    CPageSetup m_PageSetup_Result = CPageSetup::Margins(18, 13);
    CPageSetup& PageSetup(int nRecord)
    {
        return nRecord == CPageSetup::recResult ? m_PageSetup_Result : m_PageSetup_MeasTab;
    }
    const CPageSetup& PageSetup(int nRecord) const
    {
        return nRecord == CPageSetup::recResult ? m_PageSetup_Result : m_PageSetup_MeasTab;
    }

    // Spreadsheet export and reports.
    QString m_sTemplateDir;      // the program's folder + "/Template"
    bool m_bLaunchExcel = true;  // open an exported file with its program
    QString m_sFirm;             // company name of the reports ("Company:")

    // Multiplot defaults (section "Multiplot").
    double m_dMultiplotRange = 60.0;
    double m_dMultiplotMax = 70.0;
    int m_nMultiplotGraphType = 0;
    int m_nMultiplotLineType = 0;
    QString m_sGraphTitle;
    QString m_sAxisTitle;
    bool m_bMultiplotAutoScale = true;
    std::array<int, kCurves> m_aLineColor{};
    std::array<int, kCurves> m_aLineStyle{};
    std::array<int, kCurves> m_aLineSize{};

    // User correction spectra (sections "Corrections\Spec 1/3 oct\CorrSpec #n" and
    // "Corrections\Spec 1/1 oct\CorrSpec #n"): channel, 1/3-octave and octave spectrum.
    std::array<UINT, kCorrections> m_aCorrChannel{};
    std::array<QSpectrum, kCorrections> m_aCorrSpec;
    std::array<QSpectrum, kCorrections> m_aCorrSpecOct;

    // Calibrated sound power of the reference sound source (sections
    // "Cal Ref Source\Spec 1/3 oct" and "Cal Ref Source\Spec 1/1 oct").
    QSpectrum m_specCalRefSource{QSpectrum::TYPE_LEVEL, QSpectrum::FILTER_THIRD};
    QSpectrum m_specCalRefSourceOct{QSpectrum::TYPE_LEVEL, QSpectrum::FILTER_OCTAVE};

    // The calibrated spectrum of a band scale (1 octave, else 1/3 octave).
    const QSpectrum& CalRefSource(int nFilter) const;

    // The program's folder followed by "/Template".
    static QString DefaultTemplateDir();
};
