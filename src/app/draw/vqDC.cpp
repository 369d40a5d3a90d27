#include "draw/vqDC.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <numbers>
#include <string>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include <wx/brush.h>
#include <wx/graphics.h>
#include <wx/pen.h>

#include "draw/RectGeometry.h"
#include "draw/TextLayoutCache.h"

namespace {
// A visible rectangle of width 0 has not been set; clip against this instead.
const wxRect kUnsetVisibleRect(-100, -100, 100000, 100000);
} // namespace

int DeviceRound(double v)
{
    if (std::isnan(v))
        return 0;
    const double rounded = v > 0 ? std::trunc(v + 0.5) : std::trunc(v - 0.5);
    if (rounded >= static_cast<double>(kDeviceCoordinateLimit))
        return kDeviceCoordinateLimit;
    if (rounded <= -static_cast<double>(kDeviceCoordinateLimit))
        return -kDeviceCoordinateLimit;
    return static_cast<int>(rounded);
}

wxPoint DeviceRound(const s_point& p)
{
    return wxPoint(DeviceRound(DeviceValue(p.x)), DeviceRound(DeviceValue(p.y)));
}

double DeviceValue(const SCReal& v)
{
    switch (v.kind) {
    case SCReal::kFinite:
        return v.x;
    case SCReal::kPlusInfinity:
        return HUGE_VAL;
    case SCReal::kMinusInfinity:
        return -HUGE_VAL;
    default:
        return std::nan("");
    }
}

vqDC::vqDC() = default;

vqDC::vqDC(wxDC* dc) : m_dc(dc) {}

vqDC::~vqDC()
{
    m_clipStack.clear();
    m_envelopeBuffers.reset();
    m_valueBuffers.reset();
    m_dcOwner.reset();
}

void vqDC::SetDC(wxDC* dc)
{
    if (m_dcOwner && m_dcOwner.get() != dc)
        m_dcOwner.reset();
    m_dc = dc;
}

void vqDC::SetDC(std::shared_ptr<wxDC> dc)
{
    wxDC* raw = dc.get();
    m_dcOwner = std::move(dc);
    SetDC(raw);
}

void vqDC::BeginRecording(int id)
{
    if (m_recordingDepth == 0)
        m_recorder.Start(id);
    ++m_recordingDepth;
}

int vqDC::EndRecording()
{
    if (m_recordingDepth <= 0)
        return m_recordingDepth;
    if (--m_recordingDepth == 0)
        m_recorder.Stop();
    return m_recordingDepth;
}

// ---------------------------------------------------------------------------
// Forwarded operations

void vqDC::DrawLabel(const wxString& text, const wxBitmap& image, const wxRect& rect, int alignment,
                     int indexAccel, wxRect* bounds)
{
    if (CanDraw())
        m_dc->DrawLabel(text, image, rect, alignment, indexAccel, bounds);
}

void vqDC::Clear()
{
    if (CanDraw())
        m_dc->Clear();
}

bool vqDC::StartDoc(const wxString& message)
{
    return m_dc && m_dc->StartDoc(message);
}

void vqDC::EndDoc()
{
    if (m_dc)
        m_dc->EndDoc();
}

void vqDC::StartPage()
{
    if (m_dc)
        m_dc->StartPage();
}

void vqDC::EndPage()
{
    if (m_dc)
        m_dc->EndPage();
}

void vqDC::SetFont(const wxFont& font)
{
    if (m_dc)
        m_dc->SetFont(font);
}

void vqDC::SetPen(const wxPen& pen)
{
    if (m_dc)
        m_dc->SetPen(pen);
}

void vqDC::SetBrush(const wxBrush& brush)
{
    if (m_dc)
        m_dc->SetBrush(brush);
}

void vqDC::SetBackground(const wxBrush& brush)
{
    if (m_dc)
        m_dc->SetBackground(brush);
}

void vqDC::SetBackgroundMode(int mode)
{
    if (m_dc)
        m_dc->SetBackgroundMode(mode);
}

void vqDC::SetPalette(const wxPalette& palette)
{
#if wxUSE_PALETTE
    if (m_dc)
        m_dc->SetPalette(palette);
#else
    (void)palette;
#endif
}

void vqDC::DestroyClippingRegion()
{
    if (m_dc)
        m_dc->DestroyClippingRegion();
    m_clipStack.clear();
}

