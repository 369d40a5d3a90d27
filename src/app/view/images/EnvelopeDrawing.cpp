// The draw visitor's envelopes: every traced item is drawn once for each value
// of the envelope's variable, faintly, and on the canvas the drawing goes
// into an off-screen buffer that later passes only blit at the place the pan
// moved it to, with the recorded pick shapes moved along.
//
// A buffer is twice as wide and high as the canvas at most: it covers the
// visible rectangle grown by half its size on each side, cut to what the
// envelope draws. Its shapes go wherever the bitmap is shown: they are moved
// by the difference between the bitmap's new and last device position,
// which they carry.

#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include <wx/utils.h>

#include "doc/vnDoc.h"
#include "draw/vnImageBuffer.h"
#include "draw/vnZoom.h"
#include "draw/vqDC.h"
#include "engine/GeometryEngine.h"
#include "engine/VariableValueArray.h"
#include "engine/graph/gobject.h"
#include "view/images/ImageVisitors.h"
#include "view/images/vnEnvelopeImage.h"

namespace {

constexpr int kGhostOpacityPercent = 40;
constexpr int kSyntaxText = 15;

// The colour seen through the given opacity over white, opaque.
wxColour OverWhite(const wxColour& colour, int alpha)
{
    const auto mix = [alpha](int v) {
        return static_cast<int>(v * alpha / 255.0 + 255 * (1 - alpha / 255.0));
    };
    return wxColour(mix(colour.Red()), mix(colour.Green()), mix(colour.Blue()));
}

// Installs faint copies of the traced items' display records for one
// envelope drawing and puts every kept record back whole when it goes, on
// every path: the items' own records are never rewritten through setters.
class FaintTracedRecords
{
public:
    FaintTracedRecords(const vnEnvelope& envelope, int alpha)
    {
        for (const vnItemRef& ref : envelope.GetTracedItems()) {
            const vnItemPtr item = ref.lock();
            if (!item || IsKept(*item))
                continue;
            m_kept.emplace_back(item, item->displayProperties);
            const int kind = item->GetDisplayKind();
            vnDisplayProperties faint(item->displayProperties, kind);
            faint.SetFillColour(OverWhite(faint.GetFillColour(kind), alpha));
            faint.SetTextColour(OverWhite(faint.GetTextColour(kind), alpha));
            faint.SetLineColour(OverWhite(faint.GetLineColour(kind), alpha));
            faint.SetPointColour(OverWhite(faint.GetPointColour(kind), alpha));
            item->displayProperties = faint;
        }
    }
    ~FaintTracedRecords()
    {
        for (auto& [item, record] : m_kept)
            item->displayProperties = record;
    }
    FaintTracedRecords(const FaintTracedRecords&) = delete;
    FaintTracedRecords& operator=(const FaintTracedRecords&) = delete;

private:
    bool IsKept(const vnItem& item) const
    {
        for (const auto& [kept, record] : m_kept)
            if (kept.get() == &item)
                return true;
        return false;
    }

