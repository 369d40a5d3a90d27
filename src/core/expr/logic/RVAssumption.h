#pragma once
// A recorded statement about the sign of an expression: relation 0 states
// e > 0, relation 1 states e < 0 (any other value states nothing). The
// simplification under assumptions records one for each branch it chooses;
// it is not a condition and has no numeric meaning.

#include "expr/operators/SyntaxText.h"
#include "expr/operators/UnaryRValue.h"

class RVAssumption : public SyntaxTextNode<UnaryRValue>
{
public:
    enum Sense : int {
        kPositive = 0,
        kNegative = 1,
    };

    RVAssumption() = default;
    RVAssumption(SymScalar expression, int sense) : SyntaxTextNode<UnaryRValue>(expression), m_sense(sense) {}

    // The operand, then the relation (32-bit).
    void Write(SCWriteFile& file) override;
    void Read(SCReadFile& file) override;
    int KindOf() const override;
    // "<apply><gt/>" (or lt) expression, the integer 0, "</apply>"
    std::wstring GetMathMLText(const MathMLOptions& options) const override;
    // The form of GetMathMLText, appended.
    void AppendMathMLText(std::wstring& out, const MathMLOptions& options) const override
    {
        RValue::AppendMathMLText(out, options);
    }
    // Relation first (all "> 0" before all "< 0"), then the operand.
    int CompareCanonical(const RValue& other) const override;
    // " | " left ">" right, a sum's negative terms moved to the right side.
    MUIObjectRef GetDisplay(const DisplayOptions& options) const override;
    RValue* NewFromOperands(SymScalar expression) const override;
    SCReal CombineValues(const SCReal& expression) const override;
    std::wstring GetMathMLName() const override;

    int GetSense() const { return m_sense; }
    // > becomes < and < becomes >. In place: only for assumptions that nobody
    // shares yet.
    void Flip();
    // Brings the statement to a simpler equivalent form, in place (same
    // caveat): factors of known sign are dropped from a product, a reciprocal
    // becomes its base, and a sum of two terms a + b becomes the numerator
    // plus the denominator of a/b when that is smaller.
    void Normalize();

protected:
    // e ρ 0 in every syntax (ρ ">" or "<").
    std::wstring TextIn(TextSyntax syntax, int option) const override;

private:
    // One step of Normalize; false when nothing changed.
    bool NormalizeStep();

    std::int32_t m_sense = kPositive;
};
