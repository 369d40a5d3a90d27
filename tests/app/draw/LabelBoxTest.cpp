/*
 * Checks the path from a layout, an expression or a value text to a placed label and to rendered
 * bitmaps, and the keys that tell rendering styles apart. The label tests put a vqDC over a
 * DrawTestCanvas and a vqMath2D over that, so the canvas is declared first and outlives the rest.
 * FixedBox replaces a real formula where exact sizes matter, since glyph sizes depend on the
 * installed fonts. The style key test also sets the angle mode, which is shared state.
 */
#include "draw/LabelBox.h"

#include <gtest/gtest.h>

#include "DrawTestCanvas.h"
#include "doc/items/vnDisplayProperties.h"
#include "draw/AngleMode.h"
#include "draw/vqDC.h"
#include "draw/vqMath2D.h"
#include "draw/vqMath2DStyle.h"
#include "draw/vqMath2DStyleKey.h"
#include "expr/core/SymExpression.h"
#include "expr/core/SymScalar.h"
#include "expr/logic/EqualRValue.h"
#include "expr/numbers/SCReal.h"
#include "geom/SymVector.h"
#include "layout/MUIObjectRef.h"

namespace {

// A layout object of a fixed size that draws nothing.
class FixedBox : public MUIObject
{
public:
    FixedBox(int width, int height) : m_width(width), m_height(height) {}
    int GetType() const override { return kMUINone; }
    // Ignores the argument and takes the size from the constructor, so a test can predict a
    // label's rectangle to the pixel.
    void Layout(int) override
    {
        ResetOffsets();
        m_box.width = m_width;
        m_box.height = m_height;
    }
    void Draw(int, int x, int y) override { PlaceAt(x, y); }

private:
    int m_width;
    int m_height;
};

MUIObjectRef Fixed(int width, int height)
{
    return MUIObjectRef(new FixedBox(width, height));
}

} // namespace

TEST(LabelBox, PlacesByCentreOrCornerAndCentresItsRectangle)
{
    DrawTestCanvas canvas;
    vqDC dc(&canvas.DC());
    const vqMath2DStyle style;
    vqMath2D math(&dc, &style);

    // A layout of 5 by 4 gives a rectangle of 6 by 5, one more each way. The centre is the corner
    // plus half the size in whole numbers: 10 + 6 / 2 = 13 and 10 + 5 / 2 = 12. Placing by centre
    // runs this backwards: 100 - 3 = 97 and 60 - 2 = 58. Mode 2 ignores the point, and the
    // rectangle lies about (0, 0).
    const struct
    {
        int mode;
        wxPoint point;
        wxRect rect;
        wxPoint centre;
    } cases[] = {
        {LabelBox::kByCorner, {10, 10}, {10, 10, 6, 5}, {13, 12}},
        {LabelBox::kByCentre, {100, 60}, {97, 58, 6, 5}, {100, 60}},
        {LabelBox::kByCentre, {-7, -3}, {-10, -5, 6, 5}, {-7, -3}},
        {2, {10, 10}, {-3, -2, 6, 5}, {0, 0}},
    };
    for (const auto& c : cases) {
        const LabelBox box(&math, Fixed(5, 4), c.point, c.mode, style);
        EXPECT_EQ(box.GetRect(), c.rect) << "mode " << c.mode;
        EXPECT_EQ(box.GetCentre(), c.centre) << "mode " << c.mode;
        ASSERT_NE(box.GetModel(), nullptr);
    }
    // In mode 2 the stored corner and size stay zero, although GetRect still gives 6 by 5 in the
    // table above.
    const LabelBox ignored(&math, Fixed(5, 4), wxPoint(10, 10), 2, style);
    EXPECT_EQ(ignored.GetCorner(), wxPoint(0, 0));
    EXPECT_EQ(ignored.GetSize(), wxSize(0, 0));
}

TEST(LabelBox, EmptyInputsAndMissingSurfacesGiveEmptyBoxes)
{
    DrawTestCanvas canvas;
    vqDC dc(&canvas.DC());
    const vqMath2DStyle style;
    vqMath2D math(&dc, &style);
    vqMath2D detached(nullptr, &style);

    const LabelBox emptyLayout(&math, MUIObjectRef(), wxPoint(10, 10), LabelBox::kByCorner, style);
    EXPECT_EQ(emptyLayout.GetRect(), wxRect(10, 10, 0, 0));
    EXPECT_EQ(emptyLayout.GetModel(), nullptr);

    const LabelBox emptyExpression(&math, SymExpression(), wxPoint(10, 10), LabelBox::kByCentre, style);
    EXPECT_EQ(emptyExpression.GetRect().GetSize(), wxSize(0, 0));

    // The layout of 5 by 4 counts for nothing without a surface: no model is kept, and with a size
    // of zero the centre and the corner are the same point.
    const LabelBox noSurface(&detached, Fixed(5, 4), wxPoint(10, 10), LabelBox::kByCentre, style);
    EXPECT_EQ(noSurface.GetModel(), nullptr);
    EXPECT_EQ(noSurface.GetRect(), wxRect(10, 10, 0, 0));
}

