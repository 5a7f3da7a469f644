// The station's money and key modules, as a whole-station test reaches them
// (on the logic thread).
#pragma once

#include "station/StationHarness.h"
#include "terminal/drv/money/TMoneyAcceptor.h"
#include "terminal/keys/TAdminKeySystem.h"

namespace station_test {

inline TMoneyAcceptor* Money(StationUnderTest& station)
{
    return dynamic_cast<TMoneyAcceptor*>(station.GetModuleByName("MoneyAcceptor1"));
}

inline TAdminKeySystem* Keys(StationUnderTest& station)
{
    return dynamic_cast<TAdminKeySystem*>(station.GetModuleByName("AdminKeySystem1"));
}

} // namespace station_test
