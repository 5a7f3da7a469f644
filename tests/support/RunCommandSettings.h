#pragma once
// The station's device settings as scripts/run-station.sh writes them for
// the simulated cabinet, on the ports of a test's peers; a peer left empty
// is left out, as the run leaves out what it does not start.
#include <functional>
#include <string>

struct RunCommandPorts {
    std::string validator;  // ID-003 bill validator
    std::string printer;    // ticket printer
    std::string board;      // RZ I/O board
    std::string keyReader;  // operator keys' RFID reader
    std::string host;       // SAS host
    std::string deck;       // FYO's button deck
    std::string keyboard = {};  // PERUX's button keyboard
};

inline void ApplyRunCommandSettings(const std::function<void(const std::string&, const std::string&)>& setting,
                                    const RunCommandPorts& ports)
{
    if (!ports.validator.empty()) {
        setting("BILL_ACC_TYPE", "266240");
        setting("BILL_ACC_PORT", ports.validator);
        // The simulator's channels: 5, 10, 20, 50, 100, 200 and 500.
        int channel = 1;
        for (const char* value : {"5", "10", "20", "50", "100", "200", "500"})
            setting("BILL_" + std::to_string(channel++) + "_VALUE", value);
    }
    if (!ports.printer.empty()) {
        setting("TICKET_TYPE", "4198400");
        setting("TICKET_PORT", ports.printer);
        // A cash-out pays by ticket, not from the board's hopper.
        setting("HOPER_1_WAY", "0");
    }
    if (!ports.board.empty()) {
        setting("IOBOARD_TYPE", "8396800");
        setting("IOBOARD_PORT", ports.board);
    }
    if (!ports.keyReader.empty()) {
        setting("ADMIN_KEY_TYPE", "1064960");
        setting("ADMIN_KEY_PORT", ports.keyReader);
    }
    if (!ports.host.empty()) {
        setting("ONLINE_SYSTEM_TYPE", "SAS");
        setting("ONLINE_SYSTEM_PORT", ports.host);
        setting("SAS_CASHOUT_PRIORITY", "TICKET");
        setting("TICKET_VALIDATION_TYPE", "ENHANCED");
    }
    if (!ports.deck.empty()) {
        setting("KEYBOARD_TYPE", "163840");
        setting("KEYBOARD_PORT", ports.deck);
    } else if (!ports.keyboard.empty()) {
        setting("KEYBOARD_TYPE", "135168");
        setting("KEYBOARD_PORT", ports.keyboard);
    } else {
        setting("KEYBOARD_TYPE", "0");
    }
}
