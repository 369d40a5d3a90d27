/*
 * Turns the current selection into constraints, one generator class for each kind. A Generate
 * method checks that the selection has a shape it takes, makes a starting value where the
 * constraint carries one, and asks the document to add the item; an empty reference means nothing
 * was added. FunctionEquationConstraintGenerator works from a function handed to it instead of the
 * selection. The scalar and pair helpers reach the document's geometry engine for free names, so
 * without an engine they give a value with no expression and the generators stop there.
 * MakeConstraintGenerator maps a command's kind to a generator and passes it to the caller's
 * callback.
 */
#include "view/generators/ConstraintGenerators.h"

#include <array>

#include <wx/intl.h>
#include <wx/xrc/xmlres.h>

#include "doc/items/vnEquation.h"
#include "doc/items/vnFunction.h"
#include "doc/vnDoc.h"
#include "doc/vnSelectionType.h"
#include "draw/AngleMode.h"
#include "engine/GeometryEngine.h"
#include "expr/core/DisplayOptions.h"
#include "expr/core/SymScalar.h"
#include "geom/SymPoint.h"
#include "geom/SymVector.h"
#include "view/generators/GeneratorSelection.h"

using namespace GeneratorSelection;

namespace {

// Digits of the numbers an annotation's formula shows.
constexpr int kAnnotationDigits = 7;

// A fresh value is a named variable rather than a bare number, so the label or constraint shows
// the name while the number behind it is 0 until the user edits it.
SymScalar ZeroVariable(const SCName& name)
{
    return SymScalar(name, SCReal(0));
}

} // namespace

// ---- Fresh values ----

vnValueRef NewParameterValue(vnDoc& doc, unsigned pool)
{
    GeometryEngine* engine = doc.GetGeometryEngine();
    // The empty value is the failure signal: callers test HasExpression() before adding anything,
    // and a new caller has to do the same.
    if (!engine)
        return {};
    SCName name;
    engine->NextParameterName(&name, pool, true);
    return vnValueRef(ZeroVariable(name), GetAngleMode());
}

vnValueRef NewParameterPairValue(vnDoc& doc, unsigned pool)
{
    GeometryEngine* engine = doc.GetGeometryEngine();
    if (!engine)
        return {};
    // The engine writes through a bare pointer here, so the array must hold as many names as it
    // hands out, a pair.
    std::array<SCName, 2> names;
    engine->NextParameterNames(pool, names.data());
    const SymScalar x = ZeroVariable(names[0]);
    const SymScalar y = ZeroVariable(names[1]);
    // The coordinate pool, 4, is the one that gives a point. Any other pool number falls through
    // to the vector below, so this test must be extended if another pool of points is added.
    if (pool == kCoordinateParameterPool)
        return vnValueRef(SymPoint(x, y), GetAngleMode());
    return vnValueRef(SymVector(x, y), GetAngleMode());
}

MUIObjectRef MakeAnnotationDisplay(const vnValueRef& value)
{
    // Expression 0 is the one laid out; an empty handle has to be caught before Get() is
    // dereferenced below.
    const SymExpression expression = value.GetExpression(0);
    if (expression.IsEmpty())
        return {};
    DisplayOptions options;
    options.withDefinitions = true;
    options.degreeForm = false;
    options.digits = kAnnotationDigits;
    return expression.Get()->GetDisplay(options);
}

int ChooseNewAngleQuadrant(vnDoc& doc, const vnItemRef& first, const vnItemRef& second)
{
    // The variable goes in holding the fallback and comes out holding the choice, so it must be
    // set before the call: if the document leaves it alone, the last quadrant is returned.
    int quadrant = kLastQuadrant;
    doc.ChooseAngleQuadrant(first, second, s_point(0, 0), quadrant);
    return quadrant;
}

// ---- Angle ----

vnItemRef vnDrawView::AngleConstraintGenerator::Generate(vnDoc& doc)
{
    vnItemRef first, second;
    // SelectedPair both tests the selection against the listed shapes and fills the two
    // references, so they are not to be used when it fails.
    if (!SelectedPair(doc, {kTwoLines}, first, second))
        return {};
    const int quadrant = ChooseNewAngleQuadrant(doc, first, second);
    const vnValueRef value = NewParameterValue(doc, kAngleParameterPool);
    // Without an engine there is no name to give the angle, and the constraint is not added.
    if (!value.HasExpression())
        return {};
    return doc.AddAngleConstraint(quadrant, first, second, value);
}

