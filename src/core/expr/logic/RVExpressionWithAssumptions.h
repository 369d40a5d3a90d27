#pragma once
// A result together with the statements under which it holds (assumptions,
// conditions of chosen pieces). Its value is the expression's; the linear and
// Java/C texts show the expression alone, the algebra systems a list of the
// expression and its statements. Transformations act on the expression and
// rebuild the wrapper with NewFromOperands, which keeps the statements.

#include "expr/nary/SymScalarList.h"
#include "expr/operators/SyntaxText.h"
#include "expr/operators/UnaryRValue.h"

class RVExpressionWithAssumptions : public UnaryRValue
{
public:
    RVExpressionWithAssumptions() = default;
    RVExpressionWithAssumptions(SymScalar expression, const SymScalarList& assumptions)
        : UnaryRValue(expression), m_assumptions(assumptions)
    {
    }

    // The operand, then the statements as a counted list.
    void Write(SCWriteFile& file) override;
    void Read(SCReadFile& file) override;
    int KindOf() const override;
    // "(" X ")"
    std::wstring GetText(int digits) const override;
    void AppendText(std::wstring& out, int digits) const override;
    // The texts of the Get...Text operations, appended.
    void AppendSyntaxText(std::wstring& out, TextSyntax syntax, int option) const override
    {
        RValue::AppendSyntaxText(out, syntax, option);
    }
    // "{" X "," A1 "," ... "}"
    std::wstring GetMathematicaText(int option) const override;
    // X alone.
    std::wstring GetJavaText() const override;
    // "[" X "," A1 "," ... "]" in the five other algebra syntaxes.
    std::wstring GetMapleText(int option) const override;
    std::wstring GetMupadText(int option) const override;
    std::wstring GetDeriveText(int option) const override;
    std::wstring GetMaximaText(int option) const override;
    std::wstring GetNspireText(int option) const override;
    // "<list>" expression, each statement, "</list>"
    std::wstring GetMathMLText(const MathMLOptions& options) const override;
    // The form of GetMathMLText, appended.
    void AppendMathMLText(std::wstring& out, const MathMLOptions& options) const override
    {
        RValue::AppendMathMLText(out, options);
    }
    // The wrapped expression differentiated, the statements kept.
    SymScalar Derivative(const SymScalar& variable) const override;
    // The expression and each statement simplified.
    SymScalar Copy() const override;
    // The expression, then each statement in order.
    void VisitOperands(SymScalarFunctional& functional) override;
    // The same expression handle with rebuilt statements.
    RValue* Rebuild() override;
    // The same expression handle with statements on new nodes.
    RValue* NewNode() override;
    SymScalar RationalSimplify() const override;
    // The expression, with the statements in rows below it.
    MUIObjectRef GetDisplay(const DisplayOptions& options) const override;
    RValue* NewFromOperands(SymScalar expression) const override;
    SCReal CombineValues(const SCReal& expression) const override;
    std::wstring GetMathMLName() const override;

    const SymScalarList& GetAssumptions() const { return m_assumptions; }

private:
    // open X "," A1 "," ... close, each in the syntax.
    std::wstring ListText(TextSyntax syntax, int option, const wchar_t* open, const wchar_t* close) const;

    SymScalarList m_assumptions;
};
