/*
 * Flattens an expression tree into instructions over an array of value slots and runs them again
 * for each new value. Compile walks the tree depth first and emits an operation after its
 * operands, so one forward pass over the code finds each input ready. Every instruction carries
 * the variable bits it depends on, and Run skips those whose bits have not changed, leaving the
 * earlier result in the slot. The slot array therefore serves as constant pool, working storage
 * and cache between runs.
 */
#include "expr/core/EvaluationProgram.h"

#include "expr/core/RVIntermediateVariable.h"
#include "expr/core/RValue.h"
#include "expr/core/VariableChanges.h"
#include "expr/nary/NaryRValue.h"
#include "expr/nary/SymScalarList.h"
#include "expr/operators/BinaryRValue.h"
#include "expr/operators/UnaryRValue.h"

#include <cmath>

// Compiles the whole tree at once, then drops the tables that only Compile reads. Run needs none
// of them, because each instruction holds its own copy of its dependency bits.
EvaluationProgram::EvaluationProgram(RValue& root)
{
    m_result = Compile(root);
    m_slots = {};
    m_dependencies = {};
    m_computed = {};
}

std::int32_t EvaluationProgram::NewSlot(const SCReal& initial)
{
    // The three vectors grow together, so one index serves for a slot's value, its bits and its
    // computed flag.
    m_values.push_back(initial);
    m_dependencies.push_back(0);
    m_computed.push_back(false);
    return static_cast<std::int32_t>(m_values.size() - 1);
}

std::int32_t EvaluationProgram::Emit(Op op, std::int32_t a, std::int32_t b, RValue* node,
                                     std::uint64_t dependencies)
{
    // The operand slots must exist before this call; appending keeps the code in an order that can
    // be run front to back.
    const std::int32_t target = NewSlot();
    m_dependencies[target] = dependencies;
    m_computed[target] = true;
    m_code.push_back(Instruction{op, target, a, b, node, dependencies});
    return target;
}

std::int32_t EvaluationProgram::Compile(RValue& node)
{
    // Nodes are recognised by address, so a subtree shared by two parents gets one slot and is
    // computed once per run.
    const auto known = m_slots.find(&node);
    if (known != m_slots.end())
        return known->second;
    std::int32_t slot = 0;
    switch (node.Kind()) {
    case RValue::kInteger:
    case RValue::kRational:
    case RValue::kReal:
    case RValue::kPi:
    case RValue::kInfinite:
    case RValue::kMinusInfiniteStream:
    case RValue::kIndeterminate:
        // The value is taken now and no instruction is emitted, so the slot keeps zero
        // dependencies and stays uncomputed.
        slot = NewSlot(node.FreshValue());
        break;
    case RValue::kIntermediateVariable: {
        // Its definition's value, unless the pass gave it a value of its own.
        const std::int32_t definition =
            Compile(*static_cast<RVIntermediateVariable&>(node).GetDefinition().GetNode());
        // The node's own bit is added to those of its definition, because its value can be set
        // directly while nothing in the definition changes.
        slot = Emit(Op::kPassValue, definition, 0, &node,
                    m_dependencies[definition] | VariableDependencyBit(&node));
        break;
    }
    case RValue::kSum:
    case RValue::kProduct: {
        // The fold of NaryRValue: a sum starts from 0 (0 + -0 is +0); a
        // product from its first operand, since 1 * v is v for every value.
        const bool sum = node.Kind() == RValue::kSum;
        SymScalarListIterator it(static_cast<NaryRValue&>(node).GetOperands());
        const SymScalar* operand = it.FirstScalar();
        // An empty product becomes the constant 1. A product of one operand emits nothing and
        // shares that operand's slot, while a sum of a, b and c takes three additions, the first
        // one to 0.
        if (sum || operand == nullptr) {
            slot = NewSlot(SCReal(sum ? 0.0 : 1.0));
        } else {
            slot = Compile(*operand->GetNode());
            operand = it.NextScalar();
        }
        for (; operand != nullptr; operand = it.NextScalar()) {
            const std::int32_t next = Compile(*operand->GetNode());
            slot = Emit(sum ? Op::kAdd : Op::kMultiply, slot, next, nullptr,
                        m_dependencies[slot] | m_dependencies[next]);
        }
        break;
    }
    case RValue::kPower:
    case RValue::kDifference:
    case RValue::kDivide:
    case RValue::kBinarySum:
    case RValue::kBinaryProduct:
    case RValue::kATan2: {
        const std::int32_t a = Compile(*node.GetFirstOperand().GetNode());
        const std::int32_t b = Compile(*node.GetSecondOperand().GetNode());
        const SCReal exponent = m_values[b];
        // Zero dependencies alone do not make a constant. In x^(1+1) the exponent depends on no
        // variable, but its slot is filled only when the program runs, so its value cannot be read
        // here.
        const bool constantExponent = m_dependencies[b] == 0 && !m_computed[b];
        // Whole exponents from -32 to 32 except 0 qualify. For x^-3 the instruction's b holds -3
        // itself and not a slot number; x^0.5 and x^40 take the general power.
        if (node.Kind() == RValue::kPower && constantExponent && exponent.IsFinite() && exponent.x != 0 &&
            std::fabs(exponent.x) <= 32 && std::trunc(exponent.x) == exponent.x)
            slot = Emit(Op::kPowerBy, a, static_cast<std::int32_t>(exponent.x), &node, m_dependencies[a]);
        else
            slot = Emit(node.Kind() == RValue::kPower ? Op::kPower : Op::kBinary, a, b, &node,
                        m_dependencies[a] | m_dependencies[b]);
        break;
    }
    case RValue::kUMinus:
    case RValue::kLog:
    case RValue::kExp:
    case RValue::kSin:
    case RValue::kCos:
    case RValue::kTan:
    case RValue::kSinh:
    case RValue::kCosh:
    case RValue::kTanh:
    case RValue::kASin:
    case RValue::kACos:
    case RValue::kATan:
    case RValue::kFabs:
    case RValue::kSignum:
    case RValue::kSqrt: {
        const std::int32_t a = Compile(*node.GetFirstOperand().GetNode());
        slot = Emit(Op::kUnary, a, 0, &node, m_dependencies[a]);
        break;
    }
    case RValue::kVariable:
        slot = Emit(Op::kRead, 0, 0, &node, VariableDependencyBit(&node));
        break;
    default: // every other kind keeps its own evaluation, every time
        slot = Emit(Op::kRead, 0, 0, &node, kUntrackedDependency);
        break;
    }
    m_slots.emplace(&node, slot);
    return slot;
}

