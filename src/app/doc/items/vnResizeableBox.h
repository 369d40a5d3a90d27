#pragma once
// The common base of the items that occupy a rectangle of the drawing instead
// of following geometry: pictures, plot boxes, table boxes and texts. It
// keeps the rectangle in view units, lets the user move the box or drag one
// or two of its edges (optionally keeping the width-to-height ratio while
// Shift is held), and ties the box's low corner to a model point unless the
// box is pinned to its place in the window.

#include <functional>

#include <wx/gdicmn.h>

#include "doc/items/vnItem.h"
#include "draw/RealRect.h"
#include "geom/s_point.h"

class vnZoom;

class vnResizeableBox : public vnItem
{
public:
    // Handle flags: the edges a drag moves.
    enum : int {
        kLowX = 1,
        kHighX = 2,
        kLowY = 4,
        kHighY = 8,
        kWholeBox = 15,
    };

    // Aspect mode 3 with the rectangle's own ratio (none for a flat one).
    explicit vnResizeableBox(const RealRect& rectangle);

    // Part 0 or 1 of a box with one or two edges grabbed drags those edges;
    // anything else moves the box. A step that is not finite changes nothing.
    void MoveBy(const s_vector& delta, int part) override;
    int GetCategory() const override { return 99; }
    bool IsSelected() const override { return handleFlags != 0; }
    void SetSelected(bool on) override { handleFlags = on ? kWholeBox : 0; }
    // True for another box whose x, y, width and height fall in the same
    // 0.0001 cells.
    bool IsEquivalent(const vnItemRef& other) const override;

    const RealRect& GetRectangle() const { return rectangle; }
    void SetRectangle(const RealRect& r) { rectangle = r; }
    // Brings the rectangle and the pin point into agreement for the zoom: a
    // pinned or unanchored box renews its pin point, any other follows it.
    RealRect GetRectangle(const vnZoom& zoom);
    // The rectangle's corners in pixels of the zoom's base mapping.
    wxRect GetDeviceRectangle(const vnZoom& zoom) const;
    // Mode 1 the width decides, 2 the height, 3 the dragged edge; a ratio of
    // 0 or less means none applies.
    void SetAspect(int mode, double ratio);
    int GetAspectMode() const { return aspectMode; }
    double GetAspectRatio() const { return aspectRatio; }
    // The rectangle with the ratio applied while Shift is down; unchanged
    // otherwise, without a ratio, or for an empty rectangle.
    RealRect ApplyAspect(const RealRect& r, int flags) const;
    s_point GetPinPoint() const { return pinPoint; }
    void SetPinPoint(const s_point& point);
    bool IsPinPointValid() const { return pinPointValid; }
    int GetHandleFlags() const { return handleFlags; }
    void SetHandleFlags(int flags) { handleFlags = flags; }
    bool GetShowHandles() const { return showHandles; }
    void SetShowHandles(bool on) { showHandles = on; }

    // Where the Shift key state comes from; null restores the toolkit's.
    static void SetShiftKeyQuery(std::function<bool()> query);

protected:
    RealRect rectangle;
    int handleFlags = 0;
    int aspectMode = 3;
    double aspectRatio = 0;
    s_point pinPoint{0, 0};
    bool pinPointValid = false;
    bool showHandles = true;
};
