#pragma once
// Driver of the coins and hoppers board: the maker's serial board behind
// which sit the ccTalk coin acceptor and its sorter, two hoppers, a ccTalk
// bill validator with its recycler, eight cabinet keys with their lamps, the
// RGB tower light and an external EEPROM. The owner (the money device
// manager) queues commands and reads what the board last reported; the
// driver thread sends the commands between status polls and posts the
// owner's event codes.
//
// Commands give 0 when queued, -1 for a null handle or an argument out of
// range, -2 while the board does not communicate and, where noted, -3 when
// more than 1000 commands already wait. Getters give false or 0 for a null
// handle unless noted.
#include <cstdint>

#include "TBoardStatus.h"

namespace coinsdrv {

typedef void* ThCoins;

// One row of the command table.
struct TCommand {
    uint8_t Cmd;
    int32_t RespDataLength;        // fewest data bytes an answer with this code carries
    int32_t RespDataLengthIfError;
    char CommandName[40];
};

constexpr int COMMAND_ROWS = 45;
extern const TCommand Commands[COMMAND_ROWS];

// The first row (1 ... 44) whose name contains `name`, or whose code is
// `id`; row 0 ("VOID_VOID") when none.
const TCommand& GetCmdByName(const char* name);
const TCommand& GetCmdByID(uint8_t id);

// The board's configuration, sent in the init packet.
struct TCoinsConfig {
    bool CoinAccept[8] = {};       // coin channels 1 ... 8
    uint8_t CoinWay[5] = {};       // coin value of sorter way 1 ... 5; 255 all others, 0 off
    bool BillAccept[9] = {};       // bill channels 1 ... 9
    uint16_t BillRecyclerChannel = 0;
    uint8_t EscrowEnable = 0;      // non-zero: bills wait for the owner's decision
    uint16_t Hoper1Capacity = 0;
    uint16_t Hoper2Capacity = 0;
    uint8_t Hoper1Way = 0;         // 0 disables
    uint8_t Hoper2Way = 0;         // 100 disables
    uint32_t KeysAutoRepeatTime_ms = 0;
    uint8_t KeysAutoRepeatMask = 0;
};

// The init record; Init copies it whole.
struct TCoinDrvConfig {
    char pSerialFileName[100] = {};   // a device path, or "AUTO" / "auto" to search
    char pFirmwareFileName[100] = {}; // board firmware image (hex records)
    TCoinsConfig DevConfig;
    // Event codes chosen by the owner (0 posts nothing).
    int32_t SDLEventCode_OnSwitchEvent = 0;        // key k: inputcode::SwitchCode(SWITCH_KEY_CLEAR + k, pressed), time
    int32_t SDLEventCode_OnCoinAccepted = 0;       // coin channel value, 1
    int32_t SDLEventCode_OnHoperPayAck = 0;        // 1, 2 hopper / 3 recycler, count asked for
    int32_t SDLEventCode_OnHoperCoinOut = 0;       // device, coins of the same answer still to report
    int32_t SDLEventCode_OnHoperDone = 0;          // device, 0
    int32_t SDLEventCode_OnHoperEmpty = 0;         // device, 1 hopper / 0 recycler
    int32_t SDLEventCode_OnCommunicationOK = 0;
    int32_t SDLEventCode_OnCommunicationError = 0;
    int32_t SDLEventCode_OnExternalEEPROM_Disconnect = 0;
    int32_t SDLEventCode_OnDevicePowerReset = 0;
    int32_t SDLEventCode_OnExternalEEPROM_DataReadComplete = 0;
    int32_t SDLEventCode_OnExternalEEPROM_DataReadWriteError = 0;
    int32_t SDLEventCode_OnBillAccepted = 0;       // bill channel value, 0 in escrow / 1 already stacked
    int32_t SDLEventCode_OnBillStacked = 0;        // bill channel value, 0
    int32_t SDLEventCode_OnTimeoutBillReturned = 0;
    int32_t SDLEventCode_OnStackerOpen = 0;
    int32_t SDLEventCode_OnStackerClose = 0;
    int32_t SDLEventCode_OnStackerFull = 0;
    int32_t SDLEventCode_OnJamInAcceptor = 0;
    int32_t SDLEventCode_OnJamInStacker = 0;
    int32_t SDLEventCode_OnPowerOnWithBillInAcceptor = 0;  // never posted by this board
    int32_t SDLEventCode_OnPowerOnWithBillInStacker = 0;   // never posted by this board
    int32_t SDLEventCode_OnTicketAccepted = 0;     // validator event byte (20 or 255), 0
    int32_t SDLEventCode_OnTicketStacked = 0;      // pointer to the barcode text, 0
    int32_t SDLEventCode_OnTimeoutTicketReturned = 0;
    int32_t SDLEventCode_OnCctalkDeviceCommunicationOk = 0;     // device 0 coin, 1/2 hopper, 3 bill, 4 recycler
    int32_t SDLEventCode_OnCctalkDeviceCommunicationError = 0;  // device, as above
    // A command the board refused or never answered: (device 1, 2 hopper /
    // 3 recycler, count) for a payout, which then pays nothing; (0, command
    // code) for another command.
    int32_t SDLEventCode_OnCommandFailed = 0;
    int32_t SDLEventData_COIN_Denomi[8] = {};      // coin channel 1 ... 8
    int32_t SDLEventData_BILL_Denomi[16] = {};     // bill channel 1 ... 16
};

ThCoins Init(const TCoinDrvConfig* config);
void Destroy(ThCoins handle);

// ---- commands
int EnableMoneyAcceptor(ThCoins h);
int DisableMoneyAcceptor(ThCoins h);
int ResetAcceptedCoinsBuffer(ThCoins h);
// Sent only while escrow is on; 0 either way.
int BillConfirmEscrowWithStack(ThCoins h);
int BillConfirmEscrowWithReturn(ThCoins h);
int BillReadBarcodeData(ThCoins h);
int BillRecyclerPayout(ThCoins h, uint16_t BillsCount);               // -3 when full
int BillRecyclerDispenseEmergencyStop(ThCoins h);
int BillRecyclerEmptyStoreToCashbox(ThCoins h);
int SetDeviceWorkingMode(ThCoins h, uint8_t Mode);
int SetSelectorOutput(ThCoins h, uint8_t Value);
int SetStakeTypeLone(ThCoins h, uint8_t LoneValue);
int SetAccumulatedValueBanco(ThCoins h, uint8_t IsValueInBanco);
int SetGameOverSignal(ThCoins h, uint8_t IsGameOver);
int SetUpperGameActive(ThCoins h, uint8_t IsUpperGameActive);
// Hopper 1 or 2. With coins to cancel -3 when full.
int ResetHoper(ThCoins h, int HoperId, uint16_t CoinsToCancel);
int ResumeHoper(ThCoins h, int HoperId);
int RefillHoper(ThCoins h, int HoperId, uint16_t CoinsCount);         // -3 when full
int SetHoperStock(ThCoins h, int HoperId, uint16_t CoinsCount);       // -3 when full
int HopperPayOut(ThCoins h, int HoperId, uint16_t CoinsCount);        // -3 when full
int HopperPayOutTestMode(ThCoins h, int HoperId, uint16_t CoinsCount);// -3 when full
int ExternalEEPROMWrite(ThCoins h, uint16_t Address, const uint8_t* pBuffer, uint16_t bufferLength);  // <= 246
int ExternalEEPROMFetchData(ThCoins h, uint16_t Address, uint16_t Length);                            // <= 246
int ExternalEEPROMSetAutopollInterval(ThCoins h, uint8_t PollEverySeconds);
int FetchBoardVersion(ThCoins h);
// Lamp n (1 ... 8): low 16 bits 8n + 33 off, 8n + 34 on; bits 16 ... 23 the
// blink delay. -3 for another id (nothing changes) and when full.
int SetLights(ThCoins h, uint32_t LightActionID);
int SetRGBSemaphore(ThCoins h, uint8_t red, uint8_t green, uint8_t blue, uint8_t blik_red, uint8_t blik_green,
                    uint8_t blik_blue);  // -3 when full
// The configuration goes to the board with the next init packet.
int UpdateDeviceConfig(ThCoins h, const TCoinsConfig* DevConfig);
int GetDeviceConfig(ThCoins h, TCoinsConfig* DevConfig);

// ---- getters
// IsCommunicationOK, the device links, the hoppers (1 for id 1, else 2),
// the recycler, the working mode and ExternalEEPROMIsConnected: the calls
// both boards share.
using namespace coinsserial::boardstatus;
// Copies at most MaxLength bytes of the last read; their count, -1 for null.
int ExternalEEPROMRead(ThCoins h, uint8_t* pDestination, uint16_t MaxLength);

} // namespace coinsdrv
