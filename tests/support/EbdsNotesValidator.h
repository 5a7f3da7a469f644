#pragma once
// A scripted EBDS validator with a note table, the
// currency query, the soft reset and the hardware status answered.
#include <array>
#include <atomic>
#include <mutex>
#include <utility>
#include <vector>

#include "EbdsValidator.h"

using Note = std::array<uint8_t, 17>;

// A note record: currency, three base digits, sign, two exponent digits,
// then attributes ('A' + series).
Note MakeNote(const char* base, char sign, const char* exponent, char series = 'A');

class EbdsNotesDevice {
public:
    explicit EbdsNotesDevice(std::vector<Note> notes);

    std::pair<uint8_t, Bytes> Extra(uint8_t type, const Bytes& data);
    Bytes NoteReply(int number);

    // The device answers on the peer's thread while a test may change them.
    std::mutex notesMutex;
    std::vector<Note> notes;
    std::atomic<int> softResets{0};
    std::atomic<bool> jamConfirmed{true};
    EbdsValidator device;
};
