#pragma once
// The three pages of the set-up wizard. Each shows the values of the wizard's working
// copy when it is entered and writes them back when it is left with Next or Finish;
// validatePage refuses values that do not go together and says why on the page.
#include <QWizardPage>

class CMeasSetup;
class QComboBox;
class QLabel;
class QSpinBox;

class CPowerWizardChannelPage : public QWizardPage {
    Q_OBJECT
public:
    explicit CPowerWizardChannelPage(CMeasSetup& setup);
    void initializePage() override;
    bool validatePage() override;

private:
    CMeasSetup& m_Setup;
    QComboBox* m_pType[2] = {};
    QComboBox* m_pActive = nullptr;
    QComboBox* m_pDescription[2] = {};
    QSpinBox* m_pFullScale[2] = {};
    QLabel* m_pError = nullptr;
};

class CPowerWizardMeasPage : public QWizardPage {
    Q_OBJECT
public:
    explicit CPowerWizardMeasPage(CMeasSetup& setup);
    void initializePage() override;
    bool validatePage() override;
    bool ChosenModeIsReverb() const;

private:
    CMeasSetup& m_Setup;
    QComboBox* m_pMode = nullptr;
    QComboBox* m_pLower = nullptr;
    QComboBox* m_pUpper = nullptr;
    QSpinBox* m_pTime = nullptr;
    QSpinBox* m_pRepetitions = nullptr;
    QComboBox* m_pNoiseType = nullptr;
    QSpinBox* m_pNoiseLevel = nullptr;
    QSpinBox* m_pDelay = nullptr;
    QLabel* m_pError = nullptr;
};

class CPowerWizardReverbPage : public QWizardPage {
    Q_OBJECT
public:
    explicit CPowerWizardReverbPage(CMeasSetup& setup);
    void initializePage() override;
    bool validatePage() override;

private:
    CMeasSetup& m_Setup;
    QComboBox* m_pPrimary = nullptr;
    QComboBox* m_pSecondary = nullptr;
    QSpinBox* m_pAverages = nullptr;
    QComboBox* m_pExcitation = nullptr;
    QSpinBox* m_pReverbTime = nullptr;
    QLabel* m_pError = nullptr;
};
