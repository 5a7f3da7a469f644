#pragma once
// The ticket printers' link (the template printer's, and with its own values
// the line job printer's): it adds nothing to the bytes the driver builds. A
// command is written whole; an answer is whatever arrives until the line
// falls silent.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "terminal/drv/TSerialPort.h"

namespace printerlink {

struct TLinkMessage {
    uint16_t DataLength = 0;
    uint8_t pData[2024] = {};  // a 0 byte is kept behind the data
};

struct TPrinterLinkValues {
    uint32_t ReadBudgetMs;  // all the waits of one read together: 10 ms template, 1 s line job
    bool XonXoff;           // template printer flow control; the line job port has none
};
extern const TPrinterLinkValues TEMPLATE_LINK;

constexpr size_t RECEIVE_LIMIT = 1024;  // bytes of one answer

class TPrinterLink {
public:
    TPrinterLink(drv::TByteLink& link, const TPrinterLinkValues& values) : mLink(link), mValues(values) {}

    // Bytes written (0 for an empty message), -2 when a write fails.
    int SendMessage(TLinkMessage& message);
    // Bytes read into the message, 0 when nothing came. At most
    // RECEIVE_LIMIT bytes; the rest of a longer answer stays in the port.
    int ReceiveMessage(TLinkMessage& message);
    // Writes the message, sleeps `delayMs`, reads the answer into the same
    // message: 0 when at least one byte came, else -1 after sleeping the
    // delay again.
    int SendReceiveMessage(TLinkMessage& message, int retries, uint32_t delayMs);

private:
    drv::TByteLink& mLink;
    TPrinterLinkValues mValues;
};

// The port settings of a printer at `rate` bit/s (9600 for an unknown rate).
drv::TSerialSettings PortSettings(int rate, const TPrinterLinkValues& values);

// A printer driver's port, link and its one message record.
class TPrinterConnection {
public:
    explicit TPrinterConnection(const TPrinterLinkValues& values) : mValues(values) {}

    bool Open(const std::string& path, int rate);
    void Close();
    const std::string& Path() const { return mPort.Path(); }
    // One exchange: true when at least one byte came back (in Message()).
    bool Exchange(const uint8_t* bytes, size_t size, uint32_t delayMs);
    bool Exchange(const std::string& text, uint32_t delayMs);
    // Writes without reading an answer; false when nothing or not all went out.
    bool Write(const uint8_t* bytes, size_t size);
    bool Write(const std::string& text);
    const TLinkMessage& Message() const { return mMessage; }
    std::string Answer() const;

private:
    bool Load(const uint8_t* bytes, size_t size);

    TPrinterLinkValues mValues;
    drv::TSerialPort mPort;
    std::unique_ptr<TPrinterLink> mLink;
    TLinkMessage mMessage;
};

} // namespace printerlink
