#include "wxext/vnSaveLeftovers.h"

#include "support/WxTestEnvironment.h"

#include <gtest/gtest.h>
#include <wx/file.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

void Write(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

} // namespace

TEST(vnSaveLeftovers, OnlyUnusedFilesOfTheSaveNamingGo)
{
    TempFolder folder;
    Write(folder / "saved.cvn", "x");
    Write(folder / "bigwb.cvnw", "x");
    Write(folder / "poly.xml", "x");
    struct Case
    {
        const char* name;
        std::string bytes;
        bool removed;
    };
    const Case cases[] = {
        {"savedK3xZq1", "", true},                              // an empty leftover of saved.cvn
        {"bigwbA1b2C3", std::string("PK\3\4rest", 8), true},    // a workbook cut short
        {"polyQ9w8E7", std::string("\xff\xfe<\0", 4), true},    // a plain figure cut short
        {"targetZ0z0Z0", std::string("\x78\x9c\x01", 3), true}, // the target's own stem
        {"savedK3xZq", "", false},                              // five letters only
        {"savedK3xZq12", "", false},                            // seven
        {"savedK3-Zq1", "", false},                             // not a letter or digit
        {"notesK3xZq1", "", false},                             // no figure named notes
        {"savedAbCdEf", "my own notes", false},                 // not what the program writes
        {"saved.cvnK3xZq1", "", false},
    };
    for (const Case& c : cases)
        Write(folder / c.name, c.bytes);
    // One held open, as a save in progress holds its temporary file.
    Write(folder / "savedOpen12", "");
    wxFile inUse(wxString::FromUTF8(folder / "savedOpen12"));
    ASSERT_TRUE(inUse.IsOpened());
    // A link is never followed or removed.
    std::filesystem::create_symlink(folder / "saved.cvn", folder / "savedLink12");

    EXPECT_EQ(vnSaveLeftovers::RemoveBeside(wxString::FromUTF8(folder / "target.cvn")), 4u);
    for (const Case& c : cases)
        EXPECT_NE(std::filesystem::exists(folder / c.name), c.removed) << c.name;
    EXPECT_TRUE(std::filesystem::exists(folder / "savedOpen12"));
    EXPECT_TRUE(std::filesystem::is_symlink(folder / "savedLink12"));
    EXPECT_TRUE(std::filesystem::exists(folder / "saved.cvn"));

    // Closed, the leftover goes at the next save.
    inUse.Close();
    EXPECT_EQ(vnSaveLeftovers::RemoveBeside(wxString::FromUTF8(folder / "saved.cvn")), 1u);
    EXPECT_FALSE(std::filesystem::exists(folder / "savedOpen12"));
}
