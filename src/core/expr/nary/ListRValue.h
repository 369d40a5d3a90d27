#pragma once
// The list of expressions of the algebra: the value of a list literal and of
// results that come as a group. A list is never sorted, and simplifying it
// gives the list itself.

#include "expr/nary/NaryRValue.h"

class ListRValue : public NaryRValue
{
public:
    ListRValue() = default;
    ListRValue(const SymScalar& a, const SymScalar& b) : NaryRValue(a, b) {}
    explicit ListRValue(const SymScalarList& elements) : NaryRValue(elements) {}

    // Used while a list literal is being built.
    void Append(const SymScalar& element) { m_operands.Append(element); }

    int KindOf() const override;
    std::wstring GetText(int digits) const override;
    void AppendText(std::wstring& out, int digits) const override;
    void AppendSyntaxText(std::wstring& out, ::TextSyntax syntax, int option) const override;
    std::wstring GetMathematicaText(int option) const override;
    std::wstring GetJavaText() const override;
    std::wstring GetMapleText(int option) const override;
    std::wstring GetMupadText(int option) const override;
    std::wstring GetDeriveText(int option) const override;
    std::wstring GetMaximaText(int option) const override;
    std::wstring GetNspireText(int option) const override;

    RValue* NewFromList(const SymScalarList& operands) const override;
    std::wstring OperatorName() const override;
    SymScalar NeutralElement() const override;
};
