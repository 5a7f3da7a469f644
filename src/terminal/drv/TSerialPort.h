#pragma once
// The byte road of every serial driver: a raw, non-blocking termios port
// (TSerialPort) or, for parsers under test, a buffer (TBufferLink). Link
// layers read through TByteLink only, so their frame parsers run the same on
// a port and on a byte string.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include <termios.h>

namespace drv {

class TByteLink {
public:
    virtual ~TByteLink() = default;
    // Writes every byte; false when a write fails, writes nothing, or the
    // port does not take the bytes within writeLimitMs.
    virtual bool WriteAll(const uint8_t* data, size_t size, uint32_t writeLimitMs = 1000) = 0;
    // Reads at most size bytes, waiting up to waitMs for the first of them.
    // The count read, 0 when nothing came, -1 on a read error.
    virtual int Read(uint8_t* data, size_t size, uint32_t waitMs) = 0;
    // Drops whatever input is waiting.
    virtual void DiscardInput() {}
};

// How long a link waits for the first byte of an answer: the protocol's
// pause, or a longer floor that a heavily loaded test machine sets so that a
// scripted device that answers late is not taken for a silent one.
uint32_t AnswerWait(uint32_t protocolMs);
void SetAnswerWaitFloor(uint32_t ms);

// Milliseconds left until deadline on the system's monotonic clock: the
// byte-level waits are kernel waits, not station time, so a hand-driven
// station clock never stalls them.
uint32_t MsLeft(std::chrono::steady_clock::time_point deadline);

struct TSerialSettings {
    enum Parity { PARITY_NONE, PARITY_EVEN };
    speed_t Speed = B9600;
    int DataBits = 8;  // 7 or 8
    Parity ParityMode = PARITY_NONE;
    int StopBits = 1;  // 1 or 2
    bool XonXoff = false;  // software flow control both ways
    bool RtsCts = false;   // hardware flow control
};

// The termios speed of a rate of 9600, 19200, 38400, 57600 or 115200
// bit/s; 9600 for any other.
speed_t SpeedOfRate(int rate);

class TSerialPort : public TByteLink {
public:
    TSerialPort() = default;
    ~TSerialPort() override;
    TSerialPort(const TSerialPort&) = delete;
    TSerialPort& operator=(const TSerialPort&) = delete;

    // Opens read-write, not as controlling terminal, non-blocking and raw
    // (no processing, no flow control, reads return at once), discards
    // waiting input and applies the settings at once, whatever settings an
    // earlier run left on the port. False when the port cannot be opened or
    // set up (logged with the system's reason).
    bool Open(const std::string& path, const TSerialSettings& settings);
    // Puts the settings found at open back and closes; nothing when closed.
    void Close();
    bool IsOpen() const { return mFd >= 0; }
    const std::string& Path() const { return mPath; }

    bool WriteAll(const uint8_t* data, size_t size, uint32_t writeLimitMs = 1000) override;
    int Read(uint8_t* data, size_t size, uint32_t waitMs) override;
    void DiscardInput() override;
    // Changes the speed of the open port at once, dropping what waits in
    // both directions (a link that switches speed between its slots).
    bool SetSpeed(speed_t speed);

private:
    int mFd = -1;
    std::string mPath;
    struct termios mOldSettings {};
    bool mHaveOldSettings = false;
};

// A fixed byte string as input and a record of what was written: frame
// parsers against chosen bytes (tests, fuzz targets). Reads never wait.
class TBufferLink : public TByteLink {
public:
    explicit TBufferLink(std::vector<uint8_t> input = {}) : mInput(std::move(input)) {}
    void SetInput(std::vector<uint8_t> input)
    {
        mInput = std::move(input);
        mPos = 0;
    }
    size_t Remaining() const { return mInput.size() - mPos; }
    const std::vector<uint8_t>& Written() const { return mWritten; }

    bool WriteAll(const uint8_t* data, size_t size, uint32_t writeLimitMs = 1000) override;
    int Read(uint8_t* data, size_t size, uint32_t waitMs) override;
    void DiscardInput() override { mPos = mInput.size(); }

private:
    std::vector<uint8_t> mInput;
    size_t mPos = 0;
    std::vector<uint8_t> mWritten;
};

} // namespace drv
