#pragma once
// Runs a lesson through the document's own operations (the ones the menus
// call, not the pixels) and checks the figure after every step:
// - every exact result equals its Real twin (the number measured on the
//   figure) at the variables' current values;
// - every constraint of the figure holds;
// - save and open give back the same state;
// - undo of a step gives the state before it, redo the state after it;
// - a refused step leaves the state as it was;
// - no step takes longer than a bound.
// The first check that fails ends the run and is reported with its step.
//
// The verbs (a value is a number, or name=number for a named variable):
//   point P x y               segment S A B          vector V A B
//   line L a b c              circle C O A            ellipse E F G A
//   hyperbola H F G A         parabola Q F V          polygon Y S T U ...
//   function F a*X^2+b*X+c from to    (its parameters become variables)
//   on P curve x y            a point placed on a curve (Draw > Point on it)
//   distance A B value        angle S T value [q=N]   radius C value
//   direction S value         perpendicular S T       parallel S T
//   incidence P curve         congruent S T
//   midpoint M A B            bisector L A B          perpline L line P
//   parline L line P          intersect X a b         tangent T curve P
//   rotate R item O value     dilate R item O value   reflect R item line
//   translate R item vector
//   locus K P name from to    trace K P name from to steps [more items...]
//   measure M distance A B | angle S T [q=N] | radius C | coords P |
//             area Y | perimeter Y | direction S | slope S | equation C
//   set name value            drag P dx dy            play name from to steps
//   save-open [file]          undo                    redo
// A step that names an item no earlier step made is skipped: a lesson cut
// down by the explorer still runs.

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "support/lesson/Lesson.h"

class vnDoc;

namespace lesson {

struct Options
{
    bool exactTwins = true;
    bool constraints = true;
    bool saveOpen = true;
    bool undoRedo = true;
    bool refusals = true;
    // A step that takes more CPU time is a finding. An address-sanitized
    // build runs the same step several times slower, so its bound is wider.
#if defined(__SANITIZE_ADDRESS__)
    std::chrono::milliseconds stepBound{80000};
#else
    std::chrono::milliseconds stepBound{20000};
#endif
    // For the explorer's own test: changes the number read from a result
    // before it is compared with its twin (a planted fault).
    std::function<double(const std::wstring& resultText, double value)> plant;
    // Told before each step starts (a watchdog's heartbeat).
    std::function<void(std::size_t step)> onStep;
};

struct Finding
{
    // The check that failed: "constraints", "exact", "save-open", "undo", "redo",
    // "refusal", "slow", "lesson"; empty when every check held.
    std::string check;
    std::string detail;
    // The index of the step after which it failed.
    std::size_t step = 0;

    bool Failed() const { return !check.empty(); }
};

struct RunStats
{
    std::size_t stepsRun = 0;
    std::size_t stepsSkipped = 0;
    // The first few steps skipped, as their lines.
    std::vector<std::string> skipped;
    std::size_t stepsRefused = 0;
};

// Makes the documents a run works on: a new, empty document with its
// command processor and codec. Given by the test program (it owns the
// configuration and the toolkit).
using DocumentFactory = std::function<std::unique_ptr<vnDoc>()>;

Finding Run(const Lesson& lesson, const DocumentFactory& factory, const Options& options,
            RunStats* stats = nullptr);

} // namespace lesson
