/*
 * Keeps the installed context in one atomic pointer, swapped in a single step, without owning it.
 */
#include "analysis/model/appcontext/IAppContext.h"

#include <atomic>

namespace {
std::atomic<IAppContext*> s_context{nullptr};
} // namespace

IAppContext* GetAppContext() { return s_context.load(); }

IAppContext* SetAppContext(IAppContext* context) { return s_context.exchange(context); }
