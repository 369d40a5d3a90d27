#pragma once
// The exact angle measurements a figure has answered, kept while the
// formulas they were read from stand. After a drag that leaves the plan as
// it was, a kept answer takes the figure's current numbers and is used again
// once the caller has checked it (see Kept), instead of planning and
// simplifying the measurement anew. Any other resolve, and any object added
// or removed, forgets them all.
//
// A kept formula is shared with the answers handed out, never copied: the
// answer's tree is only re-valued in place. Its variables are found once,
// when it is kept, and take their numbers by name once per value stamp.

#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "engine/symbolic/NumericChoices.h"
#include "expr/core/SymScalar.h"
#include "expr/numbers/SCReal.h"

class VariableEngine;
class gobject;

class KeptAngleMeasures
{
public:
    struct Question
    {
        const gobject* first = nullptr;
        const gobject* second = nullptr;
        int side1 = 0;
        int side2 = 0;
        bool inDegrees = false;

        bool operator<(const Question& other) const
        {
            return std::tie(first, second, side1, side2, inDegrees) <
                   std::tie(other.first, other.second, other.side1, other.side2, other.inDegrees);
        }
    };

    // What the caller checks before using a kept answer again.
    struct Checks
    {
        // The sign the answer bore to the lines' angle when kept (0: it
        // could not be told).
        int sign = 0;
        // Set when the answer came from the angle planner with every
        // numeric choice it depends on recorded: the answer stands while
        // those choices and the lines' turning sense do, whatever its value.
        bool byChoices = false;
        bool turnsPositive = false;
        // Every numeric choice the answer was built with: the angle
        // planner's senses and what the exact operations chose on the way
        // (a polar vector turned back or on by pi, an angle brought into
        // range, the side of a line). An answer is used again only while
        // each would be chosen the same.
        NumericChoices choices{NumericChoices::kGrowing};
    };

    // Forgets every kept answer when the figure's formulas may have changed
    // since they were kept (another formula stamp or object membership), and
    // the current numbers when the value stamp moved.
    void Follow(std::uint64_t formulaStamp, std::uint32_t membership, std::uint64_t valueStamp);

    // The kept answer to the question with the figure's current numbers in
    // it (sharing the kept tree), and the checks kept with it. False when
    // none is kept or a variable of it has no current number; the numbers
    // come from the variables and parameters.
    bool Find(const Question& question, const VariableEngine& variables,
              const std::vector<SymScalar>& parameters, SymScalar& answer, Checks*& checks);

    // Keeps the answer (sharing its tree) with its checks.
    void Keep(const Question& question, const SymScalar& answer, Checks checks);

    std::size_t Size() const { return kept_.size(); }
    // How many kept answers were used again (the caller counts each).
    void CountReuse() { ++reused_; }
    std::uint64_t Reused() const { return reused_; }

    // The variable nodes of a kept formula that share a name.
    struct Binding
    {
        std::wstring name;
        std::vector<SymScalar> nodes;
    };

private:
    struct Kept
    {
        SymScalar formula;
        std::vector<Binding> bindings;
        Checks checks;
        // The value stamp whose numbers the formula holds.
        std::uint64_t valuedAt = 0;
    };

    // The current number of every named variable and parameter.
    void CollectValues(const VariableEngine& variables, const std::vector<SymScalar>& parameters);

    std::map<Question, Kept> kept_;
    std::unordered_map<std::wstring, SCReal> values_;
    bool valuesCurrent_ = false;
    std::uint64_t formulaStamp_ = 0;
    std::uint32_t membership_ = 0;
    std::uint64_t valueStamp_ = 0;
    std::uint64_t reused_ = 0;
};
