/*
 * Reads the past winning numbers of one wheel source from the database: as a list in game order,
 * ranked by how often each came, and as percentages. The list runs on the statement that is
 * already current, while the other two open their work through TryTransaction with -4 as the
 * fallback result. A return of 0 says that the query ran, not that it found rows.
 */
#include "TRouletteBaseDBSrv.h"

int TRouletteBaseDBSrv::LoadWinNums(int count, const std::string& RngID, std::vector<int>& WinNums,
                                    std::vector<int>& GameIDs)
{
    // Both vectors are emptied and then filled together, so entry i of each comes from the same
    // row.
    WinNums.clear();
    GameIDs.clear();
    CurrentStatement->Prepare("select cast(RES_WIN_NUM as INTEGER), RES_GAME_ID from "
                              "C_WIN_NUM_HIST2(?, ?) ORDER BY RES_GAME_ID ASCENDING");
    CurrentStatement->Set(1, static_cast<int32_t>(count));
    CurrentStatement->Set(2, RngID);
    CurrentStatement->Execute();
    while (CurrentStatement->Fetch()) {
        int winNumber = 0;
        int64_t gameID = 0;
        CurrentStatement->Get(1, winNumber);
        CurrentStatement->Get(2, gameID);
        WinNums.push_back(winNumber);
        GameIDs.push_back(static_cast<int>(gameID));
    }
    return 0;
}

int TRouletteBaseDBSrv::LoadHotCold(int count, const std::string& RngID, std::vector<int>& HotColdNums)
{
    HotColdNums.clear();
    return TryTransaction<int>([&](IBPP::Statement& st, IBPP::Transaction&) {
        // The rarest number comes first and the most frequent last. On equal counts the higher
        // number leads: 17 and 4, both seen twice, come out as 17, 4. A number without a row in
        // the history has no group and is absent.
        st->Prepare("select count(RES_WIN_NUM) as NUM_COUNT, RES_WIN_NUM from C_WIN_NUM_HIST2(?, ?) "
                    "group by RES_WIN_NUM order by NUM_COUNT ASC, RES_WIN_NUM DESC");
        st->Set(1, static_cast<int32_t>(count));
        st->Set(2, RngID);
        st->Execute();
        while (st->Fetch()) {
            int number = 0;
            st->Get(2, number);
            HotColdNums.push_back(number);
        }
        return 0;
    }, -4);
}

int TRouletteBaseDBSrv::GetWinNumberStatistics(int count, double& RedPercent, double& BlackPercent,
                                               double& GreenPercent, double& OddPercent,
                                               double& EvenPercent, double& ZeroPercent,
                                               const std::string& RngID)
{
    return TryTransaction<int>([&](IBPP::Statement& st, IBPP::Transaction&) {
        st->Prepare("select RES_RED_PERCENTAGE,RES_BLACK_PERCENTAGE,RES_GREEN_PERCENTAGE,"
                    "RES_ODD_PERCENTAGE,RES_EVEN_PERCENTAGE,RES_ZERO_PERCENTAGE from "
                    "C_WIN_NUM_STAT(?, ?)");
        st->Set(1, static_cast<int32_t>(count));
        st->Set(2, RngID);
        st->Execute();
        // Without a row the six references keep the caller's values.
        if (st->Fetch()) {
            st->Get(1, RedPercent);
            st->Get(2, BlackPercent);
            st->Get(3, GreenPercent);
            st->Get(4, OddPercent);
            st->Get(5, EvenPercent);
            st->Get(6, ZeroPercent);
        }
        return 0;
    }, -4);
}
