/*
 * Drives the validator through three state functions on one TMyData record. stateResetDevice
 * restarts the device, reads its note table, maps the notes to channels and hands over to
 * stateStatusRequest. That state polls, follows notes through escrow, stacking and return, and
 * passes faults or a cassette change to stateDeviceError, which can lead back to the reset. The
 * reply buffer Recived is shared: DataBytes points into it and FindIndex reads it, so both must be
 * used before the next exchange.
 */
#include "ebds_control.h"

#include <cmath>
#include <cstring>
#include <map>

#include "ebds_validator.h"

namespace ebdsdrv {

namespace {

using namespace ebds;

// Notes take the indexes 0 to 126 at most, so 127 is free to mean the ticket. Its entry in
// VirtualChannels stays -1.
constexpr int kTicketIndex = 127;
constexpr int kMaxNotes = 127;
constexpr int kChannels = 14;
constexpr uint32_t kResetPauseMs = 16000;
constexpr size_t kNoteBytes = 17;

const std::vector<uint8_t> kPoll = {0x7F, 0x1C, 0x12};
const std::vector<uint8_t> kStandardNotesOff = {0x00, 0x1C, 0x12};

// Builds a 23-byte message. On puts 0x7F into byte 1 and bytes 4 to 6; the bytes from 7 on are
// zero either way.
std::vector<uint8_t> NoteEnables(bool on)
{
    std::vector<uint8_t> data = {0x03, static_cast<uint8_t>(on ? 0x7F : 0x00), 0x1C, 0x12};
    for (int i = 0; i < 3; ++i)
        data.push_back(on ? 0x7F : 0x00);
    data.resize(23, 0x00);
    return data;
}

// The link, texts and states of this driver; defined after the states.
ebds::TEbdsSetup Setup();

struct TMyData : ebds::TEbdsValidator {
    explicit TMyData(const TInitData& init)
        : TEbdsValidator(Setup(), init, init.SDLEventData_Denomi, kChannels, init.pSerialFileName,
                         init.EscrowTimeOut)
    {
        // The default of 0 would mean channel 1; -1 means none.
        VirtualChannels.fill(-1);
    }

    // Sets DataBytes from the last reply: 6 bytes of type 2, 25 of type 7,
    // or 35 of type 7 starting with 1 (a ticket).
    void ReadStatus(bool ticketsToo)
    {
        // The type 7 replies have one byte ahead of the status, which the pointer skips, so
        // DataBytes[0] is the first status byte in all three forms. Null means that the reply fits
        // none of them.
        DataBytes = nullptr;
        if (ReplyType == 2 && Recived.size() == 6)
            DataBytes = Recived.data();
        else if (ReplyType == 7 && Recived.size() == 25)
            DataBytes = Recived.data() + 1;
        else if (ticketsToo && ReplyType == 7 && Recived.size() == 35 && Recived[0] == 1)
            DataBytes = Recived.data() + 1;
    }
    int DoPoll() override
    {
        int result = Exchange(kPoll, 1);
        if (result < 0)
            return result;
        ReadStatus(true);
        return result;
    }
    void ReadReply() override { ReadStatus(true); }
    int QueryHardwareStatus()
    {
        // Afterwards DataBytes refers to this answer and no longer to the poll's status, so a
        // caller must first copy the status bytes it still needs.
        int result = Exchange({0x00, 0x00, 0x23}, 6);
        if (result < 0)
            return result;
        ReadStatus(false);
        return result;
    }
    void SendEnables(bool enable) override
    {
        Exchange(kPoll, 1);
        if (!enable)
            Exchange(kStandardNotesOff, 1);
        Exchange(NoteEnables(enable), 7);
    }
    std::vector<uint8_t> StackMessage() const override { return {0x7F, 0x3C, 0x12}; }
    std::vector<uint8_t> ReturnMessage() const override { return {0x7F, 0x5C, 0x12}; }

