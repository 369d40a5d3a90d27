/*
 * Answers every appearance question about an item by asking Source which record holds the
 * property: the item's own record, the default record of the display kind, or none, in which case
 * a built-in constant is returned. Setters store a value and set its bit in m_present, and the
 * getters trust only that bit, not the stored value. The default records live in g_defaults, which
 * must be created before default setters have any effect. Whole-record operations copy resolved
 * values through the same getters and setters and then trim the bits to the kind's applicable set.
 * GetPen and GetBrush turn resolved values into toolkit objects, and the program's angle mode is
 * read and written through the math kind's default record.
 */
#include "doc/items/vnDisplayProperties.h"

#include <array>
#include <memory>

#include "draw/AngleMode.h"

namespace {

// Built-in values of the properties, used when neither the record nor the
// kind's default record defines one.
constexpr int kBuiltInFillStyle = 100;
// 100 is the toolkit's number for a solid pen, so an undefined line style draws as a plain line.
constexpr int kBuiltInLineStyle = 100;
constexpr int kBuiltInLineWidth = 1;
constexpr int kBuiltInArrowPlacement = 0;
constexpr int kBuiltInArrowhead = 0;
constexpr int kBuiltInPointSize = 1;
// Fields of a fresh record start at zero or false and not at these constants: m_visible is false
// while the built-in answer is true. Reading a field without checking its presence bit would
// therefore hide items by default.
constexpr bool kBuiltInVisible = true;
constexpr int kBuiltInAxisSubdivisions = 0;
constexpr int kBuiltInAngleMode = 0; // radians
constexpr int kBuiltInLineEquationStyle = 1;
constexpr bool kBuiltInPinned = false;
constexpr int kBuiltInComplexity = 15;
constexpr int kBuiltInDecimalDigits = 8;
constexpr int kBuiltInAngleDegrees = 0;
constexpr int kBuiltInTransparency = 0;
constexpr bool kBuiltInHideDuringDrag = false;
constexpr bool kBuiltInPermanent = false;
constexpr bool kBuiltInTouchBoardMode = false;
constexpr int kBuiltInTicCount = 1;
constexpr bool kBuiltInHideSymbol = true;
constexpr bool kBuiltInShowArrowheads = false;
constexpr int kBuiltInAngleCongruenceStyle = 0;
constexpr int kBuiltInAxisUnits = 0;

// Both ends of each range below are accepted by the setters that check them.
constexpr int kMinComplexity = 2;
constexpr int kMaxComplexity = 100;
constexpr int kMaxAngleDegrees = 359;
constexpr int kMaxTransparency = 100;

// These equal the wxPenStyle values, which is why style numbers can be cast to that enum and back
// throughout.
constexpr int kPenStyleDot = 101;
constexpr int kPenStyleLongDash = 102;
constexpr int kPenStyleShortDash = 103;
constexpr int kPenStyleDotDash = 104;
constexpr int kPenStyleUserDash = 105;

// The pen keeps a pointer to its dash pattern, so the patterns live for the
// whole run.
wxDash g_dotDashes[] = {3, 3};
// Entries alternate drawn and blank lengths: 18 on, then 7 off.
wxDash g_longDashes[] = {18, 7};
wxDash g_shortDashes[] = {10, 3};
// Two dashes make one period here, 10 on, 7 off, 3 on, 7 off, so SetDashes must be told 4 entries
// and not 2.
wxDash g_dotDashDashes[] = {10, 7, 3, 7};

// Builds the font on each call, so no font object is made until a getter finds neither an own nor
// a default one.
wxFont BuiltInTextFont()
{
    return wxFont(10, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL, false, wxEmptyString);
}

// Owns the default records; null until CreateDefaultDisplayProperties runs and again after
// DestroyDefaultDisplayProperties. While it is null, lookups end at the built-in values.
std::unique_ptr<std::array<vnDisplayProperties, kDisplayKindCount>> g_defaults;

// The program's angle mode is the angle-mode property of the math kind's
// default record.
class DefaultAngleModeStore final : public AngleModeStore
{
public:
    // Asks through the ordinary getter, so before the default records exist the answer is the
    // built-in 0, radians.
    int Read() const override
    {
        // A record with nothing of its own answers with the kind's current
        // default; one such record serves every read.
        static const vnDisplayProperties empty;
        return empty.IsAngleModeDegrees(kMathDisplayKind);
    }
    // A mode written while the default records do not exist is dropped silently, because the
    // default setter finds no record to store it in.
    void Write(int mode) override { vnDisplayProperties::SetDefaultAngleModeDegrees(mode, kMathDisplayKind); }
};

// Must stay defined before the registration below, which hands out its address during static
// initialisation. It has to live as long as that registration is in use, hence an object of static
// storage.
DefaultAngleModeStore g_angleModeStore;
// Installed with the display properties: wherever they are part of the
// program, the angle mode is theirs.
[[maybe_unused]] const bool g_angleModeStoreInstalled = (SetAngleModeStore(&g_angleModeStore), true);

} // namespace

