// The coins and hoppers board's command table, the owner's commands (queued
// for the driver thread) and the getters of what the board last reported.
#include <algorithm>
#include <cstring>
#include <mutex>

#include "BoardMoneyEvents.h"
#include "coinsdrv_data.h"

namespace coinsdrv {

const TCommand Commands[COMMAND_ROWS] = {
    {0x00, -1, -1, "VOID_VOID"},
    {0x11, 12, 0, "CMD_STATUS_RQ"},
    {0xBF, 0, 0, "CMD_COIN_ACC_ENABLE"},
    {0xAC, 0, 0, "CMD_COIN_ACC_DISABLE"},
    {0xC0, 0, 0, "CMD_COIN_ACC_RESET"},
    {0x90, 0, 0, "CMD_BILL_STACK"},
    {0x93, 0, 0, "CMD_BILL_RETURN"},
    {0x94, 0, 0, "CMD_BILL_DISPENSE_BILLS"},
    {0x95, 0, 0, "CMD_BILL_DISPENSE_EMERGENCY_STOP"},
    {0x96, 0, 0, "CMD_BILL_EMPTY_STORE_TO_CASHBOX"},
    {0x97, 0, 0, "CMD_BILL_READ_BARCODE_DATA"},
    {0x18, 0, 0, "CMD_H1_PAY"},
    {0x19, 0, 0, "CMD_H2_PAY"},
    {0x20, 0, 0, "CMD_H1_RESUME"},
    {0x21, 0, 0, "CMD_H2_RESUME"},
    {0x22, 0, 0, "CMD_H1_TEST_PAY"},
    {0x23, 0, 0, "CMD_H2_TEST_PAY"},
    {0x28, 0, 0, "CMD_H1_REFIL"},
    {0x29, 0, 0, "CMD_H2_REFIL"},
    {0x30, 0, 0, "CMD_H1_UnPAY"},
    {0x31, 0, 0, "CMD_H2_UnPAY"},
    {0x38, 0, 0, "CMD_H1_SET_STOCK"},
    {0x39, 0, 0, "CMD_H2_SET_STOCK"},
    {0xD0, 0, 0, "CMD_H1_RESET"},
    {0xD1, 0, 0, "CMD_H2_RESET"},
    {0xC2, 0, 0, "CMD_LIGHTS_SET"},
    {0xC3, 0, 0, "CMD_SEMAPHORE_SET"},
    {0xA0, 0, 0, "CMD_EXT_EEPROM_WRITE"},
    {0xA1, 0, 0, "CMD_EXT_EEPROM_READ"},
    {0xA2, 0, 0, "CMD_EXT_EEPROM_POLL"},
    {0xE0, 0, 0, "CMD_INIT"},
    {0xE1, 0, 0, "CMD_SET_WORKING_MODE"},
    {0xE2, 0, 0, "CMD_SELECTOR_OUTPUT_SET"},
    {0xE3, 0, 0, "CMD_SET_STAKE_TYPE_LONE"},
    {0xE4, 0, 0, "CMD_SET_ACCUMULATED_VALUE_BANCO"},
    {0xE5, 0, 0, "CMD_SET_GAME_OVER_SIGNAL"},
    {0xE6, 0, 0, "CMD_SET_UPPER_GAME_ACTIVE"},
    {0x01, 6, 0, "CMD_GET_VERSION"},
    {0x4B, 0, 0, "CMD_ERR"},
    {0x4C, 0, 0, "CRC_ERR"},
    {0x4E, 0, 0, "BUSY_RESPONSE"},
    {0x54, 0, 0, "CMD_UNKNOWN"},
    {0x50, 0, 0, "CMD_OK"},
    {0x02, 0, 0, "CMD_VERSION_INFO"},
    {0xF0, 0, 0, "CMD_REBOOT"},
};

const TCommand& GetCmdByName(const char* name)
{
    if (name != nullptr)
        for (int i = 1; i < COMMAND_ROWS; ++i)
            if (std::strstr(Commands[i].CommandName, name) != nullptr)
                return Commands[i];
    return Commands[0];
}

const TCommand& GetCmdByID(uint8_t id)
{
    for (int i = 1; i < COMMAND_ROWS; ++i)
        if (Commands[i].Cmd == id)
            return Commands[i];
    return Commands[0];
}

namespace {

TMyData* Record(ThCoins h)
{
    return static_cast<TMyData*>(coinsserial::TBoardFrame::Of(h));
}

std::vector<uint8_t> Count16(uint16_t count)
{
    return {static_cast<uint8_t>(count & 0xFF), static_cast<uint8_t>(count >> 8)};
}

// The common road of every command: -1 null, -2 while the board does not
// communicate, -3 (limited commands) when the queue is full.
int Queue(ThCoins h, const char* name, std::vector<uint8_t> data = {}, bool limited = false,
          uint16_t answerWaitMs = 200)
{
    TMyData* d = Record(h);
    if (d == nullptr)
        return -1;
    if (!d->IsCommunicationOK())
        return -2;
    return d->Queue.Push(GetCmdByName(name).Cmd, std::move(data), answerWaitMs, limited);
}

bool ValidHopper(int id)
{
    return id == 1 || id == 2;
}

} // namespace

std::vector<uint8_t> InitPacket(const TCoinsConfig& c)
{
    std::vector<uint8_t> packet(25, 0);
    boardmoney::MoneyConfigBytes(c, packet);
    return packet;
}

int EnableMoneyAcceptor(ThCoins h) { return Queue(h, "CMD_COIN_ACC_ENABLE"); }
int DisableMoneyAcceptor(ThCoins h) { return Queue(h, "CMD_COIN_ACC_DISABLE"); }
int ResetAcceptedCoinsBuffer(ThCoins h) { return Queue(h, "CMD_COIN_ACC_RESET"); }
int BillReadBarcodeData(ThCoins h) { return Queue(h, "CMD_BILL_READ_BARCODE_DATA"); }
int BillRecyclerDispenseEmergencyStop(ThCoins h) { return Queue(h, "CMD_BILL_DISPENSE_EMERGENCY_STOP"); }
int BillRecyclerEmptyStoreToCashbox(ThCoins h) { return Queue(h, "CMD_BILL_EMPTY_STORE_TO_CASHBOX"); }
int SetSelectorOutput(ThCoins h, uint8_t v) { return Queue(h, "CMD_SELECTOR_OUTPUT_SET", {v}); }
int SetStakeTypeLone(ThCoins h, uint8_t v) { return Queue(h, "CMD_SET_STAKE_TYPE_LONE", {v}); }
int SetAccumulatedValueBanco(ThCoins h, uint8_t v) { return Queue(h, "CMD_SET_ACCUMULATED_VALUE_BANCO", {v}); }
int SetGameOverSignal(ThCoins h, uint8_t v) { return Queue(h, "CMD_SET_GAME_OVER_SIGNAL", {v}); }
int SetUpperGameActive(ThCoins h, uint8_t v) { return Queue(h, "CMD_SET_UPPER_GAME_ACTIVE", {v}); }
int ExternalEEPROMSetAutopollInterval(ThCoins h, uint8_t s) { return Queue(h, "CMD_EXT_EEPROM_POLL", {s}, true); }
int FetchBoardVersion(ThCoins h) { return Queue(h, "CMD_GET_VERSION"); }

static int EscrowDecision(ThCoins h, const char* name)
{
    TMyData* d = Record(h);
    if (d == nullptr)
        return -1;
    uint8_t escrow;
    {
        std::lock_guard<std::mutex> lock(d->StatusMutex());
        escrow = d->Status.CoinsConfig.EscrowEnable;
    }
    // Without escrow the board decides itself: nothing to send.
    if (escrow == 0)
        return 0;
    int result = Queue(h, name);
    return result == -2 ? -2 : 0;
}

int BillConfirmEscrowWithStack(ThCoins h) { return EscrowDecision(h, "CMD_BILL_STACK"); }
int BillConfirmEscrowWithReturn(ThCoins h) { return EscrowDecision(h, "CMD_BILL_RETURN"); }

int BillRecyclerPayout(ThCoins h, uint16_t bills)
{
    TMyData* d = Record(h);
    // The board takes one byte: a larger count would pay its low byte only.
    if (d == nullptr || bills > 255)
        return -1;
    if (!d->IsCommunicationOK())
        return -2;
    return d->QueuePayout(3, [&] {
        return Queue(h, "CMD_BILL_DISPENSE_BILLS", {static_cast<uint8_t>(bills & 0xFF)}, true);
    });
}

int SetDeviceWorkingMode(ThCoins h, uint8_t mode)
{
    TMyData* d = Record(h);
    if (d == nullptr)
        return -1;
    if (!d->IsCommunicationOK())
        return -2;
    {
        std::lock_guard<std::mutex> lock(d->StatusMutex());
        d->Status.DeviceWorkingMode = mode;
    }
    return Queue(h, "CMD_SET_WORKING_MODE", {mode});
}

int ResetHoper(ThCoins h, int id, uint16_t cancel)
{
    if (h == nullptr || !ValidHopper(id))
        return -1;
    if (cancel == 0)
        return Queue(h, id == 1 ? "CMD_H1_RESET" : "CMD_H2_RESET");
    return Queue(h, id == 1 ? "CMD_H1_UnPAY" : "CMD_H2_UnPAY", Count16(cancel), true);
}

int ResumeHoper(ThCoins h, int id)
{
    if (h == nullptr || !ValidHopper(id))
        return -1;
    return Queue(h, id == 1 ? "CMD_H1_RESUME" : "CMD_H2_RESUME");
}

int RefillHoper(ThCoins h, int id, uint16_t coins)
{
    if (h == nullptr || !ValidHopper(id))
        return -1;
    return Queue(h, id == 1 ? "CMD_H1_REFIL" : "CMD_H2_REFIL", Count16(coins), true);
}

int SetHoperStock(ThCoins h, int id, uint16_t coins)
{
    if (h == nullptr || !ValidHopper(id))
        return -1;
    return Queue(h, id == 1 ? "CMD_H1_SET_STOCK" : "CMD_H2_SET_STOCK", Count16(coins), true);
}

static int Payout(ThCoins h, int id, uint16_t coins, const char* one, const char* two)
{
    TMyData* d = Record(h);
    if (d == nullptr || !ValidHopper(id))
        return -1;
    if (!d->IsCommunicationOK())
        return -2;
    // Only this hopper's count: the other's still belongs to its own payout.
    return d->QueuePayout(id, [&] { return Queue(h, id == 1 ? one : two, Count16(coins), true); });
}

int HopperPayOut(ThCoins h, int id, uint16_t coins) { return Payout(h, id, coins, "CMD_H1_PAY", "CMD_H2_PAY"); }
int HopperPayOutTestMode(ThCoins h, int id, uint16_t coins)
{
    return Payout(h, id, coins, "CMD_H1_TEST_PAY", "CMD_H2_TEST_PAY");
}

int ExternalEEPROMWrite(ThCoins h, uint16_t address, const uint8_t* buffer, uint16_t length)
{
    if (h == nullptr || length > 246 || (buffer == nullptr && length > 0))
        return -1;
    std::vector<uint8_t> data = {static_cast<uint8_t>(address & 0xFF), static_cast<uint8_t>(address >> 8),
                                 static_cast<uint8_t>(length)};
    data.insert(data.end(), buffer, buffer + length);
    return Queue(h, "CMD_EXT_EEPROM_WRITE", std::move(data), true, 250);
}

int ExternalEEPROMFetchData(ThCoins h, uint16_t address, uint16_t length)
{
    if (h == nullptr || length > 246)
        return -1;
    return Queue(h, "CMD_EXT_EEPROM_READ",
                 {static_cast<uint8_t>(address & 0xFF), static_cast<uint8_t>(address >> 8),
                  static_cast<uint8_t>(length)},
                 true, 150);
}

int SetLights(ThCoins h, uint32_t action)
{
    TMyData* d = Record(h);
    if (d == nullptr)
        return -1;
    if (!d->IsCommunicationOK())
        return -2;
    const uint32_t low = action & 0xFFFF;
    if (low < 41 || low > 98 || (low - 33) % 8 > 1)
        return -3;
    const int lamp = static_cast<int>((low - 33) / 8);  // 1 ... 8
    const bool on = (low - 33) % 8 == 1;
    uint8_t delay = static_cast<uint8_t>((action >> 16) & 0xFF);
    if (lamp == 6 && !on)
        delay &= 0x0F;
    std::vector<uint8_t> data(9, 0);
    {
        std::lock_guard<std::mutex> lock(d->StatusMutex());
        TDeviceStatus& s = d->Status;
        s.LightsStatus[lamp - 1] = on;
        s.LightsBlinkDelay[lamp - 1] = delay;
        const bool reversed = s.ProtocolVersion == 7;
        for (int n = 0; n < 8; ++n)
            if (s.LightsStatus[n])
                data[0] |= static_cast<uint8_t>(1 << (reversed ? 7 - n : n));
        for (int n = 0; n < 8; ++n)
            data[1 + n] = s.LightsBlinkDelay[7 - n];
    }
    return Queue(h, "CMD_LIGHTS_SET", std::move(data), true);
}

int SetRGBSemaphore(ThCoins h, uint8_t red, uint8_t green, uint8_t blue, uint8_t blik_red, uint8_t blik_green,
                    uint8_t blik_blue)
{
    const uint8_t on = static_cast<uint8_t>((red ? 4 : 0) | (green ? 2 : 0) | (blue ? 1 : 0));
    return Queue(h, "CMD_SEMAPHORE_SET", {7, on, blik_blue, blik_green, blik_red}, true);
}

int UpdateDeviceConfig(ThCoins h, const TCoinsConfig* config)
{
    TMyData* d = Record(h);
    if (d == nullptr || config == nullptr)
        return -1;
    std::lock_guard<std::mutex> lock(d->StatusMutex());
    d->Status.CoinsConfig = *config;
    d->Status.ConfigurationUpdatePending = true;
    return 0;
}

int GetDeviceConfig(ThCoins h, TCoinsConfig* config)
{
    TMyData* d = Record(h);
    if (d == nullptr || config == nullptr)
        return -1;
    std::lock_guard<std::mutex> lock(d->StatusMutex());
    *config = d->Status.CoinsConfig;
    return 0;
}

int ExternalEEPROMRead(ThCoins h, uint8_t* destination, uint16_t maxLength)
{
    TMyData* d = Record(h);
    if (d == nullptr)
        return -1;
    std::lock_guard<std::mutex> lock(d->StatusMutex());
    const int count = std::min<int>(maxLength, d->Status.EEPROM_DATA_LENGTH);
    if (destination != nullptr && count > 0)
        std::memcpy(destination, d->Status.EEPROM_DATA_CACHE, static_cast<size_t>(count));
    return count;
}

} // namespace coinsdrv
