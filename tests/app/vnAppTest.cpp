#include "app/vnApp.h"

#include "support/WxTestEnvironment.h"

#include <filesystem>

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

static auto* const env = ::testing::AddGlobalTestEnvironment(new WxTestEnvironment<vnApp>);