namespace {

void AppendNumber(std::wstring& text, long long value)
{
    wchar_t digits[24];
    int n = 0;
    const bool negative = value < 0;
    unsigned long long magnitude =
        negative ? 0ULL - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
    do {
        digits[n++] = static_cast<wchar_t>(L'0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude);
    if (negative)
        text += L'-';
    while (n)
        text += digits[--n];
}

std::wstring ComputeFontMetricsKey(const wxFont& font, int ppi, const std::type_info& surface)
{
    std::wstring key;
    if (font.IsOk()) {
        key = font.GetFaceName().ToStdWstring();
        key += L'|';
        AppendNumber(key, font.GetPointSize());
        key += L'|';
        AppendNumber(key, static_cast<int>(font.GetWeight()));
        key += L'|';
        AppendNumber(key, static_cast<int>(font.GetStyle()));
    }
    key += L'|';
    AppendNumber(key, ppi);
    // Surfaces of one resolution still measure differently (the PostScript
    // surface by its font metrics files, the SVG one by the screen's fonts).
    key += L'|';
    for (const char* name = surface.name(); *name; ++name)
        key += static_cast<wchar_t>(static_cast<unsigned char>(*name));
    return key;
}

// The keys of the fonts used last: working a key out asks the toolkit for the
// face name each time, and the same few fonts are asked for all through a
// pass. An entry holds its font, so the font data it is found by stays alive
// and unchanged (a changed font gets data of its own).
class FontKeys
{
public:
    const std::wstring& Get(const wxFont& font, int ppi, const std::type_info& surface)
    {
        const wxObjectRefData* data = font.GetRefData();
        for (const Entry& entry : m_entries)
            if (entry.used && entry.data == data && entry.ppi == ppi && *entry.surface == surface)
                return entry.key;
        Entry& entry = m_entries[m_next];
        m_next = (m_next + 1) % kSize;
        entry.used = true;
        entry.font = font;
        entry.data = data;
        entry.ppi = ppi;
        entry.surface = &surface;
        entry.key = ComputeFontMetricsKey(font, ppi, surface);
        return entry.key;
    }

private:
    static constexpr std::size_t kSize = 16;
    struct Entry
    {
        bool used = false;
        wxFont font;
        const wxObjectRefData* data = nullptr;
        int ppi = -1;
        const std::type_info* surface = &typeid(void);
        std::wstring key;
    };
    Entry m_entries[kSize];
    std::size_t m_next = 0;
};

FontKeys& Keys()
{
    // Never destroyed: the fonts it holds must not outlive the toolkit.
    static FontKeys* const keys = new FontKeys;
    return *keys;
}

} // namespace

const std::wstring& FontMetricsKeyRef(const wxFont& font, const wxDC& dc)
{
    const wxDCImpl* impl = dc.GetImpl();
    return Keys().Get(font, dc.GetPPI().y, impl ? typeid(*impl) : typeid(void));
}

std::wstring FontMetricsKey(const wxFont& font, const wxDC& dc)
{
    return FontMetricsKeyRef(font, dc);
}

namespace {

// The character width and height of fonts on contexts of a resolution: asked
// many times a pass, measured by the toolkit each time. Dropped when large.
class CharMetrics
{
public:
    wxSize Get(wxDC& dc) { return Get(dc, dc.GetFont()); }
    // The font is selected only when it has not been measured before.
    wxSize Get(wxDC& dc, const wxFont& font)
    {
        const std::wstring& key = FontMetricsKeyRef(font, dc);
        const auto found = m_sizes.find(key);
        if (found != m_sizes.end())
            return found->second;
        const wxFont previous = dc.GetFont();
        if (font.GetRefData() != previous.GetRefData())
            dc.SetFont(font);
        const wxSize size(dc.GetCharWidth(), dc.GetCharHeight());
        if (font.GetRefData() != previous.GetRefData() && previous.IsOk())
            dc.SetFont(previous);
        if (m_sizes.size() >= 1024)
            m_sizes.clear();
        m_sizes.emplace(key, size);
        return size;
    }

private:
    std::unordered_map<std::wstring, wxSize> m_sizes;
};

CharMetrics& Metrics()
{
    static CharMetrics metrics;
    return metrics;
}

// Text sizes by font, scale and text: labels draw the same few texts (names,
// signs, numbers) on every pass, each recorded with its extent, and the
// toolkit lays each out anew to measure it. Dropped when large.
class TextExtents
{
public:
    wxSize Get(wxDC& dc, const wxString& text)
    {
        m_key = FontMetricsKeyRef(dc.GetFont(), dc);
        double sx = 1, sy = 1, lx = 1, ly = 1;
        dc.GetUserScale(&sx, &sy);
        dc.GetLogicalScale(&lx, &ly);
        if (sx != 1 || sy != 1 || lx != 1 || ly != 1) {
            // The scales' bits, so that no two scales share a key.
            for (const double v : {sx, sy, lx, ly}) {
                unsigned long long bits = 0;
                static_assert(sizeof bits == sizeof v);
                std::memcpy(&bits, &v, sizeof v);
                for (int i = 0; i < 4; ++i)
                    m_key += static_cast<wchar_t>(L'\x100' + ((bits >> (16 * i)) & 0xFFFF));
            }
        }
        m_key += L'\x1';
        m_key.append(text.wc_str(), text.length());
        const auto found = m_sizes.find(m_key);
        if (found != m_sizes.end())
            return found->second;
        wxCoord w = 0, h = 0;
        dc.GetTextExtent(text, &w, &h);
        if (m_sizes.size() >= kLimit)
            m_sizes.clear();
        m_sizes.emplace(m_key, wxSize(w, h));
        return wxSize(w, h);
    }

private:
    static constexpr std::size_t kLimit = 4096;
    std::unordered_map<std::wstring, wxSize> m_sizes;
    // The key being looked up; kept to reuse its storage.
    std::wstring m_key;
};

TextExtents& Extents()
{
    static TextExtents extents;
    return extents;
}

} // namespace


int vqDC::GetCharHeight() const
{
    return m_dc ? Metrics().Get(*m_dc).y : 0;
}

int vqDC::GetCharWidth() const
{
    return m_dc ? Metrics().Get(*m_dc).x : 0;
}

int vqDC::GetCharWidthOf(const wxFont& font)
{
    if (!m_dc || !font.IsOk())
        return 0;
    return Metrics().Get(*m_dc, font).x;
}

void vqDC::GetMultiLineTextExtent(const wxString& text, int* width, int* height, int* lineHeight,
                                  const wxFont* font) const
{
    if (m_dc) {
        m_dc->GetMultiLineTextExtent(text, width, height, lineHeight, font);
        return;
    }
    for (int* out : {width, height, lineHeight})
        if (out)
            *out = 0;
}

bool vqDC::CanDrawBitmap() const
{
    return m_dc && m_dc->CanDrawBitmap();
}

bool vqDC::CanGetTextExtent() const
{
    return m_dc && m_dc->CanGetTextExtent();
}

int vqDC::GetDepth() const
{
    return m_dc ? m_dc->GetDepth() : 0;
}

wxSize vqDC::GetPPI() const
{
    return m_dc ? m_dc->GetPPI() : wxSize(0, 0);
}

bool vqDC::IsOk() const
{
    return m_dc && m_dc->GetImpl() && m_dc->GetImpl()->IsOk();
}

void vqDC::SetTextForeground(const wxColour& colour)
{
    if (m_dc)
        m_dc->SetTextForeground(colour);
}

void vqDC::SetTextBackground(const wxColour& colour)
{
    if (m_dc)
        m_dc->SetTextBackground(colour);
}

void vqDC::SetMapMode(wxMappingMode mode)
{
    if (m_dc)
        m_dc->SetMapMode(mode);
}

void vqDC::GetUserScale(double* x, double* y) const
{
    if (m_dc)
        m_dc->GetUserScale(x, y);
}

void vqDC::SetUserScale(double x, double y)
{
    if (m_dc)
        m_dc->SetUserScale(x, y);
}

void vqDC::GetLogicalScale(double* x, double* y) const
{
    if (m_dc)
        m_dc->GetLogicalScale(x, y);
}

void vqDC::SetLogicalScale(double x, double y)
{
    if (m_dc)
        m_dc->SetLogicalScale(x, y);
}

void vqDC::SetLogicalOrigin(int x, int y)
{
    if (m_dc)
        m_dc->SetLogicalOrigin(x, y);
}

void vqDC::SetDeviceOrigin(int x, int y)
{
    if (m_dc)
        m_dc->SetDeviceOrigin(x, y);
}

void vqDC::SetAxisOrientation(bool xLeftRight, bool yBottomUp)
{
    if (m_dc)
        m_dc->SetAxisOrientation(xLeftRight, yBottomUp);
}

void vqDC::SetLogicalFunction(wxRasterOperationMode function)
{
    if (m_dc)
        m_dc->SetLogicalFunction(function);
}

void vqDC::CalcBoundingBox(int x, int y)
{
    if (m_dc)
        m_dc->CalcBoundingBox(x, y);
}

// ---------------------------------------------------------------------------
// Visible rectangle and clip stack

wxRect vqDC::GetVisibleRect() const
{
    return m_visible.width == 0 ? kUnsetVisibleRect : m_visible;
}

wxRect vqDC::GetClipRect() const
{
    const wxRect v = GetVisibleRect();
    return wxRect(v.x - kClipMargin, v.y - kClipMargin, v.width + 2 * kClipMargin,
                  v.height + 2 * kClipMargin);
}

void vqDC::PushClipRect(const wxRect& rect)
{
    if (m_dc)
        m_dc->SetClippingRegion(rect);
    m_clipStack.push_back(rect);
}

void vqDC::PopClipRect()
{
    if (m_clipStack.empty())
        return;
    m_clipStack.pop_back();
    if (!m_dc)
        return;
    m_dc->DestroyClippingRegion();
    for (const wxRect& rect : m_clipStack)
        m_dc->SetClippingRegion(rect);
}

// ---------------------------------------------------------------------------
// Device primitives

int vqDC::PenWidth() const
{
    if (!m_dc)
        return 0;
    const wxPen& pen = m_dc->GetPen();
    return pen.IsOk() ? pen.GetWidth() : 0;
}

bool vqDC::IsBrushTransparent() const
{
    if (!m_dc)
        return false;
    const wxBrush& brush = m_dc->GetBrush();
    return brush.IsOk() && brush.IsTransparent();
}

void vqDC::DrawDeviceLine(const wxPoint& a, const wxPoint& b)
{
    if (!m_dc)
        return;
    if (m_drawing)
        m_dc->DrawLine(a, b);
    m_recorder.AddSegment(a.x, a.y, b.x, b.y, PenWidth());
}

void vqDC::DrawRectangle(const wxRect& rect, bool record)
{
    if (!m_dc)
        return;
    wxRect r = rect;
    if (r.width < 0) {
        r.x += r.width;
        r.width = -r.width;
    }
    if (r.height < 0) {
        r.y += r.height;
        r.height = -r.height;
    }
    if (m_drawing)
        m_dc->DrawRectangle(r);
    if (record && !IsBrushTransparent())
        m_recorder.AddSolidRect(r);
}

void vqDC::DrawDeviceCircle(const wxPoint& centre, int radius)
{
    if (!m_dc)
        return;
    if (m_drawing)
        m_dc->DrawEllipse(centre.x - radius, centre.y - radius, 2 * radius, 2 * radius);
    if (IsBrushTransparent())
        m_recorder.AddCircle(centre.x, centre.y, radius, PenWidth());
    else
        m_recorder.AddSolidCircle(centre.x, centre.y, radius, PenWidth());
}

void vqDC::DrawDeviceEllipse(const wxPoint& position, const wxSize& size)
{
    if (CanDraw())
        m_dc->DrawEllipse(position, size);
}

void vqDC::DrawDeviceArc(int x1, int y1, int x2, int y2, int xc, int yc)
{
    if (!m_dc)
        return;
    const bool outline = IsBrushTransparent();
    if (m_drawing) {
        if (outline && m_clipToVisible)
            StrokeArcInClipRect(x1, y1, x2, y2, xc, yc);
        else
            m_dc->DrawArc(x1, y1, x2, y2, xc, yc);
    }
    if (outline)
        m_recorder.AddArc(x1, y1, x2, y2, xc, yc, PenWidth());
}

void vqDC::StrokeArcInClipRect(int x1, int y1, int x2, int y2, int xc, int yc)
{
    const wxRect clip = GetClipRect();
    // The toolkit's arc: the radius of the start, counter-clockwise on the
    // screen to the direction of the end; equal ends make a whole circle.
    const double dx = static_cast<double>(x1) - xc, dy = static_cast<double>(y1) - yc;
    const double r = std::hypot(dx, dy);
    // An arc that keeps near the window is stroked whole: only the long arcs
    // of large circles cost the toolkit much beyond what shows.
    const int reach = std::min(DeviceRound(std::ceil(r)), 1 << 28);
    const wxRect bounds = x1 == x2 && y1 == y2
                              ? SquareAroundPoint(xc, yc, reach, 1)
                              : ArcBoundingRectGrown(wxPoint(x1, y1), wxPoint(x2, y2), wxPoint(xc, yc), 1);
    if (RectContainsRect(clip, bounds)) {
        m_dc->DrawArc(x1, y1, x2, y2, xc, yc);
        return;
    }
    if (!clip.Intersects(bounds))
        return;
    const double from = std::atan2(-dy, dx);
    double sweep = 2 * std::numbers::pi;
    if (x1 != x2 || y1 != y2) {
        sweep = std::atan2(static_cast<double>(yc) - y2, static_cast<double>(x2) - xc) - from;
        while (sweep <= 0)
            sweep += 2 * std::numbers::pi;
    }
    const std::vector<ArcPart> parts = ArcPartsInRect(clip, xc, yc, r, from, sweep);
    if (parts.size() == 1 && parts.front().sweep >= sweep) {
        m_dc->DrawArc(x1, y1, x2, y2, xc, yc);
        return;
    }
    const auto at = [&](double angle) {
        return wxPoint(DeviceRound(xc + r * std::cos(angle)), DeviceRound(yc - r * std::sin(angle)));
    };
    for (const ArcPart& part : parts) {
        const wxPoint a = at(part.from), b = at(part.from + part.sweep);
        // Ends that round together would make the toolkit draw a circle.
        if (a != b)
            m_dc->DrawArc(a, b, wxPoint(xc, yc));
    }
}

void vqDC::DrawDeviceEllipticArc(const wxPoint& position, const wxSize& size, double startAngle,
                                 double endAngle, bool record)
{
    if (!m_dc)
        return;
    if (m_drawing)
        m_dc->DrawEllipticArc(position, size, startAngle, endAngle);
    if (!record || !IsBrushTransparent())
        return;
    // The end points lie on the circle of radius w/2 about the box's centre;
    // screen rows grow downwards, hence the minus on the sine.
    const double cx = position.x + size.x / 2.0, cy = position.y + size.y / 2.0;
    const double r = size.x / 2.0;
    auto pointAt = [&](double degrees) {
        const double t = degrees * std::numbers::pi / 180.0;
        return wxPoint(DeviceRound(cx + r * std::cos(t)), DeviceRound(cy - r * std::sin(t)));
    };
    const wxPoint start = pointAt(startAngle), end = pointAt(endAngle);
    m_recorder.AddEllipticalArc(position.x, position.y, size.x, size.y, start.x, start.y, end.x, end.y,
                                startAngle, endAngle, PenWidth());
}

void vqDC::DrawDeviceLines(int n, const wxPoint points[], int dx, int dy)
{
    if (!m_dc)
        return;
    if (m_drawing && n > 1)
        m_dc->DrawLines(n, points, dx, dy);
    m_recorder.AddPolyLine(n, points, dx, dy, PenWidth());
}

void vqDC::DrawDevicePolygon(int n, const wxPoint points[], int dx, int dy, bool filled,
                             wxPolygonFillMode fillRule)
{
    if (!m_dc)
        return;
    if (m_drawing && n > 0)
        m_dc->DrawPolygon(n, points, dx, dy, fillRule);
    if (filled)
        m_recorder.AddSolidPolygon(n, points, dx, dy, PenWidth());
    else
        m_recorder.AddPolygon(n, points, dx, dy, PenWidth());
}

wxSize vqDC::GetTextExtent(const wxString& text) const
{
    return m_dc ? Extents().Get(*m_dc, text) : wxSize(0, 0);
}

wxGraphicsContext* vqDC::DirectTextContext(const wxString& text) const
{
    // Where the device context would hand the text to its graphics context
    // as it stands: one line on a transparent background, copied.
    wxGraphicsContext* gc = m_dc->GetGraphicsContext();
    if (!gc || text.empty() || m_dc->GetBackgroundMode() != wxBRUSHSTYLE_TRANSPARENT ||
        m_dc->GetLogicalFunction() != wxCOPY || text.find(L'\n') != wxString::npos)
        return nullptr;
    return gc;
}

void vqDC::DrawDeviceText(const wxString& text, int x, int y)
{
    if (!m_dc)
        return;
    const bool recording = m_recorder.IsRecording();
    if (m_drawing) {
        if (wxGraphicsContext* gc = DirectTextContext(text)) {
            // As the device context draws it, but its extent comes from the
            // cache rather than a second layout of the text, and the text
            // laid out once is kept for the next draw.
            const wxSize size = GetTextExtent(text);
            if (!TextLayoutCache::Draw(*gc, m_dc->GetFont(), m_dc->GetTextForeground(), text, x, y))
                gc->DrawText(text, x, y);
            m_dc->CalcBoundingBox(x, y);
            m_dc->CalcBoundingBox(x + size.x, y + size.y);
            if (recording)
                m_recorder.AddSolidRect(wxRect(wxPoint(x, y), size));
            return;
        }
        m_dc->DrawText(text, x, y);
    }
    if (recording)
        m_recorder.AddSolidRect(wxRect(wxPoint(x, y), GetTextExtent(text)));
}
