#pragma once
// A tree compiled into a flat list of operations on an array of values, for
// trees that are evaluated again and again without changing (a measurement
// during a drag). Numbers become constants, sums, products, powers and the
// elementary functions become operations, a node met twice is computed once;
// variables and every node kind the program does not cover are read through
// their FreshValue, so that they keep their own rules. Running the program
// gives exactly the value that the node's FreshValue gives in the same pass.
// The values stay between runs: an operation none of whose variables changed
// since the last run is skipped.
//
// The program holds plain pointers into the tree: it is valid only while the
// tree keeps its shape (ShapeEpoch) on the thread that compiled it.

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "expr/numbers/SCReal.h"

class RValue;

class EvaluationProgram
{
public:
    explicit EvaluationProgram(RValue& root);

    // The root's value in the current pass.
    SCReal Run();

    // The shape epoch and thread it was compiled under.
    std::uint64_t shape = 0;
    std::uint32_t thread = 0;

private:
    enum class Op : std::uint8_t {
        kRead,     // values[target] := node's FreshValue
        kAdd,      // values[target] := values[a] + values[b]
        kMultiply, // values[target] := values[a] * values[b]
        kPower,    // values[target] := FastPow(values[a], values[b])
        kPowerBy,  // values[target] := FastPow(values[a], b), b a small integer constant
        kUnary,    // values[target] := the node's operation on values[a]
        kBinary,   // values[target] := the node's operation on values[a], values[b]
        kPassValue // values[target] := the node's value of this pass when set, else values[a]
    };

    struct Instruction
    {
        Op op;
        std::int32_t target;
        std::int32_t a;
        std::int32_t b;
        RValue* node;
        std::uint64_t dependencies; // variable bits (see VariableChanges.h)
    };

    // The slot that holds the node's value, compiling it first if needed.
    std::int32_t Compile(RValue& node);
    std::int32_t NewSlot(const SCReal& initial = SCReal());
    std::int32_t Emit(Op op, std::int32_t a, std::int32_t b, RValue* node, std::uint64_t dependencies);

    std::vector<Instruction> m_code;
    std::vector<SCReal> m_values;
    std::vector<std::uint64_t> m_dependencies; // per slot, while compiling
    std::vector<bool> m_computed;              // per slot, while compiling: set by an operation
    bool m_ran = false;
    std::int64_t m_lastRun = 0;                              // the variable clock at the last run
    std::unordered_map<const RValue*, std::int32_t> m_slots; // only while compiling
    std::int32_t m_result = 0;
};
