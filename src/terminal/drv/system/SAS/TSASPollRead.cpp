// Replies to the read-type long polls (meters and machine data) and to the
// game-numbered ones. Every value comes from the module's cache, so no poll
// reaches into the station while the host waits.
#include <cstdio>
#include <cstring>

#include "terminal/meters/TCounterNames.h"
#include "terminal/drv/system/SAS/TSASChannel.h"
#include "terminal/drv/system/SAS/TSASModuleIF.h"
#include "terminal/drv/system/SAS/TSASPoll.h"
#include "terminal/drv/system/SAS/TSASTicketValidation.h"

namespace {

// A decimal text as a number; 0 for an empty text or one that is not
// entirely digits.
uint64_t WholeNumber(const std::string& text)
{
    // Eighteen digits stay below the 64-bit limit, so the multiplication below cannot overflow; a
    // longer text counts as 0, like an invalid one.
    if (text.empty() || text.size() > 18)
        return 0;
    uint64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return 0;
        value = value * 10 + static_cast<uint64_t>(c - '0');
    }
    return value;
}

// The bet limit has one byte here: "50" gives 0x32, while "300", an empty text or a non-number
// gives 0xFF.
uint8_t MaxBetByte(TSASModuleIF* module, int gameID)
{
    const uint64_t bet = WholeNumber(module->GetGameTag("MAX_BET", gameID));
    return (bet == 0 || bet > 255) ? 0xFF : static_cast<uint8_t>(bet);
}

// The defaults matter: InfoOf hands these members to the module to fill, and whatever it leaves
// untouched goes out as empty text or 0.
struct GameInfo {
    std::string name, paytable;
    int wager = 0, group = 0;
    uint32_t levels = 0;
};

GameInfo InfoOf(TSASModuleIF* module, int id)
{
    GameInfo info;
    module->GetGameInfo(id, info.name, info.paytable, info.wager, info.group, info.levels);
    return info;
}

// The payback as four decimal digits ("9730").
std::string PaybackDigits(TSASModuleIF* module, int id)
{
    // Padding and remainder keep the text at exactly four digits, because callers copy four bytes
    // without checking: 973 becomes "0973" and 12345 becomes "2345".
    char payback[16];
    std::snprintf(payback, sizeof payback, "%04u", module->TheoreticalPaybackGet(id) % 10000);
    return payback;
}

// One poll whose body is nothing but counters. It holds pointers to the meter ids, not the ids,
// because the table is built once while the ids can be re-pointed later. `bcd` is the width in
// bytes of each counter.
struct MeterPoll {
    uint8_t code;
    std::initializer_list<uint16_t*> meters;
    int bcd;
};

} // namespace

