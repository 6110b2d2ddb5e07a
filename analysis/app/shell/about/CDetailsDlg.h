#pragma once
// "Version Details": the versions of the program and its two libraries, read-only.
#include <QDialog>
#include <QString>

class QPlainTextEdit;

class CDetailsDlg : public QDialog {
    Q_OBJECT
public:
    explicit CDetailsDlg(QWidget* pParent = nullptr);

    // The text shown (CAboutText::Details), filled by the constructor.
    QString m_sText;

private:
    QPlainTextEdit* m_pEdit = nullptr;
};
