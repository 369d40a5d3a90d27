#pragma once
// The drawing tools still without gestures of their own: each one's identity
// (kind, status text) over the point tool's pointer handling.

#include "view/modes/DrawCircleMode.h"
#include "view/modes/DrawPointMode.h"

// A tool of the drawing family: its kind and its status text's key.
#define VN_DRAW_MODE(Name, Base, Kind, Text)                                                                 \
    class vnDrawView::Name : public vnDrawView::Base                                                         \
    {                                                                                                        \
    public:                                                                                                  \
        static constexpr int kKind = Kind;                                                                   \
        explicit Name(vnDrawView* view) : Base(view) {}                                                      \
        int GetKind() const override { return kKind; }                                                       \
        wxString GetStatusText() const override;                                                             \
        void OnLeftUp(wxMouseEvent&) override {}                                                             \
    };

VN_DRAW_MODE(DrawCurveApproximationMode, DrawPointMode, 36, "Drawing Curve Approximation")
VN_DRAW_MODE(DrawArcMode, DrawPointMode, 38, "Drawing Arcs")

#undef VN_DRAW_MODE

// The N-gon tool shows the circle tool's preview and makes nothing yet.
class vnDrawView::DrawNgonMode : public vnDrawView::DrawCircleMode
{
public:
    static constexpr int kKind = 40;
    explicit DrawNgonMode(vnDrawView* view) : DrawCircleMode(view) {}
    int GetKind() const override { return kKind; }
    wxString GetStatusText() const override;
    bool CreateItem(wxMouseEvent&) override { return false; }
};
