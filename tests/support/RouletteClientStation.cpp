/*
 * Assembles the betting client's modules on a station's application and opens games for them. The
 * settings are stored first, then the modules are created and loaded, then the credits are read,
 * and actions are recorded last. A restart swaps in a new application and repeats the sequence, so
 * module pointers taken before it are stale afterwards.
 */
#include "support/RouletteClientStation.h"

#include "TDBManager.h"
#include "TLangMessages.h"

namespace {

class StateMachineStandIn : public tavik_sdl2::TAppModule {
public:
    int Load(void*) override { return 0; }
};

} // namespace

RouletteClientStation::RouletteClientStation(bool dz, bool grid) : doubleZero(dz), gridBoard(grid)
{
    Start();
}

void RouletteClientStation::Start()
{
    RouletteTestApp& app = st.app();
    app.SetClientID("TERMINAL_1");
    st.Setting("IS_DOUBLE_ZERO", doubleZero ? "1" : "0");
    st.Param("IS_DOUBLE_ZERO", doubleZero ? "1" : "0");
    (new TLangMessages())->Init(&app, "LangMessages1", nullptr, -1);
    (new StateMachineStandIn())->Init(&app, "GameSA1", nullptr, -1);
    board = nullptr;
    if (gridBoard) {
        board = new GridTestBoard();
        board->Init(&app, "BoardGraphics1", nullptr, -1);
    }
    client = new StationRouletteClient();
    client->balance.reset(new RoundBalanceManager(app.DBManager(), "TERMINAL_1"));
    // The handle lives in the station object, so the client made after a restart gets the same
    // one.
    client->master = master;
    client->Init(&app, "GameClient1", nullptr, -1);
    bets = new TBets();
    bets->Init(&app, "Bets1", nullptr, -1);
    if (bets->Load(nullptr) != 0 || client->Load(nullptr) != 0)
        throw std::runtime_error("betting modules did not load");
    if (board != nullptr)
        board->Build(40);
    // Takes the balance from the database meters, which is how credits booked before a restart
    // come back.
    client->balance->getClientCredits(true);
    for (const char* name : {"ClientAfterBet", "ClientBetsTooLate", "ClientBetsTableMINLimited", "ClientClearBets",
                             "BetsBigWin", "ClientBetsLimited"})
        app.RecordActions(name);
}

void RouletteClientStation::Restart()
{
    st.Restart();
    Start();
}

uint64_t RouletteClientStation::OpenGame()
{
    return static_cast<uint64_t>(st.app().DBManager()->ExecuteSync<int64_t>(
        [](TGameDBSrv* srv, IBPP::Statement&, IBPP::Transaction&) -> int64_t {
            uint64_t id = 0;
            srv->OpenGame(&id, "WHEEL_1");
            return static_cast<int64_t>(id);
        },
        int64_t(0), 0, false, true, false));
}

uint64_t RouletteClientStation::OpenBets()
{
    const uint64_t game = OpenGame();
    // A refusal throws here, so bets are never allowed for a game the client did not join.
    if (client->RegisterClient(static_cast<long>(game)) != 0)
        throw std::runtime_error("registration refused");
    client->PrepareForBets();
    client->AllowBets();
    return game;
}
