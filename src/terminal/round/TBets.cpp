/*
 * Keeps the bets of the round on the cells of the active stake, checks them against the stake's
 * limits and works out what a number pays. A new bet is checked, booked, and taken back if the
 * largest possible win becomes too high. Real and simulated wins run through the same PayFamily()
 * and writeWin() and differ in the cell fields they fill. The simulation fields are shared scratch
 * space: each simulated calculation resets them and leaves its own values behind. Results that are
 * costly to compute are cached against revision counters.
 */
#include "terminal/round/TBets.h"

#include <algorithm>
#include <cstdint>

#include "TAnyGameClient.h"
#include "TApplication.h"
#include "TDBManager.h"
#include "Ticks.h"

using namespace tavik_sdl2;

namespace {

// A bet cleared this shortly before the board closes is still repeated.
constexpr uint32_t kRepeatClearedWithinMs = 2000;

// Pocket order starting at the double zero, which is numbered 37 throughout. Load() copies it into
// Numbers on a double-zero table.
const int kWheelFrom00[38] = {37, 27, 10, 25, 29, 12, 8,  19, 31, 18, 6,  21, 33, 16, 4,  23, 35, 14, 2,
                              0,  28, 9,  26, 30, 11, 7,  20, 32, 17, 5,  22, 34, 15, 3,  24, 36, 13, 1};

} // namespace

TBets::~TBets()
{
    FreeStakes();
}

void TBets::FreeStakes()
{
    for (TBetStake*& stake : Stakes) {
        delete stake;
        stake = nullptr;
    }
    // pStake points at one of the stakes just deleted and owns nothing itself, so it is only
    // reset.
    pStake = nullptr;
    BookChanged();
}

// ---- module ------------------------------------------------------------------

int TBets::Load(void* /*initData*/)
{
    if (!pApplication)
        return 1;
    pClient = pApplication->GetModuleByName("GameClient1");
    pGameClient = dynamic_cast<TAnyGameClient*>(pClient);
    pDBMngr = dynamic_cast<TDBManager*>(pApplication->GetModuleByName("DBManager1"));
    // These failures return before FreeStakes(), so stakes from an earlier Load() stay in place. A
    // missing TAnyGameClient is accepted: the conversions then work one to one.
    if (!pClient || !pDBMngr)
        return 1;

    FreeStakes();
    TAppParam* dz = pApplication->GetParam("IS_DOUBLE_ZERO", 15);
    doubleZero = (dz && dz->AsInteger(0) != 0) ? 1 : 0;

    const int mode = PARAM_READ_MINE_OR_GROUP_OR_GLOBAL_WRITE_GLOBAL;
    TAppParam* maxParam = pApplication->GetOrSetParam("BET_MAX_PB", "0", "Playboard maximum bet",
                                                      "Maximum sum of all bets on the playing surface. 0=OFF", mode);
    const int64_t maxRead = maxParam ? maxParam->AsInteger(0) : 0;
    const uint64_t globalMax = maxRead < 0 ? 0 : static_cast<uint64_t>(maxRead);

    for (int slot = 0; slot < STAKE_SLOTS; ++slot) {
        TAppParam* enable = pApplication->GetOrSetParam(
            "STAKE_" + std::to_string(slot) + "_ENABLE", "0", "Stake " + std::to_string(slot + 1) + " Enable",
            "Enable or disable current stake. If 0, the stake will not be loaded.", mode);
        // Built before the enable flag is tested, so the parameters of a disabled stake are read
        // as well.
        TBetStake* stake = new TBetStake(slot, doubleZero != 0);
        if (!enable || enable->AsInteger(0) == 0) {
            delete stake;
            continue;
        }
        // A stake without a table maximum of its own still obeys the global one.
        if (globalMax != 0 && (stake->PlayboardLimitMax == 0 || stake->PlayboardLimitMax > globalMax))
            stake->PlayboardLimitMax = globalMax;
        Stakes[slot] = stake;
        // The first enabled slot becomes the active stake.
        if (!pStake)
            pStake = stake;
    }
    // With no slot enabled, the stake without key prefix takes slot 0. It does not read BET_MAX_PB
    // itself, so the table maximum has to be set here.
    if (!pStake) {
        TBetStake* stake = new TBetStake(-1, doubleZero != 0);
        stake->PlayboardLimitMax = globalMax;
        Stakes[0] = stake;
        pStake = stake;
    }

    // The new cells carry the styles of the grid description. Overrides made through setBetType()
    // outlive the old stakes in mStyleOverrides and are laid over the new ones here.
    for (const auto& o : mStyleOverrides)
        ApplyStyle(o.first.first, o.first.second, o.second);
    EnableBetLimits();
    curBetX = curBetY = LastClearedBetX = LastClearedBetY = -1;
    LastClearedBetTimestamp = 0;
    currentTableMaxWinCredits = 0;
    // On a single-zero table the 38th entry is -1, which matches no number.
    for (int i = 0; i < 38; ++i)
        Numbers[i] = doubleZero ? kWheelFrom00[i] : (i < 37 ? betgrid::WheelSingleZero[i] : -1);
    clearBetsNewGame();
    return 0;
}

