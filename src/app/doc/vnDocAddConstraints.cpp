/*
 * Fixes quantities and relations of figure items by adding a relation to the geometry engine and a
 * document item that stands for it. A method first refuses unsuitable items, and where it takes a
 * value, also a value that depends on a measurement. Apart from the function equation, it then
 * searches for an equivalent item before opening a transaction. The engine is asked for the
 * relation inside that transaction, and an item is recorded only when the engine returned one.
 * Helpers at the top extract scalars and vectors from values, run the search and do the recording.
 */
#include <initializer_list>
#include <memory>

#include <wx/intl.h>

#include "doc/items/vnAngle.h"
#include "doc/items/vnCircleRadius.h"
#include "doc/items/vnCoordinate.h"
#include "doc/items/vnDirection.h"
#include "doc/items/vnDistance.h"
#include "doc/items/vnEquation.h"
#include "doc/items/vnFunction.h"
#include "doc/items/vnFunctionEquation.h"
#include "doc/items/vnLine.h"
#include "doc/items/vnMidpointConstraint.h"
#include "doc/items/vnPoint.h"
#include "doc/items/vnPointProportional.h"
#include "doc/items/vnVectorCoefficient.h"
#include "doc/vnDoc.h"
#include "doc/vnDocEquivalence.h"
#include "doc/vnDocItemSet.h"
#include "doc/vnDocUndo.h"
#include "doc/vnSelectionType.h"
#include "doc/vnVariableContainer.h"
#include "draw/AngleMode.h"
#include "engine/GeometryEngine.h"
#include "expr/core/RVVariable.h"
#include "expr/nary/SymScalarList.h"
#include "geom/SymVector.h"

// Constraints change the engine: each operation finds an equivalent
// constraint, measurement or annotation of the same quantity and returns it,
// or asks the engine for the constraint object and wraps it in a constraint
// item inside a constraint-add transaction. The transaction's report turns
// into the document's conflict report when the resolve at the end of the
// outermost batch finds the figure over-constrained.

