#include "expr/calculus/DerivativeRValue.h"

#include <algorithm>
#include <unordered_map>
#include <utility>
#include <vector>

#include "algebra/SCRealReevaluateFunctional.h"
#include "algebra/SymScalarFunctional.h"
#include "expr/base/ShapeEpoch.h"
#include "expr/core/RVIntermediateVariable.h"

namespace {

// Every node of a tree once (intermediate variables entered), with the
// dependency mark it had; Reset sets them all to "not marked", Restore puts
// the recorded marks back.
class DependencyMarkSnapshot : public RecurseFirstSymScalarFunctional
{
public:
    bool EnterIntermediateVariables() const override { return true; }
    void Apply(SymScalar& handle) override
    {
        RValue* node = handle.GetNode();
        if (node == nullptr || !m_marks.emplace(node, node->GetDependencyMark()).second)
            return;
        RecurseFirstSymScalarFunctional::Apply(handle);
    }
    void Visit(SymScalar&) override {}

    ~DependencyMarkSnapshot() override
    {
        for (const auto& [node, mark] : m_marks)
            node->SetDependencyMark(mark);
    }
    void Reset()
    {
        for (const auto& [node, mark] : m_marks)
            node->SetDependencyMark(RValue::kNotMarked);
    }

private:
    std::unordered_map<RValue*, int> m_marks;
};

// The (expression, variable) pairs whose derivative this thread is building.
// A node that cannot differentiate itself answers a new derivative node of
// itself, whose value would build the same derivative again.
thread_local std::vector<std::pair<const RValue*, const RValue*>> derivativesInProgress;

class InProgress
{
public:
    explicit InProgress(std::pair<const RValue*, const RValue*> key) { derivativesInProgress.push_back(key); }
    ~InProgress() { derivativesInProgress.pop_back(); }
    InProgress(const InProgress&) = delete;
    InProgress& operator=(const InProgress&) = delete;

    static bool Contains(std::pair<const RValue*, const RValue*> key)
    {
        return std::find(derivativesInProgress.begin(), derivativesInProgress.end(), key) !=
               derivativesInProgress.end();
    }
    static bool Any() { return !derivativesInProgress.empty(); }
};

// Derivatives left unevaluated on this thread because their carried-out form
// was too large.
thread_local std::uint64_t derivativesTooLarge = 0;

// The derivative of the tree by the variable with every node of the tree
// differentiating normally: the marks it carries are put aside meanwhile and
// restored after, so marks of a differentiation in progress elsewhere neither
// prune this one nor are disturbed by it.
SymScalar DifferentiateUnmarked(SymScalar tree, const SymScalar& variable)
{
    DependencyMarkSnapshot marks; // restores the marks when it goes
    marks.Apply(tree);
    marks.Reset();
    return tree.GetNode()->Derivative(variable);
}

// Counts the nodes of a tree as its walks meet them (a shared sub-tree once
// for each place it holds), and stops counting once past the limit.
class BoundedNodeCount : public SymScalarFunctional
{
public:
    explicit BoundedNodeCount(int limit) : m_limit(limit) {}
    void Apply(SymScalar& handle) override
    {
        if (handle.GetNode() == nullptr || m_count > m_limit)
            return;
        ++m_count;
        handle.GetNode()->VisitOperands(*this);
    }
    void Visit(SymScalar&) override {}
    bool Exceeded() const { return m_count > m_limit; }

private:
    int m_limit;
    int m_count = 0;
};

} // namespace

void DerivativeRValue::Read(SCReadFile& file)
{
    BinaryRValue::Read(file);
    ForgetCarriedOut();
}

void DerivativeRValue::ForgetCarriedOut()
{
    m_carriedOut = SymScalar(static_cast<RValue*>(nullptr));
    m_simplified = SymScalar(static_cast<RValue*>(nullptr));
    m_cannotCarryOut = false;
    m_tooLarge = false;
}

int DerivativeRValue::KindOf() const
{
    return kDerivative;
}

const RValue* DerivativeRValue::CarriedOut() const
{
    if (m_carriedOut.GetNode() != nullptr || m_cannotCarryOut)
        return m_carriedOut.GetNode();
    const RValue* expressionNode = m_operands[0].GetNode();
    const RValue* variableNode = m_operands[1].GetNode();
    const std::pair<const RValue*, const RValue*> key(expressionNode, variableNode);
    if (InProgress::Contains(key)) {
        m_cannotCarryOut = true;
        return nullptr;
    }
    SymScalar differentiated(m_operands[0]);
    SymScalar derivative;
    {
        const InProgress guard(key);
        // Inner derivatives are taken in their simplified form, each kept by
        // its node: every level is carried out once, on a small tree, and
        // the result holds no derivative node that evaluation would enter.
        if (differentiated.ContainsType(kDerivative)) {
            differentiated = differentiated.GetNode()->SimplifiedCopy();
            // A derivative that cannot be carried out simplifies to a fresh
            // copy of itself: differentiating that would nest without end.
            const RValue* simplified = differentiated.GetNode();
            if (simplified->Kind() == kDerivative &&
                static_cast<const DerivativeRValue*>(simplified)->CarriedOut() == nullptr) {
                m_cannotCarryOut = true;
                return nullptr;
            }
        }
        derivative = DifferentiateUnmarked(differentiated, m_operands[1]);
    }
    const RValue* node = derivative.GetNode();
    if (node->Kind() == kDerivative && node->GetFirstOperand().GetNode() == differentiated.GetNode() &&
        node->GetSecondOperand().GetNode() == variableNode) {
        m_cannotCarryOut = true;
        return nullptr;
    }
    BoundedNodeCount count(kMaxCarriedOutNodes);
    count.Apply(derivative);
    if (count.Exceeded()) {
        ++derivativesTooLarge;
        m_cannotCarryOut = true;
        m_tooLarge = true;
        return nullptr;
    }
    m_carriedOut = derivative;
    return m_carriedOut.GetNode();
}

