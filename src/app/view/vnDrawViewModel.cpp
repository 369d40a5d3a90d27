// How the drawing view follows changes that reach it from the model (a
// transformed geometry, changed variables, drags, font defaults), and the
// entry points other parts of the program call on it.

#include "view/vnDrawView.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include <wx/event.h>

#include "view/vnViewFrame.h"
#include "doc/items/vnAttachedItem.h"
#include "doc/items/vnAttachedItemBehavior.h"
#include "doc/items/vnCurveApproximation.h"
#include "doc/items/vnIncidence.h"
#include "doc/items/vnItemVisitor.h"
#include "doc/items/vnLine.h"
#include "doc/items/vnLocus.h"
#include "doc/items/vnNgon.h"
#include "doc/items/vnText.h"
#include "doc/vnDoc.h"
#include "doc/vnVariableContainer.h"
#include "draw/RealRect.h"
#include "draw/vnZoom.h"
#include "geom/Units.h"
#include "view/PageMapping.h"
#include "view/images/vnItemImage.h"
#include "view/vnCanvas.h"

// After the engine transformed the whole model: attachments keep their page
// size, and the axes, which the engine leaves alone, go with the figure.
class vnDrawView::ModelTransformedVisitor : public vnItemVisitor
{
public:
    ModelTransformedVisitor(const SCReal& factor, const transform& transformation)
        : m_factor(factor), m_transformation(transformation)
    {
    }

    void VisitItem(vnItem& item, const vnItemRef&) override
    {
        if (const auto* attached = dynamic_cast<vnAttachedItem*>(&item))
            if (const auto behavior = attached->GetBehavior())
                behavior->Scale(m_factor);
        if (dynamic_cast<vnLineAxis*>(&item))
            if (const SCGObject object = item.GetSCGObject())
                object->transform_numeric(m_transformation);
    }

private:
    SCReal m_factor;
    transform m_transformation;
};

namespace {

// Envelopes whose display asks for it are hidden while a drag lasts.
// Once the drag ends their buffers are dropped, so that they are drawn anew.
class HideEnvelopeOnDragVisitor : public vnItemVisitor
{
public:
    HideEnvelopeOnDragVisitor(bool dragging, vnCanvas* canvas) : m_dragging(dragging), m_canvas(canvas) {}

    void VisitEnvelope(vnEnvelope& item, const vnItemRef& self) override
    {
        const vnDisplayProperties* display = item.GetDisplayProperties();
        if (!display || !display->GetHideDuringDrag(item.GetDisplayKind()))
            return;
        item.SetActive(!m_dragging);
        if (!m_dragging && m_canvas)
            m_canvas->RemoveEnvelopeBuffer(self);
    }

private:
    bool m_dragging;
    vnCanvas* m_canvas;
};

class UpdateTextFontVisitor : public vnItemVisitor
{
public:
    UpdateTextFontVisitor(const wxFont& font, const wxColour& colour) : m_font(font), m_colour(colour) {}

    void VisitText(vnText& item, const vnItemRef&) override { item.ApplyTextStyle(m_font, m_colour); }

private:
    const wxFont& m_font;
    const wxColour& m_colour;
};

// Curve approximations and N-gons follow a changed count.
class UpdatePolyLineCollectionVisitor : public vnItemVisitor
{
public:
    explicit UpdatePolyLineCollectionVisitor(vnDoc* doc) : m_doc(doc) {}

    void VisitCurveApproximation(vnCurveApproximation& item, const vnItemRef& self) override
    {
        item.Rebuild(m_doc, self);
    }
    void VisitNgon(vnNgon& item, const vnItemRef& self) override { item.Rebuild(m_doc, self); }

private:
    vnDoc* m_doc;
};

} // namespace

void vnDrawView::OnModelTransformed(wxCommandEvent& event)
{
    // The event owns its record.
    const auto* record = dynamic_cast<const vnModelTransform*>(event.GetClientObject());
    vnZoom* zoom = GetZoom();
    if (!record || !(record->scale.x > 0) || !zoom)
        return;
    SetGeometryScale(zoom->GetGeometryScale() / record->scale.x, false);
    // The transformed figure keeps its place on the page.
    const s_vector translation = zoom->ModelVectorToPage(s_vector(record->origin.x, record->origin.y));
    zoom->MoveModel(-translation);
    ModelTransformedVisitor visitor(record->scale, record->transformation);
    VisitItems(visitor, 1);
    UpdateScrollbars();
    if (m_canvas)
        m_canvas->Refresh(false);
}

void vnDrawView::OnVariableChanged(wxCommandEvent& event)
{
    if (vnViewFrame* frame = GetViewFrame())
        frame->OnVariablesChanged(event);
    // Every envelope is drawn anew.
    if (m_canvas)
        m_canvas->ClearEnvelopeBuffers();
    if (vnDoc* doc = GetDoc()) {
        UpdatePolyLineCollectionVisitor visitor(doc);
        VisitItems(visitor, 1);
    }
}

