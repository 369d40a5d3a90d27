#include <algorithm>
#include <cmath>
#include <functional>
#include <list>
#include <vector>

#include <wx/intl.h>

#include "doc/items/vnCircle.h"
#include "doc/items/vnConic.h"
#include "doc/items/vnLine.h"
#include "doc/items/vnLocus.h"
#include "doc/items/vnPoint.h"
#include "doc/items/vnTangency.h"
#include "doc/vnDoc.h"
#include "doc/vnDocEquivalence.h"
#include "doc/vnDocItemRemover.h"
#include "doc/vnDocItemSet.h"
#include "doc/vnDocSuspendUpdates.h"
#include "doc/vnDocUndo.h"
#include "doc/vnItemSearchKey.h"
#include "doc/vnSelectionType.h"
#include "doc/vnVariableContainer.h"
#include "engine/GeometryEngine.h"
#include "engine/graph/gellipse.h"
#include "engine/graph/gobject.h"
#include "geom/numeric_primitives.h"
#include "geom/quadratic_form.h"
#include "geom/s_ellipse.h"
#include "geom/s_line.h"

// Segments, vectors, circles and conics are one engine object in one item,
// drawn beneath their defining points; a trace is an item only. The angle
// bisector and the tangent to a curve are composites of other edit
// operations in one outer step.

namespace {

constexpr int kTwoPointsCode = 11;
constexpr int kThreePointsCode = 16;

// Graph kinds of the curves a tangent can touch through a point on them.
constexpr int kFunctionKinds[] = {18, 19, 22, 23, 24, 25, 26};

SCGObject ObjectOf(const vnItemPtr& item)
{
    return item ? item->GetSCGObject() : SCGObject();
}

bool IsPointObject(const SCGObject& object)
{
    return object && object->type_code() == gobject::kCodePoint;
}

// The lines that a tangency holds against the curve and that pass through
// the point: the tangents from that point already drawn.
class TangentsThroughVisitor : public vnItemVisitor
{
public:
    TangentsThroughVisitor(const SCGObject& curve, const s_point& through) : curve(curve), through(through) {}
    void VisitTangency(vnTangency& item, const vnItemRef&) override
    {
        const SCGObject first = item.GetFirstCurve();
        const SCGObject second = item.GetSecondCurve();
        const SCGObject line = first.Get() == curve.Get()    ? second
                               : second.Get() == curve.Get() ? first
                                                             : SCGObject();
        if (!line || line->type_code() != gobject::kCodeLine)
            return;
        s_line numeric = line.GetNumericLine();
        numeric.Normalize();
        const auto same = [&line](const SCGObject& known) { return known.Get() == line.Get(); };
        if (std::abs(s_line::Evaluate(through, numeric).x) <= 1e-7 &&
            std::none_of(lines.begin(), lines.end(), same))
            lines.push_back(line);
    }
    std::vector<SCGObject> lines;

private:
    SCGObject curve;
    s_point through;
};

// The numeric line through p whose normal is the mirror image of the line's
// normal in the line from p to c: the other tangent from p when the line is
// one tangent from p to a circle about c.
s_line MirroredAbout(const s_line& line, const s_point& p, const s_point& c)
{
    s_vector axis = c - p;
    const SCReal length = axis.Length();
    if (length.x == 0)
        return s_line(line.GetVector(), p);
    axis = axis * (SCReal(1) / length);
    const s_vector n = line.GetVector();
    return s_line(axis * (SCReal(2) * s_vector::Dot(n, axis)) - n, p);
}

// The numeric line through p and the touching point of the other tangent
// from p to the conic, given one tangent from p: where the polar of p meets
// the conic, the point farther from the given line. False when the polar
// misses the conic (p not outside it).
bool OtherTangentFrom(const s_ellipse& conic, const s_line& first, const s_point& p, s_line& out)
{
    SCReal A, B, C, D, E, F;
    conic.GetCoefficients(A, B, C, D, E, F);
    const s_vector n(A * p.x + C * p.y + D, C * p.x + B * p.y + E);
    const SCReal c = D * p.x + E * p.y + F;
    const SCReal squared = s_vector::Dot(n, n);
    if (squared.x == 0)
        return false;
    // The polar n . x + c = 0 as q + t d; the conic along it is
    // alpha t^2 + beta t + gamma.
    const s_point q = s_point(0, 0) + n * (-c / squared);
    const s_vector d(-n.y, n.x);
    const quadratic_form form = conic.GetQuadraticForm();
    const double gamma = form.Evaluate(q).x;
    const double ahead = form.Evaluate(q + d).x;
    const double behind = form.Evaluate(q - d).x;
    const double alpha = (ahead + behind) / 2 - gamma;
    const double beta = (ahead - behind) / 2;
    const double discriminant = beta * beta - 4 * alpha * gamma;
    if (alpha == 0 || discriminant < 0)
        return false;
    s_line given = first;
    given.Normalize();
    s_point touch;
    double farthest = -1;
    for (const double sign : {1.0, -1.0}) {
        const s_point t = q + d * SCReal((-beta + sign * std::sqrt(discriminant)) / (2 * alpha));
        const double away = std::abs(s_line::Evaluate(t, given).x);
        if (away > farthest) {
            farthest = away;
            touch = t;
        }
    }
    out = s_line(s_vector::UnitNormal(touch - p), p);
    return true;
}

// The vector from a to b. A segment between the same points, or the vector
// the other way round, is another object: neither stands in for it.
class FindSameVectorVisitor : public vnDocFindVisitor
{
public:
    FindSameVectorVisitor(vnDoc*, const SCGObject& a, const SCGObject& b) : a(a), b(b) {}
    void VisitVector(vnVector& item, const vnItemRef& self) override
    {
        if (!HasFound() && item.GetFirstPointObject() == a.Get() && item.GetSecondPointObject() == b.Get())
            found = self;
    }
    vnItemSearchKey GetSearchKey() const override
    {
        return vnItemSearchKey::Make(vnItemSearchKey::kSegmentEnds, a.Get(), b.Get());
    }

private:
    SCGObject a;
    SCGObject b;
};

} // namespace

