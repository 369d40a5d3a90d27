/*
 * Builds scalar expressions as trees of counted nodes and keeps a number beside each handle's node
 * pointer. Constructors take a use on the node, the destructor gives it back, and Assign swaps
 * nodes for operator=, Rebuild and UseVariableInstance. The operators and builders at the end make
 * a new node and compute its number from the operands in the same step, after structural shortcuts
 * for zero and one. Tests, texts and substitutions are mostly forwarded to the node. ValueAt and
 * Reevaluate advance a shared evaluation counter first, so values kept from an earlier pass are
 * not reused.
 */
#include "expr/core/SymScalar.h"

#include "algebra/SCRealReevaluateFunctional.h"
#include "algebra/TrigExpandFunctional.h"
#include "algebra/UseVariableInstanceFunctional.h"
#include "algebra/ZeroIndexesFunctional.h"
#include "codegen/DeriveCodeGenerator.h"
#include "codegen/MapleCodeGenerator.h"
#include "codegen/MathematicaCodeGenerator.h"
#include "codegen/MaximaCodeGenerator.h"
#include "codegen/MupadCodeGenerator.h"
#include "codegen/NSpireCodeGenerator.h"
#include "expr/base/AlgebraCancel.h"
#include "expr/base/ShapeEpoch.h"
#include "expr/core/DisplayOptions.h"
#include "expr/core/MathMLOptions.h"
#include "expr/core/RVIntermediateVariable.h"
#include "expr/core/RVVariable.h"
#include "expr/core/RValue.h"
#include "expr/core/SymExpression.h"
#include "expr/core/ValueDependentSteps.h"
#include "expr/nary/ProductRValue.h"
#include "expr/nary/SumRValue.h"
#include "expr/nary/SymScalarComparison.h"
#include "expr/nary/SymScalarList.h"
#include "expr/numbers/RVInteger.h"
#include "expr/numbers/RVPi.h"
#include "expr/numbers/RVRational.h"
#include "expr/numbers/RVReal.h"
#include "expr/operators/ACosRValue.h"
#include "expr/operators/ASinRValue.h"
#include "expr/operators/ATan2RValue.h"
#include "expr/operators/ATanRValue.h"
#include "expr/operators/CosRValue.h"
#include "expr/operators/CoshRValue.h"
#include "expr/operators/ExpRValue.h"
#include "expr/operators/FabsRValue.h"
#include "expr/operators/LogRValue.h"
#include "expr/operators/PowerRValue.h"
#include "expr/operators/SignumRValue.h"
#include "expr/operators/SinRValue.h"
#include "expr/operators/SinhRValue.h"
#include "expr/operators/TanRValue.h"
#include "expr/operators/TanhRValue.h"
#include "layout/MUIArray.h"
#include "layout/MUIObjectRef.h"

namespace {

// Magnitude below which a handle's value counts as numerically zero.
constexpr double kNumericZeroTolerance = 1e-8;

// Needs a non-null node. The conversion works in place on a handle, so it runs on a copy and the
// caller's expression keeps its angle form.
SymScalar InAngleForm(const SymScalar& value, bool toDegrees)
{
    SymScalar copy(value);
    // The copy constructor shares the node. Without fresh operator nodes here, the conversion
    // would rewrite operands that the original handle also reaches.
    copy.Rebuild();
    if (toDegrees) {
        RadianTrigsToDegreeTrigsFunctional convert;
        convert.Apply(copy);
    } else {
        DegreeTrigsToRadianTrigsFunctional convert;
        convert.Apply(copy);
    }
    return copy.GetNode()->SimplifiedCopy();
}

// A result with intermediate variables as a program that defines them; empty
// when the generator cannot write it.
std::wstring ProgramText(CodeGenerator& generator, const SymScalar& value)
{
    // WriteProgram answers 0 on success. With another result, whatever was already written to the
    // text is dropped and the caller gets an empty string.
    std::wstring text;
    return generator.WriteProgram(std::wstring(), value, text) == 0 ? text : std::wstring();
}

} // namespace

