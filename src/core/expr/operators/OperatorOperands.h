#pragma once
// Operand-only behaviour shared by the fixed-arity operator bases (one to four
// operands). Each base keeps its operand handles in an array and forwards to
// these helpers; nothing here depends on the operation itself.

#include <array>
#include <cstddef>
#include <utility>

#include "expr/core/RValue.h"
#include "expr/core/SymScalar.h"

class SymScalarComparison;
class SymScalarFunctional;

namespace operator_operands {

// N handles that hold no node, for results filled in slot by slot: a default
// handle would make an integer node only for it to be dropped at once.
template <std::size_t N>
std::array<SymScalar, N> EmptyHandles()
{
    return [&]<std::size_t... I>(std::index_sequence<I...>) {
        return std::array<SymScalar, N>{{((void)I, SymScalar(static_cast<RValue*>(nullptr)))...}};
    }(std::make_index_sequence<N>());
}

// Brings each operand node up to date in the current pass (each at most once)
// and copies their cached values into `values`.
void FreshValues(const SymScalar* operands, int n, SCReal* values);
void CachedValues(const SymScalar* operands, int n, SCReal* values);
void Substitute(const SymScalar* operands, int n, const SymScalar& variable, const SymScalar& value,
                int option, SymScalar* results);
void NumericValuesAt(const SymScalar* operands, int n, const SymScalar& variable, SCReal value,
                     SCReal* results);
void SimplifiedCopies(const SymScalar* operands, int n, SymScalar* results);
void Rebuilt(const SymScalar* operands, int n, SymScalar* results);
void NewNodes(const SymScalar* operands, int n, SymScalar* results);
void Visit(SymScalar* operands, int n, SymScalarFunctional& functional);
// Visit that answers whether every operand slot still holds the node it held
// before (n at most 4). The nodes are held meanwhile, so a replaced node
// cannot pass for a new one made at its address.
bool VisitKeepsNodes(SymScalar* operands, int n, SymScalarFunctional& functional);
int CompareOperands(const SymScalar* operands, const SymScalar* others, int n,
                    const SymScalarComparison& comparison);
bool AllConstant(const SymScalar* operands, int n);
// Marks every operand; the node depends on the variable when any operand does.
void MarkDependencies(RValue& node, SymScalar* operands, int n, const SymScalar& variable);
// "<apply><name/>operands</apply>"
std::wstring MathMLApply(const std::wstring& name, const SymScalar* operands, int n,
                         const MathMLOptions& options);
// The same, appended to out.
void AppendMathMLApply(std::wstring& out, const std::wstring& name, const SymScalar* operands, int n,
                       const MathMLOptions& options);

} // namespace operator_operands
