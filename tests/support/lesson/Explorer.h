#pragma once
// Explores the program with random lessons: from a seed it draws figures
// from the menus' items and applies random steps (values on both sides of
// every branch, angles past a half turn, points dragged across lines and to
// negative coordinates), runs the lesson runner's checks, and shrinks each
// failing lesson to the shortest one that still fails the same check.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "support/lesson/Lesson.h"
#include "support/lesson/LessonRunner.h"

namespace lesson {

// A random lesson of about the given number of steps.
Lesson RandomLesson(std::mt19937_64& random, std::size_t steps);

// The shortest lesson found, by removing steps, that still fails the same
// check as finding; at most maxRuns runs.
Lesson Shrink(const Lesson& failing, const Finding& finding, const DocumentFactory& factory,
              const Options& options, std::size_t maxRuns = 300);

struct ExploreOptions
{
    std::uint64_t seed = 1;
    // Stops at whichever comes first.
    std::size_t lessons = 50;
    std::chrono::seconds budget{60};
    std::size_t stepsPerLesson = 24;
    // Where found lessons are written (found-<n>-<check>.lesson) and the
    // lesson being run is kept (current.lesson); nothing written when empty.
    std::filesystem::path folder;
    Options checks;
    // A step still running after this long is a calculation that never
    // ends: the lesson is written as current.lesson with a note and the
    // process ends with status 3 (nothing else can stop the step).
    std::chrono::seconds hangLimit{300};
    // Ways of failing already kept in the corpus with the behaviour a
    // person sees ("<check> at <verb>", as KeyOf gives): not reported.
    std::set<std::string> known;
};

struct Found
{
    Lesson lesson;
    Finding finding;
    std::filesystem::path file;
};

// The way a lesson fails: its check and the verb of the step it fails at,
// "exact at set". A found lesson's notes start "expect: " and its key.
std::string KeyOf(const Lesson& lesson, const Finding& finding);

struct ExploreReport
{
    std::size_t lessons = 0;
    RunStats steps;
    std::vector<Found> found;
};

ExploreReport Explore(const ExploreOptions& options, const DocumentFactory& factory);

} // namespace lesson
