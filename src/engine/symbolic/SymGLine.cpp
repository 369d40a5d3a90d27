/*
 * Holds a line's numeric geometry and exact coefficients together and chooses the construction
 * that can place it. The constructor and SetLine write both halves so that they agree. The choice
 * follows the counter and the categories of the first two unprocessed edges; a false answer means
 * that no rule fits.
 */
#include "engine/symbolic/SymGLine.h"

#include "engine/construct/null_construction.h"
#include "engine/symbolic/SymConstructLA.h"
#include "engine/symbolic/SymConstructLD.h"
#include "engine/symbolic/SymConstructLDir.h"
#include "engine/symbolic/SymConstructLEquation.h"
#include "engine/symbolic/SymNullPointConstruction.h"

namespace {

template <class T, class... Args> bool Answer(std::unique_ptr<construction>& out, bool create, Args&&... args)
{
    // With create clear, the caller learns that a rule fits without anything being built.
    if (create)
        out = std::make_unique<T>(std::forward<Args>(args)...);
    return true;
}

int CategoryOf(const edge* e)
{
    return e != nullptr ? e->derived_category() : -1;
}

} // namespace

SymGLine::SymGLine(SymConstructionFormulas* formulas, const SymLine& line)
    : gline(line.ToNumeric()), SymGBasicLine(formulas)
{
    SetSymbolicLine(line);
}

void SymGLine::set_value_from(const gobject& other)
{
    gline::set_value_from(other);
    // A source that is not a SymGLine supplies only its numeric value.
    if (const auto* o = dynamic_cast<const SymGLine*>(&other))
        SymBasicGeomObj::operator=(*o);
}

void SymGLine::SetLine(const s_line& line)
{
    set_geometry(line);
    SetLineValues(line);
}

// Starts at the foot of the perpendicular from the origin and moves along (b, -a). For 2y - 4 = 0
// the foot is (0, 2), and t = 1 gives (2, 2): one unit of t covers the length of the normal.
SymPoint SymGLine::PointAt(const SymScalar& t) const
{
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
    edge* p = first_unprocessed_edge();
    edge* q = p != nullptr ? next_unprocessed_edge(*p) : nullptr;
    const int cp = CategoryOf(p);
    const int cq = CategoryOf(q);
    SymConstructionFormulas* f = GetFormulas();

    switch (counter()) {
    case 0:
        return Answer<SymNullLineConstruction>(out, create, f, this);
    case 1:
        switch (cp) {
        case 25:
            return Answer<SymConstructLD>(out, create, f, this, p);
        case 26:
            return Answer<SymConstructLA>(out, create, f, this, p);
        case 27:
            return Answer<SymConstructLDir>(out, create, f, this, p);
        default:
            return false; // the ellipse tangents come with the conics
        }
    case 2:
        if (has_placement(kPinned | kHeld))
            return Answer<SymNullLineConstruction>(out, create, f, this);
        // One edge of weight 2 settles the line alone, so it is tested before the pairs.
        if (cp == 25 && p->weight() == 2)
            return Answer<SymConstructLParallelD>(out, create, f, this, p);
        if (cp == 25 && cq == 25)
            return Answer<SymConstructLDD>(out, create, f, this, p, q);
        // The distance edge comes first in the list but is passed last, here and in the next case.
        if (cp == 25 && cq == 26)
            return Answer<SymConstructLAD>(out, create, f, this, q, p);
        if (cp == 25 && cq == 27)
            return Answer<SymConstructLDirD>(out, create, f, this, q, p);
        // Applies only when the line is the edge's second end.
        if (cp == 28 && q == nullptr && p->second() == this)
            return Answer<null_construction>(out, create, this);
        if (cp == 42 && q == nullptr)
            return Answer<SymConstructLEquation>(out, create, f, this, p);
        return false; // images come with the transformations
    default:
        return false;
    }
}
