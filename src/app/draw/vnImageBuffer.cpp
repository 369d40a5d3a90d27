#include "draw/vnImageBuffer.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include <cairo/cairo.h>
#include <wx/brush.h>
#include <wx/graphics.h>
#include <wx/image.h>
#include <wx/settings.h>

#include "draw/AngleMode.h"
#include "draw/LabelBox.h"
#include "draw/vnValueRef.h"
#include "draw/vqMath2D.h"
#include "draw/vqMath2DStyle.h"
#include "wxext/OffscreenPicture.h"
#include "wxext/wxGCDCEx.h"

namespace {

// A depth set in place of the display's; 0 for none.
int s_screenDepth = 0;

} // namespace

vnImageBuffer::vnImageBuffer() = default;

vnImageBuffer::~vnImageBuffer()
{
    m_dc.SetDC(static_cast<wxDC*>(nullptr));
    m_gc.reset();
    if (m_memory)
        m_memory->SelectObject(wxNullBitmap);
}

vqDC& vnImageBuffer::BeginOpaque(const wxSize& size, const wxBrush& background)
{
    m_transparency = kOpaque;
    return Prepare(size, &background);
}

vqDC& vnImageBuffer::BeginMasked(const wxSize& size, const wxBrush& background)
{
    m_transparency = kMasked;
    return Prepare(size, &background);
}

vqDC& vnImageBuffer::BeginAlpha(const wxSize& size, const wxColour& colour)
{
    m_transparency = kAlpha;
    m_colour = colour;
    return Prepare(size, wxWHITE_BRUSH);
}

vqDC& vnImageBuffer::Prepare(const wxSize& size, const wxBrush* background)
{
    m_dc.SetDC(static_cast<wxDC*>(nullptr));
    m_gc.reset();
    // No bitmap is made past the drawing surfaces' largest side or the most
    // pixels a buffer may hold: the buffer
    // then has nothing to draw on, and callers draw directly instead.
    if (size.x <= 0 || size.y <= 0 || size.x > kMaxSide || size.y > kMaxSide ||
        static_cast<std::int64_t>(size.x) * size.y > kMaxPixels) {
        if (m_memory)
            m_memory->SelectObject(wxNullBitmap);
        m_bitmap.reset();
        m_memory.reset();
        return m_dc;
    }
    if (!m_memory)
        m_memory = std::make_shared<wxMemoryDC>();
    if (m_bitmap && m_bitmap->GetSize() != size) {
        m_memory->SelectObject(wxNullBitmap);
        m_bitmap.reset();
    }
    if (!m_bitmap) {
        m_memory->SelectObject(wxNullBitmap);
        m_bitmap = std::make_shared<wxBitmap>(size.x, size.y);
        if (!m_bitmap->IsOk()) {
            m_bitmap.reset();
            m_memory.reset();
            return m_dc;
        }
    }
    if (!m_memory->GetSelectedBitmap().IsSameAs(*m_bitmap))
        m_memory->SelectObject(*m_bitmap);
    if (background)
        m_memory->SetBackground(*background);
    m_memory->Clear();
    m_gc = std::make_shared<wxGCDCEx>(*m_memory);
    m_gc->GetImplEx(m_memory.get());
    m_dc.SetDC(m_gc.get());
    return m_dc;
}

void vnImageBuffer::Finish()
{
    // The graphics context puts its drawing onto the bitmap when it goes.
    m_dc.SetDC(static_cast<wxDC*>(nullptr));
    m_gc.reset();
    if (m_transparency == kOpaque || !m_memory || !m_bitmap)
        return;
    const wxColour background = m_memory->GetBackground().GetColour();
    m_memory->SelectObject(wxNullBitmap);
    if (m_transparency == kMasked) {
        m_bitmap->SetMask(new wxMask(*m_bitmap, background));
        return;
    }
    wxImage image = m_bitmap->ConvertToImage();
    if (!image.HasAlpha())
        image.InitAlpha();
    const int pixels = image.GetWidth() * image.GetHeight();
    unsigned char* rgb = image.GetData();
    unsigned char* alpha = image.GetAlpha();
    if (!m_colour.IsOk()) {
        // Alpha from the pixel's largest distance to white, the colour such
        // that blending it over white gives the pixel back.
        for (int i = 0; i < pixels; ++i, rgb += 3) {
            const int a = 255 - std::min({rgb[0], rgb[1], rgb[2]});
            alpha[i] = static_cast<unsigned char>(a);
            for (int c = 0; c < 3 && a > 0; ++c)
                rgb[c] = static_cast<unsigned char>(255 - (255 - rgb[c]) * 255 / a);
        }
        *m_bitmap = wxBitmap(image, 32);
        return;
    }
    const double opacity = m_colour.Alpha() / 255.0;
    const unsigned char red = m_colour.Red();
    const unsigned char green = m_colour.Green();
    const unsigned char blue = m_colour.Blue();
    for (int i = 0; i < pixels; ++i, rgb += 3) {
        const int grey = (30 * rgb[0] + 59 * rgb[1] + 11 * rgb[2]) / 100;
        alpha[i] = static_cast<unsigned char>(opacity * (255 - grey));
        rgb[0] = red;
        rgb[1] = green;
        rgb[2] = blue;
    }
    *m_bitmap = wxBitmap(image, 32);
}

