// Ticket printing through the loaded printer model, the kept last ticket and
// its reprint, and the printer state queries.
#include <cctype>
#include <cstring>

#include "MyUtilsTime.h"
#include "MyUtilsWords.h"
#include "ParamsTogether.h"
#include "TApplication.h"
#include "terminal/drv/money/TMoneyAcceptor.h"
#include "terminal/drv/money/TTicketPrinterModels.h"

using tavik_sdl2::pApp;

namespace {

// The kept fields of the last ticket, with the field each holds. The
// validation number is kept too, so that a reprint names its own ticket.
struct KeptField {
    // The key the field is stored under. Renaming one cuts the reprint off from tickets already
    // stored under the old key.
    const char* param;
    TTicketField field;
};
// PrintTicket stores by this table and PrintLastTicket reads back by it, so a new row serves both.
// The value in words has no row, since the reprint works it out again from TF_VALUE_MONEY.
const KeptField kKept[] = {
    {"TICKET_P_MAIN_TITLE", TF_MAIN_TITLE},
    {"TICKET_P_SUB_TITLE1", TF_SUB_TITLE1},
    {"TICKET_P_SUB_TITLE2", TF_SUB_TITLE2},
    {"TICKET_P_VAL_MONEY", TF_VALUE_MONEY},
    {"TICKET_P_TYPE_TXT", TF_TYPE_TEXT},
    {"TICKET_P_DATE", TF_DATE},
    {"TICKET_P_TIME", TF_HOUR},
    {"TICKET_P_ID", TF_ID},
    {"TICKET_P_VOID_AFTER", TF_VOID_AFTER},
    {"TICKET_P_MACHINE_ID", TF_MACHINE_ID},
    {"TICKET_P_BARCODE", TF_BARCODE},
    {"TICKET_P_VOID_AFTER_CAPTION", TF_VOID_AFTER_CAPTION},
    {"TICKET_P_VALIDATION_CAPTION", TF_VALIDATION_CAPTION},
    {"TICKET_P_VALIDATION", TF_VALIDATION},
};

// No application, no such parameter and a null value all come back as an empty string, so callers
// need only one test.
std::string ParamText(const char* name)
{
    tavik_sdl2::TAppParam* p = pApp ? pApp->GetParam(name, 15) : nullptr;
    return (p == nullptr || p->IsNull()) ? std::string() : p->AsString();
}

// Empty digits give empty text, which AmountInWords relies on to tell missing cents from zero
// cents.
std::string Words(const std::string& digits)
{
    if (digits.empty())
        return std::string();
    // As a number: "05" is FIVE, "00" is ZERO.
    const size_t first = digits.find_first_not_of('0');
    // "007" becomes "7". In "000" no other digit is found, so the single "0" is put in its place.
    const std::string number = first == std::string::npos ? "0" : digits.substr(first);
    char text[300] = {};
    MyUtils::NumberToText(number.c_str(), text);
    return text;
}

} // namespace

