/*
 * Fills one exactly sized buffer with the stream: the caller runs the same writes before and after
 * BeginWriting, and the first run's totals size the buffer.
 */
#include "expr/core/SCMemWriteFile.h"

#include <cstring>

int SCMemWriteFile::RawWrite(const void* bytes, int length)
{
    if (!m_buffer || length <= 0)
        return 0;
    const size_t room = m_buffer->GetSize() - m_position;
    const size_t n = static_cast<size_t>(length) < room ? static_cast<size_t>(length) : room;
    if (n > 0)
        std::memcpy(m_buffer->GetBytes() + m_position, bytes, n);
    m_position += n;
    m_bytesWritten += static_cast<int32_t>(n);
    return static_cast<int>(n);
}

void SCMemWriteFile::BeginWriting()
{
    if (m_writing)
        return;
    const int32_t total = m_byteTotal + 8;
    m_buffer = RefCountPtr<SCBufObject>(new SCBufObject(static_cast<size_t>(total)));
    m_position = 0;
    // Taken before the base call below, which zeroes the counter; three distinct objects give 4,
    // since slot 0 stands for null.
    const int32_t n = m_objectCounter + 1;
    SCWriteFile::BeginWriting();
    WriteInt(total);
    WriteInt(n);
}
