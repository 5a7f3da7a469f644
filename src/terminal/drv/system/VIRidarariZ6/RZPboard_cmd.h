#pragma once
// Commands and getters of the RZ board. A command only queues one board
// message; the driver thread sends it between its status polls and posts
// the events its answer causes. Results: 0 queued (or nothing needed);
// -1 null handle or bad argument; -2 board link down; -3 more than 1000
// messages already queued. Getters read the status under its lock.
#include <cstdint>
#include <string>

#include "RZPboard_drv.h"
#include "terminal/drv/money/RiRodod/TBoardStatus.h"
#include "TRGBSlide.h"

namespace RZPboard {

// Lamps: each id carries a key code in its low 16 bits and the light value
// (0 dark, 1 lit, more: blinking) in its high 16 bits.
int SetButtonLights(TRZPboard handle, const uint32_t* lightIds, int16_t count);
// Slide lists end after the first slide whose DurationDS is 0 or 255, or at
// 20 (illumination), 10 (tower light) or 5 (button backlight) slides.
int SetIlluminationSlideshow(TRZPboard handle, const rgbanimation::TRGBSlide* slides);
int SetSemaphoreSlideshow(TRZPboard handle, const rgbanimation::TRGBSlide* slides);
int SetButtonsPWMSlideshow(TRZPboard handle, const rgbanimation::TRGBSlide* slides);
int SetMaxPWM(TRZPboard handle, uint8_t illumination, uint8_t semaphore, uint8_t buttons);

int EnableMoneyAcceptor(TRZPboard handle);
int DisableMoneyAcceptor(TRZPboard handle);
int ResetAcceptedCoinsBuffer(TRZPboard handle);
// Only while escrow is configured; otherwise 0 with nothing queued.
int BillConfirmEscrowWithStack(TRZPboard handle);
int BillConfirmEscrowWithReturn(TRZPboard handle);
int BillReadBarcodeData(TRZPboard handle);
// The board takes one byte: more than 255 bills is refused (-1).
int BillRecyclerPayout(TRZPboard handle, uint16_t bills);
int BillRecyclerDispenseEmergencyStop(TRZPboard handle);
int BillRecyclerEmptyStoreToCashbox(TRZPboard handle);

int SetDeviceWorkingMode(TRZPboard handle, uint8_t mode);
int SetSelectorOutput(TRZPboard handle, uint8_t value);
int SetStakeTypeLone(TRZPboard handle, uint8_t value);
int SetAccumulatedValueBanco(TRZPboard handle, uint8_t value);
int SetGameOverSignal(TRZPboard handle, uint8_t value);
int SetUpperGameActive(TRZPboard handle, uint8_t value);

// Hoppers 1 and 2. coinsToCancel 0 resets the hopper, else cancels as many
// coins owed.
int ResetHoper(TRZPboard handle, int hopper, uint16_t coinsToCancel);
int ResumeHoper(TRZPboard handle, int hopper);
int RefillHoper(TRZPboard handle, int hopper, uint16_t coins);
int SetHoperStock(TRZPboard handle, int hopper, uint16_t coins);
int HopperPayOut(TRZPboard handle, int hopper, uint16_t coins);
int HopperPayOutTestMode(TRZPboard handle, int hopper, uint16_t coins);

// At most 246 bytes a call.
int ExternalEEPROMWrite(TRZPboard handle, uint16_t address, const uint8_t* data, uint8_t length);
int ExternalEEPROMFetchData(TRZPboard handle, uint16_t address, uint8_t length);
int ExternalEEPROMSetAutopollInterval(TRZPboard handle, uint8_t seconds);
int FetchBoardVersion(TRZPboard handle);

// Counters 0 ... 7.
int CounterIncrement(TRZPboard handle, uint16_t counter, uint16_t pulses);
int CounterClear(TRZPboard handle, uint8_t counter);
int ForceReset(TRZPboard handle);

// The configuration goes out at the next poll turn (also after a reconnection).
int UpdateDeviceConfig(TRZPboard handle, const TRZPConfig* config);
int GetDeviceConfig(TRZPboard handle, TRZPConfig* config);

uint8_t GetDoorStatus(TRZPboard handle);
// False until a status answer has carried the door switches.
bool DoorStatusReported(TRZPboard handle);
uint8_t GetMotionSensorStatus(TRZPboard handle);
uint8_t GetKeysStatus(TRZPboard handle);
// IsCommunicationOK, the device links, the hoppers (1, else 2), the
// recycler, the working mode and ExternalEEPROMIsConnected: the calls both
// boards share.
using namespace coinsserial::boardstatus;
// Copies up to `most` cached bytes of the last EEPROM read: the count, -1
// for a null handle or buffer.
int ExternalEEPROMRead(TRZPboard handle, uint8_t* buffer, uint8_t most);
double GetEnvironmentTemperature(TRZPboard handle);
double GetSupplyVoltage12V(TRZPboard handle);
double GetSupplyVoltage5V(TRZPboard handle);
// The code of the last ticket taken (a copy; the ticket-stacked event points
// to the driver's own text).
std::string GetLastTicketBarcode(TRZPboard handle);

} // namespace RZPboard