// The id is the bit position: kLineWidthId is 4, so the mask holds bit 4, value 16. An id of 39 or
// more makes bitset::set throw std::out_of_range.
vnPropertyMask PropertyMask(vnDisplayPropertyId id)
{
    vnPropertyMask mask;
    mask.set(static_cast<size_t>(id));
    return mask;
}

// Returns the record and not the value, so that one lookup serves properties of every type and the
// caller picks the field. For a record without its own line width, asked for kind 1, the result is
// default record 1 if that has bit 4 set, else null.
const vnDisplayProperties* vnDisplayProperties::Source(vnDisplayPropertyId id, int kind) const
{
    // An own value wins before the kind is looked at, so it is answered even for a kind outside
    // 0..32.
    if (m_present.test(id))
        return this;
    // Null for an unknown kind or before the defaults are created; both cases fall through to the
    // built-in value.
    const vnDisplayProperties* defaults = GetDefaultDisplayProperties(kind);
    if (defaults != nullptr && defaults->m_present.test(id))
        return defaults;
    // Callers must test for null and substitute their built-in value.
    return nullptr;
}

// Default setter of a property: the setter on the kind's default record.
#define VN_DEFAULT_SETTER(Stem, Type)                                                                        \
    void vnDisplayProperties::SetDefault##Stem(Type value, int kind)                                         \
    {                                                                                                        \
        if (vnDisplayProperties* defaults = GetDefaultDisplayProperties(kind))                               \
            defaults->Set##Stem(value);                                                                      \
    }

// A property held in a field of its own and stored unchanged.
#define VN_PLAIN_PROPERTY(Stem, Getter, Type, field, id, builtIn)                                            \
    void vnDisplayProperties::Set##Stem(Type value)                                                          \
    {                                                                                                        \
        field = value;                                                                                       \
        m_present.set(id);                                                                                   \
    }                                                                                                        \
    VN_DEFAULT_SETTER(Stem, Type)                                                                            \
    Type vnDisplayProperties::Getter(int kind) const                                                         \
    {                                                                                                        \
        const vnDisplayProperties* source = Source(id, kind);                                                \
        return source != nullptr ? source->field : builtIn;                                                  \
    }

// Each use of the macro defines three members: the setter, the static default setter and the
// getter. The values are not range-checked, so any int passed in is what the getter returns. A
// property that needs a check or lives in the pen or brush is written out by hand further down.
VN_PLAIN_PROPERTY(ArrowPlacement, GetArrowPlacement, int, m_arrowPlacement, kArrowPlacementId,
                  kBuiltInArrowPlacement)
VN_PLAIN_PROPERTY(Arrowhead, GetArrowhead, int, m_arrowhead, kArrowheadId, kBuiltInArrowhead)
VN_PLAIN_PROPERTY(PointSize, GetPointSize, int, m_pointSize, kPointSizeId, kBuiltInPointSize)
VN_PLAIN_PROPERTY(Visible, IsVisible, bool, m_visible, kVisibleId, kBuiltInVisible)
VN_PLAIN_PROPERTY(AxisSubdivisions, GetAxisSubdivisions, int, m_axisSubdivisions, kAxisSubdivisionsId,
                  kBuiltInAxisSubdivisions)
VN_PLAIN_PROPERTY(AngleModeDegrees, IsAngleModeDegrees, int, m_angleMode, kAngleModeDegreesId,
                  kBuiltInAngleMode)
VN_PLAIN_PROPERTY(LineEquationStyle, GetLineEquationStyle, int, m_lineEquationStyle, kLineEquationStyleId,
                  kBuiltInLineEquationStyle)
VN_PLAIN_PROPERTY(Pinned, IsPinned, bool, m_pinned, kPinnedId, kBuiltInPinned)
VN_PLAIN_PROPERTY(DecimalDigits, GetDecimalDigits, int, m_decimalDigits, kDecimalDigitsId,
                  kBuiltInDecimalDigits)
VN_PLAIN_PROPERTY(HideDuringDrag, GetHideDuringDrag, bool, m_hideDuringDrag, kHideDuringDragId,
                  kBuiltInHideDuringDrag)
VN_PLAIN_PROPERTY(TouchBoardMode, GetTouchBoardMode, bool, m_touchBoardMode, kTouchBoardModeId,
                  kBuiltInTouchBoardMode)
