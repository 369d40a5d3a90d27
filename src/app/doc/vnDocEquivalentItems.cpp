/*
 * Turns a value constraint into a measurement over the same parents, and a measurement into a
 * constraint. One visitor handles each direction: the visit method for the item's type prepares
 * its settings or value, calls the matching add operation of the document and passes the outcome
 * to Finish, which copies the display properties and keeps the reference. Measurements take their
 * name from the constraint's value, while constraints start from fresh parameter names drawn from
 * the geometry engine. Equation constraints get a whole symbolic equation built by
 * MakeEquationTemplate. Claiming the requested measurement name is a separate, later step.
 */
#include <array>

#include "doc/items/vnAngle.h"
#include "doc/items/vnCircleRadius.h"
#include "doc/items/vnCoordinate.h"
#include "doc/items/vnDirection.h"
#include "doc/items/vnDistance.h"
#include "doc/items/vnEquation.h"
#include "doc/items/vnFunctionEquation.h"
#include "doc/items/vnVectorCoefficient.h"
#include "doc/vnDocEquivalence.h"
#include "doc/vnDocEquivalentItems.h"
#include "draw/AngleMode.h"
#include "engine/GeometryEngine.h"
#include "expr/logic/EqualRValue.h"
#include "geom/SymVector.h"

namespace {

// Parameter pools of the engine's name generator.
constexpr unsigned kLatinPool = 0;           // "abcdefgh"
constexpr unsigned kGreekPool = 1;           // Greek letters
constexpr unsigned kRadiusPool = 2;          // "rstuv"
constexpr unsigned kSlopePool = 3;           // "m" with subscripts
constexpr unsigned kPointPool = 4;           // "xy"
constexpr unsigned kVectorPool = 5;          // "uv"
constexpr unsigned kLinePool = 6;            // "ABC"
constexpr unsigned kCirclePool = 7;          // "def"
constexpr unsigned kConicPool = 8;           // "abcdef"
constexpr unsigned kSlopeInterceptPool = 10; // "mb"

// The direction kind whose value is named from the Greek pool; other kinds take a name from the
// slope pool.
constexpr int kDirectionKind = 1;
// The line equation style that makes the template Y = mX + b instead of the general form.
constexpr int kSlopeInterceptStyle = 1;

vnItemRef ParentOf(vnAttachedItem& item, int index)
{
    return item.GetParentItem(index);
}

// A symbol that carries both a name and a current number; the number is the starting value of the
// new parameter.
SymScalar Variable(const SCName& name, double value)
{
    return SymScalar(name, SCReal(value));
}

// Wraps both sides in one symbolic equality, so an equation can travel as a single value.
SymScalar Equation(const SymScalar& lhs, const SymScalar& rhs)
{
    return SymScalar(new EqualRValue(lhs, rhs));
}

} // namespace

vnResultSettings MakeMeasurementResultSettings(const vnItem& constraint)
{
    vnResultSettings settings;
    // The computed result is preferred; the constraint's own symbolic value is used only when that
    // result has no expression. If both are empty, the name in the settings stays at its default.
    SymExpression value = constraint.GetResult(0).GetValue().GetExpression(0);
    if (value.IsEmpty() && constraint.GetSymbolicValueCount() > 0)
        value = constraint.GetSymbolicValue(0);
    if (!value.IsEmpty())
        NameFromValue(settings.name, value);
    settings.diagram = true;
    settings.showName = true;
    settings.SetShownInOutput(false);
    return settings;
}

// ---- A measurement for a constraint ----

vnResultSettings vnDoc::AddEquivalentMeasurementVisitor::Settings(const vnItem& constraint)
{
    const vnResultSettings settings = MakeMeasurementResultSettings(constraint);
    // The name is kept beyond the visit because TakeRequestedName needs it after the settings are
    // gone.
    requestedName = settings.name;
    return settings;
}

// Works only after a visit has stored both the measurement and the name. It fails when the
// measurement has gone, has no symbolic result or no name was requested; a name already in place
// succeeds without being set again.
bool vnDoc::AddEquivalentMeasurementVisitor::TakeRequestedName() const
{
    auto* output = dynamic_cast<vnItemSymbolicResult*>(measurement.lock().get());
    if (!output || requestedName.GetText().empty())
        return false;
    return output->GetResultName() == requestedName || output->SetResultName(requestedName);
}

