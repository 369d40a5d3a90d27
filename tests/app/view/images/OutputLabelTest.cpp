/*
 * Checks the text, size, position and ink of axis tick numbers, result labels, formula labels and
 * a point's name label. Most tests draw through a fixed-metrics DC onto a white bitmap, which lets
 * them compare widths exactly and count dark pixels afterwards. Shapes are recorded between
 * BeginRecording and EndRecording under the part number given, and the tests compare those bounds
 * with the rectangle the drawing call returns. The measuring functions are held to the same
 * rectangles as the drawing ones. The last test works through the view instead, from a painted
 * label to its edit request.
 */
#include <cmath>
#include <limits>
#include <numbers>

#include <wx/dcmemory.h>

#include "dialogs/vnSymbolDisplay.h"
#include "doc/items/vnAttachedItemBehavior.h"
#include "draw/vqMath2DStyle.h"
#include "expr/logic/EqualRValue.h"
#include "layout/MUIString.h"
#include "view/ViewTestFixture.h"
#include "view/images/FormulaLabel.h"
#include "view/images/OutputLabel.h"
#include "view/images/vnLabelImage.h"

namespace {

constexpr double pi = std::numbers::pi;

TEST(AxisTickText, NumbersOfEveryMode)
{
    // The eleventh tick of a walk that adds the step each time still reads 11.
    double walked = 0;
    // Repeated addition gathers rounding errors, so the sum need not equal 11 * (pi / 8) exactly;
    // the text must come from the nearest multiple.
    for (int i = 0; i < 11; ++i)
        walked += pi / 8;
    const double inf = std::numeric_limits<double>::infinity();
    struct Case
    {
        int mode;
        double step;
        double value;
        const wchar_t* text;
    } cases[] = {
        {AxisTick::kMultiplesOfPi, pi / 8, walked, L"11\u03C0/8"},
        {AxisTick::kMultiplesOfPi, pi / 8, 11 * (pi / 8) * (1 - 1e-15), L"11\u03C0/8"},
        {AxisTick::kMultiplesOfPi, pi / 8, -6 * pi / 8, L"-3\u03C0/4"},
        {AxisTick::kMultiplesOfPi, pi / 4, 3 * pi / 4, L"3\u03C0/4"},
        {AxisTick::kMultiplesOfPi, pi / 4, pi / 2, L"\u03C0/2"},
        {AxisTick::kMultiplesOfPi, pi / 4, -pi / 4, L"-\u03C0/4"},
        {AxisTick::kMultiplesOfPi, pi / 2, 2 * pi, L"2\u03C0"},
        // A step above pi counts as pi.
        {AxisTick::kMultiplesOfPi, 2 * pi, 4 * pi, L"4\u03C0"},
        {AxisTick::kMultiplesOfPi, pi / 8, 0, L"0"},
        {AxisTick::kDegrees, pi / 8, 0.7854, L"45\u00B0"},
        {AxisTick::kDegrees, pi / 8, 0.8, L"45.8\u00B0"},
        {AxisTick::kDecimal, 0.1, 0.3, L"0.3"},
        {AxisTick::kDecimal, 0.01, 0.07, L"0.07"},
        {AxisTick::kDecimal, 5, 15, L"15"},
        {AxisTick::kDecimal, 5, -0.0, L"0"},
        {AxisTick::kDecimal, 1000000, 3000000, L"3e+06"},
        {AxisTick::kDecimal, 1000000, 12000000, L"1.2e+07"},
        // Unusable steps and values give no number.
        {AxisTick::kDecimal, 0, 1, L""},
        {AxisTick::kMultiplesOfPi, -pi / 4, pi, L""},
        {AxisTick::kDecimal, inf, 1, L""},
        {AxisTick::kDecimal, std::nan(""), 1, L""},
        {AxisTick::kDegrees, 1, inf, L""},
    };
    for (const Case& c : cases) {
        AxisTick tick;
        tick.numberMode = c.mode;
        tick.step = SCReal(c.step);
        tick.value = SCReal(c.value);
        EXPECT_EQ(AxisTickText(tick), c.text)
            << "mode " << c.mode << " step " << c.step << " value " << c.value;
    }
    // This infinity is SCReal's own kind, not one converted from a double as in the table, and it
    // must give no text either.
    AxisTick infinite;
    infinite.step = SCReal(SCReal::kPlusInfinity);
    EXPECT_EQ(AxisTickText(infinite), L"");
}

class OutputLabelTest : public ViewTestFixture
{
protected:
    void SetUp() override
    {
        ViewTestFixture::SetUp();
        bitmap = wxBitmap(kWidth, kHeight, 24);
        // The bitmap has to be selected before Clear, or there would be no surface to turn white.
        memory.SelectObject(bitmap);
        memory.SetBackground(*wxWHITE_BRUSH);
        memory.Clear();
        dc = std::make_unique<FixedMetricsDC>(&memory);
        dc->SetVisibleRect(wxRect(0, 0, kWidth, kHeight));
    }
    void TearDown() override
    {
        // The wrapper holds a pointer to the memory DC, so it goes first; the bitmap is then
        // released from the DC.
        dc.reset();
        memory.SelectObject(wxNullBitmap);
        ViewTestFixture::TearDown();
    }

