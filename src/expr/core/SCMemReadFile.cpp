/*
 * Feeds the stream reader from a byte range through one position that moves forward and stops at
 * the end.
 */
#include "expr/core/SCMemReadFile.h"

#include <cstring>

SCMemReadFile::SCMemReadFile(const uint8_t* bytes, size_t size)
    : m_start(bytes), m_position(bytes), m_end(bytes ? bytes + size : bytes)
{
    ReadInt(); // total size, see the class comment
    m_objectCount = ReadInt();
}

int SCMemReadFile::RawRead(void* bytes, int length)
{
    if (length <= 0)
        return 0;
    const size_t available = static_cast<size_t>(m_end - m_position);
    // With 3 bytes left, a request for 8 copies 3 and returns 3.
    const size_t n = static_cast<size_t>(length) < available ? static_cast<size_t>(length) : available;
    if (n > 0)
        std::memcpy(bytes, m_position, n);
    m_position += n;
    return static_cast<int>(n);
}
