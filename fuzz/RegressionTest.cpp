// Replays every checked-in input of fuzz/regressions/<reader>/ through that
// reader's harness: each one once crashed, hung or blew up a reader, or seeds
// a fuzzer with valid input, and must now be read (or refused) quietly. The
// seeds of fuzz/seeds/<reader>/ go through the same harness.
#include "FuzzReaders.h"
#include "support/WxTestEnvironment.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

// The readers of documents, pictures and rich text need the window toolkit.
static auto* const env = ::testing::AddGlobalTestEnvironment(new WxTestEnvironment<wxApp>);

namespace {

// The regular files of the folder, in a fixed order.
std::vector<std::filesystem::path> FilesIn(const std::filesystem::path& folder)
{
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.is_regular_file())
            files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

// Runs every file of the folder through the reader's harness.
void ReplayFolder(const FuzzReader& reader, const std::filesystem::path& folder)
{
    ASSERT_TRUE(std::filesystem::is_directory(folder)) << folder;
    const std::vector<std::filesystem::path> inputs = FilesIn(folder);
    EXPECT_FALSE(inputs.empty()) << folder;
    for (const auto& path : inputs) {
        SCOPED_TRACE(path.string());
        std::ifstream in(path, std::ios::binary);
        const std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        EXPECT_EQ(reader.entry(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), 0);
    }
}

class FuzzRegressionTest : public testing::TestWithParam<FuzzReader>
{
};

TEST_P(FuzzRegressionTest, EveryCheckedInInputIsReadQuietly)
{
    ReplayFolder(GetParam(), std::filesystem::path(CORVANE_FUZZ_REGRESSIONS) / GetParam().folder);
}

// Every fuzzer starts from seeds of its own, and they are valid input.
TEST_P(FuzzRegressionTest, EverySeedIsReadQuietly)
{
    ReplayFolder(GetParam(), std::filesystem::path(CORVANE_FUZZ_SEEDS) / GetParam().folder);
}

INSTANTIATE_TEST_SUITE_P(Readers, FuzzRegressionTest, testing::ValuesIn(kFuzzReaders),
                         [](const testing::TestParamInfo<FuzzReader>& info) {
                             return std::string(info.param.folder);
                         });

// A folder of seeds or regressions that names no harness is never replayed.
TEST(FuzzFolderTest, EveryFolderNamesAHarness)
{
    for (const char* root : {CORVANE_FUZZ_SEEDS, CORVANE_FUZZ_REGRESSIONS})
        for (const auto& entry : std::filesystem::directory_iterator(root))
            EXPECT_NE(FindFuzzReader(entry.path().filename().string().c_str()), nullptr) << entry.path();
}

} // namespace
