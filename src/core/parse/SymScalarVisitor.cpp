/*
 * Reads content MathML back into a symbolic value. ParseMathMLContent prepares and parses the
 * text, then walks the elements with a SymScalarVisitor that keeps a stack of Apply handlers. The
 * start of a container element pushes a handler chosen by CreateHandler, leaf elements add
 * operands to the topmost handler, and the end of the container builds its value, pops the handler
 * and hands the value to the one below. A plain handler at the bottom receives the final value.
 * Once m_failure is set, both element callbacks return at once and the caller reports the message.
 */
#include "parse/SymScalarVisitor.h"

#include <cwchar>
#include <cwctype>

#include <xercesc/dom/DOMAttr.hpp>
#include <xercesc/dom/DOMNodeList.hpp>

#include "algebra/SymScalarFunctional.h"
#include "expr/calculus/DerivativeRValue.h"
#include "expr/calculus/ImplicitizeRValue.h"
#include "expr/calculus/IndefiniteIntegralRValue.h"
#include "expr/calculus/IntegralRValue.h"
#include "expr/calculus/UnevaluatedSumRValue.h"
#include "expr/core/RVIntermediateVariable.h"
#include "expr/core/RVVariable.h"
#include "expr/core/RValue.h"
#include "expr/logic/EqualRValue.h"
#include "expr/logic/InequalityRValue.h"
#include "expr/logic/LogicalAndRValue.h"
#include "expr/logic/LogicalNotRValue.h"
#include "expr/logic/PiecewiseRValue.h"
#include "expr/logic/RVAssumption.h"
#include "expr/logic/RVExpressionWithAssumptions.h"
#include "expr/names/FunctionApplication.h"
#include "expr/names/SCName.h"
#include "expr/names/SymBaseFunction.h"
#include "expr/names/SymFunction.h"
#include "expr/nary/ListRValue.h"
#include "expr/nary/ProductRValue.h"
#include "expr/nary/SumRValue.h"
#include "expr/numbers/BigInteger.h"
#include "expr/numbers/RVInfiniteNumber.h"
#include "expr/numbers/RVInteger.h"
#include "expr/numbers/RVReal.h"
#include "expr/operators/ExpandRValue.h"
#include "expr/operators/GCDRValue.h"
#include "expr/operators/SimplifyRValue.h"
#include "expr/operators/SolveRValue.h"
#include "geom/SymPoint.h"
#include "parse/AlgebraParser.h"
#include "parse/ContentMathMLWriter.h"
#include "parse/MathMLEntityMap.h"
#include "xml/XMLChString.h"

namespace {

// Digits of operand texts (names, subscripts, function names).
constexpr int kTextDigits = 15;
// Root wanted by a solve node read back (the reference value is not stored).
constexpr double kSolveReferenceValue = 1.0;
// Stands in for the argument of a derived function whose real argument is not known yet. ApplyDiff
// puts it in, and ApplyApply drops it again by taking only the function.
const wchar_t* const kPlaceholderName = L"DUMMY_VAR";

std::wstring Wide(const XMLCh* text)
{
    return XMLChString(text).GetString();
}

// A null element gives "", which matches no name in CreateHandler and so leads to the plain
// handler.
std::wstring ElementName(const xercesc::DOMElement* element)
{
    return element == nullptr ? std::wstring() : Wide(element->getTagName());
}

// The attribute's value, or "" with `present` false when it is absent.
std::wstring Attribute(const xercesc::DOMElement* element, const wchar_t* name, bool& present)
{
    XMLChString xmlName{std::wstring(name)};
    const xercesc::DOMAttr* attr = element->getAttributeNode(xmlName.GetXMLCh());
    present = attr != nullptr;
    return present ? Wide(attr->getValue()) : std::wstring();
}

std::wstring FirstChildValue(const xercesc::DOMElement* element, bool& present)
{
    const xercesc::DOMNode* child = element->getFirstChild();
    present = child != nullptr;
    return present ? Wide(child->getNodeValue()) : std::wstring();
}

bool IsAsciiBlank(wchar_t c)
{
    return c == L' ' || c == L'\t' || c == L'\n' || c == L'\r' || c == L'\f' || c == L'\v';
}

std::wstring TrimAsciiBlanks(const std::wstring& text)
{
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && IsAsciiBlank(text[begin]))
        ++begin;
    while (end > begin && IsAsciiBlank(text[end - 1]))
        --end;
    return text.substr(begin, end - begin);
}

// Lets ReadNumber accept a negative number written in parentheses: "(-3)" becomes "-3".
std::wstring WithoutParentheses(const std::wstring& text)
{
    std::wstring out;
    for (wchar_t c : text) {
        if (c != L'(' && c != L')')
            out += c;
    }
    return out;
}

// The whole text as a decimal integer of any length (leading blanks allowed).
bool ReadInteger(const std::wstring& text, BigInteger& value)
{
    std::size_t begin = 0;
    while (begin < text.size() && IsAsciiBlank(text[begin]))
        ++begin;
    const std::wstring digits = text.substr(begin);
    // Text without a digit behind the sign is refused here, before the conversion sees it.
    if (digits.empty() || digits == L"-")
        return false;
    return BigInteger::FromString(digits, value);
}

