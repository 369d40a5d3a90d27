/*
 * Implements, for nodes with three operands, the work that depends only on the operands. Most
 * operations let the operator_operands helpers fill a local array of values or handles, then pass
 * it to CombineArray or NewFromArray, which spread it over the subclass's CombineValues or
 * NewFromOperands. A subclass therefore supplies its function and its constructor call, and
 * evaluation, substitution and copying follow from them.
 */
#include "expr/operators/TernaryRValue.h"

#include "expr/core/SCReadFile.h"
#include "expr/core/SCWriteFile.h"
#include "expr/operators/OperatorOperands.h"

namespace ops = operator_operands;

TernaryRValue::TernaryRValue(SymScalar a0, SymScalar a1, SymScalar a2) : m_operands{a0, a1, a2} {}

// Bridges the array form of the helpers to the three-argument factory; the array must hold three
// handles in operand order.
RValue* TernaryRValue::NewFromArray(const SymScalar* operands) const
{
    return NewFromOperands(operands[0], operands[1], operands[2]);
}

SCReal TernaryRValue::CombineArray(const SCReal* values) const
{
    return CombineValues(values[0], values[1], values[2]);
}

SCReal TernaryRValue::NumericValue() const
{
    // Works from the operands' cached values and stores nothing in this node; Reevaluate is the
    // counterpart that takes fresh values and keeps the result.
    SCReal values[kOperandCount];
    ops::CachedValues(m_operands, kOperandCount, values);
    return CombineArray(values);
}

void TernaryRValue::Reevaluate()
{
    SCReal values[kOperandCount];
    ops::FreshValues(m_operands, kOperandCount, values);
    // Storing the result here is what lets a later cached read of this node see the new value.
    SetCachedValue(CombineArray(values));
}

std::wstring TernaryRValue::GetMathMLText(const MathMLOptions& options) const
{
    return ops::MathMLApply(OperatorName(), m_operands, kOperandCount, options);
}

SymScalar TernaryRValue::Substitute(const SymScalar& variable, const SymScalar& value, int option) const
{
    // The new operands are collected in separate handles, so this node keeps its own operands, and
    // NewFromArray then makes a node of the same class over them.
    auto results = ops::EmptyHandles<kOperandCount>();
    ops::Substitute(m_operands, kOperandCount, variable, value, option, results.data());
    return SymScalar(NewFromArray(results.data()));
}

SCReal TernaryRValue::NumericValueAt(const SymScalar& variable, SCReal value) const
{
    SCReal values[kOperandCount];
    ops::NumericValuesAt(m_operands, kOperandCount, variable, value, values);
    return CombineArray(values);
}

SymScalar TernaryRValue::Copy() const
{
    auto results = ops::EmptyHandles<kOperandCount>();
    ops::SimplifiedCopies(m_operands, kOperandCount, results.data());
    return SymScalar(NewFromArray(results.data()));
}

void TernaryRValue::VisitOperands(SymScalarFunctional& functional)
{
    ops::Visit(m_operands, kOperandCount, functional);
}

int TernaryRValue::CompareOperands(const RValue& other, const SymScalarComparison& comparison) const
{
    // The cast is unchecked, so other must be a ternary node; callers have to compare the kinds or
    // shapes first.
    const auto& otherNode = static_cast<const TernaryRValue&>(other);
    return ops::CompareOperands(m_operands, otherNode.m_operands, kOperandCount, comparison);
}

SymScalar TernaryRValue::GetFirstOperand() const
{
    return m_operands[0];
}

SymScalar* TernaryRValue::GetFirstOperandPtr()
{
    // Points into this node's own storage: writing through it replaces the operand in place, and
    // it is valid only as long as the node lives.
    return &m_operands[0];
}

SymScalar TernaryRValue::GetSecondOperand() const
{
    return m_operands[1];
}

SymScalar* TernaryRValue::GetSecondOperandPtr()
{
    return &m_operands[1];
}

SymScalar TernaryRValue::GetThirdOperand() const
{
    return m_operands[2];
}

int TernaryRValue::OperandCount() const
{
    return kOperandCount;
}

RValue* TernaryRValue::Rebuild()
{
    // Like Copy this makes a new node over new operands, but it returns the bare pointer, which
    // the caller has to put into a handle.
    auto results = ops::EmptyHandles<kOperandCount>();
    ops::Rebuilt(m_operands, kOperandCount, results.data());
    return NewFromArray(results.data());
}

RValue* TernaryRValue::NewNode()
{
    auto results = ops::EmptyHandles<kOperandCount>();
    ops::NewNodes(m_operands, kOperandCount, results.data());
    return NewFromArray(results.data());
}

bool TernaryRValue::IsConstant() const
{
    return ops::AllConstant(m_operands, kOperandCount);
}

void TernaryRValue::MarkDependencies(const SymScalar& variable)
{
    ops::MarkDependencies(*this, m_operands, kOperandCount, variable);
}

std::wstring TernaryRValue::OperatorName() const
{
    // A subclass that keeps this default passes an empty name to the MathML text.
    return std::wstring();
}

void TernaryRValue::Write(SCWriteFile& file)
{
    // The base part goes first, then the operands from first to third; Read relies on exactly this
    // order.
    RValue::Write(file);
    for (SymScalar& operand : m_operands)
        operand.Write(file);
}

void TernaryRValue::Read(SCReadFile& file)
{
    RValue::Read(file);
    for (SymScalar& operand : m_operands)
        operand.Read(file);
}
