#pragma once
// SCReadFile over a buffer in memory laid out as the expression writer makes
// it: a 32-bit total size, a 32-bit object count n, then the payload. The
// bytes are not copied and must outlive the reader.
//
// The bytes come from outside (documents, the clipboard), so the header is
// checked before it is trusted: a total size below the header or above the
// real length, or an object count that the payload cannot hold, fails the
// reader at once. A total size below the real length bounds the reads.

#include "expr/core/SCReadFile.h"

#include <cstddef>
#include <cstdint>

class SCMemReadFile : public SCReadFile
{
public:
    // Reads and checks the header and makes an object table of n entries;
    // the factory (not owned) makes the objects of ReadObject.
    SCMemReadFile(const uint8_t* bytes, size_t size, SCObjectFactory* factory = nullptr);

    int RawRead(void* bytes, int length) override;

    int32_t GetObjectCount() const { return m_objectCount; }

    // Size of the header in front of the payload.
    static constexpr size_t kHeaderSize = 8;
    // The fewest bytes one distinct node takes: its index, kind id and sign class.
    static constexpr size_t kMinimumNodeSize = 12;

private:
    const uint8_t* m_start;
    const uint8_t* m_position;
    const uint8_t* m_end;
    int32_t m_objectCount = 0;
};
