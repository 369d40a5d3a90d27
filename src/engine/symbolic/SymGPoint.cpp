/*
 * Gives a point or circle of the figure its exact coordinates and chooses the construction that
 * places it. The numeric base and the exact scalars hold the same position, so each move updates
 * the numeric side first and then the numbers inside the scalars. The choice reads the counter,
 * the placement and display flags and the categories of up to three unprocessed edges. It ends
 * either in a construction or in false when no rule fits.
 */
#include "engine/symbolic/SymGPoint.h"

#include "engine/construct/null_construction.h"
#include "engine/symbolic/QuantitativeSymEdge.h"
#include "engine/symbolic/SymConstructCConcentric.h"
#include "engine/symbolic/SymConstructCCurveApproximationPoint.h"
#include "engine/symbolic/SymConstructCD.h"
#include "engine/symbolic/SymConstructCDD.h"
#include "engine/symbolic/SymConstructCDDD.h"
#include "engine/symbolic/SymConstructPOnCurve.h"
#include "engine/symbolic/SymConstructPVectorDifference.h"
#include "engine/symbolic/SymNullPointConstruction.h"

namespace {

// With create false this only reports that a rule exists and leaves out untouched, so a caller can
// ask without building anything.
template <class T, class... Args> bool Answer(std::unique_ptr<construction>& out, bool create, Args&&... args)
{
    if (create)
        out = std::make_unique<T>(std::forward<Args>(args)...);
    return true;
}

// A missing edge gives -1, which equals none of the categories tested below, so a match on cq or
// cr also proves that q or r is not null.
int CategoryOf(const edge* e)
{
    return e != nullptr ? e->derived_category() : -1;
}

} // namespace

// The numeric base is built from the point's numbers, while the body stores the exact form itself.
// Both must come from the same p or the two sides would start out apart.
SymGPoint::SymGPoint(SymConstructionFormulas* formulas, const SymPoint& p)
    : gpoint(p.ToNumericPoint()), SymGCirc(formulas, kPoint)
{
    SetSymbolicPoint(p);
}

void SymGPoint::translate_by(const s_vector& d)
{
    gpoint::translate_by(d);
    // Each coordinate's number is shifted by its own component: a value of 2 with d.x of 0.5 is
    // set to 2.5. The new number comes from the scalar's own value, not from the moved gpoint.
    scalar_ref(0).SetValueIfFree(scalar(0).GetValue() + d.x);
    scalar_ref(1).SetValueIfFree(scalar(1).GetValue() + d.y);
}

// Here the numeric position is already final, so it is read back and written into both scalars
// without the free test that translate_by uses.
void SymGPoint::after_transform()
{
    const s_point p = as_point();
    scalar_ref(0).SetValue(p.x);
    scalar_ref(1).SetValue(p.y);
}

// The numeric part is taken from any kind of source. The exact part follows only when the source
// is a SymGPoint too; otherwise the exact coordinates stay as they were.
void SymGPoint::set_value_from(const gobject& other)
{
    gpoint::set_value_from(other);
    if (const auto* o = dynamic_cast<const SymGPoint*>(&other))
        SymBasicGeomObj::operator=(*o);
}

// The flag alone is not enough: a pinned point with a parameter in either coordinate answers
// false.
bool SymGPoint::is_pinned() const
{
    return has_placement(kPinned) && is_numeric_constant(scalar(0)) && is_numeric_constant(scalar(1));
}

