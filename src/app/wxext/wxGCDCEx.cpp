/*
 * A graphics-context device context that adds the extent of ellipses, lines and polygons to its
 * bounding box and can hand its blits to another device context. wxGCDCEx is the outer object; the
 * work is done in wxGCDCImplEx, which wxDC owns and deletes. Callers set the blit target through
 * GetImplEx.
 */
#include "wxext/wxGCDCEx.h"

wxIMPLEMENT_DYNAMIC_CLASS(wxGCDCEx, wxDC);

wxGCDCImplEx::wxGCDCImplEx(wxDC* owner, const wxMemoryDC& dc) : wxGCDCImpl(owner, dc) {}

wxGCDCImplEx::wxGCDCImplEx(wxDC* owner) : wxGCDCImpl(owner) {}

void wxGCDCImplEx::DoDrawEllipse(wxCoord x, wxCoord y, wxCoord width, wxCoord height)
{
    // Two opposite corners are enough to cover the whole ellipse: at (10, 20) with size 30 by 40
    // they are (10, 20) and (40, 60).
    CalcBoundingBox(x, y);
    CalcBoundingBox(x + width, y + height);
    wxGCDCImpl::DoDrawEllipse(x, y, width, height);
}

bool wxGCDCImplEx::DoBlit(wxCoord xdest, wxCoord ydest, wxCoord width, wxCoord height, wxDC* source,
                          wxCoord xsrc, wxCoord ysrc, wxRasterOperationMode rop, bool useMask,
                          wxCoord xsrcMask, wxCoord ysrcMask)
{
    // With a target set, the pixels go there and not to this context; coordinates are passed on
    // unchanged.
    if (m_blitTarget && m_blitTarget->GetImpl())
        return m_blitTarget->GetImpl()->DoBlit(xdest, ydest, width, height, source, xsrc, ysrc, rop, useMask,
                                               xsrcMask, ysrcMask);
    // Source and destination sizes are equal, so this stretch copies without scaling.
    return DoStretchBlit(xdest, ydest, width, height, source, xsrc, ysrc, width, height, rop, useMask,
                         xsrcMask, ysrcMask);
}

void wxGCDCImplEx::DoDrawLines(int n, const wxPoint points[], wxCoord xoffset, wxCoord yoffset)
{
    // The offset is added here because the bounding box must cover where the points are drawn, not
    // where they are given.
    for (int i = 0; i < n; ++i)
        CalcBoundingBox(points[i].x + xoffset, points[i].y + yoffset);
    wxGCDCImpl::DoDrawLines(n, points, xoffset, yoffset);
}

void wxGCDCImplEx::DoDrawPolygon(int n, const wxPoint points[], wxCoord xoffset, wxCoord yoffset,
                                 wxPolygonFillMode fillStyle)
{
    for (int i = 0; i < n; ++i)
        CalcBoundingBox(points[i].x + xoffset, points[i].y + yoffset);
    wxGCDCImpl::DoDrawPolygon(n, points, xoffset, yoffset, fillStyle);
}

wxGCDCEx::wxGCDCEx(const wxMemoryDC& dc) : wxDC(new wxGCDCImplEx(this, dc)) {}

wxGCDCEx::wxGCDCEx() : wxDC(new wxGCDCImplEx(this)) {}

// Each call replaces the blit target, so calling it with null clears the previous one; use
// GetBlitTarget to look without changing it.
wxGCDCImplEx* wxGCDCEx::GetImplEx(wxDC* blitTarget)
{
    auto* impl = dynamic_cast<wxGCDCImplEx*>(GetImpl());
    if (impl)
        impl->SetBlitTarget(blitTarget);
    return impl;
}

wxDC* wxGCDCEx::GetBlitTarget() const
{
    const auto* impl = dynamic_cast<const wxGCDCImplEx*>(GetImpl());
    return impl ? impl->GetBlitTarget() : nullptr;
}
