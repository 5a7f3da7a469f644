// The AFT transfer record, its stored text, the history ring and the
// partial-transfer arithmetic, on the station's SAS module (parameters in
// memory).
#include <gtest/gtest.h>

#include "support/SasStation.h"
#include "terminal/drv/system/SAS/TSASAftTransaction.h"

namespace {

// Checks that a transfer record survives the trip through its text form, that amounts are cut to
// fit a credit limit, and that finished transfers land in a numbered ring of stored records. The
// fixture loads a SAS module before each of its tests, which then set up and inspect state through
// named parameters. In the history test the order of steps counts, because each builds on the
// slots and the current position left by the one before.
class AftRecordTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(0, station.sas->Load(&data)); }

    void Set(const std::string& name, const std::string& value) { station.sas->ParamSet(name, value, true, true); }
    std::string Get(const std::string& name)
    {
        std::string value;
        station.sas->ParamGet(name, &value);
        return value;
    }

    SasStation station;
    TSASModuleIF::TSASModuleInitData data;
};

TEST_F(AftRecordTest, StoredTextKeepsEveryFieldAndAnIdHoldingTheSeparator)
{
    TSASAftTransaction record;
    record.cTransferCode = 0x01;
    record.cTransferStatus = 0x00;
    record.cTransferType = 0x80;
    record.sCashableAmount = "6000000000";
    record.sRestrictedAmount = "0";
    record.cTransferFlags = 0x43;
    record.uAssetNumber = 1234;
    record.sTransactionID = "A|B|C";
    // The length counts the separators inside the ID as well: A|B|C is five characters.
    record.cTransactionIDLength = 5;
    record.shPoolID = 77;
    record.sCashableMeter = "12";
    record.sRestrictedMeter = "";  // two separators next to each other
    record.sNonrestrictedMeter = "9";

    TSASAftTransaction back;
    ASSERT_EQ(1, back.FromStr(record.ToStr()));
    // Comparing the whole texts also covers the fields that get no check of their own below.
    EXPECT_EQ(record.ToStr(), back.ToStr());
    EXPECT_EQ("A|B|C", back.sTransactionID);
    EXPECT_EQ(5, back.cTransactionIDLength);
    EXPECT_EQ("6000000000", back.sCashableAmount);
    EXPECT_EQ(6000000000ull, back.GetAmountsSum());
    EXPECT_EQ("", back.sRestrictedMeter);
    EXPECT_EQ(1234u, back.uAssetNumber);
    EXPECT_EQ(77u, back.shPoolID);

    // A status field of three characters, or a text cut short, is refused.
    std::string text = record.ToStr();
    std::string bad = text;
    bad.replace(bad.find('|', 3) + 1, 2, "000");
    EXPECT_EQ(0, TSASAftTransaction().FromStr(bad));
    EXPECT_EQ(0, TSASAftTransaction().FromStr(text.substr(0, text.size() / 2)));
    EXPECT_EQ(0, TSASAftTransaction().FromStr(""));
}

// In the second row 3 credits of 100 leave 1000 - 300 = 700 of room. The amounts round down to
// 500, 300 and 200, which is 300 too much, and the first amount gives up all of it. In the third
// row the excess is 200: the first amount covers 100 and the last one the rest, going from 500 to
// 400.
TEST(AftPartialAmounts, RoundsToCreditsThenCutsCashableFirstRestrictedLast)
{
    struct Case {
        uint64_t limit, credits, base, c, r, n;
        uint64_t pc, pr, pn;
        bool changed;
    } cases[] = {
        {0, 3, 100, 550, 300, 250, 500, 300, 200, true},    // no ceiling: only rounded
        {1000, 3, 100, 550, 300, 250, 200, 300, 200, true}, // room 700: cashable cut by 300
        {1000, 3, 100, 100, 300, 500, 0, 300, 400, true},   // cashable gone, then non-restricted
        {0, 0, 100, 500, 0, 0, 500, 0, 0, false},
        {7000000000ull, 0, 1, 6000000000ull, 0, 2000000000ull, 5000000000ull, 0, 2000000000ull, true},
    };
    for (const Case& k : cases) {
        uint64_t pc = 0, pr = 0, pn = 0;
        // The results must be filled in even when the call returns false: the fourth row expects
        // 500 with nothing changed.
        EXPECT_EQ(k.changed, CalcPartialAmounts(k.limit, k.credits, k.base, k.c, k.r, k.n, pc, pr, pn)) << k.c;
        EXPECT_EQ(k.pc, pc) << k.c;
        EXPECT_EQ(k.pr, pr) << k.c;
        EXPECT_EQ(k.pn, pn) << k.c;
    }
}