// True means the printer model took the ticket, whether or not its reprint record could be stored.
// A failed print leaves the record of the earlier ticket untouched, and a demo ticket never
// replaces it.
bool TMoneyAcceptor::PrintTicket(const std::string& TicketValidationString, const std::string& TicketMainTitle,
                                 const std::string& TicketSubTitle1, const std::string& TicketSubTitle2,
                                 const std::string& TicketTYPETXT, const std::string& TicketValueMoney,
                                 const std::string& TicketValueWord, const std::string& TicketDate,
                                 const std::string& TicketHour, const std::string& TicketID,
                                 const std::string& TicketVoidAfter, const std::string& TicketMachineID,
                                 const std::string& Barcode18DigitsDec, const std::string& VoidAfterCaption,
                                 const std::string& ValidationCaption, bool IsDemoTicket)
{
    const TTicketPrinterModel* model = TicketPrinterModel(mTicketModel);
    if (model == nullptr)
        return false;
    // The order must follow the TF_ indexes, because the fields are read back by index below. All
    // are strings, so a swapped pair would compile and print in the wrong place.
    const TTicketFields ticket = {TicketValidationString, TicketMainTitle, TicketSubTitle1, TicketSubTitle2,
                                  TicketTYPETXT,          TicketValueMoney, TicketValueWord, TicketDate,
                                  TicketHour,             TicketID,        TicketVoidAfter, TicketMachineID,
                                  Barcode18DigitsDec,     VoidAfterCaption, ValidationCaption};
    Log(0x501, "Printing with %s for Ticket: %s", model->printName,
        MyUtils::CreateLoggableTicketNumber(TicketValidationString).c_str());
    // The answer is not used: the new ticket is sent whatever it is.
    model->isPrintingCompleted(hTicketDriver);
    if (model->print(hTicketDriver, ticket) != 0)
        return false;
    // The reprint record is stored whole in one request: a stop midway
    // never leaves fields of two tickets.
    if (!IsDemoTicket && pApp) {
        std::vector<std::pair<std::string, std::string>> kept;
        for (const KeptField& k : kKept)
            kept.emplace_back(k.param, ticket[k.field]);
        // A failed store is only logged, because the ticket has already gone to the printer and
        // reporting failure would be wrong about the print.
        if (!SaveParamsTogether(pApp, kept))
            Log(0x505, "The ticket's reprint record could not be stored.");
    }
    return true;
}

// Returns 0 when the ticket was printed again, 1 when PrintTicket failed and 253 when there is no
// ticket to reprint.
int TMoneyAcceptor::PrintLastTicket()
{
    const std::string done = ParamText("TICKET_PRINT_DONE");
    if (ParamText("TICKET_PRINT_TRY").empty())
        return 253;
    TTicketFields t;
    for (const KeptField& k : kKept)
        t[k.field] = ParamText(k.param);
    // Kept before the validation number was: nothing names that ticket.
    if (t[TF_VALIDATION].empty())
        return 253;
    // Only a ticket recorded as done is marked; one that was tried but not finished prints under
    // its plain title. The search stops a second mark: the reprint is itself stored, so on the
    // next one the kept title already ends in "(DUPLICATE)".
    if (t[TF_VALIDATION] == done && t[TF_MAIN_TITLE].find("(DUPLICATE)") == std::string::npos)
        t[TF_MAIN_TITLE] += " (DUPLICATE)";
    t[TF_VALUE_WORD] = AmountInWords(t[TF_VALUE_MONEY]);
    // Passed as a real ticket, not a demo, so the reprint becomes the kept record, marked title
    // included.
    return PrintTicket(t[TF_VALIDATION], t[TF_MAIN_TITLE], t[TF_SUB_TITLE1], t[TF_SUB_TITLE2], t[TF_TYPE_TEXT],
                       t[TF_VALUE_MONEY], t[TF_VALUE_WORD], t[TF_DATE], t[TF_HOUR], t[TF_ID], t[TF_VOID_AFTER],
                       t[TF_MACHINE_ID], t[TF_BARCODE], t[TF_VOID_AFTER_CAPTION], t[TF_VALIDATION_CAPTION], false)
               ? 0
               : 1;
}

