// The working state of the coins and hoppers board driver: one exchange a
// turn, a queued command or a status poll, and every answer turned into the
// status record and the owner's events. Four seconds without a good
// exchange hand the board to the communication-error state.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "BoardMoneyEvents.h"
#include "terminal/drv/InputEventCodes.h"
#include "MyUtilsWords.h"
#include "coinsdrv_data.h"

namespace coinsdrv {

namespace {

bool Is(const coinsserial::TMessage& m, int row)
{
    return m.Command == Commands[row].Cmd;
}

uint16_t U16(const std::vector<uint8_t>& d, size_t at)
{
    return static_cast<uint16_t>(d[at] | (d[at + 1] << 8));
}

int32_t BillValue(const TMyData* d, int channel)
{
    return channel >= 1 && channel <= 16 ? d->Config.SDLEventData_BILL_Denomi[channel - 1] : 0;
}

void CctalkDevices(TMyData* d, uint8_t bits)
{
    TDeviceStatus& s = d->Status;
    bool* flags[5] = {&s.COIN1_CommunicationOk, &s.HOPPER1_CommunicationOk, &s.HOPPER2_CommunicationOk,
                      &s.BILL1_CommunicationOk, &s.BILL_RECYCLER1_CommunicationOk};
    const char* files[5] = {"coin", "hopper", "hopper", "bill", nullptr};
    for (int i = 0; i < 5; ++i) {
        const bool now = (bits >> i) & 1;
        if (now != *flags[i]) {
            if (files[i])
                d->WriteStatusFileOf(files[i], "status", now ? "OK" : "ERROR");
            if (i == 3)
                d->WriteStatusFileOf("bill", "version",
                                     "v" + std::to_string(s.FirmwareVersion) + ", proto: " +
                                         std::to_string(s.ProtocolVersion));
            d->Post(now ? d->Config.SDLEventCode_OnCctalkDeviceCommunicationOk
                        : d->Config.SDLEventCode_OnCctalkDeviceCommunicationError,
                    i);
        }
        *flags[i] = now;
    }
}

void CoinAcceptorEvent(TMyData* d, uint8_t a, uint8_t b)
{
    if (a != 0)
        return;
    const std::string text = boardmoney::CoinEventText(b);
    if (!text.empty())
        d->Log(0xD00, "ri_rodod:ccTalk:coin: %s", text.c_str());
}

void BillValidatorEvent(TMyData* d, TStatusStateData* sd, uint8_t a, uint8_t b)
{
    if ((a == 20 || a == 255) && b == 1) {
        sd->TicketInsteadOfBill = true;
        d->Post(d->Config.SDLEventCode_OnTicketAccepted, a);
    } else if (a >= 1 && a <= 16 && b == 1) {
        sd->TicketInsteadOfBill = false;
        d->Post(d->Config.SDLEventCode_OnBillAccepted, BillValue(d, a), 0);
    } else if (a >= 1 && a <= 16 && b == 0) {
        if (d->Status.CoinsConfig.EscrowEnable == 0)
            d->Post(d->Config.SDLEventCode_OnBillAccepted, BillValue(d, a), 1);
        d->Post(d->Config.SDLEventCode_OnBillStacked, BillValue(d, a), 0);
    } else if (a == 0) {
        const boardmoney::TBillEventRow* status = boardmoney::BillStatus(b);
        if (status == nullptr)
            return;
        d->Log(status->LogType, "ri_rodod:ccTalk:bill: %s", status->Text);
        const TCoinDrvConfig& c = d->Config;
        // Indexed by the row's event.
        const int32_t codes[] = {0,
                                 sd->TicketInsteadOfBill ? c.SDLEventCode_OnTimeoutTicketReturned
                                                         : c.SDLEventCode_OnTimeoutBillReturned,
                                 c.SDLEventCode_OnJamInAcceptor,
                                 c.SDLEventCode_OnJamInStacker,
                                 c.SDLEventCode_OnStackerClose,
                                 c.SDLEventCode_OnStackerOpen,
                                 c.SDLEventCode_OnStackerFull};
        const int32_t code = codes[status->Event];
        d->Post(code);
    }
}

void Recycler(TMyData* d, const std::vector<uint8_t>& v)
{
    TDeviceStatus& s = d->Status;
    const uint8_t flags = v[23];
    s.BillRecyclerEmpty = flags & 1;
    s.BillRecyclerFull = flags & 2;
    const bool paying = flags & 4;
    if (s.BillRecyclerIsPaying && !paying && v[27] == 0)
        d->Post(d->Config.SDLEventCode_OnHoperDone, 3, 0);
    s.BillRecyclerIsPaying = paying;
    // Once per ticket, not on every answer that still shows the code: each
    // read posts the ticket as stacked.
    const bool readable = flags & 8;
    if (readable && !s.TicketCodeReadable)
        d->Queue.Push(Commands[ROW_BILL_BARCODE].Cmd, {}, 200, false);
    s.TicketCodeReadable = readable;
    s.BillRecyclerBillsAvailableToPayout = v[24];
    s.BillRecyclerBillsPayoutRemain = v[25];
    d->ReportPaid(3, v[26], d->Config.SDLEventCode_OnHoperCoinOut);
    if (s.BillRecyclerBillsUnableToPay == 0 && v[27] != 0)
        d->Post(d->Config.SDLEventCode_OnHoperEmpty, 3, 0);
    s.BillRecyclerBillsUnableToPay = v[27];
    s.BillRecyclerBillsFromStoreToStacker = v[28];
    s.BillRecyclerBillsToStackRemain = v[29];
}

} // namespace

bool ReadStatusAnswer(TMyData* d, TStatusStateData* sd, const coinsserial::TMessage& m)
{
    const std::vector<uint8_t>& v = m.Data;
    if (v.size() < 12 || static_cast<int>(v.size()) < Commands[ROW_STATUS_RQ].RespDataLength ||
        Is(m, ROW_CMD_ERR) || Is(m, ROW_CRC_ERR) || Is(m, ROW_UNKNOWN))
        return true;
    const uint8_t flags = v[0];
    if (flags & 2) {
        const int key = v[3] & 0x7F;
        if (key <= 7)
            d->Post(d->Config.SDLEventCode_OnSwitchEvent,
                    inputcode::SwitchCode(inputcode::SWITCH_KEY_CLEAR + key, (v[3] & 0x80) == 0),
                    static_cast<intptr_t>(time(nullptr)));
    }
    if ((flags & 1) && v[2] >= 1 && v[2] <= 8)
        d->Post(d->Config.SDLEventCode_OnCoinAccepted, d->Config.SDLEventData_COIN_Denomi[v[2] - 1], 1);
    std::unique_lock<std::mutex> lock(d->StatusMutex());
    TDeviceStatus& s = d->Status;
    s.H1Full = flags & 4;
    s.H2Full = flags & 8;
    if (!s.H1ErrorCoinsPending && (flags & 0x10))
        d->Post(d->Config.SDLEventCode_OnHoperEmpty, 1, 1);
    s.H1ErrorCoinsPending = flags & 0x10;
    if (!s.H2ErrorCoinsPending && (flags & 0x20))
        d->Post(d->Config.SDLEventCode_OnHoperEmpty, 2, 1);
    s.H2ErrorCoinsPending = flags & 0x20;
    s.MoneyAcceptanceDisabled = flags & 0x40;
    s.H1CTG = U16(v, 4);
    s.H1CurrentStock = static_cast<int16_t>(U16(v, 6));
    s.H2CTG = U16(v, 8);
    s.H2CurrentStock = static_cast<int16_t>(U16(v, 10));
    if (v.size() > 12) {
        const uint8_t more = v[12];
        if (s.H1Running && !(more & 1))
            d->Post(d->Config.SDLEventCode_OnHoperDone, 1, 0);
        s.H1Running = more & 1;
        if (s.H2Running && !(more & 2))
            d->Post(d->Config.SDLEventCode_OnHoperDone, 2, 0);
        s.H2Running = more & 2;
        s.H1Low = more & 0x20;
        s.H2Low = more & 0x40;
        if (s.ExternalEEPROMConnected && !(more & 4))
            d->Post(d->Config.SDLEventCode_OnExternalEEPROM_Disconnect);
        s.ExternalEEPROMConnected = more & 4;
        if (!s.NonVolatileMemoryIntegrityCheckFailure && (more & 8))
            d->Log(0xD01, "coins: nonVolatile Memory integrity check FAILURE");
        s.NonVolatileMemoryIntegrityCheckFailure = more & 8;
        if (more & 0x10) {
            lock.unlock();
            d->Post(d->Config.SDLEventCode_OnDevicePowerReset);
            d->LinkLost = false;
            d->HandOver(&stateCommunicationError);
            return false;
        }
    }
    if (v.size() > 16) {
        d->ReportPaid(1, U16(v, 13), d->Config.SDLEventCode_OnHoperCoinOut);
        d->ReportPaid(2, U16(v, 15), d->Config.SDLEventCode_OnHoperCoinOut);
    }
    if (v.size() > 18) {
        s.DeviceWorkingMode = v[17];
        CctalkDevices(d, v[18]);
    }
    if (v.size() > 29) {
        CoinAcceptorEvent(d, v[19], v[20]);
        BillValidatorEvent(d, sd, v[21], v[22]);
        Recycler(d, v);
    }
    lock.unlock();
    sd->WatchDog = drv::TDriverFrame::Now();
    sd->consecutiveFlushBuffers = false;
    return true;
}

void CommandAnswer(TMyData* d, const coinsserial::TMessage& sent, const coinsserial::TMessage& m, int attempt)
{
    const TCommand& sentRow = GetCmdByID(sent.Command);
    const TCommand& answerRow = GetCmdByID(m.Command);
    if (static_cast<int>(m.DataLength()) < answerRow.RespDataLength) {
        d->Log(0xD00, "coins: COMMAND RESPONSE ERROR, data too short, skipping command!(%s response:%s[%d])",
               sentRow.CommandName, answerRow.CommandName, m.Command);
        d->CommandAnswered(sent, coinsserial::COMMAND_UNANSWERED, d->Config.SDLEventCode_OnHoperPayAck,
                           d->Config.SDLEventCode_OnCommandFailed);
        return;
    }
    d->CommandAnswered(sent, coinsserial::TBoardFrame::Outcome(sent, true, m.Command, attempt),
                       d->Config.SDLEventCode_OnHoperPayAck, d->Config.SDLEventCode_OnCommandFailed);
    if (sent.Command == Commands[ROW_EEPROM_READ].Cmd && Is(m, ROW_EEPROM_READ)) {
        if (m.Data.size() >= 3 && !(U16(m.Data, 0) == 0 && m.Data[2] == 1)) {
            std::lock_guard<std::mutex> lock(d->StatusMutex());
            const size_t n = std::min<size_t>(m.Data[2], m.Data.size() - 3);
            d->Status.EEPROM_DATA_LENGTH = static_cast<uint8_t>(n);
            std::memcpy(d->Status.EEPROM_DATA_CACHE, m.Data.data() + 3, n);
        }
        if (!(m.Data.size() >= 3 && U16(m.Data, 0) == 0 && m.Data[2] == 1))
            d->Post(d->Config.SDLEventCode_OnExternalEEPROM_DataReadComplete);
    } else if (Is(m, ROW_VERSION_INFO)) {
        const uint8_t fw = m.Data.size() > 2 ? m.Data[2] : 0;
        const uint8_t proto = m.Data.size() > 3 ? m.Data[3] : 0;
        d->Log(0xD00, "coins: Board firmware version=%d, Protocol version=%d", fw, proto);
        {
            std::lock_guard<std::mutex> lock(d->StatusMutex());
            d->Status.FirmwareVersion = fw;
            d->Status.ProtocolVersion = proto;
        }
        d->WriteCoinFiles("version", "v" + std::to_string(fw) + ", proto: " + std::to_string(proto));
    } else if (Is(m, ROW_BILL_BARCODE)) {
        std::lock_guard<std::mutex> lock(d->StatusMutex());
        char* text = d->Status.LastTicketBarcodeData;
        const size_t n = std::min<size_t>(m.Data.size(), sizeof d->Status.LastTicketBarcodeData - 1);
        // An answer without data has no buffer to copy from.
        std::copy_n(m.Data.begin(), n, text);
        text[n] = 0;
        // A ticket's code is worth its amount: the log keeps only its last digits.
        d->Log(0xD00, "coins: Ticket accepted with code: %s",
               MyUtils::CreateLoggableTicketNumber(drv::SanitiseDeviceText(text)).c_str());
        d->PostPointer(d->Config.SDLEventCode_OnTicketStacked, text);
    } else if (Is(m, ROW_CMD_ERR)) {
        d->Log(0xD00, "coins: COMMAND ERROR %s(%d DATA_L=%d)", sentRow.CommandName, sent.Command, sent.DataLength());
        if (sent.Command == Commands[ROW_BILL_DISPENSE].Cmd)
            d->Log(0xD00, "coins: Recycler error, please check what is the problem. Reseting it is allways a good "
                          "idea!");
    } else if (Is(m, ROW_UNKNOWN)) {
        d->Log(0xD00, "coins: UNKNOWN COMMAND %s(%d DATA_L=%d)", sentRow.CommandName, sent.Command,
               sent.DataLength());
        if (sent.Command == Commands[ROW_EEPROM_READ].Cmd)
            d->Post(d->Config.SDLEventCode_OnExternalEEPROM_DataReadWriteError);
    }
}

namespace {

// False when the board restarted: the state has handed over.
bool StatusExchange(TMyData* d, TStatusStateData* sd)
{
    coinsserial::TMessage& m = d->Message;
    m = coinsserial::TMessage(Commands[ROW_STATUS_RQ].Cmd, d->Queue.NextSeq(), {}, 200);
    if (d->Link == nullptr || d->Link->Link.SendReceiveMessage(m, gExchangeAttempts) != 0)
        return true;
    return ReadStatusAnswer(d, sd, m);
}

void CommandExchange(TMyData* d, TStatusStateData* sd)
{
    coinsserial::TMessage sent;
    if (!d->Queue.Front(sent))
        return;
    coinsserial::TMessage& m = d->Message;
    m = sent;
    const bool answered = d->Link != nullptr && d->Link->Link.SendReceiveMessage(m, gExchangeAttempts) == 0;
    if (answered && Is(m, ROW_BUSY)) {
        std::printf("coins: BusyResponse\n");
        d->Pause(500);
        d->Queue.RenewFrontSeq();
        sd->WatchDog = drv::TDriverFrame::Now();
        sd->consecutiveFlushBuffers = false;
        return;
    }
    const int attempt = d->Link != nullptr ? d->Link->Link.LastAttempt() : 0;
    if (answered && !Is(m, ROW_CRC_ERR)) {
        CommandAnswer(d, sent, m, attempt);
        d->Queue.PopFront();
        sd->WatchDog = drv::TDriverFrame::Now();
        sd->consecutiveFlushBuffers = false;
        return;
    }
    const TCommand& sentRow = GetCmdByID(sent.Command);
    const TCommand& back = answered ? GetCmdByID(m.Command) : sentRow;
    d->Log(0xD06, "coins: COMMAND RESPONSE ERROR, skipping command (%s reason:%s[%d])", sentRow.CommandName,
           back.CommandName, answered ? m.Command : sent.Command);
    d->Queue.PopFront();
    d->CommandAnswered(sent, coinsserial::TBoardFrame::Outcome(sent, answered, m.Command, attempt),
                       d->Config.SDLEventCode_OnHoperPayAck, d->Config.SDLEventCode_OnCommandFailed);
}

} // namespace

int stateStatusRequest(void* record)
{
    TMyData* d = static_cast<TMyData*>(coinsserial::TBoardFrame::Of(record));
    if (d == nullptr)
        return -1;
    bool first = false;
    TStatusStateData* sd = d->StateRecord<TStatusStateData>(&first);
    if (first)
        sd->WatchDog = drv::TDriverFrame::Now();
    ++sd->PollID;
    ++sd->consecutiveConfigUpdateRq;
    bool pending;
    {
        std::lock_guard<std::mutex> lock(d->StatusMutex());
        pending = d->Status.ConfigurationUpdatePending;
    }
    if (pending && sd->consecutiveConfigUpdateRq % 4 != 0) {
        SendReceiveInitPacket(d);
        return 0;
    }
    sd->consecutiveConfigUpdateRq = 0;
    if (d->Queue.Size() > 0 && sd->PollID % 5 != 0)
        CommandExchange(d, sd);
    else if (!StatusExchange(d, sd))
        return 0;
    if (drv::TDriverFrame::Elapsed(sd->WatchDog, 3000) && !sd->consecutiveFlushBuffers) {
        d->Log(0xD00, "ri_rodod: Commmunication BAD, FLUSHING I/O buffers!");
        if (d->Link)
            d->Link->Link.FlushBuffer();
        sd->consecutiveFlushBuffers = true;
    }
    if (drv::TDriverFrame::Elapsed(sd->WatchDog, 4000)) {
        d->LinkLost = true;
        d->HandOver(&stateCommunicationError);
    }
    return 0;
}

} // namespace coinsdrv
