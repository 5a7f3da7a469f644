#include "TString.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

namespace {

std::string S(const TString& t)
{
    return std::string(static_cast<const char*>(t));
}

TEST(TString, ConstructionAndNumbers)
{
    EXPECT_EQ("", S(TString()));
    EXPECT_EQ("abc", S(TString("abc")));
    EXPECT_EQ("-42", S(TString(-42)));
    EXPECT_EQ("4294967295", S(TString(4294967295u)));
    EXPECT_EQ("18446744073709551615", S(TString(18446744073709551615ul)));

    TString t;
    t.SetValue(static_cast<long>(-7));
    EXPECT_EQ("-7", S(t));
    EXPECT_TRUE(t.SetValue(static_cast<unsigned char>('Z')));
    EXPECT_EQ("Z", S(t));
    EXPECT_EQ(1, t.GetLength());
    t = 'q';
    EXPECT_EQ("q", S(t));
    t = 123;
    EXPECT_EQ("123", S(t));
    EXPECT_EQ(123, t.GetInt());
}

TEST(TString, SelfAssignmentAndCopiesAreIndependent)
{
    TString a("hello");
    TString& same = a;
    a = same;
    EXPECT_EQ("hello", S(a));
    TString b(a);
    b.Append("!");
    EXPECT_EQ("hello", S(a));
    EXPECT_EQ("hello!", S(b));
    // Assigning a piece of its own buffer.
    a = static_cast<const char*>(a) + 2;
    EXPECT_EQ("llo", S(a));
    EXPECT_EQ(3, a.GetLength());
}

TEST(TString, AppendAndFront)
{
    TString t("12");
    t.Append('\0');
    EXPECT_EQ("12", S(t));
    EXPECT_EQ(2, t.GetLength());
    EXPECT_TRUE(t.AppendToFront("0", 3));
    EXPECT_EQ("00012", S(t));
    EXPECT_TRUE(t.AppendToFront("x", 0));
    EXPECT_TRUE(t.AppendToFront("x", -2));
    EXPECT_EQ("00012", S(t));
    t.Append(static_cast<const char*>(t)); // appending itself
    EXPECT_EQ("0001200012", S(t));
    t.Empty();
    EXPECT_TRUE(t.IsEmpty());
    EXPECT_EQ("", S(t));

    TString a("aaa"), b("bbb");
    EXPECT_EQ("aaabbb", S(a + b));
    EXPECT_EQ("aaaxy", S(a + "xy"));
    EXPECT_EQ("aaa!", S(a + '!'));
    EXPECT_EQ("aaa-5", S(a + -5));
    EXPECT_EQ("aaa7", S(a + 7u));
}

TEST(TString, GrowsExactlyAndKeepsText)
{
    TString t("abc");
    char* grown = t.GetBuffer(100);
    ASSERT_NE(nullptr, grown);
    EXPECT_STREQ("abc", grown);
    EXPECT_EQ(grown, t.GetBuffer(10)); // never shrinks or moves for less
    TString doubled("A1");
    for (int i = 0; i < 20; ++i)
        doubled.Append(static_cast<const char*>(TString(doubled)));
    EXPECT_EQ(2097152, doubled.GetLength());
    EXPECT_EQ(2097152, static_cast<int>(strlen(doubled)));
}

TEST(TString, FormatCutsLongResults)
{
    TString t;
    EXPECT_EQ(7, t.Format("%d-%s", 12345, "x"));
    EXPECT_EQ("12345-x", S(t));
    std::string huge(20000, 'y');
    EXPECT_EQ(16383, t.Format("%s", huge.c_str()));
    EXPECT_EQ(16383, t.GetLength());
}

TEST(TString, CompareFindCount)
{
    TString t("ABAB");
    EXPECT_TRUE(t == "ABAB");
    EXPECT_TRUE(t != "ABA");
    EXPECT_TRUE(t == TString("ABAB"));
    EXPECT_LT(t.Compare("ABAC"), 0);
    EXPECT_EQ(3, t.Find("B", 2));
    EXPECT_EQ(-1, t.Find("B", 4));
    EXPECT_EQ(-1, t.Find("C", 0));
    EXPECT_EQ(2, TString("aaaa").Count("aa"));
    EXPECT_EQ(0, TString("aaaa").Count(""));
    EXPECT_EQ(0, TString("").Count("a"));
}

TEST(TString, Mid)
{
    struct Case {
        int start, count;
        const char* expected;
    } cases[] = {{2, 2, "CD"}, {3, -1, "DE"}, {-4, 2, "AB"}, {9, 1, ""}, {0, 99, "ABCDE"}, {1, 0, ""}, {1, -2, ""}};
    TString t("ABCDE");
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, S(t.Mid(c.start, c.count))) << c.start << "," << c.count;
}

TEST(TString, SubtractWalksFields)
{
    TString t("12#34");
    TString line;
    EXPECT_TRUE(t.Subtract("#", &line));
    EXPECT_EQ("12", S(line));
    EXPECT_EQ("34", S(t));

    TString single("12");
    EXPECT_TRUE(single.Subtract("#", &line));
    EXPECT_EQ("12", S(line));
    EXPECT_TRUE(single.IsEmpty());
    EXPECT_FALSE(single.Subtract("#", &line));
    EXPECT_EQ("", S(line));

    TString record("a|bb|ccc");
    std::vector<std::string> fields;
    while (record.Subtract("|", &line))
        fields.push_back(S(line));
    EXPECT_EQ((std::vector<std::string>{"a", "bb", "ccc"}), fields);

    TString noLine("x,y");
    EXPECT_TRUE(noLine.Subtract(","));
    EXPECT_EQ("y", S(noLine));
}

