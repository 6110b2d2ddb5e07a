#pragma once
// "Version Details": the versions of the program and of the measurement library in a
// read-only text.
#include <QDialog>
#include <QString>

class QPlainTextEdit;

class CDetailsDlg : public QDialog {
    Q_OBJECT
public:
    explicit CDetailsDlg(QWidget* pParent = nullptr);

    QString m_sText;
    QPlainTextEdit* m_pEdit = nullptr;
};
