#pragma once
// The station's sounds, synthesised from short note sequences: button
// clicks, bet and chip sounds, payouts, alarms, wins and the spoken win
// numbers' stand-ins (one rising tone per number), written as 16-bit PCM
// WAV files in the folder layout of a style's AUDIO folder.
#include <string>
#include <vector>

namespace soundart {

// The files written, relative to the folder ("win_1.wav",
// "win_numbers/ENG/17.wav", ...).
std::vector<std::string> SoundFiles();

// Writes every sound into the folder (made when missing); false when a file
// cannot be written.
bool WriteSounds(const std::string& folder);

} // namespace soundart
