/*
 * Holds one process-wide launcher pointer in an atomic, so swapping and reading it need no lock.
 */
#include "analysis/model/appcontext/IFileLauncher.h"

#include <atomic>

namespace {
std::atomic<IFileLauncher*> s_launcher{nullptr};
} // namespace

IFileLauncher* GetFileLauncher() { return s_launcher.load(); }

IFileLauncher* SetFileLauncher(IFileLauncher* launcher) { return s_launcher.exchange(launcher); }
