#pragma once
// An opaque picture drawn off screen for export: the pixels live in one
// 32-bit cairo image surface, drawn on through the toolkit's graphics
// context, and leave it either row by row (for an encoder that reads rows)
// or as a whole toolkit image. Unlike a bitmap selected into a memory DC, it
// is filled white without a drawing call and never passes through the
// toolkit's pixbuf conversions, which for pictures of tens of millions of
// pixels cost seconds.

#include <cstddef>
#include <cstdint>
#include <memory>

#include <wx/gdicmn.h>

class wxDC;
class wxGCDC;
class wxImage;
typedef struct _cairo_surface cairo_surface_t;

class OffscreenPicture
{
public:
    // A white picture of the size; not valid when the size is empty or the
    // memory cannot be had.
    explicit OffscreenPicture(const wxSize& size);
    ~OffscreenPicture();
    OffscreenPicture(const OffscreenPicture&) = delete;
    OffscreenPicture& operator=(const OffscreenPicture&) = delete;

    bool IsOk() const { return m_surface != nullptr; }
    const wxSize& GetSize() const { return m_size; }

    // A device context that draws on the pixels, with lines placed on
    // pixels as on a memory DC's; valid until EndDrawing. Null when the
    // toolkit cannot draw on the surface.
    wxDC* BeginDrawing();
    void EndDrawing();

    // Row y (0 <= y < height) as width RGB triples. Safe to call from
    // several threads at once once drawing has ended.
    void CopyRgbRow(int y, unsigned char* rgb) const;
    // All pixels as an image without alpha; false, leaving the image, when
    // the picture is not valid or the image cannot be made.
    bool ToImage(wxImage& image) const;

    // Whether contexts the toolkit makes on a memory DC shift one-pixel
    // lines onto pixel centres; surfaces drawn off screen do as they do, so
    // that what they hold looks as the canvas does.
    static bool MemoryContextsOffsetLines();

private:
    // The pixel store, mapped privately: fresh pages are costly to touch
    // first, far less so in huge pages.
    struct Store
    {
        explicit Store(std::size_t bytes);
        ~Store();
        Store(const Store&) = delete;
        Store& operator=(const Store&) = delete;
        std::uint32_t* words = nullptr;
        std::size_t bytes = 0;
    };

    wxSize m_size;
    std::unique_ptr<Store> m_pixels;
    int m_stride = 0;
    cairo_surface_t* m_surface = nullptr;
    std::unique_ptr<wxGCDC> m_dc;
};
