#pragma once
// File > Print Setup of both programs: the printer and its paper, confirmed with OK.
// The caller gives the printers the print system knows, the default one first; "" is
// the PDF file output, offered when there is no printer and, with bPdfAfterPrinters, at
// the end of the list.
#include <QDialog>
#include <QPageSize>
#include <QString>
#include <QStringList>

class QComboBox;

class CPrinterSetupDlg : public QDialog {
public:
    CPrinterSetupDlg(const QStringList& printers, bool bPdfAfterPrinters, QWidget* pParent = nullptr);

    // Puts sDefault first in printers.
    static QStringList DefaultFirst(QStringList printers, const QString& sDefault);

    void SetPrinterName(const QString& sName);
    QString PrinterName() const;
    void SetPageSize(const QPageSize& size);
    QPageSize PageSize() const;

private:
    QComboBox* m_pPrinter = nullptr;
    QComboBox* m_pPaper = nullptr;
};
