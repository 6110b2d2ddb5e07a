#pragma once
// Options page "Reverberation Time Import": which reverberation time an import takes
// from a measurement file. The logic is CRevCalcValues.
#include <QWidget>

#include "analysis/app/wizard/CRevCalcValues.h"

class QButtonGroup;

class CRevCalcPage : public QWidget {
    Q_OBJECT
public:
    explicit CRevCalcPage(QWidget* pParent = nullptr);

    static constexpr const char* kCaption = "Reverberation Time Import";

    // The first time the page is shown: the setting into the buttons.
    void OnInitDialog(int nReverbImport);
    void OnSetActive();
    void OnKillActive();
    // OK: the buttons into *pReverbImport, when the page was shown.
    void OnOK(int* pReverbImport) const;

    QButtonGroup* Buttons() const { return m_pButtons; }
    CRevCalcValues m_values;

private:
    QButtonGroup* m_pButtons = nullptr;
};
