#pragma once
// Options page "Look and Feel": the skin of the user interface. The logic is
// CLookOptionValues.
#include <QWidget>

#include "analysis/app/options/CLookOptionValues.h"

class QButtonGroup;

class CLookOptionDlg : public QWidget {
    Q_OBJECT
public:
    explicit CLookOptionDlg(QWidget* pParent = nullptr);

    static constexpr const char* kCaption = "Look and Feel";

    void OnInitDialog();
    void OnOK();

    QButtonGroup* Buttons() const { return m_pButtons; }
    CLookOptionValues m_values;

private:
    QButtonGroup* m_pButtons = nullptr;
};
