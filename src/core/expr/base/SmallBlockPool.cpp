#include "expr/base/SmallBlockPool.h"

#include <new>

namespace small_block_pool {

namespace {

constinit thread_local std::int64_t t_footprint = 0;

// Hands a block back to the general allocator. Compilers that leave sized
// deallocation off (clang by default) do not declare the sized form.
void GeneralRelease(void* block, [[maybe_unused]] std::size_t size) noexcept
{
    t_footprint -= static_cast<std::int64_t>(size);
#if defined(__cpp_sized_deallocation)
    ::operator delete(block, size);
#else
    ::operator delete(block);
#endif
}

// Takes a block from the general allocator.
void* GeneralAllocate(std::size_t size)
{
    void* block = ::operator new(size);
    t_footprint += static_cast<std::int64_t>(size);
    return block;
}

} // namespace

std::int64_t ThreadFootprint()
{
    return t_footprint;
}

#ifdef CORVANE_POOL_DISABLED

void* Allocate(std::size_t size)
{
    return GeneralAllocate(size);
}

void Release(void* block, std::size_t size) noexcept
{
    GeneralRelease(block, size);
}

#else

namespace detail {

constinit thread_local ThreadLists Lists;

} // namespace detail

namespace {

using namespace detail;

// Returns the thread's kept blocks when the thread ends; blocks freed after
// that go straight to the general allocator.
struct ThreadEnd
{
    ~ThreadEnd()
    {
        Lists.ended = true;
        for (std::size_t c = 0; c < kClassCount; ++c) {
            FreeList& list = Lists.lists[c];
            while (list.head != nullptr) {
                FreeBlock* block = list.head;
                list.head = block->next;
                GeneralRelease(static_cast<void*>(block), (c + 1) * kGranule);
            }
            list.count = 0;
        }
    }
};

} // namespace

namespace detail {

// No kept block of the class, or a size that is not pooled.
void* AllocateSlow(std::size_t size)
{
    if (size == 0 || size > kLargestPooled)
        return GeneralAllocate(size);
    const std::size_t c = ClassOf(size);
    FreeList& list = Lists.lists[c];
    if (list.head != nullptr) {
        FreeBlock* block = list.head;
        list.head = block->next;
        --list.count;
        return block;
    }
    if (!Lists.registered && !Lists.ended) {
        Lists.registered = true;
        static thread_local ThreadEnd end;
        (void)end;
    }
    return GeneralAllocate((c + 1) * kGranule);
}

// A null block, a size that is not pooled, a full list, or a thread whose
// lists are not kept (yet or any more).
void ReleaseSlow(void* block, std::size_t size) noexcept
{
    if (block == nullptr)
        return;
    if (size == 0 || size > kLargestPooled) {
        GeneralRelease(block, size);
        return;
    }
    const std::size_t c = ClassOf(size);
    FreeList& list = Lists.lists[c];
    if (Lists.ended || !Lists.registered || list.count >= kMaxKept) {
        GeneralRelease(block, (c + 1) * kGranule);
        return;
    }
    auto* free = static_cast<FreeBlock*>(block);
    free->next = list.head;
    list.head = free;
    ++list.count;
}

} // namespace detail

#endif

} // namespace small_block_pool