// The whole text as a decimal floating-point number, or one of the texts of
// the extended reals' other kinds.
bool ReadReal(const std::wstring& text, SCReal& value)
{
    const std::wstring trimmed = TrimAsciiBlanks(text);
    // Matched before wcstod, which accepts these words for infinity too; here they must become the
    // kinds that SCReal has for them.
    if (trimmed == L"infinity") {
        value = SCReal(SCReal::kPlusInfinity);
        return true;
    }
    if (trimmed == L"-infinity") {
        value = SCReal(SCReal::kMinusInfinity);
        return true;
    }
    if (trimmed == L"indeterminate") {
        value = SCReal(SCReal::kIndeterminate);
        return true;
    }
    if (trimmed.empty())
        return false;
    wchar_t* end = nullptr;
    const double x = std::wcstod(trimmed.c_str(), &end);
    // end must reach the end of the text, so "1.5x" is refused instead of being read as 1.5.
    if (end != trimmed.c_str() + trimmed.size())
        return false;
    value = SCReal(x);
    return true;
}

// The number of a variable-value attribute: 0 when it is not a number.
SCReal AttributeNumber(const std::wstring& text)
{
    SCReal value(0.0);
    if (!ReadReal(text, value))
        value = SCReal(0.0);
    return value;
}

// A scalar without a node has no kind and answers false.
bool HasKind(const SymScalar& s, int kind)
{
    return s.GetNode() != nullptr && s.GetNode()->Kind() == kind;
}

// Whether a node of the kind occurs anywhere in the tree.
bool ContainsKind(const SymScalar& s, int kind)
{
    class Finder : public RecurseFirstSymScalarFunctional
    {
    public:
        explicit Finder(int kind) : m_kind(kind) {}
        void Visit(SymScalar& handle) override { m_found = m_found || HasKind(handle, m_kind); }
        bool Found() const { return m_found; }

    private:
        int m_kind;
        bool m_found = false;
    };
    // Apply needs a handle it may change, so the search runs on a copy. Once m_found is true,
    // later nodes leave it so.
    Finder finder(kind);
    SymScalar copy = s;
    finder.Apply(copy);
    return finder.Found();
}

SymScalar Variable(const std::wstring& name, SCReal value = SCReal(0.0))
{
    return SymScalar(name, value);
}

// A scalar gives one component, a vector or a point its x and y.
SymScalarList Components(const SymExpression& value)
{
    SymScalarList list;
    const SymExpressionObject* object = value.Get();
    // An empty value gives an empty list, which FromComponents turns back into an empty
    // expression.
    if (object == nullptr)
        return list;
    if (object->IsScalar()) {
        list.Append(object->ToScalar());
    } else if (object->IsVector()) {
        const auto* vector = static_cast<const SymVector*>(object);
        list.Append(vector->GetX());
        list.Append(vector->GetY());
    }
    return list;
}

// The counterpart of Components: one item gives a scalar, two give a vector. A point taken apart
// by Components therefore comes back as a vector.
SymExpression FromComponents(const SymScalarList& list)
{
    if (list.GetCount() == 0)
        return SymExpression();
    if (list.GetCount() == 1)
        return SymExpression(*list.GetFirst());
    return SymExpression(SymVector(*list.GetFirst(), *list.GetSecond()));
}

// The cast is unchecked: callers must have made sure that the node is a kFunctionApplication.
const SymFunction& FunctionOf(const SymScalar& application)
{
    return static_cast<const FunctionApplication*>(application.GetNode())->GetFunction();
}

// Adds one derivative around the function, so applying it twice to f gives the second derivative.
SymFunction DerivativeOf(const SymFunction& function)
{
    return SymFunction(new SymDerivativeFunction(function));
}

// Leaves it to the algebra parser to decide what the name stands for. The result can be empty or
// something other than a function application, so callers test it before they use FunctionOf.
SymExpression ApplyNamedFunction(const std::wstring& name, const SymExpression& argument)
{
    return AlgebraParser(1).ApplyFunction(name, argument);
}

// --- Handlers ----------------------------------------------------------------

class ApplyUnary : public Apply
{
public:
    explicit ApplyUnary(SymScalar (*function)(const SymScalar&)) : m_function(function) {}
    // An absent operand counts as 0, so a sin without an argument is built as the sine of 0.
    SymExpression Build() const override { return m_function(GetScalarOperand(0)); }

private:
    SymScalar (*m_function)(const SymScalar&);
};

// arctan of one operand, or the two-operand arc tangent (y, x).
class ApplyArcTan : public Apply
{
public:
    SymExpression Build() const override
    {
        if (GetOperandCount() >= 2)
            return ATan2(GetScalarOperand(0), GetScalarOperand(1));
        return ATan(GetScalarOperand(0));
    }
};

// Handles an apply whose first child is itself an apply, the form of a derived function with its
// argument. The inner one gives f' at the placeholder as operand 0; with x as operand 1 the result
// is f'(x). Anything but a function application in front gives 0.
class ApplyApply : public Apply
{
public:
    SymExpression Build() const override
    {
        const SymScalar f = GetScalarOperand(0);
        if (!HasKind(f, RValue::kFunctionApplication))
            return SymScalar(0);
        return SymScalar(new FunctionApplication(FunctionOf(f), GetScalarOperand(1)));
    }
};

