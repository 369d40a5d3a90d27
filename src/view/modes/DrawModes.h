#pragma once
// The drawing tools still without gestures of their own: each one's identity
// (kind, status text) over the point tool's pointer handling.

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

VN_DRAW_MODE(DrawLineInfiniteMode, DrawPointMode, 6, "Drawing Infinite Lines")
VN_DRAW_MODE(DrawCircleMode, DrawPointMode, 9, "Drawing Circles")
VN_DRAW_MODE(DrawParabolaMode, DrawPointMode, 12, "Drawing Parabolas")
VN_DRAW_MODE(DrawCurveApproximationMode, DrawPointMode, 36, "Drawing Curve Approximation")
VN_DRAW_MODE(DrawArcMode, DrawPointMode, 38, "Drawing Arcs")
VN_DRAW_MODE(DrawNgonMode, DrawCircleMode, 40, "Drawing N-gons")

#undef VN_DRAW_MODE

// Ellipses (conic kind 0, mode kind 10) and hyperbolas (1, kind 11).
class vnDrawView::DrawCentralConicMode : public vnDrawView::DrawPointMode
{
public:
    static constexpr int kEllipse = 0;
    static constexpr int kHyperbola = 1;
    DrawCentralConicMode(vnDrawView* view, int conicKind) : DrawPointMode(view), m_conicKind(conicKind) {}
    int GetKind() const override { return m_conicKind == kHyperbola ? 11 : 10; }
    wxString GetStatusText() const override;
    void OnLeftUp(wxMouseEvent&) override {}
    int GetConicKind() const { return m_conicKind; }

private:
    int m_conicKind;
};