int TBets::Unload()
{
    FreeStakes();
    return 0;
}

// ---- conversions ---------------------------------------------------------------

int64_t TBets::VirtualToCredits(int64_t virtualCredits) const
{
    return pGameClient ? pGameClient->VirtualCreditToCredit(virtualCredits) : virtualCredits;
}

int64_t TBets::CreditsToVirtual(int64_t credits) const
{
    return pGameClient ? pGameClient->CreditToVirtualCredit(credits) : credits;
}

double TBets::CreditsToMoney(int64_t credits) const
{
    return pGameClient ? pGameClient->CreditToMoney(credits) : static_cast<double>(credits);
}

// ---- stakes ----------------------------------------------------------------------

TBetStake* TBets::getStake(int slot) const
{
    return (slot >= 0 && slot < STAKE_SLOTS) ? Stakes[slot] : nullptr;
}

// Refused while bets lie on the board: credits are stored in the stake's own cells, so they would
// stay behind on the old stake. If two stakes share a value, the lower slot is taken. Choosing the
// stake that is already active succeeds and raises the action too.
bool TBets::setStake(int stakeValue)
{
    if (Count() != 0)
        return false;
    for (TBetStake* stake : Stakes)
        if (stake && stake->mStakeValueCredits == stakeValue) {
            pStake = stake;
            BookChanged();
            if (pApplication)
                pApplication->GenerateAction("OnBetsStakeChange", stake, ACTION_ANY);
            return true;
        }
    return false;
}

// Walks up the slots from the stake with the given value and wraps at the end: with stakes in
// slots 0 and 2, slot 2 leads to slot 0. An unknown value, or a stake with no other beside it,
// gives the active stake's value.
int TBets::getNextStakeValueCredits(int stakeValue) const
{
    for (int i = 0; i < STAKE_SLOTS; ++i) {
        if (!Stakes[i] || Stakes[i]->mStakeValueCredits != stakeValue)
            continue;
        for (int step = 1; step < STAKE_SLOTS; ++step) {
            TBetStake* next = Stakes[(i + step) % STAKE_SLOTS];
            if (next)
                return next->mStakeValueCredits;
        }
        break;
    }
    return pStake ? pStake->mStakeValueCredits : 0;
}

int TBets::getPreviousStakeValueCredits(int stakeValue) const
{
    for (int i = 0; i < STAKE_SLOTS; ++i) {
        if (!Stakes[i] || Stakes[i]->mStakeValueCredits != stakeValue)
            continue;
        for (int step = 1; step < STAKE_SLOTS; ++step) {
            // STAKE_SLOTS is added before the modulo because i - step can be negative, and C++
            // would then give a negative remainder and index.
            TBetStake* prev = Stakes[(i - step + STAKE_SLOTS) % STAKE_SLOTS];
            if (prev)
                return prev->mStakeValueCredits;
        }
        break;
    }
    return pStake ? pStake->mStakeValueCredits : 0;
}

int TBets::getMinimalStakeValueCredits() const
{
    // A flag marks the first stake found, since 0 can itself be a stake value and could not serve
    // as the mark. Without stakes the result is 0.
    bool any = false;
    int best = 0;
    for (TBetStake* stake : Stakes)
        if (stake && (!any || stake->mStakeValueCredits < best)) {
            best = stake->mStakeValueCredits;
            any = true;
        }
    return best;
}

int TBets::getMaximalStakeValueCredits() const
{
    bool any = false;
    int best = 0;
    for (TBetStake* stake : Stakes)
        if (stake && (!any || stake->mStakeValueCredits > best)) {
            best = stake->mStakeValueCredits;
            any = true;
        }
    return best;
}

int TBets::isStakeConfigured(int stakeValue) const
{
    for (TBetStake* stake : Stakes)
        if (stake && stake->mStakeValueCredits == stakeValue)
            return 1;
    return 0;
}

// Tightens the table maximum of the stakes and does not raise it: after 1000, a call with 2000
// changes nothing.
void TBets::SetMaxBet(uint64_t maxCredits)
{
    if (maxCredits == 0)
        return;
    const int64_t v = CreditsToVirtual(static_cast<int64_t>(maxCredits));
    // A small amount may convert to 0, and storing 0 would switch the limit off rather than
    // tighten it.
    if (v <= 0)
        return;
    for (TBetStake* stake : Stakes)
        if (stake && (stake->PlayboardLimitMax == 0 || stake->PlayboardLimitMax > static_cast<uint64_t>(v)))
            stake->PlayboardLimitMax = static_cast<uint64_t>(v);
}

// ---- cells -------------------------------------------------------------------------

