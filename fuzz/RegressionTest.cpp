// Replays every checked-in input of fuzz/regressions/<reader>/ through that
// reader's harness: each one once crashed, hung or blew up a reader, or seeds
// a fuzzer with valid input, and must now be read (or refused) quietly.
#include "FuzzReaders.h"
#include "support/WxTestEnvironment.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

// The readers of documents, pictures and rich text need the window toolkit.
static auto* const env = ::testing::AddGlobalTestEnvironment(new WxTestEnvironment<wxApp>);

namespace {

class FuzzRegressionTest : public testing::TestWithParam<FuzzReader>
{
};

TEST_P(FuzzRegressionTest, EveryCheckedInInputIsReadQuietly)
{
    const std::filesystem::path folder = std::filesystem::path(CORVANE_FUZZ_REGRESSIONS) / GetParam().folder;
    ASSERT_TRUE(std::filesystem::is_directory(folder)) << folder;
    std::vector<std::filesystem::path> inputs;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.is_regular_file())
            inputs.push_back(entry.path());
    EXPECT_FALSE(inputs.empty());
    for (const auto& path : inputs) {
        SCOPED_TRACE(path.string());
        std::ifstream in(path, std::ios::binary);
        const std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        EXPECT_EQ(GetParam().entry(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Readers, FuzzRegressionTest, testing::ValuesIn(kFuzzReaders),
                         [](const testing::TestParamInfo<FuzzReader>& info) {
                             return std::string(info.param.folder);
                         });

} // namespace
