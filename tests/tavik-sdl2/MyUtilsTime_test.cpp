#include "MyUtilsTime.h"

#include "TLogManager.h"
#include "Ticks.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

using tavik_sdl2::ManualTicks;

namespace {

std::string TestLogName(const char* name)
{
    const char* tmp = std::getenv("STATION_TEST_TMP");
    return std::string(tmp ? tmp : "/tmp") + "/myutilstime/" + name + ".log";
}

// Restores the number-locale globals after each test.
class NumberLocale : public ::testing::Test {
protected:
    void SetUp() override
    {
        MyUtils::decimal_separator = ',';
        MyUtils::thousand_separator = '.';
        MyUtils::thousand_grouping[0] = 3;
        MyUtils::thousand_grouping[1] = 0;
        MyUtils::currency_decimal_places = 2;
        MyUtils::UpdateLocale("C");
    }
    void TearDown() override { SetUp(); }
};

} // namespace

TEST(IsTime, FiresFirstThenStrictlyAfterTheInterval)
{
    ManualTicks clock(5000);
    uint32_t last = 0;
    EXPECT_TRUE(MyUtils::IsTime(last, 1000, true));
    EXPECT_EQ(last, 5000u);
    clock.Advance(1000);
    EXPECT_FALSE(MyUtils::IsTime(last, 1000, true)); // exactly the interval is not enough
    clock.Advance(1);
    EXPECT_TRUE(MyUtils::IsTime(last, 1000, true));
    EXPECT_EQ(last, 6001u);

    // Without the update the caller restarts the interval itself.
    clock.Advance(2000);
    EXPECT_TRUE(MyUtils::IsTime(last, 1000, false));
    EXPECT_EQ(last, 6001u);

    // A LastTime a little ahead of now gives a huge unsigned difference: due.
    uint32_t ahead = clock.Now() + 500;
    EXPECT_TRUE(MyUtils::IsTime(ahead, 1000, true));
}

TEST(IsTime, CounterWrapResetsOnceAndLogs)
{
    // The clock first: the log manager's own timers start on it, or a start
    // within 16 ms of the real clock's zero would be a wrap of their own.
    ManualTicks clock(0x80000010u);
    tavik_sdl2::TLogManager log;
    log.Init(TestLogName("wrap"), nullptr, nullptr, false);

    uint32_t last = 5; // 2^31 + 11 ms behind now
    EXPECT_FALSE(MyUtils::IsTime(last, 1000, true));
    EXPECT_EQ(last, 0x80000010u);
    EXPECT_NE(log.GetLastLog().find("SDLGetTicks overflow detected (LastTime=5, GetTicks()=2147483664, "
                                     "overflow_constant=2147483647)"),
              std::string::npos);
    log.Poll();

    // The next interval counts from the reset, without another log line.
    clock.Advance(1001);
    EXPECT_TRUE(MyUtils::IsTime(last, 1000, true));
    EXPECT_EQ(log.PopLogHistory().find("overflow") != std::string::npos, true);
    log.Poll();
    EXPECT_EQ(log.PopLogHistory(), "");

    // LastTime 1 is never treated as a wrap.
    uint32_t one = 1;
    EXPECT_TRUE(MyUtils::IsTime(one, 1000, true));
    log.Poll();
    EXPECT_EQ(log.PopLogHistory(), "");
    log.Destroy();
}

