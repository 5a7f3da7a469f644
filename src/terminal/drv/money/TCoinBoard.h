#pragma once
// What the money device manager asks of a coin system board (the coins and
// hoppers board, the RZ board): both speak the same operations on their
// driver handle. Each board's driver registers one of these under its
// device-type code; the manager finds the board by the configured type.
// Queries answer what the board last reported (false or 0 for a null
// handle); commands return 0 when queued, non-zero when refused.
#include <cstdint>
#include <string>

// The coin system's event codes: the class bit, the board's model bits (its
// device-type code) and one of these offsets.
constexpr int COIN_EVENT_CLASS = 0x80000;
enum TCoinEventOffset : int {
    COIN_EVENT_COMMUNICATION_OK = 0x000,
    COIN_EVENT_COMMUNICATION_ERROR = 0x001,
    COIN_EVENT_ACCEPTED = 0x002,
    COIN_EVENT_HOPPER_DONE = 0x004,
    COIN_EVENT_COMMAND_FAILED = 0x008,
    COIN_EVENT_HOPPER_EMPTY = 0x010,
    COIN_EVENT_HOPPER_PAY_ACK = 0x020,
    COIN_EVENT_HOPPER_COIN_OUT = 0x040,
    COIN_EVENT_EEPROM_DISCONNECTED = 0x080,
    COIN_EVENT_EEPROM_DATA_READY = 0x100,
    COIN_EVENT_POWER_RESET = 0x200,
    COIN_EVENT_EEPROM_READ_ERROR = 0x400,
    COIN_EVENT_CCTALK_OK = 0x800,
    COIN_EVENT_CCTALK_ERROR = 0x801,
};
// The offset part of an event code, of the coin system and the validators.
constexpr int EVENT_OFFSET_MASK = 0xFFF;

// The device-type codes (COIN_SYS_TYPE) of the boards: the coins and
// hoppers board's carries the coin class bit, the RZ board's is its I/O
// board model.
constexpr int COIN_BOARD_COINS_HOPPERS = 0x81000;
constexpr int COIN_BOARD_RZ = 0x802000;

// The board's settings, made by the money device manager at loading.
struct TCoinBoardConfig {
    std::string port;          // "AUTO": the driver searches
    std::string firmwareFile;
    bool coinAccept[8] = {};
    uint8_t coinWay[5] = {};
    bool billAccept[9] = {};
    uint16_t billRecyclerChannel = 0;
    bool escrowEnable = false;
    uint16_t hoper1Capacity = 1000;
    uint16_t hoper2Capacity = 1000;
    uint8_t hoper1Way = 0;
    uint8_t hoper2Way = 0;
    uint32_t keysAutoRepeatTimeMs = 100;
    uint8_t keysAutoRepeatMask = 0xD0;
};

class TCoinBoard {
public:
    virtual ~TCoinBoard() = default;

    // The board registered for this type (value AND code equals code,
    // coins and hoppers board first); null for none.
    static const TCoinBoard* Find(int coinsType);
    // Registers (or, with null, removes) the board of a device-type code.
    static void Register(int code, const TCoinBoard* board);

    // Starts the board's driver (boards that the money device manager
    // loads); the handle or null.
    virtual void* Init(const TCoinBoardConfig& config) const = 0;
    virtual void Destroy(void* h) const = 0;

    virtual bool IsCommunicationOK(void* h) const = 0;
    virtual bool IsCoinCommunicationOK(void* h) const = 0;
    virtual bool IsBillCommunicationOK(void* h) const = 0;
    virtual bool IsBillRecyclerCommunicationOK(void* h) const = 0;
    virtual bool IsHopperCommunicationOK(void* h, int hopper) const = 0;
    virtual int EnableMoneyAcceptor(void* h) const = 0;
    virtual int DisableMoneyAcceptor(void* h) const = 0;
    virtual bool IsMoneyAcceptanceDisabled(void* h) const = 0;

    // hoppers (1, 2)
    virtual bool IsHoperFull(void* h, int hopper) const = 0;
    virtual bool IsHoperLow(void* h, int hopper) const = 0;
    virtual bool IsHoperErrorAndCoinsPending(void* h, int hopper) const = 0;
    virtual int GetHoperCP(void* h, int hopper) const = 0;
    virtual int GetHoperCTG(void* h, int hopper) const = 0;
    virtual int GetHoperStock(void* h, int hopper) const = 0;
    virtual int ResetHoper(void* h, int hopper, int coins) const = 0;
    virtual int ResumeHoper(void* h, int hopper) const = 0;
    virtual int RefillHoper(void* h, int hopper, int coins) const = 0;
    virtual int SetHoperStock(void* h, int hopper, int coins) const = 0;
    virtual int HopperPayOut(void* h, int hopper, int coins) const = 0;
    virtual int HopperPayOutTestMode(void* h, int hopper, int coins) const = 0;
    // The device's (1, 2 hopper, 3 recycler) last payout command was never
    // answered; the board has not yet shown that payout's count; its
    // command still waits to be sent or answered.
    virtual bool IsPayoutInDoubt(void* h, int device) const = 0;
    virtual bool IsPayoutCountAwaited(void* h, int device) const = 0;
    virtual bool IsPayoutPending(void* h, int device) const = 0;
    // How many status answers have shown the device's count since the
    // driver started: one more is a count seen after that moment.
    virtual unsigned CountsReported(void* h, int device) const = 0;

