/*
 * Supplies the operand handling shared by nodes with four operands, leaving the class of new nodes
 * and the numeric function to the derived class. Methods that make a node fill a local array of
 * four handles through the operator_operands helpers and pass it to NewFromArray; methods that
 * evaluate do the same with four numbers and CombineArray. Both end in a virtual call, so the
 * result has the receiver's own class and meaning. The order of m_operands is shared by
 * construction, comparison and storage.
 */
#include "expr/operators/QuaternaryRValue.h"

#include "expr/core/SCReadFile.h"
#include "expr/core/SCWriteFile.h"
#include "expr/operators/OperatorOperands.h"

namespace ops = operator_operands;

QuaternaryRValue::QuaternaryRValue(SymScalar a0, SymScalar a1, SymScalar a2, SymScalar a3)
    : m_operands{a0, a1, a2, a3}
{
}

// Spreads the array into the four arguments of the virtual factory; the array must hold four
// handles, in operand order.
RValue* QuaternaryRValue::NewFromArray(const SymScalar* operands) const
{
    return NewFromOperands(operands[0], operands[1], operands[2], operands[3]);
}

SCReal QuaternaryRValue::CombineArray(const SCReal* values) const
{
    return CombineValues(values[0], values[1], values[2], values[3]);
}

SCReal QuaternaryRValue::NumericValue() const
{
    SCReal values[kOperandCount];
    ops::CachedValues(m_operands, kOperandCount, values);
    return CombineArray(values);
}

// Unlike NumericValue, this takes fresh operand values and stores the combined result in the node,
// so it cannot be const.
void QuaternaryRValue::Reevaluate()
{
    SCReal values[kOperandCount];
    ops::FreshValues(m_operands, kOperandCount, values);
    SetCachedValue(CombineArray(values));
}

std::wstring QuaternaryRValue::GetMathMLText(const MathMLOptions& options) const
{
    return ops::MathMLApply(OperatorName(), m_operands, kOperandCount, options);
}

SymScalar QuaternaryRValue::Substitute(const SymScalar& variable, const SymScalar& value, int option) const
{
    auto results = ops::EmptyHandles<kOperandCount>();
    ops::Substitute(m_operands, kOperandCount, variable, value, option, results.data());
    // A new node is built even when no operand contains the variable.
    return SymScalar(NewFromArray(results.data()));
}

SCReal QuaternaryRValue::NumericValueAt(const SymScalar& variable, SCReal value) const
{
    SCReal values[kOperandCount];
    ops::NumericValuesAt(m_operands, kOperandCount, variable, value, values);
    return CombineArray(values);
}

SymScalar QuaternaryRValue::Copy() const
{
    auto results = ops::EmptyHandles<kOperandCount>();
    ops::SimplifiedCopies(m_operands, kOperandCount, results.data());
    return SymScalar(NewFromArray(results.data()));
}

void QuaternaryRValue::VisitOperands(SymScalarFunctional& functional)
{
    ops::Visit(m_operands, kOperandCount, functional);
}

int QuaternaryRValue::CompareOperands(const RValue& other, const SymScalarComparison& comparison) const
{
    // The cast is unchecked: the caller must make sure that the other node also has four operands,
    // for instance by comparing kinds first.
    const auto& otherNode = static_cast<const QuaternaryRValue&>(other);
    return ops::CompareOperands(m_operands, otherNode.m_operands, kOperandCount, comparison);
}

SymScalar QuaternaryRValue::GetFirstOperand() const
{
    return m_operands[0];
}

// Gives the slot inside the node, so an assignment through the pointer replaces the operand in
// place, while GetFirstOperand returns a separate handle.
SymScalar* QuaternaryRValue::GetFirstOperandPtr()
{
    return &m_operands[0];
}

SymScalar QuaternaryRValue::GetSecondOperand() const
{
    return m_operands[1];
}

SymScalar* QuaternaryRValue::GetSecondOperandPtr()
{
    return &m_operands[1];
}

SymScalar QuaternaryRValue::GetThirdOperand() const
{
    return m_operands[2];
}

int QuaternaryRValue::OperandCount() const
{
    return kOperandCount;
}

// Returns a bare pointer, as NewNode does, where Copy and Substitute wrap the new node in a
// handle.
RValue* QuaternaryRValue::Rebuild()
{
    auto results = ops::EmptyHandles<kOperandCount>();
    ops::Rebuilt(m_operands, kOperandCount, results.data());
    return NewFromArray(results.data());
}

RValue* QuaternaryRValue::NewNode()
{
    auto results = ops::EmptyHandles<kOperandCount>();
    ops::NewNodes(m_operands, kOperandCount, results.data());
    return NewFromArray(results.data());
}

bool QuaternaryRValue::IsConstant() const
{
    return ops::AllConstant(m_operands, kOperandCount);
}

void QuaternaryRValue::MarkDependencies(const SymScalar& variable)
{
    ops::MarkDependencies(*this, m_operands, kOperandCount, variable);
}

std::wstring QuaternaryRValue::OperatorName() const
{
    return std::wstring();
}

void QuaternaryRValue::Write(SCWriteFile& file)
{
    RValue::Write(file);
    for (SymScalar& operand : m_operands)
        operand.Write(file);
}

// Must mirror Write exactly: common part first, then operands 0 to 3. No operand count is stored,
// so a change to the order or to kOperandCount changes the stored layout.
void QuaternaryRValue::Read(SCReadFile& file)
{
    RValue::Read(file);
    for (SymScalar& operand : m_operands)
        operand.Read(file);
}
