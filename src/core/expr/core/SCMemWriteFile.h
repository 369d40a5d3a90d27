#pragma once
// SCWriteFile into a memory buffer. The counting pass measures the payload;
// BeginWriting then allocates a buffer of exactly the payload plus the
// 8-byte header and writes the header: the total size and n, the number of
// distinct objects written plus one (the size of the reader's object table).

#include "expr/base/RefCountPtr.h"
#include "expr/core/SCBufObject.h"
#include "expr/core/SCWriteFile.h"

class SCMemWriteFile : public SCWriteFile
{
public:
    SCMemWriteFile() = default;

    // Copies into the buffer at the write position; never past its end.
    int RawWrite(const void* bytes, int length) override;
    void BeginWriting() override;

    // Null before BeginWriting.
    const RefCountPtr<SCBufObject>& GetBuffer() const { return m_buffer; }

private:
    RefCountPtr<SCBufObject> m_buffer;
    size_t m_position = 0;
};