SymScalar::SymScalar() : SymScalar(0) {}

SymScalar::SymScalar(int n) : m_node(new RVInteger(n)), m_value(n)
{
    m_node->AddUse();
    m_node->KeepKind();
}

SymScalar::SymScalar(const SCReal& x) : m_node(new RVReal(x)), m_value(x)
{
    m_node->AddUse();
    m_node->KeepKind();
}

// Null is accepted and gives an empty handle with value 0. Several methods below test for that
// state, while others, such as IsZero and Compare, need a node.
SymScalar::SymScalar(RValue* node) : m_node(node), m_value(0.0)
{
    if (m_node != nullptr) {
        m_node->AddUse();
        m_node->KeepKind();
        m_value = m_node->NumericValue();
    }
}

// For callers that already know the number: the node is not evaluated, so the value passed in must
// match the expression. Unlike the constructor above, this one does not accept null.
SymScalar::SymScalar(RValue* node, SCReal value) : m_node(node), m_value(value)
{
    m_node->AddUse();
    m_node->KeepKind();
}

// Copying shares the node and adds a use; the tree is not duplicated. The cached value is copied
// too, and can then change independently of the source handle.
SymScalar::SymScalar(const SymScalar& other)
    : SymExpressionObject(other), m_node(other.m_node), m_value(other.m_value)
{
    if (m_node != nullptr)
        m_node->AddUse();
}

SymScalar::SymScalar(const std::wstring& name, SCReal value) : SymScalar(SCName(name), value) {}

// Makes a new variable node on each call, so two handles built with the same name do not share a
// node or its stored value.
SymScalar::SymScalar(const SCName& name, SCReal value) : m_node(new RVVariable(name, value)), m_value(value)
{
    m_node->AddUse();
    m_node->KeepKind();
}

SymScalar::~SymScalar()
{
    if (m_node != nullptr)
        m_node->ReleaseUse();
}

// Changes the node without touching m_value. Callers that need another number must set it
// themselves, as operator= does.
void SymScalar::Assign(RValue* node)
{
    // Assigning the node already held is not a shape change, and the use count stays as it is.
    if (node == m_node)
        return;
    NoteShapeChange();
    if (node != nullptr) {
        // The new node gains its use before the old one loses its own. The new node may be held
        // only from inside the old tree, and releasing first could destroy it.
        node->AddUse();
        node->KeepKind();
    }
    RValue* old = m_node;
    // The member already points at the new node when the old one is released, so code run by that
    // release does not find a dying node through this handle.
    m_node = node;
    if (old != nullptr)
        old->ReleaseUse();
}

SymScalar& SymScalar::operator=(const SymScalar& other)
{
    // `other` may live inside the node this handle releases (a definition
    // taking the place of its intermediate variable): read it first.
    const SCReal value = other.m_value;
    Assign(other.m_node);
    // Set even when Assign returned early: two handles on one node can still carry different
    // numbers.
    m_value = value;
    return *this;
}

void SymScalar::SetValue(const SCReal& v)
{
    m_value = v;
    m_node->SetValue(v);
}

void SymScalar::SetValueIfFree(const SCReal& v)
{
    // The handle takes v whatever the node decides to do with it, so the two can differ after this
    // call.
    m_value = v;
    m_node->SetValueIfFree(v);
}

// The digits come from the node's own value, not the handle's cached one. Null and non-constant
// nodes both give an empty string.
std::wstring SymScalar::GetConstantText(int digits) const
{
    if (m_node == nullptr || !m_node->IsConstant())
        return std::wstring();
    return m_node->NumericValue().ToString(digits);
}

SCReal SymScalar::ValueAt(const SymScalar& variable, SCReal v) const
{
    return ValueAt(&variable, &v, 1);
}

