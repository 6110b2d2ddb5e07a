#pragma once
// The "Corrections" dialog: the correction spectra grid with Copy, OK and Cancel. OK
// stores the grid into the application's correction data; Cancel, and Escape while no
// cell is being edited, keep it as it was.
#include <QDialog>

#include "analysis/tables/correctionspectra/CCorrGrid.h"

class QPushButton;

class CCorrDialog : public QDialog {
    Q_OBJECT
public:
    static constexpr unsigned int IDC_GRID = 1005;

    explicit CCorrDialog(QWidget* pParent = nullptr);

    CCorrGrid& GetGrid() { return m_Grid; }
    QPushButton* GetCopyButton() const { return m_pCopy; }
    QPushButton* GetOkButton() const { return m_pOk; }
    QPushButton* GetCancelButton() const { return m_pCancel; }

    void OnCopy();
    void OnOK();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    CCorrGrid m_Grid;
    QPushButton* m_pCopy = nullptr;
    QPushButton* m_pOk = nullptr;
    QPushButton* m_pCancel = nullptr;
};
