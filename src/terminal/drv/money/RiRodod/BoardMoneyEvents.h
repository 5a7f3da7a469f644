#pragma once
// What both of the maker's coin system boards (the coins and hoppers board
// and the RZ board) share of their money side: the texts of the ccTalk coin
// acceptor's and bill validator's event codes, and the money part of the
// board configuration packet.
#include <cstdint>
#include <string>
#include <vector>

namespace boardmoney {

// The owner's event a bill validator status code stands for.
enum TBillEvent { NONE, RETURNED, JAM_ACCEPTOR, JAM_STACKER, STACKER_CLOSE, STACKER_OPEN, STACKER_FULL };

struct TBillEventRow {
    const char* Text;
    uint32_t LogType;
    TBillEvent Event;
};

// The bill validator's status code (result A 0, code in result B); null for
// a code without a meaning.
const TBillEventRow* BillStatus(uint8_t code);
// The coin acceptor's error text of a code; empty for a code without one.
std::string CoinEventText(uint8_t code);

// The board's coin number of the coin value a sorter way takes (5 ... 200
// cents); 255 all other coins; 250 for a way that is off or unknown.
uint8_t SorterCoin(uint8_t cents);

// The first 25 bytes of the configuration packet: sorter ways, hoppers, key
// repeat, coin and bill channels, recycler channel and escrow. Both boards'
// configuration records carry these fields under the same names.
template <class Config>
void MoneyConfigBytes(const Config& c, std::vector<uint8_t>& data)
{
    static const uint8_t kChannelCoin[8] = {12, 11, 9, 6, 5, 2, 30, 31};
    if (data.size() < 25)
        data.resize(25, 0);
    for (int w = 0; w < 5; ++w)
        data[w] = SorterCoin(c.CoinWay[w]);
    data[5] = static_cast<uint8_t>(c.Hoper1Capacity & 0xFF);
    data[6] = static_cast<uint8_t>(c.Hoper1Capacity >> 8);
    data[7] = c.Hoper1Way;
    data[8] = static_cast<uint8_t>(c.Hoper2Capacity & 0xFF);
    data[9] = static_cast<uint8_t>(c.Hoper2Capacity >> 8);
    data[10] = c.Hoper2Way;
    data[11] = static_cast<uint8_t>((c.KeysAutoRepeatTime_ms / 10) & 0xFF);
    data[12] = c.KeysAutoRepeatMask;
    for (int n = 0; n < 8; ++n)
        data[13 + n] = c.CoinAccept[n] ? kChannelCoin[n] : 0;
    data[21] = static_cast<uint8_t>(c.BillRecyclerChannel & 0xFF);
    data[22] = c.EscrowEnable != 0 ? 1 : 0;
    data[23] = 0;
    for (int n = 0; n < 8; ++n)
        if (c.BillAccept[n])
            data[23] |= static_cast<uint8_t>(1 << n);
    data[24] = c.BillAccept[8] ? 1 : 0;
}

} // namespace boardmoney