void vnDrawView::SetGeometryScale(double scale, bool notify)
{
    vnZoom* zoom = GetZoom();
    vnDoc* doc = GetDoc();
    if (!zoom || !doc)
        return;
    zoom->SetGeometryScale(scale);
    if (!notify)
        return;
    doc->Modify(true);
    UpdateScrollbars();
    if (m_canvas)
        m_canvas->Refresh(false);
}

void vnDrawView::ScaleGeometryToPixelRect(const wxRect& pixels)
{
    const vnZoom* zoom = GetZoom();
    if (!zoom)
        return;
    const s_point a = zoom->FromPixelBase(pixels.GetTopLeft());
    const s_point b = zoom->FromPixelBase(wxPoint(pixels.x + pixels.width - 1, pixels.y + pixels.height - 1));
    ScaleGeometryToRect(RealRect(wxRealPoint(a.x.x, a.y.x), wxRealPoint(b.x.x, b.y.x)));
    UpdateScrollbars();
    if (m_canvas)
        m_canvas->Refresh(false);
}

// The incidences a new object on the line would make with the selected
// items, drawn and never added to the document.
class vnDrawView::DrawIncidenceToSelectedVisitor : public vnItemVisitor
{
public:
    DrawIncidenceToSelectedVisitor(vnDoc* doc, vqDC& dc, vnZoom* zoom, vnItemImage* image,
                                   const vnItemRef& item, const s_line& line)
        : m_doc(doc), m_dc(dc), m_zoom(zoom), m_image(image), m_item(item), m_line(line)
    {
    }

    void VisitItem(vnItem& item, const vnItemRef& self) override
    {
        if (!item.IsSelected() || m_item.expired())
            return;
        const std::shared_ptr<vnTempIncidence> incidence = m_doc->CreateTempIncidence(m_item, self, m_line);
        if (incidence)
            m_image->Draw(&m_dc, m_zoom, vnItemRef(std::static_pointer_cast<vnItem>(incidence)));
    }

private:
    vnDoc* m_doc;
    vqDC& m_dc;
    vnZoom* m_zoom;
    vnItemImage* m_image;
    vnItemRef m_item;
    const s_line& m_line;
};

void vnDrawView::HideEnvelopesOnDrag(bool dragging)
{
    HideEnvelopeOnDragVisitor visitor(dragging, m_canvas.get());
    VisitItems(visitor, 1);
}

void vnDrawView::DrawIncidenceToSelected(vqDC& dc, const vnItemRef& item, const s_line& line)
{
    vnDoc* doc = GetDoc();
    vnZoom* zoom = GetZoom();
    vnItemImage* image = GetImage(kIncidenceImage);
    if (!doc || !zoom || !image || item.expired())
        return;
    DrawIncidenceToSelectedVisitor visitor(doc, dc, zoom, image, item, line);
    VisitItems(visitor, 1);
}

void vnDrawView::ApplyTextFontChange(vnDoc* doc, const wxFont&, const wxColour&, const wxFont& newFont,
                                     const wxColour& newColour)
{
    if (!doc)
        return;
    UpdateTextFontVisitor visitor(newFont, newColour);
    doc->VisitItems(visitor, 1);
}

void vnDrawView::AdjustPastedAttachments(double oldScale, double newScale,
                                         const std::vector<vnItemRef>& items)
{
    if (std::abs(newScale) < 1e-8)
        return;
    const SCReal ratio(oldScale / newScale);
    for (const vnItemRef& ref : items) {
        const vnItemPtr item = ref.lock();
        if (const auto* attached = dynamic_cast<const vnAttachedItem*>(item.get()))
            if (const auto behavior = attached->GetBehavior())
                behavior->Scale(ratio);
    }
}

bool vnDrawView::ExportVisibleDrawing(const wxString& path, int maxWidth, int maxHeight, int format,
                                      wxDataObjectComposite* data)
{
    const vnZoom* zoom = GetZoom();
    if (!zoom || !m_canvas || maxWidth <= 0 || maxHeight <= 0)
        return false;
    const wxRect client = m_canvas->GetClientRect();
    const RealRect page = PageRectOfPixels(*zoom, client);
    const double perUnit = UnzoomedPixelsPerPageUnit(*zoom);
    if (!(page.width > 0) || !(page.height > 0) || !(perUnit > 0))
        return false;
    // The largest resolution at which the region fits the size.
    const double resolution = std::min(maxWidth * kMillimetresPerInch / (page.width * perUnit),
                                       maxHeight * kMillimetresPerInch / (page.height * perUnit));
    return ExportBitmap(path, resolution, format, data, client);
}
