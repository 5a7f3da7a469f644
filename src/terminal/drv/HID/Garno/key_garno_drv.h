#pragma once
// The GARNO keyboard: bet and function buttons that send one byte per key
// press, 64 two-colour lamps (the betting-chip lamps among them), a
// progress bar of 40 segments and the outputs that open the cabinet's
// doors. The driver reads the key bytes and writes the queued frames.
#include <cstdint>
#include <vector>

#include "terminal/drv/HID/KeyboardTKP1/KeyMaps.h"

namespace key_garno_drv {

typedef void* ThInst;

// The key map: a key byte's bet cell or function code.
const keyboard_drv::TKeyMap& KeyboardKeyCodes();

// Null for a null port name; otherwise a running driver (a port that does
// not open is not tried again). Only the key-down code is posted.
ThInst Init(const char* pSerialFileName, int SDLEventCode_OnKeyDown, int SDLEventCode_OnKeyUp,
            int SDLEventCode_OnCommunicationError);
void Destroy(ThInst hInst);

// Frames queued for the keyboard: 0, or -1 (null handle, value out of range).
int Motor1Command(ThInst hInst);  // opens the small door
int Motor2Command(ThInst hInst);  // opens the big door
int Led1Command(ThInst hInst);    // the third output
// Lamp 1 to 64: a value 0 or 1 sets that bit, any other leaves it; sends nothing.
int SetLed(ThInst hInst, int LedIndex, int16_t NewRedStatus, int16_t NewGreenStatus, int16_t Blink);
int LedsUpdate(ThInst hInst);
// Chip 0 to 3: its lamp red and green, the other chip lamps off, sent.
int SetSelectedChip(ThInst hInst, int ChipIndex);
// 0 to 100 %.
int ProgressBarUpdate(ThInst hInst, int Percentage);
// The lamp of a roulette number (0, 37 for double zero, 1 to 36).
int NumberToLedIndex(int Number);

// The frames as they go on the wire.
std::vector<uint8_t> MotorFrame(uint8_t output);
std::vector<uint8_t> LampFrame(const uint8_t (&leds)[32]);
std::vector<uint8_t> ProgressFrame(int percentage);

} // namespace key_garno_drv
