/*
 * Manages limbs that sit in the inline array while m_heap is null and in an owned heap array
 * otherwise. Growing past the capacity moves them to a new array, and shrinking keeps the array
 * for reuse. Pointers and iterators taken earlier are therefore invalid after a call that grows
 * the store.
 */
#include "expr/numbers/LimbStore.h"

#include <algorithm>
#include <utility>

LimbStore::LimbStore(LimbStore&& other) noexcept
    : m_heap(other.m_heap), m_size(other.m_size), m_capacity(other.m_capacity)
{
    if (m_heap == nullptr)
        std::copy_n(other.m_inline, kInlineLimbs, m_inline);
    // The source becomes an empty inline store, so its destructor cannot free the array taken over
    // here.
    other.m_heap = nullptr;
    other.m_size = 0;
    other.m_capacity = kInlineLimbs;
}

LimbStore& LimbStore::operator=(const LimbStore& other)
{
    if (this != &other)
        assign(other.begin(), other.end());
    return *this;
}

LimbStore& LimbStore::operator=(LimbStore&& other) noexcept
{
    if (this != &other) {
        // After the swap the temporary holds this store's old array and frees it at the end of the
        // block.
        LimbStore moved(std::move(other));
        swap(moved);
    }
    return *this;
}

LimbStore& LimbStore::operator=(const std::vector<std::uint16_t>& limbs)
{
    assign(limbs.data(), limbs.data() + limbs.size());
    return *this;
}

void LimbStore::reserve(std::size_t count)
{
    if (count <= m_capacity)
        return;
    auto* grown = new std::uint16_t[count];
    std::copy_n(data(), m_size, grown);
    delete[] m_heap;
    m_heap = grown;
    m_capacity = static_cast<std::uint32_t>(count);
}

void LimbStore::assign(std::size_t count, std::uint16_t value)
{
    // The old limbs will be overwritten, so the size drops to 0 and reserve has nothing to copy.
    if (count > m_capacity) {
        delete[] m_heap;
        m_heap = nullptr;
        m_capacity = kInlineLimbs;
        m_size = 0;
        reserve(count);
    }
    std::fill_n(data(), count, value);
    m_size = static_cast<std::uint32_t>(count);
}

void LimbStore::assign(const std::uint16_t* first, const std::uint16_t* last)
{
    const auto count = static_cast<std::size_t>(last - first);
    if (count > m_capacity) {
        // first may point into this store: copy before letting go of it.
        auto* grown = new std::uint16_t[count];
        std::copy(first, last, grown);
        delete[] m_heap;
        m_heap = grown;
        m_capacity = static_cast<std::uint32_t>(count);
    } else {
        std::copy(first, last, data());
    }
    m_size = static_cast<std::uint32_t>(count);
}

void LimbStore::resize(std::size_t count, std::uint16_t value)
{
    // Capacity at least doubles, from 4 to 8 for a fifth limb, so repeated push_back calls seldom
    // reallocate.
    if (count > m_capacity)
        reserve(std::max<std::size_t>(count, 2 * static_cast<std::size_t>(m_capacity)));
    if (count > m_size)
        std::fill(data() + m_size, data() + count, value);
    m_size = static_cast<std::uint32_t>(count);
}

void LimbStore::push_back(std::uint16_t value)
{
    resize(m_size + 1u, value);
}

void LimbStore::swap(LimbStore& other) noexcept
{
    std::swap(m_heap, other.m_heap);
    std::swap(m_size, other.m_size);
    std::swap(m_capacity, other.m_capacity);
    // A store with a null m_heap has its limbs here, so these must change places too.
    std::swap(m_inline, other.m_inline);
}
