/*
 * Checks text helpers that turn digits into English words, cut a number from the front of a
 * string, convert between bytes and hex text, mask ticket numbers, test email syntax and undo XML
 * entities. Most tests run a table of inputs against exact outputs. The functions that write to
 * caller buffers are also checked for the length they report and for where they stop.
 */
#include "MyUtilsWords.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace MyUtils;

std::string Words(const std::string& digits)
{
    char out[2048];
    NumberToText(digits.c_str(), out);
    return out;
}

TEST(NumberToText, Boundaries)
{
    // Each word is followed by a space, the last one included. An empty string and a row of zeros
    // give no words, while a single 0 gives ZERO.
    struct Case {
        const char* digits;
        const char* words;
    } cases[] = {
        {"0", "ZERO "},
        {"7", "SEVEN "},
        {"10", "TEN "},
        {"11", "ELEVEN "},
        {"19", "NINETEEN "},
        {"20", "TWENTY "},
        {"40", "FORTY "},
        {"99", "NINETY NINE "},
        {"100", "ONE HUNDRED "},
        {"101", "ONE HUNDRED ONE "},
        {"110", "ONE HUNDRED TEN "},
        {"999", "NINE HUNDRED NINETY NINE "},
        {"1000", "ONE THOUSAND "},
        {"1001", "ONE THOUSAND ONE "},
        {"12345", "TWELVE THOUSAND THREE HUNDRED FORTY FIVE "},
        {"100000", "ONE HUNDRED THOUSAND "},
        {"1000000", "ONE MILLION "},
        {"1000001", "ONE MILLION ONE "},
        {"2000010", "TWO MILLION TEN "},
        {"000123", "ONE HUNDRED TWENTY THREE "},
        {"1000000000000000", "ONE QUADRILLION "},
        {"9223372036854775807",
         "NINE QUINTILLION TWO HUNDRED TWENTY THREE QUADRILLION THREE HUNDRED SEVENTY TWO TRILLION THIRTY SIX "
         "BILLION EIGHT HUNDRED FIFTY FOUR MILLION SEVEN HUNDRED SEVENTY FIVE THOUSAND EIGHT HUNDRED SEVEN "},
        {"", ""},
        {"000", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.words, Words(c.digits)) << c.digits;
}

TEST(NumberToText, LargestScaleAndInvalidText)
{
    // Sixty-four digits are one digit in front of twenty-one groups of three, which is 10^63.
    // Sixty-six digits fill the top group, so that is the longest number with words.
    EXPECT_EQ("ONE VIGINTILLION ", Words("1" + std::string(63, '0')));
    EXPECT_EQ("ONE HUNDRED VIGINTILLION ", Words("1" + std::string(65, '0')));
    // Longer than 66 digits, or not digits at all (a minus sign from a
    // negative amount): nothing rather than a read outside the word tables.
    EXPECT_EQ("", Words("1" + std::string(66, '0')));
    EXPECT_EQ("", Words("-5"));
    EXPECT_EQ("", Words("12a"));
}

TEST(ValidateNumber, LeadingDigits)
{
    char out[128];
    EXPECT_EQ(3, ValidateNumber("123abc", out));
    EXPECT_STREQ("123", out);
    EXPECT_EQ(0, ValidateNumber("abc", out));
    EXPECT_STREQ("", out);
    // At most 99 digits are copied although 120 are given, and the return value counts the copied
    // ones.
    EXPECT_EQ(99, ValidateNumber(std::string(120, '7').c_str(), out));
    EXPECT_EQ(std::string(99, '7'), out);
}

TEST(HexText, BothDirections)
{
    const unsigned char bytes[] = {0x0A, 0xFF, 0x00, 0x5c};
    char text[16];
    // length goes in as the number of bytes and comes back as the number of characters, here 4 and
    // 8, without the terminator.
    unsigned int length = 4;
    EXPECT_EQ(text, BinHexToASCIIHex(bytes, text, &length));
    EXPECT_STREQ("0AFF005C", text);
    EXPECT_EQ(8u, length);
    EXPECT_EQ(nullptr, BinHexToASCIIHex(nullptr, text, &length));
    EXPECT_EQ(nullptr, BinHexToASCIIHex(bytes, text, nullptr));

    unsigned char out[8] = {0};
    unsigned int capacity = 8;
    EXPECT_EQ(out, ASCIIHexToBinHex("0aff", out, &capacity));
    EXPECT_EQ(2u, capacity);
    EXPECT_EQ(0x0A, out[0]);
    EXPECT_EQ(0xFF, out[1]);

    // The second byte is a marker: with a capacity of 1 it must keep 0xEE, which shows that
    // writing stops at the stated room.
    unsigned char small[2] = {0, 0xEE};
    capacity = 1;
    ASCIIHexToBinHex("0aff", small, &capacity);
    EXPECT_EQ(1u, capacity);
    EXPECT_EQ(0x0A, small[0]);
    EXPECT_EQ(0xEE, small[1]);

    capacity = 8;
    ASCIIHexToBinHex("1B3", out, &capacity); // the odd last digit is left out
    EXPECT_EQ(1u, capacity);
    EXPECT_EQ(0x1B, out[0]);
    EXPECT_EQ(nullptr, ASCIIHexToBinHex(nullptr, out, &capacity));
}

TEST(LoggableTicketNumber, MasksAllButLastFour)
{
    // Dashes do not count towards the four characters kept. A run of dashes shrinks to one and a
    // dash at the end is dropped, while one at the start stays.
    struct Case {
        const char* number;
        const char* logged;
    } cases[] = {
        {"123", "123"},
        {"1234", "1234"},
        {"12345678", "****5678"},
        {"12-3456", "**-3456"},
        {"1234-", "1234"},
        {"1234-5678-9012-3456", "****-****-****-3456"},
        {"12--34-5678", "**-**-5678"},
        {"-123456", "-**3456"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.logged, CreateLoggableTicketNumber(c.number)) << c.number;
}

TEST(EmailAddress, Syntax)
{
    // A quoted section may hold spaces and escaped quotes, but it must fill a whole part between
    // dots, so "a b"x is refused. The domain needs a dot after its first character, and one at its
    // very end is enough.
    struct Case {
        const char* address;
        int valid;
    } cases[] = {
        {"a@b.c", 1},
        {"a@bc", 0},
        {"a@.bc", 0},
        {"a@b..c", 0},
        {"a.@b.c", 0},
        {"a@b.", 1},
        {"a b@c.d", 0},
        {"\"a b\"@c.d", 1},
        {"\"a\\\"b\"@c.d", 1},
        {"x.\"a b\".y@c.d", 1},
        {"\"a b\"x@c.d", 0},
        {"\"unterminated@c.d", 0},
        {"\"a\\", 0},
        {"plain", 0},
        {"@b.c", 0},
        {"a@", 0},
        {"a(b@c.d", 0},
        {"a@c,d.e", 0},
        {"\xC3\xA9@c.d", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.valid, IsEmailAddressValid(c.address)) << c.address;
}

TEST(UnescapeXml, EntitiesInOrder)
{
    // &amp; is replaced before &lt;, so &amp;lt; becomes &lt; and then <. The result of a
    // replacement is not searched again for the same entity, which leaves &amp;amp; as &amp;.
    struct Case {
        std::string in, out;
    } cases[] = {
        {"5 &gt; 3", "5 > 3"},
        {"&amp;amp;", "&amp;"},
        {"&amp;lt;", "<"},
        {"&quot;x&quot; &apos;y&apos; a&lt;b", "\"x\" 'y' a<b"},
        {"no entities", "no entities"},
    };
    for (Case& c : cases) {
        // UnescapeXml edits its argument in place, so a copy is used and the failure message can
        // still show the input.
        std::string text = c.in;
        UnescapeXml(text);
        EXPECT_EQ(c.out, text) << c.in;
    }
}

} // namespace