VN_PLAIN_PROPERTY(TicCount, GetTicCount, int, m_ticCount, kTicCountId, kBuiltInTicCount)
VN_PLAIN_PROPERTY(HideSymbol, GetHideSymbol, bool, m_hideSymbol, kHideSymbolId, kBuiltInHideSymbol)
VN_PLAIN_PROPERTY(ShowArrowheads, GetShowArrowheads, bool, m_showArrowheads, kShowArrowheadsId,
                  kBuiltInShowArrowheads)
VN_PLAIN_PROPERTY(AngleCongruenceStyle, GetAngleCongruenceStyle, int, m_angleCongruenceStyle,
                  kAngleCongruenceStyleId, kBuiltInAngleCongruenceStyle)
VN_PLAIN_PROPERTY(AxisUnits, GetAxisUnits, int, m_axisUnits, kAxisUnitsId, kBuiltInAxisUnits)

#undef VN_PLAIN_PROPERTY

// ---- Pen, brush and the other toolkit values ----

void vnDisplayProperties::SetFillColour(const wxColour& colour)
{
    // One brush holds both colour and style, but each has its own presence bit. Setting only the
    // colour leaves the style bit clear, so the style still comes from the default record whatever
    // the brush contains.
    m_brush.SetColour(colour);
    m_present.set(kFillColourId);
}
VN_DEFAULT_SETTER(FillColour, const wxColour&)
wxColour vnDisplayProperties::GetFillColour(int kind) const
{
    const vnDisplayProperties* source = Source(kFillColourId, kind);
    return source != nullptr ? source->m_brush.GetColour() : wxColour(255, 255, 255);
}

void vnDisplayProperties::SetFillStyle(int style)
{
    m_brush.SetStyle(static_cast<wxBrushStyle>(style));
    m_present.set(kFillStyleId);
}
VN_DEFAULT_SETTER(FillStyle, int)
int vnDisplayProperties::GetFillStyle(int kind) const
{
    const vnDisplayProperties* source = Source(kFillStyleId, kind);
    // The brush itself is the store for the style, unlike the line style, which has a separate
    // field beside the pen.
    return source != nullptr ? static_cast<int>(source->m_brush.GetStyle()) : kBuiltInFillStyle;
}

void vnDisplayProperties::SetLineColour(const wxColour& colour)
{
    m_pen.SetColour(colour);
    m_present.set(kLineColourId);
}
VN_DEFAULT_SETTER(LineColour, const wxColour&)
wxColour vnDisplayProperties::GetLineColour(int kind) const
{
    const vnDisplayProperties* source = Source(kLineColourId, kind);
    return source != nullptr ? source->m_pen.GetColour() : wxColour(0, 0, 0);
}

void vnDisplayProperties::SetLineStyle(int style)
{
    // The chosen number is kept apart from the pen because dashing replaces the pen's style with
    // 105: after choosing 102 the pen reports 105, while GetLineStyle must still answer 102.
    m_lineStyle = style;
    // Only 102 is turned into a user dash at this point. Other styles go onto m_pen as they are,
    // and GetPen applies the dash patterns to the new pen it builds from the resolved number.
    if (style == kPenStyleLongDash)
        ApplyPenDashStyle(m_pen, style);
    else
        m_pen.SetStyle(static_cast<wxPenStyle>(style));
    m_present.set(kLineStyleId);
}
VN_DEFAULT_SETTER(LineStyle, int)
int vnDisplayProperties::GetLineStyle(int kind) const
{
    const vnDisplayProperties* source = Source(kLineStyleId, kind);
    // Reads the field and not the pen, whose style may have become the user-dash number.
    return source != nullptr ? source->m_lineStyle : kBuiltInLineStyle;
}

void vnDisplayProperties::SetLineWidth(int width)
{
    m_pen.SetWidth(width);
    m_present.set(kLineWidthId);
}
VN_DEFAULT_SETTER(LineWidth, int)
int vnDisplayProperties::GetLineWidth(int kind) const
{
    const vnDisplayProperties* source = Source(kLineWidthId, kind);
    return source != nullptr ? source->m_pen.GetWidth() : kBuiltInLineWidth;
}

void vnDisplayProperties::SetPointColour(const wxColour& colour)
{
    m_pointColour = colour;
    m_present.set(kPointColourId);
}
VN_DEFAULT_SETTER(PointColour, const wxColour&)
wxColour vnDisplayProperties::GetPointColour(int kind) const
{
    const vnDisplayProperties* source = Source(kPointColourId, kind);
    return source != nullptr ? source->m_pointColour : wxColour(0, 0, 0);
}

