/*
 * Plays the bus one byte at a time as a small state machine: a reset with a key present opens the
 * command phase, eight write slots make a command, and a read command opens 64 read slots. Insert,
 * Remove and Answer share the phase and the key under one mutex, because the answers run on the
 * peer's thread.
 */
#include "OneWirePeer.h"

#include "terminal/drv/HID/OneWireId/onewire_id_drv.h"

OneWirePeer::OneWirePeer()
    : peer([](const Bytes&) { return 1; }, [this](const Bytes& frame) { return Answer(frame[0]); })
{
}

OneWirePeer::Rom OneWirePeer::KeyRom(uint8_t family, uint64_t serial)
{
    Rom rom{};
    rom[0] = family;
    // Low byte first: serial 0x010203040506 puts 0x06 in rom[1] and 0x01 in rom[6]; bits above 48
    // are dropped.
    for (int i = 0; i < 6; ++i)
        rom[1 + i] = static_cast<uint8_t>(serial >> (8 * i));
    rom[7] = onewireiddrv::Crc8(rom.data(), 7);
    return rom;
}

void OneWirePeer::Insert(const Rom& rom)
{
    std::lock_guard<std::mutex> lock(mMutex);
    mPresent = true;
    mRom = rom;
}

void OneWirePeer::Remove()
{
    std::lock_guard<std::mutex> lock(mMutex);
    mPresent = false;
    // A read cut short here gets its remaining 0xFF slots echoed, which read as ones.
    mPhase = IDLE;
}

std::vector<uint8_t> OneWirePeer::Commands() const
{
    std::lock_guard<std::mutex> lock(mMutex);
    return mCommands;
}

Bytes OneWirePeer::Answer(uint8_t byte)
{
    std::lock_guard<std::mutex> lock(mMutex);
    if (noise)
        return {0x55};
    if (byte == 0xF0) {
        // Reset: the key's presence pulse pulls part of the byte low.
        mPhase = mPresent ? COMMAND : IDLE;
        mBit = 0;
        mCommand = 0;
        return {static_cast<uint8_t>(mPresent ? 0xE0 : 0xF0)};
    }
    if (mPhase == COMMAND && (byte == 0x00 || byte == 0xFF)) {
        // A write slot: 0x00 holds the bus low (0), 0xFF leaves it high (1).
        if (byte == 0xFF)
            mCommand = static_cast<uint8_t>(mCommand | (1u << mBit));
        // Bits arrive lowest first, so 0x33 comes as FF FF 00 00 FF FF 00 00.
        if (++mBit == 8) {
            mCommands.push_back(mCommand);
            mBit = 0;
            mPhase = mCommand == 0x0F || mCommand == 0x33 ? ROM : IDLE;
            if (mPhase == ROM)
                ++mRomReads;
        }
        return {byte};
    }
    if (mPhase == ROM && byte == 0xFF) {
        // A read slot: the key pulls the bus low for a 0 bit.
        const bool one = (mRom[mBit / 8] >> (mBit % 8)) & 1;
        if (++mBit == 64)
            mPhase = IDLE;
        return {static_cast<uint8_t>(one ? 0xFF : 0xFE)};
    }
    return {byte};
}
