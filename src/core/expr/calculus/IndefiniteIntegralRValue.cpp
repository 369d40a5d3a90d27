/*
 * Carries out antiderivatives by rule, and prints, displays and evaluates those left open.
 * Integrate goes by the kind of the integrand: sums and constant factors lead back into it through
 * IntegralOf, which wraps each smaller integrand in a node of its own, while powers and elementary
 * functions end in ApplyGenerator with a rule object. Products of two varying factors go to
 * IntegrateTwoFactors, which picks integration by parts or a closed form. Where no rule fits, an
 * unevaluated integral node comes back, so failure is recognised by looking for that kind in the
 * result.
 */
#include "expr/calculus/IndefiniteIntegralRValue.h"

#include "expr/calculus/CalculusSupport.h"
#include "expr/calculus/DerivativeRValue.h"
#include "expr/core/MathMLOptions.h"
#include "expr/names/FunctionApplication.h"
#include "expr/names/SymBaseFunction.h"
#include "expr/nary/NaryRValue.h"
#include "expr/nary/SymScalarComparison.h"
#include "layout/MUIIntegration.h"
#include "layout/MUIObjectRef.h"
#include "layout/MUIString.h"

namespace {

using Generator = IndefiniteIntegralRValue::IndefiniteIntegralGenerator;
using Builder = SymScalar (*)(const SymScalar&);

// Simpson's rule from 0 to the variable's value uses this many intervals (even).
constexpr int kSimpsonIntervals = 100;

SymScalar MinusCos(const SymScalar& u)
{
    return -Cos(u);
}

SymScalar MinusLogCos(const SymScalar& u)
{
    // The derivative of -log(cos(u)) is sin(u)/cos(u), the tangent.
    return -Log(Cos(u));
}

SymScalar LogAntiderivative(const SymScalar& u)
{
    return u * Log(u) - u;
}

SymScalar ATanAntiderivative(const SymScalar& u)
{
    // By parts with u as the second factor: what remains is the integral of u/(1 + u^2), which is
    // log(1 + u^2)/2.
    return u * ATan(u) - Log(SymScalar(1) + u * u) / SymScalar(2);
}

SymScalar ASinAntiderivative(const SymScalar& u)
{
    return u * ASin(u) + Sqrt(SymScalar(1) - u * u);
}

SymScalar ACosAntiderivative(const SymScalar& u)
{
    // The derivative of acos has the opposite sign to that of asin, so the root is subtracted here
    // and added there.
    return u * ACos(u) - Sqrt(SymScalar(1) - u * u);
}

// The rules of the elementary functions: an antiderivative and the function.
class ElementaryIntegralGenerator : public Generator
{
public:
    ElementaryIntegralGenerator(Builder antiderivative, Builder function)
        : m_antiderivative(antiderivative), m_function(function)
    {
    }
    SymScalar Antiderivative(const SymScalar& u) const override { return m_antiderivative(u); }
    SymScalar Function(const SymScalar& u) const override { return m_function(u); }

private:
    Builder m_antiderivative;
    Builder m_function;
};

// a^u for a base a free of the variable.
class ExponentIndefiniteIntegralGenerator : public Generator
{
public:
    explicit ExponentIndefiniteIntegralGenerator(const SymScalar& base) : m_base(base) {}
    // Differentiating a^u brings down a factor log(a), which the division cancels: 2^u gives
    // 2^u/log(2).
    SymScalar Antiderivative(const SymScalar& u) const override { return Pow(m_base, u) / Log(m_base); }
    SymScalar Function(const SymScalar& u) const override { return Pow(m_base, u); }

private:
    SymScalar m_base;
};

// u^n for an exponent n free of the variable.
class PowerIndefiniteIntegralGenerator : public Generator
{
public:
    explicit PowerIndefiniteIntegralGenerator(const SymScalar& exponent) : m_exponent(exponent) {}
    SymScalar Antiderivative(const SymScalar& u) const override
    {
        // For n = -1 the general form would divide by n + 1 = 0, so the logarithm takes its place.
        // With n = 3 the general form gives u^4/4.
        if (m_exponent.GetNode()->IsMinusOne())
            return Log(u);
        return Pow(u, m_exponent + SymScalar(1)) / (m_exponent + SymScalar(1));
    }
    SymScalar Function(const SymScalar& u) const override { return Pow(u, m_exponent); }

private:
    SymScalar m_exponent;
};

// F'(u) for the derivative F' of a user function F.
class DerivativeFunctionIntegralGenerator : public Generator
{
public:
    explicit DerivativeFunctionIntegralGenerator(const SymFunction& function) : m_function(function) {}
    SymScalar Antiderivative(const SymScalar& u) const override
    {
        // F is itself an antiderivative of F', so the object holds the undifferentiated function
        // and derives it only in Function.
        return SymScalar(new FunctionApplication(m_function, u));
    }
    SymScalar Function(const SymScalar& u) const override
    {
        return SymScalar(new FunctionApplication(m_function->Derivative(), u));
    }

private:
    SymFunction m_function;
};

// The generator of an elementary function node's kind; false for any other.
bool ElementaryGeneratorOf(int kind, Builder& antiderivative, Builder& function)
{
    struct Rule
    {
        int kind;
        Builder antiderivative;
        Builder function;
    };
    // The antiderivative stands before the function in each row. Both have the same type, so the
    // compiler does not notice when they are swapped.
    static const Rule rules[] = {
        {RValue::kSin, MinusCos, Sin},
        {RValue::kCos, Sin, Cos},
        {RValue::kTan, MinusLogCos, Tan},
        {RValue::kSinh, Cosh, Sinh},
        {RValue::kCosh, Sinh, Cosh},
        {RValue::kExp, Exp, Exp},
        {RValue::kLog, LogAntiderivative, Log},
        {RValue::kATan, ATanAntiderivative, ATan},
        {RValue::kASin, ASinAntiderivative, ASin},
        {RValue::kACos, ACosAntiderivative, ACos},
    };
    for (const Rule& rule : rules) {
        if (rule.kind == kind) {
            antiderivative = rule.antiderivative;
            function = rule.function;
            return true;
        }
    }
    // Both output parameters keep what the caller put in them.
    return false;
}

bool IsTrig(int kind)
{
    return kind == RValue::kSin || kind == RValue::kCos;
}

} // namespace

