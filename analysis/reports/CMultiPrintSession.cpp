/*
 * Ties the scope member to the session member at construction.
 */
#include "analysis/reports/CMultiPrintSession.h"

CMultiPrintSession::CMultiPrintSession() : m_scope(&m_session) {}

CMultiPrintSession::~CMultiPrintSession() = default;
