#include "wxext/vnSaveLeftovers.h"

#include "wxext/vnFileSave.h"
#include "wxext/vnFileStamp.h"
#include "wxext/vnSaveLock.h"

#include "support/OrdinaryUser.h"
#include "support/WxTestEnvironment.h"

#include <gtest/gtest.h>
#include <wx/file.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

void Write(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string Read(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<std::string> Names(const TempFolder& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
        names.push_back(entry.path().filename().string());
    return names;
}

} // namespace

TEST(vnSaveLeftovers, TheTemporaryNameIsHiddenCarriesTheTargetAndIsNeverTooLong)
{
    TempFolder folder;
    const wxString short_ = vnSaveLeftovers::TemporaryTemplateFor(wxString::FromUTF8(folder / "saved.cvn"));
    EXPECT_EQ(short_, wxString::FromUTF8(folder / ".saved.cvn.corvane-save-XXXXXX"));
    // A name of 255 bytes, the most a folder takes, in two-byte letters.
    std::string longName;
    while (longName.size() + 2 <= 251)
        longName += "\xc3\xa9";
    longName += ".cvn";
    ASSERT_LE(longName.size(), 255u);
    const std::string made(
        vnSaveLeftovers::TemporaryTemplateFor(wxString::FromUTF8(folder / longName)).fn_str());
    const std::string name = std::filesystem::path(made).filename().string();
    EXPECT_LE(name.size(), 255u);
    EXPECT_TRUE(wxString::FromUTF8(name).EndsWith(".corvane-save-XXXXXX")) << name;
    // Cut on a whole letter: still UTF-8, and known as a temporary name.
    EXPECT_FALSE(wxString::FromUTF8(name).empty());
    EXPECT_TRUE(vnSaveLeftovers::IsTemporaryName(wxString::FromUTF8(name)));
}

TEST(vnSaveLeftovers, OnlyOldUnusedLeftoversOfTheFileItselfGo)
{
    TempFolder folder;
    Write(folder / "saved.cvn", "x");
    Write(folder / "term1.cvnw", "x");
    const auto old =
        std::filesystem::file_time_type::clock::now() - vnSaveLock::kLongestSave - std::chrono::minutes(1);
    struct Case
    {
        const char* name;
        std::string bytes;
        bool aged;
        bool removed;
    };
    const Case cases[] = {
        {".term1.cvnw.corvane-save-K3xZq1", "", true, true},                           // an empty leftover
        {".term1.cvnw.corvane-save-A1b2C3", std::string("PK\3\4rest", 8), true, true}, // a workbook cut short
        // Made seconds ago: a save of another computer may be writing it.
        {".term1.cvnw.corvane-save-EMPTY1", "", false, false},
        // Another file's, however old: not this save's to judge.
        {".notes.corvane-save-Zz9Yy8", "", true, false},
        {".saved.cvn.corvane-save-Q9w8E7", "any bytes at all", true, false},
        {".term1.cvnw.x.corvane-save-Q9w8E7", "", true, false},
        // A person's own files of shapes near the program's: never touched.
        {"term1K3xZq1", "", true, false},
        {".term1.cvnw.corvane-save-K3xZq", "", true, false},   // five characters only
        {".term1.cvnw.corvane-save-K3xZq12", "", true, false}, // seven
        {".term1.cvnw.corvane-save-K3-Zq1", "", true, false},  // not a letter or digit
        {"term1.cvnw.corvane-save-K3xZq1", "", true, false},   // not hidden
    };
    for (const Case& c : cases) {
        Write(folder / c.name, c.bytes);
        if (c.aged)
            std::filesystem::last_write_time(folder / c.name, old);
    }
    // One held open, as a save in progress of this computer holds it.
    Write(folder / ".term1.cvnw.corvane-save-Open12", "");
    std::filesystem::last_write_time(folder / ".term1.cvnw.corvane-save-Open12", old);
    wxFile inUse(wxString::FromUTF8(folder / ".term1.cvnw.corvane-save-Open12"));
    ASSERT_TRUE(inUse.IsOpened());
    // A link is never followed or removed.
    std::filesystem::create_symlink(folder / "saved.cvn", folder / ".term1.cvnw.corvane-save-Link12");
    const wxString target = wxString::FromUTF8(folder / "term1.cvnw");

    // While another live writer holds the workbook's lock, nothing goes:
    // its temporary file may be among them.
    {
        vnSaveLock other(target);
        ASSERT_TRUE(other.TryTake());
        EXPECT_EQ(vnSaveLeftovers::RemoveBeside(target), 0u);
        EXPECT_TRUE(std::filesystem::exists(folder / ".term1.cvnw.corvane-save-K3xZq1"));
    }
    EXPECT_EQ(vnSaveLeftovers::RemoveBeside(target), 2u);
    for (const Case& c : cases)
        EXPECT_NE(std::filesystem::exists(folder / c.name), c.removed) << c.name;
    EXPECT_TRUE(std::filesystem::exists(folder / ".term1.cvnw.corvane-save-Open12"));
    EXPECT_TRUE(std::filesystem::is_symlink(folder / ".term1.cvnw.corvane-save-Link12"));
    EXPECT_TRUE(std::filesystem::exists(folder / "saved.cvn"));
    // The look took the lock and let it go.
    EXPECT_FALSE(std::filesystem::exists(vnSaveLock::LockPathFor(target)));

    // Closed, the old leftover goes at the next save of the workbook.
    inUse.Close();
    EXPECT_EQ(vnSaveLeftovers::RemoveBeside(target), 1u);
    EXPECT_FALSE(std::filesystem::exists(folder / ".term1.cvnw.corvane-save-Open12"));
}

TEST(vnFileSave, ANameOfTheLongestLengthSavesAndNothingIsLeftBeside)
{
    TempFolder folder;
    const std::string longName = std::string(251, 'n') + ".cvn";
    ASSERT_EQ(longName.size(), 255u);
    const wxString path = wxString::FromUTF8(folder / longName);
    EXPECT_TRUE(vnFileSave::CanCreate(path));
    vnFileStamp stamp;
    EXPECT_EQ(vnFileSave::Write(path, stamp, vnFileSave::Kind::kFigure, nullptr,
                                [](const vnFileSave::Sink& sink) { return sink("figure", 6); }),
              vnFileSave::Result::kWritten);
    EXPECT_EQ(Read(folder / longName), "figure");
    EXPECT_TRUE(stamp.IsOf(path));
    EXPECT_EQ(Names(folder), std::vector<std::string>{longName});

    // A write that fails leaves the file as it was, and nothing beside it.
    EXPECT_EQ(vnFileSave::Write(path, stamp, vnFileSave::Kind::kFigure, nullptr,
                                [](const vnFileSave::Sink& sink) { return sink("half", 4) && false; }),
              vnFileSave::Result::kFailed);
    EXPECT_EQ(Read(folder / longName), "figure");
    EXPECT_EQ(Names(folder), std::vector<std::string>{longName});
    // The file keeps the permissions it had.
    std::filesystem::permissions(folder / longName, std::filesystem::perms(0640));
    EXPECT_EQ(vnFileSave::Write(path, stamp, vnFileSave::Kind::kFigure, nullptr,
                                [](const vnFileSave::Sink& sink) { return sink("again", 5); }),
              vnFileSave::Result::kWritten);
    EXPECT_EQ(std::filesystem::status(folder / longName).permissions(), std::filesystem::perms(0640));
}

TEST(vnFileSave, AFileThePersonMayNotWriteIsLeftAloneAndTheReasonIsSaid)
{
    TempFolder folder;
    // Every folder on the way may be entered by an ordinary user.
    std::filesystem::permissions(folder.Path(), std::filesystem::perms(0755));
    Write(folder / "kept.cvnw", "the workbook as it was");
    std::filesystem::permissions(folder / "kept.cvnw", std::filesystem::perms(0444));
    std::filesystem::create_directory(folder / "shut");
    std::filesystem::permissions(folder / "shut", std::filesystem::perms(0555));
    struct Case
    {
        const char* what;
        std::string path;
        const char* reason;
    };
    const Case cases[] = {
        {"a read-only file", folder / "kept.cvnw", "The file is read-only."},
        {"a folder that takes no new file", folder / "shut/new.cvnw",
         "You are not allowed to make files in its folder."},
        {"a name of 257 bytes", folder / (std::string(252, 'n') + ".cvnw"), "The file name is too long."},
        {"a folder that is not there", folder / "missing/new.cvnw", "Its folder does not exist."},
    };
    const OrdinaryUser person;
    ASSERT_TRUE(person.IsOrdinary());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const wxString path = wxString::FromUTF8(c.path);
        wxString reason;
        EXPECT_FALSE(vnFileSave::CanCreate(path, &reason));
        EXPECT_TRUE(reason.StartsWith(c.reason)) << reason;
        reason.clear();
        vnFileStamp stamp = vnFileStamp::Take(path);
        EXPECT_EQ(vnFileSave::Write(
                      path, stamp, vnFileSave::Kind::kWorkbook, nullptr,
                      [](const vnFileSave::Sink& sink) { return sink("new", 3); }, &reason),
                  vnFileSave::Result::kFailed);
        EXPECT_TRUE(reason.StartsWith(c.reason)) << reason;
    }
    // The read-only file is as it was, still read-only, and nothing was
    // left beside it.
    EXPECT_EQ(Read(folder / "kept.cvnw"), "the workbook as it was");
    EXPECT_EQ(std::filesystem::status(folder / "kept.cvnw").permissions(), std::filesystem::perms(0444));
    EXPECT_EQ(Names(folder).size(), 2u);
    EXPECT_TRUE(std::filesystem::is_empty(folder / "shut"));
}
