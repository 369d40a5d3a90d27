/*
 * Chooses how the planner places a central conic or parabola, by reading the conic's open edge
 * count and the categories of its unprocessed edges and answering with the matching construction.
 * The numeric base supplies the edges, the parts and the numeric kind, while the exact base
 * supplies the formulas object and the exact kind. A count and edge pattern that matches no case
 * answers false. The exact defining points can also be evaluated with one variable replaced by a
 * number.
 */
#include "engine/symbolic/SymGCentralConic.h"

#include "engine/construct/construction_rule.h"
#include "engine/construct/null_construction.h"
#include "engine/symbolic/SymConstructCentralConicFocus.h"
#include "engine/symbolic/SymConstructConicEquation.h"
#include "engine/symbolic/SymGSegment.h"

namespace {

// Edge categories the rule reads.
constexpr int kDependency = 28;
constexpr int kImage = 29;
constexpr int kOnCurve = 34;
constexpr int kFocus = 40;
constexpr int kEquation = 42;

} // namespace

SymGCentralConic::SymGCentralConic(SymConstructionFormulas* formulas, gobject* f1, gobject* f2, gobject* p,
                                   int kind)
    : gcentral_conic(f1, f2, p, kind), SymGBasicEllipse(formulas)
{
}

// The arguments run focus then vertex, the reverse of the kind 2 form of the other constructor,
// which takes the vertex first. Swapping them gives a different parabola.
SymGCentralConic::SymGCentralConic(SymConstructionFormulas* formulas, gobject* focus, gobject* vertex)
    : gcentral_conic(focus, vertex), SymGBasicEllipse(formulas)
{
}

gcentral_conic* SymGCentralConic::new_same_kind(gobject* first, gobject* second, gobject* third) const
{
    // The new conic shares this one's formulas object and takes the kind this one was made as.
    return new SymGCentralConic(GetFormulas(), first, second, third, kind());
}

// The count is a sum of edge weights, not a number of edges: the cases below take 1 for a point on
// the curve, 2 for a focus and 5 for an equation. One point and one focus thus arrive as count 3
// with two edges, and one point with two foci as count 5 with three.
bool SymGCentralConic::make_construction(std::unique_ptr<construction>& out, bool create)
{
    const int count = counter();
    if (count == 0)
        return answer_rule<null_construction>(out, create, this);
    if (count < 0 || count > 5)
        return false;
    // A pinned or held conic is not computed from its edges: it is answered at count 2 with the
    // null construction and refused at any other nonzero count.
    const bool held = has_placement(kPinned | kHeld);
    if (held)
        return count == 2 && answer_rule<null_construction>(out, create, this);

    // e[0..5]: the unprocessed edges after a leading image edge, which is
    // set aside; e[n] past the last is null.
    edge* e[6] = {};
    edge* image = first_unprocessed_edge();
    edge* next = image;
    // The image edge is taken out so that the slot numbers below do not depend on it. It is kept
    // because the rules for two foci can still pass it to their construction.
    if (edge_category(image) == kImage)
        next = next_unprocessed_edge(*image);
    else
        image = nullptr;
    for (edge*& slot : e) {
        if (next == nullptr)
            break;
        slot = next;
        next = next_unprocessed_edge(*next);
    }
    const auto is = [&e](int i, int category) { return edge_category(e[i]) == category; };
    const auto far = [this, &e](int i) { return e[i]->other_end(this); };
    // True when the first n slots are all point-on-curve edges; slots from n on are not looked at.
    const auto on_curve = [&is](int n) {
        for (int i = 0; i < n; ++i)
            if (!is(i, kOnCurve))
                return false;
        return true;
    };
    // The kind of the numeric conic as it stands now, which can differ from kind(), the kind the
    // object was made as.
    const int numeric = conic().kind;
    SymConstructionFormulas* formulas = GetFormulas();

    switch (count) {
    case 1:
        return is(0, kOnCurve) &&
               answer_rule<SymConstructCentralConicOncurve>(out, create, formulas, this, e[0], numeric);
    case 2:
        // The null construction fits only when the dependency is the sole edge and this conic is
        // its second end.
        if (is(0, kDependency) && e[1] == nullptr && e[0]->second() == this)
            return answer_rule<null_construction>(out, create, this);
        if (on_curve(2))
            return answer_rule<SymConstructCentralConicOncurve2>(out, create, formulas, this, e[0], e[1]);
        return is(0, kFocus) &&
               answer_rule<SymConstructCentralConicFocus>(out, create, formulas, this, e[0], numeric);
    case 3:
        if (on_curve(3))
            return answer_rule<SymConstructCentralConicOncurve3>(out, create, formulas, this, e[0], e[1],
                                                                 e[2]);
        // The point on the curve must be a different object from the focus. far dereferences its
        // slot, so the category tests have to stand before it.
        return is(0, kOnCurve) && is(1, kFocus) && e[2] == nullptr && far(0) != far(1) &&
               answer_rule<SymConstructCentralConicOncurveFocus>(out, create, formulas, this, e[0], e[1],
                                                                 numeric);
    case 4:
        if (on_curve(4))
            return answer_rule<SymConstructCentralConicOncurve4>(out, create, formulas, this, e[0], e[1],
                                                                 e[2], e[3]);
        // Two foci use up the whole count of 4, hence the empty third slot. The image edge is
        // handed on only for a parabola; the other kinds get null.
        return is(0, kFocus) && is(1, kFocus) && e[2] == nullptr &&
               answer_rule<SymConstructCentralConicFocusFocus>(
                   out, create, formulas, this, e[0], e[1], numeric,
                   numeric == s_ellipse::kParabola ? image : nullptr);
    case 5:
        if (is(0, kEquation) && e[1] == nullptr)
            return answer_rule<SymConstructConicEquation>(out, create, formulas, this, e[0]);
        // Through a point with two foci only a central conic is built: a
        // parabola's two focus edges are its vertex and focus. The kind the
        // conic was made as decides, also which of the two is built: the
        // numeric conic holds the unit circle until a construction first
        // writes it, as in a figure just read whose points give no conic,
        // and the exact conic its default kind.
        if (is(0, kOnCurve) && is(1, kFocus) && is(2, kFocus) && kind() != s_ellipse::kParabola &&
            exact_kind() != SymEllipse::kParabola && far(0) != far(1) && far(0) != far(2))
            return answer_rule<SymConstructCentralConicOncurveFocusFocus>(out, create, formulas, this, e[0],
                                                                          e[1], e[2], kind(), image);
        // Five points on the curve are the last pattern for this count, tried after the equation
        // and the point with two foci.
        return on_curve(5) && answer_rule<SymConstructCentralConicOncurve5>(out, create, formulas, this, e[0],
                                                                            e[1], e[2], e[3], e[4]);
    default:
        return false;
    }
}

// With the first or second part missing, the outputs stay untouched. Otherwise all three are
// written before the finiteness test, so a false answer can leave non-finite values in them.
bool SymGCentralConic::ValueAt(const SymScalar& variable, const SCReal& x, s_point& first, s_point& second,
                               s_point& third) const
{
    const gobject* a = part(0);
    const gobject* b = part(1);
    const gobject* c = part(2);
    if (a == nullptr || b == nullptr)
        return false;
    first = exact_value_at(exact_point_of(a), variable, x);
    second = exact_value_at(exact_point_of(b), variable, x);
    // A conic without a third part repeats the second point, so callers receive three points for
    // either layout.
    third = c != nullptr ? exact_value_at(exact_point_of(c), variable, x) : second;
    return is_finite_value(first) && is_finite_value(second) && is_finite_value(third);
}
