/*
 * Checks how vqDC measures, draws and records formulas, names and expressions, both directly and
 * through a vnValueBufferSet. With a set attached, a formula is rendered into a buffer kept under
 * the serial of its value, and later draws and measures reuse it until the style, the angle mode
 * or the zoom changes. Numeric texts bypass that store and get a new buffer at each request. The
 * tests watch this from outside, through pixels, recorded boxes and render counts.
 */
#include <memory>

#include <gtest/gtest.h>

#include "DrawTestCanvas.h"
#include "doc/items/vnDisplayProperties.h"
#include "draw/AngleMode.h"
#include "draw/vnImageBuffer.h"
#include "draw/vnValueBufferSet.h"
#include "draw/vnValueRef.h"
#include "draw/vnZoom.h"
#include "draw/vqDC.h"
#include "draw/vqMath2D.h"
#include "draw/vqMath2DStyle.h"
#include "draw/vqShapeSet.h"
#include "expr/core/SymExpression.h"
#include "expr/core/SymScalar.h"
#include "expr/names/AbstractName.h"
#include "expr/names/SCName.h"
#include "geom/SymVector.h"

namespace {

// Bounding box of the pixels that are not white; empty when all are white.
wxRect InkBounds(const wxImage& image)
{
    // The extents start inverted, so the first ink pixel sets all four, and right stays -1 when
    // there is none. A single pixel at (3, 4) gives a box of 1 by 1, since the two-point wxRect
    // includes both corners.
    int left = image.GetWidth(), top = image.GetHeight(), right = -1, bottom = -1;
    for (int y = 0; y < image.GetHeight(); ++y)
        for (int x = 0; x < image.GetWidth(); ++x)
            if (!DrawTestCanvas::IsWhite(image, x, y)) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    return right < 0 ? wxRect() : wxRect(wxPoint(left, top), wxPoint(right, bottom));
}

bool SamePixels(const wxImage& a, const wxImage& b)
{
    // The sizes are compared first because std::equal reads as many bytes from b as a has, three
    // for each pixel.
    return a.GetSize() == b.GetSize() &&
           std::equal(a.GetData(), a.GetData() + a.GetWidth() * a.GetHeight() * 3, b.GetData());
}

vqMath2DStyle LargeStyle()
{
    vqMath2DStyle style;
    style.font = wxFont(wxFontInfo(18).Family(wxFONTFAMILY_SWISS));
    return style;
}

// Gives null when the set has no buffer for the value or one of another type. The pointer does not
// own the buffer, so it is good only while the set or another holder keeps it.
const vnMath2DImageBuffer* FormulaBuffer(const vnValueBufferSet& set, const vnValueRef& value)
{
    return dynamic_cast<const vnMath2DImageBuffer*>(set.Lookup(value.GetSerial()).get());
}

// Default display properties for the test's life, so that the angle mode
// can be switched.
struct AngleModeDefaults
{
    // Tying creation and destruction to an object also cleans up when a failed ASSERT leaves the
    // test early.
    AngleModeDefaults() { CreateDefaultDisplayProperties(); }
    ~AngleModeDefaults() { DestroyDefaultDisplayProperties(); }
};

// A name whose display form is missing.
class FormlessName : public StringName
{
public:
    using StringName::StringName;
    MUIObjectRef GetDisplayObject() const override { return MUIObjectRef(); }
    // The copy has to be a FormlessName too; a plain StringName would bring the inherited display
    // form back.
    std::unique_ptr<AbstractName> Clone() const override { return std::make_unique<FormlessName>(GetText()); }
};

} // namespace

