/*
 * Turns exact expressions into program text, with the syntax of a target language supplied by
 * overridden hooks. The results are first consolidated and their variables sorted into parameters
 * and intermediates; then come the header, the definitions of the intermediates and the ending. A
 * procedure lists its results among its parameters, while a scalar or vector function writes them
 * through a result hook at the end. All of these append to the caller's string.
 */
#include "export/codegen/CodeGenerator.h"

#include "algebra/VarListFunctional.h"
#include "expr/core/RVIntermediateVariable.h"
#include "expr/core/RValue.h"
#include "expr/core/SymScalar.h"
#include "expr/names/SymScalarLookupMap.h"
#include "expr/names/VariableConsolidationFunctional.h"
#include "expr/nary/SymScalarList.h"
#include "geom/SymVector.h"

namespace {

// Consolidation as the generators need it: also inside the values of
// intermediate variables, but never their symbols, whose text is the
// intermediate variable's own and would take its place in the map.
class ProgramConsolidationFunctional : public VariableConsolidationFunctional
{
public:
    using VariableConsolidationFunctional::VariableConsolidationFunctional;
    bool EnterIntermediateVariables() const override { return true; }
    bool EnterIntermediateVariableSymbol() const override { return false; }
};

} // namespace

// Works in three passes: consolidate the results, gather the variables they use, and split those
// into the two lists. The results are changed in place, so callers must write the consolidated
// ones and not their original expressions. The status returned here is 0.
int CodeGenerator::CollectVariables(SymScalarList& results, SymScalarList& parameters,
                                    SymScalarList& intermediates)
{
    // One map serves all results, so a part that occurs in both x and y of a vector can become the
    // same instance.
    SymScalarLookupMap instances;
    SymScalarListIterator share(results);
    for (SymScalar* result = share.FirstScalar(); result != nullptr; result = share.NextScalar()) {
        ProgramConsolidationFunctional consolidate(instances);
        consolidate.Apply(*result);
    }

    SymScalarList scratch;
    SymScalarListIterator gather(results);
    for (SymScalar* result = gather.FirstScalar(); result != nullptr; result = gather.NextScalar()) {
        // The walk runs on a copy, which keeps the consolidated result itself out of the
        // functional's hands.
        SymScalar walked(*result);
        DeepVarListFunctional list(scratch, true);
        list.Apply(walked);
    }

    SymScalarListIterator split(scratch);
    for (SymScalar* node = split.FirstScalar(); node != nullptr; node = split.NextScalar()) {
        // A variable that is itself one of the results is neither a parameter nor an intermediate.
        // If the result is a and the walk finds a and b, only b goes on to be sorted.
        if (results.ContainsEqual(*node))
            continue;
        SymScalarList& target = node->GetNode()->IsVariable() ? parameters : intermediates;
        // Duplicates are dropped and the first occurrence keeps its place. WriteDefinitions later
        // follows this order.
        if (!target.ContainsEqual(*node))
            target.Append(*node);
    }
    return 0;
}

// The text is written only after the variables are collected, so a nonzero status leaves out
// unchanged.
int CodeGenerator::WriteProcedure(const std::wstring& name, SymScalarList& results, std::wstring& out)
{
    SymScalarList parameters;
    SymScalarList intermediates;
    const int status = CollectVariables(results, parameters, intermediates);
    if (status != 0)
        return status;
    WriteProcedureHeader(name, results, parameters, intermediates, out);
    WriteDefinitions(intermediates, out);
    WriteProcedureEnd(name, results, out);
    return 0;
}

// Writes a function with a single result, which goes into a list so that the same collecting step
// can serve one result or several.
int CodeGenerator::WriteProgram(const std::wstring& name, const SymScalar& result, std::wstring& out)
{
    SymScalarList results;
    results.Append(result);
    SymScalarList parameters;
    SymScalarList intermediates;
    const int status = CollectVariables(results, parameters, intermediates);
    if (status != 0)
        return status;
    WriteFunctionHeader(name, results, parameters, intermediates, out);
    WriteDefinitions(intermediates, out);
    // The consolidated result: its root may have been replaced by an instance.
    WriteScalarResult(name, *results.GetFirst(), out);
    return 0;
}

int CodeGenerator::WriteVectorProgram(const std::wstring& name, const SymVector& result, std::wstring& out)
{
    SymScalarList results;
    // The order matters: x goes in first and y second, and they are read back by position once
    // consolidated.
    results.Append(result.GetX());
    results.Append(result.GetY());
    SymScalarList parameters;
    SymScalarList intermediates;
    const int status = CollectVariables(results, parameters, intermediates);
    if (status != 0)
        return status;
    WriteFunctionHeader(name, results, parameters, intermediates, out);
    WriteDefinitions(intermediates, out);
    WriteVectorResult(name, SymVector(*results.GetFirst(), *results.GetSecond()), out);
    return 0;
}

// Elements are joined by a comma and a space inside the generator's brackets. With the default
// ones, a and b give [a, b], and an empty list gives [].
std::wstring CodeGenerator::FormatList(const SymScalarList& list)
{
    std::wstring text(1, OpenBracket());
    SymScalarListIterator it(list);
    bool first = true;
    for (SymScalar* element = it.FirstScalar(); element != nullptr; element = it.NextScalar()) {
        if (!first)
            text += L", ";
        text += element->GetText(15);
        first = false;
    }
    return text + CloseBracket();
}

