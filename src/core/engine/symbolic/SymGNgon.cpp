/*
 * Keeps an exact, possibly variable vertex count beside the whole numeric count of the base
 * polygon, and derives exact lengths and areas from it. The constructor floors the exact count for
 * the base, and set_number later updates both when the number allows. Planning picks a rule from
 * the counter and the categories of the first two unprocessed edges. The measures build on one
 * another: Circumradius feeds SideLength and TriangleArea, which feeds Area. RecordSideLengths
 * combines SideLength, VertexTable and OpenCount to store distances in the construction context,
 * the same place Circumradius looks first.
 */
#include "engine/symbolic/SymGNgon.h"

#include "engine/construct/construction_rule.h"
#include "engine/construct/null_construction.h"
#include "engine/graph/gngon_center.h"
#include "engine/symbolic/SymConstructNgonCenter.h"
#include "engine/symbolic/SymConstructionFormulas.h"
#include "engine/symbolic/SymGSegment.h"
#include "engine/symbolic/SymbolicConstructionContext.h"

#include <cmath>

namespace {

constexpr int kCategoryCentre = 37;
constexpr int kCategoryVertex = 38;
constexpr int kCategorySide = 39;

// Rounds down, so 6.7 gives 6. A count that is not finite or has a magnitude of 1e9 or more gives
// 0, which keeps the cast to int within range and falls under the minimum of 3.
int floor_count(const SymScalar& count)
{
    const SCReal& x = count.GetValue();
    return x.IsFinite() && std::abs(x.x) < 1e9 ? static_cast<int>(std::floor(x.x)) : 0;
}

} // namespace

// The base is built before count_exact_, so the numeric count has to be taken from the parameter
// and not from the member.
SymGNgon::SymGNgon(SymConstructionFormulas* formulas, gobject* centre, gobject* first_vertex,
                   const SymScalar& count)
    : gngon(centre, first_vertex, floor_count(count)), SymGeomObj(formulas), count_exact_(count)
{
}

bool SymGNgon::make_construction(std::unique_ptr<construction>& out, bool create)
{
    // Only these counters have a rule. The planner asks again after every
    // tie it consumes, so the others answer before any walk of the edges.
    const int32_t left = counter();
    if (left != 0 && left != 2 && left != 4)
        return false;
    // The first two unprocessed edges, in one walk of the list.
    edge* p = nullptr;
    edge* q = nullptr;
    if (edge_list() != nullptr) {
        gob_list_iterator it(*edge_list());
        for (gobject* e = it.first_unprocessed(); e != nullptr && q == nullptr; e = it.next_unprocessed()) {
            if (!e->is_edge())
                continue;
            if (p == nullptr)
                p = static_cast<edge*>(e);
            else
                q = static_cast<edge*>(e);
        }
    }
    if (!edge_in_range(p) || !edge_in_range(q))
        return false;
    SymConstructionFormulas* f = GetFormulas();
    switch (counter()) {
    case 0:
        return answer_rule<null_construction>(out, create, this);
    case 2:
        if (edge_category(p) == kCategoryCentre)
            return answer_rule<SymConstructNgonCenter>(out, create, f, this, p);
        if (edge_category(p) == kCategoryVertex)
            return answer_rule<SymConstructNgonP>(out, create, f, this, p);
        return false;
    case 4:
        // The order of p and q matters: the centre edge must come first in the list, and a vertex
        // edge followed by a centre edge matches no rule here.
        if (edge_category(p) == kCategoryCentre && edge_category(q) == kCategoryVertex)
            return answer_rule<SymConstructNgonCenterP>(out, create, f, this, p, q);
        if (edge_category(p) == kCategoryCentre && edge_category(q) == kCategorySide)
            return answer_rule<SymConstructNgonCenterSide>(out, create, f, this, p, q);
        if (edge_category(p) == kCategoryVertex && edge_category(q) == kCategoryVertex)
            return answer_rule<SymConstructNgonPP>(out, create, f, this, p, q);
        return false;
    default:
        return false;
    }
}

void SymGNgon::bind_value_nodes(VariableEngine& engine)
{
    bind_value_node(&engine);
}

SymScalar& SymGNgon::value_ref()
{
    count_exact_.Reevaluate();
    return count_exact_;
}

void SymGNgon::set_number(const SCReal& x)
{
    if (!x.IsFinite() || std::abs(x.x) > 1e9)
        return;
    // Truncation makes the exact count whole, so 5.8 becomes 5. The numeric count follows only
    // from 3 up and otherwise keeps its last value.
    count_exact_.SetValue(SCReal(static_cast<int>(std::trunc(x.x))));
    const int n = static_cast<int>(std::floor(x.x));
    if (n >= 3)
        set_count(n);
}

