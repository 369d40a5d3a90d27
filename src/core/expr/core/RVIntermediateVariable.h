#pragma once
// A named sub-expression: prints as its name and evaluates through its
// definition, so that a large result can share one definition among many
// uses. Its two handles are the symbol that stands for it in output and the
// defining expression.

#include "expr/core/RValue.h"
#include "expr/core/SymScalar.h"

class ExpressionMorpher;
class SCName;

class RVIntermediateVariable : public RValue
{
public:
    RVIntermediateVariable();
    RVIntermediateVariable(const SymScalar& variable, const SymScalar& definition, bool flag);
    // The symbol is a new variable with the name and the definition's value.
    RVIntermediateVariable(const SCName& name, const SymScalar& definition);

    // Common part, the flag (0 or 1), the variable and the definition handle.
    void Write(SCWriteFile& file) override;
    void Read(SCReadFile& file) override;
    int KindOf() const override;
    SCReal NumericValue() const override;
    void Reevaluate() override;
    std::wstring GetText(int digits) const override;
    std::wstring GetMathematicaText(int option) const override;
    std::wstring GetJavaText() const override;
    std::wstring GetMapleText(int option) const override;
    std::wstring GetMupadText(int option) const override;
    std::wstring GetDeriveText(int option) const override;
    std::wstring GetMaximaText(int option) const override;
    std::wstring GetNspireText(int option) const override;
    std::wstring GetMathMLText(const MathMLOptions& options) const override;
    // Not wrapped in a new intermediate variable: the derivative of the
    // definition, or 0 / 1 as the dependency mark and x say.
    SymScalar Derivative(const SymScalar& variable) const override;
    // Without the option a substitution does not enter the definition.
    SymScalar Substitute(const SymScalar& variable, const SymScalar& value, int option) const override;
    SCReal NumericValueAt(const SymScalar& variable, SCReal value) const override;
    bool IsEvenRoot() const override;
    // Simplification takes the node as a leaf named by its symbol: it is in
    // its simplified form as its symbol is. A new symbol or definition drops
    // every simplified-form mark set before it (RValue::DropAllSimplifiedForms),
    // so trees marked around the old one no longer count as simplified.
    bool IsInSimplifiedForm() const override;
    void VisitOperands(SymScalarFunctional& functional) override;
    int CompareCanonical(const RValue& other) const override;
    bool IsVariableOrIntermediate() const override;
    MUIObjectRef GetDisplay(const DisplayOptions& options) const override;
    void MarkDependencies(const SymScalar& variable) override;

    // The symbol, "=" and the definition on one row.
    MUIObjectRef GetDefinitionDisplay(const DisplayOptions& options) const;

    // Syntaxes of the definition lines that the code generators write.
    enum class DefinitionSyntax {
        kMathematica,
        kJava,
        kMaple,
        kMupad,
        kDerive,
        kMaxima,
        kNspire,
    };
    // The symbol, the syntax's assignment sign and the definition, both
    // written with option 0: "u := (x+1)" in Maple, "u : (x+1)" in Maxima.
    std::wstring GetDefinitionText(DefinitionSyntax syntax) const;

    const SymScalar& GetVariable() const { return m_variable; }
    const SymScalar& GetDefinition() const { return m_definition; }
    void SetVariable(const SymScalar& variable) { Replace(m_variable, variable); }
    void SetDefinition(const SymScalar& definition) { Replace(m_definition, definition); }
    // definition := the morpher's result for it.
    void MorphDefinition(ExpressionMorpher& morpher);
    bool GetFlag() const { return m_flag; }

private:
    // The symbol of the intermediate variable made by a substitution.
    SymScalar SubstitutedSymbol(const SymScalar& variable, const SymScalar& value) const;
    // handle := replacement; a different node drops the simplified-form marks.
    static void Replace(SymScalar& handle, const SymScalar& replacement);

    SymScalar m_variable;
    SymScalar m_definition;
    bool m_flag = false;
};
