// The first state of the coins and hoppers board driver: a firmware image at
// the init record's path is checked, the board rebooted into its loader, the
// image written into the port and renamed so that it is installed once.
#include <fcntl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "coinsdrv_data.h"
#include "terminal/drv/FirmwareImage.h"

namespace coinsdrv {

namespace {

// The image's name once installed: "<image>.upgraded_<YYYY-MM-DD_HH-MM>".
std::string UpgradedName(const std::string& path)
{
    time_t now = time(nullptr);
    struct tm local {};
    localtime_r(&now, &local);
    char stamp[32];
    strftime(stamp, sizeof stamp, "%F_%H-%M", &local);
    return path + ".upgraded_" + stamp;
}

// The loader's port: 19200 8N1, XON/XOFF on input, reads of 4 bytes.
int OpenLoaderPort(const std::string& path)
{
    struct stat info {};
    // Only a terminal device: a path that names a file or a pipe is refused.
    if (!drv::IsDevicePath(path) || stat(path.c_str(), &info) != 0 || !S_ISCHR(info.st_mode)) {
        errno = ENOTTY;
        return -1;
    }
    int fd = open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (fd < 0)
        return -1;
    struct termios settings {};
    settings.c_iflag = IXON;
    settings.c_cflag = B19200 | CS8 | CREAD | CLOCAL;
    cfsetispeed(&settings, B19200);
    cfsetospeed(&settings, B19200);
    settings.c_cc[VTIME] = 10;
    settings.c_cc[VMIN] = 4;
    tcsetattr(fd, TCSANOW, &settings);
    tcflush(fd, TCIOFLUSH);
    return fd;
}

bool WriteAll(TMyData* d, int fd, const std::vector<uint8_t>& bytes)
{
    size_t done = 0;
    int idle = 0;
    while (done < bytes.size()) {
        ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        if (n > 0) {
            done += static_cast<size_t>(n);
            idle = 0;
            continue;
        }
        if (n < 0 && errno != EAGAIN && errno != EINTR)
            return false;
        if (++idle > 200 || d->QuitRequested())
            return false;
        d->Pause(5);
    }
    return true;
}

// The loader greets with more than three bytes at once.
bool LoaderGreets(TMyData* d, int fd)
{
    d->Pause(20);
    for (int wait = 0; wait < 400 && !d->QuitRequested(); ++wait) {
        uint8_t greeting[6] = {};
        ssize_t n = read(fd, greeting, sizeof greeting);
        if (n > 3) {
            std::printf("ri_rodod: loader: %.5s\n", reinterpret_cast<const char*>(greeting));
            d->Pause(20);
            return true;
        }
        d->WaitOnClock(100);
    }
    return false;
}

} // namespace

int stateUpdateFirmware(void* record)
{
    TMyData* d = static_cast<TMyData*>(coinsserial::TBoardFrame::Of(record));
    if (d == nullptr)
        return -1;
    // The board settles after power-up before the first exchange.
    d->Pause(500);
    const std::string image = d->Config.pFirmwareFileName;
    std::error_code error;
    if (image.empty() || !std::filesystem::exists(image, error)) {
        d->Log(0xD00, "ri_rodod: Can not find firmware file(%s). Skipping upgrade.", image.c_str());
        d->HandOver(&stateCommunicationError);
        return 0;
    }
    std::string reason;
    if (!drv::CheckFirmwareImage(image, reason)) {
        d->Log(0xD05, "ri_rodod: ***Firmware image %s refused: %s", image.c_str(), reason.c_str());
        d->HandOver(&stateCommunicationError);
        return 0;
    }
    std::ifstream file(image, std::ios::binary);
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    d->SetCommunication(false);
    d->Log(0xD01, "ri_rodod: ***Firmware upgrade requested.");
    bool billReachable;
    {
        std::lock_guard<std::mutex> lock(d->StatusMutex());
        billReachable = d->Status.BILL1_CommunicationOk;
    }
    d->WriteCoinFiles("status", "UPGRADING");
    if (billReachable)
        d->WriteStatusFileOf("bill", "status", "UPGRADING");
    d->Message = coinsserial::TMessage(Commands[ROW_REBOOT].Cmd, d->Queue.NextSeq(), {}, 200);
    const bool answered = d->Link && d->Link->Link.SendReceiveMessage(d->Message, gExchangeAttempts) == 0;
    Close(d);
    const std::string port = d->Config.pSerialFileName;
    int fd = OpenLoaderPort(port);
    bool installed = false;
    if (fd < 0) {
        std::perror(port.c_str());
        d->Log(0xD01, "ri_rodod: ***Firmware upgrade failed!");
    } else if (answered ? (d->WaitOnClock(800), false) : !LoaderGreets(d, fd)) {
        d->Log(0xD01, "ri_rodod: ***Firmware upgrade failed (no KAVR received)!");
    } else {
        d->Log(0xD01, "ri_rodod: ***Firmware upgrade started...");
        if (!WriteAll(d, fd, bytes)) {
            d->Log(0xD01, "ri_rodod: ***Firmware upgrade failed (write error %d)!", errno);
        } else {
            d->WaitOnClock(1200);
            std::filesystem::rename(image, UpgradedName(image), error);
            if (error)
                d->Log(0xD05, "ri_rodod: firmware image not renamed: %s", error.message().c_str());
            d->Log(0xD01, "ri_rodod: ***Firmware upgraded successfuly.");
            installed = true;
        }
    }
    if (fd >= 0)
        close(fd);
    Close(d);
    d->Pause(200);
    Open(d);
    if (installed)
        d->WaitOnClock(3000);
    d->HandOver(&stateCommunicationError);
    return 0;
}

} // namespace coinsdrv
