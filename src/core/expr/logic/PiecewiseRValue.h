#pragma once
// A function defined by cases. Each operand is a piece, a two-element list
// (value, condition), or an otherwise value: any other element, a list of
// another length standing for its first element. The numeric value follows
// the first piece whose condition's value is above 0 at the current values,
// or the first otherwise value reached; simplification picks the first piece
// whose condition is decided true.

#include "expr/nary/NaryRValue.h"

class PiecewiseRValue : public NaryRValue
{
public:
    PiecewiseRValue() = default;
    explicit PiecewiseRValue(const SymScalarList& pieces) : NaryRValue(pieces) {}

    int KindOf() const override;
    // The cached values of the handles; indeterminate when nothing applies.
    SCReal NumericValue() const override;
    // The same choice with every node read brought up to date first; the
    // conditions after the chosen element are not evaluated.
    void Reevaluate() override;
    // "piecewise(" elements joined by "," ")"; the other syntaxes fall back to
    // this text.
    std::wstring GetText(int digits) const override;
    // Pieces keep their conditions; values are differentiated.
    SymScalar Derivative(const SymScalar& variable) const override;
    SCReal NumericValueAt(const SymScalar& variable, SCReal value) const override;
    SymScalar Simplify() const override;
    // A table of value and condition per row ("otherwise" for an otherwise
    // value) inside a left brace.
    MUIObjectRef GetDisplay(const DisplayOptions& options) const override;
    RValue* NewFromList(const SymScalarList& operands) const override;
    std::wstring OperatorName() const override;
    SymScalar NeutralElement() const override;

    // The element that applies at the current values and the condition that
    // justifies it: a piece's own condition, or for an otherwise value the
    // negation of the disjunction of the conditions passed over (the integer
    // 0 negated when none was). False, outputs untouched, when nothing
    // applies.
    bool GetActivePiece(SymScalar& value, SymScalar& condition) const;
};
