/*
 * Holds one frame pointer for the whole program, without owning what it points to.
 */
#include "analysis/reports/IMainFrame.h"

#include <atomic>

namespace {
std::atomic<IMainFrame*> s_frame{nullptr};
} // namespace

IMainFrame* GetMainFrame() { return s_frame.load(); }

IMainFrame* SetMainFrame(IMainFrame* frame) { return s_frame.exchange(frame); }
