/*
 * Implements the exact plane vector as a shell round one owned representation, which is Cartesian,
 * unit or polar. Copying, simplifying and substituting work on a clone of that representation,
 * whereas sums, texts and displays go through the x and y components. Operations that return a new
 * expression object build it through the two virtual NewFrom functions, so a derived class gets
 * its own type back. Products and angles have a shorter route when both vectors are polar, and
 * angle results are adjusted by whole turns as ChooseForVector directs.
 */
#include "geom/SymVector.h"

#include "algebra/SymScalarFunctional.h"
#include "expr/core/DisplayOptions.h"
#include "expr/core/MathMLOptions.h"
#include "expr/core/RVIntermediateVariable.h"
#include "expr/core/RValue.h"
#include "expr/core/SCReadFile.h"
#include "expr/core/SCWriteFile.h"
#include "expr/core/SymExpression.h"
#include "expr/nary/SymScalarList.h"
#include "geom/s_point.h"
#include "geom/s_vector.h"
#include "layout/MUIArray.h"
#include "layout/MUIObjectRef.h"
#include "layout/MUIString.h"

namespace {

// 2 pi as the polar angle difference is compared with it.
constexpr double kTwoPiValue = 6.283185307179586;

// The intermediate variables of a tree, each once, definitions before users.
class CollectIntermediatesFunctional : public OnceIntoEachIVRecurseFirstSymScalarFunctional
{
public:
    // Entering the definitions is what finds variables that occur only inside other variables'
    // definitions.
    bool EnterIntermediateVariables() const override { return true; }
    bool EnterIntermediateVariableSymbol() const override { return false; }
    void Visit(SymScalar& handle) override
    {
        // The test for an earlier find matters because one collector is run over both components,
        // which may share variables.
        if (handle.GetNode()->Kind() == RValue::kIntermediateVariable && !found.Contains(handle))
            found.Append(handle);
    }

    SymScalarList found;
};

// One row "name = definition" per intermediate variable.
MUIObjectRef DefinitionsDisplay(const SymScalarList& variables, const DisplayOptions& options)
{
    auto* rows = new MUIArray(variables.GetCount(), 1);
    MUIObjectRef result(rows);
    SymScalarListIterator it(variables);
    int row = 0;
    for (SymScalar* v = it.FirstScalar(); v != nullptr; v = it.NextScalar(), ++row) {
        // The cast relies on the list holding nothing but intermediate variable nodes, as the
        // collector's Visit ensures.
        const auto* iv = static_cast<const RVIntermediateVariable*>(v->GetNode());
        MUIObjectRef line = iv->GetVariable().GetDisplay(options);
        line = line->AppendString(MUIString::CreateFromText(L"="));
        line = line->Append(iv->GetDefinition().GetDisplay(options));
        rows->SetCell(row, 0, line);
    }
    return result;
}

// The conversion returns a new object that the caller must free; the unique_ptr does so after the
// scalar has been taken out of it.
SymScalar ConvertedAngles(const SymScalar& value, bool toDegrees)
{
    std::unique_ptr<SymExpressionObject> converted(toDegrees ? value.ToDegreeTrigs() : value.ToRadianTrigs());
    return converted->ToScalar();
}

SymScalar PartiallySubstituted(const SymScalar& value, int sizeThreshold, int productThreshold, int flags,
                               int level)
{
    std::unique_ptr<SymExpressionObject> result(
        value.PartialSubstitute(sizeThreshold, productThreshold, flags, level));
    return result->ToScalar();
}

// The angle formulas of the products need both vectors polar; a mixed pair falls back to
// components.
bool BothPolar(const SymVector& a, const SymVector& b)
{
    return a.RepresentationKind() == SymBaseVector::kPolar && b.RepresentationKind() == SymBaseVector::kPolar;
}

} // namespace

SymVector::SymVector() : m_representation(new SymCartesianVector()) {}

