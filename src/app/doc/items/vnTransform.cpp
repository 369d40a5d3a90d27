/*
 * Ties engine transform objects to document items and makes items for the images they produce.
 * Each transform binds one engine object of its own type code and keeps the centre, mirror or
 * vector item as parent 0; rotations and dilations also keep a value. For an image,
 * TransformObjectCreationHandler finds the source's item, adds a matching item to the document,
 * moves it back in the drawing order, copies the source's display properties and records the pair
 * in the transform.
 */
#include "doc/items/vnTransform.h"

#include "doc/items/vnAttachedItemBehavior.h"
#include "doc/items/vnCircle.h"
#include "doc/items/vnConic.h"
#include "doc/items/vnFunction.h"
#include "doc/items/vnItemVisitor.h"
#include "doc/items/vnLine.h"
#include "doc/items/vnLocus.h"
#include "doc/items/vnPolygon.h"
#include "doc/vnDoc.h"
#include "engine/graph/gcurvilinear_polygon.h"
#include "engine/symbolic/QuantitativeSymEdge.h"
#include "engine/symbolic/SymGParametricCurve.h"

namespace {

// The codes Bind checks. Each of the four classes accepts just one of them, so a rotation cannot
// be bound to a reflection.
constexpr int kCodeTranslation = 30;
constexpr int kCodeReflection = 31;
constexpr int kCodeRotation = 32;
constexpr int kCodeDilatation = 33;

// Graph type codes of the images the handler makes items for.
constexpr int kCodeCircle = 5;
constexpr int kCodePoint = 6;
constexpr int kCodeLine = 7;
constexpr int kCodePolygon = 9;
constexpr int kCodeSegment = 11;
constexpr int kCodeVector = 14;
constexpr int kCodeFunction = 18;
constexpr int kCodePolarFunction = 19;
constexpr int kCodeLocus = 22;
constexpr int kCodeEnvelope = 23;
constexpr int kCodeCircleEnvelope = 24;
constexpr int kCodeParametricFirst = 25;
constexpr int kCodeParametricLast = 26;
constexpr int kCodeCentralConic = 27;

// The drawing-order mode that sends an item back by one.
constexpr int kSendBackward = 3;
// Items made before a two-point figure's image: two points and their labels.
constexpr int kTwoPointItems = 4;
// A conic on three points (any but a parabola) has one point and label more.
constexpr int kThirdPointItems = 2;
// The conic type that MakeItem counts as a two-point figure, without the extra point and label.
constexpr int kParabolaType = 2;

// Null for an empty handle as well as for an object that carries no quantity, so one test by the
// caller covers both.
const QuantitativeSymEdge* QuantityOf(const SCGObject& object)
{
    return dynamic_cast<const QuantitativeSymEdge*>(object.Get());
}

// The range the engine curve holds; (0, 0) for curves without one.
void CurveRange(const SCGObject& curve, SCReal& start, SCReal& end)
{
    // MakeItem passes both variables in without a value, so they are set before the cast gets a
    // chance to fail.
    start = SCReal(0);
    end = SCReal(0);
    if (const auto* parametric = dynamic_cast<const SymGParametricCurve*>(curve.Get())) {
        start = parametric->tmin();
        end = parametric->tmax();
    }
}

// Gives 0 for null or for an object that is no curvilinear polygon, which makes the reordering
// count in MakeItem 0 too.
int PolygonSideCount(const gobject* polygon)
{
    const auto* outline = dynamic_cast<const gcurvilinear_polygon*>(polygon);
    return outline != nullptr ? outline->sides().count_all() : 0;
}

} // namespace

// ---- vnTransform ----

bool vnTransform::Bind(const SCGObject& object, int code)
{
    // A refused object leaves the earlier binding in place, so callers must look at the result to
    // know whether it changed.
    if (object.Get() == nullptr || object->type_code() != code)
        return false;
    transformObject = object;
    return true;
}

