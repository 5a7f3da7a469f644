// libFuzzer target: the master's stake tables (the "GetStakes" answer, as the
// XML of a value) read into stakes and handed to the bet book, which then
// takes the stake's own chips on cells of every bet style under the stake's
// limits. Whatever the master sends, the book never holds more than a limit
// allows, and no number wins more than the table's maximum win.
#include <cstdio>
#include <list>
#include <string>

#include <xmlrpcpp/XmlRpcValue.h>

#include "FuzzFrame.h"
#include "calclient/calclient_internal.h"
#include "terminal/round/TBets.h"

namespace {

// One cell of every bet style on both wheels (straight-up, split, trio,
// corner, five or six numbers, line, dozen, colour, even, half) and the
// racetrack's splits.
const int kCells[][2] = {{0, 3}, {2, 5}, {4, 4}, {1, 4}, {3, 6}, {1, 0}, {5, 0}, {25, 3},
                         {13, 8}, {15, 7}, {7, 7},  {23, 7}, {9, 5}, {2, 9},  {8, 10}};

void Check(TBets& book)
{
    const TBetStake& stake = *book.getStake();
    int chips = 0;
    for (int x = 0; x < TBets::GRID_WIDTH; ++x)
        for (int y = 0; y < TBets::GRID_HEIGHT; ++y) {
            const int credit = book.getBet(x, y);
            fuzz::Require(credit >= 0);
            if (credit == 0)
                continue;
            ++chips;
            const uint64_t styleMax = stake.GetMaxBet(book.getBetType(x, y));
            fuzz::Require(styleMax == 0 || static_cast<uint64_t>(credit) <= styleMax);
            fuzz::Require(static_cast<uint64_t>(credit) >= stake.GetMinBet(book.getBetType(x, y)));
        }
    fuzz::Require(stake.BetsCountMax == 0 || chips <= static_cast<int>(stake.BetsCountMax));
    fuzz::Require(stake.PlayboardLimitMax == 0 || static_cast<uint64_t>(book.Count()) <= stake.PlayboardLimitMax);
    const int64_t maxWin = book.GetMaxWinCredits();
    fuzz::Require(book.WinFits(maxWin));
    fuzz::Require(stake.MaxTableWinLimit == 0 || static_cast<uint64_t>(maxWin) <= stake.MaxTableWinLimit);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // A stake that cannot be read is told on the console.
    static bool quiet = std::freopen("/dev/null", "w", stdout) != nullptr;
    fuzz::Require(quiet);
    const std::string xml(reinterpret_cast<const char*>(data), size);
    XmlRpc::XmlRpcValue answer;
    int offset = 0;
    if (!answer.fromXml(xml, &offset))
        return 0;
    std::list<TRouletteStake> stakes;
    const int read = calclientdrv::ReadStakes(answer, stakes);
    fuzz::Require(read == 0 || (read == -4 && stakes.empty()));
    fuzz::Require(stakes.size() <= static_cast<size_t>(answer.getType() == XmlRpc::XmlRpcValue::TypeArray ? answer.size() : 0));

    for (bool doubleZero : {false, true}) {
        TBets book;
        book.doubleZero = doubleZero ? 1 : 0;
        int slot = 0;
        for (const TRouletteStake& limits : stakes) {
            if (slot == TBets::STAKE_SLOTS)
                break;
            book.Stakes[slot] = new TBetStake(slot, doubleZero, limits);
            ++slot;
        }
        if (slot == 0)
            continue;
        book.EnableBetLimits();
        for (int s = 0; s < slot; ++s) {
            const TBetStake* stake = book.Stakes[s];
            fuzz::Require(book.Count() != 0 || book.setStake(stake->mStakeValueCredits));
            for (uint64_t chip : stake->ChipValues) {
                if (chip == 0)
                    continue;
                for (const auto& cell : kCells) {
                    const int before = book.getBet(cell[0], cell[1]);
                    const int result = book.addBetXY(cell[0], cell[1], static_cast<int>(chip));
                    const int after = book.getBet(cell[0], cell[1]);
                    fuzz::Require(result == 0 ? after == static_cast<int64_t>(before) + static_cast<int64_t>(chip)
                                              : after == before);
                    Check(book);
                }
            }
            // Every number wins at most the table's maximum.
            for (int number = 0; number < book.PocketCount(); ++number) {
                const int64_t win = book.Calculate(number);
                fuzz::Require(win >= 0 && win <= book.GetMaxWinCredits());
            }
            book.clearBetsNewGame();
        }
    }
    return 0;
}
