/*
 * Carries a printed document from the choice of the printer to its finished file or spool job.
 * Prepare has to settle the printer first; BeginPage then starts the document on its first call
 * and a new page on later ones, and End closes it. Nothing here clears m_bFailed or m_bCancelled,
 * so after either no further page begins. An own printer's PDF goes into a memory file, which End
 * copies to its target only if the document is whole.
 */
#include "analysis/reports/printing/CPrintSession.h"

#include <QWidget>

#include <cerrno>
#include <cstring>


#include <sys/mman.h>
#include <unistd.h>

#include "analysis/reports/printing/CPrintProgressDlg.h"
#include "analysis/reports/printing/CQuickDeflate.h"
#include "platform/framework/files/CFileException.h"
#include "platform/framework/files/FileWrite.h"
#include "platform/framework/prompts/CPromptService.h"

namespace {
CPrintSession* g_current = nullptr;

// Whether the size bytes of fd end as a whole PDF document does: a write that failed on
// the way leaves no end marker.
bool wholePdf(int fd, off_t size)
{
    char tail[32] = {};
    const off_t from = std::max<off_t>(0, size - off_t(sizeof tail));
    // Reads the last 32 bytes at most: of 1000 bytes, those from 968 on. A size of 0, or -1 from a
    // failed seek, reads nothing and counts as not whole.
    const ssize_t n = size > 0 ? ::pread(fd, tail, size_t(size - from), from) : 0;
    if (n <= 0)
        return false;
    QByteArray text(tail, int(n));
    return text.trimmed().endsWith("%%EOF");
}
} // namespace

CPrintSession::CPrintSession()
    : m_pOwnPrinter(std::make_unique<QPrinter>(QPrinter::HighResolution)), m_pPrinter(m_pOwnPrinter.get())
{
}

// m_pOwnPrinter stays empty, by which the other methods know a printer that was handed in. It
// counts as chosen, and a null one fails the session from the start.
CPrintSession::CPrintSession(QPrinter* pPrinter) : m_pPrinter(pPrinter), m_bChosen(pPrinter != nullptr)
{
    m_bFailed = pPrinter == nullptr;
}

CPrintSession::~CPrintSession()
{
    // The painter has to end while its printer still exists; after an earlier End this does little
    // more than return.
    End();
    delete m_pProgress.data();
}

bool CPrintSession::Prepare(bool bDialog, int nMaxPage, CPrintRange* pRange, QWidget* pParent)
{
    if (m_bFailed || m_bCancelled)
        return false;
    if (pParent)
        m_pParent = pParent;
    // A preview's printer is given; its pages are all drawn.
    if (!m_pOwnPrinter)
        return true;
    if (m_bChosen && !bDialog)
        return true;
    // The printer of a started document stays.
    if (m_painter.isActive())
        bDialog = false;
    if (!m_bChosen || bDialog) {
        // Called for the first job even without a dialog. If that is refused, m_bChosen stays
        // false and the next Prepare chooses again.
        if (!GetPrintDestination()->Choose(*m_pPrinter, bDialog, nMaxPage, pRange, pParent))
            return false;
        m_bChosen = true;
    }
    return true;
}

QPrinter* CPrintSession::Printer(QPageLayout::Orientation orientation)
{
    if (m_pPrinter && m_pPrinter->pageLayout().orientation() != orientation)
        m_pPrinter->setPageOrientation(orientation);
    return m_pPrinter;
}

void CPrintSession::fail(const QString& sMessage)
{
    m_bFailed = true;
    // The progress window is modal for the application, so it goes before the message comes up.
    if (m_pProgress)
        m_pProgress->hide();
    AfxMessageBox(sMessage, MB_OK | MB_ICONSTOP);
}

bool CPrintSession::beginDocument()
{
    const QString file = m_pPrinter->outputFileName();
    // Our own printer's PDF file is made in memory and put in place at the end: a disk
    // that fills up on the way would otherwise leave a cut file in its place, unreported.
    if (m_pOwnPrinter && m_pPrinter->outputFormat() == QPrinter::PdfFormat && !file.isEmpty()) {
        m_nAside = ::memfd_create("vantora-print", MFD_CLOEXEC);
        if (m_nAside < 0) {
            // Saved at once, as the calls that build the message may change errno.
            const int err = errno;
            fail(QStringLiteral("The printout could not be started: %1 (%2)")
                     .arg(file, QString::fromLocal8Bit(std::strerror(err))));
            return false;
        }
        // From here on a filled m_sTarget marks a document written aside; progress and End go by
        // it.
        m_sTarget = file;
        // The printer opens the memory file by this path, so m_nAside must stay open until the
        // copy is made.
        m_pPrinter->setOutputFileName(QStringLiteral("/proc/self/fd/%1").arg(m_nAside));
    }
    if (m_painter.begin(m_pPrinter))
        return true;
    const QString target = file.isEmpty() ? m_pPrinter->printerName() : file;
    closeAside();
    fail(QStringLiteral("The printout could not be started: %1").arg(target));
    return false;
}

