#pragma once
// A lesson: the steps a person takes through the menus, as a small text of
// one step a line, read and written back the same. A step is a verb and its
// words; '#' starts a comment, and "title ..." names the lesson:
//
//   title the ladder on the axes
//   point A 4.5 -0.8          # Draw > Point at x, y, named A
//   segment AB A B            # Draw > Segment between A and B
//   distance A B L=6          # Constrain > Distance, the variable L at 6
//   measure m1 distance A B   # Calculate > Distance
//   set L 5                   # a new value in the Variables pane
//   drag A 0.5 -0.25          # drag A by dx, dy
//   save-open xml             # save, close and open again
//   undo / redo / play L 4 7 5
//
// Names bind items made by a step (the word after the verb for verbs that
// make one); the verbs and their words are listed in LessonRunner.h.

#include <string>
#include <vector>

namespace lesson {

struct Step
{
    std::string verb;
    std::vector<std::string> words;
    // The line of the text it was read from; 0 when made in memory.
    int line = 0;

    bool operator==(const Step& other) const { return verb == other.verb && words == other.words; }
};

struct Lesson
{
    std::string title;
    std::vector<Step> steps;
    // Comment lines written after the title (the check a found lesson failed).
    std::vector<std::string> notes;
};

// Reads a lesson. False, with error naming the line, for a line that holds
// no verb, a word that is not printable text or a lesson of more than
// kMaxSteps steps; the lesson is left empty then.
bool Parse(const std::string& text, Lesson& lesson, std::string& error);

// The text Parse reads back into the same steps.
std::string Write(const Lesson& lesson);

// One step as its line of text.
std::string Line(const Step& step);

inline constexpr std::size_t kMaxSteps = 10000;

} // namespace lesson
