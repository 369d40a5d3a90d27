/*
 * Turns two side flags and a pair of lines into signs, base angles, directions and end points for
 * one of the four angles. Init folds the current order of the lines into the flags, and
 * GetLineSides unfolds it using the order at the time of its own call, so both must use the same
 * LinesCounterclockwise test. The direction and end point methods read a set flag as keep and a
 * clear one as reverse.
 */
#include "geom/vqAngleQuadrant.h"

namespace {

constexpr double kAngleTolerance = 1e-8;

vqAngleSideEnd Oriented(const vqAngleSideEnd& side, bool keep)
{
    vqAngleSideEnd out = side;
    // Missing points are cleared before the swap, so that the zero point moves together with its
    // false presence flag.
    if (!out.hasFirstEnd)
        out.firstEnd = s_point(0.0, 0.0);
    if (!out.hasSecondEnd)
        out.secondEnd = s_point(0.0, 0.0);
    if (!keep) {
        std::swap(out.firstEnd, out.secondEnd);
        std::swap(out.hasFirstEnd, out.hasSecondEnd);
        out.direction = -out.direction;
    }
    return out;
}

} // namespace

bool LinesCounterclockwise(const s_line& first, const s_line& second)
{
    const int c = CompareAngles(s_line::Angle(first), s_line::Angle(second), kAngleTolerance);
    return c == 0 || c == 1;
}

s_vector LineDirection(const s_line& line)
{
    // A line with coefficients (1, 0) has unit normal (0, 1) here and therefore runs along (0,
    // -1).
    return -s_vector::UnitNormal(line.GetVector());
}

void vqAngleQuadrant::Init(const s_line& first, const s_line& second, int firstSide, int secondSide)
{
    const bool t = LinesCounterclockwise(first, second);
    // The flags cross over: the first side goes into m_second with its sense reversed, and the
    // second side into m_first. Sides (1, 1) on counter-clockwise lines clear m_second and set
    // m_first, from which GetLineSides reads back (1, 1). Both tests are strict, so a side of 0
    // leaves its flag clear.
    m_second = (t ? firstSide : -firstSide) < 0;
    m_first = (t ? secondSide : -secondSide) > 0;
}

void vqAngleQuadrant::GetLineSides(const s_line& first, const s_line& second, int& firstFactor,
                                   int& secondFactor) const
{
    firstFactor = m_second ? -1 : 1;
    secondFactor = m_first ? 1 : -1;
    if (!LinesCounterclockwise(first, second)) {
        firstFactor = -firstFactor;
        secondFactor = -secondFactor;
    }
}

void vqAngleQuadrant::GetSides(int& first, int& second) const
{
    first = m_first ? 1 : -1;
    second = m_second ? 1 : -1;
}

SCReal vqAngleQuadrant::GetBaseAngle(const s_line& first, const s_line& second) const
{
    if (m_first && m_second)
        return SCReal(0.0);
    if (!m_first && !m_second)
        return SCReal(SCReal::kPi);
    // Exactly one flag is set at this point, so m_first alone settles the sign, and lines in the
    // other order flip it.
    const bool positive = LinesCounterclockwise(first, second) ? m_first : !m_first;
    return SCReal(positive ? SCReal::kHalfPi : -SCReal::kHalfPi);
}

void vqAngleQuadrant::GetSideDirections(const s_line& first, const s_line& second, s_vector& firstDirection,
                                        s_vector& secondDirection) const
{
    firstDirection = LineDirection(first);
    if (!m_first)
        firstDirection = -firstDirection;
    secondDirection = LineDirection(second);
    if (!m_second)
        secondDirection = -secondDirection;
}

void vqAngleQuadrant::GetOrderedSideDirections(const s_line& first, const s_line& second,
                                               s_vector& firstDirection, s_vector& secondDirection) const
{
    GetSideDirections(first, second, firstDirection, secondDirection);
    // Reversing one direction changes the sense of the turn between the two, and reversing both
    // restores it, so each clear flag toggles the decision once.
    bool swap = LinesCounterclockwise(first, second);
    if (!m_first)
        swap = !swap;
    if (!m_second)
        swap = !swap;
    if (swap)
        std::swap(firstDirection, secondDirection);
}

bool vqAngleQuadrant::GetSideEnds(const vqAngleSideEnd* first, const vqAngleSideEnd* second,
                                  vqAngleSideEnds& out) const
{
    if (first == nullptr || second == nullptr)
        return false;
    out.first = Oriented(*first, m_first);
    out.second = Oriented(*second, m_second);
    return true;
}
