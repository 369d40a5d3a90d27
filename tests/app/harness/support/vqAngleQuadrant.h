#pragma once
// Which of the four angles between two lines a generated test means: the
// index a document stores (bit 0 the first side, bit 1 the second) and the
// side factors it gives for the lines as they lie.

#include "GeometryEngine.h"

namespace cvtest {

class vqAngleQuadrant
{
public:
    void SetIndex(int index) { m_index = index; }
    // +1 or -1 for each line, for the lines as they lie now.
    void GetLineSides(const Line& first, const Line& second, int& firstFactor, int& secondFactor) const;

private:
    int m_index = 0;
};

} // namespace cvtest

#ifndef CORVANE_TEST_SUPPORT_IMPLEMENTATION
using cvtest::vqAngleQuadrant;
#endif