// The number of operands decides the meaning. One is the identifier itself; three with "subscript"
// in front make a subscripted name from the other two; otherwise the first is a function name and
// the second its argument. An apply that starts with a ci uses this handler as well, so f followed
// by x reads as f(x).
class ApplyCi : public Apply
{
public:
    SymExpression Build() const override
    {
        if (GetOperandCount() == 3) {
            std::wstring head = GetOperandText(0);
            // Lower-cased only for the comparison, so "Subscript" is accepted too.
            for (wchar_t& c : head)
                c = static_cast<wchar_t>(std::towlower(c));
            if (head == L"subscript")
                return SymScalar(SCName(GetOperandText(1), GetOperandText(2)), SCReal(0.0));
        }
        if (GetOperandCount() >= 2)
            return ApplyNamedFunction(GetOperandText(0), GetOperand(1));
        // The ordinary variable: ReadIdentifier has already added it as the only operand.
        return GetScalarOperand(0);
    }
};

class ApplyDivide : public Apply
{
public:
    SymExpression Build() const override { return GetScalarOperand(0) / GetScalarOperand(1); }
};

// The derivative of a function at the placeholder; or, with two operands, a
// derivative node (expression, variable).
class ApplyDiff : public Apply
{
public:
    SymExpression Build() const override
    {
        if (GetOperandCount() == 2)
            return SymScalar(new DerivativeRValue(GetScalarOperand(0), GetScalarOperand(1)));
        const SymScalar placeholder = Variable(kPlaceholderName);
        SymScalar f = GetScalarOperand(0);
        SymExpression value;
        // A bare name such as f is first applied to the placeholder, which gives a function
        // application whose function can then be derived below.
        if (HasKind(f, RValue::kVariable)) {
            value = ApplyNamedFunction(f.GetText(kTextDigits), placeholder);
            if (value.IsEmpty())
                return value;
            f = value.ToScalar();
        }
        if (HasKind(f, RValue::kFunctionApplication))
            value = SymScalar(new FunctionApplication(DerivativeOf(FunctionOf(f)), placeholder));
        return value;
    }
};

class ApplyEq : public Apply
{
public:
    explicit ApplyEq(bool insideList) : m_insideList(insideList) {}
    SymExpression Build() const override
    {
        const SymScalar lhs = GetScalarOperand(0);
        // Inside a list, an equation with a subscripted variable on the left defines an
        // intermediate variable; elsewhere, or with a plain variable such as x, it stays an
        // equation. The kind is tested before the cast relies on it.
        if (m_insideList && HasKind(lhs, RValue::kVariable) &&
            static_cast<const RVVariable*>(lhs.GetNode())->GetName().GetName().IsSubscripted() != 0)
            return SymScalar(new RVIntermediateVariable(lhs, GetScalarOperand(1), false));
        return SymScalar(new EqualRValue(lhs, GetScalarOperand(1)));
    }

private:
    bool m_insideList;
};

// The fn element gets no handler of its own, so the ci inside it lands here as operand 0 and names
// the function.
class ApplyFn : public Apply
{
public:
    SymExpression Build() const override
    {
        return ApplyNamedFunction(GetOperandText(0), GetScalarOperand(1));
    }
};

// lt, leq, geq, gt: an inequality; as a trailing item of a list element (the
// assumptions of an expression), gt and lt are assumptions on the first
// operand, or on the difference when the second is not zero.
class ApplyRelation : public Apply
{
public:
    ApplyRelation(int relation, bool assumption) : m_relation(relation), m_assumption(assumption) {}
    SymExpression Build() const override
    {
        SymScalar a = GetScalarOperand(0);
        const SymScalar b = GetScalarOperand(1);
        if (!m_assumption)
            return SymScalar(new InequalityRValue(a, b, m_relation));
        // An assumption compares with zero only, so x > 3 becomes "x - 3 is positive". With zero
        // on the right the left side is used as it stands.
        if (!b.IsZero())
            a = a - b;
        // Only gt and lt are created with m_assumption set, so whatever is not greater means
        // negative here.
        const int sense =
            m_relation == InequalityRValue::kGreater ? RVAssumption::kPositive : RVAssumption::kNegative;
        return SymScalar(new RVAssumption(a, sense));
    }

private:
    int m_relation;
    bool m_assumption;
};

class ApplyImplicitize : public Apply
{
public:
    SymExpression Build() const override
    {
        return SymScalar(
            new ImplicitizeRValue(GetScalarOperand(0), GetScalarOperand(1), GetScalarOperand(2)));
    }
};

// int: bound variable, lower and upper limit, integrand for a definite
// integral; bound variable and integrand for an indefinite one.
class ApplyIntegral : public Apply
{
public:
    SymExpression Build() const override
    {
        // The markup has the integrand last, the node takes it first: operand 3 leads, then the
        // variable and both limits.
        if (GetOperandCount() == 4)
            return SymScalar(new IntegralRValue(GetScalarOperand(3), GetScalarOperand(0), GetScalarOperand(1),
                                                GetScalarOperand(2)));
        if (GetOperandCount() == 2)
            return SymScalar(new IndefiniteIntegralRValue(GetScalarOperand(1), GetScalarOperand(0)));
        return GetOperand(0);
    }
};

