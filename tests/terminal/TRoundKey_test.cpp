// The round key: how many numbers the master drew since the station
// registered, read from its last numbers then and now, for a list that grows
// and one held at its length; a count that two readings fit is not taken.
#include <gtest/gtest.h>

#include <vector>

#include "terminal/round/TRoundKey.h"

namespace {

struct DrawsCase {
    const char* name;
    std::vector<int> then, now;
    int draws;
};

TEST(RoundKey, DrawsSinceTheRegistration)
{
    const DrawsCase cases[] = {
        {"nothing yet", {}, {}, 0},
        {"first number", {}, {17}, 1},
        {"grown by two", {5, 3}, {1, 17, 5, 3}, 2},
        {"unchanged", {5, 3, 9}, {5, 3, 9}, 0},
        {"held at its length", {5, 3, 9}, {17, 5, 3}, 1},
        {"held, two drawn", {5, 3, 9}, {1, 17, 5}, 2},
        {"same numbers fit two counts", {5, 5, 5}, {5, 5, 5}, -1},
        {"all new", {5, 3}, {1, 2}, -1},
        {"another master", {5, 3, 9}, {8, 8, 8, 8}, -1},
    };
    for (const DrawsCase& c : cases)
        EXPECT_EQ(roundkey::DrawsSince(c.then, c.now), c.draws) << c.name;
}

TEST(RoundKey, TextKeepsTheNewestNumbersAndReadsBack)
{
    std::vector<int> history;
    for (int i = 0; i < 30; ++i)
        history.push_back(i % 37);
    std::vector<int> read;
    ASSERT_TRUE(roundkey::Parse(roundkey::Text(history), read));
    EXPECT_EQ(read, std::vector<int>(history.begin(), history.begin() + roundkey::kLength));
    EXPECT_TRUE(roundkey::Parse("", read));
    EXPECT_TRUE(read.empty());
    for (const char* bad : {"17,", ",17", "1;2", "-3", "1234"})
        EXPECT_FALSE(roundkey::Parse(bad, read)) << bad;
}

} // namespace