TEST(vqDCFormula, DrawsAFormulaCentredAndRecordsItsBox)
{
    const vnValueRef value(L"(a+1)/b", 0);
    ASSERT_TRUE(value.HasExpression());
    const vqMath2DStyle style = LargeStyle();

    // The first pass draws straight to the canvas, the second through a buffer set; both must put
    // the formula in the same place.
    for (const bool cached : {false, true}) {
        DrawTestCanvas canvas(200, 120);
        vqDC dc(&canvas.DC());
        if (cached)
            dc.SetValueBufferSet(std::make_shared<vnValueBufferSet>(nullptr));
        dc.BeginRecording(7);
        dc.DrawFormula(value, wxPoint(100, 60), style);
        // A copy, so the checks below do not depend on what the recorder does with its current set
        // after EndRecording.
        const vqShapeSet shapes = dc.GetRecorder().GetCurrentSet();
        dc.EndRecording();

        const wxRect ink = InkBounds(canvas.Snapshot());
        ASSERT_FALSE(ink.IsEmpty()) << cached;
        EXPECT_GT(ink.height, ink.width / 3) << "a fraction is tall";
        EXPECT_NEAR((ink.GetLeft() + ink.GetRight()) / 2.0, 100, 1.0) << cached;
        EXPECT_NEAR((ink.GetTop() + ink.GetBottom()) / 2.0, 60, 1.0) << cached;

        // The box as one solid rectangle; drawn directly, the strokes inside
        // it are recorded as well.
        const wxSize size = dc.MeasureExpression(value.GetExpression(0), style);
        // The halves are integer divisions: a width of 41 starts at 80 and covers 80 to 120, a
        // width of 40 starts at 80 too and covers 80 to 119.
        const wxRect box(100 - size.x / 2, 60 - size.y / 2, size.x, size.y);
        int boxes = 0;
        for (size_t i = 0; i < shapes.GetCount(); ++i) {
            const auto* rect = dynamic_cast<const vqShapeSet::SolidRect*>(&shapes.GetShape(i));
            // A shape of another type casts to null and adds 0; a solid rectangle equal to the box
            // adds 1.
            boxes += rect && rect->GetBounds() == box;
        }
        EXPECT_EQ(boxes, 1) << cached;
        EXPECT_EQ(shapes.GetBounds(), box) << cached;
        // Requires exactly one shape with the set and any other number without it, as strokes
        // rendered into a buffer do not reach the recorder of this dc.
        EXPECT_EQ(shapes.GetCount() == 1, cached);
        EXPECT_TRUE(box.Contains(ink)) << cached;
    }
}

TEST(vqDCFormula, CachedFormulaRendersOnceUntilTheStyleChanges)
{
    const AngleModeDefaults defaults;
    const vnValueRef value(L"(a+1)/b", 0);
    DrawTestCanvas canvas(200, 120);
    vqDC dc(&canvas.DC());
    auto set = std::make_shared<vnValueBufferSet>(nullptr);
    dc.SetValueBufferSet(set);
    vqMath2DStyle style = LargeStyle();

    const auto paint = [&] {
        // Without clearing, the ink of earlier paints would stay underneath and the snapshots
        // could not be compared.
        canvas.DC().Clear();
        dc.DrawFormula(value, wxPoint(100, 60), style);
        return canvas.Snapshot();
    };
    const wxImage first = paint();
    // The same pointer is used to the end of the test: a change of style renders into the existing
    // buffer again and does not replace it, which the last check confirms.
    const vnMath2DImageBuffer* buffer = FormulaBuffer(*set, value);
    ASSERT_NE(buffer, nullptr);
    EXPECT_EQ(buffer->GetRenderCount(), 1);
    EXPECT_TRUE(SamePixels(paint(), first));
    EXPECT_EQ(buffer->GetRenderCount(), 1);
    EXPECT_EQ(dc.MeasureFormula(value, style), buffer->GetSize());

    style.colour = *wxRED;
    paint();
    EXPECT_EQ(buffer->GetRenderCount(), 2);
    style.font = wxFont(wxFontInfo(26).Family(wxFONTFAMILY_SWISS));
    paint();
    EXPECT_EQ(buffer->GetRenderCount(), 3);
    // The angle mode is global and not a part of the style, yet a change of it must also make the
    // buffer stale. The mode is set back before the count is checked, which does not render
    // anything by itself.
    SetAngleMode(1);
    paint();
    SetAngleMode(0);
    EXPECT_EQ(buffer->GetRenderCount(), 4);
    // The buffer holds one rendering only, so the picture made earlier in mode 0 is gone and has
    // to be made again.
    paint();
    EXPECT_EQ(buffer->GetRenderCount(), 5) << "back to radians renders again";
    EXPECT_EQ(FormulaBuffer(*set, value), buffer);
}

