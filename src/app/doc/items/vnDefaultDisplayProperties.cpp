// The per-kind default display properties: their built-in values and their
// groups "/DP_00" .. "/DP_32" in the configuration.

#include <array>
#include <climits>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include <wx/gdicmn.h>

#include "doc/items/vnDisplayProperties.h"
#include "wxext/wxConfigEx.h"

namespace {

// Colour depth in bits from which IsDeepScreen() answers true; InitDefaults() then picks softer
// tints, while 8-bit screens get pure colours.
constexpr int kDeepColourDepth = 16;
// The entry, in the root group, that names the layout of the configuration
// this build writes. Files without it come from builds that stored the
// per-kind defaults without giving them their built-in values first (every
// group hid its symbols, the page boundary showed, points were one pixel).
constexpr const char* kFormatVersionKey = "/ConfigVersion";
// A style stored without its size key carries the width above these bits.
constexpr int kPackedStyleBits = 12;
// 12 bits give the mask 4095, so a packed entry splits into style = entry & 4095 and width = entry
// >> 12.
constexpr int kPackedStyleMask = (1 << kPackedStyleBits) - 1;

// Returns the static by reference, because SetScreenDepthProbe() assigns through it. Being local
// to the function, it exists as soon as somebody first asks for it, whatever the order of static
// initialisation.
ScreenDepthProbe& InstalledDepthProbe()
{
    static ScreenDepthProbe probe;
    return probe;
}

// An installed probe takes precedence over the toolkit's display depth; an empty one falls back to
// wxDisplayDepth(). Nothing is cached, so each call asks again.
bool IsDeepScreen()
{
    const ScreenDepthProbe& probe = InstalledDepthProbe();
    return (probe ? probe() : wxDisplayDepth()) >= kDeepColourDepth;
}

// Lets callers pass null to mean the program's own configuration. The result can still be null,
// which is why each caller tests it before use.
wxConfigEx* ConfigOrProgram(wxConfigEx* config)
{
    return config != nullptr ? config : wxConfigEx::Get(true);
}

// The leading slash makes the path absolute, so SetPath() and DeleteGroup() reach the group
// whatever path is current. Kind 7 gives "/DP_07"; the two-digit padding is part of the stored
// name.
wxString GroupPath(int kind)
{
    return wxString::Format("/DP_%02d", kind);
}

// Curve 3 with ".Style" gives "PlotDisplayProperties.03.Style". The dot right after the first word
// matters to UnitOf(), which therefore puts the entries of all curves into one unit.
wxString CurveKey(int curve, const char* part)
{
    return wxString::Format("%s.%02d%s", "PlotDisplayProperties", curve, part);
}

// Integers are read as text and taken only when the whole entry is a number
// that fits, so that a stray entry never reaches a setter as something else.
bool ReadInt(const wxConfigEx& config, const wxString& key, int& value)
{
    // value is written only on success. Callers rely on this: they pass in a variable that already
    // holds a default and keep it when the entry is missing or malformed.
    wxString text;
    if (!config.Read(key, &text))
        return false;
    long number = 0;
    text.Trim(true).Trim(false);
    // "12" and " 12 " pass, while "12abc" and an empty entry fail. The range test matters where
    // long is wider than int: 4294967297 would otherwise be cut down to 1 by the cast.
    if (!text.ToLong(&number) || number < INT_MIN || number > INT_MAX)
        return false;
    value = static_cast<int>(number);
    return true;
}

// Any non-zero number counts as true; text such as "true" is not a number and leaves value as it
// was.
bool ReadBool(const wxConfigEx& config, const wxString& key, bool& value)
{
    int number = 0;
    if (!ReadInt(config, key, number))
        return false;
    value = number != 0;
    return true;
}

// The entry is one decimal number with red in bits 16 to 23, green in 8 to 15 and blue in 0 to 7.
// 16744448 is 0xFF8000 and gives (255, 128, 0). Higher bits are masked away and the colour is made
// opaque.
bool ReadColour(const wxConfigEx& config, const wxString& key, wxColour& colour)
{
    int rgb = 0;
    if (!ReadInt(config, key, rgb))
        return false;
    colour.Set((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF, wxALPHA_OPAQUE);
    return true;
}

// The toolkit refuses, with an assertion, point sizes, styles and weights it
// does not know; a stored font holding one is not read at all.
bool HasUsableFontEntries(const wxConfigEx& config, const wxString& prefix)
{
    constexpr int kMaxPointSize = 1000;
    int size = 0;
    int style = 0;
    int weight = 0;
    // One missing or malformed entry of these three rejects the whole font, so the caller keeps
    // the one it has.
    if (!ReadInt(config, prefix + ".PointSize", size) || !ReadInt(config, prefix + ".Style", style) ||
        !ReadInt(config, prefix + ".Weight", weight))
        return false;
    const bool knownStyle =
        style == wxFONTSTYLE_NORMAL || style == wxFONTSTYLE_ITALIC || style == wxFONTSTYLE_SLANT;
    // Weights must be whole hundreds within the toolkit's range: 400 passes, 450 does not.
    const bool knownWeight = weight >= wxFONTWEIGHT_THIN && weight <= wxFONTWEIGHT_MAX && weight % 100 == 0;
    return size > 0 && size <= kMaxPointSize && knownStyle && knownWeight;
}

// A font is taken only when all of its entries were read.
bool ReadFont(const wxConfigEx& config, const wxString& prefix, wxFont& font)
{
    if (!HasUsableFontEntries(config, prefix))
        return false;
    // Reading goes into a copy, so a failure halfway cannot leave the caller's font partly
    // changed. An invalid font is replaced by a valid 10-point one as the base to read into.
    wxFont read = font.IsOk() ? font : wxFont(wxFontInfo(10).Family(wxFONTFAMILY_SWISS));
    if (!config.ReadFont(prefix, &read))
        return false;
    font = read;
    return true;
}

// Lays the stored entries of one group over the defaults already in the record. A setter runs only
// when its entry could be read, so a missing entry leaves the present default standing. The record
// must exist, since it is dereferenced without a test.
void LoadKind(wxConfigEx& config, int kind)
{
    using P = vnDisplayProperties;
    config.SetPath(GroupPath(kind));

    // These four are reused from entry to entry. That works because each is used only right after
    // a successful read, so a value left from an earlier entry never reaches the wrong setter.
    wxColour colour;
    wxFont font;
    int number = 0;
    bool flag = false;
    if (ReadColour(config, "Fill.Color", colour))
        P::SetDefaultFillColour(colour, kind);
    if (ReadInt(config, "Fill.Style", number))
        P::SetDefaultFillStyle(number, kind);
    if (ReadColour(config, "Line.Color", colour))
        P::SetDefaultLineColour(colour, kind);
    if (ReadInt(config, "Arrowhead.Size", number))
        P::SetDefaultArrowPlacement(number, kind);
    if (ReadInt(config, "Arrowhead.Style", number))
        P::SetDefaultArrowhead(number, kind);
    if (ReadBool(config, "Arrowhead.Visible", flag))
        P::SetDefaultShowArrowheads(flag, kind);
    if (ReadColour(config, "Point.Color", colour))
        P::SetDefaultPointColour(colour, kind);
    if (ReadInt(config, "Point.Size", number))
        P::SetDefaultPointSize(number, kind);
    if (ReadColour(config, "Text.Color", colour))
        P::SetDefaultTextColour(colour, kind);
    // Starts from the present default font, which ReadFont() uses as its base if it is valid.
    font = GetDefaultDisplayProperties(kind)->GetTextFont(kind);
    if (ReadFont(config, "Text.Font", font))
        P::SetDefaultTextFont(font, kind);
    if (ReadBool(config, "Visible", flag))
        P::SetDefaultVisible(flag, kind);
    if (ReadInt(config, "Subdivisions", number))
        P::SetDefaultAxisSubdivisions(number, kind);
    if (ReadInt(config, "Angle.Mode", number))
        P::SetDefaultAngleModeDegrees(number, kind);
    if (ReadInt(config, "LineEquation.Style", number))
        P::SetDefaultLineEquationStyle(number, kind);
    if (ReadBool(config, "Pinned", flag))
        P::SetDefaultPinned(flag, kind);
    if (ReadInt(config, "IntVarComplexity", number))
        P::SetDefaultIntermediateVariableComplexity(number, kind);
    if (ReadInt(config, "DecimalDigits", number))
        P::SetDefaultDecimalDigits(number, kind);
    if (ReadInt(config, "AngleDegrees", number))
        P::SetDefaultAngleDegrees(number, kind);
    if (ReadInt(config, "Transparency", number))
        P::SetDefaultTransparency(number, kind);
    if (ReadBool(config, "HideDuringDrag", flag))
        P::SetDefaultHideDuringDrag(flag, kind);
    if (ReadBool(config, "SmartBoardMode", flag))
        P::SetDefaultTouchBoardMode(flag, kind);
    if (ReadInt(config, "TicCount", number))
        P::SetDefaultTicCount(number, kind);
    if (ReadBool(config, "HideSymbol", flag))
        P::SetDefaultHideSymbol(flag, kind);
    if (ReadInt(config, "AngleCongruenceStyle", number))
        P::SetDefaultAngleCongruenceStyle(number, kind);

    const vnDisplayProperties& defaults = *GetDefaultDisplayProperties(kind);
    // Width and style start from the present defaults because ReadLineSizeAndStyle() leaves alone
    // what it cannot read. The two setters below can then run unconditionally: with nothing stored
    // they put back the same values.
    int width = defaults.GetLineWidth(kind);
    int style = defaults.GetLineStyle(kind);
    ReadLineSizeAndStyle(config, "Line.Size", "Line.Style", width, style);
    P::SetDefaultLineWidth(width, kind);
    P::SetDefaultLineStyle(style, kind);

    // The plot style comes first: it selects the kind's group itself and leaves it selected, and
    // the table style loader reads relative to that group.
    LoadDefaultPlotStyle(kind, &config);
    LoadDefaultTableStyle(kind, &config);
}

// The writers below take the configuration or an EntryRecorder.
template <class Writer> void WritePlotStyle(Writer& config, const vnDisplayProperties& d, int kind)
{
    const PlotStyle style = d.GetPlotStyle(kind);
    // The two literals join without a dot, so the key is "PlotDisplayPropertiesLine.Color". Its
    // unit is thus "PlotDisplayPropertiesLine", apart from the curves, and LoadDefaultPlotStyle()
    // must spell it the same way.
    config.WriteColour("PlotDisplayProperties"
                       "Line.Color",
                       style.axesColour);
    config.Write("PlotDisplayProperties"
                 "Line.Style",
                 long(style.axesPenStyle));
    config.Write("PlotDisplayProperties"
                 "Line.Size",
                 long(style.axesWidth));
    config.WriteColour("PlotDisplayProperties"
                       "Text.Color",
                       style.GetAxesFontColour());
    config.WriteFont("PlotDisplayProperties"
                     "Text.Font",
                     style.GetAxesFont());
    // Each curve gets all three entries, because the loader applies a curve's width and pen style
    // only together with its colour.
    for (int curve = 0; curve < PlotStyle::kCurveCount; ++curve) {
        config.Write(CurveKey(curve, ".Style"), long(style.GetCurvePenStyle(curve)));
        config.Write(CurveKey(curve, ".Size"), long(style.GetCurveWidth(curve)));
        config.WriteColour(CurveKey(curve, ".Color"), style.GetCurveColour(curve));
    }
}

template <class Writer> void WriteTableStyle(Writer& config, const vnDisplayProperties& d, int kind)
{
    const TextStyle style = d.GetTableStyle(kind);
    config.WriteColour("TableDisplayProperties"
                       "Text.Color",
                       style.GetFontColour());
    config.WriteFont("TableDisplayProperties"
                     "Text.Font",
                     style.GetFont());
    // These three keys have their first dot after "TableDisplayProperties", so they form one unit;
    // the colour and font above belong to the unit "TableDisplayPropertiesText".
    config.Write("TableDisplayProperties.Horz", long(style.horizontalAlignment));
    config.Write("TableDisplayProperties.Vert", long(style.verticalAlignment));
    config.Write("TableDisplayProperties.ShowLabel", style.showRowLabels);
}

// Every entry of the kind's group, as the record gives it, within the group
// the caller selected.
template <class Writer> void WriteKind(Writer& config, const vnDisplayProperties& d, int kind)
{
    // The keys must match those in LoadKind(). A property added here but not there would be stored
    // and never read back, and one added only there would never be stored.
    config.WriteColour("Fill.Color", d.GetFillColour(kind));
    // The casts to long choose the overload: a plain int converts equally well to long and to
    // bool, which makes the call to EntryRecorder ambiguous.
    config.Write("Fill.Style", long(d.GetFillStyle(kind)));
    config.WriteColour("Line.Color", d.GetLineColour(kind));
    config.Write("Line.Style", long(d.GetLineStyle(kind)));
    config.Write("Line.Size", long(d.GetLineWidth(kind)));
    config.Write("Arrowhead.Size", long(d.GetArrowPlacement(kind)));
    config.Write("Arrowhead.Style", long(d.GetArrowhead(kind)));
    config.Write("Arrowhead.Visible", d.GetShowArrowheads(kind));
    config.WriteColour("Point.Color", d.GetPointColour(kind));
    config.Write("Point.Size", long(d.GetPointSize(kind)));
    config.WriteColour("Text.Color", d.GetTextColour(kind));
    config.WriteFont("Text.Font", d.GetTextFont(kind));
    config.Write("Visible", d.IsVisible(kind));
    config.Write("Subdivisions", long(d.GetAxisSubdivisions(kind)));
    config.Write("Angle.Mode", long(d.IsAngleModeDegrees(kind)));
    config.Write("LineEquation.Style", long(d.GetLineEquationStyle(kind)));
    config.Write("Pinned", d.IsPinned(kind));
    config.Write("IntVarComplexity", long(d.GetIntermediateVariableComplexity(kind)));
    config.Write("DecimalDigits", long(d.GetDecimalDigits(kind)));
    config.Write("AngleDegrees", long(d.GetAngleDegrees(kind)));
    config.Write("Transparency", long(d.GetTransparency(kind)));
    config.Write("HideDuringDrag", d.GetHideDuringDrag(kind));
    config.Write("SmartBoardMode", d.GetTouchBoardMode(kind));
    config.Write("TicCount", long(d.GetTicCount(kind)));
    config.Write("HideSymbol", d.GetHideSymbol(kind));
    config.Write("AngleCongruenceStyle", long(d.GetAngleCongruenceStyle(kind)));
    WritePlotStyle(config, d, kind);
    WriteTableStyle(config, d, kind);
}

// The built-in values of every kind, kept when they are set so that saving
// can leave out what still equals them; none before the first setting.
std::unique_ptr<std::array<vnDisplayProperties, kDisplayKindCount>>& BuiltIns()
{
    // The pointer stays null until InitDefaults() fills it, and SaveDefaultDisplayProperties()
    // tests for that to choose between storing differences and storing everything.
    static std::unique_ptr<std::array<vnDisplayProperties, kDisplayKindCount>> builtIns;
    return builtIns;
}

// Entries that are read together share the part of their key before the
// first dot (a font's seven entries, a line's style and size, a plot
// curve's style, size and colour): such a unit is stored whole or not at all,
// so that a stored entry is never read without its partners.
wxString UnitOf(const wxString& key)
{
    // "Line.Color", "Line.Style" and "Line.Size" all give "Line", so changing the width from 1 to
    // 2 stores the colour and style too. A key without a dot, such as "Visible", is returned whole
    // and is a unit of its own.
    return key.BeforeFirst('.');
}

// What a writer would store, entry by entry and in the order written, as
// the configuration keeps it: as text.
class EntryRecorder
{
public:
    bool Write(const wxString& key, long value) { return Write(key, wxString::Format("%ld", value)); }
    // The explicit wxString is needed: a bare character pointer converts to bool more readily than
    // to wxString, so the call would pick this same overload and recurse without end.
    bool Write(const wxString& key, bool value) { return Write(key, wxString(value ? "1" : "0")); }
    bool Write(const wxString& key, const wxString& value)
    {
        entries.emplace_back(key, value);
        return true;
    }
    bool WriteColour(const wxString& key, const wxColour& colour)
    {
        // Hands itself over as the target, so the stored form of a colour is decided in wxConfigEx
        // alone and not repeated here.
        return wxConfigEx::WriteColourTo(*this, key, colour);
    }
    bool WriteFont(const wxString& prefix, const wxFont& font)
    {
        return wxConfigEx::WriteFontTo(*this, prefix, font);
    }

    // Kept as a list and not a map, because StoreChangedUnits() compares two recordings position
    // by position and later writes in this order.
    std::vector<std::pair<wxString, wxString>> entries;
};

// Stores in the kind's group the units of entries whose values differ from
// the built-in ones and removes the entries of the other units; entries the
// writer does not know are left alone. A group left empty goes.
void StoreChangedUnits(wxConfigEx& config, const vnDisplayProperties& current,
                       const vnDisplayProperties& builtIn, int kind)
{
    // Comparing recorded text instead of the properties themselves means that two values count as
    // equal exactly when the file would hold the same entries for them.
    EntryRecorder now;
    EntryRecorder original;
    WriteKind(now, current, kind);
    WriteKind(original, builtIn, kind);
    // One writer wrote both: the same keys in the same order.
    std::set<wxString> changed;
    for (size_t i = 0; i < now.entries.size(); ++i)
        if (i >= original.entries.size() || original.entries[i] != now.entries[i])
            changed.insert(UnitOf(now.entries[i].first));
    const wxString group = GroupPath(kind);
    config.SetPath(group);
    for (const auto& [key, value] : now.entries) {
        // A unit with one differing entry is written in full, including entries equal to the
        // built-in ones. For other units, entries left by an earlier save are removed, so that a
        // property set back to its built-in value does not return at the next load. The false
        // keeps an emptied group in place, since the keys that follow are relative to it.
        if (changed.count(UnitOf(key)))
            config.Write(key, value);
        else if (config.HasEntry(key))
            config.DeleteEntry(key, false);
    }
    // Entries and subgroups the writer does not know are counted as well, so a group holding only
    // those survives.
    const bool empty = config.GetNumberOfEntries(false) == 0 && config.GetNumberOfGroups(false) == 0;
    // Leaves the group before it is deleted, so that the current path does not point into
    // something that is gone.
    config.SetPath("/");
    if (empty)
        config.DeleteGroup(group);
}

} // namespace

// The probe is consulted while InitDefaults() chooses its colours, so it has to be installed
// before that call to have an effect. Passing an empty one returns to the toolkit's answer.
void SetScreenDepthProbe(ScreenDepthProbe probe)
{
    InstalledDepthProbe() = std::move(probe);
}

// Works in three steps: the same base values for every kind, then the differences of single kinds,
// then a copy of the result for BuiltIns(). It has to run before the stored groups are loaded; run
// afterwards, it would overwrite what they set.
void vnDisplayProperties::InitDefaults()
{
    // The records must exist before the loop, which dereferences them without a test.
    CreateDefaultDisplayProperties();
    const wxColour black(0, 0, 0);
    const wxColour lightGrey(192, 192, 192);
    for (int kind = 0; kind < kDisplayKindCount; ++kind) {
        vnDisplayProperties& d = *GetDefaultDisplayProperties(kind);
        d.SetLineColour(black);
        d.SetLineStyle(100);
        d.SetLineWidth(1);
        d.SetFillColour(lightGrey);
        d.SetFillStyle(100);
        d.SetPointColour(black);
        d.SetPointSize(1);
        d.SetTextColour(black);
        d.SetTextFont(
            wxFont(10, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL, false, wxEmptyString));
        d.SetVisible(true);
        d.SetAxisSubdivisions(0);
        d.SetAxisUnits(0);
        d.SetAngleModeDegrees(0);
        d.SetLineEquationStyle(0);
        d.SetPinned(false);
        d.SetIntermediateVariableComplexity(15);
        d.SetDecimalDigits(8);
        d.SetAngleDegrees(0);
        d.SetTransparency(0);
        d.SetHideDuringDrag(false);
        d.SetTouchBoardMode(false);
        d.SetPlotStyle(PlotStyle());
        d.SetTableStyle(TextStyle());
        d.SetArrowPlacement(0);
        d.SetArrowhead(0);
        d.SetTicCount(0);
        d.SetHideSymbol(false);
        d.SetShowArrowheads(false);
        d.SetAngleCongruenceStyle(0);
    }

    // Asked once, so that all tinted kinds of this run are chosen for the same kind of screen.
    const bool deep = IsDeepScreen();
    const auto at = [](int kind) -> vnDisplayProperties& { return *GetDefaultDisplayProperties(kind); };
    // Solid lines of the given width.
    const auto solid = [&](int kind, int width) {
        // Only style and width are touched; the line colour stays as the base loop or an earlier
        // call left it.
        at(kind).SetLineStyle(100);
        at(kind).SetLineWidth(width);
    };
    // The highlight kinds: one colour for fill and line, solid, width 2, 40 %.
    const auto highlight = [&](int kind, const wxColour& colour) {
        at(kind).SetFillColour(colour);
        at(kind).SetLineColour(colour);
        solid(kind, 2);
        at(kind).SetTransparency(40);
    };

    // From here on only deviations from the base are set. Kinds without a statement below, such as
    // 5, 6, 8, 16 to 19, 30 and 31, keep the base values unchanged.
    at(0).SetPointColour(wxColour(0, 0, 255));
    at(0).SetPointSize(3);

    solid(1, 2);
    at(1).SetArrowPlacement(0);
    at(1).SetArrowhead(0);

    at(2).SetFillStyle(112);
    at(2).SetTransparency(40);

    // Line and text share this colour: (130, 130, 255) at 24 bits, pure blue at 8 bits.
    const wxColour input = deep ? wxColour(130, 130, 255) : wxColour(0, 0, 255);
    at(3).SetLineColour(input);
    at(3).SetTextColour(input);
    at(3).SetShowArrowheads(true);

    at(4).SetLineColour(deep ? wxColour(140, 140, 140) : black);
    at(4).SetTextColour(black);
    at(4).SetShowArrowheads(true);

    // Sets fill and line to the same yellow, line width 2 and transparency 40 in one call; the
    // other highlight kinds differ from it only in colour.
    highlight(7, wxColour(255, 255, 128));

    at(9).SetLineColour(lightGrey);
    solid(9, 1);
    at(9).SetVisible(false);

    at(10).SetLineColour(lightGrey);
    at(10).SetLineStyle(101);
    at(10).SetLineWidth(1);
    // Replaces the 0 subdivisions that the base loop gave every kind.
    at(10).SetAxisSubdivisions(999);

    solid(11, 1);
    at(11).SetAxisSubdivisions(0);
    at(11).SetAxisUnits(0);
    at(11).SetVisible(false);

    at(12).SetLineColour(black);
    at(12).SetLineStyle(101);
    at(12).SetLineWidth(1);
    at(12).SetTextColour(black);
    at(12).SetVisible(false);

    // Like kinds 3, 4, 20 and 24, this one has a second colour for screens below 16 bits.
    highlight(13, deep ? wxColour(255, 120, 96) : wxColour(255, 0, 0));
    highlight(14, wxColour(69, 235, 99));
    highlight(15, wxColour(255, 252, 0));
    highlight(20, deep ? wxColour(176, 255, 176) : wxColour(0, 255, 0));

    at(21).SetTransparency(40);
    at(22).SetPinned(true);

    at(23).SetLineColour(black);
    solid(23, 1);
    at(23).SetTextColour(wxColour(180, 142, 196));

    at(24).SetLineColour(deep ? wxColour(192, 165, 207) : wxColour(0, 255, 0));
    at(24).SetLineStyle(101);
    at(24).SetLineWidth(1);
    at(24).SetTextColour(wxColour(180, 142, 196));

    at(25).SetShowArrowheads(true);

    at(26).SetLineColour(black);
    solid(26, 2);
    at(26).SetFillStyle(106);
    at(26).SetTransparency(40);

    for (int kind : {27, 28}) {
        at(kind).SetLineColour(black);
        solid(kind, 2);
    }

    // The line colour is not set here because the base loop already made it black, so this kind
    // ends with the same line, fill style and transparency as kind 26.
    solid(29, 2);
    at(29).SetFillStyle(106);
    at(29).SetTransparency(40);

    solid(32, 2);

    // The copy is taken after the last override. Taken earlier, it would lack values such as the
    // point size 3 of kind 0, and saving would store them as changes the user never made.
    BuiltIns() = std::make_unique<std::array<vnDisplayProperties, kDisplayKindCount>>();
    for (int kind = 0; kind < kDisplayKindCount; ++kind)
        (*BuiltIns())[static_cast<size_t>(kind)] = at(kind);
}

// Fills width and style from either of two stored forms. With a size entry the style entry is
// plain; without one it holds both. If the style entry is missing, style keeps the caller's value
// and width changes only if a size was read.
void ReadLineSizeAndStyle(const wxConfigEx& config, const wxString& sizeKey, const wxString& styleKey,
                          int& width, int& style)
{
    const bool hasSize = ReadInt(config, sizeKey, width);
    int stored = 0;
    if (!ReadInt(config, styleKey, stored))
        return;
    if (hasSize) {
        style = stored;
    } else {
        // A stored 8292 is 2 * 4096 + 100 and gives width 2 and style 100.
        width = stored >> kPackedStyleBits;
        style = stored & kPackedStyleMask;
    }
}

// Lays the stored groups over the records. It does not set built-in values itself, so
// InitDefaults() has to come first for missing entries to mean the built-in ones. The root group
// is not selected again afterwards.
void LoadDefaultDisplayProperties(wxConfigEx* config)
{
    CreateDefaultDisplayProperties();
    config = ConfigOrProgram(config);
    if (config == nullptr)
        return;
    for (int kind = 0; kind < kDisplayKindCount; ++kind)
        LoadKind(*config, kind);
}

void SaveDefaultDisplayProperties(wxConfigEx* config)
{
    // Kind 0 stands for all records here: without it nothing was ever created, and the loop below
    // would dereference null.
    if (GetDefaultDisplayProperties(0) == nullptr)
        return;
    config = ConfigOrProgram(config);
    if (config == nullptr)
        return;
    for (int kind = 0; kind < kDisplayKindCount; ++kind) {
        const vnDisplayProperties& current = *GetDefaultDisplayProperties(kind);
        if (BuiltIns()) {
            // Only what differs from the built-in values is stored: they are
            // set before the stored groups are read, so the file keeps its
            // meaning and stays small. Files holding every entry read as before.
            StoreChangedUnits(*config, current, (*BuiltIns())[static_cast<size_t>(kind)], kind);
        } else {
            // Without built-in values there is nothing to compare with, so every entry of the
            // group is written.
            config->SetPath(GroupPath(kind));
            WriteKind(*config, current, kind);
        }
    }
    // Returns to the root group so that later relative keys do not land in a kind's group. The
    // version stamp marks the file as one that DiscardOutdatedDefaultDisplayProperties() leaves
    // alone.
    config->SetPath("/");
    config->Write(kFormatVersionKey, kConfigFormatVersion);
}

// Deletes the stored groups of files with no version, an unreadable one or a lower one. It must
// run before the defaults are loaded, or the old values are already in the records. False means
// that no group was removed, whether the file was current or simply had none.
bool DiscardOutdatedDefaultDisplayProperties(wxConfigEx* config)
{
    config = ConfigOrProgram(config);
    if (config == nullptr)
        return false;
    int version = 0;
    if (ReadInt(*config, kFormatVersionKey, version) && version >= kConfigFormatVersion)
        return false;
    bool discarded = false;
    // The deletion stands on the left of || on purpose: the other way round, the first success
    // would short-circuit the rest and leave the later groups in the file.
    for (int kind = 0; kind < kDisplayKindCount; ++kind)
        discarded = config->DeleteGroup(GroupPath(kind)) || discarded;
    // Stamped even when nothing was deleted, so the next call returns early and spares groups
    // saved in the meantime. The flush writes the change out at once.
    config->Write(kFormatVersionKey, kConfigFormatVersion);
    config->Flush();
    return discarded;
}

// Builds the style from a fresh PlotStyle and not from the present default, so entries that are
// missing fall back to that type's own values. The kind's group stays selected on return, which
// LoadKind() relies on.
void LoadDefaultPlotStyle(int kind, wxConfigEx* config)
{
    config = ConfigOrProgram(config);
    if (config == nullptr || GetDefaultDisplayProperties(kind) == nullptr)
        return;
    config->SetPath(GroupPath(kind));
    PlotStyle style;
    ReadColour(*config,
               "PlotDisplayProperties"
               "Line.Color",
               style.axesColour);
    ReadInt(*config,
            "PlotDisplayProperties"
            "Line.Style",
            style.axesPenStyle);
    ReadInt(*config,
            "PlotDisplayProperties"
            "Line.Size",
            style.axesWidth);
    ReadColour(*config,
               "PlotDisplayProperties"
               "Text.Color",
               style.axesFontColour);
    ReadFont(*config,
             "PlotDisplayProperties"
             "Text.Font",
             style.axesFont);
    for (int curve = 0; curve < PlotStyle::kCurveCount; ++curve) {
        // Pen style and width start from the curve's own values, so a missing entry keeps them;
        // the packed form without a size is understood for curves too.
        int penStyle = style.GetCurvePenStyle(curve);
        int width = style.GetCurveWidth(curve);
        ReadLineSizeAndStyle(*config, CurveKey(curve, ".Size"), CurveKey(curve, ".Style"), width, penStyle);
        wxColour colour;
        // The three values are set together, so a curve without a readable colour keeps its
        // initial style even if its size was stored. Saving therefore never stores the size alone.
        if (ReadColour(*config, CurveKey(curve, ".Color"), colour))
            style.SetCurveStyle(curve, colour, width, penStyle);
    }
    vnDisplayProperties::SetDefaultPlotStyle(style, kind);
}

// Writes every plot entry without comparing it with the built-in values, and leaves the kind's
// group selected.
void SaveDefaultPlotStyle(int kind, wxConfigEx* config)
{
    config = ConfigOrProgram(config);
    const vnDisplayProperties* defaults = GetDefaultDisplayProperties(kind);
    if (config == nullptr || defaults == nullptr)
        return;
    config->SetPath(GroupPath(kind));
    WritePlotStyle(*config, *defaults, kind);
}

void LoadDefaultTableStyle(int kind, wxConfigEx* config)
{
    config = ConfigOrProgram(config);
    const vnDisplayProperties* defaults = GetDefaultDisplayProperties(kind);
    if (config == nullptr || defaults == nullptr)
        return;
    // Read within the group the caller selected, as the loader leaves it.
    TextStyle style = defaults->GetTableStyle(kind);
    // Reads go straight into the copy of the present style, so each entry that is missing keeps
    // its present value.
    ReadColour(*config,
               "TableDisplayProperties"
               "Text.Color",
               style.fontColour);
    ReadFont(*config,
             "TableDisplayProperties"
             "Text.Font",
             style.font);
    ReadInt(*config, "TableDisplayProperties.Horz", style.horizontalAlignment);
    ReadInt(*config, "TableDisplayProperties.Vert", style.verticalAlignment);
    int showLabels = 0;
    // Only 1 turns the labels on; unlike in ReadBool(), a stored 2 gives false.
    if (ReadInt(*config, "TableDisplayProperties.ShowLabel", showLabels))
        style.showRowLabels = showLabels == 1;
    vnDisplayProperties::SetDefaultTableStyle(style, kind);
}

// kind picks the record to write from, not the group to write to. A caller has to select that
// group first, for instance by saving the plot style of the same kind.
void SaveDefaultTableStyle(int kind, wxConfigEx* config)
{
    config = ConfigOrProgram(config);
    const vnDisplayProperties* defaults = GetDefaultDisplayProperties(kind);
    if (config == nullptr || defaults == nullptr)
        return;
    // Written within the group the caller selected.
    WriteTableStyle(*config, *defaults, kind);
}
