/*
 * Carries an expression and its list of statements through storage, output and transformation as
 * one node. The expression is the single operand of the base class, while the statements sit in a
 * separate list that the base class does not handle, so each operation that concerns them calls
 * the base or the expression first and then walks the list itself. Methods that transform the node
 * return a new wrapper; Read and VisitOperands work on this one.
 */
#include "expr/logic/RVExpressionWithAssumptions.h"

#include "algebra/SymScalarFunctional.h"
#include "expr/base/AlgebraCancel.h"
#include "expr/core/MathMLOptions.h"
#include "expr/core/SCReadFile.h"
#include "expr/core/SCWriteFile.h"
#include "expr/operators/SyntaxText.h"
#include "layout/MUIArray.h"
#include "layout/MUIObjectRef.h"

void RVExpressionWithAssumptions::Write(SCWriteFile& file)
{
    UnaryRValue::Write(file);
    // The count goes ahead of the statements because Read needs it to know how many to take.
    file.WriteInt(m_assumptions.GetCount());
    SymScalarListIterator it(m_assumptions);
    for (SymScalar* s = it.FirstScalar(); s != nullptr; s = it.NextScalar())
        s->Write(file);
}

void RVExpressionWithAssumptions::Read(SCReadFile& file)
{
    UnaryRValue::Read(file);
    const int32_t count = file.ReadInt();
    // A negative count cannot come from Write, so it marks the input as failed and leaves the list
    // as it was.
    if (count < 0) {
        file.Fail();
        return;
    }
    // A corrupt count ends at the first statement the input cannot supply.
    for (int32_t i = 0; i < count && !file.Failed(); ++i) {
        SymScalar statement;
        statement.Read(file);
        // The failure check is repeated after reading, so a half-read statement does not enter the
        // list. Statements are appended, which means the node should start with an empty list.
        if (!file.Failed())
            m_assumptions.Append(statement);
    }
}

int RVExpressionWithAssumptions::KindOf() const
{
    return kExpressionWithAssumptions;
}

std::wstring RVExpressionWithAssumptions::ListText(TextSyntax syntax, int option, const wchar_t* open,
                                                   const wchar_t* close) const
{
    // For an expression x with the one statement a > 0, Mathematica gets {x,a>0} and Maple
    // [x,a>0]. With no statements the brackets remain around x alone.
    std::wstring text = open + SyntaxText(m_operands[0], syntax, option);
    SymScalarListIterator it(m_assumptions);
    for (SymScalar* s = it.FirstScalar(); s != nullptr; s = it.NextScalar())
        text += L"," + SyntaxText(*s, syntax, option);
    return text + close;
}

std::wstring RVExpressionWithAssumptions::GetText(int digits) const
{
    // The statements are left out; the parentheses keep the expression together inside a larger
    // text.
    return L"(" + m_operands[0].GetText(digits) + L")";
}

std::wstring RVExpressionWithAssumptions::GetMathematicaText(int option) const
{
    return ListText(TextSyntax::kMathematica, option, L"{", L"}");
}

std::wstring RVExpressionWithAssumptions::GetJavaText() const
{
    // Neither statements nor parentheses are added here, unlike in GetText.
    return m_operands[0].GetNode()->GetJavaText();
}

std::wstring RVExpressionWithAssumptions::GetMapleText(int option) const
{
    return ListText(TextSyntax::kMaple, option, L"[", L"]");
}

std::wstring RVExpressionWithAssumptions::GetMupadText(int option) const
{
    return ListText(TextSyntax::kMupad, option, L"[", L"]");
}

std::wstring RVExpressionWithAssumptions::GetDeriveText(int option) const
{
    return ListText(TextSyntax::kDerive, option, L"[", L"]");
}

std::wstring RVExpressionWithAssumptions::GetMaximaText(int option) const
{
    return ListText(TextSyntax::kMaxima, option, L"[", L"]");
}

std::wstring RVExpressionWithAssumptions::GetNspireText(int option) const
{
    return ListText(TextSyntax::kNspire, option, L"[", L"]");
}

std::wstring RVExpressionWithAssumptions::GetMathMLText(const MathMLOptions& options) const
{
    std::wstring content = m_operands[0].GetMathMLText(options);
    SymScalarListIterator it(m_assumptions);
    for (SymScalar* s = it.FirstScalar(); s != nullptr; s = it.NextScalar())
        content += s->GetMathMLText(options);
    return MathMLElement(L"list", content);
}

