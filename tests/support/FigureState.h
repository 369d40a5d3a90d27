#pragma once
// One description of a figure's whole state, and the comparison of two of
// them that names the first difference. Tests compare a figure before and
// after a route that must change nothing (a save and an open, an undo and a
// redo, a refused value) and programs that explore figures compare what they
// build; both use only the two functions below.
//
// The description holds, line by line:
// - the document: its file name and its title as a file written now holds them;
// - every variable: its value as the record and the engine hold it, written
//   with all its digits (a value that drifts in the last place differs), its
//   range, lock and animation; every function variable's definition;
// - every item, the drawn ones in drawing order (#0, #1, ...) and then the
//   others by their own text: its kind, its engine object's kind and name,
//   its parents, and what defines it: a point's place; a line's coefficients
//   as stored, sign included; a circle's centre and radius; a conic's kind
//   and points along it; a curve's or function's definition, range and points
//   along it; the stored values of a constraint or transformation; a
//   tangency's curves and point of contact; a transformation's sources and
//   images; a result's formula text, its value at the variables' values and
//   the quantity measured on the figure.
// Texts compare exactly; numbers measured on the figure compare within a
// tolerance relative to their size, except those of an object that has no
// place on either side (shown "(unplaced)"), which nobody sees; an object
// placed on one side only differs, whatever its numbers. A formula is described by the form it is
// written in ("<name> form") and the document's variables it holds ("<name>
// holds"), both kept for reading and not compared (a formula derived again
// may be written another way), and by its value at the variables' values
// ("<name> now") where it holds nothing else: a formula in the engine's
// placement parameters is compared through the quantity measured on the
// figure instead. A formula too large to write out is described by that
// ("<name> too large to write out form", its written-out size kept for
// reading) and by the quantity measured on the figure.

#include <string>
#include <vector>

class vnDoc;

namespace figure_state {

// One part of a line of the description: a text, or a number measured on
// the figure.
struct Field
{
    std::string name;
    std::string text;
    double number = 0;
    bool isNumber = false;
    // A number of an object the solve could not place (not drawn): the one
    // it was last given, which two unplaced copies need not share.
    bool unplaced = false;
};

// One line: what it describes ("variable a", "#3 point") and its parts.
struct Entry
{
    std::string key;
    std::vector<Field> fields;
    // The line as text: the key, then name=value for each part.
    std::string Text() const;
};

struct State
{
    std::vector<Entry> entries;
    // Every line, one a line.
    std::string Text() const;
};

// The whole state of the document's figure as it stands (the document's
// engine is made when it has none).
State Describe(vnDoc& doc);

// The first difference between two descriptions, as text naming the line
// and the part with both values; empty when they agree. Numbers agree within
// tolerance times the larger of 1 and their sizes.
std::string Compare(const State& expected, const State& actual, double tolerance = 1e-7);

} // namespace figure_state