namespace {

// An item or a pair is matched against these codes before its engine objects are used. The pair
// codes 12, 19 and 20 are tested on the result of ClassifyItemPair, while 11 is tested on single
// items and on pairs.
constexpr int kPointCode = 2;
constexpr int kLineCode = 3;
constexpr int kCircleCode = 4;
constexpr int kConicCode = 5;
constexpr int kTwoPointsOrSegmentCode = 11;
constexpr int kTwoLinesCode = 12;
constexpr int kPointAndLineCode = 19;
constexpr int kPointAndCurveCode = 20;

// Graph type codes of the curves a function equation can fix.
constexpr int kFunctionGraphType = 18;
constexpr int kPolarFunctionGraphType = 19;
// The range from 22 to 26 is inclusive. Together with 18 and 19 it makes up the accepted types, so
// 19 and 22 pass while 20 and 21 are refused.
constexpr int kFirstLocusGraphType = 22;
constexpr int kLastCurveGraphType = 26;

// Geometry kinds of the curves an equation constraint can fix.
constexpr int kCircleKind = 1;
// These kinds come from GetItemGeometryKind and are numbered apart from the selection codes: a
// line is 2 here but 3 above. The two sets must not be mixed.
constexpr int kLineKind = 2;
constexpr int kConicKind = 3;

// The one form for which AddEquationConstraint creates a new relation.
constexpr int kImplicitForm = 1;
constexpr double kFullTurnDegrees = 360.0;

// The scalar of the value's radians form; false when it holds no scalar.
bool TakeScalar(const vnValueRef& value, SymScalar& scalar)
{
    const SymExpression expression = value.GetExpression(0);
    // A value that is not a scalar leaves the output as it was, so a caller that ignores the
    // result keeps its own starting value.
    if (!expression.IsScalar())
        return false;
    scalar = expression.ToScalar();
    return true;
}

// The components of a value that holds a vector or a point; false for
// anything else, leaving x and y untouched.
bool SplitVector(const SymExpression& expression, SymScalar& x, SymScalar& y)
{
    if (!expression.IsVector())
        return false;
    // Get() is dereferenced only after IsVector() has confirmed what the expression holds.
    const SymVector vector = expression.Get()->ToVector();
    x = vector.GetX();
    y = vector.GetY();
    return true;
}

// Whether the value uses a variable whose name is that of a measurement's
// result: a constraint on such a value would feed the figure's own output
// back into it.
bool NamesMeasurement(vnDoc& doc, const vnValueRef& value)
{
    const SymExpression expression = value.GetExpression(0);
    // An empty expression names nothing, and it must be caught before Get() is dereferenced below.
    if (expression.IsEmpty())
        return false;
    SymScalarList variables;
    expression.Get()->GetVariables(variables);
    // A value without variables, such as a plain number, cannot name a measurement, so the
    // document's results are not gathered for it.
    if (variables.GetFirst() == nullptr)
        return false;
    vnDoc::ResultMap measurements;
    vnDoc::ResultMap expressions;
    // Both maps are filled by the one call, but only the measurements are consulted afterwards. A
    // variable that matches just an expression's name does not block the constraint.
    doc.GetMeasurementsAndExpressions(measurements, expressions);
    SymScalar variable;
    // Takes variables off the end of the list until it is empty. For a value 2*d in a figure with
    // a measurement called d, the list holds d, the lookup counts 1 and the answer is true, so the
    // caller refuses the value.
    while (variables.PopLast(variable)) {
        // Nodes of another type give null here and are skipped.
        const auto* node = dynamic_cast<const RVVariable*>(variable.GetNode());
        if (node != nullptr && measurements.count(wxString(node->GetName().GetText())) != 0)
            return true;
    }
    return false;
}

// In degree mode a value that is a plain variable in degrees ranges over a
// full turn; the variable list then shows that range.
void ApplyDegreeRange(vnDoc& doc, const SymScalar& radians)
{
    // Outside degree mode the variable keeps its range, and a scalar without a node has no
    // variable to adjust.
    if (GetAngleMode() != kAngleModeDegrees || radians.GetNode() == nullptr)
        return;
    // Simplifying matters because the cast below accepts only a bare variable. A variable a
    // entered in degrees is a*pi/180 in radians; converted back and simplified it is a again, and
    // gets the range 0 to 360. A sum such as a + 10 remains a sum and is left alone.
    const SymExpression degrees = RadiansToDegrees(radians).Simplified();
    if (!degrees.IsScalar())
        return;
    const SymScalar scalar = degrees.ToScalar();
    auto* variable = dynamic_cast<RVVariable*>(scalar.GetNode());
    if (variable == nullptr)
        return;
    variable->SetRange(SCReal(0), SCReal(kFullTurnDegrees));
    // The container is synchronized after the range is set, so that it picks up the new limits.
    if (vnVariableContainer* container = doc.GetVariableContainer())
        container->Synchronize();
}

// The side factors of two lines for the quadrant, as the lines lie now.
void LineSides(int quadrant, const SCGObject& first, const SCGObject& second, int& firstSide, int& secondSide)
{
    firstSide = 1;
    secondSide = 1;
    // The factors follow from the lines' current numeric positions, not from their symbolic form.
    // Callers therefore compute them right before adding the relation and give the engine plain
    // integers.
    QuadrantFromNumber(quadrant).GetLineSides(first.GetNumericLine(), second.GetNumericLine(), firstSide,
                                              secondSide);
}

// Runs the search; a found item is shown and becomes the result.
bool FindEquivalent(vnDoc& doc, vnDocFindVisitor& finder, vnItemRef& result)
{
    doc.Accept(finder, false);
    // The result is overwritten whether or not something was found. After a false return it is
    // expired, and the caller goes on to create the constraint.
    result = finder.GetFoundItem();
    doc.ShowItem(result, false);
    return !result.expired();
}

// Steps 8 and 9 of every addition: the item joins the set (beneath anchor
// when given), the document is modified and the transaction records it.
void Record(vnDoc& doc, ConstraintAddTransaction& transaction, const vnItemPtr& item,
            const vnItemPtr& anchor = nullptr)
{
    // Called only once the engine has returned a relation, so no constraint item without one
    // enters the set. When this is not reached, the transaction gets no result from the method.
    doc.GetItemSet()->Add(item, anchor);
    doc.Modify(true);
    transaction.SetResult(item);
}

} // namespace

