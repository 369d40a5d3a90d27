/*
 * Gives a translation its exact vector and a central transform its exact centre, once the numeric
 * base has run. The vector is end minus start when both ends have symbolic parts, else the vector
 * object's own direction. Only the first route can be replayed: construct keeps the trees of the
 * ends and of the result, and ReplayNumbers goes ahead only while both still match.
 */
#include "engine/symbolic/SymConstructTranslationV.h"

#include "engine/graph/gtransform.h"
#include "engine/symbolic/SymBasicGeomObj.h"
#include "engine/symbolic/SymGTransform.h"
#include "engine/symbolic/SymbolicConstructionContext.h"

bool SymConstructTranslationV::ReadInputs(std::array<SymScalar, 4>& out) const
{
    const SymBasicGeomObj* start = vector_ ? SymbolicPartOf(vector_->part(0)) : nullptr;
    const SymBasicGeomObj* end = vector_ ? SymbolicPartOf(vector_->part(1)) : nullptr;
    if (start == nullptr || end == nullptr)
        return false;
    // The order is start x, start y, end x, end y, and construct subtracts by these positions.
    out = {start->scalar(0), start->scalar(1), end->scalar(0), end->scalar(1)};
    return true;
}

void SymConstructTranslationV::construct()
{
    m_replayable = false;
    m_inputs = {};
    m_built = {};
    construct_translation_v::construct();
    auto* translation = dynamic_cast<SymGTranslation*>(target_.Get());
    if (translation == nullptr || !vector_)
        return;
    std::array<SymScalar, 4> inputs;
    if (ReadInputs(inputs)) {
        // Ends at (1, 2) and (4, 6) give the vector (3, 4).
        const SymVector v(inputs[2] - inputs[0], inputs[3] - inputs[1]);
        translation->SetTranslationVector(v);
        m_inputs = inputs;
        m_built = {v.GetX(), v.GetY()};
        m_replayable = true;
    } else if (const SymBasicGeomObj* own = SymbolicPartOf(vector_.Get())) {
        // No trees are kept on this route, so m_replayable stays false and ReplayNumbers declines.
        translation->SetTranslationVector(own->DirectionVector());
    } else {
        return;
    }
    translation->rebuild();
}

bool SymConstructTranslationV::ReplayNumbers()
{
    auto* translation = dynamic_cast<SymGTranslation*>(target_.Get());
    SymbolicConstructionContext* context = GetContext();
    std::array<SymScalar, 4> inputs;
    if (!m_replayable || translation == nullptr || context == nullptr || !ReadInputs(inputs))
        return false;
    for (std::size_t i = 0; i < inputs.size(); ++i)
        if (inputs[i].GetNode() != m_inputs[i].GetNode())
            return false;
    // The translation must still hold the vector construct gave it; one set since then ends the
    // replay before anything changes.
    const SymVector held = translation->TranslationVector();
    SymScalar x = held.GetX();
    SymScalar y = held.GetY();
    if (x.GetNode() != m_built[0].GetNode() || y.GetNode() != m_built[1].GetNode())
        return false;
    context->ReplayEvaluator().Apply(x);
    context->ReplayEvaluator().Apply(y);
    // The vector goes back before the numeric base runs, because the exact map is made from its
    // trees.
    translation->SetTranslationVector(SymVector(x, y));
    // The numeric vector, and the exact map again from the vector's trees.
    construct_translation_v::construct();
    return true;
}

void SymConstructCentralTransformP::construct()
{
    construct_central_transform_p::construct();
    const SymBasicGeomObj* centre = SymbolicPartOf(centre_.Get());
    auto* central = dynamic_cast<SymGCentralTransform*>(target_.Get());
    if (centre == nullptr || central == nullptr)
        return;
    // The centre is set first, since the update after it has to see the new one.
    central->SetCentre(centre->SymbolicPoint());
    central->UpdateExactMap();
}
