/*
 * Ties a transform item (rotation, dilation, reflection or translation) to an engine object of one
 * matching type code and hangs it on its parent item: the centre, mirror or vector. Each
 * constructor binds the object, sets the parent in slot 0 and gives the item a point attachment.
 * Rotation and dilation share the central base, which also keeps a value taken from the engine
 * object or from what was typed. RecordImage gathers sources and their images in pairs. The free
 * function at the end marks the engine objects behind a list of items.
 */
#include "doc/items/vnTransform.h"

#include "doc/items/vnAttachedItemBehavior.h"
#include "doc/items/vnItemVisitor.h"
#include "doc/items/vnLine.h"
#include "engine/symbolic/QuantitativeSymEdge.h"

namespace {

constexpr int kCodeTranslation = 30;
constexpr int kCodeReflection = 31;
constexpr int kCodeRotation = 32;
constexpr int kCodeDilatation = 33;

const QuantitativeSymEdge* QuantityOf(const SCGObject& object)
{
    return dynamic_cast<const QuantitativeSymEdge*>(object.Get());
}

} // namespace

// ---- vnTransform ----

bool vnTransform::Bind(const SCGObject& object, int code)
{
    // A null object or one of another type code is refused and the earlier binding stays: a
    // rotation accepts code 32 and turns down a dilatation's 33.
    if (object.Get() == nullptr || object->type_code() != code)
        return false;
    transformObject = object;
    return true;
}

void vnTransform::RecordImage(const vnItemRef& source, const vnItemRef& image, bool explicitTransform)
{
    // The old sources outlive an emptied image list until the next record arrives, then go at
    // once; each call adds one entry to both lists, so source n belongs with image n.
    if (images.empty())
        sources.clear();
    sources.push_back(Entry{source, explicitTransform});
    images.push_back(Entry{image, explicitTransform});
}

// ---- vnCentralTransform ----

vnCentralTransform::vnCentralTransform(const SCGObject& object, const vnItemRef& centre,
                                       const vnValueRef& typed, int code, bool isAngle)
    : code(code), isAngle(isAngle)
{
    BindCentral(object);
    SetParentItem(centre, 0);
    SetBehavior(std::make_shared<vnPointAttachment>(s_vector(-0.2, 0.2)));
    // Runs after BindCentral, so a typed expression replaces the one read from the engine object;
    // without one, the engine's value stays.
    if (typed.HasExpression()) {
        value = typed;
        if (isAngle)
            value.SetIsAngle(true);
    }
}

bool vnCentralTransform::BindCentral(const SCGObject& object)
{
    if (!Bind(object, code))
        return false;
    if (const QuantitativeSymEdge* quantity = QuantityOf(object)) {
        value = vnValueRef(SymExpression(quantity->value_ref()), 0);
        if (isAngle)
            value.SetIsAngle(true);
    }
    return true;
}

vnResult vnCentralTransform::GetValueResult() const
{
    vnValueRef shown = value;
    // Type 1 rebuilds the value from the engine's evaluated number, dropping the symbolic form;
    // with no quantity behind the object the result holds an empty value.
    if (valueType == 1) {
        const QuantitativeSymEdge* quantity = QuantityOf(transformObject);
        shown = quantity != nullptr
                    ? vnValueRef(SymExpression(SymScalar(quantity->value_ref().GetValue())), 0)
                    : vnValueRef();
    }
    // The value may have been built anew above, so the angle flag is set again here.
    if (isAngle)
        shown.SetIsAngle(true);
    return vnResult(shown, kResultComplete);
}

// ---- the four transforms ----

vnRotation::vnRotation(const SCGObject& object, const vnItemRef& centre, const vnValueRef& angle)
    : vnCentralTransform(object, centre, angle, kCodeRotation, true)
{
}

void vnRotation::Accept(vnItemVisitor& visitor, const vnItemRef& self)
{
    visitor.VisitRotation(*this, self);
}

wxString vnRotation::GetTypeName() const
{
    return TranslatedTypeName("rotation");
}

std::wstring vnRotation::GetAngleText() const
{
    return GetAngle().value2.GetExpression(0).GetText(15);
}

vnDilation::vnDilation(const SCGObject& object, const vnItemRef& centre, const vnValueRef& factor)
    : vnCentralTransform(object, centre, factor, kCodeDilatation, false)
{
}

void vnDilation::Accept(vnItemVisitor& visitor, const vnItemRef& self)
{
    visitor.VisitDilation(*this, self);
}

wxString vnDilation::GetTypeName() const
{
    return TranslatedTypeName("dilation");
}

std::wstring vnDilation::GetFactorText() const
{
    return GetFactor().value2.GetExpression(0).GetText(15);
}

vnReflection::vnReflection(const SCGObject& object, const vnItemRef& mirror)
{
    Bind(object, kCodeReflection);
    SetParentItem(mirror, 0);
    SetBehavior(std::make_shared<vnPointAttachment>());
}

void vnReflection::Accept(vnItemVisitor& visitor, const vnItemRef& self)
{
    visitor.VisitReflection(*this, self);
}

wxString vnReflection::GetTypeName() const
{
    return TranslatedTypeName("reflection");
}

bool vnReflection::SetSCGObject(const SCGObject& object)
{
    return Bind(object, kCodeReflection);
}

bool vnReflection::IsMirrorLine(const SCGObject& object) const
{
    const vnItemPtr parent = GetParentItem(0).lock();
    // The cast comes first because it fails for an expired parent too, which keeps the later
    // dereference from meeting null.
    return dynamic_cast<const vnLine*>(parent.get()) != nullptr && object.Get() != nullptr &&
           parent->GetSCGObject().Get() == object.Get();
}

vnTranslation::vnTranslation(const SCGObject& object, const vnItemRef& vector)
{
    Bind(object, kCodeTranslation);
    SetParentItem(vector, 0);
    SetBehavior(std::make_shared<vnPointAttachment>());
}

void vnTranslation::Accept(vnItemVisitor& visitor, const vnItemRef& self)
{
    visitor.VisitTranslation(*this, self);
}

wxString vnTranslation::GetTypeName() const
{
    return TranslatedTypeName("translation");
}

bool vnTranslation::SetSCGObject(const SCGObject& object)
{
    return Bind(object, kCodeTranslation);
}

bool vnTranslation::IsTranslationVector(const SCGObject& object) const
{
    const vnItemPtr parent = GetParentItem(0).lock();
    return dynamic_cast<const vnVector*>(parent.get()) != nullptr && object.Get() != nullptr &&
           parent->GetSCGObject().Get() == object.Get();
}

void SetEngineObjectsSelected(const vnItemRefList& items, bool selected)
{
    // Expired references and items with no engine object are passed over, so the list may be
    // stale.
    for (const vnItemRef& ref : items) {
        const vnItemPtr item = ref.lock();
        if (!item)
            continue;
        SCGObject object = item->GetSCGObject();
        if (object.Get() != nullptr)
            object.SetMarked(selected);
    }
}
