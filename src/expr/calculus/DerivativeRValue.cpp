/*
 * Keeps a derivative as an unevaluated expression and variable, and carries it out only when its
 * value, its Java text or its simplified form is needed. The carried-out tree is cached in the
 * node and dropped whenever the operands may have changed. The algebra syntaxes are written as a
 * call on the two operands and do not need that tree.
 */
#include "expr/calculus/DerivativeRValue.h"

#include <unordered_map>

#include "algebra/SCRealReevaluateFunctional.h"
#include "algebra/SymScalarFunctional.h"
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
        // A node reached again through a shared subtree is already in the map, so its first
        // recorded mark stays and its operands are not walked twice.
        if (node == nullptr || !m_marks.emplace(node, node->GetDependencyMark()).second)
            return;
        RecurseFirstSymScalarFunctional::Apply(handle);
    }
    // The work is done in Apply, before the descent, so nothing is left to do here.
    void Visit(SymScalar&) override {}

    void Reset()
    {
        for (const auto& [node, mark] : m_marks)
            node->SetDependencyMark(RValue::kNotMarked);
    }
    void Restore()
    {
        for (const auto& [node, mark] : m_marks)
            node->SetDependencyMark(mark);
    }

private:
    std::unordered_map<RValue*, int> m_marks;
};

} // namespace

void DerivativeRValue::Read(SCReadFile& file)
{
    BinaryRValue::Read(file);
    // Only the operands count after reading; a cached derivative would belong to the operands the
    // node had before.
    m_carriedOut = SymScalar(static_cast<RValue*>(nullptr));
}

int DerivativeRValue::Kind() const
{
    return kDerivative;
}

const SymScalar& DerivativeRValue::CarriedOut() const
{
    // A null handle means not yet computed. The marks live on the nodes themselves, which other
    // trees may share, so they are cleared before differentiating and put back afterwards;
    // otherwise this derivative would start from marks left by another pass and overwrite them.
    if (m_carriedOut.GetNode() == nullptr) {
        SymScalar expression(m_operands[0]);
        DependencyMarkSnapshot marks;
        marks.Apply(expression);
        marks.Reset();
        m_carriedOut = expression.GetNode()->Derivative(m_operands[1]);
        marks.Restore();
    }
    return m_carriedOut;
}

SCReal DerivativeRValue::NumericValue() const
{
    // The carried-out tree is no operand, so no reevaluation pass reaches its
    // handles: bring them up to date from the variables here.
    SymScalar derivative(CarriedOut());
    SCRealReevaluateFunctional reevaluate;
    reevaluate.Apply(derivative);
    return derivative.GetValue();
}

void DerivativeRValue::Reevaluate()
{
    BinaryRValue::Reevaluate();
    // Stored after the base pass, so that the derivative's value is the one that remains cached.
    SetCachedValue(CarriedOut().GetNode()->FreshValue());
}

std::wstring DerivativeRValue::GetText(int digits) const
{
    const std::wstring variable = m_operands[1].GetText(digits);
    return L"diff(" + m_operands[0].GetText(digits) + L"," + variable + L")";
}

std::wstring DerivativeRValue::CallText(const wchar_t* head, const wchar_t* close, SyntaxText text,
                                        int option) const
{
    // The member pointer picks the syntax for both operands, while head and close supply the call
    // around them: operands f and x with "D[" and "]" give "D[f,x]".
    const std::wstring variable = (m_operands[1].GetNode()->*text)(option);
    return head + (m_operands[0].GetNode()->*text)(option) + L"," + variable + close;
}

std::wstring DerivativeRValue::GetMathematicaText(int option) const
{
    return CallText(L"D[", L"]", &RValue::GetMathematicaText, option);
}

std::wstring DerivativeRValue::GetJavaText() const
{
    // Java has no symbolic derivative to call, so the computed expression is written instead.
    return CarriedOut().GetNode()->GetJavaText();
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
    // Swaps the order of differentiation: the derivative of diff(f,x) by y becomes diff(df/dy,x),
    // which is still not carried out.
    return SymScalar(new DerivativeRValue(m_operands[0].GetNode()->Derivative(variable), m_operands[1]));
}

SymScalar DerivativeRValue::Simplify() const
{
    // Simplifying removes the diff node: diff(x^2,x) turns into the simplified form of 2x.
    return CarriedOut().GetNode()->SimplifiedCopy();
}

void DerivativeRValue::VisitOperands(SymScalarFunctional& functional)
{
    // The cache is dropped after the visit even if nothing was replaced. A reference obtained from
    // CarriedOut must not be used across this call, as it then refers to a null handle.
    BinaryRValue::VisitOperands(functional);
    // The visitor may have replaced an operand in place.
    m_carriedOut = SymScalar(static_cast<RValue*>(nullptr));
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
