#pragma once
// An inequality, left side ρ right side, with ρ one of four relations given by
// its code. A condition: it decides itself as true, false or undecided where
// its sides allow, and is numerically 1 when the relation holds for the
// operands' values, else 0.

#include "expr/operators/BinaryRValue.h"
#include "expr/operators/SyntaxText.h"

class InequalityRValue : public SyntaxTextNode<BinaryRValue>
{
public:
    enum Relation : int {
        kLess = 0,
        kLessOrEqual = 1,
        kGreaterOrEqual = 2,
        kGreater = 3,
    };

    InequalityRValue() = default;
    InequalityRValue(SymScalar lhs, SymScalar rhs, int relation)
        : SyntaxTextNode<BinaryRValue>(lhs, rhs), m_relation(relation)
    {
    }

    // The two sides, then the relation code (32-bit).
    void Write(SCWriteFile& file) override;
    void Read(SCReadFile& file) override;
    int KindOf() const override;
    SymScalar Derivative(const SymScalar& variable) const override;
    // 0 undecided, 1 false, 2 true; see the class text in the source.
    int TruthValue() const override;
    bool IsCondition() const override;
    // Cross-multiplied when the sign of the denominators is known (the
    // relation turns round for a negative one); otherwise the sides are only
    // rationally simplified.
    SymScalar RationalSimplify() const override;
    MUIObjectRef GetDisplay(const DisplayOptions& options) const override;
    RValue* NewFromOperands(SymScalar lhs, SymScalar rhs) const override;
    SCReal CombineValues(const SCReal& lhs, const SCReal& rhs) const override;
    // "lt", "leq", "geq", "gt"; empty for a code outside 0 to 3.
    std::wstring OperatorName() const override;

    int GetRelation() const { return m_relation; }
    // "<" 0, "<=" and U+2264 1, ">=" and U+2265 2, ">" 3; any other text 0.
    static int RelationFromText(const std::wstring& text);
    // The relation as shown: the non-strict ones as U+2264 and U+2265; empty
    // for a code outside 0 to 3.
    static std::wstring RelationText(int relation);
    // The relation as the algebra systems and Java/C read it: "<=" and ">="
    // for the non-strict ones.
    static std::wstring AsciiRelationText(int relation);
    // The code of the relation with its sides exchanged (< becomes >).
    static int ReversedRelation(int relation);

protected:
    // L ρ R, the linear syntax with the mathematical symbols, the others with
    // their two-character forms.
    std::wstring TextIn(TextSyntax syntax, int option) const override;

private:
    std::int32_t m_relation = kLess;
};
