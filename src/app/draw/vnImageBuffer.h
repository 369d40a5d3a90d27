#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <wx/bitmap.h>
#include <wx/colour.h>
#include <wx/dcmemory.h>
#include <wx/gdicmn.h>

#include "draw/ShapeRecorder.h"
#include "draw/vqDC.h"
#include "draw/vqMath2DStyleKey.h"
#include "geom/s_point.h"
#include "geom/s_region.h"

class vnValueRef;
class wxBrush;
class wxGCDCEx;
struct vqMath2DStyle;

// An off-screen bitmap into which something costly is drawn once and then
// copied onto drawing surfaces as often as needed. Callers draw into it with
// the drawing context Prepare (or a Begin call) returns, then Finish, which
// turns the white background into transparency as the kind asks.
class vnImageBuffer
{
public:
    // Transparency kinds.
    enum { kOpaque = 0, kMasked = 1, kAlpha = 2 };

    vnImageBuffer();
    virtual ~vnImageBuffer();
    vnImageBuffer(const vnImageBuffer&) = delete;
    vnImageBuffer& operator=(const vnImageBuffer&) = delete;

    // The largest bitmap side a buffer makes (that of the drawing surfaces).
    static constexpr int kMaxSide = 32767;
    // The most pixels a buffer's bitmap holds.
    static constexpr std::int64_t kMaxPixels = std::int64_t(1) << 26;
    vqDC& BeginOpaque(const wxSize& size, const wxBrush& background);
    vqDC& BeginMasked(const wxSize& size, const wxBrush& background);
    // Drawn in black on white; Finish gives the pixels the colour and an alpha
    // from their darkness. Without a valid colour the pixels keep their own
    // colours and white becomes transparent: over white the bitmap shows as
    // drawn, over anything else it darkens as an AND of the two would.
    vqDC& BeginAlpha(const wxSize& size, const wxColour& colour);
    // A bitmap of the size (the previous one when it has that size), cleared
    // with the background when one is given, and a drawing context on it.
    // Without a memory device the context has no device either.
    vqDC& Prepare(const wxSize& size, const wxBrush* background);
    virtual void Finish();

    // True while nothing is rendered (no memory device).
    virtual bool IsEmpty() const;
    // Drops the rendering; the buffer is empty again.
    virtual void Clear();
    // The bitmap's size, (0, 0) without one.
    virtual wxSize GetSize() const;
    // Copies the whole bitmap with its top-left corner at (x, y) of the
    // surface; the destination is recorded as a solid rectangle whatever the
    // surface's drawing switch. Nothing when the buffer is empty.
    virtual void Blit(vqDC& dc, int x, int y, wxRasterOperationMode function);
    virtual void Draw(vqDC& dc, int x, int y) { Blit(dc, x, y, wxCOPY); }

    const wxBitmap* GetBitmap() const { return m_bitmap.get(); }
    int GetTransparency() const { return m_transparency; }

private:
    int m_transparency = kOpaque;
    wxColour m_colour;
    vqDC m_dc;
    std::shared_ptr<wxBitmap> m_bitmap;
    std::shared_ptr<wxMemoryDC> m_memory;
    std::shared_ptr<wxGCDCEx> m_gc;
};

// An image buffer holding a value's rendered formula, with the key of the
// style it was rendered with.
class vnMath2DImageBuffer : public vnImageBuffer
{
public:
    // Lays the value's formula out with the style in the current angle mode
    // and draws it into the bitmap (opaque over the background when one is
    // given, else transparent), grown by the margin and raised to the minimum
    // size when given. An empty value or a formula of no size leaves the
    // buffer empty.
    void Render(const vnValueRef& value, const vqMath2DStyle& style, const wxBrush* background = nullptr,
                const wxSize* margin = nullptr, const wxSize* minimumSize = nullptr);

    bool HasStyle(const vqMath2DStyle& style) const;
    void RememberStyle(const vqMath2DStyle& style);
    const vqMath2DStyleKey& GetKey() const { return m_key; }
    // The formula's size without margin, 0 before the first rendering.
    int GetFormulaWidth() const { return m_width; }
    int GetFormulaHeight() const { return m_height; }
    // How often the formula was laid out and drawn into the bitmap.
    int GetRenderCount() const { return m_renders; }

    // ---- Screen depth ----
    // The colour depth renderings are made for: below 16 bits a formula
    // without background is copied through a mask. The display's depth
    // unless one was set; 0 goes back to the display's.
    static int GetScreenDepth();
    static void SetScreenDepth(int depth);

private:
    vqMath2DStyleKey m_key;
    int m_renders = 0;
    int m_width = 0;
    int m_height = 0;
};

// The rendering of an envelope: the traced items drawn once per value into a
// bitmap whose white is transparent. It keeps the shapes the drawing recorded
// for picking, at the device position the bitmap was last shown at (the
// first two numbers of its device rectangle), the model region it covers and
// the model point of its top-left corner, so that a pan within that region
// only shows it, and its shapes, at the new place.
//
// The pixels live in one 32-bit surface that the tracing draws into and the
// blit composites from directly: white becomes transparent in place when the
// tracing finishes, and nothing is converted to or from an image.
class vnEnvelopeImageBuffer : public vnImageBuffer
{
public:
    vnEnvelopeImageBuffer();
    ~vnEnvelopeImageBuffer() override;

    // A white surface of the size to trace on (the pixels kept when the size
    // is the one already held). Without pixels the context has no device.
    vqDC& BeginTrace(const wxSize& size);
    // Each pixel takes an alpha from its largest distance to white and the
    // colour that gives it back over white: white goes transparent, and over
    // anything else the picture darkens as an AND of the two would.
    void Finish() override;
    bool IsEmpty() const override;
    void Clear() override;
    wxSize GetSize() const override;
    // Composites the pixels with their transparency at (x, y) of the surface
    // and records the destination as a solid rectangle.
    void Blit(vqDC& dc, int x, int y, wxRasterOperationMode function) override;

    const wxRect& GetDeviceRect() const { return m_deviceRect; }
    void SetDeviceRect(const wxRect& rect) { m_deviceRect = rect; }
    // Moves the bitmap's device position and its shapes along with it.
    void MoveTo(const wxPoint& position)
    {
        const wxPoint by = position - m_deviceRect.GetPosition();
        if (by.x != 0 || by.y != 0)
            m_shapes.Translate(by.x, by.y);
        m_deviceRect.SetPosition(position);
    }
    s_point GetAnchor() const { return m_anchor; }
    void SetAnchor(const s_point& anchor) { m_anchor = anchor; }
    s_region GetRegion() const { return m_region; }
    // The region spanned by the given one's corners.
    void SetRegion(const s_region& region)
    {
        m_region = s_region(region.GetMinCorner(), region.GetMaxCorner());
    }
    // The shapes at the bitmap's current device position.
    const ShapeRecorder& GetShapes() const { return m_shapes; }
    void SetShapes(const ShapeRecorder& shapes) { m_shapes = shapes; }
    // What the traced items looked like when the bitmap was drawn; a buffer
    // whose items changed since is drawn anew.
    const std::vector<double>& GetTraceSignature() const { return m_signature; }
    void SetTraceSignature(std::vector<double> signature) { m_signature = std::move(signature); }

private:
    class Pixels;

    std::unique_ptr<Pixels> m_pixels;
    vqDC m_traceDC;
    ShapeRecorder m_shapes;
    wxRect m_deviceRect{0, 0, 0, 0};
    s_region m_region;
    s_point m_anchor;
    std::vector<double> m_signature;
};
