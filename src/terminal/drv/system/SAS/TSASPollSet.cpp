// Replies to the set-type long polls: commands and data for the machine.
// Every field is read inside the poll's own bytes (before its CRC), whatever
// length the host declares.
#include <algorithm>
#include <cstdlib>

#include "TLogManager.h"
#include "TAppParam.h"
#include "terminal/drv/system/SAS/TSASChannel.h"
#include "terminal/drv/system/SAS/TSASModuleIF.h"
#include "terminal/drv/system/SAS/TSASPoll.h"
#include "terminal/drv/system/SAS/TSASTicketValidation.h"
#include "terminal/drv/system/SAS/TSASTicketing.h"

using tavik_sdl2::logman::WriteLog;

namespace {

// Longest ticket text the host may set (a line of the ticket).
constexpr size_t kTicketTextMax = 40;

// The text of `count` bytes from `start`, cut at the end of the body; only
// printable characters, at most one ticket line.
std::string BodyText(const TSASPoll& in, int start, int count, int bodyEnd)
{
    // Unprintable characters are dropped, not replaced, and the limit counts only those kept: "A",
    // a line feed and "B" give "AB". A start outside the body gives an empty text, so CRC bytes
    // never end up on a ticket.
    std::string raw, text;
    if (start < 0 || count <= 0 || start >= bodyEnd)
        return text;
    in.GetStr(start, std::min(count, bodyEnd - start), raw);
    for (char c : raw)
        if (c >= 0x20 && c <= 0x7E && text.size() < kTicketTextMax)
            text.push_back(c);
    return text;
}

} // namespace