vnItemRef vnDoc::AddCircleRadiusConstraint(const vnItemRef& circle, const vnValueRef& value)
{
    SymScalar scalar;
    // TakeScalar also fills scalar, so it has to succeed in this test before the engine call below
    // may use it. A vector value is refused here.
    if (!m_items || !TakeScalar(value, scalar) || NamesMeasurement(*this, value) ||
        !HasSelectionCode(ClassifyItem(circle), kCircleCode))
        return {};
    const SCGObject object = ObjectOf(circle);
    if (!object)
        return {};
    FindEquivalentCircleRadiusVisitor finder(this, object);
    vnItemRef result;
    if (FindEquivalent(*this, finder, result))
        return result;

    // Opened only after the search came up empty, so returning an existing item costs no
    // transaction. The other methods that search keep this order too.
    ConstraintAddTransaction transaction(this, _("Add Circle Radius Constraint"));
    GeometryEngine* engine = GetGeometryEngine();
    // A missing engine and a relation the engine declined both end as a null edge, so one test
    // below covers the two cases.
    const SCGObject edge = engine ? engine->AddRadius(object, scalar) : SCGObject();
    // The item receives the value as the caller gave it, not the scalar taken from it.
    if (edge)
        Record(*this, transaction, std::make_shared<vnCircleRadiusConstraint>(edge, circle, value));
    return transaction.GetResult();
}

vnItemRef vnDoc::AddCoordinateConstraint(const vnItemRef& point, const vnValueRef& value)
{
    SymScalar x;
    SymScalar y;
    // Here the value must hold a vector or a point, and SplitVector fills both coordinates in
    // passing. A single number is refused.
    if (!m_items || !SplitVector(value.GetExpression(0), x, y) || NamesMeasurement(*this, value) ||
        !HasSelectionCode(ClassifyItem(point), kPointCode))
        return {};
    const SCGObject object = ObjectOf(point);
    if (!object)
        return {};
    FindEquivalentCoordinateVisitor finder(this, object);
    vnItemRef result;
    if (FindEquivalent(*this, finder, result))
        return result;

    ConstraintAddTransaction transaction(this, _("Add Coordinate Constraint"));
    GeometryEngine* engine = GetGeometryEngine();
    // The engine takes the coordinates separately, whereas the item keeps them together as one
    // value.
    const SCGObject edge = engine ? engine->AddCoordinates(object, x, y) : SCGObject();
    if (edge)
        Record(*this, transaction, std::make_shared<vnCoordinateConstraint>(edge, point, value));
    return transaction.GetResult();
}

vnItemRef vnDoc::AddCoefficientConstraint(const vnItemRef& vector, const vnValueRef& value)
{
    const vnSelectionType type = ClassifyItem(vector);
    // Only the presence of an expression is required at this point; its components are taken out
    // later, inside the transaction.
    if (!m_items || !value.HasExpression() || NamesMeasurement(*this, value) ||
        !HasAnyCode(type, {kTwoPointsOrSegmentCode, kLineCode}))
        return {};
    const SCGObject object = ObjectOf(vector);
    if (!object)
        return {};
    FindEquivalentVectorVisitor finder(this, object);
    vnItemRef result;
    if (FindEquivalent(*this, finder, result))
        return result;
    // Only a vector has the two end points the engine relation joins.
    const vnItemPtr locked = vector.lock();
    // The cast follows the search on purpose of order: a line that is not a vnVector can still
    // yield an existing equivalent item, but no new constraint is made for it. The locked pointer
    // keeps the item alive while the raw pointer is in use.
    const auto* vectorItem = dynamic_cast<const vnVector*>(locked.get());
    if (vectorItem == nullptr)
        return {};

    ConstraintAddTransaction transaction(this, _("Add Coefficient Constraint"));
    // Both start at zero because SplitVector leaves them alone when the value holds no vector.
    SymScalar x(0);
    SymScalar y(0);
    SplitVector(value.GetExpression(0), x, y);
    GeometryEngine* engine = GetGeometryEngine();
    const SCGObject edge =
        engine ? engine->AddVectorDifference(gobject_ptr(vectorItem->GetFirstPointObject()),
                                             gobject_ptr(vectorItem->GetSecondPointObject()), x, y)
               : SCGObject();
    if (edge)
        Record(*this, transaction, std::make_shared<vnVectorCoefficientConstraint>(edge, vector, value));
    return transaction.GetResult();
}

