// The block pool behind the lists of data sets: objects of one size in blocks, empty
// blocks kept for the next list, those beyond the ones in use given back to the system.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <list>
#include <set>
#include <vector>

#include "platform/meastool/CBlockPool.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VT_POOL_TEST_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) && !defined(VT_POOL_TEST_ASAN)
#define VT_POOL_TEST_ASAN 1
#endif
#ifdef VT_POOL_TEST_ASAN
#include <sanitizer/asan_interface.h>
#endif

namespace {

constexpr std::size_t kObject = 9000;
constexpr int kPerBlock = 232; // 2 MB less the block's head, in steps of 9024 bytes

// Allocates n objects, each filled with its number.
std::vector<void*> allocateFilled(CBlockPool& pool, int n)
{
    std::vector<void*> objects;
    for (int i = 0; i < n; ++i) {
        void* p = pool.Allocate();
        std::memset(p, i & 0xFF, kObject);
        objects.push_back(p);
    }
    return objects;
}

bool stillFilled(const std::vector<void*>& objects)
{
    for (std::size_t i = 0; i < objects.size(); ++i) {
        const auto* bytes = static_cast<const unsigned char*>(objects[i]);
        for (std::size_t k = 0; k < kObject; k += 97)
            if (bytes[k] != (i & 0xFF))
                return false;
    }
    return true;
}

void freeAll(CBlockPool& pool, std::vector<void*>& objects)
{
    for (void* p : objects)
        pool.Free(p);
    objects.clear();
}

TEST(BlockPoolTest, ObjectsAreAlignedApartAndReusedAfterTheirFree)
{
    CBlockPool pool(kObject);
    std::vector<void*> a = allocateFilled(pool, 700);
    std::set<std::uintptr_t> starts;
    for (void* p : a) {
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(p) % 64, 0u);
        starts.insert(reinterpret_cast<std::uintptr_t>(p));
    }
    EXPECT_EQ(starts.size(), a.size());
    EXPECT_TRUE(stillFilled(a));
    const std::size_t blocks = pool.BlocksInUse();
    EXPECT_EQ(blocks, std::size_t((700 + kPerBlock - 1) / kPerBlock));

    // Every other one freed and as many taken again: the holes are filled, no new block.
    for (std::size_t i = 0; i < a.size(); i += 2)
        pool.Free(a[i]);
    for (std::size_t i = 0; i < a.size(); i += 2) {
        a[i] = pool.Allocate();
        EXPECT_TRUE(starts.count(reinterpret_cast<std::uintptr_t>(a[i])));
        std::memset(a[i], int(i & 0xFF), kObject);
    }
    EXPECT_TRUE(stillFilled(a));
    EXPECT_EQ(pool.BlocksInUse(), blocks);
    freeAll(pool, a);
    EXPECT_EQ(pool.BlocksInUse(), 0u);
    EXPECT_EQ(pool.EmptyBlocks(), blocks);
    EXPECT_EQ(pool.GivenBack(), 0u);
}

