/*
 * Places an object's image in numbers and then stores its exact form, by a route that depends on
 * the source's kind: conics, function graphs and parametric curves go through their own image
 * methods, basic objects through StoreTransformedInto. For basic objects construct also keeps
 * handles to the trees it read and wrote. ReplayNumbers compares these by node and, when they all
 * match, re-evaluates the stored formula where a new construct would build it again, so it depends
 * on an earlier construct that ran to its end.
 */
#include "engine/symbolic/SymConstructTransformationImage.h"

#include "engine/symbolic/SymBasicGeomObj.h"
#include "engine/symbolic/SymDraggableCurve.h"
#include "engine/symbolic/SymGBasicEllipse.h"
#include "engine/symbolic/SymGTransform.h"
#include "engine/symbolic/SymbolicConstructionContext.h"
#include "geom/SymTransform.h"

namespace {

// A function graph's image: its own translated or dilated graph when the map
// keeps graphs, else the mapped parametric curve (x, f(x)).
void StoreGraphImage(const SymGFunction& graph, gobject& image, const SymGTransform& map, bool inverse)
{
    // A function target can hold only the image under a translation or a dilatation. Under another
    // map it receives nothing here, because the branch returns without trying the parametric form.
    if (auto* function = dynamic_cast<SymGFunction*>(&image)) {
        if (const auto* shift = dynamic_cast<const SymGTranslation*>(&map)) {
            graph.image_from_translation(*function, shift->TranslationVector(), inverse);
            return;
        }
        const auto* central = dynamic_cast<const SymGCentralTransform*>(&map);
        if (map.IsDilatation() && central != nullptr)
            graph.image_from_dilatation(*function, central->Centre(), central->Parameter(), inverse);
        return;
    }
    if (auto* curve = dynamic_cast<SymGDraggableParametricCurve*>(&image))
        graph.image_from_transform(*curve, map.GetSymTransform(), inverse);
}

// A parametric curve's image (polar curves, loci and envelopes included).
void StoreCurveImage(const SymGParametricCurve& source, gobject& image, const SymTransform& map, bool inverse)
{
    if (auto* draggable = dynamic_cast<SymGDraggableParametricCurve*>(&image)) {
        // Its drag parameters follow the new formulas.
        const SymParametricCurve mapped = source.curve_formulas().Transformed(inverse ? map.Inverse() : map);
        // The choice between map and inverse is already made in the mapped formulas, so x, y and
        // the parameter are set together and no flag is passed on. The branch below hands over the
        // map and the flag instead.
        draggable->set_formulas(mapped.GetX(), mapped.GetY(), mapped.GetParameter());
        return;
    }
    if (auto* curve = dynamic_cast<SymGParametricCurve*>(&image))
        source.image_from_transform_parametric(*curve, map, inverse);
}

} // namespace

bool SymConstructTransformationImage::BasicImage() const
{
    const gobject* source = source_.Get();
    const gobject* image = target_.Get();
    // These are the type tests construct makes before its last route, so the answer is true just
    // when construct, given a symbolic map, would reach StoreTransformedInto. A new kind with its
    // own route in construct needs its test here as well.
    return gobject_as_SymGBasicEllipse(source) == nullptr &&
           dynamic_cast<const SymGFunction*>(source) == nullptr &&
           dynamic_cast<const SymGParametricCurve*>(source) == nullptr && SymbolicPartOf(source) != nullptr &&
           SymbolicPartOf(image) != nullptr;
}

bool SymConstructTransformationImage::HasNumericStep() const
{
    // Conics and curves answer false because construct stores their images after the numeric base
    // has run, and ConstructNumeric would leave that step out.
    return BasicImage();
}

std::vector<SymScalar> SymConstructTransformationImage::MapTrees(const SymGTransform& map)
{
    // ReplayNumbers compares two such lists entry by entry, so their order must stay fixed. A
    // translation gives 2 trees and another map 2 rows x 3 columns x 2 matrices = 12, so a change
    // between the two kinds already shows in the size.
    std::vector<SymScalar> trees;
    if (const auto* shift = dynamic_cast<const SymGTranslation*>(&map)) {
        const SymVector v = shift->TranslationVector();
        trees = {v.GetX(), v.GetY()};
        return trees;
    }
    const SymTransform exact = map.GetSymTransform();
    // Both matrices are listed whichever direction the image uses, so the list does not depend on
    // inverse().
    for (int row = 0; row < 2; ++row)
        for (int column = 0; column < 3; ++column) {
            trees.push_back(exact.Forward(row, column));
            trees.push_back(exact.InverseEntry(row, column));
        }
    return trees;
}