int TBets::checkBet(int x, int y) const
{
    // Gives -1 off the grid, -2 for a cell that takes no bets and 0 for a usable one. Callers rely
    // on 0 to mean that Field() is not null.
    if (!betgrid::OnGrid(x, y))
        return -1;
    TBetField* f = Field(x, y);
    return (f && f->betType != BET_NONE) ? 0 : -2;
}

TBetField* TBets::GetBetField(int x, int y) const
{
    // Blank cells are returned too, so a caller has to look at betType itself.
    return betgrid::OnGrid(x, y) ? Field(x, y) : nullptr;
}

int TBets::getBet(int x, int y) const
{
    return checkBet(x, y) == 0 ? Field(x, y)->betCredit : 0;
}

int64_t TBets::getWin(int x, int y) const
{
    return checkBet(x, y) == 0 ? Field(x, y)->wonCredit : 0;
}

int TBets::getBetType(int x, int y) const
{
    return checkBet(x, y) == 0 ? Field(x, y)->betType : -1;
}

void TBets::setBetType(int x, int y, int style)
{
    // The range check matters because writeWin() uses the style as an index into WinMultipliers.
    if (!betgrid::OnGrid(x, y) || style < BET_NONE || style > BET_PHALF)
        return;
    mStyleOverrides[{x, y}] = style;
    ApplyStyle(x, y, style);
}

void TBets::ApplyStyle(int x, int y, int style)
{
    // The style goes to the loaded stakes in all slots, so it still holds after a change of stake.
    for (TBetStake* stake : Stakes)
        if (stake && stake->BetsTable[x][y])
            stake->BetsTable[x][y]->betType = static_cast<EBetStyle>(style);
    BookChanged();
}

int64_t TBets::Count() const
{
    int64_t total = 0;
    for (int x = 0; x < GRID_WIDTH; ++x)
        for (int y = 0; y < GRID_HEIGHT; ++y)
            if (checkBet(x, y) == 0)
                total += Field(x, y)->betCredit;
    return total;
}

// Counts occupied cells, not the credits or tokens on them: one cell with 50 credits counts as 1.
int TBets::CountChipsOnPlayboard() const
{
    int chips = 0;
    for (int x = 0; x < GRID_WIDTH; ++x)
        for (int y = 0; y < GRID_HEIGHT; ++y) {
            TBetField* f = Field(x, y);
            if (f && f->betCredit > 0)
                ++chips;
        }
    return chips;
}

// Returns 0 when the bet is booked, -1 for a cell that takes no bets, 1 when the field would stay
// below its minimum and 2 when a maximum is passed. Except for 0 the board is left as it was.
int TBets::addBetXY(int x, int y, int credits)
{
    if (checkBet(x, y) != 0)
        return -1;
    if (CheckMinimal(x, y, credits))
        return 1;
    if (CheckLimit(x, y, credits))
        return 2;
    TBetField* f = Field(x, y);
    // A stake without a field maximum still ends where the field's count
    // does: beyond it the sum would wrap into a negative stake.
    if (static_cast<int64_t>(f->betCredit) + credits > INT32_MAX)
        return 2;
    // The previous oldCredit is saved so that a rollback restores both values. Adding 3 to a field
    // with bet 5 and old 2 gives bet 8, old 5 and tmpOldCredit 2; reverting gives 5 and 2 again.
    tmpOldCredit = f->oldCredit;
    f->oldCredit = f->betCredit;
    f->betCredit += credits;
    BookChanged();

    // The win calculation reads the credits from the cells, so the bet has to be on the board
    // before its effect can be tested.
    CalculateTableMaxWinCredits();
    const bool overLimit = FieldLimitsEnabled && pStake->MaxTableWinLimit != 0 &&
                           currentTableMaxWinCredits > VirtualToCredits(static_cast<int64_t>(pStake->MaxTableWinLimit));
    // WinFits() is applied even when the field limits are switched off.
    if (overLimit || !WinFits(currentTableMaxWinCredits)) {
        logman::WriteLog(1, 0, std::string(overLimit ? "Max table win limit reached! Reverting to old bet"
                                                     : "Possible win too large to be booked! Reverting to old bet"));
        f->betCredit = f->oldCredit;
        f->oldCredit = tmpOldCredit;
        BookChanged();
        // Repeated after the rollback, as the stored maximum still includes the refused bet.
        CalculateTableMaxWinCredits();
        return 2;
    }
    curBetX = x;
    curBetY = y;
    return 0;
}

int TBets::clrBetXY(int x, int y)
{
    if (checkBet(x, y) != 0)
        return -1;
    TBetField* f = Field(x, y);
    if (f->betCredit == 0)
        return 1;
    LastClearedBetX = x;
    LastClearedBetY = y;
    LastClearedBetTimestamp = GetTicks();
    // The amount moves to oldCredit before the field is emptied. Together with the cell and time
    // noted above, this lets clearBetsNewGame() still repeat the bet.
    f->oldCredit = f->betCredit;
    f->betCredit = 0;
    BookChanged();
    CalculateTableMaxWinCredits();
    return 0;
}