TEST(vqDCFormula, AFormulaMeasuredButNeverDrawnIsLaidOutOnlyOnce)
{
    // A label outside the window is measured on every paint and never
    // drawn: the paints after the first read the size the set keeps.
    const vnValueRef value(L"(a+1)/b", 0);
    DrawTestCanvas canvas(200, 120);
    vqDC dc(&canvas.DC());
    auto set = std::make_shared<vnValueBufferSet>(nullptr);
    dc.SetValueBufferSet(set);
    const vqMath2DStyle style = LargeStyle();

    // Measures the expression itself, without going through the set, and so gives an independent
    // size to compare with.
    const wxSize laidOut = dc.MeasureExpression(value.GetExpression(GetAngleMode()), style);
    for (int paint = 0; paint < 3; ++paint)
        EXPECT_EQ(dc.MeasureFormula(value, style), laidOut) << paint;
    const vnMath2DImageBuffer* buffer = FormulaBuffer(*set, value);
    ASSERT_NE(buffer, nullptr);
    EXPECT_EQ(buffer->GetRenderCount(), 1) << "measured three times, laid out once";

    canvas.DC().Clear();
    // The measures above have already filled the buffer, so this draw only has to copy it to the
    // canvas.
    dc.DrawFormula(value, wxPoint(100, 60), style);
    EXPECT_EQ(buffer->GetRenderCount(), 1) << "the first draw uses the rendering of the measure";
    EXPECT_FALSE(InkBounds(canvas.Snapshot()).IsEmpty());
}

TEST(vqDCFormula, NumericTextsGetFreshBuffersAndKeepTheCachedFormula)
{
    const vnValueRef point(SymExpression(SymVector(SymScalar(1), SymScalar(2))), 0);
    DrawTestCanvas canvas(200, 120);
    vqDC dc(&canvas.DC());
    auto set = std::make_shared<vnValueBufferSet>(nullptr);
    dc.SetValueBufferSet(set);
    const vqMath2DStyle formulaStyle = LargeStyle();
    vqMath2DStyle numeric = LargeStyle();
    numeric.displayMode = vqMath2DStyle::kNumericValue;

    // Puts the formula rendering of the point into the set first, so that the numeric requests
    // below have an entry they could wrongly reuse or overwrite.
    dc.DrawFormula(point, wxPoint(100, 60), formulaStyle);
    const vnMath2DImageBuffer* cached = FormulaBuffer(*set, point);
    ASSERT_NE(cached, nullptr);

    // Both buffers are held at the same time, so the second cannot reuse the address of a freed
    // first one and the comparison of pointers means something. They come back empty: whoever asks
    // for one has to render into it.
    const std::shared_ptr<vnImageBuffer> fresh1 = dc.GetFormulaBuffer(point, numeric);
    const std::shared_ptr<vnImageBuffer> fresh2 = dc.GetFormulaBuffer(point, numeric);
    EXPECT_NE(fresh1, fresh2);
    EXPECT_NE(fresh1.get(), cached);
    EXPECT_TRUE(fresh1->IsEmpty());

    canvas.DC().Clear();
    dc.BeginRecording(1);
    dc.DrawFormula(point, wxPoint(100, 60), numeric);
    const wxRect drawn = dc.GetRecorder().GetCurrentSet().GetBounds();
    dc.EndRecording();
    vqMath2D math(&dc, &numeric);
    int width = 0, height = 0;
    // The expected size comes from measuring the numeric text of the point, (1,2), in the same
    // style.
    math.GetTextExtent(L"(1,2)", 0, width, height);
    EXPECT_EQ(drawn.GetSize(), wxSize(width, height));
    EXPECT_FALSE(InkBounds(canvas.Snapshot()).IsEmpty());

    // The numeric requests and the numeric draw left the set as it was: the same buffer, rendered
    // once, and still a single entry.
    EXPECT_EQ(FormulaBuffer(*set, point), cached);
    EXPECT_FALSE(cached->IsEmpty());
    EXPECT_EQ(cached->GetRenderCount(), 1);
    EXPECT_EQ(set->GetCount(), 1u);
}

