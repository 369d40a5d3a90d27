/*
 * Makes byte buffers, zero-filled or copied from given bytes, and lets one holder swap a shared
 * buffer for its own copy.
 */
#include "expr/core/SCBufObject.h"

#include <cstring>

SCBufObject::SCBufObject(size_t size) : m_bytes(new uint8_t[size]()), m_size(size) {}

SCBufObject::SCBufObject(const uint8_t* bytes, size_t size) : m_bytes(new uint8_t[size]), m_size(size)
{
    if (size > 0)
        std::memcpy(m_bytes.get(), bytes, size);
}

void MakeUniqueBuffer(RefCountPtr<SCBufObject>& buffer)
{
    if (!buffer || buffer->GetSize() == 0)
        return;
    // The old buffer stays held until its bytes are copied; the assignment releases it afterwards.
    buffer = RefCountPtr<SCBufObject>(new SCBufObject(buffer->GetBytes(), buffer->GetSize()));
}