TEST(CompareTimes, OrderAndDistance)
{
    struct Case {
        uint32_t t1, t2, diff;
        bool expected;
    } cases[] = {
        {5000, 4000, 0, true},  {4000, 5000, 0, false}, {5000, 4000, 1000, false},
        {5000, 4001, 1000, true}, {7, 7, 0, true},       {7, 7, 1, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MyUtils::CompareTimes(c.t1, c.t2, c.diff), c.expected) << c.t1 << " " << c.t2 << " " << c.diff;
}

TEST_F(NumberLocale, FormatsWithTheConfiguredSeparators)
{
    EXPECT_EQ(MyUtils::int2str(1234567), "1.234.567");
    EXPECT_EQ(MyUtils::int2str(-1000), "-1.000");
    EXPECT_EQ(MyUtils::int2str(999), "999");
    EXPECT_EQ(MyUtils::currency2string(0.5), "0,50");
    EXPECT_EQ(MyUtils::currency2string(1234.5), "1.234,50");
    EXPECT_EQ(MyUtils::double2string(1.5), "1,500000");
    EXPECT_EQ(MyUtils::dtos(1234.5, 2, false), "1234.50");
    EXPECT_EQ(MyUtils::dtos(1234.5, 2, true), "1.234,50");
    EXPECT_EQ(MyUtils::dtos(1e20, 0, false), "100000000000000000000");
    EXPECT_EQ(MyUtils::itos(1234567), "1234567");
    EXPECT_EQ(MyUtils::itos(-42), "-42");

    MyUtils::currency_decimal_places = 0;
    EXPECT_EQ(MyUtils::currency2string(1234.4), "1.234");
}

TEST_F(NumberLocale, OtherSeparatorsAndNoGrouping)
{
    MyUtils::decimal_separator = '.';
    MyUtils::thousand_separator = ' ';
    MyUtils::UpdateLocale("C");
    EXPECT_EQ(MyUtils::currency2string(1234567.891), "1 234 567.89");

    MyUtils::thousand_grouping[0] = 0;
    MyUtils::UpdateLocale("C");
    EXPECT_EQ(MyUtils::int2str(1234567), "1234567");
    EXPECT_EQ(MyUtils::baseLocaleName, "C");
}

// The settings as the playboard page stores them ("NONE" is empty): the
// decimal mark is never a group mark as well.
TEST_F(NumberLocale, SeparatorSettingsNeverMakeTheDecimalMarkAGroupMark)
{
    struct Case {
        const char *decimal, *thousands, *shown;
    };
    const Case cases[] = {
        {",", ".", "1.234.567,50"}, {".", ",", "1,234,567.50"}, {",", ",", "1234567,50"},
        {".", ".", "1234567.50"},   {".", "", "1234567.50"},    {"", ",", "1234567,50"},
    };
    for (const Case& c : cases) {
        MyUtils::SetSeparators(c.decimal, c.thousands, 3);
        MyUtils::UpdateLocale("C");
        EXPECT_EQ(MyUtils::currency2string(1234567.5), c.shown) << "'" << c.decimal << "' '" << c.thousands << "'";
    }
}

TEST_F(NumberLocale, UnknownLocaleThrowsAndKeepsTheOldOne)
{
    EXPECT_THROW(MyUtils::UpdateLocale("xx_NOPE.unknown"), std::runtime_error);
    EXPECT_EQ(MyUtils::baseLocaleName, "xx_NOPE.unknown");
    EXPECT_EQ(MyUtils::int2str(1234567), "1.234.567");
}

TEST(Itoa, BasesSignsAndBufferPadding)
{
    EXPECT_EQ(MyUtils::itoa(0, 10), "0");
    EXPECT_EQ(MyUtils::itoa(-255, 16), "-ff");
    EXPECT_EQ(MyUtils::itoa(255, 2), "11111111");
    EXPECT_EQ(MyUtils::itoa(1234567890123456789L, 10), "1234567890123456789");
    EXPECT_EQ(MyUtils::itoa(-9223372036854775807L - 1, 10), "-9223372036854775808");

    char buffer[40];
    std::memset(buffer, 'x', sizeof(buffer));
    MyUtils::itoa(42, buffer, 10);
    EXPECT_STREQ(buffer, "42");
    for (int i = 2; i < 32; ++i)
        EXPECT_EQ(buffer[i], '\0') << i; // the bounded copy pads with zero bytes
    EXPECT_EQ(buffer[32], 'x');
}

TEST(Round, HalvesGoUp)
{
    EXPECT_DOUBLE_EQ(MyUtils::round(0.125, 2), 0.13);
    EXPECT_DOUBLE_EQ(MyUtils::round(-0.125, 2), -0.12);
    EXPECT_DOUBLE_EQ(MyUtils::round(2.5, 0), 3.0);
    EXPECT_DOUBLE_EQ(MyUtils::round(-2.5, 0), -2.0);
    EXPECT_FLOAT_EQ(MyUtils::lerp(10.0f, 20.0f, 0.25f), 12.5f);
}

TEST(Texts, SplitTrimReplace)
{
    using V = std::vector<std::string>;
    EXPECT_EQ(MyUtils::string2vector("a--b", "-", false), (V{"a", "", "b"}));
    EXPECT_EQ(MyUtils::string2vector("a--b", "-", true), (V{"a", "b"}));
    EXPECT_EQ(MyUtils::string2vector("a;b;", ";", true), (V{"a", "b", ""}));
    EXPECT_EQ(MyUtils::string2vector(";a", ";", true), (V{"a"}));
    EXPECT_EQ(MyUtils::string2vector("", ";", true), (V{""}));
    EXPECT_EQ(MyUtils::string2vector("1<>22<>333", "<>", false), (V{"1", "22", "333"}));
    EXPECT_EQ(MyUtils::string2vector("abc", "", false), (V{"abc"}));

    EXPECT_EQ(MyUtils::trim("   "), "");
    EXPECT_EQ(MyUtils::trim("\t x "), "\t x");
    EXPECT_EQ(MyUtils::trim("  a b  "), "a b");
    std::string s = "  padded ";
    MyUtils::trimString(s);
    EXPECT_EQ(s, "padded");

    std::string r = "aaa";
    MyUtils::StringReplace(r, "a", "aa");
    EXPECT_EQ(r, "aaaaaa");
    r = "x.y.z";
    MyUtils::StringReplace(r, ".", "");
    EXPECT_EQ(r, "xyz");
    MyUtils::StringReplace(r, "", "q");
    EXPECT_EQ(r, "xyz");
}

// True when text has the shape, where '9' stands for any digit.
bool HasShape(const std::string& text, const std::string& shape)
{
    if (text.size() != shape.size())
        return false;
    for (size_t i = 0; i < text.size(); ++i)
        if (shape[i] == '9' ? !std::isdigit(static_cast<unsigned char>(text[i])) : text[i] != shape[i])
            return false;
    return true;
}

TEST(ClockTexts, Shapes)
{
    EXPECT_PRED2(HasShape, MyUtils::GetCurrentTimeString(), "99:99:99");
    EXPECT_PRED2(HasShape, MyUtils::GetCurrentTimeStampString(), "99:99:99 9999-99-99");
    EXPECT_PRED2(HasShape, MyUtils::GetCurrentDateString(), "9999-99-99");
}
