// The coins and hoppers board driver: start with the port search, the
// thread, the board configuration exchange (init packet) and the state that
// finds the board again after a loss.
#include <cstdio>
#include <cstring>

#include "MyUtilsTime.h"
#include "coinsdrv_data.h"

namespace coinsdrv {

std::atomic<int> gExchangeAttempts{20};

namespace {

const std::vector<std::string> kCabinetPorts = {"/dev/ttyUSB0", "/dev/ttyUSB1", "/dev/ttyUSB2", "/dev/ttyUSB3",
                                                "/dev/ttyUSB4", "/dev/ttyS0",   "/dev/ttyS1",   "/dev/ttyS2",
                                                "/dev/ttyS3",   "/dev/ttyS4"};

drv::TFrameConfig FrameConfig()
{
    drv::TFrameConfig config;
    config.ThreadName = "ri_rododdrv";
    config.DeviceName = "coin";
    config.PortFileDevices = {"coin", "hopper"};
    config.TurnSleepMs = 20;
    return config;
}

struct TErrorStateData : drv::TStateData {
    uint32_t StateStart = 0;
    uint32_t PollTimer = 0;
};

} // namespace

TMyData::TMyData(const TCoinDrvConfig& config) : coinsserial::TBoardFrame(FrameConfig()), Config(config)
{
    Config.pSerialFileName[sizeof Config.pSerialFileName - 1] = 0;
    Config.pFirmwareFileName[sizeof Config.pFirmwareFileName - 1] = 0;
    Status.CoinsConfig = Config.DevConfig;
    InitCommunication(true);
}

void TMyData::WriteCoinFiles(const std::string& key, const std::string& value) const
{
    WriteStatusFileOf("coin", key, value);
    WriteStatusFileOf("hopper", key, value);
}

int Open(TMyData* d)
{
    if (d == nullptr)
        return -1;
    d->Link = coinsserial::Init(d->Config.pSerialFileName, B19200);
    d->WriteCoinFiles("port", d->Config.pSerialFileName);
    return d->Link ? 0 : -1;
}

int Close(TMyData* d)
{
    if (d == nullptr)
        return -1;
    d->Link.reset();
    return 0;
}

int SendReceiveInitPacket(TMyData* d)
{
    if (d == nullptr)
        return -1;
    if (!d->Link)
        return -2;
    std::vector<uint8_t> packet;
    {
        std::lock_guard<std::mutex> lock(d->StatusMutex());
        packet = InitPacket(d->Status.CoinsConfig);
    }
    d->Message = coinsserial::TMessage(Commands[ROW_INIT].Cmd, d->Queue.NextSeq(), std::move(packet), 200);
    if (d->Link->Link.SendReceiveMessage(d->Message, gExchangeAttempts) != 0)
        return -2;
    // Only a bare "done" takes the configuration.
    if (d->Message.Command != Commands[ROW_OK].Cmd ||
        d->Message.DataLength() != Commands[ROW_OK].RespDataLength)
        return -2;
    std::lock_guard<std::mutex> lock(d->StatusMutex());
    d->Status.ConfigurationUpdatePending = false;
    return 0;
}

int CheckDevicePresent(TMyData* d)
{
    return SendReceiveInitPacket(d);
}

ThCoins Init(const TCoinDrvConfig* config)
{
    if (config == nullptr)
        return nullptr;
    TMyData* d = nullptr;
    try {
        d = new TMyData(*config);
        d->WriteCoinFiles("version", "Connecting..");
        const std::string port = d->Config.pSerialFileName;
        if (!drv::IsAutoPortName(port)) {
            Open(d);
        } else {
            drv::TDriverFrame::TPortAccess access;
            access.cabinetPorts = kCabinetPorts;
            access.open = [d](const std::string& path) {
                std::snprintf(d->Config.pSerialFileName, sizeof d->Config.pSerialFileName, "%s", path.c_str());
                return Open(d) == 0;
            };
            access.present = [d] { return CheckDevicePresent(d) == 0; };
            access.close = [d] { Close(d); };
            if (!d->ConfigurePort(port, access)) {
                std::printf("ri_rodod: AUTOCONFIG FAILED!\n");
                delete d;
                return nullptr;
            }
        }
        return drv::TDriverFrame::Launch<coinsserial::TBoardFrame>(d, &stateUpdateFirmware);
    } catch (...) {
        delete d;
        return nullptr;
    }
}

void Destroy(ThCoins handle)
{
    drv::TDriverFrame::Destroy(coinsserial::TBoardFrame::Of(handle));
}

int stateCommunicationError(void* record)
{
    TMyData* d = static_cast<TMyData*>(coinsserial::TBoardFrame::Of(record));
    if (d == nullptr)
        return -1;
    bool first = false;
    TErrorStateData* sd = d->StateRecord<TErrorStateData>(&first);
    if (first) {
        sd->StateStart = drv::TDriverFrame::Now();
        sd->PollTimer = 0;
        if (d->LinkLost) {
            d->Post(d->Config.SDLEventCode_OnCommunicationError);
            d->Log(0xD00, "ri_rodod: Commmunication ERROR!");
        } else {
            d->Log(0xD00, "ri_rodod: Trying to communicate...");
        }
        d->WriteCoinFiles("status", "ERROR");
        d->WriteCoinFiles("version", "Connecting..");
        bool billWasReachable;
        {
            std::lock_guard<std::mutex> lock(d->StatusMutex());
            billWasReachable = d->Status.BILL1_CommunicationOk;
            d->Status.COIN1_CommunicationOk = false;
            d->Status.HOPPER1_CommunicationOk = false;
            d->Status.HOPPER2_CommunicationOk = false;
            d->Status.BILL1_CommunicationOk = false;
            d->Status.BILL_RECYCLER1_CommunicationOk = false;
        }
        d->SetCommunication(false);
        if (billWasReachable) {
            d->WriteStatusFileOf("bill", "status", "ERROR");
            d->WriteStatusFileOf("bill", "version", "Connecting..");
        }
    }
    if (!MyUtils::IsTime(sd->PollTimer, 5000, true))
        return 0;
    if (sd->StateStart != 0 && !d->LinkLost && drv::TDriverFrame::Elapsed(sd->StateStart, 5000)) {
        d->Post(d->Config.SDLEventCode_OnCommunicationError);
        d->Log(0xD00, "ri_rodod: Commmunication ERROR!");
        sd->StateStart = 0;
    }
    if (SendReceiveInitPacket(d) != 0) {
        Close(d);
        d->Pause(200);
        Open(d);
        return 0;
    }
    if (d->LinkLost)
        d->Log(0xD00, "ri_rodod: Commmunication OK!");
    d->SetCommunication(true);
    d->Post(d->Config.SDLEventCode_OnCommunicationOK);
    FetchBoardVersion(d);
    d->LinkLost = false;
    d->HandOver(&stateStatusRequest);
    return 0;
}

} // namespace coinsdrv
