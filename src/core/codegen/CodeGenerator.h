#pragma once
// Writes a symbolic result together with the intermediate variables it is
// built from as a small program in one target language: the free variables
// become parameters, the intermediate variables locals defined in dependency
// order, and the result comes last. The drivers (WriteProcedure, WriteProgram,
// WriteVectorProgram) fix the calling order; the virtual operations, in their
// design order, say what each target writes. A generator is a short-lived
// local object of its caller and is destroyed through its own type.

#include <string>

class RValue;
class SymScalar;
class SymScalarList;
class SymVector;

class CodeGenerator
{
public:
    // Line end of every generated text.
    static constexpr const wchar_t* kLineEnd = L"\r\n";

    // --- Drivers ------------------------------------------------------------
    // Status of a refused program: a name the target cannot take as an
    // identifier (see CheckNames); nothing is written then.
    static constexpr int kInvalidName = 1;

    // Shares variable instances among the results (rewriting them in place),
    // then lists the free variables in order of first use as parameters and
    // the intermediate variables in dependency order; results themselves are
    // listed in neither. Always answers 0. The walks keep their own stacks,
    // so a chain of thousands of intermediate variables is no deeper for
    // them than one, and each shared node is entered once.
    int CollectVariables(SymScalarList& results, SymScalarList& parameters, SymScalarList& intermediates);
    // Procedure form over a list of results; answers the status of
    // CollectVariables, else that of CheckNames, and writes nothing unless
    // both are 0.
    int WriteProcedure(const std::wstring& name, SymScalarList& results, std::wstring& out);
    // Function form of one scalar result. A result that is itself an
    // intermediate variable is defined among the intermediate variables, so
    // that the result line never names an undefined local.
    int WriteProgram(const std::wstring& name, const SymScalar& result, std::wstring& out);
    // Function form of a two-component vector result (as WriteProgram).
    int WriteVectorProgram(const std::wstring& name, const SymVector& result, std::wstring& out);

    // --- Target operations --------------------------------------------------
    virtual std::wstring FormatList(const SymScalarList& list);
    virtual void WriteParameters(const SymScalarList& parameters, const SymScalarList& further,
                                 std::wstring& out);
    virtual void WriteLocals(const SymScalarList& list, std::wstring& out);
    virtual void WriteProcedureHeader(const std::wstring& name, const SymScalarList& results,
                                      const SymScalarList& parameters, const SymScalarList& intermediates,
                                      std::wstring& out);
    virtual void WriteProcedureEnd(const std::wstring& name, const SymScalarList& results, std::wstring& out);
    virtual void WriteDefinitions(const SymScalarList& intermediates, std::wstring& out);
    virtual void WriteDefinition(const RValue& node, std::wstring& out) = 0;
    virtual void DeclareLocal(const RValue& node, std::wstring& out);
    virtual void WriteParameter(const RValue& node, std::wstring& out, bool isLast);
    virtual void WriteFunctionParameter(const RValue& node, std::wstring& out, bool isLast);
    virtual void WriteProcedureStart(const std::wstring& name, std::wstring& out, bool noParameters);
    virtual void WriteProcedureBodyStart(const SymScalarList& results, const SymScalarList& intermediates,
                                         std::wstring& out);
    virtual void WriteFunctionStart(const std::wstring& name, std::wstring& out, bool noParameters);
    virtual void WriteFunctionBodyStart(const SymScalarList& results, const SymScalarList& intermediates,
                                        std::wstring& out);
    virtual void WriteFunctionHeader(const std::wstring& name, const SymScalarList& results,
                                     const SymScalarList& parameters, const SymScalarList& intermediates,
                                     std::wstring& out);
    virtual void WriteVectorResult(const std::wstring& name, const SymVector& result, std::wstring& out);
    virtual void WriteScalarResult(const std::wstring& name, const SymScalar& result, std::wstring& out);
    virtual wchar_t OpenBracket();
    virtual wchar_t CloseBracket();
    // Whether every name the procedure form would write is an identifier of
    // the target: 0, or kInvalidName to refuse the program. The algebra
    // syntaxes take the names as the expression core spells them (base: 0).
    virtual int CheckNames(const SymScalarList& results, const SymScalarList& parameters,
                           const SymScalarList& intermediates);

protected:
    CodeGenerator() = default;
    CodeGenerator(const CodeGenerator&) = default;
    CodeGenerator& operator=(const CodeGenerator&) = default;
    ~CodeGenerator() = default;

    // CollectVariables; with keepResultIntermediates a result that is an
    // intermediate variable stays among the intermediate variables, at its
    // place in dependency order (the function form defines it).
    int Collect(SymScalarList& results, SymScalarList& parameters, SymScalarList& intermediates,
                bool keepResultIntermediates);
    // WriteParameter for each element of the list, the last one told so.
    void WriteEachParameter(const SymScalarList& parameters, std::wstring& out);
    // A letter of an identifier in every target: ASCII, and the non-ASCII
    // letters that the name spelling keeps (Latin, Greek, Cyrillic).
    static bool IsNameLetter(wchar_t c);
    // Appends text and a line end.
    static void Line(std::wstring& out, const std::wstring& text) { out += text + kLineEnd; }
    // The definition line text of an intermediate variable in the syntax of
    // `syntax` (RVIntermediateVariable::DefinitionSyntax); empty for any
    // other node.
    static std::wstring DefinitionOf(const RValue& node, int syntax);
    // open, the components' texts (context 0) separated by ",", close.
    static std::wstring VectorText(const SymVector& vector, std::wstring (RValue::*text)(int) const,
                                   const wchar_t* open, const wchar_t* close);
};
