#pragma once
// The ticket printer models the money device manager can load: one row per
// model with its type code, texts and the driver's operations.
#include <array>
#include <cstddef>
#include <string>

// The texts of a ticket, in the order of TMoneyAcceptor::PrintTicket.
enum TTicketField {
    TF_VALIDATION,
    TF_MAIN_TITLE,
    TF_SUB_TITLE1,
    TF_SUB_TITLE2,
    TF_TYPE_TEXT,
    TF_VALUE_MONEY,
    TF_VALUE_WORD,
    TF_DATE,
    TF_HOUR,
    TF_ID,
    TF_VOID_AFTER,
    TF_MACHINE_ID,
    TF_BARCODE,
    TF_VOID_AFTER_CAPTION,
    TF_VALIDATION_CAPTION,
    TF_COUNT
};
using TTicketFields = std::array<std::string, TF_COUNT>;

// The printer type codes (TICKET_PRINTER_TYPE) of the models.
constexpr int TICKET_PRINTER_LINE_JOB = 0x401000;
constexpr int TICKET_PRINTER_TEMPLATE = 0x402000;

struct TTicketPrinterModel {
    int typeCode;
    const char* typeText;     // "ticket.type" status file
    const char* loadingLine;  // "Loading ... Ticket driver on "
    const char* printName;    // "Printing with <name> for Ticket: %s"
    const char* errorStatus;  // status when the driver did not start
    void* (*init)(const char* port, int baudRate, bool updateTemplates, const int codes[6]);
    void (*destroy)(void* handle);
    // 0 taken; -1 null handle or bad bar code; -2 not ready or busy.
    int (*print)(void* handle, const TTicketFields& ticket);
    bool (*isReady)(void* handle);
    bool (*isHeadUp)(void* handle);
    bool (*isChassisOpen)(void* handle);
    bool (*isTicketLow)(void* handle);
    bool (*isPaperLoaded)(void* handle);
    bool (*isPrintingCompleted)(void* handle);  // clears the flag
    bool (*isReadyToBeTaken)(void* handle);
    bool (*isPaperJam)(void* handle);
    std::string (*lastPrintedCode)(void* handle);
};

extern const TTicketPrinterModel kTicketPrinterModels[];
extern const size_t kTicketPrinterModelCount;

// Index of the model of a printer type; -1 for none. A type that carries the
// codes of more than one model is refused (-1): it names no one printer.
int FindTicketPrinterModel(int type);
const TTicketPrinterModel* TicketPrinterModel(int index);
