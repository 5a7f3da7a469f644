#pragma once
// MyUtils: amounts in upper-case English words for tickets, leading digits,
// byte/hex text for a serial protocol, masked ticket numbers for logs, an
// e-mail syntax check and XML entity unescaping.
#include <string>

namespace MyUtils {

// Spells a text of up to 66 decimal digits; every word is followed by one
// blank ("TWELVE THOUSAND ... "). An empty output for a text that is not
// all digits or too long. outputString must hold the whole text (300 bytes
// suffice for any 64-bit amount).
void NumberToText(const char* only_number, char* outputString);
// Copies the leading digits (at most 99) of number into only_number and
// returns how many.
int ValidateNumber(const char* number, char* only_number);
// Two upper-case hex digits per byte, zero-terminated; *DataLength bytes in,
// characters written out. Null for any null argument.
char* BinHexToASCIIHex(const unsigned char* Data, char* pDestination, unsigned int* DataLength);
// Hex pairs into bytes; *HexLength is the capacity in, bytes written out.
// Null for any null argument.
unsigned char* ASCIIHexToBinHex(const char* pString, unsigned char* pResult, unsigned int* HexLength);
// All but the last four digits as '*', group dashes kept: ****-****-****-3456.
std::string CreateLoggableTicketNumber(const std::string& ticketValidationNumber);
// 1 when address looks like local-part@domain.with.dot, else 0.
int IsEmailAddressValid(const char* address);
// Undoes &quot; &apos; &amp; &lt; &gt; in that order.
void UnescapeXml(std::string& xml);

} // namespace MyUtils
