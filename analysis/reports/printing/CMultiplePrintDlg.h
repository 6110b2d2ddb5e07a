#pragma once
// The "Multiple Print" dialog: twelve boxes, one per report or table that Multiple
// Print prints for every project; the selection is a bit mask, bit n for box n.
#include <QDialog>

#include <functional>

#include "platform/framework/archive/WinTypes.h"

class QCheckBox;

class CMultiplePrintDlg : public QDialog {
public:
    static constexpr int kBoxes = 12;
    // The label of box n.
    static QString BoxLabel(int nBox);
    // The window printed for box n: 102, 103, 105, 108, 106, 107, 122, 123, 125, 126, 124, 127.
    static UINT BoxWindow(int nBox);

    explicit CMultiplePrintDlg(QWidget* pParent = nullptr);

    // Ticks box n for every set bit n of m_nSelection.
    void OnInitDialog();
    // m_nSelection from the ticked boxes (0 when none is ticked).
    void OnOK();
    void accept() override;

    QCheckBox* Box(int nBox) const { return m_aBoxes[nBox]; }

    int m_nSelection = 0;

    // Runs the dialog on *pSelection, or the installed runner in its place; true on OK,
    // *pSelection then holding the new mask.
    using Runner = std::function<bool(int* pSelection)>;
    static bool Run(int* pSelection, QWidget* pParent);
    // Installs a runner (an empty one: the dialog again); returns the previous one.
    static Runner SetRunner(Runner runner);

private:
    QCheckBox* m_aBoxes[kBoxes] = {};
};
