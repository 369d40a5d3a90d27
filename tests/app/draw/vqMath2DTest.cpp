/*
 * Checks vqMath2D, which measures and draws the parts of a formula through a vqDC using the font
 * of a style. The first tests call it directly and compare sizes, the selected font and recorded
 * bounds. The last two make it the current MathDisplaySystem, build a tree of MUI objects, and run
 * Layout and then Draw, so that measuring and drawing reach it through the tree. Results are read
 * both from the canvas's pixels and from the shapes recorded by the vqDC.
 */
#include "draw/vqMath2D.h"

#include <gtest/gtest.h>

#include "DrawTestCanvas.h"
#include "draw/vqDC.h"
#include "draw/vqMath2DStyle.h"
#include "layout/MUIDivide.h"
#include "layout/MUILinearObject.h"
#include "layout/MUIParentheses.h"
#include "layout/MUISqrt.h"
#include "layout/MUIString.h"
#include "layout/MUISuperscript.h"

namespace {

// Sets the font alone and leaves the other members at their defaults, so sizes in the tests depend
// on the point size given.
vqMath2DStyle StyleOfSize(int points)
{
    vqMath2DStyle style;
    style.font = wxFont(wxFontInfo(points).Family(wxFONTFAMILY_SWISS));
    return style;
}

// Gives the box in absolute coordinates, comparable with pixels and recorded shapes. The tests
// call it after Draw, which is handed the position.
wxRect BoxOf(const MUIObject& o)
{
    const MUIBox& b = o.GetBox();
    return wxRect(b.absoluteX, b.absoluteY, b.width, b.height);
}

} // namespace

TEST(vqMath2D, ScriptLevelsScaleTheFont)
{
    DrawTestCanvas canvas;
    vqDC dc(&canvas.DC());
    const vqMath2DStyle style = StyleOfSize(20);
    vqMath2D math(&dc, &style);

    // Levels shrink the 20 point base to 15, 11 and then 10, where level 4 stays too, so deep
    // scripts remain readable. A negative level counts as level 0.
    const struct
    {
        int level;
        int points;
    } cases[] = {{0, 20}, {1, 15}, {2, 11}, {3, 10}, {4, 10}, {-1, 20}};
    for (const auto& c : cases) {
        math.SetLevelFont(c.level);
        EXPECT_EQ(canvas.DC().GetFont().GetPointSize(), c.points) << "level " << c.level;
    }

    int h0 = 0, h2 = 0, w = 0;
    math.GetTextExtent(L"M", 0, w, h0);
    math.GetTextExtent(L"M", 2, w, h2);
    EXPECT_LT(h2, h0);

    // Scaling a 1 point font down must stop at 1, as a size of 0 would be no usable font.
    const vqMath2DStyle tiny = StyleOfSize(1);
    vqMath2D tinyMath(&dc, &tiny);
    tinyMath.SetLevelFont(2);
    EXPECT_EQ(canvas.DC().GetFont().GetPointSize(), 1);
}

TEST(vqMath2D, TextExtentAddsCharactersMeasuredApart)
{
    DrawTestCanvas canvas;
    vqDC dc(&canvas.DC());
    const vqMath2DStyle style = StyleOfSize(16);
    vqMath2D math(&dc, &style);
    int wa = 0, wv = 0, wav = 0, h = 0;
    math.GetTextExtent(L"A", 0, wa, h);
    math.GetTextExtent(L"V", 0, wv, h);
    math.GetTextExtent(L"AV", 0, wav, h);
    // A font may kern A and V closer together, so a string measured whole could be narrower than
    // its parts. The extent is the plain sum of single characters, which keeps positions inside a
    // string additive.
    EXPECT_EQ(wav, wa + wv);
    EXPECT_GT(h, 0);

    // Starting at -1 shows that empty text writes 0 to both outputs instead of leaving them alone.
    int zw = -1, zh = -1;
    math.GetTextExtent(L"", 0, zw, zh);
    EXPECT_EQ(zw, 0);
    EXPECT_EQ(zh, 0);
}

TEST(vqMath2D, StyleWithoutFontLeavesTheContextsFont)
{
    DrawTestCanvas canvas;
    // With no font in the style there is nothing to scale, so this size must survive the measuring
    // at script level 1 below.
    canvas.DC().SetFont(wxFont(wxFontInfo(23)));
    vqDC dc(&canvas.DC());
    vqMath2DStyle style;
    style.font = wxNullFont;
    vqMath2D math(&dc, &style);
    int w = 0, h = 0;
    math.GetTextExtent(L"x", 1, w, h);
    EXPECT_EQ(canvas.DC().GetFont().GetPointSize(), 23);
    EXPECT_GE(math.GetScriptShift(0), 1);
}

