#pragma once
// Output stream of the binary form of expressions. Writing runs in two passes:
// a counting pass (Write only adds up the byte total) and, after
// BeginWriting, a writing pass that hands the bytes to RawWrite. Subclasses
// decide where the bytes go. Every multi-byte value is little-endian.

#include <cstdint>
#include <string>
#include <vector>

class RValue;

class SCWriteFile
{
public:
    SCWriteFile() = default;
    SCWriteFile(const SCWriteFile&) = delete;
    SCWriteFile& operator=(const SCWriteFile&) = delete;
    // Clears the serialisation indexes this writer gave.
    virtual ~SCWriteFile();

    // Puts the bytes where the stream keeps them; the base keeps nothing.
    virtual int RawWrite(const void* bytes, int length);
    // Counting pass: adds length to the byte total. Writing pass: RawWrite.
    // Returns length.
    virtual int Write(const void* bytes, int length);
    // Writes the low byte of value.
    virtual void WriteByte(int value);
    // Switches from counting to writing (once; later calls do nothing) and
    // restarts the byte and object counters.
    virtual void BeginWriting();
    // The byte total of the counting pass.
    virtual int32_t GetSize() const;

    void WriteInt(int32_t value);
    void WriteDouble(double value);
    // Length in UTF-16 units (32-bit), then the units, 2 bytes each, no
    // terminator. Characters above U+FFFF become surrogate pairs; values above
    // U+10FFFF, which no character has, are written as U+FFFD.
    void WriteString(const std::wstring& text);
    // Object-graph encoding: 0 for null; a node met before in this pass is
    // written as its index alone; otherwise the node gets the next index, the
    // index is written and then the node's body (RValue::Write). So a node
    // shared by several parents is written once, before any back reference.
    void WriteObject(RValue* node);

    bool IsWriting() const { return m_writing; }
    int32_t GetBytesWritten() const { return m_bytesWritten; }
    int32_t GetObjectCounter() const { return m_objectCounter; }

protected:
    int32_t m_objectCounter = 0; // highest serialisation index given in this pass
    int32_t m_byteTotal = 0;     // bytes counted in the counting pass
    int32_t m_bytesWritten = 0;  // bytes written in the writing pass
    bool m_writing = false;      // false while counting

private:
    // Gives every node indexed in this pass its index 0 back and lets go of it.
    void ClearIndexes();

    // The nodes indexed in this pass, in index order (node i has index i + 1).
    // Each is held (counted) so that it stays alive until its index is cleared:
    // an index left behind would turn the node's next write into a back
    // reference to nothing.
    std::vector<RValue*> m_indexedNodes;
};