int IndefiniteIntegralRValue::KindOf() const
{
    return kIndefiniteIntegral;
}

std::wstring IndefiniteIntegralRValue::TextIn(TextSyntax syntax, int option) const
{
    return CallText(syntax, option, L"int", L"Integrate", {m_operands[0], m_operands[1]});
}

std::wstring IndefiniteIntegralRValue::GetMathMLText(const MathMLOptions& options) const
{
    return MathMLElement(L"apply", MathMLEmptyElement(L"int") +
                                       MathMLElement(L"bvar", m_operands[1].GetMathMLText(options)) +
                                       m_operands[0].GetMathMLText(options));
}

SymScalar IndefiniteIntegralRValue::Derivative(const SymScalar& variable) const
{
    if (variable.Compare(m_operands[1], CanonicalComparison()) == 0)
        return m_operands[0];
    return SymScalar(new DerivativeRValue(Self(), variable));
}

bool IndefiniteIntegralRValue::IsExpandable() const
{
    return m_operands[0].GetNode()->Kind() == kSum;
}

bool IndefiniteIntegralRValue::IsExpanded() const
{
    return calculus_support::IsOperandExpanded(m_operands[0].GetNode());
}

SymScalar IndefiniteIntegralRValue::ExpandNode() const
{
    // Each term starts afresh at depth 0 and is carried out at once, whereas expanding a definite
    // integral only splits it.
    return calculus_support::OverTerms(m_operands[0], Self(),
                                       [this](const SymScalar& term) { return IntegralOf(term, 0); });
}

MUIObjectRef IndefiniteIntegralRValue::GetDisplay(const DisplayOptions& options) const
{
    MUIObjectRef display(new MUIIntegration(MUIString::CreateFromText(std::wstring()),
                                            MUIString::CreateFromText(std::wstring()),
                                            m_operands[0].GetNode()->GetDisplay(options)));
    display.Append(MUIString::CreateFromText(L"d"));
    display.Append(m_operands[1].GetNode()->GetDisplay(options));
    return display;
}

RValue* IndefiniteIntegralRValue::NewFromOperands(SymScalar integrand, SymScalar variable) const
{
    return new IndefiniteIntegralRValue(integrand, variable);
}

SCReal IndefiniteIntegralRValue::CombineValues(const SCReal&, const SCReal& upper) const
{
    // One value of the integrand is not enough for a quadrature, so the first argument is ignored
    // and the integrand expression itself is handed over to be sampled between 0 and upper.
    return calculus_support::Simpson(m_operands[0], m_operands[1], SCReal(0.0), upper, kSimpsonIntervals);
}