// The shared steps of the single-object additions after the guard: show and
// return an equivalent item, else make the engine object and its item in a
// step of their own, beneath the parents.
static vnItemRef AddSingleObject(vnDoc& doc, vnDocFindVisitor& finder, const wxString& label,
                                 const std::function<SCGObject(GeometryEngine&)>& makeObject,
                                 const std::function<vnItemPtr(const SCGObject&)>& makeItem,
                                 const vnItemRefList& parents)
{
    doc.Accept(finder, false);
    const vnItemRef found = finder.GetFoundItem();
    doc.ShowItem(found, false);
    if (!found.expired())
        return found;

    vnDocUndo undo(&doc, label);
    vnDocResolveConstraints batch(&doc);
    GeometryEngine* engine = doc.GetGeometryEngine();
    const SCGObject object = engine ? makeObject(*engine) : SCGObject();
    if (!object)
        return {};
    const vnItemPtr item = makeItem(object);
    doc.GetItemSet()->AddWithParents(item, parents);
    doc.Modify(true);
    undo.Commit();
    return item;
}

// The additions of one object on two items: a segment or a vector between
// two points (pointsOnly), a circle or a parabola on a pair the selection
// classes as two points. Finder looks for an equivalent item.
template <class Item, class Finder>
static vnItemRef AddOnPair(vnDoc& doc, const vnItemRef& first, const vnItemRef& second, bool pointsOnly,
                           const wxString& label,
                           gobject_ptr (GeometryEngine::*add)(gobject_ptr, gobject_ptr, bool))
{
    const SCGObject objectA = ObjectOf(first.lock());
    const SCGObject objectB = ObjectOf(second.lock());
    if (doc.GetItemSet() == nullptr || !objectA || !objectB)
        return {};
    if (pointsOnly ? !IsPointObject(objectA) || !IsPointObject(objectB)
                   : !HasSelectionCode(doc.ClassifyItemPair(first, second), kTwoPointsCode))
        return {};
    Finder finder(&doc, objectA, objectB);
    return AddSingleObject(
        doc, finder, label, [&](GeometryEngine& engine) { return (engine.*add)(objectA, objectB, false); },
        [](const SCGObject& object) { return std::make_shared<Item>(object); }, {first, second});
}

