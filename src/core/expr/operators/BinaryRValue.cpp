/*
 * Supplies the behaviour shared by nodes with two operands: evaluation, copying, substitution,
 * comparison, MathML and storage. The work on the operands is passed to the operator_operands
 * helpers, and the results return to the derived class through NewFromOperands or CombineValues.
 * The operand array and the simplified-form mark belong together, so paths that may replace an
 * operand in place clear the mark.
 */
#include "expr/operators/BinaryRValue.h"

#include "expr/core/SCReadFile.h"
#include "expr/core/SCWriteFile.h"
#include "expr/operators/OperatorOperands.h"

namespace ops = operator_operands;

BinaryRValue::BinaryRValue(SymScalar a0, SymScalar a1) : m_operands{a0, a1} {}

RValue* BinaryRValue::NewFromArray(const SymScalar* operands) const
{
    return NewFromOperands(operands[0], operands[1]);
}

SCReal BinaryRValue::CombineArray(const SCReal* values) const
{
    return CombineValues(values[0], values[1]);
}

// Combines the operands' cached values and leaves this node's own cache untouched, unlike
// Reevaluate.
SCReal BinaryRValue::NumericValue() const
{
    SCReal values[kOperandCount];
    ops::CachedValues(m_operands, kOperandCount, values);
    return CombineArray(values);
}

// Takes fresh operand values and stores the combined result, so that later cached reads see it.
void BinaryRValue::Reevaluate()
{
    SCReal values[kOperandCount];
    ops::FreshValues(m_operands, kOperandCount, values);
    SetCachedValue(CombineArray(values));
}

std::wstring BinaryRValue::GetMathMLText(const MathMLOptions& options) const
{
    std::wstring text;
    // The qualified call bypasses virtual dispatch, so a derived AppendMathMLText that is itself
    // built on GetMathMLText cannot recurse through here.
    BinaryRValue::AppendMathMLText(text, options);
    return text;
}

void BinaryRValue::AppendMathMLText(std::wstring& out, const MathMLOptions& options) const
{
    ops::AppendMathMLApply(out, OperatorName(), m_operands, kOperandCount, options);
}

// Answers a new node of the same kind and leaves this one unchanged; the new top node is not
// simplified here.
SymScalar BinaryRValue::Substitute(const SymScalar& variable, const SymScalar& value, int option) const
{
    auto results = ops::EmptyHandles<kOperandCount>();
    ops::Substitute(m_operands, kOperandCount, variable, value, option, results.data());
    return SymScalar(NewFromArray(results.data()));
}

SCReal BinaryRValue::NumericValueAt(const SymScalar& variable, SCReal value) const
{
    SCReal values[kOperandCount];
    ops::NumericValuesAt(m_operands, kOperandCount, variable, value, values);
    return CombineArray(values);
}

// The operands are copied in simplified form, but the node above them is only recreated, not
// simplified.
SymScalar BinaryRValue::Copy() const
{
    auto results = ops::EmptyHandles<kOperandCount>();
    ops::SimplifiedCopies(m_operands, kOperandCount, results.data());
    return SymScalar(NewFromArray(results.data()));
}

bool BinaryRValue::IsInSimplifiedForm() const
{
    // This node's mark alone is not enough: an operand changed in place clears its own mark but
    // not its parent's, so both operands are asked as well.
    return HasSimplifiedFormMark() && OperandInSimplifiedForm(*m_operands[0].GetNode()) &&
           OperandInSimplifiedForm(*m_operands[1].GetNode());
}

bool BinaryRValue::HasOperandNodesOf(const RValue& other) const
{
    // Only two powers are compared, and by node identity, not by structure: equal expressions held
    // in different nodes answer false. The kind test also justifies the cast below.
    if (Kind() != kPower || other.Kind() != kPower)
        return false;
    const auto& that = static_cast<const BinaryRValue&>(other);
    return m_operands[0].GetNode() == that.m_operands[0].GetNode() &&
           m_operands[1].GetNode() == that.m_operands[1].GetNode();
}

void BinaryRValue::VisitOperands(SymScalarFunctional& functional)
{
    // Operands changed in place clear their own marks; only a replaced
    // operand clears this node's.
    if (!HasSimplifiedFormMark()) {
        // With no mark to lose, there is no need to find out whether an operand was replaced.
        ops::Visit(m_operands, kOperandCount, functional);
        return;
    }
    if (!ops::VisitKeepsNodes(m_operands, kOperandCount, functional))
        ClearSimplifiedForm();
}

int BinaryRValue::CompareOperands(const RValue& other, const SymScalarComparison& comparison) const
{
    // The cast is unchecked, so the caller must pass another two-operand node.
    const auto& otherNode = static_cast<const BinaryRValue&>(other);
    return ops::CompareOperands(m_operands, otherNode.m_operands, kOperandCount, comparison);
}

SymScalar BinaryRValue::GetFirstOperand() const
{
    return m_operands[0];
}

SymScalar* BinaryRValue::GetFirstOperandPtr()
{
    // The caller can change the operand through the pointer at any later time, so the mark is
    // dropped before the pointer is handed out.
    ClearSimplifiedForm();
    return &m_operands[0];
}

SymScalar BinaryRValue::GetSecondOperand() const
{
    return m_operands[1];
}

SymScalar* BinaryRValue::GetSecondOperandPtr()
{
    ClearSimplifiedForm();
    return &m_operands[1];
}

int BinaryRValue::OperandCount() const
{
    return kOperandCount;
}

RValue* BinaryRValue::Rebuild()
{
    auto results = ops::EmptyHandles<kOperandCount>();
    ops::Rebuilt(m_operands, kOperandCount, results.data());
    RValue* node = NewFromArray(results.data());
    // The same shape over fresh nodes: as simplified as this one.
    if (HasSimplifiedFormMark())
        node->MarkSimplifiedForm();
    return node;
}

// Unlike Rebuild, this does not carry the simplified-form mark over to the new node.
RValue* BinaryRValue::NewNode()
{
    auto results = ops::EmptyHandles<kOperandCount>();
    ops::NewNodes(m_operands, kOperandCount, results.data());
    return NewFromArray(results.data());
}

bool BinaryRValue::IsConstant() const
{
    return ops::AllConstant(m_operands, kOperandCount);
}

void BinaryRValue::MarkDependencies(const SymScalar& variable)
{
    ops::MarkDependencies(*this, m_operands, kOperandCount, variable);
}

std::wstring BinaryRValue::OperatorName() const
{
    // Operators with a MathML element name override this; AppendMathMLText passes the name on.
    return std::wstring();
}

void BinaryRValue::Write(SCWriteFile& file)
{
    // The base data goes first and then the operands in index order; Read must follow the same
    // sequence.
    RValue::Write(file);
    for (SymScalar& operand : m_operands)
        operand.Write(file);
}

void BinaryRValue::Read(SCReadFile& file)
{
    RValue::Read(file);
    // The operands are about to be replaced, so an earlier mark would say nothing about the ones
    // read.
    ClearSimplifiedForm();
    for (SymScalar& operand : m_operands)
        operand.Read(file);
}