void vnDisplayProperties::SetTextColour(const wxColour& colour)
{
    m_textColour = colour;
    m_present.set(kTextColourId);
}
VN_DEFAULT_SETTER(TextColour, const wxColour&)
wxColour vnDisplayProperties::GetTextColour(int kind) const
{
    const vnDisplayProperties* source = Source(kTextColourId, kind);
    return source != nullptr ? source->m_textColour : wxColour(0, 0, 0);
}

void vnDisplayProperties::SetTextFont(const wxFont& font)
{
    m_textFont = font;
    m_present.set(kTextFontId);
}
VN_DEFAULT_SETTER(TextFont, const wxFont&)
wxFont vnDisplayProperties::GetTextFont(int kind) const
{
    const vnDisplayProperties* source = Source(kTextFontId, kind);
    return source != nullptr ? source->m_textFont : BuiltInTextFont();
}

// ---- Range-checked numbers ----

void vnDisplayProperties::SetIntermediateVariableComplexity(int complexity)
{
    // A refused value leaves both the old value and the presence bit as they were: after 20, a
    // call with 101 still answers 20, and on a fresh record the property stays undefined and keeps
    // falling back.
    if (complexity < kMinComplexity || complexity > kMaxComplexity)
        return;
    m_complexity = complexity;
    m_present.set(kIntermediateVariableComplexityId);
}
// The default setter goes through the checked setter, so the default records obey the same range.
VN_DEFAULT_SETTER(IntermediateVariableComplexity, int)
int vnDisplayProperties::GetIntermediateVariableComplexity(int kind) const
{
    const vnDisplayProperties* source = Source(kIntermediateVariableComplexityId, kind);
    return source != nullptr ? source->m_complexity : kBuiltInComplexity;
}

void vnDisplayProperties::SetAngleDegrees(int degrees)
{
    // Values outside the range are refused and not wrapped: 360 does not become 0, and the
    // previous angle stays.
    if (degrees < -kMaxAngleDegrees || degrees > kMaxAngleDegrees)
        return;
    m_angleDegrees = degrees;
    m_present.set(kAngleDegreesId);
}
VN_DEFAULT_SETTER(AngleDegrees, int)
int vnDisplayProperties::GetAngleDegrees(int kind) const
{
    const vnDisplayProperties* source = Source(kAngleDegreesId, kind);
    return source != nullptr ? source->m_angleDegrees : kBuiltInAngleDegrees;
}

void vnDisplayProperties::SetTransparency(int transparency)
{
    // Keeping the percentage within 0..100 also keeps TransparencyToAlpha within 0..255, which the
    // cast to unsigned char in GetBrush depends on.
    if (transparency < 0 || transparency > kMaxTransparency)
        return;
    m_transparency = transparency;
    m_present.set(kTransparencyId);
}
VN_DEFAULT_SETTER(Transparency, int)
int vnDisplayProperties::GetTransparency(int kind) const
{
    const vnDisplayProperties* source = Source(kTransparencyId, kind);
    return source != nullptr ? source->m_transparency : kBuiltInTransparency;
}

// ---- Permanent, plot and table style ----

void vnDisplayProperties::SetPermanent(bool permanent)
{
    m_permanent = permanent;
    m_present.set(kPermanentId);
}
// No row of the applicable-properties table contains this id, so the kind-taking constructor and
// Resolve both leave the property undefined. An item that should be permanent needs SetPermanent
// called after either of them.
bool vnDisplayProperties::IsPermanent(int kind) const
{
    const vnDisplayProperties* source = Source(kPermanentId, kind);
    return source != nullptr ? source->m_permanent : kBuiltInPermanent;
}

// The whole style is one property with one presence bit. An own style hides the default one
// completely; single parts of the two are not merged.
void vnDisplayProperties::SetPlotStyle(const PlotStyle& style)
{
    m_plotStyle = style;
    m_present.set(kPlotStyleId);
}
VN_DEFAULT_SETTER(PlotStyle, const PlotStyle&)
PlotStyle vnDisplayProperties::GetPlotStyle(int kind) const
{
    const vnDisplayProperties* source = Source(kPlotStyleId, kind);
    return source != nullptr ? source->m_plotStyle : PlotStyle();
}

void vnDisplayProperties::SetTableStyle(const TextStyle& style)
{
    m_tableStyle = style;
    m_present.set(kTableStyleId);
}
VN_DEFAULT_SETTER(TableStyle, const TextStyle&)
TextStyle vnDisplayProperties::GetTableStyle(int kind) const
{
    const vnDisplayProperties* source = Source(kTableStyleId, kind);
    return source != nullptr ? source->m_tableStyle : TextStyle();
}

