#pragma once
// A counted byte array: the binary form of an expression as the holder's
// WriteToBuffer makes it and ReadFromBuffer takes it. Holders share one
// through RefCountPtr; MakeUniqueBuffer gives a holder its own copy.

#include <cstddef>
#include <cstdint>
#include <memory>

#include "expr/base/RefCountObject.h"
#include "expr/base/RefCountPtr.h"

class SCBufObject : public RefCountObject
{
public:
    // size zero bytes.
    explicit SCBufObject(size_t size);
    // A copy of the bytes.
    SCBufObject(const uint8_t* bytes, size_t size);

    uint8_t* GetBytes() { return m_bytes.get(); }
    const uint8_t* GetBytes() const { return m_bytes.get(); }
    size_t GetSize() const { return m_size; }

private:
    std::unique_ptr<uint8_t[]> m_bytes;
    size_t m_size;
};

// When `buffer` holds a buffer with bytes, replaces it by a new buffer that
// holds a copy of them, so that the caller may keep it apart from other holders.
void MakeUniqueBuffer(RefCountPtr<SCBufObject>& buffer);
