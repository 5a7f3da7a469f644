/*
 * Fills one stake with its grid of cell records and its limits. The cells are built first from the
 * grid description, then the limits, table maxima and chip values are read from parameters inside
 * one database call, or copied from limits the caller hands in. Both ways end by taking the
 * straight-up minimum as the stake value, the key by which the bet book finds a stake. The table
 * minimum is the one limit that stays live, through a listener that the destructor withdraws.
 */
#include "terminal/round/TBetStake.h"

#include "TApplication.h"
#include "TDBManager.h"

using namespace tavik_sdl2;

void TBetField::SetName(const std::set<int>& numbers, const std::string& name, int messageID)
{
    Numbers = numbers;
    Name = name;
    MessageID = messageID;
    // A cell without numbers gets an empty text, so NumbersText() is not called with an empty set.
    NumbersStr = numbers.empty() ? std::string() : betgrid::NumbersText(numbers);
}

// Without the database manager the constructor stops before BuildCells(): HasCells() is then
// false, the cell pointers stay null and the stake value stays 0.
TBetStake::TBetStake(int stakeID, bool doubleZero) : mStakeID(stakeID)
{
    pDBMngr = pApp ? dynamic_cast<TDBManager*>(pApp->GetModuleByName("DBManager1")) : nullptr;
    if (!pDBMngr)
        return;
    BuildCells(doubleZero);
    ReadParameters();
}

TBetStake::TBetStake(int stakeID, bool doubleZero, const TRouletteStake& limits)
    : TRouletteStake(limits), mStakeID(stakeID)
{
    BuildCells(doubleZero);
    mStakeValueCredits = static_cast<int>(GetMinBet(BET_PLAIN));
}

TBetStake::~TBetStake()
{
    // The table-minimum listener points at this stake: withdraw it first.
    if (pMinTableParam && mMinTableListener != 0)
        pMinTableParam->RemoveListener(mMinTableListener);
    // Taken by reference so that the null is written back into the table. Cells that were not
    // built are null, which delete accepts.
    for (auto& column : BetsTable)
        for (TBetField*& field : column) {
            delete field;
            field = nullptr;
        }
}

// Gives each grid position a record, blank positions included, so loops over a built stake find no
// null cell. Blank ones keep the type BET_NONE and their default name and numbers.
void TBetStake::BuildCells(bool doubleZero)
{
    for (int x = 0; x < betgrid::WIDTH; ++x)
        for (int y = 0; y < betgrid::HEIGHT; ++y) {
            TBetField* field = new TBetField();
            const betgrid::CellInfo info = betgrid::Describe(x, y, doubleZero);
            field->betType = info.style;
            if (info.style != BET_NONE) {
                if (info.numberText) {
                    field->SetName(info.numbers, info.name, info.messageID);
                } else {
                    // These cells keep their number set but leave NumbersStr empty, which is the
                    // one difference from SetName().
                    field->Numbers = info.numbers;
                    field->Name = info.name;
                    field->MessageID = info.messageID;
                }
            }
            BetsTable[x][y] = field;
        }
}