TEST_F(AftRecordTest, HistoryIsARingOfSeventyReadByAbsoluteAndRelativeIndex)
{
    TSASModuleIF* module = station.sas;
    TSASAftHistoryBuf history(module);
    TSASAftTransaction none;
    EXPECT_EQ(0, history.GetTransaction(0x00, none)) << "empty history, nothing in progress";

    // The last slot of the ring, so the commit below has to wrap to slot 1 instead of going on to
    // 71.
    Set("AFT_CURRENT", "70");
    TSASAftTransaction record;
    record.sTransactionID = "R1";
    record.cTransactionIDLength = 2;
    std::string result;
    Set("AFT_CURRENT_TRANSACTION", record.ToStr());
    Set("AFT_TRANSFER_STATUS", "1");
    history.CommitToBuffer(record, result, true, false);
    EXPECT_EQ("1", Get("AFT_CURRENT"));
    EXPECT_EQ("", Get("AFT_CURRENT_TRANSACTION"));
    EXPECT_EQ("2", Get("AFT_TRANSFER_STATUS"));
    EXPECT_EQ(1, record.cTransactionBufferPosition);
    ASSERT_FALSE(Get("AFT_HISTORY_1").empty());

    for (int position : {2, 3, 70}) {
        TSASAftTransaction entry;
        entry.sTransactionID = "P" + std::to_string(position);
        entry.cTransactionIDLength = static_cast<uint8_t>(entry.sTransactionID.size());
        entry.cTransactionBufferPosition = static_cast<uint8_t>(position);
        Set("AFT_HISTORY_" + std::to_string(position), entry.ToStr());
    }
    // High indexes count back from the newest entry, here slot 3: 0xFF is slot 3 itself, 0xFD is
    // two back, slot 1, and 0xFC goes one further, round the start to slot 70. 0x02 names its slot
    // directly.
    Set("AFT_CURRENT", "3");
    struct Index {
        int index;
        std::string id;
    } indexes[] = {{0xFF, "P3"}, {0xFD, "R1"}, {0xFC, "P70"}, {0x02, "P2"}, {0x00, "P3"}};
    for (const Index& i : indexes) {
        TSASAftTransaction found;
        ASSERT_EQ(1, history.GetTransaction(i.index, found)) << std::hex << i.index;
        EXPECT_EQ(i.id, found.sTransactionID) << std::hex << i.index;
    }
    // As a position 128 is past slot 70, and counted back from the newest it would be 127 entries,
    // more than the ring holds.
    EXPECT_EQ(0, history.GetTransaction(0x80, none));

    // A transfer in progress is what index 0 reports, not the newest entry.
    TSASAftTransaction pending;
    pending.sTransactionID = "NOW";
    pending.cTransactionIDLength = 3;
    pending.cTransferStatus = 0x40;
    Set("AFT_CURRENT_TRANSACTION", pending.ToStr());
    TSASAftTransaction found;
    ASSERT_EQ(1, history.GetTransaction(0x00, found));
    EXPECT_EQ("NOW", found.sTransactionID);
    EXPECT_EQ(0x40, found.cTransferStatus);
}

TEST_F(AftRecordTest, ARequestWithoutHostCashoutControlTakesTheRememberedFlags)
{
    // Of the remembered 0xC7 the request takes over 0x43, so bits 0x80 and 0x04 are not handed on.
    Set("AFT_TRANSFER_FLAGS", std::to_string(0xC7));
    TSASAftTransaction request;
    request.cTransferFlags = 0x00;
    request.UpdateTransferFlag(station.sas);
    EXPECT_EQ(0x43, request.cTransferFlags);
    request.cTransferFlags = 0x81;
    request.UpdateTransferFlag(station.sas);
    EXPECT_EQ(0x81, request.cTransferFlags);
}

} // namespace
