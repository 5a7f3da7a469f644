#pragma once
// A money side with its device manager loaded: MoneyStation (database,
// meters, balance manager, game client) plus "MoneyAcceptor1" loaded from
// the money-device parameters the test sets, a games folder for the device
// status files, and the logic thread's part played by hand: Turn() hands the
// drivers' SDL user events to the manager and runs its actions and tasks.
//
//   MoneyDeviceStation st;
//   st.Set("BILL_ACC_TYPE", 0x41000);
//   st.Set("BILL_ACC_PORT", validator.Path());
//   st.Set("BILL_3_VALUE", 20);
//   ASSERT_EQ(st.LoadDevices(), 0);
//   st.RunUntil([&] { return st.Balance(11) == 20; });
#include <SDL2/SDL.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "MyUtilsFiles.h"
#include "TActionAdapters.h"
#include "Ticks.h"
#include "support/MoneyStation.h"
#include "support/TempDatabase.h"
#include "terminal/drv/TDriverFrame.h"
#include "terminal/drv/TSerialPort.h"

class MoneyDeviceStation : public MoneyStation {
public:
    explicit MoneyDeviceStation(const std::string& databasePath = std::string())
        : MoneyStation(databasePath),
          folder(TempDatabase::ScratchDir() + "/moneydev_" + std::to_string(getpid()))
    {
        SDL_InitSubSystem(SDL_INIT_EVENTS);
        SDL_FlushEvent(SDL_USEREVENT);
        std::filesystem::remove_all(folder);
        app.SetParam("OldGamesDir", folder.string(), tavik_sdl2::PARAM_CACHE);
        app.SetParam("BILL_CURRENCY", "EUR", tavik_sdl2::PARAM_CACHE);
        drv::SetAnswerWaitFloor(400);
        // A port search ("AUTO") never reaches the machine's own ports.
        drv::SetAutoPortCandidates({(folder / "no-port").string()});
        app.echoLog = std::getenv("MONEY_ECHO") != nullptr;
    }
    ~MoneyDeviceStation()
    {
        money->Unload();
        drv::SetAutoPortCandidates({});
        SDL_FlushEvent(SDL_USEREVENT);
        SDL_QuitSubSystem(SDL_INIT_EVENTS);
        while (MyUtils::StatusFileWritesPending() > 0)
            usleep(1000);
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }

    void Set(const std::string& key, const std::string& value)
    {
        app.SetParam(key, value, tavik_sdl2::PARAM_CACHE);
    }
    void Set(const std::string& key, int64_t value) { Set(key, std::to_string(value)); }

    int LoadDevices() { return money->Load(nullptr); }

    // Counts every raising of the action from now on, with its data.
    void Watch(const std::string& action)
    {
        app.AddActionListener(action,
                              new tavik_sdl2::TahLambda(
                                  [this, action](std::string, void* data) {
                                      raised[action].push_back(reinterpret_cast<intptr_t>(data));
                                  },
                                  tavik_sdl2::TActionHandler::ahtExecuteEndless),
                              tavik_sdl2::ACTION_NORMAL);
    }
    size_t Raised(const std::string& action) { return raised[action].size(); }

    // One turn of the logic thread: the drivers' events (at most
    // maxEvents of them: a slow logic thread takes fewer), then the actions
    // and the timed tasks.
    void Turn(int maxEvents = 16)
    {
        SDL_Event events[16];
        SDL_PumpEvents();
        int n = SDL_PeepEvents(events, std::min(maxEvents, 16), SDL_GETEVENT, SDL_USEREVENT, SDL_USEREVENT);
        for (int i = 0; i < n; ++i) {
            codes.push_back(events[i].user.code);
            money->Ioctl(tavik_sdl2::TAppModule::IOCTL_SDL_EVENT, reinterpret_cast<unsigned long>(&events[i]));
        }
        app.ProcessActions();
        app.ExecuteActions(tavik_sdl2::ACTION_NORMAL);
        app.ProcessTasks(tavik_sdl2::TASK_NORMAL);
    }

    // Turns until `done` holds (real time, bounded); false on the bound.
    bool RunUntil(const std::function<bool()>& done, int seconds = 60)
    {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        for (;;) {
            Turn();
            if (done())
                return true;
            if (std::chrono::steady_clock::now() > until)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
    // Turns until `done` holds with the cashable balance paid out and no
    // payout record left (the devices have nothing more to answer for).
    bool RunUntilPaidOut(const std::function<bool()>& done)
    {
        return RunUntil([&] {
            return done() && Balance(11) == 0 && tdb.QueryInt("select count(*) from DEVICE_PAYOUTS") == 0;
        });
    }
    // Turns for a while, for things that must not happen.
    void RunFor(int ms)
    {
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        while (std::chrono::steady_clock::now() < until) {
            Turn();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
    bool Locked(int32_t id) { return client->Lock.IsIDLocked(id); }
    std::string StatusFile(const std::string& name)
    {
        while (MyUtils::StatusFileWritesPending() > 0)
            usleep(1000);
        return MyUtils::StatusFileGet(folder / "VER", name);
    }

    std::filesystem::path folder;
    tavik_sdl2::ManualTicks clock;
    std::map<std::string, std::vector<intptr_t>> raised;
    std::vector<int> codes;
};
