/*
 * Lets the commands open the spectrum editor without knowing its dialog class; the parent widget
 * is only borrowed.
 */
#pragma once
// IAppCommandUi with the program's dialogs.
#include "analysis/app/shell/commands/IAppCommandUi.h"

class QWidget;

class CAppCommandUi : public IAppCommandUi {
public:
    explicit CAppCommandUi(QWidget* pParent = nullptr) : m_pParent(pParent) {}

    void EditSpectrum(QSpectrum& spectrum, const QString& sTitle, const QString& sHeading, int nFirstBand,
                      int nLastBand) override;

private:
    QWidget* m_pParent;
};
