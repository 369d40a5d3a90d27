/*
 * Compares the signs drawn by the shared symbol display, pixel by pixel, with the same characters
 * drawn as plain text. Each picture comes from its own white canvas, so two canvases of equal size
 * and font can be compared directly. Measuring is held to the text extent of the character, and
 * kinds without a sign or a null context must leave no trace.
 */
#include <gtest/gtest.h>

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/font.h>
#include <wx/image.h>

#include "dialogs/vnSymbolDisplay.h"
#include "draw/vqDC.h"

namespace {

constexpr int kWidth = 120;
constexpr int kHeight = 80;

// A white bitmap with a memory context over it and the program's context
// over that.
struct Canvas
{
    // The members are built in the order they are declared: the bitmap must exist before the
    // memory context selects it, and that context before the outer one points to it. The font set
    // through the outer context is also the one that memory.DrawText uses later.
    explicit Canvas(int pointSize)
        : bitmap(kWidth, kHeight, 24), font(wxFontInfo(pointSize).Family(wxFONTFAMILY_SWISS)), memory(bitmap),
          dc(&memory)
    {
        memory.SetBackground(*wxWHITE_BRUSH);
        memory.Clear();
        memory.SetTextForeground(*wxBLACK);
        dc.SetFont(font);
    }

    wxImage Picture()
    {
        // The bitmap is released for the conversion and selected again afterwards, so a test can
        // go on drawing or measuring on the same canvas.
        memory.SelectObject(wxNullBitmap);
        wxImage image = bitmap.ConvertToImage();
        memory.SelectObject(bitmap);
        return image;
    }

    wxBitmap bitmap;
    wxFont font;
    wxMemoryDC memory;
    vqDC dc;
};

bool SamePixels(const wxImage& a, const wxImage& b)
{
    // The sizes are compared first because the second buffer is read for the length of the first,
    // at three bytes per pixel.
    return a.GetSize() == b.GetSize() &&
           std::equal(a.GetData(), a.GetData() + a.GetWidth() * a.GetHeight() * 3, b.GetData());
}

bool Blank(const wxImage& image)
{
    const unsigned char* data = image.GetData();
    return std::all_of(data, data + image.GetWidth() * image.GetHeight() * 3,
                       [](unsigned char c) { return c == 255; });
}

TEST(SymbolDisplay, SignsAreTheirCharactersInTheSurroundingFontAndSize)
{
    const struct
    {
        int kind;
        wchar_t sign;
    } cases[] = {{1, L'\u223C'}, {2, L'\u21D2'}, {3, L':'}};
    for (int pointSize : {9, 24}) {
        for (const auto& test : cases) {
            SCOPED_TRACE(testing::Message() << "kind " << test.kind << " at " << pointSize << " pt");
            Canvas drawn(pointSize);
            const wxFont before = drawn.dc.GetDC()->GetFont();
            GetSymbolDisplay()->Draw(&drawn.dc, 10, 10, test.kind);
            // Drawing may change the context's font for its own use but has to put the old one
            // back.
            EXPECT_EQ(drawn.dc.GetDC()->GetFont(), before);

            Canvas typed(pointSize);
            typed.memory.DrawText(wxString(test.sign), 10, 10);
            const wxImage picture = drawn.Picture();
            // Two empty pictures would also be equal, so the drawn one must first be shown to hold
            // something.
            EXPECT_FALSE(Blank(picture));
            EXPECT_TRUE(SamePixels(picture, typed.Picture()));

            wxCoord width = 0, height = 0;
            typed.memory.GetTextExtent(wxString(test.sign), &width, &height);
            EXPECT_EQ(GetSymbolDisplay()->GetExtent(&drawn.dc, test.kind), wxSize(width, height));
        }
    }
}

TEST(SymbolDisplay, MeasuringAtOneSizeDoesNotCarryOverToTheNextDrawing)
{
    // The display is one object for all callers. It measures at 8 points and then draws at 28, so
    // a size or font remembered from the first call would show in the second picture.
    Canvas small(8);
    const wxSize smallExtent = GetSymbolDisplay()->GetExtent(&small.dc, 2);
    Canvas large(28);
    GetSymbolDisplay()->Draw(&large.dc, 5, 5, 2);
    EXPECT_GT(GetSymbolDisplay()->GetExtent(&large.dc, 2).GetHeight(), smallExtent.GetHeight());

    Canvas typed(28);
    typed.memory.DrawText(wxString(L'\u21D2'), 5, 5);
    EXPECT_TRUE(SamePixels(large.Picture(), typed.Picture()));
}

TEST(SymbolDisplay, OtherKindsAndMissingContextsDrawAndMeasureNothing)
{
    // Signs exist for kinds 1 to 3; these values lie just below, just above and below zero.
    for (int kind : {0, 4, -1}) {
        Canvas canvas(12);
        GetSymbolDisplay()->Draw(&canvas.dc, 10, 10, kind);
        EXPECT_TRUE(Blank(canvas.Picture())) << kind;
        EXPECT_EQ(GetSymbolDisplay()->GetExtent(&canvas.dc, kind), wxSize(0, 0)) << kind;
    }
    GetSymbolDisplay()->Draw(nullptr, 0, 0, 1);
    EXPECT_EQ(GetSymbolDisplay()->GetExtent(nullptr, 1), wxSize(0, 0));
    // Repeated calls hand out the same object.
    EXPECT_EQ(GetSymbolDisplay(), GetSymbolDisplay());
}

} // namespace
