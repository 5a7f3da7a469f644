/*
 * Pins down the UTF-8 decoder and the two case converters by feeding them raw byte strings, both
 * well formed and broken, and comparing exact results. Non-ASCII text is written as hex escapes,
 * so the results do not depend on the encoding of the source. The decoder is tried on single
 * sequences first and then as the step function of a walk over a whole string. The converters are
 * tried on chosen examples and then on the whole two-byte range, which Encode turns from numbers
 * into strings.
 */
#include "MyUtilsUTF8.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

using MyUtils::GetUTF8CodePoint;
using MyUtils::ToLowercase;
using MyUtils::ToUppercase;
using MyUtils::utf8_strlen;

// Covers the one-, two- and three-byte forms, so cp must stay below 0x10000. For 0xE9 the second
// branch gives 0xC0 | 3 = 0xC3 and 0x80 | 0x29 = 0xA9.
std::string Encode(unsigned cp)
{
    std::string s;
    if (cp < 0x80) {
        s += static_cast<char>(cp);
    } else if (cp < 0x800) {
        s += static_cast<char>(0xC0 | (cp >> 6));
        s += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        s += static_cast<char>(0xE0 | (cp >> 12));
        s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (cp & 0x3F));
    }
    return s;
}

TEST(UTF8, SequenceLength)
{
    // The length comes from the lead byte alone, and 0 marks a byte that cannot start a sequence.
    // Five- and six-byte leads still get a length here, although the decoder answers -1 for a
    // five-byte form.
    struct Case {
        unsigned char byte;
        int length;
    } cases[] = {{0x41, 1}, {0x00, 1}, {0xC3, 2}, {0xE2, 3}, {0xF0, 4}, {0xF8, 5},
                 {0xFC, 6}, {0x80, 0}, {0xBF, 0}, {0xFE, 0}, {0xFF, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(c.length, utf8_strlen(static_cast<char>(c.byte))) << int(c.byte);
}

TEST(UTF8, CodePoints)
{
    struct Case {
        const char* text;
        int codePoint;
        int advance;
    } cases[] = {
        {"A", 65, 1},
        {"\xC3\xA9", 233, 2},           // é
        {"\xE2\x82\xAC", 8364, 3},      // euro sign
        {"\xF0\x9F\x98\x80", 0x1F600, 4},
        {"\xED\xA0\x80", -1, 3},        // surrogate
        {"\x80", -1, 1},                // stray continuation byte
        {"\xFF", -1, 1},
        {"\xF8\x88\x80\x80\x80", -1, 5}, // five-byte form
        {"\xE2\x82", -1, 2},            // cut short: stops at the terminator
        {"\xC3", -1, 1},
    };
    for (const Case& c : cases) {
        const char* end = nullptr;
        EXPECT_EQ(c.codePoint, GetUTF8CodePoint(c.text, &end)) << c.text;
        EXPECT_EQ(c.advance, end - c.text) << c.text;
    }
    EXPECT_EQ(233, GetUTF8CodePoint("\xC3\xA9"));
}

TEST(UTF8, WalkingAnyTextEndsAtItsTerminator)
{
    // The bitmap-font renderer advances by end alone.
    const char* text = "a\xC3\xA9\x80\xFF\xE2\x82\xAC\xF0\x9F";
    // The ten bytes take six steps: a, é, the two stray bytes one at a time, the euro sign, and
    // the cut-off pair at the end as a single step of two.
    const char* p = text;
    int steps = 0;
    while (*p && steps < 100) {
        const char* next = nullptr;
        GetUTF8CodePoint(p, &next);
        ASSERT_GT(next, p);
        p = next;
        ++steps;
    }
    EXPECT_EQ(text + strlen(text), p);
}

TEST(UTF8, CaseExamples)
{
    // The literals are split because a hex escape takes in every hex digit that follows it, so
    // \x9FE would be read as one number.
    EXPECT_EQ("STRA\xC3\x9F" "E", ToUppercase("stra\xC3\x9F" "e"));    // ß kept
    // ελλάδα: ά (U+03AC) is not in the table.
    EXPECT_EQ("\xCE\x95\xCE\x9B\xCE\x9B\xCE\xAC\xCE\x94\xCE\x91",
              ToUppercase("\xCE\xB5\xCE\xBB\xCE\xBB\xCE\xAC\xCE\xB4\xCE\xB1"));
    EXPECT_EQ("\xC3\xA7" "a va", ToLowercase("\xC3\x87" "A VA"));    // ÇA VA
    EXPECT_EQ("\xC3\x87", ToUppercase("\xC3\xA7"));
    EXPECT_EQ("\xC4\xB1", ToLowercase("\xC4\xB0"));                  // İ -> ı
    EXPECT_EQ("\xC4\xB0", ToUppercase("\xC4\xB1"));
    EXPECT_EQ("\xC3\xBF", ToLowercase("\xC5\xB8"));                  // Ÿ -> ÿ
    EXPECT_EQ("\xC5\x90", ToUppercase("\xC5\x91"));                  // ő -> Ő
    EXPECT_EQ("\xC8\x98\xC8\x9A", ToUppercase("\xC8\x99\xC8\x9B"));  // ș ț
    EXPECT_EQ("\xCF\x82", ToUppercase("\xCF\x82"));                  // final sigma kept
    EXPECT_EQ("\xC3\x97\xC3\xB7", ToUppercase("\xC3\x97\xC3\xB7"));  // × ÷ are no letters
    EXPECT_EQ("\xE2\x82\xAC", ToUppercase("\xE2\x82\xAC"));
    EXPECT_EQ("\xE2\x82\xAC", ToLowercase("\xE2\x82\xAC"));
}

TEST(UTF8, FirstCharacterOnly)
{
    EXPECT_EQ("Januar 2024", ToUppercase("januar 2024", true));
    EXPECT_EQ("\xC3\x84rger", ToUppercase("\xC3\xA4rger", true));     // ärger
    // The flag works in opposite senses: ToUppercase changes the first character and copies the
    // rest, while ToLowercase keeps the first character and changes the rest.
    EXPECT_EQ("Terminal", ToLowercase("TERMINAL", true));
    EXPECT_EQ("\xC3\x89" "cole", ToLowercase("\xC3\x89" "COLE", true)); // ÉCOLE
    EXPECT_EQ("", ToUppercase("", true));
    EXPECT_EQ("", ToLowercase("", true));
    EXPECT_EQ("", ToUppercase(""));
}

TEST(UTF8, BrokenBytesAreCopiedAndTheWalkGoesOn)
{
    EXPECT_EQ("A\x80" "B\xFF" "C\xC3", ToUppercase("a\x80" "b\xFF" "c\xC3"));
    EXPECT_EQ("a\xE2\x82", ToLowercase("A\xE2\x82"));
}

TEST(UTF8, TableHas202InversePairs)
{
    int upperChanges = 0, lowerChanges = 0;
    for (unsigned cp = 0x80; cp < 0x800; ++cp) {
        std::string ch = Encode(cp);
        std::string up = ToUppercase(ch);
        std::string low = ToLowercase(ch);
        // A changed character must come back through the other converter, so two capitals sharing
        // one small letter would fail one of these two checks.
        if (up != ch) {
            ++upperChanges;
            EXPECT_EQ(ch, ToLowercase(up)) << std::hex << cp;
        }
        if (low != ch) {
            ++lowerChanges;
            EXPECT_EQ(ch, ToUppercase(low)) << std::hex << cp;
        }
    }
    EXPECT_EQ(202, upperChanges);
    EXPECT_EQ(202, lowerChanges);
    // Every Greek capital from Alpha to Omega except the gap at U+03A2.
    for (unsigned cp = 0x391; cp <= 0x3A9; ++cp)
        EXPECT_EQ(cp == 0x3A2, ToLowercase(Encode(cp)) == Encode(cp)) << std::hex << cp;
}

TEST(UTF8, AsciiOnlyLettersChange)
{
    EXPECT_EQ("HELLO, WORLD 123!", ToUppercase("Hello, World 123!"));
    EXPECT_EQ("hello, world 123!", ToLowercase("Hello, World 123!"));
}

} // namespace