// Common end of the visits that add a measurement. Display properties are copied only when both
// items still exist. The flag done records that a visit got this far, even if the add operation
// returned an empty reference, so GetMeasurement has to be checked separately.
void vnDoc::AddEquivalentMeasurementVisitor::Finish(const vnItemRef& constraint, const vnItemRef& added)
{
    const vnItemPtr from = constraint.lock();
    const vnItemPtr to = added.lock();
    if (from && to)
        to->CopyDisplayPropertiesFrom(from);
    // The result is computed here rather than left for a later update, so the new measurement has
    // a value as soon as the visit ends.
    doc->UpdateItemSymbolicResult(added, false);
    measurement = added;
    done = true;
}

void vnDoc::AddEquivalentMeasurementVisitor::VisitAngleConstraint(vnAngleConstraint& item,
                                                                  const vnItemRef& self)
{
    if (!doc)
        return;
    // The settings live in a local variable because their address is handed to the add operation.
    // The same pattern holds in the visits below.
    const vnResultSettings settings = Settings(item);
    // The add operation takes the quadrant as a number from 0 to 3, hence the conversion. Both it
    // and the order of the two parents must be carried over, since the quadrant is given relative
    // to them.
    Finish(self, doc->AddAngleMeasure(QuadrantNumber(item.GetQuadrant()), ParentOf(item, 0),
                                      ParentOf(item, 1), flags, nullptr, &settings));
}

void vnDoc::AddEquivalentMeasurementVisitor::VisitCircleRadiusConstraint(vnCircleRadiusConstraint& item,
                                                                         const vnItemRef& self)
{
    if (!doc)
        return;
    const vnResultSettings settings = Settings(item);
    Finish(self, doc->AddCircleRadiusMeasure(ParentOf(item, 0), flags, nullptr, &settings));
}

void vnDoc::AddEquivalentMeasurementVisitor::VisitCoordinateConstraint(vnCoordinateConstraint& item,
                                                                       const vnItemRef& self)
{
    if (!doc)
        return;
    const vnResultSettings settings = Settings(item);
    Finish(self, doc->AddCoordinateMeasure(ParentOf(item, 0), flags, nullptr, &settings));
}

void vnDoc::AddEquivalentMeasurementVisitor::VisitDirectionConstraint(vnDirectionConstraint& item,
                                                                      const vnItemRef& self)
{
    if (!doc)
        return;
    const vnResultSettings settings = Settings(item);
    // The kind goes along with the parent so that the measurement expresses the direction in the
    // same way as the constraint did.
    Finish(self, doc->AddDirectionMeasure(ParentOf(item, 0), item.GetKind(), flags, nullptr, &settings));
}

void vnDoc::AddEquivalentMeasurementVisitor::VisitDistanceConstraint(vnDistanceConstraint& item,
                                                                     const vnItemRef& self)
{
    if (!doc)
        return;
    const vnResultSettings settings = Settings(item);
    Finish(self, doc->AddDistanceMeasure(ParentOf(item, 0), ParentOf(item, 1), flags, nullptr, &settings));
}

void vnDoc::AddEquivalentMeasurementVisitor::VisitEquationConstraint(vnEquationConstraint& item,
                                                                     const vnItemRef& self)
{
    if (!doc)
        return;
    const vnResultSettings settings = Settings(item);
    // The form is passed on unchanged, so the equation is measured in the form that was
    // constrained.
    Finish(self, doc->AddEquationMeasure(ParentOf(item, 0), item.GetForm(), flags, nullptr, &settings));
}

void vnDoc::AddEquivalentMeasurementVisitor::VisitVectorCoefficientConstraint(
    vnVectorCoefficientConstraint& item, const vnItemRef& self)
{
    if (!doc)
        return;
    const vnResultSettings settings = Settings(item);
    Finish(self, doc->AddCoefficientMeasure(ParentOf(item, 0), flags, nullptr, &settings));
}

// ---- A constraint for a measurement ----

SymScalar vnDoc::AddEquivalentConstraintVisitor::NewParameter(unsigned pool)
{
    SCName name;
    // The engine is dereferenced without a test here; the visits check the document and the engine
    // before they call this.
    doc->GetGeometryEngine()->NextParameterName(&name, pool, true);
    return Variable(name, 0);
}

