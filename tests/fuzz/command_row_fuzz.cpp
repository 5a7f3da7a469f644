// libFuzzer target: a row of the database command queue, as another program
// on the station's database fills it, handed over to the station and run on
// its logic thread: the roulette station's dispatch by command name, with
// its wheel commands, the motor speed, the pay-in's conversion id, the lock
// commands on a game client's lock registry, the PIN login and the parameter
// refreshes by name. No database: what a command would book is left out,
// what it reads from the row is all there.
//
// Input: the row's texts, one a line: sender, addressee, command name,
// integer parameter (decimal; an empty or missing line is NULL), first and
// second text parameter (a missing line is NULL).
#include <cstdlib>
#include <string>
#include <vector>

#include "FuzzFrame.h"
#include "TAnyGameClient.h"
#include "terminal/app/TRouletteStandaloneApp.h"
#include "tests/support/MinimalApplication.h"
#include "tests/support/TestApplicationEnd.h"

namespace {

class FuzzClient : public TAnyGameClient {
public:
    bool IsGameError() override { return false; }
    int IsBigWin() override { return 0; }
    int ClearBets() override { return 0; }
    TBalanceManager* BalanceManager() override { return nullptr; }
};

class FuzzStation : private NoRebootEnvironment, public TRouletteStandaloneApp {
public:
    FuzzStation() : NoRebootEnvironment(true)
    {
        static int initData = 1;
        client = new FuzzClient();
        fuzz::Require(client->Init(this, "GameClient1", &initData, 0) == 0);
        SetClientID("TERMINAL_1");
    }
    ~FuzzStation() override { EndTestApplication(*this); }

    TAnyGameClient* Client() const override { return client; }
    // A log line is made, then dropped: at fuzzing speed a kept one would
    // fill the memory.
    int _WriteLog(uint8_t, tavik_sdl2::TLogType, uint64_t, const std::string& text) override
    {
        return text.empty() ? 0 : 1;
    }

    // The actions the commands raise, run as a logic turn runs them.
    void Turn()
    {
        ProcessActions();
        for (auto type : {tavik_sdl2::ACTION_NORMAL, tavik_sdl2::ACTION_DRAW, tavik_sdl2::ACTION_THREAD_SAFE})
            ExecuteActions(type);
    }

    FuzzClient* client = nullptr;
};

std::vector<std::string> Lines(const uint8_t* data, size_t size)
{
    std::vector<std::string> lines;
    std::string text(reinterpret_cast<const char*>(data), size);
    size_t at = 0;
    while (at <= text.size() && lines.size() < 6) {
        const size_t end = std::min(text.find('\n', at), text.size());
        lines.push_back(text.substr(at, end - at));
        at = end + 1;
    }
    return lines;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static FuzzStation* station = fuzz::Keep(new FuzzStation());
    static int64_t nextID = 1;

    const std::vector<std::string> lines = Lines(data, size);
    DBCommand row;
    row.ID = nextID++;
    row.From = lines.size() > 0 ? lines[0] : std::string();
    row.To = lines.size() > 1 ? lines[1] : std::string();
    row.Command = lines.size() > 2 ? lines[2] : std::string();
    if (lines.size() > 3 && !lines[3].empty())
        row.SetIntParam(std::strtoll(lines[3].c_str(), nullptr, 10));
    if (lines.size() > 4)
        row.SetString1Param(lines[4]);
    if (lines.size() > 5)
        row.SetString2Param(lines[5]);

    // A station that must restart stays locked whatever it is told.
    TLocks& locks = station->client->Lock;
    locks.LockID(TStandaloneApplication::LOCK_ID_RESTART_REQUIRED);

    TDBEventHandler::FetchedCommands fetched;
    fetched.Commands.push_back(row);
    fetched.NewestID = row.ID;
    station->HandOverCommands(station->ClientID(), fetched, true);
    station->ExecuteDeferredMethods();
    station->Turn();
    fuzz::Require(locks.IsIDLocked(TStandaloneApplication::LOCK_ID_RESTART_REQUIRED));
    fuzz::Require(station->ClientID() == "TERMINAL_1");
    locks.Clear(64, false);
    return 0;
}
