#pragma once
// Java statements of a recalculation: locals declared as doubles, one
// assignment per intermediate variable, and the check that every name is a
// Java identifier. JavaAppletCodeGenerator shapes them into the applet's
// "GeometryRecalc" method, which the applet writer calls with the figure's
// outputs: inputs and outputs are fields of the applet class, so the method
// takes no parameters and assigns each output at its end.
//
// Names reach the program from the document; the expression core already
// spells them with word characters, but a name such as "int" or "12" would
// still be no identifier. Such a program is refused (CodeGenerator::
// kInvalidName) and nothing is written.

#include <string>

#include "codegen/CCodeGenerator.h"

class JavaCodeGenerator : public CCodeGenerator
{
public:
    // Line: indent, "double ", the name, " = 0;".
    void DeclareLocal(const RValue& node, std::wstring& out) override;
    // Line: indent, the Java definition ("name = value"), ";".
    void WriteDefinition(const RValue& node, std::wstring& out) override;
    int CheckNames(const SymScalarList& results, const SymScalarList& parameters,
                   const SymScalarList& intermediates) override;

    // A Java identifier that is no keyword nor literal: a letter, "_" or "$",
    // then letters, digits, "_" or "$". Letters are ASCII and the non-ASCII
    // letters the name spelling keeps (Latin, Greek, Cyrillic).
    static bool IsJavaIdentifier(const std::wstring& text);

protected:
    JavaCodeGenerator() = default;
};

class JavaAppletCodeGenerator : public JavaCodeGenerator
{
public:
    JavaAppletCodeGenerator() = default;

    // ")" inline: the method has no parameters. Nothing when the start
    // closed the list already (no inputs and no outputs).
    void WriteParameters(const SymScalarList& parameters, const SymScalarList& further,
                         std::wstring& out) override;
    // Line "{", then the locals.
    void WriteProcedureBodyStart(const SymScalarList& results, const SymScalarList& intermediates,
                                 std::wstring& out) override;
    // One assignment per output, name = value, then line "}". A result that
    // is no intermediate variable has no name to assign and is skipped.
    void WriteProcedureEnd(const std::wstring& name, const SymScalarList& results,
                           std::wstring& out) override;
};
