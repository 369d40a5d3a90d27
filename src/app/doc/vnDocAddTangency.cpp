// Tangencies between curves, right angles between lines (as constraints or
// as annotations), and the line through a point perpendicular to a line.

#include <wx/intl.h>

#include "doc/TypedItemRef.h"
#include "doc/items/vnLine.h"
#include "doc/items/vnPerpendicular.h"
#include "doc/items/vnPoint.h"
#include "doc/items/vnTangency.h"
#include "doc/vnDoc.h"
#include "doc/vnDocEquivalence.h"
#include "doc/vnDocItemSet.h"
#include "doc/vnDocSuspendUpdates.h"
#include "doc/vnDocUndo.h"
#include "doc/vnSelectionType.h"
#include "engine/GeometryEngine.h"

namespace {

constexpr int kTwoCirclesCode = 14;
constexpr int kLineAndCurveCode = 23;
constexpr int kTwoLinesCode = 12;

bool IsCurve(const SCGObject& object)
{
    return object.AsAbstractLocus() != nullptr || object.AsAbstractParametricCurve() != nullptr;
}

// The first point item at the position (within 1e-6).
class PointAtVisitor : public vnItemVisitor
{
public:
    explicit PointAtVisitor(const s_point& at) : at(at) {}
    void VisitPoint(vnPoint& item, const vnItemRef& self) override
    {
        if (found.expired() && s_vector::Distance(GetPointLocation(item.GetSCGObject()), at).x <= 1e-6)
            found = self;
    }
    vnItemRef found;

private:
    s_point at;
};

} // namespace

// The shared body of both forms of AddTangency: `at`, when given, is where a
// missing point of contact on a curve is made.
static vnItemRef AddTangencyAt(vnDoc& doc, const vnItemRef& a, const vnItemRef& b,
                               const vnItemRef& tangencyPoint, const s_point* at)
{
    const vnItemPtr first = a.lock();
    const vnItemPtr second = b.lock();
    const SCGObject objectA = first ? first->GetSCGObject() : SCGObject();
    const SCGObject objectB = second ? second->GetSCGObject() : SCGObject();
    GeometryEngine* engine = objectA && objectB && doc.GetItemSet() ? doc.GetGeometryEngine() : nullptr;
    if (!engine)
        return {};
    const vnSelectionType type = doc.ClassifyItemPair(a, b);
    if (!HasSelectionCode(type, kTwoCirclesCode) && !HasSelectionCode(type, kLineAndCurveCode))
        return {};

    vnDoc::FindEquivalentTangencyVisitor finder(&doc, objectA, objectB);
    doc.Accept(finder, false);
    const vnItemRef found = finder.GetFoundItem();
    doc.ShowItem(found, false);
    if (!found.expired())
        return found;

    ConstraintAddTransaction transaction(&doc, _("Add Tangency"));
    const vnDocSuspendUpdates suspend(&doc);
    SCGObject tangency;
    if (IsCurve(objectA) || IsCurve(objectB)) {
        const bool curveFirst = IsCurve(objectA);
        const vnItemPtr& curve = curveFirst ? first : second;
        const SCGObject& partner = curveFirst ? objectB : objectA;
        vnItemRef point = tangencyPoint;
        vnItemRef made;
        if (point.expired()) {
            made = doc.AddPoint(at != nullptr ? *at : curve->GetPosition(), SCReal(0));
            point = made;
        }
        const vnItemPtr contact = point.lock();
        if (contact && contact->GetSCGObject())
            tangency = engine->AddCurveTangent(curve->GetSCGObject(), contact->GetSCGObject(), partner);
        // A point made for a tangency the engine refused goes again.
        if (!tangency && !made.expired())
            engine->RemoveObject(made.lock()->GetSCGObject(), &doc, true);
    } else if (objectA->type_code() == gobject::kCodeCentralConic) {
        // The engine makes the conic's kind of tangency from its second end.
        tangency = engine->AddTangency(objectB, objectA);
    } else {
        tangency = engine->AddTangency(objectA, objectB);
    }
    if (tangency) {
        auto item = std::make_shared<vnTangency>(tangency, tangencyPoint);
        doc.GetItemSet()->Add(item);
        doc.Modify(true);
        transaction.SetResult(item);
    }
    return transaction.GetResult();
}

