#pragma once
// SCReadFile over a buffer in memory laid out as the expression writer makes
// it: a 32-bit total size, a 32-bit object count n, then the payload. The
// bytes are not copied and must outlive the reader; reads stop at `size`.

#include "expr/core/SCReadFile.h"

#include <cstddef>
#include <cstdint>

class SCMemReadFile : public SCReadFile
{
public:
    // Reads the header: the total size is ignored (the caller's size bounds
    // the reads), n is the size of the object table of the expression reader.
    SCMemReadFile(const uint8_t* bytes, size_t size);

    int RawRead(void* bytes, int length) override;

    int32_t GetObjectCount() const { return m_objectCount; }

private:
    const uint8_t* m_start;
    const uint8_t* m_position;
    const uint8_t* m_end;
    int32_t m_objectCount = 0;
};
