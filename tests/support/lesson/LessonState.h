#pragma once
// The figure's state as the lesson runner compares it: every variable and
// its value, and every item in drawing order with its kind, its numbers on
// the figure and its result's formula and value.

#include <map>
#include <string>
#include <vector>

class SymExpression;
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

// A result's formula is described by the variables it holds and its value
// at theirs: a formula derived again in another form reads the same.
FigureDescription Describe(vnDoc& doc);

// The numbers of a value (a scalar's, or a point's or vector's x and y),
// each at the named variables' values; false when a variable of it has no
// value there.
bool ValuesAt(const SymExpression& value, const std::map<std::wstring, double>& values,
              std::vector<double>& numbers);

// The first difference, as text; empty when the two are the same (numbers
// within a relative 1e-7).
std::string FirstDifference(const FigureDescription& expected, const FigureDescription& actual);

} // namespace lesson
