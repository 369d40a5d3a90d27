// The drawing view's state as a document stores it: writing it, reading it
// back and applying the values read; the axes and grid commands.

#include <cmath>
#include <limits>

#include <wx/event.h>
#include <wx/intl.h>
#include <wx/log.h>

#include "doc/vnDoc.h"
#include "doc/vnDocEquivalence.h"
#include "doc/vnDocUndo.h"
#include "draw/vnZoom.h"
#include "view/vnCanvas.h"
#include "view/vnDrawView.h"
#include "view/vnDrawViewXmlParser.h"
#include "wxext/wxXmlOutputStream.h"

namespace {

// The limits the zoom and scale commands keep: a geometry scale in model
// units per millimetre, and a display zoom that keeps the paper's pixel
// width within these bounds.
constexpr double kSmallestGeometryScale = 2e-6;
constexpr double kLargestGeometryScale = 6658458.0;
constexpr double kNarrowestPaperPixels = 2;
constexpr double kWidestPaperPixels = 58000;
constexpr int kAxesKind = 11;
constexpr int kGridKind = 9;

} // namespace

// The parser counts bytes in an unsigned, so a longer text is refused here, before the cast below
// could cut its length short. The values read come back to this view through the FromState setters
// that follow.
bool vnDrawView::ReadViewState(const char* bytes, size_t length)
{
    if (!bytes || length > std::numeric_limits<unsigned>::max())
        return false;
    vnDrawViewXmlParser parser(this);
    return parser.ParseBuffer(bytes, static_cast<unsigned>(length));
}

// Every call makes a fresh parser. Its ParseFile ends in the same ParseBuffer that ReadViewState
// uses, so files and memory texts go through the same handlers.
bool vnDrawView::ReadViewStateFile(const wxString& path)
{
    vnDrawViewXmlParser parser(this);
    return parser.ParseFile(path.ToStdWstring());
}

// An origin with an infinite or NaN coordinate is dropped whole, and the zoom keeps the one it
// has.
void vnDrawView::SetOriginFromState(const s_point& page)
{
    vnZoom* zoom = GetZoom();
    if (!zoom || !std::isfinite(page.x.x) || !std::isfinite(page.y.x))
        return;
    zoom->SetGeometryOrigin(page);
}

void vnDrawView::SetGeometryScaleFromState(double scale)
{
    vnZoom* zoom = GetZoom();
    if (!zoom)
        return;
    // The test is written as "not inside the range" so that NaN is refused too: its comparisons
    // are false, and a test for "below or above" would let it through. Both limits themselves are
    // accepted.
    if (!(scale >= kSmallestGeometryScale && scale <= kLargestGeometryScale)) {
        wxLogWarning("The view state's geometry scale %g is out of range; it is ignored.", scale);
        return;
    }
    zoom->SetGeometryScale(scale);
}

// Scale and pan are applied together or not at all: one value that fails its check leaves both as
// they were.
void vnDrawView::SetDisplayFromState(double scale, const s_vector& pan)
{
    vnZoom* zoom = GetZoom();
    if (!zoom || !std::isfinite(scale) || scale <= 0 || !std::isfinite(pan.x.x) || !std::isfinite(pan.y.x))
        return;
    wxRect paper, printable;
    // Without page rectangles, or with a paper of no width, the pixel limits cannot be tested, and
    // the finite, positive scale is applied as it is.
    if (GetPageRects(paper, printable) && paper.width > 0) {
        // The paper's present pixel width is carried over to the new scale. A paper 800 pixels
        // wide at scale 2 would be 2000 wide at scale 5, which is accepted, and 80000 wide at
        // scale 200, which is refused.
        const double width = paper.width * scale / zoom->GetScale().x;
        if (!(width >= kNarrowestPaperPixels && width <= kWidestPaperPixels)) {
            wxLogWarning("The view state's zoom %g is out of range; it is ignored.", scale);
            return;
        }
    }
    // Restoring what the document stored changes nothing the user made.
    zoom->SetScaleAndPan(SCReal(scale), pan);
    SyncZoomSlider();
    if (m_canvas)
        m_canvas->Refresh(false);
}

