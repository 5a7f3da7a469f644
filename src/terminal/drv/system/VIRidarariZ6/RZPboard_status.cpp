// The RZ board's working state: one exchange a turn (the configuration when
// it must go again, else the next queued command, else a status poll), the
// status record kept from the answers, events for every change.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <functional>

#include "MyUtilsTime.h"
#include "MyUtilsWords.h"
#include "RZPboard_data.h"
#include "terminal/drv/InputEventCodes.h"
#include "terminal/drv/money/RiRodod/BoardMoneyEvents.h"
#include "TApplication.h"

namespace RZPboard {

namespace {

constexpr uint32_t kFlushMs = 1000;
constexpr uint32_t kLinkLostMs = 2000;
constexpr int kCommandAttempts = 20;
constexpr int kInitAttempts = 20;
// A board whose answers carried nothing new for kQuietMs is polled every
// kRestPollMs instead of every turn: the board keeps its input events and
// coin and bill counts until a poll reads them, so a door or a button is
// seen that much later, and a command queued ends the rest at once.
constexpr uint32_t kQuietMs = 1000;
constexpr uint32_t kRestPollMs = 100;

using TPollData = coinsserial::TPollData;

std::string VersionText(const TDeviceStatus& s)
{
    return "v" + std::to_string(s.FirmwareVersion) + ", proto: " + std::to_string(s.ProtocolVersion);
}

// How a turn's exchange ended.
enum TTurn { TURN_BAD, TURN_GOOD, TURN_HANDED_OVER, TURN_ENDED };

int Word(const std::vector<uint8_t>& d, size_t at)
{
    return d[at] | (d[at + 1] << 8);
}

void Lost(TMyData* d)
{
    d->HandOver(stateCommunicationError);
}

TTurn SendFrontCommand(TMyData* d)
{
    coinsserial::TMessage request;
    if (!d->Commands.Front(request))
        return TURN_BAD;
    d->Message = request;
    int r = d->Link->Link.SendReceiveMessage(d->Message, kCommandAttempts);
    const coinsserial::TMessage& answer = d->Message;
    const TCommand& sent = GetCmdByID(request.Command);
    const TCommand& got = GetCmdByID(answer.Command);
    if (r == 0 && answer.Command == RES_BUSY) {
        std::printf("VIRidarariZ6: BusyResponse\n");
        d->Pause(500);
        d->Commands.RenewFrontSeq();
        return TURN_GOOD;
    }
    const TDrvConfig& c = d->Config;
    const int attempt = d->Link->Link.LastAttempt();
    if (r != 0 || answer.Command == RES_CRC_ERROR) {
        d->Log(0xD04, "VIRidarariZ6: COMMAND RESPONSE ERROR, skipping command (%s reason:%s[%d])", sent.CommandName,
               got.CommandName, answer.Command);
        d->Commands.PopFront();
        d->CommandAnswered(request, coinsserial::TBoardFrame::Outcome(request, r == 0, answer.Command, attempt),
                           c.SDLEventCode_OnHoperPayAck, c.SDLEventCode_OnCommandFailed);
        return TURN_BAD;
    }
    if (static_cast<int>(answer.Data.size()) < got.RespDataLength) {
        d->Log(0xD00, "VIRidarariZ6: COMMAND RESPONSE ERROR, data too short, skipping command!(%s response:%s[%d])",
               sent.CommandName, got.CommandName, answer.Command);
        d->Commands.PopFront();
        d->CommandAnswered(request, coinsserial::COMMAND_UNANSWERED, c.SDLEventCode_OnHoperPayAck,
                           c.SDLEventCode_OnCommandFailed);
        return TURN_GOOD;
    }
    d->CommandAnswered(request, coinsserial::TBoardFrame::Outcome(request, true, answer.Command, attempt),
                       c.SDLEventCode_OnHoperPayAck, c.SDLEventCode_OnCommandFailed);
    if (request.Command == CMD_EXT_EEPROM_READ && answer.Command == CMD_EXT_EEPROM_READ && answer.Data.size() >= 3) {
        int address = Word(answer.Data, 0);
        size_t length = answer.Data[2];
        if (!(address == 0 && length == 1)) {
            size_t carried = std::min(length, answer.Data.size() - 3);
            {
                std::lock_guard<std::mutex> lock(d->StatusMutex());
                std::memcpy(d->Status.EEPROM_DATA_CACHE, answer.Data.data() + 3, carried);
                d->Status.EEPROM_DATA_LENGTH = static_cast<uint8_t>(carried);
            }
            d->Post(c.SDLEventCode_OnExternalEEPROM_DataReadComplete);
        }
    }
    if (answer.Command == RES_VERSION_INFO && answer.Data.size() >= 4) {
        d->Log(0xD00, "VIRidarariZ6: Board firmware version=%d, Protocol version=%d (driver protocol version %d)",
               answer.Data[2], answer.Data[3], DRIVER_PROTOCOL_VERSION);
        {
            std::lock_guard<std::mutex> lock(d->StatusMutex());
            d->Status.ManufacturerID = answer.Data[0];
            d->Status.DeviceTypeID = answer.Data[1];
            d->Status.FirmwareVersion = answer.Data[2];
            d->Status.ProtocolVersion = answer.Data[3];
        }
        if (answer.Data[3] < DRIVER_PROTOCOL_VERSION) {
            d->Log(0xD00, "VIRidarariZ6: ERROR - Minimum supported protocol version is %d", DRIVER_PROTOCOL_VERSION);
            Lost(d);
            return TURN_HANDED_OVER;
        }
        std::string version;
        {
            std::lock_guard<std::mutex> lock(d->StatusMutex());
            version = VersionText(d->Status);
        }
        d->WriteFiles({"coin", "hopper", "switches", "buttons"}, "version", version);
        if (d->UidOnBoard())
            d->WriteFiles({"uid"}, "version", version);
    }
    if (answer.Command == CMD_BILL_READ_BARCODE_DATA) {
        std::string code;
        {
            std::lock_guard<std::mutex> lock(d->StatusMutex());
            char* text = d->Status.LastTicketBarcodeData;
            size_t n = std::min<size_t>(answer.Data.size(), sizeof d->Status.LastTicketBarcodeData - 1);
            std::memcpy(text, answer.Data.data(), n);
            text[n] = 0;
            code = text;
        }
        // A ticket's code is worth its amount: the log keeps only its last digits.
        d->Log(0xD00, "VIRidarariZ6: Ticket accepted with code: %s",
               MyUtils::CreateLoggableTicketNumber(drv::SanitiseDeviceText(code)).c_str());
        d->PostPointer(c.SDLEventCode_OnTicketStacked, d->Status.LastTicketBarcodeData);
    }
    if (answer.Command == CMD_ERR) {
        d->Log(0xD00, "VIRidarariZ6: COMMAND ERROR %s(%d DATA_L=%d)", sent.CommandName, request.Command,
               request.DataLength());
        if (request.Command == CMD_BILL_DISPENSE_BILLS)
            d->Log(0xD00, "VIRidarariZ6: Recycler error, please check what is the problem. Reseting it is allways a good idea!");
    }
    if (answer.Command == CMD_UNKNOWN) {
        d->Log(0xD00, "VIRidarariZ6: UNKNOWN COMMAND %s(%d DATA_L=%d)", sent.CommandName, request.Command,
               request.DataLength());
        if (request.Command == CMD_EXT_EEPROM_READ)
            d->Post(c.SDLEventCode_OnExternalEEPROM_DataReadWriteError);
    }
    d->Commands.PopFront();
    return TURN_GOOD;
}

void PostInput(TMyData* d, uint8_t event)
{
    const TDrvConfig& c = d->Config;
    const int input = event & 0x7F;
    const bool high = event & 0x80;
    const intptr_t now = static_cast<intptr_t>(std::time(nullptr));
    int code = 0;
    if (input < 9) {
        // Button 10 (key 280) has no switch: its code would read as a door's.
        code = inputcode::SWITCH_BASE + BUTTON_KEY_CODES[input] + (high ? inputcode::SWITCH_CLOSE : inputcode::SWITCH_OPEN);
    } else if (input >= 70 && input <= 72) {
        int lock = input - 70;
        d->Log(0xD00, "RURidadozo: ADMIN LOCK %d %s", lock + 1, high ? "release" : "hold");
        d->Post(high ? c.SDLEventCode_OnKeyEjectUserCode : c.SDLEventCode_OnKeyInserUserCode, 0,
                static_cast<intptr_t>(d->AdminLockKeys[lock]));
        return;
    } else if (input == 80) {
        code = inputcode::SwitchCode(inputcode::SWITCH_DEPOSIT_BOX_DOOR, high);
    } else if (input == 81) {
        code = inputcode::SwitchCode(inputcode::SWITCH_BIG_DOOR, high);
    } else if (input == 82) {
        code = inputcode::SwitchCode(inputcode::SWITCH_SMALL_DOOR, high);
    } else if (input == 83) {
        code = inputcode::SwitchCode(inputcode::SWITCH_LOGIC_DOOR, high);
    } else if (input == 90 || input == 91) {
        code = 999999999;
    }
    if (code != 0)
        d->Post(c.SDLEventCode_OnSwitchEvent, code, now);
}

void LogCoinEvent(TMyData* d, uint8_t code)
{
    const std::string text = boardmoney::CoinEventText(code);
    if (!text.empty())
        d->Log(0xD00, "VIRidarariZ6:ccTalk:coin: %s", text.c_str());
}

void BillEvent(TMyData* d, TPollData* s, uint8_t a, uint8_t b, bool escrowEnabled)
{
    const TDrvConfig& c = d->Config;
    auto billValue = [&c](uint8_t channel) { return static_cast<intptr_t>(c.SDLEventData_BILL_Denomi[channel - 1]); };
    const bool knownChannel = a >= 1 && a <= 16;
    if (a == 0) {
        const boardmoney::TBillEventRow* status = boardmoney::BillStatus(b);
        if (status == nullptr)
            return;
        const boardmoney::TBillEventRow& row = *status;
        d->Log(row.LogType, "VIRidarariZ6:ccTalk:bill: %s", row.Text);
        int codes[] = {0,
                       s->TicketInsteadOfBill ? c.SDLEventCode_OnTimeoutTicketReturned : c.SDLEventCode_OnTimeoutBillReturned,
                       c.SDLEventCode_OnJamInAcceptor,
                       c.SDLEventCode_OnJamInStacker,
                       c.SDLEventCode_OnStackerClose,
                       c.SDLEventCode_OnStackerOpen,
                       c.SDLEventCode_OnStackerFull};
        d->Post(codes[row.Event]);
    } else if ((a == 20 || a == 255) && b == 1) {
        s->TicketInsteadOfBill = true;
        d->Post(c.SDLEventCode_OnTicketAccepted, a);
    } else if (b == 1) {
        s->TicketInsteadOfBill = false;
        if (knownChannel)
            d->Post(c.SDLEventCode_OnBillAccepted, billValue(a), 0);
    } else if (b == 0) {
        if (!escrowEnabled && knownChannel)
            d->Post(c.SDLEventCode_OnBillAccepted, billValue(a), 1);
        if (knownChannel)
            d->Post(c.SDLEventCode_OnBillStacked, billValue(a), 0);
    }
}

TTurn ParseStatus(TMyData* d, TPollData* s, const std::vector<uint8_t>& a)
{
    const TDrvConfig& c = d->Config;
    const size_t size = a.size();
    for (size_t i = 0; i < a[3] && 38 + i < size; ++i)
        PostInput(d, a[38 + i]);
    if ((a[0] & 0x01) && a[2] >= 1 && a[2] <= 8)
        d->Post(c.SDLEventCode_OnCoinAccepted, c.SDLEventData_COIN_Denomi[a[2] - 1], 1);

    std::vector<std::function<void()>> files;  // written with the lock released
    {
        std::lock_guard<std::mutex> lock(d->StatusMutex());
        TDeviceStatus& st = d->Status;
        st.H1Full = a[0] & 0x04;
        st.H2Full = a[0] & 0x08;
        if (!st.H1ErrorCoinsPending && (a[0] & 0x10))
            d->Post(c.SDLEventCode_OnHoperEmpty, 1, 1);
        st.H1ErrorCoinsPending = a[0] & 0x10;
        if (!st.H2ErrorCoinsPending && (a[0] & 0x20))
            d->Post(c.SDLEventCode_OnHoperEmpty, 2, 1);
        st.H2ErrorCoinsPending = a[0] & 0x20;
        st.MoneyAcceptanceDisabled = a[0] & 0x40;
        st.H1CTG = Word(a, 4);
        st.H1CurrentStock = static_cast<int16_t>(Word(a, 6));
        st.H2CTG = Word(a, 8);
        st.H2CurrentStock = static_cast<int16_t>(Word(a, 10));

        if (size > 12) {
            if (st.H1Running && !(a[12] & 0x01))
                d->Post(c.SDLEventCode_OnHoperDone, 1, 0);
            st.H1Running = a[12] & 0x01;
            if (st.H2Running && !(a[12] & 0x02))
                d->Post(c.SDLEventCode_OnHoperDone, 2, 0);
            st.H2Running = a[12] & 0x02;
            st.H1Low = a[12] & 0x20;
            st.H2Low = a[12] & 0x40;
            if (st.ExternalEEPROMConnected && !(a[12] & 0x04))
                d->Post(c.SDLEventCode_OnExternalEEPROM_Disconnect);
            st.ExternalEEPROMConnected = a[12] & 0x04;
            if (!st.NonVolatileMemoryIntegrityCheckFailure && (a[12] & 0x08))
                d->Log(0xD05, "VIRidarariZ6: nonVolatile Memory integrity check FAILURE");
            st.NonVolatileMemoryIntegrityCheckFailure = a[12] & 0x08;
            if (a[12] & 0x10) {
                // The board restarted: it forgot its configuration.
                st.ConfigurationUpdatePending = true;
                d->Post(c.SDLEventCode_OnDevicePowerReset);
                return TURN_ENDED;
            }
        }
        if (size > 16) {
            d->ReportPaid(1, Word(a, 13), c.SDLEventCode_OnHoperCoinOut);
            d->ReportPaid(2, Word(a, 15), c.SDLEventCode_OnHoperCoinOut);
        }
        if (size > 18) {
            st.DeviceWorkingMode = a[17];
            struct {
                bool& Flag;
                const char* File;
            } devices[] = {{st.COIN1_CommunicationOk, "coin"},
                           {st.HOPPER1_CommunicationOk, "hopper"},
                           {st.HOPPER2_CommunicationOk, "hopper"},
                           {st.BILL1_CommunicationOk, "bill"},
                           {st.BILL_RECYCLER1_CommunicationOk, nullptr}};
            for (int i = 0; i < 5; ++i) {
                bool now = a[18] & (1u << i);
                if (now == devices[i].Flag)
                    continue;
                devices[i].Flag = now;
                d->Post(now ? c.SDLEventCode_OnCctalkDeviceCommunicationOk : c.SDLEventCode_OnCctalkDeviceCommunicationError, i);
                if (const char* file = devices[i].File)
                    files.push_back([d, file, now] { d->WriteFiles({file}, "status", now ? "OK" : "ERROR"); });
                // The bill validator stands in the overview with the board's version.
                if (i == 3)
                    files.push_back([d, version = VersionText(st)] { d->WriteFiles({"bill"}, "version", version); });
            }
        }
        if (size > 29) {
            if (a[19] == 0)
                LogCoinEvent(d, a[20]);
            BillEvent(d, s, a[21], a[22], st.CoinsConfig.EscrowEnable != 0);
            st.BillRecyclerEmpty = a[23] & 0x01;
            st.BillRecyclerFull = a[23] & 0x02;
            if (st.BillRecyclerIsPaying && !(a[23] & 0x04) && a[27] == 0)
                d->Post(c.SDLEventCode_OnHoperDone, 3, 0);
            st.BillRecyclerIsPaying = a[23] & 0x04;
            // Once per ticket, not on every answer that still shows the code:
            // each read posts the ticket as stacked.
            const bool readable = a[23] & 0x08;
            if (readable && !st.TicketCodeReadable)
                d->Commands.Push(CMD_BILL_READ_BARCODE_DATA, {}, ANSWER_WAIT_MS, false);
            st.TicketCodeReadable = readable;
            st.BillRecyclerBillsAvailableToPayout = a[24];
            st.BillRecyclerBillsPayoutRemain = a[25];
            d->ReportPaid(3, a[26], c.SDLEventCode_OnHoperCoinOut);
            if (st.BillRecyclerBillsUnableToPay == 0 && a[27] != 0)
                d->Post(c.SDLEventCode_OnHoperEmpty, 3, 0);
            st.BillRecyclerBillsUnableToPay = a[27];
            st.BillRecyclerBillsFromStoreToStacker = a[28];
            st.BillRecyclerBillsToStackRemain = a[29];
        }
        if (size > 33) {
            int32_t temperature = static_cast<int16_t>((a[30] << 8) | a[31]);
            if (temperature != st.BoardEnvironmentTemperatureCents) {
                st.BoardEnvironmentTemperatureCents = temperature;
                files.push_back([d, temperature] {
                    d->WriteFiles({"board"}, "temperature", "+" + MyUtils::dtos(temperature / 100.0, 1, false));
                });
            }
            if (a[32] != st.BoardVoltage12VDeciVolts) {
                st.BoardVoltage12VDeciVolts = a[32];
                int v = a[32];
                files.push_back([d, v] { d->WriteFiles({"board"}, "voltage12v", MyUtils::dtos(v / 10.0, 2, false)); });
            }
            if (a[33] != st.BoardVoltage5VDeciVolts) {
                st.BoardVoltage5VDeciVolts = a[33];
                int v = a[33];
                files.push_back([d, v] { d->WriteFiles({"board"}, "voltage5v", MyUtils::dtos(v / 10.0, 2, false)); });
            }
        }
        if (size > 37) {
            st.DoorSwitchesStatus = a[34];
            st.DoorsReported = true;
            st.KeySwitchesStatus = static_cast<uint32_t>(a[35] * 256 + a[36]);
            st.MechanicalCountersAttached = a[37];
        }
    }
    for (auto& write : files)
        write();
    return TURN_GOOD;
}

TTurn PollStatus(TMyData* d, TPollData* s)
{
    d->Message = coinsserial::TMessage(CMD_STATUS_RQ, d->Commands.NextSeq(), {}, ANSWER_WAIT_MS);
    if (d->Link->Link.SendReceiveMessage(d->Message, 1) != 0)
        return TURN_BAD;
    const coinsserial::TMessage& answer = d->Message;
    const std::vector<uint8_t>& a = answer.Data;
    if (answer.Command == ANS_ADMIN_KEY_EVENT_RESPONSE) {
        if (a.size() < 8)
            return TURN_GOOD;
        uint64_t key = 0;
        for (int i = 7; i >= 1; --i)
            key = (key << 8) | a[i];
        bool inserted = a[0] == 1;
        d->Post(inserted ? d->Config.SDLEventCode_OnKeyInserUserCode : d->Config.SDLEventCode_OnKeyEjectUserCode, 0,
                static_cast<intptr_t>(key));
        d->Log(0xD00, inserted ? "RURidadozo: ADMIN Key insert" : "RURidadozo: ADMIN Key removed");
        return TURN_GOOD;
    }
    if (answer.Command == CMD_STATUS_RQ && a.size() >= 12)
        return ParseStatus(d, s, a);
    if (answer.Command == CMD_ERR || answer.Command == RES_CRC_ERROR || answer.Command == CMD_UNKNOWN)
        return TURN_BAD;
    return TURN_GOOD;
}

// A status answer with nothing new: no input event, no coin, no payout
// under way and the same as the last one but for the temperature and the
// supplies, which may move at every poll.
bool QuietAnswer(TMyData* d)
{
    const coinsserial::TMessage& answer = d->Message;
    if (answer.Command != CMD_STATUS_RQ || answer.Data.size() < 12) {
        d->LastStatus.clear();
        return false;
    }
    std::vector<uint8_t> kept = answer.Data;
    for (size_t i = 30; i < 34 && i < kept.size(); ++i)
        kept[i] = 0;
    const bool same = kept == d->LastStatus;
    d->LastStatus = std::move(kept);
    const std::vector<uint8_t>& a = answer.Data;
    const bool hoppersRun = a.size() > 12 && (a[12] & 0x03) != 0;
    const bool recyclerPays = a.size() > 29 && (a[23] & 0x04) != 0;
    return same && a[3] == 0 && (a[0] & 0x01) == 0 && !hoppersRun && !recyclerPays;
}

// After a good status poll: a board quiet for long enough rests until the
// next poll, unless the station has work waiting for it.
void RestWhenQuiet(TMyData* d, bool polled)
{
    if (!polled || !QuietAnswer(d)) {
        d->QuietSince = 0;
        return;
    }
    if (d->QuietSince == 0) {
        d->QuietSince = std::max<uint32_t>(drv::TDriverFrame::Now(), 1);
        return;
    }
    bool pending;
    {
        std::lock_guard<std::mutex> lock(d->StatusMutex());
        pending = d->Status.ConfigurationUpdatePending;
    }
    if (!pending && d->Commands.Size() == 0 && drv::TDriverFrame::Elapsed(d->QuietSince, kQuietMs))
        d->RestAfterTurn(kRestPollMs);
}

} // namespace

int stateStatusRequest(void* record)
{
    auto* d = Record(record);
    if (!d)
        return -1;
    if (!d->Link) {
        Lost(d);
        return 0;
    }
    bool first = false;
    auto* s = d->StateRecord<TPollData>(&first);
    if (first) {
        s->WatchDog = drv::TDriverFrame::Now();
        d->QuietSince = 0;
        d->LastStatus.clear();
        d->WriteFiles({"counters", "switches", "buttons"}, "status", "OK");
        if (d->UidOnBoard())
            d->WriteFiles({"uid"}, "status", "OK");
    }
    ++s->PollID;
    ++s->consecutiveConfigUpdateRq;
    bool pending;
    {
        std::lock_guard<std::mutex> lock(d->StatusMutex());
        pending = d->Status.ConfigurationUpdatePending;
    }
    if (pending && s->consecutiveConfigUpdateRq % 4 != 0) {
        if (d->SendReceiveInitPacket(kInitAttempts) != 0) {
            Lost(d);
            return 0;
        }
        if (tavik_sdl2::pApp)
            tavik_sdl2::pApp->GenerateAction("OnBoardCommunicatioReset", nullptr, tavik_sdl2::ACTION_ANY);
        return 0;
    }
    s->consecutiveConfigUpdateRq = 0;
    const bool polled = d->Commands.Size() == 0 || s->PollID % 5 == 0;
    TTurn turn = polled ? PollStatus(d, s) : SendFrontCommand(d);
    if (turn == TURN_HANDED_OVER || turn == TURN_ENDED) {
        d->QuietSince = 0;
        return 0;
    }
    if (turn == TURN_GOOD) {
        s->WatchDog = drv::TDriverFrame::Now();
        s->consecutiveFlushBuffers = false;
    }
    RestWhenQuiet(d, polled && turn == TURN_GOOD);
    if (drv::TDriverFrame::Elapsed(s->WatchDog, kFlushMs) && !s->consecutiveFlushBuffers) {
        d->Log(0xD00, "VIRidarariZ6: Commmunication BAD, FLUSHING I/O buffers!");
        d->Link->Link.FlushBuffer();
        s->consecutiveFlushBuffers = true;
    }
    if (drv::TDriverFrame::Elapsed(s->WatchDog, kLinkLostMs))
        Lost(d);
    return 0;
}

} // namespace RZPboard