TEST(TString, NumberReaders)
{
    int i = -1;
    int64_t i64 = 0;
    unsigned int u = 0;
    uint64_t u64 = 0;
    double d = 0;
    EXPECT_TRUE(TString("42abc").GetInt(i));
    EXPECT_EQ(42, i);
    EXPECT_TRUE(TString("abc").GetInt(i));
    EXPECT_EQ(0, i);
    EXPECT_TRUE(TString("9876543210").GetInt64(i64));
    EXPECT_EQ(9876543210LL, i64);
    EXPECT_TRUE(TString("77").GetUnsignedInt(u));
    EXPECT_EQ(77u, u);
    EXPECT_TRUE(TString("123456789012").GetUnsignedInt64(u64));
    EXPECT_EQ(123456789012ULL, u64);
    EXPECT_TRUE(TString("2.5x").GetDouble(d));
    EXPECT_DOUBLE_EQ(2.5, d);
}

TEST(TString, HexReaders)
{
    unsigned char c = 0;
    EXPECT_TRUE(TString("7F").GetHexChar(c));
    EXPECT_EQ(0x7F, c);
    EXPECT_FALSE(TString("123").GetHexChar(c));
    EXPECT_FALSE(TString("zz").GetHexChar(c));
    EXPECT_FALSE(TString("").GetHexChar(c));

    unsigned int value = 0;
    EXPECT_TRUE(TString("1a2B").GetHexInt(value));
    EXPECT_EQ(0x1A2Bu, value);
    EXPECT_FALSE(TString("xyz").GetHexInt(value));

    TString hex("a1F");
    EXPECT_TRUE(hex.Get2HexAsChar(0, c));
    EXPECT_EQ(0xA1, c);
    EXPECT_TRUE(hex.Get2HexAsChar(1, c));
    EXPECT_EQ(0x1F, c);
    EXPECT_FALSE(hex.Get2HexAsChar(2, c)); // last position
    EXPECT_TRUE(TString("g5").Get2HexAsChar(0, c));
    EXPECT_EQ(0x05, c); // a non-hex digit counts as 0
}

TEST(TString, ToHexAndFromHex)
{
    TString t("old");
    const unsigned char bytes[] = {0x00, 0xFF};
    EXPECT_TRUE(t.ToHex(bytes, 2));
    EXPECT_EQ("00ff", S(t));
    EXPECT_EQ(4, t.GetLength());
    const unsigned char small[] = {0x1, 0xA, 0x3};
    EXPECT_TRUE(t.ToHex(small, 3, true));
    EXPECT_EQ("1a3", S(t));
    EXPECT_FALSE(t.ToHex(bytes, 0));
    EXPECT_EQ("1a3", S(t));

    char* decoded = nullptr;
    ASSERT_TRUE(TString("41ff0a7").FromHex(&decoded)); // odd last digit ignored
    EXPECT_EQ(0x41, static_cast<unsigned char>(decoded[0]));
    EXPECT_EQ(0xFF, static_cast<unsigned char>(decoded[1]));
    EXPECT_EQ(0x0A, static_cast<unsigned char>(decoded[2]));
    EXPECT_EQ(0, decoded[3]);
    free(decoded);
}

TEST(TString, BcdHelpers)
{
    EXPECT_EQ(0, HexDigitToint('x'));
    EXPECT_EQ(11, HexDigitToint('b'));
    EXPECT_EQ(11, HexDigitToint('B'));
    EXPECT_EQ(9, HexDigitToint('9'));

    TString digits("12345");
    EXPECT_EQ(0x45, GetCharBCD(&digits, 4));
    EXPECT_EQ(0x01, GetCharBCD(&digits, 0));
    EXPECT_EQ(0, GetCharBCD(&digits, -1));
    EXPECT_EQ(0, GetCharBCD(&digits, 5));

    struct Case {
        const char* text;
        int count;
        std::vector<unsigned char> expected;
    } cases[] = {
        {"12345", 3, {0x01, 0x23, 0x45}},
        {"12345", 2, {0x23, 0x45}},
        {"5", 2, {0x00, 0x05}},
        {"", 2, {0x00, 0x00}},
        {"1234567890", 5, {0x12, 0x34, 0x56, 0x78, 0x90}},
    };
    for (const Case& c : cases) {
        std::vector<unsigned char> out(c.expected.size() + 1, 0xEE);
        StrToBCD(TString(c.text), out.data(), c.count);
        EXPECT_EQ(0xEE, out.back()) << c.text; // nothing written past the count
        out.pop_back();
        EXPECT_EQ(c.expected, out) << c.text;
    }
    unsigned char untouched = 0xEE;
    StrToBCD(TString("12"), &untouched, 0);
    EXPECT_EQ(0xEE, untouched);
}

TEST(TString, SafeAccessorsAcrossThreads)
{
    ASSERT_TRUE(TString::CreateSafeMutex());
    TString shared("start");
    std::thread writer([&shared]() {
        for (int i = 0; i < 2000; ++i)
            shared.SetSafe(i % 2 ? "odd-value-longer-text" : "even");
    });
    for (int i = 0; i < 2000; ++i) {
        std::string seen = S(shared.GetSafe());
        ASSERT_TRUE(seen == "start" || seen == "even" || seen == "odd-value-longer-text") << seen;
    }
    writer.join();
}

} // namespace
