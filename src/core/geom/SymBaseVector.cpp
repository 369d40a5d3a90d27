#include "geom/SymBaseVector.h"

#include "expr/core/RValue.h"
#include "expr/core/SymExpression.h"
#include "expr/nary/SumRValue.h"
#include "expr/nary/SymScalarList.h"
#include "geom/SymVector.h"
#include "geom/s_vector.h"

namespace {

// Compared with an angle's cached value by the polar negation.
constexpr double kPiValue = 3.141592653589793;
constexpr double kTwoPiValue = 6.283185307179586;

thread_local SymVectorChoiceObserver* t_vectorChoiceObserver = nullptr;
thread_local std::uint64_t t_choiceDigest = 0;

bool IsConstantTerm(const SymScalar& term)
{
    const RValue* node = term.GetNode();
    return node != nullptr && node->IsConstant();
}

SymScalar FirstTerm(const SymScalarList& list)
{
    SymScalarListIterator it(list);
    return *it.FirstScalar();
}

// The angle turned by `turn`. A line at an angle to a line at an angle to
// ... takes its direction from the one before: summed as they come, the
// directions along a chain of n lines would hold every turn so far, n terms
// each, copied whole at each step (and every coordinate built on them as
// many times). The constant terms (the turns, multiples of pi) are gathered
// into one simplified number instead, so each direction stays its free part
// plus one constant, whatever the length of the chain.
SymScalar TurnedAngle(const SymScalar& angle, const SymScalar& turn)
{
    if (!IsConstantTerm(turn) || angle.GetNode() == nullptr)
        return angle + turn;
    SymScalarList free;
    SymScalarList constants;
    SplitAngleTerms(angle, free, constants);
    if (constants.GetCount() == 0)
        return angle + turn;
    SymScalar constant = turn;
    SymScalarListIterator it(constants);
    for (const SymScalar* term = it.FirstScalar(); term != nullptr; term = it.NextScalar())
        constant = constant + *term;
    // The value the turned angle has, whatever form its parts take.
    const SCReal value = angle.GetValue() + turn.GetValue();
    const SymExpression simplified = constant.Simplified();
    if (simplified.IsScalar()) {
        constant = simplified.ToScalar();
        constant.Reevaluate();
    }
    if (free.GetCount() == 0)
        return constant;
    // The free part takes its number from the whole angle's, never from the
    // handle of a term inside the angle's sum: that sum may be shared with a
    // measurement's formula, whose walk left in it the zero a marked
    // parameter reads as.
    const SymScalar freePart = free.GetCount() == 1
                                   ? SymScalar(FirstTerm(free).GetNode(), value - constant.GetValue())
                                   : SymScalar(new SumRValue(free), value - constant.GetValue());
    return freePart + constant;
}

} // namespace

void SplitAngleTerms(const SymScalar& angle, SymScalarList& free, SymScalarList& constants)
{
    const auto take = [&](const SymScalar& term) { (IsConstantTerm(term) ? constants : free).Append(term); };
    if (angle.GetNode() != nullptr && angle.GetNode()->Kind() == RValue::kSum) {
        SymScalarListIterator it(static_cast<const NaryRValue*>(angle.GetNode())->GetOperands());
        for (const SymScalar* term = it.FirstScalar(); term != nullptr; term = it.NextScalar())
            take(*term);
    } else {
        take(angle);
    }
}

int SymVectorChoiceOutcome(SymVectorChoice kind, const SCReal& angle)
{
    switch (kind) {
    case kNegatePolarChoice:
        return angle > SCReal(kPiValue) ? 1 : 0;
    case kDirectionAngleChoice:
        return angle < SCReal(0.0) ? 1 : 0;
    case kAngleBetweenChoice: {
        // Below 0 it turns on by 2 pi; then above 2 pi it turns back.
        const bool below = angle < SCReal(0.0);
        const SCReal turned = below ? angle + SCReal(kTwoPiValue) : angle;
        return (below ? 1 : 0) + (turned > SCReal(kTwoPiValue) ? 2 : 0);
    }
    case kUncheckedVectorChoice:
        break;
    }
    return 0;
}

SymVectorChoiceObserver* SetVectorChoiceObserver(SymVectorChoiceObserver* observer)
{
    SymVectorChoiceObserver* before = t_vectorChoiceObserver;
    t_vectorChoiceObserver = observer;
    return before;
}

int ChooseForVector(SymVectorChoice kind, const SymScalar& angle)
{
    const int outcome = SymVectorChoiceOutcome(kind, angle.GetValue());
    MixChoiceDigest(kind, outcome);
    if (t_vectorChoiceObserver != nullptr)
        t_vectorChoiceObserver->OnVectorChoice(kind, angle, outcome);
    return outcome;
}

