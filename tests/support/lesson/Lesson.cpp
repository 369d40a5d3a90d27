/*
 * Turns lesson text into steps and back. Parse takes the text line by line, cuts each line at its
 * first '#', and sorts what remains into the title, a note or a step; a failing line clears the
 * whole lesson. Write emits the title, the notes and then the steps through Line, the order Parse
 * needs to take the notes in again.
 */
#include "support/lesson/Lesson.h"

#include <sstream>

namespace lesson {

namespace {

// Bytes are compared as unsigned, so those from 0x80 up, as in UTF-8 text, pass; an empty word
// fails.
bool PrintableWord(const std::string& word)
{
    for (const unsigned char c : word)
        if (c < 0x21 || c == 0x7f)
            return false;
    return !word.empty();
}

std::string Trimmed(const std::string& text)
{
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos)
        return {};
    const auto last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

} // namespace

bool Parse(const std::string& text, Lesson& lesson, std::string& error)
{
    lesson = Lesson();
    std::istringstream in(text);
    std::string raw;
    int number = 0;
    while (std::getline(in, raw)) {
        ++number;
        const auto hash = raw.find('#');
        const std::string body = Trimmed(hash == std::string::npos ? raw : raw.substr(0, hash));
        if (body.empty()) {
            // A comment line becomes a note only between the title and the first step; elsewhere
            // it is dropped.
            if (hash != std::string::npos && lesson.steps.empty() && !lesson.title.empty())
                lesson.notes.push_back(Trimmed(raw.substr(hash + 1)));
            continue;
        }
        // The sixth character is tested so that a verb such as "titled" stays a step.
        if (body.rfind("title", 0) == 0 && (body.size() == 5 || body[5] == ' ' || body[5] == '\t')) {
            lesson.title = Trimmed(body.substr(5));
            continue;
        }
        std::istringstream words(body);
        Step step;
        step.line = number;
        words >> step.verb;
        for (std::string word; words >> word;) {
            if (!PrintableWord(word)) {
                error = "line " + std::to_string(number) + ": a word holds a control character";
                lesson = Lesson();
                return false;
            }
            step.words.push_back(word);
        }
        if (!PrintableWord(step.verb)) {
            error = "line " + std::to_string(number) + ": no verb";
            lesson = Lesson();
            return false;
        }
        if (lesson.steps.size() >= kMaxSteps) {
            error = "line " + std::to_string(number) + ": more than " + std::to_string(kMaxSteps) + " steps";
            lesson = Lesson();
            return false;
        }
        lesson.steps.push_back(std::move(step));
    }
    return true;
}

std::string Line(const Step& step)
{
    std::string line = step.verb;
    for (const std::string& word : step.words)
        line += ' ' + word;
    return line;
}

std::string Write(const Lesson& lesson)
{
    std::string text;
    if (!lesson.title.empty())
        text += "title " + lesson.title + '\n';
    for (std::string note : lesson.notes) {
        // A line break inside a note would start a new line, which Parse would read as a step.
        for (char& c : note)
            if (c == '\n' || c == '\r')
                c = ' ';
        text += "# " + note + '\n';
    }
    for (const Step& step : lesson.steps)
        text += Line(step) + '\n';
    return text;
}

} // namespace lesson