TEST(vqMath2D, WithoutDrawingContextMeasuresZeroAndDrawsNothing)
{
    const vqMath2DStyle style = StyleOfSize(12);
    vqMath2D math(nullptr, &style);
    EXPECT_EQ(math.GetFractionGap(0), 0);
    EXPECT_EQ(math.GetSumSignHeight(0), 0);
    // Without a context the outputs are not written at all, so w keeps its 7. Callers have to
    // initialise them.
    int w = 7, h = 7;
    math.GetTextExtent(L"ab", 0, w, h);
    EXPECT_EQ(w, 7);
    math.DrawText(L"ab", 0, 0, 0);
    math.DrawRadical(0, 0, 0, 10, 10);
    math.DrawSelection(0, 0, 5, 5);
    math.DrawCaret(0, 0, 5);
}

TEST(vqMath2D, SumSignIsCentredOnlyInAWiderSlot)
{
    DrawTestCanvas canvas;
    vqDC dc(&canvas.DC());
    const vqMath2DStyle style = StyleOfSize(12);
    vqMath2D math(&dc, &style);
    // Selects the font used for the sign, so that the width and height measured straight from the
    // context below are those of the sign that is drawn.
    math.SetSignFont();
    wxCoord d = 0, h = 0;
    canvas.DC().GetTextExtent(wxString(L'\u03A3'), &d, &h);
    // Keeps the narrow slot of d - 2 used below wider than nothing.
    ASSERT_GT(d, 2);

    dc.BeginRecording(0);
    math.DrawSumSign(10, 10, d + 20);
    dc.EndRecording();
    // The slot is 20 wider than the sign, so half of that, 10, is added to the x of 10.
    EXPECT_EQ(dc.GetRecorder().GetBounds(0).x, 10 + 10);

    dc.BeginRecording(0);
    math.DrawSumSign(10, 10, d - 2);
    dc.EndRecording();
    // In a slot 2 narrower, centring would give 10 - 1 = 9. The sign stays at the slot's left edge
    // instead.
    EXPECT_EQ(dc.GetRecorder().GetBounds(0).x, 10);
    EXPECT_EQ(math.GetSumSignHeight(0), h);
}

TEST(vqMath2D, CaretAndSelectionAreRecordedAndRestorePenAndBrush)
{
    DrawTestCanvas canvas;
    vqDC dc(&canvas.DC());
    const vqMath2DStyle style = StyleOfSize(12);
    vqMath2D math(&dc, &style);
    // An unusual pen and brush, so that the checks below notice if either drawing call leaves its
    // own selected.
    dc.SetPen(wxPen(*wxRED, 3));
    dc.SetBrush(*wxGREEN_BRUSH);

    dc.BeginRecording(0);
    math.DrawSelection(20, 20, 60, 40);
    math.DrawCaret(100, 20, 40);
    math.SetCaretShown(false);
    math.DrawCaret(150, 20, 40);
    dc.EndRecording();

    EXPECT_EQ(canvas.DC().GetPen().GetColour(), *wxRED);
    EXPECT_EQ(canvas.DC().GetPen().GetWidth(), 3);
    EXPECT_EQ(canvas.DC().GetBrush().GetColour(), *wxGREEN);
    const ShapeRecorder& rec = dc.GetRecorder();
    // This point lies well inside the selection, so the selection is recorded as a solid area and
    // not as a frame.
    EXPECT_TRUE(rec.Intersects(wxRect(40, 30, 1, 1), 0));
    EXPECT_TRUE(rec.Intersects(wxRect(100, 30, 1, 1), 0));
    EXPECT_FALSE(rec.Intersects(wxRect(150, 30, 1, 1), 0));

    const wxImage image = canvas.Snapshot();
    EXPECT_FALSE(DrawTestCanvas::IsWhite(image, 40, 30)); // shaded selection
    EXPECT_FALSE(DrawTestCanvas::IsWhite(image, 100, 30));
    EXPECT_TRUE(DrawTestCanvas::IsWhite(image, 150, 30));
}