SymVector::SymVector(const SymScalar& x, const SymScalar& y, bool unit)
    : m_representation(unit ? new SymUnitVector(x, y) : new SymCartesianVector(x, y))
{
}

// Takes ownership of the pointer, so a caller must pass a fresh object or a clone and not keep it
// for deletion.
SymVector::SymVector(SymBaseVector* representation) : m_representation(representation) {}

// The formulas reference is not copied: it belongs to the value its
// construction made.
SymVector::SymVector(const SymVector& other)
    : SymGeometry(), SymExpressionObject(other), m_representation(other.m_representation->Clone())
{
}

SymVector& SymVector::operator=(const SymVector& other)
{
    if (this != &other)
        m_representation.reset(other.m_representation->Clone());
    return *this;
}

SymVector::~SymVector() = default;

// Replaces the whole representation with a Cartesian one, so a unit mark or a polar form is lost.
// The compound operators += and -= pass through here and have the same effect.
void SymVector::SetComponents(const SymScalar& x, const SymScalar& y)
{
    m_representation = std::make_unique<SymCartesianVector>(x, y);
}

SymVector SymVector::Negated() const
{
    return m_representation->Negated();
}

SymVector SymVector::Perpendicular() const
{
    return m_representation->Perpendicular();
}

SymVector SymVector::UnitPerpendicular() const
{
    SymVector result = Perpendicular();
    result.Normalize();
    return result;
}

// An index other than 0 or 1 gives zero instead of an error.
SymScalar SymVector::Component(int index) const
{
    if (index == 0)
        return GetX();
    if (index == 1)
        return GetY();
    return SymScalar(0);
}

// The larger one is picked by numeric value but returned as an exact expression: (-3, 2) gives 3.
// On a tie the x component is kept.
SymScalar SymVector::MaxAbsComponent() const
{
    SymScalar result = Fabs(GetX());
    const SymScalar y = Fabs(GetY());
    ChooseForVector(kUncheckedVectorChoice, y);
    if (y.GetValue() > result.GetValue())
        result = y;
    return result;
}

SymVector& SymVector::operator+=(const SymVector& b)
{
    SetComponents(GetX() + b.GetX(), GetY() + b.GetY());
    return *this;
}

SymVector& SymVector::operator-=(const SymVector& b)
{
    SetComponents(GetX() - b.GetX(), GetY() - b.GetY());
    return *this;
}

s_vector SymVector::ToNumeric() const
{
    return s_vector(GetX().GetValue(), GetY().GetValue());
}

s_point SymVector::ToNumericPoint() const
{
    return s_point(GetX().GetValue(), GetY().GetValue());
}

SymExpressionObject* SymVector::NewFromRepresentation(SymBaseVector* representation) const
{
    return new SymVector(representation);
}

// The receiver serves only to select the class; its own components are not used.
SymExpressionObject* SymVector::NewFromComponents(const SymScalar& x, const SymScalar& y) const
{
    return new SymVector(x, y);
}

// --- Texts ------------------------------------------------------------------

std::wstring SymVector::GetMathMLText(const MathMLOptions& options) const
{
    return MathMLElement(L"vector", GetX().GetMathMLText(options) + GetY().GetMathMLText(options));
}

// Shared by the algebra-system texts, which differ just in the RValue member called for each
// component and in the brackets. With braces, components 1 and 2 come out as {1,2}.
std::wstring SymVector::ListText(std::wstring (RValue::*text)(int) const, const wchar_t* open,
                                 const wchar_t* close) const
{
    // Components with intermediate variables would need their definitions,
    // which only a program in the target syntax can carry; the code
    // generators supply that form.
    const SymScalar x = GetX();
    const SymScalar y = GetY();
    return open + (x.GetNode()->*text)(1) + L"," + (y.GetNode()->*text)(1) + close;
}

std::wstring SymVector::GetMathematicaText() const
{
    return ListText(&RValue::GetMathematicaText, L"{", L"}");
}

