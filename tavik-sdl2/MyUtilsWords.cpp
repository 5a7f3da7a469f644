/*
 * Turns digits into English words, converts between bytes and hex text, masks ticket numbers,
 * checks e-mail syntax and replaces XML entities. The public functions do not call each other;
 * several write into buffers whose size the caller must get right, while the string work rests on
 * StringReplace and string2vector from MyUtilsTime.h. NumberToText indexes the word tables
 * directly by digit and by group position.
 */
#include "MyUtilsWords.h"

#include "MyUtilsTime.h"

#include <cstring>

namespace MyUtils {

namespace {

const char* const kUnits[] = {"", "ONE", "TWO", "THREE", "FOUR", "FIVE", "SIX", "SEVEN", "EIGHT", "NINE"};
const char* const kTeens[] = {"TEN",     "ELEVEN",  "TWELVE",    "THIRTEEN", "FOURTEEN",
                              "FIFTEEN", "SIXTEEN", "SEVENTEEN", "EIGHTEEN", "NINETEEN"};
// Entries 0 and 1 are placeholders: NumberToText skips zeros, and a tens digit of 1 takes its word
// from kTeens.
const char* const kTens[] = {"", "", "TWENTY", "THIRTY", "FORTY", "FIFTY", "SIXTY", "SEVENTY", "EIGHTY", "NINETY"};
// By (digits following the group) / 3; index 0 has no word. Printed on
// tickets, documents of value, exactly as spelt here.
const char* const kScales[] = {"",
                               "THOUSAND",
                               "MILLION",
                               "BILLION",
                               "TRILLION",
                               "QUADRILLION",
                               "QUINTILLION",
                               "SEXTILLION",
                               "SEPTILLION",
                               "OCTILLION",
                               "NONILLION",
                               "DECILLION",
                               "UNDECILLION",
                               "DUODECILLION",
                               "TREDECILLION",
                               "QUATTUORDECILLION",
                               "QUINDECILLION",
                               "SEXDECILLION",
                               "SEPTENDECILLION",
                               "OCTODECILLION",
                               "NOVEMDECILLION",
                               "VIGINTILLION"};
// Bound to kScales: 66 digits reach index (64 - 1) / 3 = 21, its last entry, so a higher limit
// needs more words there.
const size_t kMaxNumberDigits = 66;
const int kMaxLeadingDigits = 99;

void AppendWord(std::string& out, const char* word)
{
    out += word;
    out += ' ';
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool IsEmailSpecial(char c)
{
    // strchr also finds the terminating zero of its list, so '\0' must be ruled out first.
    return c != '\0' && strchr("()<>@,;:\\\"[]", c) != nullptr;
}

// Characters are signed: every byte above 127 counts as a control code.
// A blank is allowed only inside a quoted local part.
bool IsEmailControl(char c, bool blankAllowed = false)
{
    signed char code = static_cast<signed char>(c);
    return code < ' ' || (code == ' ' && !blankAllowed) || code == 127;
}

// Lower case is folded to upper case first, so 'f' and 'F' both give 15. The mask holds the result
// to four bits.
int HexNibble(char c)
{
    if (c >= 'a')
        c = static_cast<char>(c - 'a' + 'A');
    return (c >= 'A' ? c - 'A' + 10 : c - '0') & 0x0F;
}

} // namespace

void NumberToText(const char* only_number, char* outputString)
{
    outputString[0] = '\0';
    const size_t n = strlen(only_number);
    if (n == 0 || n > kMaxNumberDigits)
        return;
    for (size_t i = 0; i < n; ++i) {
        if (!IsDigit(only_number[i]))
            return;
    }
    std::string out;
    if (n == 1 && only_number[0] == '0') {
        AppendWord(out, "ZERO");
        strcpy(outputString, out.c_str());
        return;
    }
    // Tells whether the current group of three has a non-zero digit, which decides whether its
    // scale word is printed: 1000000 gives ONE MILLION without a THOUSAND.
    bool groupHasDigit = false;
    for (size_t p = 0; p < n; ++p) {
        // Place of the digit within its group: 1 is ones, 2 is tens, 0 is hundreds. The first
        // group may be shorter and then starts at ones or tens.
        size_t r = (n - p) % 3;
        if (r == 0)
            groupHasDigit = false;
        int digit = only_number[p] - '0';
        if (digit != 0) {
            if (r == 1) {
                AppendWord(out, kUnits[digit]);
            } else if (r == 2) {
                if (digit == 1) {
                    // A teen uses up the ones digit as well; a tens place has a digit after it, so
                    // the index stays inside the text. `remaining` is then counted from the ones
                    // digit: for 12000 it is 4, and THOUSAND follows TWELVE.
                    ++p;
                    AppendWord(out, kTeens[only_number[p] - '0']);
                } else {
                    AppendWord(out, kTens[digit]);
                }
            } else {
                AppendWord(out, kUnits[digit]);
                AppendWord(out, "HUNDRED");
            }
            groupHasDigit = true;
        }
        size_t remaining = n - p;
        if (groupHasDigit && remaining >= 4 && remaining % 3 == 1)
            AppendWord(out, kScales[(remaining - 1) / 3]);
    }
    strcpy(outputString, out.c_str());
}

int ValidateNumber(const char* number, char* only_number)
{
    int count = 0;
    while (count < kMaxLeadingDigits && IsDigit(number[count])) {
        only_number[count] = number[count];
        ++count;
    }
    only_number[count] = '\0';
    return count;
}

// pDestination must hold twice the byte count plus one. The bytes AF 01 give the text AF01 and a
// *DataLength of 4.
char* BinHexToASCIIHex(const unsigned char* Data, char* pDestination, unsigned int* DataLength)
{
    if (Data == nullptr || pDestination == nullptr || DataLength == nullptr)
        return nullptr;
    const char* digits = "0123456789ABCDEF";
    unsigned int count = *DataLength;
    for (unsigned int i = 0; i < count; ++i) {
        pDestination[i * 2] = digits[Data[i] >> 4];
        pDestination[i * 2 + 1] = digits[Data[i] & 0x0F];
    }
    pDestination[count * 2] = '\0';
    *DataLength = count * 2;
    return pDestination;
}

unsigned char* ASCIIHexToBinHex(const char* pString, unsigned char* pResult, unsigned int* HexLength)
{
    if (pString == nullptr || pResult == nullptr || HexLength == nullptr)
        return nullptr;
    size_t capacity = *HexLength;
    *HexLength = 0;
    // An odd last digit has no partner and is left out.
    size_t bytes = strlen(pString) / 2;
    if (bytes > capacity)
        bytes = capacity;
    for (size_t i = bytes; i-- > 0;) {
        pResult[i] = static_cast<unsigned char>((HexNibble(pString[i * 2]) << 4) | HexNibble(pString[i * 2 + 1]));
        ++*HexLength;
    }
    return pResult;
}

// Masks the text without its dashes, then cuts the result into pieces as long as the original
// groups, so the visible digits may span groups: 123-45-67 becomes ***-45-67.
std::string CreateLoggableTicketNumber(const std::string& ticketValidationNumber)
{
    std::string digits = ticketValidationNumber;
    StringReplace(digits, "-", "");
    std::string masked = digits;
    if (digits.size() > 4)
        masked = std::string(digits.size() - 4, '*') + digits.substr(digits.size() - 4);

    std::string result;
    size_t k = 0;
    std::vector<std::string> pieces = string2vector(ticketValidationNumber, "-", false);
    for (size_t i = 0; i < pieces.size(); ++i) {
        if (pieces[i].empty())
            continue;
        if (i != 0)
            result += '-';
        result += masked.substr(k, pieces[i].size());
        k += pieces[i].size();
    }
    return result;
}

int IsEmailAddressValid(const char* address)
{
    const char* c = address;
    bool foundAt = false;
    for (; *c; ++c) {
        // A quoted section may start at the beginning or after a dot or quote, and its closing
        // quote must be followed by '.' or '@'. Elsewhere a quote is refused as a special
        // character.
        if (*c == '"' && (c == address || c[-1] == '.' || c[-1] == '"')) {
            while (*++c) {
                if (*c == '"')
                    break;
                // Steps onto the escaped character, so \" does not end the section. A backslash at
                // the end of the text reaches the zero, which IsEmailControl rejects before the
                // loop could step past it.
                if (*c == '\\' && *++c == ' ')
                    continue;
                if (IsEmailControl(*c, true))
                    return 0;
            }
            if (*c == '\0')
                return 0;
            ++c;
            if (*c == '@') {
                foundAt = true;
                break;
            }
            if (*c != '.')
                return 0;
            continue;
        }
        if (*c == '@') {
            foundAt = true;
            break;
        }
        if (IsEmailControl(*c) || IsEmailSpecial(*c))
            return 0;
    }
    // c == address is tested before c[-1], so an empty local part causes no read in front of the
    // text.
    if (!foundAt || c == address || c[-1] == '.')
        return 0;

    const char* domain = ++c;
    if (*domain == '\0')
        return 0;
    int dots = 0;
    for (; *c; ++c) {
        if (*c == '.') {
            // Refuses an empty label in front of a dot, as in a@.com or a@b..com.
            if (c == domain || c[-1] == '.')
                return 0;
            ++dots;
        }
        if (IsEmailControl(*c) || IsEmailSpecial(*c))
            return 0;
    }
    return dots >= 1 ? 1 : 0;
}

void UnescapeXml(std::string& xml)
{
    StringReplace(xml, "&quot;", "\"");
    StringReplace(xml, "&apos;", "'");
    StringReplace(xml, "&amp;", "&");
    StringReplace(xml, "&lt;", "<");
    StringReplace(xml, "&gt;", ">");
}

} // namespace MyUtils