#undef VN_DEFAULT_SETTER

// Afterwards the getters fall back to the kind's default or the built-in value. The values written
// here are the blank ones of a fresh record and need not match the built-in ones: point size
// resets to 0 while its built-in value is 1. This does not show, since Source skips a record whose
// bit is clear.
void vnDisplayProperties::ClearProperty(vnDisplayPropertyId id)
{
    // The pen and brush keep their other parts; only the cleared one resets.
    switch (id) {
    case kFillColourId:
        m_brush.SetColour(wxColour());
        break;
    case kFillStyleId:
        m_brush.SetStyle(wxBRUSHSTYLE_SOLID);
        break;
    case kLineColourId:
        m_pen.SetColour(wxColour());
        break;
    case kLineStyleId:
        // The line style is stored twice, as the chosen number and in the pen, so both must be
        // reset together.
        m_lineStyle = 0;
        m_pen.SetStyle(wxPENSTYLE_SOLID);
        break;
    case kLineWidthId:
        m_pen.SetWidth(1);
        break;
    case kArrowPlacementId:
        m_arrowPlacement = 0;
        break;
    case kArrowheadId:
        m_arrowhead = 0;
        break;
    case kPointColourId:
        m_pointColour = wxColour();
        break;
    case kPointSizeId:
        m_pointSize = 0;
        break;
    case kTextColourId:
        m_textColour = wxColour();
        break;
    case kTextFontId:
        m_textFont = wxFont();
        break;
    case kVisibleId:
        m_visible = false;
        break;
    case kAxisSubdivisionsId:
        m_axisSubdivisions = 0;
        break;
    case kAngleModeDegreesId:
        m_angleMode = 0;
        break;
    case kLineEquationStyleId:
        m_lineEquationStyle = 0;
        break;
    case kPinnedId:
        m_pinned = false;
        break;
    case kIntermediateVariableComplexityId:
        m_complexity = 0;
        break;
    case kDecimalDigitsId:
        m_decimalDigits = 0;
        break;
    case kAngleDegreesId:
        m_angleDegrees = 0;
        break;
    case kTransparencyId:
        m_transparency = 0;
        break;
    case kHideDuringDragId:
        m_hideDuringDrag = false;
        break;
    case kPermanentId:
        m_permanent = false;
        break;
    case kPlotStyleId:
        m_plotStyle = PlotStyle();
        break;
    case kTableStyleId:
        m_tableStyle = TextStyle();
        break;
    case kTouchBoardModeId:
        m_touchBoardMode = false;
        break;
    case kTicCountId:
        m_ticCount = 0;
        break;
    case kHideSymbolId:
        m_hideSymbol = false;
        break;
    case kShowArrowheadsId:
        m_showArrowheads = false;
        break;
    case kAngleCongruenceStyleId:
        m_angleCongruenceStyle = 0;
        break;
    case kAxisUnitsId:
        m_axisUnits = 0;
        break;
    }
    // The switch ignores ids it does not know, but bitset::reset throws for a position of 39 or
    // more, so the range is checked first. Ids 30..38 have no value to clear and only lose their
    // bit.
    if (id >= 0 && id < kDisplayPropertyIdCount)
        m_present.reset(static_cast<size_t>(id));
}

// ---- Whole-record operations ----

vnDisplayProperties::vnDisplayProperties(const vnDisplayProperties& other, int kind)
{
    // Reading through other's getters fills the gaps in other with the kind's defaults or the
    // built-in values, so the copy no longer depends on later changes to the defaults for the
    // properties left present.
    SetFillColour(other.GetFillColour(kind));
    SetFillStyle(other.GetFillStyle(kind));
    SetLineColour(other.GetLineColour(kind));
    SetLineStyle(other.GetLineStyle(kind));
    SetLineWidth(other.GetLineWidth(kind));
    SetArrowPlacement(other.GetArrowPlacement(kind));
    SetArrowhead(other.GetArrowhead(kind));
    SetPointColour(other.GetPointColour(kind));
    SetPointSize(other.GetPointSize(kind));
    SetTextColour(other.GetTextColour(kind));
    SetTextFont(other.GetTextFont(kind));
    SetVisible(other.IsVisible(kind));
    SetAxisUnits(other.GetAxisUnits(kind));
    SetAxisSubdivisions(other.GetAxisSubdivisions(kind));
    SetAngleDegrees(other.GetAngleDegrees(kind));
    SetAngleModeDegrees(other.IsAngleModeDegrees(kind));
    SetLineEquationStyle(other.GetLineEquationStyle(kind));
    SetPinned(other.IsPinned(kind));
    SetIntermediateVariableComplexity(other.GetIntermediateVariableComplexity(kind));
    SetDecimalDigits(other.GetDecimalDigits(kind));
    SetHideDuringDrag(other.GetHideDuringDrag(kind));
    SetTouchBoardMode(other.GetTouchBoardMode(kind));
    // These four come from this record's own resolution (nothing of them is
    // present yet), so they take the kind's default, never other's value.
    SetAngleCongruenceStyle(GetAngleCongruenceStyle(kind));
    // Each setter marks only its own id, so the bit asked for here is still clear and the getter
    // reaches the default record. Once the presence mask is assigned at the end, the same call
    // could answer this record's own blank field instead.
    SetShowArrowheads(GetShowArrowheads(kind));
    SetTicCount(GetTicCount(kind));
    SetHideSymbol(GetHideSymbol(kind));
    SetTransparency(other.GetTransparency(kind));
    SetTableStyle(other.GetTableStyle(kind));
    SetPlotStyle(other.GetPlotStyle(kind));
    // Must come last, because every setter above sets a bit. For kind 1 a point size has been
    // stored too, but bit 8 is not in that kind's row, so it counts as undefined again. A kind
    // outside 0..32 gives an empty mask and leaves nothing present.
    m_present = GetApplicablePropertiesMask(kind);
}