SCReal EvaluationProgram::Run()
{
    // Read before the changes are, so that a change made meanwhile is seen
    // again by the next run.
    const std::int64_t now = VariableClockNow();
    const bool first = !m_ran;
    // The first run computes everything, since operation slots hold only their initial values and
    // there is no earlier run to compare with.
    const std::uint64_t changed = first ? 0 : VariableBitsChangedSince(m_lastRun);
    m_ran = true;
    m_lastRun = now;
    // No slot is added after construction, so the pointer stays valid through the loop.
    SCReal* values = m_values.data();
    for (const Instruction& i : m_code) {
        // An operation without variable bits, such as the sum 1+1, runs the first time only. One
        // that depends on x and y runs again when the bit of either is among the changed ones.
        if ((i.dependencies & changed) == 0 && !first)
            continue;
        switch (i.op) {
        case Op::kRead:
            values[i.target] = i.node->FreshValue();
            break;
        case Op::kAdd: {
            // SCReal's sum, its finite case inline.
            const SCReal& a = values[i.a];
            const SCReal& b = values[i.b];
            values[i.target] =
                a.kind == SCReal::kFinite && b.kind == SCReal::kFinite ? SCReal(a.x + b.x) : a + b;
            break;
        }
        case Op::kMultiply: {
            const SCReal& a = values[i.a];
            const SCReal& b = values[i.b];
            values[i.target] =
                a.kind == SCReal::kFinite && b.kind == SCReal::kFinite ? SCReal(a.x * b.x) : a * b;
            break;
        }
        case Op::kPower:
            values[i.target] = FastPow(values[i.a], values[i.b]);
            break;
        case Op::kPowerBy: {
            const SCReal& base = values[i.a];
            double r = 0;
            // When the base is not finite or MultipliedPower returns false, r is not used and
            // FastPow decides the result.
            if (base.kind == SCReal::kFinite && MultipliedPower(base.x, i.b, r))
                values[i.target] = SCReal(r);
            else
                values[i.target] = FastPow(base, SCReal(i.b));
            break;
        }
        case Op::kUnary:
            // The node combines the value already in the slot, so its operand is not evaluated a
            // second time.
            values[i.target] = static_cast<const UnaryRValue*>(i.node)->CombineValues(values[i.a]);
            break;
        case Op::kBinary:
            values[i.target] =
                static_cast<const BinaryRValue*>(i.node)->CombineValues(values[i.a], values[i.b]);
            break;
        case Op::kPassValue:
            // A stamp equal to the current counter means the node holds a value for this pass,
            // which takes precedence over its definition's slot.
            values[i.target] =
                i.node->GetEvaluationStamp() == EvaluationCounter ? i.node->GetCachedValue() : values[i.a];
            break;
        }
    }
    return values[m_result];
}
