#pragma once
// The window a print shows while it runs, in place of the framework's abort dialog: what
// is printed, where it goes, the page being printed and a Cancel that stops the print.
// It is modal for the whole application, so nothing else changes the projects while a
// print runs; the session lets it take its events between two pages.
#include <QDialog>

class QLabel;
class QPushButton;

class CPrintProgressDlg : public QDialog {
    Q_OBJECT
public:
    explicit CPrintProgressDlg(QWidget* pParent);

    // sDocument: the caption of the view printed; sTarget: the file or the printer.
    void SetDocument(const QString& sDocument, const QString& sTarget);
    // Shows the page being printed (counting every page of the command) and lets the
    // window answer Cancel; true once Cancel was pressed (or the window closed).
    bool Page(int nPage);
    bool Cancelled() const { return m_bCancelled; }

    QPushButton* CancelButton() const { return m_pCancel; }
    QString PageText() const;

    void reject() override;

private:
    QLabel* m_pDocument = nullptr;
    QLabel* m_pTarget = nullptr;
    QLabel* m_pPage = nullptr;
    QPushButton* m_pCancel = nullptr;
    bool m_bCancelled = false;
    // What SetDocument last shortened, and into which width.
    QString m_sShownDocument;
    QString m_sShownTarget;
    int m_nShownWidth = -1;
};
