#pragma once
// The "Init Correction" dialog: one correction value for every band of a spectrum.
// OK reads the whole text typed: an empty one empties the bands, a text that is no
// number or a value beyond the correction spectra's limits is refused with its reason
// and the dialog stays open.
#include <QDialog>
#include <QString>

class QLineEdit;
class QPushButton;

class CInitCorrDlg : public QDialog {
    Q_OBJECT
public:
    explicit CInitCorrDlg(QWidget* pParent = nullptr);

    // The value taken at OK, in the form the grid stores ("1.5"); empty for none.
    QString m_sValue;

    QLineEdit* GetValueEdit() const { return m_pValue; }
    QPushButton* GetOkButton() const { return m_pOk; }

    void OnOK();

private:
    QLineEdit* m_pValue = nullptr;
    QPushButton* m_pOk = nullptr;
    QChar m_cDecimal;
};