int TBets::clearBetsNewGame()
{
    // An empty board returns early, so a round without bets keeps the repeat amounts of an earlier
    // one.
    if (Count() == 0)
        return 1;
    const uint32_t now = GetTicks();
    // A bet cleared at tick 10000 is still repeated at 11500 but no longer at 12001. A timestamp
    // of 0 means that nothing was cleared.
    const bool recentClear = LastClearedBetTimestamp != 0 && now - LastClearedBetTimestamp <= kRepeatClearedWithinMs;
    for (int x = 0; x < GRID_WIDTH; ++x)
        for (int y = 0; y < GRID_HEIGHT; ++y) {
            if (checkBet(x, y) != 0)
                continue;
            TBetField* f = Field(x, y);
            // The repeat amount is stored in virtual credits. Cells without a bet get 0, which
            // removes older repeat amounts.
            f->betRepeatBets_virtual = pClient ? static_cast<int>(CreditsToVirtual(f->betCredit)) : 0;
            if (recentClear && x == LastClearedBetX && y == LastClearedBetY)
                f->betRepeatBets_virtual = pClient ? static_cast<int>(CreditsToVirtual(f->oldCredit)) : 0;
            f->betCredit = 0;
            f->oldCredit = 0;
        }
    BookChanged();
    currentTableMaxWinCredits = 0;
    return 0;
}

// Unlike clearBetsNewGame(), this leaves the repeat amounts alone: the cleared board is not
// remembered.
int TBets::BtnClearBets()
{
    if (Count() == 0)
        return 1;
    for (int x = 0; x < GRID_WIDTH; ++x)
        for (int y = 0; y < GRID_HEIGHT; ++y)
            if (checkBet(x, y) == 0) {
                Field(x, y)->betCredit = 0;
                Field(x, y)->oldCredit = 0;
            }
    BookChanged();
    currentTableMaxWinCredits = 0;
    return 0;
}

int TBets::clearWins()
{
    // Marks the cached result of isPlainWin() as outdated.
    ++mWinRevision;
    for (int x = 0; x < GRID_WIDTH; ++x)
        for (int y = 0; y < GRID_HEIGHT; ++y)
            if (TBetField* f = Field(x, y))
                f->wonCredit = 0;
    return 0;
}

// The memory sits in the cells of the active stake, apart from the repeat amounts, so starting a
// new game does not overwrite it.
int TBets::StoreInMemory()
{
    for (int x = 0; x < GRID_WIDTH; ++x)
        for (int y = 0; y < GRID_HEIGHT; ++y)
            if (checkBet(x, y) == 0)
                Field(x, y)->betMemoryGame_virtual = static_cast<int>(CreditsToVirtual(Field(x, y)->betCredit));
    return 0;
}

int TBets::ClearMemory()
{
    for (int x = 0; x < GRID_WIDTH; ++x)
        for (int y = 0; y < GRID_HEIGHT; ++y)
            if (checkBet(x, y) == 0)
                Field(x, y)->betMemoryGame_virtual = 0;
    return 0;
}

// ---- limits ----------------------------------------------------------------------------

int TBets::CheckMinimal(int x, int y, int credits) const
{
    if (!FieldLimitsEnabled || !MinimumFieldLimitsEnabled)
        return 0;
    const int64_t minimum = VirtualToCredits(static_cast<int64_t>(pStake->GetMinBet(Field(x, y)->betType)));
    // The sum on the field counts, not the added part: with a minimum of 5, adding 2 to a field
    // that holds 3 passes. The caller must have checked the cell, since Field() is used directly.
    return (static_cast<int64_t>(credits) + Field(x, y)->betCredit < minimum) ? 1 : 0;
}

int TBets::CheckLimit(int x, int y, int credits) const
{
    if (!FieldLimitsEnabled)
        return 0;
    const TBetField* f = Field(x, y);
    int64_t chips = CountChipsOnPlayboard();
    // The first bet on a cell occupies one more field. At a limit of 70 with 70 fields taken,
    // raising one of them passes, while a new field makes 71 and is refused.
    if (f->betCredit == 0 && credits > 0)
        ++chips;
    if (pStake->BetsCountMax != 0 && chips > static_cast<int64_t>(pStake->BetsCountMax))
        return 1;
    // Reaching the maximum exactly is allowed. With a converted maximum of 1500 and 1490 on the
    // board, 10 more pass and 11 do not.
    if (pStake->PlayboardLimitMax != 0 &&
        VirtualToCredits(static_cast<int64_t>(pStake->PlayboardLimitMax)) < static_cast<int64_t>(credits) + Count())
        return 1;
    const uint64_t styleMax = pStake->GetMaxBet(f->betType);
    if (styleMax != 0 && VirtualToCredits(static_cast<int64_t>(styleMax)) < static_cast<int64_t>(credits) + f->betCredit)
        return 1;
    return 0;
}