// Evaluates the tree with temporary values for n variables. The values and variables arrays run in
// parallel, and the handles must hold nodes.
SCReal SymScalar::ValueAt(const SymScalar* variables, const SCReal* values, int n) const
{
    // Opens a new pass before the temporary values are handed out, so results that nodes kept for
    // an earlier pass are not mistaken for current ones.
    ++EvaluationCounter;
    bool plainVariables = true;
    for (int i = 0; i < n; ++i) {
        RValue* variable = variables[i].GetNode();
        variable->SetPassValue(values[i]);
        // Stays true only while the nodes are of kind kVariable; a single other kind turns it off
        // for the whole evaluation.
        plainVariables = plainVariables && variable->Kind() == RValue::kVariable;
    }
    const SCReal value = m_node->EvaluateAsRoot(plainVariables);
    // The variables go back to their own values for the next pass.
    for (int i = 0; i < n; ++i)
        RValue::NoteVariableChanged(variables[i].GetNode());
    return value;
}

void SymScalar::Reevaluate()
{
    // A new pass: nodes that keep a value for the pass it was computed in
    // (integrals) compute it again for the variables as they are now.
    ++EvaluationCounter;
    SCRealReevaluateFunctional reevaluate;
    reevaluate.Apply(*this);
}

// Exact comparison with no tolerance: 1 and 1 + 1e-12 differ. The nodes are not looked at, so
// different expressions with the same number do not differ.
bool SymScalar::NumericallyDiffers(const SymScalar& other) const
{
    return m_value.x != other.m_value.x;
}

// Tests the cached value, and the bound is strict: 1e-9 and -1e-9 count as zero, 1e-8 does not.
// IsZero asks the node instead and ignores the cached value.
bool SymScalar::IsNumericallyZero() const
{
    return Fabs(m_value) < SCReal(kNumericZeroTolerance);
}

bool SymScalar::IsZero() const
{
    return m_node->IsZero();
}

bool SymScalar::IsOne() const
{
    return m_node->IsOne();
}

bool SymScalar::IsEvenRoot() const
{
    return m_node->IsEvenRoot();
}

void SymScalar::SetMark()
{
    m_node->SetMark();
}

void SymScalar::ClearMark()
{
    m_node->ClearMark();
}

int SymScalar::Compare(const SymScalar& other, const SymScalarComparison& comparison) const
{
    return m_node->Compare(*other.m_node, comparison);
}

void SymScalar::NumeratorDenominator(SymScalar& numerator, SymScalar& denominator) const
{
    m_node->NumeratorDenominator(numerator, denominator, true);
}

// The cancel check comes before the descent, so a walk over a large tree can be interrupted at the
// nodes it enters through here.
void SymScalar::VisitOperands(SymScalarFunctional& functional)
{
    AlgebraCancel::CheckCancel();
    m_node->VisitOperands(functional);
}

// Matches a power with exponent 1/2 or -1/2 whose base has a negative cached value. A base of -4
// with exponent 1/2 gives true; with exponent 1/3 it gives false before the value is read.
bool SymScalar::IsSquareRootOfNegative() const
{
    if (m_node->Kind() != RValue::kPower)
        return false;
    const SymScalar exponent = m_node->GetSecondOperand();
    if (!exponent.GetNode()->IsOneHalf() && !exponent.GetNode()->IsMinusOneHalf())
        return false;
    // Noted only once the answer depends on the base's current number. The earlier exits depend on
    // structure alone and leave no note.
    NoteValueDependentStep();
    return m_node->GetFirstOperand().GetValue() < SCReal(0.0);
}

void SymScalar::Rebuild()
{
    // The expression is unchanged, so the cached value remains valid and is not recomputed.
    if (m_node != nullptr)
        Assign(m_node->Rebuild());
}

std::wstring SymScalar::GetText(int digits) const
{
    return m_node == nullptr ? std::wstring() : m_node->GetText(digits);
}

void SymScalar::AppendText(std::wstring& out, int digits) const
{
    if (m_node != nullptr)
        m_node->AppendText(out, digits);
}

std::wstring SymScalar::GetMathMLText(const MathMLOptions& options) const
{
    return m_node == nullptr ? std::wstring() : m_node->GetMathMLText(options);
}

