// Every lesson of the corpus (corpus/*.lesson) runs through the document's
// operations with every check after every step. A lesson whose notes say
// "expect: <check>" keeps a fault that is not mended: it must fail that
// check, and only that one.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <wx/app.h>

#include "lessons/LessonFixture.h"
#include "support/WxTestEnvironment.h"
#include "support/lesson/Lesson.h"
#include "support/lesson/LessonRunner.h"

static auto* const env = ::testing::AddGlobalTestEnvironment(new WxTestEnvironment<wxApp>);

namespace {

std::filesystem::path CorpusFolder()
{
    return LessonCorpusFolder();
}

std::vector<std::string> CorpusFiles()
{
    std::vector<std::string> files;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(CorpusFolder(), error))
        if (entry.path().extension() == ".lesson")
            files.push_back(entry.path().filename().string());
    std::sort(files.begin(), files.end());
    return files;
}

std::string Read(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The check a lesson's notes expect to fail; empty for none.
std::string Expected(const lesson::Lesson& lesson)
{
    for (const std::string& note : lesson.notes)
        if (note.rfind("expect:", 0) == 0) {
            std::istringstream words(note.substr(7));
            std::string check;
            words >> check;
            return check;
        }
    return {};
}

std::string TestName(const ::testing::TestParamInfo<std::string>& info)
{
    std::string name = info.param.substr(0, info.param.size() - std::string(".lesson").size());
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return name;
}

class LessonCorpus : public LessonFixture, public ::testing::WithParamInterface<std::string>
{
};

} // namespace

TEST(LessonCorpusFolder, HoldsTheLessonsThePeopleTried)
{
    EXPECT_GE(CorpusFiles().size(), 5u) << CorpusFolder();
}

TEST_P(LessonCorpus, RunsWithEveryCheckHolding)
{
    lesson::Lesson parsed;
    std::string error;
    ASSERT_TRUE(lesson::Parse(Read(CorpusFolder() / GetParam()), parsed, error)) << error;
    ASSERT_FALSE(parsed.steps.empty());
    lesson::RunStats stats;
    const lesson::Finding finding = lesson::Run(parsed, Factory(), lesson::Options(), &stats);
    const std::string expected = Expected(parsed);
    if (expected.empty())
        EXPECT_FALSE(finding.Failed()) << finding.check << " after step " << finding.step + 1 << ": "
                                       << finding.detail;
    else
        EXPECT_EQ(finding.check, expected) << finding.detail;
    // Every step ran: a lesson of the corpus names only what it made.
    EXPECT_EQ(stats.stepsSkipped, 0u) << "first skipped: " << (stats.skipped.empty() ? "" : stats.skipped.front());
}

INSTANTIATE_TEST_SUITE_P(Corpus, LessonCorpus, ::testing::ValuesIn(CorpusFiles()), TestName);