SymScalar SymGNgon::Circumradius() const
{
    SymScalar known;
    const SymbolicConstructionContext* context =
        GetFormulas() != nullptr ? GetFormulas()->GetContext() : nullptr;
    // A recorded distance is preferred because it can be a simpler expression than the one built
    // from the two points' coordinates.
    if (context != nullptr && context->KnownDistance(centre(), first_vertex(), known))
        return known;
    return Distance(exact_point_of(centre()), exact_point_of(first_vertex()));
}

SymScalar SymGNgon::SideLength() const
{
    // A side is a chord seen from the centre under 2 pi / n, hence twice R times the sine of half
    // that angle. With n = 6 and R = 2 this is 4 sin(pi / 6) = 2.
    return SymScalar(2) * Circumradius() * Sin(Pi() / count_exact_);
}

SymScalar SymGNgon::TriangleArea() const
{
    const SymScalar r = Circumradius();
    // Half the product of two radii and the sine of the angle between them. With n = 4 and R = 1
    // it gives 1/2, so Area gives 2.
    return r * r * Sin((SymScalar(2) * Pi()) / count_exact_) / SymScalar(2);
}

SymScalar SymGNgon::Area() const
{
    return count_exact_ * TriangleArea();
}

SymScalar SymGNgon::IndexScalar(int k) const
{
    // Negative numbers count back from the end while n stays symbolic: with n = 6, k = -1 stands
    // for vertex 5.
    return k >= 0 ? SymScalar(k) : count_exact_ + SymScalar(k);
}

void SymGNgon::IndexRange(int& lowest, int& highest) const
{
    // Tells the first tie from later ones. Without it the starting 0 would enter the minimum, and
    // ties 3 and 5 would report 0 as the lowest.
    bool any = false;
    lowest = highest = 0;
    ForEachVertexTie([&](const gngon_point& tie) {
        const int k = tie.vertex_index();
        lowest = any ? std::min(lowest, k) : k;
        highest = any ? std::max(highest, k) : k;
        any = true;
    });
}

void SymGNgon::VertexTable(std::vector<gobject*>& table) const
{
    int lowest = 0;
    int highest = 0;
    IndexRange(lowest, highest);
    ForEachVertexTie([&](const gngon_point& tie) {
        // Shifts the lowest number to entry 0, so ties -1, 0 and 1 fill entries 0, 1 and 2. The
        // caller sizes and clears the table; ties beyond its end are dropped, and the later of two
        // ties with one number wins.
        const long position = static_cast<long>(tie.vertex_index()) - lowest;
        if (position >= 0 && position < static_cast<long>(table.size()))
            table[static_cast<size_t>(position)] = tie.other_end(this);
    });
}

bool SymGNgon::OpenCount(int& lowest, int& highest) const
{
    if (is_numeric_constant(count_exact_))
        return false;
    IndexRange(lowest, highest);
    // The product is negative only for strictly opposite signs: -1 to 2 qualifies, 0 to 3 does
    // not. For a constant count the method has already returned without writing the outputs.
    return static_cast<long>(lowest) * highest < 0;
}

bool SymGNgon::IsClosingSide(int i, int j) const
{
    int lowest = 0;
    int highest = 0;
    return OpenCount(lowest, highest) && ((i == lowest && j == highest) || (i == highest && j == lowest));
}

void SymGNgon::RecordSideLengths()
{
    SymbolicConstructionContext* context = GetFormulas() != nullptr ? GetFormulas()->GetContext() : nullptr;
    if (context == nullptr || count() < 3)
        return;
    const SymScalar s = SideLength();
    std::vector<gobject*> table(static_cast<size_t>(count()), nullptr);
    VertexTable(table);
    for (size_t i = 0; i + 1 < table.size(); ++i)
        if (table[i] != nullptr && table[i + 1] != nullptr)
            context->RecordDistance(table[i], table[i + 1], s);
    // The last and first entries close the polygon unless the count is open. With ties -1 to 2 and
    // a variable count now at 4, vertices 2 and -1 are neighbours at that value alone, so their
    // distance must not be recorded as a side.
    int lowest = 0;
    int highest = 0;
    if (!OpenCount(lowest, highest) && table.front() != nullptr && table.back() != nullptr)
        context->RecordDistance(table.back(), table.front(), s);
}
