#pragma once
// Writing zip archives (the container of workbooks) through a sink: new
// entries deflated from their data, and entries read from another archive
// copied exactly as they were stored (ZipArchive::ReadStored), so that an
// entry nobody opened, damaged or not, comes out byte for byte as it came
// in. The sizes are known before each entry is written, so every local
// header holds them and no data descriptor follows. Archives past the
// format's 32-bit limits (4 GB, 65,535 entries) are refused, not written
// wrong.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "encoding/ZipArchive.h"

class ZipArchiveWriter
{
public:
    // Takes the archive's bytes in order; false when they could not be
    // written.
    using Sink = std::function<bool(const char* bytes, std::size_t length)>;

    explicit ZipArchiveWriter(Sink sink) : m_sink(std::move(sink)) {}

    // Adds an entry named name (UTF-8) holding data, deflated, stamped with
    // an MS-DOS time and date.
    bool Add(const std::string& name, const std::string& data, std::uint16_t dosTime, std::uint16_t dosDate);
    // Adds an entry of another archive as it was: its record and its stored
    // bytes, unchanged.
    bool AddStored(const ZipArchive::Entry& entry, const std::string& stored);
    // Writes the central directory; nothing may be added after it.
    bool Finish();

    // The MS-DOS time and date of a local time (year from 1980).
    static void DosTimeOf(int year, int month, int day, int hour, int minute, int second,
                          std::uint16_t& dosTime, std::uint16_t& dosDate);

private:
    bool Put(const std::string& bytes);
    bool PutEntry(ZipArchive::Entry entry, const std::string& stored);

    Sink m_sink;
    std::vector<ZipArchive::Entry> m_written;
    std::uint64_t m_offset = 0;
    bool m_failed = false;
};