// Polls made only of counters are answered from the table, the rest by the switch. Returns 0 only
// when the command byte or the module is missing. A return of 1 does not promise a reply, since
// some cases clear the buffer to stay silent. `in` must be another object than this one, because
// Clear runs before it is read.
int TSASPoll::BuildRLongPollResponse(const TSASPoll& in, TSASChannel* pSas)
{
    Clear();
    const int command = in.GetByte(1);
    TSASModuleIF* module = pSas != nullptr ? pSas->pSASModule : nullptr;
    if (command < 0 || module == nullptr)
        return 0;
    AppendChar(pSas->Address());
    AppendChar(static_cast<uint8_t>(command));

    // The order of the meters in a row is their order in the reply, so it must not be rearranged.
    // Row 0x0F sends six counters of 4 bytes: 24 bytes of body, 28 with address, command and CRC.
    // A code listed here never reaches the switch below.
    static const MeterPoll kMeterPolls[] = {
        {0x0F,
         {&METER_TOTAL_CREDIT_CANCEL, &METER_TOTAL_IN, &METER_TOTAL_OUT, &METER_TOTAL_DROP, &METER_JACKPOT,
          &METER_GAMES_PLAYED},
         4},
        {0x10, {&METER_TOTAL_CREDIT_CANCEL}, 4},
        {0x11, {&METER_TOTAL_IN}, 4},
        {0x12, {&METER_TOTAL_OUT}, 4},
        {0x13, {&METER_TOTAL_DROP}, 4},
        {0x14, {&METER_JACKPOT}, 4},
        {0x15, {&METER_GAMES_PLAYED}, 4},
        {0x16, {&METER_GAMES_WON}, 4},
        {0x17, {&METER_GAMES_LOST}, 4},
        {0x18, {&METER_GAMES_SINCE_LAST_POWER_UP, &METER_GAMES_SINCE_LAST_SLOT_DOOR_CLOSURE}, 2},
        {0x19, {&METER_TOTAL_IN, &METER_TOTAL_OUT, &METER_TOTAL_DROP, &METER_JACKPOT, &METER_GAMES_PLAYED}, 4},
        {0x1A, {&METER_CREDIT}, 4},
        {0x1C,
         {&METER_TOTAL_IN, &METER_TOTAL_OUT, &METER_TOTAL_DROP, &METER_JACKPOT, &METER_GAMES_PLAYED, &METER_GAMES_WON,
          &METER_EXTERNAL_AND_DEPOSIT_DOOR_OPEN, &METER_POWER_RESET},
         4},
        {0x1E,
         {&METER_TOTAL_BILLS_1, &METER_TOTAL_BILLS_5, &METER_TOTAL_BILLS_10, &METER_TOTAL_BILLS_20,
          &METER_TOTAL_BILLS_50, &METER_TOTAL_BILLS_100},
         4},
        {0x20, {&METER_TOTAL_BILLS_IN_CURRENCY}, 4},
        {0x27, {&METER_RESTRICTED_CREDIT}, 4},
        {0x2A, {&METER_COIN_IN}, 4},
        {0x2B, {&METER_COIN_OUT}, 4},
        {0x2C, {&METER_HOPPER_LEVEL}, 4},
        {0x31, {&METER_TOTAL_BILLS_1}, 4},
        {0x32, {&METER_TOTAL_BILLS_2}, 4},
        {0x33, {&METER_TOTAL_BILLS_5}, 4},
        {0x34, {&METER_TOTAL_BILLS_10}, 4},
        {0x35, {&METER_TOTAL_BILLS_20}, 4},
        {0x36, {&METER_TOTAL_BILLS_50}, 4},
        {0x37, {&METER_TOTAL_BILLS_100}, 4},
        {0x38, {&METER_TOTAL_BILLS_500}, 4},
        {0x39, {&METER_TOTAL_BILLS_1000}, 4},
        {0x3A, {&METER_TOTAL_BILLS_200}, 4},
        {0x3B, {&METER_TOTAL_BILLS_25}, 4},
        {0x3C, {&METER_TOTAL_BILLS_2000}, 4},
        {0x3E, {&METER_TOTAL_BILLS_2500}, 4},
        {0x3F, {&METER_TOTAL_BILLS_5000}, 4},
        {0x40, {&METER_TOTAL_BILLS_10000}, 4},
        {0x41, {&METER_TOTAL_BILLS_20000}, 4},
        {0x42, {&METER_TOTAL_BILLS_25000}, 4},
        {0x43, {&METER_TOTAL_BILLS_50000}, 4},
        {0x44, {&METER_TOTAL_BILLS_100000}, 4},
        {0x45, {&METER_TOTAL_BILLS_250}, 4},
        {0x49, {&METER_BILLS_IN_STACKER}, 4},
        {0x4A, {&METER_BILLS_IN_STACKER_CREDIT}, 4},
    };
    for (const MeterPoll& poll : kMeterPolls) {
        if (poll.code != command)
            continue;
        // Game 0 is passed for every meter of these polls; counters of a single game are served by
        // BuildMLongPollResponse.
        for (uint16_t* meter : poll.meters)
            AppendCounter(*meter, poll.bcd, 0, module);
        FinishReply();
        return 1;
    }

    switch (command) {
    // The body has a fixed 20 bytes: 1 + 1 + 5 + 2 + 1 + 10. With no handpay pending the level
    // byte is 0x00, but the reply keeps the same layout.
    case 0x1B: {
        // Level: 0x80 cancelled credits, 0x40 a win (not progressive).
        const EHandpayPending pending = module->IsHandpayPending();
        AppendChar(0x00);
        AppendChar(pending == CANCELED_CREDITS ? 0x80 : pending == JACKPOT_WIN ? 0x40 : 0x00);
        AppendBCD(module->HandpayCreditsGet(), 5);
        AppendBCD(uint64_t{0}, 2);
        AppendBCD(uint64_t{0}, 1);
        AppendChar(0x00, 10);
        break;
    }
    case 0x1F: {
        const char* id = "KORVA";
        AppendBuf(reinterpret_cast<const uint8_t*>(id), 5);
        AppendChar(module->BaseDenomiCodeGet());
        AppendChar(MaxBetByte(module, 0));
        AppendChar(0x00);
        AppendChar(0x00, 2);
        // The zeroed array pads a short id to the fixed six bytes, and the copy is limited so that
        // a longer id is cut instead of running past the array.
        uint8_t paytable[6] = {};
        const std::string paytableID = module->GetPaytableID();
        std::memcpy(paytable, paytableID.data(), std::min<size_t>(6, paytableID.size()));
        AppendBuf(paytable, 6);
        char payback[16];
        std::snprintf(payback, sizeof payback, "%u", module->TheoreticalPaybackGet(0));
        uint8_t percentage[4] = {};
        std::memcpy(percentage, payback, std::min<size_t>(4, std::strlen(payback)));
        AppendBuf(percentage, 4);
        break;
    }
    case 0x3D: {
        // Only without system or secure-enhanced validation: there the host
        // reads the ticket through the validation polls, and this one stays
        // silent.
        TSASTicketing* ticketing = pSas->SASTicketing.get();
        // The buffer already holds address and command, so staying silent needs the Clear; a plain
        // return would leave those two bytes as a reply.
        if (ticketing == nullptr || ticketing->IsSecureEnhancedOrSystemValidation()) {
            Clear();
            return 1;
        }
        std::string number, amount;
        module->ParamGet("PRINTED_VALIDATION_NUM", &number);
        module->ParamGet("PRINTED_TICKET_AMOUNT", &amount);
        // The last eight digits fill the four BCD bytes. The size check also keeps substr from
        // getting a start position below zero; a shorter number is replaced by an empty text.
        AppendBCD(number.size() >= 8 ? number.substr(number.size() - 8) : std::string(), 4);
        AppendBCD(amount, 5);
        break;
    }
    case 0x46: {
        // The result of MeterGet is not checked, so the preset 0 is what the host reads if the
        // meter gives no value.
        uint64_t value = 0;
        module->MeterGet(METER_TOTAL_BILL_IN_CREDIT, &value, 0);
        AppendBCD(value, 4);
        break;
    }
    case 0x48: {
        const uint64_t bill = module->LastAcceptedBillValueGet();
        uint8_t code = 0;
        uint16_t meter = 0;
        // A bill counts as known only when it has both a denomination code and a meter. Otherwise
        // code and count both go out as 0, so the host never gets a code paired with the wrong
        // counter.
        const bool known = bill != 0 && GetBillDenominationCode(bill, code) && GetBillMeterID(bill, meter);
        AppendBCD(static_cast<uint64_t>(module->CurrencyCountryCodeGet()), 1);
        AppendChar(known ? code : 0x00);
        uint64_t count = 0;
        if (known)
            module->MeterGet(meter, &count, 0);
        AppendBCD(count, 4);
        break;
    }
    case 0x51:
        AppendBCD(static_cast<uint64_t>(module->NumberOfImplementedGames()), 2);
        break;
    case 0x54: {
        const std::string serial = module->MachineSerialNumberGet();
        // The length byte covers the three characters of "602" and the serial number: a serial of
        // 8 characters gives 11.
        AppendChar(static_cast<uint8_t>(serial.size() + 3));
        AppendBuf(reinterpret_cast<const uint8_t*>("602"), 3);
        AppendBuf(reinterpret_cast<const uint8_t*>(serial.data()), static_cast<int>(serial.size()));
        break;
    }
    case 0x55:
        // Without games nothing is appended, and the reply stays at address and command alone, to
        // which FinishReply adds no CRC.
        if (module->NumberOfImplementedGames() != 0)
            AppendBCD(static_cast<uint64_t>(module->SelectedGameNumber()), 2);
        break;
    case 0x56:
        if (module->NumberOfImplementedGames() != 0) {
            std::vector<int> games;
            module->EnabledGames(games);
            // The cap keeps the length byte and the buffer in range: 100 games need 2 * 100 + 1 =
            // 201 bytes after the length byte, 206 in the whole frame. Without it, 128 games would
            // already overflow the length byte.
            if (games.size() > 100)
                games.resize(100);
            // The length counts the byte with the number of games plus two BCD bytes a game: 3
            // games give length 7 and count 3.
            AppendChar(static_cast<uint8_t>(2 * games.size() + 1));
            AppendChar(static_cast<uint8_t>(games.size()));
            for (int game : games)
                AppendBCD(static_cast<uint64_t>(game), 2);
        }
        break;
    case 0x7E: {
        // These defaults go out if GetTime leaves the texts untouched. Their eight and six digits
        // fill exactly the 4 and 3 BCD bytes appended below.
        std::string date = "01012000", time = "000000";
        module->GetTime(date, time);
        AppendBCD(date, 4);
        AppendBCD(time, 3);
        break;
    }
    case 0x8F: {
        const uint8_t win = pSas->SASExceptions->getLastExcWinNum();
        // Numbers from 0 to 37 are sent as they are; anything higher becomes 0xFF, the same filler
        // as in the eight bytes that follow.
        AppendChar(win > 37 ? 0xFF : win);
        AppendChar(0xFF, 8);
        break;
    }
    case 0xB1:
        AppendChar(module->CurrentDenomiCodeGet());
        break;
    case 0xB2: {
        const std::vector<uint8_t> codes = module->EnabledDenomiGet();
        // The length is one more than the number of codes because it also covers the count byte: 4
        // codes give 5, then 4.
        AppendChar(static_cast<uint8_t>(codes.size() + 1));
        AppendChar(static_cast<uint8_t>(codes.size()));
        AppendBuf(codes.data(), static_cast<int>(codes.size()));
        break;
    }
    case 0x57: {
        TSASTicketing* ticketing = pSas->SASTicketing.get();
        TSASTicketValidation* validation = ticketing ? ticketing->Validation() : nullptr;
        // The engine continues in this same buffer, after the address and command already
        // appended. If it declines, Clear removes those two bytes so that no stub is left. The
        // return below bypasses FinishReply, so the frame stays exactly as the engine left it;
        // 0x70 works the same way.
        if (validation == nullptr || !validation->Answer57(*this, pSas->Address()))
            Clear();
        return 1;
    }
    case 0x70: {
        TSASTicketing* ticketing = pSas->SASTicketing.get();
        if (ticketing == nullptr || !ticketing->Answer70(*this, pSas->Address()))
            Clear();
        return 1;
    }
    default:
        // 0x47, 0xB3 and the ticket polls of an engine that is not running.
        break;
    }
    FinishReply();
    return 1;
}