TEST(LabelBox, NumericModeHoldsTheValueTextAtItsExactExtent)
{
    DrawTestCanvas canvas;
    vqDC dc(&canvas.DC());
    vqMath2DStyle style;
    style.displayMode = vqMath2DStyle::kNumericValue;
    vqMath2D math(&dc, &style);

    const SymExpression point(SymVector(SymScalar(1), SymScalar(2)));
    const LabelBox box(&math, point, wxPoint(0, 0), LabelBox::kByCorner, style);
    EXPECT_EQ(box.GetText(), L"(1,2)");
    EXPECT_EQ(box.GetModel(), nullptr);
    int width = 0, height = 0;
    // Measured with the same vqMath2D, so the check holds for any installed font. Unlike a
    // laid-out formula, the text gets no extra pixel.
    math.GetTextExtent(L"(1,2)", 0, width, height);
    EXPECT_GT(width, 0);
    EXPECT_EQ(box.GetRect().GetSize(), wxSize(width, height));

    // An equation has no value text: its formula is laid out instead.
    const SymScalar x(std::wstring(L"X"), SCReal(1));
    const SymExpression equation(SymScalar(new EqualRValue(x * x, SymScalar(9))));
    const LabelBox formula(&math, equation, wxPoint(0, 0), LabelBox::kByCorner, style);
    EXPECT_EQ(formula.GetText(), L"");
    ASSERT_NE(formula.GetModel(), nullptr);
    EXPECT_GT(formula.GetRect().GetWidth(), width);
}

