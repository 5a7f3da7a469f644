#include "printer_link.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <thread>

namespace printerlink {

const TPrinterLinkValues TEMPLATE_LINK = {10, true};

int TPrinterLink::SendMessage(TLinkMessage& message)
{
    size_t length = std::min<size_t>(message.DataLength, sizeof message.pData - 1);
    if (length == 0)
        return 0;
    if (!mLink.WriteAll(message.pData, length))
        return -2;
    message.pData[length] = 0;
    return static_cast<int>(length);
}

int TPrinterLink::ReceiveMessage(TLinkMessage& message)
{
    uint8_t buff[RECEIVE_LIMIT];
    size_t count = 0;
    // The first byte may be late on a loaded machine (a test's floor); the
    // rest of the answer shares the read budget.
    uint32_t first = drv::AnswerWait(0);
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(mValues.ReadBudgetMs + first);
    while (count < RECEIVE_LIMIT) {
        int n = mLink.Read(buff + count, RECEIVE_LIMIT - count, drv::MsLeft(deadline));
        if (n <= 0)
            break;
        count += static_cast<size_t>(n);
    }
    std::memcpy(message.pData, buff, count);
    message.DataLength = static_cast<uint16_t>(count);
    message.pData[count] = 0;
    return static_cast<int>(count);
}

int TPrinterLink::SendReceiveMessage(TLinkMessage& message, int, uint32_t delayMs)
{
    if (SendMessage(message) > 0) {
        std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
        if (ReceiveMessage(message) > 0)
            return 0;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
    return -1;
}

drv::TSerialSettings PortSettings(int rate, const TPrinterLinkValues& values)
{
    return {drv::SpeedOfRate(rate), 8, drv::TSerialSettings::PARITY_NONE, 1, values.XonXoff};
}

bool TPrinterConnection::Open(const std::string& path, int rate)
{
    Close();
    if (!mPort.Open(path, PortSettings(rate, mValues)))
        return false;
    mLink = std::make_unique<TPrinterLink>(mPort, mValues);
    return true;
}

void TPrinterConnection::Close()
{
    mLink.reset();
    mPort.Close();
}

bool TPrinterConnection::Load(const uint8_t* bytes, size_t size)
{
    if (!mLink || size == 0 || size >= sizeof mMessage.pData)
        return false;
    std::memcpy(mMessage.pData, bytes, size);
    mMessage.DataLength = static_cast<uint16_t>(size);
    return true;
}

bool TPrinterConnection::Exchange(const uint8_t* bytes, size_t size, uint32_t delayMs)
{
    return Load(bytes, size) && mLink->SendReceiveMessage(mMessage, 1, delayMs) == 0;
}

bool TPrinterConnection::Exchange(const std::string& text, uint32_t delayMs)
{
    return Exchange(reinterpret_cast<const uint8_t*>(text.data()), text.size(), delayMs);
}

bool TPrinterConnection::Write(const uint8_t* bytes, size_t size)
{
    return Load(bytes, size) && mLink->SendMessage(mMessage) > 0;
}

bool TPrinterConnection::Write(const std::string& text)
{
    return Write(reinterpret_cast<const uint8_t*>(text.data()), text.size());
}

std::string TPrinterConnection::Answer() const
{
    return std::string(reinterpret_cast<const char*>(mMessage.pData), mMessage.DataLength);
}

} // namespace printerlink
