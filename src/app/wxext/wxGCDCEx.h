#pragma once

#include <wx/dc.h>
#include <wx/dcgraph.h>
#include <wx/dcmemory.h>

// Implementation of wxGCDCEx: the toolkit's graphics-context DC, except that
// ellipses, polylines and polygons widen the bounding box (pictures are
// measured and cropped by it) and that blits can go straight to another DC,
// the memory DC under the graphics context, so bitmaps are copied without
// resampling.
class wxGCDCImplEx : public wxGCDCImpl
{
public:
    wxGCDCImplEx(wxDC* owner, const wxMemoryDC& dc);
    explicit wxGCDCImplEx(wxDC* owner);

    void SetBlitTarget(wxDC* target) { m_blitTarget = target; }
    wxDC* GetBlitTarget() const { return m_blitTarget; }

    void DoDrawEllipse(wxCoord x, wxCoord y, wxCoord width, wxCoord height) override;
    bool DoBlit(wxCoord xdest, wxCoord ydest, wxCoord width, wxCoord height, wxDC* source, wxCoord xsrc,
                wxCoord ysrc, wxRasterOperationMode rop = wxCOPY, bool useMask = false, wxCoord xsrcMask = -1,
                wxCoord ysrcMask = -1) override;
    void DoDrawLines(int n, const wxPoint points[], wxCoord xoffset, wxCoord yoffset) override;
    void DoDrawPolygon(int n, const wxPoint points[], wxCoord xoffset, wxCoord yoffset,
                       wxPolygonFillMode fillStyle = wxODDEVEN_RULE) override;

private:
    wxDC* m_blitTarget = nullptr;
};

// Graphics-context device context whose bounding box covers every primitive.
// Create it on a memory DC and name that memory DC as the blit target:
//   wxGCDCEx gc(memory); gc.GetImplEx(&memory);
class wxGCDCEx : public wxDC
{
public:
    explicit wxGCDCEx(const wxMemoryDC& dc);
    wxGCDCEx();

    // Sets the implementation's blit target to `blitTarget` and returns the
    // implementation (none when it is not a wxGCDCImplEx).
    wxGCDCImplEx* GetImplEx(wxDC* blitTarget);
    wxDC* GetBlitTarget() const;

private:
    wxDECLARE_DYNAMIC_CLASS(wxGCDCEx);
    wxDECLARE_NO_COPY_CLASS(wxGCDCEx);
};
