#pragma once
// The choices an exact step makes from the numbers of the figure (which way
// a chord runs, on which side of a line a point lies), kept so that a later
// run with new numbers can tell whether a build now would choose the same:
// a drag that keeps the plan then keeps the step's formulas too (see
// SymConstruction::ReplayNumbers). A construction hands its record to the
// context while its exact step runs, and the places that choose note into
// it, and so do the exact vector operations, through the thread's vector
// choice observer. A measurement's answer keeps one too (see
// KeptAngleMeasures), with the senses its angle planner chose besides. A
// step's record holds a few choices in place and allocates nothing; a step
// that makes more, or one that cannot be checked again, is marked full, and
// cannot be kept. A record made to grow takes any number of choices.

#include <vector>

#include "engine/graph/gobject.h"
#include "expr/core/SymScalar.h"
#include "geom/SymBaseVector.h"

class RValue;
class SymScalarFunctional;

class NumericChoices : public SymVectorChoiceObserver
{
public:
    enum Kind : int {
        // Whether a known distance from the point a to the line b changes
        // sign to follow the side a lies on (a small tolerance).
        kKnownDistanceSign,
        // The same for a distance to a line already signed (strictly).
        kDistanceToLineSign,
        // The same for the signed distance of a segment's far end a from a
        // new line b.
        kFarEndSign,
        // Which of four forms the direction along a chord from a to b takes
        // from the line normal's angle.
        kChordDirection,
        // A choice of the exact vector operations (SymVectorChoice), from
        // an angle alone.
        kVectorChoice,
        // How a direction b of the angle planner lies to the direction a it
        // was built from, from their vectors alone (no value): turned back
        // from a parallel; on the negative side of a perpendicular; on the
        // positive side of a stated direction (a is its edge).
        kParallelSense,
        kPerpendicularSense,
        kStatedDirectionSense,
    };
    enum Room : bool { kFewInPlace = false, kGrowing = true };

    explicit NumericChoices(Room room = kFewInPlace) : m_growing(room == kGrowing) {}

    // The choice of the kind, for these objects and this value's number.
    static int Outcome(Kind kind, const gobject& a, const gobject& b, const SCReal& value);

    // Lets go of what was noted.
    void Clear();
    // Notes a choice made: value is the formula whose number decided.
    void Note(Kind kind, const gobject& a, const gobject& b, const SymScalar& value, int outcome);
    // Notes a choice made from the objects alone (the planner's senses).
    void Note(Kind kind, const gobject& a, const gobject& b, int outcome);
    void OnVectorChoice(SymVectorChoice kind, const SymScalar& angle, int outcome) override;
    // Whether every choice noted comes out the same with the numbers as they
    // are now, the values brought up to date by the walk given.
    bool Hold(SymScalarFunctional& reevaluate);
    bool IsFull() const { return m_full; }
    int Count() const { return m_count + static_cast<int>(m_more.size()); }

private:
    void Append(Kind kind, SymVectorChoice vectorKind, const gobject* a, const gobject* b,
                const SymScalar& value, int outcome);

    static constexpr int kCapacity = 6;
    struct Choice
    {
        Kind kind = kKnownDistanceSign;
        SymVectorChoice vectorKind = kNegatePolarChoice;
        gobject_ptr a;
        gobject_ptr b;
        // A null handle until noted.
        SymScalar value{static_cast<RValue*>(nullptr)};
        int outcome = 0;
    };
    bool HoldsNow(Choice& c, SymScalarFunctional& reevaluate) const;

    Choice m_choices[kCapacity];
    // Beyond the first few, in a growing record only.
    std::vector<Choice> m_more;
    int m_count = 0;
    bool m_full = false;
    bool m_growing = false;
};
