#pragma once
// The counters/switches/battery board: eight switch inputs (big, deposit
// box and logic door, the power-save input, the keys CLEAR, REPEAT, UNDO
// and START) time-stamped by the board, eight mechanical counters with wire
// supervision, a backup battery. The system devices module loads it, queues
// counter pulses and reads the switch mask; the board reports by SDL user
// events with the codes given to Init.
#include <cstdint>
#include <string>

namespace dovuvuzadrv {

typedef void* TDovUvUza;

// The handle; null for an empty port name, or when "AUTO" finds no board.
// A fixed port that does not open yet is retried by the driver.
TDovUvUza Init(const std::string& pSerialFileName, bool CountersSenseEnabled, int CountersPulseWidthMS,
               int SDLEventCode_OnDoorEvent, int SDLEventCode_OnCountersBusy, int SDLEventCode_OnCountersDone,
               int SDLEventCode_OnCommunicationOK, int SDLEventCode_OnCommunicationError,
               int SDLEventCode_OnCountersOK, int SDLEventCode_OnCountersError);
void Destroy(TDovUvUza handle);

// Requests: 0 queued; -1 null handle or bad argument; -2 board link down.
int getSwitchEvent(TDovUvUza handle);
int getSwitchEventEEPROM(TDovUvUza handle);
// Counter 0 ... 7, counts 1 ... 65535; -3 when more than 1000 requests wait
// (nothing queued: the counts are still the caller's).
int CounterIncrement(TDovUvUza handle, uint16_t counter, uint16_t counts);
int CounterClear(TDovUvUza handle, uint16_t counter);
int EnableCounters(TDovUvUza handle);
int DisableCounters(TDovUvUza handle);
int ClearCounterErrors(TDovUvUza handle);
// Board clock from the station's local time, then the counters' setup.
int DeviceInit(TDovUvUza handle);
int FetchSwitchStatus(TDovUvUza handle);
int FetchRealTimeClock(TDovUvUza handle);
int FetchBateryStatus(TDovUvUza handle);
int FetchCountersConnectStatus(TDovUvUza handle);

// Inputs 1 ... 8 as bits 0 ... 7 (doors read 1 when open, keys 1 when
// released); 0 for a null handle.
uint8_t GetSwitchStatus(TDovUvUza handle);
// False until the board has answered a switch status request.
bool SwitchStatusReported(TDovUvUza handle);
// The board's position of counter 0 ... 7.
uint16_t RepositionCounter(uint16_t counter);

} // namespace dovuvuzadrv
