// Intersections: a new free point made incident to both objects, seeded near
// the crossing it stands for so that the solver settles each new point on its
// own branch, and never a second point where the figure already has one.

#include <algorithm>
#include <cmath>
#include <unordered_set>
#include <vector>

#include <wx/intl.h>

#include "doc/TypedItemRef.h"
#include "doc/items/vnCircle.h"
#include "doc/items/vnConic.h"
#include "doc/items/vnLine.h"
#include "doc/items/vnPoint.h"
#include "doc/items/vnTangency.h"
#include "doc/vnDoc.h"
#include "doc/vnDocEquivalence.h"
#include "doc/vnDocItemSet.h"
#include "doc/vnDocSuspendUpdates.h"
#include "doc/vnDocUndo.h"
#include "engine/construct/numeric_primitives.h"
#include "geom/numeric_primitives.h"

namespace {

// AddPointOnObjects compares an angle with this value by plain equality, so shortening the digits
// would stop it from recognising lines that run in opposite directions.
constexpr double kPi = 3.141592653589793;

bool IsLineKind(const SCGObject& object)
{
    return object.AsLine() != nullptr;
}

// An empty object gives false here, whereas the line and segment tests call straight into the
// object they get.
bool IsCircle(const SCGObject& object)
{
    return object && object->type_code() == gobject::kCodeCircle;
}

bool IsSegmentKind(const SCGObject& object)
{
    return object.AsSegmentOrVector() != nullptr;
}

// The radius is measured afresh from the two defining points, the first being the centre, so it
// follows the circle's present position.
SCReal RadiusOf(const vnCircle& circle)
{
    return s_vector::Distance(circle.GetFirstDefiningPoint(), circle.GetSecondDefiningPoint());
}

// Whether a tangency holds the two objects against each other: they then
// meet in one point.
class TouchVisitor : public vnItemVisitor
{
public:
    TouchVisitor(const SCGObject& a, const SCGObject& b) : a(a), b(b) {}
    void VisitTangency(vnTangency& item, const vnItemRef&) override
    {
        // Once one tangency connects the pair the flag stays true, and the short circuit skips the
        // test for the tangencies visited later.
        touching = touching || item.Connects(a, b);
    }
    bool touching = false;

private:
    SCGObject a;
    SCGObject b;
};

bool Touch(vnDoc& doc, const SCGObject& a, const SCGObject& b)
{
    TouchVisitor touch(a, b);
    doc.Accept(touch, false);
    return touch.touching;
}

} // namespace

// The kinds of the two items choose a helper, which gets the pair twice: first ordered curve
// before line for the calculation, then in the caller's order for the incidences. The returned ref
// names the last point added and is empty when none was.
vnItemRef vnDoc::AddIntersection(const vnItemRef& item1, const vnItemRef& item2)
{
    // These locks keep both items alive while the raw pointers from the casts below are in use.
    const vnItemPtr a = item1.lock();
    const vnItemPtr b = item2.lock();
    if (!a || !b)
        return {};
    const auto* circle1 = dynamic_cast<const vnCircle*>(a.get());
    const auto* circle2 = dynamic_cast<const vnCircle*>(b.get());
    const auto* line1 = dynamic_cast<const vnLine*>(a.get());
    const auto* line2 = dynamic_cast<const vnLine*>(b.get());
    const auto* conic1 = dynamic_cast<const vnConic*>(a.get());
    const auto* conic2 = dynamic_cast<const vnConic*>(b.get());
    // Circles pair with circles and lines, and lines also with lines and conics. A conic with a
    // circle or another conic is turned away here, before an undo step is opened.
    const bool supported =
        (circle1 && (circle2 || line2)) || (line1 && (circle2 || conic2 || line2)) || (conic1 && line2);
    if (!supported)
        return {};

    vnItemRef result;
    // The three guards end in reverse order: updates resume, then the batch resolves, and only
    // then does the undo step close. The resolve must run while the step is still open, since it
    // can refuse the step.
    vnDocUndo undo(this, _("Add Intersection"));
    vnDocResolveConstraints batch(this);
    const vnDocSuspendUpdates suspend(this);
    // A snapshot of the items present beforehand. Up to two points can be added while the result
    // names only one, so the new ones are found by comparing against this set. The pointers are
    // compared, never followed.
    std::unordered_set<const vnItem*> before;
    for (const vnItemPtr& item : GetItemSet()->DrawOrder())
        before.insert(item.get());
    // The support check above lets these tests stay short: with one circle the other item must be
    // a line, and with a conic likewise. Where the curve is the second item, the first two
    // arguments are swapped.
    if (circle1 && circle2)
        result = AddCircleCircleIntersection(item1, item2, item1, item2);
    else if (circle1)
        result = AddCircleLineIntersection(item1, item2, item1, item2);
    else if (circle2)
        result = AddCircleLineIntersection(item2, item1, item1, item2);
    else if (conic1)
        result = AddConicLineIntersection(item1, item2, item1, item2);
    else if (conic2)
        result = AddConicLineIntersection(item2, item1, item1, item2);
    else
        result = AddLineLineIntersection(item1, item2, item1, item2);
    // The resolve that closes the batch refuses the step when it leaves one
    // of the new points without a place (RefusesIntersectionAdded).
    for (const vnItemPtr& item : GetItemSet()->DrawOrder())
        if (dynamic_cast<const vnPoint*>(item.get()) != nullptr &&
            !before.contains(item.get()))
            m_intersectionsAdded.push_back(item);
    if (!result.expired())
        undo.Commit();
    return result;
}

