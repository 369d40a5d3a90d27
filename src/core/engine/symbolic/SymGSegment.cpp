/*
 * Keeps the exact side of segments and vectors in step with their two endpoints. Only the exact
 * line is stored; points along the object, a vector's value and the endpoints' numbers are worked
 * out from the endpoints' exact points at each call, so they follow a moved endpoint at once. The
 * segment builds its line when constructed, while the vector's constructor leaves it unset.
 */
#include "engine/symbolic/SymGSegment.h"

#include "engine/symbolic/SymConstructionFormulas.h"
#include "engine/symbolic/SymGLine.h"
#include "engine/symbolic/SymIncidence.h"

namespace {

// With x coordinates 2 and 6 and t = 0.5 the sum runs (2 + 3) - 1 = 4. At t = 1 it is (2 + 6) - 2
// = 6, the second point.
SymPoint SegmentPoint(const gobject* first, const gobject* second, const SymScalar& t)
{
    const SymPoint a = exact_point_of(first);
    const SymPoint b = exact_point_of(second);
    return SymPoint((a.GetX() + t * b.GetX()) - t * a.GetX(), (a.GetY() + t * b.GetY()) - t * a.GetY());
}

} // namespace

SymPoint exact_point_of(const gobject* object)
{
    // The cast goes sideways from the graph object to its exact part. It yields null for a null
    // object too, so both cases end at (0, 0).
    const auto* part = dynamic_cast<const SymBasicGeomObj*>(object);
    return part != nullptr ? part->SymbolicPoint() : SymPoint(SymScalar(0), SymScalar(0));
}

SymGSegment::SymGSegment(SymConstructionFormulas* formulas, gobject* first, gobject* second)
    : gsegment(first, second), SymGBasicLine(formulas)
{
    // Without a formulas object no line can be built, and the exact line stays as the base
    // constructor left it.
    if (formulas != nullptr)
        SetSymbolicLine(formulas->LineThroughPoints(exact_point_of(first), exact_point_of(second)));
}

bool SymGSegment::make_construction(std::unique_ptr<construction>& out, bool create)
{
    return symbolic_line_rule(*this, GetFormulas(), out, create);
}

void SymGSegment::set_value_from(const gobject& other)
{
    // The exact part is copied only from another SymGSegment. From anything else, a SymGVector
    // included, only the numeric value is taken and the exact line stays as it was.
    gsegment::set_value_from(other);
    if (const auto* o = dynamic_cast<const SymGSegment*>(&other))
        SymBasicGeomObj::operator=(*o);
}

SymPoint SymGSegment::PointAt(const SymScalar& t) const
{
    return SegmentPoint(first_point(), second_point(), t);
}

SymGVector::SymGVector(SymConstructionFormulas* formulas, gobject* first, gobject* second)
    : gvector(first, second), SymGBasicLine(formulas)
{
}

bool SymGVector::make_construction(std::unique_ptr<construction>& out, bool create)
{
    return symbolic_line_rule(*this, GetFormulas(), out, create);
}

SymPoint SymGVector::PointAt(const SymScalar& t) const
{
    return SegmentPoint(first_point(), second_point(), t);
}

SymVector SymGVector::ExactVector() const
{
    // From (1, 2) to (4, 6) this gives (3, 4); swapping the endpoints changes both signs.
    SymVector v = exact_point_of(second_point());
    v -= exact_point_of(first_point());
    return v;
}

void SymGVector::turn_line_over()
{
    // The exact line is negated only when the stored kind is kLine; for other kinds it is left
    // alone. Negating keeps the same set of points and reverses only the orientation.
    gvector::turn_line_over();
    if (stored_kind() == kLine)
        SetSymbolicLine(SymbolicLine().Negated());
}

gobject* SymGSegment::image_under(constraint_engine& engine, gobject& transformation,
                                  image_collector* collector)
{
    // The new segment gets this one's formulas handle through new_same_kind, and its constructor
    // then derives the exact line from the two image points.
    return add_image_on_parts(engine, transformation, *this, *first_point(), *second_point(), collector,
                              [this](gobject* a, gobject* b) { return new_same_kind(a, b); });
}

bool SymGSegment::ValueAt(const SymScalar& variable, const SCReal& x, s_point& first, s_point& second) const
{
    return points_value_at(first_point(), second_point(), variable, x, first, second);
}

edge* SymGSegment::new_incidence(gobject* point)
{
    return new SymIncidence(point, this);
}

gobject* SymGVector::image_under(constraint_engine& engine, gobject& transformation,
                                 image_collector* collector)
{
    // The vector's new_same_kind makes the image a SymGVector again, whose constructor sets no
    // exact line.
    return add_image_on_parts(engine, transformation, *this, *first_point(), *second_point(), collector,
                              [this](gobject* a, gobject* b) { return new_same_kind(a, b); });
}

bool SymGVector::ValueAt(const SymScalar& variable, const SCReal& x, s_point& first, s_point& second) const
{
    return points_value_at(first_point(), second_point(), variable, x, first, second);
}

edge* SymGVector::new_incidence(gobject* point)
{
    return new SymIncidence(point, this);
}

bool points_value_at(const gobject* first, const gobject* second, const SymScalar& variable, const SCReal& x,
                     s_point& a, s_point& b)
{
    // Both points are computed before either is tested. Moving the calls into the && would leave b
    // unwritten whenever a is not finite.
    a = exact_value_at(exact_point_of(first), variable, x);
    b = exact_value_at(exact_point_of(second), variable, x);
    return is_finite_value(a) && is_finite_value(b);
}
