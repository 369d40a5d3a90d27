#pragma once
// A variable-step walker that samples an SCFunction at its three window
// points, and the base of the finder walkers that adapt their step by the
// smoothness of the samples (root brackets, extremum brackets, plot extents).

#include "algebra/VariableStepWalker.h"

class SCFunction;

class FunctionWalker : public VariableStepWalker
{
public:
    // The function is not owned and must outlive the walker.
    FunctionWalker(SCFunction* function, SCReal start, SCReal end, SCReal step, bool jump);

    int Test() override;
    void CopyPoint(int from, int to) override;
    void SetPoint(int index, SCReal t) override;
    void SaveState() override;
    void RestoreState() override;

    // The function's value at T(index).
    SCReal Y(int index) const { return m_y[index]; }

protected:
    SCFunction* m_function;

private:
    SCReal m_y[3];
    SCReal m_savedY[3];
};

// Shared step control of the finder walkers: the deviation of the middle
// value from the chord of its neighbours, relative to the middle value, below
// the grow threshold lets the step grow, above the refine threshold halves it.
class FinderWalker : public FunctionWalker
{
public:
    FinderWalker(SCFunction* function, SCReal start, SCReal end, SCReal step, bool jump, SCReal growThreshold,
                 SCReal refineThreshold, SCReal tolerance);

    int Test() override;

protected:
    // Used only by the root bracket finder.
    SCReal m_tolerance;

private:
    SCReal m_growThreshold;
    SCReal m_refineThreshold;
};
