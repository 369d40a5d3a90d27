/*
 * Carries function values along with the sample points of a variable step walk. Every override
 * calls the base first and then does the same to m_y, so that m_y[i] stays the value at point i
 * through copies, saves and restores.
 */
#include "algebra/FunctionWalker.h"

#include "algebra/SCFunction.h"

FunctionWalker::FunctionWalker(SCFunction* function, SCReal start, SCReal end, SCReal step, bool jump)
    : VariableStepWalker(start, end, step, jump), m_function(function)
{
    // Sampling has to wait until here: during the base constructor m_function is not yet set and
    // virtual calls would not reach this class's SetPoint.
    SampleStart();
}

int FunctionWalker::Test()
{
    return 0;
}

void FunctionWalker::CopyPoint(int from, int to)
{
    VariableStepWalker::CopyPoint(from, to);
    m_y[to] = m_y[from];
}

void FunctionWalker::SetPoint(int index, SCReal t)
{
    VariableStepWalker::SetPoint(index, t);
    m_y[index] = m_function->Evaluate(t);
}

void FunctionWalker::SaveState()
{
    VariableStepWalker::SaveState();
    for (int i = 0; i < 3; ++i)
        m_savedY[i] = m_y[i];
}

void FunctionWalker::RestoreState()
{
    VariableStepWalker::RestoreState();
    for (int i = 0; i < 3; ++i)
        m_y[i] = m_savedY[i];
}

FinderWalker::FinderWalker(SCFunction* function, SCReal start, SCReal end, SCReal step, bool jump,
                           SCReal growThreshold, SCReal refineThreshold, SCReal tolerance)
    : FunctionWalker(function, start, end, step, jump), m_tolerance(tolerance),
      m_growThreshold(growThreshold), m_refineThreshold(refineThreshold)
{
}

// Measures how far the middle sample lies from the mean of its neighbours, relative to its own
// size. Samples 1, 2, 5 have mean 3, so the deviation is |2 - 3| / 2 = 0.5. A deviation below the
// grow threshold answers 1, one above the refine threshold -1, and anything between 0.
int FinderWalker::Test()
{
    // Infinite when the middle value is (nearly) zero, indeterminate when a
    // sample is. The refine test compares stored doubles: an infinite
    // deviation counts as 1 there, an indeterminate one as 0.
    const SCReal deviation = Fabs(Y(1) - (Y(0) + Y(2)) * SCReal(0.5)) * Fabs(Y(1)).Reciprocal();
    if (deviation < m_growThreshold)
        return 1;
    if (deviation > m_refineThreshold)
        return -1;
    return 0;
}
