// The explorer finds a planted fault and shrinks it to a lesson of a few
// steps; a lesson reads back as it was written; and a fixed-seed
// exploration finds nothing (CORVANE_EXPLORE_SECONDS, CORVANE_EXPLORE_SEED
// and CORVANE_EXPLORE_FOLDER make it longer, another seed, or keep what it
// finds: scripts/explore.sh).
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <set>
#include <sstream>
#include <random>
#include <string>

#include <unistd.h>

#include "lessons/LessonFixture.h"
#include "support/lesson/Explorer.h"
#include "support/lesson/Lesson.h"
#include "support/lesson/LessonRunner.h"

namespace {

class ExplorerTest : public LessonFixture
{
};

std::uint64_t FromEnvironment(const char* name, std::uint64_t fallback)
{
    const char* text = std::getenv(name);
    return text != nullptr && *text != '\0' ? std::strtoull(text, nullptr, 10) : fallback;
}

// "<check> at <verb>" of every corpus lesson that expects a failure.
std::set<std::string> KnownFaults()
{
    std::set<std::string> known;
    const std::filesystem::path folder = LessonCorpusFolder();
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        std::ifstream in(entry.path());
        std::ostringstream text;
        text << in.rdbuf();
        lesson::Lesson parsed;
        std::string ignored;
        if (!lesson::Parse(text.str(), parsed, ignored))
            continue;
        for (const std::string& note : parsed.notes)
            if (note.rfind("expect: ", 0) == 0 && note.find(" at ") != std::string::npos)
                known.insert(note.substr(8));
    }
    return known;
}

} // namespace

TEST(LessonText, ReadsBackAsWrittenAndRefusesWhatIsNoStep)
{
    std::mt19937_64 random(7);
    for (int i = 0; i < 20; ++i) {
        lesson::Lesson made = lesson::RandomLesson(random, 30);
        made.notes = {"expect: exact", "m3 reads 2 where the figure gives 1"};
        lesson::Lesson back;
        std::string error;
        ASSERT_TRUE(lesson::Parse(lesson::Write(made), back, error)) << error;
        EXPECT_EQ(back.title, made.title);
        EXPECT_EQ(back.notes, made.notes);
        EXPECT_EQ(back.steps, made.steps);
    }
    const struct
    {
        const char* text;
        const char* error;
    } bad[] = {
        {"point A 0 0\n\x01 B\n", "line 2: no verb"},
        {"point A\x7f 0 0\n", "line 1: a word holds a control character"},
    };
    for (const auto& c : bad) {
        lesson::Lesson parsed;
        std::string error;
        EXPECT_FALSE(lesson::Parse(c.text, parsed, error));
        EXPECT_EQ(error, c.error);
        EXPECT_TRUE(parsed.steps.empty());
    }
}

TEST_F(ExplorerTest, FindsAPlantedFaultAndShrinksItToAFewSteps)
{
    // The planted fault: an exact result of more than 7 reads one more.
    lesson::ExploreOptions options;
    options.seed = 3;
    options.lessons = 30;
    options.stepsPerLesson = 16;
    options.checks.saveOpen = false;
    options.checks.undoRedo = false;
    options.checks.plant = [](const std::wstring&, double value) { return value > 7 ? value + 1 : value; };
    options.folder = std::filesystem::temp_directory_path() / ("corvane-explorer-" + std::to_string(getpid()));
    std::filesystem::remove_all(options.folder);
    const lesson::ExploreReport report = lesson::Explore(options, Factory());
    ASSERT_FALSE(report.found.empty()) << "nothing found in " << report.lessons << " lessons";
    const lesson::Found& found = report.found.front();
    EXPECT_EQ(found.finding.check, "exact") << found.finding.detail;
    // The found lesson is written; the lesson that was running is not left
    // behind, where it would read as one that never ended.
    EXPECT_TRUE(std::filesystem::exists(found.file)) << found.file;
    EXPECT_FALSE(std::filesystem::exists(options.folder / "current.lesson"));
    std::filesystem::remove_all(options.folder);
    EXPECT_LE(found.lesson.steps.size(), 4u) << lesson::Write(found.lesson);
    // The shrunk lesson fails again when read back from its text, and holds
    // without the planted fault.
    lesson::Lesson back;
    std::string error;
    ASSERT_TRUE(lesson::Parse(lesson::Write(found.lesson), back, error)) << error;
    EXPECT_EQ(lesson::Run(back, Factory(), options.checks).check, "exact");
    lesson::Options clean = options.checks;
    clean.plant = nullptr;
    EXPECT_FALSE(lesson::Run(back, Factory(), clean).Failed());
}

TEST_F(ExplorerTest, AFixedSeedExplorationFindsNothing)
{
    lesson::ExploreOptions options;
    options.seed = FromEnvironment("CORVANE_EXPLORE_SEED", 20261217);
    options.budget = std::chrono::seconds(FromEnvironment("CORVANE_EXPLORE_SECONDS", 3600));
    options.lessons = FromEnvironment("CORVANE_EXPLORE_LESSONS", std::getenv("CORVANE_EXPLORE_SECONDS") ? 1000000 : 40);
    if (const char* folder = std::getenv("CORVANE_EXPLORE_FOLDER"))
        options.folder = folder;
    // The faults kept in the corpus with the behaviour a person sees are
    // known; anything else found is new.
    options.known = KnownFaults();
    const lesson::ExploreReport report = lesson::Explore(options, Factory());
    std::cout << "explored " << report.lessons << " lessons, " << report.steps.stepsRun << " steps run, "
              << report.steps.stepsRefused << " refused, " << report.steps.stepsSkipped << " skipped; "
              << report.found.size() << " found\n";
    for (const lesson::Found& found : report.found)
        ADD_FAILURE() << found.finding.check << ": " << found.finding.detail << "\n"
                      << lesson::Write(found.lesson);
}
