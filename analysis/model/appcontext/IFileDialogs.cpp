/*
 * Keeps the installed dialogs in an atomic pointer; the caller retains ownership of both old and
 * new.
 */
#include "analysis/model/appcontext/IFileDialogs.h"

#include <atomic>

namespace {
std::atomic<IFileDialogs*> s_dialogs{nullptr};
} // namespace

IFileDialogs* GetFileDialogs() { return s_dialogs.load(); }

IFileDialogs* SetFileDialogs(IFileDialogs* dialogs) { return s_dialogs.exchange(dialogs); }