TEST(ValueText, WritesScalarsAndCoordinatePairs)
{
    const SymExpression third(SymScalar(SCReal(1.0 / 3.0)));
    const SymScalar x(std::wstring(L"X"), SCReal(0));
    const struct
    {
        SymExpression expression;
        int digits;
        std::wstring text;
    } cases[] = {
        {SymExpression(SymVector(SymScalar(1), SymScalar(2))), 7, L"(1,2)"},
        {SymExpression(SymVector(SymScalar(SCReal(-0.5)), SymScalar(SCReal(2.25)))), 7, L"(-0.5,2.25)"},
        {third, 3, L"0.333"},
        {third, 7, L"0.3333333"},
        {SymExpression(), 7, L""},
        // Equations are no numbers: they are left to the formula.
        {SymExpression(SymScalar(new EqualRValue(x * x, SymScalar(9)))), 7, L""},
        {SymExpression(SymVector(SymScalar(new EqualRValue(x, SymScalar(1))), SymScalar(2))), 7, L""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ValueText(c.expression, c.digits), c.text) << c.digits;
    // The digits are significant ones, not decimals: 3 of them leave two places here, while 0.333
    // in the table would fit either reading.
    EXPECT_EQ(RealText(SCReal(3.14159), 3), L"3.14");
}

TEST(FormulaBitmaps, MeasureTheLayoutPlusOne)
{
    EXPECT_EQ(MeasureFormulaBitmap(MUIObjectRef(), nullptr), wxSize(0, 0));
    // FixedBox takes no size from a font, so a null one will do: 20 + 1 by 10 + 1.
    EXPECT_EQ(MeasureFormulaBitmap(Fixed(20, 10), nullptr), wxSize(21, 11));
    EXPECT_EQ(MeasureExpressionBitmap(SymExpression(), nullptr), wxSize(0, 0));

    const wxFont small(wxFontInfo(8).Family(wxFONTFAMILY_SWISS));
    const wxFont large(wxFontInfo(24).Family(wxFONTFAMILY_SWISS));
    const SymExpression x(SymScalar(L"x", SCReal(0)));
    const wxSize a = MeasureExpressionBitmap(x, &small);
    const wxSize b = MeasureExpressionBitmap(x, &large);
    EXPECT_GT(a.x, 1);
    EXPECT_GT(b.y, a.y);
}

TEST(FormulaBitmaps, RenderInkInTheTextColourOverTheBackground)
{
    const SymExpression x(SymScalar(L"x", SCReal(0)));
    const wxFont font(wxFontInfo(20).Family(wxFONTFAMILY_SWISS));
    const wxBrush yellow(wxColour(255, 255, 0));

    const auto inkOf = [](const wxBitmap& bitmap, bool& anyRed, bool& allBackground) {
        const wxImage image = bitmap.ConvertToImage();
        anyRed = false;
        allBackground = true;
        for (int y = 0; y < image.GetHeight(); ++y)
            for (int x = 0; x < image.GetWidth(); ++x) {
                // Red and yellow share a full red channel and no blue, so green alone tells them
                // apart. The background must match exactly, while ink gets some slack for the
                // blended edges of the glyphs.
                const bool background =
                    image.GetRed(x, y) == 255 && image.GetGreen(x, y) == 255 && image.GetBlue(x, y) == 0;
                allBackground = allBackground && background;
                anyRed = anyRed || (image.GetRed(x, y) > 200 && image.GetGreen(x, y) < 60);
            }
    };

    bool anyRed = false, allBackground = false;
    wxBitmap formula(40, 40, 24);
    RenderFormulaBitmap(formula, x, &font, *wxRED, &yellow);
    inkOf(formula, anyRed, allBackground);
    EXPECT_TRUE(anyRed);
    EXPECT_FALSE(allBackground);

    wxBitmap text(80, 40, 24);
    RenderTextBitmap(text, L"abc", &font, *wxRED, &yellow);
    inkOf(text, anyRed, allBackground);
    EXPECT_TRUE(anyRed);

    // No formula: the bitmap is left as it was.
    wxBitmap untouched(10, 10, 24);
    {
        // The inner scope ends the DC before the bitmap is used again, because wxWidgets allows a
        // bitmap to be selected into only one DC at a time.
        wxMemoryDC memory(untouched);
        memory.SetBackground(yellow);
        memory.Clear();
    }
    RenderFormulaBitmap(untouched, SymExpression(), &font, *wxRED, nullptr);
    inkOf(untouched, anyRed, allBackground);
    EXPECT_TRUE(allBackground);
}

TEST(vqMath2DStyleKey, ComparesEveryPartAndTheAngleMode)
{
    const vqMath2DStyle base;
    const vqMath2DStyleKey key(base);
    EXPECT_EQ(key, vqMath2DStyleKey(base));
    EXPECT_EQ(vqMath2DStyleKey(), vqMath2DStyleKey());
    // A default-made key differs even from the key of a default-made style.
    EXPECT_FALSE(key == vqMath2DStyleKey());

    // Each call starts from a fresh copy of base, so a key can differ from the first one only
    // through the change passed in.
    const auto changed = [&](auto change) {
        vqMath2DStyle style = base;
        change(style);
        return vqMath2DStyleKey(style);
    };
    EXPECT_FALSE(key == changed([](vqMath2DStyle& s) { s.colour = *wxRED; }));
    EXPECT_FALSE(key == changed([](vqMath2DStyle& s) { s.colour = wxColour(0, 0, 0, 128); }));
    EXPECT_FALSE(key == changed([](vqMath2DStyle& s) { s.font.SetPointSize(s.font.GetPointSize() + 3); }));
    EXPECT_FALSE(key == changed([](vqMath2DStyle& s) { s.font.SetUnderlined(true); }));
    EXPECT_FALSE(key == changed([](vqMath2DStyle& s) { s.displayMode = vqMath2DStyle::kNumericValue; }));
    EXPECT_FALSE(key == changed([](vqMath2DStyle& s) { s.digits = 3; }));
    EXPECT_FALSE(key == changed([](vqMath2DStyle& s) { s.display = true; }));
    // The line width does not change a rendering's pixels of text.
    EXPECT_EQ(key, changed([](vqMath2DStyle& s) { s.lineWidth = 4; }));
    // A fully transparent colour and a font without face name compare like others.
    EXPECT_EQ(changed([](vqMath2DStyle& s) { s.colour = wxColour(9, 9, 9, 0); }),
              changed([](vqMath2DStyle& s) { s.colour = wxColour(9, 9, 9, 0); }));
    const wxFont faceless(wxFontInfo(11).FaceName(""));
    EXPECT_EQ(changed([&](vqMath2DStyle& s) { s.font = faceless; }),
              changed([&](vqMath2DStyle& s) { s.font = faceless; }));
    // wxNullFont has no font data to read, yet it has to give a usable key: unlike that of a real
    // font and equal to that of another null font.
    EXPECT_FALSE(key == changed([](vqMath2DStyle& s) { s.font = wxNullFont; }));
    EXPECT_EQ(changed([](vqMath2DStyle& s) { s.font = wxNullFont; }),
              changed([](vqMath2DStyle& s) { s.font = wxNullFont; }));

    // SetAngleMode has no effect until the default records exist.
    CreateDefaultDisplayProperties();
    SetAngleMode(1);
    const vqMath2DStyleKey degrees(base);
    SetAngleMode(0);
    DestroyDefaultDisplayProperties();
    // By now the mode is 0 again and the records are gone, so the difference shows that a key
    // keeps the angle mode read when it was built.
    EXPECT_FALSE(key == degrees);
}