void vnTransform::RecordImage(const vnItemRef& source, const vnItemRef& image, bool explicitTransform)
{
    // The two lists run in parallel: the image at an index belongs to the source at the same
    // index. Sources left over while there are no images would shift that pairing, so they are
    // dropped before the first new pair.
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
    // Binding comes first because it fills the value from the engine object. A typed expression
    // then replaces it, so what was typed wins over the engine's own expression.
    BindCentral(object);
    SetParentItem(centre, 0);
    SetBehavior(std::make_shared<vnPointAttachment>(s_vector(-0.2, 0.2)));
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
    // Binding a new quantity overwrites the stored value, a typed one included. An object without
    // a quantity still binds and leaves the value as it was.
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
    // Value type 1 shows the number the engine holds now, wrapped as a plain scalar; other types
    // show the stored expression. Without a quantity, type 1 shows an empty reference.
    if (valueType == 1) {
        const QuantitativeSymEdge* quantity = QuantityOf(transformObject);
        shown = quantity != nullptr
                    ? vnValueRef(SymExpression(SymScalar(quantity->value_ref().GetValue())), 0)
                    : vnValueRef();
    }
    // The angle mark is set here again because the reference may have just been replaced by a new
    // one that lacks it.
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

// Returns false and keeps the present engine object when the new one is null or no reflection.
bool vnReflection::SetSCGObject(const SCGObject& object)
{
    return Bind(object, kCodeReflection);
}

bool vnReflection::IsMirrorLine(const SCGObject& object) const
{
    const vnItemPtr parent = GetParentItem(0).lock();
    // The cast also fails for an expired parent, and it stands first so that the parent is
    // dereferenced only when it exists. The match is by identity of the engine object, so another
    // line in the same place does not count.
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
    // Same test as IsMirrorLine, but the parent must be a vnVector; a plain vnLineSegment fails
    // even if it holds the same engine object.
    return dynamic_cast<const vnVector*>(parent.get()) != nullptr && object.Get() != nullptr &&
           parent->GetSCGObject().Get() == object.Get();
}

void SetEngineObjectsSelected(const vnItemRefList& items, bool selected)
{
    // Expired references and items without an engine object are passed over, so the list may hold
    // stale entries.
    for (const vnItemRef& ref : items) {
        const vnItemPtr item = ref.lock();
        if (!item)
            continue;
        SCGObject object = item->GetSCGObject();
        if (object.Get() != nullptr)
            object.SetMarked(selected);
    }
}

// ---- TransformObjectCreationHandler ----

TransformObjectCreationHandler::TransformObjectCreationHandler(vnDoc& document,
                                                               std::shared_ptr<vnTransform> transform)
    : document(document), transform(std::move(transform))
{
}

void TransformObjectCreationHandler::OnObjectCreated(const SCGObject& source, const SCGObject& image,
                                                     bool explicitTransform)
{
    if (!transform || !image)
        return;
    const vnItemPtr sourceItem = document.FindItem(source, false).lock();
    vnItemPtr item;
    // Points are created by the document itself, so they skip MakeItem and its reordering.
    if (image->type_code() == kCodePoint)
        item = document.AddTransformedPoint(image, sourceItem).lock();
    else
        item = MakeItem(source, image, sourceItem);
    // The style is copied only when both items exist and the source has display properties;
    // otherwise the image keeps the ones it was made with.
    if (sourceItem && item)
        if (const vnDisplayProperties* properties = sourceItem->GetDisplayProperties())
            item->SetDisplayProperties(*properties);
    // The pair is recorded even when no item was made, in which case its image reference is empty.
    // Code that walks the images has to expect that.
    transform->RecordImage(sourceItem, item, explicitTransform);
}

vnItemPtr TransformObjectCreationHandler::MakeItem(const SCGObject& source, const SCGObject& image,
                                                   const vnItemPtr& sourceItem)
{
    SCReal start;
    SCReal end;
    const int code = image->type_code();
    switch (code) {
    case kCodeCircle: {
        auto circle = std::make_shared<vnCircle>(image);
        Insert(circle, kTwoPointItems);
        return circle;
    }
    case kCodeLine: {
        auto line = std::make_shared<vnLineInfinite>(image);
        Insert(line, 0);
        return line;
    }
    case kCodePolygon: {
        auto polygon = std::make_shared<vnPolygon>(image);
        // Counts a point and a label for each side of the source: a triangle gives 2 * 3 = 6.
        Insert(polygon, 2 * PolygonSideCount(source.Get()));
        return polygon;
    }
    case kCodeSegment:
    case kCodeVector: {
        std::shared_ptr<vnLineSegment> segment =
            code == kCodeSegment ? std::make_shared<vnLineSegment>(image) : std::make_shared<vnVector>(image);
        Insert(segment, kTwoPointItems);
        return segment;
    }
    case kCodeFunction: {
        // Functions get the range (0, 0) without asking the engine curve, unlike the polar and
        // parametric curves below.
        auto function = std::make_shared<vnCartesianFunction>(image, SCReal(0), SCReal(0));
        function->SetTransformed(true);
        Insert(function, 0);
        return function;
    }
    case kCodePolarFunction:
    case kCodeParametricFirst:
    case kCodeParametricLast: {
        CurveRange(image, start, end);
        auto curve = std::make_shared<vnParametricCurve>(image, start, end);
        curve->SetTransformed(true);
        Insert(curve, 0);
        return curve;
    }
    case kCodeCentralConic: {
        // The number of points depends on the conic's type, which is read from the source item.
        // Without a vnConic there, no item is made.
        const auto* from = dynamic_cast<const vnConic*>(sourceItem.get());
        if (from == nullptr)
            return nullptr;
        auto conic = std::make_shared<vnConic>(image);
        // A parabola gives 4; another conic gives 4 + 2 = 6.
        Insert(conic, kTwoPointItems + (from->GetConicType() != kParabolaType ? kThirdPointItems : 0));
        return conic;
    }
    case kCodeLocus:
    case kCodeEnvelope:
    case kCodeCircleEnvelope: {
        // The item wraps the abstract locus taken from the image, not the image handle itself, and
        // the range is read from that same object.
        const SCGObject locus(image.AsAbstractLocus());
        CurveRange(locus, start, end);
        auto item = std::make_shared<vnLocus>(locus, start, end);
        Insert(item, 0);
        return item;
    }
    default:
        return nullptr;
    }
}

void TransformObjectCreationHandler::Insert(const vnItemPtr& item, int count)
{
    // An expired reference means the document did not take the item, so there is nothing to
    // reorder.
    if (document.AddCreatedItem(item).expired())
        return;
    // The count is the number of items made just before this one, so that the figure goes behind
    // its own points and labels.
    document.ArrangeItem(item, kSendBackward, count);
}
