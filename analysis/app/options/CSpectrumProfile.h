#pragma once
// Spectra in the profile: one section per spectrum with its title and one text value
// per band ("0" to "43"). Levels are stored with '.' and as many digits as they need
// to read back exactly; a missing level is stored as "-999.9".
#include <QString>

class CProfile;
class QSpectrum;

class CSpectrumProfile {
public:
    static constexpr int kStoredBands = 44; // both band scales store 44 bands
    static constexpr const char* kMissingLevel = "-999.9";

    // Reads title and bands into spectrum, which keeps its type and band scale. A band whose
    // text is missing, no number or a missing level gets no value.
    static void Read(const CProfile& profile, const QString& sSection, const QString& sDefaultTitle,
                     QSpectrum& spectrum);
    static bool Write(CProfile& profile, const QString& sSection, const QSpectrum& spectrum);

    // The stored text of one level.
    static QString LevelText(double dLevel);

    // "Corrections\Spec 1/3 oct\CorrSpec #n" (nFilter 0) or "...\Spec 1/1 oct\..." (else).
    static QString CorrectionSection(int nFilter, int nSlot);
    // "Cal Ref Source\Spec 1/3 oct" or "Cal Ref Source\Spec 1/1 oct".
    static QString RefSourceSection(int nFilter);
};
