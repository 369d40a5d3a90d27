#pragma once
// Reading zip archives (the container of workbooks) entry by entry through
// the archive's central directory: each entry is found by its own offset and
// checked by its own size and CRC-32, so a damaged entry costs only itself
// and the entries after it read as well as before. An entry can also be read
// as stored (its compressed bytes untouched), so that a writer copies what it
// did not open unchanged (ZipArchiveWriter). Only what the format needs for
// that is read: no multi-disk archives, no Zip64, no encryption.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class ZipArchive
{
public:
    // Where the archive's bytes come from, by offset.
    class Source
    {
    public:
        virtual ~Source() = default;
        virtual std::uint64_t Size() const = 0;
        // Reads length bytes at offset; false when they cannot all be read.
        virtual bool ReadAt(std::uint64_t offset, void* out, std::size_t length) const = 0;
    };

    // An archive held in memory; the bytes must outlive the source.
    class MemorySource : public Source
    {
    public:
        MemorySource(const void* bytes, std::size_t size)
            : m_bytes(static_cast<const char*>(bytes)), m_size(size)
        {
        }
        std::uint64_t Size() const override { return m_size; }
        bool ReadAt(std::uint64_t offset, void* out, std::size_t length) const override;

    private:
        const char* m_bytes;
        std::size_t m_size;
    };

    // An entry's record in the central directory, as stored.
    struct Entry
    {
        // The name's bytes: UTF-8 when utf8Name, otherwise of an unknown
        // code page.
        std::string name;
        bool utf8Name = false;
        std::uint16_t versionMadeBy = 0;
        std::uint16_t versionNeeded = 0;
        std::uint16_t flags = 0;
        std::uint16_t method = 0;
        std::uint16_t dosTime = 0;
        std::uint16_t dosDate = 0;
        std::uint32_t crc = 0;
        std::uint32_t compressedSize = 0;
        std::uint32_t size = 0;
        std::uint16_t internalAttributes = 0;
        std::uint32_t externalAttributes = 0;
        std::uint32_t localHeaderOffset = 0;
        std::string extra;
        std::string comment;

        bool IsFolder() const { return !name.empty() && name.back() == '/'; }
    };

    // What reading an entry's data gave.
    enum class Status {
        Ok,
        // Larger, uncompressed, than the caller's limit.
        TooLarge,
        // Its data is not where the directory says, does not inflate, or
        // differs from the recorded size or CRC-32.
        Damaged,
        // Encrypted, or compressed by a method other than stored or deflated.
        Unsupported,
    };

    // The general-purpose flag bits this reader and the writer use.
    static constexpr std::uint16_t kFlagEncrypted = 1u << 0;
    static constexpr std::uint16_t kFlagDataDescriptor = 1u << 3;
    static constexpr std::uint16_t kFlagUtf8 = 1u << 11;
    static constexpr std::uint16_t kMethodStored = 0;
    static constexpr std::uint16_t kMethodDeflated = 8;

    // Reads the central directory of the archive in source, which must
    // outlive this object. False, with no entries, when the source holds no
    // zip archive or its directory does not read whole.
    bool Open(const Source& source);

    const std::vector<Entry>& GetEntries() const { return m_entries; }

    // The data of entry index, uncompressed and checked; at most limit
    // bytes. bytes is empty unless the answer is Ok.
    Status Read(std::size_t index, std::string& bytes, std::size_t limit) const;
    // The entry's data as stored (compressed), unchecked, for copying it
    // unchanged; false when it is not within the archive.
    bool ReadStored(std::size_t index, std::string& stored) const;

private:
    // Where the entry's stored data begins, past its local header; false
    // when the local header is not there or the data would pass the end.
    bool FindData(const Entry& entry, std::uint64_t& offset) const;
    bool FindEndRecord(std::uint64_t& directoryOffset, std::uint64_t& directorySize, unsigned& count) const;

    const Source* m_source = nullptr;
    std::vector<Entry> m_entries;
};
