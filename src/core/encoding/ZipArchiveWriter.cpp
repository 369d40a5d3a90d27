/*
 * Writes a zip archive front to back through a sink, with no seeking. Add compresses and describes
 * new data, AddStored passes on an existing record, and both end in PutEntry, which writes the
 * local header and data and keeps the record in m_written. Finish turns those records into the
 * central directory and the closing end record, so it comes last. m_offset counts the bytes the
 * sink has accepted and supplies the recorded offsets. Once m_failed is set it stays set, and
 * later writes are refused.
 */
#include "encoding/ZipArchiveWriter.h"

#include <climits>

#include <zlib.h>

namespace {

constexpr std::uint32_t kLocalHeaderSignature = 0x04034b50u;
constexpr std::uint32_t kCentralHeaderSignature = 0x02014b50u;
constexpr std::uint32_t kEndRecordSignature = 0x06054b50u;
// The largest value a 32-bit field holds; it bounds sizes as well as offsets.
constexpr std::uint64_t kMaxOffset = 0xffffffffu;
constexpr std::size_t kMaxEntries = 0xffff;
constexpr std::size_t kMaxField = 0xffff;
// Version 2.0: deflate; made on Unix (3) for the entries written here.
constexpr std::uint16_t kVersionNeeded = 20;
constexpr std::uint16_t kVersionMadeBy = (3u << 8) | 20u;
// A regular file readable and writable by its owner, readable by others,
// in the Unix part of the external attributes.
constexpr std::uint32_t kFileAttributes = 0100644u << 16;

void Put16(std::string& out, std::uint32_t value)
{
    // Only the low 16 bits are written, low byte first, so callers must have checked the range.
    out.push_back(static_cast<char>(value & 0xff));
    out.push_back(static_cast<char>(value >> 8 & 0xff));
}

void Put32(std::string& out, std::uint32_t value)
{
    Put16(out, value & 0xffff);
    Put16(out, value >> 16);
}

bool IsAscii(const std::string& text)
{
    for (const char c : text) {
        if (static_cast<unsigned char>(c) > 0x7f)
            return false;
    }
    return true;
}

// Raw deflate (no zlib header), as zip stores it.
bool Deflate(const std::string& data, std::string& packed)
{
    // zlib counts the input in a uInt, so longer data would be cut short by the cast below.
    if (data.size() > UINT_MAX)
        return false;
    z_stream stream{};
    if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        return false;
    // deflateBound gives the worst-case packed size, so a single deflate call with Z_FINISH can
    // complete the stream.
    packed.assign(deflateBound(&stream, static_cast<uLong>(data.size())), '\0');
    // The cast only satisfies zlib's pointer type; deflate does not write to its input.
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    stream.avail_in = static_cast<uInt>(data.size());
    stream.next_out = reinterpret_cast<Bytef*>(packed.data());
    stream.avail_out = static_cast<uInt>(packed.size());
    const int result = deflate(&stream, Z_FINISH);
    // Cuts the worst-case buffer down to the bytes actually produced.
    packed.resize(stream.total_out);
    deflateEnd(&stream);
    return result == Z_STREAM_END;
}

} // namespace

void ZipArchiveWriter::DosTimeOf(int year, int month, int day, int hour, int minute, int second,
                                 std::uint16_t& dosTime, std::uint16_t& dosDate)
{
    if (year < 1980 || year > 2107) {
        // Outside what the format can say: its first day.
        year = 1980;
        month = 1;
        day = 1;
        hour = minute = second = 0;
    }
    // The year has 7 bits, hence 1980 to 2107. 15 March 2024 gives 44 << 9 | 3 << 5 | 15 = 22639.
    dosDate = static_cast<std::uint16_t>((year - 1980) << 9 | month << 5 | day);
    // Seconds are kept in steps of two: 13:45:31 gives 13 << 11 | 45 << 5 | 15 = 28079, which
    // reads back as 13:45:30.
    dosTime = static_cast<std::uint16_t>(hour << 11 | minute << 5 | second / 2);
}

bool ZipArchiveWriter::Put(const std::string& bytes)
{
    // After a failure the sink is not called again, since bytes following a gap would no longer
    // match the recorded offsets.
    if (m_failed || !m_sink(bytes.data(), bytes.size())) {
        m_failed = true;
        return false;
    }
    m_offset += bytes.size();
    return true;
}

