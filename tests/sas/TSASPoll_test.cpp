// The SAS packet: CRC, BCD, framing and classification, checked against the
// protocol's own examples and the long-poll lengths of the table.
#include <gtest/gtest.h>

#include <string>

#include "terminal/meters/TCounterNames.h"
#include "terminal/drv/system/SAS/TSASPoll.h"

namespace {

// Two hex digits a byte with no separators, so a packet of 0x00 0x05 gives "0005" and an empty one
// gives "". The digits are lower case, as the expected texts must be.
std::string Hex(const TSASPoll& p)
{
    std::string text;
    char piece[4];
    for (int i = 0; i < p.GetLength(); ++i) {
        std::snprintf(piece, sizeof piece, "%02x", p.GetByte(i));
        text += piece;
    }
    return text;
}

TEST(SASPoll, CrcIsKermitAppendedLowByteFirst)
{
    // The nine digits are the customary check input for a CRC; with a start value of 0 the Kermit
    // variant gives 0x2189, which would go on the line as 89 21.
    const uint8_t check[] = {'1', '2', '3', '4', '5', '6', '7', '8', '9'};
    EXPECT_EQ(0x2189, TSASPoll::CcittCrc(check, 9, 0));

    TSASPoll reply{0x01, 0x94, 0x00};
    reply.AppendCrc();
    ASSERT_EQ(5, reply.GetLength());
    // Only the first three bytes are summed, since the last two are the CRC itself.
    const uint16_t crc = TSASPoll::CcittCrc(reply.Data(), 3, 0);
    EXPECT_EQ(crc & 0xFF, reply.GetByte(3));
    EXPECT_EQ(crc >> 8, reply.GetByte(4));
    EXPECT_TRUE(reply.IsCrcOK());

    // One flipped bit must be noticed wherever it falls, in the two CRC bytes too. Each round
    // alters a fresh copy, so the errors never add up.
    for (int i = 0; i < reply.GetLength(); ++i) {
        TSASPoll altered = reply;
        altered.SetByte(i, static_cast<uint8_t>(reply.GetByte(i) ^ 0x10));
        EXPECT_FALSE(altered.IsCrcOK()) << "byte " << i;
    }
    // A single byte has no room for a two-byte CRC and must fail the check.
    EXPECT_FALSE((TSASPoll{0x81}).IsCrcOK());
}

TEST(SASPoll, BcdIsRightAlignedAndCut)
{
    // Each byte holds two digits and the high ones are cut without an error: 1234567 in 3 bytes
    // keeps 234567. The last value needs more than 32 bits.
    struct Case {
        uint64_t value;
        int length;
        const char* hex;
    } cases[] = {{1234567, 3, "234567"}, {5, 2, "0005"}, {123456, 2, "3456"}, {0, 4, "00000000"},
                 {9999999999ull, 5, "9999999999"}};
    for (const Case& c : cases) {
        TSASPoll p;
        p.AppendBCD(c.value, c.length);
        EXPECT_EQ(c.hex, Hex(p)) << c.value;
    }
    // Text follows the same alignment, but from the first character that is no digit on, zeros
    // come out: "12x4" gives 12 00, and the 4 is lost as well.
    struct Text {
        const char* text;
        int length;
        const char* hex;
    } texts[] = {{"123", 2, "0123"}, {"1234567", 2, "4567"}, {"12x4", 2, "1200"}};
    for (const Text& t : texts) {
        TSASPoll p;
        p.AppendBCD(std::string(t.text), t.length);
        EXPECT_EQ(t.hex, Hex(p)) << t.text;
    }
    TSASPoll p{0x12, 0x34, 0x56};
    EXPECT_EQ(123456u, p.GetBCDAsInt(0, 3));
    // Bytes 2 and 3 are asked for and only byte 2 exists: the result is 0, not the 56 that could
    // be read.
    EXPECT_EQ(0u, p.GetBCDAsInt(2, 2)) << "a range past the packet reads 0";
}

TEST(SASPoll, AppendersNeverPassTheBuffer)
{
    // The packet holds 256 bytes. With 255 used, a two-byte append is refused whole and leaves the
    // length alone, which is why one more single byte still fits.
    TSASPoll p;
    EXPECT_TRUE(p.AppendChar(0xAA, 255));
    EXPECT_FALSE(p.AppendShort(0x1234));
    EXPECT_FALSE(p.AppendBCD(uint64_t{12}, 2));
    EXPECT_TRUE(p.AppendChar(0xBB));
    EXPECT_FALSE(p.AppendChar(0xCC));
    EXPECT_EQ(256, p.GetLength());
}

TEST(SASPoll, ClassifiesByAddress)
{
    const uint8_t me = 1;
    // A general poll is 0x80 plus the address, so 0x81 is for station 1 and 0x82 for station 2; a
    // long poll starts with the bare address. 0x80 alone is the sync and counts as nobody's
    // general poll.
    const TSASPoll general{0x81}, other{0x82}, sync{0x80}, lp{0x01, 0x1A}, broadcast{0x00, 0x1A};
    EXPECT_TRUE(general.IsGeneralPoll(TSASPoll::FOR_ME, me));
    EXPECT_FALSE(other.IsGeneralPoll(TSASPoll::FOR_ME, me));
    EXPECT_TRUE(other.IsGeneralPoll(TSASPoll::FOR_OTHER_CLIENT, me));
    EXPECT_TRUE(sync.IsSync80());
    EXPECT_FALSE(sync.IsGeneralPoll(TSASPoll::FOR_ANY_CLIENT, me));
    EXPECT_TRUE(lp.IsLongPoll(TSASPoll::FOR_ME, me));
    EXPECT_TRUE(broadcast.IsLongPoll(TSASPoll::FOR_ADDRESS_0, me));
    // Address 0 matches both FOR_ADDRESS_0 and FOR_OTHER_CLIENT, so a caller that treats
    // broadcasts apart must ask for address 0 first.
    EXPECT_TRUE(broadcast.IsLongPoll(TSASPoll::FOR_OTHER_CLIENT, me));
    EXPECT_FALSE(broadcast.IsLongPoll(TSASPoll::FOR_ME, me));
    sas_PopulateLongPollsDesc();
    EXPECT_EQ(' ', general.GetType());
    EXPECT_EQ('S', (TSASPoll{0x01, 0x72, 0x00}).GetType());
    EXPECT_EQ('R', lp.GetType());
}

// Every long poll of the table, with its type and whole length (-1:
// variable, the length byte plus 5).
TEST(SASPoll, EveryLongPollIsCompleteAtItsLength)
{
    struct Row {
        uint8_t code;
        char type;
        int length;
    };
    const Row rows[] = {
        {0x01, 'S', 4},  {0x02, 'S', 4},  {0x03, 'S', 4},  {0x04, 'S', 4},  {0x05, 'S', 4},  {0x06, 'S', 4},
        {0x07, 'S', 4},  {0x08, 'S', 9},  {0x09, 'M', 7},  {0x0A, 'S', 4},  {0x0B, 'S', 4},  {0x0C, 'S', 8},
        {0x0D, 'S', 8},  {0x0E, 'S', 5},  {0x0F, 'R', 2},  {0x10, 'R', 2},  {0x11, 'R', 2},  {0x12, 'R', 2},
        {0x13, 'R', 2},  {0x14, 'R', 2},  {0x15, 'R', 2},  {0x16, 'R', 2},  {0x17, 'R', 2},  {0x18, 'R', 2},
        {0x19, 'R', 2},  {0x1A, 'R', 2},  {0x1B, 'R', 2},  {0x1C, 'R', 2},  {0x1E, 'R', 2},  {0x1F, 'R', 2},
        {0x20, 'R', 2},  {0x21, 'S', 6},  {0x27, 'R', 2},  {0x2A, 'R', 2},  {0x2B, 'R', 2},  {0x2C, 'R', 2},
        {0x2D, 'M', 6},  {0x2E, 'S', 6},  {0x2F, 'M', -1}, {0x31, 'R', 2},  {0x32, 'R', 2},  {0x33, 'R', 2},
        {0x34, 'R', 2},  {0x35, 'R', 2},  {0x36, 'R', 2},  {0x37, 'R', 2},  {0x38, 'R', 2},  {0x39, 'R', 2},
        {0x3A, 'R', 2},  {0x3B, 'R', 2},  {0x3C, 'R', 2},  {0x3D, 'R', 2},  {0x3E, 'R', 2},  {0x3F, 'R', 2},
        {0x40, 'R', 2},  {0x41, 'R', 2},  {0x42, 'R', 2},  {0x43, 'R', 2},  {0x44, 'R', 2},  {0x45, 'R', 2},
        {0x46, 'R', 2},  {0x47, 'R', 2},  {0x48, 'R', 2},  {0x49, 'R', 2},  {0x4A, 'R', 2},  {0x4C, 'S', 10},
        {0x4D, 'S', 5},  {0x50, 'S', 5},  {0x51, 'R', 2},  {0x52, 'M', 6},  {0x53, 'M', 6},  {0x54, 'R', 2},
        {0x55, 'R', 2},  {0x56, 'R', 2},  {0x57, 'R', 2},  {0x58, 'S', 13}, {0x6F, 'M', -1}, {0x70, 'R', 2},
        {0x71, 'S', -1}, {0x72, 'S', -1}, {0x73, 'S', -1}, {0x74, 'S', 8},  {0x75, 'S', -1}, {0x76, 'S', -1},
        {0x7B, 'S', -1}, {0x7C, 'S', -1}, {0x7D, 'S', -1}, {0x7E, 'R', 2},  {0x7F, 'S', 11}, {0x8F, 'R', 2},
        {0x94, 'S', 4},  {0xA0, 'M', 6},  {0xAA, 'S', 5},  {0xAF, 'M', -1}, {0xB1, 'R', 2},  {0xB2, 'R', 2},
        {0xB3, 'R', 2},  {0xB4, 'M', 8},  {0xB5, 'M', 6},
    };
    ASSERT_EQ(99u, sizeof rows / sizeof rows[0]);
    sas_PopulateLongPollsDesc();
    int known = 0;
    // With the count equal to the rows and every row's type checked below, a poll added to the
    // table without a row here fails the test.
    for (const LongPoolStruct& d : locLongPolls)
        known += d.cType != ' ';
    EXPECT_EQ(99, known);
    for (const Row& row : rows) {
        EXPECT_EQ(row.type, locLongPolls[row.code].cType) << std::hex << int(row.code);
        // A variable poll is tried with a length byte of 7: address, command and length byte, 7 of
        // data and 2 of CRC make 12.
        const int whole = row.length > 0 ? row.length : 7 + 5;
        TSASPoll p{0x01, row.code};
        if (row.length < 0)
            p.AppendChar(7);
        // No shorter packet may pass as complete, or the next poll would be cut in the wrong
        // place. The filling is zeros and no CRC is computed: length alone decides.
        while (p.GetLength() < whole) {
            EXPECT_FALSE(p.IsComplete()) << std::hex << int(row.code) << " at " << p.GetLength();
            p.AppendChar(0x00);
        }
        EXPECT_TRUE(p.IsComplete()) << std::hex << int(row.code);
    }
    EXPECT_TRUE((TSASPoll{0x81}).IsComplete());
    EXPECT_TRUE((TSASPoll{0x80}).IsComplete());
    TSASPoll unknown{0x01, 0x99, 0x00, 0x00, 0x00, 0x00};
    EXPECT_FALSE(unknown.IsComplete()) << "an unknown long poll is closed by the gap only";
    // The length byte 5 makes 10 bytes in all; nine are here, and the tenth completes it.
    TSASPoll selected{0x01, 0x2F, 0x05, 0x00, 0x00, 0x00, 0x01, 0x02, 0x00};
    EXPECT_FALSE(selected.IsComplete());
    selected.AppendChar(0x00);
    EXPECT_TRUE(selected.IsComplete());
}

TEST(SASPoll, TablesOfMetersAndBills)
{
    uint16_t meter = 0;
    int length = 0;
    EXPECT_FALSE(TSASPoll::GetMeterID(0x7F, meter, length));
    ASSERT_TRUE(TSASPoll::GetMeterID(0x0D, meter, length));
    EXPECT_EQ(METER_CASHABLE_TICKET_IN_CENTS, meter);
    EXPECT_EQ(5, length);
    EXPECT_EQ(116u, TSASPoll::MeterTable().size());

    // 0xEE is neither of the expected codes, so a lookup that succeeds without writing its result
    // is caught. A bill of 1 has code 0x00, so only the return value can tell that a bill has no
    // code.
    uint8_t code = 0xEE;
    EXPECT_TRUE(TSASPoll::GetBillDenominationCode(100, code));
    EXPECT_EQ(0x07, code);
    EXPECT_TRUE(TSASPoll::GetBillDenominationCode(1, code));
    EXPECT_EQ(0x00, code);
    // A bill of 3 has no code: it must not pass for a bill of 1.
    EXPECT_FALSE(TSASPoll::GetBillDenominationCode(3, code));
    EXPECT_FALSE(TSASPoll::GetBillMeterID(3, meter));
    // A failed lookup must leave 0, not the meter found further up.
    EXPECT_EQ(0, meter);
}

TEST(SASPoll, LogTextHidesSecretBodies)
{
    // The command has to stay readable in the log while the bytes of the body do not.
    TSASPoll redeem{0x01, 0x71, 0x10, 0x00, 0x12, 0x34, 0x56, 0x78};
    redeem.m_nParityPos = 0;
    const std::string text = redeem.GetAsLogStr();
    EXPECT_EQ(std::string::npos, text.find("34 56")) << text;
    EXPECT_NE(std::string::npos, text.find("71")) << text;
    TSASPoll credits{0x01, 0x1A};
    credits.m_nParityPos = 0;
    // A poll with nothing to hide is logged whole, in hex without leading zeros and with a space
    // after each byte: 0x01 shows as "1".
    EXPECT_EQ("|1 1a ", credits.GetAsLogStr());
}

} // namespace