// The second operand decides how the list is read: an assumption anywhere inside it makes the rest
// assumptions on the first item, an intermediate variable makes the rest definitions for it, and
// anything else gives a plain list. A list of one item is that item, and an empty one has no
// value.
class ApplyList : public Apply
{
public:
    SymExpression Build() const override
    {
        if (GetOperandCount() < 2)
            return GetOperand(0);
        const SymScalar b = GetScalarOperand(1);
        if (ContainsKind(b, RValue::kAssumption))
            return WithAssumptions();
        if (HasKind(b, RValue::kIntermediateVariable))
            return WithDefinitions();
        SymScalarList items;
        for (std::size_t i = 0; i < GetOperandCount(); ++i)
            items.Append(GetScalarOperand(i));
        auto* list = new ListRValue(items);
        return SymScalar(list, SCReal(0.0));
    }

private:
    // Each component gets the complete list of assumptions. A vector with two of them becomes a
    // vector of two nodes, each holding its component and both assumptions.
    SymExpression WithAssumptions() const
    {
        SymScalarList assumptions;
        for (std::size_t i = 1; i < GetOperandCount(); ++i)
            assumptions.Append(GetScalarOperand(i));
        SymScalarList components;
        SymScalarList parts = Components(GetOperand(0));
        SymScalarListIterator it(parts);
        for (SymScalar* c = it.FirstScalar(); c != nullptr; c = it.NextScalar())
            components.Append(SymScalar(new RVExpressionWithAssumptions(*c, assumptions)));
        return FromComponents(components);
    }

    // Replaces every variable named like the definition's variable by the
    // intermediate variable itself.
    static SymScalar Substituted(const SymScalar& expression, const SymScalar& iv)
    {
        const auto* node = static_cast<const RVIntermediateVariable*>(iv.GetNode());
        // The match goes by name: the expression was read with an ordinary variable in each place
        // where the defined one is meant.
        const SymScalar pattern = Variable(node->GetVariable().GetText(kTextDigits));
        return expression.GetNode()->Substitute(pattern, iv, 0);
    }

    // Connects definitions and expression in two passes. The first puts the intermediate variables
    // into each other's definitions, the second into each component of the value. For the items
    // b_1, a_1 = 2 and b_1 = a_1 + 3, the a_1 in the second definition is replaced by its
    // intermediate variable, and then the value b_1 by the one that holds this definition.
    SymExpression WithDefinitions() const
    {
        SymScalarList definitions;
        for (std::size_t i = 1; i < GetOperandCount(); ++i) {
            const SymScalar si = GetScalarOperand(i);
            if (HasKind(si, RValue::kIntermediateVariable)) {
                // The definition is changed in the node itself, which si, appended below, refers
                // to.
                auto* iv = static_cast<RVIntermediateVariable*>(si.GetNode());
                for (std::size_t j = 1; j < GetOperandCount(); ++j) {
                    const SymScalar sj = GetScalarOperand(j);
                    // Skipping j == i keeps a variable from being put into its own definition.
                    if (j != i && HasKind(sj, RValue::kIntermediateVariable))
                        iv->SetDefinition(Substituted(iv->GetDefinition(), sj));
                }
            }
            definitions.Append(si);
        }
        SymScalarList components;
        SymScalarList parts = Components(GetOperand(0));
        SymScalarListIterator it(parts);
        for (SymScalar* c = it.FirstScalar(); c != nullptr; c = it.NextScalar()) {
            SymScalar component = *c;
            SymScalarListIterator defs(definitions);
            for (SymScalar* s = defs.FirstScalar(); s != nullptr; s = defs.NextScalar()) {
                // Items of another kind may stand among the definitions; they take no part in the
                // substitution.
                if (HasKind(*s, RValue::kIntermediateVariable))
                    component = Substituted(component, *s);
            }
            components.Append(component);
        }
        return FromComponents(components);
    }
};

class ApplyMatrixRow : public Apply
{
public:
    // A row of two entries is a point, where ApplyVector makes a vector of the same two. The
    // enclosing matrix has the plain handler and passes its first row on unchanged.
    SymExpression Build() const override
    {
        if (GetOperandCount() == 2)
            return SymExpression(SymPoint(GetScalarOperand(0), GetScalarOperand(1)));
        return GetOperand(0);
    }
};

class ApplyMinus : public Apply
{
public:
    SymExpression Build() const override
    {
        // A single operand means the sign, two mean the difference.
        if (GetOperandCount() == 1)
            return -GetScalarOperand(0);
        return GetScalarOperand(0) - GetScalarOperand(1);
    }
};

class ApplyMsub : public Apply
{
public:
    SymExpression Build() const override
    {
        // Name and subscript are taken as text, so a number works as a subscript too. The new
        // variable starts with the value 0; EndElement sets another when the element carries one.
        return SymScalar(SCName(GetOperandText(0), GetOperandText(1)), SCReal(0.0));
    }
};

// Operands are the variable, an optional order and the function. With another number of operands
// the result is empty, and AddOperand then leaves it out of the enclosing element.
class ApplyPartialDiff : public Apply
{
public:
    SymExpression Build() const override
    {
        const std::size_t n = GetOperandCount();
        if (n != 2 && n != 3)
            return SymExpression();
        const SymScalar x = GetScalarOperand(0);
        int order = 1;
        if (n == 3)
            order = static_cast<int>(GetOperand(1).ToScalar().GetValue().x);
        const SymScalar f = GetScalarOperand(n == 3 ? 2 : 1);
        // The function may come as an application already or as a bare name, which is then applied
        // to the variable of differentiation.
        SymExpression value = HasKind(f, RValue::kFunctionApplication)
                                  ? SymExpression(f)
                                  : ApplyNamedFunction(f.GetText(kTextDigits), x);
        if (value.ScalarKind() != RValue::kFunctionApplication)
            return value;
        SymFunction derivative = DerivativeOf(FunctionOf(value.ToScalar()));
        // One derivative is already taken above, so order 3 runs the loop twice.
        for (int taken = 1; taken < order; ++taken)
            derivative = DerivativeOf(derivative);
        return SymScalar(new FunctionApplication(derivative, x));
    }
};

