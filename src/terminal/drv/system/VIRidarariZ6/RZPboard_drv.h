#pragma once
// The RZ platform V6 board: buttons and their lamps, cabinet illumination,
// tower light, doors, cabinet keys, admin key and admin locks, mechanical
// counters, temperature and supplies, an external EEPROM, and the gateway to
// a coin acceptor, two hoppers, a bill validator and a bill recycler.
// The system devices module fills TDrvConfig, calls Init and Destroy; the
// money device manager calls the money commands (RZPboard_cmd.h). The board
// reports only by SDL user events with the codes of the init record.
#include <cstdint>
#include <string>

namespace RZPboard {

typedef void* TRZPboard;

// The board configuration sent at every connection.
struct TRZPConfig {
    bool CoinAccept[8] = {};
    uint8_t CoinWay[5] = {};          // cents sent each sorter way (5 ... 200), 255 all others, 0 unused
    bool BillAccept[9] = {};
    uint16_t BillRecyclerChannel = 0;
    uint8_t EscrowEnable = 0;
    uint16_t Hoper1Capacity = 0;
    uint16_t Hoper2Capacity = 0;
    uint8_t Hoper1Way = 0;
    uint8_t Hoper2Way = 0;
    uint32_t KeysAutoRepeatTime_ms = 0;
    uint8_t KeysAutoRepeatMask = 0;
    uint8_t MCNT_PulseTimeMS = 0;
    uint8_t MCNT_SenseConnect = 0;
    uint8_t IlluminationMaxPWM = 0;
    uint8_t SemaphoreMaxPWM = 0;
    uint8_t ButtonLightsMaxPWM = 0;
};

// The key codes the board's three admin locks post; settings
// "RZP_ADMIN_LOCK1_KEY" ... "RZP_ADMIN_LOCK3_KEY" replace them at Init.
constexpr uint64_t DEFAULT_ADMIN_LOCK_KEYS[3] = {604718392051736284ull, 719205836417290563ull,
                                                 851390472618504927ull};

// The init record: the owner fills it; from a successful Init on the driver
// keeps its own copy.
struct TDrvConfig {
    std::string pSerialFileName;    // a device path, or "AUTO"/"auto"
    std::string pFirmwareFileName;  // image installed at Init when it exists
    std::string OldGamesDir;        // status files go to its "/VER/"
    TRZPConfig DevConfig;

    int SDLEventCode_OnSwitchEvent = 0;
    int SDLEventCode_OnCoinAccepted = 0;
    int SDLEventCode_OnHoperPayAck = 0;
    int SDLEventCode_OnHoperCoinOut = 0;
    int SDLEventCode_OnHoperDone = 0;
    int SDLEventCode_OnHoperEmpty = 0;
    int SDLEventCode_OnCommunicationOK = 0;
    int SDLEventCode_OnCommunicationError = 0;
    int SDLEventCode_OnExternalEEPROM_Disconnect = 0;
    int SDLEventCode_OnDevicePowerReset = 0;
    int SDLEventCode_OnExternalEEPROM_DataReadComplete = 0;
    int SDLEventCode_OnExternalEEPROM_DataReadWriteError = 0;
    int SDLEventCode_OnBillAccepted = 0;
    int SDLEventCode_OnBillStacked = 0;
    int SDLEventCode_OnTimeoutBillReturned = 0;
    int SDLEventCode_OnStackerOpen = 0;
    int SDLEventCode_OnStackerClose = 0;
    int SDLEventCode_OnStackerFull = 0;
    int SDLEventCode_OnJamInAcceptor = 0;
    int SDLEventCode_OnJamInStacker = 0;
    int SDLEventCode_OnPowerOnWithBillInAcceptor = 0;  // carried, never posted
    int SDLEventCode_OnPowerOnWithBillInStacker = 0;   // carried, never posted
    int SDLEventCode_OnTicketAccepted = 0;
    int SDLEventCode_OnTicketStacked = 0;
    int SDLEventCode_OnTimeoutTicketReturned = 0;
    int SDLEventCode_OnKeyInserUserCode = 0;
    int SDLEventCode_OnKeyEjectUserCode = 0;
    int SDLEventCode_OnCctalkDeviceCommunicationOk = 0;
    int SDLEventCode_OnCctalkDeviceCommunicationError = 0;
    // A command the board refused or never answered: (device 1, 2 hopper /
    // 3 recycler, count) for a payout, which then pays nothing; (0, command
    // code) for another command.
    int SDLEventCode_OnCommandFailed = 0;
    int32_t SDLEventData_COIN_Denomi[8] = {};   // coin channel n's value: index n - 1
    int32_t SDLEventData_BILL_Denomi[16] = {};  // bill channel n's value: index n - 1
};

// The handle, or null for a null record. Searches the port and runs a
// pending firmware update before it returns; a board that is not found
// does not make it fail (the driver keeps searching).
TRZPboard Init(const TDrvConfig* config);
// Stops the thread and frees everything; queued commands are dropped.
void Destroy(TRZPboard handle);

} // namespace RZPboard

#include "RZPboard_cmd.h"
