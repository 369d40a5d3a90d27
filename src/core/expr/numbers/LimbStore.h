#pragma once
// The limb array of BigInteger: a vector of 16-bit limbs that keeps up to four
// limbs (every value of a machine word) inside the object and goes to the
// heap only beyond that, so small integers cost no allocation. It offers the
// part of std::vector's interface that the integer code uses; elements that
// resize adds are 0, as with std::vector.

#include <cstddef>
#include <cstdint>
#include <vector>

class LimbStore
{
public:
    using value_type = std::uint16_t;
    using iterator = std::uint16_t*;
    using const_iterator = const std::uint16_t*;

    LimbStore() = default;
    LimbStore(std::size_t count, std::uint16_t value) { assign(count, value); }
    LimbStore(const std::uint16_t* first, const std::uint16_t* last) { assign(first, last); }
    LimbStore(const LimbStore& other) { assign(other.begin(), other.end()); }
    LimbStore(LimbStore&& other) noexcept;
    LimbStore& operator=(const LimbStore& other);
    LimbStore& operator=(LimbStore&& other) noexcept;
    LimbStore& operator=(const std::vector<std::uint16_t>& limbs);
    ~LimbStore() { delete[] m_heap; }

    std::size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }
    std::uint16_t* data() { return m_heap != nullptr ? m_heap : m_inline; }
    const std::uint16_t* data() const { return m_heap != nullptr ? m_heap : m_inline; }
    iterator begin() { return data(); }
    iterator end() { return data() + m_size; }
    const_iterator begin() const { return data(); }
    const_iterator end() const { return data() + m_size; }
    std::uint16_t& operator[](std::size_t i) { return data()[i]; }
    const std::uint16_t& operator[](std::size_t i) const { return data()[i]; }
    std::uint16_t& back() { return data()[m_size - 1]; }
    const std::uint16_t& back() const { return data()[m_size - 1]; }

    void assign(std::size_t count, std::uint16_t value);
    void assign(const std::uint16_t* first, const std::uint16_t* last);
    void resize(std::size_t count, std::uint16_t value = 0);
    void reserve(std::size_t count);
    void push_back(std::uint16_t value);
    void clear() { m_size = 0; }
    void swap(LimbStore& other) noexcept;

private:
    static constexpr std::size_t kInlineLimbs = 4;

    std::uint16_t* m_heap = nullptr; // null while the limbs fit inline
    std::uint32_t m_size = 0;
    std::uint32_t m_capacity = kInlineLimbs;
    std::uint16_t m_inline[kInlineLimbs] = {};
};