// Returns the credits that may still be added, or -1 for no limit. A table maximum of 1500 with
// 1480 placed leaves 20, a field maximum of 30 with 5 on it leaves 25, so the answer is 20. The
// chip count and the table win limit are not considered here.
int TBets::GetValueToLimit(int x, int y) const
{
    if (!FieldLimitsEnabled)
        return -1;
    const int style = getBetType(x, y);
    const uint64_t styleMax = style > 0 ? pStake->GetMaxBet(style) : 0;
    // Without a style maximum this value has no meaning; both returns that can follow in that case
    // leave it out.
    const int64_t roomStyle = VirtualToCredits(static_cast<int64_t>(styleMax)) - getBet(x, y);
    if (pStake->PlayboardLimitMax == 0)
        return styleMax != 0 ? static_cast<int>(std::max<int64_t>(0, roomStyle)) : -1;
    const int64_t roomTable = VirtualToCredits(static_cast<int64_t>(pStake->PlayboardLimitMax)) - Count();
    if (styleMax == 0)
        return static_cast<int>(std::max<int64_t>(0, roomTable));
    // A maximum lowered below the credits already placed makes the room negative, hence the floor
    // at 0.
    return static_cast<int>(std::max<int64_t>(0, std::min(roomTable, roomStyle)));
}

int TBets::GetMinimalLimit(int x, int y) const
{
    if (!FieldLimitsEnabled || !MinimumFieldLimitsEnabled)
        return 0;
    const int style = getBetType(x, y);
    if (style <= 0)
        return 0;
    return static_cast<int>(VirtualToCredits(static_cast<int64_t>(pStake->GetMinBet(style))));
}

int TBets::GetMaximalLimit(int x, int y) const
{
    const int style = getBetType(x, y);
    // A result of 0 can mean a cell without bets as well as a style without a maximum.
    if (style <= 0)
        return 0;
    return static_cast<int>(VirtualToCredits(static_cast<int64_t>(pStake->GetMaxBet(style))));
}

// ---- numbers ------------------------------------------------------------------------------

int TBets::GetNumberXY(int number, int& x, int& y) const
{
    if (number < 0 || number > 37)
        return -1;
    // A number that the board does not have sets both coordinates to -1, whereas the range check
    // above leaves them untouched.
    if (!betgrid::NumberXY(number, doubleZero != 0, x, y)) {
        x = y = -1;
        return -1;
    }
    return 0;
}

int TBets::GetNumberFromXY(int x, int y)
{
    if (x == 0 && y == 1)
        return 37;
    if (x == 0 && (y == 3 || y == 5))
        return 0;
    // Number cells lie at even x from 2 and at y 5, 3 and 1. Cell (4, 3) gives (2 - 1) * 3 + 2 =
    // 5, and (24, 1) gives 11 * 3 + 3 = 36. Cells between the numbers are not rejected: (3, 5)
    // gives 1, just like (2, 5).
    return (x / 2 - 1) * 3 + (7 - y) / 2;
}

int TBets::FindNumberIndex(int x, int y) const
{
    const int number = GetNumberFromXY(x, y);
    if (number < 0 || number > 37)
        return -1;
    for (int i = 0; i < PocketCount(); ++i)
        if (Numbers[i] == number)
            return i;
    return -1;
}

int TBets::GetNumberByIndex(int position) const
{
    const int n = PocketCount();
    // Wraps once in either direction, so neighbours of a pocket can be asked for without care: -1
    // is the last pocket and n the first. Positions more than one turn away give -1.
    if (position < 0)
        position += n;
    else if (position >= n)
        position -= n;
    return (position >= 0 && position < n) ? Numbers[position] : -1;
}

// ---- win calculation ------------------------------------------------------------------------

int TBets::writeWin(int x, int y, EBetStyle style, bool simulate)
{
    if (checkBet(x, y) != 0)
        return -1;
    TBetField* f = Field(x, y);
    // PayFamily() names cells that may lie off the grid or carry another bet on this board. This
    // test and checkBet() drop those, so the style passed in decides whether a cell is paid.
    if (f->betType != style)
        return -1;
    const int64_t multiplier = WinMultipliers[style];
    if (simulate) {
        f->SimulateWinCredit = f->betCredit * multiplier;
        // The divisor spreads the bet over its numbers: with a multiplier of 18 it is 2, so half
        // the money counts for each number.
        f->SimulateBetMoney = CreditsToMoney(f->betCredit) / (36.0 / multiplier);
    } else {
        // Assigned and not added, so a cell reached twice for one number is still paid once.
        f->wonCredit = f->betCredit * multiplier;
        ++mWinRevision;
    }
    return 0;
}

