/*
 * Lays out a formula through a vqMath2D display and returns its box, drawing it too when asked.
 * The drawing, measuring and sizing entry points share one layout routine and differ only in the
 * draw flag and the anchor, so measured and drawn boxes come from the same placement steps.
 */
#include "view/images/FormulaLabel.h"

#include <cmath>

#include "draw/LabelBox.h"
#include "draw/vqDC.h"
#include "draw/vqMath2D.h"
#include "draw/vqMath2DStyle.h"
#include "view/images/OutputLabel.h"
#include "view/images/vnItemImage.h"

namespace {

constexpr int kFormulaDigits = 15;

} // namespace

wxRect LayoutFormulaLabel(vqDC* dc, const MUIObjectRef& layout, const wxPoint& anchor, vqMath2DStyle& style,
                          int flags, bool draw)
{
    if (!dc || !layout)
        return wxRect(0, 0, 0, 0);
    // Written into the caller's own style before vqMath2D is given its address, so the layout
    // below works with these values.
    style.displayMode = vqMath2DStyle::kFormula;
    style.digits = kFormulaDigits;
    CurrentDisplayScope scope;
    vqMath2D math(dc, &style);
    const int mode = (flags & kLabelCentred) ? LabelBox::kByCentre : LabelBox::kByCorner;
    const LabelBox box(&math, layout, anchor, mode, style);
    const wxRect rect = box.GetRect();
    // A box without a model still yields its rectangle but draws nothing.
    if (draw && box.GetModel()) {
        PenBrushScope tools(dc);
        dc->DrawLabel(math, box, style);
    }
    return rect;
}

wxRect DrawFormulaLabel(vqDC* dc, const MUIObjectRef& layout, const wxPoint& anchor, vqMath2DStyle& style,
                        int flags)
{
    return LayoutFormulaLabel(dc, layout, anchor, style, flags, true);
}

wxRect MeasureFormulaLabel(vqDC* dc, const MUIObjectRef& layout, const wxPoint& anchor, vqMath2DStyle& style,
                           int flags)
{
    return LayoutFormulaLabel(dc, layout, anchor, style, flags, false);
}

wxSize FormulaLabelSize(vqDC* dc, const MUIObjectRef& layout, vqMath2DStyle& style)
{
    return LayoutFormulaLabel(dc, layout, wxPoint(0, 0), style, 0, false).GetSize();
}

wxRect DrawFormulaLabelAt(vqDC* dc, const MUIObjectRef& layout, const s_point& device, vqMath2DStyle& style,
                          int flags)
{
    // Tested before rounding, because converting an infinity or NaN to a whole pixel has no
    // defined result.
    if (!device.x.IsFinite() || !device.y.IsFinite() || !std::isfinite(device.x.x) ||
        !std::isfinite(device.y.x))
        return wxRect(0, 0, 0, 0);
    return DrawFormulaLabel(dc, layout, DeviceRound(device), style, flags);
}
