// Ticket validation between the host simulator and a station on a real
// database: the records of issued tickets and the host's reads of them
// (0x4D), their wrap at 31 and their life across restarts and kills, system
// validation numbers asked of the host (exception 0x57, polls 0x57/0x58),
// and the ticket expirations (0x7B, 0x7D).
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "Ticks.h"
#include "support/AftStation.h"
#include "support/CapturedLog.h"
#include "support/KilledChild.h"
#include "support/SasHost.h"
#include "support/SasStation.h"
#include "support/WaitFor.h"
#include "terminal/drv/system/SAS/TSASChannel.h"
#include "terminal/drv/system/SAS/TSASTicketValidation.h"
#include "terminal/drv/system/SAS/TSASTicketing.h"

namespace {

using Bytes = std::vector<uint8_t>;

std::string Digits(const Bytes& b, size_t at, size_t n)
{
    std::string text;
    for (size_t i = at; i < at + n && i < b.size(); ++i) {
        text.push_back(static_cast<char>('0' + (b[i] >> 4)));
        text.push_back(static_cast<char>('0' + (b[i] & 0x0F)));
    }
    return text;
}

Bytes Body(const SasHost::Reply& reply)
{
    return reply.bytes.size() >= 4 ? Bytes(reply.bytes.begin() + 2, reply.bytes.end() - 2) : Bytes();
}

// One 0x4D reply as the host reads it.
struct Reply4D {
    int type = -1, index = -1;
    std::string date, time, number, amount, systemID, expiration;
    int ticketNumber = -1, pool = -1;
    bool zeros = false;
};

Reply4D Parse4D(const SasHost::Reply& reply)
{
    Reply4D r;
    const Bytes b = Body(reply);
    if (b.size() != 31)
        return r;
    r.zeros = b == Bytes(31, 0);
    r.type = b[0];
    r.index = b[1];
    r.date = Digits(b, 2, 4);
    r.time = Digits(b, 6, 3);
    r.number = Digits(b, 9, 8);
    r.amount = Digits(b, 17, 5);
    r.ticketNumber = b[22] | b[23] << 8;
    r.systemID = Digits(b, 24, 1);
    r.expiration = Digits(b, 25, 4);
    r.pool = b[29] | b[30] << 8;
    return r;
}

const std::vector<std::pair<std::string, std::string>> kEnhanced = {{"MAX_CREDITS", "0"},
                                                                    {"TICKET_VALIDATION_TYPE", "ENHANCED"}};
const std::vector<std::pair<std::string, std::string>> kSystem = {{"MAX_CREDITS", "0"},
                                                                  {"TICKET_VALIDATION_TYPE", "SYSTEM"}};

TSASTicketValidation::Ticket ATicket(uint64_t cents, uint16_t number, uint8_t type = 0x00)
{
    TSASTicketValidation::Ticket t;
    t.type = type;
    t.amountCents = cents;
    t.date = "12142026";
    t.time = "061502";
    t.ticketNumber = number;
    t.expiration = "15";
    t.poolID = type == 0x01 ? 7 : 0;
    return t;
}

class StationValidationTest : public ::testing::Test {
protected:
    virtual std::vector<std::pair<std::string, std::string>> Settings() { return kEnhanced; }

    void SetUp() override { Start(); }

    void Start()
    {
        host = std::make_unique<SasHost>();
        st = std::make_unique<AftStation>(tdb.Path(), Settings());
        ASSERT_EQ(0, st->Open(host->Path()));
        for (int i = 0; i < 100 && host->LongPoll(1, 0x1A, {}, 100).Empty(); ++i)
            host->Sync();
        host->Sync();
    }

    void Restart()
    {
        st.reset();
        Start();
    }

    TSASTicketing* Ticketing() { return st->sas->getSASChannel()->SASTicketing.get(); }
    TSASTicketValidation* Validation() { return Ticketing()->Validation(); }

    void SetValidationID()
    {
        host->LongPoll(1, 0x4C, {0x56, 0x34, 0x12, 100, 0, 0});
        host->Sync();
        ASSERT_EQ("1", st->Param("VALIDATION_CONF_SET"));
    }

