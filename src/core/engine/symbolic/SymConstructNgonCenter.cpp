#include "engine/symbolic/SymConstructNgonCenter.h"

#include "engine/graph/gngon_center.h"
#include "engine/symbolic/SymBasicGeomObj.h"
#include "engine/symbolic/SymConstructionFormulas.h"
#include "engine/symbolic/SymGNgon.h"
#include "engine/symbolic/SymbolicConstructionContext.h"
#include "geom/SymLine.h"
#include "geom/SymTransform.h"

#include <array>

namespace {

const SymGNgon* ExactNgon(const gobject* ngon)
{
    return dynamic_cast<const SymGNgon*>(ngon);
}

// Vertex k of a polygon with n sides is the first vertex turned by
// -2 pi k / n about the centre; this is the turn back, 2 pi k / n.
SymScalar TurnOf(const SymScalar& k, const SymScalar& n)
{
    return SymScalar(2) * Pi() * k / n;
}

// (x, y) turned by angle about (cx, cy), built term by term as the
// rotation's transform would build it (the same formula) without the
// transform's inverse half, which a vertex never reads. 1 - cos is built
// once for both translation terms.
SymPoint RotatedCoordinates(const SymScalar& x, const SymScalar& y, const SymScalar& angle,
                            const SymScalar& cx, const SymScalar& cy)
{
    const SymScalar c = Cos(angle);
    const SymScalar s = Sin(angle);
    const SymScalar oneMinusC = SymScalar(1) - c;
    const SymScalar tx = (cx * oneMinusC) + (cy * s);
    const SymScalar ty = (cy * oneMinusC) - (cx * s);
    const SymScalar minusS = -s;
    return SymPoint(((c * x) + (minusS * y)) + tx, ((s * x) + (c * y)) + ty);
}

SymPoint Rotated(const SymPoint& p, const SymScalar& angle, const SymPoint& centre)
{
    return RotatedCoordinates(p.GetX(), p.GetY(), angle, centre.GetX(), centre.GetY());
}

// Stores p as the exact point of the polygon's point object and marks it
// current for this run.
void StoreExactPoint(gobject* point, const SymPoint& p)
{
    if (auto* part = dynamic_cast<SymBasicGeomObj*>(point)) {
        part->SetSymbolicPoint(p);
        point->set_state(gobject::kExactDone);
    }
}

SymPoint ExactPointOf(const gobject* point)
{
    const auto* part = dynamic_cast<const SymBasicGeomObj*>(point);
    return part != nullptr ? part->SymbolicPoint() : SymPoint();
}

// What every vertex of one polygon is built from: the first vertex's and
// the centre's exact coordinates and the count (a vertex's recipe inputs,
// in this order), and 2 pi, built once for all the vertices a refresh
// stores.
class VertexFrame
{
public:
    VertexFrame(const SymGNgon& ngon, const gobject* first, const gobject* centre)
        : ngon_(ngon), inputs_(InputsOf(ngon, dynamic_cast<const SymBasicGeomObj*>(first),
                                        dynamic_cast<const SymBasicGeomObj*>(centre)))
    {
    }

    // Stores vertex k: the first vertex turned back by 2 pi k / n about the
    // centre. A vertex that holds the formula of these very inputs already
    // keeps it: the polygon's own construction and the vertex's
    // construction both store it in one run, and an unchanged polygon
    // stores it again run after run.
    void Store(SymBasicGeomObj& part, int k)
    {
        SymExactRecipe& recipe = part.recipe();
        if (part.stored_kind() == SymBasicGeomObj::kPoint &&
            recipe.Matches(SymExactRecipe::kNgonVertex, k, inputs_.data(), inputs_.size(), part))
            return;
        if (twoPi_.GetNode() == nullptr)
            twoPi_ = SymScalar(2) * Pi();
        const SymScalar angle = -((twoPi_ * ngon_.IndexScalar(k)) / inputs_[4]);
        part.SetSymbolicPoint(RotatedCoordinates(inputs_[0], inputs_[1], angle, inputs_[2], inputs_[3]));
        recipe.Begin(SymExactRecipe::kNgonVertex, k);
        recipe.AddInputs(inputs_.data(), inputs_.size());
        recipe.Finish(part, 3);
    }

private:
    // A point without an exact value counts as the origin.
    static std::array<SymScalar, 5> InputsOf(const SymGNgon& ngon, const SymBasicGeomObj* first,
                                             const SymBasicGeomObj* centre)
    {
        return {first != nullptr ? first->scalar(0) : SymScalar(),
                first != nullptr ? first->scalar(1) : SymScalar(),
                centre != nullptr ? centre->scalar(0) : SymScalar(),
                centre != nullptr ? centre->scalar(1) : SymScalar(), ngon.ExactCount()};
    }

    const SymGNgon& ngon_;
    std::array<SymScalar, 5> inputs_;
    SymScalar twoPi_{static_cast<RValue*>(nullptr)};
};

// The exact points of the points tied to the polygon's vertices, from its
// exact centre and first vertex; the construction's own inputs keep theirs.
void RefreshVertexPoints(const SymGNgon& ngon, const gobject* input1, const gobject* input2)
{
    VertexFrame frame(ngon, ngon.first_vertex(), ngon.centre());
    ngon.ForEachVertexTie([&](const gngon_point& tie) {
        gobject* p = tie.other_end(&ngon);
        auto* part = dynamic_cast<SymBasicGeomObj*>(p);
        if (part == nullptr || p == input1 || p == input2 || p == ngon.first_vertex())
            return;
        frame.Store(*part, tie.vertex_index());
    });
}

} // namespace