vnItemRef vnDoc::AddLineSegment(const vnItemRef& first, const vnItemRef& second)
{
    return AddOnPair<vnLineSegment, FindEquivalentLineSegmentVisitor>(
        *this, first, second, true, _("Add Line Segment"), &GeometryEngine::AddSegment);
}

vnItemRef vnDoc::AddVector(const vnItemRef& first, const vnItemRef& second)
{
    return AddOnPair<vnVector, FindSameVectorVisitor>(*this, first, second, true, _("Add Vector"),
                                                      &GeometryEngine::AddVector);
}

vnItemRef vnDoc::AddCircle(const vnItemRef& centre, const vnItemRef& point)
{
    return AddOnPair<vnCircle, FindEquivalentCircleVisitor>(*this, centre, point, false, _("Add Circle"),
                                                            &GeometryEngine::AddCircle);
}

vnItemRef vnDoc::AddCentralConic(const vnItemRef& focus1, const vnItemRef& focus2, const vnItemRef& point,
                                 int kind)
{
    const vnItemPtr a = focus1.lock();
    const vnItemPtr b = focus2.lock();
    const vnItemPtr c = point.lock();
    if (!m_items || !a || !b || !c || (kind != 0 && kind != 1))
        return {};
    const SCGObject objectA = ObjectOf(a);
    const SCGObject objectB = ObjectOf(b);
    const SCGObject objectC = ObjectOf(c);
    if (!objectA || !objectB || !objectC ||
        !HasSelectionCode(ClassifyItemTriple(focus1, focus2, point), kThreePointsCode))
        return {};
    FindEquivalentConicVisitor finder(this, objectA, objectB, objectC, kind);
    return AddSingleObject(
        *this, finder, kind == 0 ? _("Add Ellipse") : _("Add Hyperbola"),
        [&](GeometryEngine& engine) {
            return engine.AddCentralConic(objectA, objectB, objectC, kind, false);
        },
        [](const SCGObject& object) { return std::make_shared<vnConic>(object); }, {focus1, focus2, point});
}

vnItemRef vnDoc::AddEllipse(const vnItemRef& focus1, const vnItemRef& focus2, const vnItemRef& point)
{
    return AddCentralConic(focus1, focus2, point, 0);
}

vnItemRef vnDoc::AddHyperbola(const vnItemRef& focus1, const vnItemRef& focus2, const vnItemRef& point)
{
    return AddCentralConic(focus1, focus2, point, 1);
}

vnItemRef vnDoc::AddParabola(const vnItemRef& focus, const vnItemRef& vertex)
{
    return AddOnPair<vnConic, FindEquivalentConicVisitor>(*this, focus, vertex, false, _("Add Parabola"),
                                                          &GeometryEngine::AddParabola);
}

vnItemRef vnDoc::AddTrace(const SymScalar& variable, const SCReal& start, const SCReal& end,
                          const SCReal& steps, const vnItemRefList& items, bool setRange)
{
    if (!m_items)
        return {};
    FindEquivalentEnvelopeVisitor finder(this, variable, items);
    Accept(finder, false);
    const vnItemRef found = finder.GetFoundItem();
    ShowItem(found, false);
    if (!found.expired())
        return found;

    // The engine is not changed: no resolve batch.
    vnDocUndo undo(this, _("Add Trace"));
    const std::list<vnItemRef> traced(items.begin(), items.end());
    auto trace = std::make_shared<vnEnvelope>(variable, start, end, steps, traced);
    vnItemRefList parents;
    for (const vnItemRef& item : items)
        if (!item.expired())
            parents.push_back(item);
    m_items->AddWithParents(trace, parents);
    Modify(true);

    if (setRange && m_variables) {
        const std::wstring name = variable.GetText(15);
        vnVariable record;
        if (m_variables->Find(name, record)) {
            vnVariable& stored = m_variables->Get(name);
            const bool ascending = start <= end;
            stored.minimum = SCReal(ascending ? start.x : end.x);
            stored.maximum = SCReal(ascending ? end.x : start.x);
            m_variables->ApplyToEngine(name);
        }
    }
    undo.Commit();
    return trace;
}

