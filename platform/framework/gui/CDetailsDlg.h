#pragma once
// "Version Details": a program's version text, read-only.
#include <QDialog>
#include <QString>

class QPlainTextEdit;

class CDetailsDlg : public QDialog {
    Q_OBJECT
public:
    explicit CDetailsDlg(const QString& text, QWidget* pParent = nullptr);

    // The text shown, lines ending in "\r\n".
    QString m_sText;

private:
    QPlainTextEdit* m_pEdit = nullptr;
};
