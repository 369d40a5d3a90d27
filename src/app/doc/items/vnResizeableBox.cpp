/*
 * Keeps a view-space rectangle that can be moved whole, resized by its grabbed edges, or made to
 * follow a model point as the zoom changes. MoveBy edits the rectangle and drops the pin point,
 * and the next GetRectangle with a zoom takes a new pin point from the edited place. From then on
 * an unpinned box gets its low corner back from that point.
 */
#include "doc/items/vnResizeableBox.h"

#include <cmath>

#include <wx/utils.h>

#include "draw/vnZoom.h"

namespace {

std::function<bool()>& ShiftKeyQuery()
{
    // A function-local static is built on first use, so a query can be set during static
    // initialisation too.
    static std::function<bool()> query;
    return query;
}

bool IsShiftDown()
{
    const auto& query = ShiftKeyQuery();
    return query ? query() : wxGetKeyState(WXK_SHIFT);
}

bool IsFinite(const RealRect& r)
{
    // One infinite or NaN member is enough to refuse the rectangle.
    return std::isfinite(r.x) && std::isfinite(r.y) && std::isfinite(r.width) && std::isfinite(r.height);
}

} // namespace

vnResizeableBox::vnResizeableBox(const RealRect& rectangle)
    : rectangle(rectangle), aspectRatio(rectangle.height != 0 ? rectangle.width / rectangle.height : 0)
{
}

void vnResizeableBox::SetShiftKeyQuery(std::function<bool()> query)
{
    ShiftKeyQuery() = std::move(query);
}

void vnResizeableBox::MoveBy(const s_vector& delta, int part)
{
    const double dx = delta.x.x, dy = delta.y.x;
    if (!std::isfinite(dx) || !std::isfinite(dy))
        return;
    if (part <= 1 && handleFlags != kWholeBox) {
        double x0 = rectangle.x, y0 = rectangle.y;
        double x1 = rectangle.x + rectangle.width, y1 = rectangle.y + rectangle.height;
        if (handleFlags & kLowX)
            x0 += dx;
        if (handleFlags & kHighX)
            x1 += dx;
        if (handleFlags & kLowY)
            y0 += dy;
        if (handleFlags & kHighY)
            y1 += dy;
        // With x 10, width 20 and kLowX grabbed, a dx of 5 gives x0 15 and x1 30: the width
        // becomes 15 and the far edge stays.
        const RealRect dragged = ApplyAspect(RealRect(wxRealPoint(x0, y0), wxRealPoint(x1, y1)), handleFlags);
        // Finite steps can still overflow when added, so the result is tested before it replaces
        // the rectangle.
        if (!IsFinite(dragged))
            return;
        rectangle = dragged;
    } else {
        const RealRect moved(rectangle.x + dx, rectangle.y + dy, rectangle.width, rectangle.height);
        if (!IsFinite(moved))
            return;
        rectangle = moved;
    }
    // If the old pin point stayed valid, the next GetRectangle with a zoom would put the box back
    // where it was.
    pinPointValid = false;
}

bool vnResizeableBox::IsEquivalent(const vnItemRef& other) const
{
    const vnItemPtr item = other.lock();
    const auto* box = dynamic_cast<const vnResizeableBox*>(item.get());
    if (box == nullptr || box == this)
        return false;
    return rectangle.IsEqual(box->rectangle, 0.0001);
}

RealRect vnResizeableBox::GetRectangle(const vnZoom& zoom)
{
    if (displayProperties.IsPinned(GetDisplayKind()) || !pinPointValid) {
        SetPinPoint(zoom.ViewToModel(s_point(rectangle.x, rectangle.y)));
    } else {
        const s_point corner = zoom.ModelToView(pinPoint);
        // A corner that does not map to finite numbers leaves the last good place. Width and
        // height are not touched, so zooming moves the box without resizing it.
        if (std::isfinite(corner.x.x) && std::isfinite(corner.y.x)) {
            rectangle.x = corner.x.x;
            rectangle.y = corner.y.x;
        }
    }
    return rectangle;
}

wxRect vnResizeableBox::GetDeviceRectangle(const vnZoom& zoom) const
{
    const wxPoint low = zoom.ToPixelBase(s_point(rectangle.x, rectangle.y));
    const wxPoint high =
        zoom.ToPixelBase(s_point(rectangle.x + rectangle.width, rectangle.y + rectangle.height));
    return wxRect(low, high);
}

void vnResizeableBox::SetAspect(int mode, double ratio)
{
    aspectMode = mode;
    aspectRatio = ratio;
}

RealRect vnResizeableBox::ApplyAspect(const RealRect& r, int flags) const
{
    // Written as negated comparisons so that a NaN ratio or size is turned away as well.
    if (!(aspectRatio > 0) || !(r.width > 0) || !(r.height > 0) || !IsShiftDown())
        return r;
    RealRect out = r;
    // In mode 3 a corner drag counts as a width drag. With ratio 2, a 100 by 80 rectangle becomes
    // 100 by 50 when an x edge is held, and 160 by 80 when just a y edge is.
    const bool byWidth = aspectMode == 1 || (aspectMode == 3 && (flags & (kLowX | kHighX)) != 0);
    const bool byHeight = aspectMode == 2 || (aspectMode == 3 && !byWidth && (flags & (kLowY | kHighY)) != 0);
    if (byWidth)
        out.height = r.width / aspectRatio;
    else if (byHeight)
        out.width = r.height * aspectRatio;
    return out;
}

void vnResizeableBox::SetPinPoint(const s_point& point)
{
    pinPoint = point;
    pinPointValid = true;
}
