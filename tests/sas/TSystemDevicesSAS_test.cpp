// The system devices start the SAS link only when an online system is
// configured, and poll it.
#include <gtest/gtest.h>

#include "support/SasHost.h"
#include "support/SasStation.h"
#include "terminal/drv/system/TSystemDevices.h"

namespace {

TEST(SystemDevicesSAS, StartsAndPollsTheLinkOnlyWhenConfigured)
{
    {
        MinimalApplication app;
        auto* devices = new TSystemDevices();
        devices->Init(&app, "SystemDevices1", nullptr, 0);
        EXPECT_EQ(0, devices->Load(nullptr));
        EXPECT_EQ(nullptr, app.GetModuleByName("SAS1"));
        EXPECT_EQ(0, devices->Poll());
    }
    SasHost host;
    MinimalApplication app;
    app.SetParam("OldGamesDir", std::string(std::getenv("STATION_TEST_TMP") ? std::getenv("STATION_TEST_TMP") : "/tmp"),
                 PARAM_CACHE);
    app.SetParam("ONLINE_SYSTEM_TYPE", "SAS", PARAM_CACHE);
    app.SetParam("ONLINE_SYSTEM_PORT", host.Path(), PARAM_CACHE);
    app.SetParam("ONLINE_SYSTEM_ADDRESS", "5", PARAM_CACHE);
    auto* devices = new TSystemDevices();
    devices->Init(&app, "SystemDevices1", nullptr, 0);
    ASSERT_EQ(0, devices->Load(nullptr));
    auto* sas = dynamic_cast<TStationSAS*>(app.GetModuleByName("SAS1"));
    ASSERT_NE(nullptr, sas);
    EXPECT_EQ(5, sas->Config().SASAddr);
    // Down until the host polls: the first poll reports it.
    devices->Poll();
    EXPECT_EQ(1, app.CountLog("SAS Link Down!"));
    host.Sync();
    bool answered = false;
    for (int i = 0; i < 20 && !answered; ++i)
        answered = host.LongPoll(5, 0x1A).bytes.size() == 8;
    EXPECT_TRUE(answered);
    host.Sync();
    devices->Poll();
    EXPECT_EQ(1, app.CountLog("SAS Link OK!"));
    sas->Close();
}

TEST(SystemDevicesSAS, ARefusedAddressStartsNothing)
{
    MinimalApplication app;
    app.SetParam("ONLINE_SYSTEM_TYPE", "1", PARAM_CACHE);
    app.SetParam("ONLINE_SYSTEM_ADDRESS", "200", PARAM_CACHE);
    auto* devices = new TSystemDevices();
    devices->Init(&app, "SystemDevices1", nullptr, 0);
    EXPECT_EQ(0, devices->Load(nullptr));
    EXPECT_EQ(nullptr, app.GetModuleByName("SAS1"));
    EXPECT_EQ(1, app.CountLog("SAS link not started"));
}

} // namespace
