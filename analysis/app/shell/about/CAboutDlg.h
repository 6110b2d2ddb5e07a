#pragma once
// "About Vantora": version, copyright, the maker's name and links; Details opens the
// version details. Links open through the desktop's own programs.
#include <QDialog>
#include <QString>

class CAboutDlg : public QDialog {
    Q_OBJECT
public:
    explicit CAboutDlg(QWidget* pParent = nullptr);

    QString m_sVersion;
    QString m_sCopyright;

private:
    void OnDetails();
};
