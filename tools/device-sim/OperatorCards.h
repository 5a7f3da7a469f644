#pragma once
// The demo's two operator cards as the RFID reader reads them (14 identifier
// characters), and the key codes the station makes of them: the demo rows
// program these codes (db/demo/station-demo.sql).
namespace devicesim {

struct OperatorCard {
    const char* role;
    const char* characters;
    const char* keyCode;
};

constexpr OperatorCard kOperatorCards[] = {
    {"attendant", "11223344556677", "17-34-51-68-85-102-119"},
    {"technician", "99887766554433", "153-136-119-102-85-68-51"},
};

} // namespace devicesim
