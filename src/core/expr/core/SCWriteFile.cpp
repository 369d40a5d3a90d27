/*
 * Encodes numbers, strings and shared object graphs as bytes, and funnels them through Write,
 * which either counts them or passes them to RawWrite. The caller makes the same calls twice, with
 * BeginWriting between. BeginWriting drops the indexes of the counting pass, so the second pass
 * meets each node as new again and produces the same layout.
 */
#include "expr/core/SCWriteFile.h"

#include <bit>

#include "expr/core/RValue.h"

SCWriteFile::~SCWriteFile()
{
    ClearIndexes();
}

void SCWriteFile::ClearIndexes()
{
    for (RValue* node : m_indexedNodes) {
        // The index is reset first, because ReleaseUse may end the node's life.
        node->SetSerialisationIndex(0);
        node->ReleaseUse();
    }
    m_indexedNodes.clear();
}

int SCWriteFile::RawWrite(const void* /*bytes*/, int /*length*/)
{
    return 0;
}

int SCWriteFile::Write(const void* bytes, int length)
{
    if (m_writing)
        RawWrite(bytes, length);
    else
        m_byteTotal += length;
    return length;
}

void SCWriteFile::WriteByte(int value)
{
    const uint8_t b = static_cast<uint8_t>(value & 0xFF);
    Write(&b, 1);
}

void SCWriteFile::BeginWriting()
{
    if (m_writing)
        return;
    m_writing = true;
    m_bytesWritten = 0;
    m_objectCounter = 0;
    // The writing pass gives the same indexes again, in the same order.
    ClearIndexes();
}

int32_t SCWriteFile::GetSize() const
{
    return m_byteTotal;
}

void SCWriteFile::WriteInt(int32_t value)
{
    const uint32_t v = static_cast<uint32_t>(value);
    const uint8_t b[4] = {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8),
                          static_cast<uint8_t>(v >> 16), static_cast<uint8_t>(v >> 24)};
    Write(b, 4);
}

void SCWriteFile::WriteDouble(double value)
{
    const uint64_t v = std::bit_cast<uint64_t>(value);
    uint8_t b[8];
    for (int i = 0; i < 8; ++i)
        b[i] = static_cast<uint8_t>(v >> (8 * i));
    Write(b, 8);
}

namespace {

constexpr uint32_t kReplacementCharacter = 0xFFFD;

// wchar_t is 32 bits here; the stream holds UTF-16.
std::vector<uint16_t> ToUtf16(const std::wstring& text)
{
    std::vector<uint16_t> units;
    units.reserve(text.size());
    for (wchar_t wc : text) {
        uint32_t c = static_cast<uint32_t>(wc);
        if (c > 0x10FFFF)
            c = kReplacementCharacter;
        if (c >= 0x10000) {
            c -= 0x10000;
            // U+1F600 leaves 0xF600 after the subtraction: the top bits 0x3D give 0xD83D and the
            // low ten bits 0x200 give 0xDE00.
            units.push_back(static_cast<uint16_t>(0xD800 + (c >> 10)));
            units.push_back(static_cast<uint16_t>(0xDC00 + (c & 0x3FF)));
        } else {
            // A lone surrogate value also lands here and goes out unchanged;
            // SCReadFile::ReadString keeps it in turn.
            units.push_back(static_cast<uint16_t>(c));
        }
    }
    return units;
}

} // namespace

void SCWriteFile::WriteString(const std::wstring& text)
{
    const std::vector<uint16_t> units = ToUtf16(text);
    // Counts units, not characters: a single character above U+FFFF is stored with a count of 2.
    WriteInt(static_cast<int32_t>(units.size()));
    if (units.empty())
        return;
    std::vector<uint8_t> bytes(units.size() * 2);
    for (size_t i = 0; i < units.size(); ++i) {
        bytes[2 * i] = static_cast<uint8_t>(units[i]);
        bytes[2 * i + 1] = static_cast<uint8_t>(units[i] >> 8);
    }
    Write(bytes.data(), static_cast<int>(bytes.size()));
}

void SCWriteFile::WriteObject(RValue* node)
{
    if (node == nullptr) {
        WriteInt(0);
        return;
    }
    const int32_t index = node->GetSerialisationIndex();
    // Only an index this writer gave counts as "written before"; anything else
    // is a leftover of another pass and is overwritten.
    if (index > 0 && index <= static_cast<int32_t>(m_indexedNodes.size()) &&
        m_indexedNodes[index - 1] == node) {
        WriteInt(index);
        return;
    }
    ++m_objectCounter;
    node->SetSerialisationIndex(m_objectCounter);
    node->AddUse();
    // Counter and vector grow together, which keeps index i at slot i - 1 for the lookup above.
    // Both must be updated before the body is written, since the body may write further objects
    // that take the next indexes.
    m_indexedNodes.push_back(node);
    WriteInt(m_objectCounter);
    node->Write(*this);
}