SymScalar RVExpressionWithAssumptions::Derivative(const SymScalar& variable) const
{
    // Only the expression is differentiated; going through NewFromOperands is what brings the
    // statements along.
    return SymScalar(NewFromOperands(m_operands[0].GetNode()->Derivative(variable)));
}

SymScalar RVExpressionWithAssumptions::Copy() const
{
    SymScalarList statements;
    SymScalarListIterator it(m_assumptions);
    // Statements are simplified one by one into a new list, so m_assumptions keeps its own
    // handles.
    for (SymScalar* s = it.FirstScalar(); s != nullptr; s = it.NextScalar())
        statements.Append(s->GetNode()->SimplifiedCopy());
    return SymScalar(new RVExpressionWithAssumptions(m_operands[0].GetNode()->SimplifiedCopy(), statements));
}

void RVExpressionWithAssumptions::VisitOperands(SymScalarFunctional& functional)
{
    // The base class visits the expression only; without the loop below a functional would miss
    // the statements.
    UnaryRValue::VisitOperands(functional);
    SymScalarListIterator it(m_assumptions);
    for (SymScalar* s = it.FirstScalar(); s != nullptr; s = it.NextScalar()) {
        AlgebraCancel::CheckCancel();
        // The functional receives the stored handle itself, not a copy, so it can act on the
        // statement in place.
        functional.Apply(*s);
    }
}

RValue* RVExpressionWithAssumptions::Rebuild()
{
    // RebuildAll runs on a separate list object, which then goes into the new wrapper; the
    // expression handle is passed on as it is.
    SymScalarList statements(m_assumptions);
    statements.RebuildAll();
    return new RVExpressionWithAssumptions(m_operands[0], statements);
}

RValue* RVExpressionWithAssumptions::NewNode()
{
    SymScalarList statements;
    SymScalarListIterator it(m_assumptions);
    // Each new handle pairs a new node with the value of the old handle, so the value is carried
    // over and not computed here.
    for (SymScalar* s = it.FirstScalar(); s != nullptr; s = it.NextScalar())
        statements.Append(SymScalar(s->GetNode()->NewNode(), s->GetValue()));
    return new RVExpressionWithAssumptions(m_operands[0], statements);
}

SymScalar RVExpressionWithAssumptions::RationalSimplify() const
{
    SymScalarList statements(m_assumptions);
    // Statements are only rebuilt; the rational simplification itself applies to the expression
    // alone.
    statements.RebuildAll();
    return SymScalar(
        new RVExpressionWithAssumptions(m_operands[0].GetNode()->RationalSimplify(), statements));
}

MUIObjectRef RVExpressionWithAssumptions::GetDisplay(const DisplayOptions& options) const
{
    const int count = m_assumptions.GetCount();
    // Without statements the expression is shown directly, with no table around it.
    if (count == 0)
        return m_operands[0].GetNode()->GetDisplay(options);
    // Row 0 holds the expression and the statements start at row 1, so two statements need three
    // rows.
    auto* table = new MUIArray(count + 1, 1);
    const MUIObjectRef tableRef(table);
    table->SetCell(0, 0, m_operands[0].GetNode()->GetDisplay(options));
    int row = 1;
    SymScalarListIterator it(m_assumptions);
    for (SymScalar* s = it.FirstScalar(); s != nullptr; s = it.NextScalar(), ++row)
        table->SetCell(row, 0, s->GetNode()->GetDisplay(options));
    return tableRef;
}

RValue* RVExpressionWithAssumptions::NewFromOperands(SymScalar expression) const
{
    return new RVExpressionWithAssumptions(expression, m_assumptions);
}

SCReal RVExpressionWithAssumptions::CombineValues(const SCReal& expression) const
{
    // The number is passed through unchanged: statements have no influence on the value, even when
    // one does not hold at the current values.
    return expression;
}

std::wstring RVExpressionWithAssumptions::GetMathMLName() const
{
    return L"list";
}

void RVExpressionWithAssumptions::AppendText(std::wstring& out, int digits) const
{
    // Built on GetText so that the appended form has the same parentheses and also omits the
    // statements.
    out += GetText(digits);
}
