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
#include "terminal/drv/system/VIRidarariZ6/RZPboard_cmd.h"

class RzCoinSystem {
public:
    RzCoinSystem(MoneyDeviceStation& st, const std::string& port) : mMoney(*st.money)
    {
        RZPboard::TDrvConfig c;
        c.pSerialFileName = port;
        c.SDLEventCode_OnCoinAccepted = 0x882002;
        c.SDLEventCode_OnHoperDone = 0x882004;
        c.SDLEventCode_OnCommandFailed = 0x882008;
        c.SDLEventCode_OnHoperEmpty = 0x882010;
        c.SDLEventCode_OnHoperPayAck = 0x882020;
        c.SDLEventCode_OnHoperCoinOut = 0x882040;
        c.SDLEventCode_OnCctalkDeviceCommunicationOk = 0x882800;
        c.SDLEventCode_OnCctalkDeviceCommunicationError = 0x882801;
        for (int n = 1; n <= 8; ++n)
            c.SDLEventData_COIN_Denomi[n - 1] = 3000 + 2 * (n - 1);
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
