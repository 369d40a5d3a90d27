/*
 * Stores, prints and reduces the statement that an expression is above or below 0. The relation is
 * a number kept beside the operand, and the texts, MathML and display look their sign up from it.
 * Normalize works in place by repeating single steps; each one replaces the operand and, where the
 * replacement has the opposite sign, turns the relation round with Flip.
 */
#include "expr/logic/RVAssumption.h"

#include "expr/core/MathMLOptions.h"
#include "expr/core/SCReadFile.h"
#include "expr/core/SCWriteFile.h"
#include "expr/core/ValueDependentSteps.h"
#include "expr/nary/ProductRValue.h"
#include "expr/nary/SumRValue.h"
#include "layout/MUIObjectRef.h"
#include "layout/MUIString.h"

namespace {

const wchar_t* RelationText(int sense)
{
    switch (sense) {
    case RVAssumption::kPositive:
        return L">";
    case RVAssumption::kNegative:
        return L"<";
    default:
        return L"";
    }
}

const wchar_t* RelationName(int sense)
{
    switch (sense) {
    case RVAssumption::kPositive:
        return L"gt";
    case RVAssumption::kNegative:
        return L"lt";
    default:
        return L"";
    }
}

bool IsNegativeValue(const SCReal& v)
{
    return v < SCReal(0.0);
}

} // namespace

void RVAssumption::Write(SCWriteFile& file)
{
    // Read takes the operand and the relation in this same order, so the two methods have to
    // change together.
    UnaryRValue::Write(file);
    file.WriteInt(m_sense);
}

void RVAssumption::Read(SCReadFile& file)
{
    UnaryRValue::Read(file);
    // Any number is accepted; one other than 0 or 1 gives an empty sign in the texts and an empty
    // display.
    m_sense = file.ReadInt();
}

int RVAssumption::KindOf() const
{
    return kAssumption;
}

std::wstring RVAssumption::TextIn(TextSyntax syntax, int option) const
{
    return SyntaxText(m_operands[0], syntax, option) + RelationText(m_sense) +
           SyntaxText(SymScalar(0), syntax, option);
}

std::wstring RVAssumption::GetMathMLText(const MathMLOptions& options) const
{
    return MathMLElement(L"apply", MathMLEmptyElement(RelationName(m_sense)) +
                                       m_operands[0].GetMathMLText(options) +
                                       SymScalar(0).GetMathMLText(options));
}

int RVAssumption::CompareCanonical(const RValue& other) const
{
    // The cast below is valid only after this check.
    if (other.Kind() != kAssumption)
        return RValue::CompareCanonical(other);
    const int otherSense = static_cast<const RVAssumption&>(other).m_sense;
    // Relation 0 against 1 gives 2, and 1 against 0 gives 1. Equal relations give 0 without a look
    // at the operands here.
    if (m_sense < otherSense)
        return 2;
    if (m_sense > otherSense)
        return 1;
    return 0;
}

MUIObjectRef RVAssumption::GetDisplay(const DisplayOptions& options) const
{
    if (m_sense != kPositive && m_sense != kNegative)
        return MUIString::CreateFromText(std::wstring());
    SymScalar left = m_operands[0];
    SymScalar right(0);
    // Both handles are outputs of SplitBySign, so the sum is reached through m_operands[0] and not
    // through left. A statement a - b > 0 is shown as a > b.
    if (left.GetNode()->Kind() == kSum)
        static_cast<const SumRValue*>(m_operands[0].GetNode())->SplitBySign(left, right);
    MUIObjectRef row = MUIString::CreateFromText(L" | ");
    row.Append(left.GetNode()->GetDisplay(options));
    row.Append(MUIString::CreateFromText(RelationText(m_sense)));
    row.Append(right.GetNode()->GetDisplay(options));
    return row;
}

RValue* RVAssumption::NewFromOperands(SymScalar expression) const
{
    return new RVAssumption(expression, m_sense);
}

SCReal RVAssumption::CombineValues(const SCReal&) const
{
    return SCReal(0.0);
}

std::wstring RVAssumption::GetMathMLName() const
{
    return L"list";
}

void RVAssumption::Flip()
{
    if (m_sense == kPositive)
        m_sense = kNegative;
    else if (m_sense == kNegative)
        m_sense = kPositive;
}

void RVAssumption::Normalize()
{
    // One step can expose work for another: -2 * (1/x) > 0 first becomes 1/x < 0, then x < 0,
    // where the loop ends.
    while (NormalizeStep()) {
    }
}

bool RVAssumption::NormalizeStep()
{
    SymScalar& e = m_operands[0];
    const RValue* node = e.GetNode();
    switch (node->Kind()) {
    case kProduct: {
        SymScalar rest;
        int sign = 1;
        const SymScalar known = static_cast<const ProductRValue*>(node)->SplitKnownSign(rest, sign);
        // A known part of 1 means there is nothing to drop; returning false here ends the loop.
        if (known.IsOne())
            return false;
        if (sign < 0)
            Flip();
        e = rest;
        return true;
    }
    case kPower:
        // A reciprocal has the sign of its base, so the relation needs no flip.
        if (!node->GetSecondOperand().GetNode()->IsMinusOne())
            return false;
        e = node->GetFirstOperand();
        return true;
    case kSum: {
        const SymScalarList& terms = static_cast<const NaryRValue*>(node)->GetOperands();
        if (terms.GetCount() != 2)
            return false;
        // Size and sign of the old sum are taken now because e is overwritten below.
        const int count = e.NodeCount();
        NoteValueDependentStep();
        const bool negative = IsNegativeValue(e.GetValue());
        // If a/b is n/d, then a + b is (n + d) times b/d, so the signs differ when b/d is
        // negative. For x*y + x*z the quotient reduces to y/z and y + z remains; at x = -2, y = 1,
        // z = 3 the values are -8 and 4, and the relation flips.
        SymScalar q = *terms.GetFirst() / *terms.GetSecond();
        q.Rebuild();
        q = q.GetNode()->SimplifiedCopy();
        SymScalar numerator;
        SymScalar denominator;
        q.GetNode()->NumeratorDenominator(numerator, denominator, false);
        q = numerator + denominator;
        // Equal size is refused too, so a rewrite that gains nothing does not count as a step.
        if (q.NodeCount() >= count)
            return false;
        const bool negativeNow = IsNegativeValue(q.GetValue());
        e = q.GetNode()->Simplify();
        if (negativeNow != negative)
            Flip();
        return true;
    }
    default:
        return false;
    }
}
