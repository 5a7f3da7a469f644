#pragma once
// MyUtils: UTF-8 sequence length, code point decoding, and upper and lower
// case for ASCII plus a fixed table of accented Latin and Greek letters.
#include <cstddef>
#include <string>

namespace MyUtils {

// Registers one case pair (lower, upper), each the full UTF-8 bytes of a letter.
struct TSpecialChars {
    TSpecialChars(const char* lower, const char* upper);
};

// Sequence length from its first byte; 0 for a continuation byte, 0xFE, 0xFF.
int utf8_strlen(char chr);

// Code point of the character at u, or -1 (no sequence start, surrogate,
// five- or six-byte form, cut short by the text's end). end, when given,
// receives the next character's start: always at least one byte further, and
// never past the terminating zero when a sequence is cut short.
int GetUTF8CodePoint(const char* u, const char** end = nullptr);

// Length of the well-formed UTF-8 sequence at text[0] of the size bytes
// given, or 0: a stray continuation byte, a lead byte never used (C0, C1,
// F5 to FF), a sequence cut short, an overlong form, a surrogate or a code
// point past U+10FFFF.
int WellFormedUTF8Length(const char* text, size_t size);
// The text without every byte that belongs to no well-formed sequence.
std::string WellFormedUTF8(const std::string& text);

std::string ToUppercase(const std::string& Input, bool OnlyFirst = false);
std::string ToLowercase(const std::string& Input, bool SkipFirst = false);

} // namespace MyUtils
