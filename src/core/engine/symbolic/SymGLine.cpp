/*
 * Keeps a line's exact coefficients beside its numeric geometry and picks the symbolic
 * construction that places it. The rule is a free function taking a gline, so other line-like
 * objects can share it; it chooses by the counter and by the categories of the first two
 * unprocessed edges. Images are made from the exact map and the exact coefficients, and the
 * numeric line is derived from the result. Changes to the value have to reach both halves, which
 * is why the setters here write each of them.
 */
#include "engine/symbolic/SymGLine.h"

#include "engine/construct/construction_rule.h"
#include "engine/construct/null_construction.h"
#include "engine/graph/constraint_engine.h"
#include "engine/symbolic/SymConstructLA.h"
#include "engine/symbolic/SymConstructLD.h"
#include "engine/symbolic/SymConstructLDir.h"
#include "engine/symbolic/SymConstructLEquation.h"
#include "engine/symbolic/SymConstructLTangentEllipse.h"
#include "engine/symbolic/SymConstructTransformationImage.h"
#include "engine/symbolic/SymNullPointConstruction.h"
#include "geom/SymTransform.h"
#include "geom/transform.h"

SymGLine::SymGLine(SymConstructionFormulas* formulas, const SymLine& line)
    : gline(line.ToNumeric()), SymGBasicLine(formulas)
{
    SetSymbolicLine(line);
}

void SymGLine::set_value_from(const gobject& other)
{
    gline::set_value_from(other);
    // A source that is not a SymGLine changes only the numeric line; the exact coefficients stay
    // as they were.
    if (const auto* o = dynamic_cast<const SymGLine*>(&other))
        SymBasicGeomObj::operator=(*o);
}

void SymGLine::SetLine(const s_line& line)
{
    set_geometry(line);
    SetLineValues(line);
}

SymPoint SymGLine::PointAt(const SymScalar& t) const
{
    // The base point is the foot of the perpendicular from the origin, so a and b must not both be
    // zero. For 3x + 4y - 25 = 0 it is (3, 4), and t = 1 gives (7, 1). One unit of t moves by
    // sqrt(a^2 + b^2), here 5, not by a length of 1.
    const SymVector n = DirectionVector();
    const SymScalar a = n.GetX();
    const SymScalar b = n.GetY();
    const SymScalar c = SymbolicScalar();
    const SymScalar squared = b * b + a * a;
    const SymScalar x = a * (-c) / squared;
    const SymScalar y = b * (-c) / squared;
    return SymPoint(x + b * t, y - a * t);
}

bool SymGLine::make_construction(std::unique_ptr<construction>& out, bool create)
{
    return symbolic_line_rule(*this, GetFormulas(), out, create);
}

bool symbolic_line_rule(gline& self, SymConstructionFormulas* f, std::unique_ptr<construction>& out,
                        bool create)
{
    gline* const me = &self;
    // Either edge may be null, and edge_category is asked all the same; several cases below need q
    // to be null.
    edge* p = self.first_unprocessed_edge();
    edge* q = p != nullptr ? self.next_unprocessed_edge(*p) : nullptr;
    const int cp = edge_category(p);
    const int cq = edge_category(q);

    switch (self.counter()) {
    case 0:
        return answer_rule<SymNullLineConstruction>(out, create, f, me);
    case 1:
        switch (cp) {
        case 25:
            return answer_rule<SymConstructLD>(out, create, f, me, p);
        case 26:
            return answer_rule<SymConstructLA>(out, create, f, me, p);
        case 27:
            return answer_rule<SymConstructLDir>(out, create, f, me, p);
        case 24:
            return answer_rule<SymConstructLTangentEllipse>(out, create, f, me, p);
        default:
            return false;
        }
    case 2:
        // This comes before the edge tests, so a pinned or held line gets the null construction
        // whatever its edges are.
        if (self.has_placement(gobject::kPinned | gobject::kHeld))
            return answer_rule<SymNullLineConstruction>(out, create, f, me);
        // A single edge of weight 2 settles the line by itself, so it has to be caught before the
        // pair test below could combine it with a second edge of category 25.
        if (cp == 25 && p->weight() == 2)
            return answer_rule<SymConstructLParallelD>(out, create, f, me, p);
        // The pairs are tested in one order only, the lower category first; an edge of category 26
        // followed by one of 25 finds no construction. Some constructions take the two edges
        // swapped, as the next ones do with q before p.
        if (cp == 25 && cq == 25)
            return answer_rule<SymConstructLDD>(out, create, f, me, p, q);
        if (cp == 25 && cq == 26)
            return answer_rule<SymConstructLAD>(out, create, f, me, q, p);
        if (cp == 25 && cq == 27)
            return answer_rule<SymConstructLDirD>(out, create, f, me, q, p);
        if (cp == 24 && cq == 26)
            return answer_rule<SymConstructLTangentEllipseAngle>(out, create, f, me, p, q);
        if (cp == 24 && cq == 27)
            return answer_rule<SymConstructLTangentEllipseDirection>(out, create, f, me, p, q);
        if (cp == 24 && cq == 25 && q->type_code() == gobject::kCodeIncidence &&
            q->other_end(me)->type_code() == gobject::kCodePoint)
            return answer_rule<SymConstructLTangentEllipseTP>(out, create, f, me, p, q);
        if (cp == 28 && q == nullptr && p->second() == me)
            return answer_rule<null_construction>(out, create, me);
        if (cp == 42 && q == nullptr)
            return answer_rule<SymConstructLEquation>(out, create, f, me, p);
        if (cp == 29 && q == nullptr) {
            gobject* t = nullptr;
            gobject* other = nullptr;
            bool sourceSide = false;
            // image_link_parts fills t, other and sourceSide, so it must run first in this chain.
            // A link with sourceSide set whose image is placed from the source is refused.
            return image_link_parts(p, t, other, sourceSide) &&
                   !(sourceSide && image_placed_from_source(p)) &&
                   answer_rule<SymConstructTransformationImage>(out, create, f, t, other, me, sourceSide);
        }
        return false;
    default:
        return false;
    }
}

void SymGLine::transform_symbolic(const SymTransform& t)
{
    ApplySymbolicTransform(t);
    transform_numeric(t.ToNumeric());
}

gobject* SymGLine::image_under(constraint_engine& engine, gobject& transformation, image_collector* collector)
{
    if (gobject* found = engine.find_image(transformation, *this))
        return found;
    // Without an exact map the method gives up before creating anything, rather than making an
    // image that is only numeric.
    SymTransform t;
    if (!exact_map_of(transformation, t))
        return nullptr;
    gobject_ptr image(new SymGLine(GetFormulas(), SymTransform::ApplyToLine(t, SymbolicLine())));
    image->copy_display_flags(*this);
    if (!engine.add_gobject(image.Get()))
        return nullptr;
    // Linking waits until the engine has accepted the image, so a refused one gets no image edges.
    engine.link_images(transformation, *this, *image, 2);
    if (collector != nullptr)
        collector->collect(image, gobject_ptr(this), 1);
    return image.Get();
}

bool SymGLine::ValueAt(const SymScalar& variable, const SCReal& x, s_line& out) const
{
    const SymVector n = DirectionVector();
    out = s_line(n.GetX().ValueAt(variable, x), n.GetY().ValueAt(variable, x),
                 SymbolicScalar().ValueAt(variable, x));
    return out.n.x.IsFinite() && out.n.y.IsFinite() && out.c.IsFinite();
}
