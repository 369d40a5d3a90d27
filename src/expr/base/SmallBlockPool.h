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

namespace small_block_pool {

// Blocks up to this many bytes are pooled; larger ones are not.
inline constexpr std::size_t kLargestPooled = 256;

void* Allocate(std::size_t size);
// `size` must be the size that was asked of Allocate.
void Release(void* block, std::size_t size) noexcept;

} // namespace small_block_pool
