/*
 * Checks that bitmaps and images load through virtual file names, from a zip archive as well as
 * from a plain file, and that a failed load is silent. Each test writes small one-colour PNG files
 * into a temporary folder and registers the archive handler before it opens any "#zip:" name.
 */
#include "wxext/wxBitmapFS.h"

#include "support/WxTestEnvironment.h"
#include "support/ZipFixture.h"
#include "wxext/wxImageFS.h"

#include <fstream>

namespace {

// Counts what reaches the log while it is active.
struct LogCounter : wxLog
{
    // Makes itself the active log target and remembers the one before. The destructor puts that
    // one back, so the log does not keep a pointer to a dead counter.
    LogCounter() : previous(wxLog::SetActiveTarget(this)) {}
    ~LogCounter() override { wxLog::SetActiveTarget(previous); }
    void DoLogRecord(wxLogLevel, const wxString&, const wxLogRecordInfo&) override { ++count; }
    wxLog* previous;
    int count = 0;
};

wxColour CentreOf(const wxBitmap& bitmap)
{
    const wxImage image = bitmap.ConvertToImage();
    const int x = image.GetWidth() / 2, y = image.GetHeight() / 2;
    return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
}

} // namespace

TEST(wxBitmapFS, LoadsFromArchiveAndPlainFile)
{
    EnsureArchiveFileSystem();
    TempFolder folder;
    ASSERT_TRUE(WriteZip(folder / "res.zip", {{"images/red.png", SolidPng(6, 4, 255, 0, 0)}}));
    std::ofstream(folder / "blue.png", std::ios::binary) << SolidPng(3, 3, 0, 0, 255);

    const wxBitmapFS fromArchive(wxString(folder / "res.zip") + "#zip:images/red.png");
    ASSERT_TRUE(fromArchive.IsOk());
    // Width and height differ, so a swap of the two would show.
    EXPECT_EQ(fromArchive.GetSize(), wxSize(6, 4));
    EXPECT_EQ(CentreOf(fromArchive), wxColour(255, 0, 0));

    const wxBitmapFS fromFile(folder / "blue.png");
    ASSERT_TRUE(fromFile.IsOk());
    EXPECT_EQ(CentreOf(fromFile), wxColour(0, 0, 255));

    wxImageFS image;
    EXPECT_TRUE(image.LoadFile(wxString(folder / "res.zip") + "#zip:images/red.png", "image/png"));
    EXPECT_EQ(image.GetSize(), wxSize(6, 4));
}

TEST(wxBitmapFS, MissingPictureIsInvalidAndSilent)
{
    EnsureArchiveFileSystem();
    TempFolder folder;
    ASSERT_TRUE(WriteZip(folder / "res.zip", {{"a.png", SolidPng(2, 2, 1, 2, 3)}}));
    // Created after the archive is written, so that only messages from the loads are counted.
    LogCounter log;
    EXPECT_FALSE(wxBitmapFS(folder / "missing.png").IsOk());
    EXPECT_FALSE(wxBitmapFS(wxString(folder / "res.zip") + "#zip:missing.png").IsOk());
    wxBitmapFS kept(wxString(folder / "res.zip") + "#zip:a.png");
    EXPECT_FALSE(kept.LoadFile(folder / "missing.png"));
    EXPECT_TRUE(kept.IsOk()); // a failed load leaves the bitmap as it was
    // Anything the log still holds back, such as a note on repeated messages, has to reach the
    // counter before the comparison.
    wxLog::FlushActive();
    EXPECT_EQ(log.count, 0);
}
