/*
 * Keeps one registry pointer for the whole program; installing another swaps it atomically and
 * deletes nothing.
 */
#include "analysis/model/document/IViewRegistry.h"

#include <atomic>

namespace {
std::atomic<IViewRegistry*> s_registry{nullptr};
} // namespace

IViewRegistry* GetViewRegistry() { return s_registry.load(); }

IViewRegistry* SetViewRegistry(IViewRegistry* registry) { return s_registry.exchange(registry); }
