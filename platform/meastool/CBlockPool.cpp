#include "platform/meastool/CBlockPool.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstdint>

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

} // namespace

CBlockPool::CBlockPool(std::size_t size)
    : m_slot(roundUp(size < sizeof(void*) ? sizeof(void*) : size, kSlotAlign)),
      m_capacity((kBlockSize - roundUp(sizeof(Block), kSlotAlign)) / m_slot)
{
}

CBlockPool::~CBlockPool()
{
    // Blocks in use are their objects' owners' to free; the empty ones go.
    while (m_empty) {
        Block* next = m_empty->next;
        munmap(m_empty, kBlockSize);
        m_empty = next;
    }
}

std::size_t CBlockPool::BlocksInUse() const
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    return m_inUse;
}

std::size_t CBlockPool::EmptyBlocks() const
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    return m_emptyCount;
}

CBlockPool::Block* CBlockPool::newBlock()
{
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
    return new (block) Block;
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
        Block* b = m_empty;
        if (b) {
            m_empty = b->next;
            --m_emptyCount;
        } else {
            b = newBlock();
        }
        ++m_inUse;
        link(b);
    }
    Block* b = m_open;
    void* p;
    if (b->free) {
        p = b->free;
        b->free = *static_cast<void**>(p);
    } else {
        p = reinterpret_cast<char*>(b) + roundUp(sizeof(Block), kSlotAlign) + b->carved * m_slot;
        ++b->carved;
    }
    ++b->live;
    if (!b->free && b->carved == m_capacity)
        unlink(b);
    return p;
}

void CBlockPool::Free(void* p)
{
    if (!p)
        return;
    const std::lock_guard<std::mutex> lock(m_mutex);
    auto* b = reinterpret_cast<Block*>(reinterpret_cast<std::uintptr_t>(p) & ~(kBlockSize - 1));
    *static_cast<void**>(p) = b->free;
    b->free = p;
    --b->live;
    if (b->live == 0) {
        if (b->open)
            unlink(b);
        --m_inUse;
        // Kept with its pages for the next list, or given back.
        b->free = nullptr;
        b->carved = 0;
        b->next = m_empty;
        m_empty = b;
        ++m_emptyCount;
        while (m_emptyCount > std::max(m_inUse, kKeptBlocks)) {
            Block* gone = m_empty;
            m_empty = gone->next;
            --m_emptyCount;
            gone->~Block();
            munmap(gone, kBlockSize);
        }
        return;
    }
    if (!b->open)
        link(b);
}
