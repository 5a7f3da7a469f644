#pragma once
// Two wheel sources in the station's database, WHEEL_1 and WHEEL_2, and the
// source manager over them (no master link), WHEEL_1 current; the driver
// operations go back to the master link's and the manager away with it.
//
//   WheelSources wheels(cs);       // after the panel's own start-up
//   ASSERT_TRUE(wheels.Loaded());
#include <string>

#include "TRNGManager.h"
#include "support/RouletteClientStation.h"
#include "terminal/gui/panel/TPanelBase.h"

class WheelSources {
public:
    // Both of the kind given (the database's word, as an operator typed it).
    explicit WheelSources(RouletteClientStation& cs, const std::string& kind = "WHEEL")
    {
        for (int k = 1; k <= 2; ++k)
            cs.st.Exec("insert into INSTANCES (INSTANCE_ID, INSTANCE_TYPE, INSTANCE_TYPE_NUMBER, INSTANCE_STATUS, "
                       "INSTANCE_MAC_ADDRESS, INSTANCE_PHYSICAL_IP, INSTANCE_LISTEN_PORT, "
                       "INSTANCE_SUPPORTED_FEATURES) values (?, ?, ?, 'ONLINE', ?, '127.0.0.1', 1, 'RNG;')",
                       {"WHEEL_" + std::to_string(k), kind, std::to_string(k), "m" + std::to_string(k)});
        mCs = &cs;
    }
    // The manager loads the sources (separately: the rows may be wanted first).
    bool Load()
    {
        mCs->st.Param("RNG_SERVER", "WHEEL_1");
        TRNGManager::SetDriverOps(TRNGDriverOps());
        sources = new TRNGManager();
        static int initData = 1;
        if (sources->Init(&mCs->st.app(), "RNGManager1", &initData, 0) != 0)
            return false;
        TPanelBase::pRNGManager = sources;
        return sources->GetNumRNGs() == 2;
    }
    ~WheelSources()
    {
        if (sources != nullptr)
            sources->Unload();
        TRNGManager::SetDriverOps(TRNGManager::MasterLinkOps());
    }
    WheelSources(const WheelSources&) = delete;
    WheelSources& operator=(const WheelSources&) = delete;

    TRNGManager* sources = nullptr;

private:
    RouletteClientStation* mCs = nullptr;
};
