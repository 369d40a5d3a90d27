#pragma once
// Steps along a parameter interval keeping a window of three points t0 < t1 <
// t2 a step apart, and adapts the step to what a subclass's Test sees in the
// window: halved where the window is interesting, doubled where it is dull.
// Used by the root and extremum finders (through FunctionWalker) and by the
// curve tracer (GraphWalker).
//
// Callers loop `while (walker.Walk()) { inspect the window }`.

#include "expr/numbers/SCReal.h"
#include "expr/numbers/SCRealRange.h"

class VariableStepWalker
{
public:
    enum AdvanceMode : int {
        kSlide = 1, // the next window drops t0 and adds one point after t2
        kJump = 2,  // the next window starts at t2
    };

    // The walk covers [start, end] with an initial step; the step stays
    // within 0.1 and 5 times the initial step. With the jump flag consecutive
    // windows share one point, without it two.
    VariableStepWalker(SCReal start, SCReal end, SCReal step, bool jump);
    virtual ~VariableStepWalker() = default;
    VariableStepWalker(const VariableStepWalker&) = delete;
    VariableStepWalker& operator=(const VariableStepWalker&) = delete;

    // -1 refine here, 0 accept, 1 smooth (the step may grow).
    virtual int Test() = 0;
    virtual void CopyPoint(int from, int to);
    virtual void SetPoint(int index, SCReal t);
    virtual void SaveState();
    virtual void RestoreState();

    // Moves to the next window and adapts its step; 1 while the window starts
    // before the end of the range, 0 once it has passed it.
    int Walk();
    // t0 > end - 1e-8, on the stored doubles.
    bool PastEnd() const;

    SCReal T(int index) const { return m_t[index]; }
    SCReal Step() const { return m_step; }
    SCReal MinimumStep() const { return m_minimumStep; }
    SCReal MaximumStep() const { return m_maximumStep; }
    void SetMinimumStep(SCReal step) { m_minimumStep = step; }
    int GetAdvanceMode() const { return m_advanceMode; }
    void SetAdvanceMode(int mode) { m_advanceMode = mode; }
    const SCRealRange& Range() const { return m_range; }

protected:
    // Takes the samples of the points the first advance builds on. A subclass
    // that samples calls this at the end of its constructor, once its own
    // SetPoint is in place: point 2 at the start for a jumping walk, points 1
    // and 2 at the start and one step on for a sliding walk, so that the
    // first window is (start, start + step, start + 2 step) either way.
    void SampleStart();

private:
    void Advance();
    void Refine();
    void Grow();

    SCReal m_step;
    SCReal m_savedStep;
    SCRealRange m_range;
    SCReal m_minimumStep;
    SCReal m_maximumStep;
    int m_advanceMode;
    int m_savedAdvanceMode;
    bool m_jump;
    SCReal m_t[3];
    SCReal m_savedT[3];
};
