#pragma once
// Display properties of an item: each property is either defined by the record
// itself (its bit in the presence set) or falls back to the default record of a
// display kind, and then to a built-in value. One default record per display
// kind exists while the program runs; item images, the view, the document
// reader and writer and the property dialogs read and write an item's
// appearance only through this record.
//
// A display kind outside 0..32 never reaches the default records: reading for
// it falls back to the built-in values, and the default setters, Resolve and
// StoreAsDefaults do nothing with the defaults for it.

#include <bitset>
#include <functional>
#include <initializer_list>

#include <wx/brush.h>
#include <wx/colour.h>
#include <wx/font.h>
#include <wx/pen.h>
#include <wx/string.h>

#include "doc/output/PlotStyle.h"
#include "doc/output/TextStyle.h"

class wxConfigEx;

constexpr int kDisplayKindCount = 33; // kinds 0..32
constexpr int kDisplayPropertyIdCount = 39;
constexpr int kMathDisplayKind = 16; // result output options

using vnPropertyMask = std::bitset<kDisplayPropertyIdCount>;

// Fixed property ids; ids 30..38 carry no property of the record.
enum vnDisplayPropertyId {
    kFillColourId = 0,
    kFillStyleId = 1,
    kLineColourId = 2,
    kLineStyleId = 3,
    kLineWidthId = 4,
    kArrowPlacementId = 5,
    kArrowheadId = 6,
    kPointColourId = 7,
    kPointSizeId = 8,
    kTextColourId = 9,
    kTextFontId = 10,
    kVisibleId = 11,
    kAxisSubdivisionsId = 12,
    kAngleModeDegreesId = 13,
    kLineEquationStyleId = 14,
    kPinnedId = 15,
    kIntermediateVariableComplexityId = 16,
    kDecimalDigitsId = 17,
    kAngleDegreesId = 18,
    kTransparencyId = 19,
    kHideDuringDragId = 20,
    kPermanentId = 21,
    kPlotStyleId = 22,
    kTableStyleId = 23,
    kTouchBoardModeId = 24,
    kTicCountId = 25,
    kHideSymbolId = 26,
    kShowArrowheadsId = 27,
    kAngleCongruenceStyleId = 28,
    kAxisUnitsId = 29,
};

vnPropertyMask PropertyMask(vnDisplayPropertyId id);

namespace vnDisplayPropertyGroups {
constexpr unsigned long long Bits(std::initializer_list<int> ids)
{
    unsigned long long bits = 0;
    for (int id : ids)
        bits |= 1ull << id;
    return bits;
}
} // namespace vnDisplayPropertyGroups

// Property groups; the document file writes one element per group present.
inline const vnPropertyMask FillGroup{vnDisplayPropertyGroups::Bits({0, 1, 19})};
inline const vnPropertyMask LineGroup{vnDisplayPropertyGroups::Bits({2, 3, 4})};
inline const vnPropertyMask ArrowGroup{vnDisplayPropertyGroups::Bits({5, 6, 27})};
inline const vnPropertyMask PointGroup{vnDisplayPropertyGroups::Bits({7, 8})};
inline const vnPropertyMask TextGroup{vnDisplayPropertyGroups::Bits({9, 10})};
inline const vnPropertyMask MiscGroup{vnDisplayPropertyGroups::Bits({14, 15, 18, 19, 21, 24, 25, 26, 28})};
inline const vnPropertyMask EnvelopeGroup{vnDisplayPropertyGroups::Bits({19, 20})};
inline const vnPropertyMask MathGroup{vnDisplayPropertyGroups::Bits({13, 16, 17})};
inline const vnPropertyMask AxisGroup{vnDisplayPropertyGroups::Bits({12, 29})};

class vnDisplayProperties
{
public:
    // Nothing present; every value default-constructed.
    vnDisplayProperties() = default;
    // A record holding other's values resolved for the kind, with the kind's
    // applicable properties present. Angle congruence style, show arrowheads,
    // tic count and hide symbol take the kind's defaults, never other's.
    vnDisplayProperties(const vnDisplayProperties& other, int kind);
    vnDisplayProperties(const vnDisplayProperties&) = default;
    vnDisplayProperties& operator=(const vnDisplayProperties&) = default;

    bool HasProperty(const vnPropertyMask& mask) const { return (m_present & mask).any(); }
    bool HasAnyProperty() const { return m_present.any(); }
    // Clears the property's value and presence bit.
    void ClearProperty(vnDisplayPropertyId id);

    // Each property has a setter (stores and marks present), a static default
    // setter (the setter on the kind's default record; nothing while the
    // default records do not exist) and a getter (own value, else the kind's
    // default record's, else the built-in value).
    void SetFillColour(const wxColour& colour);
    static void SetDefaultFillColour(const wxColour& colour, int kind);
    wxColour GetFillColour(int kind) const;

    // Brush-style numbers: 100 solid, 106 transparent, 111-116 hatches.
    void SetFillStyle(int style);
    static void SetDefaultFillStyle(int style, int kind);
    int GetFillStyle(int kind) const;