    // The host reads the first unread record and acknowledges the reply.
    Reply4D ReadNext()
    {
        Reply4D r = Parse4D(host->LongPoll(1, 0x4D, {0x00}));
        host->Sync();
        return r;
    }

    // The records the host has read are stored by the worker.
    void WaitStored(int position, bool read)
    {
        const std::string name = TSASValidationBuffer::MirrorName(position);
        EXPECT_TRUE(st->PumpUntil([&] {
            TSASValidationRecord rec;
            return rec.FromHex(st->Param(name)) && rec.IsRead() == read;
        })) << name;
    }

    // The host's general polls until the exception comes (false after
    // `polls` polls). A station always answers a general poll: each answer
    // is waited for (one missed on a busy machine is an exception lost to
    // the test) and taken, as a host takes it, so an announcement seen once
    // is not heard again unless the station makes it again.
    bool SeeException(uint8_t code, int polls = 200)
    {
        for (int i = 0; i < polls; ++i) {
            SasHost::Reply r = host->GeneralPoll(1);
            host->Sync();
            if (r.bytes == Bytes{code})
                return true;
            st->Turn();
            if (polls < 200)
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return false;
    }

    TempDatabase tdb;
    std::unique_ptr<SasHost> host;
    std::unique_ptr<AftStation> st;
};

// ---------------------------------------------------------------------------
// Records and the host's reads

TEST_F(StationValidationTest, AFreshBufferIsStoredFreeAndReadsAsZeros)
{
    ASSERT_EQ(0, Validation()->Buffer().UnreadRecords());
    for (int p = 0; p < TSASValidationBuffer::RECORDS; ++p) {
        TSASValidationRecord rec;
        ASSERT_TRUE(rec.FromHex(st->Param(TSASValidationBuffer::MirrorName(p)))) << p;
        EXPECT_EQ(p + 1, rec.bytes[TSASValidationRecord::SEQ_NUM]);
        EXPECT_TRUE(rec.IsRead());
    }
    SetValidationID();
    for (uint8_t code : {0x00, 0xFF, 0x20, 0x80}) {
        Reply4D r = Parse4D(host->LongPoll(1, 0x4D, {code}));
        host->Sync();
        EXPECT_TRUE(r.zeros) << int(code);
    }
    // Without a validation mode the poll is not answered.
    st->app.SetParam("TICKET_VALIDATION_TYPE", "NONE", PARAM_CACHE);
    EXPECT_TRUE(host->LongPoll(1, 0x4D, {0x00}, 300).Empty());
    host->Sync();
}

TEST_F(StationValidationTest, TheHostReadsEachTicketOnceInOrderAndByIndexWithoutMarking)
{
    EXPECT_EQ(-1, Validation()->CreateTicketRecord(ATicket(1250, 1))) << "no number before the host sets the ID";
    SetValidationID();
    ASSERT_EQ(0, Validation()->CreateTicketRecord(ATicket(1250, 1)));
    ASSERT_EQ(1, Validation()->CreateTicketRecord(ATicket(300, 2, 0x01)));
    TSASValidationRecord first, second;
    ASSERT_TRUE(Validation()->Record(0, &first));
    ASSERT_TRUE(Validation()->Record(1, &second));
    EXPECT_NE(first.ValidationNumber(), second.ValidationNumber());
    EXPECT_EQ(102, Ticketing()->GetSeqNum());

    // A read with a broken CRC is refused and marks nothing.
    EXPECT_EQ(Bytes{0x81}, host->Raw({0x01, 0x4D, 0x00, 0x12, 0x34}).bytes);
    host->Sync();
    // 0xFF shows the first unread record but does not mark it.
    Reply4D peek = Parse4D(host->LongPoll(1, 0x4D, {0xFF}));
    host->Sync();
    EXPECT_EQ(1, peek.index);

    Reply4D r = ReadNext();
    EXPECT_EQ(0x00, r.type);
    EXPECT_EQ(1, r.index);
    EXPECT_EQ("12142026", r.date);
    EXPECT_EQ("061502", r.time);
    EXPECT_EQ(first.ValidationNumber(), r.number);
    EXPECT_EQ("00", r.systemID);
    EXPECT_EQ("0000001250", r.amount);
    EXPECT_EQ(1, r.ticketNumber);
    EXPECT_EQ("00000015", r.expiration);
    EXPECT_EQ(0, r.pool);
    WaitStored(0, true);

    r = ReadNext();
    EXPECT_EQ(0x01, r.type);
    EXPECT_EQ(2, r.index);
    EXPECT_EQ(second.ValidationNumber(), r.number);
    EXPECT_EQ(7, r.pool);
    WaitStored(1, true);
    EXPECT_TRUE(ReadNext().zeros) << "nothing unread";

    // By index: the record even when read long ago; the index 32 is none.
    Reply4D byIndex = Parse4D(host->LongPoll(1, 0x4D, {0x01}));
    host->Sync();
    EXPECT_EQ(first.ValidationNumber(), byIndex.number);
    EXPECT_TRUE(Parse4D(host->LongPoll(1, 0x4D, {32})).zeros);
    host->Sync();

    // A read that the host never acknowledges (it asks again) marks nothing.
    ASSERT_EQ(2, Validation()->CreateTicketRecord(ATicket(500, 3)));
    Reply4D unacked = Parse4D(host->LongPoll(1, 0x4D, {0x00}));
    Reply4D repeated = Parse4D(host->LongPoll(1, 0x4D, {0x00}));
    host->Sync();
    EXPECT_EQ(3, unacked.index);
    EXPECT_EQ(3, repeated.index);
}

TEST_F(StationValidationTest, ThirtyOneUnreadRecordsFillTheBufferAndAReadFreesOneSlotInTheRing)
{
    SetValidationID();
    std::set<std::string> numbers;
    for (int i = 0; i < TSASValidationBuffer::RECORDS; ++i) {
        ASSERT_EQ(i, Validation()->CreateTicketRecord(ATicket(100 + static_cast<uint64_t>(i), static_cast<uint16_t>(i + 1))));
        TSASValidationRecord rec;
        Validation()->Record(i, &rec);
        numbers.insert(rec.ValidationNumber());
    }
    EXPECT_EQ(31u, numbers.size());
    EXPECT_TRUE(Validation()->IsValidationBufferFull());
    const int sequence = Ticketing()->GetSeqNum();
    EXPECT_EQ(-1, Validation()->CreateTicketRecord(ATicket(999, 40)));
    EXPECT_EQ(sequence, Ticketing()->GetSeqNum()) << "a full buffer uses up no number";

    // The host reads the oldest; the next ticket takes that slot, with its
    // index number, and the host reads the rest in order.
    EXPECT_EQ(1, ReadNext().index);
    WaitStored(0, true);
    EXPECT_EQ(0, Validation()->CreateTicketRecord(ATicket(777, 41)));
    Reply4D wrapped = Parse4D(host->LongPoll(1, 0x4D, {0x01}));
    host->Sync();
    EXPECT_EQ(1, wrapped.index);
    EXPECT_EQ("0000000777", wrapped.amount);
    EXPECT_EQ(0u, numbers.count(wrapped.number));
    EXPECT_EQ(31, Validation()->Buffer().UnreadRecords());
}

TEST_F(StationValidationTest, RecordsAndTheirPrintedMarkOutliveARestart)
{
    SetValidationID();
    ASSERT_EQ(0, Validation()->CreateTicketRecord(ATicket(1250, 1)));
    ASSERT_EQ(1, Validation()->CreateTicketRecord(ATicket(2500, 2), [](int position) {
        return TSASValidationBuffer::StoreWith{{"TICKET_REC_TO_PRINT", std::to_string(position)}};
    }));
    EXPECT_EQ("1", st->Param("TICKET_REC_TO_PRINT")) << "stored with the record";
    EXPECT_TRUE(Validation()->MarkPrinted(0));
    EXPECT_FALSE(Validation()->MarkPrinted(5)) << "a free slot";
    EXPECT_EQ(1, ReadNext().index);
    WaitStored(0, true);
    TSASValidationRecord before;
    Validation()->Record(1, &before);

    Restart();
    EXPECT_EQ(1, Validation()->Buffer().UnreadRecords());
    EXPECT_TRUE(Validation()->IsPrinted(0));
    EXPECT_FALSE(Validation()->IsPrinted(1));
    Reply4D r = ReadNext();
    EXPECT_EQ(2, r.index);
    EXPECT_EQ(before.ValidationNumber(), r.number);
    EXPECT_EQ("0000002500", r.amount);
    // The next number follows on; none is given again.
    ASSERT_EQ(1, Validation()->CreateTicketRecord(ATicket(10, 3)) >= 0 ? 1 : 0);
    EXPECT_EQ(103, Ticketing()->GetSeqNum());
}

TEST_F(StationValidationTest, ADamagedMirrorValueFreesOnlyItsOwnSlot)
{
    SetValidationID();
    ASSERT_EQ(0, Validation()->CreateTicketRecord(ATicket(1250, 1)));
    ASSERT_EQ(1, Validation()->CreateTicketRecord(ATicket(2500, 2)));
    st->sas->ParamSaveTogether({{TSASValidationBuffer::MirrorName(0), "zz"}});
    Restart();
    EXPECT_EQ(1, Validation()->Buffer().UnreadRecords());
    EXPECT_EQ(2, ReadNext().index);
}

// Time stands still but for the test's own moves.
class StationValidationTimeTest : public StationValidationTest {
protected:
    void TearDown() override { st.reset(); }

