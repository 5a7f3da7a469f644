#pragma once
// A small zero-terminated string over one malloc'd buffer, for byte-oriented
// protocol texts (meter values, ticket numbers, AFT records) with hex and
// packed BCD helpers. The rest of the program uses std::string.
#include <cstdint>

class TString {
public:
    TString();
    TString(const char* text);
    TString(const TString& other);
    TString(int value);
    TString(unsigned int value);
    TString(unsigned long value);
    ~TString();

    operator const char*() const { return buf; }
    operator char*() { return buf; }

    char* GetBuffer() { return buf; }
    // Makes the capacity at least minLength characters; null when it cannot grow.
    char* GetBuffer(int minLength);
    int GetLength() const { return len; }
    bool IsEmpty() const { return len == 0; }
    char GetAt(int position) const { return buf[position]; }

    bool SetValue(const char* text);
    void SetValue(int value);
    void SetValue(unsigned int value);
    bool SetValue(unsigned long value);
    bool SetValue(long value);
    bool SetValue(unsigned char value);

    TString& operator=(const char* text);
    TString& operator=(const TString& other);
    TString& operator=(char c);
    TString& operator=(int value);

    void Empty();
    bool Append(const char* text);
    bool Append(char c);
    bool AppendToFront(const char* text, int count);

    int Format(const char* format, ...) __attribute__((format(printf, 2, 3)));

    // Set and copy under the one mutex shared by all strings that several
    // threads hand to each other.
    bool SetSafe(const char* text);
    TString GetSafe() const;
    static bool CreateSafeMutex();

    int Compare(const char* text) const;
    bool operator==(const char* text) const { return Compare(text) == 0; }
    bool operator==(const TString& other) const { return Compare(other.buf) == 0; }
    bool operator!=(const char* text) const { return Compare(text) != 0; }
    bool operator!=(const TString& other) const { return Compare(other.buf) != 0; }

    int Find(const char* text, int start) const;
    int Count(const char* text) const;
    TString Mid(int start, int count) const;
    // Cuts off the text up to the delimiter into line; false when nothing is left.
    bool Subtract(const char* delimiter, TString* line = nullptr);

    bool GetInt(int& value) const;
    bool GetInt64(int64_t& value) const;
    bool GetUnsignedInt(unsigned int& value) const;
    bool GetUnsignedInt64(uint64_t& value) const;
    bool GetDouble(double& value) const;
    int GetInt() const;
    bool GetHexChar(unsigned char& value) const;
    bool GetHexInt(unsigned int& value) const;
    bool Get2HexAsChar(int position, unsigned char& value) const;

    bool ToHex(const unsigned char* bytes, int count, bool oneDigit = false);
    // Decodes the hex pairs into a new malloc'd, zero-ended buffer the caller frees.
    bool FromHex(char** bytes) const;

private:
    char* buf;
    int buf_len;
    int len;
};

TString operator+(const TString& left, const TString& right);
TString operator+(const TString& left, const char* right);
TString operator+(const TString& left, char right);
TString operator+(const TString& left, int right);
TString operator+(const TString& left, unsigned int right);

// 0..15 for a hex digit in either case, 0 for anything else.
int HexDigitToint(char c);
// One packed BCD byte from the two decimal digits ending at endPosition.
unsigned char GetCharBCD(const TString* text, int endPosition);
// The text's digits right-aligned as packed BCD into byteCount bytes, most
// significant byte first.
void StrToBCD(TString text, unsigned char* output, int byteCount);
