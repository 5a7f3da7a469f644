#pragma once
// The operator key (or card) a user-ID reader holds: its index in the
// driver's key list (-1 none, 0 unknown, 1 to 10 a listed one) and its
// seven identifier bytes, shared by the reader's thread and GetKeyCode.
#include <cstdint>
#include <cstring>
#include <mutex>

struct TReaderKey {
    std::mutex Mutex;
    int16_t KeyIndex = -1;
    uint8_t SerialNumber[7] = {};

    // 0 with the index and the identifier; 1 without a key; -1 when both
    // pointers are null.
    int Get(int16_t* keyNumber, uint8_t* buffer)
    {
        if (keyNumber == nullptr && buffer == nullptr)
            return -1;
        std::lock_guard<std::mutex> lock(Mutex);
        if (KeyIndex < 0)
            return 1;
        if (keyNumber != nullptr)
            *keyNumber = KeyIndex;
        if (buffer != nullptr)
            std::memcpy(buffer, SerialNumber, sizeof SerialNumber);
        return 0;
    }
};