// plus, times, list-like operators over all operands without simplification.
class ApplyNary : public Apply
{
public:
    explicit ApplyNary(int kind) : m_kind(kind) {}
    SymExpression Build() const override
    {
        SymScalarList items;
        for (std::size_t i = 0; i < GetOperandCount(); ++i)
            items.Append(GetScalarOperand(i));
        switch (m_kind) {
        case RValue::kSum:
            return SymScalar(new SumRValue(items));
        case RValue::kProduct:
            return SymScalar(new ProductRValue(items));
        // Of the kinds that CreateHandler passes in, only kPiecewise is left for this case.
        default:
            return SymScalar(new PiecewiseRValue(items));
        }
    }

private:
    int m_kind;
};

class ApplyPower : public Apply
{
public:
    SymExpression Build() const override { return Pow(GetScalarOperand(0), GetScalarOperand(1)); }
};

// The degree comes first in the markup: with operands 3 and x the result is x to the power 1/3. A
// single operand is a square root.
class ApplyRoot : public Apply
{
public:
    SymExpression Build() const override
    {
        if (GetOperandCount() == 1)
            return Sqrt(GetScalarOperand(0));
        return Pow(GetScalarOperand(1), SymScalar(1) / GetScalarOperand(0));
    }
};

class ApplySum : public Apply
{
public:
    SymExpression Build() const override
    {
        // As with the integral, the summed expression is the last operand and the first argument,
        // followed by the variable and both bounds.
        return SymScalar(new UnevaluatedSumRValue(GetScalarOperand(3), GetScalarOperand(0),
                                                  GetScalarOperand(1), GetScalarOperand(2)));
    }
};

class ApplyVector : public Apply
{
public:
    SymExpression Build() const override
    {
        if (GetOperandCount() == 2)
            return SymExpression(SymVector(GetScalarOperand(0), GetScalarOperand(1)));
        return GetOperand(0);
    }
};

// Operators of one or two operands that read back as their own node.
class ApplyCommand : public Apply
{
public:
    explicit ApplyCommand(int kind) : m_kind(kind) {}
    SymExpression Build() const override
    {
        const SymScalar a = GetScalarOperand(0);
        // For the operators of one operand this is simply 0 and stays unused.
        const SymScalar b = GetScalarOperand(1);
        switch (m_kind) {
        case RValue::kLogicalAnd:
            return SymScalar(new LogicalAndRValue(a, b));
        case RValue::kLogicalOr:
            return SymScalar(new LogicalOrRValue(a, b));
        case RValue::kLogicalNot:
            return SymScalar(new LogicalNotRValue(a));
        case RValue::kSolve:
            return SymScalar(new SolveRValue(a, b, SCReal(kSolveReferenceValue)));
        case RValue::kGCD:
            return SymScalar(new GCDRValue(a, b));
        case RValue::kExpand:
            return SymScalar(new ExpandRValue(a));
        // Left for kSimplify, the only other kind that CreateHandler passes in.
        default:
            return SymScalar(new SimplifyRValue(a));
        }
    }

private:
    int m_kind;
};

std::unique_ptr<Apply> MakeUnary(SymScalar (*function)(const SymScalar&))
{
    return std::make_unique<ApplyUnary>(function);
}

// The list depth and the test for assumptions both depend on it. A null handler answers false.
bool IsListHandler(const Apply* handler)
{
    return dynamic_cast<const ApplyList*>(handler) != nullptr;
}

} // namespace

// --- Apply -------------------------------------------------------------------

SymExpression Apply::Build() const
{
    // The plain handler passes its first operand on, so an element with an unknown operator takes
    // the value of its first operand and the rest is dropped.
    return GetOperand(0);
}

// Beyond the last operand the answer is an empty expression.
SymExpression Apply::GetOperand(std::size_t i) const
{
    return i < m_operands.size() ? m_operands[i] : SymExpression();
}

// An absent operand and one that is not a scalar both read as 0. This lets the handlers index
// their operands without checking the count, which they ask for only where it changes the meaning.
SymScalar Apply::GetScalarOperand(std::size_t i) const
{
    if (i >= m_operands.size() || !m_operands[i].IsScalar())
        return SymScalar(0);
    return m_operands[i].ToScalar();
}

std::wstring Apply::GetOperandText(std::size_t i) const
{
    return i < m_operands.size() ? m_operands[i].GetText(kTextDigits) : std::wstring();
}

// --- SymScalarVisitor --------------------------------------------------------

SymScalarVisitor::SymScalarVisitor()
{
    // The root handler belongs to no element, so its owner is an empty name. Both vectors must
    // keep the same length, as CreateHandler reads the last entry of each.
    m_handlers.push_back(std::make_unique<Apply>());
    m_handlerOwners.emplace_back();
}

