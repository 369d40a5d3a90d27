/*
 * Moves a window of three parameter values along a range, adapting the spacing to what Test says
 * of each window. Walk advances once, then halves the step while Test gives -1 or doubles it while
 * Test gives 1, and 0 accepts the window. The step reached is kept for the next Walk, which
 * returns 0 once t0 is at the end and 1 before that.
 */
#include "algebra/VariableStepWalker.h"

namespace {
constexpr double kMinimumStepFactor = 0.1;
constexpr double kMaximumStepFactor = 5.0;
// The walk ends once t0 comes this close to the end of the range.
constexpr double kEndSlack = 1e-8;
} // namespace

VariableStepWalker::VariableStepWalker(SCReal start, SCReal end, SCReal step, bool jump)
    : m_step(step), m_savedStep(step), m_range(start, end), m_minimumStep(SCReal(kMinimumStepFactor) * step),
      m_maximumStep(SCReal(kMaximumStepFactor) * step), m_advanceMode(jump ? kJump : kSlide),
      m_savedAdvanceMode(m_advanceMode), m_jump(jump)
{
    for (int i = 0; i < 3; ++i)
        m_t[i] = m_savedT[i] = start;
    // The first Advance then yields start, start + step, start + 2 * step in either mode.
    if (!jump)
        m_t[2] = start + step;
}

void VariableStepWalker::SampleStart()
{
    // Only the points that the first Advance copies from are set.
    if (!m_jump)
        SetPoint(1, m_t[1]);
    SetPoint(2, m_t[2]);
}

void VariableStepWalker::CopyPoint(int from, int to)
{
    m_t[to] = m_t[from];
}

void VariableStepWalker::SetPoint(int index, SCReal t)
{
    m_t[index] = t;
}

void VariableStepWalker::SaveState()
{
    for (int i = 0; i < 3; ++i)
        m_savedT[i] = m_t[i];
    m_savedStep = m_step;
    m_savedAdvanceMode = m_advanceMode;
}

void VariableStepWalker::RestoreState()
{
    for (int i = 0; i < 3; ++i)
        m_t[i] = m_savedT[i];
    m_step = m_savedStep;
    m_advanceMode = m_savedAdvanceMode;
}

void VariableStepWalker::Advance()
{
    if (m_advanceMode == kJump) {
        CopyPoint(2, 0);
        SetPoint(1, m_t[0] + m_step);
        SetPoint(2, m_t[1] + m_step);
    } else {
        CopyPoint(1, 0);
        CopyPoint(2, 1);
        SetPoint(2, m_t[1] + m_step);
        // A slide in a jumping walk comes from Grow and lasts one move.
        if (m_jump)
            m_advanceMode = kJump;
    }
}

void VariableStepWalker::Refine()
{
    // Keep t0; the old middle becomes the new end, one new sample between.
    CopyPoint(1, 2);
    m_step = m_step * SCReal(0.5);
    SetPoint(1, m_t[0] + m_step);
}

void VariableStepWalker::Grow()
{
    // Keep t0; the old end becomes the new middle, one new sample beyond.
    CopyPoint(0, 1);
    // From window 0, 1, 2 with step 1, the copy and the slide give 0, 2, 4 with step 2.
    m_step = m_step * SCReal(2);
    m_advanceMode = kSlide;
    Advance();
}

int VariableStepWalker::Walk()
{
    Advance();
    const int r0 = Test();
    int r = r0;
    if (r0 != 0) {
        bool done = false;
        do {
            // A changed verdict ends the search. After halving, the finer window stays; after
            // doubling, the window before it returns.
            if (r != r0) {
                if (r0 == 1)
                    RestoreState(); // undo the doubling that spoiled the window
                done = true;
            } else if (r == -1) {
                if (m_step > m_minimumStep) {
                    SaveState();
                    Refine();
                } else {
                    done = true;
                }
            } else if (r == 1) {
                // Growth also stops once the present window reaches the end of the range.
                if (m_step < m_maximumStep && m_t[0] < m_range.max - SCReal(2) * m_step) {
                    SaveState();
                    Grow();
                } else {
                    done = true;
                }
            }
            // Test runs again even after a restore, so its last call is on the window that is
            // kept.
            r = Test();
        } while (r != 0 && !done);
    }
    return PastEnd() ? 0 : 1;
}

bool VariableStepWalker::PastEnd() const
{
    return m_t[0] > m_range.max - SCReal(kEndSlack);
}