std::wstring SymVector::GetMapleText() const
{
    return ListText(&RValue::GetMapleText, L"[", L"]");
}

std::wstring SymVector::GetMupadText() const
{
    return ListText(&RValue::GetMupadText, L"[", L"]");
}

std::wstring SymVector::GetDeriveText() const
{
    return ListText(&RValue::GetDeriveText, L"[", L"]");
}

std::wstring SymVector::GetMaximaText() const
{
    return ListText(&RValue::GetMaximaText, L"[", L"]");
}

std::wstring SymVector::GetNspireText() const
{
    return ListText(&RValue::GetNspireText, L"[", L"]");
}

std::wstring SymVector::GetText(int digits) const
{
    return L"(" + GetX().GetText(digits) + L"," + GetY().GetText(digits) + L")";
}

// A column without parentheses; GetDisplay adds them, so an override supplies the arrangement
// alone.
MUIObjectRef SymVector::ComponentsDisplay(const DisplayOptions& options) const
{
    auto* column = new MUIArray(2, 1);
    MUIObjectRef result(column);
    column->SetCell(0, 0, GetX().GetDisplay(options));
    column->SetCell(1, 0, GetY().GetDisplay(options));
    return result;
}

// The components are shown with definitions switched off, since each variable is to be explained
// once for the whole vector. If definitions are wanted and there are any, they go in a second row
// below the vector; otherwise the vector is returned alone.
MUIObjectRef SymVector::GetDisplay(const DisplayOptions& options) const
{
    DisplayOptions componentOptions = options;
    componentOptions.withDefinitions = false;
    MUIObjectRef display = ComponentsDisplay(componentOptions)->Parenthesize();
    if (!options.withDefinitions)
        return display;

    CollectIntermediatesFunctional collect;
    // Copies are walked because Visit takes a handle that it could modify.
    SymScalar x = GetX();
    SymScalar y = GetY();
    collect.Apply(x);
    collect.Apply(y);
    if (collect.found.GetCount() == 0)
        return display;
    auto* withDefinitions = new MUIArray(2, 1);
    MUIObjectRef result(withDefinitions);
    withDefinitions->SetCell(0, 0, display);
    withDefinitions->SetCell(1, 0, DefinitionsDisplay(collect.found, componentOptions));
    return result;
}

// --- Symbolic value ------------------------------------------------------------

SymExpression SymVector::Simplified() const
{
    // The clone is changed and then handed over to the new object, which owns it from there on;
    // this vector stays as it was.
    SymBaseVector* representation = m_representation->Clone();
    representation->Simplify();
    return SymExpression(NewFromRepresentation(representation));
}

void SymVector::GetVariables(SymScalarList& variables) const
{
    m_representation->GetVariables(variables);
}

SymExpression SymVector::Substitute(const SymScalar& variable, const SymScalar& value, int option) const
{
    // As in Simplified, the representation does the work on a clone, so its kind can handle the
    // substitution in its own way.
    SymBaseVector* representation = m_representation->Clone();
    representation->Substitute(variable, value, option);
    return SymExpression(NewFromRepresentation(representation));
}

// Copies into the base class, so a point comes back as a plain vector.
SymVector SymVector::ToVector() const
{
    return SymVector(*this);
}

// Each component is converted separately, and the virtual factory keeps a point a point.
SymExpressionObject* SymVector::ToDegreeTrigs() const
{
    return NewFromComponents(ConvertedAngles(GetX(), true), ConvertedAngles(GetY(), true));
}

SymExpressionObject* SymVector::ToRadianTrigs() const
{
    return NewFromComponents(ConvertedAngles(GetX(), false), ConvertedAngles(GetY(), false));
}

SymExpressionObject* SymVector::PartialSubstitute(int sizeThreshold, int productThreshold, int flags,
                                                  int level) const
{
    return NewFromComponents(PartiallySubstituted(GetX(), sizeThreshold, productThreshold, flags, level),
                             PartiallySubstituted(GetY(), sizeThreshold, productThreshold, flags, level));
}