TEST(vnValueBufferSet, DropsDeadValuesAndRendersAgainAfterAZoom)
{
    vnZoom zoom(nullptr);
    auto set = std::make_shared<vnValueBufferSet>(&zoom);
    DrawTestCanvas canvas(200, 120);
    vqDC dc(&canvas.DC());
    dc.SetValueBufferSet(set);
    const vqMath2DStyle style = LargeStyle();

    const vnValueRef kept(L"x^2", 0);
    {
        // The inner scope ends the life of this value. Its entry must leave the set at that
        // moment, without another draw or any call on the set, so the count falls from 2 to 1.
        const vnValueRef passing(L"y+1", 0);
        dc.DrawFormula(kept, wxPoint(50, 50), style);
        dc.DrawFormula(passing, wxPoint(150, 50), style);
        EXPECT_EQ(set->GetCount(), 2u);
    }
    EXPECT_EQ(set->GetCount(), 1u);
    const vnMath2DImageBuffer* buffer = FormulaBuffer(*set, kept);
    ASSERT_NE(buffer, nullptr);
    EXPECT_FALSE(buffer->IsEmpty());

    // Zooming empties the buffer but leaves it in the set, so the pointer stays good and the next
    // draw makes the second rendering.
    zoom.ZoomBy(2.0);
    EXPECT_TRUE(buffer->IsEmpty());
    dc.DrawFormula(kept, wxPoint(50, 50), style);
    EXPECT_EQ(buffer->GetRenderCount(), 2);

    // A buffer kept alive elsewhere outlives its set without harm.
    std::shared_ptr<vnImageBuffer> held = set->Lookup(kept.GetSerial());
    // The dc has its own share in the set, so it must let go as well before reset can destroy the
    // set. The zoom that follows then has no set to tell, and the held buffer stays filled.
    dc.SetValueBufferSet(nullptr);
    set.reset();
    zoom.ZoomBy(0.5);
    EXPECT_FALSE(held->IsEmpty());
}

TEST(vqDCFormula, WithoutABufferSetMeasuresLikeTheExpression)
{
    DrawTestCanvas canvas(200, 120);
    vqDC dc(&canvas.DC());
    const vqMath2DStyle style = LargeStyle();
    const vnValueRef value(L"sqrt(a)/(b+c)", 0);
    // Null is the answer when no set is attached; MeasureFormula then has to lay out the
    // expression itself.
    EXPECT_EQ(dc.GetFormulaBuffer(value, style), nullptr);
    const wxSize size = dc.MeasureFormula(value, style);
    EXPECT_GT(size.x, 0);
    EXPECT_EQ(size, dc.MeasureExpression(value.GetExpression(0), style));
}

TEST(vqDCFormula, EmptyValuesDrawNothing)
{
    DrawTestCanvas canvas(200, 120);
    vqDC dc(&canvas.DC());
    const vqMath2DStyle style = LargeStyle();
    for (const bool cached : {false, true}) {
        if (cached)
            dc.SetValueBufferSet(std::make_shared<vnValueBufferSet>(nullptr));
        dc.BeginRecording(1);
        // The default value and the default expression must both pass through without ink. Only
        // the size of the recorded bounds is checked, so an empty shape in the recording would be
        // accepted.
        dc.DrawFormula(vnValueRef(), wxPoint(100, 60), style);
        dc.DrawExpression(SymExpression(), wxPoint(100, 60), style);
        EXPECT_EQ(dc.GetRecorder().GetCurrentSet().GetBounds().GetSize(), wxSize(0, 0));
        dc.EndRecording();
        EXPECT_EQ(dc.MeasureFormula(vnValueRef(), style), wxSize(0, 0)) << cached;
        EXPECT_TRUE(InkBounds(canvas.Snapshot()).IsEmpty()) << cached;
    }
}

