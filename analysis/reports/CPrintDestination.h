#pragma once
// Where a print command prints: the seam between the print runs and the printer. The
// first job of a command chooses the printer, through the print dialog or directly;
// every later job of the command prints on that choice. By default the print dialog
// runs on the desktop; with no printer installed, or in an unattended job, the output
// is a PDF file in the data folder's "Prints" folder. Tests install a destination that
// prints into a PDF file of their own.
#include <QString>

class QPrinter;
class QWidget;

// What the print dialog returned besides the printer.
struct CPrintRange {
    bool bSelection = false;
    int nFrom = -1; // a page range From .. To, -1 when none was given
    int nTo = -1;
    bool HasRange() const { return nFrom > 0; }
};

class CPrintDestination {
public:
    virtual ~CPrintDestination() = default;

    // Sets printer up for a command: with bDialog the print dialog on the pages
    // 1 .. nMaxPage, else the default printer. False when the dialog was cancelled.
    virtual bool Choose(QPrinter& printer, bool bDialog, int nMaxPage, CPrintRange* pRange, QWidget* pParent);

    // Output into a PDF file at sPath: A4 (Letter where the locale measures in inches),
    // no unprintable margins, so the page set-up's margins count from the paper's edge.
    static void SetUpPdf(QPrinter& printer, const QString& sPath);
    // A new file name in the data folder's "Prints" folder, named by the time.
    static QString NextPdfPath();
};

// The installed destination, else the default one; never nullptr.
CPrintDestination* GetPrintDestination();
// Installs destination (nullptr: the default) and returns the one installed before.
CPrintDestination* SetPrintDestination(CPrintDestination* destination);
