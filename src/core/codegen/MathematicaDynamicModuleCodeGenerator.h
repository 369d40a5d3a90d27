#pragma once
// The variables and definitions of an exported Mathematica dynamic module.
// The module writer opens the variable list ("Panel@DynamicModule[ {" and
// the variables of its controls) and then runs this generator's procedure
// form over the figure's outputs: every input becomes a module variable set
// to its current value, every intermediate variable and output a module
// variable, the list is closed with "},", and each intermediate variable and
// output is then defined as a dynamic expression of the inputs.
//
// Names reach the module from the document; a program with a name that is
// no Mathematica symbol is refused (CodeGenerator::kInvalidName) and nothing
// is written.

#include <string>

#include "codegen/MathematicaCodeGenerator.h"

class MathematicaDynamicModuleCodeGenerator : public MathematicaCodeGenerator
{
public:
    MathematicaDynamicModuleCodeGenerator() = default;

    // DeclareModuleLocal for each input; the outputs are listed later.
    void WriteParameters(const SymScalarList& parameters, const SymScalarList& further,
                         std::wstring& out) override;
    // Inline: the input, "=", its current value (15 digits; "infinity",
    // "-infinity" or "indeterminate" when not finite), then ", " or "},".
    void DeclareModuleLocal(const RValue& node, std::wstring& out, bool isLast) override;
    // The intermediate variables, then the outputs, the last one closing the
    // list. Without outputs there are no inputs or intermediate variables
    // either (they are collected from the outputs): "}," alone closes it.
    void WriteProcedureBodyStart(const SymScalarList& results, const SymScalarList& intermediates,
                                 std::wstring& out) override;
    // Inline: the name, then ", " or "},".
    void WriteFunctionParameter(const RValue& node, std::wstring& out, bool isLast) override;
    // Line: indent, "name = Dynamic@ value", ";".
    void WriteDefinition(const RValue& node, std::wstring& out) override;
    // The definitions of the outputs (results that are intermediate variables).
    void WriteProcedureEnd(const std::wstring& name, const SymScalarList& results,
                           std::wstring& out) override;
    int CheckNames(const SymScalarList& results, const SymScalarList& parameters,
                   const SymScalarList& intermediates) override;

    // A Mathematica symbol: a letter or "$", then letters, digits or "$"
    // (no "_", which makes a pattern). Letters are ASCII and the non-ASCII
    // letters the name spelling keeps.
    static bool IsModuleIdentifier(const std::wstring& text);
};