    CapturedLog log;
    tavik_sdl2::ManualTicks clock{100000};
};

TEST_F(StationValidationTimeTest, TheWorkerAsksForTheIdAndAnnouncesUnreadTicketsEveryFifteenSeconds)
{
    // Secure-enhanced without the validation ID: 0x3F every 15 s.
    clock.Advance(15001);
    EXPECT_TRUE(SeeException(0x3F));
    SetValidationID();
    clock.Advance(15001);
    EXPECT_FALSE(SeeException(0x3F, 6));

    // A printed ticket is announced, and again while the host leaves it
    // unread, but not while another ticket prints.
    ASSERT_EQ(0, Validation()->CreateTicketRecord(ATicket(1250, 1)));
    ASSERT_TRUE(Validation()->MarkPrinted(0));
    EXPECT_TRUE(SeeException(0x3D));
    clock.Advance(15001);
    EXPECT_TRUE(SeeException(0x3D));
    st->sas->ParamSaveTogether({{"TICKET_REC_TO_PRINT", "1"}});
    clock.Advance(15001);
    // The worker's pass at this time, which starts the next 15 s: a pass
    // that came only after the print ended would rightly announce.
    ASSERT_TRUE(st->PumpUntil([&] { return !Validation()->Buffer().m_tOldestUnreadValidation.IsTimeout(); }));
    EXPECT_FALSE(SeeException(0x3D, 6));
    st->sas->ParamSaveTogether({{"TICKET_REC_TO_PRINT", ""}});
    EXPECT_EQ(1, ReadNext().index);
    // Read once the station has the host's acknowledgement; until then it
    // rightly announces the record again.
    ASSERT_TRUE(st->PumpUntil([&] { return Validation()->Buffer().UnreadRecords() == 0; }));
    clock.Advance(15001);
    EXPECT_FALSE(SeeException(0x3D, 6)) << "read by the host";
}

TEST_F(StationValidationTimeTest, AFullBufferRequestsTheTiltOnceLoggedUntilTheHostReads)
{
    SetValidationID();
    for (int i = 0; i < TSASValidationBuffer::RECORDS; ++i)
        ASSERT_GE(Validation()->CreateTicketRecord(ATicket(100, static_cast<uint16_t>(i + 1))), 0);
    EXPECT_TRUE(st->PumpUntil([&] { return log.Count("Ticket buffer full") > 0; }));
    std::this_thread::sleep_for(std::chrono::milliseconds(600));
    EXPECT_EQ(1, log.Count("Ticket buffer full")) << "logged once, not every turn";
    EXPECT_EQ(1, ReadNext().index);
    EXPECT_TRUE(st->PumpUntil([&] { return !Validation()->IsValidationBufferFull(); }));
}

// ---------------------------------------------------------------------------
// Killed while issuing records

const char* const kChildDatabase = "VALIDATION_KILL_DB";
const char* const kChildPort = "VALIDATION_KILL_PORT";

// Run as a child by the test below: issues records, each stored with the
// ticket number of its print step, until killed.
TEST(ValidationKilledChild, IssuesRecordsUntilKilled)
{
    const char* path = std::getenv(kChildDatabase);
    const char* port = std::getenv(kChildPort);
    if (path == nullptr || port == nullptr)
        GTEST_SKIP() << "only as the child of StationValidationKill";
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    AftStation st(path, kEnhanced);
    ASSERT_EQ(0, st.Open(port));
    TSASTicketing* ticketing = st.sas->getSASChannel()->SASTicketing.get();
    ticketing->SetMachineValidationIDAndSeqNum(0x123456, 500);
    TSASTicketValidation* validation = ticketing->Validation();
    for (int i = 1;; ++i) {
        const int position = validation->CreateTicketRecord(ATicket(100 * static_cast<uint64_t>(i), static_cast<uint16_t>(i)), [i](int) {
            return TSASValidationBuffer::StoreWith{{"TICKET_NUMBER", std::to_string(i)}};
        });
        if (position < 0)
            break;
        std::printf("ISSUED %d\n", i);
    }
    std::printf("FULL\n");
    st.PumpUntil([] { return false; }, 20000);
}

TEST(StationValidationKill, NoRecordIsLostOrGivenTwiceAcrossAKill)
{
    for (const char* marker : {"ISSUED 5\n"}) {
        TempDatabase tdb;
        SasHost host;
        // The child's line goes in the environment it inherits.
        setenv(kChildPort, host.Path().c_str(), 1);
        bool killed = false;
        const std::string seen =
            RunChildUntilOutput("ValidationKilledChild.*", {kChildDatabase, tdb.Path()}, marker, &killed);
        unsetenv(kChildPort);
        ASSERT_NE(std::string::npos, seen.find(marker)) << seen;
        ASSERT_TRUE(killed);

        SasHost again;
        AftStation st(tdb.Path(), kEnhanced);
        ASSERT_EQ(0, st.Open(again.Path()));
        TSASTicketing* ticketing = st.sas->getSASChannel()->SASTicketing.get();
        TSASTicketValidation* validation = ticketing->Validation();
        const int issued = std::atoi(st.Param("TICKET_NUMBER").c_str());
        ASSERT_GE(issued, std::atoi(marker + 7)) << marker;
        // Every record is there with its ticket number, none twice, each
        // with a number of its own.
        EXPECT_EQ(issued, validation->Buffer().UnreadRecords()) << marker;
        std::set<std::string> numbers;
        std::set<int> tickets;
        for (int p = 0; p < issued && p < TSASValidationBuffer::RECORDS; ++p) {
            TSASValidationRecord rec;
            ASSERT_TRUE(validation->Record(p, &rec));
            numbers.insert(rec.ValidationNumber());
            tickets.insert(rec.TicketNumber());
            EXPECT_EQ(100u * rec.TicketNumber(), rec.AmountCents());
        }
        EXPECT_EQ(static_cast<size_t>(issued), numbers.size());
        EXPECT_EQ(static_cast<size_t>(issued), tickets.size());
        if (issued < TSASValidationBuffer::RECORDS) {
            const int next = validation->CreateTicketRecord(ATicket(5, 99));
            ASSERT_GE(next, 0);
            TSASValidationRecord rec;
            validation->Record(next, &rec);
            EXPECT_EQ(0u, numbers.count(rec.ValidationNumber())) << "a number given twice after the kill";
        }
    }
}

// ---------------------------------------------------------------------------
// Expirations

TEST_F(StationValidationTest, ExpirationsFromTheHostAndTheStatusItReads)
{
    // 0x7B: cashable 5 days, restricted 10; the reply reports them.
    SasHost::Reply set = host->LongPoll(1, 0x7B, {0x08, 0x00, 0x00, 0x00, 0x00, 0x00, 0x05, 0x00, 0x10});
    host->Sync();
    Bytes b = Body(set);
    ASSERT_EQ(11u, b.size()) << SasHost::Hex(set.bytes);
    EXPECT_EQ(0x0A, b[0]);
    EXPECT_EQ(1, b[1]) << "asset number";
    EXPECT_EQ(0x20, b[5]) << "ticket in; no printer";
    EXPECT_EQ(0x00, b[6]) << "validation ID not yet set";
    EXPECT_EQ("0005", Digits(b, 7, 2));
    EXPECT_EQ("0010", Digits(b, 9, 2));
    EXPECT_EQ("5", st->Param("EXPIRATION_7B"));
    EXPECT_EQ("10", st->Param("RESTRICTED_EXPIRATION_7B"));
    EXPECT_EQ("5", Validation()->GetStrExpiration(0));

    // A restricted ticket takes the expiration of the last redeemed one.
    st->sas->ParamSaveTogether({{"PREV_RESTRICTED_EXPIRATION", "12312026"}});
    EXPECT_EQ("12312026", Validation()->GetStrExpiration(1));
    EXPECT_EQ("5", Validation()->GetStrExpiration(0x10));

    // 0x7D with 20 days clears both 0x7B values.
    host->LongPoll(1, 0x7D, {0x06, 0x01, 0x00, 20, 0, 0, 0});
    host->Sync();
    EXPECT_EQ("20", st->Param("TICKET_EXPIRATION"));
    EXPECT_EQ(20, Validation()->GetIntExpiration(0));
    EXPECT_EQ(20, Validation()->GetIntExpiration(1));
    EXPECT_EQ(30, Validation()->GetIntExpiration(2));

    // Broadcast 0030 / 0000: the cashable one set, the restricted one kept,
    // nothing sent. A field that is not BCD, or past the poll's end, changes
    // nothing.
    EXPECT_TRUE(host->LongPoll(0, 0x7B, {0x08, 0, 0, 0, 0, 0x00, 0x30, 0x00, 0x00}, 300).Empty());
    host->Sync();
    EXPECT_TRUE(st->PumpUntil([&] { return st->Param("EXPIRATION_7B") == "30"; }));
    EXPECT_EQ("", st->Param("RESTRICTED_EXPIRATION_7B"));
    host->LongPoll(1, 0x7B, {0x08, 0, 0, 0, 0, 0x0A, 0x0A, 0x00, 0x00});
    host->Sync();
    host->LongPoll(1, 0x7B, {0x40, 0, 0, 0, 0, 0x07});
    host->Sync();
    EXPECT_EQ("30", st->Param("EXPIRATION_7B"));

    // With the validation ID set and a printer the status says so.
    SetValidationID();
    st->sas->SetTicketCanPrint(true);
    b = Body(host->LongPoll(1, 0x7B, {0x04, 0, 0, 0, 0}));
    host->Sync();
    ASSERT_EQ(11u, b.size());
    EXPECT_EQ(0x01 | 0x02 | 0x04 | 0x08 | 0x20, b[5]);
    EXPECT_EQ(0x80, b[6]);
}

// ---------------------------------------------------------------------------
// System validation

// The station waits ten seconds of its clock for the host's number: that
// clock stands still but for the test's own moves, so a slow machine never
// runs a request out while the host is still at it.
class StationSystemValidationTest : public StationValidationTest {
protected:
    std::vector<std::pair<std::string, std::string>> Settings() override { return kSystem; }

