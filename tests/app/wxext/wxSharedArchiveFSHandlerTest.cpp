/*
 * Compares the shared archive handler with the toolkit's wxArchiveFSHandler, which serves as the
 * reference for opening and for searching. Open() turns what a handler returns into plain values,
 * so that two results can be compared after their streams are gone. The tests about changed
 * archives keep one handler across several openings, since what they check is whether an archive
 * it already holds is replaced when the file differs in size or time.
 */
#include "wxext/wxSharedArchiveFSHandler.h"

#include "support/WxTestEnvironment.h"
#include "support/ZipFixture.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace {

// When nothing was opened, found stays false and the other fields stay empty, so two failures
// compare equal.
struct Opened
{
    bool found = false;
    std::string bytes;
    wxString location;
    wxString mimeType;
};

Opened Open(wxFileSystemHandler& handler, const wxString& location)
{
    wxFileSystem fs;
    // The caller owns the file that OpenFile returns, and the file owns its stream, so everything
    // is read before it goes out of scope.
    std::unique_ptr<wxFSFile> file(handler.OpenFile(fs, location));
    Opened opened;
    if (!file)
        return opened;
    opened.found = true;
    opened.location = file->GetLocation();
    opened.mimeType = file->GetMimeType();
    char buffer[256];
    wxInputStream& in = *file->GetStream();
    // Reads until a read brings nothing. The entry of 5000 bytes needs at least 20 rounds of 256,
    // so it also tests reading in pieces.
    while (in.Read(buffer, sizeof buffer).LastRead() > 0)
        opened.bytes.append(buffer, in.LastRead());
    return opened;
}

} // namespace

// Whatever the toolkit's handler gives for a location, the shared handler
// gives too: the same bytes under the same location, or nothing.
TEST(wxSharedArchiveFSHandler, OpensWhatTheToolkitHandlerOpens)
{
    TempFolder folder;
    ASSERT_TRUE(WriteZip(folder / "res.zip", {{"a.txt", "first entry"},
                                              {"images/b.png", SolidPng(3, 2, 9, 8, 7)},
                                              {"images/deep/c.txt", std::string(5000, 'c')}}));
    const wxString archive = folder / "res.zip";
    const wxString url = wxFileSystem::FileNameToURL(wxFileName(archive));
    // No outcome is written down here, as the toolkit's handler decides each one. The list mixes
    // spellings of the same entry with a missing entry, a folder and an absent archive.
    const wxString cases[] = {
        archive + "#zip:a.txt",
        archive + "#zip:/a.txt",
        archive + "#zip:images/b.png",
        archive + "#zip:images/deep/c.txt",
        archive + "#zip:images/../a.txt",
        archive + "#zip:./a.txt",
        archive + "#zip:a.txt#part",
        url + "#zip:images/b.png",
        archive + "#zip:missing.txt",
        archive + "#zip:images",
        folder / "absent.zip" + "#zip:a.txt",
    };
    wxArchiveFSHandler toolkit;
    wxSharedArchiveFSHandler shared;
    for (const wxString& location : cases) {
        SCOPED_TRACE(location.utf8_string());
        // Expected even for the absent archive: CanOpen judges the form of the location, not
        // whether there is something behind it.
        EXPECT_TRUE(shared.CanOpen(location));
        const Opened expected = Open(toolkit, location);
        const Opened got = Open(shared, location);
        EXPECT_EQ(got.found, expected.found);
        EXPECT_EQ(got.bytes, expected.bytes);
        EXPECT_EQ(got.location, expected.location);
        EXPECT_EQ(got.mimeType, expected.mimeType);
    }
}

// The archive is kept between openings, but an archive file written anew
// (other contents, or the same size written later) is read again.
TEST(wxSharedArchiveFSHandler, RereadsAnArchiveThatChanged)
{
    TempFolder folder;
    const std::string path = folder / "res.zip";
    const wxString location = wxString(path) + "#zip:a.txt";
    wxSharedArchiveFSHandler shared;

    ASSERT_TRUE(WriteZip(path, {{"a.txt", "one"}}));
    EXPECT_EQ(Open(shared, location).bytes, "one");
    EXPECT_EQ(Open(shared, location).bytes, "one");

    // The second entry makes the file longer, so the change shows in its size even if both writes
    // get the same time.
    ASSERT_TRUE(WriteZip(path, {{"a.txt", "three"}, {"b.txt", "new"}}));
    EXPECT_EQ(Open(shared, location).bytes, "three");
    EXPECT_EQ(Open(shared, wxString(path) + "#zip:b.txt").bytes, "new");

    // Same size, other bytes: told apart by the time of the change.
    const auto before = std::filesystem::last_write_time(path);
    ASSERT_TRUE(WriteZip(path, {{"a.txt", "THREE"}, {"b.txt", "new"}}));
    // Two writes in quick succession may get the same time, so it is set two seconds ahead. This
    // must follow WriteZip, because writing sets the time anew.
    std::filesystem::last_write_time(path, before + std::chrono::seconds(2));
    EXPECT_EQ(Open(shared, location).bytes, "THREE");

    // The handler has just served this archive, yet must not answer from what it kept once the
    // file is gone.
    std::filesystem::remove(path);
    EXPECT_FALSE(Open(shared, location).found);
}

// A file that is no archive opens nothing and reports nothing.
TEST(wxSharedArchiveFSHandler, FileThatIsNoArchiveOpensNothing)
{
    TempFolder folder;
    // The temporary stream closes at the end of the statement, so the file is complete before it
    // is opened. It begins with the signature of a zip entry, so the first bytes alone do not give
    // it away.
    std::ofstream(folder / "res.zip", std::ios::binary) << "PK\x03\x04 not really an archive";
    wxLogNull quiet;
    wxSharedArchiveFSHandler shared;
    EXPECT_FALSE(Open(shared, wxString(folder / "res.zip") + "#zip:a.txt").found);
}

// Searches list the archive's entries as the toolkit's handler does, and see
// an archive written anew.
TEST(wxSharedArchiveFSHandler, FindsEntriesByPattern)
{
    TempFolder folder;
    const std::string path = folder / "res.zip";
    ASSERT_TRUE(WriteZip(path, {{"a.xrc", "1"}, {"b.xrc", "2"}, {"c.png", "3"}, {"sub/d.xrc", "4"}}));
    const wxString pattern = wxString(path) + "#zip:*.xrc";
    // FindNext continues the search that FindFirst began in the same handler, so one search must
    // end, with an empty name, before the next begins. Sorting takes the order of the entries out
    // of the comparison.
    const auto all = [](wxFileSystemHandler& handler, const wxString& pattern) {
        std::vector<wxString> found;
        for (wxString name = handler.FindFirst(pattern, wxFILE); !name.empty(); name = handler.FindNext())
            found.push_back(name);
        std::sort(found.begin(), found.end());
        return found;
    };
    wxArchiveFSHandler toolkit;
    wxSharedArchiveFSHandler shared;
    const std::vector<wxString> expected = all(toolkit, pattern);
    // Only a.xrc and b.xrc match, since sub/d.xrc is in a folder of its own. The check also keeps
    // the comparison below from passing on two empty lists.
    ASSERT_EQ(expected.size(), 2u);
    EXPECT_EQ(all(shared, pattern), expected);

    ASSERT_TRUE(WriteZip(path, {{"a.xrc", "1"}, {"b.xrc", "2"}, {"e.xrc", "5"}}));
    std::filesystem::last_write_time(path, std::filesystem::last_write_time(path) + std::chrono::seconds(2));
    EXPECT_EQ(all(shared, pattern).size(), 3u);
}
