/*
 * Builds output labels, made of a name, a sign and a value, and the number texts beside axis
 * ticks. A label goes through the same code twice: first with drawing off to get the sizes, which
 * are laid out as boxes, and then with drawing on at the places found. Both runs must therefore
 * get the same flags and style, or the glyphs would leave their boxes. Text and name sizes come
 * from two caches shared by all contexts and not locked, so this code has to stay on one thread.
 * Tick numbers take a separate path: they are formatted from step and value, measured in the
 * context's current font and placed around an anchor.
 */
#include "view/images/OutputLabel.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <numeric>
#include <unordered_map>

#include <wx/intl.h>

#include "dialogs/vnSymbolDisplay.h"
#include "draw/AngleMode.h"
#include "draw/LabelBox.h"
#include "draw/vqDC.h"
#include "draw/vqMath2D.h"
#include "draw/vqMath2DStyle.h"
#include "layout/MUIEditor.h"
#include "view/images/vnItemImage.h"

namespace {

// Text sizes by font (with the context's resolution) and text. Labels are
// measured and drawn on every pass and their texts (names, signs, numbers)
// repeat, while the toolkit measures each text anew; a cache is dropped when
// it grows large.
class ExtentCache
{
public:
    // Calls `measure` only for a key not yet stored. The key must hold everything the size depends
    // on, because a stored size is not checked again. The size is returned by value, so emptying
    // the map later cannot harm a caller.
    template <class Measure> wxSize Get(std::wstring&& key, Measure&& measure)
    {
        const auto found = m_sizes.find(key);
        if (found != m_sizes.end())
            return found->second;
        const wxSize size = measure();
        // The whole map is emptied instead of tracking which entries are old. With 4096 sizes
        // stored, the next new key clears them and becomes the only entry; the others are measured
        // again when needed.
        if (m_sizes.size() >= kLimit)
            m_sizes.clear();
        m_sizes.emplace(std::move(key), size);
        return size;
    }

private:
    static constexpr std::size_t kLimit = 4096;
    std::unordered_map<std::wstring, wxSize> m_sizes;
};

// Kept apart from the name sizes because the same font and text give the same key in both, yet a
// name is measured through its formula layout and a plain text by the toolkit.
ExtentCache& TextSizes()
{
    static ExtentCache cache;
    return cache;
}
ExtentCache& NameSizes()
{
    static ExtentCache cache;
    return cache;
}

// The signs written in tick numbers.
constexpr wchar_t kDegreeSign = L'\u00B0';
constexpr wchar_t kPiSign = L'\u03C0';

// The size the surface's name drawing gives the name: its layout's width and
// height plus one, in the font.
wxSize MeasureName(vqDC* dc, const wxFont& font, const std::wstring& text)
{
    const MUIObjectRef layout = SCName(text).GetDisplayObject();
    // A name without a layout takes no room.
    if (!layout)
        return wxSize(0, 0);
    vqMath2DStyle nameStyle;
    nameStyle.font = font;
    // The display made current below is a local object and must not stay current after the return,
    // so the scope is opened before the change.
    CurrentDisplayScope scope;
    vqMath2D math(dc, &nameStyle);
    MathDisplaySystem::SetCurrent(&math);
    MUIEditor model(layout);
    // Width and height are known only after the layout has run.
    model.Layout();
    return wxSize(model.GetWidth() + 1, model.GetHeight() + 1);
}

// With a null font the context's own font counts. The tick numbers rely on this, as they are also
// drawn without choosing a font.
wxSize TextExtent(vqDC* dc, const wxString& text, const wxFont* font)
{
    int width = 0, height = 0;
    dc->GetMultiLineTextExtent(text, &width, &height, nullptr, font);
    return wxSize(width, height);
}

// The sizes of texts and names in one font on one context; the font's key is
// worked out once.
class FontSizes
{
public:
    // Reads the device context at once, so callers must first check that GetDC() is not null. The
    // font is held by reference and must outlive this object.
    FontSizes(vqDC* dc, const wxFont& font)
        : m_dc(dc), m_font(font), m_key(FontMetricsKey(font, *dc->GetDC()))
    {
        // Separates font key and text. Without it, a font key ending in 1 with the text 0 could
        // give the same cache key as a shorter font key with the text 10.
        m_key += L'\x1';
    }
    wxSize Text(const std::wstring& text) const
    {
        return TextSizes().Get(m_key + text, [&] { return TextExtent(m_dc, text, &m_font); });
    }
    wxSize Sign(int kind) const { return Text(std::wstring(1, vnSymbolDisplayText::SignOf(kind))); }
    wxSize Name(const std::wstring& text) const
    {
        return NameSizes().Get(m_key + text, [&] { return MeasureName(m_dc, m_font, text); });
    }

private:
    vqDC* m_dc;
    const wxFont& m_font;
    std::wstring m_key;
};

// The name and value boxes of a label at a point, and the whole box.
struct LabelLayout
{
    wxRect total;
    wxRect name;
    wxRect value;
};

// Places name and value side by side, both centred on one horizontal line. Take a 30x12 name, a
// 50x20 value and the point (100,100). Centred, the whole box is 80x20 at (60,90), the name lies
// at (60,94) and the value at (90,90). Otherwise the point is the top left corner, the middle line
// is at 110, and the two lie at (100,104) and (130,100).
LabelLayout LayOut(const wxSize& nameSize, const wxSize& valueSize, const wxPoint& at, int flags)
{
    const int height = std::max(nameSize.y, valueSize.y);
    const int width = nameSize.x + valueSize.x;
    int left = at.x, top = at.y, centre = at.y + height / 2;
    if (flags & kLabelCentred) {
        left = at.x - width / 2;
        top = at.y - height / 2;
        centre = at.y;
    }
    LabelLayout layout;
    layout.total = wxRect(left, top, width, height);
    layout.name = wxRect(left, centre - nameSize.y / 2, nameSize.x, nameSize.y);
    layout.value = wxRect(left + nameSize.x, centre - valueSize.y / 2, valueSize.x, valueSize.y);
    return layout;
}

LabelLayout Measure(vqDC* dc, const vnResult& result, const wxPoint& at, const vqMath2DStyle& style,
                    int flags)
{
    // The position 0, 0 has no effect here, because with drawing off only the sizes are used.
    const wxSize value = DrawValue(dc, result, 0, 0, style, flags, false);
    const wxSize name = OutputNameFormatter(result, flags).DrawName(dc, 0, 0, style, false);
    return LayOut(name, value, at, flags);
}

bool IsFinite(const SCReal& v)
{
    return v.IsFinite() && std::isfinite(v.x);
}

std::wstring Formatted(const char* format, double value)
{
    char buffer[64];
    const int n = std::snprintf(buffer, sizeof buffer, format, value);
    if (n <= 0)
        return std::wstring();
    // snprintf returns the length the full text would have had, which can exceed the buffer. The
    // cap keeps the copy to the 63 characters really written; "%.0f" of 1e70 would need 71.
    return std::wstring(buffer, buffer + std::min<int>(n, sizeof buffer - 1));
}

// The decimal digits of a whole number's magnitude; 1 for 0.
int DigitCount(double whole)
{
    const double magnitude = std::fabs(whole);
    if (magnitude < 1)
        return 1;
    // The small addition covers a logarithm that comes out just below a whole number: 1000 must
    // give 4 digits even if its logarithm is computed a hair under 3.
    return static_cast<int>(std::floor(std::log10(magnitude) + 1e-12)) + 1;
}

// Halves go away from zero, so 2.5 gives 3 and -2.5 gives -3, whereas printing with "%.0f" would
// normally turn 2.5 into 2.
double RoundHalfAway(double v)
{
    return std::round(v);
}

std::wstring DegreesText(double value)
{
    const double degrees = value * 360.0 / (2 * std::numbers::pi);
    // The value is in radians. One decimal is written only when the angle is more than 0.1 from a
    // whole degree: pi/8 gives 22.5 degrees, while 60.05 is written as 60. Comparing with 0
    // replaces a negative zero, which would print as "-0".
    const double whole = RoundHalfAway(degrees);
    std::wstring text = std::fabs(degrees - whole) > 0.1 ? Formatted("%.1f", degrees)
                                                         : Formatted("%.0f", whole == 0 ? 0.0 : whole);
    text += kDegreeSign;
    return text;
}

// Ticks lie at whole multiples of the step, so the count is rounded, not
// truncated: a tick computed a hair below 11 steps is still the eleventh.
std::wstring PiText(double step, double value)
{
    constexpr double pi = std::numbers::pi;
    constexpr double slack = 1 + 1e-9;
    // The step decides which fraction of pi is counted: eighths, quarters, halves or whole ones.
    // The slack lets a step computed a hair above pi/4 still count as quarters.
    long long denominator = 1;
    if (step <= pi / 8 * slack)
        denominator = 8;
    else if (step <= pi / 4 * slack)
        denominator = 4;
    else if (step <= pi / 2 * slack)
        denominator = 2;
    // Longer steps are counted in whole pi, so a step of 2 pi and a value of 4 pi give the count
    // 4.
    if (step > pi)
        step = pi;
    const double steps = std::round(value / step);
    // Keeps the conversion to an integer in range, where it would otherwise be undefined. Written
    // as a negation so that a result that is not a number is turned away too.
    if (!(std::fabs(steps) < 1e15))
        return std::wstring();
    long long count = static_cast<long long>(steps);
    if (count == 0)
        return L"0";
    // Reduces the fraction. For a step of pi/4 and a value of 3 pi/2 the count is 6 over 4, the
    // divisor 2, and the text reads 3 pi over 2. The sign is taken off for the divisor and stays
    // with the count.
    const long long divisor = std::gcd(count < 0 ? -count : count, denominator);
    count /= divisor;
    denominator /= divisor;
    std::wstring text;
    if (count < 0)
        text += L'-';
    const long long magnitude = count < 0 ? -count : count;
    // A factor of 1 is left out, so the text starts with the pi sign itself, after a minus if
    // negative.
    if (magnitude > 1)
        text += std::to_wstring(magnitude);
    text += kPiSign;
    if (denominator > 1)
        text += L'/' + std::to_wstring(denominator);
    return text;
}

std::wstring DecimalText(double step, double value)
{
    if (step < 1) {
        // As many decimals as it takes to reach the step's first digit: a step of 0.05 has the
        // logarithm -1.3, rounded down to -2, hence two decimals. The small addition keeps a step
        // of 0.001 at three if its logarithm falls just below -3.
        const int decimals = static_cast<int>(std::fabs(std::floor(std::log10(step) + 1e-9)));
        char format[16];
        std::snprintf(format, sizeof format, "%%.%df", std::min(decimals, 30));
        return Formatted(format, value);
    }
    const int stepDigits = DigitCount(RoundHalfAway(step));
    // Steps of 100000 and more switch to powers of ten. The value gets as many decimals as it has
    // digits more than the step, which keeps neighbouring ticks apart: step 100000 and value
    // 12300000 differ by two digits and give 1.23e+07, while 300000 gives 3e+05.
    if (stepDigits > 5) {
        const int extra = DigitCount(RoundHalfAway(value)) - stepDigits;
        if (extra <= 0)
            return Formatted("%.0e", value);
        char format[16];
        std::snprintf(format, sizeof format, "%%.%de", std::min(extra, 30));
        return Formatted(format, value);
    }
    const double whole = std::trunc(value);
    return Formatted("%.0f", whole == 0 ? 0.0 : whole);
}

} // namespace

