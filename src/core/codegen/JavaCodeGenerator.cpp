/*
 * Writes the statements of a Java method and decides beforehand whether its names can be used in
 * Java. CheckNames has to accept the three lists before anything is written, because the writers
 * put the node texts into the program unchanged. Locals are declared first, then assigned by the
 * definition lines, and the outputs are assigned last from their own definitions, which may refer
 * to those locals.
 */
#include "codegen/JavaCodeGenerator.h"

#include <array>
#include <string_view>

#include "expr/core/RVIntermediateVariable.h"
#include "expr/core/RValue.h"
#include "expr/core/SymScalar.h"
#include "expr/nary/SymScalarList.h"

namespace {

// Keywords, reserved words and literals that no Java identifier may be.
constexpr std::array<std::wstring_view, 53> kReserved = {
    L"abstract", L"assert", L"boolean",    L"break",     L"byte",       L"case",      L"catch",
    L"char",     L"class",  L"const",      L"continue",  L"default",    L"do",        L"double",
    L"else",     L"enum",   L"extends",    L"final",     L"finally",    L"float",     L"for",
    L"goto",     L"if",     L"implements", L"import",    L"instanceof", L"int",       L"interface",
    L"long",     L"native", L"new",        L"package",   L"private",    L"protected", L"public",
    L"return",   L"short",  L"static",     L"strictfp",  L"super",      L"switch",    L"synchronized",
    L"this",     L"throw",  L"throws",     L"transient", L"try",        L"void",      L"volatile",
    L"while",    L"true",   L"false",      L"null",
};

// Null for a missing node or any other kind, so callers can use it as a test. The kind check is
// what makes the static_cast valid.
const RVIntermediateVariable* AsIntermediate(const SymScalar& s)
{
    const RValue* node = s.GetNode();
    if (node == nullptr || node->Kind() != RValue::kIntermediateVariable)
        return nullptr;
    return static_cast<const RVIntermediateVariable*>(node);
}

// The Java text of every element (an intermediate variable's is its name).
bool AllJavaIdentifiers(const SymScalarList& list)
{
    SymScalarListIterator it(list);
    for (SymScalar* s = it.FirstScalar(); s != nullptr; s = it.NextScalar())
        if (s->GetNode() == nullptr || !JavaCodeGenerator::IsJavaIdentifier(s->GetNode()->GetJavaText()))
            return false;
    // An empty list passes, so a program without parameters or locals is not refused.
    return true;
}

} // namespace

// Checks the characters first, then the whole word. "x1" passes, "1x" fails because a digit may
// not come first, and "int" has valid characters but is found among the reserved words. The
// comparison is case-sensitive, as Java is, so "Int" passes.
bool JavaCodeGenerator::IsJavaIdentifier(const std::wstring& text)
{
    // A lone underscore is a keyword since Java 9, though it remains valid inside a longer name.
    if (text.empty() || text == L"_")
        return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const wchar_t c = text[i];
        const bool ok = IsNameLetter(c) || c == L'_' || c == L'$' || (i > 0 && c >= L'0' && c <= L'9');
        if (!ok)
            return false;
    }
    for (std::wstring_view word : kReserved)
        if (text == word)
            return false;
    return true;
}

void JavaCodeGenerator::DeclareLocal(const RValue& node, std::wstring& out)
{
    // The initial 0 gives the local a value from its declaration on; its definition line
    // overwrites it later.
    Line(out, m_indent + L"double " + node.GetJavaText() + L" = 0;");
}

void JavaCodeGenerator::WriteDefinition(const RValue& node, std::wstring& out)
{
    Line(out, m_indent +
                  DefinitionOf(node, static_cast<int>(RVIntermediateVariable::DefinitionSyntax::kJava)) +
                  L";");
}

int JavaCodeGenerator::CheckNames(const SymScalarList& results, const SymScalarList& parameters,
                                  const SymScalarList& intermediates)
{
    if (!AllJavaIdentifiers(parameters) || !AllJavaIdentifiers(intermediates))
        return kInvalidName;
    // Results appear in neither of the other lists, so their names are checked separately. One
    // that is no intermediate variable is let through, because WriteProcedureEnd writes no
    // assignment for it.
    SymScalarListIterator it(results);
    for (SymScalar* result = it.FirstScalar(); result != nullptr; result = it.NextScalar()) {
        const RVIntermediateVariable* output = AsIntermediate(*result);
        if (output != nullptr && !IsJavaIdentifier(output->GetJavaText()))
            return kInvalidName;
    }
    return 0;
}

void JavaAppletCodeGenerator::WriteParameters(const SymScalarList& parameters, const SymScalarList& further,
                                              std::wstring& out)
{
    if (parameters.GetCount() == 0 && further.GetCount() == 0)
        return; // "void name()" is complete already
    // Closes the bracket left open by the method start; the parameters themselves are not written,
    // even when there are some.
    out += L")";
}

void JavaAppletCodeGenerator::WriteProcedureBodyStart(const SymScalarList&,
                                                      const SymScalarList& intermediates, std::wstring& out)
{
    Line(out, L"{");
    WriteLocals(intermediates, out);
}

void JavaAppletCodeGenerator::WriteProcedureEnd(const std::wstring&, const SymScalarList& results,
                                                std::wstring& out)
{
    SymScalarListIterator it(results);
    for (SymScalar* result = it.FirstScalar(); result != nullptr; result = it.NextScalar()) {
        const RVIntermediateVariable* output = AsIntermediate(*result);
        if (output == nullptr)
            continue;
        // The left side is the variable's name and the right side its definition, not the name
        // again: an output d defined as t1 gives "d = t1;" after the indent.
        Line(out, m_indent + output->GetVariable().GetNode()->GetJavaText() + L" = " +
                      output->GetDefinition().GetNode()->GetJavaText() + L";");
    }
    Line(out, L"}");
}
