#pragma once
// Which of the four angles between two lines an angle item means: one flag for
// the side taken on each line. The flags are kept relative to the lines'
// orientation, so a figure dragged until its lines turn over keeps its angle.
// Used by the angle items, the document's angle operations, the angle drawing
// and the generated test programs.

#include "expr/numbers/SCReal.h"
#include "geom/s_line.h"
#include "geom/s_point.h"
#include "geom/s_vector.h"

// What an angle item's line object supplies of one side: its direction and its
// two end points, each with whether it exists.
struct vqAngleSideEnd
{
    s_vector direction;
    s_point firstEnd;
    bool hasFirstEnd = false;
    s_point secondEnd;
    bool hasSecondEnd = false;
};

// The two sides, each oriented by its flag.
struct vqAngleSideEnds
{
    vqAngleSideEnd first;
    vqAngleSideEnd second;
};

class vqAngleQuadrant
{
public:
    vqAngleQuadrant() = default;
    vqAngleQuadrant(bool firstFlag, bool secondFlag) : m_first(firstFlag), m_second(secondFlag) {}

    // From the side values of the two lines (their signs count; 0 counts as
    // neither side).
    void Init(const s_line& first, const s_line& second, int firstSide, int secondSide);
    // Side factors (+1 or -1) for the lines as they lie now: the signs given to
    // Init, both negated once the lines' orientation has turned over.
    void GetLineSides(const s_line& first, const s_line& second, int& firstFactor, int& secondFactor) const;
    // +1 for a set flag, -1 for a clear one; no orientation test.
    void GetSides(int& first, int& second) const;
    // 0 with both flags set, pi with neither, else +-pi/2 by the first flag and
    // the lines' orientation.
    SCReal GetBaseAngle(const s_line& first, const s_line& second) const;
    // Each line's direction, reversed when its flag is clear.
    void GetSideDirections(const s_line& first, const s_line& second, s_vector& firstDirection,
                           s_vector& secondDirection) const;
    // The same two directions, swapped when the orientation test toggled once per
    // reversal ends true.
    void GetOrderedSideDirections(const s_line& first, const s_line& second, s_vector& firstDirection,
                                  s_vector& secondDirection) const;
    // The sides' data oriented by the flags: as given for a set flag; ends (with
    // their presence) swapped and direction negated for a clear one. Missing end
    // points read as (0, 0). False, out untouched, when either side is missing.
    bool GetSideEnds(const vqAngleSideEnd* first, const vqAngleSideEnd* second, vqAngleSideEnds& out) const;

    bool GetFirstFlag() const { return m_first; }
    bool GetSecondFlag() const { return m_second; }

    bool operator==(const vqAngleQuadrant& other) const = default;

private:
    bool m_first = false;
    bool m_second = false;
};

// Whether the second line's direction angle is equal to the first's or lies
// counter-clockwise of it (within 1e-8), opposite directions excluded.
bool LinesCounterclockwise(const s_line& first, const s_line& second);
// The negated unit normal of the line's coefficient vector.
s_vector LineDirection(const s_line& line);