// ---- Name and value ----

OutputNameFormatter::OutputNameFormatter(const vnResult& result, int flags, int separator)
    : m_flags(flags), m_name(result.name), m_settings(result.settings), m_arrow(separator)
{
}

// Goes from left to right, and `width` is both the place of the next part and the size returned in
// the end. Drawing and measuring share these steps, so they cannot drift apart. Without
// kLabelWithName the result is empty.
wxSize OutputNameFormatter::DrawName(vqDC* dc, int x, int y, const vqMath2DStyle& style, bool draw) const
{
    if (!dc || !(m_flags & kLabelWithName))
        return wxSize(0, 0);
    const bool shown =
        (m_flags & kLabelForOutput) ? m_settings.IsShownInOutput() : m_settings.IsShownInDiagram();
    // With the name suppressed and the value not shown nothing is left to write. This comes before
    // the test for kLabelArrowAlways, so that flag does not bring the sign back here.
    if ((m_flags & kLabelNoName) && !shown)
        return wxSize(0, 0);
    if (draw)
        dc->SetTextForeground(style.colour);
    if (!dc->GetDC())
        return wxSize(0, 0);
    const FontSizes sizes(dc, style.font);
    int width = 0, height = 0;
    if (!(m_flags & kLabelNoName) && m_settings.IsNameShown()) {
        const std::wstring text = m_name.GetText();
        if (!text.empty()) {
            const wxSize size = sizes.Name(text);
            if (draw)
                dc->DrawName(m_name, wxPoint(x, y), &style.font, style.colour);
            width = size.x;
            height = size.y;
        }
    }
    if (shown || (m_flags & kLabelArrowAlways)) {
        // The signs are drawn in the style's font, so they are measured in it.
        vnSymbolDisplay& symbols = *GetSymbolDisplay();
        const wxSize arrow = sizes.Sign(m_arrow);
        if (draw) {
            dc->SetFont(style.font);
            symbols.Draw(dc, x + width, y, m_arrow);
        }
        width += arrow.x;
        height = std::max(height, arrow.y);
        // Only moves the position on; no glyph is drawn for the space. With a name 30 wide, a sign
        // of 12 and a space of 4, the next part starts at x + 46.
        width += sizes.Text(L" ").x;
        if (style.displayMode == vqMath2DStyle::kNumericValue) {
            const wxSize similar = sizes.Sign(vnSymbolDisplay::kSimilar);
            if (draw) {
                dc->SetFont(style.font);
                symbols.Draw(dc, x + width, y, vnSymbolDisplay::kSimilar);
            }
            width += similar.x;
            height = std::max(height, similar.y);
        }
    }
    return wxSize(width, height);
}