// Pays the cells of one bet family that win for number n, whose own cell is (x, y). The
// coordinates must come from GetNumberXY() for the same number, because neighbouring cells are
// found by offset.
void TBets::PayFamily(EFamily family, int n, int x, int y, bool sim)
{
    const bool dz = doubleZero != 0;
    switch (family) {
    case F_PLAIN:
        writeWin(x, y, BET_PLAIN, sim);
        break;
    case F_CAVAL:
        if (!dz && n == 0) {
            writeWin(1, 1, BET_CAVAL, sim);
            writeWin(1, 3, BET_CAVAL, sim);
            writeWin(1, 5, BET_CAVAL, sim);
        } else if (n == 37) {
            // On the double-zero board (0, 3) is the pair of both zeros, so 37 and 0 each reach
            // it.
            writeWin(1, 1, BET_CAVAL, sim);
            writeWin(0, 3, BET_CAVAL, sim);
        } else if (dz && n == 0) {
            writeWin(1, 5, BET_CAVAL, sim);
            writeWin(0, 3, BET_CAVAL, sim);
        } else {
            // For 5 at (4, 3) these are (4, 2), (3, 3), (5, 3) and (4, 4). At the edge of the
            // number block the offset hits a cell of another style, which writeWin() skips.
            writeWin(x, y - 1, BET_CAVAL, sim);
            writeWin(x - 1, y, BET_CAVAL, sim);
            writeWin(x + 1, y, BET_CAVAL, sim);
            writeWin(x, y + 1, BET_CAVAL, sim);
        }
        break;
    case F_TRACK: {
        const int pockets = betgrid::PocketCount(dz);
        const int* wheel = betgrid::WheelFromZero(dz);
        for (int k = 0; k < pockets; ++k)
            if (wheel[k] == n) {
                // Track cell k joins the pockets k and k + 1, so a number wins on its own cell and
                // on the one before. Adding the pocket count closes the circle: for k = 0 on a
                // single-zero wheel, (0 - 1 + 37) % 37 = 36.
                const int before = (k - 1 + pockets) % pockets;
                writeWin(betgrid::TrackCellX(before), betgrid::TrackCellY(before), BET_CAVAL, sim);
                writeWin(betgrid::TrackCellX(k), betgrid::TrackCellY(k), BET_CAVAL, sim);
                break;
            }
        break;
    }
    case F_CARRE:
        writeWin(x - 1, y - 1, BET_CARRE, sim);
        writeWin(x + 1, y - 1, BET_CARRE, sim);
        writeWin(x - 1, y + 1, BET_CARRE, sim);
        writeWin(x + 1, y + 1, BET_CARRE, sim);
        // The four-number bet with the single zero can be placed at both ends of the line, and
        // zero has no diagonal that leads there.
        if (!dz && n == 0) {
            writeWin(1, 0, BET_CARRE, sim);
            writeWin(1, 6, BET_CARRE, sim);
        }
        break;
    case F_TRASV:
        // A row of three has a cell at both edges of the board, and each can hold its own bet.
        if (x >= 2) {
            writeWin(x, 0, BET_TRASV, sim);
            writeWin(x, 6, BET_TRASV, sim);
        }
        if (n == 37) {
            writeWin(1, 2, BET_TRASV, sim);
            writeWin(1, 3, BET_TRASV, sim);
        } else if (n == 0 && dz) {
            writeWin(1, 4, BET_TRASV, sim);
            writeWin(1, 3, BET_TRASV, sim);
        } else if (n == 0) {
            writeWin(1, 2, BET_TRASV, sim);
            writeWin(1, 4, BET_TRASV, sim);
        } else if (n == 3) {
            writeWin(1, 2, BET_TRASV, sim);
            // For 3 the diagonals of F_CARRE already reach (1, 0), and for 1 they reach (1, 6).
            // The opposite end is paid here, while 2 touches neither and needs both.
            writeWin(1, 6, BET_CARRE, sim);
        } else if (n == 2) {
            writeWin(1, 2, BET_TRASV, sim);
            // This cell is a three-number bet on the double-zero board. With a single zero it is
            // the pair of 0 and 2, so the style test drops it here.
            writeWin(1, 3, BET_TRASV, sim);
            writeWin(1, 4, BET_TRASV, sim);
            writeWin(1, 0, BET_CARRE, sim);
            writeWin(1, 6, BET_CARRE, sim);
        } else if (n == 1) {
            writeWin(1, 4, BET_TRASV, sim);
            writeWin(1, 0, BET_CARRE, sim);
        }
        break;
    case F_FIFTH:
        // Column 0 holds the zeros and column 2 the numbers 1 to 3. On a single-zero board these
        // two cells carry the four-number bet and are skipped.
        if (x == 0 || x == 2) {
            writeWin(1, 0, BET_FIFTH, sim);
            writeWin(1, 6, BET_FIFTH, sim);
        }
        break;
    case F_SIXTH:
        if (x >= 2) {
            writeWin(x - 1, 0, BET_SIXTH, sim);
            writeWin(x + 1, 0, BET_SIXTH, sim);
            writeWin(x - 1, 6, BET_SIXTH, sim);
            writeWin(x + 1, 6, BET_SIXTH, sim);
        }
        break;
    case F_THIRD:
        // Zero and double zero lose on the dozens and on the other outside bets below, hence the
        // same range test in each.
        if (n >= 1 && n <= 36)
            writeWin(n <= 12 ? 5 : (n <= 24 ? 13 : 21), 8, BET_THIRD, sim);
        break;
    case F_HLINE:
        // 17 leaves remainder 2 and pays the middle column cell at y = 3.
        if (n >= 1 && n <= 36)
            writeWin(25, n % 3 == 0 ? 1 : (n % 3 == 2 ? 3 : 5), BET_HLINE, sim);
        break;
    case F_COLOR:
        if (n >= 1 && n <= 36)
            writeWin(betgrid::NumberColor(n) == 1 ? 15 : 11, 7, BET_COLOR, sim);
        break;
    case F_ODEVN:
        if (n >= 1 && n <= 36)
            writeWin(n % 2 == 1 ? 19 : 7, 7, BET_ODEVN, sim);
        break;
    case F_PHALF:
        if (n >= 1 && n <= 36)
            writeWin(n <= 18 ? 3 : 23, 7, BET_PHALF, sim);
        break;
    }
}

