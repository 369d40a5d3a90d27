/*
 * Draws into a bitmap through a graphics context laid over a memory device, then copies the result
 * onto other surfaces. A drawing starts with a Begin call, which records the transparency kind and
 * prepares the surface, and must end with Finish before it is copied, since the context delivers
 * its output only when destroyed. The formula buffer runs that whole sequence itself, picking the
 * kind from the background and the screen depth, and keeps a style key by which callers can tell
 * whether the picture still fits.
 */
#include "dialogs/vnImageBuffer.h"

#include <algorithm>

#include <wx/brush.h>
#include <wx/image.h>
#include <wx/settings.h>

#include "doc/eval/vnValueRef.h"
#include "draw/AngleMode.h"
#include "draw/LabelBox.h"
#include "draw/vqMath2D.h"
#include "draw/vqMath2DStyle.h"
#include "wxext/wxGCDCEx.h"

namespace {

// A depth set in place of the display's; 0 for none.
int s_screenDepth = 0;

} // namespace

vnImageBuffer::vnImageBuffer() = default;

vnImageBuffer::~vnImageBuffer()
{
    // Released from the outside in: the drawing context points at the graphics context, which
    // draws on the memory device, which holds the bitmap.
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
    // White is required here, because Finish reads a pixel's darkness as its opacity.
    return Prepare(size, wxWHITE_BRUSH);
}

vqDC& vnImageBuffer::Prepare(const wxSize& size, const wxBrush* background)
{
    m_dc.SetDC(static_cast<wxDC*>(nullptr));
    m_gc.reset();
    if (!m_memory)
        m_memory = std::make_shared<wxMemoryDC>();
    // A bitmap of another size cannot be reused; it leaves the device before it is destroyed.
    if (m_bitmap && m_bitmap->GetSize() != size) {
        m_memory->SelectObject(wxNullBitmap);
        m_bitmap.reset();
    }
    if (!m_bitmap) {
        m_memory->SelectObject(wxNullBitmap);
        m_bitmap = std::make_shared<wxBitmap>(size.x, size.y);
        // Dropping the device as well makes IsEmpty true, and the context returned has no device,
        // which Render tests for.
        if (!m_bitmap->IsOk()) {
            m_bitmap.reset();
            m_memory.reset();
            return m_dc;
        }
    }
    // Finish takes masked and alpha bitmaps out of the device, so a reused one has to be selected
    // again.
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
    // The brush given to Prepare supplies the mask colour: pixels of exactly this colour become
    // transparent.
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
            // For example (255, 155, 155) gives alpha 100 and becomes (255, 0, 0), which over
            // white shows as the original again. White gives alpha 0, and the loop below then
            // skips the division.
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
        // The weights add up to 100, so black gives 0 and white 255. A grey of 100 gets alpha 155
        // with an opaque colour; a translucent colour scales that down.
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
    // The margin is the total for both sides: 10 x 6 puts the formula at (5, 3) and adds 10 x 6 to
    // the bitmap.
    const wxSize inner = margin ? *margin : wxSize(0, 0);
    LabelBox box(&measuringMath, expression, wxPoint(inner.x / 2, inner.y / 2), LabelBox::kByCorner, style);
    const wxSize formula = box.GetRect().GetSize();
    if (formula.x <= 0 || formula.y <= 0) {
        Clear();
        return;
    }
    wxSize size(formula.x + inner.x, formula.y + inner.y);
    // Each dimension is raised on its own: 40 x 12 with a minimum of 20 x 20 becomes 40 x 20. The
    // formula keeps its position, so the extra space falls to the right and below.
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
        // Only the copy turns black, for Finish to read as opacity; the caller's style keeps its
        // colour, which Finish puts into the pixels.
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
    // The early returns above leave the count, formula size and style key of the last completed
    // rendering in place, so IsEmpty, not these, tells whether a picture exists.
    ++m_renders;
    m_width = formula.x;
    m_height = formula.y;
    RememberStyle(style);
}

bool vnMath2DImageBuffer::HasStyle(const vqMath2DStyle& style) const
{
    // Only the style is compared; a changed value or angle mode has to be noticed by the caller.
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
    // Zero or a negative depth brings back the display's own.
    s_screenDepth = depth > 0 ? depth : 0;
}