vnItemRef vnDoc::AddDirectionConstraint(const vnItemRef& line, int direction, const vnValueRef& value)
{
    // The value is marked before TakeScalar reads its radians form, so that an angle is already
    // known as one at that moment. Only direction 1 is an angle; a slope is a plain number.
    value.SetIsAngle(direction == 1);
    SymScalar scalar;
    if (!m_items || !TakeScalar(value, scalar) || NamesMeasurement(*this, value) ||
        !HasSelectionCode(ClassifyItem(line), kLineCode))
        return {};
    // Held as a strong pointer because it later serves as the anchor beneath which the new item is
    // placed.
    const vnItemPtr lineItem = line.lock();
    const SCGObject object = ObjectOf(line);
    if (!object)
        return {};
    FindEquivalentDirectionVisitor finder(this, object);
    vnItemRef result;
    if (FindEquivalent(*this, finder, result))
        return result;

    ConstraintAddTransaction transaction(this, direction != 0 ? _("Add Direction Constraint")
                                                              : _("Add Slope Constraint"));
    GeometryEngine* engine = GetGeometryEngine();
    SCGObject edge;
    // Direction 1 passes the angle on as a symbolic scalar, so a variable in it reaches the
    // engine. Direction 0 passes the result of GetValue() instead. With any other number edge
    // stays null and nothing is recorded.
    if (engine && direction == 1) {
        // The variable gets its range before the engine receives the scalar that uses it.
        ApplyDegreeRange(*this, scalar);
        edge = engine->AddDirection(object, scalar, false);
    } else if (engine && direction == 0) {
        edge = engine->AddDirectionSlope(object, scalar.GetValue());
    }
    if (edge)
        Record(*this, transaction, std::make_shared<vnDirectionConstraint>(edge, line, direction, value),
               lineItem);
    return transaction.GetResult();
}

vnItemRef vnDoc::AddDistanceConstraint(const vnItemRef& first, const vnItemRef& second,
                                       const vnValueRef& value)
{
    SymScalar scalar;
    // The same three kinds of pair are accepted as for the distance annotation, with the added
    // demand that the value is a scalar not tied to a measurement.
    if (!m_items || !TakeScalar(value, scalar) || NamesMeasurement(*this, value) ||
        !HasAnyCode(ClassifyItemPair(first, second),
                    {kTwoLinesCode, kPointAndLineCode, kTwoPointsOrSegmentCode}))
        return {};
    const SCGObject a = ObjectOf(first);
    const SCGObject b = ObjectOf(second);
    if (!a || !b)
        return {};
    FindEquivalentDistanceVisitor finder(this, a, b);
    vnItemRef result;
    if (FindEquivalent(*this, finder, result))
        return result;

    ConstraintAddTransaction transaction(this, _("Add Distance Constraint"));
    GeometryEngine* engine = GetGeometryEngine();
    const SCGObject edge = engine ? engine->AddDistance(a, b, scalar) : SCGObject();
    // The item refers to the two document items, while the engine relation was built from their
    // engine objects.
    if (edge)
        Record(*this, transaction, std::make_shared<vnDistanceConstraint>(edge, first, second, value));
    return transaction.GetResult();
}