std::uint64_t ChoiceDigest()
{
    return t_choiceDigest;
}

void SetChoiceDigest(std::uint64_t digest)
{
    t_choiceDigest = digest;
}

void MixChoiceDigest(int kind, int outcome)
{
    // FNV-1a over the pair: order and every outcome count.
    constexpr std::uint64_t kPrime = 1099511628211ULL;
    std::uint64_t h = t_choiceDigest == 0 ? 14695981039346656037ULL : t_choiceDigest;
    h = (h ^ static_cast<std::uint32_t>(kind)) * kPrime;
    h = (h ^ static_cast<std::uint32_t>(outcome)) * kPrime;
    t_choiceDigest = h;
}

// --- Operations on both stored components -----------------------------------

void SymBaseVector::UseVariableInstance(const SymScalar& instance)
{
    m_first.UseVariableInstance(instance);
    m_second.UseVariableInstance(instance);
}

void SymBaseVector::Rebuild()
{
    m_first.Rebuild();
    m_second.Rebuild();
}

int SymBaseVector::GetComponents(SymScalar& first, SymScalar& second) const
{
    first = m_first;
    second = m_second;
    return Kind();
}

void SymBaseVector::Simplify()
{
    m_first = m_first.GetNode()->SimplifiedCopy();
    m_second = m_second.GetNode()->SimplifiedCopy();
}

void SymBaseVector::GetVariables(SymScalarList& variables) const
{
    m_first.GetVariables(variables);
    m_second.GetVariables(variables);
}

void SymBaseVector::Substitute(const SymScalar& variable, const SymScalar& value, int option)
{
    m_first = m_first.GetNode()->Substitute(variable, value, option);
    m_second = m_second.GetNode()->Substitute(variable, value, option);
}

void SymBaseVector::Read(SCReadFile& file)
{
    m_first.Read(file);
    m_second.Read(file);
}

void SymBaseVector::Write(SCWriteFile& file) const
{
    m_first.Write(file);
    m_second.Write(file);
}

void SymBaseVector::ZeroIndexes() const
{
    m_first.PrepareWrite();
    m_second.PrepareWrite();
}

// --- Cartesian --------------------------------------------------------------

SymScalar SymCartesianVector::Length() const
{
    return Sqrt(m_first * m_first + m_second * m_second);
}

SymScalar SymCartesianVector::LengthSquared() const
{
    return m_first * m_first + m_second * m_second;
}

SymScalar SymCartesianVector::Angle() const
{
    return ATan2(m_second, m_first);
}

void SymCartesianVector::Normalize()
{
    const SymScalar length = Length();
    m_first = m_first / length;
    m_second = m_second / length;
}

SymVector SymCartesianVector::Perpendicular() const
{
    return SymVector(-m_second, m_first);
}

SymVector SymCartesianVector::Negated() const
{
    return SymVector(-m_first, -m_second);
}

void SymCartesianVector::RotateBy(const SymScalar& angle)
{
    const SymScalar c = Cos(angle);
    const SymScalar s = Sin(angle);
    const SymScalar x = m_first;
    const SymScalar y = m_second;
    m_first = x * c - y * s;
    m_second = x * s + y * c;
}

void SymCartesianVector::SetValue(const SCReal& vx, const SCReal& vy)
{
    m_first.SetValue(vx);
    m_second.SetValue(vy);
}

// --- Polar ------------------------------------------------------------------

SymScalar SymPolarVector::X() const
{
    return m_first * Cos(m_second);
}

SymScalar SymPolarVector::Y() const
{
    return m_first * Sin(m_second);
}

SymScalar SymPolarVector::LengthSquared() const
{
    return Pow(m_first, SymScalar(2));
}

SymVector SymPolarVector::Perpendicular() const
{
    return SymVector(new SymPolarVector(m_first, TurnedAngle(m_second, Pi() / SymScalar(2))));
}

SymVector SymPolarVector::Negated() const
{
    if (ChooseForVector(kNegatePolarChoice, m_second) != 0)
        return SymVector(new SymPolarVector(m_first, TurnedAngle(m_second, -Pi())));
    return SymVector(new SymPolarVector(m_first, TurnedAngle(m_second, Pi())));
}

void SymPolarVector::RotateBy(const SymScalar& angle)
{
    m_second = TurnedAngle(m_second, angle);
}

void SymPolarVector::SetValue(const SCReal& vx, const SCReal& vy)
{
    const s_vector v(vx, vy);
    m_first.SetValue(v.Length());
    m_second.SetValue(s_vector::Angle(v));
}
