/*
 * Builds the session first, then the scope on it; destruction runs backwards.
 */
#include "analysis/reports/printing/CMultiPrintSession.h"

CMultiPrintSession::CMultiPrintSession() : m_scope(&m_session) {}

CMultiPrintSession::~CMultiPrintSession() = default;
