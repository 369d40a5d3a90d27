/*
 * Checks a button that shows one picture while unchecked and another while checked, with the
 * opposite one as its pressed picture. Solid makes one-colour bitmaps, and CentreOf reads a pixel
 * back, so pictures are compared by colour rather than by object. Each test destroys its frame,
 * which takes the button with it.
 */
#include "wxext/wxBitmapButtonEx.h"

#include "support/WxTestEnvironment.h"

#include <wx/frame.h>

namespace {

wxBitmap Solid(const wxColour& colour)
{
    wxImage image(16, 16);
    image.SetRGB(wxRect(0, 0, 16, 16), colour.Red(), colour.Green(), colour.Blue());
    return wxBitmap(image);
}

wxColour CentreOf(const wxBitmap& bitmap)
{
    const wxImage image = bitmap.ConvertToImage();
    return wxColour(image.GetRed(8, 8), image.GetGreen(8, 8), image.GetBlue(8, 8));
}

} // namespace

TEST(wxBitmapButtonEx, CheckedStateSwapsNormalAndPressedPictures)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "Buttons");
    auto* button = new wxBitmapButtonEx;
    ASSERT_TRUE(button->Create(frame, wxID_ANY, Solid(*wxRED)));
    button->SetBitmapPressed(Solid(*wxGREEN));
    EXPECT_FALSE(button->m_checked);

    button->SetUncheckedBitmap(Solid(*wxRED));
    button->SetCheckedBitmap(Solid(*wxBLUE));
    // The pressed picture previews the state a click would lead to, so it replaces the green one
    // set earlier.
    EXPECT_EQ(CentreOf(button->GetBitmapLabel()), *wxRED);
    EXPECT_EQ(CentreOf(button->GetBitmapPressed()), *wxBLUE);

    button->m_checked = true;
    // m_checked is a plain field, so Update is what carries a change of it into the button's
    // pictures.
    button->Update();
    EXPECT_EQ(CentreOf(button->GetBitmapLabel()), *wxBLUE);
    EXPECT_EQ(CentreOf(button->GetBitmapPressed()), *wxRED);

    button->m_checked = false;
    button->Update();
    EXPECT_EQ(CentreOf(button->GetBitmapLabel()), *wxRED);
    frame->Destroy();
}

TEST(wxBitmapButtonEx, CreationTakesThePicturesTheToolkitSet)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "Buttons");
    auto* button = new wxBitmapButtonEx;
    ASSERT_TRUE(button->Create(frame, wxID_ANY, Solid(*wxRED)));
    EXPECT_FALSE(button->m_checked);
    ASSERT_TRUE(button->m_uncheckedBitmap.IsOk());
    EXPECT_EQ(CentreOf(button->m_uncheckedBitmap), *wxRED);
    // Unchecked, it shows what the toolkit's own button would.
    EXPECT_EQ(CentreOf(button->GetBitmapLabel()), *wxRED);
    // The class has to be registered with the toolkit under this name to be found by it at run
    // time.
    EXPECT_NE(wxClassInfo::FindClass("wxBitmapButtonEx"), nullptr);
    frame->Destroy();
}