vnItemRef vnDoc::AddAngleConstraint(int quadrant, const vnItemRef& first, const vnItemRef& second,
                                    const vnValueRef& value)
{
    // Set before the scalar is taken, as for a direction, but without a condition since this value
    // is an angle in every case.
    value.SetIsAngle(true);
    SymScalar scalar;
    if (!m_items || !TakeScalar(value, scalar) || NamesMeasurement(*this, value) ||
        !HasSelectionCode(ClassifyItemPair(first, second), kTwoLinesCode))
        return {};
    const SCGObject a = ObjectOf(first);
    const SCGObject b = ObjectOf(second);
    if (!a || !b)
        return {};
    // The search and the item work with the quadrant itself; the engine needs it as a side factor
    // for each line, which LineSides derives from the same number.
    const vqAngleQuadrant sides = QuadrantFromNumber(quadrant);
    FindEquivalentAngleVisitor finder(this, sides, a, b);
    vnItemRef result;
    if (FindEquivalent(*this, finder, result))
        return result;

    ConstraintAddTransaction transaction(this, _("Add Angle Constraint"));
    int firstSide = 1;
    int secondSide = 1;
    // Has to run before AddAngle, which takes both factors. They start at 1 and are replaced
    // according to how the lines lie.
    LineSides(quadrant, a, b, firstSide, secondSide);
    ApplyDegreeRange(*this, scalar);
    GeometryEngine* engine = GetGeometryEngine();
    const SCGObject edge =
        engine ? engine->AddAngle(a, b, scalar, firstSide, secondSide, false) : SCGObject();
    // Record is not used because this item joins the set with both lines as its parents rather
    // than beneath one anchor. The order is otherwise the same: add, mark as modified, then set
    // the result.
    if (edge) {
        auto item = std::make_shared<vnAngleConstraint>(sides, edge, first, second, value);
        m_items->AddWithParents(item, {first, second});
        Modify(true);
        transaction.SetResult(item);
    }
    return transaction.GetResult();
}

vnItemRef vnDoc::AddMidpointConstraint(const vnItemRef& first, const vnItemRef& second,
                                       const vnItemRef& midpoint)
{
    const SCGObject a = ObjectOf(first);
    const SCGObject b = ObjectOf(second);
    const SCGObject m = ObjectOf(midpoint);
    // There is no classification here; the only condition on the three items is that each has an
    // engine object.
    if (!a || !b || !m)
        return {};
    FindEquivalentMidpointConstraintVisitor finder(this, a, b, m);
    vnItemRef result;
    // The set is tested after the search, so an existing item can be returned even without one. If
    // nothing was found, result is expired and serves as the empty answer.
    if (FindEquivalent(*this, finder, result) || !m_items)
        return result;

    ConstraintAddTransaction transaction(this, _("Add Midpoint Constraint"));
    GeometryEngine* engine = GetGeometryEngine();
    const SCGObject edge = engine ? engine->AddMidpointConstraint(a, b, m) : SCGObject();
    // The item is built from the engine relation alone and is not given the three points.
    if (edge)
        Record(*this, transaction, std::make_shared<vnMidpointConstraint>(edge));
    return transaction.GetResult();
}

vnItemRef vnDoc::AddPerpendicularBisectorConstraint(const vnItemRef& first, const vnItemRef& second,
                                                    const vnItemRef& line)
{
    const SCGObject a = ObjectOf(first);
    const SCGObject b = ObjectOf(second);
    const SCGObject l = ObjectOf(line);
    if (!a || !b || !l)
        return {};
    // Takes the two points first and the line last, in the same order as the engine call below.
    FindEquivalentPerpendicularBisectorConstraintVisitor finder(this, a, b, l);
    vnItemRef result;
    // As with the midpoint, a null m_items only prevents adding, not searching.
    if (FindEquivalent(*this, finder, result) || !m_items)
        return result;

    ConstraintAddTransaction transaction(this, _("Add Perpendicular Bisector Constraint"));
    GeometryEngine* engine = GetGeometryEngine();
    const SCGObject edge = engine ? engine->AddPerpendicularBisectorConstraint(a, b, l) : SCGObject();
    if (edge)
        Record(*this, transaction, std::make_shared<vnPerpendicularBisectorConstraint>(edge));
    return transaction.GetResult();
}