// Chooses by the name of the operator element: the first child for an apply, the element itself
// for the others. It must run before the new handler is pushed, because the relations look at the
// topmost handler as their parent.
std::unique_ptr<Apply> SymScalarVisitor::CreateHandler(xercesc::DOMElement* element) const
{
    const std::wstring name = ElementName(element);
    if (name == L"abs")
        return MakeUnary(&Fabs);
    if (name == L"arccos")
        return MakeUnary(&ACos);
    if (name == L"arcsin")
        return MakeUnary(&ASin);
    if (name == L"arctan")
        return std::make_unique<ApplyArcTan>();
    if (name == L"cos")
        return MakeUnary(&Cos);
    if (name == L"cosh")
        return MakeUnary(&Cosh);
    if (name == L"exp")
        return MakeUnary(&Exp);
    if (name == L"signum")
        return MakeUnary(&Signum);
    if (name == L"sin")
        return MakeUnary(&Sin);
    if (name == L"sinh")
        return MakeUnary(&Sinh);
    if (name == L"tan")
        return MakeUnary(&Tan);
    if (name == L"tanh")
        return MakeUnary(&Tanh);
    if (name == L"ln" || name == L"log")
        return MakeUnary(&Log);
    if (name == L"apply")
        return std::make_unique<ApplyApply>();
    if (name == L"ci")
        return std::make_unique<ApplyCi>();
    if (name == L"divide")
        return std::make_unique<ApplyDivide>();
    if (name == L"diff")
        return std::make_unique<ApplyDiff>();
    if (name == L"eq")
        return std::make_unique<ApplyEq>(m_listDepth > 0);
    if (name == L"fn")
        return std::make_unique<ApplyFn>();
    if (name == L"lt" || name == L"gt" || name == L"leq" || name == L"geq") {
        // An assumption stands after the expression inside a list element.
        const Apply* parent = m_handlers.back().get();
        // All conditions are needed. An apply whose first child is a list also has an ApplyList,
        // but its owner is "apply"; and the parent must hold an operand already, because the first
        // item of a list is the expression itself. In a list of x and x > 0 the relation is an
        // assumption; as the first item it would be an inequality.
        const bool assumption = (name == L"lt" || name == L"gt") && m_handlerOwners.back() == L"list" &&
                                IsListHandler(parent) && parent->GetOperandCount() >= 1;
        return std::make_unique<ApplyRelation>(InequalityRValue::RelationFromText(name == L"lt"    ? L"<"
                                                                                  : name == L"leq" ? L"<="
                                                                                  : name == L"geq" ? L">="
                                                                                                   : L">"),
                                               assumption);
    }
    if (name == L"Implicitize" || name == L"implicitize")
        return std::make_unique<ApplyImplicitize>();
    if (name == L"int")
        return std::make_unique<ApplyIntegral>();
    if (name == L"list")
        return std::make_unique<ApplyList>();
    if (name == L"matrixrow")
        return std::make_unique<ApplyMatrixRow>();
    if (name == L"minus")
        return std::make_unique<ApplyMinus>();
    if (name == L"msub")
        return std::make_unique<ApplyMsub>();
    if (name == L"partialdiff")
        return std::make_unique<ApplyPartialDiff>();
    if (name == L"plus")
        return std::make_unique<ApplyNary>(RValue::kSum);
    if (name == L"times")
        return std::make_unique<ApplyNary>(RValue::kProduct);
    if (name == L"piecewise")
        return std::make_unique<ApplyNary>(RValue::kPiecewise);
    if (name == L"power")
        return std::make_unique<ApplyPower>();
    if (name == L"root")
        return std::make_unique<ApplyRoot>();
    if (name == L"sum")
        return std::make_unique<ApplySum>();
    if (name == L"vector")
        return std::make_unique<ApplyVector>();
    if (name == L"and")
        return std::make_unique<ApplyCommand>(RValue::kLogicalAnd);
    if (name == L"or")
        return std::make_unique<ApplyCommand>(RValue::kLogicalOr);
    if (name == L"not")
        return std::make_unique<ApplyCommand>(RValue::kLogicalNot);
    if (name == L"Solve")
        return std::make_unique<ApplyCommand>(RValue::kSolve);
    if (name == L"gcd")
        return std::make_unique<ApplyCommand>(RValue::kGCD);
    if (name == L"expand")
        return std::make_unique<ApplyCommand>(RValue::kExpand);
    if (name == L"simplify")
        return std::make_unique<ApplyCommand>(RValue::kSimplify);
    return std::make_unique<Apply>(); // matrix, unknown operators, no element
}

// Records the name of the element in the document as owner, which for an apply differs from the
// element that chose the handler.
void SymScalarVisitor::PushHandler(xercesc::DOMElement* element, const std::wstring& owner)
{
    // Every handler is a level of the value's tree (the root's is none).
    if (m_handlers.size() > static_cast<std::size_t>(AlgebraParser::kMaxNestingDepth)) {
        // No handler is pushed here. That does not upset the later pops, since EndElement does
        // nothing once a failure is recorded.
        m_failure = AlgebraParser::kTooDeepMessage;
        return;
    }
    std::unique_ptr<Apply> handler = CreateHandler(element);
    if (IsListHandler(handler.get()))
        ++m_listDepth;
    // From here on, presentation tokens count as operands; see ReadPresentationToken.
    if (element != nullptr)
        m_contentStarted = true;
    m_handlers.push_back(std::move(handler));
    m_handlerOwners.push_back(owner);
}

