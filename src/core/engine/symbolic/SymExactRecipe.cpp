/*
 * Records how an exact result was made, so that later calls can tell whether a part still holds
 * that result. Recording runs from Begin through the added parameters and named values to Finish,
 * which copies the part's scalars and form. The checks then compare expressions by node and
 * numbers by bits, and Renumber refreshes the numbers while the recorded kind, choices and form
 * stay.
 */
#include "engine/symbolic/SymExactRecipe.h"

#include <cstring>

#include "algebra/SymScalarFunctional.h"
#include "engine/symbolic/SymBasicGeomObj.h"
#include "expr/core/RValue.h"

bool SymExactRecipe::SameNumber(const SCReal& a, const SCReal& b)
{
    // Comparing bits lets a NaN match an identical NaN, which == would refuse, and keeps 0.0 and
    // -0.0 apart.
    return a.kind == b.kind && std::memcmp(&a.x, &b.x, sizeof a.x) == 0;
}

void SymExactRecipe::Begin(Kind kind, std::int32_t choices)
{
    m_kind = kind;
    m_choices = choices;
    m_inputs.clear();
    m_parameters.clear();
    m_names.clear();
    m_nameIndices.clear();
    m_numbers.clear();
    // With no outputs, every check fails until Finish has run.
    m_outputCount = 0;
}

// Names, indices and numbers grow in step, and parameters must come before named values: Renumber
// and StillHeld use a parameter's index directly in m_numbers. The index -1 fills the slot a named
// value would use.
void SymExactRecipe::AddParameter(const SymScalar& parameter, const SCName& name, const SCReal& value)
{
    m_parameters.push_back(parameter);
    m_names.push_back(name);
    m_nameIndices.push_back(-1);
    m_numbers.push_back(value);
}

void SymExactRecipe::AddNamedValue(const SCName& name, const SCReal& value, std::int32_t index)
{
    m_names.push_back(name);
    m_nameIndices.push_back(index);
    m_numbers.push_back(value);
}

void SymExactRecipe::Finish(const SymBasicGeomObj& part, int count)
{
    // The count must not exceed the length of m_outputs, which is written by index and not grown
    // here.
    m_outputCount = count;
    for (int i = 0; i < count; ++i)
        m_outputs[static_cast<std::size_t>(i)] = part.scalar(i);
    m_form = part.form();
}

bool SymExactRecipe::Matches(Kind kind, std::int32_t choices, const SymScalar* inputs, std::size_t count,
                             const SymBasicGeomObj& part) const
{
    // The size test also keeps the loop below within m_inputs.
    if (kind != m_kind || choices != m_choices || count != m_inputs.size() || !OutputsHeld(part))
        return false;
    for (std::size_t i = 0; i < count; ++i)
        if (inputs[i].GetNode() != m_inputs[i].GetNode() ||
            !SameNumber(inputs[i].GetValue(), m_inputs[i].GetValue()))
            return false;
    return true;
}

bool SymExactRecipe::OutputsHeld(const SymBasicGeomObj& part) const
{
    if (m_kind == kNone || m_outputCount == 0 || part.form() != m_form)
        return false;
    for (int i = 0; i < m_outputCount; ++i) {
        const SymScalar& now = part.scalar(i);
        const SymScalar& then = m_outputs[static_cast<std::size_t>(i)];
        if (now.GetNode() != then.GetNode() || !SameNumber(now.GetValue(), then.GetValue()))
            return false;
    }
    return true;
}

// Ignores numbers: an output whose node is unchanged but whose value went from 3 to 4 passes here
// and fails OutputsHeld.
bool SymExactRecipe::OutputNodesHeld(const SymBasicGeomObj& part) const
{
    if (m_kind == kNone || m_outputCount == 0 || part.form() != m_form)
        return false;
    for (int i = 0; i < m_outputCount; ++i)
        if (part.scalar(i).GetNode() != m_outputs[static_cast<std::size_t>(i)].GetNode())
            return false;
    return true;
}

void SymExactRecipe::Renumber(const SymBasicGeomObj& part, SymScalarFunctional& reevaluate,
                              const SCReal* named, std::size_t count)
{
    for (SymScalar& input : m_inputs)
        reevaluate.Apply(input);
    const std::size_t parameters = m_parameters.size();
    for (std::size_t i = 0; i < parameters; ++i) {
        // The cached value is refreshed before it is copied to m_numbers, since StillHeld requires
        // both to agree with the node.
        m_parameters[i].SetCachedValue(m_parameters[i].GetNode()->NumericValue());
        m_numbers[i] = m_parameters[i].GetValue();
    }
    // With 2 parameters and 5 numbers, named[0] to named[2] fill slots 2 to 4; further values are
    // ignored.
    for (std::size_t i = 0; i < count && parameters + i < m_numbers.size(); ++i)
        m_numbers[parameters + i] = named[i];
    // The part must already hold its recomputed scalars, as these become the new reference.
    for (int i = 0; i < m_outputCount; ++i)
        m_outputs[static_cast<std::size_t>(i)] = part.scalar(i);
}

bool SymExactRecipe::StillHeld(const SymBasicGeomObj& part) const
{
    if (!OutputsHeld(part))
        return false;
    // A parameter can change without touching the outputs yet, so its node's current value and its
    // cached value are both checked.
    for (std::size_t i = 0; i < m_parameters.size(); ++i)
        if (m_parameters[i].GetNode() == nullptr ||
            !SameNumber(m_parameters[i].GetNode()->NumericValue(), m_numbers[i]) ||
            !SameNumber(m_parameters[i].GetValue(), m_numbers[i]))
            return false;
    return true;
}
