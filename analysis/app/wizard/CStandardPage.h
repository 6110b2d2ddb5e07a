#pragma once
// First page of the new-project wizard, "Standard Setup": the standard and method, the
// environmental correction where the standard has one, the band scale and range, and
// "Add to projects". The logic is CStandardPageValues; this widget shows it.
#include <QWizardPage>

#include "analysis/app/wizard/CStandardPageValues.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QRadioButton;

class CStandardPage : public QWizardPage {
    Q_OBJECT
public:
    explicit CStandardPage(QWidget* pParent = nullptr);

    // Every time the page is shown: the values into the controls.
    void Activate();
    int nextId() const override;
    // Next and Finish: the controls into the values.
    bool validatePage() override;

    QComboBox* StandardList() const { return m_pStandard; }
    QComboBox* LowerList() const { return m_pLower; }
    QComboBox* UpperList() const { return m_pUpper; }
    QComboBox* EnvCorrList() const { return m_pEnvCorr; }
    QGroupBox* EnvCorrFrame() const { return m_pEnvCorrFrame; }
    QRadioButton* OctaveButton() const { return m_pOctave; }
    QRadioButton* ThirdOctaveButton() const { return m_pThird; }
    QCheckBox* AddToProjectsBox() const { return m_pAdd; }

    CStandardPageValues m_values;

private:
    void fillBands();
    void showEnvCorr();
    void onStandardChanged(int nLine);
    void onFilterClicked();
    void onLowerChanged(int nIndex);
    void onUpperChanged(int nIndex);

    QComboBox* m_pStandard = nullptr;
    QCheckBox* m_pAdd = nullptr;
    QComboBox* m_pLower = nullptr;
    QComboBox* m_pUpper = nullptr;
    QRadioButton* m_pOctave = nullptr;
    QRadioButton* m_pThird = nullptr;
    QComboBox* m_pEnvCorr = nullptr;
    QGroupBox* m_pEnvCorrFrame = nullptr;
    bool m_bFilling = false;
};
