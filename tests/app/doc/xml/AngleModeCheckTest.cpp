#include "doc/DocTestFixture.h"
#include "doc/items/vnDisplayProperties.h"
#include "doc/xml/vnDocIO.h"
#include "doc/xml/vnDocIOAngleMode.h"
#include "draw/AngleMode.h"

#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>
#include <wx/wfstream.h>
#include <wx/xrc/xmlres.h>
#include <wx/zstream.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// Answers as told and counts the questions.
class ScriptedChooser : public vnDocIO::AngleModeChooser
{
public:
    bool Choose(int fileMode, bool changeByDefault, bool& change, bool& always) override
    {
        ++asked;
        askedMode = fileMode;
        offeredChange = changeByDefault;
        change = answerChange;
        always = answerAlways;
        return confirm;
    }

    int asked = 0;
    int askedMode = -1;
    bool offeredChange = true;
    bool answerChange = false;
    bool answerAlways = false;
    bool confirm = true;
};

class AngleModeCheckTest : public DocTestFixture
{
protected:
    void SetUp() override
    {
        DocTestFixture::SetUp();
        CreateDefaultDisplayProperties();
        vnDocIO::ResetRememberedAngleModeChoices();
        chooser = std::make_shared<ScriptedChooser>();
        vnDocIO::SetAngleModeChooser(chooser);
        SetAngleMode(kAngleModeRadians);
    }

    void TearDown() override
    {
        vnDocIO::SetAngleModeChooser(nullptr);
        vnDocIO::ResetRememberedAngleModeChoices();
        SetAngleMode(kAngleModeRadians);
        DestroyDefaultDisplayProperties();
        DocTestFixture::TearDown();
    }

    // A compressed document file whose math properties give these modes, in order.
    std::string File(const std::string& mathProperties, const char* name = "f.cvn")
    {
        const std::string path = folder / name;
        const std::string text =
            "<?xml version=\"1.0\"?><vn><document>" + mathProperties + "</document></vn>";
        wxFileOutputStream out(path);
        wxZlibOutputStream zip(out);
        zip.Write(text.data(), text.size());
        return path;
    }

    bool Check(const std::string& path) { return vnDocIO::CheckFileAngleMode(*doc, path, true); }

    std::shared_ptr<ScriptedChooser> chooser;
};

const std::string kDegrees = "<math_properties angle_mode=\"degrees\"/>";

} // namespace

TEST_F(AngleModeCheckTest, ADegreesFileAsksWithKeepAndChangingSwitchesAndIsStored)
{
    chooser->answerChange = true;
    EXPECT_TRUE(Check(File(kDegrees)));
    EXPECT_EQ(chooser->asked, 1);
    EXPECT_EQ(chooser->askedMode, kAngleModeDegrees);
    EXPECT_FALSE(chooser->offeredChange);
    EXPECT_EQ(GetAngleMode(), kAngleModeDegrees);
    bool stored = false;
    config->SetPath("/Settings");
    EXPECT_TRUE(config->Read("ResolveFileAngleModeDialog.DefaultChangeToFileAngleMode", &stored));
    EXPECT_TRUE(stored);
    config->SetPath("/");
}

TEST_F(AngleModeCheckTest, AlwaysSwitchesTheNextDifferingFileWithoutAsking)
{
    chooser->answerChange = true;
    chooser->answerAlways = true;
    EXPECT_TRUE(Check(File(kDegrees)));
    SetAngleMode(kAngleModeRadians);
    EXPECT_TRUE(Check(File(kDegrees, "g.cvn")));
    EXPECT_EQ(chooser->asked, 1);
    EXPECT_EQ(GetAngleMode(), kAngleModeDegrees);
}

TEST_F(AngleModeCheckTest, OnlyTheLastRecognisedModeCountsAndOnlyExactWords)
{
    struct Case
    {
        std::string properties;
        int asked;
    };
    const Case cases[] = {
        {"<math_properties angle_mode=\"Degrees\"/>", 0},
        {"<math_properties angle_mode=\"DEGREES\"/>", 0},
        {kDegrees + "<math_properties/>", 0},
        {"<math_properties/>" + kDegrees, 1},
        {"<math_properties angle_mode=\"radians\"/>", 0},
    };
    for (const Case& c : cases) {
        chooser->asked = 0;
        EXPECT_TRUE(Check(File(c.properties)));
        EXPECT_EQ(chooser->asked, c.asked) << c.properties;
        EXPECT_EQ(GetAngleMode(), kAngleModeRadians);
    }
}

TEST_F(AngleModeCheckTest, AFileThatCannotBeScannedChangesNothing)
{
    const std::string broken = folder / "broken.cvn";
    {
        wxFileOutputStream out(broken);
        out.Write("not zlib", 8);
    }
    EXPECT_FALSE(Check(broken));
    EXPECT_FALSE(Check(File("<math_properties angle_mode=\"degrees\">")));
    EXPECT_FALSE(Check(folder / "missing.cvn"));
    EXPECT_EQ(chooser->asked, 0);
}

TEST_F(AngleModeCheckTest, TheDialogResourceHasItsFourControlsFilledIn)
{
    const char* source = std::getenv("CORVANE_SOURCE_DIR");
    ASSERT_TRUE(source);
    wxXmlResource::Get()->InitAllHandlers();
    const auto path = std::filesystem::path(source) / "res" / "vn_resolve_file_angle_mode_dialog.xrc";
    ASSERT_TRUE(wxXmlResource::Get()->Load(path.string()));
    auto* dialog = new vnDocIO::ResolveFileAngleModeDialog;
    ASSERT_TRUE(dialog->Create(kAngleModeDegrees, true));
    EXPECT_TRUE(dialog->text->GetLabel().Contains(AngleModeName(kAngleModeDegrees)));
    EXPECT_TRUE(dialog->text->GetLabel().Contains(AngleModeName(kAngleModeRadians)));
    EXPECT_TRUE(dialog->keep->GetLabel().Contains(AngleModeName(kAngleModeRadians)));
    EXPECT_TRUE(dialog->change->GetValue());
    dialog->Destroy();
}