// Discards the record's own settings for the properties listed below in favour of the defaults: an
// own line width of 5 becomes 2 when the kind's default is 2. To keep own values, use the
// constructor that takes a record and a kind.
void vnDisplayProperties::Resolve(int kind)
{
    // Read everything first: with the presence set cleared each getter
    // answers the kind's default or the built-in value.
    m_present.reset();
    // The copy keeps its empty presence set while the setters below mark bits in this record. When
    // this record is itself the kind's default record, there is nothing left to fall back to, so
    // the listed properties return to their built-in values.
    const vnDisplayProperties resolved = *this;
    SetFillColour(resolved.GetFillColour(kind));
    SetFillStyle(resolved.GetFillStyle(kind));
    SetLineColour(resolved.GetLineColour(kind));
    SetLineStyle(resolved.GetLineStyle(kind));
    SetLineWidth(resolved.GetLineWidth(kind));
    SetArrowPlacement(resolved.GetArrowPlacement(kind));
    SetArrowhead(resolved.GetArrowhead(kind));
    SetPointColour(resolved.GetPointColour(kind));
    SetPointSize(resolved.GetPointSize(kind));
    SetTextColour(resolved.GetTextColour(kind));
    SetTextFont(resolved.GetTextFont(kind));
    SetVisible(resolved.IsVisible(kind));
    SetAxisUnits(resolved.GetAxisUnits(kind));
    SetAxisSubdivisions(resolved.GetAxisSubdivisions(kind));
    SetAngleDegrees(resolved.GetAngleDegrees(kind));
    SetAngleModeDegrees(resolved.IsAngleModeDegrees(kind));
    SetLineEquationStyle(resolved.GetLineEquationStyle(kind));
    SetPinned(resolved.IsPinned(kind));
    SetIntermediateVariableComplexity(resolved.GetIntermediateVariableComplexity(kind));
    SetDecimalDigits(resolved.GetDecimalDigits(kind));
    SetHideDuringDrag(resolved.GetHideDuringDrag(kind));
    SetTouchBoardMode(resolved.GetTouchBoardMode(kind));
    SetTransparency(resolved.GetTransparency(kind));
    // Replaces the bits set on the way, so that values stored for properties the kind does not use
    // count as undefined.
    m_present = GetApplicablePropertiesMask(kind);
}

