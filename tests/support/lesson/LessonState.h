#pragma once
// The figure's state as the lesson runner compares it: every variable and
// its value, and every item in drawing order with its kind, its numbers on
// the figure and its result's formula and value.

#include <string>
#include <vector>

class vnDoc;

namespace lesson {

struct FigureDescription
{
    struct Entry
    {
        std::string key;
        std::string text;
        std::vector<double> numbers;
    };
    std::vector<Entry> entries;
};

FigureDescription Describe(vnDoc& doc);

// The first difference, as text; empty when the two are the same (numbers
// within a relative 1e-7).
std::string FirstDifference(const FigureDescription& expected, const FigureDescription& actual);

} // namespace lesson