std::wstring IndefiniteIntegralRValue::OperatorName() const
{
    return L"int";
}

SymScalar IndefiniteIntegralRValue::IntegralOf(const SymScalar& integrand, int depth) const
{
    // The new node is held by a SymScalar before Integrate runs, because Integrate may return that
    // very node through Self. The cast relies on the node having just been created with this type.
    const SymScalar integral(new IndefiniteIntegralRValue(integrand, m_operands[1]));
    return static_cast<const IndefiniteIntegralRValue*>(integral.GetNode())->Integrate(depth);
}

SymScalar IndefiniteIntegralRValue::Integrate(int depth) const
{
    // Depths 0 to 5 are worked on; an integral started at depth 6 comes back unevaluated. This
    // ends chains in which every integration by parts leaves another product to integrate by
    // parts.
    if (depth > kMaxDepth)
        return Self();
    const SymScalar& f = m_operands[0];
    const SymScalar& x = m_operands[1];
    // An integrand free of x is settled first, 5 giving 5·x, so the cases below can rely on x
    // occurring in f.
    if (!f.Contains(x, true))
        return f * x;
    const RValue* node = f.GetNode();
    switch (node->Kind()) {
    case kSum:
        return calculus_support::OverTerms(f, Self(),
                                           [&](const SymScalar& term) { return IntegralOf(term, depth); });
    case kProduct: {
        // Sorts the factors by whether they contain x: 3·x·sin(x) gives the constant 3 and the
        // varying part x·sin(x).
        SymScalar constant(1);
        SymScalar varying(1);
        SymScalarListIterator it(static_cast<const NaryRValue*>(node)->GetOperands());
        for (SymScalar* factor = it.FirstScalar(); factor != nullptr; factor = it.NextScalar()) {
            if (factor->Contains(x, true))
                varying *= *factor;
            else
                constant *= *factor;
        }
        // With no constant left to pull out, the path below would start the same integral again at
        // the same depth and never end, so the product rules must decide here.
        if (constant.IsOne()) {
            SymScalar result;
            return IntegrateTwoFactors(varying, depth, result) ? result : Self();
        }
        // The constant comes out even if the integral of the varying part stays open; the result
        // is then the constant times an unevaluated node.
        const SymScalar product = constant * IntegralOf(varying, depth);
        return product.GetNode()->Simplify();
    }
    case kPower: {
        const SymScalar base = node->GetFirstOperand();
        const SymScalar exponent = node->GetSecondOperand();
        // x in the base only calls for the power rule, x in the exponent only for the exponential
        // rule. With x in both, as in x^x, the node stays as it is.
        if (!exponent.Contains(x, true))
            return ApplyGenerator(PowerIndefiniteIntegralGenerator(exponent), base);
        if (!base.Contains(x, true))
            return ApplyGenerator(ExponentIndefiniteIntegralGenerator(base), exponent);
        return Self();
    }
    case kFunctionApplication: {
        const SymFunction& function = static_cast<const FunctionApplication*>(node)->GetFunction();
        const SymScalar argument = node->GetFirstOperand();
        // The argument has to be the bare variable: F'(x) becomes F(x), while F'(2·x) finds no
        // rule and stays unevaluated.
        if (function && function->Kind() == SymBaseFunction::kDerivativeFunction &&
            argument.Compare(x, CanonicalComparison()) == 0) {
            const auto* derivative = static_cast<const SymDerivativeFunction*>(function.Get());
            return ApplyGenerator(DerivativeFunctionIntegralGenerator(derivative->GetInner()), argument);
        }
        break;
    }
    default: {
        Builder antiderivative = nullptr;
        Builder function = nullptr;
        if (ElementaryGeneratorOf(node->Kind(), antiderivative, function))
            return ApplyGenerator(ElementaryIntegralGenerator(antiderivative, function),
                                  node->GetFirstOperand());
        break;
    }
    }
    // The bare variable has no case of its own in the switch, so it is recognised only here, after
    // the other kinds have been tried.
    if (f.Compare(x, CanonicalComparison()) == 0)
        return Pow(x, SymScalar(2)) / SymScalar(2);
    return Self();
}