vnItemRef vnDoc::AddAngleBisectorConstraint(const vnItemRef& first, const vnItemRef& second,
                                            const vnItemRef& bisector, int quadrant)
{
    const SCGObject a = ObjectOf(first);
    const SCGObject b = ObjectOf(second);
    const SCGObject c = ObjectOf(bisector);
    if (!a || !b || !c)
        return {};
    // The quadrant is part of the search because two lines have more than one bisector; without it
    // a request for one could return the constraint of the other.
    FindEquivalentAngleBisectorConstraintVisitor finder(this, a, b, QuadrantFromNumber(quadrant), c);
    vnItemRef result;
    if (FindEquivalent(*this, finder, result) || !m_items)
        return result;

    ConstraintAddTransaction transaction(this, _("Add Angle Bisector Constraint"));
    int firstSide = 1;
    int secondSide = 1;
    // The bisector itself plays no part in the side factors; they depend on the two lines that it
    // divides.
    LineSides(quadrant, a, b, firstSide, secondSide);
    GeometryEngine* engine = GetGeometryEngine();
    const SCGObject edge =
        engine ? engine->AddAngleBisectorConstraint(a, b, c, firstSide, secondSide) : SCGObject();
    if (edge)
        Record(*this, transaction, std::make_shared<vnAngleBisectorConstraint>(edge));
    return transaction.GetResult();
}

vnItemRef vnDoc::AddEquationConstraint(const vnItemRef& curve, int form, const vnValueRef& value)
{
    // The value is not yet required to be a scalar. That test waits until the search has failed,
    // so an existing equation is found whatever the value holds.
    if (!m_items || NamesMeasurement(*this, value) ||
        !HasAnyCode(ClassifyItem(curve), {kConicCode, kLineCode, kCircleCode}))
        return {};
    const SCGObject object = ObjectOf(curve);
    if (!object)
        return {};
    // The form goes to the visitor, so the search runs for every form, while only the implicit one
    // can lead to a new item below.
    FindEquivalentEquationVisitor finder(this, object, form);
    vnItemRef result;
    if (FindEquivalent(*this, finder, result))
        return result;

    ConstraintAddTransaction transaction(this, _("Add Equation Constraint"));
    SymScalar scalar;
    GeometryEngine* engine = GetGeometryEngine();
    // Leaving here ends the transaction with no result set. TakeScalar is evaluated only for the
    // implicit form, and scalar is not used unless it succeeded.
    if (form != kImplicitForm || !TakeScalar(value, scalar) || !engine)
        return {};
    bool ok = false;
    SCGObject edge;
    // Each kind has its own engine call. For any other kind edge stays null and ok stays false, so
    // nothing is recorded.
    switch (GetItemGeometryKind(curve)) {
    case kCircleKind:
        edge = engine->AddCircleEquation(object, scalar, &ok);
        break;
    case kLineKind:
        edge = engine->AddLineEquation(object, scalar, &ok, false);
        break;
    case kConicKind:
        edge = engine->AddConicEquation(object, scalar, &ok);
        break;
    default:
        break;
    }
    // An edge alone is not enough: the engine must also have reported success through ok.
    if (edge && ok)
        Record(*this, transaction, std::make_shared<vnEquationConstraint>(edge, curve, kImplicitForm));
    return transaction.GetResult();
}