bool vnImageBuffer::IsEmpty() const
{
    return !m_memory;
}

void vnImageBuffer::Clear()
{
    m_dc.SetDC(static_cast<wxDC*>(nullptr));
    m_gc.reset();
    if (m_memory)
        m_memory->SelectObject(wxNullBitmap);
    m_memory.reset();
    m_bitmap.reset();
}

wxSize vnImageBuffer::GetSize() const
{
    return m_bitmap ? m_bitmap->GetSize() : wxSize(0, 0);
}

void vnImageBuffer::Blit(vqDC& dc, int x, int y, wxRasterOperationMode function)
{
    if (!m_memory || !m_bitmap)
        return;
    const wxSize size = m_bitmap->GetSize();
    if (dc.IsDrawing() && dc.GetDC()) {
        wxDC& target = *dc.GetDC();
        // Masked and alpha bitmaps are kept out of the memory device once
        // finished, so they are drawn with their transparency.
        if (m_transparency == kOpaque)
            target.Blit(x, y, size.x, size.y, m_memory.get(), 0, 0, function);
        else
            target.DrawBitmap(*m_bitmap, x, y, true);
    }
    dc.GetRecorder().AddSolidRect(wxRect(x, y, size.x, size.y));
}

void vnMath2DImageBuffer::Render(const vnValueRef& value, const vqMath2DStyle& style,
                                 const wxBrush* background, const wxSize* margin, const wxSize* minimumSize)
{
    const SymExpression expression = value.GetExpression(GetAngleMode());
    if (expression.IsEmpty()) {
        Clear();
        return;
    }

    // The formula is laid out once, on a measuring surface like the buffer's
    // own, and the laid-out box is then drawn into the bitmap.
    wxBitmap pixel(1, 1);
    wxMemoryDC measuringMemory(pixel);
    wxGCDCEx measuringGC(measuringMemory);
    measuringGC.GetImplEx(&measuringMemory);
    vqDC measuring(&measuringGC);
    CurrentDisplayScope scope;
    vqMath2D measuringMath(&measuring, &style);
    const wxSize inner = margin ? *margin : wxSize(0, 0);
    LabelBox box(&measuringMath, expression, wxPoint(inner.x / 2, inner.y / 2), LabelBox::kByCorner, style);
    const wxSize formula = box.GetRect().GetSize();
    if (formula.x <= 0 || formula.y <= 0) {
        Clear();
        return;
    }
    wxSize size(formula.x + inner.x, formula.y + inner.y);
    if (minimumSize)
        size.IncTo(*minimumSize);

    vqMath2DStyle drawing = style;
    vqDC* surface = nullptr;
    if (background) {
        surface = &BeginOpaque(size, *background);
    } else if (GetScreenDepth() < 16) {
        surface = &BeginMasked(size, *wxWHITE_BRUSH);
    } else {
        surface = &BeginAlpha(size, style.colour);
        drawing.colour = *wxBLACK;
    }
    if (!surface->GetDC()) {
        Clear();
        return;
    }
    vqMath2D math(surface, &drawing);
    math.SetCaretShown(false);
    surface->DrawLabel(math, box, drawing);
    Finish();
    ++m_renders;
    m_width = formula.x;
    m_height = formula.y;
    RememberStyle(style);
}

bool vnMath2DImageBuffer::HasStyle(const vqMath2DStyle& style) const
{
    return m_key == vqMath2DStyleKey(style);
}

