#include "wxext/wxOutBarItemEx.h"

#include "support/WxTestEnvironment.h"

#include <wx/dcmemory.h>
#include <wx/frame.h>

namespace {

// Whether any pixel of the column range in the label band differs from the background.
bool InkBetween(const wxImage& image, int left, int right, const wxColour& background)
{
    for (int x = left; x < right; ++x)
        for (int y = 50; y < std::min(70, image.GetHeight()); ++y)
            if (wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y)) != background)
                return true;
    return false;
}

TEST(wxOutBarItemEx, DrawsPictureAndLabelIntoTheBuffer)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "bar", wxDefaultPosition, wxSize(300, 200));
    // The picture: a red square.
    auto* picture = new wxBitmap(48, 48);
    {
        wxMemoryDC dc(*picture);
        dc.SetBackground(*wxRED_BRUSH);
        dc.Clear();
    }
    auto* item = new wxOutBarItemEx(frame, wxID_ANY, "A", picture, wxPoint(0, 0), wxSize(104, 72));
    item->SetHighlighted(true);
    item->RenderToBuffer();
    const wxColour highlight(169, 209, 255);
    wxImage image = item->GetBuffer().ConvertToImage();
    ASSERT_EQ(image.GetSize(), item->GetClientSize());
    EXPECT_EQ(wxColour(image.GetRed(1, 1), image.GetGreen(1, 1), image.GetBlue(1, 1)), highlight);
    EXPECT_EQ(wxColour(image.GetRed(40, 20), image.GetGreen(40, 20), image.GetBlue(40, 20)), *wxRED);
    // A short label is centred; a label wider than the item starts at 0.
    EXPECT_FALSE(InkBetween(image, 0, 40, highlight));
    EXPECT_TRUE(InkBetween(image, 40, 64, highlight));

    item->SetLabel("A label far wider than the one hundred and four pixels of the item");
    item->SetHighlighted(false);
    item->RenderToBuffer();
    image = item->GetBuffer().ConvertToImage();
    EXPECT_TRUE(InkBetween(image, 0, 4, *wxWHITE));
    frame->Destroy();
}

} // namespace