vnItemRef vnDoc::AddCircleCircleIntersection(const vnItemRef& circle1, const vnItemRef& circle2,
                                             const vnItemRef& item1, const vnItemRef& item2)
{
    const TypedItemRef<vnCircle> first(circle1);
    const TypedItemRef<vnCircle> second(circle2);
    if (!first || !second)
        return {};
    const s_point centre1 = first->GetFirstDefiningPoint();
    const s_point centre2 = second->GetFirstDefiningPoint();
    const SCReal radius1 = RadiusOf(*first);
    const SCReal radius2 = RadiusOf(*second);
    int flag = 0;
    // The arguments -1 and 1 ask for the two crossings in turn. With centres (0,0) and (6,0) and
    // both radii 5, they are (3,4) and (3,-4).
    const s_point position1 = intersect_circles(centre1, radius1, centre2, radius2, -1, flag, s_point(0, 0));
    const s_point position2 = intersect_circles(centre1, radius1, centre2, radius2, 1, flag, s_point(0, 0));
    return AddIntersectionPoints(position1, position2, item1, item2);
}

vnItemRef vnDoc::AddCircleLineIntersection(const vnItemRef& circle, const vnItemRef& line,
                                           const vnItemRef& item1, const vnItemRef& item2)
{
    const TypedItemRef<vnCircle> round(circle);
    const TypedItemRef<vnLine> straight(line);
    if (!round || !straight)
        return {};
    // This is a copy, so normalising it leaves the line item itself unchanged.
    s_line numeric = straight->GetNumericLine();
    numeric.Normalize();
    const s_point centre = round->GetFirstDefiningPoint();
    const SCReal radius = RadiusOf(*round);
    int flag = 0;
    const s_point position1 = intersect_line_circle(centre, radius, numeric, -1, flag);
    const s_point position2 = intersect_line_circle(centre, radius, numeric, 1, flag);
    return AddIntersectionPoints(position1, position2, item1, item2);
}

vnItemRef vnDoc::AddConicLineIntersection(const vnItemRef& conic, const vnItemRef& line,
                                          const vnItemRef& item1, const vnItemRef& item2)
{
    const TypedItemRef<vnConic> curve(conic);
    const TypedItemRef<vnLine> straight(line);
    if (!curve || !straight)
        return {};
    // The circle about the centre through the conic's point only seeds the
    // solver; the incidences bind the new points to the conic itself.
    s_line numeric = straight->GetNumericLine();
    numeric.Normalize();
    const s_point centre = curve->GetCentre();
    // With the centre at (0,0) and the conic's point at (3,4) the radius is 5, so the line y = 0
    // gives the seeds (-5,0) and (5,0), wherever the conic really crosses it.
    const SCReal radius = s_vector::Distance(centre, curve->GetThirdDefiningPoint());
    int flag = 0;
    const s_point position1 = intersect_line_circle(centre, radius, numeric, -1, flag);
    const s_point position2 = intersect_line_circle(centre, radius, numeric, 1, flag);
    return AddIntersectionPoints(position1, position2, item1, item2);
}