void TBets::ResetSimulation()
{
    // A simulated payout writes just the cells that win, so values left from another number would
    // otherwise enter the sum.
    for (int x = 0; x < GRID_WIDTH; ++x)
        for (int y = 0; y < GRID_HEIGHT; ++y)
            if (TBetField* f = Field(x, y)) {
                f->SimulateWinCredit = 0;
                f->SimulateBetMoney = 0.0;
            }
}

int64_t TBets::SumSimulatedWins() const
{
    int64_t total = 0;
    for (int x = 0; x < GRID_WIDTH; ++x)
        for (int y = 0; y < GRID_HEIGHT; ++y)
            if (const TBetField* f = Field(x, y))
                total += f->SimulateWinCredit;
    return total;
}

// Books the real wins for the drawn number and returns their total, or -1 for a number the board
// does not have. Old wins are cleared first, because losing cells are not written.
int64_t TBets::Calculate(int winNumber)
{
    int x = -1, y = -1;
    if (GetNumberXY(winNumber, x, y) != 0)
        return -1;
    clearWins();
    static const EFamily order[] = {F_CAVAL, F_TRACK, F_CARRE, F_TRASV, F_FIFTH, F_SIXTH,
                                    F_THIRD, F_HLINE, F_COLOR, F_ODEVN, F_PHALF};
    for (EFamily family : order)
        PayFamily(family, winNumber, x, y, false);

    int64_t before = 0;
    for (int cx = 0; cx < GRID_WIDTH; ++cx)
        for (int cy = 0; cy < GRID_HEIGHT; ++cy)
            before += Field(cx, cy)->wonCredit;
    // The straight-up win is paid last and on its own, so that the sum above excludes it and it
    // can be reported separately.
    PayFamily(F_PLAIN, winNumber, x, y, false);
    const int64_t plain = getWin(x, y);
    const int64_t total = before + plain;
    const int64_t bet = Count();
    if (pApplication) {
        // The total itself travels in the pointer value; a receiver must convert it back and not
        // dereference it.
        void* data = reinterpret_cast<void*>(static_cast<intptr_t>(total));
        // For 10 credits bet, a total from 71 is a big win and 41 to 70 a good one. Below that a
        // straight-up hit is still reported. An empty board raises nothing, as 0 is not greater
        // than 0.
        if (total > 7 * bet)
            pApplication->GenerateAction("BetsBigWin", data, ACTION_ANY);
        else if (total > 4 * bet)
            pApplication->GenerateAction("BetsGoodWin", data, ACTION_ANY);
        else if (plain > 0)
            pApplication->GenerateAction("BetsPlainWin", data, ACTION_ANY);
    }
    return total;
}

int64_t TBets::isPlainWin() const
{
    // The cached amount holds while neither the book nor the wins have changed. Code that writes
    // wonCredit must therefore raise mWinRevision.
    if (mPlainWinRevision == mRevision && mPlainWinOfWins == mWinRevision)
        return mPlainWin;
    mPlainWin = 0;
    // Stops at the first hit, since a single drawn number has one straight-up cell.
    for (int x = 0; x < GRID_WIDTH && mPlainWin == 0; ++x)
        for (int y = 0; y < GRID_HEIGHT; ++y)
            if (checkBet(x, y) == 0 && Field(x, y)->betType == BET_PLAIN && Field(x, y)->wonCredit > 0) {
                mPlainWin = Field(x, y)->wonCredit;
                break;
            }
    mPlainWinRevision = mRevision;
    mPlainWinOfWins = mWinRevision;
    ++mPlainWinComputations;
    return mPlainWin;
}

