#pragma once
// Envelopes: the image of an envelope item (which draws nothing itself: the
// draw visitor renders envelopes, see EnvelopeDrawing.cpp), the canvas's
// store of rendered envelopes with the listeners that drop them, and the
// visitor that draws the traced items at one value of the traced variable.
//
// A stored rendering stays valid while the view pans within the region it
// covers; a change of the zoom factor or the geometry scale drops every one,
// a change of an envelope (or of an item it traces) drops that envelope's.

#include <map>
#include <memory>

#include "doc/items/vnLocus.h"
#include "draw/vnZoom.h"
#include "expr/core/SymScalar.h"
#include "view/images/ImageVisitors.h"
#include "view/images/vnItemImage.h"

class vnImageBuffer;

class vnEnvelopeImage : public vnItemImage
{
public:
    using vnItemImage::vnItemImage;
    void Draw(vqDC*, vnZoom*, const vnItemRef&) override {}
    // A target whose edit opens the envelope dialog.
    std::shared_ptr<vnItemTarget> CreateTarget(const vnItemRef& item, const wxRect& box, int part) override;
};

class vnEnvelopeBufferSet
{
public:
    class ZoomHandler;
    class EnvelopeItemHandler;

    // Listens to the zoom when one is given.
    explicit vnEnvelopeBufferSet(vnZoom* zoom);
    ~vnEnvelopeBufferSet();
    vnEnvelopeBufferSet(const vnEnvelopeBufferSet&) = delete;
    vnEnvelopeBufferSet& operator=(const vnEnvelopeBufferSet&) = delete;

    // The item's buffer, or none.
    std::shared_ptr<vnImageBuffer> GetBuffer(const vnItemRef& item) const;
    // Replaces the item's buffer; a live envelope is listened to from now on.
    void SetBuffer(const vnItemRef& item, std::shared_ptr<vnImageBuffer> buffer);
    void RemoveBuffer(const vnItemRef& item);
    void Clear();
    // Drops the buffers of the envelopes that trace the item; true when one
    // was dropped.
    bool InvalidateUsing(const vnItemRef& item);
    std::size_t GetCount() const { return m_buffers.size(); }

    // How often an envelope was rendered into a new buffer of this set.
    int GetRenderCount() const { return m_renders; }
    void NoteRendered() { ++m_renders; }

private:
    std::shared_ptr<ZoomHandler> m_zoomHandler;
    std::shared_ptr<EnvelopeItemHandler> m_itemHandler;
    std::map<vnItemRef, std::shared_ptr<vnImageBuffer>, std::owner_less<vnItemRef>> m_buffers;
    vnZoom* m_zoom;
    int m_renders = 0;
};

// Drops every buffer when the zoom factor or the geometry scale changes; a
// pan keeps them.
class vnEnvelopeBufferSet::ZoomHandler : public vnZoom::Handler
{
public:
    explicit ZoomHandler(vnEnvelopeBufferSet* set) : m_set(set) {}
    ~ZoomHandler() = default;
    void OnZoomChanged(unsigned bits) override;

private:
    vnEnvelopeBufferSet* m_set;
};

// Drops the buffer of an envelope that reports a change.
class vnEnvelopeBufferSet::EnvelopeItemHandler : public vnEnvelopeItemListener
{
public:
    explicit EnvelopeItemHandler(vnEnvelopeBufferSet* set) : m_set(set) {}
    void OnEnvelopeChanged(const vnItemRef& envelope) override;

private:
    vnEnvelopeBufferSet* m_set;
};

// Draws each visited item as it stands with the variable at the value,
// through its image's trial-value drawing; hidden items take part too. With
// the record flag the shapes are recorded (the caller's recording scope
// decides where they go).
class vnDrawView::DrawEnvelopeVisitor : public vnDrawView::ImageVisitor
{
public:
    DrawEnvelopeVisitor(vnDrawView* view, vqDC* dc, bool record, const SymScalar& variable,
                        const SCReal& value);

    void SetValue(const SCReal& value) { m_value = value; }
    void VisitImage(const vnItemRef& item, vnItemImage* image) override;
    // Curves first rebuild a stale line cache, drawn or not.
    void VisitCartesianFunction(vnCartesianFunction& item, const vnItemRef& self) override;
    void VisitParametricCurve(vnParametricCurve& item, const vnItemRef& self) override;
    void VisitPolarFunction(vnPolarFunction& item, const vnItemRef& self) override;
    void VisitLocus(vnLocus& item, const vnItemRef& self) override;
    void VisitFunctionItem(vnLineCacheItem& item, const vnItemRef& self);

private:
    SymScalar m_variable;
    SCReal m_value;
    bool m_record;
    vqDC* m_dc;
    vnZoom* m_zoom;
    std::shared_ptr<vnItem::ItemLookup> m_lookup;
};