vnItemRef vnDoc::AddLineLineIntersection(const vnItemRef& line1, const vnItemRef& line2,
                                         const vnItemRef& item1, const vnItemRef& item2)
{
    const TypedItemRef<vnLine> first(line1);
    const TypedItemRef<vnLine> second(line2);
    const SCGObject object1 = first ? first->GetSCGObject() : SCGObject();
    const SCGObject object2 = second ? second->GetSCGObject() : SCGObject();
    if (!object1 || !object2)
        return {};
    const vnDocSuspendUpdates suspend(this);
    FindEquivalentIntersectionVisitor common(object1, object2);
    Accept(common, false);
    // Two distinct lines meet at most once, so one common point is enough to stop. The empty
    // result keeps AddIntersection from committing its step.
    if (!common.GetPoints().empty())
        return {};
    s_line numeric1 = first->GetNumericLine();
    s_line numeric2 = second->GetNumericLine();
    numeric1.Normalize();
    numeric2.Normalize();
    int parallel = 0;
    const s_point position = intersect_lines(numeric1, numeric2, parallel, s_point(0, 0));
    const vnItemRef point = AddPoint(position, SCReal(0));
    if (point.expired())
        return {};
    // The position was only a starting place; these two incidences are what hold the point on both
    // lines when the figure moves.
    AddIncidence(point, item1);
    AddIncidence(point, item2);
    return point;
}

vnItemRef vnDoc::AddIntersectionPoints(const s_point& position1, const s_point& position2,
                                       const vnItemRef& item1, const vnItemRef& item2)
{
    const vnDocSuspendUpdates suspend(this);
    const SCGObject object1 = ObjectOf(item1);
    const SCGObject object2 = ObjectOf(item2);
    if (!object1 || !object2)
        return {};
    FindEquivalentIntersectionVisitor common(object1, object2);
    Accept(common, false);
    const std::vector<SCGObject>& existing = common.GetPoints();
    // Objects that touch, or whose two crossings fall together, meet once.
    const double apart = s_vector::Distance(position1, position2).x;
    // The tolerance grows with the coordinates: near the origin the crossings count as one within
    // 1e-9, and at a coordinate of 1000 within 1e-6. The floor of 1.0 keeps the limit from
    // shrinking to zero.
    const double size = std::max({1.0, std::abs(position1.x.x), std::abs(position1.y.x)});
    const bool once = apart <= 1e-9 * size || Touch(*this, object1, object2);
    if (existing.size() >= (once ? 1u : 2u))
        return {};

    // Past the check above, a pair that meets once has no common point yet, so only the first is
    // made. The branch below is therefore reached only by pairs with two crossings.
    bool makeFirst = true;
    bool makeSecond = !once;
    if (existing.size() == 1) {
        // The new point takes the crossing farther from the one already there.
        const s_point known = GetPointLocation(existing.front());
        // With a known point at (3,4) and crossings (3,4) and (3,-4), the distances are 0 and 8,
        // so only the second is made. On a tie the first crossing is taken.
        const bool firstIsNearer =
            s_vector::Distance(position1, known) < s_vector::Distance(position2, known);
        makeFirst = !firstIsNearer;
        makeSecond = firstIsNearer;
    }

    // A single meeting point stands halfway between the two crossings found.
    const s_point first = once ? Midpoint(position1, position2) : position1;
    vnItemRef result;
    // The two candidates are independent: if adding one fails the other is still tried, and the
    // result keeps the last that succeeded.
    for (const auto& [wanted, position] : {std::pair{makeFirst, first}, std::pair{makeSecond, position2}}) {
        if (!wanted)
            continue;
        const vnItemRef point = AddPoint(position, SCReal(0));
        if (point.expired())
            continue;
        AddIncidence(point, item1);
        AddIncidence(point, item2);
        result = point;
    }
    return result;
}

