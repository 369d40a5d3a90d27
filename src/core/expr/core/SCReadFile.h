#pragma once
// Input stream of the binary form of expressions; the counterpart of
// SCWriteFile. Subclasses say where the bytes come from (RawRead). Every
// multi-byte value is little-endian.
//
// A read that runs past the end of the input never touches memory outside it:
// the missing bytes read as 0 and Failed() turns true for good, so a caller
// can read a whole record and test once at the end. Input that is not a
// valid object graph (an unknown kind, a bad index, nesting beyond
// kMaxObjectDepth) fails the stream the same way: ReadObject answers null from
// then on and every further read gives zeros.

#include <cstdint>
#include <string>
#include <vector>

class RValue;
class SCObjectFactory;

class SCReadFile
{
public:
    // Deepest nesting of objects a stream may hold; every level costs a few
    // stack frames, and the bytes come from outside.
    static constexpr int kMaxObjectDepth = 10000;

    SCReadFile() = default;
    SCReadFile(const SCReadFile&) = delete;
    SCReadFile& operator=(const SCReadFile&) = delete;
    // Lets go of the nodes in the object table (not of the nodes handed out:
    // their handles hold them).
    virtual ~SCReadFile();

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

    // Object-graph encoding (the counterpart of SCWriteFile::WriteObject): an
    // index, 0 for null; an index already read is a back reference to its
    // node; the next fresh index is followed by a kind id, made into a node
    // by the factory, and the node's body. A back reference to a node whose
    // body is still being read, an index out of order or beyond the table, a
    // kind the factory does not make and nesting too deep all fail the stream.
    // A node made here is handed out uncounted; the handle that receives it
    // counts it.
    RValue* ReadObject();

    // Brackets the body of a nested record that is no object (a function
    // inside a function, say), so that it counts towards kMaxObjectDepth like
    // an object does. False, failing the stream, when the input nests too
    // deep; LeaveNested must follow only a successful EnterNested.
    bool EnterNested();
    void LeaveNested() { --m_depth; }

    void SetFactory(SCObjectFactory* factory) { m_factory = factory; }
    // A table of n entries (index 0 is null and never used).
    void AllocateObjectTable(int32_t n);
    int32_t GetTableSize() const { return static_cast<int32_t>(m_objectTable.size()); }

    // Marks the input as unusable; reads give zeros from now on.
    void Fail() { m_failed = true; }

    int32_t GetBytesRead() const { return m_bytesRead; }
    // True once a read asked for more bytes than the input held.
    bool Failed() const { return m_failed; }

protected:
    int32_t m_bytesRead = 0;
    bool m_failed = false;

private:
    struct TableEntry
    {
        RValue* node = nullptr; // held (counted) by the table
        bool complete = false;  // its body has been read
    };

    std::vector<TableEntry> m_objectTable;
    SCObjectFactory* m_factory = nullptr; // not owned
    int32_t m_lastIndex = 0;              // highest index read so far
    int m_depth = 0;                      // objects being read, nested
};