void SymConstructTransformationImage::construct()
{
    // Cleared before anything else, so that each early return below leaves the construction unable
    // to replay. Only the route for basic objects sets the flag again, as its last act.
    m_replayable = false;
    m_map.clear();
    construct_transformation_image::construct();
    const SymGTransform* map = SymbolicTransformOf(transformation_.Get());
    if (map == nullptr)
        return;
    gobject* source = source_.Get();
    gobject& image = *target_;
    // An image whose exact value was stored from the source's exact value of
    // this run is itself exact in this run, so that what is built on it (a
    // locus, a further image) can read it.
    const bool sourceExact = source->has_state(gobject::kExactDone);
    // Conics and curves take their images through their own parts; the
    // image of a kind the source does not match receives nothing.
    if (const SymGBasicEllipse* conic = gobject_as_SymGBasicEllipse(source)) {
        if (SymGBasicEllipse* out = gobject_as_SymGBasicEllipse(&image)) {
            conic->image_from_transform(*out, map->GetSymTransform(), inverse());
            if (sourceExact)
                image.set_state(gobject::kExactDone);
        }
        return;
    }
    if (const auto* graph = dynamic_cast<const SymGFunction*>(source)) {
        StoreGraphImage(*graph, image, *map, inverse());
        return;
    }
    if (const auto* curve = dynamic_cast<const SymGParametricCurve*>(source)) {
        StoreCurveImage(*curve, image, map->GetSymTransform(), inverse());
        return;
    }
    const SymBasicGeomObj* part = SymbolicPartOf(source);
    SymBasicGeomObj* out = SymbolicPartOf(&image);
    if (part == nullptr || out == nullptr)
        return;
    part->StoreTransformedInto(*out, map->GetSymTransform(), inverse(), sign_);
    if (sourceExact)
        image.set_state(gobject::kExactDone);
    // The image's scalars are read after the store, so that m_stored holds the new trees and not
    // those of the run before.
    for (int i = 0; i < 4; ++i) {
        m_source[static_cast<std::size_t>(i)] = part->scalar(i);
        m_stored[static_cast<std::size_t>(i)] = out->scalar(i);
    }
    m_map = MapTrees(*map);
    m_storedSign = sign_;
    m_replayable = true;
}

bool SymConstructTransformationImage::ReplayNumbers()
{
    const SymGTransform* map = SymbolicTransformOf(transformation_.Get());
    const SymBasicGeomObj* part = SymbolicPartOf(source_.Get());
    SymBasicGeomObj* out = SymbolicPartOf(target_.Get());
    SymbolicConstructionContext* context = GetContext();
    if (!m_replayable || map == nullptr || part == nullptr || out == nullptr || context == nullptr ||
        sign_ != m_storedSign)
        return false;
    // Nodes are compared, not values: an equal number held by a different tree does not count,
    // since the stored formula was built from the old tree. The image's own scalars are checked
    // too, in case something else has stored a value there since.
    for (int i = 0; i < 4; ++i)
        if (part->scalar(i).GetNode() != m_source[static_cast<std::size_t>(i)].GetNode() ||
            out->scalar(i).GetNode() != m_stored[static_cast<std::size_t>(i)].GetNode())
            return false;
    const std::vector<SymScalar> trees = MapTrees(*map);
    if (trees.size() != m_map.size())
        return false;
    for (std::size_t i = 0; i < trees.size(); ++i)
        if (trees[i].GetNode() != m_map[i].GetNode())
            return false;
    // The comparisons all come before this call, so a mismatch returns with the target untouched.
    // From here on the numbers have moved, and a target that turns out invalid still returns
    // false, which asks for a full run.
    construct_transformation_image::construct();
    if (!target_->is_valid())
        return false;
    context->Reevaluate(*out);
    // The mark belongs to one run, so it is carried over from the source again, under the same
    // condition as in construct.
    if (source_->has_state(gobject::kExactDone))
        target_->set_state(gobject::kExactDone);
    return true;
}