    void TearDown() override
    {
        // A request a failed step left waiting ends with its time.
        if (worker.joinable()) {
            WaitFor([&] {
                clock.Advance(1000);
                return result >= 0;
            });
            worker.join();
        }
        st.reset();
    }

    // The worker's request for a cash-out, run beside the host.
    void Request(uint64_t cashable, uint64_t promotional)
    {
        worker = std::thread([=] {
            result = Validation()->GetSystemValidationNumber(cashable, promotional, &cashableNumber, &promoNumber);
        });
    }

    int Finish()
    {
        EXPECT_TRUE(st->PumpUntil([&] { return result >= 0; }));
        worker.join();
        return result;
    }

    // The host reads the pending cash-out: type and amount (cents).
    std::pair<int, std::string> Read57()
    {
        SasHost::Reply r = host->LongPoll(1, 0x57);
        host->Sync();
        const Bytes b = Body(r);
        return b.size() == 6 ? std::make_pair(int(b[0]), Digits(b, 1, 5)) : std::make_pair(-1, std::string());
    }

    int Send58(uint8_t systemID, const std::string& number)
    {
        Bytes body{systemID};
        for (size_t i = 0; i + 1 < number.size(); i += 2)
            body.push_back(static_cast<uint8_t>((number[i] - '0') << 4 | (number[i + 1] - '0')));
        SasHost::Reply r = host->LongPoll(1, 0x58, body);
        host->Sync();
        const Bytes b = Body(r);
        return b.size() == 1 ? b[0] : -1;
    }