// Unlike its counterpart for measurements, this neither updates a symbolic result nor sets a flag;
// the stored reference is the whole outcome, and it is empty if nothing was added.
void vnDoc::AddEquivalentConstraintVisitor::Finish(const vnItemRef& measure, const vnItemRef& added)
{
    const vnItemPtr from = measure.lock();
    const vnItemPtr to = added.lock();
    if (from && to)
        to->CopyDisplayPropertiesFrom(from);
    result = added;
}

// The types listed must stay in step with the visit methods below. A type missing here would be
// reported as not convertible although a visit exists, and an extra one would promise a constraint
// that no visit adds.
bool vnDoc::AddEquivalentConstraintVisitor::HasCounterpart(const vnItem& item)
{
    return dynamic_cast<const vnAngleMeasure*>(&item) || dynamic_cast<const vnCircleRadiusMeasure*>(&item) ||
           dynamic_cast<const vnCoordinateMeasure*>(&item) ||
           dynamic_cast<const vnDirectionMeasure*>(&item) || dynamic_cast<const vnDistanceMeasure*>(&item) ||
           dynamic_cast<const vnEquationMeasure*>(&item) ||
           dynamic_cast<const vnVectorCoefficientMeasure*>(&item);
}

void vnDoc::AddEquivalentConstraintVisitor::VisitAngleMeasure(vnAngleMeasure& item, const vnItemRef& self)
{
    if (!doc || !doc->GetGeometryEngine())
        return;
    // The constraint gets a new symbol with value 0, not the measured number; the current angle
    // mode travels with it.
    const vnValueRef value(NewParameter(kGreekPool), GetAngleMode());
    Finish(self, doc->AddAngleConstraint(QuadrantNumber(item.GetQuadrant()), ParentOf(item, 0),
                                         ParentOf(item, 1), value));
}

void vnDoc::AddEquivalentConstraintVisitor::VisitCircleRadiusMeasure(vnCircleRadiusMeasure& item,
                                                                     const vnItemRef& self)
{
    if (!doc || !doc->GetGeometryEngine())
        return;
    const vnValueRef value(NewParameter(kRadiusPool), GetAngleMode());
    Finish(self, doc->AddCircleRadiusConstraint(ParentOf(item, 0), value));
}

void vnDoc::AddEquivalentConstraintVisitor::VisitCoordinateMeasure(vnCoordinateMeasure& item,
                                                                   const vnItemRef& self)
{
    if (!doc || !doc->GetGeometryEngine())
        return;
    // A point needs two names at once. The engine receives only a bare pointer and no count, so
    // the array must have room for each letter of the pool, here x and y.
    std::array<SCName, 2> names;
    doc->GetGeometryEngine()->NextParameterNames(kPointPool, names.data());
    // The two coordinates form one vector value, and the mode argument is a plain 0 instead of the
    // angle mode.
    const vnValueRef value(SymVector(Variable(names[0], 0), Variable(names[1], 0)), 0);
    Finish(self, doc->AddCoordinateConstraint(ParentOf(item, 0), value));
}

void vnDoc::AddEquivalentConstraintVisitor::VisitDirectionMeasure(vnDirectionMeasure& item,
                                                                  const vnItemRef& self)
{
    if (!doc || !doc->GetGeometryEngine())
        return;
    // Kind 1 takes a Greek name like an angle constraint does; otherwise the name comes from the
    // "m" pool.
    const bool angle = item.GetKind() == kDirectionKind;
    const vnValueRef value(NewParameter(angle ? kGreekPool : kSlopePool), GetAngleMode());
    Finish(self, doc->AddDirectionConstraint(ParentOf(item, 0), item.GetKind(), value));
}

void vnDoc::AddEquivalentConstraintVisitor::VisitDistanceMeasure(vnDistanceMeasure& item,
                                                                 const vnItemRef& self)
{
    if (!doc || !doc->GetGeometryEngine())
        return;
    const vnValueRef value(NewParameter(kLatinPool), GetAngleMode());
    Finish(self, doc->AddDistanceConstraint(ParentOf(item, 0), ParentOf(item, 1), value));
}