SymScalar IndefiniteIntegralRValue::ApplyGenerator(const IndefiniteIntegralGenerator& generator,
                                                   const SymScalar& u) const
{
    const SymScalar& x = m_operands[1];
    // Dividing by the slope undoes the chain rule only when that slope is constant, hence the
    // demand for a linear argument.
    if (!u.IsLinearIn(x))
        return Self();
    SymScalar p;
    SymScalar q;
    calculus_support::Coefficients(u, x, p, q);
    // If the coefficient of x turns out to be zero, u is just q and the integrand a constant,
    // which also avoids a division by zero below.
    if (p.IsZero())
        return generator.Function(q) * x;
    // For sin(2·x + 3) the slope p is 2, and the result is -cos(2·x + 3)/2.
    return generator.Antiderivative(u) / p;
}

bool IndefiniteIntegralRValue::IntegrateTwoFactors(const SymScalar& product, int depth,
                                                   SymScalar& result) const
{
    const RValue* node = product.GetNode();
    // Products of three or more varying factors are turned down, and result is then left
    // untouched.
    if (node->Kind() != kProduct || node->OperandCount() != 2)
        return false;
    const SymScalar& x = m_operands[1];
    const SymScalar f1 = node->GetFirstOperand();
    const SymScalar f2 = node->GetSecondOperand();
    // Whichever factor is a power of x takes the role of u, the one to differentiate, because its
    // degree drops with each round.
    if (f2.GetNode()->IsPositivePowerOf(x))
        return IntegrateByParts(f2, f1, depth, result);
    if (f1.GetNode()->IsPositivePowerOf(x))
        return IntegrateByParts(f1, f2, depth, result);
    const int k1 = f1.GetNode()->Kind();
    const int k2 = f2.GetNode()->Kind();
    // Integration by parts would turn sine into cosine and back again without end, so this pair
    // has a closed form. The exponential is passed first whichever order the factors have.
    if (k1 == kExp && IsTrig(k2))
        return IntegrateExpTrig(f1, f2, result);
    if (IsTrig(k1) && k2 == kExp)
        return IntegrateExpTrig(f2, f1, result);
    return false;
}

bool IndefiniteIntegralRValue::IntegrateByParts(const SymScalar& u, const SymScalar& dv, int depth,
                                                SymScalar& result) const
{
    const SymScalar& x = m_operands[1];
    const SymScalar du = u.Derivative(x);
    // Both the integral of dv and the remaining integral count as one level deeper. For
    // x^2·exp(x), v is exp(x) and the remaining integrand 2·x·exp(x), which needs a further round.
    const SymScalar v = IntegralOf(dv, depth + 1);
    // Simplifying gives the next call a tidied product, since the rules go by the kind of the node
    // and the number of its factors.
    const SymScalar w = (du * v).GetNode()->SimplifiedCopy();
    const SymScalar rest = IntegralOf(w, depth + 1);
    const SymScalar parts = (u * v - rest).GetNode()->SimplifiedCopy();
    // A single integral left open anywhere makes the attempt fail as a whole, so no half-finished
    // result reaches the caller.
    if (parts.ContainsType(kIndefiniteIntegral))
        return false;
    result = parts;
    return true;
}

bool IndefiniteIntegralRValue::IntegrateExpTrig(const SymScalar& exponential, const SymScalar& trig,
                                                SymScalar& result) const
{
    const SymScalar& x = m_operands[1];
    const SymScalar u = exponential.GetNode()->GetFirstOperand();
    const SymScalar v = trig.GetNode()->GetFirstOperand();
    // The closed form holds only for constant slopes in both arguments.
    if (!u.IsLinearIn(x) || !v.IsLinearIn(x))
        return false;
    SymScalar a;
    SymScalar c;
    SymScalar offset;
    // Only the slopes a and c enter the formula. The offsets stay inside the original factors, so
    // one variable can receive both and be overwritten.
    calculus_support::Coefficients(u, x, a, offset);
    calculus_support::Coefficients(v, x, c, offset);
    const SymScalar s = Pow(a, SymScalar(2)) + Pow(c, SymScalar(2));
    // The partner is an antiderivative of the trigonometric factor in its own argument. For
    // exp(2·x)·sin(3·x), a = 2, c = 3 and s = 13, so the result is (2/13)·exp(2·x)·sin(3·x) -
    // (3/13)·exp(2·x)·cos(3·x).
    const SymScalar partner = trig.GetNode()->Kind() == kSin ? -Cos(v) : Sin(v);
    result = (a / s) * exponential * trig + (c / s) * exponential * partner;
    return true;
}
