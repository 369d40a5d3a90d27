/*
 * Reads an expression stream from bytes in memory, which are not copied and must outlive the
 * reader. The constructor reads and checks the total length and object count; RawRead then serves
 * bytes up to the end set there.
 */
#include "expr/core/SCMemReadFile.h"

#include <cstring>

SCMemReadFile::SCMemReadFile(const uint8_t* bytes, size_t size, SCObjectFactory* factory)
    : m_start(bytes), m_position(bytes), m_end(bytes ? bytes + size : bytes)
{
    SetFactory(factory);
    const int32_t total = ReadInt();
    const int32_t n = ReadInt();
    if (Failed())
        return;
    if (total < static_cast<int32_t>(kHeaderSize) || static_cast<size_t>(total) > size) {
        Fail();
        return;
    }
    // Reads now stop at the stated length, even when the array is longer.
    m_end = m_start + total;
    // Table entry 0 stands for null; every other entry needs a node body.
    const size_t payload = static_cast<size_t>(total) - kHeaderSize;
    if (n < 0 || static_cast<size_t>(n) > payload / kMinimumNodeSize + 1) {
        Fail();
        return;
    }
    m_objectCount = n;
    AllocateObjectTable(n);
}

int SCMemReadFile::RawRead(void* bytes, int length)
{
    if (length <= 0)
        return 0;
    const size_t available = static_cast<size_t>(m_end - m_position);
    // Near the end the request is cut short: with 3 bytes left, asking for 4 copies and returns 3.
    const size_t n = static_cast<size_t>(length) < available ? static_cast<size_t>(length) : available;
    if (n > 0)
        std::memcpy(bytes, m_position, n);
    m_position += n;
    return static_cast<int>(n);
}
