#include <cstdio>
#include <cstring>

#include "RZPboard_data.h"

namespace RZPboard {

namespace {

const TCommand kCommands[] = {
    {0x00, -1, "VOID_VOID"},
    {CMD_STATUS_RQ, 12, "CMD_STATUS_RQ"},
    {ANS_ADMIN_KEY_EVENT_RESPONSE, 12, "ANS_ADMIN_KEY_EVENT_RESPONSE"},
    {CMD_COIN_ACC_ENABLE, 0, "CMD_COIN_ACC_ENABLE"},
    {CMD_COIN_ACC_DISABLE, 0, "CMD_COIN_ACC_DISABLE"},
    {CMD_COIN_ACC_RESET, 0, "CMD_COIN_ACC_RESET"},
    {CMD_BILL_STACK, 0, "CMD_BILL_STACK"},
    {CMD_BILL_RETURN, 0, "CMD_BILL_RETURN"},
    {CMD_BILL_DISPENSE_BILLS, 0, "CMD_BILL_DISPENSE_BILLS"},
    {CMD_BILL_DISPENSE_EMERGENCY_STOP, 0, "CMD_BILL_DISPENSE_EMERGENCY_STOP"},
    {CMD_BILL_EMPTY_STORE_TO_CASHBOX, 0, "CMD_BILL_EMPTY_STORE_TO_CASHBOX"},
    {CMD_BILL_READ_BARCODE_DATA, 0, "CMD_BILL_READ_BARCODE_DATA"},
    {CMD_H1_PAY, 0, "CMD_H1_PAY"},
    {CMD_H2_PAY, 0, "CMD_H2_PAY"},
    {CMD_H1_RESUME, 0, "CMD_H1_RESUME"},
    {CMD_H2_RESUME, 0, "CMD_H2_RESUME"},
    {CMD_H1_TEST_PAY, 0, "CMD_H1_TEST_PAY"},
    {CMD_H2_TEST_PAY, 0, "CMD_H2_TEST_PAY"},
    {CMD_H1_REFIL, 0, "CMD_H1_REFIL"},
    {CMD_H2_REFIL, 0, "CMD_H2_REFIL"},
    {CMD_H1_UnPAY, 0, "CMD_H1_UnPAY"},
    {CMD_H2_UnPAY, 0, "CMD_H2_UnPAY"},
    {CMD_H1_SET_STOCK, 0, "CMD_H1_SET_STOCK"},
    {CMD_H2_SET_STOCK, 0, "CMD_H2_SET_STOCK"},
    {CMD_INC_CNT, 0, "CMD_INC_CNT"},
    {CMD_CLR_CNT, 0, "CMD_CLR_CNT"},
    {CMD_H1_RESET, 0, "CMD_H1_RESET"},
    {CMD_H2_RESET, 0, "CMD_H2_RESET"},
    {CMD_LIGHTS_SET, 0, "CMD_LIGHTS_SET"},
    {CMD_ILLUMINATION_SLIDE_SET, 0, "CMD_ILLUMINATION_SLIDE_SET"},
    {CMD_SEMAPHORE_SLIDE_SET, 0, "CMD_SEMAPHORE_SLIDE_SET"},
    {CMD_BTN_PWM_SLIDE_SET, 0, "CMD_BTN_PWM_SLIDE_SET"},
    {CMD_MAX_PWM_SET, 0, "CMD_MAX_PWM_SET"},
    {CMD_EXT_EEPROM_WRITE, 0, "CMD_EXT_EEPROM_WRITE"},
    {CMD_EXT_EEPROM_READ, 0, "CMD_EXT_EEPROM_READ"},
    {CMD_EXT_EEPROM_POLL, 0, "CMD_EXT_EEPROM_POLL"},
    {CMD_INIT, 0, "CMD_INIT"},
    {CMD_SET_WORKING_MODE, 0, "CMD_SET_WORKING_MODE"},
    {CMD_SELECTOR_OUTPUT_SET, 0, "CMD_SELECTOR_OUTPUT_SET"},
    {CMD_SET_STAKE_TYPE_LONE, 0, "CMD_SET_STAKE_TYPE_LONE"},
    {CMD_SET_ACCUMULATED_VALUE_BANCO, 0, "CMD_SET_ACCUMULATED_VALUE_BANCO"},
    {CMD_SET_GAME_OVER_SIGNAL, 0, "CMD_SET_GAME_OVER_SIGNAL"},
    {CMD_SET_UPPER_GAME_ACTIVE, 0, "CMD_SET_UPPER_GAME_ACTIVE"},
    {CMD_GET_VERSION, 6, "CMD_GET_VERSION"},
    {CMD_ERR, 0, "CMD_ERR"},
    {RES_CRC_ERROR, 0, "RES_CRC_ERROR"},
    {RES_BUSY, 0, "RES_BUSY"},
    {CMD_UNKNOWN, 0, "CMD_UNKNOWN"},
    {CMD_OK, 0, "CMD_OK"},
    {RES_VERSION_INFO, 0, "RES_VERSION_INFO"},
    {CMD_REBOOT, 0, "CMD_REBOOT"},
};

// The slides up to and with the first that ends the list, at most `most`.
std::vector<uint8_t> SlideData(const rgbanimation::TRGBSlide* slides, size_t most, bool blueOnly)
{
    std::vector<uint8_t> data;
    for (size_t i = 0; i < most; ++i) {
        const rgbanimation::TRGBSlide& s = slides[i];
        data.insert(data.end(), {blueOnly ? uint8_t(0) : s.Red, blueOnly ? uint8_t(0) : s.Green, s.Blue,
                                 s.DurationDS, s.SpeedDS, s.StroboSpecial});
        if (s.DurationDS == 0 || s.DurationDS == 255)
            break;
    }
    return data;
}

std::vector<uint8_t> Word(uint16_t value)
{
    return {static_cast<uint8_t>(value & 0xFF), static_cast<uint8_t>(value >> 8)};
}

// Hopper 1 or 2 picks the command of its pair; -1 for any other hopper.
int HopperCommand(int hopper, uint8_t first, uint8_t second)
{
    return hopper == 1 ? first : hopper == 2 ? second : -1;
}

int HopperCount(TRZPboard handle, int hopper, uint16_t coins, uint8_t first, uint8_t second, bool payout)
{
    TMyData* d = Record(handle);
    int command = HopperCommand(hopper, first, second);
    if (!d || command < 0)
        return -1;
    if (!d->IsCommunicationOK())
        return -2;
    auto queue = [&] { return d->Queue(static_cast<uint8_t>(command), Word(coins), true); };
    return payout ? d->QueuePayout(hopper, queue) : queue();
}

template <class T, class F>
T Read(TRZPboard handle, T nullValue, F read)
{
    TMyData* d = Record(handle);
    if (!d)
        return nullValue;
    std::lock_guard<std::mutex> lock(d->StatusMutex());
    return read(d->Status);
}

int Slideshow(TRZPboard handle, const rgbanimation::TRGBSlide* slides, uint8_t command, size_t most, bool blueOnly)
{
    TMyData* d = Record(handle);
    if (!d || !slides)
        return -1;
    // Light sequences wait for the link while the queue is short.
    if (!d->IsCommunicationOK() && d->Commands.Size() > 100)
        return -2;
    const int queued = d->Commands.Push(command, SlideData(slides, most, blueOnly), ANSWER_WAIT_MS, true);
    d->Wake();
    return queued;
}

} // namespace

const uint16_t BUTTON_KEY_CODES[10] = {112, 120, 128, 136, 144, 152, 256, 264, 272, 280};

const TCommand& GetCmdByID(uint8_t code)
{
    for (size_t i = 1; i < sizeof kCommands / sizeof kCommands[0]; ++i)
        if (kCommands[i].Cmd == code)
            return kCommands[i];
    return kCommands[0];
}

const TCommand& GetCmdByName(const char* name)
{
    for (size_t i = 1; name && i < sizeof kCommands / sizeof kCommands[0]; ++i)
        if (std::strstr(kCommands[i].CommandName, name))
            return kCommands[i];
    return kCommands[0];
}

int TMyData::Queue(uint8_t command, std::vector<uint8_t> data, bool limited, uint16_t answerWaitMs)
{
    if (!IsCommunicationOK())
        return -2;
    const int queued = Commands.Push(command, std::move(data), answerWaitMs, limited);
    Wake();
    return queued;
}

int SetButtonLights(TRZPboard handle, const uint32_t* lightIds, int16_t count)
{
    TMyData* d = Record(handle);
    if (!d || (count > 0 && !lightIds))
        return -1;
    if (!d->IsCommunicationOK())
        return -2;
    std::vector<uint8_t> data{1};
    for (int i = 0; i < count && data.size() + 2 <= coinsserial::MAX_DATA; ++i) {
        uint16_t key = static_cast<uint16_t>(lightIds[i] & 0xFFFF);
        for (uint8_t lamp = 0; lamp < 10; ++lamp)
            if (BUTTON_KEY_CODES[lamp] == key) {
                data.push_back(lamp);
                data.push_back(static_cast<uint8_t>((lightIds[i] >> 16) & 0xFF));
                break;
            }
    }
    return d->Queue(CMD_LIGHTS_SET, std::move(data), true);
}

int SetIlluminationSlideshow(TRZPboard handle, const rgbanimation::TRGBSlide* slides)
{
    return Slideshow(handle, slides, CMD_ILLUMINATION_SLIDE_SET, 20, false);
}

int SetSemaphoreSlideshow(TRZPboard handle, const rgbanimation::TRGBSlide* slides)
{
    return Slideshow(handle, slides, CMD_SEMAPHORE_SLIDE_SET, 10, false);
}

int SetButtonsPWMSlideshow(TRZPboard handle, const rgbanimation::TRGBSlide* slides)
{
    return Slideshow(handle, slides, CMD_BTN_PWM_SLIDE_SET, 5, true);
}

int SetMaxPWM(TRZPboard handle, uint8_t illumination, uint8_t semaphore, uint8_t buttons)
{
    TMyData* d = Record(handle);
    return d ? d->Queue(CMD_MAX_PWM_SET, {illumination, semaphore, buttons}, true) : -1;
}

namespace {

int Plain(TRZPboard handle, uint8_t command, std::vector<uint8_t> data = {})
{
    TMyData* d = Record(handle);
    return d ? d->Queue(command, std::move(data), false) : -1;
}

int Escrow(TRZPboard handle, uint8_t command)
{
    TMyData* d = Record(handle);
    if (!d)
        return -1;
    if (!d->IsCommunicationOK())
        return -2;
    bool escrow = Read(handle, false, [](const TDeviceStatus& s) { return s.CoinsConfig.EscrowEnable != 0; });
    return escrow ? d->Queue(command, {}, false) : 0;
}

} // namespace

int EnableMoneyAcceptor(TRZPboard handle) { return Plain(handle, CMD_COIN_ACC_ENABLE); }
int DisableMoneyAcceptor(TRZPboard handle) { return Plain(handle, CMD_COIN_ACC_DISABLE); }
int ResetAcceptedCoinsBuffer(TRZPboard handle) { return Plain(handle, CMD_COIN_ACC_RESET); }
int BillConfirmEscrowWithStack(TRZPboard handle) { return Escrow(handle, CMD_BILL_STACK); }
int BillConfirmEscrowWithReturn(TRZPboard handle) { return Escrow(handle, CMD_BILL_RETURN); }
int BillReadBarcodeData(TRZPboard handle) { return Plain(handle, CMD_BILL_READ_BARCODE_DATA); }
int BillRecyclerDispenseEmergencyStop(TRZPboard handle) { return Plain(handle, CMD_BILL_DISPENSE_EMERGENCY_STOP); }
int BillRecyclerEmptyStoreToCashbox(TRZPboard handle) { return Plain(handle, CMD_BILL_EMPTY_STORE_TO_CASHBOX); }
int SetSelectorOutput(TRZPboard handle, uint8_t value) { return Plain(handle, CMD_SELECTOR_OUTPUT_SET, {value}); }
int SetStakeTypeLone(TRZPboard handle, uint8_t value) { return Plain(handle, CMD_SET_STAKE_TYPE_LONE, {value}); }
int SetAccumulatedValueBanco(TRZPboard handle, uint8_t value)
{
    return Plain(handle, CMD_SET_ACCUMULATED_VALUE_BANCO, {value});
}
int SetGameOverSignal(TRZPboard handle, uint8_t value) { return Plain(handle, CMD_SET_GAME_OVER_SIGNAL, {value}); }
int SetUpperGameActive(TRZPboard handle, uint8_t value) { return Plain(handle, CMD_SET_UPPER_GAME_ACTIVE, {value}); }
int FetchBoardVersion(TRZPboard handle) { return Plain(handle, CMD_GET_VERSION); }
int ForceReset(TRZPboard handle) { return Plain(handle, CMD_REBOOT, {0}); }

int BillRecyclerPayout(TRZPboard handle, uint16_t bills)
{
    TMyData* d = Record(handle);
    // The board takes the count as one byte: a larger count would pay its
    // low byte, so it is refused whole.
    if (!d || bills > 255)
        return -1;
    if (!d->IsCommunicationOK())
        return -2;
    return d->QueuePayout(3, [&] { return d->Queue(CMD_BILL_DISPENSE_BILLS, {static_cast<uint8_t>(bills)}, true); });
}

int SetDeviceWorkingMode(TRZPboard handle, uint8_t mode)
{
    TMyData* d = Record(handle);
    if (!d)
        return -1;
    if (!d->IsCommunicationOK())
        return -2;
    {
        std::lock_guard<std::mutex> lock(d->StatusMutex());
        d->Status.DeviceWorkingMode = mode;
    }
    return d->Queue(CMD_SET_WORKING_MODE, {mode}, false);
}

int ResetHoper(TRZPboard handle, int hopper, uint16_t coinsToCancel)
{
    TMyData* d = Record(handle);
    if (!d || HopperCommand(hopper, 1, 2) < 0)
        return -1;
    if (coinsToCancel != 0)
        return d->Queue(static_cast<uint8_t>(HopperCommand(hopper, CMD_H1_UnPAY, CMD_H2_UnPAY)), Word(coinsToCancel),
                        true);
    return d->Queue(static_cast<uint8_t>(HopperCommand(hopper, CMD_H1_RESET, CMD_H2_RESET)), {}, false);
}

int ResumeHoper(TRZPboard handle, int hopper)
{
    TMyData* d = Record(handle);
    int command = HopperCommand(hopper, CMD_H1_RESUME, CMD_H2_RESUME);
    if (!d || command < 0)
        return -1;
    return d->Queue(static_cast<uint8_t>(command), {}, false);
}

int RefillHoper(TRZPboard handle, int hopper, uint16_t coins)
{
    return HopperCount(handle, hopper, coins, CMD_H1_REFIL, CMD_H2_REFIL, false);
}

int SetHoperStock(TRZPboard handle, int hopper, uint16_t coins)
{
    return HopperCount(handle, hopper, coins, CMD_H1_SET_STOCK, CMD_H2_SET_STOCK, false);
}

int HopperPayOut(TRZPboard handle, int hopper, uint16_t coins)
{
    return HopperCount(handle, hopper, coins, CMD_H1_PAY, CMD_H2_PAY, true);
}

int HopperPayOutTestMode(TRZPboard handle, int hopper, uint16_t coins)
{
    return HopperCount(handle, hopper, coins, CMD_H1_TEST_PAY, CMD_H2_TEST_PAY, true);
}

int ExternalEEPROMWrite(TRZPboard handle, uint16_t address, const uint8_t* data, uint8_t length)
{
    TMyData* d = Record(handle);
    if (!d || length > 246 || (length > 0 && !data))
        return -1;
    std::vector<uint8_t> bytes = Word(address);
    bytes.push_back(length);
    bytes.insert(bytes.end(), data, data + length);
    return d->Queue(CMD_EXT_EEPROM_WRITE, std::move(bytes), true, 250);
}

int ExternalEEPROMFetchData(TRZPboard handle, uint16_t address, uint8_t length)
{
    TMyData* d = Record(handle);
    if (!d || length > 246)
        return -1;
    std::vector<uint8_t> bytes = Word(address);
    bytes.push_back(length);
    return d->Queue(CMD_EXT_EEPROM_READ, std::move(bytes), true, 150);
}

int ExternalEEPROMSetAutopollInterval(TRZPboard handle, uint8_t seconds)
{
    TMyData* d = Record(handle);
    return d ? d->Queue(CMD_EXT_EEPROM_POLL, {seconds}, true) : -1;
}

int CounterIncrement(TRZPboard handle, uint16_t counter, uint16_t pulses)
{
    TMyData* d = Record(handle);
    if (!d || counter > 7 || pulses == 0)
        return -1;
    std::vector<uint8_t> data{static_cast<uint8_t>(counter)};
    std::vector<uint8_t> count = Word(pulses);
    data.insert(data.end(), count.begin(), count.end());
    return d->Queue(CMD_INC_CNT, std::move(data), true);
}

int CounterClear(TRZPboard handle, uint8_t counter)
{
    TMyData* d = Record(handle);
    if (!d || counter > 7)
        return -1;
    return d->Queue(CMD_CLR_CNT, {counter}, false);
}

int UpdateDeviceConfig(TRZPboard handle, const TRZPConfig* config)
{
    TMyData* d = Record(handle);
    if (!d || !config)
        return -1;
    std::lock_guard<std::mutex> lock(d->StatusMutex());
    d->Status.CoinsConfig = *config;
    d->Status.ConfigurationUpdatePending = true;
    d->Wake();
    return 0;
}

int GetDeviceConfig(TRZPboard handle, TRZPConfig* config)
{
    TMyData* d = Record(handle);
    if (!d || !config)
        return -1;
    std::lock_guard<std::mutex> lock(d->StatusMutex());
    *config = d->Status.CoinsConfig;
    return 0;
}

uint8_t GetDoorStatus(TRZPboard h) { return Read<uint8_t>(h, 0, [](const TDeviceStatus& s) { return s.DoorSwitchesStatus & 0x0F; }); }
bool DoorStatusReported(TRZPboard h)
{
    return Read<bool>(h, false, [](const TDeviceStatus& s) { return s.DoorsReported; });
}
uint8_t GetMotionSensorStatus(TRZPboard h)
{
    return Read<uint8_t>(h, 0, [](const TDeviceStatus& s) { return (s.DoorSwitchesStatus >> 4) & 1; });
}
uint8_t GetKeysStatus(TRZPboard h) { return Read<uint8_t>(h, 0, [](const TDeviceStatus& s) { return s.KeySwitchesStatus & 0xFF; }); }
int ExternalEEPROMRead(TRZPboard h, uint8_t* buffer, uint8_t most)
{
    if (!buffer)
        return -1;
    return Read(h, -1, [buffer, most](const TDeviceStatus& s) {
        int n = most < s.EEPROM_DATA_LENGTH ? most : s.EEPROM_DATA_LENGTH;
        std::memcpy(buffer, s.EEPROM_DATA_CACHE, static_cast<size_t>(n));
        return n;
    });
}
double GetEnvironmentTemperature(TRZPboard h)
{
    return Read(h, -111.0, [](const TDeviceStatus& s) { return s.BoardEnvironmentTemperatureCents / 100.0; });
}
double GetSupplyVoltage12V(TRZPboard h)
{
    return Read(h, -111.0, [](const TDeviceStatus& s) { return s.BoardVoltage12VDeciVolts / 10.0; });
}
double GetSupplyVoltage5V(TRZPboard h)
{
    return Read(h, -111.0, [](const TDeviceStatus& s) { return s.BoardVoltage5VDeciVolts / 10.0; });
}
std::string GetLastTicketBarcode(TRZPboard h)
{
    return Read(h, std::string(), [](const TDeviceStatus& s) { return std::string(s.LastTicketBarcodeData); });
}

} // namespace RZPboard
