#include "BoardMoneyEvents.h"

namespace boardmoney {

namespace {

const char* const kCoinEvents[] = {
    "Empty event",
    "Coin rejected (Sensor module not correctly programmed...)",
    "Coin Inhibited",
    "Multiple window",
    "Wake-up timeout",
    "Timeout error on validation of coin",
    "Timeout in exit detection",
    "Sorter opto timeout",
    "Error of two passing coins too closely together",
    "Acceptor gate not ready",
    "Credit sensor not ready",
    "Sorter not ready",
    "Reject coin not cleared",
    "Sensor module does not work correctly",
    "Coin jam in exit sensor",
    "Sorter opto blocked",
    "Credit sequence error",
    "Coin going backwards",
    "Coin too fast over credit sensor",
    "Coin too slow over credit sensor",
    "The String detector has been activated(C.O.S coin on string)",
    "DCE opto timeout",
    "DCE opto not seen",
    "Coin too fast through the exit detector/Credit sensor reached too early",
    "Reject coin(repeated sequential trip)",
    "Reject string",
    "Reject sensor blocked",
    "Games overload",
    "Max. coin meter pulses exceeded",
    "Accepot gate open not closed",
    "Accept gate closed not oped",
    "Manifold opto timeout",
    "Manifold opto blocked",
    "Manifold not ready",
    "Security status changed",
    "Motor exception",
};

const TBillEventRow kBillEvents[] = {
    {"Master inhibit active", 0xD00, NONE},
    {"Bill returned from escrow", 0xD00, RETURNED},
    {"Invalid bill(due to validation fail)", 0xD00, NONE},
    {"Invalid bill(due to transport problem)", 0xD00, NONE},
    {"Inhibited bill(on serial)", 0xD00, NONE},
    {"Inhibited bill(on DIP switches)", 0xD00, NONE},
    {"Bill jammed in transport(unsafe mode)", 0xD00, JAM_ACCEPTOR},
    {"Bill jammed in stacker", 0xD00, JAM_STACKER},
    {"Bill pulled backwards", 0xD04, NONE},
    {"Bill tamper", 0xD04, NONE},
    {"Stacker OK", 0xD00, STACKER_CLOSE},
    {"Stacker Removed", 0xD00, STACKER_OPEN},
    {"Stacker inserted", 0xD00, STACKER_CLOSE},
    {"Stacker faulty", 0xD00, JAM_STACKER},
    {"Stacker full", 0xD00, STACKER_FULL},
    {"Stacker jammed", 0xD00, JAM_STACKER},
    {"Bill jammed in transport(safe mode)", 0xD00, JAM_ACCEPTOR},
    {"Opto fraud detected", 0xD04, NONE},
    {"String fraud detected", 0xD04, NONE},
    {"Anti-string mechanism faulty", 0xD04, NONE},
    {"Barcode detected", 0xD00, NONE},
    {"Unknown bill type stacked", 0xD04, NONE},
};

} // namespace

const TBillEventRow* BillStatus(uint8_t code)
{
    return code < sizeof kBillEvents / sizeof kBillEvents[0] ? &kBillEvents[code] : nullptr;
}

std::string CoinEventText(uint8_t code)
{
    if (code < sizeof kCoinEvents / sizeof kCoinEvents[0])
        return kCoinEvents[code];
    if (code >= 128 && code <= 143)
        return "Coin (" + std::to_string(code - 127) + ") inhibited by the inhibitions register";
    if (code == 254)
        return "Refund mechanism activated";
    if (code == 255)
        return "Error code not specified";
    return std::string();
}

uint8_t SorterCoin(uint8_t cents)
{
    switch (cents) {
    case 5: return 12;
    case 10: return 11;
    case 20: return 9;
    case 50: return 6;
    case 100: return 5;
    case 200: return 2;
    case 255: return 255;
    default: return 250;
    }
}

} // namespace boardmoney
