/*
 * Turns typed text into scalars, numbers or variables, and answers questions about the variables
 * inside a value. The typed readers build on one parse step and add their own test of the
 * resulting node, writing the caller's output only once that test has passed. The document methods
 * at the end match a value's variables by text against the names of its measurements and
 * expressions, and give a degree angle's variable its range.
 */
#include "doc/vnDocValueText.h"

#include <cmath>
#include <set>

#include "doc/items/vnCoordinate.h"
#include "doc/items/vnEquation.h"
#include "doc/items/vnItemVisitor.h"
#include "doc/items/vnVectorCoefficient.h"
#include "doc/vnDoc.h"
#include "doc/vnVariableContainer.h"
#include "draw/AngleMode.h"
#include "expr/core/RVVariable.h"
#include "expr/core/RValue.h"
#include "expr/nary/OrderedSymScalarList.h"
#include "expr/nary/SymScalarList.h"
#include "geom/SymVector.h"
#include "parse/AlgebraParser.h"

bool ParseScalarText(const std::wstring& text, SymScalar& result, int parserMode)
{
    AlgebraParser parser(parserMode);
    const SymExpression parsed = parser.Parse(text, true);
    // A parse can end without an error code and still yield an error node, so the kind is tested
    // as well.
    if (parser.GetLastErrorCode() != 0 || !parsed.IsScalar() || parsed.ScalarKind() == RValue::kError)
        return false;
    result = parsed.ToScalar();
    return true;
}

bool ParseNumberText(const std::wstring& text, SCReal& result)
{
    SymScalar scalar;
    if (!ParseScalarText(text, scalar, kValueTextParserMode) || scalar.GetNode() == nullptr)
        return false;
    // The node itself must be a number: a formula such as x+1 is refused here, and one free of
    // variables is the business of ReadNumberExpression.
    const int kind = scalar.GetNode()->Kind();
    if (kind != RValue::kInteger && kind != RValue::kRational && kind != RValue::kReal)
        return false;
    result = scalar.GetNode()->NumericValue();
    return true;
}

NumberTextError ReadNumberExpression(const std::wstring& text, SCReal& result, std::wstring* variable)
{
    SymScalar scalar;
    if (!ParseScalarText(text, scalar, kValueTextParserMode) || scalar.GetNode() == nullptr)
        return NumberTextError::kUnreadable;
    // Variables are looked for before the value is taken, so x/0 is reported as using a variable,
    // not as having no real value.
    SymScalarList variables;
    scalar.GetVariables(variables);
    if (const SymScalar* first = variables.GetFirst()) {
        if (variable)
            *variable = first->GetText(kValueTextDigits);
        return NumberTextError::kUsesVariable;
    }
    const SCReal value = scalar.GetNode()->NumericValue();
    if (!value.IsFinite() || !std::isfinite(value.x))
        return NumberTextError::kNotReal;
    result = value;
    return NumberTextError::kNone;
}

bool ParseRealValue(const std::wstring& text, SCReal& result)
{
    return ReadNumberExpression(text, result) == NumberTextError::kNone;
}

bool ParseVariableText(const std::wstring& text, SymScalar& result)
{
    // Parsed into a local first: text such as x+1 parses well but is no plain variable, and must
    // leave the caller's result alone.
    SymScalar scalar;
    if (!ParseScalarText(text, scalar, kValueTextParserMode) || !IsPlainVariable(scalar))
        return false;
    result = scalar;
    return true;
}

bool SplitVectorValue(const SymExpression& value, SymScalar& x, SymScalar& y)
{
    if (!value.IsVector())
        return false;
    // The cast is tested too, since the components can be read only from a SymVector node.
    const auto* vector = dynamic_cast<const SymVector*>(value.Get());
    if (vector == nullptr)
        return false;
    x = vector->Component(0);
    y = vector->Component(1);
    return true;
}

bool IsPlainVariable(const SymScalar& value)
{
    return value.GetNode() != nullptr && value.GetNode()->IsVariable();
}

std::wstring ValueText(const SymExpression& value)
{
    // Values that differ only beyond these digits give the same text and so compare as equal.
    return value.GetText(kValueTextDigits);
}

namespace {

// The result names of the measurements whose result is not a scalar.
class NonScalarMeasurementNames : public vnItemVisitor
{
public:
    void VisitCoordinateMeasure(vnCoordinateMeasure& item, const vnItemRef&) override { Add(item); }
    void VisitVectorCoefficientMeasure(vnVectorCoefficientMeasure& item, const vnItemRef&) override
    {
        Add(item);
    }
    void VisitEquationMeasure(vnEquationMeasure& item, const vnItemRef&) override { Add(item); }

    std::set<std::wstring> names;

private:
    void Add(const vnItemSymbolicResult& item)
    {
        const std::wstring name = item.GetCurrentResult().name.GetText();
        // Unnamed results are left out, so an empty text can't count as a match.
        if (!name.empty())
            names.insert(name);
    }
};

// Whether the text of one of the value's variables is among the names.
bool NamesOneOf(const SymExpression& value, const std::set<std::wstring>& names)
{
    // The emptiness test must come first, as the value's node is dereferenced below.
    if (value.IsEmpty() || names.empty())
        return false;
    OrderedSymScalarSet variables;
    value.Get()->GetVariables(variables);
    SymScalarListIterator walk(variables);
    while (const SymScalar* variable = walk.NextScalar())
        if (names.count(variable->GetText(kValueTextDigits)) != 0)
            return true;
    return false;
}

} // namespace

bool vnDoc::UsesResultName(const SymExpression& value)
{
    // Both maps are filled anew on each call, so the answer follows the document's present names.
    ResultMap measurements;
    ResultMap expressions;
    GetMeasurementsAndExpressions(measurements, expressions);
    std::set<std::wstring> names;
    for (const auto& entry : measurements)
        names.insert(entry.first.ToStdWstring());
    for (const auto& entry : expressions)
        names.insert(entry.first.ToStdWstring());
    return NamesOneOf(value, names);
}

bool vnDoc::UsesNonScalarMeasurementName(const SymExpression& value)
{
    NonScalarMeasurementNames visitor;
    Accept(visitor, false);
    return NamesOneOf(value, visitor.names);
}

void vnDoc::SetAngleDegreeRange(const vnValueRef& value)
{
    SetAngleDegreeRange(value.GetExpression(0).ToScalar());
}

void vnDoc::SetAngleDegreeRange(const SymScalar& value)
{
    if (GetAngleMode() != kAngleModeDegrees || value.GetNode() == nullptr)
        return;
    // The value is in radians. With x*pi/180 the conversion simplifies to plain x, which gets the
    // range 0 to 360; a bare x becomes 180*x/pi, no plain variable, and is left alone.
    const SymExpression degrees = RadiansToDegrees(value).Simplified();
    if (!degrees.IsScalar())
        return;
    const SymScalar variable = degrees.ToScalar();
    if (!IsPlainVariable(variable))
        return;
    // The range is set on the variable's node itself, so the container is synchronized afterwards
    // to bring its records into line.
    static_cast<RVVariable*>(variable.GetNode())->SetRange(SCReal(0), SCReal(360));
    if (m_variables)
        m_variables->Synchronize();
}