// Resolves each value first and then writes it, so even built-in values become explicitly present
// in the default record. The presence bits are not trimmed to the kind's applicable set here,
// unlike in Resolve.
void vnDisplayProperties::StoreAsDefaults(int kind) const
{
    // The default setters would do nothing anyway; leaving early saves resolving every value for
    // no effect.
    if (GetDefaultDisplayProperties(kind) == nullptr)
        return;
    SetDefaultFillColour(GetFillColour(kind), kind);
    SetDefaultFillStyle(GetFillStyle(kind), kind);
    SetDefaultLineColour(GetLineColour(kind), kind);
    SetDefaultLineStyle(GetLineStyle(kind), kind);
    SetDefaultLineWidth(GetLineWidth(kind), kind);
    SetDefaultArrowPlacement(GetArrowPlacement(kind), kind);
    SetDefaultArrowhead(GetArrowhead(kind), kind);
    SetDefaultAxisUnits(GetAxisUnits(kind), kind);
    SetDefaultPointColour(GetPointColour(kind), kind);
    SetDefaultPointSize(GetPointSize(kind), kind);
    SetDefaultTextColour(GetTextColour(kind), kind);
    SetDefaultTextFont(GetTextFont(kind), kind);
    SetDefaultVisible(IsVisible(kind), kind);
    SetDefaultAxisSubdivisions(GetAxisSubdivisions(kind), kind);
    SetDefaultAngleDegrees(GetAngleDegrees(kind), kind);
    // For kind 16 this also changes the program's angle mode, because DefaultAngleModeStore reads
    // it from that default record.
    SetDefaultAngleModeDegrees(IsAngleModeDegrees(kind), kind);
    SetDefaultLineEquationStyle(GetLineEquationStyle(kind), kind);
    SetDefaultPinned(IsPinned(kind), kind);
    SetDefaultIntermediateVariableComplexity(GetIntermediateVariableComplexity(kind), kind);
    SetDefaultDecimalDigits(GetDecimalDigits(kind), kind);
    SetDefaultTransparency(GetTransparency(kind), kind);
    SetDefaultHideDuringDrag(GetHideDuringDrag(kind), kind);
    SetDefaultPlotStyle(GetPlotStyle(kind), kind);
    SetDefaultTableStyle(GetTableStyle(kind), kind);
    SetDefaultTouchBoardMode(GetTouchBoardMode(kind), kind);
}

// Colour, width and style are resolved one by one and may come from different records, which is
// why a new pen is assembled instead of handing out m_pen.
wxPen vnDisplayProperties::GetPen(int kind) const
{
    const int style = GetLineStyle(kind);
    wxPen pen(GetLineColour(kind), GetLineWidth(kind), static_cast<wxPenStyle>(style));
    // Needed after construction, since the constructor sets the style number but no dash pattern.
    ApplyPenDashStyle(pen, style);
    return pen;
}

wxBrush vnDisplayProperties::GetBrush(int kind) const
{
    const wxColour fill = GetFillColour(kind);
    // The alpha of the stored fill colour is ignored and replaced by the one computed from the
    // transparency: 40 percent gives 60 * 255 / 100 = 153.
    const wxColour colour(fill.Red(), fill.Green(), fill.Blue(),
                          static_cast<unsigned char>(TransparencyToAlpha(GetTransparency(kind))));
    return wxBrush(colour, static_cast<wxBrushStyle>(GetFillStyle(kind)));
}

bool vnDisplayProperties::LineEquationStyleDiffers(const vnDisplayProperties& other) const
{
    // The calculation output kind, whose row in the applicable table includes the line equation
    // style. Resolved values are compared, so a record that sets the style explicitly equals one
    // that inherits the same number.
    constexpr int kOutputKind = 4;
    return GetLineEquationStyle(kOutputKind) != other.GetLineEquationStyle(kOutputKind);
}

bool vnDisplayProperties::TransparencyDiffers(const vnDisplayProperties& other) const
{
    // The trace kind. Here too the resolved values count, so a missing own transparency is no
    // difference by itself.
    constexpr int kTraceKind = 21;
    return GetTransparency(kTraceKind) != other.GetTransparency(kTraceKind);
}

// ---- Free functions ----

vnPropertyMask GetApplicablePropertiesMask(int kind)
{
    using vnDisplayPropertyGroups::Bits;
    // The position in the list is the kind and the numbers are property ids, so rows must not be
    // reordered. Row 0 holds ids 7 and 8, bits worth 128 + 256 = 384, which are point colour and
    // point size. A new kind needs a larger kDisplayKindCount and a row at its index; a row
    // missing at the end would silently become 0, no properties.
    static const std::array<unsigned long long, kDisplayKindCount> kApplicable = {
        Bits({7, 8}),                   // 0 Point
        Bits({2, 3, 4, 5, 6, 27}),      // 1 Line
        Bits({0, 1, 2, 3, 4, 19}),      // 2 Polygon
        Bits({2, 3, 4, 9, 10}),         // 3 Constrain (Input)
        Bits({2, 3, 4, 9, 10, 14}),     // 4 Calculation (Output)
        Bits({9, 10, 15}),              // 5 Expression
        Bits({9, 10, 15}),              // 6 Text
        Bits({2, 3, 4, 19, 24}),        // 7 Selection
        Bits({9, 10}),                  // 8 Label
        Bits({2, 3, 4, 11}),            // 9 Major Grid
        Bits({2, 3, 4, 12}),            // 10 Minor Grid
        Bits({2, 3, 4, 9, 10, 11, 12}), // 11 Axes
        Bits({2, 3, 4, 11}),            // 12 Page Boundary
        Bits({2, 3, 4, 19}),            // 13 Error Highlight
        Bits({2, 3, 4, 19}),            // 14 Found Highlight
        Bits({2, 3, 4, 19}),            // 15 Search Highlight
        Bits({13, 16, 17}),             // 16 Math
        0,                              // 17
        Bits({2, 3, 4}),                // 18 Curve
        Bits({2, 3, 4}),                // 19
        Bits({2, 3, 4, 19}),            // 20 Secondary Selection
        Bits({19, 20}),                 // 21 Trace
        Bits({15, 18, 19}),             // 22 Picture
        Bits({2, 3, 4}),                // 23
        0,                              // 24 system variables
        Bits({2, 3, 4, 9, 10}),         // 25 Annotation
        Bits({0, 1, 2, 3, 4, 19}),      // 26 Conic
        Bits({2, 3, 4}),                // 27 Conic
        Bits({2, 3, 4}),                // 28 Conic
        Bits({0, 1, 2, 3, 4, 19}),      // 29 Circle
        Bits({22}),                     // 30 Plots
        Bits({23}),                     // 31 Table
        Bits({2, 3, 4}),                // 32 Vector
    };
    // Must precede the cast below, which would turn a negative kind into a huge index.
    if (kind < 0 || kind >= kDisplayKindCount)
        return vnPropertyMask();
    return vnPropertyMask(kApplicable[static_cast<size_t>(kind)]);
}

