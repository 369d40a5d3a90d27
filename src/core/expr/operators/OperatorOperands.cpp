/*
 * Runs the operand loops that operator nodes share. The callers pass an array of handles and its
 * length; the transforming helpers write to a separate result array of the same length, while
 * Visit and VisitKeepsNodes let the functional change the handles in place. MarkDependencies works
 * recursively through the operand nodes and leaves its answer on the nodes themselves.
 */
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
        // The handle is copied first, so that Rebuild acts on the result slot and the operand
        // handle keeps its node.
        results[i] = operands[i];
        results[i].Rebuild();
    }
}

void NewNodes(const SymScalar* operands, int n, SymScalar* results)
{
    // The known value is handed over together with the new node.
    for (int i = 0; i < n; ++i)
        results[i] = SymScalar(operands[i].GetNode()->NewNode(), operands[i].GetValue());
}

void Visit(SymScalar* operands, int n, SymScalarFunctional& functional)
{
    for (int i = 0; i < n; ++i) {
        // Checked before each operand, so a cancel can stop the walk with the earlier operands
        // already changed and the later ones untouched.
        AlgebraCancel::CheckCancel();
        functional.Apply(operands[i]);
    }
}

namespace {

// The operands' nodes, each with a use of its own for as long as the holder
// lives: released also when a cancel stops the walk in between.
class HeldNodes
{
public:
    HeldNodes(const SymScalar* operands, int n) : m_count(n)
    {
        for (int i = 0; i < n; ++i) {
            m_nodes[i] = operands[i].GetNode();
            if (m_nodes[i] != nullptr)
                m_nodes[i]->AddUse();
        }
    }
    HeldNodes(const HeldNodes&) = delete;
    HeldNodes& operator=(const HeldNodes&) = delete;
    ~HeldNodes()
    {
        for (int i = 0; i < m_count; ++i) {
            if (m_nodes[i] != nullptr)
                m_nodes[i]->ReleaseUse();
        }
    }
    const RValue* operator[](int i) const { return m_nodes[i]; }

private:
    // Four slots bound the operand count: the constructor writes n entries without a check.
    RValue* m_nodes[4] = {};
    int m_count;
};

} // namespace

bool VisitKeepsNodes(SymScalar* operands, int n, SymScalarFunctional& functional)
{
    // Must be set up before Visit, while the slots still hold their old nodes.
    const HeldNodes held(operands, n);
    Visit(operands, n, functional);
    for (int i = 0; i < n; ++i) {
        // Compares node identity, not content: a slot that got an equal but new node also answers
        // false.
        if (operands[i].GetNode() != held[i])
            return false;
    }
    return true;
}

int CompareOperands(const SymScalar* operands, const SymScalar* others, int n,
                    const SymScalarComparison& comparison)
{
    for (int i = 0; i < n; ++i) {
        // The first differing operand decides: (x, 3) against (x, 5) is settled by the second
        // pair.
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
    // A node reached along several paths is walked once. Marks left from another variable would be
    // taken as the answer for this one, so they must be cleared beforehand.
    if (node.GetDependencyMark() != RValue::kNotMarked)
        return;
    int mark = RValue::kIndependent;
    // The loop goes on after the first dependent operand, because derivatives later read the mark
    // of each operand separately.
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
    // The name goes in unescaped, so it must already be a valid element name.
    out += L"<apply><";
    out += name;
    out += L"/>";
    for (int i = 0; i < n; ++i)
        operands[i].GetNode()->AppendMathMLText(out, options);
    out += L"</apply>";
}

} // namespace operator_operands
