#include "platform/framework/memory/HeapPages.h"

#include <atomic>
#include <cstdint>

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

namespace {
constexpr int kLargeBlock = 32 * 1024 * 1024;
constexpr int kGrowth = 32 * 1024 * 1024;
constexpr std::uintptr_t kPage = 4096;

std::atomic<bool> g_huge{false};
std::atomic<std::uintptr_t> g_advisedEnd{0};

std::uintptr_t heapEnd() { return reinterpret_cast<std::uintptr_t>(sbrk(0)); }
} // namespace

namespace HeapPages {

void KeepLargeBlocks()
{
    static const bool kept = [] {
        mallopt(M_MMAP_THRESHOLD, kLargeBlock);
        mallopt(M_TRIM_THRESHOLD, 2 * kLargeBlock);
        return true;
    }();
    (void)kept;
}

void UseHugePages()
{
#ifdef MADV_HUGEPAGE
    if (g_huge.exchange(true))
        return;
    KeepLargeBlocks();
    mallopt(M_TOP_PAD, kGrowth);
    g_advisedEnd = heapEnd();
#endif
}

void AdviseGrown()
{
#ifdef MADV_HUGEPAGE
    if (!g_huge.load(std::memory_order_relaxed))
        return;
    // A heap that shrank since counts from its new end: what it grows by again is new.
    const std::uintptr_t end = heapEnd();
    if (end == g_advisedEnd.load(std::memory_order_relaxed))
        return;
    const std::uintptr_t from = g_advisedEnd.exchange(end, std::memory_order_relaxed) & ~(kPage - 1);
    if (end > from)
        madvise(reinterpret_cast<void*>(from), end - from, MADV_HUGEPAGE);
#endif
}

} // namespace HeapPages