    // The note of the last reply (index into the note table, or the ticket).
    void FindIndex()
    {
        if (Recived.size() == 6) {
            EscrowNoteIndex = (Recived[2] >> 3) & 0x07;
        } else if (Recived.size() == 25) {
            EscrowNoteIndex = FindNoteIndex();
        } else if (Recived.size() == 35) {
            EscrowNoteIndex = kTicketIndex;
            // Bytes 7 to 24 of the 35 are the ticket's text; the 19th byte of the buffer holds the
            // terminator.
            std::memcpy(TicketText, Recived.data() + 7, 18);
            TicketText[18] = '\0';
        }
    }
    int FindNoteIndex() const
    {
        // The note in the reply starts at byte 8. Its byte 9 (reply byte 17) is left out of the
        // comparison, so records that differ only there match, and the first in table order wins.
        // Reading reaches byte 24, so the reply must have 25 bytes.
        for (size_t k = 0; k < Notes.size(); ++k) {
            const std::array<uint8_t, kNoteBytes>& note = Notes[k];
            if (std::memcmp(note.data(), Recived.data() + 8, 9) == 0 &&
                std::memcmp(note.data() + 10, Recived.data() + 18, 7) == 0)
                return static_cast<int>(k);
        }
        return -1;
    }
    // The note's channel, 1 to 14; 0 for none.
    int Channel(int index) const
    {
        // An index mapped to 2 gives channel 3; the ticket index, an unmapped note and index -1
        // give 0.
        return index >= 0 && index < kMaxNotes + 1 ? VirtualChannels[index] + 1 : 0;
    }
    void AnnounceEscrow() override
    {
        if (EscrowNoteIndex == kTicketIndex)
            EscrowTicket(TicketText, 18);
        else
            EscrowBill(Channel(EscrowNoteIndex));
    }

