#include "analysis/reports/printing/CPrintSession.h"

#include "platform/framework/prompts/CPromptService.h"

namespace {
CPrintSession* g_current = nullptr;
} // namespace

CPrintSession::CPrintSession()
    : m_pOwnPrinter(std::make_unique<QPrinter>(QPrinter::HighResolution)), m_pPrinter(m_pOwnPrinter.get())
{
}

CPrintSession::CPrintSession(QPrinter* pPrinter) : m_pPrinter(pPrinter), m_bChosen(pPrinter != nullptr)
{
    m_bFailed = pPrinter == nullptr;
}

CPrintSession::~CPrintSession() { End(); }

bool CPrintSession::Prepare(bool bDialog, int nMaxPage, CPrintRange* pRange, QWidget* pParent)
{
    if (m_bFailed)
        return false;
    // A preview's printer is given; its pages are all drawn.
    if (!m_pOwnPrinter)
        return true;
    if (m_bChosen && !bDialog)
        return true;
    // The printer of a started document stays.
    if (m_painter.isActive())
        bDialog = false;
    if (!m_bChosen || bDialog) {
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

QPainter* CPrintSession::BeginPage(QPageLayout::Orientation orientation)
{
    if (m_bFailed || !m_pPrinter)
        return nullptr;
    Printer(orientation);
    if (!m_painter.isActive()) {
        if (!m_painter.begin(m_pPrinter)) {
            m_bFailed = true;
            const QString target = m_pPrinter->outputFileName().isEmpty() ? m_pPrinter->printerName()
                                                                          : m_pPrinter->outputFileName();
            AfxMessageBox(QStringLiteral("The printout could not be started: %1").arg(target), MB_OK | MB_ICONSTOP);
            return nullptr;
        }
    } else if (!m_pPrinter->newPage()) {
        m_bFailed = true;
        AfxMessageBox(QStringLiteral("The printer refused a new page."), MB_OK | MB_ICONSTOP);
        return nullptr;
    }
    ++m_nPages;
    return &m_painter;
}

void CPrintSession::EndRun()
{
    if (m_pOwnPrinter && m_pPrinter->outputFormat() == QPrinter::NativeFormat)
        End();
}

bool CPrintSession::End()
{
    if (m_painter.isActive() && !m_painter.end() && !m_bFailed) {
        m_bFailed = true;
        AfxMessageBox(QStringLiteral("The printout could not be finished."), MB_OK | MB_ICONSTOP);
    }
    return !m_bFailed;
}

CPrintSession* CPrintSession::Current() { return g_current; }

CPrintSession::CScope::CScope(CPrintSession* pSession) : m_pPrevious(g_current) { g_current = pSession; }

CPrintSession::CScope::~CScope() { g_current = m_pPrevious; }
