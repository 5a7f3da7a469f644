#include "TSerialPort.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include "TLogManager.h"

namespace drv {

namespace {

// Slave ends of pseudo-terminals (the kernel's majors 136 to 143).
bool IsPseudoTerminal(int fd)
{
    struct stat st {};
    return fstat(fd, &st) == 0 && S_ISCHR(st.st_mode) && major(st.st_rdev) >= 136 && major(st.st_rdev) <= 143;
}

// Whether the port holds the settings asked for. A pseudo-terminal has no
// line: it keeps its own character size and parity whatever is asked.
bool Holds(int fd, const struct termios& asked)
{
    struct termios now {};
    if (tcgetattr(fd, &now) != 0)
        return false;
    tcflag_t kept = ~tcflag_t(0);
    if (IsPseudoTerminal(fd))
        kept &= ~tcflag_t(CSIZE | PARENB | PARODD);
    return now.c_iflag == asked.c_iflag && now.c_oflag == asked.c_oflag && now.c_lflag == asked.c_lflag &&
           (now.c_cflag & kept) == (asked.c_cflag & kept) && cfgetispeed(&now) == cfgetispeed(&asked) &&
           cfgetospeed(&now) == cfgetospeed(&asked) && now.c_cc[VMIN] == asked.c_cc[VMIN] &&
           now.c_cc[VTIME] == asked.c_cc[VTIME];
}

void LogRefusal(const std::string& path, const char* what, int error)
{
    tavik_sdl2::logman::WriteLog(0xD04, 0, "Serial port %s: %s (%s).", path.c_str(), what, std::strerror(error));
}

// Applies the settings to an open port. A port keeps what a run before left
// on it (its device stayed up), and a request that changes nothing the
// driver can change is refused as a whole (a pseudo-terminal refuses parity
// bits it already "has"): a refusal is logged and the settings applied again
// from a clean state, character size and parity last; the port is taken when
// it then holds them.
bool ApplySettings(int fd, const std::string& path, const struct termios& settings)
{
    if (tcsetattr(fd, TCSANOW, &settings) == 0)
        return true;
    LogRefusal(path, "settings refused, applied again from a clean state", errno);
    struct termios clean = settings;
    clean.c_cflag = (clean.c_cflag & ~tcflag_t(CSIZE | PARENB | PARODD)) | CS8;
    tcsetattr(fd, TCSANOW, &clean);
    if (tcsetattr(fd, TCSANOW, &settings) == 0 || Holds(fd, settings))
        return true;
    LogRefusal(path, "settings refused again", errno);
    return false;
}

std::atomic<uint32_t> gAnswerWaitFloor{0};

bool WaitFor(int fd, short events, int waitMs)
{
    struct pollfd p {};
    p.fd = fd;
    p.events = events;
    for (;;) {
        int r = poll(&p, 1, waitMs);
        if (r < 0 && errno == EINTR)
            continue;
        return r > 0 && (p.revents & events) != 0;
    }
}

} // namespace

uint32_t MsLeft(std::chrono::steady_clock::time_point deadline)
{
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    return left.count() > 0 ? static_cast<uint32_t>(left.count()) : 0;
}

uint32_t AnswerWait(uint32_t protocolMs)
{
    return std::max(protocolMs, gAnswerWaitFloor.load());
}

void SetAnswerWaitFloor(uint32_t ms)
{
    gAnswerWaitFloor = ms;
}

speed_t SpeedOfRate(int rate)
{
    switch (rate) {
    case 19200: return B19200;
    case 38400: return B38400;
    case 57600: return B57600;
    case 115200: return B115200;
    default: return B9600;
    }
}

TSerialPort::~TSerialPort()
{
    Close();
}

bool TSerialPort::Open(const std::string& path, const TSerialSettings& settings)
{
    Close();
    int fd = open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        LogRefusal(path, "can not be opened", errno);
        return false;
    }
    struct termios current {};
    mHaveOldSettings = tcgetattr(fd, &current) == 0;
    if (mHaveOldSettings)
        mOldSettings = current;

    struct termios raw {};
    raw.c_cflag = CREAD | CLOCAL | (settings.DataBits == 7 ? CS7 : CS8);
    if (settings.ParityMode == TSerialSettings::PARITY_EVEN)
        raw.c_cflag |= PARENB;
    if (settings.StopBits == 2)
        raw.c_cflag |= CSTOPB;
    // A pseudo-terminal has no modem lines: CTS would hold every byte.
    if (settings.RtsCts && !IsPseudoTerminal(fd))
        raw.c_cflag |= CRTSCTS;
    if (settings.XonXoff)
        raw.c_iflag = IXON | IXOFF;
    cfsetispeed(&raw, settings.Speed);
    cfsetospeed(&raw, settings.Speed);
    raw.c_cc[VMIN] = 0;
    raw.c_cc[VTIME] = 0;
    tcflush(fd, TCIFLUSH);
    if (!ApplySettings(fd, path, raw)) {
        close(fd);
        return false;
    }
    mFd = fd;
    mPath = path;
    return true;
}

bool TSerialPort::SetSpeed(speed_t speed)
{
    struct termios settings {};
    if (mFd < 0 || tcgetattr(mFd, &settings) != 0)
        return false;
    cfsetispeed(&settings, speed);
    cfsetospeed(&settings, speed);
    tcflush(mFd, TCIOFLUSH);
    return tcsetattr(mFd, TCSANOW, &settings) == 0;
}

void TSerialPort::Close()
{
    if (mFd < 0)
        return;
    if (mHaveOldSettings)
        tcsetattr(mFd, TCSANOW, &mOldSettings);
    close(mFd);
    mFd = -1;
    mHaveOldSettings = false;
}

bool TSerialPort::WriteAll(const uint8_t* data, size_t size, uint32_t writeLimitMs)
{
    if (mFd < 0)
        return false;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(writeLimitMs);
    size_t done = 0;
    while (done < size) {
        ssize_t n = write(mFd, data + done, size - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && errno == EAGAIN) {
            if (!WaitFor(mFd, POLLOUT, static_cast<int>(MsLeft(deadline))))
                return false;
            continue;
        }
        if (n <= 0)
            return false;
        done += static_cast<size_t>(n);
        if (done < size && MsLeft(deadline) == 0)
            return false;
    }
    return true;
}

int TSerialPort::Read(uint8_t* data, size_t size, uint32_t waitMs)
{
    if (mFd < 0)
        return -1;
    if (size == 0)
        return 0;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs);
    for (;;) {
        ssize_t n = read(mFd, data, size);
        if (n > 0)
            return static_cast<int>(n);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && errno != EAGAIN)
            return -1;
        uint32_t left = MsLeft(deadline);
        if (left == 0 || !WaitFor(mFd, POLLIN, static_cast<int>(left)))
            return 0;
    }
}

void TSerialPort::DiscardInput()
{
    if (mFd >= 0)
        tcflush(mFd, TCIFLUSH);
}

bool TBufferLink::WriteAll(const uint8_t* data, size_t size, uint32_t)
{
    mWritten.insert(mWritten.end(), data, data + size);
    return true;
}

int TBufferLink::Read(uint8_t* data, size_t size, uint32_t)
{
    size_t n = std::min(size, Remaining());
    if (n)
        std::memcpy(data, mInput.data() + mPos, n);
    mPos += n;
    return static_cast<int>(n);
}

} // namespace drv
