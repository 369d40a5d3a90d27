#include <utility>

#include <wx/intl.h>

#include "doc/items/vnAngle.h"
#include "doc/items/vnAttachedItem.h"
#include "doc/items/vnAttachedItemBehavior.h"
#include "doc/vnDoc.h"
#include "doc/vnDocEquivalence.h"
#include "doc/vnDocSelection.h"
#include "doc/vnDocUndo.h"
#include "engine/GeometryEngine.h"
#include "engine/graph/gline.h"
#include "engine/graph/gobject.h"
#include "geom/transform.h"

// The document's side of a drag gesture: the engine moves the selected
// objects and resolves, then the items adjust their own offsets (model
// coordinates) and boxes (base coordinates). The caller keeps an outer step
// open across the gesture, so the steps here nest in it.

// Settles the quadrants that angle items chose while they were dragged.
class vnDoc::OnDragEndVisitor : public vnItemVisitor
{
public:
    explicit OnDragEndVisitor(vnDoc& doc) : m_doc(doc) {}

    void VisitAngleAnnotation(vnAngleAnnotation& item, const vnItemRef& self) override { Settle(item, self); }
    // A measure without a pending quadrant is measured again when one of its
    // lines turned over while the figure moved.
    void VisitAngleMeasure(vnAngleMeasure& item, const vnItemRef& self) override
    {
        vqAngleQuadrant pending;
        if (item.GetPendingQuadrant(pending))
            Settle(item, self);
        else if (m_doc.GetGeometryEngine() != nullptr && item.OrientationChanged())
            changed = true;
    }
    void VisitAngleConstraint(vnAngleConstraint& item, const vnItemRef& self) override
    {
        vqAngleQuadrant pending;
        if (!item.GetPendingQuadrant(pending))
            return;
        const bool applied = m_doc.ReapplyAngleConstraintQuadrant(self, QuadrantNumber(pending), false);
        item.ApplyPendingQuadrant(applied);
    }

    bool changed = false;

private:
    // An annotation or measure takes its pending quadrant unless another
    // angle item already shows that angle.
    void Settle(vnAngle& item, const vnItemRef& self)
    {
        vqAngleQuadrant pending;
        if (!item.GetPendingQuadrant(pending))
            return;
        const bool taken = m_doc.HasEquivalentAngle(self, QuadrantNumber(pending));
        item.ApplyPendingQuadrant(!taken);
        if (!taken)
            changed = true;
    }

    vnDoc& m_doc;
};

void vnDoc::DragSelection(const s_point& from, const s_point& to, const s_point& baseFrom,
                          const s_point& baseTo)
{
    vnDocUndo undo(this, _("Drag Selection"));
    // The axes stay where they are: they leave the selection for the move.
    StashAxesSelection(false);
    if (GeometryEngine* engine = m_items ? GetGeometryEngine() : nullptr) {
        const s_vector d = to - from;
        if (engine->DragSelection(d.x, d.y)) {
            m_figureDragged = true;
            ResolveAndUpdate();
        }
    }
    vnItemRefList selection;
    GetSelection(selection);
    const int count = static_cast<int>(selection.size());
    for (const vnItemRef& ref : selection) {
        if (const vnItemPtr item = ref.lock()) {
            item->Drag(from, to, count);
            item->Move(baseFrom, baseTo, count);
        }
    }
    // The selection is what it was: only the list is read again.
    StashAxesSelection(true);
    if (m_selection)
        m_selection->MarkStale();
    Modify(true);
    UpdateAllViews();
    undo.Commit();
}

bool vnDoc::DragItem(const vnItemRef& item, const s_line& line, const s_point& pivot)
{
    const vnItemPtr locked = item.lock();
    const SCGObject object = locked ? locked->GetSCGObject() : SCGObject();
    if (!object || !m_engine)
        return false;
    vnDocUndo undo(this, _("Drag Selection"));
    bool moved = false;
    // The line turns about the pivot while the figure resolves; afterwards
    // it keeps the point it was anchored at before the drag.
    auto* straight = object->type_code() == gobject::kCodeLine ? dynamic_cast<gline*>(object.Get()) : nullptr;
    if (straight != nullptr) {
        const s_point anchor = straight->GetAnchor();
        if (m_engine->DragLine(object, line, pivot)) {
            m_figureDragged = true;
            ResolveAndUpdate();
            straight->SetReferencePoint(anchor);
            moved = true;
        }
    }
    Modify(true);
    UpdateAllViews();
    undo.Commit();
    return moved;
}

void vnDoc::DragSelectedItems()
{
    vnDocUndo undo(this, _("Drag Selected Items"));
    vnItemRefList selection;
    GetSelection(selection);
    const int count = static_cast<int>(selection.size());
    for (const vnItemRef& ref : selection)
        if (const vnItemPtr item = ref.lock())
            item->OnDragEnd(count);
    OnDragEndVisitor settle(*this);
    Accept(settle, false);
    // After the figure moved every symbolic result is taken from it again,
    // unless the update of the last move already took them all (a figure
    // whose formulas a move changed); otherwise only the angle items that
    // settled another quadrant, or whose lines turned over, are measured
    // again.
    const bool moved = std::exchange(m_figureDragged, false);
    if ((moved || settle.changed) && GetUpdateLockCount() <= 0 && !AreUpdatesSuspended())
        UpdateSymbolicResults(moved);
    Modify(true);
    UpdateAllViews();
    undo.Commit();
}

void vnDoc::ScaleSelection(double factor)
{
    const transform scaling = transform::UniformScaling(SCReal(factor));
    vnItemRefList selection;
    GetSelection(selection);
    for (const vnItemRef& ref : selection) {
        const vnItemPtr item = ref.lock();
        if (!item)
            continue;
        if (const SCGObject object = item->GetSCGObject())
            object->transform_numeric(scaling);
        if (const auto* attached = dynamic_cast<const vnAttachedItem*>(item.get()))
            if (const auto behavior = attached->GetBehavior())
                behavior->Scale(SCReal(factor));
    }
}
