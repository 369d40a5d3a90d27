/*
 * Copies the length of one side of a quadrilateral to the opposite side once the corners are
 * proved square. The pattern itself asks only for four points on four lines and one known side;
 * admissible then demands the right angles, proved symbolically and not just read from the
 * drawing. Only after that does create_replacement_edge carry the formula across.
 */
#include "engine/graph/rectangle_side_length_replacement_rule.h"

#include "algebra/SimplificationMorphers.h"
#include "engine/graph/gdistance.h"
#include "engine/graph/gincidence.h"
#include "engine/graph/gline.h"
#include "engine/graph/gpoint.h"
#include "engine/symbolic/SymDistance.h"
#include "engine/symbolic/SymEdge.h"
#include "expr/core/AlgebraException.h"

rectangle_side_length_replacement_rule::rectangle_side_length_replacement_rule()
{
    gobject* a = add_pattern(new gpoint());
    gobject* b = add_pattern(new gpoint());
    gobject* c = add_pattern(new gpoint());
    gobject* d = add_pattern(new gpoint());
    for (gobject*& side : sides_)
        side = add_pattern(new gline());
    // Side 0 runs through A and B, 1 through B and C, 2 through C and D, 3 through D and A.
    // Consecutive indices thus meet at a corner, which admissible relies on.
    gobject* const corners[8][2] = {{a, sides_[3]}, {a, sides_[0]}, {b, sides_[0]}, {b, sides_[1]},
                                    {c, sides_[1]}, {c, sides_[2]}, {d, sides_[2]}, {d, sides_[3]}};
    for (const auto& corner : corners)
        add_pattern(new gincidence(corner[0], corner[1]));
    ab_ = add_pattern(new gdistance(a, b, SCReal(0)));
    set_pattern_edge(ab_);
    set_joined_pair(c, d);
}

namespace {

// Whether v - multiple * pi / 2 is exactly zero, with v numerically near it.
bool is_exactly(const SymScalar& v, int multiple)
{
    // The cheap numeric test comes first, so the symbolic proof runs only on values already within
    // 1e-8 of the target; for a multiple of 3 that is about 4.712.
    const SCReal target = SCReal(multiple) * SCReal(SCReal::kPi) / SCReal(2);
    if (!(Fabs(v.GetValue() - target) < SCReal(1e-8)))
        return false;
    try {
        SymScalar difference = v - SymScalar(multiple) * Pi() / SymScalar(2);
        difference.Rebuild();
        QuickSimplifyMorpher simplify;
        SymScalar simplified = simplify.Morph(difference);
        // Some differences cancel only after expansion, so that is tried when simplifying alone
        // does not reach zero.
        return simplified.IsZero() || simplified.Expand().IsZero();
    } catch (const AlgebraException&) {
        // An algebra failure counts as not proved, so the rule is simply not applied.
        return false;
    }
}

} // namespace

bool rectangle_side_length_replacement_rule::is_right_angle(const gobject* l1, const gobject* l2)
{
    const edge* e = l1->edge_to(l2);
    if (e == nullptr || e->type_code() != gobject::kCodeAngle)
        return false;
    const auto* exact = dynamic_cast<const SymEdge*>(e);
    if (exact == nullptr)
        return false;
    const SymScalar v = exact->Value();
    return is_exactly(v, 1) || is_exactly(v, 3);
}

bool rectangle_side_length_replacement_rule::admissible()
{
    if (!edge_replacement_rule::admissible())
        return false;
    int right = 0;
    // The index wraps so that side 3 is paired with side 0 at corner A. Three right angles are
    // enough: the angles of a quadrilateral add up to 360 degrees, leaving 90 for the last.
    for (int i = 0; i < 4; ++i)
        if (is_right_angle(real(sides_[i]), real(sides_[(i + 1) % 4])))
            ++right;
    return right >= 3;
}

bool rectangle_side_length_replacement_rule::create_replacement_edge()
{
    const SymScalar value = stored_value(real(ab_));
    if (!finite(value))
        return false;
    set_replacement_edge(new SymDistance(real(joined_a_.Get()), real(joined_b_.Get()), value, true));
    return true;
}
