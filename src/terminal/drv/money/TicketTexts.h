#pragma once
// The texts of a printed ticket as the money device manager hands them to a
// ticket printer driver, and the checks every printer applies to them.
#include <array>
#include <string>

namespace drv {
namespace ticket {

// In the order of the printers' PrintTicket arguments. The two captions are
// printed by the template printer's templates only.
enum TTicketText {
    TICKET_VALIDATION_NUMBER,
    TICKET_MAIN_TITLE,
    TICKET_SUB_TITLE1,
    TICKET_SUB_TITLE2,
    TICKET_VALUE_MONEY,
    TICKET_VALUE_WORD,
    TICKET_TYPE_TEXT,
    TICKET_DATE,
    TICKET_HOUR,
    TICKET_ID,
    TICKET_VALIDATION2,
    TICKET_VOID_AFTER,
    TICKET_MACHINE_ID,
    TICKET_BARCODE,
    TICKET_VOID_AFTER_CAPTION,
    TICKET_VALIDATION_CAPTION,
    TICKET_TEXTS
};
using TTicketTexts = std::array<std::string, TICKET_TEXTS>;

constexpr size_t TICKET_TEXT_LIMIT = 100;

// A text from outside (UTF-8) made safe to print: the printers print
// ASCII, so a Latin letter with a mark prints as its base letter, the euro
// sign as "EUR" and any other character, or a byte of no well-formed
// character, as '?'; no control bytes, none of the printer's own command
// characters in `forbidden`, at most `limit` bytes.
std::string PrintableText(const std::string& text, const char* forbidden = "", size_t limit = TICKET_TEXT_LIMIT);

// The barcode content: exactly 18 decimal digits.
bool IsBarcode(const std::string& text);

// Template choice: handpay receipts and void tickets have their own layout.
bool IsHandpayOrVoid(const std::string& typeText);

} // namespace ticket
} // namespace drv
