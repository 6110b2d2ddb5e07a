#pragma once
// The print run of one Print command of a view that prints a grid: one print job for
// the whole grid, or (a chunked view) one job per column chunk followed by the legend
// page when the page set-up asks for it. Every job is prepared (the print dialog for
// the run's first job, later jobs directly on the printer it chose), counts its pages
// and draws each: the header and footer of the view's page set-up record, then the
// grid's page. The drawing of a page is a function of the painter and the page number,
// so that a print preview draws what printing draws. Subclasses say what is printed.
#include <QList>
#include <QPageLayout>
#include <QString>

#include "analysis/model/appcontext/CPageSetup.h"
#include "analysis/reports/printing/CPrintChunks.h"
#include "analysis/reports/printing/CPrintDestination.h"
#include "analysis/reports/printing/CPrintHeader.h"

class CPrintSession;
class CUGCtrl;
class QPaintDevice;
class QPainter;
class QWidget;

class CPrintRun {
public:
    // grid: the table printed; nRecord: the page set-up record; nWeight: the header
    // font's weight; sWindowTitle: the caption of the view's frame (&T); pParent: the
    // print dialog's parent.
    CPrintRun(CUGCtrl& grid, int nRecord, QPageLayout::Orientation orientation, int nWeight,
              const QString& sWindowTitle, QWidget* pParent);
    virtual ~CPrintRun();

    // Runs on the session of the command under way, else on one of its own that ends
    // (and writes its document) when the run ends.
    void RunCommand();
    // Runs on a given session.
    void Run(CPrintSession& session);
    // The print preview: the pages the run prints, drawn in the preview window.
    void RunPreview();

    // The table printed.
    CUGCtrl& Grid() { return m_grid; }

    // The current job's pages on device, and the drawing of one of them.
    int JobPageCount(QPaintDevice* device);
    void DrawPage(QPainter* dc, int nPage);

    // Kept by the view from one run to the next.
    bool m_bShowPrintDlg = true;
    bool m_bPrintConfirmed = true;
    int m_nPages = 0;

    // State of a run.
    bool m_bFirstChunk = true;
    bool m_bLegendJob = false;
    bool m_bContinue = true;
    bool m_bAllChunks = true;
    int m_nStartCol = 0;
    int m_nEndCol = 0;
    int m_nFromChunk = -1;
    int m_nToChunk = -1;

protected:
    // The chunks of a chunked view (called once per run).
    virtual QList<CPrintChunk> Chunks() const { return {}; }
    // The last row printed: the grid's last row unless a subclass says otherwise.
    virtual long LastPrintedRow() const;
    // The legend page's control, nullptr for none, and its text.
    virtual CUGCtrl* LegendGrid() { return nullptr; }
    virtual QString LegendText() const { return QString(); }
    // Around the job of the chunk m_nStartCol .. m_nEndCol.
    virtual void BeginChunk() {}
    virtual void EndChunk() {}
    // The framework's steps of a job, and around each page.
    virtual void OnBeginPrinting() {}
    virtual void OnBeforePage() {}
    virtual void OnAfterPage() {}
    virtual void OnEndPrinting() {}

    CUGCtrl& m_grid;
    bool m_bChunked = false;

private:
    bool PrintJob();
    bool OnPreparePrinting(CPrintRange* pRange);
    CUGCtrl* JobGrid();

    const int m_nRecord;
    const QPageLayout::Orientation m_orientation;
    const int m_nWeight;
    const QString m_sWindowTitle;
    QWidget* const m_pParent;
    CPrintSession* m_pSession = nullptr;
    CPageSetup m_record;
    CPrintHeader::Codes m_codes;
    QList<CPrintChunk> m_chunks;
};
