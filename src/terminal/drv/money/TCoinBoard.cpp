#include "terminal/drv/money/TCoinBoard.h"
#include "terminal/drv/money/RiRodod/TCoinsHoppersBoard.h"
#include "terminal/drv/money/TRzCoinBoard.h"

#include <mutex>
#include <utility>
#include <vector>

namespace {

std::mutex gBoardsMutex;
std::vector<std::pair<int, const TCoinBoard*>>& Boards()
{
    // The boards whose drivers the station has.
    static std::vector<std::pair<int, const TCoinBoard*>> boards{
        {COIN_BOARD_COINS_HOPPERS, &TCoinsHoppersBoard::Instance()}, {COIN_BOARD_RZ, &TRzCoinBoard::Instance()}};
    return boards;
}

} // namespace

const TCoinBoard* TCoinBoard::Find(int coinsType)
{
    std::lock_guard<std::mutex> lock(gBoardsMutex);
    for (const auto& entry : Boards())
        if (entry.first != 0 && (coinsType & entry.first) == entry.first)
            return entry.second;
    return nullptr;
}

void TCoinBoard::Register(int code, const TCoinBoard* board)
{
    std::lock_guard<std::mutex> lock(gBoardsMutex);
    auto& boards = Boards();
    for (auto it = boards.begin(); it != boards.end(); ++it)
        if (it->first == code) {
            boards.erase(it);
            break;
        }
    if (board == nullptr)
        return;
    // The coins and hoppers board is tested before the RZ board.
    if (code == COIN_BOARD_COINS_HOPPERS)
        boards.insert(boards.begin(), {code, board});
    else
        boards.push_back({code, board});
}
