#include "view/modes/TransformModes.h"

#include <wx/event.h>
#include <wx/gdicmn.h>
#include <wx/intl.h>

#include "doc/items/vnLine.h"
#include "doc/items/vnPoint.h"
#include "doc/items/vnTransform.h"
#include "doc/vnDoc.h"
#include "doc/vnDocUndo.h"
#include "draw/vnZoom.h"
#include "engine/graph/gpoint.h"
#include "view/generators/TransformGenerators.h"
#include "view/images/vnItemImage.h"
#include "view/modes/DrawLineInfiniteMode.h"
#include "view/modes/DrawLineMode.h"
#include "view/modes/DrawPointMode.h"
#include "view/vnCanvas.h"

namespace {

template <class Kind> bool IsItemOf(const vnItemRef& item)
{
    return static_cast<bool>(std::dynamic_pointer_cast<Kind>(item.lock()));
}

} // namespace

// ---- The base ----

vnDrawView::TransformMode::TransformMode(vnDrawView* view) : m_view(view)
{
    if (vnDoc* doc = GetDoc())
        doc->GetSelectedItems(m_items);
}

vnDrawView::TransformMode::~TransformMode()
{
    // A tool left with nothing made stores no entry.
    if (m_undo && m_made)
        m_undo->Commit();
    m_undo.reset();
}

void vnDrawView::TransformMode::BeginStep(const wxString& label)
{
    if (vnDoc* doc = GetDoc())
        m_undo = std::make_shared<vnDocUndo>(doc, label);
}

vnDoc* vnDrawView::TransformMode::GetDoc() const
{
    return m_view ? m_view->GetDoc() : nullptr;
}

void vnDrawView::TransformMode::OnUndo(wxCommandEvent&)
{
    if (!GetDoc())
        return;
    if (m_undo)
        m_undo->Rollback();
    m_view->PopMode();
    m_view->OnUpdate(nullptr);
}

void vnDrawView::TransformMode::Cancel()
{
    vnDoc* doc = GetDoc();
    if (!doc)
        return;
    m_view->PopMode();
    doc->ClearSelection();
    m_view->OnUpdate(nullptr);
}

vnItemRef vnDrawView::TransformMode::PickDefiningItem(const wxMouseEvent& event)
{
    vnDoc* doc = GetDoc();
    if (!doc)
        return vnItemRef();
    const auto target = m_view->PickItemTarget(event.GetPosition(), kPickPixels, 0);
    if (!target || target->item.expired())
        return vnItemRef();
    const vnItemRef item = target->item;
    if (IsDefiningItem(item)) {
        target->SetSelected(true);
        doc->SelectionChanged();
        ApplyTransform(item);
        return item;
    }
    if (IsItemOf<vnTransform>(item)) {
        // An existing transformation of any kind is applied as it is.
        target->SetSelected(true);
        doc->SelectionChanged();
        {
            vnDocResolveConstraints batch(doc);
            doc->ApplyExistingTransform(item, m_items);
        }
        m_made = true;
        m_view->PopMode();
        m_view->ClearSelection();
        return item;
    }
    return vnItemRef();
}

s_point vnDrawView::TransformMode::HighlightCandidates(const wxMouseEvent& event, int mask)
{
    vnZoom* zoom = m_view ? m_view->GetZoom() : nullptr;
    if (!zoom || !GetDoc())
        return s_point();
    const s_point point = zoom->FromPixel(event.GetPosition());
    const s_region region = zoom->GetPickRegion(point, kCandidatePixels);
    const TargetList targets = m_view->PickClosestItemsTargets(event.GetPosition(), kCandidatePixels, 0);
    m_view->SelectPickedObjects(targets, region, mask);
    return point;
}

// ---- Reflection ----

vnDrawView::ReflectionMode::ReflectionMode(vnDrawView* view) : TransformMode(view)
{
    BeginStep(wxGetTranslation("Add Reflection"));
    m_innerMode = std::make_shared<DrawLineInfiniteMode>(view);
}

wxString vnDrawView::ReflectionMode::GetStatusText() const
{
    return wxGetTranslation("Choose the axis of reflection");
}

const wxCursor* vnDrawView::ReflectionMode::GetCursor() const
{
    return m_drawing ? wxCROSS_CURSOR : wxSTANDARD_CURSOR;
}

bool vnDrawView::ReflectionMode::IsDefiningItem(const vnItemRef& item) const
{
    return IsItemOf<vnLine>(item);
}

void vnDrawView::ReflectionMode::OnMouseEvent(wxMouseEvent& event)
{
    if (!GetDoc() || !m_view->GetZoom())
        return;
    // The mode may end itself below.
    const ModePtr keep = m_view->GetMode();
    if (m_drawing) {
        m_innerMode->OnMouseEvent(event);
        const vnItemRef line = m_innerMode->GetLastLine();
        if (!line.expired()) {
            NoteMade();
            ApplyTransform(line);
        }
        return;
    }
    HighlightCandidates(event, kReflectionCandidates);
    if (!event.LeftDown() || !PickDefiningItem(event).expired())
        return;
    m_drawing = true;
    m_innerMode->OnMouseEvent(event);
    if (m_view->GetCanvas() && GetCursor())
        m_view->GetCanvas()->SetCursor(*GetCursor());
}

void vnDrawView::ReflectionMode::ApplyTransform(const vnItemRef& line)
{
    if (line.expired() || !GetDoc())
        return;
    m_view->ClearSelection();
    ReflectionGenerator reflection(vnItemRefList(m_items), line);
    m_view->RunGenerator(reflection);
    if (!reflection.m_made.expired())
        NoteMade();
    m_view->PopMode();
    m_view->ClearSelection();
}