// --- As a symbolic value ----------------------------------------------------

std::wstring SymScalar::GetMathematicaText() const
{
    if (m_node == nullptr)
        return std::wstring();
    // A plain expression is written by its node. Intermediate variables would be undefined names
    // in such text, so their presence switches to a program that defines them. The other algebra
    // system texts below follow the same pattern.
    if (!ContainsType(RValue::kIntermediateVariable))
        return m_node->GetMathematicaText(1);
    MathematicaCodeGenerator generator;
    return ProgramText(generator, *this);
}

std::wstring SymScalar::GetMapleText() const
{
    if (m_node == nullptr)
        return std::wstring();
    if (!ContainsType(RValue::kIntermediateVariable))
        return m_node->GetMapleText(1);
    MapleCodeGenerator generator;
    return ProgramText(generator, *this);
}

std::wstring SymScalar::GetMupadText() const
{
    if (m_node == nullptr)
        return std::wstring();
    if (!ContainsType(RValue::kIntermediateVariable))
        return m_node->GetMupadText(1);
    MupadCodeGenerator generator;
    return ProgramText(generator, *this);
}

std::wstring SymScalar::GetDeriveText() const
{
    if (m_node == nullptr)
        return std::wstring();
    if (!ContainsType(RValue::kIntermediateVariable))
        return m_node->GetDeriveText(1);
    DeriveCodeGenerator generator;
    return ProgramText(generator, *this);
}

std::wstring SymScalar::GetMaximaText() const
{
    if (m_node == nullptr)
        return std::wstring();
    if (!ContainsType(RValue::kIntermediateVariable))
        return m_node->GetMaximaText(1);
    MaximaCodeGenerator generator;
    return ProgramText(generator, *this);
}

std::wstring SymScalar::GetNspireText() const
{
    if (m_node == nullptr)
        return std::wstring();
    if (!ContainsType(RValue::kIntermediateVariable))
        return m_node->GetNspireText(1);
    NSpireCodeGenerator generator;
    return ProgramText(generator, *this);
}

std::wstring SymScalar::GetMathMLWithDefinitions(const std::wstring& text, const MathMLOptions& options) const
{
    if (m_node == nullptr)
        return text;
    SymScalarList intermediates;
    GetIntermediateVariables(intermediates);
    if (intermediates.GetCount() == 0)
        return text;
    std::wstring content = text;
    SymScalarListIterator it(intermediates);
    for (SymScalar* iv = it.FirstScalar(); iv != nullptr; iv = it.NextScalar()) {
        // The cast relies on GetIntermediateVariables putting only intermediate variable nodes
        // into the list.
        const auto* node = static_cast<const RVIntermediateVariable*>(iv->GetNode());
        content += MathMLElement(L"apply", MathMLEmptyElement(L"eq") + node->GetMathMLText(options) +
                                               node->GetDefinition().GetMathMLText(options));
    }
    return MathMLElement(L"list", content);
}

MUIObjectRef SymScalar::GetDisplay(const DisplayOptions& options) const
{
    if (m_node == nullptr)
        return MUIObjectRef();
    // Definitions are later collected from this handle rather than from the original, so they
    // match the angle form being displayed.
    const SymScalar shown = options.degreeForm ? InAngleForm(*this, true) : *this;
    const MUIObjectRef expression = shown.m_node->GetDisplay(options);
    if (!options.withDefinitions)
        return expression;
    SymScalarList intermediates;
    shown.GetIntermediateVariables(intermediates);
    if (intermediates.GetCount() == 0)
        return expression;
    auto* column = new MUIArray(2, 1);
    // The reference takes hold of the new array before the cells are filled, so it is already
    // managed while the definitions' display is built.
    const MUIObjectRef display(column);
    column->SetCell(0, 0, expression);
    column->SetCell(1, 0, intermediates.BuildDisplay(options));
    return display;
}

int SymScalar::TypeCode() const
{
    return kScalarType;
}

