#pragma once
// Memory for many objects of one size, as the data sets of a long list: taken from
// blocks of 2 MB that the system may back with huge pages, so that first touching the
// memory of a large list costs a fraction of what it costs in small pages. A block whose
// objects are all freed stays with the pool for the next list, which then takes no new
// memory; beyond as many empty blocks as are in use (and at least kKeptBlocks) the
// system may take their pages back whenever it needs them (MADV_FREE).
// TBlockAllocator is the allocator over it for node containers (std::list). Under
// AddressSanitizer the memory of a block that is not given out is poisoned: reading a
// freed object, or past the end of one, is reported as on the heap.
#include <cstddef>
#include <mutex>
#include <new>
#include <vector>

class CBlockPool {
public:
    static constexpr std::size_t kBlockSize = std::size_t(2) * 1024 * 1024;
    static constexpr std::size_t kKeptBlocks = 16;

    explicit CBlockPool(std::size_t size);
    CBlockPool(const CBlockPool&) = delete;
    CBlockPool& operator=(const CBlockPool&) = delete;
    ~CBlockPool();

    // One object's memory; std::bad_alloc when the system gives no block.
    void* Allocate();
    // Memory that Allocate of this pool gave.
    void Free(void* p);

    // Whether objects of this size and alignment come from pools: at least eight to a block.
    static constexpr bool Takes(std::size_t size, std::size_t align)
    {
        return size <= kBlockSize / 8 && align <= kSlotAlign;
    }
    // The pool of the objects of one size, made on first use and never destroyed, so
    // containers that static objects hold may free into it to the end.
    template <std::size_t Size> static CBlockPool& Of()
    {
        static CBlockPool* pool = enrol(new CBlockPool(Size));
        return *pool;
    }
    // Unmaps the empty blocks of every pool of Of(): for a program that has dropped a
    // large list it will not read again.
    static void TrimAll();
    void Trim();

    // Blocks the pool holds: in use, empty, and of the empty ones those whose pages the
    // system may take.
    std::size_t BlocksInUse() const;
    std::size_t EmptyBlocks() const;
    std::size_t GivenBack() const;

private:
    static constexpr std::size_t kSlotAlign = 64;
    struct Block;

    static CBlockPool* enrol(CBlockPool* pool);
    Block* newBlock();
    static void unmapBlock(Block* b);
    void link(Block* b);
    void unlink(Block* b);

    std::size_t m_size;     // object size
    std::size_t m_slot;     // object size rounded up to kSlotAlign
    std::size_t m_capacity; // objects in a block
    mutable std::mutex m_mutex;
    Block* m_open = nullptr; // blocks in use with room, most recently freed into first
    // Empty blocks, kept ones first; held outside the blocks, whose pages may be gone.
    // Room for every block is reserved when a block is made.
    std::vector<Block*> m_empty;
    std::size_t m_inUse = 0;
    std::size_t m_givenBack = 0; // the last ones of m_empty
};

template <typename T> class TBlockAllocator {
public:
    using value_type = T;

    TBlockAllocator() noexcept = default;
    template <typename U> TBlockAllocator(const TBlockAllocator<U>&) noexcept {}

    T* allocate(std::size_t n)
    {
        if constexpr (CBlockPool::Takes(sizeof(T), alignof(T))) {
            if (n == 1)
                return static_cast<T*>(CBlockPool::Of<sizeof(T)>().Allocate());
        }
        return static_cast<T*>(::operator new(n * sizeof(T), std::align_val_t(alignof(T))));
    }
    void deallocate(T* p, std::size_t n) noexcept
    {
        if constexpr (CBlockPool::Takes(sizeof(T), alignof(T))) {
            if (n == 1) {
                CBlockPool::Of<sizeof(T)>().Free(p);
                return;
            }
        }
        ::operator delete(p, std::align_val_t(alignof(T)));
    }

    // Every allocator of a type frees what any other gave: containers swap and splice freely.
    template <typename U> bool operator==(const TBlockAllocator<U>&) const noexcept { return true; }
};