std::uint64_t DerivativeRValue::TooLargeCount()
{
    return derivativesTooLarge;
}

SCReal DerivativeRValue::NumericValue() const
{
    // The carried-out tree is no operand, so no reevaluation pass reaches its
    // handles: bring them up to date from the variables here.
    if (CarriedOut() == nullptr)
        return SCReal(SCReal::kIndeterminate);
    SymScalar derivative(m_carriedOut);
    SCRealReevaluateFunctional reevaluate;
    reevaluate.Apply(derivative);
    return derivative.GetValue();
}

void DerivativeRValue::Reevaluate()
{
    BinaryRValue::Reevaluate();
    RValue* derivative = const_cast<RValue*>(CarriedOut());
    SetCachedValue(derivative == nullptr ? SCReal(SCReal::kIndeterminate) : derivative->FreshValue());
}

std::wstring DerivativeRValue::GetText(int digits) const
{
    const std::wstring variable = m_operands[1].GetText(digits);
    return L"diff(" + m_operands[0].GetText(digits) + L"," + variable + L")";
}

std::wstring DerivativeRValue::CallText(const wchar_t* head, const wchar_t* close, SyntaxText text,
                                        int option) const
{
    const std::wstring variable = (m_operands[1].GetNode()->*text)(option);
    return head + (m_operands[0].GetNode()->*text)(option) + L"," + variable + close;
}

std::wstring DerivativeRValue::GetMathematicaText(int option) const
{
    return CallText(L"D[", L"]", &RValue::GetMathematicaText, option);
}

std::wstring DerivativeRValue::GetJavaText() const
{
    const RValue* derivative = CarriedOut();
    return derivative == nullptr ? GetText(15) : derivative->GetJavaText();
}

std::wstring DerivativeRValue::GetMapleText(int option) const
{
    return CallText(L"diff(", L")", &RValue::GetMapleText, option);
}

std::wstring DerivativeRValue::GetMupadText(int option) const
{
    return CallText(L"diff(", L")", &RValue::GetMupadText, option);
}

std::wstring DerivativeRValue::GetMaximaText(int option) const
{
    return CallText(L"diff(", L")", &RValue::GetMaximaText, option);
}

std::wstring DerivativeRValue::GetDeriveText(int option) const
{
    return CallText(L"DIF(", L")", &RValue::GetDeriveText, option);
}

std::wstring DerivativeRValue::GetNspireText(int option) const
{
    return CallText(L"d(", L")", &RValue::GetNspireText, option);
}

SymScalar DerivativeRValue::Derivative(const SymScalar& variable) const
{
    // A derivative that cannot be carried out (of a solve node, say) stays an
    // unevaluated derivative of this node. Differentiating its expression
    // instead would hand out a fresh node that cannot be carried out either,
    // and every evaluation would differentiate again without end.
    if (CarriedOut() == nullptr)
        return SymScalar(new DerivativeRValue(Self(), variable));
    // Carrying out an enclosing derivative only evaluates and simplifies the
    // result: there the derivative of this node's simplified form serves,
    // which reuses this level instead of building the whole inner chain anew
    // at every level, and keeps the tree small.
    if (InProgress::Any())
        return DifferentiateUnmarked(SimplifiedCopy(), variable);
    return SymScalar(new DerivativeRValue(m_operands[0].GetNode()->Derivative(variable), m_operands[1]));
}

SymScalar DerivativeRValue::Simplify() const
{
    const RValue* derivative = CarriedOut();
    return derivative == nullptr ? Self() : derivative->SimplifiedCopy();
}

SymScalar DerivativeRValue::SimplifiedCopy() const
{
    // A copy over simplified operands would build the same too large
    // derivative again.
    if (m_tooLarge)
        return Self();
    // A result changed in place since, or simplified under other sign
    // classes, no longer holds its simplified-form marks.
    if (m_simplified.GetNode() != nullptr && m_simplified.GetNode()->IsInSimplifiedForm())
        return m_simplified;
    m_simplified = BinaryRValue::SimplifiedCopy();
    return m_simplified;
}

void DerivativeRValue::VisitOperands(SymScalarFunctional& functional)
{
    // The visitor may have changed the operands in place; a walk that only
    // reads (marks, counts, values) keeps the carried-out derivative.
    const std::uint64_t shape = ShapeEpoch;
    BinaryRValue::VisitOperands(functional);
    if (ShapeEpoch != shape)
        ForgetCarriedOut();
}

RValue* DerivativeRValue::NewFromOperands(SymScalar expression, SymScalar variable) const
{
    return new DerivativeRValue(expression, variable);
}

SCReal DerivativeRValue::CombineValues(const SCReal&, const SCReal&) const
{
    // Not the node's value: NumericValue and Reevaluate take the carried-out
    // derivative's.
    return SCReal(0.0);
}

std::wstring DerivativeRValue::OperatorName() const
{
    return L"diff";
}
