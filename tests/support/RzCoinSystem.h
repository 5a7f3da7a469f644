#pragma once
// The RZ board as the system devices module hands it to the money device
// manager: the board driver started with the station's event codes of the
// coin system, its hopper 1 paying 1 EUR coins (coin channel 5, id 3008).
// The driver is stopped before the manager forgets it.
//
//   RzBoard board;
//   MoneyDeviceStation st;
//   ASSERT_EQ(st.LoadDevices(), 0);
//   RzCoinSystem rz(st, board.Path());
#include <string>

#include "support/MoneyDeviceStation.h"
#include "terminal/drv/money/TMoneyAcceptor.h"
#include "terminal/drv/system/TRZBoard.h"
#include "terminal/drv/system/VIRidarariZ6/RZPboard_cmd.h"

class RzCoinSystem {
public:
    RzCoinSystem(MoneyDeviceStation& st, const std::string& port) : mMoney(*st.money)
    {
        RZPboard::TDrvConfig c;
        c.pSerialFileName = port;
        TRZBoard::SetCoinSystemEvents(c);
        handle = RZPboard::Init(&c);
        mMoney.Hoper1CoinsValueCents = 100;
        mMoney.Hoper1MCID = 3008;
        mMoney.CoinsType = TMoneyAcceptor::COIN_RZ_BOARD;
        mMoney.hCoinsDriver = handle;
        mMoney.StartHandpayOnEmptyHopers = 1;
    }
    ~RzCoinSystem()
    {
        mMoney.hCoinsDriver = nullptr;
        RZPboard::Destroy(handle);
    }
    RzCoinSystem(const RzCoinSystem&) = delete;
    RzCoinSystem& operator=(const RzCoinSystem&) = delete;

    RZPboard::TRZPboard handle = nullptr;

private:
    TMoneyAcceptor& mMoney;
};
