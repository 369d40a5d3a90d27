#pragma once
// Per-thread free lists for the small blocks that expression trees are made
// of: nodes, operand handles and list links are built and freed by the
// thousand in every simplification, expansion and copy. A freed block of a
// size class goes on this thread's list of that class and the next request
// of the class takes it back, instead of passing through the general
// allocator each time. Each list keeps a bounded number of blocks; the rest
// go back to the general allocator, and a thread's blocks are returned when
// it ends. A block freed on another thread than the one that made it joins
// that other thread's list. Under AddressSanitizer every block goes to the
// general allocator, so that use after free is still caught.

#include <cstddef>
#include <cstdint>

#if defined(__SANITIZE_ADDRESS__)
#define CORVANE_POOL_DISABLED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define CORVANE_POOL_DISABLED 1
#endif
#endif

namespace small_block_pool {

// Blocks up to this many bytes are pooled; larger ones are not.
inline constexpr std::size_t kLargestPooled = 256;

// The bytes the calling thread has taken from the general allocator through
// Allocate and not handed back through Release: its nodes, handles and links
// in use and the free blocks it keeps. Blocks that change threads are counted
// where they are taken and where they are handed back. A bound on the memory
// of one thread's algebra.
std::int64_t ThreadFootprint();

#ifdef CORVANE_POOL_DISABLED

void* Allocate(std::size_t size);
// `size` must be the size that was asked of Allocate.
void Release(void* block, std::size_t size) noexcept;

#else

// The free lists; Allocate and Release take a kept block and keep one
// inline, and leave every other case to the out-of-line paths.
namespace detail {

inline constexpr std::size_t kGranule = 16;
inline constexpr std::size_t kClassCount = kLargestPooled / kGranule;
// At most this many free blocks are kept per class and thread.
inline constexpr std::size_t kMaxKept = 1 << 17;

struct FreeBlock
{
    FreeBlock* next;
};

struct FreeList
{
    FreeBlock* head = nullptr;
    std::size_t count = 0;
};

struct ThreadLists
{
    FreeList lists[kClassCount];
    // The thread's blocks are returned when it ends (registered), and none
    // is kept after that (ended).
    bool registered = false;
    bool ended = false;
};

extern constinit thread_local ThreadLists Lists;

// Size class of a size in 1 .. kLargestPooled.
inline std::size_t ClassOf(std::size_t size)
{
    return (size + kGranule - 1) / kGranule - 1;
}

void* AllocateSlow(std::size_t size);
void ReleaseSlow(void* block, std::size_t size) noexcept;

} // namespace detail

inline void* Allocate(std::size_t size)
{
    using namespace detail;
    if (size - 1 < kLargestPooled) {
        FreeList& list = Lists.lists[ClassOf(size)];
        if (FreeBlock* block = list.head) {
            list.head = block->next;
            --list.count;
            return block;
        }
    }
    return AllocateSlow(size);
}

// `size` must be the size that was asked of Allocate.
inline void Release(void* block, std::size_t size) noexcept
{
    using namespace detail;
    if (block != nullptr && size - 1 < kLargestPooled && Lists.registered && !Lists.ended) {
        FreeList& list = Lists.lists[ClassOf(size)];
        if (list.count < kMaxKept) {
            auto* free = static_cast<FreeBlock*>(block);
            free->next = list.head;
            list.head = free;
            ++list.count;
            return;
        }
    }
    ReleaseSlow(block, size);
}

#endif

} // namespace small_block_pool
