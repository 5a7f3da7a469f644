#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "RZPboard_data.h"
#include "terminal/drv/money/RiRodod/BoardMoneyEvents.h"
#include "TApplication.h"
#include "terminal/drv/FirmwareImage.h"

namespace RZPboard {

namespace {

// The order the board's cabinets put it on the USB adapters.
const std::vector<std::string> kBoardPorts = {"/dev/ttyUSB3", "/dev/ttyUSB4", "/dev/ttyUSB5", "/dev/ttyUSB6",
                                              "/dev/ttyUSB7", "/dev/ttyUSB2", "/dev/ttyUSB1", "/dev/ttyUSB0"};

constexpr uint32_t kPollMs = 1000;
constexpr uint32_t kStartReportMs = 5000;
constexpr uint32_t kProgrammingLimitMs = 300000;
constexpr uint32_t kUidOnBoard = 0x802000;

// Thread, status files of the devices the board stands for, turn pause.
drv::TFrameConfig Frame()
{
    return drv::TFrameConfig{"VIRidarariZ6", "coin", {"coin", "hopper", "switches", "buttons"}, "", 20};
}

std::string ParamText(const char* name)
{
    if (!tavik_sdl2::pApp)
        return std::string();
    tavik_sdl2::TAppParam* param = tavik_sdl2::pApp->GetParam(name, 15);
    return param ? param->AsString() : std::string();
}

void RaiseAction(const char* name)
{
    if (tavik_sdl2::pApp)
        tavik_sdl2::pApp->GenerateAction(name, nullptr, tavik_sdl2::ACTION_ANY);
}

std::vector<uint8_t> InitPacket(const TRZPConfig& c)
{
    std::vector<uint8_t> data(30, 0);
    boardmoney::MoneyConfigBytes(c, data);
    data[25] = c.MCNT_PulseTimeMS;
    data[26] = c.MCNT_SenseConnect;
    data[27] = c.IlluminationMaxPWM;
    data[28] = c.SemaphoreMaxPWM;
    data[29] = c.ButtonLightsMaxPWM;
    return data;
}

} // namespace

TMyData::TMyData(const TDrvConfig& config) : coinsserial::TBoardFrame(Frame()), Config(config)
{
    for (int i = 0; i < 3; ++i) {
        AdminLockKeys[i] = DEFAULT_ADMIN_LOCK_KEYS[i];
        if (!tavik_sdl2::pApp)
            continue;
        std::string name = "RZP_ADMIN_LOCK" + std::to_string(i + 1) + "_KEY";
        tavik_sdl2::TAppParam* param = tavik_sdl2::pApp->GetOrSetParam(
            name, std::to_string(DEFAULT_ADMIN_LOCK_KEYS[i]), "Admin lock " + std::to_string(i + 1) + " key code",
            "Key code the RZ board's admin lock posts", tavik_sdl2::PARAM_READ_MINE_OR_GROUP_OR_GLOBAL_WRITE_GLOBAL, true);
        if (param && !param->AsString().empty())
            AdminLockKeys[i] = std::strtoull(param->AsString().c_str(), nullptr, 10);
    }
    Status.CoinsConfig = config.DevConfig;
    Message = coinsserial::TMessage(0, 0, {}, ANSWER_WAIT_MS);
}

TMyData* Record(TRZPboard handle)
{
    return static_cast<TMyData*>(coinsserial::TBoardFrame::Of(handle));
}

void TMyData::WriteFiles(std::initializer_list<const char*> devices, const std::string& key,
                         const std::string& value) const
{
    for (const char* device : devices)
        WriteStatusFileOf(device, key, value);
}

bool TMyData::UidOnBoard() const
{
    return std::strtoll(ParamText("UID_TYPE").c_str(), nullptr, 10) == kUidOnBoard;
}

void TMyData::SetPortParam(const std::string& value) const
{
    if (tavik_sdl2::pApp)
        tavik_sdl2::pApp->SetParam("VIRIDARARIZ6_PORT", value, tavik_sdl2::PARAM_CACHE, "", "", false);
}

int TMyData::Open(const std::string& port)
{
    Link = coinsserial::Init(port, B115200);
    WriteFiles({"coin", "hopper"}, "port", port);
    return Link ? 0 : -1;
}

void TMyData::Close()
{
    Link.reset();
}

int TMyData::ComDriverInit(bool checkFixedPort)
{
    std::string found;
    TPortAccess access;
    access.open = [this, &found](const std::string& port) {
        found = port;
        return Open(port) == 0;
    };
    access.present = [this] { return CheckDevicePresent() == 0; };
    access.close = [this] { Close(); };
    access.fixedPresenceTries = checkFixedPort ? 1 : 0;
    access.cabinetPorts = kBoardPorts;
    const std::string& name = Config.pSerialFileName;
    bool open = ConfigurePort(name, access);
    if (!drv::IsAutoPortName(name))
        SetPortParam(name);
    else
        SetPortParam(open ? found : "ERROR");
    return open ? 0 : -1;
}

int TMyData::SendReceiveInitPacket(int attempts)
{
    if (!Link)
        return -2;
    {
        std::lock_guard<std::mutex> lock(StatusMutex());
        Message = coinsserial::TMessage(CMD_INIT, Commands.NextSeq(), InitPacket(Status.CoinsConfig),
                                        INIT_ANSWER_WAIT_MS);
    }
    if (Link->Link.SendReceiveMessage(Message, attempts) != 0 || Message.Command != CMD_OK ||
        static_cast<int>(Message.Data.size()) != GetCmdByID(Message.Command).RespDataLength)
        return -2;
    std::lock_guard<std::mutex> lock(StatusMutex());
    Status.ConfigurationUpdatePending = false;
    return 0;
}

TRZPboard Init(const TDrvConfig* config)
{
    if (!config)
        return nullptr;
    TMyData* d = nullptr;
    try {
        d = new TMyData(*config);
        d->WriteFiles({"coin", "hopper"}, "version", "Connecting..");
        d->ComDriverInit(false);
        stateUpdateFirmware(d->Handle());
    } catch (...) {
        delete d;
        return nullptr;
    }
    return drv::TDriverFrame::Launch<coinsserial::TBoardFrame>(d, stateCommunicationError);
}

void Destroy(TRZPboard handle)
{
    drv::TDriverFrame::Destroy(Record(handle));
}

namespace {

struct TCommErrorData : drv::TStateData {
    uint32_t StateStart = 0;
    uint32_t PollTimer = 0;
    bool LinkWasUp = false;
};

void SetLinkDown(TMyData* d)
{
    d->SetCommunication(false);
    std::lock_guard<std::mutex> lock(d->StatusMutex());
    TDeviceStatus& s = d->Status;
    s.COIN1_CommunicationOk = s.HOPPER1_CommunicationOk = s.HOPPER2_CommunicationOk = false;
    s.BILL1_CommunicationOk = s.BILL_RECYCLER1_CommunicationOk = false;
}

} // namespace

int stateCommunicationError(void* record)
{
    auto* d = Record(record);
    if (!d)
        return -1;
    bool first = false;
    auto* s = d->StateRecord<TCommErrorData>(&first);
    if (first) {
        s->StateStart = drv::TDriverFrame::Now();
        s->LinkWasUp = d->PreviousState() == stateStatusRequest;
        // Down before anyone hears of it: commands are refused from here on.
        bool billWasUp = IsBillCommunicationOK(d->Handle());
        SetLinkDown(d);
        if (s->LinkWasUp) {
            d->Post(d->Config.SDLEventCode_OnCommunicationError);
            d->Log(0xD00, "VIRidarariZ6: Commmunication ERROR!");
            d->WriteFiles({"coin", "hopper", "switches", "buttons"}, "status", "ERROR");
            d->WriteFiles({"coin", "hopper", "switches", "buttons"}, "version", "Connecting..");
            if (d->UidOnBoard())
                d->WriteFiles({"uid"}, "status", "ERROR"), d->WriteFiles({"uid"}, "version", "Connecting..");
            if (billWasUp)
                d->WriteFiles({"bill"}, "status", "ERROR"), d->WriteFiles({"bill"}, "version", "Connecting..");
            // Money the owner asked to move before the loss is not moved
            // after it: it has given those requests up with the link.
            std::vector<coinsserial::TMessage> messages;
            size_t dropped = d->Commands.Drop({CMD_H1_PAY, CMD_H2_PAY, CMD_H1_TEST_PAY, CMD_H2_TEST_PAY,
                                               CMD_H1_RESUME, CMD_H2_RESUME, CMD_BILL_DISPENSE_BILLS,
                                               CMD_BILL_STACK, CMD_BILL_RETURN},
                                              &messages);
            if (dropped > 0)
                d->Log(0xD04, "VIRidarariZ6: %zu queued payout/escrow commands dropped with the lost link", dropped);
            // The owner learns each dropped payout was never paid.
            d->PayoutsDropped(messages, d->Config.SDLEventCode_OnHoperPayAck, d->Config.SDLEventCode_OnCommandFailed);
        } else {
            d->Log(0xD00, "VIRidarariZ6: Trying to communicate...");
        }
    }
    if (s->PollTimer != 0 && !drv::TDriverFrame::Elapsed(s->PollTimer, kPollMs))
        return 0;
    s->PollTimer = drv::TDriverFrame::Now();
    if (s->PollTimer == 0)
        s->PollTimer = 1;
    if (s->StateStart != 0 && !s->LinkWasUp && drv::TDriverFrame::Elapsed(s->StateStart, kStartReportMs)) {
        d->Post(d->Config.SDLEventCode_OnCommunicationError);
        d->Log(0xD00, "VIRidarariZ6: Commmunication ERROR!");
        s->StateStart = 0;
    }
    d->Close();
    // The link counts as back only when the board answers its configuration.
    if (d->ComDriverInit(true) != 0)
        return 0;
    if (s->LinkWasUp)
        d->Log(0xD00, "VIRidarariZ6: Commmunication OK!");
    d->SetCommunication(true);
    d->Post(d->Config.SDLEventCode_OnCommunicationOK);
    FetchBoardVersion(d);
    RaiseAction("OnBoardCommunicatioReset");
    d->WriteFiles({"switches", "buttons"}, "status", "OK");
    d->HandOver(d->DidFirmwareUpdate ? stateStatusRequest : stateUpdateFirmware);
    return 0;
}

namespace {

std::string ProgrammingScript()
{
    const char* home = std::getenv("HOME_DIR");
    return std::string(home && *home ? home : "/home/ROULETTE/terminal") + "/upgradeRZPv6Firmware.sh";
}

} // namespace

int stateUpdateFirmware(void* record)
{
    auto* d = Record(record);
    if (!d)
        return -1;
    bool didBefore = d->DidFirmwareUpdate;
    d->DidFirmwareUpdate = true;
    const std::string image = d->Config.pFirmwareFileName;
    std::error_code error;
    if (image.empty() || !std::filesystem::is_regular_file(image, error) || didBefore) {
        d->Log(0xD00, "VIRidarariZ6: Skipping upgrade.");
        d->HandOver(stateCommunicationError);
        return 0;
    }
    // Nothing unchecked goes to the board, nor to the programming helper.
    std::string reason;
    const std::string port = ParamText("VIRIDARARIZ6_PORT");
    if (!drv::CheckFirmwareImage(image, reason) || !drv::IsDevicePath(port)) {
        if (reason.empty())
            reason = "board port \"" + drv::SanitiseDeviceText(port) + "\" is not a device";
        d->Log(0xD05, "VIRidarariZ6: Firmware upgrade refused: %s.", reason.c_str());
        d->HandOver(stateCommunicationError);
        return 0;
    }
    bool billWasUp = IsBillCommunicationOK(d->Handle());
    d->SetCommunication(false);
    d->Log(0xD01, "VIRidarariZ6: ***Firmware upgrade requested.");
    d->WriteFiles({"coin", "hopper", "switches", "buttons", "uid"}, "status", "UPGRADING");
    if (billWasUp)
        d->WriteFiles({"bill"}, "status", "UPGRADING");
    d->Close();
    d->Pause(500);
    const std::string script = ProgrammingScript();
    d->Log(0xD01, "VIRidarariZ6: checking if CPU already in ISP mode, if yes we start programming.");
    int status = drv::RunProgram({script, image, port, "2", "quiet"}, kProgrammingLimitMs);
    d->Pause(500);
    if (status != 0) {
        d->Log(0xD01, "VIRidarariZ6: ***Device not in ISP state, trying to reboot MCU in ISP.");
        if (d->Open(port) == 0) {
            // Restart into the programming loader; its answer is not awaited.
            d->Message = coinsserial::TMessage(CMD_REBOOT, d->Commands.NextSeq(), {1}, ANSWER_WAIT_MS);
            d->Link->Link.SendMessage(d->Message);
            d->Pause(500);
            d->Close();
        }
        d->Log(0xD01, "VIRidarariZ6: invoking: %s %s %s 130.", script.c_str(), image.c_str(), port.c_str());
        status = drv::RunProgram({script, image, port, "130"}, kProgrammingLimitMs);
        d->Pause(500);
    }
    if (status == 0) {
        d->Log(0xD01, "VIRidarariZ6: ***Firmware upgraded successfuly.");
        std::filesystem::remove(image, error);
        std::filesystem::remove(image + ".sha256", error);
        d->Pause(500);
    }
    d->ComDriverInit(false);
    d->HandOver(stateCommunicationError);
    return 0;
}

} // namespace RZPboard
