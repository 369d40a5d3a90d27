/*
 * Measures the area or the perimeter of the single parent item. The two concrete classes supply a
 * pair of engine functions, one exact and one numeric, and UpdateWith chooses between them by
 * value type. MeasureOnFigure computes the same quantity from the drawn circle or the polygon's
 * corners, and a real measure prefers that number to the engine's. The parent is looked up anew
 * for each measurement, so a lost parent yields no object and no new value.
 */
#include "doc/items/vnAreaPerimeterMeasure.h"

#include <cmath>
#include <cstddef>
#include <numbers>
#include <utility>

#include "doc/items/vnAttachedItemBehavior.h"
#include "doc/items/vnItemVisitor.h"
#include "doc/items/vnPolygon.h"
#include "engine/GeometryEngine.h"
#include "expr/core/SymExpression.h"
#include "expr/core/SymScalar.h"
#include "geom/s_vector.h"

vnAreaPerimeterMeasure::vnAreaPerimeterMeasure(std::shared_ptr<vnResultGenerator::Manager> manager,
                                               std::shared_ptr<vnBackgroundEvaluate::Handler> handler,
                                               const vnResultSettings& settings, const vnItemRef& parent,
                                               int valueType_, const vnValueRef* storedValue)
    : vnQuantityMeasure(std::move(manager), std::move(handler), settings), valueType(valueType_)
{
    // The base is built without parents here, so index 0 is the next free place and SetParentItem
    // appends.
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
    // Taken before the measurement so that TakeMeasuredValue gets the state found on entry.
    const bool wanted = NeedsEvaluation();
    if (valueType == 0 && NeedsUpdate()) {
        const SCGObject object = GetAttachedObject(0);
        if (!object)
            return false;
        // exact is a pointer to a member function, so it needs an engine to be called on. Passing
        // it in lets area and perimeter share this whole path.
        TakeMeasuredValue((engine.*exact)(object), wanted);
        return true;
    }
    if (valueType == 1) {
        const SCGObject object = GetAttachedObject(0);
        SymExpression measured;
        // If the figure gives no number and the object is gone as well, nothing is stored and the
        // previous result remains.
        if (MeasureOnFigure(measured))
            generator.SetResult(vnValueRef(measured, 0));
        else if (object)
            generator.SetResult(vnValueRef(SymScalar((engine.*numeric)(object)), 0));
    }
    // Reached by real measures even after storing a number, so callers can't use the answer to
    // detect a changed real value.
    return false;
}

bool vnAreaPerimeterMeasure::Rederive(GeometryEngine& engine)
{
    // Marks the value as out of date first; the virtual Update then picks the area or the
    // perimeter functions.
    dirty = true;
    return Update(engine);
}

bool vnAreaPerimeterMeasure::MeasuredCircle(s_circle& circle) const
{
    const SCGObject object = GetAttachedObject(0);
    // The two circle kinds of the engine.
    if (object.Get() == nullptr || (object->type_code() != gobject::kCodeCircle && object->type_code() != 4))
        return false;
    circle = object->as_circle();
    // A circle with an infinite or undefined radius or centre is refused, which keeps such numbers
    // out of the area and perimeter formulas. The output has already been overwritten by then, so
    // it is meaningful only when the answer is true.
    return circle.radius.IsFinite() && circle.centre.x.IsFinite() && circle.centre.y.IsFinite();
}

bool vnAreaPerimeterMeasure::MeasuredCorners(std::vector<s_point>& corners) const
{
    const vnItemPtr parent = GetParentItem(0).lock();
    const auto* polygon = dynamic_cast<const vnPolygon*>(parent.get());
    return polygon != nullptr && polygon->GetStraightCorners(corners);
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

bool vnAreaMeasure::MeasureOnFigure(SymExpression& value) const
{
    s_circle circle;
    std::vector<s_point> corners;
    double area = 0;
    if (MeasuredCircle(circle)) {
        area = std::numbers::pi * circle.radius.x * circle.radius.x;
    } else if (MeasuredCorners(corners)) {
        double twice = 0;
        // The modulo closes the polygon by pairing the last corner with the first. For the square
        // (0,0), (2,0), (2,2), (0,2) the terms are 0, 4, 4 and 0, so twice is 8 and the area 4.
        for (std::size_t i = 0; i < corners.size(); ++i) {
            const s_point& p = corners[i];
            const s_point& q = corners[(i + 1) % corners.size()];
            twice += p.x.x * q.y.x - q.x.x * p.y.x;
        }
        // The sum is negative when the corners run clockwise, so the sign is dropped to make the
        // area independent of their order.
        area = std::fabs(twice) / 2;
    } else {
        return false;
    }
    value = SymExpression(SymScalar(SCReal(area)));
    return true;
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

bool vnPerimeterMeasure::MeasureOnFigure(SymExpression& value) const
{
    s_circle circle;
    std::vector<s_point> corners;
    // Kept as an SCReal throughout, unlike the area, which is computed in plain doubles and
    // wrapped at the end.
    SCReal length(0);
    if (MeasuredCircle(circle)) {
        length = SCReal(2 * std::numbers::pi) * circle.radius;
    } else if (MeasuredCorners(corners)) {
        // The last side leads back to the first corner: the triangle (0,0), (3,0), (0,4) adds 3, 5
        // and 4 to give 12.
        for (std::size_t i = 0; i < corners.size(); ++i)
            length = length + s_vector::Distance(corners[i], corners[(i + 1) % corners.size()]);
    } else {
        return false;
    }
    value = SymExpression(SymScalar(length));
    return true;
}
