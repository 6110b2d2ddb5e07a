#pragma once
// The window of the application's own commands: the spectrum editor of the calibrated
// reference sound source. CAppCommandUi shows it; tests install a fake.
#include <QString>

class QSpectrum;

class IAppCommandUi {
public:
    virtual ~IAppCommandUi() = default;

    // The modal spectrum editor on the bands nFirstBand to nLastBand; it edits the
    // spectrum in place.
    virtual void EditSpectrum(QSpectrum& spectrum, const QString& sTitle, const QString& sHeading, int nFirstBand,
                              int nLastBand) = 0;
};
