// Workbooks: the zip container read entry by entry through its directory
// (each entry's data, and its stored bytes for the entries left unopened),
// then each of its first few entries loaded into a document of its own, as
// opening a workbook does.
#include "FuzzTargets.h"
#include "FuzzToolkit.h"

#include "doc/vnDoc.h"
#include "doc/vnWorkspace.h"
#include "encoding/ZipArchive.h"
#include "encoding/ZipArchiveWriter.h"

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

int FuzzWorkbook(const uint8_t* data, size_t size)
{
    FuzzStartToolkit();
    const ZipArchive::MemorySource in(data, size);
    std::vector<vnWorkspace::Entry> entries;
    std::vector<vnWorkspace::Unopened> unopened;
    (void)vnWorkspace::ReadEntries(in, entries, unopened);
    for (const vnWorkspace::Unopened& left : unopened) {
        if (left.kept && left.stored.size() != left.record.compressedSize)
            std::abort();
    }
    // What reads as stored is written again as it was, as a save copies
    // the entries it did not open, and reads back the same.
    ZipArchive archive;
    if (archive.Open(in)) {
        std::string copy;
        ZipArchiveWriter writer([&copy](const char* bytes, std::size_t length) {
            copy.append(bytes, length);
            return true;
        });
        std::vector<std::string> stored;
        std::size_t total = 0;
        bool written = true;
        for (std::size_t i = 0; i < archive.GetEntries().size() && written; ++i) {
            // Entries may claim the same bytes over and over; a copy no
            // larger than the input is enough.
            std::string bytes;
            if (archive.GetEntries()[i].compressedSize > size - total || !archive.ReadStored(i, bytes))
                continue;
            total += bytes.size();
            written = writer.AddStored(archive.GetEntries()[i], bytes);
            stored.push_back(std::move(bytes));
        }
        if (written && writer.Finish()) {
            const ZipArchive::MemorySource copySource(copy.data(), copy.size());
            ZipArchive reread;
            if (!reread.Open(copySource) || reread.GetEntries().size() != stored.size())
                std::abort();
            for (std::size_t i = 0; i < stored.size(); ++i) {
                std::string again;
                if (!reread.ReadStored(i, again) || again != stored[i])
                    std::abort();
            }
        }
    }
    constexpr std::size_t kEntriesLoaded = 3;
    for (std::size_t i = 0; i < entries.size() && i < kEntriesLoaded; ++i) {
        const vnWorkspace::Entry& entry = entries[i];
        if (!vnWorkspace::IsAcceptableEntryName(entry.name) ||
            entry.bytes.size() > vnWorkspace::kMaxEntryBytes)
            std::abort();
        const std::unique_ptr<vnDoc> doc(FuzzNewDocument());
        (void)doc->LoadFileBytes(entry.bytes, vnDoc::IsCompressedFileName(entry.name), wxString());
    }
    return 0;
}