vnItemRef vnDoc::AddPointOnObjects(const s_point& position, const vnItemRef& object1,
                                   const vnItemRef& object2, const SCReal& searchRadius)
{
    const vnItemRef point = AddPoint(position, searchRadius);
    if (point.expired())
        return point;
    const SCGObject first = ObjectOf(object1);
    const SCGObject second = ObjectOf(object2);
    const auto fits = [](const SCGObject& object) { return IsLineKind(object) || IsCircle(object); };

    if (first && second && fits(first) && fits(second)) {
        // Working copies, so that dropping one of the two below does not touch the caller's refs.
        vnItemRef item1 = object1;
        vnItemRef item2 = object2;
        if (IsLineKind(first) && IsLineKind(second)) {
            // Two exactly parallel lines take the point on one of them only:
            // the first, unless only the first is a segment or vector.
            const double angle = AngleBetween(first.GetNumericLine(), second.GetNumericLine()).x;
            // Zero means the same direction and pi the opposite one. The match is exact, so lines
            // that are only nearly parallel still get both incidences.
            if (angle == 0.0 || angle == kPi) {
                // A segment first and a full line second puts the point on the line; two segments,
                // or two full lines, put it on the first.
                if (IsSegmentKind(first) && !IsSegmentKind(second))
                    item1.reset();
                else
                    item2.reset();
            }
        }
        // The point goes first: an incidence always names its point first.
        if (!item1.expired())
            AddIncidence(point, item1);
        if (!item2.expired())
            AddIncidence(point, item2);

        // A point that lands on another point is not kept.
        const vnItemPtr locked = point.lock();
        GetEquivalentPointCountVisitor count(this, locked ? locked->GetSCGObject() : SCGObject());
        Accept(count, false);
        // The limit is one rather than zero because the new point itself is among those counted.
        if (count.GetCount() > 1) {
            // Deletion works on the selection, so it is emptied first; otherwise whatever was
            // selected before would be deleted along with the point.
            ClearSelection();
            SelectItems({point}, true, false);
            DeleteSelectedItems();
        }
        return point;
    }

    // Reached when an object is absent or is neither a line nor a circle. Each object present gets
    // its incidence, with no test for parallels or for a coinciding point.
    for (const vnItemRef* object : {&object1, &object2})
        if (ObjectOf(*object))
            AddIncidence(point, *object);
    return point;
}

// Answers without changing the document, by comparing the most points the two kinds can share with
// the common points already there. It goes by kinds, tangencies and existing points, not by where
// the crossings lie.
bool vnDoc::CanAddIntersection(const SCGObject& object1, const SCGObject& object2)
{
    if (!object1 || !object2)
        return false;
    const bool line1 = IsLineKind(object1);
    const bool line2 = IsLineKind(object2);
    const bool circle1 = IsCircle(object1);
    const bool circle2 = IsCircle(object2);
    const bool conic1 = object1->type_code() == gobject::kCodeCentralConic;
    const bool conic2 = object2->type_code() == gobject::kCodeCentralConic;
    std::size_t most = 0;
    // Two lines must be tested first, because the next condition would accept them too and allow
    // two points.
    if (line1 && line2)
        most = 1;
    else if ((line1 || circle1) && (line2 || circle2))
        most = 2;
    else if ((conic1 && line2) || (line1 && conic2))
        most = 2;
    if (most == 0)
        return false;
    // A circle and a line with one common point can take another, as 1 < 2; if a tangency holds
    // them together the limit drops to 1 and the answer is no.
    if (most == 2 && Touch(*this, object1, object2))
        most = 1;
    FindEquivalentIntersectionVisitor common(object1, object2);
    Accept(common, false);
    return common.GetPoints().size() < most;
}
