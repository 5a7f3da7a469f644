#pragma once
// What the SAS link needs of its port: open, write one byte with or without
// the wake-up bit, read what has arrived, drain, and the clock the link's
// pauses count on. The serial port carries the wake-up bit in the parity bit;
// a test puts its own transport under the link to see the bit, which a
// pseudo-terminal cannot carry.
#include <cstdint>
#include <string>

struct termios;

class TSASTransport {
public:
    virtual ~TSASTransport() = default;

    // False when the device cannot be opened or is open already.
    virtual bool Open(const std::string& device, uint64_t speedFlags) = 0;
    virtual void Close() = 0;
    virtual bool IsOpen() const = 0;
    // 1 when the byte was written; 0 or less when not.
    virtual int WriteByte(uint8_t byte, bool wakeUp) = 0;
    // Bytes without the wake-up bit, back to back; true when all were written.
    virtual bool WriteBytes(const uint8_t* bytes, int count);
    // Non-blocking: the number of bytes read, 0 when none waits, -1 when closed.
    virtual int Read(uint8_t* buffer, int count) = 0;
    // Waits until every written byte has left.
    virtual bool Drain() = 0;

    // The link's clock: a pause that counts as time passing (parity switch,
    // the reply's minimum delay)...
    virtual void Pause(uint32_t ms);
    // ...and the idle wait of the polling loops, which does not.
    virtual void Idle();
    // Waits at most ms for a byte to arrive (the receive thread's idle wait:
    // a port that can wake it at once keeps the reply path short)...
    virtual void WaitReadable(uint32_t /*ms*/) { Idle(); }
    // ...or until this is called (the link stops), from any thread.
    virtual void WakeReader() {}
};

// The real port: termios, 8 data bits, the parity bit as the wake-up bit
// (mark = set, space = clear). Space parity is the resting state, so a
// reply never waits for a parity switch.
class TSASSerialPort : public TSASTransport {
public:
    TSASSerialPort();
    ~TSASSerialPort() override;

    bool Open(const std::string& device, uint64_t speedFlags) override;
    void Close() override;
    bool IsOpen() const override { return mFd >= 0; }
    int WriteByte(uint8_t byte, bool wakeUp) override;
    // One write for the whole reply: no gap between its bytes.
    bool WriteBytes(const uint8_t* bytes, int count) override;
    int Read(uint8_t* buffer, int count) override;
    bool Drain() override;
    void WaitReadable(uint32_t ms) override;
    void WakeReader() override;

    // A parity switch lets the line settle this long before the byte.
    static constexpr uint32_t PARITY_SWITCH_PAUSE_MS = 100;

private:
    // Mark or space parity; a port that refuses sticky parity (retried,
    // logged) is set up without parity.
    bool ApplyParity(bool mark);
    struct termios Settings(bool mark) const;
    bool Set(const struct termios& tio);

    int mFd = -1;
    // Readable while a WakeReader is not yet seen by the waiting reader.
    int mWakeFd = -1;
    bool mMarkInUse = false;
    bool mSticky = true;
    uint64_t mSpeedFlags = 0;
    std::string mDevice;
};
