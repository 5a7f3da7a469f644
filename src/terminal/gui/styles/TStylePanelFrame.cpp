// The per-frame steps more than one style panel takes alike: the round's
// status, the balances, the last amounts and the keys that follow credit,
// bets and the board. What a style does differently is its TStyleHooks row;
// a widget a style does not build is null and skipped.
#include "terminal/gui/styles/TStylePanel.h"

#include "MyUtils.h"
#include "TAnyGameClient.h"
#include "calclient/calclient_drv.h"
#include "terminal/gui/comp/TBoardGraphics.h"
#include "terminal/gui/comp/TOdoCounter.h"
#include "terminal/gui/comp/TStyleButton2.h"
#include "terminal/gui/comp/TStyleGlyphLabel.h"
#include "terminal/gui/comp/TStyleLabel.h"
#include "terminal/round/TRouletteClient.h"

namespace {

// The counters jump instead of rolling this long from every frame the
// eraser is on.
constexpr uint32_t kFrameEraserStillMs = 50;

// The repeat key's captions: latched, with a bet on the table, else.
using styleplaces::Case;
constexpr styleplaces::Words kFrameAutoRepeat{1721, "Auto Repeat", Case::UPPER};
constexpr styleplaces::Words kFrameDouble{1717, "Double", Case::UPPER};
constexpr styleplaces::Words kFrameRepeat{696, "Repeat", Case::UPPER};

} // namespace

// The start button is drawn in its highlighted face for as long as the playboard is not locked.
// Without a button or a roulette client the flag keeps its last value.
void TStylePanel::FrameStartHighlight()
{
    if (pBtnStart != nullptr && pRoulette != nullptr)
        pBtnStart->DrawHighInseadOfNormal = !pRoulette->GetPlayboardLock();
}

void TStylePanel::FramePayoutVeil()
{
    // Equal visibility means nothing changed, so the raise below happens once, in the frame the
    // payout panel appears, and not in every frame it stays up.
    if (pPayoutVeil == nullptr || pPnlPlayerPayout == nullptr ||
        pPayoutVeil->isVisible() == pPnlPlayerPayout->isVisible())
        return;
    pPayoutVeil->setVisible(pPnlPlayerPayout->isVisible());
    if (pPayoutVeil->isVisible())
        RaiseAll({pPayoutVeil, pPnlPlayerPayout});
}

void TStylePanel::FrameSourceKey()
{
    // The phase is read fresh from the current RPC data each frame, and SourceKeyShown weighs it
    // with the lock, the bets and the video.
    if (pBtnSetRNG != nullptr)
        pBtnSetRNG->setVisible(SourceKeyShown(calclientdrv::GamePhase(CurrentRPC())));
}

void TStylePanel::FrameLinkStatus()
{
    // Read once, so the status line and the warning cannot disagree within one frame.
    const bool link = LinkOk();
    FrameLinkLine(link);
    // Only a row with gameNumberNeedsClient holds the number back until there is a roulette
    // client.
    if (plRegistrationInfo != nullptr && (pRoulette != nullptr || !mHooks.gameNumberNeedsClient))
        plRegistrationInfo->setCaption(GameNumberText(mHooks.gameNumberUpper), 0);
    if (mHooks.linkWarning)
        FrameLinkWarning(link);
}

void TStylePanel::FrameEraserStill(TOdoCounter* credit, TOdoCounter* bet)
{
    TBoardGraphics* board = BoardGraphics();
    // The hold is short and renewed every frame, so no call is needed to end it: if the last frame
    // with the eraser on was at 1000 ms, it runs out at 1050 ms.
    if (board != nullptr && board->IsEraserEnabled())
        NoCount(kFrameEraserStillMs, {credit, bet});
}

// Returns false when the row asks to wait and credits are not refreshed or there is no client. The
// counters and the kept bet are then left untouched.
bool TStylePanel::FrameBalanceCounters(TOdoCounter* credit, TOdoCounter* bet, TOdoCounter* win, int64_t winCredits)
{
    if (mHooks.balancesWaitForRefresh && (!isCreditRefreshEnabled() || pClient == nullptr))
        return false;
    const int64_t onTable = BetOnTable();
    // An empty table does not clear the kept figure: after a bet of 50 is gone,
    // BetValueToDisplayCredits still says 50.
    if (onTable != 0)
        BetValueToDisplayCredits = onTable;
    ShowBalances(credit, bet, win, winCredits);
    return true;
}