void TBetStake::ReadParameters()
{
    // Stake 3 reads "STAKE3_MIN_BET_35_1", while the fallback stake -1 reads plain "MIN_BET_35_1".
    const std::string prefix = mStakeID >= 0 ? "STAKE" + std::to_string(mStakeID) + "_" : std::string();
    const int mode = PARAM_READ_MINE_OR_GROUP_OR_GLOBAL_WRITE_GLOBAL;
    // A parameter that can't be obtained counts as 0, which for the maxima marked 0=OFF means no
    // limit.
    auto read = [&](const std::string& key, const char* def, const char* caption, const char* description) {
        TAppParam* p = pApp->GetOrSetParam(prefix + key, def, caption, description, mode);
        return p ? p->AsInteger(0) : 0;
    };

    // The callback holds prefix, mode and read by reference, so it has to run before this method
    // returns.
    pDBMngr->ExecuteSync(
        [&](TGameDBSrv*, IBPP::Statement&, IBPP::Transaction&) {
            SetMinBet(BET_PLAIN, read("MIN_BET_35_1", "1", "MinimalBet Plain", "Minimum bet on number 35:1"));
            SetMinBet(BET_CAVAL, read("MIN_BET_17_1", "1", "MinimalBet Caval", "Minimum bet on two numbers 17:1"));
            SetMinBet(BET_TRASV,
                      read("MIN_BET_11_1", "1", "MinimalBet Transversals", "Minimum bet on three numbers 11:1"));
            SetMinBet(BET_CARRE, read("MIN_BET_8_1", "1", "MinimalBet Carres", "Minimum bet on fourn numbers 8:1"));
            SetMinBet(BET_FIFTH, read("MIN_BET_6_1", "2", "MinimalBet Fifth",
                                      "Minimum bet on five numbers 6:1 (only double zero)"));
            SetMinBet(BET_SIXTH, read("MIN_BET_5_1", "2", "MinimalBet Sestins", "Minimum bet on six numbers 5:1"));
            SetMinBet(BET_THIRD, read("MIN_BET_2_1", "3", "MinimalBet Third", "Minimum bet on twelve numbers 2:1"));
            // Columns pay 2:1 like dozens and have no key of their own. The dozen minimum must
            // already be set, since it is copied from there: with the default both become 3.
            SetMinBet(BET_HLINE, static_cast<int64_t>(GetMinBet(BET_THIRD)));
            SetMinBet(BET_COLOR, read("MIN_BET_1_1", "4", "MinimalBet Half", "Minimum bet on eighteen numbers 1:1"));
            // The same holds for the even-money bets: odd/even and the halves take over the colour
            // minimum just read.
            SetMinBet(BET_ODEVN, static_cast<int64_t>(GetMinBet(BET_COLOR)));
            SetMinBet(BET_PHALF, static_cast<int64_t>(GetMinBet(BET_COLOR)));

            SetMaxBet(BET_PLAIN, read("MAX_BET_35_1", "30", "MaximumBet Plain", "Maximum bet on number 35:1"));
            SetMaxBet(BET_CAVAL, read("MAX_BET_17_1", "60", "MaximumBet Caval", "Maximum bet on two numbers 17:1"));
            SetMaxBet(BET_TRASV,
                      read("MAX_BET_11_1", "80", "MaximumBet Transversals", "Maximum bet on three numbers 11:1"));
            SetMaxBet(BET_CARRE, read("MAX_BET_8_1", "120", "MaximumBet Carres", "Maximum bet on four numbers 8:1"));
            SetMaxBet(BET_FIFTH, read("MAX_BET_6_1", "180", "MaximumBet Fifth",
                                      "Maximum bet on five numbers 6:1 (only double zero)"));
            SetMaxBet(BET_SIXTH, read("MAX_BET_5_1", "180", "MaximumBet Sestins", "Maximum bet on six numbers 5:1"));
            SetMaxBet(BET_THIRD,
                      read("MAX_BET_2_1", "350", "MaximumBet Third", "Maximum bet on twelve numbers  2:1"));
            SetMaxBet(BET_HLINE, static_cast<int64_t>(GetMaxBet(BET_THIRD)));
            SetMaxBet(BET_COLOR, read("MAX_BET_1_1", "500", "MaximumBet Half", "Maximum bet on eighteen numbers 1:1"));
            SetMaxBet(BET_ODEVN, static_cast<int64_t>(GetMaxBet(BET_COLOR)));
            SetMaxBet(BET_PHALF, static_cast<int64_t>(GetMaxBet(BET_COLOR)));

            TAppParam* minTable = pApp->GetOrSetParam(
                prefix + "BET_MIN_PB", "0", "Playboard minimal bet",
                "The minimum bet for the entire board. If the player does not reach it, all bets are cleared.", mode);
            if (minTable && !minTable->IsNull()) {
                pMinTableParam = minTable;
                // The listener captures this stake, which ties its lifetime to the stake's. The id
                // is kept for the destructor.
                mMinTableListener = minTable->AddListener(
                    [this](TAppParam* p, int flags) {
                        if (flags & 0x10) {
                            // Clamped before the cast, because -1 as an unsigned value would
                            // become an enormous minimum.
                            const int64_t v = p->AsInteger(0);
                            PlayboardLimitMin = v < 0 ? 0 : static_cast<uint64_t>(v);
                        }
                    },
                    0);
                // Sends the current value through the listener with the flag it tests for, so the
                // first read and later changes share one path. Without it PlayboardLimitMin would
                // keep its initial value until the parameter changes.
                minTable->TriggerListener(mMinTableListener, 0x10);
            }

            // The fallback stake's table maximum is the bet book's global
            // BET_MAX_PB: declaring the same key here again would give it a
            // second default.
            if (mStakeID >= 0) {
                const int64_t max = read("BET_MAX_PB", "1500", "Playboard maximum bet",
                                         "Maximum sum of all bets on the playing surface. 0=OFF");
                PlayboardLimitMax = max < 0 ? 0 : static_cast<uint64_t>(max);
            }
            const int64_t count = read("MAX_BETS_COUNT_ON_TABLE", "70", "Max chips on table",
                                       "Maximum number of chips on the board. 0=OFF");
            BetsCountMax = count < 0 ? 0 : static_cast<uint32_t>(count);
            const int64_t maxWin = read("MAX_WIN_PB", "0", "Max Table Win",
                                        "Limit bets depending on the maximum possible gain, limit is already active "
                                        "when placing bets. 0=OFF.");
            MaxTableWinLimit = maxWin < 0 ? 0 : static_cast<uint64_t>(maxWin);

            static const char* const defaults[MAX_BETTING_CHIPS_COUNT] = {"0", "1", "2", "5", "10", "33333"};
            for (int i = 0; i < MAX_BETTING_CHIPS_COUNT; ++i) {
                // Keys count from 1 and the array from 0: ChipValues[0] comes from "CHIP_1_VALUE".
                const std::string n = std::to_string(i + 1);
                ChipValues[i] = static_cast<uint64_t>(
                    read("CHIP_" + n + "_VALUE", defaults[i], ("Chip " + n + " Value").c_str(),
                         "Value on the chip, in credits. 0-token for deletion, 33333-Max bet"));
            }
            // Must follow the read of the straight-up minimum. Two stakes with equal minima get
            // the same value and can't be told apart by it.
            mStakeValueCredits = static_cast<int>(GetMinBet(BET_PLAIN));
        },
        0, false, true, false);
}