TEST(vqDCFormula, NamesRecordTheirBoxAndFormlessNamesNothing)
{
    DrawTestCanvas canvas(200, 120);
    vqDC dc(&canvas.DC());
    const wxFont font(wxFontInfo(18).Family(wxFONTFAMILY_SWISS));

    // With drawing off the name still records its box, so it can be picked while nothing appears
    // on the canvas.
    dc.SetDrawing(false);
    dc.BeginRecording(1);
    dc.DrawName(SCName(L"P", L"1"), wxPoint(20, 30), &font, *wxBLUE);
    const vqShapeSet hidden = dc.GetRecorder().GetCurrentSet();
    dc.EndRecording();
    EXPECT_TRUE(InkBounds(canvas.Snapshot()).IsEmpty());
    ASSERT_EQ(hidden.GetCount(), 1u);
    const wxRect box = hidden.GetShape(0).GetBounds();
    // A name hangs from its point by the upper-left corner, unlike a formula, which is centred on
    // it.
    EXPECT_EQ(box.GetTopLeft(), wxPoint(20, 30));
    EXPECT_GT(box.width, 1);

    dc.SetDrawing(true);
    dc.BeginRecording(2);
    dc.DrawName(SCName(std::make_unique<FormlessName>(L"Q")), wxPoint(20, 30), &font, *wxBLUE);
    // The recording stays open after this check, so the box compared below would come out
    // different if the formless name had left a shape elsewhere.
    EXPECT_TRUE(dc.GetRecorder().GetCurrentSet().IsEmpty());
    dc.DrawName(SCName(L"P", L"1"), wxPoint(20, 30), &font, *wxBLUE);
    EXPECT_EQ(dc.GetRecorder().GetCurrentSet().GetBounds(), box);
    dc.EndRecording();
    const wxRect ink = InkBounds(canvas.Snapshot());
    EXPECT_FALSE(ink.IsEmpty());
    // Only the left and top limits are checked: the ink may not start before the point given.
    EXPECT_GE(ink.x, 20);
    EXPECT_GE(ink.y, 30);
}

TEST(vqDCFormula, ClippedExpressionsOutsideTheClipRegionAreSkipped)
{
    DrawTestCanvas canvas(200, 120);
    vqDC dc(&canvas.DC());
    dc.SetVisibleRect(wxRect(0, 0, 200, 120));
    const vqMath2DStyle style = LargeStyle();
    const SymExpression x(SymScalar(L"x", SCReal(0)));

    dc.BeginRecording(1);
    // Far beyond the visible rectangle and its margin, so neither a shape nor ink may result.
    dc.DrawClippedExpression(x, s_point(SCReal(1000.0), SCReal(1000.0)), style);
    EXPECT_TRUE(dc.GetRecorder().GetCurrentSet().IsEmpty());
    EXPECT_TRUE(InkBounds(canvas.Snapshot()).IsEmpty());

    // Outside the visible rectangle but inside the margin it is drawn.
    dc.DrawClippedExpression(x, s_point(SCReal(100.0), SCReal(-20.0)), style);
    EXPECT_TRUE(dc.GetRecorder().GetCurrentSet().GetBounds().Contains(wxPoint(100, -20)));
    // With clipping off, the point refused above is accepted. It lies off the 200 by 120 canvas,
    // so only the recorder can show that the expression was drawn.
    dc.SetClipToVisible(false);
    dc.DrawClippedExpression(x, s_point(SCReal(1000.0), SCReal(1000.0)), style);
    EXPECT_TRUE(dc.GetRecorder().GetCurrentSet().GetBounds().Contains(wxPoint(1000, 1000)));
    dc.EndRecording();

    dc.SetClipToVisible(true);
    // Removes whatever the draw at y = -20 may have left on the canvas, so that the ink measured
    // next belongs to one expression.
    canvas.DC().Clear();
    dc.DrawClippedExpression(x, s_point(SCReal(100.4), SCReal(59.6)), style);
    const wxRect ink = InkBounds(canvas.Snapshot());
    // The expression is centred on its point. The tolerance is 2 pixels because the ink of a glyph
    // need not lie in the middle of its box.
    EXPECT_NEAR((ink.GetLeft() + ink.GetRight()) / 2.0, 100, 2.0);
}