vnItemRef vnDoc::AddFunctionEquationConstraint(const vnItemRef& function, vnValueRef& value, int form)
{
    // Unlike the other additions, this one does no search for an equivalent item. The strong
    // pointer keeps the function alive while functionItem points into it.
    const vnItemPtr locked = function.lock();
    const auto* functionItem = dynamic_cast<const vnFunction*>(locked.get());
    if (!m_items || functionItem == nullptr || NamesMeasurement(*this, value))
        return {};
    const SCGObject curve = functionItem->GetSCGObject();
    // A function without an engine object gets code 0, which lies outside the accepted types, so
    // the test below also covers the null curve.
    const int code = curve ? curve->type_code() : 0;
    if (code != kFunctionGraphType && code != kPolarFunctionGraphType &&
        (code < kFirstLocusGraphType || code > kLastCurveGraphType))
        return {};

    ConstraintAddTransaction transaction(this, _("Add Function Equation Constraint"));
    GeometryEngine* engine = GetGeometryEngine();
    if (!engine)
        return {};
    // The function's own parameter is handed to the engine along with the equation; it stays 0 if
    // GetParameter does not set it.
    SymScalar bound(0);
    functionItem->GetParameter(bound);
    const SymExpression expression = value.GetExpression(0);
    bool ok = false;
    SCGObject edge;
    // Forms 0 and 1 need one scalar and form 2 needs a vector with two components. A value of the
    // wrong shape skips the engine call, leaving edge null.
    if ((form == 0 || form == 1) && expression.IsScalar()) {
        const SymScalar e = expression.ToScalar();
        edge = engine->AddFunctionEquation(curve, e, bound, &ok);
        // The caller keeps the equation in the engine's own variable.
        const SymScalar from(std::wstring(form == 0 ? L"x" : L"t"), SCReal(0));
        // Form 0 replaces x by X and form 1 replaces t by T. For form 0, x^2 + 1 goes to the
        // engine as it is and the caller's value then reads X^2 + 1.
        const SymScalar to(std::wstring(form == 0 ? L"X" : L"T"), SCReal(0));
        value.Reset(e.Substitute(from, to, 0), 0);
    } else if (form == 2) {
        SymScalar x;
        SymScalar y;
        // Both components depend on the one parameter t, so each gets the same substitution before
        // they are joined into a vector again.
        if (SplitVector(expression, x, y)) {
            edge = engine->AddParametricEquations(curve, x, y, bound, &ok);
            const SymScalar from(std::wstring(L"t"), SCReal(0));
            const SymScalar to(std::wstring(L"T"), SCReal(0));
            const SymExpression newX = x.Substitute(from, to, 0);
            const SymExpression newY = y.Substitute(from, to, 0);
            value.Reset(SymExpression(SymVector(newX.ToScalar(), newY.ToScalar())), 0);
        }
    }
    // Catches a wrong shape, an unknown form and a refusal by the engine alike.
    if (!edge || !ok)
        return {};
    vnItemPtr item;
    // The items are given value after the substitution, so they hold X or T. The last branch can
    // only be form 2, because any other form has left edge null and returned above.
    if (form == 0)
        item = std::make_shared<vnCartesianFunctionEquationConstraint>(edge, function, value, 1);
    else if (form == 1)
        item = std::make_shared<vnPolarFunctionEquationConstraint>(edge, function, value, 1);
    else
        item = std::make_shared<vnParametricFunctionEquationConstraint>(edge, function, value, 0);
    Record(*this, transaction, item);
    return transaction.GetResult();
}

vnItemRef vnDoc::AddPointProportionality(const vnItemRef& curve, const vnItemRef& point,
                                         const vnValueRef& value)
{
    // The pair is classified with the curve first, whereas the visitor and the engine call below
    // take the point first. Keep the two orders apart when changing either.
    if (!m_items || !value.HasExpression() || NamesMeasurement(*this, value) ||
        !HasAnyCode(ClassifyItemPair(curve, point), {kPointAndCurveCode, kPointAndLineCode}))
        return {};
    const vnItemPtr pointItem = point.lock();
    // An expired reference locks to null and the cast of null is null, so this test also protects
    // the use of pointItem below.
    if (dynamic_cast<const vnPoint*>(pointItem.get()) == nullptr)
        return {};
    const SCGObject curveObject = ObjectOf(curve);
    const SCGObject pointObject = pointItem->GetSCGObject();
    if (!curveObject || !pointObject)
        return {};
    FindEquivalentPointProportionalVisitor finder(this, pointObject, curveObject);
    vnItemRef result;
    if (FindEquivalent(*this, finder, result))
        return result;

    ConstraintAddTransaction transaction(this, _("Add Point Proportionality"));
    // Starts at zero and keeps that value when the expression holds no scalar, as the result of
    // TakeScalar is not tested here.
    SymScalar t(0);
    TakeScalar(value, t);
    GeometryEngine* engine = GetGeometryEngine();
    const SCGObject edge =
        engine ? engine->AddPointProportionality(pointObject, curveObject, t) : SCGObject();
    // The item gets the engine objects of the point and the curve besides the relation, but of the
    // two document references only the point's.
    if (edge)
        Record(*this, transaction,
               std::make_shared<vnPointProportional>(edge, point, pointObject, curveObject, value));
    return transaction.GetResult();
}
