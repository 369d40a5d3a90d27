#pragma once
// Test streams over byte vectors: a writer that keeps what it is given, and
// helpers that run the two writing passes and frame a payload the way the
// memory reader expects it.

#include "expr/core/SCWriteFile.h"

#include <cstdint>
#include <vector>

class ByteWriteFile : public SCWriteFile
{
public:
    int RawWrite(const void* bytes, int length) override
    {
        const auto* b = static_cast<const uint8_t*>(bytes);
        m_bytes.insert(m_bytes.end(), b, b + length);
        m_bytesWritten += length;
        return length;
    }
    const std::vector<uint8_t>& Bytes() const { return m_bytes; }

private:
    std::vector<uint8_t> m_bytes;
};

// Counting pass, BeginWriting, writing pass; returns the bytes written.
template <class WriteFn> std::vector<uint8_t> WriteBytes(WriteFn write)
{
    ByteWriteFile out;
    write(out);
    out.BeginWriting();
    write(out);
    return out.Bytes();
}

// Total size and object count in front of the payload.
inline std::vector<uint8_t> WithHeader(const std::vector<uint8_t>& payload, int32_t objectCount = 1)
{
    const uint32_t total = static_cast<uint32_t>(payload.size() + 8);
    std::vector<uint8_t> bytes;
    for (uint32_t v : {total, static_cast<uint32_t>(objectCount)})
        for (int i = 0; i < 4; ++i)
            bytes.push_back(static_cast<uint8_t>(v >> (8 * i)));
    bytes.insert(bytes.end(), payload.begin(), payload.end());
    return bytes;
}
