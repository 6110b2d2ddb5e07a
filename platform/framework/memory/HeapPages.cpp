/*
 * Raises two limits of the C library's allocator once per process; later calls change nothing.
 */
#include "platform/framework/memory/HeapPages.h"

#include <malloc.h>

namespace {
constexpr int kLargeBlock = 32 * 1024 * 1024;
} // namespace

namespace HeapPages {

void KeepLargeBlocks()
{
    static const bool kept = [] {
        // Setting a threshold also ends glibc's own adjusting of it.
        mallopt(M_MMAP_THRESHOLD, kLargeBlock);
        mallopt(M_TRIM_THRESHOLD, 2 * kLargeBlock);
        return true;
    }();
    (void)kept;
}

} // namespace HeapPages
