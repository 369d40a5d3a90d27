#pragma once

#include <memory>

#include <wx/bitmap.h>
#include <wx/colour.h>
#include <wx/dcmemory.h>
#include <wx/gdicmn.h>

#include "draw/vqDC.h"
#include "draw/vqMath2DStyleKey.h"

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

    vqDC& BeginOpaque(const wxSize& size, const wxBrush& background);
    vqDC& BeginMasked(const wxSize& size, const wxBrush& background);
    // Drawn in black on white; Finish gives the pixels the colour and an alpha
    // from their darkness.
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

private:
    vqMath2DStyleKey m_key;
    int m_renders = 0;
    int m_width = 0;
    int m_height = 0;
};
