#pragma once
// The serial bill validator models the money device manager can load: one
// row per model with its type code, texts, event base and the driver's
// operations, so that loading, enabling, escrow commands and unloading all
// address the one driver that loading chose.
#include <cstddef>
#include <cstdint>
#include <string>

struct TBillValidatorSettings {
    std::string port;
    int billValue[14] = {};   // whole currency units of channel 1..14
    int denominationMask = 255;
    int securityMask = 240;
    bool acceptTickets = false;
    bool acceptMoney = true;
    int barcodeLength = 18;
};

// The validator type codes (BILL_ACCEPTOR_TYPE) of the models.
constexpr int BILL_VALIDATOR_ID003 = 0x41000;
constexpr int BILL_VALIDATOR_SINGLE_BYTE = 0x48000;
constexpr int BILL_VALIDATOR_EBDS = 0x44000;
constexpr int BILL_VALIDATOR_SSP = 0x42000;
constexpr int BILL_VALIDATOR_BSCP = 0x1040000;

struct TBillValidatorModel {
    int typeCode;
    const char* typeText;     // "bill.type" status file
    const char* loadingName;  // "Loading <name> driver on ..."
    const char* enableName;   // "BillAcceptor <name> enabled"
    const char* errorStatus;  // status when the driver did not start
    bool readsTicketSettings; // reads the ticket and banknote settings
    bool readsMasks;          // reads the denomination masks
    // The driver's init record: the channels that carry a money-conversion
    // id, whether it has stacker-back and ticket events (else only the bill
    // events), the escrow time-out (0: the driver has none).
    size_t channels;
    bool allEvents;
    uint32_t escrowMs;
    // Starts the driver; its events are numbered from the type code.
    void* (*init)(const TBillValidatorModel& model, const TBillValidatorSettings& settings);
    void (*destroy)(void* handle);
    int (*enable)(void* handle);
    int (*disable)(void* handle);
    // The stack or return of the item the accepted event named.
    int (*stack)(void* handle, uint32_t item);
    int (*returnItem)(void* handle, uint32_t item);
    bool (*communicationOK)(void* handle);
    // The owner booked the stacked item it was told of.
    int (*settled)(void* handle);
};

// The models in the order of the type tests (the first match wins).
extern const TBillValidatorModel kBillValidatorModels[];
extern const size_t kBillValidatorModelCount;

// Index of the first model whose code the type carries; -1 for none.
int FindBillValidatorModel(int type);
// The model of an index; null for -1 or out of range.
const TBillValidatorModel* BillValidatorModel(int index);

// The bit every validator's event code carries, whatever the model.
constexpr int BILL_EVENT_CLASS = 0x40000;

// Event code offsets on a model's base.
enum TBillEventOffset : int {
    BILL_EVENT_COMMUNICATION_OK = 0x000,
    BILL_EVENT_COMMUNICATION_ERROR = 0x001,
    BILL_EVENT_ACCEPTED = 0x002,
    BILL_EVENT_STACKED = 0x004,
    BILL_EVENT_STACKER_OPEN = 0x008,
    BILL_EVENT_STACKER_FULL = 0x010,
    BILL_EVENT_JAM_ACCEPTOR = 0x020,
    BILL_EVENT_JAM_STACKER = 0x040,
    BILL_EVENT_RETURNED = 0x080,
    BILL_EVENT_POWER_BILL_ACCEPTOR = 0x100,
    BILL_EVENT_POWER_BILL_STACKER = 0x200,
    BILL_EVENT_STACKER_CLOSE = 0x400,
    BILL_EVENT_TICKET_ACCEPTED = 0x802,
    BILL_EVENT_TICKET_STACKED = 0x804,
    BILL_EVENT_TICKET_RETURNED = 0x880,
    // Above the model bits; data1 of a failed command is the command.
    BILL_EVENT_COMMAND_FAILED = 0x10000,
    BILL_EVENT_CHEATED = 0x20000,
};
