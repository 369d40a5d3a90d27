#pragma once
// Input stream of the binary form of expressions; the counterpart of
// SCWriteFile. Subclasses say where the bytes come from (RawRead). Every
// multi-byte value is little-endian.
//
// A read that runs past the end of the input never touches memory outside it:
// the missing bytes read as 0 and Failed() turns true for good, so a caller
// can read a whole record and test once at the end.

#include <cstdint>
#include <string>

class SCReadFile
{
public:
    SCReadFile() = default;
    SCReadFile(const SCReadFile&) = delete;
    SCReadFile& operator=(const SCReadFile&) = delete;
    virtual ~SCReadFile() = default;

    // Copies up to length bytes into bytes and returns how many it copied;
    // the base has no input and copies nothing.
    virtual int RawRead(void* bytes, int length);
    // RawRead, with the bytes it could not supply set to 0 (and Failed set).
    // Returns the number of bytes actually read.
    virtual int Read(void* bytes, int length);
    virtual uint8_t ReadByte();

    int32_t ReadInt();
    double ReadDouble();
    // A 32-bit count of UTF-16 units and the units; surrogate pairs become one
    // character. A negative count reads as the empty string.
    std::wstring ReadString();

    int32_t GetBytesRead() const { return m_bytesRead; }
    // True once a read asked for more bytes than the input held.
    bool Failed() const { return m_failed; }

protected:
    int32_t m_bytesRead = 0;
    bool m_failed = false;
};