SymExpression SymScalar::Simplified() const
{
    if (m_node == nullptr)
        return SymExpression(*this);
    return SymExpression(m_node->SimplifiedCopy());
}

SymExpression SymScalar::Substitute(const SymScalar& variable, const SymScalar& value, int option) const
{
    return SymExpression(m_node->Substitute(variable, value, option));
}

SymScalar SymScalar::ToScalar() const
{
    return *this;
}

// The caller owns the returned object. It shares this handle's node; DeepCopy is the operation
// that separates the trees.
SymExpressionObject* SymScalar::Clone() const
{
    return new SymScalar(*this);
}

SymExpressionObject* SymScalar::ToDegreeTrigs() const
{
    return new SymScalar(InAngleForm(*this, true));
}

SymExpressionObject* SymScalar::ToRadianTrigs() const
{
    return new SymScalar(InAngleForm(*this, false));
}

void SymScalar::UseVariableInstance(const SymScalar& instance)
{
    // The root is compared first because a match there means replacing this handle's own node. The
    // cached value is left as it was.
    if (Compare(instance, CanonicalComparison()) == 0) {
        Assign(instance.m_node);
        return;
    }
    UseVariableInstanceFunctional use(instance);
    use.Apply(*this);
}

// Read and Write: SymScalarStream.cpp.

void SymScalar::PrepareWrite() const
{
    if (m_node == nullptr)
        return;
    // The visitor needs a handle it may modify, and this method is const. The copy shares the same
    // nodes, so the indexes reset through it are those of this tree.
    SymScalar copy(*this);
    ZeroIndexesFunctional zero;
    zero.Apply(copy);
}

// --- Arithmetic ------------------------------------------------------------

SymScalar operator+(const SymScalar& a, const SymScalar& b)
{
    // The test is on the node, not the number: an expression that merely evaluates to 0 is kept.
    // The returned operand shares its node with the argument.
    if (a.IsZero())
        return b;
    if (b.IsZero())
        return a;
    auto* sum = new SumRValue(a, b);
    sum->Flatten();
    return SymScalar(sum, a.GetValue() + b.GetValue());
}

SymScalar operator-(const SymScalar& a, const SymScalar& b)
{
    if (a.IsZero())
        return -b;
    if (b.IsZero())
        return a;
    // A difference is stored as a sum with the second term negated: 5 - 3 becomes a sum of 5 and
    // -3 with value 2.
    return SymScalar(new SumRValue(a, -b), a.GetValue() - b.GetValue());
}

SymScalar operator*(const SymScalar& a, const SymScalar& b)
{
    // Tested before the one shortcuts. The other operand is dropped with its value, and the result
    // is a new integer 0.
    if (a.IsZero() || b.IsZero())
        return SymScalar(0);
    if (a.IsOne())
        return b;
    if (b.IsOne())
        return a;
    auto* product = new ProductRValue(a, b);
    product->Flatten();
    return SymScalar(product, a.GetValue() * b.GetValue());
}

SymScalar operator/(const SymScalar& a, const SymScalar& b)
{
    if (b.IsOne())
        return a;
    // A quotient is stored as a times b to the power -1, and the number follows the same route: 6
    // / 4 is 6 * 0.25 = 1.5.
    return SymScalar(new ProductRValue(a, Pow(b, SymScalar(-1))), a.GetValue() * b.GetValue().Reciprocal());
}

SymScalar operator-(const SymScalar& a)
{
    // Only the new handle takes the negated value: the operand's node (a
    // variable, say) must keep its own value.
    SymScalar negated = a.GetNode()->Negated();
    negated.SetCachedValue(-a.GetValue());
    return negated;
}

SymScalar Reciprocal(const SymScalar& a)
{
    return SymScalar(1) / a;
}

SymScalar& operator+=(SymScalar& a, const SymScalar& b)
{
    // The result is complete before the assignment, so both arguments may be the same handle: a +=
    // a with value 3 gives 6.
    a = a + b;
    return a;
}

