// The coins and hoppers board as the money device manager's coin system: the
// manager loads the board through its coin board interface, and a coin the
// scripted board reports becomes credit once, with the money invariant.
#include <gtest/gtest.h>

#include "support/CoinsBoard.h"
#include "support/MoneyDeviceStation.h"
#include "support/MoneyInvariant.h"
#include "terminal/drv/money/RiRodod/TCoinsHoppersBoard.h"
#include "terminal/drv/money/RiRodod/coinsdrv_data.h"
#include "terminal/drv/money/TMoneyAcceptor.h"

namespace {

TEST(CoinsBoardMoney, ACoinBecomesCreditOnce)
{
    coinsdrv::gExchangeAttempts = 2;
    CoinsBoard board;
    MoneyDeviceStation st;
    MoneyInvariant inv{st.tdb.Path(), MoneyStation::kClient};
    TCoinBoard::Register(TCoinsHoppersBoard::DEVICE_TYPE, &TCoinsHoppersBoard::Instance());
    st.Set("COIN_SYS_TYPE", TMoneyAcceptor::COIN_HOPPER_BOARD);
    st.Set("COIN_SYS_PORT", board.Path());
    ASSERT_EQ(st.LoadDevices(), 0);
    ASSERT_TRUE(st.RunUntil([&] { return st.money->IsCoinCommunicationOK(); }));
    EXPECT_NE(st.money->hCoinsDriver, nullptr);
    // The manager's configuration reached the board: coin channel 5 (100 cents) on.
    ASSERT_TRUE(board.Board().WaitSent(0xE0, 1));
    EXPECT_EQ(board.Board().LastData(0xE0).at(17), 5);
    const int64_t before = st.Balance(11);
    board.InsertCoin(5);
    ASSERT_TRUE(st.RunUntil([&] { return st.Balance(11) > before; }));
    const int64_t after = st.Balance(11);
    const size_t polls = board.StatusPolls();
    ASSERT_TRUE(st.RunUntil([&] { return board.StatusPolls() >= polls + 3; }));
    EXPECT_EQ(st.Balance(11), after) << "the coin is credited once";
    EXPECT_TRUE(inv.Holds());
}

} // namespace