// The name is translated at each call, so it follows the locale in force at that moment. The
// direction generators differ: their constructor gets strings marked by wxTRANSLATE, which marks a
// text for the catalogue but does not translate it.
wxString vnDrawView::AngleConstraintGenerator::GetName() const
{
    return _("Add Angle Constraint");
}

// ---- Circle radius ----

vnItemRef vnDrawView::CircleRadiusConstraintGenerator::Generate(vnDoc& doc)
{
    // An expired reference stands for a selection that is not exactly what the list allows, so
    // this one test covers both a wrong kind and nothing selected.
    const vnItemRef circle = SingleSelected(doc, {kOneCircle});
    if (circle.expired())
        return {};
    const vnValueRef value = NewParameterValue(doc, kRadiusParameterPool);
    return value.HasExpression() ? doc.AddCircleRadiusConstraint(circle, value) : vnItemRef();
}

wxString vnDrawView::CircleRadiusConstraintGenerator::GetName() const
{
    return _("Add Circle Radius Constraint");
}

// ---- Congruence ----

vnItemRef vnDrawView::CongruenceConstraintGenerator::Generate(vnDoc& doc)
{
    // The shapes are checked first because the getters below serve to tell two items from three,
    // while the segment requirement is stated here.
    if (!Accepts(doc, {kTwoSegments, kThreeSegments}))
        return {};
    vnItemRef first, second, third;
    // The number of selected items picks the overload: with two segments this branch returns, with
    // three it fails and the next one is tried.
    if (doc.GetTwoSelectedItems(first, second))
        return doc.AddCongruenceConstraint(first, second, true);
    if (doc.GetThreeSelectedItems(first, second, third))
        return doc.AddCongruenceConstraint(first, second, third, true);
    return {};
}

wxString vnDrawView::CongruenceConstraintGenerator::GetName() const
{
    return _("Add Congruence Constraint");
}

// ---- Coordinates ----

vnItemRef vnDrawView::CoordinateConstraintGenerator::Generate(vnDoc& doc)
{
    const vnItemRef point = SingleSelected(doc, {kOnePoint});
    if (point.expired())
        return {};
    // One value carries both coordinates, as a point named from a pair of free names, so the
    // constraint is edited as a whole.
    const vnValueRef value = NewParameterPairValue(doc, kCoordinateParameterPool);
    return value.HasExpression() ? doc.AddCoordinateConstraint(point, value) : vnItemRef();
}

wxString vnDrawView::CoordinateConstraintGenerator::GetName() const
{
    return _("Add Coordinate Constraint");
}

// ---- Direction and slope ----

vnDrawView::DirectionConstraintGenerator::DirectionConstraintGenerator()
    : DirectionGenerator(wxTRANSLATE("Add Direction Constraint"), wxTRANSLATE("Add Slope Constraint"))
{
}

vnItemRef vnDrawView::DirectionConstraintGenerator::Generate(vnDoc& doc)
{
    const vnItemRef line = SingleSelected(doc, {kOneLine});
    if (line.expired())
        return {};
    // The same flag picks the name pool and is passed on to the document, so a direction gets an
    // angle name and a slope gets a slope name. Both uses must keep reading m_isDirection.
    const vnValueRef value =
        NewParameterValue(doc, m_isDirection ? kAngleParameterPool : kSlopeParameterPool);
    return value.HasExpression() ? doc.AddDirectionConstraint(line, m_isDirection, value) : vnItemRef();
}

// ---- Distance ----

vnItemRef vnDrawView::DistanceConstraintGenerator::Generate(vnDoc& doc)
{
    vnItemRef first, second;
    if (!SelectedPair(doc, {kTwoLines, kPointAndLine, kTwoPoints}, first, second))
        return {};
    const vnValueRef value = NewParameterValue(doc, kDistanceParameterPool);
    return value.HasExpression() ? doc.AddDistanceConstraint(first, second, value) : vnItemRef();
}

wxString vnDrawView::DistanceConstraintGenerator::GetName() const
{
    return _("Add Distance Constraint");
}

// ---- Equations ----