void SymConstructNgonCenter::construct()
{
    construct_ngon_center::construct();
    SymbolicConstructionContext* context = GetContext();
    if (ExactNgon(ngon_) == nullptr || context == nullptr || ngon_->first_vertex() == nullptr)
        return;
    context->PlaceFreePoint(gobject_ptr(ngon_->first_vertex()));
    StoreExactPoint(ngon_->centre(), ExactPointOf(first_input_.Get()));
    target_->set_state(gobject::kExactDone);
}

void SymConstructNgonP::construct()
{
    construct_ngon_p::construct();
    const SymGNgon* ngon = ExactNgon(ngon_);
    SymbolicConstructionContext* context = GetContext();
    if (ngon == nullptr || context == nullptr)
        return;
    const SymPoint p = ExactPointOf(first_input_.Get());
    if (first_input_.Get() == ngon_->first_vertex()) {
        context->PlaceFreePoint(gobject_ptr(ngon_->centre()));
        const SymScalar beta = TurnOf(ngon->IndexScalar(index_), ngon->ExactCount());
        StoreExactPoint(ngon_->first_vertex(), Rotated(p, beta, ExactPointOf(ngon_->centre())));
    } else {
        context->PlaceFreePoint(gobject_ptr(ngon_->first_vertex()));
        StoreExactPoint(ngon_->centre(), p);
    }
    target_->set_state(gobject::kExactDone);
}

void SymConstructNgonCenterP::construct()
{
    construct_ngon_center_p::construct();
    const SymGNgon* ngon = ExactNgon(ngon_);
    if (ngon == nullptr)
        return;
    const SymPoint c = ExactPointOf(first_input_.Get());
    const SymPoint p = ExactPointOf(second_input_.Get());
    const SymPoint first =
        index_ == 0 ? p : Rotated(p, TurnOf(ngon->IndexScalar(index_), ngon->ExactCount()), c);
    StoreExactPoint(ngon_->first_vertex(), first);
    StoreExactPoint(ngon_->centre(), c);
    RefreshVertexPoints(*ngon, first_input_.Get(), second_input_.Get());
    target_->set_state(gobject::kExactDone);
}

void SymConstructNgonCenterSide::construct()
{
    construct_ngon_center_side::construct();
    const SymGNgon* ngon = ExactNgon(ngon_);
    SymConstructionFormulas* formulas = GetFormulas();
    SymbolicConstructionContext* context = GetContext();
    const auto* side = dynamic_cast<const SymBasicGeomObj*>(second_input_.Get());
    if (ngon == nullptr || formulas == nullptr || side == nullptr)
        return;
    const SymScalar& n = ngon->ExactCount();
    const SymPoint c = ExactPointOf(first_input_.Get());
    const SymLine line = side->SymbolicLine();
    const int k = first_index_ < second_index_ ? first_index_ : second_index_;
    const SymLine across = formulas->LineThroughPointAtAngle(line, Pi() / SymScalar(2), c);
    const SymLine towards = SymTransform::ApplyToLine(SymRotate(Pi() / n, c), across);
    const SymPoint w = formulas->LineIntersection(line, towards);
    const SymPoint first = second_index_ == 0 ? w : Rotated(w, TurnOf(ngon->IndexScalar(k), n), c);
    StoreExactPoint(ngon_->first_vertex(), first);
    StoreExactPoint(ngon_->centre(), c);
    if (context != nullptr) {
        SymScalar radius = SignedDistance(c, line) / Cos(Pi() / n);
        if (radius.GetValue() < SCReal(0))
            radius = -radius;
        context->RecordDistance(ngon_->first_vertex(), first_input_.Get(), radius);
    }
    RefreshVertexPoints(*ngon, first_input_.Get(), nullptr);
    target_->set_state(gobject::kExactDone);
}

void SymConstructNgonPP::construct()
{
    construct_ngon_p_p::construct();
    const SymGNgon* ngon = ExactNgon(ngon_);
    if (ngon == nullptr)
        return;
    const SymScalar& n = ngon->ExactCount();
    const SymPoint p1 = ExactPointOf(first_input_.Get());
    const SymPoint p2 = ExactPointOf(second_input_.Get());
    const SymScalar k2 = ngon->IndexScalar(second_index_);
    SymScalar d = k2 - ngon->IndexScalar(first_index_);
    if (d.GetValue() < SCReal(0))
        d = d + n;
    const SymScalar theta = Pi() * d / n;
    const SymScalar alpha = Pi() / SymScalar(2) - theta;
    const SymVector v = (p2 - p1) * (SymScalar(1) / SymScalar(2));
    const SymScalar h = v.Length() * Sin(alpha) / Cos(alpha);
    const SymVector u = v.UnitPerpendicular();
    const SymPoint c(p1.GetX() + v.GetX() - h * u.GetX(), p1.GetY() + v.GetY() - h * u.GetY());
    StoreExactPoint(ngon_->centre(), c);
    StoreExactPoint(ngon_->first_vertex(), Rotated(p2, TurnOf(k2, n), c));
    target_->set_state(gobject::kExactDone);
}

void SymConstructCNgonSpecialPoint::construct()
{
    construct_c_ngon_special_point::construct();
    if (centre_ != 0)
        return;
    const SymGNgon* ngon = ExactNgon(ngon_.Get());
    if (ngon == nullptr || ngon->centre() == nullptr || ngon->first_vertex() == nullptr ||
        !target_->is_valid())
        return;
    const int index = static_cast<const gngon_point&>(*edge_).vertex_index();
    if (auto* part = dynamic_cast<SymBasicGeomObj*>(target_.Get())) {
        VertexFrame(*ngon, ngon->first_vertex(), ngon->centre()).Store(*part, index);
        target_->set_state(gobject::kExactDone);
    }
}