    static vnResult Complete(double value)
    {
        vnResult result(SymExpression(SymScalar(SCReal(value))), kResultComplete);
        result.name = SCName(L"dist");
        return result;
    }
    int NameWidth(const vnResult& result, int flags, const vqMath2DStyle& style)
    {
        // The width returned covers the name, the arrow and the approximate sign, but not the
        // value, which DrawValue measures separately.
        return OutputNameFormatter(result, flags).DrawName(dc.get(), 0, 0, style, false).x;
    }

    wxBitmap bitmap;
    wxMemoryDC memory;
    std::unique_ptr<FixedMetricsDC> dc;
};

TEST_F(OutputLabelTest, FlagsAndSettingsChooseTheParts)
{
    vqMath2DStyle style;
    const vnResult plain = Complete(2.5);
    // SpaceWidth gets nothing but the DC, so the style's font must be set before the expected
    // widths are measured.
    dc->SetFont(style.font);
    vnSymbolDisplay& symbols = *GetSymbolDisplay();
    // The arrow's share includes the space that goes with it.
    const int arrow = symbols.GetExtent(dc.get(), vnSymbolDisplay::kDoubleArrow).x + SpaceWidth(dc.get());
    const int similar = symbols.GetExtent(dc.get(), vnSymbolDisplay::kSimilar).x;
    vnResult hidden = plain;
    // A result hidden in the diagram keeps its name but loses its arrow and value, which gives the
    // width of the name alone.
    hidden.settings.diagram = false;
    const int name = NameWidth(hidden, 3, style);
    ASSERT_GT(name, 0);
    ASSERT_GT(arrow, 0);

    struct Case
    {
        const char* what;
        bool diagram, showName;
        // Flag 2 centres the label and flag 1 asks for the name part. With 2 alone the name part
        // is 0 wide while the value still shows. In the last case the arrow is asked for, but with
        // neither name nor value there is nothing for it to join, so the width is 0.
        int flags;
        bool approximate;
        int width;
        bool valueShown;
    } cases[] = {
        {"measure", true, true, 3, false, name + arrow, true},
        {"name switched off", true, false, 3, false, arrow, true},
        {"hidden in the diagram", false, true, 3, false, name, false},
        {"hidden, arrow asked for", false, true, 3 | kLabelArrowAlways, false, name + arrow, false},
        {"constraint", true, true, 2, false, 0, true},
        {"approximate", true, true, 3, true, name + arrow + similar, true},
        {"no name", true, true, 3 | kLabelNoName, false, arrow, true},
        {"no name, hidden", false, true, 3 | kLabelNoName | kLabelArrowAlways, false, 0, false},
    };
    for (const Case& c : cases) {
        vnResult result = plain;
        result.settings.diagram = c.diagram;
        result.settings.showName = c.showName;
        vqMath2DStyle caseStyle;
        caseStyle.displayMode = c.approximate ? vqMath2DStyle::kNumericValue : vqMath2DStyle::kFormula;
        EXPECT_EQ(NameWidth(result, c.flags, caseStyle), c.width) << c.what;
        // Only the presence of a value is checked here, as its width depends on the display mode.
        EXPECT_EQ(DrawValue(dc.get(), result, 0, 0, caseStyle, c.flags, false).x > 0, c.valueShown) << c.what;
    }
    // The output window's visibility replaces the diagram's.
    vnResult output = plain;
    // The two switches are set to opposite values, so a value can show only if the output flag
    // makes DrawValue read the second one.
    output.settings.diagram = false;
    output.settings.output = true;
    EXPECT_GT(DrawValue(dc.get(), output, 0, 0, style, 3 | kLabelForOutput, false).x, 0);
}

TEST_F(OutputLabelTest, NumericEquationIsDrawnAsItsFormula)
{
    // A numeric equation has no single number: its value is its formula, drawn
    // after the approximate sign as an exact one would be.
    const SymScalar x(std::wstring(L"X"), SCReal(1));
    const SymScalar y(std::wstring(L"Y"), SCReal(1));
    vnResult equation(SymExpression(SymScalar(new EqualRValue(SymScalar(-9) + x * x + y * y, SymScalar(0)))),
                      kResultComplete);
    equation.name = SCName(L"z");
    vqMath2DStyle exact;
    vqMath2DStyle numeric;
    numeric.displayMode = vqMath2DStyle::kNumericValue;
    const wxSize formula = DrawValue(dc.get(), equation, 0, 0, exact, 3, false);
    ASSERT_GT(formula.x, 0);
    // Equal sizes show that numeric mode falls back to the formula instead of leaving the value
    // empty.
    EXPECT_EQ(DrawValue(dc.get(), equation, 0, 0, numeric, 3, false), formula);
    // Drawn, it leaves ink to the right of the approximate sign.
    memory.Clear();
    const wxRect label = DrawOutputLabel(dc.get(), equation, wxPoint(kWidth / 2, kHeight / 2), numeric, 3);
    // A lower bound is enough here: the box must hold the name part and the formula, and may be
    // wider.
    EXPECT_GE(label.width, NameWidth(equation, 3, numeric) + formula.x);
    const wxImage image = bitmap.ConvertToImage();
    // Stays at -1 when no pixel is dark, so a blank bitmap fails the check below.
    int inkRight = -1;
    for (int px = 0; px < kWidth; ++px)
        for (int py = 0; py < kHeight; ++py)
            if (image.GetRed(px, py) < 128)
                inkRight = std::max(inkRight, px);
    // Ink past the middle of the formula cannot come from the name, the arrow or the approximate
    // sign, so the formula itself was painted.
    EXPECT_GT(inkRight, label.x + NameWidth(equation, 3, numeric) + formula.x / 2);
}

TEST_F(OutputLabelTest, StatusTextsReplaceTheValue)
{
    vqMath2DStyle style;
    int width = 0, height = 0;
    struct Case
    {
        // The first two kinds have no text and get a fixed wording. The third is complete, but its
        // own text takes the place of the number 1.
        int kind;
        std::wstring text;
        const char* shown;
    } cases[] = {
        {kResultPending, L"", "(Calculating...)"},
        {kResultNone, L"", "(Stopped)"},
        {kResultComplete, L"too long", "too long"},
    };
    for (const Case& c : cases) {
        vnResult result = Complete(1);
        result.kind = c.kind;
        result.text = c.text;
        // The expected size is measured in the style's font, the one the status text has to be
        // drawn with.
        dc->GetMultiLineTextExtent(c.shown, &width, &height, nullptr, &style.font);
        EXPECT_EQ(DrawValue(dc.get(), result, 0, 0, style, 3, false), wxSize(width, height)) << c.shown;
        // Name and arrow stay.
        EXPECT_GT(NameWidth(result, 3, style), 0);
    }
}

TEST_F(OutputLabelTest, LabelIsHitAsOneBoxAndKeepsPenAndBrush)
{
    vqMath2DStyle style;
    const vnResult result = Complete(2.5);
    // An unusual pen and brush, so that any left behind by the drawing code would differ from
    // them.
    const wxPen pen(wxColour(1, 2, 3), 3);
    const wxBrush brush(wxColour(4, 5, 6));
    dc->SetPen(pen);
    dc->SetBrush(brush);
    dc->BeginRecording(1);
    const wxRect box = DrawOutputLabel(dc.get(), result, wxPoint(200, 100), style, 3);
    dc->EndRecording();
    // Read from the memory DC under the wrapper, which shows that the restored pen and brush
    // reached the real device.
    EXPECT_EQ(memory.GetPen(), pen);
    EXPECT_EQ(memory.GetBrush(), brush);
    // Centred on the point; the recorded part is the whole box.
    EXPECT_NEAR(box.x + box.width / 2, 200, 1);
    EXPECT_NEAR(box.y + box.height / 2, 100, 1);
    EXPECT_EQ(dc->GetRecorder().GetBounds(1), box);
    // A single pixel just inside the lower left corner must hit, whether or not a glyph covers it.
    EXPECT_TRUE(dc->GetRecorder().Intersects(wxRect(box.x + 1, box.GetBottom() - 1, 1, 1), 1));
    EXPECT_EQ(MeasureOutputLabel(dc.get(), result, wxPoint(200, 100), style, 3), box);
    EXPECT_EQ(OutputLabelSize(dc.get(), result, style, 3), box.GetSize());
    // Fewer dark pixels than the box has in all: the box is recorded whole, but is not painted as
    // a dark block.
    EXPECT_LT(DarkPixels(bitmap.ConvertToImage()), box.width * box.height);
    EXPECT_GT(DarkPixels(bitmap.ConvertToImage()), 0);
    // Without the centring flag the point is the top-left corner.
    EXPECT_EQ(MeasureOutputLabel(dc.get(), result, wxPoint(200, 100), style, 1).GetTopLeft(),
              wxPoint(200, 100));
}

// A label whose box lies beyond the clip region paints no glyph, and is
// recorded all the same (one drawn inside it paints: see above).
TEST_F(OutputLabelTest, LabelBeyondTheClipRegionIsRecordedButNotPainted)
{
    vqMath2DStyle style;
    dc->SetVisibleRect(wxRect(0, 0, 40, 40));
    dc->BeginRecording(1);
    const wxRect box = DrawOutputLabel(dc.get(), Complete(2.5), wxPoint(200, 100), style, 3);
    dc->EndRecording();
    // Guards the test itself: if the box touched the clip region, ink would be expected and the
    // count below would mean nothing.
    ASSERT_FALSE(dc->GetClipRect().Intersects(box));
    EXPECT_EQ(dc->GetRecorder().GetBounds(1), box);
    EXPECT_EQ(DarkPixels(bitmap.ConvertToImage()), 0);
}

TEST_F(OutputLabelTest, OddValuesAndPositionsNeverThrow)
{
    vqMath2DStyle style;
    const SCReal odd[] = {SCReal(SCReal::kPlusInfinity), SCReal(SCReal::kIndeterminate)};
    for (const SCReal& value : odd) {
        vnResult result(SymExpression(SymScalar(value)), kResultComplete);
        result.name = SCName(L"x");
        EXPECT_NO_THROW(DrawOutputLabel(dc.get(), result, wxPoint(50, 50), style, 3));
    }
    // This result has a kind but neither a name nor an expression, the barest one a label can be
    // given.
    vnResult empty(kResultComplete);
    EXPECT_NO_THROW(DrawOutputLabel(dc.get(), empty, wxPoint(50, 50), style, 3));

    dc->BeginRecording(1);
    const double nan = std::nan("");
    // A position that is not a number has no pixel, so the call returns an empty rectangle and
    // adds nothing to the recording in progress.
    EXPECT_TRUE(
        RecordOutputLabel(dc.get(), Complete(1), s_point(SCReal(nan), SCReal(0)), style, 3).IsEmpty());
    dc->EndRecording();
    EXPECT_TRUE(dc->GetRecorder().GetBounds().IsEmpty());
}

TEST_F(OutputLabelTest, TickNumbersGoBesideTheirAnchorUnrecorded)
{
    AxisTick tick;
    tick.value = SCReal(3);
    tick.anchor = wxPoint(200, 100);
    tick.placement = AxisTick::kBelow;
    // Recording is switched on deliberately: the number has to stay out of it even then, so that
    // it can never be hit.
    dc->BeginRecording(0);
    FormatAxisTickLabel(dc.get(), tick);
    dc->EndRecording();
    EXPECT_TRUE(dc->GetRecorder().GetBounds().IsEmpty());
    const wxImage image = bitmap.ConvertToImage();
    int below = 0, above = 0;
    // Counts ink in a strip 20 pixels to each side of the anchor. Row 100 itself counts as above,
    // so the number must start strictly below its anchor.
    for (int y = 0; y < kHeight; ++y)
        for (int x = 180; x < 220; ++x)
            if (!IsWhite(At(image, wxPoint(x, y))))
                (y > 100 ? below : above)++;
    EXPECT_GT(below, 0);
    EXPECT_EQ(above, 0);
}

TEST_F(OutputLabelTest, FormulaLabelsArePlacedByCornerOrCentre)
{
    vqMath2DStyle style;
    // Set to something other than 15, so that the check below proves the call changed it.
    style.digits = 3;
    const MUIObjectRef formula = MUIString::CreateFromText(L"x+1");
    const wxRect corner = MeasureFormulaLabel(dc.get(), formula, wxPoint(100, 50), style, 0);
    // Measuring writes to the caller's style: it leaves full digits and formula mode behind, so a
    // style shared with other labels does not keep its settings.
    EXPECT_EQ(style.digits, 15);
    EXPECT_EQ(style.displayMode, vqMath2DStyle::kFormula);
    ASSERT_GT(corner.width, 1);
    EXPECT_EQ(corner.GetTopLeft(), wxPoint(100, 50));
    EXPECT_EQ(FormulaLabelSize(dc.get(), formula, style), corner.GetSize());
    const wxRect centred = MeasureFormulaLabel(dc.get(), formula, wxPoint(100, 50), style, 2);
    // Flag 2 centres the box; the halves are whole-number divisions, so an odd size puts the extra
    // pixel to the right or below.
    EXPECT_EQ(centred.GetTopLeft(), wxPoint(100 - corner.width / 2, 50 - corner.height / 2));

    dc->BeginRecording(1);
    // A missing formula gives the zero rectangle, not an empty one at the point asked for.
    EXPECT_EQ(DrawFormulaLabel(dc.get(), MUIObjectRef(), wxPoint(10, 10), style, 2), wxRect(0, 0, 0, 0));
    const wxRect drawn = DrawFormulaLabelAt(dc.get(), formula, s_point(SCReal(10.5), SCReal(-3.5)), style, 0);
    dc->EndRecording();
    // Halves round away from zero on both sides: 10.5 becomes 11 and -3.5 becomes -4.
    EXPECT_EQ(drawn.GetTopLeft(), wxPoint(11, -4));
    // The missing formula was drawn in the same recording, so equal bounds also show that it
    // recorded nothing.
    EXPECT_EQ(dc->GetRecorder().GetBounds(1), drawn);
}

} // namespace

