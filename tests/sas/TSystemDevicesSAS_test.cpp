// The system devices start the SAS link only when an online system is
// configured, and poll it.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include <SDL2/SDL.h>

#include "support/SasHost.h"
#include "support/SasStation.h"
#include "support/SysDevStation.h"
#include "terminal/drv/InputEventCodes.h"
#include "terminal/drv/system/TSystemDevices.h"
#include "terminal/drv/system/SAS/TStationSAS.h"

namespace {

// The system devices' online system: SAS on the host's line.
void SasOnHost(SysDevStation& st, const SasHost& host)
{
    st.app.SetParam("ONLINE_SYSTEM_TYPE", "SAS", PARAM_CACHE);
    st.app.SetParam("ONLINE_SYSTEM_PORT", host.Path(), PARAM_CACHE);
}

// The exceptions the host's general polls take, each acknowledged, until
// the station has none left.
std::vector<uint8_t> HeardUntilQuiet(SasHost& host)
{
    std::vector<uint8_t> heard;
    for (int i = 0, quiet = 0; i < 200 && quiet < 3; ++i) {
        const SasHost::Reply reply = host.GeneralPoll(1);
        host.Sync();
        if (reply.Empty())
            continue;
        if (reply.bytes[0] == 0)
            ++quiet;
        else
            heard.push_back(reply.bytes[0]);
    }
    return heard;
}

TEST(SystemDevicesSAS, StartsAndPollsTheLinkOnlyWhenConfigured)
{
    {
        SysDevStation st;
        EXPECT_EQ(0, st.devices->Load(nullptr));
        EXPECT_EQ(nullptr, st.app.GetModuleByName("SAS1"));
        EXPECT_EQ(0, st.devices->Poll());
    }
    SasHost host;
    SysDevStation st;
    SasOnHost(st, host);
    st.app.SetParam("ONLINE_SYSTEM_ADDRESS", "5", PARAM_CACHE);
    ASSERT_EQ(0, st.devices->Load(nullptr));
    auto* sas = dynamic_cast<TStationSAS*>(st.app.GetModuleByName("SAS1"));
    ASSERT_NE(nullptr, sas);
    EXPECT_EQ(5, sas->Config().SASAddr);
    EXPECT_EQ(st.StatusFile("sas.type"), "SAS 6.0.2");
    st.devices->Open();
    // Down until the host polls: the first poll reports it.
    st.devices->Poll();
    EXPECT_EQ(1, st.app.CountLog("SAS Link Down!"));
    host.Sync();
    bool answered = false;
    for (int i = 0; i < 20 && !answered; ++i)
        answered = host.LongPoll(5, 0x1A).bytes.size() == 8;
    EXPECT_TRUE(answered);
    host.Sync();
    st.devices->Poll();
    EXPECT_EQ(1, st.app.CountLog("SAS Link OK!"));
    sas->Close();
}

// The station's events, as its modules raise them, reach the host each
// once and in order; a handpay, a priority exception, comes first.
TEST(SystemDevicesSAS, TheStationsEventsReachTheHostOnceAndInOrder)
{
    SasHost host;
    SysDevStation st;
    SasOnHost(st, host);
    ASSERT_EQ(0, st.devices->Load(nullptr));
    ASSERT_NE(nullptr, dynamic_cast<TStationSAS*>(st.app.GetModuleByName("SAS1")));
    st.devices->Open();
    st.devices->Poll();
    ASSERT_EQ(0, st.bm->PayIN(1002, 20, 1, nullptr, false));

    const char* actions[] = {"PowerFailureImproperShutdown", "PowerUP", "SAEnterGamePaused", "SAEnterErrorRPCError",
                             "SAPowerPowerSave2Enter", "SAPowerPowerSave2Exit", "ClientAfterBet",
                             "SACalculateWinsExit", "CountersSoftReset", "AttendantMenuOnOpen",
                             "AttendantMenuOnClose"};
    for (const char* action : actions)
        st.app.GenerateAction(action, nullptr, tavik_sdl2::ACTION_ANY);
    st.RunActions();
    // The big door opens and closes, then the logic door opens.
    for (uint32_t doors : {uint32_t{TSystemDevices::DOOR_BIG}, uint32_t{0}, uint32_t{TSystemDevices::DOOR_LOGIC}}) {
        st.devices->SetDoorStatus(doors);
        st.devices->Poll();
    }
    ASSERT_TRUE(st.keys->StartHandPay(5, CANCELED_CREDITS, "test"));
    st.RunActions();

    const std::vector<uint8_t> heard = HeardUntilQuiet(host);
    // Power applied as the link opened (the start's own actions add no
    // second one), out of service, tilt, power save in and out, no game
    // events for a round without a wager, meters reset, attendant menu in
    // and out, slot door open and closed, card cage open.
    const std::vector<uint8_t> expected = {0x51, 0x17, 0x86, 0x20, 0x18, 0x17, 0x7A,
                                           0x82, 0x83, 0x11, 0x12, 0x15};
    EXPECT_EQ(expected, heard) << SasHost::Hex(heard);
}

// The slot door opens and closes as the board reports it while the station
// starts, before its link opens: the power came on first, and the host
// hears power applied first, then the door, each once.
TEST(SystemDevicesSAS, PowerAppliedComesBeforeDoorsThatMovedBeforeTheLinkOpened)
{
    SasHost host;
    SysDevStation st;
    SasOnHost(st, host);
    ASSERT_EQ(0, st.devices->Load(nullptr));
    for (bool open : {true, false}) {
        SDL_Event event{};
        event.type = SDL_USEREVENT;
        event.user.code = TSystemDevices::EV_SWITCH;
        event.user.data1 =
            reinterpret_cast<void*>(static_cast<intptr_t>(inputcode::SwitchCode(inputcode::SWITCH_BIG_DOOR, open)));
        ASSERT_EQ(1, SDL_PushEvent(&event)) << SDL_GetError();
    }
    st.devices->Open();
    st.devices->Poll();
    const std::vector<uint8_t> heard = HeardUntilQuiet(host);
    const auto at = [&](uint8_t code) { return std::find(heard.begin(), heard.end(), code); };
    EXPECT_TRUE(at(0x17) < at(0x11) && at(0x11) < at(0x12) && at(0x12) != heard.end())
        << "power applied, slot door opened, then closed: " << SasHost::Hex(heard);
    for (uint8_t code : {0x17, 0x11, 0x12})
        EXPECT_EQ(std::count(heard.begin(), heard.end(), code), 1) << "exception 0x" << std::hex << int(code);
    st.app.GetModuleByName("SAS1")->Close();
}

TEST(SystemDevicesSAS, ARefusedAddressStartsNothing)
{
    SysDevStation st;
    st.app.SetParam("ONLINE_SYSTEM_TYPE", std::to_string(0x201000), PARAM_CACHE);
    st.app.SetParam("ONLINE_SYSTEM_ADDRESS", "200", PARAM_CACHE);
    EXPECT_EQ(-1, st.devices->Load(nullptr));
    EXPECT_EQ(nullptr, st.app.GetModuleByName("SAS1"));
    EXPECT_EQ(1, st.app.CountLog("SAS link not started"));
}

TEST(SystemDevicesSAS, TheBoardsPortNamesTheSasPort)
{
    // The SAS port follows the board's USB port, two below it.
    for (const auto& c : {std::pair<const char*, const char*>{"/dev/ttyUSB7", "/dev/ttyUSB5"},
                          {"/dev/ttyUSB2", "/dev/ttyUSB0"}, {"/dev/ttyUSB1", "/dev/ttyUSB1"},
                          {"ERROR", "/dev/ttyUSB1"}, {"/dev/ttyUSBx", "/dev/ttyUSB1"}})
        EXPECT_EQ(TSystemDevices::SasPortOfBoardPort(c.first), c.second) << c.first;
    // Forced on without a board: the board's port stays "DISABLED".
    setenv("SAS_FORCE_ENABLED", "1", 1);
    SysDevStation st;
    st.app.SetParam("ONLINE_SYSTEM_ADDRESS", "200", PARAM_CACHE);
    EXPECT_EQ(-1, st.devices->Load(nullptr));
    unsetenv("SAS_FORCE_ENABLED");
    EXPECT_EQ(1, st.app.CountLog("Loading SAS_6.0.2 driver on \"/dev/ttyUSB1\""));
}

} // namespace
