/*
 * Keeps rendered envelopes for reuse and draws traced items at one value of a variable. The buffer
 * set maps weak item references to image buffers; SetBuffer fills it and hooks the shared item
 * handler onto the envelope, after which zoom changes, envelope changes or InvalidateUsing drop
 * entries again. The drawing visitor holds one value at a time: SetValue replaces it, and a visit
 * passes it to the item's image through DrawWithValue.
 */
#include "view/images/vnEnvelopeImage.h"

#include "doc/vnDoc.h"
#include "doc/vnDocItemLookup.h"
#include "draw/vnImageBuffer.h"
#include "draw/vqDC.h"
#include "view/images/vnLineCacheItemImage.h"

// ---- The image ----

std::shared_ptr<vnItemTarget> vnEnvelopeImage::CreateTarget(const vnItemRef& item, const wxRect&, int)
{
    if (!std::dynamic_pointer_cast<vnEnvelope>(item.lock()))
        return nullptr;
    return std::make_shared<vnEnvelopeItemTarget>(item);
}

// ---- The buffer set ----

vnEnvelopeBufferSet::vnEnvelopeBufferSet(vnZoom* zoom)
    : m_zoomHandler(std::make_shared<ZoomHandler>(this)),
      m_itemHandler(std::make_shared<EnvelopeItemHandler>(this)), m_zoom(zoom)
{
    if (m_zoom)
        m_zoom->AddHandler(m_zoomHandler);
}

vnEnvelopeBufferSet::~vnEnvelopeBufferSet()
{
    m_buffers.clear();
    m_itemHandler.reset();
    m_zoomHandler.reset();
}

std::shared_ptr<vnImageBuffer> vnEnvelopeBufferSet::GetBuffer(const vnItemRef& item) const
{
    // The map orders its keys by ownership, so a reference whose item has expired still finds its
    // own entry.
    const auto found = m_buffers.find(item);
    return found != m_buffers.end() ? found->second : nullptr;
}

void vnEnvelopeBufferSet::SetBuffer(const vnItemRef& item, std::shared_ptr<vnImageBuffer> buffer)
{
    // OnEnvelopeChanged can drop this buffer later only if the envelope knows the listener; an
    // expired or different item is stored without one.
    if (const auto envelope = std::dynamic_pointer_cast<vnEnvelope>(item.lock()))
        envelope->AddListener(m_itemHandler);
    // emplace leaves an existing entry untouched, so without this erase the old buffer would stay
    // and the new one be lost.
    m_buffers.erase(item);
    m_buffers.emplace(item, std::move(buffer));
}

void vnEnvelopeBufferSet::RemoveBuffer(const vnItemRef& item)
{
    m_buffers.erase(item);
}

void vnEnvelopeBufferSet::Clear()
{
    m_buffers.clear();
}

bool vnEnvelopeBufferSet::InvalidateUsing(const vnItemRef& item)
{
    bool dropped = false;
    for (auto it = m_buffers.begin(); it != m_buffers.end();) {
        // A key whose envelope has expired locks to null, so its entry is passed over and stays in
        // the map.
        const auto envelope = std::dynamic_pointer_cast<vnEnvelope>(it->first.lock());
        if (envelope && envelope->TracesItem(item)) {
            // erase returns the following entry, which is why only the other branch advances;
            // advancing in both would skip entries.
            it = m_buffers.erase(it);
            dropped = true;
        } else {
            ++it;
        }
    }
    return dropped;
}

void vnEnvelopeBufferSet::ZoomHandler::OnZoomChanged(unsigned bits)
{
    if (bits & (vnZoom::ZoomScaled | vnZoom::ZoomGeometryScaled))
        m_set->Clear();
}

void vnEnvelopeBufferSet::EnvelopeItemHandler::OnEnvelopeChanged(const vnItemRef& envelope)
{
    m_set->RemoveBuffer(envelope);
}

// ---- Drawing at one value ----

vnDrawView::DrawEnvelopeVisitor::DrawEnvelopeVisitor(vnDrawView* view, vqDC* dc, bool record,
                                                     const SymScalar& variable, const SCReal& value)
    : ImageVisitor(view), m_variable(variable), m_value(value), m_record(record), m_dc(dc),
      m_zoom(view ? view->GetZoom() : nullptr)
{
    // Without a view or a document the lookup stays null, and the visits then return without
    // drawing.
    if (view)
        if (vnDoc* doc = view->GetDoc())
            m_lookup = doc->CreateItemLookup();
}

void vnDrawView::DrawEnvelopeVisitor::VisitImage(const vnItemRef& ref, vnItemImage* image)
{
    const vnItemPtr item = ref.lock();
    if (!m_view || !m_lookup || !m_zoom || !image || !item || !m_dc)
        return;
    if (!item->IsShown(*m_lookup, true))
        return;
    // Nested in the envelope's own recording: the shapes stay with it.
    if (m_record)
        m_dc->BeginRecording(0);
    image->DrawWithValue(m_dc, m_zoom, ref, m_lookup.get(), m_variable, m_value);
    if (m_record)
        m_dc->EndRecording();
}

void vnDrawView::DrawEnvelopeVisitor::VisitFunctionItem(vnLineCacheItem& item, const vnItemRef& self)
{
    if (!m_view || !m_lookup)
        return;
    // The four curve types share this one image. If it is absent or of another class the pointer
    // is null, which skips the cache rebuild and makes VisitImage return.
    auto* image = dynamic_cast<vnFunctionImage*>(m_view->GetImage(kFunctionImage));
    if (!item.IsCacheValid() && image && m_zoom && m_dc)
        image->UpdateLineCache(m_dc, m_zoom, self, SCReal(0), SCReal(0));
    if (item.IsShown(*m_lookup, true))
        VisitImage(self, image);
}

void vnDrawView::DrawEnvelopeVisitor::VisitCartesianFunction(vnCartesianFunction& item, const vnItemRef& self)
{
    VisitFunctionItem(item, self);
}

void vnDrawView::DrawEnvelopeVisitor::VisitParametricCurve(vnParametricCurve& item, const vnItemRef& self)
{
    VisitFunctionItem(item, self);
}

void vnDrawView::DrawEnvelopeVisitor::VisitPolarFunction(vnPolarFunction& item, const vnItemRef& self)
{
    VisitFunctionItem(item, self);
}

void vnDrawView::DrawEnvelopeVisitor::VisitLocus(vnLocus& item, const vnItemRef& self)
{
    VisitFunctionItem(item, self);
}
