#pragma once
// The exact angle measurements a figure has answered, kept while the
// formulas they were read from stand. After a drag that leaves the plan as
// it was, a kept answer takes the figure's current numbers by variable name
// and is used again once the caller has checked it against the angle the
// lines make now, instead of planning and simplifying the measurement anew.
// Any other resolve, and any object added or removed, forgets them all.

#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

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

    // Forgets every kept answer when the figure's formulas may have changed
    // since they were kept (another formula stamp or object membership), and
    // the current numbers when the value stamp moved.
    void Follow(std::uint64_t formulaStamp, std::uint32_t membership, std::uint64_t valueStamp);

    // The kept answer to the question with the figure's current numbers in
    // it (a copy of its own), and the sign it bore to the lines' angle when
    // it was kept. False when none is kept or a variable of it has no
    // current number; the numbers come from the variables and parameters.
    bool Find(const Question& question, const VariableEngine& variables,
              const std::vector<SymScalar>& parameters, SymScalar& answer, int& sign);

    // Keeps the answer (its own copy) with the sign it bears to the lines'
    // angle.
    void Keep(const Question& question, const SymScalar& answer, int sign);

    std::size_t Size() const { return kept_.size(); }
    // How many kept answers were used again (the caller counts each).
    void CountReuse() { ++reused_; }
    std::uint64_t Reused() const { return reused_; }

private:
    struct Kept
    {
        SymScalar formula;
        int sign = 1;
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
