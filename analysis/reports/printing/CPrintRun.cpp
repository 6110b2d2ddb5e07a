/*
 * Drives a print from the command down to the drawn page. RunCommand and RunPreview pick the
 * session, Run resets the state and goes through the chunks and the legend, and PrintJob prepares,
 * counts and draws one job. Subclasses' hooks are called around chunks, jobs and pages; they read
 * the shared column range and flags, which therefore have to be set before the job starts.
 */
#include "analysis/reports/printing/CPrintRun.h"

#include <algorithm>

#include "analysis/reports/printing/CPageSetupStore.h"
#include "analysis/reports/printing/CPrintLegend.h"
#include "analysis/reports/printing/CPrintSession.h"
#include "platform/grid/CUGCtrl.h"

CPrintRun::CPrintRun(CUGCtrl& grid, int nRecord, QPageLayout::Orientation orientation, int nWeight,
                     const QString& sWindowTitle, QWidget* pParent)
    : m_grid(grid), m_nRecord(nRecord), m_orientation(orientation), m_nWeight(nWeight), m_sWindowTitle(sWindowTitle),
      m_pParent(pParent)
{
}

CPrintRun::~CPrintRun() = default;

long CPrintRun::LastPrintedRow() const { return m_grid.GetNumberRows() - 1; }

void CPrintRun::RunCommand()
{
    // The current session may take further runs after this one, so it only gets EndRun; a session
    // made here is ended here.
    if (CPrintSession* current = CPrintSession::Current()) {
        Run(*current);
        current->EndRun();
        return;
    }
    CPrintSession own;
    Run(own);
    own.End();
}

void CPrintRun::RunPreview()
{
    GetPrintDestination()->Preview(
        [this](QPrinter* printer) {
            CPrintSession session(printer);
            Run(session);
            session.End();
        },
        m_pParent);
}

void CPrintRun::Run(CPrintSession& session)
{
    // Borrowed for the length of this call; both ways out clear it again.
    m_pSession = &session;
    session.SetDocumentName(m_sWindowTitle);
    m_record = CPageSetupStore::Get(m_nRecord);
    m_codes = CPrintHeader::CurrentCodes(m_sWindowTitle);
    m_bLegendJob = false;
    m_bFirstChunk = true;
    m_bContinue = true;
    m_bAllChunks = true;
    m_nStartCol = m_nEndCol = 0;
    m_nFromChunk = m_nToChunk = -1;

    if (!m_bChunked) {
        m_nEndCol = m_grid.GetNumberCols() - 1;
        PrintJob();
        m_pSession = nullptr;
        return;
    }

    m_chunks = Chunks();
    // A refused preparation or a page that could not begin clears m_bContinue, which ends the
    // chunks and also keeps the legend from printing.
    for (qsizetype i = 0; i < m_chunks.size() && m_bContinue; ++i) {
        const int k = int(i) + 1;
        m_nStartCol = m_chunks[i].nStartCol;
        m_nEndCol = m_chunks[i].nEndCol;
        // BeginChunk and EndChunk also surround a chunk that the range skips, so they must pair up
        // without a job between them.
        BeginChunk();
        // Chunk 1 always starts: its preparation shows the dialog.
        if (k == 1 || m_bAllChunks || (k >= m_nFromChunk && k <= m_nToChunk))
            PrintJob();
        m_bFirstChunk = false;
        EndChunk();
    }
    if (m_record.m_bPrintLegend && m_bContinue && LegendGrid()) {
        m_bLegendJob = true;
        CPrintLegend::Prepare(*LegendGrid(), LegendText());
        PrintJob();
        m_bLegendJob = false;
    }
    m_pSession = nullptr;
}

CUGCtrl* CPrintRun::JobGrid() { return m_bLegendJob ? LegendGrid() : &m_grid; }

int CPrintRun::JobPageCount(QPaintDevice* device)
{
    if (m_bLegendJob)
        return LegendGrid() ? LegendGrid()->PrintInit(device, 0, 0, 0, 0) : 0;
    return m_grid.PrintInit(device, m_nStartCol, 0, m_nEndCol, LastPrintedRow());
}

// Only a page number reaches the grid here, so JobPageCount must have given the same grid its
// range beforehand.
void CPrintRun::DrawPage(QPainter* dc, int nPage)
{
    CPrintHeader::Draw(dc, m_record, m_nWeight, m_codes);
    if (CUGCtrl* grid = JobGrid())
        grid->PrintPage(dc, nPage);
}

// False means either a refusal or a skipped chunk 1, and m_bContinue tells them apart. With the
// range 2 to 3 of four chunks, chunk 1 returns false but leaves m_bContinue true; Run then prints
// 2 and 3 and passes over 4.
bool CPrintRun::OnPreparePrinting(CPrintRange* pRange)
{
    const bool firstJob = m_bFirstChunk && !m_bLegendJob;
    const bool dialog = m_bShowPrintDlg && (!m_bChunked || firstJob);
    // The dialog's page numbers count the chunks of a chunked view, else the job's pages,
    // counted now: the count kept from the previous print (none before the first) would
    // let the dialog offer pages the job lacks and refuse pages it has.
    const int maxPage = m_bChunked ? int(m_chunks.size()) : JobPageCount(m_pSession->Printer(m_orientation));
    const bool ok = m_pSession->Prepare(dialog, std::max(1, maxPage), pRange, m_pParent);
    m_bPrintConfirmed = ok;
    if (!m_bChunked)
        return ok;
    m_bContinue = ok;
    if (firstJob) {
        m_nFromChunk = pRange->HasRange() ? pRange->nFrom : -1;
        m_nToChunk = pRange->HasRange() ? pRange->nTo : -1;
        m_bAllChunks = !pRange->bSelection && !pRange->HasRange();
        // A range from chunk 2 on skips chunk 1 and goes on.
        if (ok && m_nFromChunk >= 2)
            return false;
    }
    return ok;
}

bool CPrintRun::PrintJob()
{
    CPrintRange range;
    if (!OnPreparePrinting(&range))
        return false;
    OnBeginPrinting();
    // Counted after OnBeginPrinting, because that hook may change sizes or print options the page
    // count depends on.
    const int count = JobPageCount(m_pSession->Printer(m_orientation));
    m_nPages = count;
    int first = 1;
    int last = count;
    // A single job prints the pages typed in its dialog; a chunk prints all of its pages.
    if (!m_bChunked && range.HasRange()) {
        // Pages 2 to 9 of a job of 4 become 2 to 4; a range that begins past the end draws
        // nothing.
        first = std::max(1, range.nFrom);
        last = std::min(count, range.nTo);
    }
    for (int page = first; page <= last; ++page) {
        QPainter* dc = m_pSession->BeginPage(m_orientation);
        // The session has failed or was cancelled. The loop is left rather than the method, so
        // that OnEndPrinting still undoes what OnBeginPrinting did.
        if (!dc) {
            m_bContinue = false;
            break;
        }
        OnBeforePage();
        DrawPage(dc, page);
        OnAfterPage();
    }
    OnEndPrinting();
    return true;
}