// The element and attribute names must match those that DVXH_Geometry and DVXH_Display look up,
// since the reader passes over an attribute it does not find. A view without a zoom writes an
// empty "draw_view", and the answer is still true.
bool vnDrawView::WriteViewState(wxXmlOutputStream& out, bool withDisplay) const
{
    out.WriteCommentBanner("draw view", "*", 3);
    out.StartElement("draw_view");
    if (const vnZoom* zoom = GetZoom()) {
        const s_point origin = zoom->GetGeometryOrigin();
        out.StartElement("geometry");
        out.WriteAttribute("originx", origin.x.x);
        out.WriteAttribute("originy", origin.y.x);
        out.WriteAttribute("scale", zoom->GetGeometryScale());
        out.WriteAttribute("axes_visible", m_axesProperties.IsVisible(kAxesKind) ? 1L : 0L);
        out.WriteAttribute("grid_visible", m_gridProperties.IsVisible(kGridKind) ? 1L : 0L);
        out.EndElement();
        // When the display part is left out, reading the text back leaves zoom and pan as they are
        // then.
        if (withDisplay) {
            const s_vector pan = zoom->GetPan();
            out.StartElement("display");
            out.WriteAttribute("panx", pan.x.x);
            out.WriteAttribute("pany", pan.y.x);
            out.WriteAttribute("zoom", zoom->GetScale().x);
            out.EndElement();
        }
    }
    out.EndElement();
    return true;
}

void vnDrawView::OnViewAxes(wxCommandEvent&)
{
    ToggleVisibility(m_axesProperties, kAxesKind, _("Toggle Axes"));
}

void vnDrawView::OnUpdateViewAxes(wxUpdateUIEvent& event)
{
    event.Check(m_axesProperties.IsVisible(kAxesKind));
    event.Enable(!m_conflictLock);
}

void vnDrawView::OnViewGrid(wxCommandEvent&)
{
    ToggleVisibility(m_gridProperties, kGridKind, _("Toggle Grid"));
}

void vnDrawView::OnUpdateViewGrid(wxUpdateUIEvent& event)
{
    event.Check(m_gridProperties.IsVisible(kGridKind));
    event.Enable(!m_conflictLock);
}

// Shared by the axes and grid commands. The undo step is opened before the record changes and
// committed after the document is marked modified, so the switch belongs to one named step.
void vnDrawView::ToggleVisibility(vnDisplayProperties& record, int kind, const wxString& label)
{
    vnDoc* doc = GetDoc();
    if (!doc)
        return;
    vnDocUndo undo(doc, label);
    record.SetVisible(!record.IsVisible(kind));
    if (m_canvas)
        m_canvas->Refresh(false);
    doc->Modify(true);
    undo.Commit();
}

void vnDrawView::OnViewToggleGrid(wxCommandEvent&)
{
    vnDoc* doc = GetDoc();
    if (!doc)
        return;
    vnDocUndo undo(doc, _("Toggle Grid"));
    // Repeated use cycles: nothing, axes, axes and grid.
    const bool axes = m_axesProperties.IsVisible(kAxesKind);
    const bool grid = m_gridProperties.IsVisible(kGridKind);
    // From both shown the next state is neither, from neither it is axes alone, and from axes
    // alone it is both. Grid alone, which OnViewGrid can leave behind, also goes to both and so
    // joins the cycle.
    if (axes && grid) {
        m_axesProperties.SetVisible(false);
        m_gridProperties.SetVisible(false);
    } else if (axes || grid) {
        m_axesProperties.SetVisible(true);
        m_gridProperties.SetVisible(true);
    } else {
        m_axesProperties.SetVisible(true);
        m_gridProperties.SetVisible(false);
    }
    // SyncAxesItem reads the axes record, so it has to run after the new visibility is set.
    SyncAxesItem();
    if (m_canvas)
        m_canvas->Refresh(false);
    doc->Modify(true);
    undo.Commit();
}

// Compares the axes setting with the axis items without changing either. With no document there is
// nothing to bring in line, so the answer is true.
bool vnDrawView::AxesItemsInSync()
{
    vnDoc* doc = GetDoc();
    if (!doc)
        return true;
    vnItemRef horizontal, vertical;
    doc->GetAxes(horizontal, vertical);
    const bool visible = m_axesProperties.IsVisible(kAxesKind);
    for (const vnItemRef& ref : {horizontal, vertical}) {
        const vnItemPtr axis = ref.lock();
        // A missing axis item counts as hidden: that agrees with axes switched off and disagrees
        // with axes switched on. An item that exists must have exactly the visibility of the
        // setting.
        if (!axis ? visible : IsItemVisible(*axis) != visible)
            return false;
    }
    return true;
}

void vnDrawView::SyncAxesItem()
{
    vnDoc* doc = GetDoc();
    if (!doc)
        return;
    // Never committed: showing the axis items adds no undo entry.
    vnDocUndo undo(doc, _(" "));
    const bool visible = m_axesProperties.IsVisible(kAxesKind);
    // The items must exist before they can be shown, so they are made first. With the axes off
    // nothing is made, and only the hiding below runs.
    if (visible)
        doc->EnsureAxes();
    doc->HideAxes(!visible);
}
