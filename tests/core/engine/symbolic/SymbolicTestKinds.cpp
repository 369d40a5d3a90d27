/*
 * Lets test points choose how they are built and places a derived point exactly. A derived point
 * needs exactly one unprocessed edge, a distance, and any other point needs none. The construction
 * then writes the exact coordinates and marks the point as done.
 */
#include "SymbolicTestKinds.h"

#include "geom/s_vector.h"

namespace sym_test {

// With create false the call only answers whether a construction is possible and leaves out
// untouched.
bool point::make_construction(std::unique_ptr<construction>& out, bool create)
{
    std::vector<edge*> unprocessed;
    for (edge* e = first_unprocessed_edge(); e != nullptr; e = next_unprocessed_edge(*e))
        unprocessed.push_back(e);
    if (derived ? unprocessed.size() != 1 || unprocessed[0]->type_code() != kCodeDistance
                : !unprocessed.empty())
        return false;
    if (create) {
        if (derived)
            out = std::make_unique<at_distance>(formulas, this, unprocessed[0], log);
        else
            out = std::make_unique<free_point>(formulas, this, log);
    }
    return true;
}

void at_distance::construct()
{
    if (log_ != nullptr)
        log_->push_back(target_->name().GetText());
    const gobject_ptr from = other();
    SymPoint origin;
    // Without an exact base point nothing is written, and the target stays without kExactDone.
    if (!from->has_state(gobject::kExactDone) ||
        !GetContext()->GetGraphAccess()->SymbolicPoint(*from, origin))
        return;
    SymScalar d(edge_->edge_value());
    // An exact edge supplies its formula; otherwise its plain number is used.
    if (const auto* exact = dynamic_cast<const SymEdge*>(edge_.Get()))
        d = exact->Value();
    // The angle parameter is valued at the drawn direction, so the exact point starts on the drawn
    // side.
    const SymScalar phi =
        GetContext()->NewCurveParameter(s_vector::Angle(target_->position - from->as_point()));
    target_->exact = SymPoint(origin.GetX() + d * Cos(phi), origin.GetY() + d * Sin(phi));
    target_->set_state(gobject::kExactDone);
}

} // namespace sym_test
