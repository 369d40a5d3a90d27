#pragma once
// The region mode tests' view: a count of the history's entries and, for the
// tests that start from it, a single point at the origin painted with the
// history started.

#include <cstddef>

#include "view/ViewTestFixture.h"

class RegionModeFixture : public ViewTestFixture
{
protected:
    std::size_t Entries() { return History().GetCommands().GetCount(); }
    // One point at the origin, painted, and the history's first entry stored.
    void StartWithOnePoint()
    {
        Point(0, 0);
        Paint();
        StartHistory();
    }
};
