/*
 * Finds a zip archive's central directory from the end of the file, parses it into entries, and
 * extracts or copies one entry's data on request. Open comes first: it keeps a pointer to the
 * source and fills m_entries, which Read and ReadStored index. Both locate the data through
 * FindData and go back to the source on each call, so the source must stay alive and unchanged.
 * Read inflates and verifies, while ReadStored passes on the raw bytes. Results are built in
 * locals and moved out only when complete, so a failure hands over nothing partial.
 */
#include "encoding/ZipArchive.h"

#include <algorithm>
#include <cstring>

#include <zlib.h>

namespace {

constexpr std::uint32_t kLocalHeaderSignature = 0x04034b50u;
constexpr std::uint32_t kCentralHeaderSignature = 0x02014b50u;
constexpr std::uint32_t kEndRecordSignature = 0x06054b50u;
constexpr std::size_t kLocalHeaderSize = 30;
constexpr std::size_t kCentralHeaderSize = 46;
constexpr std::size_t kEndRecordSize = 22;
// The end record's comment is at most 65,535 bytes long.
constexpr std::size_t kMaxEndSearch = kEndRecordSize + 0xffff;
// Compressed data is read and inflated a piece at a time.
constexpr std::size_t kChunk = 1u << 16;

std::uint16_t Get16(const unsigned char* p)
{
    return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}

std::uint32_t Get32(const unsigned char* p)
{
    // Each byte is widened before its shift, since a top byte of 0x80 or more shifted by 24 would
    // overflow a signed int.
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

// The CRC-32 of bytes following an earlier part whose CRC-32 was crc.
std::uint32_t ContinueCrc(std::uint32_t crc, const std::string& bytes)
{
    // The length is cast to zlib's uInt; Read passes pieces of at most kChunk bytes, so nothing is
    // cut off.
    return static_cast<std::uint32_t>(
        crc32(crc, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(bytes.size())));
}

} // namespace

bool ZipArchive::MemorySource::ReadAt(std::uint64_t offset, void* out, std::size_t length) const
{
    // Written as a subtraction so that a huge offset plus length cannot wrap round and pass. With
    // 100 bytes, offset 90 allows a length of up to 10.
    if (offset > m_size || length > m_size - offset)
        return false;
    // Skipping the copy for zero bytes keeps memcpy from being given a null pointer, which an
    // empty source may hold.
    if (length > 0)
        std::memcpy(out, m_bytes + offset, length);
    return true;
}

bool ZipArchive::FindEndRecord(std::uint64_t& directoryOffset, std::uint64_t& directorySize,
                               unsigned& count) const
{
    const std::uint64_t size = m_source->Size();
    if (size < kEndRecordSize)
        return false;
    // The end record is followed only by its comment, so it must start within the last 22 + 65,535
    // bytes; a shorter archive is searched whole.
    const std::size_t tailSize = static_cast<std::size_t>(std::min<std::uint64_t>(size, kMaxEndSearch));
    const std::uint64_t tailStart = size - tailSize;
    std::string tail(tailSize, '\0');
    if (!m_source->ReadAt(tailStart, tail.data(), tail.size()))
        return false;
    // The scan runs backwards from the last place where a full record fits. For a 22-byte file it
    // starts at 1, and the decrement in the condition makes 0 the only position tried.
    const auto* bytes = reinterpret_cast<const unsigned char*>(tail.data());
    // The last record whose directory lies before it: a comment may itself
    // hold the signature.
    for (std::size_t at = tailSize - kEndRecordSize + 1; at-- > 0;) {
        const unsigned char* record = bytes + at;
        if (Get32(record) != kEndRecordSignature)
            continue;
        const unsigned disk = Get16(record + 4);
        const unsigned directoryDisk = Get16(record + 6);
        const unsigned onDisk = Get16(record + 8);
        const unsigned total = Get16(record + 10);
        const std::uint64_t dirSize = Get32(record + 12);
        const std::uint64_t dirOffset = Get32(record + 16);
        const std::uint64_t recordOffset = tailStart + at;
        // A candidate that fails is passed over and the search goes on. The directory must end at
        // or before the record: with the record at 1000 and the directory at 900, a size of 100
        // passes and 101 does not. The offset is tested first so that the subtraction cannot wrap.
        if (disk != 0 || directoryDisk != 0 || onDisk != total || dirOffset > recordOffset ||
            dirSize > recordOffset - dirOffset)
            continue;
        directoryOffset = dirOffset;
        directorySize = dirSize;
        count = total;
        return true;
    }
    return false;
}

bool ZipArchive::Open(const Source& source)
{
    m_source = &source;
    // Cleared before anything can fail, so entries of an earlier archive do not survive a failed
    // Open.
    m_entries.clear();
    std::uint64_t directoryOffset = 0;
    std::uint64_t directorySize = 0;
    unsigned count = 0;
    // Each record takes at least 46 bytes, so a count that the directory cannot hold is refused
    // before memory is reserved for it: 3 entries need 138 bytes.
    if (!FindEndRecord(directoryOffset, directorySize, count) || directorySize < std::uint64_t(count) * 46)
        return false;
    // The directory is within the archive (FindEndRecord), so reading it
    // whole costs no more than the file's own size.
    std::string directory(static_cast<std::size_t>(directorySize), '\0');
    if (!source.ReadAt(directoryOffset, directory.data(), directory.size()))
        return false;
    const auto* bytes = reinterpret_cast<const unsigned char*>(directory.data());
    std::size_t at = 0;
    std::vector<Entry> entries;
    entries.reserve(count);
    for (unsigned i = 0; i < count; ++i) {
        // at never passes directory.size(), because it advances only by record sizes already
        // checked, so the subtraction cannot wrap.
        if (directory.size() - at < kCentralHeaderSize)
            return false;
        const unsigned char* header = bytes + at;
        if (Get32(header) != kCentralHeaderSignature)
            return false;
        const std::size_t nameLength = Get16(header + 28);
        const std::size_t extraLength = Get16(header + 30);
        const std::size_t commentLength = Get16(header + 32);
        const std::size_t recordSize = kCentralHeaderSize + nameLength + extraLength + commentLength;
        // The fixed part fitted, but the name, extra field and comment must fit too before they
        // are copied. A name of 8 bytes and an extra field of 4 make a record of 58.
        if (directory.size() - at < recordSize)
            return false;
        Entry entry;
        entry.versionMadeBy = Get16(header + 4);
        entry.versionNeeded = Get16(header + 6);
        entry.flags = Get16(header + 8);
        entry.method = Get16(header + 10);
        entry.dosTime = Get16(header + 12);
        entry.dosDate = Get16(header + 14);
        entry.crc = Get32(header + 16);
        // Sizes and CRC-32 come from the central record, because a local header may leave them
        // zero when a data descriptor follows the data.
        entry.compressedSize = Get32(header + 20);
        entry.size = Get32(header + 24);
        entry.internalAttributes = Get16(header + 36);
        entry.externalAttributes = Get32(header + 38);
        entry.localHeaderOffset = Get32(header + 42);
        entry.utf8Name = (entry.flags & kFlagUtf8) != 0;
        const char* text = directory.data() + at + kCentralHeaderSize;
        entry.name.assign(text, nameLength);
        entry.extra.assign(text + nameLength, extraLength);
        entry.comment.assign(text + nameLength + extraLength, commentLength);
        entries.push_back(std::move(entry));
        at += recordSize;
    }
    // Replaced only when every record has parsed; one bad record leaves the list empty.
    m_entries = std::move(entries);
    return true;
}

bool ZipArchive::FindData(const Entry& entry, std::uint64_t& offset) const
{
    unsigned char header[kLocalHeaderSize];
    if (!m_source || !m_source->ReadAt(entry.localHeaderOffset, header, sizeof header) ||
        Get32(header) != kLocalHeaderSignature)
        return false;
    // The name and extra lengths are the local header's own, since its extra field may differ from
    // the central one. A header at 100 with lengths 8 and 4 puts the data at 142. The sum is taken
    // in 64 bits, so an offset near 4 GB does not wrap.
    offset =
        std::uint64_t(entry.localHeaderOffset) + kLocalHeaderSize + Get16(header + 26) + Get16(header + 28);
    const std::uint64_t size = m_source->Size();
    return offset <= size && entry.compressedSize <= size - offset;
}

bool ZipArchive::ReadStored(std::size_t index, std::string& stored) const
{
    stored.clear();
    std::uint64_t offset = 0;
    if (index >= m_entries.size() || !FindData(m_entries[index], offset))
        return false;
    // FindData has shown that this many bytes lie within the archive, which bounds the allocation
    // by the archive's size.
    std::string bytes(m_entries[index].compressedSize, '\0');
    if (!m_source->ReadAt(offset, bytes.data(), bytes.size()))
        return false;
    stored = std::move(bytes);
    return true;
}

ZipArchive::Status ZipArchive::Read(std::size_t index, std::string& bytes, std::size_t limit) const
{
    bytes.clear();
    if (index >= m_entries.size())
        return Status::Damaged;
    const Entry& entry = m_entries[index];
    if ((entry.flags & kFlagEncrypted) != 0 ||
        (entry.method != kMethodStored && entry.method != kMethodDeflated))
        return Status::Unsupported;
    // Tested before the output is allocated, so the limit bounds the memory that a recorded size
    // can claim.
    if (entry.size > limit)
        return Status::TooLarge;
    std::uint64_t offset = 0;
    if (!FindData(entry, offset))
        return Status::Damaged;
    // Stored data is copied as it is, so the two sizes must agree; this also keeps the memcpy
    // below inside out.
    if (entry.method == kMethodStored && entry.compressedSize != entry.size)
        return Status::Damaged;

    // The output is allocated once at its recorded size; data that inflates
    // to more than that is damaged, whatever the limit.
    std::string out(entry.size, '\0');
    std::size_t written = 0;
    // Called with a null buffer, crc32 returns its starting value.
    std::uint32_t crc = static_cast<std::uint32_t>(crc32(0, nullptr, 0));
    std::string chunk;
    std::uint64_t remaining = entry.compressedSize;
    if (entry.method == kMethodStored) {
        while (remaining > 0) {
            chunk.resize(static_cast<std::size_t>(std::min<std::uint64_t>(remaining, kChunk)));
            if (!m_source->ReadAt(offset, chunk.data(), chunk.size()))
                return Status::Damaged;
            std::memcpy(out.data() + written, chunk.data(), chunk.size());
            crc = ContinueCrc(crc, chunk);
            written += chunk.size();
            offset += chunk.size();
            remaining -= chunk.size();
        }
    } else {
        z_stream stream{};
        // Negative window bits select raw deflate, because zip entries carry no zlib header or
        // checksum.
        if (inflateInit2(&stream, -MAX_WBITS) != Z_OK)
            return Status::Damaged;
        // Releases the inflate state on every way out of this block, the early returns included.
        struct End
        {
            z_stream* stream;
            ~End() { inflateEnd(stream); }
        } end{&stream};
        // One byte of room past the recorded size shows data that is too
        // long.
        char spare = 0;
        int result = Z_OK;
        // Reaching the recorded size does not end the loop; the stream must also say that it has
        // ended. An empty entry therefore still goes through inflate, with only the spare byte for
        // output.
        while (result != Z_STREAM_END) {
            if (stream.avail_in == 0) {
                if (remaining == 0)
                    return Status::Damaged;
                chunk.resize(static_cast<std::size_t>(std::min<std::uint64_t>(remaining, kChunk)));
                if (!m_source->ReadAt(offset, chunk.data(), chunk.size()))
                    return Status::Damaged;
                offset += chunk.size();
                remaining -= chunk.size();
                stream.next_in = reinterpret_cast<Bytef*>(chunk.data());
                stream.avail_in = static_cast<uInt>(chunk.size());
            }
            const std::size_t room = out.size() - written;
            // Output is offered in pieces of at most kChunk, which also fit zlib's uInt counter.
            const std::size_t give = std::min<std::size_t>(room, kChunk);
            stream.next_out =
                give > 0 ? reinterpret_cast<Bytef*>(out.data() + written) : reinterpret_cast<Bytef*>(&spare);
            stream.avail_out = give > 0 ? static_cast<uInt>(give) : 1u;
            result = inflate(&stream, Z_NO_FLUSH);
            if (result != Z_OK && result != Z_STREAM_END)
                return Status::Damaged;
            if (give == 0) {
                // The spare byte was filled, so the data is longer than recorded. If it was not,
                // inflate was only consuming input, such as the end-of-block code.
                if (stream.avail_out == 0)
                    return Status::Damaged;
            } else {
                // avail_out now holds the room left over: 65,536 offered with 536 left means
                // 65,000 bytes produced.
                const std::size_t produced = give - stream.avail_out;
                crc = static_cast<std::uint32_t>(crc32(
                    crc, reinterpret_cast<const Bytef*>(out.data() + written), static_cast<uInt>(produced)));
                written += produced;
            }
        }
    }
    // Too much output was refused above; this catches a stream that ended early, as well as wrong
    // content of the right length.
    if (written != out.size() || crc != entry.crc)
        return Status::Damaged;
    bytes = std::move(out);
    return Status::Ok;
}