    void SetLineColour(const wxColour& colour);
    static void SetDefaultLineColour(const wxColour& colour, int kind);
    wxColour GetLineColour(int kind) const;

    // Pen-style numbers 100..106; the style is kept as chosen while the pen
    // gets its effective (dashed) form.
    void SetLineStyle(int style);
    static void SetDefaultLineStyle(int style, int kind);
    int GetLineStyle(int kind) const;

    void SetLineWidth(int width);
    static void SetDefaultLineWidth(int width, int kind);
    int GetLineWidth(int kind) const;

    // 0 none, 1 start point, 2 end point, 3 mid point, 4 start and end points.
    void SetArrowPlacement(int placement);
    static void SetDefaultArrowPlacement(int placement, int kind);
    int GetArrowPlacement(int kind) const;

    void SetArrowhead(int arrowhead);
    static void SetDefaultArrowhead(int arrowhead, int kind);
    int GetArrowhead(int kind) const;

    void SetPointColour(const wxColour& colour);
    static void SetDefaultPointColour(const wxColour& colour, int kind);
    wxColour GetPointColour(int kind) const;

    void SetPointSize(int size);
    static void SetDefaultPointSize(int size, int kind);
    int GetPointSize(int kind) const;

    void SetTextColour(const wxColour& colour);
    static void SetDefaultTextColour(const wxColour& colour, int kind);
    wxColour GetTextColour(int kind) const;

    void SetTextFont(const wxFont& font);
    static void SetDefaultTextFont(const wxFont& font, int kind);
    wxFont GetTextFont(int kind) const;

    void SetVisible(bool visible);
    static void SetDefaultVisible(bool visible, int kind);
    bool IsVisible(int kind) const;

    // 0 none, 999 automatic, else the count.
    void SetAxisSubdivisions(int subdivisions);
    static void SetDefaultAxisSubdivisions(int subdivisions, int kind);
    int GetAxisSubdivisions(int kind) const;

    // Angle mode: 0 radians, 1 degrees; any value is kept as given.
    void SetAngleModeDegrees(int mode);
    static void SetDefaultAngleModeDegrees(int mode, int kind);
    int IsAngleModeDegrees(int kind) const;

    // 0 "ax+by+c=0", 1 "y=mx+b".
    void SetLineEquationStyle(int style);
    static void SetDefaultLineEquationStyle(int style, int kind);
    int GetLineEquationStyle(int kind) const;

    void SetPinned(bool pinned);
    static void SetDefaultPinned(bool pinned, int kind);
    bool IsPinned(int kind) const;

    // Accepts 2..100 only; anything else changes nothing.
    void SetIntermediateVariableComplexity(int complexity);
    static void SetDefaultIntermediateVariableComplexity(int complexity, int kind);
    int GetIntermediateVariableComplexity(int kind) const;

    void SetDecimalDigits(int digits);
    static void SetDefaultDecimalDigits(int digits, int kind);
    int GetDecimalDigits(int kind) const;

    // Accepts -359..359 only; anything else changes nothing.
    void SetAngleDegrees(int degrees);
    static void SetDefaultAngleDegrees(int degrees, int kind);
    int GetAngleDegrees(int kind) const;

    // Percent, 0 opaque .. 100 fully transparent; anything else changes nothing.
    void SetTransparency(int transparency);
    static void SetDefaultTransparency(int transparency, int kind);
    int GetTransparency(int kind) const;

    void SetHideDuringDrag(bool hide);
    static void SetDefaultHideDuringDrag(bool hide, int kind);
    bool GetHideDuringDrag(int kind) const;

    // Permanent has no default setter.
    void SetPermanent(bool permanent);
    bool IsPermanent(int kind) const;

    void SetPlotStyle(const PlotStyle& style);
    static void SetDefaultPlotStyle(const PlotStyle& style, int kind);
    PlotStyle GetPlotStyle(int kind) const;

    void SetTableStyle(const TextStyle& style);
    static void SetDefaultTableStyle(const TextStyle& style, int kind);
    TextStyle GetTableStyle(int kind) const;

    // The touch-board interaction option of the drawing (read for kind 7).
    void SetTouchBoardMode(bool on);
    static void SetDefaultTouchBoardMode(bool on, int kind);
    bool GetTouchBoardMode(int kind) const;

    void SetTicCount(int count);
    static void SetDefaultTicCount(int count, int kind);
    int GetTicCount(int kind) const;

    void SetHideSymbol(bool hide);
    static void SetDefaultHideSymbol(bool hide, int kind);
    bool GetHideSymbol(int kind) const;

    void SetShowArrowheads(bool show);
    static void SetDefaultShowArrowheads(bool show, int kind);
    bool GetShowArrowheads(int kind) const;

    // 0 tics, 1 arcs.
    void SetAngleCongruenceStyle(int style);
    static void SetDefaultAngleCongruenceStyle(int style, int kind);
    int GetAngleCongruenceStyle(int kind) const;

