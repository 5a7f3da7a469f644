/*
 * Ties a printer type code to the driver that serves it. FindTicketPrinterModel turns the type
 * into a table index, TicketPrinterModel turns the index into a row, and the caller then works
 * through the row's function pointers without knowing the driver. The small functions at the top
 * adapt the drivers' Init and PrintTicket calls to the row's common signatures.
 */
#include "terminal/drv/money/TTicketPrinterModels.h"

#include "terminal/drv/money/linejobprinter/linejob_drv.h"
#include "terminal/drv/money/templateprinter/template_drv.h"

namespace {

// The printer type codes known to the station, also those without a driver
// here: a type that names two of them is refused.
const int kPrinterCodes[] = {TICKET_PRINTER_LINE_JOB, TICKET_PRINTER_TEMPLATE};

// The unnamed bool is the updateTemplates argument, which this driver does not take; it stays in
// the signature so that the function fits the init pointer.
void* InitLineJob(const char* port, int baudRate, bool, const int c[6])
{
    return linejobdrv::Init(port, baudRate, c[0], c[1], c[2], c[3], c[4], c[5]);
}

void* InitTemplate(const char* port, int baudRate, bool updateTemplates, const int c[6])
{
    return templatedrv::Init(port, baudRate, updateTemplates, c[0], c[1], c[2], c[3], c[4], c[5]);
}

// The drivers' texts: the validation number again as the second validation
// text; the captions are printed by the template printer's templates only.
drv::ticket::TTicketTexts DriverTexts(const TTicketFields& t)
{
    using namespace drv::ticket;
    // Copied by name and not by position, so the two enums may list their texts in different
    // orders.
    TTicketTexts texts;
    texts[TICKET_VALIDATION_NUMBER] = t[TF_VALIDATION];
    texts[TICKET_MAIN_TITLE] = t[TF_MAIN_TITLE];
    texts[TICKET_SUB_TITLE1] = t[TF_SUB_TITLE1];
    texts[TICKET_SUB_TITLE2] = t[TF_SUB_TITLE2];
    texts[TICKET_VALUE_MONEY] = t[TF_VALUE_MONEY];
    texts[TICKET_VALUE_WORD] = t[TF_VALUE_WORD];
    texts[TICKET_TYPE_TEXT] = t[TF_TYPE_TEXT];
    texts[TICKET_DATE] = t[TF_DATE];
    texts[TICKET_HOUR] = t[TF_HOUR];
    texts[TICKET_ID] = t[TF_ID];
    texts[TICKET_VALIDATION2] = t[TF_VALIDATION];
    texts[TICKET_VOID_AFTER] = t[TF_VOID_AFTER];
    texts[TICKET_MACHINE_ID] = t[TF_MACHINE_ID];
    texts[TICKET_BARCODE] = t[TF_BARCODE];
    texts[TICKET_VOID_AFTER_CAPTION] = t[TF_VOID_AFTER_CAPTION];
    texts[TICKET_VALIDATION_CAPTION] = t[TF_VALIDATION_CAPTION];
    return texts;
}

int PrintLineJob(void* handle, const TTicketFields& t) { return linejobdrv::PrintTicket(handle, DriverTexts(t)); }

int PrintTemplate(void* handle, const TTicketFields& t) { return templatedrv::PrintTicket(handle, DriverTexts(t)); }

} // namespace

// These fill the row's last nine pointers, isReady to lastPrintedCode, in the struct's order.
// Eight have the same signature, so two swapped entries would compile and answer the wrong
// question.
#define PRINTER_QUERIES                                                                                        \
    drv::printer::IsPrinterReady, drv::printer::IsHeadUp, drv::printer::IsChasisOpen, drv::printer::IsTicketLow, \
        drv::printer::IsTicketPaperLoaded, drv::printer::IsTicketPrintingCompleted,                              \
        drv::printer::IsTicketReadyToBeTaken, drv::printer::IsPaperJam, drv::printer::GetLastSuccessfulyPrintedTicketCode

const TTicketPrinterModel kTicketPrinterModels[] = {
    {TICKET_PRINTER_LINE_JOB, "LINE JOB PRINTER", "Loading LINE JOB PRINTER Ticket driver on ", "LINE JOB PRINTER",
     "LINE JOB PRINTER COM Error", InitLineJob, drv::printer::Destroy, PrintLineJob, PRINTER_QUERIES},
    {TICKET_PRINTER_TEMPLATE, "TEMPLATE PRINTER", "Loading TEMPLATE PRINTER Ticket driver on ", "TEMPLATE PRINTER",
     "TEMPLATE PRINTER COM Error", InitTemplate, drv::printer::Destroy, PrintTemplate, PRINTER_QUERIES},
};
#undef PRINTER_QUERIES
// Counted here because the header declares the array without a size, so sizeof cannot be used on
// it elsewhere.
const size_t kTicketPrinterModelCount = sizeof(kTicketPrinterModels) / sizeof(kTicketPrinterModels[0]);

// Compares against the whole code, since the two codes share the bit 0x400000 and a test for any
// common bit would match both. 0x402001 gives the template printer, 0x403000 contains both codes
// and gives -1, and 0x400000 contains neither and gives -1.
int FindTicketPrinterModel(int type)
{
    int named = 0;
    for (int code : kPrinterCodes)
        if ((type & code) == code)
            ++named;
    if (named != 1)
        return -1;
    for (size_t i = 0; i < kTicketPrinterModelCount; ++i)
        if ((type & kTicketPrinterModels[i].typeCode) == kTicketPrinterModels[i].typeCode)
            return static_cast<int>(i);
    return -1;
}

const TTicketPrinterModel* TicketPrinterModel(int index)
{
    // The -1 of FindTicketPrinterModel may be passed straight in and comes back as null.
    if (index < 0 || static_cast<size_t>(index) >= kTicketPrinterModelCount)
        return nullptr;
    return &kTicketPrinterModels[index];
}
