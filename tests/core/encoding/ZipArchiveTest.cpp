/*
 * Writes archives into memory, damages them and reads them back, to show how far the harm spreads.
 * Archive produces the bytes through the writer's callback, and Damage uses the reader's own entry
 * table to find the byte to change. A broken end record or directory makes the whole archive
 * refuse to open, while a broken entry fails by itself and its neighbours still read. The memory
 * sources refer to strings that stay alive while the archive is read.
 */
#include "encoding/ZipArchive.h"
#include "encoding/ZipArchiveWriter.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace {

// An archive written whole into memory.
std::string Archive(const std::vector<std::pair<std::string, std::string>>& entries)
{
    std::string bytes;
    // The writer hands over its output piece by piece, and true tells it that the piece was taken.
    // The string is captured by reference, so it must outlive the writer.
    ZipArchiveWriter zip([&bytes](const char* data, std::size_t length) {
        bytes.append(data, length);
        return true;
    });
    for (const auto& [name, data] : entries)
        EXPECT_TRUE(zip.Add(name, data, 0, 0x21));
    // Finish completes the archive with its directory; without one it would not open again.
    EXPECT_TRUE(zip.Finish());
    return bytes;
}

// Flips one byte in the middle of entry index's stored data.
void Damage(std::string& bytes, std::size_t index)
{
    ZipArchive::MemorySource source(bytes.data(), bytes.size());
    ZipArchive archive;
    ASSERT_TRUE(archive.Open(source));
    const ZipArchive::Entry& entry = archive.GetEntries().at(index);
    // A local header has 30 fixed bytes followed by the name. The sum reaches the data because
    // these entries carry no extra field.
    const std::size_t data = entry.localHeaderOffset + 30 + entry.name.size();
    // XOR with a nonzero value is sure to change the byte. Headers and sizes stay as they were, so
    // the archive still opens.
    bytes[data + entry.compressedSize / 2] ^= 0x55;
}

std::string Text(char letter, std::size_t length)
{
    std::string text;
    // Seven letters in turn, so the text is easy to compress and a wrong start or length shows in
    // the comparison.
    for (std::size_t i = 0; i < length; ++i)
        text.push_back(static_cast<char>(letter + i % 7));
    return text;
}

const std::vector<std::pair<std::string, std::string>> kThree = {
    {"a.cvn", Text('a', 5000)}, {"b.cvn", Text('k', 7000)}, {"c.cvn", Text('t', 3000)}};

} // namespace

TEST(ZipArchive, ADamagedEntryCostsOnlyItselfAndCopiesUnchanged)
{
    std::string bytes = Archive(kThree);
    Damage(bytes, 1);
    ZipArchive::MemorySource source(bytes.data(), bytes.size());
    ZipArchive archive;
    ASSERT_TRUE(archive.Open(source));
    ASSERT_EQ(archive.GetEntries().size(), 3u);
    const ZipArchive::Status expected[] = {ZipArchive::Status::Ok, ZipArchive::Status::Damaged,
                                           ZipArchive::Status::Ok};
    for (std::size_t i = 0; i < 3; ++i) {
        std::string data;
        EXPECT_EQ(archive.Read(i, data, 1u << 20), expected[i]) << i;
        if (expected[i] == ZipArchive::Status::Ok)
            EXPECT_EQ(data, kThree[i].second) << i;
        else
            EXPECT_TRUE(data.empty());
    }
    // Too large for the caller is said before anything is inflated.
    std::string data;
    // One byte less than the 5000 of the first entry.
    EXPECT_EQ(archive.Read(0, data, 4999), ZipArchive::Status::TooLarge);

    // Every entry copied as stored: the damage comes along byte for byte,
    // and the intact entries read as before.
    std::string copy;
    ZipArchiveWriter writer([&copy](const char* part, std::size_t length) {
        copy.append(part, length);
        return true;
    });
    std::vector<std::string> stored(3);
    for (std::size_t i = 0; i < 3; ++i) {
        // Reading stored bytes does not check them, so this succeeds for the damaged entry too.
        ASSERT_TRUE(archive.ReadStored(i, stored[i]));
        ASSERT_TRUE(writer.AddStored(archive.GetEntries()[i], stored[i]));
    }
    ASSERT_TRUE(writer.Finish());
    ZipArchive::MemorySource copySource(copy.data(), copy.size());
    ZipArchive reread;
    ASSERT_TRUE(reread.Open(copySource));
    ASSERT_EQ(reread.GetEntries().size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        std::string again;
        EXPECT_TRUE(reread.ReadStored(i, again));
        EXPECT_EQ(again, stored[i]) << i;
        // The writer keeps the recorded checksum instead of computing one from the damaged bytes;
        // that is why the copy still reads as damaged below.
        EXPECT_EQ(reread.GetEntries()[i].crc, archive.GetEntries()[i].crc) << i;
        EXPECT_EQ(reread.GetEntries()[i].name, kThree[i].first);
        EXPECT_EQ(reread.Read(i, again, 1u << 20), expected[i]) << i;
    }
}

TEST(ZipArchive, BrokenArchivesAreRefusedOrCostTheirEntries)
{
    const std::string good = Archive(kThree);
    struct Case
    {
        const char* what;
        std::string bytes;
        bool opens;
    };
    std::string lying = good;
    // The first entry's local header offset points past the end.
    const std::size_t directory = good.find(std::string("PK\1\2", 4));
    // The offset takes bytes 42 to 45 of a directory record, low byte first. Setting the top byte
    // to 7F gives an offset of about 2 GB.
    lying[directory + 45] = '\x7f';
    std::string tooMany = good;
    // The end record is the last 22 bytes, with the entry count for this disk at 8 and the total
    // at 10. Both become 64 while the directory holds 3 records, so the two counts still agree
    // with each other.
    tooMany[good.size() - 22 + 10] = '\x40';
    tooMany[good.size() - 22 + 8] = '\x40';
    const Case cases[] = {
        {"empty", "", false},
        {"garbage", std::string(300, 'x'), false},
        {"truncated end", good.substr(0, good.size() - 5), false},
        {"no directory", good.substr(0, directory), false},
        {"more entries than the directory holds", tooMany, false},
        {"bad local offset", lying, true},
    };
    for (const Case& c : cases) {
        ZipArchive::MemorySource source(c.bytes.data(), c.bytes.size());
        ZipArchive archive;
        EXPECT_EQ(archive.Open(source), c.opens) << c.what;
        if (!c.opens) {
            EXPECT_TRUE(archive.GetEntries().empty()) << c.what;
            continue;
        }
        std::string data;
        EXPECT_EQ(archive.Read(0, data, 1u << 20), ZipArchive::Status::Damaged) << c.what;
        EXPECT_FALSE(archive.ReadStored(0, data)) << c.what;
        // The third entry has its own offset and must read despite the first one's bad offset.
        EXPECT_EQ(archive.Read(2, data, 1u << 20), ZipArchive::Status::Ok) << c.what;
    }
}
