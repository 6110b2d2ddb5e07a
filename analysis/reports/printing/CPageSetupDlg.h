#pragma once
// The "Page Setup" dialog over a CPageSetupForm: the three header and three footer
// texts, the top and left margins with their spins (wrapping from 50 to 0 and back),
// the codes' legend and the "Print legend" box. OK takes the values over and stays
// open with the range message while a margin lies outside 0 to 50.
#include <QDialog>

#include <functional>

#include "analysis/reports/printing/CPageSetupForm.h"

class QCheckBox;
class QLineEdit;
class QSpinBox;

class CPageSetupDlg : public QDialog {
public:
    // Edits of the texts, in this order.
    enum Text { headerLeft, headerCenter, headerRight, footerLeft, footerCenter, footerRight, kTexts };

    CPageSetupDlg(CPageSetupForm& form, QWidget* pParent = nullptr);

    // The form's values into the widgets; the legend box hidden unless offered.
    void OnInitDialog();
    // The widgets' values into the form; false, with the range message and the focus on
    // the margin, while a margin is out of range.
    bool OnOK();
    void accept() override;

    QLineEdit* TextEdit(int nText) const { return m_aEdits[nText]; }
    QSpinBox* MarginSpin(CPageSetupForm::Field field) const;
    QCheckBox* LegendBox() const { return m_pLegend; }

    // Runs the dialog modally on form, or the installed runner in its place; true on OK.
    using Runner = std::function<bool(CPageSetupForm&)>;
    static bool Run(CPageSetupForm& form, QWidget* pParent);
    // Installs a runner (an empty one: the dialog again); returns the previous one.
    static Runner SetRunner(Runner runner);

private:
    CPageSetupForm& m_form;
    QLineEdit* m_aEdits[kTexts] = {};
    QSpinBox* m_pTop = nullptr;
    QSpinBox* m_pLeft = nullptr;
    QCheckBox* m_pLegend = nullptr;
};
