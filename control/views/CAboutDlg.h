#pragma once
// "About Mirelda": the version line, a credit line, the copyright and the maker's mail
// and web links; "&Details" opens the version details.
#include <QDialog>
#include <QString>

class QLabel;

namespace mirelda {

class CAboutDlg : public QDialog {
    Q_OBJECT
public:
    explicit CAboutDlg(QWidget* pParent = nullptr);

    void OnDetails();

    QString m_sVersion;
    QString m_sCopyright;
    QLabel* m_wndMailLink = nullptr;
    QLabel* m_wndWebLink = nullptr;
};

} // namespace mirelda