// Turns "EUR 12.05" into the words for 12, "EURO AND ", the words for 5 and "CENTS". "EUR 12" has
// no cents part and ends in "NO CENTS".
std::string TMoneyAcceptor::AmountInWords(const std::string& valueMoney)
{
    // Codes are matched exactly as written here. One that is not listed is printed as it stands in
    // place of a currency name.
    static const char* const kCurrencies[][2] = {{"EUR", "EURO"},  {"USD", "DOLLARS"}, {"CSD", "DINARA"},
                                                 {"GPB", "POUNDS"}, {"RUR", "RUBLE"},  {"RON", "LEI"},
                                                 {"BAM", "MARKA"}, {"AUD", "DOLLARS"}, {"HRK", "KUNA"},
                                                 {"ALL", "LEKE"}};
    const std::vector<std::string> items = MyUtils::string2vector(valueMoney, " ", true);
    // Not "<code> <amount>": no words rather than wrong ones.
    if (items.size() < 2 || items[1].empty() || !std::isdigit(static_cast<unsigned char>(items[1][0])))
        return std::string();
    std::string currency = items[0];
    // The loop goes on after a match, which does no harm as long as no name in the table equals a
    // later code.
    for (const auto& c : kCurrencies)
        if (currency == c[0])
            currency = c[1];
    const std::string& amount = items[1];
    // Ends at the first character that is not a digit, taken as the separator. For "12.05" end is
    // 2 and the cents start at 3; for "12" the start lies past the end and the cents stay empty.
    size_t end = 0;
    while (end < amount.size() && std::isdigit(static_cast<unsigned char>(amount[end])))
        ++end;
    std::string cents;
    for (size_t i = end + 1; i < amount.size() && std::isdigit(static_cast<unsigned char>(amount[i])); ++i)
        cents += amount[i];
    const std::string centWords = Words(cents);
    // No blank is added between the number and the currency, so the text from Words has to bring
    // its own, as "NO " does.
    return Words(amount.substr(0, end)) + currency + " AND " + (centWords.empty() ? "NO " : centWords) + "CENTS";
}

// ---------------------------------------------------------------- queries

bool TMoneyAcceptor::IsTicketPrinterReady() const
{
    // With no printer configured this reports ready, so a missing printer does not hold up the
    // caller. A configured type without a model reports not ready.
    if (TicketType == 0)
        return true;
    const TTicketPrinterModel* model = TicketPrinterModel(mTicketModel);
    return model != nullptr && model->isReady(hTicketDriver);
}

// Each query needs both a model and an open handle; without either it gives its fallback and no
// driver call is made.
#define PRINTER_QUERY(name, call, fallback)                                       \
    bool TMoneyAcceptor::name() const                                            \
    {                                                                            \
        const TTicketPrinterModel* model = TicketPrinterModel(mTicketModel);     \
        return model && hTicketDriver ? model->call(hTicketDriver) : fallback;   \
    }

// The fallbacks describe a printer with nothing wrong: head down, chassis closed, paper loaded. An
// absent printer therefore raises no alarm here.
PRINTER_QUERY(IsTicketHeadUp, isHeadUp, false)
PRINTER_QUERY(IsTicketChasisOpen, isChassisOpen, false)
PRINTER_QUERY(IsTicketLow, isTicketLow, false)
PRINTER_QUERY(IsTicketPaperLoaded, isPaperLoaded, true)
PRINTER_QUERY(IsTicketReadyToBeTaken, isReadyToBeTaken, false)
PRINTER_QUERY(IsTicketPaperJam, isPaperJam, false)
#undef PRINTER_QUERY

bool TMoneyAcceptor::IsTicketPrintingCompleted()
{
    // True without a printer, so a caller waiting for the end of printing does not wait forever.
    const TTicketPrinterModel* model = TicketPrinterModel(mTicketModel);
    return model && hTicketDriver ? model->isPrintingCompleted(hTicketDriver) : true;
}

std::string TMoneyAcceptor::GetLastSuccessfulyPrintedTicketCode() const
{
    const TTicketPrinterModel* model = TicketPrinterModel(mTicketModel);
    // The fixed text stands for a missing model or handle, so it must not be taken for a ticket
    // code.
    return model && hTicketDriver ? model->lastPrintedCode(hTicketDriver) : std::string("NO_LAST_TICKET");
}

std::string TMoneyAcceptor::getTicketPrinterStatus() const
{
    // Low paper replaces only the "Ready" status and comes before a waiting ticket: ready, low and
    // untaken gives "Paper low". With a different status, a waiting ticket hides it behind "Take
    // ticket".
    if (TicketPrinterStatus == "Ready" && IsTicketLow())
        return "Paper low";
    if (IsTicketReadyToBeTaken())
        return "Take ticket";
    return TicketPrinterStatus;
}
