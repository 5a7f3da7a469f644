/*
 * Prepares and checks ticket texts before they reach a printer. PrintableText walks UTF-8 input
 * one character at a time and lets AsciiOf choose plain ASCII for it, while the other two
 * functions only test a text.
 */
#include "TicketTexts.h"

#include <cstring>

#include "MyUtilsUTF8.h"

namespace drv {
namespace ticket {

namespace {

// The ASCII letter of U+00C0 ... U+00FF and of U+0100 ... U+017F.
const char kLatin1[] = "AAAAAAACEEEEIIIIDNOOOOOxOUUUUYTsaaaaaaaceeeeiiiidnooooo/ouuuuyty";
// Needs one entry for each of the 128 code points, as AsciiOf indexes it without a further check.
const char kLatinExtendedA[] = "AaAaAaCcCcCcCcDdDdEeEeEeEeEeGgGgGgGgHhHhIiIiIiIiIiJjJjKkkLlLlLlLlLlNnNnNnnNnOoOoOoOoRrRrRr"
                               "SsSsSsSsTtTtTtUuUuUuUuUuUuWwYyYZzZzZzs";

// What the printer gets for one character.
std::string AsciiOf(int codePoint)
{
    if (codePoint >= 0x20 && codePoint < 0x7F)
        return std::string(1, static_cast<char>(codePoint));
    if (codePoint == 0xA0)
        return " ";
    if (codePoint >= 0xC0 && codePoint <= 0xFF)
        return std::string(1, kLatin1[codePoint - 0xC0]);
    if (codePoint >= 0x100 && codePoint <= 0x17F)
        return std::string(1, kLatinExtendedA[codePoint - 0x100]);
    if (codePoint == 0x20AC)
        return "EUR";
    return codePoint < 0x20 || codePoint == 0x7F || (codePoint >= 0x80 && codePoint < 0xA0) ? "" : "?";
}

} // namespace

std::string PrintableText(const std::string& text, const char* forbidden, size_t limit)
{
    std::string clean;
    for (size_t at = 0; at < text.size();) {
        const int length = MyUtils::WellFormedUTF8Length(text.data() + at, text.size() - at);
        std::string printed = length == 0 ? "?" : AsciiOf(MyUtils::GetUTF8CodePoint(text.c_str() + at));
        // A malformed byte prints as "?" and advances by one, so the loop always moves on and
        // picks up at the next good character.
        at += length == 0 ? 1 : static_cast<size_t>(length);
        if (printed.size() == 1 && std::strchr(forbidden, printed[0]) != nullptr)
            continue;
        // A replacement is never split: "12€5" gives "12EUR" with limit 5, but "12" with limit 4,
        // where the later "5" is dropped too.
        if (clean.size() + printed.size() > limit)
            break;
        clean += printed;
    }
    return clean;
}

bool IsBarcode(const std::string& text)
{
    if (text.size() != 18)
        return false;
    for (char c : text)
        if (c < '0' || c > '9')
            return false;
    return true;
}

bool IsHandpayOrVoid(const std::string& typeText)
{
    // Finds the words anywhere in the text, in capitals only.
    return typeText.find("HANDPAY") != std::string::npos || typeText.find("VOID") != std::string::npos;
}

} // namespace ticket
} // namespace drv
