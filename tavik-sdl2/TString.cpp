#include "TString.h"

#include <SDL2/SDL_mutex.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// One mutex for every string the SAS threads share; created once, kept for
// the life of the process so that no thread can outlive it.
SDL_mutex* SafeMutex()
{
    static SDL_mutex* mStrSafeMutex = SDL_CreateMutex();
    return mStrSafeMutex;
}

const int kFormatBufferSize = 16384;

} // namespace

TString::TString() : buf(nullptr), buf_len(0), len(0)
{
    GetBuffer(0);
}

TString::TString(const char* text) : TString()
{
    SetValue(text);
}

TString::TString(const TString& other) : TString()
{
    SetValue(other.buf);
}

TString::TString(int value) : TString()
{
    SetValue(value);
}

TString::TString(unsigned int value) : TString()
{
    SetValue(value);
}

TString::TString(unsigned long value) : TString()
{
    SetValue(value);
}

TString::~TString()
{
    free(buf);
}

char* TString::GetBuffer(int minLength)
{
    if (minLength < 0)
        minLength = 0;
    if (buf == nullptr) {
        buf = static_cast<char*>(malloc(static_cast<size_t>(minLength) + 1));
        if (buf == nullptr) {
            buf_len = 0;
            len = 0;
            return nullptr;
        }
        buf[0] = '\0';
        buf_len = minLength;
        len = 0;
        return buf;
    }
    if (buf_len < minLength) {
        char* grown = static_cast<char*>(malloc(static_cast<size_t>(minLength) + 1));
        if (grown == nullptr)
            return nullptr;
        memcpy(grown, buf, static_cast<size_t>(len) + 1);
        free(buf);
        buf = grown;
        buf_len = minLength;
    }
    return buf;
}

bool TString::SetValue(const char* text)
{
    if (text == nullptr)
        text = "";
    if (text == buf)
        return true;
    int newLength = static_cast<int>(strlen(text));
    // The text may point into our own buffer, so copy before growing frees it.
    if (buf != nullptr && text >= buf && text <= buf + buf_len) {
        memmove(buf, text, static_cast<size_t>(newLength) + 1);
        len = newLength;
        return true;
    }
    if (GetBuffer(newLength) == nullptr)
        return false;
    memcpy(buf, text, static_cast<size_t>(newLength) + 1);
    len = newLength;
    return true;
}

void TString::SetValue(int value)
{
    char number[32];
    snprintf(number, sizeof(number), "%d", value);
    SetValue(number);
}

void TString::SetValue(unsigned int value)
{
    char number[32];
    snprintf(number, sizeof(number), "%u", value);
    SetValue(number);
}

bool TString::SetValue(unsigned long value)
{
    char number[32];
    snprintf(number, sizeof(number), "%lu", value);
    return SetValue(number);
}

bool TString::SetValue(long value)
{
    char number[32];
    snprintf(number, sizeof(number), "%ld", value);
    return SetValue(number);
}

bool TString::SetValue(unsigned char value)
{
    char text[2] = {static_cast<char>(value), '\0'};
    return SetValue(text);
}

TString& TString::operator=(const char* text)
{
    SetValue(text);
    return *this;
}

TString& TString::operator=(const TString& other)
{
    if (this != &other)
        SetValue(other.buf);
    return *this;
}

TString& TString::operator=(char c)
{
    char text[2] = {c, '\0'};
    SetValue(text);
    return *this;
}

TString& TString::operator=(int value)
{
    SetValue(value);
    return *this;
}

void TString::Empty()
{
    if (buf != nullptr)
        buf[0] = '\0';
    len = 0;
}

bool TString::Append(const char* text)
{
    if (text == nullptr)
        return true;
    int extra = static_cast<int>(strlen(text));
    if (extra == 0)
        return true;
    // Appending a piece of ourselves: keep a copy across the reallocation.
    if (buf != nullptr && text >= buf && text <= buf + buf_len) {
        TString copy(text);
        return Append(copy.buf);
    }
    if (GetBuffer(len + extra) == nullptr)
        return false;
    memcpy(buf + len, text, static_cast<size_t>(extra) + 1);
    len += extra;
    return true;
}

bool TString::Append(char c)
{
    char text[2] = {c, '\0'};
    return Append(text);
}

bool TString::AppendToFront(const char* text, int count)
{
    if (count <= 0 || text == nullptr)
        return true;
    size_t pieceLength = strlen(text);
    size_t total = pieceLength * static_cast<size_t>(count) + static_cast<size_t>(len);
    char* joined = static_cast<char*>(malloc(total + 1));
    if (joined == nullptr)
        return false;
    char* out = joined;
    for (int i = 0; i < count; ++i, out += pieceLength)
        memcpy(out, text, pieceLength);
    memcpy(out, buf, static_cast<size_t>(len) + 1);
    free(buf);
    buf = joined;
    len = static_cast<int>(total);
    buf_len = len;
    return true;
}

TString operator+(const TString& left, const TString& right)
{
    TString result(left);
    result.Append(static_cast<const char*>(right));
    return result;
}

TString operator+(const TString& left, const char* right)
{
    TString result(left);
    result.Append(right);
    return result;
}

TString operator+(const TString& left, char right)
{
    TString result(left);
    result.Append(right);
    return result;
}

TString operator+(const TString& left, int right)
{
    return left + TString(right);
}

TString operator+(const TString& left, unsigned int right)
{
    return left + TString(right);
}

int TString::Format(const char* format, ...)
{
    char text[kFormatBufferSize];
    va_list args;
    va_start(args, format);
    int written = vsnprintf(text, sizeof(text), format, args);
    va_end(args);
    if (written < 0)
        text[0] = '\0';
    // vsnprintf already cut a longer result at the buffer's end.
    SetValue(text);
    return len;
}