// Must follow the same choice as `shown` in DrawName, or a label could get a sign with no value
// after it.
bool IsValueShown(const vnResult& result, int flags)
{
    return (flags & kLabelForOutput) ? result.settings.IsShownInOutput() : result.settings.IsShownInDiagram();
}

// For a text, x and y are its centre. Take the size from a call with drawing off: when a formula
// is drawn the result is 0 by 0, although something was written.
wxSize DrawValue(vqDC* dc, const vnResult& result, int x, int y, const vqMath2DStyle& style, int flags,
                 bool draw)
{
    if (!dc || !dc->GetDC() || !IsValueShown(result, flags))
        return wxSize(0, 0);
    std::wstring text;
    // A stored text comes first, whatever the kind of the result; only without one do the two
    // status words or the value itself count.
    if (!result.text.empty())
        text = result.text;
    else if (result.kind == kResultNone)
        text = _("(Stopped)").ToStdWstring();
    else if (result.kind == kResultPending)
        text = _("(Calculating...)").ToStdWstring();
    else {
        if (result.value2.IsEmpty())
            return wxSize(0, 0);
        // A number is written as text in the style's font.
        if (style.displayMode == vqMath2DStyle::kNumericValue)
            text = ValueText(result.value2.GetExpression(GetAngleMode()), style.digits);
        // Reached with no text when the style does not ask for a number, or when no number text
        // could be made; the value is then set as a formula.
        if (text.empty()) {
            if (!draw)
                return dc->MeasureFormula(result.value2, style);
            dc->DrawFormula(result.value2, wxPoint(x, y), style);
            return wxSize(0, 0);
        }
    }
    const wxSize size = FontSizes(dc, style.font).Text(text);
    if (draw) {
        dc->SetFont(style.font);
        dc->SetTextForeground(style.colour);
        dc->DrawDeviceText(text, x - size.x / 2, y - size.y / 2);
    }
    return size;
}