namespace {

TEST_F(OutputLabelTest, PointNameLabelIsRecordedAndEditsItsText)
{
    auto point =
        std::make_shared<vnPoint>(Engine().AddPoint(SymScalar(SCReal(1)), SymScalar(SCReal(1)), true));
    Items().Add(point);
    auto label = std::make_shared<vnLabel>();
    // The label gets no text here. Its parent is the point, and the name checked below has to come
    // through that link.
    label->SetParentItem(point, 0);
    label->SetBehavior(std::make_shared<vnPointAttachment>());
    Items().Add(label);
    Paint();
    ASSERT_FALSE(label->GetAnchorName().empty());
    ASSERT_TRUE(Shapes(label));
    const wxRect box = Shapes(label)->GetBounds(1);
    // Ties the recorded box to the document: the attached position, turned into pixels, must fall
    // inside it.
    EXPECT_TRUE(box.Contains(Zoom().ToPixel(label->ComputeAttachedPosition(0))));

    vnLabelImage image;
    const auto target = image.CreateTarget(label, box, 1);
    ASSERT_TRUE(target);
    EXPECT_EQ(target->part, -1);
    const auto request = target->CreateEditRequest(doc);
    ASSERT_TRUE(request);
    EXPECT_EQ(request->GetKind(), vnEditRequest::kLabel);
    EXPECT_EQ(request->text, label->GetAnchorName());
    // The box given to CreateTarget is passed on unchanged to the request.
    EXPECT_EQ(request->box, box);
    // A point is not a label, so this image gives no target for it; callers have to be ready for
    // null.
    EXPECT_EQ(image.CreateTarget(point, box, 1), nullptr);
}

} // namespace