bool SymGPoint::make_construction(std::unique_ptr<construction>& out, bool create)
{
    // Each lookup needs the edge before it, so the chain stops at the first null: r can be set
    // only if q is, and q only if p is.
    edge* p = first_unprocessed_edge();
    edge* q = p != nullptr ? next_unprocessed_edge(*p) : nullptr;
    edge* r = q != nullptr ? next_unprocessed_edge(*q) : nullptr;
    const int cp = CategoryOf(p);
    const int cq = CategoryOf(q);
    const int cr = CategoryOf(r);
    SymConstructionFormulas* f = GetFormulas();
    // The animation constructions apply to a point only; a circle with the same edges gets false.
    const bool point = stored_kind() == kPoint;

    switch (counter()) {
    case 0:
        return Answer<SymNullPointConstruction>(out, create, f, this);
    case 1:
        switch (cp) {
        case 25:
            return Answer<SymConstructCD>(out, create, f, this, p);
        case 31:
            return Answer<SymConstructCRadius>(out, create, f, this, p);
        // The object at the far end decides: a point is handled like category 25, and anything
        // else, a missing end included, goes to the on-curve construction.
        case 34: {
            const gobject* far = p->other_end(this);
            if (far != nullptr && far->type_code() == kCodePoint)
                return Answer<SymConstructCD>(out, create, f, this, p);
            return Answer<SymConstructPOnCurve>(out, create, f, this, p);
        }
        case 35:
            return point && Answer<SymConstructPAnimation>(out, create, f, this, p);
        case 45:
            return Answer<SymConstructCCurveApproximationPoint>(out, create, f, this, p);
        default:
            return false;
        }
    case 2:
        // Held is tested before pinned, so an object with both flags takes the symbolic free
        // construction. Both tests come before the edges are looked at.
        if (has_placement(kHeld))
            return Answer<SymNullPointConstruction>(out, create, f, this);
        if (has_placement(kPinned))
            return Answer<null_construction>(out, create, this);
        // The tests for a null q make sure that no second unprocessed edge is silently ignored.
        if (cp == 21 && q == nullptr)
            return Answer<SymConstructCConcentric>(out, create, f, this, p);
        // Pairs match only with the lower category first: 25 then 31 is found below, but 31 then
        // 25 would fall through to the final false. A failed degeneracy test ends the search
        // instead of trying another rule.
        if (cp == 25 && cq == 25) {
            if (!passes_degeneracy_test(*p, *q))
                return false;
            // Only p and q are known to exist here, so r may be passed on as null.
            if (has_display(kGivenRadius))
                return Answer<SymConstructCDD>(out, create, f, this, p, q, r);
            return Answer<SymConstructCDDFreeRadius>(out, create, f, this, p, q);
        }
        if (cp == 25 && cq == 31)
            return Answer<SymConstructCDRadius>(out, create, f, this, p, q);
        // The conditions run left to right and Answer comes last, so a refusal never fills out.
        // Both edges must lead to the same object.
        if (cp == 25 && cq == 35)
            return p->type_code() == kCodeIncidence && p->other_end(this) == q->other_end(this) && point &&
                   Answer<SymConstructPAnimation>(out, create, f, this, q);
        if (cp == 25 && cq == 45)
            return p->type_code() == kCodeIncidence &&
                   Answer<SymConstructCCurveApproximationPoint>(out, create, f, this, q);
        // Only the second end of a category 28 edge is placed by this rule; the first end matches
        // nothing further down and gets false.
        if (cp == 28 && q == nullptr && p->second() == this)
            return Answer<null_construction>(out, create, this);
        if (cp == 33 && q == nullptr)
            return Answer<SymConstructPVectorDifference>(out, create, f, this, p);
        if (cp == 34 && cq == 35)
            return p->other_end(this) == q->other_end(this) && point &&
                   Answer<SymConstructPAnimation>(out, create, f, this, q);
        if (cp == 34 && cq == 45)
            return Answer<SymConstructCCurveApproximationPoint>(out, create, f, this, q);
        if (cp == 37 && q == nullptr)
            return Answer<null_construction>(out, create, this);
        if (cp == 41 && q == nullptr)
            return Answer<SymConstructCCoordinates>(out, create, f, this, p);
        // Images, n-gon points, conic foci and the ellipse contacts come with
        // their own kinds.
        return false;
    case 3:
        // Any one of these three flags rules out every construction with three conditions.
        if (has_placement(kPinned | kHeld) || has_display(kGivenRadius))
            return false;
        // Two edges to the same object are refused rather than passed to the concentric
        // construction.
        if (cp == 21 && cq == 25) {
            if (p->other_end(this) == q->other_end(this))
                return false;
            return Answer<SymConstructCConcentricD>(out, create, f, this, p, q);
        }
        if (cp == 21 && cq == 31)
            return Answer<SymConstructCConcentricRadius>(out, create, f, this, p, q);
        // The third category separates the rules: 25, 25, 25 gives SymConstructCDDD, while 25, 25,
        // 31 gives SymConstructCDDRadius.
        if (cp == 25 && cq == 25 && cr == 25)
            return Answer<SymConstructCDDD>(out, create, f, this, p, q, r);
        if (cp == 25 && cq == 25 && cr == 31)
            return Answer<SymConstructCDDRadius>(out, create, f, this, p, q, r);
        if (cp == 42 && q == nullptr)
            return Answer<SymConstructCEquation>(out, create, f, this, p);
        return false;
    default:
        return false;
    }
}
