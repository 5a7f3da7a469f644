#pragma once
// The program's own keyless scrambler for the database credentials.
//
// The start script puts the user name and password into DB_UNAME / DB_PASS
// as hex text; the application scrambles each once more in hex form and keeps
// that as the cached parameter (DBUser, DBPass); the database server object
// scrambles the kept value again, in text form, at connect time and gets the
// plain credential, which it uses at once and drops.
#include <string>

// Bytes of a hex text, (length + 1) / 2 of them, owned by the caller
// (delete[]); null for an empty text. Non-hex characters count as 0.
unsigned char* hexToBytes(const std::string& hex, int& outLength);
// Upper-case hex text of the bytes, high nibble first.
std::string bytesToHex(const unsigned char* bytes, int count);

// Scrambles the buffer in place.
void HashKey(unsigned char* buffer, int length);
// Scrambles a copy: upper-case hex of the result, or the result as text up to
// its first zero byte.
std::string HashKey(const unsigned char* bytes, int length, bool returnHex);
// hexToBytes of the text, then the form above; "" for an empty text.
std::string HashKey(const std::string& hex, bool returnHex);

// The inverse of HashKey(buffer, length): for whoever prepares the
// environment values.
void UnHashKey(unsigned char* buffer, int length);
// The DB_UNAME / DB_PASS hex text that the station turns back into `plain`.
std::string ScrambleCredentialForEnvironment(const std::string& plain);