    tavik_sdl2::ManualTicks clock{100000};
    std::thread worker;
    std::atomic<int> result{-1};
    std::string cashableNumber, promoNumber;
};

TEST_F(StationSystemValidationTest, TheHostsNumbersServeOneTicketEach)
{
    // Credits of one euro each.
    Request(12, 3);
    ASSERT_TRUE(SeeException(0x57));
    EXPECT_EQ(std::make_pair(0, std::string("0000001200")), Read57());
    // A number with a broken CRC is refused and changes nothing.
    EXPECT_EQ(Bytes{0x81}, host->Raw({0x01, 0x58, 0x01, 0x99, 0x99, 0x99, 0x99, 0x99, 0x99, 0x99, 0x99, 0x12, 0x34}).bytes);
    host->Sync();
    EXPECT_EQ(-1, result.load());
    EXPECT_EQ(0x00, Send58(0x01, "1234567890123456"));
    ASSERT_TRUE(SeeException(0x57));
    EXPECT_EQ(std::make_pair(1, std::string("0000000300")), Read57());
    EXPECT_EQ(0x00, Send58(0x01, "6543210987654321"));
    ASSERT_EQ(1, Finish());
    EXPECT_EQ("011234567890123456", cashableNumber);
    EXPECT_EQ("016543210987654321", promoNumber);
    EXPECT_EQ("1234567890123456", st->Param("VALIDATION_NUMBER_FOR_CASHABLE"));
    EXPECT_EQ(0x80, Send58(0x01, "1111111111111111")) << "nothing pending any more";

    // Each kind's ticket takes its number, which is then used up.
    ASSERT_EQ(0, Validation()->CreateTicketRecord(ATicket(1200, 1)));
    ASSERT_EQ(1, Validation()->CreateTicketRecord(ATicket(300, 2, 0x01)));
    TSASValidationRecord cash, promo;
    Validation()->Record(0, &cash);
    Validation()->Record(1, &promo);
    EXPECT_EQ("011234567890123456", cash.Validation());
    EXPECT_EQ("016543210987654321", promo.Validation());
    EXPECT_EQ("", st->Param("VALIDATION_NUMBER_FOR_CASHABLE"));
    EXPECT_EQ(-1, Validation()->CreateTicketRecord(ATicket(1250, 3))) << "a number serves one ticket";
    Reply4D r = ReadNext();
    EXPECT_EQ("01", r.systemID);
    EXPECT_EQ("1234567890123456", r.number);

    // The host gives a number that is already on a ticket: no number, so
    // no cash-out by ticket; nor does a caller's copy make a second record.
    Request(12, 0);
    ASSERT_TRUE(SeeException(0x57));
    Read57();
    EXPECT_EQ(0x00, Send58(0x01, "1234567890123456"));
    EXPECT_EQ(0, Finish());
    TSASTicketValidation::Ticket copy = ATicket(1200, 4);
    copy.validation = cash.Validation();
    EXPECT_EQ(-1, Validation()->CreateTicketRecord(copy));
    copy.validation = "019999999999999999";
    EXPECT_EQ(2, Validation()->CreateTicketRecord(copy)) << "a number of its own";
}

TEST_F(StationSystemValidationTest, DenialsAndUnusableNumbersGiveNoNumber)
{
    // The host denies with system ID 0.
    Request(5, 0);
    ASSERT_TRUE(SeeException(0x57));
    Read57();
    EXPECT_EQ(0x00, Send58(0x00, "0000000000000000"));
    EXPECT_EQ(0, Finish());
    EXPECT_EQ("", st->Param("VALIDATION_NUMBER_FOR_CASHABLE"));

    // A number before the host read the cash-out.
    Request(5, 0);
    ASSERT_TRUE(SeeException(0x57));
    EXPECT_EQ(0x00, Send58(0x01, "1234567890123456"));
    EXPECT_EQ(0, Finish());

    // A number that is not decimal.
    Request(5, 0);
    ASSERT_TRUE(SeeException(0x57));
    Read57();
    Bytes body{0x01, 0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC, 0xDE, 0xF0};
    host->LongPoll(1, 0x58, body);
    host->Sync();
    EXPECT_EQ(0, Finish());
    EXPECT_EQ("", st->Param("VALIDATION_NUMBER_FOR_CASHABLE"));

    // A 0x57 with nothing pending does not make a later 0x58 accepted.
    Read57();
    EXPECT_EQ(0x80, Send58(0x01, "1234567890123456"));
    EXPECT_EQ(-1, Validation()->CreateTicketRecord(ATicket(500, 1)));
}

TEST_F(StationSystemValidationTest, ANumberWaitingForItsTicketIsNotGivenToTheNextCashout)
{
    Request(12, 0);
    ASSERT_TRUE(SeeException(0x57));
    Read57();
    Send58(0x01, "1234567890123456");
    ASSERT_EQ(1, Finish());
    // Its ticket waits in the print queue: a second cash-out gets no number.
    st->sas->ParamSaveTogether({{"TICKETS_TO_PRINT", "1200~CASHOUT TICKET"}});
    Request(7, 0);
    EXPECT_EQ(0, Finish());
    EXPECT_EQ("1234567890123456", st->Param("VALIDATION_NUMBER_FOR_CASHABLE"));
    // Left over with nothing queued (its cash-out never paid): dropped.
    st->sas->ParamSaveTogether({{"TICKETS_TO_PRINT", ""}});
    Request(7, 0);
    ASSERT_TRUE(SeeException(0x57));
    EXPECT_EQ(std::make_pair(0, std::string("0000000700")), Read57());
    Send58(0x02, "2222222222222222");
    EXPECT_EQ(1, Finish());
    EXPECT_EQ("022222222222222222", cashableNumber);
}

using StationSystemValidationTimeTest = StationSystemValidationTest;

TEST_F(StationSystemValidationTimeTest, WithoutTheHostsNumberInTenSecondsNoTicketIsPaidAndALateNumberIsRefused)
{
    Request(5, 0);
    ASSERT_TRUE(SeeException(0x57));
    // Unread, the request is announced again.
    ASSERT_TRUE(SeeException(0x57));
    clock.Advance(9000);
    ASSERT_TRUE(SeeException(0x57));
    EXPECT_EQ(-1, result.load());
    clock.Advance(1500);
    EXPECT_EQ(0, Finish());
    EXPECT_EQ("", st->Param("VALIDATION_NUMBER_FOR_CASHABLE"));
    // The host's number after the time-out: refused, not taken as accepted.
    Read57();
    EXPECT_EQ(0x80, Send58(0x01, "1234567890123456"));
    EXPECT_EQ(-1, Validation()->CreateTicketRecord(ATicket(500, 1)));
}

// The enhanced-validation lock holds in secure-enhanced validation until
// the host has set the validation ID and sequence number; no other mode.
TEST(SasEnhancedValidationCheck, HoldsOnlyUntilTheHostConfiguredEnhancedValidation)
{
    SasStation station;
    const struct {
        const char* type;
        const char* set;
        bool ok;
    } cases[] = {{"ENHANCED", "0", false}, {"ENHANCED", "1", true}, {"SYSTEM", "0", true}, {"NONE", "0", true}};
    for (const auto& c : cases) {
        station.app.SetParam("TICKET_VALIDATION_TYPE", c.type, PARAM_CACHE);
        station.app.SetParam("VALIDATION_CONF_SET", c.set, PARAM_CACHE);
        EXPECT_EQ(c.ok, station.sas->CheckEnhancedValidationOK()) << c.type << " " << c.set;
    }
}

} // namespace
