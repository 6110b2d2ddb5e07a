/*
 * Keeps the installed buffer in an atomic pointer; replacing it deletes nothing.
 */
#include "analysis/tables/ICopyBuffer.h"

#include <atomic>

namespace {
std::atomic<ICopyBuffer*> s_buffer{nullptr};
} // namespace

ICopyBuffer* GetCopyBuffer() { return s_buffer.load(); }

ICopyBuffer* SetCopyBuffer(ICopyBuffer* buffer) { return s_buffer.exchange(buffer); }