bool CPrintSession::progress(int nPage)
{
    // A preview draws its pages itself; a job prints without a window.
    if (!m_pOwnPrinter || CPrintDestination::Unattended())
        return true;
    if (!m_pProgress) {
        m_pProgress = new CPrintProgressDlg(m_pParent ? m_pParent->window() : nullptr);
        m_pProgress->setAttribute(Qt::WA_DeleteOnClose, false);
    }
    const QString target = m_sTarget.isEmpty() ? m_pPrinter->printerName() : m_sTarget;
    m_pProgress->SetDocument(m_sDocument, target);
    if (m_pProgress->Page(nPage))
        m_bCancelled = true;
    return !m_bCancelled;
}

QPainter* CPrintSession::BeginPage(QPageLayout::Orientation orientation)
{
    if (m_bFailed || m_bCancelled || !m_pPrinter)
        return nullptr;
    Printer(orientation);
    if (!m_painter.isActive()) {
        if (!beginDocument())
            return nullptr;
        // Comes after beginDocument, which sets the target the window shows. On a cancel the
        // painter stays active and End closes it.
        if (!progress(m_nPages + 1))
            return nullptr;
    } else {
        // Asked before newPage, so that a cancel does not leave an empty page begun.
        if (!progress(m_nPages + 1))
            return nullptr;
        bool bNewPage = false;
        {
            const CQuickDeflate quick;
            bNewPage = m_pPrinter->newPage();
        }
        if (!bNewPage) {
            fail(QStringLiteral("The printer refused a new page."));
            return nullptr;
        }
    }
    // Counts across the jobs of the session: after a first job of 3 pages, the next job's first
    // page is shown as 4.
    ++m_nPages;
    return &m_painter;
}

void CPrintSession::EndRun()
{
    // A native printer gets a document of its own for each run; a PDF stays open and gathers the
    // following runs until End.
    if (m_pOwnPrinter && m_pPrinter->outputFormat() == QPrinter::NativeFormat)
        End();
}

bool CPrintSession::End()
{
    if (m_pProgress)
        m_pProgress->hide();
    if (!m_painter.isActive())
        return !m_bFailed;
    // A cancelled spool job is withdrawn where the printer allows it.
    if (m_bCancelled && m_sTarget.isEmpty())
        m_pPrinter->abort();
    bool bEnded = false;
    {
        const CQuickDeflate quick;
        bEnded = m_painter.end();
    }
    if (!bEnded && !m_bFailed && !m_bCancelled)
        fail(QStringLiteral("The printout could not be finished."));
    if (!m_sTarget.isEmpty()) {
        // Gives the printer its real file name back, from which beginDocument takes the target of
        // a later document. After a failure or cancel the target is left untouched.
        m_pPrinter->setOutputFileName(m_sTarget);
        if (!m_bFailed && !m_bCancelled)
            putInPlace();
        closeAside();
    }
    return !m_bFailed;
}

void CPrintSession::putInPlace()
{
    const off_t size = ::lseek(m_nAside, 0, SEEK_END);
    if (!wholePdf(m_nAside, size)) {
        fail(QStringLiteral("The printout could not be made in full; %1 was not written.").arg(m_sTarget));
        return;
    }
    try {
        FileWrite::ReplaceWith(m_sTarget, [&](int fd) {
            char buffer[1 << 16];
            for (off_t at = 0; at < size;) {
                const ssize_t n = ::pread(m_nAside, buffer, sizeof buffer, at);
                // An early end of the data counts as an input error; without this the loop would
                // not advance. For 150000 bytes it runs three times, with up to 65536 bytes each.
                if (n <= 0)
                    return n < 0 ? errno : EIO;
                if (const int err = FileWrite::WriteAll(fd, buffer, n))
                    return err;
                at += n;
            }
            return 0;
        });
    } catch (const CFileException& e) {
        fail(QStringLiteral("The printout could not be saved.\n%1").arg(e.GetErrorMessage()));
    }
}

void CPrintSession::closeAside()
{
    // Closing the last descriptor frees the memory file, so this must follow putInPlace; the -1
    // makes a repeated call harmless.
    if (m_nAside >= 0)
        ::close(m_nAside);
    m_nAside = -1;
    m_sTarget.clear();
}

CPrintSession* CPrintSession::Current() { return g_current; }

// Scopes nest: each restores the session that was current before it, so they have to end in the
// reverse order of their making.
CPrintSession::CScope::CScope(CPrintSession* pSession) : m_pPrevious(g_current) { g_current = pSession; }

CPrintSession::CScope::~CScope() { g_current = m_pPrevious; }
