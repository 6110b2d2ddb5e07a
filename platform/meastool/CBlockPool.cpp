#include "platform/meastool/CBlockPool.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstdint>


// Under AddressSanitizer the slots that are not given out are poisoned, so that a read or
// write of a freed object, or past the end of one, is reported as it is for the heap.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VT_BLOCK_POOL_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) && !defined(VT_BLOCK_POOL_ASAN)
#define VT_BLOCK_POOL_ASAN 1
#endif
#ifdef VT_BLOCK_POOL_ASAN
#include <sanitizer/asan_interface.h>
#endif

struct CBlockPool::Block {
    Block* prev = nullptr;
    Block* next = nullptr;
    bool open = false;
    std::size_t live = 0;   // objects given out
    std::size_t carved = 0; // slots given out at least once, from the start
    void* free = nullptr;   // freed slots, each holding the next
};

namespace {

constexpr std::size_t roundUp(std::size_t n, std::size_t to) { return (n + to - 1) / to * to; }

void poisonPoolBytes([[maybe_unused]] void* p, [[maybe_unused]] std::size_t n)
{
#ifdef VT_BLOCK_POOL_ASAN
    ASAN_POISON_MEMORY_REGION(p, n);
#endif
}

void unpoisonPoolBytes([[maybe_unused]] void* p, [[maybe_unused]] std::size_t n)
{
#ifdef VT_BLOCK_POOL_ASAN
    ASAN_UNPOISON_MEMORY_REGION(p, n);
#endif
}

std::mutex& poolsMutex()
{
    static std::mutex* m = new std::mutex;
    return *m;
}

std::vector<CBlockPool*>& pools()
{
    static auto* all = new std::vector<CBlockPool*>;
    return *all;
}

} // namespace

CBlockPool::CBlockPool(std::size_t size)
    : m_size(size),
      m_slot(roundUp(size < sizeof(void*) ? sizeof(void*) : size, kSlotAlign)),
      m_capacity((kBlockSize - roundUp(sizeof(Block), kSlotAlign)) / m_slot)
{
}

CBlockPool::~CBlockPool()
{
    // Blocks in use are their objects' owners' to free; the empty ones go.
    for (Block* b : m_empty)
        unmapBlock(b);
}

CBlockPool* CBlockPool::enrol(CBlockPool* pool)
{
    const std::lock_guard<std::mutex> lock(poolsMutex());
    pools().push_back(pool);
    return pool;
}

void CBlockPool::TrimAll()
{
    const std::lock_guard<std::mutex> lock(poolsMutex());
    for (CBlockPool* pool : pools())
        pool->Trim();
}

void CBlockPool::Trim()
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    for (Block* b : m_empty)
        unmapBlock(b);
    m_empty.clear();
    m_givenBack = 0;
}

std::size_t CBlockPool::BlocksInUse() const
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    return m_inUse;
}

std::size_t CBlockPool::EmptyBlocks() const
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    return m_empty.size();
}

std::size_t CBlockPool::GivenBack() const
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    return m_givenBack;
}

CBlockPool::Block* CBlockPool::newBlock()
{
    // Free never allocates: the list of empty blocks has room for all.
    m_empty.reserve(m_inUse + m_empty.size() + 1);
    // Twice the size, then the unaligned ends go: a block starts on a 2 MB boundary, as
    // a huge page must.
    void* raw = mmap(nullptr, 2 * kBlockSize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (raw == MAP_FAILED)
        throw std::bad_alloc();
    const auto start = reinterpret_cast<std::uintptr_t>(raw);
    const std::uintptr_t aligned = roundUp(start, kBlockSize);
    if (aligned > start)
        munmap(raw, aligned - start);
    const std::uintptr_t end = aligned + kBlockSize;
    if (start + 2 * kBlockSize > end)
        munmap(reinterpret_cast<void*>(end), start + 2 * kBlockSize - end);
    void* block = reinterpret_cast<void*>(aligned);
#ifdef MADV_HUGEPAGE
    madvise(block, kBlockSize, MADV_HUGEPAGE);
#endif
    const std::size_t head = roundUp(sizeof(Block), kSlotAlign);
    unpoisonPoolBytes(block, head);
    poisonPoolBytes(static_cast<char*>(block) + head, kBlockSize - head);
    return new (block) Block;
}

void CBlockPool::unmapBlock(Block* b)
{
    // Memory mapped at this address later starts unpoisoned.
    unpoisonPoolBytes(b, kBlockSize);
    munmap(b, kBlockSize);
}

void CBlockPool::link(Block* b)
{
    b->prev = nullptr;
    b->next = m_open;
    if (m_open)
        m_open->prev = b;
    m_open = b;
    b->open = true;
}

void CBlockPool::unlink(Block* b)
{
    if (b->prev)
        b->prev->next = b->next;
    else
        m_open = b->next;
    if (b->next)
        b->next->prev = b->prev;
    b->prev = b->next = nullptr;
    b->open = false;
}

void* CBlockPool::Allocate()
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_open) {
        Block* b;
        if (m_empty.empty()) {
            b = newBlock();
        } else {
            // Kept ones first; its head is made again, its pages may have gone.
            b = new (m_empty.front()) Block;
            if (m_givenBack == m_empty.size())
                --m_givenBack;
            m_empty.erase(m_empty.begin());
        }
        ++m_inUse;
        link(b);
    }
    Block* b = m_open;
    void* p;
    if (b->free) {
        p = b->free;
        unpoisonPoolBytes(p, sizeof(void*));
        b->free = *static_cast<void**>(p);
    } else {
        p = reinterpret_cast<char*>(b) + roundUp(sizeof(Block), kSlotAlign) + b->carved * m_slot;
        ++b->carved;
    }
    ++b->live;
    if (!b->free && b->carved == m_capacity)
        unlink(b);
    unpoisonPoolBytes(p, std::max(m_size, sizeof(void*)));
    return p;
}

void CBlockPool::Free(void* p)
{
    if (!p)
        return;
    const std::lock_guard<std::mutex> lock(m_mutex);
    auto* b = reinterpret_cast<Block*>(reinterpret_cast<std::uintptr_t>(p) & ~(kBlockSize - 1));
    *static_cast<void**>(p) = b->free;
    poisonPoolBytes(p, m_slot);
    b->free = p;
    --b->live;
    if (b->live == 0) {
        if (b->open)
            unlink(b);
        --m_inUse;
        b->~Block();
        m_empty.push_back(b);
        // Beyond those kept, the system may take its pages; until it does, they serve
        // the next list without new page faults.
        if (m_empty.size() > std::max(m_inUse, kKeptBlocks)) {
#ifdef MADV_FREE
            madvise(b, kBlockSize, MADV_FREE);
#endif
            ++m_givenBack;
        }
        return;
    }
    if (!b->open)
        link(b);
}