vnItemRef vnDrawView::EquationConstraintGenerator::Generate(vnDoc& doc)
{
    const vnItemRef curve = SingleSelected(doc, {kOneConic, kOneLine, kOneCircle});
    if (curve.expired())
        return {};
    // An implicit equation starts from a template that suits the kind of curve, a parametric one
    // from a plain 0. Neither takes a name from the engine's pools, so no HasExpression() test
    // follows.
    const SymScalar equation =
        m_isImplicit ? doc.MakeEquationTemplate(GetItemGeometryKind(curve)) : SymScalar(0);
    const vnValueRef value(equation, GetAngleMode());
    return doc.AddEquationConstraint(curve, m_isImplicit, value);
}

wxString vnDrawView::EquationConstraintGenerator::GetName() const
{
    return _("Add Equation Constraint");
}

vnItemRef vnDrawView::FunctionEquationConstraintGenerator::Generate(vnDoc& doc)
{
    // The lock keeps the item alive while the raw pointer below is in use; it must stay in scope
    // until the expressions have been read.
    const vnItemPtr locked = m_function.lock();
    // The cast gives null both for an expired reference and for an item that is not a function, so
    // one test covers the two.
    const auto* function = dynamic_cast<const vnFunction*>(locked.get());
    if (!function)
        return {};
    SymScalar first;
    SymScalar second;
    // Both expressions are required for every kind of function, even though a parametric one alone
    // uses the first in the value built below.
    if (!function->GetXExpression(first) || !function->GetYExpression(second))
        return {};
    const int kind = function->GetFunctionKind();
    // For a polar function the radius overwrites the y expression in second. With r(T) = 2T the
    // value then holds 2T and not the y coordinate derived from it; a function of X keeps its y
    // expression, and a parametric one packs both into a vector.
    if (kind == vnFunction::kPolar && !function->GetPolarRadius(second))
        return {};
    // The defining expressions are read in radians whatever the angle mode.
    vnValueRef value =
        kind == vnFunction::kParametric ? vnValueRef(SymVector(first, second), 0) : vnValueRef(second, 0);
    return doc.AddFunctionEquationConstraint(m_function, value, kind);
}

wxString vnDrawView::FunctionEquationConstraintGenerator::GetName() const
{
    return _("Add Function Equation Constraint");
}

// ---- Incidence ----

vnItemRef vnDrawView::IncidenceConstraintGenerator::Generate(vnDoc& doc)
{
    vnItemRef first, second;
    if (!SelectedPair(doc, {kPointAndLine, kPointAndCurve}, first, second))
        return {};
    return doc.AddIncidence(first, second);
}

wxString vnDrawView::IncidenceConstraintGenerator::GetName() const
{
    return _("Add Incidence");
}

// ---- Parallel ----

vnItemRef vnDrawView::ParallelConstraintGenerator::Generate(vnDoc& doc)
{
    // As with congruence, the shape is checked first and the item count then picks the overload
    // for two or three lines.
    if (!Accepts(doc, {kTwoLines, kThreeLines}))
        return {};
    vnItemRef first, second, third;
    if (doc.GetTwoSelectedItems(first, second))
        return doc.AddParallelConstraint(first, second, true);
    if (doc.GetThreeSelectedItems(first, second, third))
        return doc.AddParallelConstraint(first, second, third, true);
    return {};
}

wxString vnDrawView::ParallelConstraintGenerator::GetName() const
{
    return _("Add Parallel Constraint");
}

// ---- Perpendicular ----

vnItemRef vnDrawView::PerpendicularConstraintGenerator::Generate(vnDoc& doc)
{
    vnItemRef first, second;
    if (!SelectedPair(doc, {kTwoLines}, first, second))
        return {};
    return doc.AddPerpendicularConstraint(first, second);
}

wxString vnDrawView::PerpendicularConstraintGenerator::GetName() const
{
    return _("Add Perpendicular Constraint");
}

// ---- Proportional point ----

vnItemRef vnDrawView::PointProportionalGenerator::Generate(vnDoc& doc)
{
    vnItemRef point, curve;
    // The getter sorts the pair into point and curve, so the order of selection does not matter.
    // It runs after Accepts has passed.
    if (!Accepts(doc, {kPointAndCurve, kPointAndLine}) || !doc.GetSelectedPointAndOther(point, curve))
        return {};
    const vnValueRef value = NewParameterValue(doc, kProportionParameterPool);
    // The document takes the curve before the point, the reverse of the getter above.
    return value.HasExpression() ? doc.AddPointProportionality(curve, point, value) : vnItemRef();
}