SymScalar& operator-=(SymScalar& a, const SymScalar& b)
{
    a = a - b;
    return a;
}

SymScalar& operator*=(SymScalar& a, const SymScalar& b)
{
    a = a * b;
    return a;
}

// --- Builders --------------------------------------------------------------

SymScalar Pow(const SymScalar& x, const SymScalar& e)
{
    // The exponent decides before the base is examined, so a zero base with a zero exponent gives
    // 1.
    if (e.IsZero())
        return SymScalar(1);
    if (e.IsOne())
        return x;
    return SymScalar(new PowerRValue(x, e), FastPow(x.GetValue(), e.GetValue()));
}

SymScalar Sqrt(const SymScalar& x)
{
    // The exponent is an exact rational node, not a real 0.5, so the root stays symbolic. For x =
    // 4 the node is a power and the value is 2.
    const SymScalar half(new RVRational(1, 2), SCReal(0.5));
    return SymScalar(new PowerRValue(x, half), Sqrt(x.GetValue()));
}

// The inner Log takes an SCReal and so selects the numeric overload; it does not recurse. The
// one-argument functions below use the same scheme.
SymScalar Log(const SymScalar& x)
{
    return SymScalar(new LogRValue(x), Log(x.GetValue()));
}

SymScalar Exp(const SymScalar& x)
{
    return SymScalar(new ExpRValue(x), Exp(x.GetValue()));
}

SymScalar Sin(const SymScalar& x)
{
    return SymScalar(new SinRValue(x), Sin(x.GetValue()));
}

SymScalar Cos(const SymScalar& x)
{
    return SymScalar(new CosRValue(x), Cos(x.GetValue()));
}

SymScalar Tan(const SymScalar& x)
{
    return SymScalar(new TanRValue(x), Tan(x.GetValue()));
}

SymScalar ASin(const SymScalar& x)
{
    return SymScalar(new ASinRValue(x), ASin(x.GetValue()));
}

SymScalar ACos(const SymScalar& x)
{
    return SymScalar(new ACosRValue(x), ACos(x.GetValue()));
}

SymScalar ATan(const SymScalar& x)
{
    return SymScalar(new ATanRValue(x), ATan(x.GetValue()));
}

SymScalar Sinh(const SymScalar& x)
{
    return SymScalar(new SinhRValue(x), Sinh(x.GetValue()));
}

SymScalar Cosh(const SymScalar& x)
{
    return SymScalar(new CoshRValue(x), Cosh(x.GetValue()));
}

SymScalar Tanh(const SymScalar& x)
{
    return SymScalar(new TanhRValue(x), Tanh(x.GetValue()));
}

SymScalar Fabs(const SymScalar& x)
{
    return SymScalar(new FabsRValue(x), Fabs(x.GetValue()));
}

SymScalar Signum(const SymScalar& x)
{
    return SymScalar(new SignumRValue(x), SignumRValue::SignOf(x.GetValue()));
}

SymScalar ATan2(const SymScalar& y, const SymScalar& x)
{
    // Reads the nodes rather than the handles, so a number set through SetCachedValue on an
    // operand has no effect here. The order is y first, then x.
    const SCReal value = ATan2(y.GetNode()->NumericValue(), x.GetNode()->NumericValue());
    return SymScalar(new ATan2RValue(y, x), value);
}

SymScalar Pi()
{
    auto* pi = new RVPi();
    return SymScalar(pi, pi->NumericValue());
}

SymScalar DegreesToRadians(const SymScalar& x)
{
    // Pi remains a symbol in the tree while the number is computed alongside: x = 90 gives 3.14159
    // * 90 / 180, about 1.5708.
    return (Pi() * x) / SymScalar(180);
}

SymScalar RadiansToDegrees(const SymScalar& x)
{
    // The inverse scaling: a value of about 1.5708 gives 180 * 1.5708 / 3.14159, about 90. The
    // tree is not simplified here.
    return (SymScalar(180) * x) / Pi();
}
