#include <memory>

#include "doc/items/vnAttachedItemBehavior.h"
#include "doc/items/vnLabel.h"
#include "doc/items/vnPoint.h"
#include "doc/items/vnTransform.h"
#include "doc/vnDoc.h"
#include "doc/vnDocEquivalence.h"
#include "doc/vnDocItemSet.h"
#include "doc/vnDocUndo.h"
#include "engine/GeometryEngine.h"

// Transformations are items of their own, applied at once to a list of items:
// the engine makes the image of each listed item's object and the creation
// handler makes the document item of every image. None of these operations
// opens an undo step or a resolve batch; their callers do. Made outside any
// step of a caller's, a transformation is a change the last snapshot does
// not hold.

namespace {

constexpr int kRotation = 0;
constexpr int kDilation = 1;
constexpr int kTranslation = 2;
constexpr int kReflection = 3;

constexpr int kPointGraphType = 6;
constexpr int kVectorGraphType = 14;

// A translation whose vector item has the object.
class FindTranslationVisitor : public vnDocFindVisitor
{
public:
    explicit FindTranslationVisitor(const SCGObject& vector) : vector(vector) {}
    void VisitTranslation(vnTranslation& item, const vnItemRef& self) override
    {
        if (!HasFound() && item.IsTranslationVector(vector))
            found = self;
    }

private:
    SCGObject vector;
};

// A reflection whose line item has the object.
class FindReflectionVisitor : public vnDocFindVisitor
{
public:
    explicit FindReflectionVisitor(const SCGObject& line) : line(line) {}
    void VisitReflection(vnReflection& item, const vnItemRef& self) override
    {
        if (!HasFound() && item.IsMirrorLine(line))
            found = self;
    }

private:
    SCGObject line;
};

// Whether the defining object is of the kind the transformation is built on.
bool DefinesKind(const SCGObject& object, int kind)
{
    switch (kind) {
    case kRotation:
    case kDilation:
        return object->type_code() == kPointGraphType;
    case kTranslation:
        return object->type_code() == kVectorGraphType;
    case kReflection:
        return object.AsLine() != nullptr;
    default:
        return false;
    }
}

} // namespace

vnItemRef vnDoc::AddRotation(const vnItemRefList& items, const vnItemRef& centre, const vnValueRef& angle)
{
    angle.SetIsAngle(true);
    return AddTransform(items, centre, angle, kRotation);
}

vnItemRef vnDoc::AddDilation(const vnItemRefList& items, const vnItemRef& centre, const vnValueRef& factor)
{
    return AddTransform(items, centre, factor, kDilation);
}

vnItemRef vnDoc::AddTranslation(const vnItemRefList& items, const vnItemRef& vector)
{
    return AddTransform(items, vector, vnValueRef(), kTranslation);
}

vnItemRef vnDoc::AddReflection(const vnItemRefList& items, const vnItemRef& line)
{
    return AddTransform(items, line, vnValueRef(), kReflection);
}

vnItemRef vnDoc::AddTransform(const vnItemRefList& items, const vnItemRef& defining, const vnValueRef& value,
                              int kind)
{
    const SymExpression expression = value.GetExpression(0);
    const vnItemPtr definingItem = defining.lock();
    if (!m_items || !definingItem)
        return {};
    const SCGObject object = definingItem->GetSCGObject();
    if (!object || !DefinesKind(object, kind))
        return {};
    GeometryEngine* engine = GetGeometryEngine();
    if (!engine)
        return {};

    const bool valued = kind == kRotation || kind == kDilation;
    // Every call adds a new rotation or dilation: they are never shared.
    if (valued && !expression.IsScalar())
        return {};
    if (!valued) {
        FindTranslationVisitor translations(object);
        FindReflectionVisitor reflections(object);
        vnDocFindVisitor& finder =
            kind == kTranslation ? static_cast<vnDocFindVisitor&>(translations) : reflections;
        Accept(finder, false);
        const vnItemRef found = finder.GetFoundItem();
        ShowItem(found, false);
        if (!found.expired()) {
            ApplyExistingTransform(found, items);
            return found;
        }
    }
    vnDocKeptNumbers kept(this);

    std::shared_ptr<vnTransform> created;
    if (valued) {
        const SymScalar scalar = expression.ToScalar();
        // A variable parameter starts at the number the caller gave it.
        const SCReal start = scalar.GetValue();
        const SCGObject transformation = kind == kRotation ? engine->AddRotation(object, scalar, start)
                                                           : engine->AddDilatation(object, scalar, start);
        if (transformation && kind == kRotation)
            created = std::make_shared<vnRotation>(transformation, defining, value);
        else if (transformation)
            created = std::make_shared<vnDilation>(transformation, defining, value);
    } else {
        const SCGObject transformation =
            kind == kTranslation ? engine->AddTranslation(object) : engine->AddReflection(object);
        if (transformation && kind == kTranslation)
            created = std::make_shared<vnTranslation>(transformation, defining);
        else if (transformation)
            created = std::make_shared<vnReflection>(transformation, defining);
    }
    if (!created) {
        kept.Refuse();
        return {};
    }

    // The images are made before the transformation joins the item set.
    SetEngineObjectsSelected(items, true);
    ApplyTransform(created->GetSCGObject(), created);
    // A transformation that made no image (a point translated by a vector
    // ending at it, a point dilated about itself) is refused: it would be an
    // item with nothing to store, and the figure keeps no trace of it, nor
    // of where the solver moved it meanwhile.
    if (created->GetTransformedItems().empty()) {
        engine->RemoveObject(created->GetSCGObject(), nullptr, false);
        kept.Refuse();
        return {};
    }
    m_items->Add(created);
    Modify(true);
    // Without a step of the caller's, the last snapshot does not hold it.
    NoteChangeOutsideSteps();
    return created;
}

void vnDoc::ApplyExistingTransform(const vnItemRef& transformation, const vnItemRefList& items)
{
    const auto transform = std::dynamic_pointer_cast<vnTransform>(transformation.lock());
    // A transformation whose defining item is gone transforms nothing.
    if (!transform || transform->GetParentItem(0).expired())
        return;
    SetEngineObjectsSelected(items, true);
    ApplyTransform(transform->GetSCGObject(), transform);
    NoteChangeOutsideSteps();
}

void vnDoc::ApplyTransform(const SCGObject& transformation, const vnItemRef& item)
{
    const auto transform = std::dynamic_pointer_cast<vnTransform>(item.lock());
    GeometryEngine* engine = GetGeometryEngine();
    if (!transform || !transformation || !engine || transform->GetParentItem(0).expired())
        return;
    TransformObjectCreationHandler handler(*this, transform);
    engine->ApplyTransformToSelection(transformation, &handler);
}

vnItemRef vnDoc::AddCreatedItem(const vnItemPtr& item)
{
    if (!m_items || !item)
        return {};
    m_items->Add(item);
    Modify(true);
    return item;
}

vnItemRef vnDoc::AddTransformedPoint(const SCGObject& image, const vnItemRef& source)
{
    if (!m_items || !image)
        return {};
    auto point = std::make_shared<vnPoint>(image);
    m_items->Add(point);

    auto label = std::make_shared<vnLabel>();
    if (!source.expired())
        if (const vnItemPtr sourceLabel = FindLabelForPoint(source).lock())
            if (const vnDisplayProperties* properties = sourceLabel->GetDisplayProperties())
                label->SetDisplayProperties(*properties);
    label->SetParentItem(point, 0);
    label->SetBehavior(std::make_shared<vnPointAttachment>());
    m_items->Add(label);
    Modify(true);
    return point;
}