// Carries out the command, then acknowledges it, answers with data or clears the buffer to stay
// silent. Returns 0 only when the command byte or the module is missing; silence also returns 1.
// `in` must not be this object, since Clear runs before it is read.
int TSASPoll::BuildSLongPollResponse(const TSASPoll& in, TSASChannel* pSas, bool* bRealTimeEventReport)
{
    Clear();
    const int command = in.GetByte(1);
    TSASModuleIF* module = pSas != nullptr ? pSas->pSASModule : nullptr;
    if (command < 0 || module == nullptr)
        return 0;
    const uint8_t addr = pSas->Address();
    // Address 0 speaks to all machines at once. Cases that test this flag may still act on the
    // poll but leave the buffer empty, so that machines do not answer together.
    const bool broadcast = in.GetByte(0) == 0;
    const int bodyEnd = in.GetLength() - 2;
    TSASTicketValidation* validation = pSas->SASTicketing ? pSas->SASTicketing->Validation() : nullptr;
    // The ticket-data polls answer with the stored status flag.
    auto appendDataFlag = [&]() {
        std::string flag;
        module->ParamGet("TICKET_DATA_STATUS_FLAG", &flag);
        AppendChar(static_cast<uint8_t>(flag.empty() ? 0 : std::atoi(flag.c_str())));
    };
    AppendChar(addr);
    AppendChar(static_cast<uint8_t>(command));

    switch (command) {
    case 0x01:
        module->_PlaystationLockRequest();
        Build(BUILD_ACK, addr);
        return 1;
    case 0x02:
        module->_PlaystationUnlockRequest();
        Build(BUILD_ACK, addr);
        return 1;
    case 0x03:
        module->_SoundDisable();
        Build(BUILD_ACK, addr);
        return 1;
    case 0x04:
        module->_SoundEnable();
        Build(BUILD_ACK, addr);
        return 1;
    case 0x06:
    case 0x07:
        // Acknowledged once stored.
        if (module->ParamsStoreBeforeReply({{"SAS_BILL_ACCEPTOR_ENABLED", command == 0x06 ? "1" : "0"}}, in))
            Build(BUILD_ACK, addr);
        else
            Clear();
        return 1;
    case 0x0E:
        if (bRealTimeEventReport != nullptr)
            *bRealTimeEventReport = in.GetByte(2) == 1;
        Build(BUILD_ACK, addr);
        return 1;
    case 0x50: {
        const int type = in.GetByte(2);
        uint16_t qty = 0, cents = 0;
        if (type >= 0)
            GetValidationMetersPair(static_cast<uint8_t>(type), qty, cents);
        // Both ids keep their 0 when the type is missing or has no meters; the reply then ends
        // after address and command.
        if (qty == 0 || cents == 0)
            break;
        AppendChar(static_cast<uint8_t>(type));
        AppendCounter(qty, 4, 0, module);
        AppendCounter(cents, 5, 0, module);
        break;
    }
    case 0x7C: {
        const int length = in.GetByte(2);
        // The declared length is limited to the bytes between the length byte and the CRC. The
        // lower bound of 0 covers a missing length (-1) and a poll too short to have a body.
        int remaining = std::max(0, std::min(length, bodyEnd - 3));
        int position = 3;
        TSASSettings unit;
        // Each entry is a code, a length and its data, so two bytes are the minimum. With length 7
        // and one entry of 5 characters, the text is read from byte 5, then position becomes 10
        // and remaining 0. An entry that claims more than is left is cut, and the negative
        // remainder ends the loop.
        while (remaining >= 2) {
            const int code = in.GetByte(position);
            const int dataLength = in.GetByte(position + 1);
            if (code < 0 || dataLength < 0)
                break;
            const std::string text = BodyText(in, position + 2, std::min(dataLength, remaining - 2), bodyEnd);
            position += dataLength + 2;
            remaining -= dataLength + 2;
            // An empty entry leaves the stored text as it was; it does not erase it.
            if (dataLength == 0)
                continue;
            const char* name = code == 0x00   ? "TICKET_LOCATION"
                               : code == 0x01 ? "TICKET_ADDRESS_1"
                               : code == 0x02 ? "TICKET_ADDRESS_2"
                               : code == 0x10 ? "RESTRICTED_TICKET_TXT"
                                              : nullptr;
            // An unknown code stores nothing, but position has already moved past its data, so
            // later entries are still read correctly.
            if (name != nullptr)
                unit.push_back({name, text, true});
        }
        // The flag becomes 1 if at least one text was accepted and 0 if data came without a usable
        // entry. A poll of length 0 changes nothing and only asks for the stored flag.
        if (length > 0)
            unit.push_back({"TICKET_DATA_STATUS_FLAG", unit.empty() ? "0" : "1"});
        // Answered once stored, with the flag as stored.
        if (!module->ParamsStoreBeforeReply(unit, in) || broadcast) {
            Clear();
            return 1;
        }
        appendDataFlag();
        break;
    }
    case 0x7D: {
        const int length = in.GetByte(2);
        // The reply reports the flag the poll leaves (the stored one when it
        // sets nothing); the flag is then cleared, in the same unit. A
        // broadcast is not answered: its flag stays.
        std::string flag = "1";
        if (length == 0)
            module->ParamGet("TICKET_DATA_STATUS_FLAG", &flag);
        TSASSettings unit;
        if (length > 0) {
            uint32_t hostID = 0;
            in.GetInt(3, 2, hostID);
            unit.push_back({"HOST_ID", std::to_string(hostID)});
            // The expiration is optional: it needs a declared length above 2, a byte 5 before the
            // CRC and a running validation engine. Its values join the same unit, so they are
            // stored together with the texts.
            if (length > 2 && 5 < bodyEnd && validation != nullptr)
                for (const auto& value : validation->ExpirationValues(0, in.GetByte(5), 0x7D))
                    unit.push_back({value.first, value.second});
            // Byte 5 (the expiration) belongs to the ticket engine; the
            // texts follow, each with its length, all inside the body.
            int position = 6;
            const char* names[] = {"TICKET_LOCATION", "TICKET_ADDRESS_1", "TICKET_ADDRESS_2"};
            for (const char* name : names) {
                // The texts have no codes and are told apart by order alone. With a length of 5 in
                // byte 6, the text is in bytes 7 to 11 and the next length in byte 12. The bound
                // keeps a CRC byte from being taken for a length; a zero length keeps the stored
                // text and moves to the next name.
                const int textLength = in.GetByte(position);
                if (position >= bodyEnd || textLength < 0)
                    break;
                if (textLength > 0)
                    unit.push_back({name, BodyText(in, position + 1, textLength, bodyEnd), true});
                position += textLength + 1;
            }
        }
        // An empty broadcast is the one form that stores no flag, because it brings no data and
        // gets no reply.
        if (length > 0 || !broadcast)
            unit.push_back({"TICKET_DATA_STATUS_FLAG", broadcast ? "1" : "0"});
        if (!module->ParamsStoreBeforeReply(unit, in) || broadcast) {
            Clear();
            return 1;
        }
        // Uses the value saved before the store. appendDataFlag would read the parameter just
        // reset to 0 and lose the status.
        AppendChar(static_cast<uint8_t>(flag.empty() ? 0 : std::atoi(flag.c_str())));
        break;
    }
    case 0x7F: {
        std::string date, time;
        in.GetBCDAsStr(2, 4, date);
        in.GetBCDAsStr(6, 3, time);
        // The clock is set for a broadcast too; only the ACK is withheld.
        module->SetTime(date, time);
        if (broadcast)
            Clear();
        else
            Build(BUILD_ACK, addr);
        return 1;
    }
    case 0x4C: {
        TSASTicketing* ticketing = pSas->SASTicketing.get();
        // The broadcast test comes before the call, so the engine never sees a broadcast 0x4C.
        if (ticketing == nullptr || broadcast || !ticketing->Answer4C(in, *this, addr))
            Clear();
        return 1;
    }
    case 0x4D:
    case 0x58:
    case 0x7B: {
        bool answered = false;
        if (validation != nullptr) {
            // Of these three, only 0x7B is passed on when broadcast, with the flag so the engine
            // can tell. The other two are dropped before they reach it.
            if (command == 0x7B)
                answered = validation->Answer7B(in, *this, addr, broadcast);
            else if (!broadcast)
                answered = command == 0x4D ? validation->Answer4D(in, *this, addr) : validation->Answer58(in, *this, addr);
        }
        if (!answered)
            Clear();
        return 1;
    }
    case 0x71: {
        TSASTicketing* ticketing = pSas->SASTicketing.get();
        if (ticketing == nullptr || broadcast || !ticketing->Answer71(in, *this, addr))
            Clear();
        return 1;
    }
    case 0x72:
    case 0x73:
    case 0x74: {
        TSASAft* aft = pSas->SASAft.get();
        if (aft == nullptr || broadcast) {
            Clear();
            return 1;
        }
        // The case labels admit just three commands, so the last branch can only be 0x74. A new
        // label needs its own branch here.
        const bool answered = command == 0x72   ? aft->Answer72(in, *this, addr)
                              : command == 0x73 ? aft->Answer73(in, *this, addr)
                                                : aft->Answer74(in, *this, addr);
        if (!answered)
            Clear();
        return 1;
    }
    case 0x94:
        // The outcome of the request is the whole body: one status byte instead of an ACK.
        AppendChar(static_cast<uint8_t>(module->_RemoteHandpayCancel_sasRequest()));
        break;
    case 0xAA: {
        const bool enable = in.GetByte(2) > 0;
        WriteLog(0x400, 0, "Enable/disable games auto rebet: %s", enable ? "enable" : "disable");
        module->SetAutoRebet(enable);
        Build(BUILD_ACK, addr);
        return 1;
    }
    default:
        // Unsupported polls, and the validation, redemption and transfer
        // polls while their engines do not run: no answer.
        break;
    }
    // Only replies built here field by field arrive at this point. ACKs, engine answers and
    // cleared replies have returned earlier, since a CRC added now would spoil a finished frame.
    FinishReply();
    return 1;
}