    // 0 decimal, 1 degrees, 2 radians.
    void SetAxisUnits(int units);
    static void SetDefaultAxisUnits(int units, int kind);
    int GetAxisUnits(int kind) const;

    // Refills the record with its own resolution for the kind and makes the
    // kind's applicable properties present.
    void Resolve(int kind);
    // Writes the resolved values into the kind's default record.
    void StoreAsDefaults(int kind) const;

    // A pen of the resolved line colour, width and (dashed) style.
    wxPen GetPen(int kind) const;
    // A brush of the resolved fill colour with the transparency's alpha, and
    // the resolved fill style.
    wxBrush GetBrush(int kind) const;

    bool LineEquationStyleDiffers(const vnDisplayProperties& other) const;
    bool TransparencyDiffers(const vnDisplayProperties& other) const;

    // Creates the default records and gives every kind its built-in values.
    static void InitDefaults();

private:
    // The record whose value of the property the getter answers: this one,
    // the kind's default record, or none (the built-in value).
    const vnDisplayProperties* Source(vnDisplayPropertyId id, int kind) const;

    wxPen m_pen;
    int m_lineStyle = 0;
    wxBrush m_brush;
    wxColour m_pointColour;
    int m_pointSize = 0;
    int m_axisSubdivisions = 0;
    wxFont m_textFont;
    wxColour m_textColour;
    bool m_visible = false;
    int m_angleMode = 0;
    int m_lineEquationStyle = 0;
    bool m_pinned = false;
    bool m_permanent = false;
    int m_complexity = 0;
    int m_decimalDigits = 0;
    int m_angleDegrees = 0;
    int m_transparency = 0;
    bool m_hideDuringDrag = false;
    bool m_touchBoardMode = false;
    int m_arrowPlacement = 0;
    int m_arrowhead = 0;
    int m_ticCount = 0;
    bool m_hideSymbol = false;
    bool m_showArrowheads = false;
    int m_angleCongruenceStyle = 0;
    int m_axisUnits = 0;
    PlotStyle m_plotStyle;
    TextStyle m_tableStyle;
    vnPropertyMask m_present;
};

// The properties that apply to a display kind; empty outside 0..32.
vnPropertyMask GetApplicablePropertiesMask(int kind);
// (100 - t) * 255 / 100 in integers.
int TransparencyToAlpha(int transparency);
// 100 - a / 255 * 100, truncated toward zero.
int AlphaToTransparency(int alpha);
// Styles 101..104 become user dashes (style 105 with a fixed pattern); any
// other style is set on the pen unchanged.
void ApplyPenDashStyle(wxPen& pen, int style);

// Names of the property grid's rows: "%02d" of n; "<kind as two digits>.<id
// as two digits>"; the same followed by "." and the suffix.
wxString FormatTwoDigits(int n);
wxString FormatStyleKeyIndexed(int kind, int id);
wxString FormatStyleKeyIndexedSuffix(int kind, int id, const wxString& suffix);

// The default records of all kinds. Create does nothing when they exist,
// Destroy nothing when they do not.
void CreateDefaultDisplayProperties();
void DestroyDefaultDisplayProperties();
// The default record of a kind; null while none exist or for a kind outside 0..32.
vnDisplayProperties* GetDefaultDisplayProperties(int kind);

// The per-kind defaults in the configuration: groups "/DP_00" .. "/DP_32".
// Without a configuration given, the program's (wxConfigEx::Get) is used;
// when there is none, nothing is read or written. Missing, unreadable or
// refused values keep the built-in ones; nothing is reported.
void LoadDefaultDisplayProperties(wxConfigEx* config = nullptr);
// Saving also writes the configuration's format version.
void SaveDefaultDisplayProperties(wxConfigEx* config = nullptr);
// The layout of the configuration this build writes, in the root entry
// "ConfigVersion".
constexpr long kConfigFormatVersion = 2;
// Run once at start-up before the defaults are loaded: a configuration
// written before the format version entry existed (or with an older one)
// holds per-kind groups that were never given their built-in values, so
// they are removed and the built-in defaults hold; the current version is
// written at once. A current-version file is left alone. True when groups
// were removed.
bool DiscardOutdatedDefaultDisplayProperties(wxConfigEx* config = nullptr);
void LoadDefaultPlotStyle(int kind, wxConfigEx* config = nullptr);
void SaveDefaultPlotStyle(int kind, wxConfigEx* config = nullptr);
void LoadDefaultTableStyle(int kind, wxConfigEx* config = nullptr);
void SaveDefaultTableStyle(int kind, wxConfigEx* config = nullptr);
// Reads a width and a pen style stored under two keys; an output keeps its
// value when its key is missing. A style stored without a size key carries
// the width in its bits above the low twelve.
void ReadLineSizeAndStyle(const wxConfigEx& config, const wxString& sizeKey, const wxString& styleKey,
                          int& width, int& style);

// The colour depth (bits per pixel) that chooses between the deep and the
// shallow built-in colours; tests replace the screen's. Null restores it.
using ScreenDepthProbe = std::function<int()>;
void SetScreenDepthProbe(ScreenDepthProbe probe);