void SymScalarVisitor::PopHandler()
{
    if (m_handlers.size() <= 1)
        return; // the root handler stays
    // Must come before the pop, which destroys the handler that is asked.
    if (IsListHandler(m_handlers.back().get()))
        --m_listDepth;
    m_handlers.pop_back();
    m_handlerOwners.pop_back();
}

// Empty values are left out, so an operand without a value moves the later ones up by one index
// and lowers the count that the handlers see.
void SymScalarVisitor::AddOperand(const SymExpression& value)
{
    if (!value.IsEmpty() && !m_handlers.empty())
        m_handlers.back()->AddOperand(value);
}

// Text and comments in front of the operator are passed over; an apply without child elements
// gives null and so the plain handler.
xercesc::DOMElement* SymScalarVisitor::FirstChildElement(xercesc::DOMElement* element)
{
    for (xercesc::DOMNode* child = element->getFirstChild(); child != nullptr;
         child = child->getNextSibling()) {
        if (child->getNodeType() == xercesc::DOMNode::ELEMENT_NODE)
            return static_cast<xercesc::DOMElement*>(child);
    }
    return nullptr;
}

void SymScalarVisitor::StartElement(xercesc::DOMElement* element)
{
    if (!m_failure.empty())
        return;
    const std::wstring name = ElementName(element);
    if (name == L"apply") {
        // The operator is looked up ahead of the walk. When the walk then reaches an element such
        // as sin or plus, no branch here matches it and it adds nothing. A ci or apply in that
        // place does get its own handler and becomes operand 0.
        PushHandler(FirstChildElement(element), name);
    } else if (name == L"ci") {
        PushHandler(element, name);
        // After the push, so that the text of the identifier goes to its own handler and not to
        // the parent's.
        ReadIdentifier(element);
    } else if (name == L"cn") {
        ReadNumber(element);
    } else if (name == L"degree") {
        ReadDegree(element);
    } else if (name == L"exponentiale") {
        AddOperand(Exp(SymScalar(1)));
    } else if (name == L"imaginaryi") {
        AddOperand(Sqrt(SymScalar(-1)));
    } else if (name == L"pi") {
        AddOperand(Pi());
    } else if (name == L"list" || name == L"vector" || name == L"matrix" || name == L"matrixrow") {
        PushHandler(element, name);
    } else if (name == L"mi" || name == L"mn" || name == L"mo") {
        ReadPresentationToken(element);
    } else if (name == L"msub") {
        // Before any content has begun, the msub is presentation markup: it gets the plain
        // handler, its tokens are ignored, and the empty value is dropped.
        PushHandler(m_contentStarted ? element : nullptr, name);
    }
}

void SymScalarVisitor::EndElement(xercesc::DOMElement* element)
{
    if (!m_failure.empty())
        return;
    const std::wstring name = ElementName(element);
    // These must be exactly the elements for which StartElement pushes a handler; a name in only
    // one of the two places would leave the stack out of step with the document.
    if (name != L"apply" && name != L"ci" && name != L"list" && name != L"matrix" && name != L"matrixrow" &&
        name != L"msub" && name != L"vector")
        return;
    if (m_handlers.size() <= 1)
        return;
    // The count is compared before and after, because Build returns an ordinary value even when a
    // derivative within it was refused as too large.
    const std::uint64_t refused = DerivativeRValue::TooLargeCount();
    SymExpression value = m_handlers.back()->Build();
    if (DerivativeRValue::TooLargeCount() != refused) {
        m_failure = AlgebraParser::kDerivativeTooLargeMessage;
        return;
    }
    bool present = false;
    const std::wstring number = Attribute(element, L"variable-value", present);
    // Applies to whatever the element has built, so a subscripted name gets its stored number here
    // too; a text that is no number gives 0.
    if (present && value.IsScalar()) {
        auto* scalar = static_cast<SymScalar*>(value.Get());
        scalar->SetValue(AttributeNumber(number));
    }
    // Pop first, so that the value goes to the enclosing element's handler.
    PopHandler();
    AddOperand(value);
}

// After a complete walk only the root handler is left, and its value is the first one the document
// produced. A document without content gives true with an empty value.
bool SymScalarVisitor::GetResult(SymExpression& value) const
{
    if (m_handlers.empty())
        return false;
    value = m_handlers.back()->Build();
    return true;
}

void SymScalarVisitor::ReadIdentifier(xercesc::DOMElement* element)
{
    const xercesc::DOMNode* child = element->getFirstChild();
    // An identifier that starts with an element has no text of its own; the elements inside add
    // the operands.
    if (child == nullptr || child->getNodeType() != xercesc::DOMNode::TEXT_NODE)
        return;
    bool present = false;
    const std::wstring number = Attribute(element, L"variable-value", present);
    const SCReal value = present ? AttributeNumber(number) : SCReal(0.0);
    const std::wstring name = TrimAsciiBlanks(Wide(child->getNodeValue()));
    if (!name.empty())
        AddOperand(Variable(name, value));
}