    std::vector<std::pair<vnItemPtr, vnDisplayProperties>> m_kept;
};

// Puts the zoom's visible region back when the drawing ends.
class ZoomRegionScope
{
public:
    ZoomRegionScope(vnZoom& zoom, const wxRect& pixels) : m_zoom(zoom), m_pixels(pixels) {}
    ~ZoomRegionScope() { m_zoom.SetRegionFromPixelRect(m_pixels); }
    ZoomRegionScope(const ZoomRegionScope&) = delete;
    ZoomRegionScope& operator=(const ZoomRegionScope&) = delete;

private:
    vnZoom& m_zoom;
    wxRect m_pixels;
};

// The document's variable of the envelope's name, as the engine's own
// instance, so that values set for the trace reach the figure; false when
// the document has no such variable.
bool BindVariable(vnDoc& doc, const SymScalar& variable, SymScalar& bound)
{
    GeometryEngine* engine = doc.GetGeometryEngine();
    if (!engine)
        return false;
    VariableValueArray values;
    doc.GetEngineVariables(values);
    const std::wstring name = variable.GetText(kSyntaxText);
    for (int i = 0; i < values.Count(); ++i) {
        if (values.NameAt(i).GetText() == name) {
            bound = variable;
            engine->GetVariableEngine().Consolidate(bound);
            return true;
        }
    }
    return false;
}

void AddPoint(std::vector<double>& out, const s_point& p)
{
    out.push_back(p.x.x);
    out.push_back(p.y.x);
}

void AddColour(std::vector<double>& out, const wxColour& c)
{
    out.push_back(c.IsOk() ? static_cast<double>(c.GetRGBA()) : -1.0);
}

// What the envelope's picture depends on: the size of a pixel in the model
// (the zoom and the geometry scale it was drawn at), its parameters and
// opacity, and the current values and colours of the items it traces (with
// their defining parts). A buffer drawn under another signature is stale.
std::vector<double> TraceSignature(const vnEnvelope& envelope, const vnZoom& zoom)
{
    std::vector<double> out;
    const s_vector pixel = zoom.GetPixelSize();
    out.insert(out.end(), {pixel.x.x, pixel.y.x});
    SymScalar variable;
    SCReal from, to, count;
    envelope.GetParameters(variable, from, to, count);
    out.push_back(static_cast<double>(std::hash<std::wstring>()(variable.GetText(kSyntaxText))));
    out.insert(out.end(),
               {from.x, to.x, count.x, static_cast<double>(from.kind), static_cast<double>(to.kind)});
    const int kind = envelope.GetDisplayKind();
    out.push_back(envelope.displayProperties.GetTransparency(kind));
    out.push_back(envelope.displayProperties.IsVisible(kind) ? 1 : 0);
    for (const vnItemRef& ref : envelope.GetTracedItems()) {
        const vnItemPtr item = ref.lock();
        if (!item) {
            out.push_back(-1);
            continue;
        }
        const int itemKind = item->GetDisplayKind();
        AddColour(out, item->displayProperties.GetLineColour(itemKind));
        AddColour(out, item->displayProperties.GetFillColour(itemKind));
        AddColour(out, item->displayProperties.GetPointColour(itemKind));
        out.push_back(item->displayProperties.GetLineWidth(itemKind));
        const gobject* object = item->GetSCGObject().Get();
        if (!object)
            continue;
        AddPoint(out, object->as_point());
        const s_line line = object->as_line();
        out.insert(out.end(), {line.n.x.x, line.n.y.x, line.c.x});
        const s_circle circle = object->as_circle();
        AddPoint(out, circle.centre);
        out.push_back(circle.radius.x);
        for (int i = 0; i < 3; ++i)
            if (const gobject* part = object->part(i))
                AddPoint(out, part->as_point());
    }
    return out;
}

bool SameSignature(const std::vector<double>& a, const std::vector<double>& b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (!(a[i] == b[i]) && !(a[i] != a[i] && b[i] != b[i]))
            return false;
    return true;
}

// The rectangle grown by half its width and height on each side.
wxRect Doubled(const wxRect& r)
{
    return wxRect(r.x - r.width / 2, r.y - r.height / 2, 2 * r.width, 2 * r.height);
}

} // namespace

void vnDrawView::DrawVisitor::VisitEnvelope(vnEnvelope& item, const vnItemRef& ref)
{
    if (!m_view || !m_lookup || !m_zoom || !m_dc)
        return;
    if (selectedOnly && !item.IsSelected())
        return;
    if (!item.IsShown(*m_lookup, showHidden) && !ghostHidden)
        return;
    vnItemImage* image = m_view->GetImage(kEnvelopeImage);
    const std::shared_ptr<vnEnvelopeBufferSet>& set = m_dc->GetEnvelopeBufferSet();
    if (!set) {
        if (m_mode == kDrawPass)
            m_view->HighlightItem(m_dc, ref, image);
        wxRect extent(0, 0, 0, 0);
        DrawEnvelope(&item, ref, extent, false, false);
        return;
    }
    const auto buffer = std::dynamic_pointer_cast<vnEnvelopeImageBuffer>(set->GetBuffer(ref));
    const s_region visible = m_zoom->GetRegion();
    if (buffer && buffer->GetRegion().Contains(visible.GetMinCorner()) &&
        buffer->GetRegion().Contains(visible.GetMaxCorner()) &&
        SameSignature(buffer->GetTraceSignature(), TraceSignature(item, *m_zoom))) {
        const wxPoint at = m_zoom->ToPixel(buffer->GetAnchor());
        buffer->MoveTo(at);
        if (m_mode == kRecordingPass) {
            m_view->GetPickSet().Remove(ref);
            m_view->GetPickSet().Add(ref, buffer->GetShapes());
        } else {
            m_view->HighlightItem(m_dc, ref, image);
        }
        buffer->Blit(*m_dc, at.x, at.y, wxAND);
        return;
    }
    wxRect extent(0, 0, 0, 0);
    DrawEnvelope(&item, ref, extent, true, true);
    DrawEnvelope(&item, ref, extent, false, true);
}

