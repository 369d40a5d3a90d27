#include "shell/vnApp.h"

#include "support/WxTestEnvironment.h"

#include "support/ZipFixture.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <sstream>

#include <wx/dialog.h>
#include <wx/log.h>
#include <wx/wfstream.h>
#include <wx/zipstrm.h>
#include <wx/xrc/xmlres.h>

namespace {

vnApp& App()
{
    return *static_cast<vnApp*>(wxTheApp);
}

// Restores the process-wide resource settings a test changes.
struct vnAppResourcePath : ::testing::Test
{
    void TearDown() override
    {
        SetUseCurrentDirectory(false);
        App().SetUseResourceArchive(true);
    }
};

} // namespace

TEST_F(vnAppResourcePath, PathsStartAtTheExecutablesFolder)
{
    const wxString folder = std::filesystem::read_symlink("/proc/self/exe").parent_path().string() + "/";
    EXPECT_EQ(GetExecutableFolder(), folder);
    EXPECT_EQ(App().GetResourcePath("vn_about.xrc"), folder + "res.zip#zip:vn_about.xrc");
    App().SetUseResourceArchive(false);
    EXPECT_EQ(App().GetResourcePath("cursors/hand.cur"), folder + "res/cursors/hand.cur");
}

TEST_F(vnAppResourcePath, CurrentDirectoryMakesPathsRelative)
{
    SetUseCurrentDirectory(true);
    EXPECT_EQ(GetExecutableFolder(), "");
    EXPECT_EQ(App().GetResourcePath("vn_about.xrc"), "res.zip#zip:vn_about.xrc");
    App().SetUseResourceArchive(false);
    EXPECT_EQ(App().GetResourcePath("vn_about.xrc"), "res/vn_about.xrc");
}

TEST_F(vnAppResourcePath, ResourcesLoadFromTheFolderAndFromTheArchive)
{
    const char* source = std::getenv("CORVANE_SOURCE_DIR");
    ASSERT_TRUE(source);
    std::ifstream in(std::filesystem::path(source) / "res" / "vn_resource_check.xrc");
    std::stringstream xrc;
    xrc << in.rdbuf();
    ASSERT_FALSE(xrc.str().empty());

    TempFolder folder;
    std::filesystem::create_directory(folder.Path() / "res");
    std::ofstream(folder / "res/vn_resource_check.xrc") << xrc.str();
    ASSERT_TRUE(WriteZip(folder / "res.zip", {{"vn_resource_check.xrc", xrc.str()}}));
    EnsureArchiveFileSystem();

    const auto before = std::filesystem::current_path();
    std::filesystem::current_path(folder.Path());
    SetUseCurrentDirectory(true);
    for (const bool archive : {true, false}) {
        App().SetUseResourceArchive(archive);
        wxXmlResource resource;
        resource.InitAllHandlers();
        ASSERT_TRUE(resource.Load(App().GetResourcePath("vn_resource_check.xrc"))) << archive;
        wxDialog* dialog = resource.LoadDialog(nullptr, "RESOURCE_CHECK_DIALOG");
        ASSERT_TRUE(dialog) << archive;
        dialog->Destroy();
    }
    std::filesystem::current_path(before);
}

TEST_F(vnAppResourcePath, AnArchiveWithADamagedMemberLoadsNothingSoTheFolderIsUsed)
{
    const char* source = std::getenv("CORVANE_SOURCE_DIR");
    ASSERT_TRUE(source);
    std::ifstream in(std::filesystem::path(source) / "res" / "vn_resource_check.xrc");
    std::stringstream xrc;
    xrc << in.rdbuf();
    ASSERT_FALSE(xrc.str().empty());
    // A second file long enough that its compressed bytes can be damaged
    // while the archive's directory stays whole.
    std::string big = "<?xml version=\"1.0\"?>\n<resource>\n";
    for (int i = 0; i < 3000; ++i)
        big += "<!-- line " + std::to_string(i * 7919 % 10007) + " -->\n";
    big += "</resource>\n";

    TempFolder folder;
    const std::string good = (folder / "good.zip");
    ASSERT_TRUE(WriteZip(good, {{"a_check.xrc", xrc.str()}, {"b_big.xrc", big}}));
    EnsureArchiveFileSystem();

    // Where the second member's compressed bytes lie.
    wxFileOffset dataStart = -1, dataSize = 0;
    {
        wxFFileInputStream file(good);
        wxZipInputStream zip(file);
        while (std::unique_ptr<wxZipEntry> entry{zip.GetNextEntry()}) {
            if (entry->GetName() == "b_big.xrc") {
                dataStart = entry->GetOffset() + 30 + static_cast<wxFileOffset>(entry->GetName().size());
                dataSize = entry->GetCompressedSize();
            }
        }
    }
    ASSERT_GT(dataStart, 0);
    ASSERT_GT(dataSize, 64);
    std::ifstream whole(good, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(whole)), std::istreambuf_iterator<char>());
    for (wxFileOffset i = 0; i < 16; ++i)
        bytes[static_cast<std::size_t>(dataStart + dataSize / 2 + i)] = '\xff';
    const std::string damaged = (folder / "damaged.zip");
    std::ofstream(damaged, std::ios::binary) << bytes;

    {
        wxXmlResource resource;
        resource.InitAllHandlers();
        ASSERT_TRUE(vnApp::LoadResourceArchive(resource, good));
        wxDialog* dialog = resource.LoadDialog(nullptr, "RESOURCE_CHECK_DIALOG");
        ASSERT_TRUE(dialog);
        EXPECT_TRUE(dialog->FindWindow("RESOURCE_CHECK_TEXT"));
        dialog->Destroy();
    }
    {
        wxXmlResource resource;
        resource.InitAllHandlers();
        EXPECT_FALSE(vnApp::LoadResourceArchive(resource, damaged));
        // The member that did load went out again with the rest.
        wxLogNull quiet;
        EXPECT_FALSE(resource.LoadDialog(nullptr, "RESOURCE_CHECK_DIALOG"));
    }
    {
        wxXmlResource resource;
        EXPECT_FALSE(vnApp::LoadResourceArchive(resource, (folder / "missing.zip")));
    }
}

static auto* const env = ::testing::AddGlobalTestEnvironment(new WxTestEnvironment<vnApp>);

TEST(vnAppAssertions, AnAssertionIsWrittenToStderrAndTheProgramGoesOn)
{
    // Straight to the application, as the toolkit's own handler calls it: it
    // returns at once (no box waits for a click) and says what failed.
    testing::internal::CaptureStderr();
    App().OnAssertFailure(wxT("richtextbuffer.cpp"), 42, wxT("Layout"), wxT("idx < m_size"), wxT("index"));
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("idx < m_size"), std::string::npos) << said;
    EXPECT_NE(said.find("richtextbuffer.cpp:42"), std::string::npos) << said;
}
