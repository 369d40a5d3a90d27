#include "doc/items/vnAreaPerimeterMeasure.h"

#include <utility>

#include "doc/items/vnAttachedItemBehavior.h"
#include "doc/items/vnItemVisitor.h"
#include "engine/GeometryEngine.h"
#include "expr/core/SymScalar.h"

vnAreaPerimeterMeasure::vnAreaPerimeterMeasure(std::shared_ptr<vnResultGenerator::Manager> manager,
                                               std::shared_ptr<vnBackgroundEvaluate::Handler> handler,
                                               const vnResultSettings& settings, const vnItemRef& parent,
                                               int valueType_, const vnValueRef* storedValue)
    : vnQuantityMeasure(std::move(manager), std::move(handler), settings), valueType(valueType_)
{
    SetParentItem(parent, 0);
    SetBehavior(std::make_shared<vnPointAttachment>());
    TakeStoredValue(storedValue);
}

void vnAreaPerimeterMeasure::GetExtraPropertiesMask(vnPropertyMask& added, vnPropertyMask& kept) const
{
    vnAttachedItem::GetExtraPropertiesMask(added, kept);
    added.set(kDecimalDigitsId);
}

bool vnAreaPerimeterMeasure::UpdateWith(GeometryEngine& engine, ExactMeasure exact, NumericMeasure numeric)
{
    const bool wanted = NeedsEvaluation();
    if (valueType == 0 && NeedsUpdate()) {
        const SCGObject object = GetAttachedObject(0);
        if (!object)
            return false;
        TakeMeasuredValue(vnValueRef((engine.*exact)(object), 0), wanted);
        return true;
    }
    if (valueType == 1) {
        const SCGObject object = GetAttachedObject(0);
        if (object)
            generator.SetResult(vnValueRef(SymScalar((engine.*numeric)(object)), 0));
    }
    return false;
}

void vnAreaMeasure::Accept(vnItemVisitor& visitor, const vnItemRef& self)
{
    visitor.VisitAreaMeasure(*this, self);
}

wxString vnAreaMeasure::GetTypeName() const
{
    return TranslatedTypeName("area");
}

bool vnAreaMeasure::Update(GeometryEngine& engine)
{
    return UpdateWith(engine, &GeometryEngine::MeasureArea, &GeometryEngine::NumericArea);
}

void vnPerimeterMeasure::Accept(vnItemVisitor& visitor, const vnItemRef& self)
{
    visitor.VisitPerimeterMeasure(*this, self);
}

wxString vnPerimeterMeasure::GetTypeName() const
{
    return TranslatedTypeName("perimeter");
}

bool vnPerimeterMeasure::Update(GeometryEngine& engine)
{
    return UpdateWith(engine, &GeometryEngine::MeasurePerimeter, &GeometryEngine::NumericPerimeter);
}