int TransparencyToAlpha(int transparency)
{
    // Multiplying before dividing keeps the precision in integers: 50 gives 12750 / 100 = 127. The
    // ends are exact, 0 giving 255 and 100 giving 0.
    return (100 - transparency) * 255 / 100;
}

int AlphaToTransparency(int alpha)
{
    // Undoes TransparencyToAlpha for 0..100. That function can only round alpha down, which raises
    // the result here by less than 0.4, and truncation removes it: 127 gives 50.19..., hence 50.
    return static_cast<int>(100.0 - alpha / 255.0 * 100.0);
}

// The chosen style cannot be read back from the pen afterwards, as 101..104 all end up as 105.
// Callers that need the number must keep it themselves, as SetLineStyle does.
void ApplyPenDashStyle(wxPen& pen, int style)
{
    switch (style) {
    case kPenStyleDot:
        // The count must match the length of the array. The pen refers to the array instead of
        // copying it, so a local array would not do here.
        pen.SetDashes(2, g_dotDashes);
        break;
    case kPenStyleLongDash:
        pen.SetDashes(2, g_longDashes);
        break;
    case kPenStyleShortDash:
        pen.SetDashes(2, g_shortDashes);
        break;
    case kPenStyleDotDash:
        pen.SetDashes(4, g_dotDashDashes);
        break;
    default:
        pen.SetStyle(static_cast<wxPenStyle>(style));
        // Returns early so that the user-dash style below is not put on a pen that was given no
        // pattern.
        return;
    }
    pen.SetStyle(static_cast<wxPenStyle>(kPenStyleUserDash));
}

wxString FormatTwoDigits(int n)
{
    // Two is the minimum width: 7 gives "07", while 123 stays "123".
    return wxString::Format("%02d", n);
}

wxString FormatStyleKeyIndexed(int kind, int id)
{
    // Kind 1 with id 4 gives "01.04". The padding makes names sort as text in numeric order as
    // long as both numbers stay below 100.
    return wxString::Format("%s.%02d", FormatTwoDigits(kind), id);
}

wxString FormatStyleKeyIndexedSuffix(int kind, int id, const wxString& suffix)
{
    return wxString::Format("%s.%02d.%s", FormatTwoDigits(kind), id, suffix);
}

void CreateDefaultDisplayProperties()
{
    // The new records have nothing present, so getters keep answering built-in values until a
    // default setter or Resolve fills them. Records that exist already are kept, and so are
    // pointers to them.
    if (!g_defaults)
        g_defaults = std::make_unique<std::array<vnDisplayProperties, kDisplayKindCount>>();
}

void DestroyDefaultDisplayProperties()
{
    // Invalidates every pointer obtained from GetDefaultDisplayProperties. Later getters answer
    // own or built-in values.
    g_defaults.reset();
}

// The pointer is borrowed from g_defaults and must not be deleted or kept beyond
// DestroyDefaultDisplayProperties. Source and the default setters rely on null for an unknown kind
// or absent records, and so need no range check of their own.
vnDisplayProperties* GetDefaultDisplayProperties(int kind)
{
    if (!g_defaults || kind < 0 || kind >= kDisplayKindCount)
        return nullptr;
    return &(*g_defaults)[static_cast<size_t>(kind)];
}