void vnDrawView::DrawVisitor::DrawEnvelope(vnEnvelope* item, const vnItemRef& ref, wxRect& extent,
                                           bool measureOnly, bool buffered)
{
    vnDoc* doc = m_view ? m_view->GetDoc() : nullptr;
    if (!doc || !item || !m_zoom || !m_dc)
        return;
    SymScalar variable;
    SCReal from, to, count;
    item->GetParameters(variable, from, to, count);
    SymScalar bound;
    if (!BindVariable(*doc, variable, bound))
        return;

    // Taken before the faint records go in: reuse compares it with the items
    // as they stand.
    std::vector<double> signature = TraceSignature(*item, *m_zoom);
    const int kind = item->GetDisplayKind();
    int transparency = item->displayProperties.GetTransparency(kind);
    if (ghostHidden && !item->displayProperties.IsVisible(kind))
        transparency = 100 - (100 - transparency) * kGhostOpacityPercent / 100;
    const FaintTracedRecords faint(*item, TransparencyToAlpha(transparency));

    const wxRect visible = m_zoom->ToPixelRect(m_zoom->GetRegion());
    const ZoomRegionScope keepRegion(*m_zoom, visible);
    const wxRect doubled = Doubled(visible);
    const bool record = m_mode == kRecordingPass;

    std::shared_ptr<vnEnvelopeImageBuffer> buffer;
    std::optional<wxBusyCursor> busy;
    vqDC* surface = m_dc;
    wxRect target = extent;
    if (buffered) {
        buffer = std::make_shared<vnEnvelopeImageBuffer>();
        m_zoom->SetRegionFromPixelRect(doubled);
        if (measureOnly) {
            surface = &buffer->BeginTrace(wxSize(1, 1));
            surface->SetDrawing(false);
        } else {
            target.Intersect(doubled);
            if (target.width <= 0 || target.height <= 0)
                return;
            busy.emplace();
            surface = &buffer->BeginTrace(target.GetSize());
            surface->SetDeviceOrigin(-target.x, -target.y);
        }
        surface->SetVisibleRect(doubled);
        surface->SetClipToVisible(true);
    }
    if (!surface->GetDC())
        return;

    // The shapes go into the buffer, or (in the recording pass) straight
    // into the pick set.
    const bool recordShapes = buffered || record;
    if (recordShapes)
        surface->BeginRecording(0);
    DrawEnvelopeVisitor visitor(m_view, surface, recordShapes, bound, SCReal(0));
    for (const SCReal& value : item->GetTraceValues()) {
        visitor.SetValue(value);
        for (const vnItemRef& traced : item->GetTracedItems())
            if (const vnItemPtr tracedItem = traced.lock())
                tracedItem->Accept(visitor, traced);
    }
    if (recordShapes)
        surface->EndRecording();

    if (!buffered) {
        if (record) {
            m_view->GetPickSet().Remove(ref);
            m_view->GetPickSet().Add(ref, surface->GetRecorder());
        }
        return;
    }
    if (measureOnly) {
        extent = surface->GetRecorder().GetBounds();
        return;
    }
    buffer->SetShapes(surface->GetRecorder());
    surface->SetDeviceOrigin(0, 0);
    buffer->Finish();
    if (record) {
        m_view->GetPickSet().Remove(ref);
        m_view->GetPickSet().Add(ref, buffer->GetShapes());
    }
    buffer->Blit(*m_dc, target.x, target.y, wxAND);
    buffer->SetDeviceRect(target);
    buffer->SetAnchor(m_zoom->FromPixel(target.GetTopLeft()));
    buffer->SetRegion(m_zoom->FromPixelRect(doubled));
    buffer->SetTraceSignature(std::move(signature));
    if (const std::shared_ptr<vnEnvelopeBufferSet>& set = m_dc->GetEnvelopeBufferSet()) {
        set->SetBuffer(ref, buffer);
        set->NoteRendered();
    }
}
