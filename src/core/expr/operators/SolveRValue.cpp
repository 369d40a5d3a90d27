#include "expr/operators/SolveRValue.h"

#include "algebra/SymScalarFunction.h"
#include "algebra/UnknownDomainRootFinder.h"
#include "expr/calculus/DerivativeRValue.h"
#include "layout/MUIObjectRef.h"
#include "layout/MUIString.h"

namespace {

// The search starts on [s - 1, s + 1] and widens tenfold up to five times.
constexpr double kSearchHalfWidth = 1.0;
constexpr double kTolerance = 0.0001;
constexpr int kAttempts = 5;
constexpr double kGrowthFactor = 10.0;

// The root found by the last successful solution is kept (FindRoot's code).
constexpr int kRootFound = 2;

} // namespace

int SolveRValue::KindOf() const
{
    return kSolve;
}

// Re-evaluating a tree hands every node its own value; a failed search must
// not leave an indeterminate start behind, from which no search could start.
void SolveRValue::SetValue(const SCReal& value)
{
    if (value.IsFinite())
        m_start = value;
}

std::wstring SolveRValue::TextIn(TextSyntax syntax, int option) const
{
    return CallText(syntax, option, L"solve", L"Solve", {m_operands[0], m_operands[1]});
}

SymScalar SolveRValue::Derivative(const SymScalar& variable) const
{
    return SymScalar(new DerivativeRValue(Self(), variable));
}

MUIObjectRef SolveRValue::GetDisplay(const DisplayOptions& options) const
{
    MUIObjectRef row = m_operands[0].GetNode()->GetDisplay(options);
    row.Append(MUIString::CreateFromText(L","));
    row.Append(m_operands[1].GetNode()->GetDisplay(options));
    MUIObjectRef display = MUIString::CreateFromText(L"solve");
    display.Append(row->Parenthesize());
    return display;
}

RValue* SolveRValue::NewFromOperands(SymScalar equation, SymScalar unknown) const
{
    return new SolveRValue(equation, unknown, SCReal(1));
}

SCReal SolveRValue::CombineValues(const SCReal&, const SCReal&) const
{
    const RValue* equation = m_operands[0].GetNode();
    const SymScalar f = equation->Kind() == kEqual
                            ? equation->GetFirstOperand() - equation->GetSecondOperand()
                            : m_operands[0];
    SymScalarFunction function(f, m_operands[1]);
    UnknownDomainBisectionRootFinder finder(
        &function, m_start - SCReal(kSearchHalfWidth), m_start + SCReal(kSearchHalfWidth), SCReal(kTolerance),
        SCReal(kTolerance), kAttempts, SCReal(kGrowthFactor), GetSignClass());
    SCReal root(0.0);
    const bool found = finder.FindRoot(root) == kRootFound;
    // The search left the unknown at its last sample: end its pass so that
    // nothing reads that sample as the unknown's current value.
    ++EvaluationCounter;
    if (!found)
        return SCReal(SCReal::kIndeterminate);
    m_start = root;
    return root;
}

std::wstring SolveRValue::OperatorName() const
{
    return L"Solve";
}