void SymVector::Read(SCReadFile& file)
{
    // The kind comes first because the object that can read the following data has to exist before
    // its Read is called. Write puts the two parts out in the same order.
    switch (file.ReadInt()) {
    case SymBaseVector::kCartesian:
        m_representation = std::make_unique<SymCartesianVector>();
        break;
    case SymBaseVector::kUnit:
        m_representation = std::make_unique<SymUnitVector>();
        break;
    case SymBaseVector::kPolar:
        m_representation = std::make_unique<SymPolarVector>();
        break;
    default:
        break; // an unknown kind keeps the present representation
    }
    m_representation->Read(file);
}

void SymVector::Write(SCWriteFile& file) const
{
    file.WriteInt(m_representation->Kind());
    m_representation->Write(file);
}

// --- Arithmetic -----------------------------------------------------------------

SymVector operator+(const SymVector& a, const SymVector& b)
{
    // The result is a plain SymVector, even when both operands are points.
    return SymVector(a.GetX() + b.GetX(), a.GetY() + b.GetY());
}

SymVector operator-(const SymVector& a, const SymVector& b)
{
    return SymVector(a.GetX() - b.GetX(), a.GetY() - b.GetY());
}

SymVector operator*(const SymScalar& s, const SymVector& v)
{
    return SymVector(s * v.GetX(), s * v.GetY());
}

SymVector operator*(const SymVector& v, const SymScalar& s)
{
    // The scalar is put first here as well, so both operand orders build the same product.
    return SymVector(s * v.GetX(), s * v.GetY());
}

SymVector operator/(const SymVector& v, const SymScalar& s)
{
    return SymVector(v.GetX() / s, v.GetY() / s);
}

// For two polar vectors the product is formed from lengths and angles without expanding
// components: lengths 2 and 3 at angles 0 and pi/3 give 6 cos(pi/3) = 3.
SymScalar DotProduct(const SymVector& a, const SymVector& b)
{
    if (BothPolar(a, b))
        return (a.Length() * b.Length()) * Cos(b.Angle() - a.Angle());
    return a.GetX() * b.GetX() + a.GetY() * b.GetY();
}

// The sign follows the turn from a to b, so swapping the arguments negates the result.
SymScalar CrossProduct(const SymVector& a, const SymVector& b)
{
    if (BothPolar(a, b))
        return (a.Length() * b.Length()) * Sin(b.Angle() - a.Angle());
    return a.GetX() * b.GetY() - a.GetY() * b.GetX();
}

// The signed angle from a to b. Without two polar forms, ATan2 gets it from the cross and dot
// products. With them the angles are subtracted, and the difference may be off by a full turn: for
// a at 3 pi/4 and b at -3 pi/4 it is -3 pi/2, which the first bit of the choice turns into pi/2.
// The second bit subtracts a turn instead.
SymScalar AngleBetween(const SymVector& a, const SymVector& b)
{
    if (!BothPolar(a, b))
        return ATan2(CrossProduct(a, b), DotProduct(a, b));
    SymScalar d = b.Angle() - a.Angle();
    const int choice = ChooseForVector(kAngleBetweenChoice, d);
    if ((choice & 1) != 0)
        d = d + Pi() * SymScalar(2);
    if ((choice & 2) != 0)
        d = d - Pi() * SymScalar(2);
    return d;
}

// A nonzero choice adds one full turn, which makes -pi/2 into 3 pi/2; otherwise the angle is
// returned unchanged.
SymScalar DirectionAngle(const SymVector& v)
{
    SymScalar angle = v.Angle();
    if (ChooseForVector(kDirectionAngleChoice, angle) != 0)
        angle = angle + Pi() * SymScalar(2);
    return angle;
}

SymScalar Distance(const SymVector& a, const SymVector& b)
{
    return (b - a).Length();
}
