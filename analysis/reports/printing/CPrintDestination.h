#pragma once
// Where a print command prints: the seam between the print runs and the printer. The
// first job of a command chooses the printer, through the print dialog or directly;
// every later job of the command prints on that choice. By default the print dialog
// runs on the desktop; with no printer installed, or in an unattended job, the output
// is a PDF file in the data folder's "Prints" folder. The printer and paper chosen in
// File > Print Setup or in a confirmed print dialog are the program's printer choice,
// where every later print command starts. A print preview shows the pages in the
// preview window. Tests install a destination that prints into a PDF file of their own.
#include <QPageSize>
#include <QPrinter>
#include <QString>

#include <functional>

class QDialog;
class QWidget;

// What the print dialog returned besides the printer.
struct CPrintRange {
    bool bSelection = false;
    int nFrom = -1; // a page range From .. To, -1 when none was given
    int nTo = -1;
    bool HasRange() const { return nFrom > 0; }
};

// The printer and paper the user chose last; nothing chosen means the default printer
// and the locale's paper.
struct CPrinterChoice {
    bool bChosen = false;
    QString sPrinterName; // "" for the PDF output
    QPageSize pageSize;
    QPrinter::ColorMode colorMode = QPrinter::Color;
    QPrinter::DuplexMode duplex = QPrinter::DuplexNone;

    // printer set to the choice (a printer that no longer exists is left as it is).
    void ApplyTo(QPrinter& printer) const;
    // The choice of a printer that a dialog set up.
    static CPrinterChoice Of(const QPrinter& printer);
};

class CPrintDestination {
public:
    virtual ~CPrintDestination() = default;

    // Sets printer up for a command: with bDialog the print dialog on the pages
    // 1 .. nMaxPage, else the program's printer choice. False when the dialog was
    // cancelled.
    virtual bool Choose(QPrinter& printer, bool bDialog, int nMaxPage, CPrintRange* pRange, QWidget* pParent);

    // File > Print Setup: the printer dialog on the program's printer choice, which OK
    // changes; nothing in an unattended job. True on OK.
    virtual bool Setup(QWidget* pParent);

    // Shows the pages that paint draws on the printer it is given in the preview
    // window; nothing in an unattended job.
    virtual void Preview(const std::function<void(QPrinter*)>& paint, QWidget* pParent);

    // Output into a PDF file at sPath: A4 (Letter where the locale measures in inches)
    // unless another paper was chosen, with the printable area of a common office
    // printer (kPdfMargin on every side), so that a PDF prints on paper as it prints on
    // a printer: the header and footer stand inside it, the page set-up's margins count
    // from its edge.
    static void SetUpPdf(QPrinter& printer, const QString& sPath);
    static constexpr double kPdfMargin = 5.0; // mm
    // Gives printer's page (a PDF file's, or the preview's without a printer) that area.
    static void SetPdfMargins(QPrinter& printer);
    // A new file name in the data folder's "Prints" folder, named by the time.
    static QString NextPdfPath();

    // The program's printer choice.
    static CPrinterChoice& Choice();

    // Whether nobody can answer a dialog: an unattended job, or no desktop.
    static bool Unattended();

protected:
    // Runs a modal dialog; tests replace it.
    virtual int ExecDialog(QDialog& dialog);
};

// The installed destination, else the default one; never nullptr.
CPrintDestination* GetPrintDestination();
// Installs destination (nullptr: the default) and returns the one installed before.
CPrintDestination* SetPrintDestination(CPrintDestination* destination);
