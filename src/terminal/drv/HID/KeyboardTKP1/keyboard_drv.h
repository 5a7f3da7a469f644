#pragma once
// The serial button keyboards (TKP1, TVX, FYO, FYO V2): a thread polls the
// keyboard's status, posts key presses and releases as SDL user events with
// the key's row of the model's key map, reports the operator's electronic
// key in the keyboard's reader, and sends the queued commands (reset, beep,
// automatic beep).
#include <cstdint>

#include "terminal/drv/HID/KeyboardTKP1/KeyMaps.h"

namespace keyboard_drv {

typedef void* ThInst;

// Null when the port name or the key map is missing; otherwise a running
// driver (the port is opened and searched by the thread until it answers).
ThInst Init(const char* pSerialFileName, const TKeyMap* pKeyCodesTable, int SDLEventCode_OnKeyDown,
            int SDLEventCode_OnKeyUp, int SDLEventCode_OnCommunicationError, int OnEKeyInsertUserCode,
            int OnEKeyEjectUserCode, const uint8_t (*EKeyCodes)[7], uint8_t KeyRepeatStartDelay10ms,
            uint8_t KeyRepeatToggleDelay10ms, uint8_t KeyboardPollInterval10ms);
void Destroy(ThInst hInst);
// 0 with the key's index and its seven identifier bytes; 1 without a key in
// the reader; -1 for a null handle or when both pointers are null.
int GetKeyCode(ThInst hInst, int16_t* KeyNumber, uint8_t* pBuffer);
int Reset(ThInst hInst);
int Beep(ThInst hInst, int BeepType);
int DisableAutoBeep(ThInst hInst);
int EnableAutoBeep(ThInst hInst);

// Protocol codes.
constexpr uint8_t CMD_STATUS = 0x11;
constexpr uint8_t REPLY_STATUS = 0x12;
constexpr uint8_t CMD_RESET = 0xC0;
constexpr uint8_t REPLY_RESET = 0x50;
constexpr uint8_t CMD_SETTINGS = 0xA0;
constexpr uint8_t CMD_BEEP = 0xB0;
constexpr uint8_t CMD_AUTO_BEEP_OFF = 0xD0;
constexpr uint8_t CMD_AUTO_BEEP_ON = 0xE0;

} // namespace keyboard_drv
