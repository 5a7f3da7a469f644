#pragma once
// The system devices module "SystemDevices1" on a real money side of a
// station (MoneyStation: database, meters, money device manager, admin keys,
// game client) plus "HID1", with a scratch games folder for the status
// files and the hand-driven clock. Load is left to the test, so that it can
// set parameters and the environment first.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include <SDL2/SDL.h>

#include "MyUtilsFiles.h"
#include "Ticks.h"
#include "support/MoneyStation.h"
#include "support/UserEventLog.h"
#include "support/WaitFor.h"
#include "terminal/drv/HID/THumanInputDevices.h"
#include "terminal/drv/system/TSystemDevices.h"
#include "terminal/app/TStationWiring.h"

class SysDevStation : public MoneyStation {
public:
    explicit SysDevStation(const std::string& databasePath = std::string())
        : MoneyStation(databasePath), clock(10000)
    {
        games = std::filesystem::path(std::getenv("STATION_TEST_TMP") ? std::getenv("STATION_TEST_TMP") : "/tmp") /
                ("sysdev_" + std::to_string(getpid()));
        app.SetParam("OldGamesDir", games.string(), tavik_sdl2::PARAM_CACHE);
        hid = new THumanInputDevices();
        hid->Init(&app, "HID1", nullptr, 0);
        devices = new TSystemDevices();
        devices->WireOnline = [this](TStationSAS& sas) { WireStationSAS(sas, app); };
        WireDoorKeys(*devices, *keys);
        devices->Init(&app, "SystemDevices1", nullptr, 0);
    }
    ~SysDevStation()
    {
        while (MyUtils::StatusFileWritesPending() > 0)
            SDL_Delay(1);
        std::error_code ignored;
        std::filesystem::remove_all(games, ignored);
    }

    std::string Param(const std::string& name)
    {
        tavik_sdl2::TAppParam* p = app.GetParam(name, 15);
        return p ? p->AsString() : std::string("<none>");
    }
    std::string StatusFile(const std::string& name)
    {
        while (MyUtils::StatusFileWritesPending() > 0)
            SDL_Delay(1);
        return MyUtils::StatusFileGet(games / "VER", name);
    }
    // One board event through the module's Ioctl, as RunOnce offers it.
    int Offer(int code, intptr_t data1 = 0, intptr_t data2 = 0)
    {
        SDL_Event event{};
        event.type = SDL_USEREVENT;
        event.user.code = code;
        event.user.data1 = reinterpret_cast<void*>(data1);
        event.user.data2 = reinterpret_cast<void*>(data2);
        return devices->Ioctl(1, reinterpret_cast<unsigned long>(&event));
    }
    // Switch n opened or pressed / closed or released, as the boards report it.
    int Switch(int n, bool open) { return Offer(0x802040, 0x20000 + 8 * n + (open ? 1 : 2), 1700000000); }
    // Every user event posted since the last call is offered to the module,
    // as RunOnce does; gives how many it took.
    int Pump()
    {
        std::vector<UserEvent> all = events.Events();
        int taken = 0;
        for (; offered < all.size(); ++offered)
            taken += Offer(all[offered].code, all[offered].data1, all[offered].data2);
        return taken;
    }
    // Events reach the module and the doors are read again (the clock moves
    // on), until `done`; false on the bound.
    bool PollUntil(const std::function<bool()>& done)
    {
        return WaitFor([&] {
            usleep(2000);
            Pump();
            clock.Advance(250);
            devices->Poll();
            return done();
        });
    }
    // The actions raised so far are handled.
    void RunActions()
    {
        app.ProcessActions();
        app.ExecuteActions(tavik_sdl2::ACTION_NORMAL);
    }

    tavik_sdl2::ManualTicks clock;
    UserEventLog events;
    size_t offered = 0;
    std::filesystem::path games;
    THumanInputDevices* hid = nullptr;
    TSystemDevices* devices = nullptr;
};