vnItemRef vnDoc::AddTangency(const vnItemRef& a, const vnItemRef& b, const vnItemRef& tangencyPoint)
{
    return AddTangencyAt(*this, a, b, tangencyPoint, nullptr);
}

vnItemRef vnDoc::AddTangency(const vnItemRef& a, const vnItemRef& b, const s_point& tangencyPosition)
{
    // The point already standing there is the point of contact.
    PointAtVisitor existing(tangencyPosition);
    Accept(existing, false);
    return AddTangencyAt(*this, a, b, existing.found, &tangencyPosition);
}

// The search shared by the perpendicular constraint and annotation: the two
// engine objects of two lines, or false; a found right angle of either form
// is shown and goes into found.
static bool PrepareRightAngle(vnDoc& doc, const vnItemRef& a, const vnItemRef& b, vnItemRef& found)
{
    const vnItemPtr first = a.lock();
    const vnItemPtr second = b.lock();
    const SCGObject objectA = first ? first->GetSCGObject() : SCGObject();
    const SCGObject objectB = second ? second->GetSCGObject() : SCGObject();
    if (!objectA || !objectB || !doc.GetItemSet())
        return false;
    if (!HasSelectionCode(doc.ClassifyItemPair(a, b), kTwoLinesCode))
        return false;
    vnDoc::FindEquivalentPerpendicularVisitor finder(&doc, objectA, objectB);
    doc.Accept(finder, false);
    found = finder.GetFoundItem();
    doc.ShowItem(found, false);
    return true;
}

vnItemRef vnDoc::AddPerpendicularConstraint(const vnItemRef& a, const vnItemRef& b)
{
    vnItemRef found;
    if (!PrepareRightAngle(*this, a, b, found))
        return {};
    if (!found.expired())
        return found;
    GeometryEngine* engine = GetGeometryEngine();
    if (!engine)
        return {};
    ConstraintAddTransaction transaction(this, _("Add Perpendicular Constraint"));
    bool ok = false;
    const SCGObject angle =
        engine->AddPerpendicularConstraint(a.lock()->GetSCGObject(), b.lock()->GetSCGObject(), &ok);
    if (angle && ok) {
        auto item = std::make_shared<vnPerpendicularConstraint>(angle, a, b);
        m_items->Add(item);
        Modify(true);
        transaction.SetResult(item);
    }
    return transaction.GetResult();
}

vnItemRef vnDoc::AddPerpendicularAnnotation(const vnItemRef& a, const vnItemRef& b)
{
    vnItemRef found;
    if (!PrepareRightAngle(*this, a, b, found))
        return {};
    if (!found.expired())
        return found;
    ConstraintAddTransaction transaction(this, _("Add Perpendicular Annotation"));
    auto item = std::make_shared<vnPerpendicularAnnotation>(a, b);
    m_items->Add(item);
    Modify(true);
    transaction.SetResult(item);
    return transaction.GetResult();
}

vnItemRef vnDoc::AddPerpendicularLine(const vnItemRef& line, const vnItemRef& point)
{
    const TypedItemRef<vnLine> original(line);
    const TypedItemRef<vnPoint> through(point);
    if (!m_items || !original || !through)
        return {};
    vnItemRef result;
    vnDocKeptNumbers kept(this);
    vnDocUndo undo(this, _("Add Perpendicular Line"));
    vnDocResolveConstraints batch(this);
    const vnDocSuspendUpdates suspend(this);
    // The line's normal points along the perpendicular, so the unit normal of
    // that normal is the perpendicular's own normal.
    const s_vector along = s_vector::UnitNormal(original->GetNumericLine().GetVector());
    const vnItemRef added = AddLineInfinite(s_line(along, through->GetPosition()), {});
    if (added.expired())
        return result;
    AddIncidence(point, added);
    result = AddPerpendicularConstraint(line, added);
    ShowItem(result, false);
    if (!result.expired()) {
        undo.Commit();
    } else if (GeometryEngine* engine = GetGeometryEngine()) {
        // Without its right angle the line goes again, and what hangs on it;
        // the figure stands where it stood before.
        if (const vnItemPtr made = added.lock())
            engine->RemoveObject(made->GetSCGObject(), this, true);
        kept.Refuse();
    }
    return result;
}
