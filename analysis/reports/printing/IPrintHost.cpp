/*
 * Keeps the installed print host as a plain pointer, never deleted here, and answers with a
 * built-in default while none is set.
 */
#include "analysis/reports/printing/IPrintHost.h"

#include "analysis/reports/printing/CPrintHostDefault.h"

namespace {
IPrintHost* g_host = nullptr;
} // namespace

IPrintHost* GetPrintHost()
{
    static CPrintHostDefault fallback;
    return g_host ? g_host : &fallback;
}

IPrintHost* SetPrintHost(IPrintHost* host)
{
    IPrintHost* previous = g_host;
    g_host = host;
    return previous;
}