void vnDrawView::ReflectionMode::DrawOverlay(vqDC& dc, vnZoom* zoom)
{
    if (m_innerMode && GetDoc())
        m_innerMode->DrawOverlay(dc, zoom);
}

// ---- Rotation and dilation ----

vnDrawView::RotationMode::RotationMode(vnDrawView* view)
    : RotationMode(view, wxGetTranslation("Add Rotation"))
{
}

vnDrawView::RotationMode::RotationMode(vnDrawView* view, const wxString& label) : TransformMode(view)
{
    BeginStep(label);
    m_innerMode = std::make_shared<DrawPointMode>(view);
}

wxString vnDrawView::RotationMode::GetStatusText() const
{
    return wxGetTranslation("Choose the center of rotation");
}

const wxCursor* vnDrawView::RotationMode::GetCursor() const
{
    return wxCROSS_CURSOR;
}

bool vnDrawView::RotationMode::IsDefiningItem(const vnItemRef& item) const
{
    return IsItemOf<vnPoint>(item);
}

void vnDrawView::RotationMode::OnMouseEvent(wxMouseEvent& event)
{
    if (!GetDoc() || !m_view->GetZoom())
        return;
    const ModePtr keep = m_view->GetMode();
    HighlightCandidates(event, GetCandidateMask());
    if (!event.LeftUp()) {
        m_innerMode->OnMouseEvent(event);
        return;
    }
    if (!PickDefiningItem(event).expired())
        return;
    const int pointsBefore = m_innerMode->GetPointsMade();
    m_innerMode->OnMouseEvent(event);
    if (m_innerMode->GetPointsMade() != pointsBefore)
        NoteMade();
    ApplyTransform(m_innerMode->GetLastPoint());
}

void vnDrawView::RotationMode::ApplyTransform(const vnItemRef& centre)
{
    // A centre that is gone leaves the tool waiting.
    if (centre.expired() || !GetDoc())
        return;
    m_view->ClearSelection();
    const ModePtr keep = m_view->GetMode();
    m_view->PopMode();
    RunTransformGenerator(centre);
    m_view->ClearSelection();
}

void vnDrawView::RotationMode::RunTransformGenerator(const vnItemRef& centre)
{
    RotationGenerator rotation(vnItemRefList(m_items), centre);
    m_view->RunGenerator(rotation);
    if (!rotation.m_made.expired())
        NoteMade();
}

void vnDrawView::RotationMode::DrawOverlay(vqDC& dc, vnZoom* zoom)
{
    if (m_innerMode && GetDoc())
        m_innerMode->DrawOverlay(dc, zoom);
}

vnDrawView::DilationMode::DilationMode(vnDrawView* view)
    : RotationMode(view, wxGetTranslation("Add Dilation"))
{
}

wxString vnDrawView::DilationMode::GetStatusText() const
{
    return wxGetTranslation("Choose the center of dilation");
}

void vnDrawView::DilationMode::RunTransformGenerator(const vnItemRef& centre)
{
    DilationGenerator dilation(vnItemRefList(m_items), centre);
    m_view->RunGenerator(dilation);
    if (!dilation.m_made.expired())
        NoteMade();
}

// ---- Translation ----

vnDrawView::TranslationMode::TranslationMode(vnDrawView* view) : TransformMode(view)
{
    BeginStep(wxGetTranslation("Add Translation"));
    m_innerMode = std::make_shared<DrawVectorMode>(view);
}

wxString vnDrawView::TranslationMode::GetStatusText() const
{
    return wxGetTranslation("Choose the vector of translation");
}

const wxCursor* vnDrawView::TranslationMode::GetCursor() const
{
    return m_innerMode ? m_innerMode->GetCursor() : wxSTANDARD_CURSOR;
}

bool vnDrawView::TranslationMode::IsDefiningItem(const vnItemRef& item) const
{
    return IsItemOf<vnVector>(item);
}

void vnDrawView::TranslationMode::OnMouseEvent(wxMouseEvent& event)
{
    vnZoom* zoom = m_view ? m_view->GetZoom() : nullptr;
    if (!GetDoc() || !zoom)
        return;
    const ModePtr keep = m_view->GetMode();
    if (m_drawing) {
        const int pointsBefore = m_innerMode->GetPointsMade();
        m_innerMode->OnMouseEvent(event);
        if (m_innerMode->GetPointsMade() != pointsBefore)
            NoteMade();
        const vnItemRef made = m_innerMode->GetLastVector();
        if (made.expired())
            return;
        NoteMade();
        if (IsItemOf<vnVector>(made))
            ApplyTransform(made);
        else
            m_drawing = false;
        return;
    }
    const s_point at = HighlightCandidates(event, kTranslationCandidates);
    if (!event.LeftDown() || !PickDefiningItem(event).expired())
        return;
    m_drawing = true;
    m_innerMode->SetPreviewPoint(SCGObject(gobject_ptr(new gpoint(at))));
    m_innerMode->OnMouseEvent(event);
}

void vnDrawView::TranslationMode::ApplyTransform(const vnItemRef& vector)
{
    if (vector.expired() || !GetDoc())
        return;
    m_view->ClearSelection();
    TranslationGenerator translation(vnItemRefList(m_items), vector);
    m_view->RunGenerator(translation);
    if (!translation.m_made.expired())
        NoteMade();
    m_view->PopMode();
    m_view->ClearSelection();
}

void vnDrawView::TranslationMode::DrawOverlay(vqDC& dc, vnZoom* zoom)
{
    if (m_innerMode && GetDoc())
        m_innerMode->DrawOverlay(dc, zoom);
}
