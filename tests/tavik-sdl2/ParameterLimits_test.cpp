/*
 * Tests how a limit text such as >=1|<=10 is split into blocks and how values are then held
 * against them. One table-driven test feeds limits and a value to Check and SatisfiesLimit, which
 * must agree on whether the value passes. The other feeds limit texts to the constructor and looks
 * at both the limits kept and the errors printed. A bad block is reported and left out, and the
 * good blocks around it stay in force.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ParameterLimits.h"

namespace {

struct CheckCase {
    const char* limits;
    const char* value;
    const char* answer;  // what Check gives: the value itself when it passes
};

// GoogleTest finds this function by argument-dependent lookup and uses it to describe a failing
// case; without it the struct would be shown as raw bytes.
void PrintTo(const CheckCase& c, std::ostream* os)
{
    *os << "limits <" << c.limits << "> value <" << c.value << ">";
}

class LimitCheck : public testing::TestWithParam<CheckCase> {};

TEST_P(LimitCheck, AnswersValueOrReplacement)
{
    const CheckCase& c = GetParam();
    ParameterLimits limits(c.limits);
    EXPECT_EQ(limits.Check(c.value), c.answer);
    // Passing is derived from the table: a value passes exactly when the expected answer is the
    // same text, so 5 answered by 5.000000 counts as refused.
    EXPECT_EQ(limits.SatisfiesLimit(c.value), std::string(c.value) == c.answer);
}

// Replacements from exclusive bounds are printed with six decimals, while those from inclusive
// bounds keep the text of the limit. With >5|<10 and the value 12, the first bound holds and the
// second fails, which gives 10.000000.
INSTANTIATE_TEST_SUITE_P(Ranges, LimitCheck, testing::Values(
    CheckCase{">=1|<=10", "5", "5"},
    CheckCase{">=1|<=10", "20", "1"},  // the first inclusive bound is an equality value
    CheckCase{">=1|<=10", "0", "1"},
    CheckCase{">=1|<=100", "100", "100"},
    CheckCase{">5", "5", "5.000000"},
    CheckCase{">5", "6", "6"},
    CheckCase{"<5", "5", "5.000000"},
    CheckCase{"<5", "4", "4"},
    CheckCase{">5|<10", "12", "10.000000"},
    CheckCase{"<=2.5", "3", "2.5"},
    CheckCase{"<=2.5", "2.5", "2.5"},
    CheckCase{"<=7", "9", "7"},
    CheckCase{"<=10|=50", "50", "50"},  // a later equality re-admits
    CheckCase{"<=10|=50", "7", "7"},
    CheckCase{"<=2.5", "2,5", "2,5"},   // a comma value reads as 2
    CheckCase{"<2", "2,5", "2.000000"}));

// One matching equality is enough to pass, and when none matches the first one supplies the
// replacement. Word and number limits can be mixed: 7 is not AUTO but passes through >=1.
INSTANTIATE_TEST_SUITE_P(Equalities, LimitCheck, testing::Values(
    CheckCase{"=0|=5", "5", "5"},
    CheckCase{"=0|=5", "3", "0"},
    CheckCase{"=0|=5|=10", "10", "10"},
    CheckCase{"=\"A\"", "B", "A"},
    CheckCase{"=\"ON\"|=\"OFF\"", "OFF", "OFF"},
    CheckCase{"=\"\"", "", ""},
    CheckCase{"=\"\"", "x", ""},
    CheckCase{"=\"AUTO\"|>=1", "7", "7"}));

// Text that is not a number never passes a number limit, and its
// replacement is a number.
INSTANTIATE_TEST_SUITE_P(NotANumber, LimitCheck, testing::Values(
    CheckCase{"<=100", "5000x", "100"},
    CheckCase{">=0", "-5", "0"},
    CheckCase{">=1", "x", "1"},
    CheckCase{">5", "abc", "5.000000"},
    CheckCase{"<5", "abc", "5.000000"},
    CheckCase{"=0|=5", "x", "0"},
    CheckCase{">=1|<=10", "", "1"},
    CheckCase{"<=100", "1.2.3", "100"},
    CheckCase{"=\"AUTO\"|>=1", "AUTO", "AUTO"},  // a word limit still admits its word
    CheckCase{"=\"AUTO\"|>=1", "x", "AUTO"}));

// A sign makes no text of a number.
INSTANTIATE_TEST_SUITE_P(SignedNumbers, LimitCheck, testing::Values(
    CheckCase{"<=100", "-5", "-5"},
    CheckCase{">=0", "-1,5", "0"},
    CheckCase{">=0", "-0,5", "-0,5"},  // read up to the comma: -0
    CheckCase{">=0", "+3", "+3"},
    CheckCase{"<0", "-2.5", "-2.5"}));

struct ParseCase {
    const char* text;
    size_t limits;
    const char* detail;  // expected in the printed error, or "" for none
};

class LimitParse : public testing::TestWithParam<ParseCase> {};

TEST_P(LimitParse, KeepsGoodBlocksAndReportsBadOnes)
{
    const ParseCase& c = GetParam();
    // Errors are printed while the constructor parses, so the capture has to be running before
    // limits is created.
    testing::internal::CaptureStdout();
    ParameterLimits limits(c.text);
    std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_EQ(limits.Limits().size(), c.limits) << c.text;
    EXPECT_EQ(limits.HasAnyLimits(), c.limits > 0);
    EXPECT_EQ(limits.OriginalString(), c.text);
    if (*c.detail) {
        EXPECT_NE(printed.find(std::string("Error parsing limit <") + c.text + ">! Details: " + c.detail),
                  std::string::npos)
            << printed;
    } else {
        EXPECT_EQ(printed, "");
    }
}

// Blocks are split at | before quotes are looked at, so ="a|b" becomes ="a and b", neither of
// which is a limit. A minus sign or a leading point in an unquoted limit is refused as an
// unsupported type.
INSTANTIATE_TEST_SUITE_P(Texts, LimitParse, testing::Values(
    ParseCase{"", 0, ""},
    ParseCase{">=1|<=100", 2, ""},
    ParseCase{">=1|", 1, ""},  // a trailing "|" adds no block
    ParseCase{"|>=1", 1, "Unsupported comparator - \n"},
    ParseCase{">=1||<=2", 2, "Unsupported comparator - \n"},
    ParseCase{"abc", 0, "Unsupported comparator - \n"},
    ParseCase{">-1", 0, "Unsupported limit type - -1\n"},
    ParseCase{"<.5", 0, "Unsupported limit type - .5\n"},
    ParseCase{"<1.2.3", 0, "Unsupported limit type - 1.2.3\n"},
    ParseCase{"=", 0, "Argument after comparator cannot be empty\n"},
    ParseCase{"=\"abc", 0, "Missing closing quotes\n"},
    ParseCase{"=\"", 0, "Missing closing quotes\n"},
    ParseCase{">=\"a\"", 0, "Inappropriate comparator for string type - \"a\"\n"},
    ParseCase{"=\"a|b\"", 0, "Missing closing quotes\n"},
    ParseCase{"=\"\"", 1, ""}));

TEST(ParameterLimitsParse, RecordsTypeValueAndComparator)
{
    // The blocks keep their order, and the comma in 2,5 makes that limit a FLOAT. The quotes
    // around ON are not part of the stored value.
    ParameterLimits limits("=\"ON\"|>=2,5|<7");
    ASSERT_EQ(limits.Limits().size(), 3u);
    EXPECT_EQ(limits.Limits()[0].Type, ParameterLimits::STRING);
    EXPECT_EQ(limits.Limits()[0].Value, "ON");
    EXPECT_EQ(limits.Limits()[0].CompareType, ParameterLimits::EQUAL);
    EXPECT_EQ(limits.Limits()[1].Type, ParameterLimits::FLOAT);
    EXPECT_EQ(limits.Limits()[1].CompareType, ParameterLimits::MIN_INCLUSIVE);
    EXPECT_EQ(limits.Limits()[2].Type, ParameterLimits::INTEGER);
    EXPECT_EQ(limits.Limits()[2].CompareType, ParameterLimits::MAX);
}

} // namespace
