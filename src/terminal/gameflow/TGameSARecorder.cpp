// The master's side of the station's database in the demo: the simulator
// speaks XML-RPC only, so its games reach the database this way.
#include "TGameSA.h"

#include "TDBManager.h"
#include "TGameDBSrv.h"
#include "TRNGManager.h"

int TGameSA::BeforePoll()
{
    if (RecordMasterGames && pDBMngr != nullptr)
        RecordMasterGame(Master());
    return 0;
}

void TGameSA::RecordMasterGame(const MasterStatus& master)
{
    if (!master.linkOK || master.gameID <= 0)
        return;
    if (master.gameID == mRecordedGame && master.phase == mRecordedPhase && master.winNumber == mRecordedWin)
        return;
    RNGDataPtr current = TRNGManager::GetCurrent();
    const std::string rng = current && !current->Instance.ID.empty() ? current->Instance.ID : std::string("WHEEL_1");
    const int64_t previous = mRecordedGame;
    const bool ok = pDBMngr->ExecuteSync(
        [&](TGameDBSrv* srv, IBPP::Statement& st, IBPP::Transaction&) {
            if (master.gameID != previous) {
                if (previous > 0)
                    srv->CloseGame(rng, static_cast<uint64_t>(previous));
                st->Prepare("update or insert into GAME_PHASE_DATA (GAME_ID, RNG_ID) values (?, ?) matching (GAME_ID)");
                st->Set(1, master.gameID);
                st->Set(2, rng);
                st->Execute();
            }
            // A number that is no pocket of this wheel is never the game's.
            srv->SaveGameState(static_cast<uint64_t>(master.gameID), master.phase,
                               IsPocket(master.winNumber) ? master.winNumber : int16_t(-1));
        },
        0, false, true, false);
    if (!ok)
        return;
    mRecordedGame = master.gameID;
    mRecordedPhase = master.phase;
    mRecordedWin = master.winNumber;
}
