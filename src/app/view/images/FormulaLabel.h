#pragma once
// A formula shown as a label beside an image's mark: laid out through the
// surface's formula display, placed by its centre or its top-left corner,
// always a rectangle of whole pixels. Drawing also records the rectangle as
// one solid shape under the recorder's current part, so callers choose the
// part first.

#include <wx/gdicmn.h>

#include "geom/s_point.h"
#include "layout/MUIObjectRef.h"

class vqDC;
struct vqMath2DStyle;

// The label's rectangle for the layout at the anchor: centred on it with the
// centring flag (2), else with its top-left corner there. All zero without a
// surface or a layout. The style is set to formula display with 15 digits
// and keeps those values.
wxRect LayoutFormulaLabel(vqDC* dc, const MUIObjectRef& layout, const wxPoint& anchor, vqMath2DStyle& style,
                          int flags, bool draw);
wxRect DrawFormulaLabel(vqDC* dc, const MUIObjectRef& layout, const wxPoint& anchor, vqMath2DStyle& style,
                        int flags);
wxRect MeasureFormulaLabel(vqDC* dc, const MUIObjectRef& layout, const wxPoint& anchor, vqMath2DStyle& style,
                           int flags);
wxSize FormulaLabelSize(vqDC* dc, const MUIObjectRef& layout, vqMath2DStyle& style);
// DrawFormulaLabel at the device point rounded half away from zero; all zero
// for a point that is not finite.
wxRect DrawFormulaLabelAt(vqDC* dc, const MUIObjectRef& layout, const s_point& device, vqMath2DStyle& style,
                          int flags);