void vnDoc::AddEquivalentConstraintVisitor::VisitEquationMeasure(vnEquationMeasure& item,
                                                                 const vnItemRef& self)
{
    if (!doc || !doc->GetGeometryEngine())
        return;
    const vnItemRef curve = ParentOf(item, 0);
    // The template depends on the geometry of the parent curve, while the form comes from the
    // measurement. The two are independent inputs to the constraint.
    const vnValueRef value(doc->MakeEquationTemplate(GetItemGeometryKind(curve)), GetAngleMode());
    Finish(self, doc->AddEquationConstraint(curve, item.GetForm(), value));
}

void vnDoc::AddEquivalentConstraintVisitor::VisitVectorCoefficientMeasure(vnVectorCoefficientMeasure& item,
                                                                          const vnItemRef& self)
{
    if (!doc || !doc->GetGeometryEngine())
        return;
    std::array<SCName, 2> names;
    // Coefficients use the "uv" pool, so their names differ from the "xy" names given to points.
    doc->GetGeometryEngine()->NextParameterNames(kVectorPool, names.data());
    const vnValueRef value(SymVector(Variable(names[0], 0), Variable(names[1], 0)), 0);
    Finish(self, doc->AddCoefficientConstraint(ParentOf(item, 0), value));
}

// ---- The equation template ----

SymScalar vnDoc::MakeEquationTemplate(int geometryKind)
{
    // Without an engine no names can be drawn, so the caller gets a plain zero rather than an
    // equation.
    if (!m_engine)
        return SymScalar(0);
    GeometryEngine& engine = *m_engine;
    // X and Y are the running coordinates of the equation. They are fixed names and do not come
    // from a pool, unlike the coefficients.
    const SymScalar x(std::wstring(L"X"), SCReal(0));
    const SymScalar y(std::wstring(L"Y"), SCReal(0));
    const SymScalar two(2);
    switch (geometryKind) {
    // Gives X^2 + Y^2 + dX + eY + f = 0. The squares have no coefficient, so three names are
    // enough, and all three start at 0.
    case 1: {
        std::array<SCName, 3> n;
        engine.NextParameterNames(kCirclePool, n.data());
        const SymScalar d = Variable(n[0], 0), e = Variable(n[1], 0), f = Variable(n[2], 0);
        return Equation(Pow(x, two) + Pow(y, two) + d * x + e * y + f, SymScalar(0));
    }
    case 2: {
        // A freshly made set of display properties supplies the default line style; no item's own
        // setting is consulted.
        vnDisplayProperties defaults;
        if (defaults.GetLineEquationStyle(4) == kSlopeInterceptStyle) {
            std::array<SCName, 2> n;
            engine.NextParameterNames(kSlopeInterceptPool, n.data());
            return Equation(y, Variable(n[0], 0) * x + Variable(n[1], 0));
        }
        std::array<SCName, 3> n;
        engine.NextParameterNames(kLinePool, n.data());
        // The general form AX + BY + C = 0, used for any style other than slope and intercept.
        return Equation(Variable(n[0], 0) * x + Variable(n[1], 0) * y + Variable(n[2], 0), SymScalar(0));
    }
    case 3: {
        std::array<SCName, 6> n;
        engine.NextParameterNames(kConicPool, n.data());
        // The starting values are not all zero: a = b = 1, c = d = e = 0 and f = -1 make the
        // equation X^2 + Y^2 - 1 = 0, the unit circle, so the template begins as a real curve.
        const SymScalar a = Variable(n[0], 1), b = Variable(n[1], 1), c = Variable(n[2], 0);
        const SymScalar d = Variable(n[3], 0), e = Variable(n[4], 0), f = Variable(n[5], -1);
        SymScalar sum = a * Pow(x, two);
        // The mixed and linear terms carry a factor 2, so c, d and e stand for half of the usual
        // coefficients: c = 3 contributes 6XY. Note that c belongs to XY and b to Y^2.
        sum = sum + two * c * (x * y);
        sum = sum + b * Pow(y, two);
        sum = sum + two * d * x;
        sum = sum + two * e * y;
        sum = sum + f;
        return Equation(sum, SymScalar(0));
    }
    // Other geometry kinds have no template; the zero returned is not an equality.
    default:
        return SymScalar(0);
    }
}