bool ZipArchiveWriter::PutEntry(ZipArchive::Entry entry, const std::string& stored)
{
    // These checks make the narrowing casts below lossless. Breaking one fails the whole archive,
    // not just this entry.
    if (m_failed || m_written.size() >= kMaxEntries || entry.name.size() > kMaxField ||
        entry.extra.size() > kMaxField || entry.comment.size() > kMaxField || stored.size() > kMaxOffset ||
        m_offset > kMaxOffset) {
        m_failed = true;
        return false;
    }
    // The sizes go into the local header, so no data descriptor follows.
    entry.flags = static_cast<std::uint16_t>(entry.flags & ~ZipArchive::kFlagDataDescriptor);
    entry.compressedSize = static_cast<std::uint32_t>(stored.size());
    // Taken before the header goes out, so it is the header's position. For a copied entry it
    // replaces the offset in the old archive.
    entry.localHeaderOffset = static_cast<std::uint32_t>(m_offset);
    std::string header;
    Put32(header, kLocalHeaderSignature);
    Put16(header, entry.versionNeeded);
    Put16(header, entry.flags);
    Put16(header, entry.method);
    Put16(header, entry.dosTime);
    Put16(header, entry.dosDate);
    Put32(header, entry.crc);
    Put32(header, entry.compressedSize);
    Put32(header, entry.size);
    Put16(header, static_cast<std::uint32_t>(entry.name.size()));
    // The local header gets no extra field; entry.extra goes into the central record that Finish
    // writes.
    Put16(header, 0);
    header += entry.name;
    if (!Put(header) || !Put(stored))
        return false;
    // Recorded only after both parts are written, so the directory never lists an entry whose data
    // the sink refused.
    m_written.push_back(std::move(entry));
    return true;
}

bool ZipArchiveWriter::Add(const std::string& name, const std::string& data, std::uint16_t dosTime,
                           std::uint16_t dosDate)
{
    std::string packed;
    // The size test comes first, as the size also has to fit the 32-bit field below.
    if (data.size() > kMaxOffset || !Deflate(data, packed)) {
        m_failed = true;
        return false;
    }
    ZipArchive::Entry entry;
    entry.name = name;
    // A plain ASCII name reads the same in UTF-8, so only other names need the flag.
    entry.utf8Name = !IsAscii(name);
    entry.versionMadeBy = kVersionMadeBy;
    entry.versionNeeded = kVersionNeeded;
    entry.flags = entry.utf8Name ? ZipArchive::kFlagUtf8 : 0;
    entry.method = ZipArchive::kMethodDeflated;
    entry.dosTime = dosTime;
    entry.dosDate = dosDate;
    // The checksum covers the uncompressed data, which is what ZipArchive::Read compares it with.
    entry.crc = static_cast<std::uint32_t>(crc32(
        crc32(0, nullptr, 0), reinterpret_cast<const Bytef*>(data.data()), static_cast<uInt>(data.size())));
    entry.size = static_cast<std::uint32_t>(data.size());
    entry.externalAttributes = kFileAttributes;
    return PutEntry(std::move(entry), packed);
}

bool ZipArchiveWriter::AddStored(const ZipArchive::Entry& entry, const std::string& stored)
{
    // PutEntry works on its own copy, so the caller's record stays as it was. The CRC-32 and
    // uncompressed size pass through unchecked, which lets a damaged entry be copied too.
    return PutEntry(entry, stored);
}

bool ZipArchiveWriter::Finish()
{
    if (m_failed)
        return false;
    // Saved now because m_offset moves on once the directory is written.
    const std::uint64_t directoryOffset = m_offset;
    std::string directory;
    for (const ZipArchive::Entry& entry : m_written) {
        Put32(directory, kCentralHeaderSignature);
        Put16(directory, entry.versionMadeBy);
        Put16(directory, entry.versionNeeded);
        Put16(directory, entry.flags);
        Put16(directory, entry.method);
        Put16(directory, entry.dosTime);
        Put16(directory, entry.dosDate);
        Put32(directory, entry.crc);
        Put32(directory, entry.compressedSize);
        Put32(directory, entry.size);
        Put16(directory, static_cast<std::uint32_t>(entry.name.size()));
        Put16(directory, static_cast<std::uint32_t>(entry.extra.size()));
        Put16(directory, static_cast<std::uint32_t>(entry.comment.size()));
        Put16(directory, 0);
        Put16(directory, entry.internalAttributes);
        Put32(directory, entry.externalAttributes);
        Put32(directory, entry.localHeaderOffset);
        directory += entry.name;
        directory += entry.extra;
        directory += entry.comment;
    }
    // PutEntry checks only where an entry starts, so the last one may have carried m_offset past
    // the limit. The offset is tested first to keep the subtraction from wrapping.
    if (directoryOffset > kMaxOffset || directory.size() > kMaxOffset - directoryOffset) {
        m_failed = true;
        return false;
    }
    std::string end;
    Put32(end, kEndRecordSignature);
    Put16(end, 0);
    Put16(end, 0);
    // The count on this disk and the total are the same for a single-disk archive, and
    // FindEndRecord requires them to match. PutEntry's limit keeps both within 16 bits.
    Put16(end, static_cast<std::uint32_t>(m_written.size()));
    Put16(end, static_cast<std::uint32_t>(m_written.size()));
    Put32(end, static_cast<std::uint32_t>(directory.size()));
    Put32(end, static_cast<std::uint32_t>(directoryOffset));
    Put16(end, 0);
    // The end record is sent only if the directory was accepted. With no entries the directory is
    // empty and the archive is just the 22-byte end record.
    return Put(directory) && Put(end);
}
