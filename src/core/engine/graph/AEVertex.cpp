/*
 * Chooses the construction for a vertex from its count of open edges and, for a plain direction,
 * the category of the last one. A direction with no open edge becomes a free parameter, and with
 * one it is built from that edge; a relation instead builds one of its three directions. With
 * create false the answer is a bare yes or no and out stays untouched.
 */
#include "engine/graph/AEVertex.h"

#include <memory>

#include "engine/construct/construction.h"
#include "engine/construct/null_construction.h"
#include "engine/graph/AEConstruction.h"

namespace {

template <class C, class... Args> bool answer(std::unique_ptr<construction>& out, bool create, Args... args)
{
    if (create)
        out = std::make_unique<C>(args...);
    return true;
}

// A direction a relation writes: its one remaining edge is a dependency
// pointing at it.
bool written_by_relation(AEVertex& v, std::unique_ptr<construction>& out, bool create)
{
    if (v.counter() != 1)
        return false;
    const edge* e = v.first_unprocessed_edge();
    if (e == nullptr || e->derived_category() != angle_graph::kCategoryDependency)
        return false;
    const auto* d = dynamic_cast<const AEDependency*>(e);
    // Once the relation has toggled this dependency it points the other way, and the direction can
    // no longer be left to the relation.
    if (d == nullptr || !d->points_at(&v))
        return false;
    // The relation's construction assigns the value, so no formula is chosen here.
    return answer<null_construction>(out, create, static_cast<gobject*>(&v));
}

} // namespace

bool AEVertex::make_construction(std::unique_ptr<construction>& out, bool create)
{
    if (counter() == 0)
        return answer<AENullConstruction>(out, create, this);
    if (counter() != 1)
        return false;
    edge* e = first_unprocessed_edge();
    if (e == nullptr)
        return false;
    switch (e->derived_category()) {
    case angle_graph::kCategoryAngle:
        return answer<AEConstructFromAngle>(out, create, this, e);
    case angle_graph::kCategoryDirection:
        return answer<AEConstructFromDirection>(out, create, this, e);
    case angle_graph::kCategorySameDirection:
        return answer<AEConstructFromSameDirection>(out, create, this, e);
    default:
        return false;
    }
}

bool AELine::make_construction(std::unique_ptr<construction>& out, bool create)
{
    // The base version refuses a dependency edge, so that case has to be caught here.
    return written_by_relation(*this, out, create) || AEVertex::make_construction(out, create);
}

bool AESegment::make_construction(std::unique_ptr<construction>& out, bool create)
{
    return written_by_relation(*this, out, create) || AEVertex::make_construction(out, create);
}

bool AEIsosceles::make_construction(std::unique_ptr<construction>& out, bool create)
{
    // With all three dependencies open no direction has been claimed yet, so there is none to
    // solve for.
    if (counter() > 2 || counter() < 0)
        return false;
    AEVertex* leg1 = part_at(0);
    AEVertex* leg2 = part_at(1);
    AEVertex* base = part_at(2);
    // The processed leg is the target, not an input: it is computed from the other leg and the
    // base. With neither leg processed, the base is the target.
    if (leg1->is_processed())
        return answer<AEConstructIsoscelesSide>(out, create, leg1, leg2, base);
    if (leg2->is_processed())
        return answer<AEConstructIsoscelesSide>(out, create, leg2, leg1, base);
    return answer<AEConstructIsoscelesBase>(out, create, base, leg1, leg2);
}

bool AEBisector::make_construction(std::unique_ptr<construction>& out, bool create)
{
    if (counter() > 2 || counter() < 0)
        return false;
    AEVertex* a = part_at(0);
    AEVertex* b = part_at(1);
    AEVertex* m = part_at(2);
    if (a->is_processed())
        return answer<AEConstructBisectorEndline>(out, create, a, b, m, s_ab_, s_bm_);
    if (b->is_processed())
        return answer<AEConstructBisectorEndline>(out, create, b, a, m, s_bm_, s_am_);
    // Passes the relation itself, whose signs are read when construct runs, while an endline
    // construction keeps copies taken here.
    return answer<AEConstructBisectorMidline>(out, create, this);
}
