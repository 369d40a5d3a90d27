#pragma once
// A named sub-expression: prints as its name and evaluates through its
// definition, so that a large result can share one definition among many
// uses. Its two handles are the symbol that stands for it in output and the
// defining expression.

#include "expr/core/RValue.h"
#include "expr/core/SymScalar.h"

class SCName;

class RVIntermediateVariable : public RValue
{
public:
    RVIntermediateVariable();
    RVIntermediateVariable(const SymScalar& variable, const SymScalar& definition, bool flag);
    // The symbol is a new variable with the name and the definition's value.
    RVIntermediateVariable(const SCName& name, const SymScalar& definition);

    int Kind() const override;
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
    // "<ci>" the symbol's own form "</ci>"; the definition is written apart.
    std::wstring GetMathMLText(const MathMLOptions& options) const override;
    SCReal NumericValueAt(const SymScalar& variable, SCReal value) const override;
    bool IsEvenRoot() const override;
    void VisitOperands(SymScalarFunctional& functional) override;
    int CompareCanonical(const RValue& other) const override;
    bool IsVariableOrIntermediate() const override;

    const SymScalar& GetVariable() const { return m_variable; }
    const SymScalar& GetDefinition() const { return m_definition; }
    void SetVariable(const SymScalar& variable) { m_variable = variable; }
    void SetDefinition(const SymScalar& definition) { m_definition = definition; }
    bool GetFlag() const { return m_flag; }

private:
    SymScalar m_variable;
    SymScalar m_definition;
    bool m_flag = false;
};
