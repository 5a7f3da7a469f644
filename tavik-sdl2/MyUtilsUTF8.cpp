/*
 * Converts UTF-8 text between upper and lower case, decodes single characters and measures or
 * strips sequences by their validity. Case conversion looks up whole multi-byte characters in two
 * opposite maps, filled as a side effect of constructing TSpecialChars objects from a compact
 * table of code point runs. UpperMap and LowerMap make sure that table exists before they hand out
 * a map, and ConvertCase walks the text with it one character at a time. The decoding and checking
 * functions use no shared state.
 */
#include "MyUtilsUTF8.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <vector>

namespace MyUtils {

namespace {

using CharMap = std::map<std::string, std::string>;

// Filled by the TSpecialChars table (see SpecialChars); read-only afterwards.
CharMap& ToUpperSpecialCharMap()
{
    // Function-local, so the map exists as soon as the first TSpecialChars constructor asks for
    // it, even during static initialisation.
    static CharMap map;
    return map;
}

CharMap& ToLowerSpecialCharMap()
{
    static CharMap map;
    return map;
}

// Holds for U+0080 to U+07FF: the upper five bits go into the lead byte, the lower six into the
// continuation byte. U+00C0 becomes C3 80.
std::string EncodeTwoByte(unsigned codePoint)
{
    std::string bytes;
    bytes += static_cast<char>(0xC0 | (codePoint >> 6));
    bytes += static_cast<char>(0x80 | (codePoint & 0x3F));
    return bytes;
}

// Runs of upper-case code points whose lower-case partner lies at a fixed
// offset; every letter here is a two-byte sequence.
struct CaseRun {
    unsigned firstUpper;
    unsigned lastUpper;
    unsigned step;
    int lowerOffset;
};

// A step of 2 fits ranges where upper and lower case alternate, as in U+0100 and U+0101. Gaps keep
// out code points that are no capitals, such as the multiplication sign U+00D7 between the first
// two runs. U+0178 has its partner below it, hence the signed offset.
const CaseRun kCaseRuns[] = {
    {0x00C0, 0x00D6, 1, 0x20}, {0x00D8, 0x00DE, 1, 0x20}, {0x0178, 0x0178, 1, 0x00FF - 0x0178},
    {0x0100, 0x0136, 2, 1},    {0x0139, 0x0147, 2, 1},    {0x014A, 0x0176, 2, 1},
    {0x0179, 0x017D, 2, 1},    {0x0182, 0x0184, 2, 1},    {0x0187, 0x0187, 1, 1},
    {0x018B, 0x018B, 1, 1},    {0x0191, 0x0191, 1, 1},    {0x0198, 0x0198, 1, 1},
    {0x01A0, 0x01A4, 2, 1},    {0x01A7, 0x01A7, 1, 1},    {0x01AC, 0x01AC, 1, 1},
    {0x01AF, 0x01AF, 1, 1},    {0x01B3, 0x01B5, 2, 1},    {0x01B8, 0x01B8, 1, 1},
    {0x01BC, 0x01BC, 1, 1},    {0x01CD, 0x01DB, 2, 1},    {0x01DE, 0x01EE, 2, 1},
    {0x01F4, 0x01F4, 1, 1},    {0x01F8, 0x021E, 2, 1},    {0x0222, 0x0232, 2, 1},
    {0x023B, 0x023B, 1, 1},    {0x0241, 0x0241, 1, 1},    {0x0248, 0x024E, 2, 1},
    {0x0391, 0x03A1, 1, 0x20}, {0x03A3, 0x03AB, 1, 0x20}, {0x03D8, 0x03EE, 2, 1},
    {0x03F7, 0x03F7, 1, 1},    {0x03FA, 0x03FA, 1, 1},
};

std::vector<TSpecialChars> BuildSpecialChars()
{
    std::vector<TSpecialChars> table;
    table.reserve(202);
    for (const CaseRun& run : kCaseRuns) {
        for (unsigned upper = run.firstUpper; upper <= run.lastUpper; upper += run.step) {
            unsigned lower = static_cast<unsigned>(static_cast<int>(upper) + run.lowerOffset);
            table.emplace_back(EncodeTwoByte(lower).c_str(), EncodeTwoByte(upper).c_str());
        }
    }
    return table;
}

// The table is built once, before main or at the first case conversion made
// during another unit's static initialisation, whichever comes first.
const std::vector<TSpecialChars>& SpecialChars()
{
    static const std::vector<TSpecialChars> table = BuildSpecialChars();
    return table;
}

const CharMap& UpperMap()
{
    // Without this call a conversion during another unit's static initialisation could find the
    // map still empty.
    SpecialChars();
    return ToUpperSpecialCharMap();
}

const CharMap& LowerMap()
{
    SpecialChars();
    return ToLowerSpecialCharMap();
}

[[maybe_unused]] const bool kSpecialCharsBuilt = !SpecialChars().empty();

// Copies the first `from` bytes unchanged, then converts; with onlyOne the rest after one
// character is appended as it stands. `from` must not exceed the input size, or substr throws. A
// letter missing from the map keeps its bytes.
std::string ConvertCase(const std::string& input, size_t from, bool onlyOne, const CharMap& specials,
                        int (*convertAscii)(int))
{
    std::string result = input.substr(0, from);
    result.reserve(input.size());
    size_t i = from;
    while (i < input.size()) {
        unsigned char byte = static_cast<unsigned char>(input[i]);
        if (byte < 0x80) {
            result += static_cast<char>(convertAscii(byte));
            ++i;
        } else {
            int length = utf8_strlen(static_cast<char>(byte));
            // A stray byte or a sequence cut short by the end is copied as it is.
            size_t take = length < 1 ? 1 : std::min<size_t>(static_cast<size_t>(length), input.size() - i);
            std::string key = input.substr(i, take);
            auto found = specials.find(key);
            result += found != specials.end() ? found->second : key;
            i += take;
        }
        if (onlyOne) {
            result.append(input, i, std::string::npos);
            break;
        }
    }
    return result;
}

size_t FirstCharacterLength(const std::string& input)
{
    if (input.empty())
        return 0;
    int length = utf8_strlen(input[0]);
    return length < 1 ? 1 : std::min<size_t>(static_cast<size_t>(length), input.size());
}

} // namespace

TSpecialChars::TSpecialChars(const char* lower, const char* upper)
{
    ToUpperSpecialCharMap()[lower] = upper;
    ToLowerSpecialCharMap()[upper] = lower;
}

int utf8_strlen(char chr)
{
    unsigned char c = static_cast<unsigned char>(chr);
    if (c < 0x80)
        return 1;
    if (c < 0xC0)
        return 0;
    if (c < 0xE0)
        return 2;
    if (c < 0xF0)
        return 3;
    if (c < 0xF8)
        return 4;
    if (c < 0xFC)
        return 5;
    if (c < 0xFE)
        return 6;
    return 0;
}

int GetUTF8CodePoint(const char* u, const char** end)
{
    const unsigned char* p = reinterpret_cast<const unsigned char*>(u);
    int length = utf8_strlen(u[0]);
    if (length < 1) {
        if (end)
            *end = u + 1;
        return -1;
    }
    // Stops at a zero byte, so a sequence cut short does not lead to a read past the terminator:
    // with C3 as the last byte, length is 2 and available stays 1.
    int available = 1;
    while (available < length && p[available] != 0)
        ++available;
    // Set before the checks below, so a caller can step on after a -1 too.
    if (end)
        *end = u + available;
    if (available < length)
        return -1;

    int u0 = p[0];
    if (u0 < 0x80)
        return u0;
    int u1 = p[1];
    if (u0 >= 0xC0 && u0 <= 0xDF)
        return (u0 - 0xC0) * 64 + (u1 - 0x80);
    // A second byte of A0 to BF after ED would give D800 to DFFF, the surrogates.
    if (u0 == 0xED && (u1 & 0xA0) == 0xA0)
        return -1;
    int u2 = p[2];
    // Strips the marker bits and joins six bits per following byte: E2 82 AC gives (2 * 64 + 2) *
    // 64 + 44 = 8364, which is U+20AC.
    if (u0 >= 0xE0 && u0 <= 0xEF)
        return ((u0 - 0xE0) * 64 + (u1 - 0x80)) * 64 + (u2 - 0x80);
    int u3 = p[3];
    if (u0 >= 0xF0 && u0 <= 0xF7)
        return (((u0 - 0xF0) * 64 + (u1 - 0x80)) * 64 + (u2 - 0x80)) * 64 + (u3 - 0x80);
    return -1;
}

int WellFormedUTF8Length(const char* text, size_t size)
{
    if (size == 0)
        return 0;
    const unsigned char* p = reinterpret_cast<const unsigned char*>(text);
    const unsigned char lead = p[0];
    if (lead < 0x80)
        return 1;
    // The bounds of the second byte exclude overlong forms (E0, F0),
    // surrogates (ED) and code points past U+10FFFF (F4).
    int length;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0)
            low = 0xA0;
        else if (lead == 0xED)
            high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0)
            low = 0x90;
        else if (lead == 0xF4)
            high = 0x8F;
    } else {
        return 0;
    }
    // The size is tested first, so p[1] is not read beyond the given bytes. E0 80 80 fails here
    // because E0 needs a second byte of at least A0.
    if (size < static_cast<size_t>(length) || p[1] < low || p[1] > high)
        return 0;
    for (int i = 2; i < length; ++i)
        if (p[i] < 0x80 || p[i] > 0xBF)
            return 0;
    return length;
}

std::string WellFormedUTF8(const std::string& text)
{
    std::string result;
    result.reserve(text.size());
    size_t at = 0;
    while (at < text.size()) {
        const int length = WellFormedUTF8Length(text.data() + at, text.size() - at);
        if (length > 0) {
            result.append(text, at, static_cast<size_t>(length));
            at += static_cast<size_t>(length);
        } else {
            // Drops a single byte and tries again from the next, so an intact character after a
            // broken lead survives: E2 41 becomes 41.
            ++at;
        }
    }
    return result;
}

std::string ToUppercase(const std::string& Input, bool OnlyFirst)
{
    return ConvertCase(Input, 0, OnlyFirst, UpperMap(), ::toupper);
}

std::string ToLowercase(const std::string& Input, bool SkipFirst)
{
    size_t from = SkipFirst ? FirstCharacterLength(Input) : 0;
    return ConvertCase(Input, from, false, LowerMap(), ::tolower);
}

} // namespace MyUtils