wxString vnDrawView::PointProportionalGenerator::GetName() const
{
    return _("Add Point Proportionality");
}

void vnDrawView::PointProportionalGenerator::PlaceResult(vnDrawView& view, const vnItemRef& item)
{
    PlaceProportionalPoint(view, item);
}

// ---- Tangency ----

vnItemRef vnDrawView::TangencyConstraintGenerator::Generate(vnDoc& doc)
{
    vnItemRef first, second;
    if (!SelectedPair(doc, {kLineAndConic, kLineAndCircle, kTwoCircles}, first, second))
        return {};
    return doc.AddTangency(first, second);
}

wxString vnDrawView::TangencyConstraintGenerator::GetName() const
{
    return _("Add Tangency");
}

// ---- Vector coefficients ----

vnItemRef vnDrawView::VectorCoefficientConstraintGenerator::Generate(vnDoc& doc)
{
    const vnItemRef vector = SingleSelected(doc, {kTwoPoints, kOneLine});
    if (vector.expired())
        return {};
    // The coefficient pool is not the coordinate pool, so the pair comes back as a vector and not
    // as a point.
    const vnValueRef value = NewParameterPairValue(doc, kCoefficientParameterPool);
    return value.HasExpression() ? doc.AddCoefficientConstraint(vector, value) : vnItemRef();
}

wxString vnDrawView::VectorCoefficientConstraintGenerator::GetName() const
{
    return _("Add Coefficient Constraint");
}

// ---- The commands ----

bool MakeConstraintGenerator(int kind, int command, const GeneratorUse& use)
{
    // Kinds without flags go through UseNew. The direction and equation kinds are built by hand
    // because their flag must be set before the callback sees the generator.
    switch (kind) {
    case kAngleConstraintGenerator:
        UseNew<vnDrawView::AngleConstraintGenerator>(use);
        return true;
    case kCircleRadiusConstraintGenerator:
        UseNew<vnDrawView::CircleRadiusConstraintGenerator>(use);
        return true;
    case kCongruenceConstraintGenerator:
        UseNew<vnDrawView::CongruenceConstraintGenerator>(use);
        return true;
    case kCoordinateConstraintGenerator:
        UseNew<vnDrawView::CoordinateConstraintGenerator>(use);
        return true;
    case kDirectionConstraintGenerator: {
        // The resource id is a run-time number, so it cannot be a case label; the static looks it
        // up once, on first use.
        static const int direction = XRCID("CONSTRAIN_DIRECTION");
        vnDrawView::DirectionConstraintGenerator generator;
        // Any other command of this kind gives a slope, so a new direction command would need its
        // own test here.
        generator.m_isDirection = command == direction ? 1 : 0;
        // The generator is a local that dies at the end of this block, so the callback must finish
        // with it before returning and must not keep its address.
        use(generator);
        return true;
    }
    case kDistanceConstraintGenerator:
        UseNew<vnDrawView::DistanceConstraintGenerator>(use);
        return true;
    case kEquationConstraintGenerator: {
        static const int implicit = XRCID("CONSTRAIN_EQUATION_IMPLICIT");
        vnDrawView::EquationConstraintGenerator generator;
        // Any command of this kind other than the implicit one gives the parametric form.
        generator.m_isImplicit = command == implicit ? 1 : 0;
        use(generator);
        return true;
    }
    case kIncidenceConstraintGenerator:
        UseNew<vnDrawView::IncidenceConstraintGenerator>(use);
        return true;
    case kParallelConstraintGenerator:
        UseNew<vnDrawView::ParallelConstraintGenerator>(use);
        return true;
    case kPerpendicularConstraintGenerator:
        UseNew<vnDrawView::PerpendicularConstraintGenerator>(use);
        return true;
    case kPointProportionalGenerator:
        UseNew<vnDrawView::PointProportionalGenerator>(use);
        return true;
    case kTangencyConstraintGenerator:
        UseNew<vnDrawView::TangencyConstraintGenerator>(use);
        return true;
    case kVectorCoefficientConstraintGenerator:
        UseNew<vnDrawView::VectorCoefficientConstraintGenerator>(use);
        return true;
    default:
        // False tells the caller that the callback was not run, so it can offer the command to
        // another maker.
        return false;
    }
}
