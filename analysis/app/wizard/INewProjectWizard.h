#pragma once
// The windows of File > New: the new-project wizard and the spectrum editor of the
// calibrated reference sound source. The main frame installs them; without them File >
// New creates projects only in an unattended job.
#include <QString>

class CReportInfo;
class QSpectrum;

class INewProjectWizard {
public:
    virtual ~INewProjectWizard() = default;

    // Shows the wizard on the standard, band range, environmental correction, shape and
    // geometry of values. True on Finish with the choices in values and the "Add to
    // projects" flag in *pAddToProjects (set when the wizard starts).
    virtual bool Run(CReportInfo& values, bool* pAddToProjects) = 0;
    // The modal spectrum editor on the bands nFirstBand to nLastBand of spectrum (the
    // project's range); it edits the spectrum in place.
    virtual void EditSpectrum(QSpectrum& spectrum, const QString& sTitle, const QString& sHeading, int nFirstBand,
                              int nLastBand) = 0;
};
