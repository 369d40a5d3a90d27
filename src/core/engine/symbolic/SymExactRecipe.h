#pragma once
// What an object's exact value was last built from: the input handles (by
// node and cached value), the choices of the construction, the parameters
// it drew (by name and number) and the stored scalars that came out. Each
// run of the plan builds every exact value again and draws its parameter
// names afresh; a construction whose inputs, choices, next names and
// numbers are all what its recipe recorded would build the very formula the
// object holds, so it keeps that formula and only draws the names again.
// Kept on the object's symbolic part; any other store makes it stale, which
// the output check sees.

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "expr/core/SymScalar.h"
#include "expr/names/SCName.h"

class SymBasicGeomObj;
class SymScalarFunctional;

class SymExactRecipe
{
public:
    enum Kind : std::int32_t {
        kNone = 0,
        kFreePointAtCoordinates = 1,
        kFreePointFromOrigin = 2,
        kLineThroughTwoPoints = 3,
        kNgonVertex = 4,
    };

    // Bit-for-bit the same number of the same kind.
    static bool SameNumber(const SCReal& a, const SCReal& b);

    void Clear() { m_kind = kNone; }
    // Starts a recipe of the kind with the construction's choices.
    void Begin(Kind kind, std::int32_t choices);
    void AddInputs(const SymScalar* inputs, std::size_t count) { m_inputs.assign(inputs, inputs + count); }
    // A drawn parameter: the handle, its name and the number it stood for.
    void AddParameter(const SymScalar& parameter, const SCName& name, const SCReal& value);
    // A drawn name of an intermediate value whose variable's node holds value.
    // index: the subscript it was drawn with when that passed over no
    // taken name, else -1.
    void AddNamedValue(const SCName& name, const SCReal& value, std::int32_t index = -1);
    // The part's stored scalars (the first count) and form as they are now.
    void Finish(const SymBasicGeomObj& part, int count);

    Kind GetKind() const { return m_kind; }
    // Whether a build of the kind with these choices and inputs would
    // start from what the recipe recorded, and the part still holds what
    // came out of it.
    bool Matches(Kind kind, std::int32_t choices, const SymScalar* inputs, std::size_t count,
                 const SymBasicGeomObj& part) const;
    // Whether the part still holds what came out of the recipe's build, and
    // the parameters it drew still stand for the numbers they were drawn at.
    bool StillHeld(const SymBasicGeomObj& part) const;
    // Whether the part still holds the very trees that came out of the
    // recipe's build, whatever numbers they stand for now.
    bool OutputNodesHeld(const SymBasicGeomObj& part) const;
    // After the parameters took new numbers and the part's trees were
    // re-evaluated: the recipe records those numbers, so that a build at
    // the new place keeps the formulas as a build at the old one did.
    // named: the new numbers of the named values after the parameters.
    // reevaluate: the walk that brings the inputs' values up to date.
    void Renumber(const SymBasicGeomObj& part, SymScalarFunctional& reevaluate, const SCReal* named = nullptr,
                  std::size_t count = 0);
    const std::vector<SymScalar>& Inputs() const { return m_inputs; }
    const std::vector<SymScalar>& Parameters() const { return m_parameters; }
    const std::vector<SCName>& Names() const { return m_names; }
    const std::vector<std::int32_t>& NameIndices() const { return m_nameIndices; }
    const std::vector<SCReal>& Numbers() const { return m_numbers; }

private:
    // Whether the part's form and first outputs are still those recorded.
    bool OutputsHeld(const SymBasicGeomObj& part) const;

    Kind m_kind = kNone;
    std::int32_t m_choices = 0;
    std::vector<SymScalar> m_inputs;
    std::vector<SymScalar> m_parameters;
    std::vector<SCName> m_names;
    std::vector<std::int32_t> m_nameIndices;
    std::vector<SCReal> m_numbers;
    std::array<SymScalar, 3> m_outputs;
    int m_outputCount = 0;
    std::int32_t m_form = 0;
};