    // bill recycler and the board's own validator
    virtual bool IsBillRecyclerFull(void* h) const = 0;
    virtual bool IsBillRecyclerEmpty(void* h) const = 0;
    virtual bool IsBillRecyclerPaying(void* h) const = 0;
    virtual int GetBillRecyclerBillsAvailableToPayout(void* h) const = 0;
    virtual int GetBillRecyclerBillsPaidOut(void* h) const = 0;
    virtual int GetBillRecyclerBillsPayoutRemain(void* h) const = 0;
    virtual int GetBillRecyclerBillsUnableToPay(void* h) const = 0;
    virtual int GetBillRecyclerBillsFromStoreToStacker(void* h) const = 0;
    virtual int GetBillRecyclerBillsToStackRemain(void* h) const = 0;
    virtual int BillRecyclerPayout(void* h, int bills) const = 0;
    virtual int BillRecyclerDispenseEmergencyStop(void* h) const = 0;
    virtual int BillRecyclerEmptyStoreToCashbox(void* h) const = 0;
    virtual int BillConfirmEscrowWithStack(void* h) const = 0;
    virtual int BillConfirmEscrowWithReturn(void* h) const = 0;

    // external EEPROM
    virtual int ExternalEEPROMSetAutopollInterval(void* h, uint8_t seconds) const = 0;
    virtual bool ExternalEEPROMIsConnected(void* h) const = 0;
    virtual int ExternalEEPROMWrite(void* h, uint16_t address, const uint8_t* buffer, uint8_t length) const = 0;
    virtual int ExternalEEPROMFetchData(void* h, uint16_t address, uint8_t length) const = 0;
    virtual int ExternalEEPROMRead(void* h, uint8_t* destination, uint8_t length) const = 0;

    // cabinet lights: one lamp id, or the light preset that the action
    // carries as its data
    virtual int SetButtonLight(void* h, uint32_t lightActionID) const = 0;
    virtual int SetSemaphore(void* h, const void* slides) const = 0;
    virtual int SetIllumination(void* h, const void* slides) const = 0;
    virtual int SetButtonsPWM(void* h, const void* slides) const = 0;
};

// The declarations of a board's device operations (all but Init, Destroy
// and the lights), for the boards' classes.
#define COIN_BOARD_OPERATIONS \
    bool IsCommunicationOK(void* h) const override; \
    bool IsCoinCommunicationOK(void* h) const override; \
    bool IsBillCommunicationOK(void* h) const override; \
    bool IsBillRecyclerCommunicationOK(void* h) const override; \
    bool IsHopperCommunicationOK(void* h, int hopper) const override; \
    int EnableMoneyAcceptor(void* h) const override; \
    int DisableMoneyAcceptor(void* h) const override; \
    bool IsMoneyAcceptanceDisabled(void* h) const override; \
    bool IsHoperFull(void* h, int hopper) const override; \
    bool IsHoperLow(void* h, int hopper) const override; \
    bool IsHoperErrorAndCoinsPending(void* h, int hopper) const override; \
    int GetHoperCP(void* h, int hopper) const override; \
    int GetHoperCTG(void* h, int hopper) const override; \
    int GetHoperStock(void* h, int hopper) const override; \
    int ResetHoper(void* h, int hopper, int coins) const override; \
    int ResumeHoper(void* h, int hopper) const override; \
    int RefillHoper(void* h, int hopper, int coins) const override; \
    int SetHoperStock(void* h, int hopper, int coins) const override; \
    int HopperPayOut(void* h, int hopper, int coins) const override; \
    int HopperPayOutTestMode(void* h, int hopper, int coins) const override; \
    bool IsPayoutInDoubt(void* h, int device) const override; \
    bool IsPayoutCountAwaited(void* h, int device) const override; \
    bool IsPayoutPending(void* h, int device) const override; \
    unsigned CountsReported(void* h, int device) const override; \
    bool IsBillRecyclerFull(void* h) const override; \
    bool IsBillRecyclerEmpty(void* h) const override; \
    bool IsBillRecyclerPaying(void* h) const override; \
    int GetBillRecyclerBillsAvailableToPayout(void* h) const override; \
    int GetBillRecyclerBillsPaidOut(void* h) const override; \
    int GetBillRecyclerBillsPayoutRemain(void* h) const override; \
    int GetBillRecyclerBillsUnableToPay(void* h) const override; \
    int GetBillRecyclerBillsFromStoreToStacker(void* h) const override; \
    int GetBillRecyclerBillsToStackRemain(void* h) const override; \
    int BillRecyclerPayout(void* h, int bills) const override; \
    int BillRecyclerDispenseEmergencyStop(void* h) const override; \
    int BillRecyclerEmptyStoreToCashbox(void* h) const override; \
    int BillConfirmEscrowWithStack(void* h) const override; \
    int BillConfirmEscrowWithReturn(void* h) const override; \
    int ExternalEEPROMSetAutopollInterval(void* h, uint8_t seconds) const override; \
    bool ExternalEEPROMIsConnected(void* h) const override; \
    int ExternalEEPROMWrite(void* h, uint16_t address, const uint8_t* buffer, uint8_t length) const override; \
    int ExternalEEPROMFetchData(void* h, uint16_t address, uint8_t length) const override; \
    int ExternalEEPROMRead(void* h, uint8_t* destination, uint8_t length) const override;
