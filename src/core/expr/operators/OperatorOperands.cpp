#include "expr/operators/OperatorOperands.h"

#include "algebra/SymScalarFunctional.h"
#include "expr/base/AlgebraCancel.h"
#include "expr/core/MathMLOptions.h"

namespace operator_operands {

void FreshValues(const SymScalar* operands, int n, SCReal* values)
{
    for (int i = 0; i < n; ++i)
        values[i] = operands[i].GetNode()->FreshValue();
}

void CachedValues(const SymScalar* operands, int n, SCReal* values)
{
    for (int i = 0; i < n; ++i)
        values[i] = operands[i].GetValue();
}

void Substitute(const SymScalar* operands, int n, const SymScalar& variable, const SymScalar& value,
                int option, SymScalar* results)
{
    for (int i = 0; i < n; ++i)
        results[i] = operands[i].GetNode()->Substitute(variable, value, option);
}

void NumericValuesAt(const SymScalar* operands, int n, const SymScalar& variable, SCReal value,
                     SCReal* results)
{
    for (int i = 0; i < n; ++i)
        results[i] = operands[i].GetNode()->NumericValueAt(variable, value);
}

void SimplifiedCopies(const SymScalar* operands, int n, SymScalar* results)
{
    for (int i = 0; i < n; ++i)
        results[i] = operands[i].GetNode()->SimplifiedCopy();
}

void Rebuilt(const SymScalar* operands, int n, SymScalar* results)
{
    for (int i = 0; i < n; ++i) {
        results[i] = operands[i];
        results[i].Rebuild();
    }
}

void NewNodes(const SymScalar* operands, int n, SymScalar* results)
{
    for (int i = 0; i < n; ++i)
        results[i] = SymScalar(operands[i].GetNode()->NewNode(), operands[i].GetValue());
}

void Visit(SymScalar* operands, int n, SymScalarFunctional& functional)
{
    for (int i = 0; i < n; ++i) {
        AlgebraCancel::CheckCancel();
        functional.Apply(operands[i]);
    }
}

bool VisitKeepsNodes(SymScalar* operands, int n, SymScalarFunctional& functional)
{
    RValue* held[4] = {};
    for (int i = 0; i < n; ++i) {
        held[i] = operands[i].GetNode();
        if (held[i] != nullptr)
            held[i]->AddUse();
    }
    Visit(operands, n, functional);
    bool kept = true;
    for (int i = 0; i < n; ++i) {
        kept = kept && operands[i].GetNode() == held[i];
        if (held[i] != nullptr)
            held[i]->ReleaseUse();
    }
    return kept;
}

int CompareOperands(const SymScalar* operands, const SymScalar* others, int n,
                    const SymScalarComparison& comparison)
{
    for (int i = 0; i < n; ++i) {
        const int c = operands[i].Compare(others[i], comparison);
        if (c != 0)
            return c;
    }
    return 0;
}

bool AllConstant(const SymScalar* operands, int n)
{
    for (int i = 0; i < n; ++i) {
        if (!operands[i].GetNode()->IsConstant())
            return false;
    }
    return true;
}

void MarkDependencies(RValue& node, SymScalar* operands, int n, const SymScalar& variable)
{
    if (node.GetDependencyMark() != RValue::kNotMarked)
        return;
    int mark = RValue::kIndependent;
    for (int i = 0; i < n; ++i) {
        operands[i].GetNode()->MarkDependencies(variable);
        if (operands[i].GetNode()->GetDependencyMark() == RValue::kDepends)
            mark = RValue::kDepends;
    }
    node.SetDependencyMark(mark);
}

std::wstring MathMLApply(const std::wstring& name, const SymScalar* operands, int n,
                         const MathMLOptions& options)
{
    std::wstring text;
    AppendMathMLApply(text, name, operands, n, options);
    return text;
}

void AppendMathMLApply(std::wstring& out, const std::wstring& name, const SymScalar* operands, int n,
                       const MathMLOptions& options)
{
    out += L"<apply><";
    out += name;
    out += L"/>";
    for (int i = 0; i < n; ++i)
        operands[i].GetNode()->AppendMathMLText(out, options);
    out += L"</apply>";
}

} // namespace operator_operands
