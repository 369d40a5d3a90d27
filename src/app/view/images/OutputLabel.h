#pragma once
// The label a result shows in the figure and in the output window: the
// result's name, a double arrow and the value as a formula (or a status text
// while it is computed), laid out on one centre line; and the numbers written
// beside the axis ticks.

#include <string>

#include <wx/gdicmn.h>

#include "doc/eval/vnResult.h"
#include "expr/numbers/SCReal.h"
#include "geom/s_point.h"

class vqDC;
struct vqMath2DStyle;

// Label flags, chosen by the image that shows the label.
enum OutputLabelFlag {
    // The name part may be shown.
    kLabelWithName = 1,
    // Centre the label on the given point; otherwise the point is its
    // top-left corner.
    kLabelCentred = 2,
    // For the output window: its visibility of the result applies.
    kLabelForOutput = 8,
    // The arrow even when the result is not shown.
    kLabelArrowAlways = 16,
    // No name; nothing at all when the result is not shown.
    kLabelNoName = 32,
};

// The name half of a label: the result's name, the double arrow and, before
// an approximate value, the similar sign.
class OutputNameFormatter
{
public:
    // The separator after the name is a symbol of vnSymbolDisplay: the
    // double arrow (2) unless another is given (expressions use the colon, 3).
    OutputNameFormatter(const vnResult& result, int flags, int separator = 2);

    // Draws (or only measures) the name half with its top-left corner at
    // (x, y); its size.
    wxSize DrawName(vqDC* dc, int x, int y, const vqMath2DStyle& style, bool draw) const;

private:
    int m_flags;
    const SCName& m_name;
    vnResultSettings m_settings;
    int m_arrow;
};

// Whether the label shows the result's value under the flags.
bool IsValueShown(const vnResult& result, int flags);
// The value half centred at (x, y); with draw false only its size. A
// formula drawn answers (0, 0).
wxSize DrawValue(vqDC* dc, const vnResult& result, int x, int y, const vqMath2DStyle& style, int flags,
                 bool draw);
// The width of " " in the context's current font.
int SpaceWidth(vqDC* dc);

// Draws the label at the point and answers its whole box. The context's pen
// and brush are kept; the shapes recorded for the current part become one
// solid rectangle, so the label is hit anywhere inside its box. The style
// takes the result's show-intermediate-variables flag.
wxRect DrawOutputLabel(vqDC* dc, const vnResult& result, const wxPoint& at, vqMath2DStyle& style, int flags);
// DrawOutputLabel at the device point rounded half away from zero; nothing
// (an empty box) for a point that is not finite.
wxRect RecordOutputLabel(vqDC* dc, const vnResult& result, const s_point& deviceAt, vqMath2DStyle& style,
                         int flags);
// The box DrawOutputLabel would answer, drawing nothing.
wxRect MeasureOutputLabel(vqDC* dc, const vnResult& result, const wxPoint& at, vqMath2DStyle& style,
                          int flags);
wxSize OutputLabelSize(vqDC* dc, const vnResult& result, vqMath2DStyle& style, int flags);

// One axis tick's number: where it goes and how it is written.
struct AxisTick
{
    enum Placement { kLeft = 0, kRight = 1, kAbove = 2, kBelow = 3 };
    enum NumberMode { kDecimal = 0, kDegrees = 1, kMultiplesOfPi = 2 };

    // The tick spacing in model units and in pixels.
    SCReal step = 1;
    int spacing = 0;
    // The tick's position on its axis; i x step for the i-th tick.
    SCReal value = 0;
    wxPoint anchor;
    int placement = kBelow;
    // Every other number one line further out when numbers would overlap.
    bool stagger = false;
    int numberMode = kDecimal;
};

// The text of a tick's number; empty when the step is not a positive finite
// number or the value is not finite.
std::wstring AxisTickText(const AxisTick& tick);
// Writes the tick's number beside its anchor, directly on the device (not
// recorded for picking).
void FormatAxisTickLabel(vqDC* dc, const AxisTick& tick);