void SymScalarVisitor::ReadNumber(xercesc::DOMElement* element)
{
    bool present = false;
    std::wstring type = Attribute(element, L"type", present);
    // A cn without a type is read as an integer.
    if (!present)
        type = L"integer";
    const std::wstring text = FirstChildValue(element, present);
    if (!present)
        return;

    // Text that cannot be read leaves this 0, which is still added, so the operands behind it keep
    // their places. Only a cn without any content adds nothing.
    SymScalar scalar(0);
    if (type == L"integer") {
        BigInteger n;
        if (ReadCheckedInteger(WithoutParentheses(text), n))
            scalar = SymScalar(new RVInteger(n));
    } else if (type == L"real") {
        SCReal x;
        if (ReadReal(WithoutParentheses(text), x))
            scalar = SymScalar(x);
    } else if (type == L"rational") {
        const xercesc::DOMNodeList* children = element->getChildNodes();
        BigInteger numerator;
        BigInteger denominator;
        // The two numbers stand around one separator element, so "1", sep, "3" are three children
        // and give 1 divided by 3. With another number of children the value stays 0.
        if (children->getLength() == 3 && children->item(0) != nullptr && children->item(2) != nullptr &&
            ReadCheckedInteger(WithoutParentheses(Wide(children->item(0)->getNodeValue())), numerator) &&
            ReadCheckedInteger(WithoutParentheses(Wide(children->item(2)->getNodeValue())), denominator))
            scalar = SymScalar(new RVInteger(numerator)) / SymScalar(new RVInteger(denominator));
    } else if (type == L"constant") {
        // Compared as characters: a "&pi;" in the text has become a numeric reference before the
        // parse and arrives here as U+03C0.
        if (text == L"\u03C0")
            scalar = Pi();
        else if (text == L"\u221E")
            scalar = SymScalar(new RVInfiniteNumber(1));
    }
    AddOperand(scalar);
}

// An unreadable degree adds no operand, so ApplyRoot sees a single one and builds a square root.
void SymScalarVisitor::ReadDegree(xercesc::DOMElement* element)
{
    bool present = false;
    const std::wstring text = FirstChildValue(element, present);
    BigInteger n;
    if (present && ReadCheckedInteger(text, n))
        AddOperand(SymScalar(new RVInteger(n)));
}

// Tells two failures apart: text that is no integer only gives false, and the caller decides what
// follows, while an integer that is too large also sets m_failure and so ends the reading of the
// whole document.
bool SymScalarVisitor::ReadCheckedInteger(const std::wstring& text, BigInteger& value)
{
    if (!ReadInteger(text, value))
        return false;
    if (value.IsOverflow()) {
        m_failure = AlgebraParser::kIntegerTooLargeMessage;
        return false;
    }
    return true;
}

void SymScalarVisitor::ReadPresentationToken(xercesc::DOMElement* element)
{
    // Presentation markup may stand in front of the content; its tokens are not part of the value.
    if (!m_contentStarted)
        return;
    bool present = false;
    const std::wstring text = FirstChildValue(element, present);
    if (present)
        AddOperand(Variable(text));
}

static_assert(kMathMLMaxElementDepth >= 4 * static_cast<std::size_t>(AlgebraParser::kMaxNestingDepth),
              "the element bound must leave room for the deepest value the program writes");

// On every refusal the caller's value stays as it was. The error text is set only for what has a
// message of its own (nesting, an integer or a derivative that is too large); malformed XML and
// refused names give just false.
bool ParseMathMLContent(SymExpression& value, const std::wstring& text, bool simplify, std::wstring* error)
{
    std::wstring copy;
    copy.reserve(text.size());
    for (wchar_t c : text) {
        // Line breaks and tabs are removed, not replaced, while spaces stay; names and numbers are
        // trimmed later where they are read.
        if (c != L'\t' && c != L'\n' && c != L'\r' && c != L'\f')
            copy += c;
    }
    copy = ReplaceMathMLEntities(copy);
    // Text without a declaration, such as a bare fragment, gets the one that stored documents
    // begin with.
    if (copy.find(L"<?xml") == std::wstring::npos)
        copy = std::wstring(kMathMLDeclaration) + L"\n" + copy;

    vnXMLDOM::DOMParser parser;
    parser.SetMaxElementDepth(kMathMLMaxElementDepth);
    if (!parser.Parse(copy)) {
        // Past the element bound the document is refused as too deep a value,
        // the only kind of nesting that its elements stand for.
        if (error != nullptr && parser.TooDeep())
            *error = AlgebraParser::kTooDeepMessage;
        return false;
    }
    SymScalarVisitor visitor;
    SymExpression result;
    bool ok = false;
    try {
        parser.Traverse(visitor);
        // The walk runs to its end even after a failure, so the message has to be looked at before
        // any result is taken.
        if (!visitor.GetFailure().empty()) {
            if (error != nullptr)
                *error = visitor.GetFailure();
            return false;
        }
        ok = visitor.GetResult(result);
    } catch (const InvalidNameText&) {
        return false; // a name that would merge with another is no value
    }
    if (simplify && !result.IsEmpty()) {
        // Simplifying can refuse a derivative too, so the count is compared again just as in
        // EndElement.
        const std::uint64_t refused = DerivativeRValue::TooLargeCount();
        result = result.Get()->Simplified();
        if (DerivativeRValue::TooLargeCount() != refused) {
            if (error != nullptr)
                *error = AlgebraParser::kDerivativeTooLargeMessage;
            return false;
        }
    }
    // Assigned last, when no refusal can follow.
    value = result;
    return ok;
}
