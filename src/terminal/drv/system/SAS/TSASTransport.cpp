#include "terminal/drv/system/SAS/TSASTransport.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <termios.h>
#include <thread>
#include <unistd.h>

#include "TLogManager.h"

using tavik_sdl2::logman::WriteLog;

void TSASTransport::Pause(uint32_t ms)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

void TSASTransport::Idle()
{
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

bool TSASTransport::WriteBytes(const uint8_t* bytes, int count)
{
    for (int i = 0; i < count; ++i)
        if (WriteByte(bytes[i], false) != 1)
            return false;
    return true;
}

TSASSerialPort::TSASSerialPort() : mWakeFd(::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)) {}

TSASSerialPort::~TSASSerialPort()
{
    Close();
    if (mWakeFd >= 0)
        ::close(mWakeFd);
}

bool TSASSerialPort::Open(const std::string& device, uint64_t speedFlags)
{
    if (device.empty() || mFd >= 0)
        return false;
    mFd = ::open(device.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (mFd < 0) {
        WriteLog(0x405, 0, "SAS port %s cannot be opened: %s", device.c_str(), std::strerror(errno));
        return false;
    }
    mDevice = device;
    mSpeedFlags = speedFlags;
    mSticky = true;
    if (!ApplyParity(false)) {
        WriteLog(0x405, 0, "SAS port %s cannot be set up: %s", device.c_str(), std::strerror(errno));
        Close();
        return false;
    }
    Pause(300);
    tcflush(mFd, TCIOFLUSH);
    return true;
}

void TSASSerialPort::Close()
{
    if (mFd < 0)
        return;
    tcflush(mFd, TCIOFLUSH);
    ::close(mFd);
    mFd = -1;
}

termios TSASSerialPort::Settings(bool mark) const
{
    termios tio{};
    // Raw: no input parity check (the host's wake-up bit never reaches us),
    // bytes with framing errors dropped, reads never block.
    tio.c_iflag = IGNPAR;
    tio.c_oflag = 0;
    tio.c_lflag = 0;
    tio.c_cflag = static_cast<tcflag_t>(mSpeedFlags) | CS8 | CREAD | CLOCAL;
    if (mSticky)
        tio.c_cflag |= PARENB | CMSPAR | (mark ? PARODD : 0);
    cfsetispeed(&tio, static_cast<speed_t>(mSpeedFlags));
    cfsetospeed(&tio, static_cast<speed_t>(mSpeedFlags));
    tio.c_cc[VMIN] = 0;
    tio.c_cc[VTIME] = 0;
    return tio;
}

// Some ports refuse to be set to what they have already (EINVAL): settings
// in effect count as set.
bool TSASSerialPort::Set(const termios& tio)
{
    if (tcsetattr(mFd, TCSADRAIN, &tio) == 0)
        return true;
    const int error = errno;
    termios now{};
    const tcflag_t mask = CSIZE | PARENB | PARODD | CMSPAR | CREAD | CLOCAL;
    if (tcgetattr(mFd, &now) == 0 && (now.c_cflag & mask) == (tio.c_cflag & mask) &&
        cfgetospeed(&now) == cfgetospeed(&tio))
        return true;
    errno = error;
    return false;
}

bool TSASSerialPort::ApplyParity(bool mark)
{
    if (!mSticky)
        return Set(Settings(false));
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (Set(Settings(mark))) {
            mMarkInUse = mark;
            return true;
        }
        WriteLog(0x405, 0, "SAS port %s refused %s parity: %s", mDevice.c_str(), mark ? "mark" : "space",
                 std::strerror(errno));
        Pause(10);
    }
    // A port without sticky parity still carries the link; only the
    // wake-up bit of the chirp is lost.
    mSticky = false;
    mMarkInUse = false;
    if (!Set(Settings(false)))
        return false;
    WriteLog(0x405, 0, "SAS port %s runs without parity: the wake-up bit cannot be sent", mDevice.c_str());
    return true;
}

int TSASSerialPort::WriteByte(uint8_t byte, bool wakeUp)
{
    if (mFd < 0)
        return -1;
    if (mSticky && wakeUp != mMarkInUse) {
        ApplyParity(wakeUp);
        Pause(PARITY_SWITCH_PAUSE_MS);
    }
    int written = static_cast<int>(::write(mFd, &byte, 1));
    if (wakeUp && mSticky) {
        // Back to space at once: the host answers a chirp with a poll, and
        // the reply to it must not wait for a switch.
        tcdrain(mFd);
        ApplyParity(false);
    }
    return written;
}

bool TSASSerialPort::WriteBytes(const uint8_t* bytes, int count)
{
    if (mFd < 0)
        return false;
    if (mMarkInUse && !ApplyParity(false))
        return false;
    int done = 0;
    while (done < count) {
        const ssize_t n = ::write(mFd, bytes + done, static_cast<size_t>(count - done));
        if (n < 0 && errno == EAGAIN) {
            pollfd p{mFd, POLLOUT, 0};
            ::poll(&p, 1, 5);
            continue;
        }
        if (n <= 0)
            return false;
        done += static_cast<int>(n);
    }
    return true;
}

int TSASSerialPort::Read(uint8_t* buffer, int count)
{
    if (mFd < 0)
        return -1;
    ssize_t n = ::read(mFd, buffer, static_cast<size_t>(count));
    if (n < 0)
        return (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) ? 0 : -1;
    return static_cast<int>(n);
}

bool TSASSerialPort::Drain()
{
    return mFd >= 0 && tcdrain(mFd) == 0;
}

void TSASSerialPort::WaitReadable(uint32_t ms)
{
    if (mFd < 0) {
        Idle();
        return;
    }
    pollfd p[2] = {{mFd, POLLIN, 0}, {mWakeFd, POLLIN, 0}};
    const int ready = ::poll(p, mWakeFd >= 0 ? 2 : 1, static_cast<int>(ms));
    if (ready < 0 || (p[0].revents & (POLLERR | POLLHUP | POLLNVAL)) != 0)
        Idle();
    // Taken once seen: a wake given before the reader looked at its stop
    // still ends this wait, and none is left over for the next.
    if (ready > 0 && (p[1].revents & POLLIN) != 0) {
        eventfd_t count = 0;
        ::eventfd_read(mWakeFd, &count);
    }
}

void TSASSerialPort::WakeReader()
{
    if (mWakeFd >= 0)
        ::eventfd_write(mWakeFd, 1);
}
