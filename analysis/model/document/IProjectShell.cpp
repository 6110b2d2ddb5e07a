/*
 * Keeps one shell pointer for the whole program, swapped atomically and never deleted here.
 */
#include "analysis/model/document/IProjectShell.h"

#include <atomic>

namespace {
std::atomic<IProjectShell*> s_shell{nullptr};
} // namespace

IProjectShell* GetProjectShell() { return s_shell.load(); }

IProjectShell* SetProjectShell(IProjectShell* shell) { return s_shell.exchange(shell); }
