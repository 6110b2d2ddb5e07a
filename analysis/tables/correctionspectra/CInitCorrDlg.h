#pragma once
// The "Init Correction" dialog: one correction value for every band of a spectrum.
// At most four characters (five after a leading minus), one decimal.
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

    void OnChangeValue(const QString& text);
    void OnOK();

private:
    QLineEdit* m_pValue = nullptr;
    QPushButton* m_pOk = nullptr;
    QChar m_cDecimal;
};