void TStylePanel::FrameBalanceLines()
{
    if (plCurrentCreditValue != nullptr)
        plCurrentCreditValue->setCaption(AmountText(BettableTotal()), 0);
    // Must come before the bet and win lines, which show the two values it may replace.
    FrameRoundValues();
    if (plCurrentBetValue != nullptr)
        plCurrentBetValue->setCaption(AmountText(BetValueToDisplayCredits), 0);
    if (plCurrentWinValue != nullptr)
        plCurrentWinValue->setCaption(AmountText(WinValueToDisplayCredits), 0);
}

int64_t TStylePanel::LastBetCredits() const
{
    return pClient != nullptr ? pClient->GetClientLastBet() : 0;
}

int64_t TStylePanel::LastWinCredits() const
{
    return pClient != nullptr ? pClient->GetClientLastWin() : 0;
}

int64_t TStylePanel::MaxWinCredits() const
{
    const int64_t win = pRoulette != nullptr ? pRoulette->GetClientMaxPossibleWin() : 0;
    // A row with maxWin32 keeps only the low 32 bits. Figures up to 2147483647 pass unchanged.
    return mHooks.maxWin32 ? static_cast<int32_t>(win) : win;
}

// The two overloads give both label kinds one call, as their own setters have different names.
// Neither checks for null, so the caller must pass a line that was built.
void TStylePanel::SetLineText(TStyleLabel* line, const std::string& text)
{
    line->setCaption(text, 0);
}

void TStylePanel::SetLineText(TStyleGlyphLabel* line, const std::string& text)
{
    line->SetText(text, 0);
}

void TStylePanel::FrameCommandKeys()
{
    RefreshCommandButtons();
    // Taken after the refresh, so that the plus key copies the state the denomination key has in
    // this frame and not in the last one.
    if (pBtnDenomiPlus != nullptr && pBtnDenomi != nullptr)
        pBtnDenomiPlus->setEnabled(pBtnDenomi->isEnabled());
}

void TStylePanel::FrameBetKeys()
{
    const bool open = !mHooks.repeatWhileBetsOpen || (pRoulette != nullptr && pRoulette->AreBetsAllowed());
    // Kiosk mode, where the row allows it, overrides both the balance and the betting phase.
    // Otherwise the key needs something to bet with, and open bets if the row has
    // repeatWhileBetsOpen.
    const bool enabled = (mHooks.repeatInKiosk && KioskMode()) || (BettableTotal() != 0 && open);
    for (TStyleButton2* repeat : {pBtnRepeat_ontrack, pBtnRepeat})
        if (repeat != nullptr)
            repeat->setEnabled(enabled);
    if (mHooks.neighbourKeyAlwaysOn && pBtnNeighb != nullptr)
        pBtnNeighb->setEnabled(true);
}

void TStylePanel::FrameRepeatCaption()
{
    if (pBtnRepeat == nullptr)
        return;
    // The highlighted face doubles as the latch: there is no separate flag for auto repeat here.
    const bool latched = pBtnRepeat->DrawHighInseadOfNormal;
    // A latched key keeps its auto repeat words even with a bet on the table, so the latch is
    // tested first.
    if (!latched && BetOnTable() != 0) {
        SplitCaption(pBtnRepeat, CaptionText(kFrameDouble), mHooks.repeatCaptionLine2);
        return;
    }
    // The repeat words, narrower where the key's art leaves them no room.
    const styleplaces::Words& caption = latched ? kFrameAutoRepeat : kFrameRepeat;
    // Only the text number differs from the full caption. The fallback words and the casing are
    // carried over from it.
    const styleplaces::Words narrow{latched ? styleplaces::kNarrowAutoRepeat : styleplaces::kNarrowRepeat, caption.text,
                                    caption.casing};
    SplitCaption(pBtnRepeat, KeyText(pBtnRepeat, CaptionText(caption), narrow), mHooks.repeatCaptionLine2);
}

void TStylePanel::FrameLockKey()
{
    // A bet on the table is enough with a balance of zero, so a player who has staked everything
    // can still lock.
    if (pBtnLock != nullptr)
        pBtnLock->setEnabled((BettableTotal() > 0 || BetOnTable() > 0) && LockButtonDisabled == 0);
}
