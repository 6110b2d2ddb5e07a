/*
 * Translates between the stored reverberation choice and the radio button number, and withholds
 * the write until Init has run.
 */
#include "analysis/app/wizard/CRevCalcValues.h"

#include "analysis/model/appcontext/CAppSettings.h"

int CRevCalcValues::ButtonOfChoice(int nChoice)
{
    switch (nChoice) {
    case CAppSettings::reverbPrimary: return 1;
    case CAppSettings::reverbSecondary: return 0;
    default: return 2;
    }
}

// No checked button (-1) falls to the default and gives the automatic choice, as button 2 does.
int CRevCalcValues::ChoiceOfButton(int nButton)
{
    switch (nButton) {
    case 0: return CAppSettings::reverbSecondary;
    case 1: return CAppSettings::reverbPrimary;
    default: return CAppSettings::reverbAutomatic;
    }
}

void CRevCalcValues::Init(int nReverbImport)
{
    m_nChoice = nReverbImport;
    m_bCreated = true;
}

void CRevCalcValues::Store(int nButton, int* pReverbImport) const
{
    if (m_bCreated && pReverbImport)
        *pReverbImport = ChoiceOfButton(nButton);
}