int SpaceWidth(vqDC* dc)
{
    if (!dc || !dc->GetDC())
        return 0;
    // Uses the font now selected in the context, so select the label's font before asking.
    return FontSizes(dc, dc->GetDC()->GetFont()).Text(L" ").x;
}

// ---- The whole label ----

wxRect DrawOutputLabel(vqDC* dc, const vnResult& result, const wxPoint& at, vqMath2DStyle& style, int flags)
{
    if (!dc)
        return wxRect(0, 0, 0, 0);
    // Changes the caller's style, and has to come before measuring so that sizes and drawing use
    // the same setting.
    style.display = result.settings.intermediate;
    const LabelLayout layout = Measure(dc, result, at, style, flags);
    // While only recording, the glyphs would leave nothing the box below
    // does not cover; nor do they show when the box lies wholly beyond the
    // clip region.
    if (dc->IsDrawing() && (!dc->IsClipToVisible() || dc->GetClipRect().Intersects(layout.total))) {
        {
            PenBrushScope tools(dc);
            OutputNameFormatter(result, flags).DrawName(dc, layout.name.x, layout.name.y, style, true);
        }
        PenBrushScope tools(dc);
        // DrawValue centres a text on the point given, so the middle of the value box is passed: a
        // box at x 90 and 50 wide gives 115, from which DrawValue takes 25 off again.
        DrawValue(dc, result, layout.value.x + layout.value.width / 2,
                  layout.value.y + layout.value.height / 2, style, flags, true);
    }
    // One box for the whole label, so that it is hit between its glyphs too.
    ShapeRecorder& recorder = dc->GetRecorder();
    // Merges what the glyphs recorded before the full box is added and merged in turn. When the
    // label has no size, the box is left out and this first merge is all that happens.
    recorder.CollapseToBounds();
    if (layout.total.width > 0 && layout.total.height > 0) {
        recorder.AddSolidRect(layout.total);
        recorder.CollapseToBounds();
    }
    // Returned even when no glyph was drawn, so a recording pass or a label outside the clip
    // region still yields its box.
    return layout.total;
}