// Handles polls that name a game. Most carry its number in bytes 2-3; those with a meter list
// carry a length in byte 2 and the game in bytes 3-4, and go through openMeterList. Return values
// are those of BuildRLongPollResponse, and `in` must again be a different object.
int TSASPoll::BuildMLongPollResponse(const TSASPoll& in, TSASChannel* pSas)
{
    Clear();
    const int command = in.GetByte(1);
    TSASModuleIF* module = pSas != nullptr ? pSas->pSASModule : nullptr;
    if (command < 0 || module == nullptr)
        return 0;
    const uint8_t addr = pSas->Address();
    const int games = module->NumberOfImplementedGames();
    // Read for every command, but meaningful only where the game stands in bytes 2-3. In 0x2F,
    // 0x6F and 0xAF these bytes are the length and half of the game, so those cases must use
    // `game` and not `gameN` or `id`.
    const int gameN = static_cast<int>(in.GetBCDAsInt(2, 2));
    const int id = module->GameNumberToID(gameN);
    const int bodyEnd = in.GetLength() - 2;  // before the CRC
    // Polls with a list of meters: byte 2 the length, bytes 3-4 the game,
    // the codes up to the declared length but never past the poll's bytes.
    int game = 0, last = 0;
    // Checks the request and starts the reply with a zero in place of the length, which the caller
    // must patch through SetByte(2) when the list is done. On false nothing was appended, so the
    // reply stays at address and command. A missing length byte reads as -1 and is refused too.
    auto openMeterList = [&]() {
        const int length = in.GetByte(2);
        game = static_cast<int>(in.GetBCDAsInt(3, 2));
        if (length < 2 || game > games)
            return false;
        AppendChar(0);
        AppendBCD(static_cast<uint64_t>(game), 2);
        // `last` is the index of the final code byte. Length 5 means two bytes of game and three
        // of codes: the codes are bytes 5 to 7, and 5 + 2 = 7. The second bound stops at the last
        // byte before the CRC when the declared length is too large.
        last = std::min(length + 2, bodyEnd - 1);
        return true;
    };
    AppendChar(addr);
    AppendChar(static_cast<uint8_t>(command));

    switch (command) {
    case 0x09:
        module->SetGameAvailability(id, in.GetByte(4) > 0);
        Build(BUILD_ACK, addr);
        return 1;
    case 0x2D: {
        uint64_t value = 0;
        // The game is checked before the meter is read, and only a MeterGet result of 0 counts as
        // success. Otherwise no zero counter is invented: the reply has no body.
        if (gameN <= games && module->MeterGet(METER_TOTAL_HAND_PAY_CANCELED_CREDIT, &value, id) == 0) {
            AppendBCD(static_cast<uint64_t>(gameN), 2);
            AppendBCD(value, 4);
        }
        break;
    }
    case 0x2F: {
        if (!openMeterList())
            break;
        for (int i = 5; i <= last; ++i) {
            const uint8_t code = static_cast<uint8_t>(in.GetByte(i));
            uint16_t meter = 0;
            int bcd = 0;
            // Each known code is echoed before its counter, whose width comes from the table.
            // Unknown codes are left out altogether, so the host must match counters by code and
            // not by position.
            if (GetMeterID(code, meter, bcd)) {
                AppendChar(code);
                AppendCounter(meter, bcd, game, module);
            } else if (code == 0x7F) {
                AppendChar(code);
                AppendBCD(static_cast<uint64_t>(module->TheoreticalPaybackGet(module->GameNumberToID(game))), 4);
            }
        }
        // Replaces the placeholder with the number of bytes after the length byte. With one 4-byte
        // counter the buffer holds 2 + 1 + 2 + 1 + 4 = 10 bytes, so the length is 7. This must
        // come before FinishReply, since the CRC covers the length byte and is not counted in it.
        SetByte(2, static_cast<uint8_t>(m_Len - 3));
        break;
    }
    case 0x52:
        if (gameN <= games) {
            AppendBCD(static_cast<uint64_t>(gameN), 2);
            for (uint16_t meter : {METER_TOTAL_IN, METER_TOTAL_OUT, METER_JACKPOT, METER_GAMES_PLAYED})
                AppendCounter(meter, 4, gameN, module);
        }
        break;
    case 0x53: {
        AppendBCD(static_cast<uint64_t>(gameN), 2);
        AppendBuf(reinterpret_cast<const uint8_t*>("KO"), 2);
        char extra[16];
        // Exactly three characters of this text are sent, so id 7 goes out as "007".
        std::snprintf(extra, sizeof extra, "%03d", id);
        AppendBuf(reinterpret_cast<const uint8_t*>(extra), 3);
        AppendChar(module->CurrentDenomiCodeGet());
        AppendChar(MaxBetByte(module, id));
        AppendChar(0x00);
        AppendChar(0x00, 2);
        const GameInfo info = InfoOf(module, id);
        uint8_t paytableID[6] = {};
        std::memcpy(paytableID, info.paytable.data(), std::min<size_t>(6, info.paytable.size()));
        AppendBuf(paytableID, 6);
        // The temporary string lives until the end of this statement, long enough for AppendBuf to
        // copy from it.
        AppendBuf(reinterpret_cast<const uint8_t*>(PaybackDigits(module, id).data()), 4);
        break;
    }
    case 0x6F:
    case 0xAF: {
        if (!openMeterList())
            break;
        int asked = 0;
        // Codes take two bytes here, so the condition asks for a whole pair and ignores an odd
        // byte at the end. At most 12 are answered: with 9 bytes each the list stays at 108 bytes,
        // well inside the buffer and the length byte.
        for (int i = 5; i + 1 <= last && asked < 12; i += 2, ++asked) {
            const uint8_t code = static_cast<uint8_t>(in.GetByte(i));
            uint16_t meter = 0;
            int bcd = 0;
            AppendChar(code);
            AppendChar(0x00);
            // The meter table is keyed by one byte, so only codes whose second byte is 0 can be
            // found. Unlike 0x2F, an unknown code keeps its place in the reply, with size 0 and no
            // value.
            if (in.GetByte(i + 1) == 0 && GetMeterID(code, meter, bcd)) {
                AppendChar(0x06);
                AppendCounter(meter, 6, game, module);
            } else {
                AppendChar(0x00);
            }
        }
        SetByte(2, static_cast<uint8_t>(m_Len - 3));
        break;
    }
    case 0xA0: {
        if (gameN > games)
            break;
        AppendBCD(static_cast<uint64_t>(gameN), 2);
        uint8_t features1 = 0;
        if (module->hasJackpotMultiplier(gameN))
            features1 |= 0x01;
        // Both settings must be on: support for transfers alone does not set the bonus bit.
        if (module->ParamEqual("AFT_SUPPORTED", "1") && module->ParamEqual("AFT_BONUS_ENABLED", "1"))
            features1 |= 0x02;
        if (module->hasLegacyBonusAwards(gameN))
            features1 |= 0x04;
        if (module->hasTournament(gameN))
            features1 |= 0x08;
        if (module->supportsTicketing(gameN))
            features1 |= 0x10;
        uint8_t features2 = 0x01 | 0x08;
        if (module->supportsTicketing(gameN))
            features2 |= 0x04;
        // Reported only for game 0, so the same setting gives a different second feature byte when
        // a specific game is asked.
        if (module->ParamEqual("AFT_SUPPORTED", "1") && gameN == 0)
            features2 |= 0x40;
        AppendChar(features1);
        AppendChar(features2);
        AppendChar(0x01);
        AppendChar(0x00, 3);
        break;
    }
    case 0xB4: {
        // Only 0 in bytes 4-5 is answered with data; any other value gets a NACK.
        if (in.GetBCDAsInt(4, 2) != 0) {
            Build(BUILD_NACK, addr);
            return 1;
        }
        const GameInfo info = InfoOf(module, id);
        // The fixed length, 18: game 2, wager 2, payback 4, size byte 1 and counter 9. It must
        // change together with any field below.
        AppendChar(0x12);
        AppendBCD(static_cast<uint64_t>(gameN), 2);
        AppendBCD(static_cast<uint64_t>(info.wager), 2);
        AppendBuf(reinterpret_cast<const uint8_t*>(PaybackDigits(module, id).data()), 4);
        AppendChar(0x09);
        uint64_t totalIn = 0;
        module->MeterGet(METER_TOTAL_IN, &totalIn, id);
        AppendBCD(totalIn % 1000000000ull, 9);
        break;
    }
    case 0xB5: {
        GameInfo info = InfoOf(module, id);
        std::string& name = info.name;
        std::string& paytable = info.paytable;
        const int wager = info.wager, group = info.group;
        const uint32_t levels = info.levels;
        // Both texts are cut before the lengths are computed, so the length bytes always match
        // what is sent. With 100 characters each the body length is 213, which still fits one
        // byte, and the frame stays under 256.
        name.resize(std::min<size_t>(name.size(), 100));
        paytable.resize(std::min<size_t>(paytable.size(), 100));
        // The 13 fixed bytes are game 2, bet 2, group 1, levels 4, two text lengths 1 each and
        // wager 2. A name of 10 and a paytable of 6 characters give 29.
        AppendChar(static_cast<uint8_t>(name.size() + paytable.size() + 13));
        AppendBCD(static_cast<uint64_t>(gameN), 2);
        uint64_t maxBet = WholeNumber(module->GetGameTag("MAX_BET", id));
        // Two BCD bytes hold at most 9999, which also stands for a limit that is absent or
        // unreadable.
        if (maxBet == 0 || maxBet > 9999)
            maxBet = 9999;
        AppendBCD(maxBet, 2);
        AppendChar(static_cast<uint8_t>(group));
        AppendInt(levels, 4);
        AppendChar(static_cast<uint8_t>(name.size()));
        AppendBuf(reinterpret_cast<const uint8_t*>(name.data()), static_cast<int>(name.size()));
        AppendChar(static_cast<uint8_t>(paytable.size()));
        AppendBuf(reinterpret_cast<const uint8_t*>(paytable.data()), static_cast<int>(paytable.size()));
        AppendBCD(static_cast<uint64_t>(wager), 2);
        break;
    }
    default:
        break;
    }
    FinishReply();
    return 1;
}
