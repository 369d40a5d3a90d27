#include "shell/vnApp.h"

#include "support/WxTestEnvironment.h"

#include "support/ZipFixture.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <wx/dialog.h>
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
