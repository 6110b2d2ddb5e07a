#pragma once
// Options page "Pop-up Window": which window of a project comes up after a
// recalculation. The logic is CPopupWindowValues.
#include <QWidget>

#include "analysis/app/options/CPopupWindowValues.h"

class QButtonGroup;

class CPopupWindowDlg : public QWidget {
    Q_OBJECT
public:
    explicit CPopupWindowDlg(QWidget* pParent = nullptr);

    static constexpr const char* kCaption = "Pop-up Window";

    void OnInitDialog();
    void OnOK();

    QButtonGroup* Buttons() const { return m_pButtons; }
    CPopupWindowValues m_values;

private:
    QButtonGroup* m_pButtons = nullptr;
};