vnItemRef vnDoc::AddTraceOfSelection(const SymScalar& variable, const SCReal& start, const SCReal& end,
                                     const SCReal& steps, bool setRange)
{
    vnItemRefList items;
    if (!GetSelectedItems(items) || items.empty())
        return {};
    return AddTrace(variable, start, end, steps, items, setRange);
}

vnItemRef vnDoc::AddAngleBisector(const vnItemRef& first, const vnItemRef& second, int quadrant)
{
    vnItemRef result;
    vnDocKeptNumbers kept(this);
    vnDocUndo undo(this, _("Add Angle Bisector"));
    vnDocResolveConstraints batch(this);
    const vnDocSuspendUpdates suspend(this);

    // The start position: the bisector of the chosen angle through the
    // lines' meeting point, else the line x = 0.
    s_line start(SCReal(1), SCReal(0), SCReal(0));
    const auto line1 = std::dynamic_pointer_cast<vnLine>(first.lock());
    const auto line2 = std::dynamic_pointer_cast<vnLine>(second.lock());
    if (line1 && line2) {
        const s_line l1 = line1->GetNumericLine();
        const s_line l2 = line2->GetNumericLine();
        int parallel = 0;
        const s_point meeting = intersect_lines(l1, l2, parallel, s_point());
        if (!parallel) {
            int k1 = 1;
            int k2 = 1;
            QuadrantFromNumber(quadrant).GetLineSides(l1, l2, k1, k2);
            const s_vector w = l1.GetVector() * SCReal(k1) + l2.GetVector() * SCReal(k2);
            if (w.Length() > SCReal(0))
                start = s_line(w.Normalized(), meeting);
        }
    }

    const vnItemRef bisector = AddLineInfinite(start, {first, second});
    if (const vnItemPtr line = bisector.lock()) {
        result = AddAngleBisectorConstraint(first, second, bisector, quadrant);
        if (!result.expired()) {
            undo.Commit();
        } else if (const SCGObject object = line->GetSCGObject(); object && m_engine) {
            m_engine->RemoveObject(object, this, true);
            if (m_items->FindShared(line.get()))
                m_items->Remove(line);
            // The figure stands where it stood before.
            kept.Refuse();
        }
    }
    return result;
}

// Removes items a failed composite added, so that the figure matches the
// history, which records nothing for it.
static void RemoveAddedItems(vnDoc& doc, const vnItemRefList& added)
{
    const std::shared_ptr<vnDocItemRemover> remover = doc.GetItemRemover();
    for (const vnItemRef& item : added)
        if (!item.expired())
            remover->RemoveItem(item, false);
}