// (1/x)^2 √y drawn with recording on: a person sees the bar, the digits, the
// fences, the smaller exponent and the radical, and each stroke picks.
TEST(vqMath2D, DrawsAFormulaThatCanBePicked)
{
    DrawTestCanvas canvas(300, 200);
    canvas.DC().SetTextForeground(*wxBLACK);
    vqDC dc(&canvas.DC());
    const vqMath2DStyle style = StyleOfSize(16);
    vqMath2D math(&dc, &style);
    // The tree measures and draws through the current system, so it has to be set before Layout.
    // It is reset to null after drawing because math is a local and must not be left behind as a
    // dangling pointer.
    MathDisplaySystem::SetCurrent(&math);

    // References to the parts are held here so that their boxes can be read after the whole
    // formula is drawn.
    MUIObjectRef one(new MUIString(L"1"));
    MUIObjectRef x(new MUIString(L"x"));
    MUIObjectRef fraction(new MUIDivide(one, x));
    MUIObjectRef fenced(new MUIParentheses(fraction));
    MUIObjectRef two(new MUIString(L"2"));
    MUIObjectRef power(new MUISuperscript(fenced, two));
    MUIObjectRef y(new MUIString(L"y"));
    MUIObjectRef root(new MUISqrt(y));
    MUIObjectRef formula(new MUILinearObject(power, root));

    // Draw relies on the sizes worked out here, so Layout has to come first.
    formula->Layout(0);
    dc.BeginRecording(0);
    formula->Draw(0, 20, 30);
    dc.EndRecording();
    MathDisplaySystem::SetCurrent(nullptr);

    const wxImage image = canvas.Snapshot();
    const wxRect whole = BoxOf(*formula);
    ASSERT_GT(whole.width, 30);
    EXPECT_FALSE(DrawTestCanvas::AnyInk(image, wxRect(0, 0, 300, whole.y - 3)));

    // The fraction bar runs through the middle of the fraction's axis.
    const MUIBox& f = fraction->GetBox();
    // The axis is counted down from the top of the box, so adding it to absoluteY gives the bar's
    // row on the canvas.
    const int barY = f.absoluteY + f.axis;
    const int barMid = f.absoluteX + f.width / 2;
    EXPECT_TRUE(DrawTestCanvas::IsDark(image, barMid, barY));
    EXPECT_TRUE(DrawTestCanvas::AnyInk(image, BoxOf(*one)));
    EXPECT_TRUE(DrawTestCanvas::AnyInk(image, BoxOf(*x)));
    EXPECT_TRUE(DrawTestCanvas::AnyInk(image, BoxOf(*two)));
    EXPECT_LT(two->GetBox().height, one->GetBox().height); // the exponent is set smaller

    // The fences: ink left of the fraction and right of it, inside the fenced box.
    const wxRect fence = BoxOf(*fenced);
    EXPECT_TRUE(DrawTestCanvas::AnyInk(image, wxRect(fence.x, fence.y, f.absoluteX - fence.x, fence.height)));
    // GetRight() is the last column inside the rectangle, hence the + 1 to get the width of the
    // strip between fraction and box edge.
    EXPECT_TRUE(
        DrawTestCanvas::AnyInk(image, wxRect(f.absoluteX + f.width, fence.y,
                                             fence.GetRight() + 1 - (f.absoluteX + f.width), fence.height)));

    // The radical's overbar runs along the root's top above the radicand.
    const wxRect r = BoxOf(*root);
    const wxRect yBox = BoxOf(*y);
    EXPECT_TRUE(DrawTestCanvas::IsDark(image, yBox.x + yBox.width / 2, r.y));

    // Recorded shapes: the bar and the radical pick, blank paper does not.
    const ShapeRecorder& rec = dc.GetRecorder();
    EXPECT_TRUE(rec.Intersects(wxRect(barMid, barY, 1, 1), 0));
    EXPECT_TRUE(rec.Intersects(wxRect(yBox.x + yBox.width / 2, r.y, 1, 1), 0));
    EXPECT_FALSE(rec.Intersects(wxRect(250, 5, 3, 3), 0));
    // Strokes stay inside the formula's box, give or take the pen.
    EXPECT_TRUE(whole.Inflate(2, 2).Contains(rec.GetBounds(0)));
}

TEST(vqMath2D, EmptySlotIsAGreyRecordedPlaceholder)
{
    DrawTestCanvas canvas;
    vqDC dc(&canvas.DC());
    const vqMath2DStyle style = StyleOfSize(16);
    vqMath2D math(&dc, &style);
    MathDisplaySystem::SetCurrent(&math);
    // A MUIString without text stands for an empty slot, and it still gets a width so that it can
    // be seen and picked.
    MUIObjectRef slot(new MUIString());
    slot->Layout(0);
    dc.BeginRecording(4);
    slot->Draw(0, 50, 50);
    dc.EndRecording();
    MathDisplaySystem::SetCurrent(nullptr);

    const wxRect box = BoxOf(*slot);
    ASSERT_GT(box.width, 0);
    const wxImage image = canvas.Snapshot();
    const int cx = box.x + box.width / 2, cy = box.y + box.height / 2;
    // Neither white nor dark, which together mean a grey fill. The recorded bounds equal the box
    // exactly, so no pen width is added around it.
    EXPECT_FALSE(DrawTestCanvas::IsWhite(image, cx, cy));
    EXPECT_FALSE(DrawTestCanvas::IsDark(image, cx, cy));
    EXPECT_EQ(dc.GetRecorder().GetBounds(4), box);
}
