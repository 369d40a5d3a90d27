/*
 * Compares Crc32 with known check values, from the empty input, whose sum is 0, to a single zero
 * byte, whose sum is not.
 */
#include "encoding/Crc32.h"

#include <gtest/gtest.h>

#include <string>

TEST(Crc32, MatchesCheckValues)
{
    const std::pair<std::string, uint32_t> cases[] = {
        {"", 0u},
        {"123456789", 0xCBF43926u},
        {"abc", 0x352441C2u},
        {"The quick brown fox jumps over the lazy dog", 0x414FA339u},
        {std::string(1, '\0'), 0xD202EF8Du},
    };
    for (const auto& [input, crc] : cases)
        EXPECT_EQ(Crc32(input.data(), input.size()), crc) << input;
}