void vnMath2DImageBuffer::RememberStyle(const vqMath2DStyle& style)
{
    m_key = vqMath2DStyleKey(style);
}

int vnMath2DImageBuffer::GetScreenDepth()
{
    return s_screenDepth > 0 ? s_screenDepth : wxDisplayDepth();
}

void vnMath2DImageBuffer::SetScreenDepth(int depth)
{
    s_screenDepth = depth > 0 ? depth : 0;
}

// ---- Envelope buffers ----

// A 32-bit cairo image surface (premultiplied alpha) and the toolkit context
// that draws into it.
class vnEnvelopeImageBuffer::Pixels
{
public:
    explicit Pixels(const wxSize& size)
        : m_size(size), m_surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size.x, size.y))
    {
        if (cairo_surface_status(m_surface) != CAIRO_STATUS_SUCCESS) {
            cairo_surface_destroy(m_surface);
            m_surface = nullptr;
        }
    }
    ~Pixels()
    {
        m_dc.reset();
        if (m_surface)
            cairo_surface_destroy(m_surface);
    }
    Pixels(const Pixels&) = delete;
    Pixels& operator=(const Pixels&) = delete;

    bool IsOk() const { return m_surface != nullptr; }
    const wxSize& GetSize() const { return m_size; }

    // A store of the size: the one last given back when it has that size
    // (its memory is mapped already, so that rendering anew after a zoom
    // does not fault in fresh pages), else a new one; none when the size is
    // empty or the memory cannot be had.
    static std::unique_ptr<Pixels> Take(const wxSize& size)
    {
        std::unique_ptr<Pixels>& spare = Spare();
        if (spare && spare->GetSize() == size)
            return std::move(spare);
        if (size.x <= 0 || size.y <= 0)
            return nullptr;
        auto pixels = std::make_unique<Pixels>(size);
        return pixels->IsOk() ? std::move(pixels) : nullptr;
    }
    // Keeps the store for the next buffer (one store at most).
    static void GiveBack(std::unique_ptr<Pixels> pixels)
    {
        if (pixels && pixels->GetSize().x * static_cast<long long>(pixels->GetSize().y) > 1)
            Spare() = std::move(pixels);
    }

    // All pixels opaque white, and a new drawing context on them; none when
    // the toolkit cannot draw on the surface.
    wxDC* Begin()
    {
        m_dc.reset();
        if (!m_surface)
            return nullptr;
        cairo_surface_flush(m_surface);
        unsigned char* data = cairo_image_surface_get_data(m_surface);
        std::memset(data, 0xff,
                    static_cast<std::size_t>(cairo_image_surface_get_stride(m_surface)) * m_size.y);
        cairo_surface_mark_dirty(m_surface);

        cairo_t* cr = cairo_create(m_surface);
        const int references = static_cast<int>(cairo_get_reference_count(cr));
        wxGraphicsRenderer* renderer = wxGraphicsRenderer::GetCairoRenderer();
        wxGraphicsContext* context = renderer ? renderer->CreateContextFromNativeContext(cr) : nullptr;
        // The toolkit's context either shares the cairo context (then ours
        // goes) or takes it over.
        if (!context || static_cast<int>(cairo_get_reference_count(cr)) > references)
            cairo_destroy(cr);
        if (!context)
            return nullptr;
        context->EnableOffset(OffscreenPicture::MemoryContextsOffsetLines());
        m_dc = std::make_unique<wxGCDCEx>();
        m_dc->SetGraphicsContext(context);
        return m_dc.get();
    }
    void End()
    {
        m_dc.reset();
        if (m_surface)
            cairo_surface_flush(m_surface);
    }

    // Pixels drawn opaque on white become premultiplied (c − m, alpha 255 − m)
    // with m their smallest component: over white they give the drawn colour
    // back, and white itself becomes fully transparent.
    void WhiteToTransparent()
    {
        if (!m_surface)
            return;
        cairo_surface_flush(m_surface);
        unsigned char* data = cairo_image_surface_get_data(m_surface);
        const int stride = cairo_image_surface_get_stride(m_surface);
        for (int y = 0; y < m_size.y; ++y) {
            auto* row = reinterpret_cast<std::uint32_t*>(data + static_cast<std::size_t>(y) * stride);
            for (int x = 0; x < m_size.x; ++x) {
                const std::uint32_t p = row[x];
                const std::uint32_t r = (p >> 16) & 0xff, g = (p >> 8) & 0xff, b = p & 0xff;
                const std::uint32_t m = std::min({r, g, b});
                row[x] = ((255 - m) << 24) | ((r - m) << 16) | ((g - m) << 8) | (b - m);
            }
        }
        cairo_surface_mark_dirty(m_surface);
    }

    // Composites the pixels at (x, y) in the device context's logical
    // coordinates, as a bitmap drawn there would be.
    void DrawOn(wxDC& dc, int x, int y) const
    {
        if (!m_surface)
            return;
        wxGraphicsContext* context = dc.GetGraphicsContext();
        if (context && context->GetRenderer() == wxGraphicsRenderer::GetCairoRenderer()) {
            if (auto* cr = static_cast<cairo_t*>(context->GetNativeContext())) {
                cairo_save(cr);
                cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
                cairo_set_source_surface(cr, m_surface, x, y);
                cairo_paint(cr);
                cairo_restore(cr);
                return;
            }
        }
        dc.DrawBitmap(ToBitmap(), x, y, true);
    }