TEST(BlockPoolTest, AListReplacedByOneAsLargeTakesNoNewBlocks)
{
    CBlockPool pool(kObject);
    std::vector<void*> first = allocateFilled(pool, 4 * kPerBlock);
    std::vector<void*> second = allocateFilled(pool, 4 * kPerBlock);
    const std::size_t blocks = pool.BlocksInUse();
    EXPECT_EQ(blocks, 8u);
    freeAll(pool, first);
    EXPECT_EQ(pool.BlocksInUse(), blocks / 2);
    EXPECT_EQ(pool.EmptyBlocks(), blocks / 2);
    std::vector<void*> third = allocateFilled(pool, 4 * kPerBlock);
    EXPECT_EQ(pool.BlocksInUse(), blocks);
    EXPECT_EQ(pool.EmptyBlocks(), 0u);
    EXPECT_TRUE(stillFilled(second));
    EXPECT_TRUE(stillFilled(third));
    freeAll(pool, second);
    freeAll(pool, third);
    EXPECT_EQ(pool.BlocksInUse(), 0u);
    EXPECT_EQ(pool.EmptyBlocks(), 8u);
    EXPECT_EQ(pool.GivenBack(), 0u);

    // Emptied while few are in use, blocks past kKeptBlocks are given back; taken again,
    // they hold what is written into them, and no block is made.
    std::vector<void*> large = allocateFilled(pool, 40 * kPerBlock);
    std::vector<void*> small = allocateFilled(pool, 5 * kPerBlock);
    EXPECT_EQ(pool.BlocksInUse(), 45u);
    freeAll(pool, large);
    EXPECT_EQ(pool.EmptyBlocks(), 40u);
    EXPECT_EQ(pool.GivenBack(), 18u); // the 23rd to the 40th outnumbered those in use
    EXPECT_TRUE(stillFilled(small));
    freeAll(pool, small);
    EXPECT_EQ(pool.EmptyBlocks(), 45u);
    EXPECT_EQ(pool.GivenBack(), 23u);
    std::vector<void*> again = allocateFilled(pool, 45 * kPerBlock);
    EXPECT_EQ(pool.BlocksInUse(), 45u);
    EXPECT_EQ(pool.EmptyBlocks(), 0u);
    EXPECT_EQ(pool.GivenBack(), 0u);
    EXPECT_TRUE(stillFilled(again));
    freeAll(pool, again);
    // Trimmed, the pool unmaps its empty blocks; those in use stay.
    std::vector<void*> kept = allocateFilled(pool, 2 * kPerBlock);
    pool.Trim();
    EXPECT_EQ(pool.EmptyBlocks(), 0u);
    EXPECT_EQ(pool.GivenBack(), 0u);
    EXPECT_EQ(pool.BlocksInUse(), 2u);
    EXPECT_TRUE(stillFilled(kept));
    std::vector<void*> last = allocateFilled(pool, 20 * kPerBlock);
    EXPECT_EQ(pool.BlocksInUse(), 22u);
    EXPECT_TRUE(stillFilled(last));
    freeAll(pool, last);
    freeAll(pool, kept);
}

struct Large {
    std::array<char, CBlockPool::kBlockSize / 4> bytes;
};

TEST(BlockPoolTest, ListsOverTheAllocatorSwapAndSpliceTheirNodes)
{
    using List = std::list<std::array<double, 1000>, TBlockAllocator<std::array<double, 1000>>>;
    List a(300);
    List b(5);
    double n = 0;
    for (auto& x : a)
        x.fill(n++);
    const auto* firstA = &a.front();
    a.swap(b);
    EXPECT_EQ(&b.front(), firstA);
    a.splice(a.end(), b, b.begin());
    EXPECT_EQ(&a.back(), firstA);
    EXPECT_EQ(a.back()[999], 0.0);
    EXPECT_EQ(b.size(), 299u);
    EXPECT_EQ(b.back()[0], 299.0);
    // Objects too large for a block come from the ordinary heap.
    static_assert(!CBlockPool::Takes(sizeof(Large), alignof(Large)));
    std::list<Large, TBlockAllocator<Large>> large(3);
    EXPECT_EQ(large.size(), 3u);
}

// Under AddressSanitizer only what is given out may be touched: freed objects, the rest
// of a slot and slots never given out are poisoned, also in blocks taken again.
TEST(BlockPoolTest, OnlyObjectsGivenOutAreAddressableUnderAddressSanitizer)
{
#ifndef VT_POOL_TEST_ASAN
    GTEST_SKIP() << "built without AddressSanitizer";
#else
    const auto poisoned = [](const void* p) { return __asan_address_is_poisoned(p) != 0; };
    CBlockPool pool(kObject);
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        std::vector<void*> a = allocateFilled(pool, kPerBlock + 3);
        const auto* first = static_cast<const char*>(a.front());
        const auto* last = static_cast<const char*>(a.back());
        EXPECT_FALSE(poisoned(first));
        EXPECT_FALSE(poisoned(first + kObject - 1));
        EXPECT_TRUE(poisoned(first + kObject)); // the rest of the slot
        EXPECT_TRUE(poisoned(last + kObject));  // and the slot after the last one
        EXPECT_TRUE(poisoned(last + 64 * 1024));
        pool.Free(a[1]);
        EXPECT_TRUE(poisoned(a[1]));
        EXPECT_TRUE(poisoned(static_cast<const char*>(a[1]) + kObject - 1));
        a[1] = pool.Allocate();
        EXPECT_FALSE(poisoned(static_cast<const char*>(a[1]) + kObject - 1));
        freeAll(pool, a);
        EXPECT_TRUE(poisoned(first));
        EXPECT_TRUE(poisoned(last));
        if (round == 1)
            pool.Trim(); // the next round maps its blocks anew
    }
#endif
}

} // namespace