bool TString::CreateSafeMutex()
{
    return SafeMutex() != nullptr;
}

bool TString::SetSafe(const char* text)
{
    SDL_mutex* mutex = SafeMutex();
    if (mutex == nullptr)
        return false;
    SDL_LockMutex(mutex);
    SetValue(text);
    SDL_UnlockMutex(mutex);
    return true;
}

TString TString::GetSafe() const
{
    SDL_mutex* mutex = SafeMutex();
    if (mutex == nullptr)
        return TString();
    SDL_LockMutex(mutex);
    TString copy(*this);
    SDL_UnlockMutex(mutex);
    return copy;
}

int TString::Compare(const char* text) const
{
    return strcmp(buf ? buf : "", text ? text : "");
}

int TString::Find(const char* text, int start) const
{
    if (text == nullptr || start < 0 || start >= len)
        return -1;
    const char* found = strstr(buf + start, text);
    return found ? static_cast<int>(found - buf) : -1;
}

int TString::Count(const char* text) const
{
    if (text == nullptr || text[0] == '\0')
        return 0;
    size_t step = strlen(text);
    int count = 0;
    for (const char* p = strstr(buf, text); p != nullptr; p = strstr(p + step, text))
        ++count;
    return count;
}

TString TString::Mid(int start, int count) const
{
    if (start < 0)
        start = 0;
    if (start > len)
        start = len;
    if (count == -1 || count > len - start)
        count = len - start;
    TString result;
    if (count <= 0)
        return result;
    if (result.GetBuffer(count) == nullptr)
        return result;
    memcpy(result.buf, buf + start, static_cast<size_t>(count));
    result.buf[count] = '\0';
    result.len = count;
    return result;
}

bool TString::Subtract(const char* delimiter, TString* line)
{
    if (line != nullptr)
        line->Empty();
    int position = (delimiter && delimiter[0]) ? Find(delimiter, 0) : -1;
    if (position < 0) {
        if (len == 0)
            return false;
        if (line != nullptr)
            line->SetValue(buf);
        Empty();
        return true;
    }
    if (line != nullptr)
        *line = Mid(0, position);
    TString rest(buf + position + strlen(delimiter));
    SetValue(rest.buf);
    return true;
}

bool TString::GetInt(int& value) const
{
    value = atoi(buf);
    return true;
}

bool TString::GetInt64(int64_t& value) const
{
    value = atol(buf);
    return true;
}

bool TString::GetUnsignedInt(unsigned int& value) const
{
    value = static_cast<unsigned int>(atoi(buf));
    return true;
}

bool TString::GetUnsignedInt64(uint64_t& value) const
{
    value = static_cast<uint64_t>(atol(buf));
    return true;
}

bool TString::GetDouble(double& value) const
{
    value = atof(buf);
    return true;
}

int TString::GetInt() const
{
    return atoi(buf);
}

bool TString::GetHexChar(unsigned char& value) const
{
    if (len > 2)
        return false;
    unsigned int read = 0;
    if (sscanf(buf, "%2x", &read) != 1)
        return false;
    value = static_cast<unsigned char>(read);
    return true;
}

bool TString::GetHexInt(unsigned int& value) const
{
    unsigned int read = 0;
    if (sscanf(buf, "%x", &read) != 1)
        return false;
    value = read;
    return true;
}

bool TString::Get2HexAsChar(int position, unsigned char& value) const
{
    if (position < 0 || len - position < 2)
        return false;
    value = static_cast<unsigned char>((HexDigitToint(buf[position]) << 4) |
                                       HexDigitToint(buf[position + 1]));
    return true;
}

bool TString::ToHex(const unsigned char* bytes, int count, bool oneDigit)
{
    if (count <= 0 || bytes == nullptr)
        return false;
    int digitsPerByte = oneDigit ? 1 : 2;
    int newLength = count * digitsPerByte;
    char* text = static_cast<char*>(malloc(static_cast<size_t>(newLength) + 1));
    if (text == nullptr)
        return false;
    for (int i = 0; i < count; ++i) {
        char digits[4];
        snprintf(digits, sizeof(digits), oneDigit ? "%1x" : "%02x", bytes[i]);
        memcpy(text + i * digitsPerByte, digits, static_cast<size_t>(digitsPerByte));
    }
    text[newLength] = '\0';
    free(buf);
    buf = text;
    len = newLength;
    buf_len = newLength;
    return true;
}

bool TString::FromHex(char** bytes) const
{
    if (bytes == nullptr)
        return false;
    int byteCount = len / 2;
    char* out = static_cast<char*>(malloc(static_cast<size_t>(byteCount) + 1));
    if (out == nullptr)
        return false;
    for (int i = 0; i < byteCount; ++i) {
        unsigned char value = 0;
        Get2HexAsChar(i * 2, value);
        out[i] = static_cast<char>(value);
    }
    out[byteCount] = '\0';
    *bytes = out;
    return true;
}

int HexDigitToint(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return 0;
}

unsigned char GetCharBCD(const TString* text, int endPosition)
{
    if (text == nullptr || endPosition < 0 || endPosition >= text->GetLength())
        return 0;
    unsigned char low = static_cast<unsigned char>((text->GetAt(endPosition) - '0') & 0x0F);
    if (endPosition == 0)
        return low;
    unsigned char high = static_cast<unsigned char>((text->GetAt(endPosition - 1) - '0') & 0x0F);
    return static_cast<unsigned char>((high << 4) | low);
}

void StrToBCD(TString text, unsigned char* output, int byteCount)
{
    if (output == nullptr)
        return;
    int end = text.GetLength() - 1;
    for (int i = byteCount - 1; i >= 0; --i, end -= 2)
        output[i] = GetCharBCD(&text, end);
}
