#pragma once
// One document for a whole Multiple Print: while the object lives, every view's print
// run prints into its session, the print dialog of the first print chooses the printer
// for all of them, and the pages of every view and project follow one another in one
// PDF file or spool job. The document ends with the object.
#include "analysis/reports/printing/CPrintSession.h"

class CMultiPrintSession {
public:
    CMultiPrintSession();
    ~CMultiPrintSession();
    CMultiPrintSession(const CMultiPrintSession&) = delete;
    CMultiPrintSession& operator=(const CMultiPrintSession&) = delete;

    CPrintSession& Session() { return m_session; }
    // Whether the output failed or was cancelled in its progress window; the rest of
    // the command should stop.
    bool Failed() const { return m_session.Failed() || m_session.Cancelled(); }

private:
    CPrintSession m_session;
    CPrintSession::CScope m_scope;
};