private:
    static std::unique_ptr<Pixels>& Spare()
    {
        static std::unique_ptr<Pixels> spare;
        return spare;
    }

    // The pixels as a bitmap with straight alpha, for surfaces that are not
    // drawn through cairo.
    wxBitmap ToBitmap() const
    {
        wxImage image(m_size.x, m_size.y, false);
        image.InitAlpha();
        const unsigned char* data = cairo_image_surface_get_data(m_surface);
        const int stride = cairo_image_surface_get_stride(m_surface);
        unsigned char* rgb = image.GetData();
        unsigned char* alpha = image.GetAlpha();
        for (int y = 0; y < m_size.y; ++y) {
            const auto* row =
                reinterpret_cast<const std::uint32_t*>(data + static_cast<std::size_t>(y) * stride);
            for (int x = 0; x < m_size.x; ++x, rgb += 3) {
                const std::uint32_t p = row[x];
                const std::uint32_t a = p >> 24;
                *alpha++ = static_cast<unsigned char>(a);
                for (int c = 0; c < 3; ++c) {
                    const std::uint32_t v = (p >> (16 - 8 * c)) & 0xff;
                    rgb[c] = static_cast<unsigned char>(a ? std::min<std::uint32_t>(255, v * 255 / a) : 255);
                }
            }
        }
        return wxBitmap(image, 32);
    }

    wxSize m_size;
    cairo_surface_t* m_surface;
    std::unique_ptr<wxGCDCEx> m_dc;
};

vnEnvelopeImageBuffer::vnEnvelopeImageBuffer() = default;

vnEnvelopeImageBuffer::~vnEnvelopeImageBuffer()
{
    Clear();
}

vqDC& vnEnvelopeImageBuffer::BeginTrace(const wxSize& size)
{
    m_traceDC.SetDC(static_cast<wxDC*>(nullptr));
    if (!m_pixels || m_pixels->GetSize() != size) {
        Pixels::GiveBack(std::move(m_pixels));
        m_pixels = Pixels::Take(size);
    }
    if (m_pixels)
        m_traceDC.SetDC(m_pixels->Begin());
    return m_traceDC;
}

void vnEnvelopeImageBuffer::Finish()
{
    m_traceDC.SetDC(static_cast<wxDC*>(nullptr));
    if (!m_pixels)
        return;
    m_pixels->End();
    m_pixels->WhiteToTransparent();
}

bool vnEnvelopeImageBuffer::IsEmpty() const
{
    return !m_pixels;
}

void vnEnvelopeImageBuffer::Clear()
{
    m_traceDC.SetDC(static_cast<wxDC*>(nullptr));
    if (m_pixels)
        m_pixels->End();
    Pixels::GiveBack(std::move(m_pixels));
}

wxSize vnEnvelopeImageBuffer::GetSize() const
{
    return m_pixels ? m_pixels->GetSize() : wxSize(0, 0);
}

void vnEnvelopeImageBuffer::Blit(vqDC& dc, int x, int y, wxRasterOperationMode)
{
    if (!m_pixels)
        return;
    if (dc.IsDrawing() && dc.GetDC())
        m_pixels->DrawOn(*dc.GetDC(), x, y);
    const wxSize& size = m_pixels->GetSize();
    dc.GetRecorder().AddSolidRect(wxRect(x, y, size.x, size.y));
}