void CodeGenerator::WriteParameters(const SymScalarList& parameters, const SymScalarList& further,
                                    std::wstring& out)
{
    // The first list goes through WriteParameter and the second through WriteFunctionParameter, so
    // a language can write the two groups differently by overriding one of them.
    WriteEachParameter(parameters, out);
    SymScalarListIterator more(further);
    for (SymScalar* p = more.FirstScalar(); p != nullptr; p = more.NextScalar())
        WriteFunctionParameter(*p->GetNode(), out, p == further.GetLast());
}

void CodeGenerator::WriteEachParameter(const SymScalarList& parameters, std::wstring& out)
{
    SymScalarListIterator it(parameters);
    // The last element is recognised by its address, not by its value.
    for (SymScalar* p = it.FirstScalar(); p != nullptr; p = it.NextScalar())
        WriteParameter(*p->GetNode(), out, p == parameters.GetLast());
}

// Only intermediate variables are declared; a result that is a plain expression or a parameter
// needs no local.
void CodeGenerator::WriteLocals(const SymScalarList& list, std::wstring& out)
{
    SymScalarListIterator it(list);
    for (SymScalar* element = it.FirstScalar(); element != nullptr; element = it.NextScalar())
        if (element->GetNode()->Kind() == RValue::kIntermediateVariable)
            DeclareLocal(*element->GetNode(), out);
}

void CodeGenerator::WriteProcedureHeader(const std::wstring& name, const SymScalarList& results,
                                         const SymScalarList& parameters, const SymScalarList& intermediates,
                                         std::wstring& out)
{
    // Results are part of a procedure's parameter list, so both lists must be empty for the flag
    // to be true.
    const bool noParameters = results.GetCount() == 0 && parameters.GetCount() == 0;
    WriteProcedureStart(name, out, noParameters);
    WriteParameters(parameters, results, out);
    WriteProcedureBodyStart(results, intermediates, out);
}

void CodeGenerator::WriteProcedureEnd(const std::wstring&, const SymScalarList&, std::wstring&) {}

// Definitions come out in list order, so an intermediate that uses another has to stand after it
// in the list.
void CodeGenerator::WriteDefinitions(const SymScalarList& intermediates, std::wstring& out)
{
    SymScalarListIterator it(intermediates);
    for (SymScalar* element = it.FirstScalar(); element != nullptr; element = it.NextScalar())
        WriteDefinition(*element->GetNode(), out);
}

void CodeGenerator::DeclareLocal(const RValue&, std::wstring&) {}

void CodeGenerator::WriteParameter(const RValue&, std::wstring&, bool) {}

// By default both kinds of parameter are written alike.
void CodeGenerator::WriteFunctionParameter(const RValue& node, std::wstring& out, bool isLast)
{
    WriteParameter(node, out, isLast);
}

void CodeGenerator::WriteProcedureStart(const std::wstring&, std::wstring&, bool) {}

// Results are not declared as locals here because the procedure header has already listed them as
// parameters.
void CodeGenerator::WriteProcedureBodyStart(const SymScalarList&, const SymScalarList& intermediates,
                                            std::wstring& out)
{
    WriteLocals(intermediates, out);
}

void CodeGenerator::WriteFunctionStart(const std::wstring& name, std::wstring& out, bool noParameters)
{
    WriteProcedureStart(name, out, noParameters);
}

// In a function the results are not in the parameter list, so those that are intermediate
// variables are declared along with the rest.
void CodeGenerator::WriteFunctionBodyStart(const SymScalarList& results, const SymScalarList& intermediates,
                                           std::wstring& out)
{
    WriteLocals(results, out);
    WriteLocals(intermediates, out);
}

void CodeGenerator::WriteFunctionHeader(const std::wstring& name, const SymScalarList& results,
                                        const SymScalarList& parameters, const SymScalarList& intermediates,
                                        std::wstring& out)
{
    // A single result does not count against the flag: one result and no parameters gives true.
    // Two results, as for a vector, give false even without parameters.
    const bool noParameters = results.GetCount() <= 1 && parameters.GetCount() == 0;
    WriteFunctionStart(name, out, noParameters);
    // The empty second list keeps the results out of the function's parameters.
    WriteParameters(parameters, SymScalarList(), out);
    WriteFunctionBodyStart(results, intermediates, out);
}

void CodeGenerator::WriteVectorResult(const std::wstring&, const SymVector&, std::wstring&) {}

void CodeGenerator::WriteScalarResult(const std::wstring&, const SymScalar&, std::wstring&) {}

wchar_t CodeGenerator::OpenBracket()
{
    return L'[';
}

wchar_t CodeGenerator::CloseBracket()
{
    return L']';
}

// Any node other than an intermediate variable has no definition and gives an empty string. The
// syntax number is cast unchecked, so it must be a value of DefinitionSyntax.
std::wstring CodeGenerator::DefinitionOf(const RValue& node, int syntax)
{
    const auto* intermediate = dynamic_cast<const RVIntermediateVariable*>(&node);
    if (intermediate == nullptr)
        return std::wstring();
    return intermediate->GetDefinitionText(static_cast<RVIntermediateVariable::DefinitionSyntax>(syntax));
}

// The text method is passed as a member pointer, so one helper serves each output syntax. With "("
// and ")" and components a and b the result is (a,b), with no space after the comma. Both
// components must have a node.
std::wstring CodeGenerator::VectorText(const SymVector& vector, std::wstring (RValue::*text)(int) const,
                                       const wchar_t* open, const wchar_t* close)
{
    return open + (vector.GetX().GetNode()->*text)(0) + L"," + (vector.GetY().GetNode()->*text)(0) + close;
}
