/*
 * Checks how a CursorSet answers when a picture fails to load, when a hot spot lies outside its
 * picture, and when the program's own cursors are read. WritePicture makes small PNG files for the
 * hot spot cases. The last test works on the shared set behind GetCursorSet and changes
 * process-wide settings, which it sets again at its end.
 */
#include "draw/CursorSet.h"

#include "shell/vnApp.h"

#include "support/WxTestEnvironment.h"

#include <cstdlib>

#include <wx/image.h>

namespace {

wxString WritePicture(const TempFolder& folder, const char* name, int w, int h)
{
    wxImage image(w, h);
    image.SetRGB(wxRect(0, 0, w, h), 200, 20, 20);
    const std::string path = folder / name;
    image.SaveFile(path, wxBITMAP_TYPE_PNG);
    return path;
}

} // namespace

TEST(CursorSetTest, NumbersWithoutAPictureGiveTheStandardArrow)
{
    CursorSet set;
    EXPECT_FALSE(set.Load(0, "/nonexistent/CUR_drag_geometry.png", 16, 16));
    for (int number : {0, 13, -1}) {
        EXPECT_TRUE(set.Get(number).IsSameAs(*wxSTANDARD_CURSOR)) << number;
        EXPECT_EQ(set.GetHotSpot(number), wxDefaultPosition) << number;
    }
}

TEST(CursorSetTest, HotSpotsArePulledIntoThePicture)
{
    TempFolder folder;
    const wxString small = WritePicture(folder, "small.png", 8, 8);
    struct Case
    {
        int x, y;
        wxPoint expected;
    };
    // Each axis is handled alone: a value past the last pixel gives the last one, so 16 and 8
    // become 7 in a picture of 8, and a negative value gives the middle, 8 / 2 = 4.
    const Case cases[] = {
        {16, 16, {7, 7}}, {8, 3, {7, 3}}, {-1, -1, {4, 4}}, {3, -5, {3, 4}}, {0, 0, {0, 0}},
    };
    CursorSet set;
    for (const Case& c : cases) {
        ASSERT_TRUE(set.Load(0, small, c.x, c.y));
        EXPECT_EQ(set.GetHotSpot(0), c.expected) << c.x << "," << c.y;
        EXPECT_FALSE(set.Get(0).IsSameAs(*wxSTANDARD_CURSOR));
    }
}

TEST(CursorSetTest, EveryCursorOfTheProgramLoadsFromTheResources)
{
    const char* source = std::getenv("CORVANE_SOURCE_DIR");
    ASSERT_TRUE(source);
    const wxString before = wxGetCwd();
    wxSetWorkingDirectory(source);
    SetUseCurrentDirectory(true);
    static_cast<vnApp*>(wxTheApp)->SetUseResourceArchive(false);

    // Released after the settings change, so that no set loaded under the earlier ones is handed
    // out.
    ReleaseCursorSet();
    CursorSet& set = GetCursorSet();
    EXPECT_EQ(&set, &GetCursorSet());
    for (int number = 0; number <= 12; ++number)
        EXPECT_FALSE(set.Get(number).IsSameAs(*wxSTANDARD_CURSOR)) << number;
    EXPECT_EQ(set.GetHotSpot(0), wxPoint(16, 16));
    EXPECT_EQ(set.GetHotSpot(2), wxPoint(4, 13));
    ReleaseCursorSet();

    static_cast<vnApp*>(wxTheApp)->SetUseResourceArchive(true);
    SetUseCurrentDirectory(false);
    wxSetWorkingDirectory(before);
}
