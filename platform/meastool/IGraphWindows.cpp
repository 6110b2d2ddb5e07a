/*
 * Keeps the installed graph windows in one atomic pointer, without owning them.
 */
#include "platform/meastool/IGraphWindows.h"

#include <atomic>

namespace {
std::atomic<IGraphWindows*> s_windows{nullptr};
} // namespace

IGraphWindows* GetGraphWindows() { return s_windows.load(); }

IGraphWindows* SetGraphWindows(IGraphWindows* windows) { return s_windows.exchange(windows); }