vnItemRef vnDoc::AddTangentToCurve(const vnItemRef& curve, vnItemRef& point)
{
    const vnItemPtr curveItem = curve.lock();
    if (!m_items || !curveItem)
        return {};
    vnItemRef result;
    vnItemRefList added;
    {
        vnDocUndo undo(this, _("Add Tangent to Curve"));
        vnDocResolveConstraints batch(this);
        const vnDocSuspendUpdates suspend(this);
        const SCGObject curveObject = curveItem->GetSCGObject();

        if (!std::dynamic_pointer_cast<vnPoint>(point.lock())) {
            point = AddPoint(curveItem->GetPosition(), SCReal(0));
            added.push_back(point);
            added.push_back(FindLabelForPoint(point));
            added.push_back(AddIncidence(point, curve));
        }
        const vnItemPtr pointItem = std::dynamic_pointer_cast<vnPoint>(point.lock());
        if (pointItem) {
            const SCGObject pointObject = pointItem->GetSCGObject();
            const s_point p = pointItem->GetPosition();
            const int kind = curveObject ? curveObject->type_code() : 0;
            vnItemRef tangent;
            if (kind == gobject::kCodeCircle || kind == gobject::kCodeCentralConic) {
                // The centre, or the first focus or vertex; the origin for
                // other items on such objects.
                s_point c;
                bool onCurve = false;
                bool inside = false;
                if (const auto circle = std::dynamic_pointer_cast<vnCircle>(curveItem)) {
                    c = circle->GetFirstDefiningPoint();
                    const double radius = s_vector::Distance(c, circle->GetSecondDefiningPoint()).x;
                    const double distance = s_vector::Distance(c, p).x;
                    const double tolerance = 1e-9 * std::max(1.0, radius);
                    onCurve = std::abs(distance - radius) <= tolerance;
                    // No line through a point inside a circle touches it.
                    inside = distance < radius - tolerance;
                } else if (const auto conic = std::dynamic_pointer_cast<vnConic>(curveItem)) {
                    c = conic->GetFirstDefiningPoint();
                    // Inside is where the focus is: the conic's polynomial
                    // has the focus's sign there, and no line through such
                    // a point touches the curve.
                    const auto* numeric = dynamic_cast<const gellipse*>(curveObject.Get());
                    if (numeric != nullptr && numeric->conic().kind <= s_ellipse::kParabola) {
                        const s_ellipse& shape = numeric->conic();
                        s_point first;
                        s_point focus;
                        shape.GetFoci(first, focus);
                        const quadratic_form form = shape.GetQuadraticForm();
                        const double atPoint = form.Evaluate(p).x;
                        const double atFocus = form.Evaluate(focus).x;
                        inside = atPoint * atFocus > 0 && std::abs(atPoint) > 1e-9 * std::abs(atFocus);
                    }
                }
                if (!onCurve) {
                    FindEquivalentIncidenceVisitor incidence(this, curveObject, pointObject);
                    Accept(incidence, false);
                    onCurve = !incidence.GetFoundItem().expired();
                }
                // A point on the curve has one tangent, a point off it two:
                // the one already drawn is given back, the second one starts
                // as the mirror image of the first, and a third is refused.
                TangentsThroughVisitor drawn(curveObject, p);
                Accept(drawn, false);
                const std::size_t most = onCurve ? 1 : 2;
                if (inside && !onCurve) {
                    // Refused: the added items go below.
                } else if (drawn.lines.size() >= most) {
                    if (onCurve) {
                        RemoveAddedItems(*this, added);
                        added.clear();
                        result = FindItem(drawn.lines.front());
                        ShowItem(result, false);
                    }
                } else {
                    s_line start(c - p, p);
                    if (drawn.lines.size() == 1) {
                        s_line first = drawn.lines.front().GetNumericLine();
                        first.Normalize();
                        // A conic's second tangent starts as that tangent,
                        // so that it takes the other branch.
                        const auto* numeric = dynamic_cast<const gellipse*>(curveObject.Get());
                        if (kind != gobject::kCodeCentralConic || numeric == nullptr ||
                            !OtherTangentFrom(numeric->conic(), first, p, start))
                            start = MirroredAbout(first, p, c);
                    }
                    tangent = AddLineInfinite(start, {});
                    AddIncidence(point, tangent);
                    AddTangency(curve, tangent, p);
                }
            } else if (std::find(std::begin(kFunctionKinds), std::end(kFunctionKinds), kind) !=
                       std::end(kFunctionKinds)) {
                FindEquivalentIncidenceVisitor finder(this, curveObject, pointObject);
                Accept(finder, false);
                const vnItemRef incidence = finder.GetFoundItem();
                ShowItem(incidence, false);
                if (incidence.expired())
                    added.push_back(AddIncidence(point, curve));
                tangent = AddLineInfinite(s_line(s_vector(SCReal(0), SCReal(1)), p), {});
                AddTangency(curve, tangent, p);
            }
            if (!tangent.expired()) {
                result = tangent;
                undo.Commit();
            }
        }
        if (result.expired())
            RemoveAddedItems(*this, added);
    }
    return result;
}
