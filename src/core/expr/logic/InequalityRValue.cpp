#include "expr/logic/InequalityRValue.h"

#include "expr/core/SCReadFile.h"
#include "expr/core/SCWriteFile.h"
#include "expr/logic/RelationSupport.h"
#include "expr/nary/SymScalarComparison.h"
#include "layout/MUIObjectRef.h"

namespace {

// Constant sides closer than this are too close to decide.
constexpr double kUndecidedTolerance = 1e-8;

constexpr int kUndecided = 0;
constexpr int kFalse = 1;
constexpr int kTrue = 2;

int TruthOf(bool holds)
{
    return holds ? kTrue : kFalse;
}

} // namespace

void InequalityRValue::Write(SCWriteFile& file)
{
    BinaryRValue::Write(file);
    file.WriteInt(m_relation);
}

void InequalityRValue::Read(SCReadFile& file)
{
    BinaryRValue::Read(file);
    m_relation = file.ReadInt();
}

int InequalityRValue::KindOf() const
{
    return kInequality;
}

std::wstring InequalityRValue::TextIn(TextSyntax syntax, int option) const
{
    const std::wstring relation =
        syntax == TextSyntax::kLinear ? RelationText(m_relation) : AsciiRelationText(m_relation);
    return SyntaxText(m_operands[0], syntax, option) + relation + SyntaxText(m_operands[1], syntax, option);
}

SymScalar InequalityRValue::Derivative(const SymScalar& variable) const
{
    return SymScalar(NewFromOperands(m_operands[0].GetNode()->Derivative(variable),
                                     m_operands[1].GetNode()->Derivative(variable)));
}

// In order: the sign class of the difference of the sides; for the non-strict
// relations, canonically equal sides; for constant sides, their cached values
// unless they are closer than the tolerance. A non-negative difference (which
// may be zero) decides only < (false) and >= (true); <= and > go on.
int InequalityRValue::TruthValue() const
{
    if (m_relation < kLess || m_relation > kGreater)
        return kUndecided;
    const SymScalar difference = m_operands[0] - m_operands[1];
    switch (difference.GetNode()->GetSignClass()) {
    case kSignNonNegative:
    case kSignAngleValue:
        if (m_relation == kLess)
            return kFalse;
        if (m_relation == kGreaterOrEqual)
            return kTrue;
        break;
    case kSignNegative:
        return TruthOf(m_relation == kLess || m_relation == kLessOrEqual);
    default:
        break;
    }
    if ((m_relation == kLessOrEqual || m_relation == kGreaterOrEqual) &&
        m_operands[0].Compare(m_operands[1], CanonicalComparison()) == 0)
        return kTrue;
    if (m_operands[0].GetNode()->IsConstant() && m_operands[1].GetNode()->IsConstant()) {
        const SCReal s = m_operands[0].GetValue() - m_operands[1].GetValue();
        if (Fabs(s) < SCReal(kUndecidedTolerance))
            return kUndecided;
        if (m_relation == kLess || m_relation == kLessOrEqual)
            return TruthOf(s < SCReal(0.0));
        return TruthOf(s > SCReal(0.0));
    }
    return kUndecided;
}

bool InequalityRValue::IsCondition() const
{
    return true;
}

SymScalar InequalityRValue::RationalSimplify() const
{
    SymScalar left;
    SymScalar right;
    SymScalar denominators;
    relation_support::CrossMultiply(m_operands[0], m_operands[1], left, right, denominators);
    int relation = m_relation;
    switch (denominators.GetNode()->GetSignClass()) {
    case kSignNonNegative:
    case kSignAngleValue:
        break;
    case kSignNegative:
        relation = ReversedRelation(m_relation);
        break;
    default:
        if (!denominators.IsOne()) {
            // The sign of the denominators is unknown: keep the fractions.
            left = m_operands[0].GetNode()->RationalSimplify();
            right = m_operands[1].GetNode()->RationalSimplify();
        }
        break;
    }
    const SymScalar inequality(new InequalityRValue(left, right, relation));
    return inequality.GetNode()->Simplify();
}

MUIObjectRef InequalityRValue::GetDisplay(const DisplayOptions& options) const
{
    return relation_support::RowDisplay(m_operands[0], RelationText(m_relation), m_operands[1], options);
}

RValue* InequalityRValue::NewFromOperands(SymScalar lhs, SymScalar rhs) const
{
    return new InequalityRValue(lhs, rhs, m_relation);
}

SCReal InequalityRValue::CombineValues(const SCReal& a, const SCReal& b) const
{
    bool holds = false;
    switch (m_relation) {
    case kLess:
        holds = a < b;
        break;
    case kLessOrEqual:
        holds = a <= b;
        break;
    case kGreaterOrEqual:
        holds = a >= b;
        break;
    case kGreater:
        holds = a > b;
        break;
    default:
        break;
    }
    return SCReal(holds ? 1.0 : 0.0);
}

std::wstring InequalityRValue::OperatorName() const
{
    switch (m_relation) {
    case kLess:
        return L"lt";
    case kLessOrEqual:
        return L"leq";
    case kGreaterOrEqual:
        return L"geq";
    case kGreater:
        return L"gt";
    default:
        return std::wstring();
    }
}

int InequalityRValue::RelationFromText(const std::wstring& text)
{
    if (text == L">")
        return kGreater;
    if (text == L"<=" || text == L"\u2264")
        return kLessOrEqual;
    if (text == L">=" || text == L"\u2265")
        return kGreaterOrEqual;
    return kLess;
}

std::wstring InequalityRValue::RelationText(int relation)
{
    switch (relation) {
    case kLessOrEqual:
        return L"\u2264";
    case kGreaterOrEqual:
        return L"\u2265";
    default:
        return AsciiRelationText(relation);
    }
}

std::wstring InequalityRValue::AsciiRelationText(int relation)
{
    switch (relation) {
    case kLess:
        return L"<";
    case kLessOrEqual:
        return L"<=";
    case kGreaterOrEqual:
        return L">=";
    case kGreater:
        return L">";
    default:
        return std::wstring();
    }
}

int InequalityRValue::ReversedRelation(int relation)
{
    switch (relation) {
    case kLess:
        return kGreater;
    case kLessOrEqual:
        return kGreaterOrEqual;
    case kGreaterOrEqual:
        return kLessOrEqual;
    case kGreater:
        return kLess;
    default:
        return relation;
    }
}