wxRect RecordOutputLabel(vqDC* dc, const vnResult& result, const s_point& deviceAt, vqMath2DStyle& style,
                         int flags)
{
    // A point that is not finite has no pixel, so it is turned away before rounding; nothing is
    // drawn or recorded and the box returned is empty.
    if (!IsFinite(deviceAt.x) || !IsFinite(deviceAt.y))
        return wxRect(0, 0, 0, 0);
    return DrawOutputLabel(dc, result, DeviceRound(deviceAt), style, flags);
}

// Gives the box DrawOutputLabel would return for the same arguments, without drawing or recording.
// It still sets the display field of the caller's style.
wxRect MeasureOutputLabel(vqDC* dc, const vnResult& result, const wxPoint& at, vqMath2DStyle& style,
                          int flags)
{
    if (!dc)
        return wxRect(0, 0, 0, 0);
    style.display = result.settings.intermediate;
    return Measure(dc, result, at, style, flags).total;
}

wxSize OutputLabelSize(vqDC* dc, const vnResult& result, vqMath2DStyle& style, int flags)
{
    // The size does not depend on the position, so any point would do.
    return MeasureOutputLabel(dc, result, wxPoint(0, 0), style, flags).GetSize();
}

// ---- Axis tick numbers ----

std::wstring AxisTickText(const AxisTick& tick)
{
    // The formats below divide by the step or take its logarithm, so it must be above zero. An
    // empty text tells FormatAxisTickLabel to draw nothing.
    if (!IsFinite(tick.step) || !(tick.step.x > 0) || !IsFinite(tick.value))
        return std::wstring();
    switch (tick.numberMode) {
    case AxisTick::kDegrees:
        return DegreesText(tick.value.x);
    case AxisTick::kMultiplesOfPi:
        return PiText(tick.step.x, tick.value.x);
    default:
        return DecimalText(tick.step.x, tick.value.x);
    }
}

void FormatAxisTickLabel(vqDC* dc, const AxisTick& tick)
{
    if (!dc || !dc->GetDC())
        return;
    const std::wstring text = AxisTickText(tick);
    if (text.empty())
        return;
    const wxSize size = TextExtent(dc, text, nullptr);
    const int halfWidth = dc->GetCharWidth() / 2;
    const int halfHeight = dc->GetCharHeight() / 2;
    // A number is crowded when the distance between ticks is less than its width plus half a
    // character: at width 40 and half width 4, a spacing of 43 counts and 44 does not. Only labels
    // above or below the axis react, by moving one text height further out.
    const bool crowded = tick.stagger && tick.spacing < halfWidth + size.x;
    wxPoint at = tick.anchor;
    switch (tick.placement) {
    case AxisTick::kLeft:
        at = wxPoint(tick.anchor.x - halfWidth - size.x, tick.anchor.y - halfHeight);
        break;
    case AxisTick::kRight:
        at = wxPoint(tick.anchor.x + halfWidth, tick.anchor.y - halfHeight);
        break;
    case AxisTick::kAbove:
        // With the anchor at y 200, a text 16 high and a half height of 8, the text starts at 176,
        // or at 160 when crowded. Below the axis the same numbers give 208 and 224.
        at =
            wxPoint(tick.anchor.x - size.x / 2, tick.anchor.y - halfHeight - size.y - (crowded ? size.y : 0));
        break;
    case AxisTick::kBelow:
        at = wxPoint(tick.anchor.x - size.x / 2, tick.anchor.y + halfHeight + (crowded ? size.y : 0));
        break;
    default:
        break;
    }
    // On a pass that only records, the number leaves no trace, as no shape is added for it.
    if (dc->IsDrawing())
        dc->GetDC()->DrawText(text, at);
}