// Works out the total payout if this number came, without touching the booked wins. A number the
// board does not have gives 0.
int64_t TBets::CalculatePossibleWinCredits(int number)
{
    int x = -1, y = -1;
    if (GetNumberXY(number, x, y) != 0)
        return 0;
    ResetSimulation();
    static const EFamily order[] = {F_PLAIN, F_CAVAL, F_TRACK, F_CARRE, F_TRASV, F_FIFTH,
                                    F_SIXTH, F_THIRD, F_HLINE, F_COLOR, F_ODEVN, F_PHALF};
    for (EFamily family : order)
        PayFamily(family, number, x, y, true);
    return SumSimulatedWins();
}

int64_t TBets::CalculateTableMaxWinCredits()
{
    currentTableMaxWinCredits = 0;
    if (!pStake)
        return 0;
    for (int n = 0; n <= 37; ++n) {
        int x = -1, y = -1;
        if (GetNumberXY(n, x, y) != 0)
            continue;
        // One number is drawn, so the worst case is the largest total of a single number, not the
        // sum over them.
        currentTableMaxWinCredits = std::max(currentTableMaxWinCredits, CalculatePossibleWinCredits(n));
    }
    return currentTableMaxWinCredits;
}

bool TBets::WinFits(int64_t credits) const
{
    constexpr int64_t kMax = INT32_MAX;
    // The win has to fit a signed 32-bit integer both in credits and in hundredths of money, so
    // the second test ends at 21474836.47.
    return credits <= kMax && CreditsToMoney(credits) * 100.0 <= static_cast<double>(kMax);
}

// Adds up the money that rests on one number through the inside bets. With multipliers of 36 and
// 18, 10 on the number and 10 on a pair with it give 10 + 5 = 15. Outside bets do not count.
double TBets::KioskCalculateBetsOnNumber(int number)
{
    int x = -1, y = -1;
    if (GetNumberXY(number, x, y) != 0)
        return 0.0;
    ResetSimulation();
    static const EFamily inside[] = {F_PLAIN, F_CAVAL, F_TRACK, F_CARRE, F_TRASV, F_FIFTH, F_SIXTH};
    for (EFamily family : inside)
        PayFamily(family, number, x, y, true);
    double money = 0.0;
    for (int cx = 0; cx < GRID_WIDTH; ++cx)
        for (int cy = 0; cy < GRID_HEIGHT; ++cy)
            money += Field(cx, cy)->SimulateBetMoney;
    return money;
}

int TBets::IsNumberCovered(int number)
{
    if (number < 0 || number >= static_cast<int>(sizeof mCover / sizeof mCover[0]))
        return 0;
    // Any change of the book rebuilds the masks for all numbers at once. That overwrites the
    // simulation fields, so their values must not be needed across this call.
    if (mCoverRevision != mRevision) {
        for (int n = 0; n < static_cast<int>(sizeof mCover / sizeof mCover[0]); ++n)
            mCover[n] = CoverMask(n);
        mCoverRevision = mRevision;
        ++mCoverComputations;
    }
    return mCover[number];
}

// Returns one bit for each bet family that covers the number. The families are paid one after
// another into the same simulation, and a rise in the sum shows that the latest one has a bet:
// from 0 to 360 sets its bit, and staying at 360 sets none.
int TBets::CoverMask(int number)
{
    int x = -1, y = -1;
    if (GetNumberXY(number, x, y) != 0)
        return 0;
    ResetSimulation();
    static const struct {
        EFamily family;
        int bit;
    } order[] = {{F_PLAIN, COVER_PLAIN}, {F_CAVAL, COVER_CAVAL}, {F_TRASV, COVER_TRASV},
                 {F_CARRE, COVER_CARRE}, {F_FIFTH, COVER_FIFTH}, {F_SIXTH, COVER_SIXTH},
                 {F_HLINE, COVER_HLINE}, {F_THIRD, COVER_THIRD}, {F_COLOR, COVER_COLOR},
                 {F_ODEVN, COVER_ODEVN}, {F_PHALF, COVER_PHALF}, {F_TRACK, COVER_TRACK}};
    int mask = 0;
    int64_t previous = 0;
    for (const auto& step : order) {
        PayFamily(step.family, number, x, y, true);
        const int64_t sum = SumSimulatedWins();
        if (sum > previous)
            mask |= step.bit;
        previous = sum;
    }
    return mask;
}

// Tells which view can show all bets: 1 for the table, 2 for the track, 3 for both and 0 for
// neither. Rows from 9 on belong to the track. A straight-up bet alone gives 3, a colour bet 1, a
// track pair 2, and the last two together 0.
int TBets::CheckBetsBoardCompatibility() const
{
    bool tableView = true, trackView = true;
    for (int x = 0; x < GRID_WIDTH; ++x)
        for (int y = 0; y < GRID_HEIGHT; ++y) {
            const TBetField* f = Field(x, y);
            if (!f || f->betCredit <= 0)
                continue;
            if (y >= 9)
                tableView = false;
            else if (f->betType != BET_PLAIN)
                trackView = false;
        }
    return (tableView ? 1 : 0) + (trackView ? 2 : 0);
}
