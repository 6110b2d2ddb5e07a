#pragma once
// The printer and the painter of one print command: every job of the command, every
// view of a Multiple Print included, adds its pages to the one document, so a command
// writes one PDF file; on a real printer each view's print run is a spool job of its
// own. The first preparation chooses the printer through the installed destination;
// later ones print on that choice. Pages may change orientation from one to the next.
// A failed start of the output is reported once and ends the command.
//
// A PDF file is made in memory and put in place whole when the document ends, as every
// other file is written: a print that fails or is cancelled leaves the file that was
// there before, and a failure is reported with the file's name and its cause. In the
// window a progress window shows the page being printed and offers Cancel, which stops
// the command; a job prints without it.
#include <QPageLayout>
#include <QPainter>
#include <QPointer>
#include <QPrinter>
#include <QString>

#include <memory>

#include "analysis/reports/printing/CPrintDestination.h"

class CPrintProgressDlg;
class QWidget;

class CPrintSession {
public:
    // A session on its own printer.
    CPrintSession();
    // A session on a printer that is set up already (a print preview's): no dialog.
    explicit CPrintSession(QPrinter* pPrinter);
    // Ends the document.
    ~CPrintSession();
    CPrintSession(const CPrintSession&) = delete;
    CPrintSession& operator=(const CPrintSession&) = delete;

    // Prepares a job: the first call, or any call with bDialog, asks the destination
    // (the print dialog on the pages 1 .. nMaxPage with bDialog); later calls without
    // it take the choice made. False when the dialog was cancelled or the session failed.
    bool Prepare(bool bDialog, int nMaxPage, CPrintRange* pRange, QWidget* pParent);

    // The printer with the orientation of the next page; its size is that page's.
    QPrinter* Printer(QPageLayout::Orientation orientation);
    // Starts the next page in that orientation and returns the painter on it; nullptr
    // after a failure (reported with a message box).
    QPainter* BeginPage(QPageLayout::Orientation orientation);

    // After a view's print run: a real printer's job is ended, so that the next run
    // spools as a job of its own; a PDF file goes on.
    void EndRun();
    // Ends the document (a PDF file is put in place unless the session failed or was
    // cancelled); false when the session failed.
    bool End();
    bool Failed() const { return m_bFailed; }
    // Cancel of the progress window was pressed: no further page is printed.
    bool Cancelled() const { return m_bCancelled; }
    // The caption of the view printed next, for the progress window.
    void SetDocumentName(const QString& sName) { m_sDocument = sName; }
    int GetPageCount() const { return m_nPages; }
    bool IsChosen() const { return m_bChosen; }

    // The session of the command under way, for the views' print runs; nullptr when
    // each print command makes its own.
    static CPrintSession* Current();
    // Makes a session the current one for its lifetime.
    class CScope {
    public:
        explicit CScope(CPrintSession* pSession);
        ~CScope();
        CScope(const CScope&) = delete;
        CScope& operator=(const CScope&) = delete;

    private:
        CPrintSession* m_pPrevious;
    };

private:
    bool beginDocument();
    // The progress window before page nPage; false once Cancel was pressed.
    bool progress(int nPage);
    void fail(const QString& sMessage);
    // The PDF made aside into m_sTarget; a failure is reported.
    void putInPlace();
    void closeAside();

    std::unique_ptr<QPrinter> m_pOwnPrinter;
    QPrinter* m_pPrinter = nullptr;
    QPainter m_painter;
    bool m_bChosen = false;
    bool m_bFailed = false;
    bool m_bCancelled = false;
    int m_nPages = 0;
    QPointer<QWidget> m_pParent; // the print dialog's, which the progress window's lies over
    QString m_sDocument;
    QString m_sTarget; // the PDF file the document goes to, while it is made aside
    int m_nAside = -1; // the file in memory that holds it meanwhile
    QPointer<CPrintProgressDlg> m_pProgress;
};
