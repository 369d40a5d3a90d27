#include "expr/core/SCReadFile.h"

#include <bit>
#include <cstring>

#include "expr/core/RValue.h"
#include "expr/core/SCObjectFactory.h"

SCReadFile::~SCReadFile()
{
    for (const TableEntry& entry : m_objectTable)
        if (entry.node != nullptr)
            entry.node->ReleaseUse();
}

void SCReadFile::AllocateObjectTable(int32_t n)
{
    m_objectTable.assign(n > 0 ? static_cast<size_t>(n) : 0, TableEntry());
}

RValue* SCReadFile::ReadObject()
{
    const int32_t index = ReadInt();
    if (m_failed || index == 0)
        return nullptr;
    if (index < 0 || index >= GetTableSize()) {
        Fail();
        return nullptr;
    }
    TableEntry& entry = m_objectTable[static_cast<size_t>(index)];
    if (entry.node != nullptr) {
        // A node refers to itself only through a corrupt stream; accepting it
        // would make a cycle of counted nodes.
        if (!entry.complete) {
            Fail();
            return nullptr;
        }
        return entry.node;
    }
    // Writers give indexes in order, so a fresh index is always the next one.
    if (index != m_lastIndex + 1 || m_factory == nullptr || m_depth >= kMaxObjectDepth) {
        Fail();
        return nullptr;
    }
    SCSequenceableObject* object = m_factory->CreateFromStream(*this);
    RValue* node = dynamic_cast<RValue*>(object);
    if (node == nullptr || m_failed) {
        delete object;
        Fail();
        return nullptr;
    }
    m_lastIndex = index;
    node->AddUse();
    // The table holds the node before its body is read: should the body fail,
    // the node is still let go when the reader is destroyed.
    m_objectTable[static_cast<size_t>(index)].node = node;
    ++m_depth;
    node->Read(*this);
    --m_depth;
    m_objectTable[static_cast<size_t>(index)].complete = true;
    return node;
}

bool SCReadFile::EnterNested()
{
    if (m_failed || m_depth >= kMaxObjectDepth) {
        Fail();
        return false;
    }
    ++m_depth;
    return true;
}

int SCReadFile::RawRead(void* /*bytes*/, int /*length*/)
{
    return 0;
}

int SCReadFile::Read(void* bytes, int length)
{
    if (length <= 0)
        return 0;
    int got = RawRead(bytes, length);
    if (got < 0)
        got = 0;
    if (got < length) {
        std::memset(static_cast<uint8_t*>(bytes) + got, 0, static_cast<size_t>(length - got));
        m_failed = true;
    }
    m_bytesRead += got;
    return got;
}

uint8_t SCReadFile::ReadByte()
{
    uint8_t b = 0;
    Read(&b, 1);
    return b;
}

int32_t SCReadFile::ReadInt()
{
    uint8_t b[4];
    Read(b, 4);
    const uint32_t v = static_cast<uint32_t>(b[0]) | (static_cast<uint32_t>(b[1]) << 8) |
                       (static_cast<uint32_t>(b[2]) << 16) | (static_cast<uint32_t>(b[3]) << 24);
    return static_cast<int32_t>(v);
}

double SCReadFile::ReadDouble()
{
    uint8_t b[8];
    Read(b, 8);
    uint64_t v = 0;
    for (int i = 0; i < 8; ++i)
        v |= static_cast<uint64_t>(b[i]) << (8 * i);
    return std::bit_cast<double>(v);
}

std::wstring SCReadFile::ReadString()
{
    const int32_t count = ReadInt();
    std::wstring text;
    // Unit by unit, so that a corrupt count cannot make us reserve memory the
    // input does not back.
    uint32_t pendingHigh = 0; // a high surrogate waiting for its partner
    for (int32_t i = 0; i < count && !m_failed; ++i) {
        uint8_t b[2];
        Read(b, 2);
        if (m_failed)
            break;
        const uint32_t unit = static_cast<uint32_t>(b[0]) | (static_cast<uint32_t>(b[1]) << 8);
        if (pendingHigh != 0) {
            if (unit >= 0xDC00 && unit <= 0xDFFF) {
                text.push_back(
                    static_cast<wchar_t>(0x10000 + ((pendingHigh - 0xD800) << 10) + (unit - 0xDC00)));
                pendingHigh = 0;
                continue;
            }
            // A lone high surrogate is kept as it was stored.
            text.push_back(static_cast<wchar_t>(pendingHigh));
            pendingHigh = 0;
        }
        if (unit >= 0xD800 && unit <= 0xDBFF)
            pendingHigh = unit;
        else
            text.push_back(static_cast<wchar_t>(unit));
    }
    if (pendingHigh != 0)
        text.push_back(static_cast<wchar_t>(pendingHigh));
    return text;
}