    std::vector<std::array<uint8_t, kNoteBytes>> Notes;
    std::array<int, kMaxNotes + 1> VirtualChannels{};
    int EscrowNoteIndex = -1;
    char TicketText[19] = {};
    // Set once a reset has run through; later resets then skip the currency and note log lines.
    bool bFirstReset = false;
};

TMyData* Record(void* record)
{
    return static_cast<TMyData*>(drv::TBillValidator::Of(record));
}

struct TErrorData : drv::TStateData {
    bool FullPosted = false;
    bool JamPosted = false;
};

int stateStatusRequest(void* record);
int stateDeviceError(void* record);

void LogCurrencies(TMyData* d)
{
    const std::vector<uint8_t>& r = d->Recived;
    // Codes of three letters joined by '_': for EUR_USD the loop logs bytes 0 to 2, finds '_' at
    // 3, logs bytes 4 to 6 and stops at the end of the data. The precision in %.3s is needed, as
    // the bytes have no terminator.
    for (size_t pos = 0; pos + 3 <= r.size(); pos += 4) {
        d->Log(0xD01, "EBDS DRV: Bill acceptor currency set to '%.3s'!", reinterpret_cast<const char*>(&r[pos]));
        if (pos + 3 >= r.size() || r[pos + 3] != '_')
            break;
    }
}

// Reads the note table: true when at least one note was read. A query
// that gets no answer (or one too short for a note) ends the table.
bool ReadNoteTable(TMyData* d)
{
    d->Notes.clear();
    // The device counts notes from 1, the vector from 0: note 1 becomes Notes[0]. The quit check
    // lets a shutdown interrupt what can be 127 exchanges.
    for (int number = 1; number <= kMaxNotes && !d->QuitRequested(); ++number) {
        if (d->Exchange({0x02, 0x00, 0x1C, 0x12, static_cast<uint8_t>(number)}, 7) < 0)
            break;
        const std::vector<uint8_t>& r = d->Recived;
        if (r.size() < 8 + kNoteBytes)
            break;
        // An answer with bytes 7 to 24 all zero marks the end of the table. Byte 7 counts in this
        // test but is not stored, as the record starts at byte 8.
        bool empty = true;
        for (size_t i = 7; i < 25; ++i)
            empty = empty && r[i] == 0;
        if (empty)
            break;
        std::array<uint8_t, kNoteBytes> note{};
        std::memcpy(note.data(), r.data() + 8, kNoteBytes);
        d->Notes.push_back(note);
    }
    return !d->Notes.empty();
}

int stateResetDevice(void* record)
{
    TMyData* d = Record(record);
    if (!d)
        return -1;
    bool first = false;
    drv::TStateStart* s = d->StateRecord<drv::TStateStart>(&first);
    // The first turn only clears and sends; the rest of the function runs on a later turn, after
    // the 16 second pause.
    if (first) {
        d->Status = S1_CASSETTE;
        d->Stacking = d->Returning = false;
        // A note left undecided across a reset is never credited.
        d->EscrowReturned();
        d->EscrowNoteIndex = -1;
        d->Notes.clear();
        d->VirtualChannels.fill(-1);
        const uint8_t softReset[] = {0x7F, 0x7F, 0x7F};
        // Sent without waiting for a reply. The sequence bit that this toggles goes back to 0
        // after the pause.
        if (d->Link)
            d->Link->Link.SendMessage(softReset, 3, 6);
        return 0;
    }
    // The device restarts: the pause runs on the station clock, turn by turn.
    if (!d->Elapsed(s->StateStart, kResetPauseMs))
        return 0;
    if (d->Link)
        d->Link->Link.ResetSeq();
    if (d->Exchange({0x00, 0x00, 0x08}, 6) >= 0 && !d->bFirstReset)
        LogCurrencies(d);
    d->Exchange(kPoll, 1);
    d->Exchange(NoteEnables(true), 7);
    d->Exchange(kStandardNotesOff, 1);
    if (!ReadNoteTable(d)) {
        // Without notes nothing can be mapped, so the driver gives up: the link is freed and the
        // quit requested. Nothing after this point may use Link.
        d->Link.reset();
        d->LinkDown(false);
        d->RequestQuit();
        return 0;
    }
    bool overflow = false;
    std::vector<int> channels = MapNoteChannels(d->Notes, &overflow);
    if (!d->bFirstReset) {
        d->Log(0xD01, "EBDS DRV: Got %d extended notes!", static_cast<int>(d->Notes.size()));
        if (overflow)
            d->Log(0xD05, "EBDS DRV: Driver supports max 14 channels!");
    }
    // With at most 127 notes, the ticket's entry 127 is not touched. A note without a channel
    // stays -1 and is logged as channel 0.
    for (size_t k = 0; k < channels.size(); ++k) {
        d->VirtualChannels[k] = channels[k];
        if (!d->bFirstReset)
            d->Log(0xD01, "EBDS DRV: Note with index %d support: %lld %.3s (virt bill channel %d)", static_cast<int>(k),
                   static_cast<long long>(NoteValue(d->Notes[k].data())),
                   reinterpret_cast<const char*>(d->Notes[k].data()), channels[k] + 1);
    }
    d->bFirstReset = true;
    d->Exchange(kPoll, 1);
    d->Exchange(NoteEnables(true), 7);
    d->HandOver(stateStatusRequest);
    d->LinkUp();
    return 0;
}

int stateStatusRequest(void* record)
{
    TMyData* d = Record(record);
    if (!d)
        return -1;
    bool first = false;
    drv::TWatchDog* s = d->StateRecord<drv::TWatchDog>(&first);
    if (first) {
        d->WriteStatusFile("version", "EBDS");
        d->WriteStatusFile("status", "OK");
    }
    if (d->DoPoll() >= 0)
        s->WatchDog = d->Now();
    drv::TpSAFunction command = nullptr;
    if (d->TakeCommand(command)) {
        d->HandOver(command);
        return 0;
    }
    if (!d->DataBytes)
        return 0;
    const uint8_t b0 = d->DataBytes[0], b1 = d->DataBytes[1];
    // Faults go before note movements. Status holds the cassette bit to compare with, so a change
    // in either direction leads to the error state.
    if ((b1 & (S1_JAMMED | S1_STACKER_FULL)) || (b1 & S1_CASSETTE) != d->Status) {
        d->HandOver(stateDeviceError);
    } else if (d->Stacking && (b0 & S0_STACKED)) {
        // Makes one note count once: stacking in poll 1 sets the flag, stacked in poll 2 credits
        // the note, and stacked again in poll 3 finds the flag down.
        d->Stacking = false;
        d->Log(0xD01, "EBDS DRV: Stacked note with index = %i, msg length %u", d->EscrowNoteIndex,
               static_cast<unsigned>(d->Recived.size()));
        d->EscrowStacked();
    } else if (!d->Stacking && (b0 & S0_STACKING)) {
        d->Stacking = true;
        d->WriteStatusFile("status", "Stacking..");
    } else if (d->Returning && (b0 & S0_RETURNED)) {
        d->Returning = false;
        d->Log(0xD01, "EBDS DRV: Returning note with index = %i, msg length %u", d->EscrowNoteIndex,
               static_cast<unsigned>(d->Recived.size()));
        d->EscrowReturned();
    } else if (!d->Returning && (b0 & S0_RETURNING)) {
        d->Returning = true;
        d->WriteStatusFile("status", "Returning..");
    } else if (b0 & S0_ESCROW) {
        d->FindIndex();
        if (d->EscrowNoteIndex != kTicketIndex)
            d->Log(0xD01, "EBDS DRV: Document at Escrow with index = %i, msg length %u", d->EscrowNoteIndex,
                   static_cast<unsigned>(d->Recived.size()));
        d->HandOver(ebds::stateWaitEscrowAck);
    } else {
        d->Rejection((b1 & S1_REJECTED) != 0);
    }
    return 0;
}

int stateDeviceError(void* record)
{
    TMyData* d = Record(record);
    if (!d)
        return -1;
    bool first = false;
    TErrorData* s = d->StateRecord<TErrorData>(&first);
    if (first) {
        d->SetStateMessage("------ Device Error Waiting for device to become ready... -------");
        d->WriteStatusFile("status", "ERROR");
        d->WriteStatusFile("version", "Connecting..");
    }
    if (d->DoPoll() < 0 || !d->DataBytes)
        return 0;
    const uint8_t b1 = d->DataBytes[1];
    const bool cassetteBack = d->CassetteChange(b1, false) > 0;
    // Each condition is posted once while the error lasts, not every poll.
    if (b1 & S1_STACKER_FULL) {
        if (!s->FullPosted)
            d->Post(d->Events.SDLEventCode_OnJamInStacker);
        s->FullPosted = true;
        d->SetStateMessage("------ Device Error: Stacker full! -------");
        return 0;
    }
    if (b1 & S1_JAMMED) {
        // A first byte of 1 in this answer confirms the jam; other values post nothing, and the
        // state goes on polling.
        if (d->QueryHardwareStatus() >= 0 && d->DataBytes) {
            if (d->DataBytes[0] == 1 && !s->JamPosted) {
                d->Post(d->Events.SDLEventCode_OnJamInAcceptor);
                s->JamPosted = true;
                d->SetStateMessage("------ Device Error: Jam in acceptor! -------");
            }
        } else if (d->LinkDown()) {
            d->SetStateMessage("------ Device Error: Communication error! -------");
        }
        return 0;
    }
    if (d->IsCommunicationOK() && !cassetteBack)
        return 0;
    d->HandOver(stateResetDevice);
    return 0;
}

ebds::TEbdsSetup Setup()
{
    return {drv::ValidatorFrame("ebdscontrol", 150, true), ebds_transport::EBDS_LINK, {0x00, 0x0C, 0x00},
            "EBDS_CONTROL: Application wait timeout, returning money...", stateStatusRequest, stateResetDevice};
}

} // namespace

int64_t NoteValue(const uint8_t* note)
{
    auto digits = [](const uint8_t* p, int n) {
        int value = 0;
        for (int i = 0; i < n; ++i)
            value = value * 10 + (p[i] >= '0' && p[i] <= '9' ? p[i] - '0' : 0);
        return value;
    };
    // EUR005+01 gives 5 * 10 = 50, EUR050-01 gives 50 / 10 = 5, and EUR005-01 gives 0.5, which the
    // cast cuts to 0. A character that is no digit counts as 0.
    double scale = std::pow(10.0, digits(note + 7, 2));
    double value = digits(note + 3, 3) * (note[6] == '+' ? scale : 1.0 / scale);
    return static_cast<int64_t>(value);
}

std::vector<int> MapNoteChannels(const std::vector<std::array<uint8_t, 17>>& notes, bool* overflow)
{
    // Values 5, 10, 10, 20 get channels 0, 1, 1, 2. Only the value is compared, not the currency
    // letters.
    std::vector<int> channels(notes.size(), -1);
    std::map<int64_t, int> byValue;
    if (overflow)
        *overflow = false;
    for (size_t k = 0; k < notes.size(); ++k) {
        int64_t value = NoteValue(notes[k].data());
        auto known = byValue.find(value);
        if (known != byValue.end()) {
            channels[k] = known->second;
        } else if (static_cast<int>(byValue.size()) < kChannels) {
            // Taken before the insertion enlarges the map, so the first value gets 0.
            int channel = static_cast<int>(byValue.size());
            byValue[value] = channel;
            channels[k] = channel;
        } else {
            if (overflow)
                *overflow = true;
            // Ends the mapping at the first value without a channel: every later note stays -1,
            // even one whose value is already known.
            break;
        }
    }
    return channels;
}

int TicketStack1(TEbdsDrv handle) { return BillStack1(handle); }
int TicketStack2(TEbdsDrv handle) { return BillStack1(handle); }
int TicketReturn(TEbdsDrv handle) { return BillReturn(handle); }

} // namespace ebdsdrv

namespace ebds_control {

ThEbdsControl Init(const ebdsdrv::TInitData* init)
{
    return ebds::TEbdsValidator::Create<ebdsdrv::TMyData>(init);
}

} // namespace ebds_control
