// How the drawing view follows changes that reach it from the model (a
// transformed geometry, changed variables, drags, font defaults), and the
// entry points other parts of the program call on it.

#include "view/vnDrawView.h"

#include <cmath>
#include <memory>

#include <wx/event.h>

#include "app/vnFrame.h"
#include "doc/items/vnAttachedItem.h"
#include "doc/items/vnAttachedItemBehavior.h"
#include "doc/items/vnItemVisitor.h"
#include "doc/items/vnLine.h"
#include "doc/vnDoc.h"
#include "doc/vnVariableContainer.h"
#include "draw/vnCanvas.h"
#include "view/RealRect.h"
#include "view/vnZoom.h"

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

// The frame passes the event on to the variables pane. Redrawing what
// depends on variables is still to come.
void vnDrawView::OnVariableChanged(wxCommandEvent& event)
{
    if (vnFrame* frame = GetMainFrame())
        frame->OnVariablesChanged(event);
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

// Will hide envelopes that ask for it while a drag lasts, and have them
// drawn anew once it ends.
void vnDrawView::HideEnvelopesOnDrag(bool) {}

// Will draw the incidences a new object on the line would make with the
// selected items.
void vnDrawView::DrawIncidenceToSelected(vqDC&, const vnItemRef&, const s_line&) {}

// Will restyle the text items of the document with the new default font.
void vnDrawView::ApplyTextFontChange(vnDoc*, const wxFont&, const wxColour&, const wxFont&, const wxColour&)
{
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

// Will write the page rectangle the canvas shows at the largest resolution
// that fits the size limits.
bool vnDrawView::ExportVisibleDrawing(const wxString&, int, int, int, wxDataObjectComposite*)
{
    return false;
}
