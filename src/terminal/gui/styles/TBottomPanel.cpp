/*
 * Holds what the player panels of the different styles share: it reads display settings,
 * subscribes handlers for round, lock, jackpot and sound events, and offers the styles steps for
 * their buttons and frame refresh. Events enter through Subscribe on the draw or logic thread and
 * change shared state such as CurrentChipIndex or the queued jackpot wins, which the frame steps
 * then show. Many widgets are optional, so their pointers are tested before use. A style calls
 * BeginStyle before it builds and TakeDownStyle to remove what it placed. Database results arrive
 * asynchronously and are written back only while the panel lives.
 */
#include "terminal/gui/styles/TBottomPanel.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include "MyUtils.h"
#include "MyUtilsImages.h"
#include "MyUtilsTime.h"
#include "MyUtilsUTF8.h"
#include "TActionAdapters.h"
#include "TAnyGameClient.h"
#include "TApplication.h"
#include "TBalanceManager.h"
#include "TDBApplication.h"
#include "TDBManager.h"
#include "TGUIMessageData.h"
#include "components/TextFileSetting.h"
#include "TLangMessages.h"
#include "TRNGManager.h"
#include "TRouletteBaseDBSrv.h"
#include "TStandaloneBalanceManager.h"
#include "TTaskAdapters.h"
#include "Ticks.h"
#include "calclient/calclient_cmd.h"
#include "calclient/calclient_drv.h"
#include "terminal/round/TBetStake.h"
#include "terminal/round/TBets.h"
#include "terminal/gui/comp/TBoardGraphics.h"
#include "terminal/jackpot/TJackpotClient.h"
#include "terminal/round/TRouletteClient.h"
#include "terminal/drv/money/TMoneyAcceptor.h"
#include "terminal/gui/player/TLastGames.h"
#include "terminal/gui/system/TSystemGUI.h"
#include "terminal/gui/comp/SDLTrueTypeFont.h"
#include "terminal/gui/comp/TMessageBox.h"
#include "terminal/gui/comp/TPictureFolderName.h"
#include "terminal/gui/comp/TStyleButton2.h"
#include "terminal/gui/comp/TStyleCyphers2.h"
#include "terminal/gui/comp/TOdoCounter.h"
#include "terminal/gui/comp/TStyleImageList.h"
#include "terminal/gui/comp/TStyleNumberBar.h"
#include "terminal/gui/player/TBoardPanel.h"
#include "terminal/gui/player/THotColdPanel.h"
#include "terminal/gui/styles/TStatisticsFrame.h"
#include "terminal/gui/comp/TStyleLabel.h"
#include "terminal/gui/comp/TStyleRadioButton.h"
#include "terminal/gui/player/TJackpotFrame.h"
#include "terminal/gui/player/TJackpotHistoryPanel.h"
#include "terminal/gui/player/TKioskEndPanel.h"
#include "terminal/gui/player/TKioskTicketsPanel.h"
#include "terminal/gui/operator/TLastGamesPanel.h"
#include "terminal/gui/player/TPayoutPanel.h"
#include "terminal/gui/panel/TResultHistoryRequest.h"
#include "terminal/gui/player/TRNGMenuPanel.h"
#include "terminal/gui/player/TVideoPanel.h"
#include "terminal/gui/player/TVirtualCreditSelect.h"

using tavik_sdl2::pApp;
using tavik_sdl2::TerminalFlavour;
using tavik_sdl2::KORVA_FLAVOUR;
using tavik_sdl2::MORVELT_FLAVOUR;
using tavik_sdl2::UDN_FLAVOUR;
using tavik_sdl2::NARO2_FLAVOUR;
using tavik_sdl2::TRIVEXA_FLAVOUR;
using tavik_sdl2::PARAM_READ_MINE_OR_GROUP_OR_GLOBAL_WRITE_GROUP;
using tavik_sdl2::PARAM_READ_MINE_OR_GROUP_OR_GLOBAL_WRITE_GLOBAL;
using tavik_sdl2::TActionHandler;
using tavik_sdl2::TTimedTaskHandler;

TBottomPanel* pPanelBottomGlobal = nullptr;

namespace {

const char* const kJackpotSound = "jackpot_win.wav";
// OnJackpotWinHide looks for the jackpot sound on channels 0 to 15; a mixer opened with more
// channels needs this raised, or the sound plays on after the show.
constexpr int kMixerChannels = 16;
// The time the announcing message box has to itself before OnJackpotWinShow brings up the veil and
// the video; it equals the 6000 ms that ShowJackpotWinBox gives the box.
constexpr uint32_t kJackpotAnnounceMs = 6000;
// The jackpot win box's middle line, from the catalogue.
constexpr int kYouWinText = 1950;
constexpr const char* kYouWin = "YOU WIN!";
// Counted from the start of the show, not from the win: with the announcement before it, one win
// occupies the screen for 6000 + 22500 = 28500 ms, and a queued win waits that long.
constexpr uint32_t kJackpotShowMs = 22500;

// Reads a whole-number setting through GetOrSetParam, which also receives the default and the
// descriptions. Without an application the default text itself is parsed, so "2" gives 2 and "-1"
// gives -1.
int64_t ReadInt(const char* key, const char* def, const char* caption, const char* description, int mode)
{
    if (pApp == nullptr)
        return std::atoll(def);
    tavik_sdl2::TAppParam* p = pApp->GetOrSetParam(key, def, caption, description, mode);
    // No parameter store to keep it: the default stands.
    return p ? p->AsInteger(0) : std::atoll(def);
}

// Gives 0 for a missing parameter as well as for a stored 0, so a setting whose default is not 0
// has to be registered through ReadInt before it is read here.
int64_t ReadOnly(const char* key)
{
    if (pApp == nullptr)
        return 0;
    tavik_sdl2::TAppParam* p = pApp->GetParam(key, 15);
    return p ? p->AsInteger(0) : 0;
}

// The master volume of the current source's own settings row, 100 without.
int ReadJackpotVolume()
{
    RNGDataPtr current = TRNGManager::GetCurrent();
    if (!current || TPanelBase::pDBMngr == nullptr)
        return 100;
    // The row is looked up by the source's instance ID, so two wheels can have different volumes.
    // The constructor keeps the result in mJackpotVolume, and OnJackpotPlayAudio clamps it to 0 to
    // 100 before use.
    Parameter volume = TPanelBase::pDBMngr->GetSpecificParam(current->Instance.ID, "PLAYBACK_VOLUME");
    if (volume.IsNull())
        return 100;
    return static_cast<int>(volume.AsInteger(100));
}

} // namespace

TBottomPanel::TBottomPanel(gcn::Container* parent, int x, int y, int w, int h)
    : TPanelBase(parent, x, y, w, h), mPanelAlive(std::make_shared<PanelLife>())
{
    // Both casts may give null, for instance with a client that is not a roulette client; the
    // methods below test pGUI and pRoulette for that reason.
    if (pApp != nullptr)
        pGUI = dynamic_cast<TSystemGUI*>(pApp->GUI());
    pRoulette = dynamic_cast<TRouletteClient*>(TPanelBase::pClient);

    doubleZero = ReadOnly("IS_DOUBLE_ZERO") != 0;
    WinNumsMutex = SDL_CreateMutex();

    pScrLabel = AddLabel("`", 0, 0, 10, 10, gcn::Color(255, 255, 255));
    pScrLabel->setVisible(false);

    mBalanceUnitMode = ReadInt("SHOW_MAIN_BALANCE_IN_CREDIT", "2", "ShowMainBalanceInCredit",
                               "Should be the balance shown in credits(1) or in cash(1).",
                               PARAM_READ_MINE_OR_GROUP_OR_GLOBAL_WRITE_GROUP);
    // The result is not kept: the call puts the parameter with its default of -1 into the store.
    // The jackpot show reads it later through ReadOnly, which would otherwise answer 0, and 0
    // means that master and terminal both play.
    ReadInt("JACKPOT_MASTER_AUDIO_DELAY", "-1", "Jackpot Master Audio Delay",
            "Jackpot Master Audio Delay (ms). Special values: -1 = master only audio, -2 = terminal only audio, -3 = "
            "no audio",
            PARAM_READ_MINE_OR_GROUP_OR_GLOBAL_WRITE_GLOBAL);

    pbCreditDisplayToggle =
        TPanelBase::AddButton("btnCreditDisplayToggle", "", 0, 0, 0, 0, nullptr, "", gcn::Color(255, 255, 255));
    if (pbCreditDisplayToggle != nullptr) {
        pbCreditDisplayToggle->ClickSound = "button_press.wav";
        const int64_t m = mBalanceUnitMode;
        // For modes 0 to 7 the unit mode reads like bits: 2 lets the player toggle the unit (2, 3,
        // 6, 7), 1 starts in credits (1, 3, 5, 7), and 4 puts the chips in money while the balance
        // is in cash. Mode 6 thus starts in cash, can be toggled, and its chips follow.
        pbCreditDisplayToggle->setEnabled(m == 2 || m == 3 || m == 6 || m == 7);
        pbCreditDisplayToggle->setVisible(true);
    }
    {
        const int64_t m = mBalanceUnitMode;
        ShowPlayerBalanceInCredit = (m == 1 || m == 3 || m == 5 || m == 7);
    }
    enableCreditRefresh();

    // The player's recall of the last game: the whole panel, hidden.
    pLastGames = new TLastGamesPanel(this, 0, 0, getWidth(), getHeight());
    pLastGames->setVisible(false);
    pLastGames->ShowOnlyLast();

    // The other flavours get no history panel here, and JackpotDisplayTouched then does no more
    // than finish a running count.
    if (TerminalFlavour == TRIVEXA_FLAVOUR || TerminalFlavour == NARO2_FLAVOUR || TerminalFlavour == UDN_FLAVOUR) {
        pJackpotHistory = new TJackpotHistoryPanel(this, 0, 0, getWidth(), getHeight());
        pJackpotHistory->setVisible(false);
    }

    Subscribe();

    mShowCurrencySign = static_cast<int>(ReadInt(
        "J_DISPLAY_SHOW_CURRENCY_SIGN", "1", "Show Currency Sign",
        "Ali prikazujemo znak valute na levi strani vrednosti jackpota. 1-true, 0-false, 2-ignore "
        "stevec/imenovalec and show value in credits.",
        PARAM_READ_MINE_OR_GROUP_OR_GLOBAL_WRITE_GROUP));
    mJDenomStevec = static_cast<int>(ReadInt("JACKPOT_POT_DENOMI_STEVEC", "1", "Denomi Stevec",
                                             "Stevec ulomka s katerim množimo vrednost na display-u terminala.",
                                             PARAM_READ_MINE_OR_GROUP_OR_GLOBAL_WRITE_GROUP));
    mJDenomImenovalec = static_cast<int>(
        ReadInt("JACKPOT_POT_DENOMI_IMENOVALEC", "1", "Denomi Imenovalec",
                "Imenovalec ulomka s katerim množimo vrednost na display-u terminala.",
                PARAM_READ_MINE_OR_GROUP_OR_GLOBAL_WRITE_GROUP));
    // The displays scale pots by this fraction: a zero in it counts as 1.
    if (mJDenomStevec == 0)
        mJDenomStevec = 1;
    // PotShownCents and UpdatePotCounters divide by this value, so a stored 0 must not get
    // through.
    if (mJDenomImenovalec == 0)
        mJDenomImenovalec = 1;
    PotValueDecimalPlaces = static_cast<int>(
        ReadInt("JACKPOT_POT_VALUE_DECIMAL_PLACES", "2", "Pot value decimal plces",
                "Koliko decimalnih mest prikazujemo na display-u za POT Value. Podprte vrednosti so 0 in 2",
                PARAM_READ_MINE_OR_GROUP_OR_GLOBAL_WRITE_GROUP));
    // Registers the parameter with its default; the value is read afresh for each drawn number in
    // _OnCalculateWins, so a change takes effect without building the panel again.
    ReadInt("AUDIO_ANNOUNCE_ON_TERMINAL", "0", "Audio Announce On Terminal",
            "Ali predvajamo audio zmagovalne stevilke na terminalu.", PARAM_READ_MINE_OR_GROUP_OR_GLOBAL_WRITE_GROUP);
    mIsSlot = static_cast<int>(ReadOnly("IS_SLOT"));
    mJackpotVolume = ReadJackpotVolume();
}

// Takes the panel out of reach before its members go: first the life mark for database jobs, then
// the action handlers, then the timed tasks. Any of them could otherwise call into a destroyed
// object.
TBottomPanel::~TBottomPanel()
{
    {
        // ReloadHotCold's job holds this lock while it writes into the panel. Taking it here waits
        // for a write in progress, and a job that comes later finds alive false and leaves the
        // panel alone.
        std::lock_guard<std::mutex> life(mPanelAlive->lock);
        mPanelAlive->alive = false;
    }
    if (pApp != nullptr) {
        pApp->UnregisterAllActionHandlersByRelatedObject(this, true);
        pApp->RemoveTimedTasksOf(this);
    }
    // A newer panel may have registered itself in the meantime, so the global is cleared only
    // while it still points here.
    if (pPanelBottomGlobal == this)
        pPanelBottomGlobal = nullptr;
    if (WinNumsMutex != nullptr)
        SDL_DestroyMutex(WinNumsMutex);
}

// Connects the application's actions to this panel. Handlers given draw run as ACTION_DRAW, those
// given logic as ACTION_NORMAL, so two handlers of one action can run on different threads; what
// both touch needs a lock or an atomic. Without an application nothing is subscribed.
void TBottomPanel::Subscribe()
{
    if (pApp == nullptr)
        return;
    using tavik_sdl2::TahMember;
    using tavik_sdl2::TahMemberLarge;
    const auto endless = TActionHandler::ahtExecuteEndless;
    const auto draw = tavik_sdl2::ACTION_DRAW;
    const auto logic = tavik_sdl2::ACTION_NORMAL;
    // Two forms of listener: plain is for members without arguments, data for members that receive
    // the action's name and its payload. ShowMessageToPlayer depends on the name, as one member
    // serves many actions.
    auto plain = [&](const char* action, void (TBottomPanel::*member)(), tavik_sdl2::ActionHandleType kind) {
        pApp->AddActionListener(action, new TahMember<TBottomPanel, void>(this, member, endless), kind);
    };
    auto data = [&](const char* action, void (TBottomPanel::*member)(std::string, void*, void*),
                    tavik_sdl2::ActionHandleType kind) {
        pApp->AddActionListener(action, new TahMemberLarge<TBottomPanel>(this, member, nullptr, endless), kind);
    };
    plain("SAOpenBetsEnter", &TBottomPanel::OnBetsOpen, draw);
    plain("SAOpenBetsEnter", &TBottomPanel::_OnBetsOpen, draw);
    plain("SACloseBetsEnter", &TBottomPanel::OnBetsClosed, draw);
    // Counts the closings so that a clear scheduled in an earlier round can tell that a new one
    // has begun; see OnClearLastRound.
    plain("SACloseBetsEnter", &TBottomPanel::CountBetsClosing, draw);
    data("SACalculateWinsCreate", &TBottomPanel::OnCalculateWins, draw);
    data("SACalculateWinsExecute", &TBottomPanel::OnCalculateWinsDone, draw);
    plain("OnClientLock", &TBottomPanel::OnClientLock, draw);
    plain("OnClientUnlock", &TBottomPanel::OnClientUnlock, draw);
    plain("OnHotColdReloaded", &TBottomPanel::HotColdReloaded, draw);
    plain("ClientClearBet", &TBottomPanel::OnClearBetValueToDisplay, draw);
    data("ClientOnChipValueChange", &TBottomPanel::OnBettingChipValueChange, draw);
    data("SAPrepareClientRecoverBets", &TBottomPanel::ShowMessageToPlayer, draw);
    data("OnSetVirtualCreditCoefficient", &TBottomPanel::ShowMessageToPlayer, draw);
    plain("OnStakeChangeShowMessage", &TBottomPanel::OnStakeChangeShowMessage, draw);
    data("OnTableTrackToggle", &TBottomPanel::OnTableTrackToggle, logic);
    data("OnTableTrackFinish", &TBottomPanel::OnTableTrackFinish, logic);
    plain("OnScreenSaverShow", &TBottomPanel::OnScreensaverShow, logic);
    data("OnBetsStakeChange", &TBottomPanel::OnStakeChange, draw);
    data("OnSetVirtualCreditCoefficient", &TBottomPanel::OnDenomiChange, draw);
    plain("LanguageChanged", &TBottomPanel::OnLanguageChange, draw);
    data("JackpotWon", &TBottomPanel::OnJackpotWon, draw);
    for (const char* message : {"ShowAFTMessage", "ShowBillMessage", "ShowTicketMessage", "ShowCoinMessage",
                                "SystemMessage", "ServiceMessage", "ShowMessage"})
        data(message, &TBottomPanel::ShowMessageToPlayer, draw);
    // The box is the style's; it may be made after this subscription.
    plain("HideAFTMessage", &TBottomPanel::HideMessageBox, logic);
    // One action can have several listeners: a leaving player resets the bet mode here, and the
    // two loops below add the credits panel and the sound for the same action.
    plain("OnPlayerGone", &TBottomPanel::OnPlayerGone, logic);
    // Raised on every turn while the station waits for a game, and every
    // draw-thread handler asks for a frame: only where it shows something.
    if (ShowsGameInitWaiting())
        data("SAGameInitWaiting", &TBottomPanel::ShowMessageToPlayer, draw);
    data("SAOnRNGChange", &TBottomPanel::ShowMessageToPlayer, draw);
    plain("SAOnRNGChange", &TBottomPanel::OnRNGChange, draw);
    plain("SAPrepareClientRecoverBets", &TBottomPanel::OnRecoverBets, draw);
    data("SACalculateWinsCreate", &TBottomPanel::_OnCalculateWins, logic);
    plain("SACalculateWins2Execute", &TBottomPanel::_OnCalculateWinsDone, logic);
    for (const char* shows : {"OnPayInCompleted", "OnPayOutCompleted", "DoHandpay", "OnPlayerGone", "OnScreenSaverHide"})
        plain(shows, &TBottomPanel::OnShowCreditsVisibility, logic);
    for (const char* unmutes : {"OnPlayerGone", "OnScreenSaverHide", "OnClientLock"})
        plain(unmutes, &TBottomPanel::OnSoundUnmute, logic);
    plain("OnSoundMute", &TBottomPanel::OnSoundMute, logic);
    data("OnAudioLevelChange", &TBottomPanel::OnAudioLevelChange, logic);
    plain("OnAdminKeyIn", &TBottomPanel::OnAdminKeyIn, logic);
    plain("OnAdminKeyOut", &TBottomPanel::OnAdminKeyOut, logic);
    plain("OnNextChip", &TBottomPanel::OnNextChip, logic);
    plain("OnPrevChip", &TBottomPanel::OnPrevChip, logic);
    plain("OnGameStartPressedPlugin", &TBottomPanel::OnGameStartPressedPlugin, logic);
}

// ---- helpers

TTimedTaskHandler* TBottomPanel::After(uint32_t ms, void (TBottomPanel::*member)(), const std::string& name,
                                       bool drawThread)
{
    if (pApp == nullptr)
        return nullptr;
    // Runs the member once after ms milliseconds. The task is bound to this panel, so
    // RemoveTimedTasksOf in the destructor and in TakeDownStyle drops it if the panel goes first.
    auto* task = new tavik_sdl2::TtthMember<TBottomPanel, void>(this, member, ms, TTimedTaskHandler::EXECUTE_ONCE,
                                                                  name);
    return pApp->AddTimedTask(task, drawThread ? tavik_sdl2::TASK_DRAW : tavik_sdl2::TASK_NORMAL);
}

// The chip values of the stake in force, CHIP_COUNT of them, with index 0 used as the eraser. Null
// stands for no bets or no stake yet. The array belongs to the stake, so callers fetch it anew
// each time rather than keep it.
const uint64_t* TBottomPanel::StakeChipValues() const
{
    if (TPanelBase::pBets == nullptr || TPanelBase::pBets->getStake() == nullptr)
        return nullptr;
    return TPanelBase::pBets->getStake()->ChipValues;
}

// Converts in two steps, virtual credits to credits and credits to money, because the client alone
// knows both rates. Without a client the bare number is returned, so 20 reads "20".
std::string TBottomPanel::VirtualCreditMoney(int64_t virtualCredits) const
{
    if (TPanelBase::pClient == nullptr)
        return MyUtils::int2str(virtualCredits);
    return MyUtils::currency2string(
        TPanelBase::pClient->CreditToMoney(TPanelBase::pClient->VirtualCreditToCredit(virtualCredits)));
}

// With a virtual credit worth 0.05 and EUR as the currency this reads "1 Credit = 0.05 EUR".
std::string TBottomPanel::CreditWorthText() const
{
    return "1 " + InLineText(709, "Credit") + " = " + VirtualCreditMoney(1) + " " + TPanelBase::Currency;
}

// The default stands in when there is no catalogue, so a caption can be built before the languages
// are loaded.
std::string TBottomPanel::Text(int messageId, const std::string& defaultText) const
{
    return TPanelBase::pLangMessages ? TPanelBase::pLangMessages->GetMessage2(messageId, defaultText) : defaultText;
}

TBalanceManager* TBottomPanel::Balance() const
{
    return TPanelBase::pClient ? TPanelBase::pClient->BalanceManager() : nullptr;
}

// The whole balance, in credits; 0 without a balance manager. Compare BettableTotal, which is what
// can still be staked.
int64_t TBottomPanel::BalanceTotal() const
{
    TBalanceManager* balance = Balance();
    return balance ? balance->GetBalance().Total() : 0;
}

int64_t TBottomPanel::BettableTotal() const
{
    TBalanceManager* balance = Balance();
    return balance ? balance->GetBettableCredit().Total() : 0;
}

// In credits, not in money or virtual credits; the callers mostly compare it with 0 to learn
// whether the table is empty.
int64_t TBottomPanel::BetOnTable() const
{
    return TPanelBase::pClient ? TPanelBase::pClient->GetBetCredit() : 0;
}

bool TBottomPanel::KioskMode() const
{
    return pRoulette != nullptr && pRoulette->mKioskMode;
}

bool TBottomPanel::ClientLocked() const
{
    return TPanelBase::pClient != nullptr && TPanelBase::pClient->Lock.IsLocked() != 0;
}

// The payload travels as a bare pointer, and small numbers are packed into it, as in
// reinterpret_cast<void*>(intptr_t(5000)). Sender and receiver must agree on what it is, since
// nothing checks the type.
void TBottomPanel::Raise(const char* action, void* data)
{
    if (pApp != nullptr)
        pApp->GenerateAction(action, data, tavik_sdl2::ACTION_ANY);
}

void* TBottomPanel::CurrentRPC()
{
    RNGDataPtr current = TRNGManager::GetCurrent();
    return current ? current->pRPC : nullptr;
}

// True while one of the listed panels is visible over the board. A new panel that can cover the
// board has to be added to this list; null entries are skipped, so a style need not have them all.
bool TBottomPanel::CoversBoard()
{
    const gcn::Widget* over[] = {pPnlPlayerPayout,
                                 pRNGPanel,
                                 pLastGames,
                                 pVirtualCreditSelectPanel,
                                 pStat,
                                 pJackpotWinPanel,
                                 pJackpotHistory,
                                 pJackpotWinFrame,
                                 getPresetsPanel(),
                                 pLockOverlay,
                                 pPnlKioskTickets,
                                 pPnlKioskTickets != nullptr ? pPnlKioskTickets->pEndPanel : nullptr};
    for (const gcn::Widget* widget : over)
        if (widget != nullptr && widget->isVisible())
            return true;
    return false;
}

// Paying out needs an enabled button, an unlocked client, a standalone balance manager, no bet on
// the table, no win still to be credited, and at least 1 credit that may be paid. The greyed
// button and PayPressed both ask here, so they cannot disagree.
bool TBottomPanel::CanPayOut()
{
    if (PayoutButtonDisabled == 1 || ClientLocked())
        return false;
    // Only the standalone manager offers the payout calls used below; with another kind of manager
    // this panel pays nothing out.
    auto* balance = dynamic_cast<TStandaloneBalanceManager*>(Balance());
    if (balance == nullptr)
        return false;
    if (BetOnTable() != 0 || (TPanelBase::pClient && TPanelBase::pClient->GetWinCredit() != 0))
        return false;
    return balance->GetPlayerPayoutBalance(false) >= 1 && balance->IsPayoutPossible();
}

bool TBottomPanel::CanChangeDenomination()
{
    return DenomiHotChange != 0 && BetOnTable() == 0;
}

// Gives the styles access to the file's own ReadInt, with the same handling of a missing
// application or store.
int64_t TBottomPanel::Setting(const char* key, const char* def, const char* caption, const char* description,
                              tavik_sdl2::ParameterReadWriteMode mode)
{
    return ReadInt(key, def, caption, description, mode);
}

// Fetches the board graphics module, or makes it with the style's factory, and puts the board
// panel over it. False means that making or loading the board failed and no board panel was built;
// without an application it returns true, also without a board panel.
bool TBottomPanel::BuildBoard(TBoardGraphics* (*make)())
{
    TBoardGraphics* board = BoardGraphics();
    if (board == nullptr && pApp != nullptr) {
        board = make();
        // Registered under the name that BoardGraphics() looks up, so a later style finds this
        // module and loads it again if needed instead of making a second one.
        if (board->Init(pApp, "BoardGraphics1", pApp, -1) != 0)
            return false;
    } else if (board != nullptr && !board->IsLoaded() && board->Load(pApp) != 0) {
        return false;
    }
    // Without an application there is no board to show.
    if (board == nullptr)
        return pApp == nullptr;
    pBoardPanel =
        new TBoardPanel(this, TBoardGraphics::pbX, TBoardGraphics::pbY, TBoardGraphics::pbW, TBoardGraphics::pbH);
    pBoardPanel->setVisible(true);
    pBoardPanel->setFocusable(false);
    return true;
}

void TBottomPanel::ShowNoCreditWarning()
{
    // Silent in kiosk mode, while there is credit or a bet on the table, and while bets are
    // closed, when inserted credit could not be played at once anyway.
    if (KioskMode() || BettableTotal() >= 1 || BetOnTable() >= 1 || pRoulette == nullptr ||
        !pRoulette->AreBetsAllowed())
        return;
    const std::string text = Text(201, "--- INSERT CREDIT ---");
    // Next to the finger (message 206, this text its default), and in the
    // panel's own box.
    if (pGUI != nullptr)
        pGUI->ShowPopupMessage("", text, "", 3500, -1, 206, -1, 0);
    if (pMessageBox != nullptr)
        pMessageBox->ShowMessage("", text, "", 3500, 0, 0, 0, 0);
}

// Offers a button press to the panel that lies over the table. True means the press is used up and
// the style must not act on it too; the first visible panel in this order takes it.
bool TBottomPanel::RouteToOpenPanel(const gcn::ActionEvent& actionEvent)
{
    if (pPnlPlayerPayout != nullptr && pPnlPlayerPayout->isVisible()) {
        pPnlPlayerPayout->action(actionEvent);
        return true;
    }
    if (pVirtualCreditSelectPanel != nullptr && pVirtualCreditSelectPanel->isVisible()) {
        pVirtualCreditSelectPanel->action(actionEvent);
        return true;
    }
    // The statistics button is let through while the statistics are open, so that the style's own
    // handler can close them with the same button.
    if (pStat != nullptr && pStat->isVisible() && actionEvent.getId() != "btnStatistics") {
        pStat->action(actionEvent);
        return true;
    }
    // During the jackpot show presses are swallowed without being passed to anyone, so nothing can
    // be bet through the picture.
    return (pJackpotWinPanel != nullptr && pJackpotWinPanel->isVisible()) ||
           (pJackpotWinPanelImage != nullptr && pJackpotWinPanelImage->isVisible());
}

// The first touch chooses the chip. A second touch on the chip already in use lays it on the
// current field, provided checkBet answers 0 for that field; otherwise it is merely chosen again.
void TBottomPanel::ChipTouched(int index)
{
    const uint64_t* chips = StakeChipValues();
    if (pRoulette == nullptr || index < 0 || index >= CHIP_COUNT)
        return;
    // Without a stake the chip counts as 0. The index is remembered all the same, so the marked
    // chip matches the touch.
    const int value = chips != nullptr ? static_cast<int>(chips[index]) : 0;
    CurrentChipIndex = index;
    TRouletteClient* client = pRoulette;
    if (client->GetBettingChipValue() == value && TPanelBase::pBets != nullptr &&
        TPanelBase::pBets->checkBet(client->GetCurrentBetX(), client->GetCurrentBetY()) == 0)
        client->AddBet(client->GetCurrentBetX(), client->GetCurrentBetY());
    else
        client->SetBettingChipValue(value);
}

void TBottomPanel::MemoryGameWithMessage()
{
    if (pRoulette == nullptr)
        return;
    const int result = pRoulette->MemoryGame();
    if (pMessageBox == nullptr)
        return;
    // Result 1 tells that the bets were saved and 2 that they were loaded; any other result shows
    // no message.
    if (result == 1)
        pMessageBox->ShowMessage("", "SAVED TO MEMORY", "", 2500, 0, 210, 0, 0);
    else if (result == 2)
        pMessageBox->ShowMessage("", "LOADED FROM MEMORY", "", 2500, 0, 211, 0, 0);
}

// Handles the bet buttons whose ids are the same in the styles. True means the id was handled;
// false leaves it to the style, and without a roulette client that includes btnHelp.
bool TBottomPanel::SharedBetAction(const std::string& id)
{
    TRouletteClient* client = pRoulette;
    if (client == nullptr)
        return false;
    if (id == "btnZerroGame")
        client->ZerroGame();
    else if (id == "btnBigSeries" || id == "btnBigSeries1")
        client->BigSeries();
    else if (id == "btnOrphans" || id == "btnOrphans1")
        client->Orphans();
    else if (id == "btnSeries58")
        client->Serie58();
    else if (id == "btnBet")
        client->AddBet(client->GetCurrentBetX(), client->GetCurrentBetY());
    else if (id == "btnMem")
        MemoryGameWithMessage();
    else if (id == "btnHelp")
        Raise("ShowHelp");
    else
        return false;
    return true;
}

// The board and racetrack counterpart of SharedBetAction, with the same return rule. The ids
// ending in Track go to the client's Track functions, not to the ones that SharedBetAction calls.
bool TBottomPanel::SharedBoardAction(const std::string& id)
{
    TRouletteClient* client = pRoulette;
    if (client == nullptr)
        return false;
    if (id == "btnBetMode") {
        if (pApp != nullptr)
            pApp->PlaySound("radiobtn_press.wav", -1);
        // The button's state after the press decides: selected means drag and drop, otherwise
        // painting. OnPlayerGone sets it back to painting for the next player.
        Raise(pBtnBetMode != nullptr && pBtnBetMode->isSelected() ? "SetBetModeDragDrop" : "SetBetModePaint");
    } else if (id == "btnBigSeriesTrack") {
        client->TrackBigSeries(true);
    } else if (id == "btnOrphansTrack") {
        client->TrackOrphans(true);
    } else if (id == "btnSeries58Track") {
        client->TrackSerie58(true);
    } else if (id == "btnAdditionalRedLeft") {
        client->RedLeftTrack();
    } else if (id == "btnAdditionalBlackLeft") {
        client->BlackLeftTrack();
    } else if (id == "btnAdditionalRedRight") {
        client->RedRightTrack();
    } else if (id == "btnAdditionalBlackRight") {
        client->BlackRightTrack();
    } else if (id == "btnShowChipsTransparent") {
        Raise("ToggleChipsTransparent", reinterpret_cast<void*>(intptr_t(5000)));
    } else {
        return false;
    }
    return true;
}

// The eraser button works in stages. The first touch chooses the eraser; further touches on an
// eraser of value 0 clear bets, and the button's second line tells what the next touch will do. An
// eraser that has a value is laid like a chip.
void TBottomPanel::EraserTouched(gcn::Font* smallFont, gcn::Font* font)
{
    TRouletteClient* client = pRoulette;
    const uint64_t* chips = StakeChipValues();
    const int eraser = chips != nullptr ? static_cast<int>(chips[0]) : 0;
    CurrentChipIndex = 0;
    if (client == nullptr)
        return;
    if (client->GetBettingChipValue() != eraser) {
        client->SetBettingChipValue(eraser);
        return;
    }
    // With bets closed the touch is passed on as an ordinary AddBet, and the clearing below is not
    // reached.
    if (eraser != 0 || !client->AreBetsAllowed()) {
        client->AddBet(client->GetCurrentBetX(), client->GetCurrentBetY());
        return;
    }
    const std::string clearAll = Text(1718, "Clear All");
    // The caption itself is the memory of the stage: ButtonClear gets true once the line reads
    // "Clear All". The comparison uses the current language's text, so a caption written in
    // another language counts as the first stage.
    const int result = client->ButtonClear(pBtnChip[0] != nullptr && pBtnChip[0]->line2 == clearAll);
    std::string line = Text(695, "Clear");
    gcn::Font* lineFont = font;
    // Result 0 offers "Clear All" for the next touch; -1 with a bet still on the table shows
    // "Denied"; everything else goes back to "Clear".
    if (result == 0) {
        line = clearAll;
        // More than 10 bytes get the small font. size() counts bytes, so a translation with
        // accented letters in UTF-8 reaches the limit with fewer letters.
        lineFont = clearAll.size() > 10 ? smallFont : font;
    } else if (result == -1 && BetOnTable() != 0) {
        line = Text(1719, "Denied");
    }
    if (pBtnChip[0] != nullptr) {
        pBtnChip[0]->line2 = line;
        pBtnChip[0]->setLine2Font(lineFont);
    }
}

// Serves the button on the screen and the hardware key. Depending on the settings a press opens
// the denomination choice, starts an unattended payout or shows the payout panel.
void TBottomPanel::PayPressed()
{
    // With DenomiHotChange at 2, a balance and an empty table, the key changes the denomination
    // and never pays in that state. The return stands outside the inner test, so that holds even
    // when there is no selection panel.
    if (DenomiHotChange == 2 && BalanceTotal() != 0 && BetOnTable() == 0) {
        if (pVirtualCreditSelectPanel != nullptr)
            pVirtualCreditSelectPanel->HotChange();
        return;
    }
    // One predicate for the greyed button and the hardware key alike.
    if (!CanPayOut())
        return;
    // Value 2 does not disable the payout, as its name suggests, but starts it without the payout
    // panel; 1 is the value that CanPayOut refuses.
    if (PayoutButtonDisabled == 2) {
        if (auto* balance = dynamic_cast<TStandaloneBalanceManager*>(Balance()))
            balance->StartUnattendedPayOUT(balance->GetPlayerPayoutBalance(false));
        return;
    }
    Raise("CashOutButtonPressed");
    if (pPnlPlayerPayout != nullptr) {
        // Cleared before Show, so that a direct payout made earlier with the same panel does not
        // carry over to this one.
        pPnlPlayerPayout->bDirect = false;
        pPnlPlayerPayout->Show();
    }
}

// Finds the smallest number of virtual credits whose money reaches the minimum bet. Asking the
// client for the money of each candidate, rather than dividing, keeps the result right however the
// client rounds, as long as more credits are never worth less money.
int64_t TBottomPanel::LuckyMinBetCredits(int64_t minBetCents) const
{
    if (pClient == nullptr)
        return 1;
    // The money of N virtual credits grows with N: a bounded halving search.
    auto cents = [this](int64_t n) { return pClient->CreditToMoneyCents(pClient->VirtualCreditToCredit(n)); };
    // Ends the doubling when the money never reaches the minimum, for example with a credit worth
    // nothing; without it the loop would go on until the number overflows.
    constexpr int64_t kMost = int64_t(1) << 40;
    // With a virtual credit worth 5 cents and a minimum of 50, high goes 1, 2, 4, 8, 16, as 8
    // credits make 40 cents and 16 make 80. The search then runs from 9 to 16, tries 12, 10 and 9,
    // and ends at 10.
    int64_t high = 1;
    while (high < kMost && cents(high) < minBetCents)
        high *= 2;
    // high / 2 is already known to be too little, so the search starts one above it. For high = 1
    // this gives low = 1 and the loop below is skipped.
    int64_t low = high / 2 + 1;
    while (low < high) {
        const int64_t middle = low + (high - low) / 2;
        if (cents(middle) < minBetCents)
            low = middle + 1;
        else
            high = middle;
    }
    return std::max<int64_t>(high, 1);
}

// ---- frame steps the 1920-pixel styles share

void TBottomPanel::ShowBalances(TOdoCounter* credit, TOdoCounter* bet, TOdoCounter* win, int64_t winCredits)
{
    // Takes credits and converts them to the unit shown: virtual credits are passed with a divisor
    // of 1, money as whole cents with 100. So 12.50 goes in as 1250 and 100, and no floating point
    // is involved.
    auto show = [this](TOdoCounter* counter, int64_t credits) {
        if (counter == nullptr || pClient == nullptr)
            return;
        if (ShowPlayerBalanceInCredit)
            counter->setValue(pClient->CreditToVirtualCredit(credits), 1, true);
        else
            counter->setValue(pClient->CreditToMoneyCents(credits), 100, true);
    };
    // The balance holds the table's bet until the round commits it: the
    // player's credit is what is left to bet, so the bet is not shown twice.
    show(credit, BettableTotal());
    show(bet, BetValueToDisplayCredits);
    show(win, winCredits);
}

// Sets which of the command buttons can be pressed. It asks the same predicates as the press
// handlers, so it has to run again whenever bet, balance or lock changes, as it does when called
// in each frame.
void TBottomPanel::RefreshCommandButtons()
{
    const int64_t bet = BetOnTable();
    if (pBtnDenomi != nullptr)
        pBtnDenomi->setEnabled(CanChangeDenomination());
    // Locking needs something to keep the place for: at least 1 credit to bet or a bet on the
    // table.
    if (pBtnLock != nullptr)
        pBtnLock->setEnabled(!(BettableTotal() < 1 && bet < 1) && LockButtonDisabled == 0);
    if (pBtnPay != nullptr)
        pBtnPay->setEnabled(CanPayOut());
    if (pRoulette != nullptr) {
        // A bit set: 1 means the bets on the table can be shown on the board, 2 on the racetrack.
        // With 3 both views can be chosen, with 1 the track button is greyed so that no bet gets
        // out of sight.
        const int fits = pRoulette->CheckBetsBoardCompatibility();
        if (pBtnBoard != nullptr)
            pBtnBoard->setEnabled((fits & 1) != 0);
        if (pBtnTrack != nullptr)
            pBtnTrack->setEnabled((fits & 2) != 0);
    }
}

void TBottomPanel::BuildDeviceLines(gcn::Container* parent, gcn::Font* font, bool shown)
{
    // Holds the addresses of the members, so that the loop fills plBillInfo, plTicketInfo and
    // plCoinInfo themselves and not copies of them.
    const std::pair<TStyleLabel**, const char*> devices[] = {
        {&plBillInfo, "Bill: Not ready"}, {&plTicketInfo, "Ticket: Not ready"}, {&plCoinInfo, "Coins: Not ready"}};
    // The lines stand 120 pixels apart, at x = 530, 650 and 770, in the order of the table above.
    int x = 530;
    for (const auto& [slot, text] : devices) {
        auto* label = new TStyleLabel(text, gcn::Color(210, 210, 210));
        label->setSize(0, 13);
        label->setAlignment(gcn::Graphics::LEFT);
        label->setFont(font);
        label->setVisible(shown);
        parent->add(label, x, 757);
        *slot = label;
        x += 120;
    }
}

void TBottomPanel::RefreshDeviceLines()
{
    if (pMoneyAcceptor != nullptr) {
        if (plBillInfo != nullptr)
            plBillInfo->setCaption(DeviceLine(Device::BILL), 0);
        if (plTicketInfo != nullptr)
            plTicketInfo->setCaption(DeviceLine(Device::TICKET), 0);
        if (plCoinInfo != nullptr)
            plCoinInfo->setCaption(DeviceLine(Device::COIN), 0);
    }
    for (TStyleLabel* device : {plBillInfo, plTicketInfo, plCoinInfo})
        if (device != nullptr)
            device->setVisible(false);
}

// Builds "Bill: Ready" in the player's language. A state the table does not know is shown as the
// acceptor reports it, and without an acceptor the part after the colon stays empty.
std::string TBottomPanel::DeviceLine(Device device) const
{
    // Indexed with the Device value, so the rows must stay in the order of that enum: bill,
    // ticket, coin.
    static const struct {
        int message;
        const char* word;
    } kDevices[] = {{1984, "Bill"}, {1985, "Ticket"}, {1986, "Coin"}};
    static const struct {
        const char* state;
        int message;
    } kStates[] = {{"Ready", 1987}, {"Not ready", 1988}, {"Printing...", 1989}, {"Inhibit", 1991}};
    std::string state;
    if (pMoneyAcceptor != nullptr)
        state = device == Device::BILL     ? pMoneyAcceptor->getBillAcceptorStatus()
                : device == Device::TICKET ? pMoneyAcceptor->getTicketPrinterStatus()
                                           : pMoneyAcceptor->getCoinStatus();
    for (const auto& known : kStates)
        if (state == known.state)
            state = Text(known.message, known.state);
    const auto& head = kDevices[static_cast<int>(device)];
    return Text(head.message, head.word) + ": " + state;
}

// Gives the counters the short setting for ms milliseconds after a player's own action such as
// undo or clear. Null entries are skipped, so a style can pass counters it may not have.
void TBottomPanel::NoCount(uint32_t ms, std::initializer_list<TOdoCounter*> counters)
{
    for (TOdoCounter* counter : counters)
        if (counter != nullptr)
            counter->setOdoConfigWithExpireDisable(ms, ms);
}

// "Last bet" gives "Last". Without a space find returns npos and substr then returns the whole
// text, so a single word comes back unchanged.
std::string TBottomPanel::FirstWord(const std::string& text)
{
    return text.substr(0, text.find(' '));
}

// ---- the jackpot display

TJackpotClient* TBottomPanel::Jackpot()
{
    // Null when there is no jackpot client or it is of another kind; the callers treat both as no
    // jackpot.
    return dynamic_cast<TJackpotClient*>(TPanelBase::pJackpotClient);
}

// True for the phases 22 to 49, both included. Outside them the tick of the last bets opening
// decides, with 2000 ms or, on a slot, 4000 ms; a tick of 0 means that no opening was seen and
// gives false.
bool TBottomPanel::JackpotWindowOpen(int phase, uint32_t betsOpenTick) const
{
    if (phase >= 22 && phase <= 49)
        return true;
    uint32_t since = betsOpenTick;
    return betsOpenTick != 0 && MyUtils::IsTime(since, mIsSlot != 0 ? 4000 : 2000, false);
}

int64_t TBottomPanel::PotShownCents(const TJackpotClient& jackpot, int level) const
{
    // A zero in the fraction counts as 1.
    const int64_t numerator = mJDenomStevec != 0 ? mJDenomStevec : 1;
    const int64_t denominator = mJDenomImenovalec != 0 ? mJDenomImenovalec : 1;
    // Multiplies before it divides, so the integer division cuts off only once: 101 cents at 3/2
    // give 303 / 2 = 151, while dividing first would give 101.
    return jackpot.getPotValueCents(level) * numerator / denominator;
}

// Brings the two pot displays up to date in unit, decimals and value, index 0 being the gold one
// and 1 the silver one. Either may be null. mPotTarget keeps the last value given to each display,
// which tells whether to count up, jump or leave it alone.
void TBottomPanel::UpdatePotCounters(TStyleCyphers2* gold, TStyleCyphers2* silver)
{
    TJackpotClient* jackpot = Jackpot();
    TStyleCyphers2* pots[2] = {gold, silver};
    if (jackpot == nullptr || (gold == nullptr && silver == nullptr))
        return;
    // A zero in the fraction counts as 1.
    const int64_t numerator = mJDenomStevec != 0 ? mJDenomStevec : 1;
    const int64_t denominator = mJDenomImenovalec != 0 ? mJDenomImenovalec : 1;
    // A currency setting of 2 forces credits on the pots even while the player's own balance is
    // shown in money.
    const bool inCredits = ShowPlayerBalanceInCredit || mShowCurrencySign == 2;
    const std::string credit = MyUtils::trim(InLineText(1011, "Credit"));
    const std::string currency = MyUtils::trim(Currency);
    // The virtual credits in 100 units of money. Asking for 100 rather than 1 keeps digits that
    // would be lost in whole credits when one unit of money is not a whole number of them.
    const double perHundred =
        pClient != nullptr ? double(pClient->CreditToVirtualCredit(pClient->MoneyToCredit(100))) : 100.0;
    for (int level = 0; level < 2; ++level) {
        TStyleCyphers2* pot = pots[level];
        if (pot == nullptr)
            continue;
        // Remembered before the unit is set, as the comparison further down is the only sign that
        // the unit has changed since the last call.
        const double multiplier = pot->Multiplier();
        if (inCredits) {
            pot->SetSuffix(credit, "");
            pot->SetDecimalPlaces(0);
            // Takes the pot fraction out again, so credits show the real pot. If 100 of money make
            // 2000 virtual credits and the fraction is 1/2, a pot of 12346 cents arrives as 6173;
            // the multiplier is 2000 / 10000 * 2 / 1 = 0.4, which gives 2469 credits.
            pot->SetMultiplier(perHundred / 10000.0 * double(denominator) / double(numerator));
        } else {
            if (mShowCurrencySign == 0)
                pot->SetPrefix(currency, "");
            else if (mShowCurrencySign == 1)
                pot->SetSuffix(currency, "");
            pot->SetDecimalPlaces(PotValueDecimalPlaces);
            pot->SetMultiplier(1);
        }
        // In credits the display drops the fraction.
        const int64_t value = PotShownCents(*jackpot, level);
        // A new unit re-scales what the display counted: it jumps to the value.
        if (pot->Multiplier() != multiplier)
            mPotTarget[level] = 0;
        // A first value or a smaller one is set at once, as a pot that was won must not count
        // down; a larger one is counted up. From 1000, a new 1010 runs up, while 300 appears
        // immediately. An equal value is left alone so that a running count is not restarted.
        if (mPotTarget[level] < 1 || value < mPotTarget[level])
            pot->SetValue(value, true);
        else if (value != mPotTarget[level])
            pot->SetValueAnimate(value);
        mPotTarget[level] = value;
        pot->SetTransparent(false);
    }
}

// Ends counts that are still running and tells whether there was one. JackpotDisplayTouched uses
// the answer to let the first touch finish the count and a later one open the history.
bool TBottomPanel::CompleteCountingPots(TStyleCyphers2* gold, TStyleCyphers2* silver)
{
    TStyleCyphers2* pots[2] = {gold, silver};
    bool completed = false;
    for (int level = 0; level < 2; ++level)
        if (pots[level] != nullptr && pots[level]->GetDisplayedNumber() != pots[level]->GetTargetNumber()) {
            pots[level]->SetValue(mPotTarget[level], true);
            completed = true;
        }
    return completed;
}

// The player's bet that counts for the jackpot level, in cents. It is 0 when the client, the bets
// or the jackpot are missing.
int64_t TBottomPanel::QualifyingBetCents(int level) const
{
    TJackpotClient* jackpot = Jackpot();
    if (jackpot == nullptr || pClient == nullptr || TPanelBase::pBets == nullptr)
        return 0;
    // The straight bet on one number: the number is looked up as a field of the table, and a
    // number without a field counts as no bet.
    auto cents = [&](int number) -> int64_t {
        int x = -1, y = -1;
        if (TPanelBase::pBets->GetNumberXY(number, x, y) != 0)
            return 0;
        return pClient->CreditToMoneyCents(TPanelBase::pBets->getBet(x, y));
    };
    // A known lucky number that is not merely hinted at settles it: only the bet on that number
    // counts.
    const long lucky = jackpot->getLuckyNumber();
    if (lucky >= 0 && !jackpot->showLuckyHint())
        return cents(static_cast<int>(lucky));
    const int64_t minimum = jackpot->getJackpotMinBetCents(level);
    // Every pocket of the wheel: the double zero (37) is one on its table.
    const int last = TPanelBase::pBets->PocketCount() - 1;
    int64_t found = 0;
    // Stops at the first pocket whose bet reaches the minimum. With a minimum of 100 and bets of
    // 50, 0 and 150 on 0, 1 and 2 the result is 150. If none reaches it, the last pocket's bet is
    // returned, which is below the minimum.
    for (int number = 0; number <= last; ++number) {
        found = cents(number);
        if (found >= minimum)
            break;
    }
    return found;
}

void TBottomPanel::HideMessageBox()
{
    if (pMessageBox != nullptr)
        pMessageBox->HideMessage();
}

// ---- credit refresh gate

bool TBottomPanel::isCreditRefreshEnabled()
{
    // A tick of 0 is answered with false right away, without asking the clock.
    if (mDisableCreditRefreshUntil == 0)
        return false;
    return MyUtils::IsTime(mDisableCreditRefreshUntil, 0, false);
}

// ---- messages to the player

void TBottomPanel::ShowMessageToPlayer(std::string name, void* data, void*)
{
    const std::string& currency = TPanelBase::Currency;
    // Each branch returns once it has handled its action, so what is left at the end is the short
    // "Please wait..." of the source change and of the waiting for a game.
    if (name == "OnSetVirtualCreditCoefficient") {
        const std::string oneCredit = "1 " + Text(709, "Credit") + " = " + VirtualCreditMoney(1);
        TBetStake* stake = TPanelBase::pBets ? TPanelBase::pBets->getStake() : nullptr;
        if (plDenomi != nullptr)
            plDenomi->setCaption(CreditWorthText(), 0);
        if (stake != nullptr && plMinBet != nullptr)
            plMinBet->setCaption(Text(1526, "Min Bet") + ": " +
                                     VirtualCreditMoney(static_cast<int64_t>(stake->GetMinBet(BET_PLAIN))) + " " +
                                     currency,
                                 0);
        if (stake != nullptr && plMaxBet != nullptr)
            plMaxBet->setCaption(Text(1527, "Max Bet") + ": " +
                                     VirtualCreditMoney(static_cast<int64_t>(stake->GetMaxBet(BET_PLAIN))) + " " +
                                     currency,
                                 0);
        // The labels above are refreshed in any case; the box is held back while the currency is
        // empty or just three spaces, as the sentence would end without a unit.
        if (pMessageBox != nullptr && currency != "   " && !currency.empty())
            pMessageBox->ShowMessage("", oneCredit + " " + currency, "", 2000, 0, 0, 0, 0);
        return;
    }
    if (name == "SAPrepareClientRecoverBets") {
        // The payload is the game's number itself, packed into the pointer, and not an address; it
        // must not be dereferenced. 0 means there is no game to recover.
        const auto gameId = reinterpret_cast<intptr_t>(data);
        if (!KioskMode() && gameId != 0 && pMessageBox != nullptr && TPanelBase::pLangMessages != nullptr)
            pMessageBox->ShowMessage(Text(786, "Recovering the bets of game"), MyUtils::int2str(gameId),
                                     Text(787, "Please wait..."), 6000, 0, 0, 0, 0);
        return;
    }
    struct PayloadTitle {
        const char* name;
        const char* top;
        bool centred;
    };
    // These actions carry a TGUIMessageData. The title goes in the top row and the text in the
    // bottom one; with centred set, as for "ShowMessage", the text takes the middle row and the
    // others stay empty.
    static const PayloadTitle kPayloads[] = {
        {"ShowAFTMessage", "Online system message:", false}, {"ShowBillMessage", "Bill acceptor message:", false},
        {"ShowTicketMessage", "Ticket printer message:", false}, {"ShowCoinMessage", "Coin acceptor message:", false},
        {"SystemMessage", "System message:", false}, {"ShowMessage", "", true}};
    for (const PayloadTitle& payload : kPayloads) {
        if (name != payload.name)
            continue;
        auto* message = static_cast<TGUIMessageData*>(data);
        if (message == nullptr)
            return;
        // Text and time are copied out first, because the message may be deleted below.
        const std::string text = message->getText();
        const int ms = message->getShowForMs();
        if (pMessageBox != nullptr)
            pMessageBox->ShowMessage(payload.top, payload.centred ? text : "", payload.centred ? "" : text, ms, 0,
                                     0, 0, 0);
        // The message says itself whether its receiver has to free it. This stands outside the
        // test for the box, so a style without one does not leak messages. A second listener that
        // also frees such a message would delete it twice.
        if (message->deleteAfterShow())
            delete message;
        return;
    }
    if (name == "ServiceMessage") {
        if (pMessageBox != nullptr)
            pMessageBox->ShowMessage("", "Calling attendant!!", "", 3000, 0, 0, 0, 0);
        return;
    }
    const bool waiting = name == "SAOnRNGChange" || (name == "SAGameInitWaiting" && ShowsGameInitWaiting());
    if (waiting && pMessageBox != nullptr && TPanelBase::pLangMessages != nullptr)
        pMessageBox->ShowMessage("", Text(787, "Please wait..."), "", 1000, 0, 0, 0, 0);
}

bool TBottomPanel::ShowsGameInitWaiting()
{
    // Asked both when subscribing and when showing, so the two places cannot drift apart when a
    // flavour is added.
    return TerminalFlavour != KORVA_FLAVOUR && TerminalFlavour != UDN_FLAVOUR && TerminalFlavour != MORVELT_FLAVOUR;
}

void TBottomPanel::OnStakeChangeShowMessage()
{
    TBetStake* stake = TPanelBase::pBets ? TPanelBase::pBets->getStake() : nullptr;
    if (stake == nullptr || pMessageBox == nullptr)
        return;
    const std::string& currency = TPanelBase::Currency;
    pMessageBox->ShowMessage(
        Text(1905, "Stake Changed") + ":",
        MyUtils::ToUppercase(Text(1526, "Min Bet") + ": ") +
            VirtualCreditMoney(static_cast<int64_t>(stake->GetMinBet(BET_PLAIN))) + " " + currency,
        MyUtils::ToUppercase(Text(1527, "Max Bet") + ": ") +
            VirtualCreditMoney(static_cast<int64_t>(stake->GetMaxBet(BET_PLAIN))) + " " + currency,
        3500, 0, 0, 0, 0);
}

// ---- jackpot win show and lucky number

std::string TBottomPanel::JackpotAmountText(int64_t cents) const
{
    // Whole cents throughout: the amount is never cut to whole units.
    if (ShowPlayerBalanceInCredit && TPanelBase::pClient != nullptr) {
        // Shown in credits, the win goes through the client's cents to credits conversion and
        // carries the credit word; in money, 12345 cents become the currency followed by 123.45.
        const int64_t credits = TPanelBase::pClient->MoneyCentsToCredit(cents);
        return MyUtils::int2str(credits) + " " + InLineText(1011, "Credit");
    }
    return TPanelBase::Currency + " " + MyUtils::currency2string(static_cast<double>(cents) / 100.0);
}

// Entry point for a win, with the amount in cents packed into the pointer; an amount of 0 is
// ignored. A win shows at once or is queued, and OnJackpotWinHide takes the next one from the
// queue.
void TBottomPanel::OnJackpotWon(std::string, void* data, void*)
{
    const auto cents = static_cast<int64_t>(reinterpret_cast<intptr_t>(data));
    if (cents == 0)
        return;
    if (JackpotWinIsShowing) {
        // A second win waits for the first show to end rather than cut it short.
        mQueuedJackpotWins.push_back(cents);
        return;
    }
    StartJackpotShow(cents);
}

void TBottomPanel::ShowJackpotWinBox(int64_t cents)
{
    if (pMessageBox != nullptr)
        pMessageBox->ShowMessage("********* JACKPOT *********", Text(kYouWinText, kYouWin), JackpotAmountText(cents),
                                 6000, 0, 0, 0, 0);
}

// Starts the first of three steps: the amount is written and announced in the message box now, the
// show comes up after 6000 ms in OnJackpotWinShow, and OnJackpotWinHide ends it. The flag is set
// first, so a win that arrives in between is queued.
void TBottomPanel::StartJackpotShow(int64_t cents)
{
    JackpotWinIsShowing = true;
    const std::string amount = JackpotAmountText(cents);
    if (pJackpotWinPanelWinValue != nullptr)
        pJackpotWinPanelWinValue->setCaption(amount, 0);
    if (pJackpotWinPanel != nullptr) {
        // The video is prepared here, while the panel is still to be shown, so that it is running
        // by the time the show appears.
        pJackpotWinPanel->ReloadVideo("");
        pJackpotWinPanel->LoopVideo();
    }
    if (pJackpotWinFrame != nullptr)
        pJackpotWinFrame->SetWinValue(amount);
    ShowJackpotWinBox(cents);
    if (pApp == nullptr)
        return;
    // The delay setting decides who plays the sound: 0 or more means the master after that many ms
    // and the terminal too, -1 the master alone and at once, -2 the terminal alone, -3 nobody.
    // This place looks after the master, OnJackpotWinShow after the terminal.
    const int64_t delay = ReadOnly("JACKPOT_MASTER_AUDIO_DELAY");
    if (delay >= -1)
        After(static_cast<uint32_t>(std::max<int64_t>(delay, 0)), &TBottomPanel::OnJackpotPlayAudio,
              "TBottomPanelUDN::OnJackpotPlayAudio, 3000");
    pApp->AddTimedTask(new tavik_sdl2::TtthMemberLarge<TBottomPanel, void>(
                           this, &TBottomPanel::OnJackpotWinShow, kJackpotAnnounceMs,
                           TTimedTaskHandler::EXECUTE_ONCE, reinterpret_cast<void*>(static_cast<intptr_t>(cents)),
                           "TBottomPanel::OnJackpotWinShow, 3000"),
                       tavik_sdl2::TASK_NORMAL);
}

void TBottomPanel::OnJackpotPlayAudio()
{
    if (pApp != nullptr)
        pApp->WriteLog(0, 0, std::string("########## Playing jackpot audio on master! ##########"));
    // The file one quoted word, the volume a number of 0 to 100: nothing
    // else reaches the master's shell line.
    const std::string command = "/Caldrion/audio_play_file.sh " +
                                TextFileSetting::ShellQuote(MyUtils::ImageDir() + "../AUDIO/jackpot_win.wav") + " 100 " +
                                std::to_string(std::clamp(mJackpotVolume, 0, 100));
    // Run through the connection of the current source, so the command is carried out on the
    // master and not on this terminal.
    calclientdrv::ExecuteBashScriptDetach(CurrentRPC(), command);
}

void TBottomPanel::OnJackpotWinShow(TTimedTaskHandler*, void*)
{
    Raise("HideLadyWindow");
    // The show tells the win from now on: the box that announced it goes
    // rather than stand over the show's words.
    if (pMessageBox != nullptr && pMessageBox->isVisible())
        for (int row = 0; row < 5; ++row)
            if (pMessageBox->GetCellCaption(0, row) == Text(kYouWinText, kYouWin)) {
                pMessageBox->HideMessageNow();
                break;
            }
    // Bottom to top: the veil, the video, its picture or words.
    const auto raise = [](auto* widget) {
        if (widget != nullptr) {
            widget->setVisible(true);
            widget->requestMoveToTop();
        }
    };
    raise(pJackpotWinVeil);
    raise(pJackpotWinPanel);
    if (pJackpotWinFrame != nullptr) {
        pJackpotWinFrame->Show();
        pJackpotWinFrame->requestMoveToTop();
    }
    // The order is the stacking: each widget is moved to the top in turn, so the win value, raised
    // last, ends above the picture and the words.
    for (gcn::Widget* widget : {static_cast<gcn::Widget*>(pJackpotWinPanelImage),
                                static_cast<gcn::Widget*>(pJackpotWinWords),
                                static_cast<gcn::Widget*>(pJackpotWinPanelLabel),
                                static_cast<gcn::Widget*>(pJackpotWinPanelWinValue)})
        raise(widget);
    const int64_t delay = ReadOnly("JACKPOT_MASTER_AUDIO_DELAY");
    // Used as a mark that this terminal started the sound, not as the number of the channel it
    // plays on; that is why OnJackpotWinHide searches the channels.
    if ((delay >= 0 || delay == -2) && pApp != nullptr && pApp->PlaySound(kJackpotSound, -1) > 0)
        mJackpotSoundChannel = 0;
    // The tick at which the show began; outside a show the member holds NO_JACKPOT_SHOW.
    mJackpotShowTime = tavik_sdl2::GetTicks();
    After(kJackpotShowMs, &TBottomPanel::OnJackpotWinHide, "TBottomPanel::OnJackpotWinHide, 20000");
}

void TBottomPanel::OnJackpotWinHide()
{
    Raise("ShowLadyWindow");
    if (pJackpotWinPanel != nullptr)
        pJackpotWinPanel->setVisible(false);
    // The frame fades out on its own and resets.
    if (pJackpotWinFrame != nullptr)
        pJackpotWinFrame->Hide();
    for (gcn::Widget* widget : {static_cast<gcn::Widget*>(pJackpotWinPanelWinValue),
                                static_cast<gcn::Widget*>(pJackpotWinPanelLabel),
                                static_cast<gcn::Widget*>(pJackpotWinWords),
                                static_cast<gcn::Widget*>(pJackpotWinPanelImage),
                                static_cast<gcn::Widget*>(pJackpotWinVeil)})
        if (widget != nullptr)
            widget->setVisible(false);
    // Entered only when this terminal started the sound, so nothing is searched or stopped when
    // the master alone played it.
    if (mJackpotSoundChannel >= 0 && pApp != nullptr) {
        // Only this sound: the channels it still plays on.
        std::shared_ptr<tavik_sdl2::TSoundEffect> effect = pApp->GetSoundEffect(kJackpotSound);
        for (int channel = 0; effect && channel < kMixerChannels; ++channel)
            if (effect->IsPlaying(channel))
                pApp->StopSound(channel);
        mJackpotSoundChannel = -1;
    }
    // Cleared before the queue is looked at, because StartJackpotShow sets it again for the next
    // win; in the other order it would be false during that show and a further win would cut it
    // short.
    JackpotWinIsShowing = false;
    mJackpotShowTime = NO_JACKPOT_SHOW;
    if (auto* jackpot = dynamic_cast<TJackpotClient*>(TPanelBase::pJackpotClient))
        jackpot->JackpotAutomaticReset();
    if (!mQueuedJackpotWins.empty()) {
        const int64_t next = mQueuedJackpotWins.front();
        // Taken out before the next show starts, so that the same amount is not shown twice. Wins
        // are shown in the order in which they came.
        mQueuedJackpotWins.erase(mQueuedJackpotWins.begin());
        StartJackpotShow(next);
    }
}

// The colour of a pocket as a number: 0 black, 1 red, 3 green for the zero and the double zero
// (37), and -1 for anything outside 0 to 37.
int TBottomPanel::numToColor(int number)
{
    if (number == 0 || number == 37)
        return 3;
    // In 1 to 10 and 19 to 28 the odd numbers are red, in the other two ranges the even ones. So 7
    // is red and 10 black, while 11 is black and 12 red.
    if ((number >= 1 && number <= 10) || (number >= 19 && number <= 28))
        return number % 2 == 1 ? 1 : 0;
    if ((number >= 11 && number <= 18) || (number >= 29 && number <= 36))
        return number % 2 == 0 ? 1 : 0;
    return -1;
}

// Picks at random one true statement about the number. For 17 it is one of "black", "10-20",
// "0,1,3,.." and "13-24"; a number outside 0 to 37 gives an empty text.
std::string TBottomPanel::numToHint(int number)
{
    if (number < 0 || number > 37)
        return "";
    const int color = numToColor(number);
    const char* colour = color == 1 ? "red" : (color == 0 ? "black" : "green");
    const char* range = (number <= 9 || number == 37) ? "0-9" : (number <= 20 ? "10-20" : "21-36");
    const char* parity = (number >= 2 && number <= 36 && number % 2 == 0) ? "2,4,6,.." : "0,1,3,..";
    const bool zero = number == 0 || number == 37;
    const char* dozen = number <= 12 ? "1-12" : (number <= 24 ? "13-24" : "25-36");
    // The zeros belong to no dozen, so for them the draw stops at the third kind and the dozen
    // text is never chosen.
    const int kind = std::rand() % (zero ? 3 : 4);
    switch (kind) {
    case 0: return colour;
    case 1: return range;
    case 2: return parity;
    default: return dozen;
    }
}

void TBottomPanel::ShowLuckyNumber(gcn::SDLTrueTypeFont* font)
{
    auto* jackpot = dynamic_cast<TJackpotClient*>(TPanelBase::pJackpotClient);
    if (pbLuckyNumber == nullptr || jackpot == nullptr)
        return;
    if (font != nullptr)
        pbLuckyNumber->setFont(font);
    const long lucky = jackpot->getLuckyNumber();
    pbLuckyNumber->setCaption(std::to_string(lucky), 0);
    // The button keeps its three colours in its normal (black), down (red) and high (green)
    // images, and the one that fits is put in as the disabled image. A number without a colour
    // leaves the last image in place.
    switch (numToColor(static_cast<int>(lucky))) {
    case 0: pbLuckyNumber->setDisabledImage(pbLuckyNumber->getNormalImage()); break;
    case 1: pbLuckyNumber->setDisabledImage(pbLuckyNumber->getDownImage()); break;
    case 3: pbLuckyNumber->setDisabledImage(pbLuckyNumber->getHighImage()); break;
    default: break;
    }
}

// ---- win-number history, hot and cold numbers, wheel source change

int TBottomPanel::HistoryCount() const
{
    // How many results the history asks for: 105 for UDN, otherwise 500 on a kiosk and 50
    // elsewhere.
    if (TerminalFlavour == UDN_FLAVOUR)
        return 105;
    return KioskMode() ? 500 : 50;
}

// Reloads the results, the hot and cold numbers, or both. The results come back later through the
// request's callback, so the widgets still show the old rows when this returns.
void TBottomPanel::RefreshWinNumberHistory(bool RefreshHistory, bool RefreshHotCold)
{
    if (TPanelBase::pDBMngr == nullptr)
        return;
    if (RefreshHistory && pRoulette != nullptr) {
        TResultHistoryAsk ask;
        ask.count = HistoryCount();
        TBottomPanel* self = this;
        // The widgets are rebuilt from the rows, never added to.
        mHistoryRequest = TResultHistoryRequest::Start(pRoulette, ask, mLife.Watcher(), [self](const TResultHistory& rows) {
            // The rows start with the newest result. Game and number are remembered so that
            // AddNewWinNumberToHistory can recognise the same result when the round's event brings
            // it too; -1 stands for an empty history.
            self->mNewestShownGame = rows.gameIds.empty() ? 0 : rows.gameIds.front();
            self->mNewestShownNumber = rows.numbers.empty() ? -1 : rows.numbers.front();
            if (self->pWinNumbers != nullptr) {
                self->pWinNumbers->ClearAll();
                for (int number : rows.numbers)
                    self->pWinNumbers->AddNumber(number, 0);
            }
            // After a restart the last-win tile shows the last number drawn,
            // not the first picture of its list.
            TStyleImageList* tile = self->pilLastWinNumber;
            // Image n of the tile belongs to number n. It is set only from the first history after
            // the start and while the tile still shows image 0, so a number drawn in the meantime
            // is not overwritten.
            if (self->mLastWinFromHistory && tile != nullptr && tile->CurrentImage() == 0 &&
                self->mNewestShownNumber >= 0 && self->mNewestShownNumber < tile->ImageCount())
                tile->ChangeImage(self->mNewestShownNumber);
            self->mLastWinFromHistory = false;
            if (self->pStat != nullptr)
                self->pStat->SetNumbers(rows.numbers, rows.gameIds);
        });
    }
    if (RefreshHotCold)
        ReloadHotCold();
}

// Adds a freshly drawn number to the bar and the statistics. The number, 0 to 37, is packed into
// the pointer; others are ignored.
void TBottomPanel::AddNewWinNumberToHistory(std::string, void* data, void*)
{
    const auto number = static_cast<int>(reinterpret_cast<intptr_t>(data));
    if (number < 0 || number > 37)
        return;
    // Without a roulette client the game is 0, and for game 0 the test for a repeated result is
    // skipped: two draws of the same number could not be told apart.
    const long game = pRoulette != nullptr ? pRoulette->RegisteredGameID : 0;
    // Shown already: read from the database with the history.
    if (game != 0 && game == mNewestShownGame && number == mNewestShownNumber)
        return;
    mNewestShownGame = game;
    mNewestShownNumber = number;
    if (pWinNumbers != nullptr) {
        // Tagged with the game when the player had bets in it.
        const bool played = pRoulette != nullptr && pRoulette->GetBetsValueFromGame(game) >= 1;
        pWinNumbers->AddNumber(number, played ? static_cast<int>(game) : 0);
    }
    if (pStat != nullptr)
        pStat->addNumber(number, MyUtils::int2str(game));
    ReloadHotCold();
}

// Loads the hot and cold order and, for a statistics frame, the last 200 numbers in a database
// job, then raises "OnHotColdReloaded". The widgets are filled in HotColdReloaded on the draw
// thread and not in the job.
void TBottomPanel::ReloadHotCold()
{
    // Only a statistics frame or a hot and cold panel shows them.
    if ((pStat == nullptr && pHotCold == nullptr) || TPanelBase::pDBMngr == nullptr || pRoulette == nullptr)
        return;
    TRouletteClient* client = pRoulette;
    const std::string source = TRNGManager::GetCurrentID();
    // Read here rather than in the job, which must not look at the panel's members without knowing
    // that the panel still lives.
    const bool withFrame = pStat != nullptr;
    // A shared copy: the mark outlives the panel, so the job can still lock it and see that the
    // panel is gone.
    std::shared_ptr<PanelLife> life = mPanelAlive;
    TBottomPanel* self = this;
    TPanelBase::pDBMngr->ExecuteAsync(
        [client, source, withFrame, life, self](TGameDBSrv* base, IBPP::Statement&, IBPP::Transaction&) {
            auto* srv = dynamic_cast<TRouletteBaseDBSrv*>(base);
            if (srv == nullptr)
                return;
            std::vector<int> hotCold;
            srv->LoadHotCold(200, source, hotCold);
            {
                // The lock covers just the copying, not the database query. The & in the next line
                // is the guarded list's own operator, which gives access to the list inside, and
                // not the address of the member.
                ScopedLock lock(client->HotColdNumbers);
                (&client->HotColdNumbers).assign(hotCold.begin(), hotCold.end());
            }
            if (withFrame) {
                std::vector<int> numbers;
                std::vector<int> ids;
                srv->LoadWinNums(200, source, numbers, ids);
                // Held during the assignment, so the destructor cannot finish between the test of
                // alive and the write.
                std::lock_guard<std::mutex> living(life->lock);
                if (life->alive)
                    self->WinNumsVector = numbers;
            }
            if (pApp != nullptr)
                pApp->GenerateAction("OnHotColdReloaded", nullptr, tavik_sdl2::ACTION_ANY);
        },
        true, true, false);
}

// Fills the widgets from the lists that ReloadHotCold's job stored. The order is kept locked the
// whole time, as it is read by reference and a new job could replace it.
void TBottomPanel::HotColdReloaded()
{
    if (pRoulette == nullptr)
        return;
    ScopedLock hotColdLock(pRoulette->HotColdNumbers);
    const std::list<int>& order = &pRoulette->HotColdNumbers;
    if (pStat != nullptr) {
        ScopedLock winLock(WinNumsVector);
        pStat->FillHotCold(std::vector<int>(order.begin(), order.end()), &WinNumsVector);
    }
    if (pHotCold != nullptr && pHotCold->pHotNumberBar != nullptr && pHotCold->pColdNumberBar != nullptr) {
        pHotCold->pHotNumberBar->ClearAll();
        pHotCold->pColdNumberBar->ClearAll();
        // The cold numbers have an order of their own, made from the same list and the kind of
        // wheel; the hot ones are taken from the end of the list backwards. Each bar gets at most
        // as many as it draws.
        const std::vector<int> cold = THotColdPanel::ColdOrder(std::vector<int>(order.begin(), order.end()), doubleZero);
        int taken = 0;
        for (auto it = cold.begin(); it != cold.end() && taken < pHotCold->pColdNumberBar->NumbersToDraw;
             ++it, ++taken)
            pHotCold->addColdNumber(*it);
        taken = 0;
        for (auto it = order.rbegin(); it != order.rend() && taken < pHotCold->pHotNumberBar->NumbersToDraw;
             ++it, ++taken)
            pHotCold->addHotNumber(*it);
        // The numbers were added hottest first; turning the bar round afterwards changes the order
        // in which they stand.
        pHotCold->pHotNumberBar->ReverseOrder();
    }
}

// Follows a change of the wheel: new pictures for the last-win tile, the video half a second
// later, and the history and the hot and cold numbers of the new source.
void TBottomPanel::OnRNGChange()
{
    if (pilLastWinNumber != nullptr) {
        RNGDataPtr current = TRNGManager::GetCurrent();
        // The kind names a folder: only a plain name from the database does.
        const std::string type = SourcePictureKind(current ? current->Instance.Type : std::string("WHEEL"));
        pilLastWinNumber->ClearImages();
        const bool korva = TerminalFlavour == KORVA_FLAVOUR || TerminalFlavour == MORVELT_FLAVOUR;
        const std::string folder = korva ? "/WinNumber/" + type + "/"
                                         : (doubleZero ? "/00_WinNumbers/" : "/WinNumbers/") + type + "/LastWin";
        // The pictures are added from 0 upwards so that slot and number agree, which
        // RefreshWinNumberHistory relies on. The double zero takes slot 37; a wheel with one zero
        // ends at 36 except with the two flavours that always have 37.
        const int last = (korva || doubleZero) ? 37 : 36;
        for (int n = 0; n <= last; ++n) {
            // With a double zero and the kind WHEEL, 5 gives "/00_WinNumbers/WHEEL/LastWin5.png"
            // and 37 "/00_WinNumbers/WHEEL/LastWin00.png"; in the Korva scheme 5 gives
            // "/WinNumber/WHEEL/5.png" and 37 stays "37.png".
            const std::string name = (!korva && n == 37) ? folder + "00.png" : folder + std::to_string(n) + ".png";
            pilLastWinNumber->AddSlot(gcn::Image::Lend(name));
        }
        if (!korva)
            pilLastWinNumber->SetLogo(gcn::Image::Lend(folder + "None.png"));
        After(500, &TBottomPanel::OnReloadVideo, "TBottomPanel::OnReloadVideo, 500", true);
    }
    RefreshWinNumberHistory(true, true);
}

// Hides the video before loading the current source's address and shows it again only if that
// worked, so no picture of the old wheel remains. A source without an address leaves it hidden.
void TBottomPanel::OnReloadVideo()
{
    if (pVideoPanel != nullptr) {
        pVideoPanel->setVisible(false);
        RNGDataPtr current = TRNGManager::GetCurrent();
        const std::string url = current ? current->Instance.VideoURL : std::string();
        if (!url.empty()) {
            // A negative result means the video could not be opened; the last-win tile then takes
            // its place.
            if (pVideoPanel->ReloadVideo(url) < 0) {
                if (pilLastWinNumber != nullptr)
                    pilLastWinNumber->setVisible(true);
            } else {
                const int64_t zoom = ReadInt("VIDEO_AUTO_ZOOM", "0", "Video auto zoom",
                                             "Video auto zoom: 1 = video se avtomatsko povecuje/pomanjsuje glede na "
                                             "fazo igre, 0 = izklopljena ta funkcija.",
                                             PARAM_READ_MINE_OR_GROUP_OR_GLOBAL_WRITE_GROUP);
                pVideoPanel->EnableAutoZoom(zoom != 0);
                pVideoPanel->DisableAudio();
                pVideoPanel->setVisible(true);
            }
        }
    }
    // The buttons lie over the video, so they are raised again after it was touched.
    if (pBtnSetRNG != nullptr)
        pBtnSetRNG->requestMoveToTop();
    if (TerminalFlavour == NARO2_FLAVOUR && pbtnHelp != nullptr)
        pbtnHelp->requestMoveToTop();
}

// ---- player controls: lock, chips, balance units, sound

int TBottomPanel::myLock()
{
    TAnyGameClient* client = TPanelBase::pClient;
    if (client == nullptr)
        return 0;
    // Locking takes two presses: the first sets lockPending and asks for a second, which locks if
    // it comes within 4000 ms. A press while the player's lock is already on comes straight here.
    if (lockPending || client->Lock.IsIDLocked(USER_LOCK_ID)) {
        if (pMessageBox != nullptr) {
            pMessageBox->HideMessage();
            if (client->Lock.IsLockedWithoutID(USER_LOCK_ID))
                pMessageBox->ShowMessage("", "Playboard is locked", "", 4000, 0, 207, 0, 0);
        }
        // The message above is decided before this call, since it asks for the state of the other
        // locks as it was when the key was pressed.
        client->Lock.LockID(USER_LOCK_ID);
        lockPending = false;
        return 0;
    }
    lockPending = true;
    // Lets the first press lapse, at the same time as the message that asks for the second one
    // disappears.
    After(4000, &TBottomPanel::ResetLockPending, "TBottomPanel::ResetLockPending,4000");
    if (pMessageBox != nullptr)
        pMessageBox->ShowMessage("", "Press lock again to lock...", "", 4000, 0, 713, 0, 0);
    return 0;
}

void TBottomPanel::OnClientLock()
{
    TAnyGameClient* client = TPanelBase::pClient;
    if (pLockOverlay == nullptr || client == nullptr)
        return;
    // A ticket that prints is a wait the station's box tells in words: the
    // lock's sign beside it would be a second message for it. It shows
    // again when a lock under the printing one is left at its end.
    const bool shown = client->Lock.IsLockedWithoutID(HOPPER_PAYOUT_LOCK_ID) &&
                       client->Lock.HighestLockedID() != TMoneyAcceptor::LOCK_TICKET_PRINTING;
    pLockOverlay->setVisible(shown);
    if (shown)
        pLockOverlay->requestMoveToTop();
}

void TBottomPanel::OnClientUnlock()
{
    if (pLockOverlay != nullptr)
        pLockOverlay->setVisible(false);
}

// Bet and win are kept apart from the client's own figures, so the last round can stay on display
// until it is cleared here.
void TBottomPanel::OnClearBetValueToDisplay()
{
    BetValueToDisplayCredits = 0;
    WinValueToDisplayCredits = 0;
}

// Schedules the clearing of the last round's bet and win and notes how many closings there have
// been so far. If that was 7 and is 8 when the task runs, a new round has closed its bets and its
// figures are left alone.
void TBottomPanel::ClearLastRoundLater(uint32_t ms, const std::string& name)
{
    mClearWhileClosings = mBetsClosings.load();
    After(ms, &TBottomPanel::OnClearLastRound, name);
}

void TBottomPanel::CountBetsClosing()
{
    ++mBetsClosings;
}

// Equal counts mean that no bets have closed since the clearing was scheduled, so the figures
// shown are still those of the old round.
void TBottomPanel::OnClearLastRound()
{
    if (mBetsClosings.load() == mClearWhileClosings.load())
        OnClearBetValueToDisplay();
}

// Handles the unit toggle alone; a style handles its own ids and passes this one on. While the
// client is locked the toggle does nothing.
void TBottomPanel::action(const gcn::ActionEvent& actionEvent)
{
    if (ClientLocked() || actionEvent.getId() != "btnCreditDisplayToggle")
        return;
    ShowPlayerBalanceInCredit = !ShowPlayerBalanceInCredit;
    // The chips may follow the unit of the balance (modes 6 and 7), so their captions are written
    // again after each toggle.
    refreshChipsValues(StakeChipValues());
}

// In modes 6 and 7 the chips change with the balance, in mode 4 they are in money throughout, and
// in the other modes they show virtual credits.
bool TBottomPanel::ChipsInMoney() const
{
    return ((mBalanceUnitMode == 6 || mBalanceUnitMode == 7) && !ShowPlayerBalanceInCredit) ||
           mBalanceUnitMode == 4;
}

// Writes the chips' captions: the largest value reads "max", 0 leaves the chip without a text, and
// the others are a number or an amount. Chip 20 reads "20", or "1.00" in money if a virtual credit
// is worth 0.05.
void TBottomPanel::refreshChipsValues(const uint64_t* chipValues)
{
    if (chipValues == nullptr)
        return;
    const bool money = ChipsInMoney();
    for (int i = 0; i < CHIP_COUNT; ++i) {
        if (pBtnChip[i] == nullptr)
            continue;
        const uint64_t value = chipValues[i];
        std::string caption;
        if (value == MAX_CHIP_VALUE)
            caption = "max";
        else if (value != 0)
            caption = money ? VirtualCreditMoney(static_cast<int64_t>(value)) : MyUtils::itos(static_cast<long>(value));
        pBtnChip[i]->setCaption(caption);
    }
    mChipsInMoney = money;
    // The chips lying on the board change unit together with the buttons, or the same chip would
    // carry two different values on one screen.
    if (TBoardGraphics* board = BoardGraphics())
        board->setShowValuesInCurrency(money);
}

void TBottomPanel::OnDenomiChange(std::string, void*, void*)
{
    if (TPanelBase::pBets != nullptr)
        refreshChipsValues(StakeChipValues());
}

// Keeps the marked chip in step when the client's chip value changes. If the stake has two chips
// of the same value, the lower index is marked.
void TBottomPanel::OnBettingChipValueChange(std::string, void* data, void*)
{
    const auto value = static_cast<uint64_t>(reinterpret_cast<intptr_t>(data));
    const uint64_t* chips = StakeChipValues();
    if (chips == nullptr)
        return;
    for (int i = 0; i < CHIP_COUNT; ++i) {
        if (chips[i] == value) {
            CurrentChipIndex = i;
            return;
        }
    }
    // The value is no chip of this stake, for instance after a stake change, so chip 1 is chosen.
    // Should setting it raise this event again, chips[1] is found in the loop above and it ends
    // there.
    CurrentChipIndex = 1;
    if (pRoulette != nullptr)
        pRoulette->SetBettingChipValue(static_cast<int>(chips[1]));
    std::printf("OnBettingChipValueChange set to DEFAULT = CHIP1\n");
}

void TBottomPanel::StepChip(int step)
{
    // CHIP_COUNT is added before the remainder, because a negative number would keep its sign in
    // C++: from 0 one step back gives CHIP_COUNT - 1, and from the last chip one step on gives 0,
    // the eraser.
    CurrentChipIndex = (CurrentChipIndex + step + CHIP_COUNT) % CHIP_COUNT;
    if (TBoardGraphics* board = BoardGraphics())
        board->setEraserEnabled(CurrentChipIndex == 0);
    const uint64_t* chips = StakeChipValues();
    if (chips != nullptr && pRoulette != nullptr)
        pRoulette->SetBettingChipValue(static_cast<int>(chips[CurrentChipIndex]));
}

void TBottomPanel::OnNextChip()
{
    StepChip(1);
}

void TBottomPanel::OnPrevChip()
{
    StepChip(-1);
}

// Tag 1 stands for sound on and 0 for muted. An unchanged tag returns at once, which matters
// because the images are swapped and not set: a second swap for the same state would show the
// wrong look.
void TBottomPanel::SetMuteTag(int tag)
{
    if (pBtnMute == nullptr || pBtnMute->Tag == tag)
        return;
    pBtnMute->Tag = tag;
    // The two looks of the mute button swap with its state.
    gcn::Image* normal = pBtnMute->getNormalImage();
    gcn::Image* disabled = pBtnMute->getDisabledImage();
    // Each setter may let go of the image it replaces. The extra references keep both alive until
    // each has its new place, and they are given back afterwards.
    gcn::Image::incRef(normal);
    gcn::Image::incRef(disabled);
    pBtnMute->setNormalImage(disabled);
    pBtnMute->setDisabledImage(normal);
    gcn::Image::decRef(normal);
    gcn::Image::decRef(disabled);
}

void TBottomPanel::OnToggleSound()
{
    if (pBtnMute == nullptr || pApp == nullptr)
        return;
    if (pApp->IsMuted()) {
        pApp->Unmute();
        // The click is played after unmuting so that it can be heard; muting plays none.
        if (!pBtnMute->ClickSound.empty())
            pApp->PlaySound(pBtnMute->ClickSound.c_str(), -1);
        SetMuteTag(1);
    } else {
        pApp->Mute();
        SetMuteTag(0);
    }
}

void TBottomPanel::OnSoundUnmute()
{
    if (pApp == nullptr)
        return;
    // This flavour unmutes without needing a mute button and puts the volume back to 100; the
    // others act only when they have the button, whose look has to change with the state.
    if (TerminalFlavour == UDN_FLAVOUR) {
        if (pApp->IsMuted()) {
            pApp->Unmute();
            pApp->SetVolume(100, -1);
        }
        return;
    }
    if (pBtnMute != nullptr && pApp->IsMuted()) {
        pApp->Unmute();
        SetMuteTag(1);
    }
}

void TBottomPanel::OnSoundMute()
{
    if (pApp == nullptr)
        return;
    if (TerminalFlavour == UDN_FLAVOUR) {
        if (!pApp->IsMuted()) {
            pApp->Mute();
            pApp->SetVolume(100, -1);
        }
        return;
    }
    if (pBtnMute != nullptr && !pApp->IsMuted()) {
        pApp->Mute();
        SetMuteTag(0);
    }
}

// Remembers whether the sound was off before the operator's key turns it on, so that OnAdminKeyOut
// can mute it again.
void TBottomPanel::OnAdminKeyIn()
{
    if (pBtnMute != nullptr && pApp != nullptr)
        WasAudioMuted = pApp->IsMuted();
    OnSoundUnmute();
}

void TBottomPanel::OnAdminKeyOut()
{
    if (pBtnMute != nullptr && WasAudioMuted && pApp != nullptr) {
        pApp->Mute();
        SetMuteTag(0);
    }
}

// The level is packed into the pointer and taken only from 1 to 100, so a missing payload, which
// reads as 0, cannot silence the terminal.
void TBottomPanel::OnAudioLevelChange(std::string, void* data, void*)
{
    const auto level = static_cast<int64_t>(reinterpret_cast<intptr_t>(data));
    if (level < 1 || level > 100 || pApp == nullptr)
        return;
    pApp->SetParam("USER_PLAYBACK_VOLUME", static_cast<int>(level), PARAM_CACHE, "", "");
}

// ---- game phase reactions and start button

void TBottomPanel::_OnBetsOpen()
{
    // With an empty balance the credits panel is brought back at each opening of bets, even if the
    // player had hidden it.
    if (BalanceTotal() == 0)
        OnShowCreditsVisibility();
}

void TBottomPanel::OnBetsClosed()
{
    if (pBtnLastGameInfo != nullptr)
        pBtnLastGameInfo->setEnabled(false);
    if (pbtnHelp != nullptr)
        pbtnHelp->setEnabled(false);
    // A start press remembered from before belongs to the round that has just closed and must not
    // start the next one.
    mStartButtonPressed = false;
}

void TBottomPanel::_OnCalculateWins(std::string, void* data, void*)
{
    const auto number = static_cast<int>(reinterpret_cast<intptr_t>(data));
    if (number < 0 || number > 37 || pApp == nullptr || TPanelBase::pLangMessages == nullptr)
        return;
    if (ReadOnly("AUDIO_ANNOUNCE_ON_TERMINAL") == 0)
        return;
    // The caption of the current language gives the folder of the recordings, by its first three
    // letters in capitals.
    TLangDescriptor* language =
        TPanelBase::pLangMessages->GetDescriptor(TPanelBase::pLangMessages->CurrentLanguageID.load());
    if (language == nullptr)
        return;
    // One folder per language: "win_numbers/ENG/17.wav", ".../00.wav".
    const std::string code = MyUtils::ToUppercase(language->LangDescriptorCaption.substr(0, 3));
    const std::string file =
        "win_numbers/" + code + "/" + (number == 37 ? std::string("00") : std::to_string(number)) + ".wav";
    pApp->PlaySound(file.c_str(), -1);
}

// Undoes what OnBetsClosed greyed out, once the wins are counted; on a kiosk the two buttons stay
// as they are.
void TBottomPanel::_OnCalculateWinsDone()
{
    if (KioskMode())
        return;
    if (pBtnLastGameInfo != nullptr)
        pBtnLastGameInfo->setEnabled(true);
    if (pbtnHelp != nullptr)
        pbtnHelp->setEnabled(true);
}

void TBottomPanel::OnPlayerGone()
{
    if (pBtnBetMode != nullptr) {
        pBtnBetMode->setSelected(false);
        Raise("SetBetModePaint");
    }
    // Loads the results anew for the next player. Those rows carry the tag 0, so the marks of the
    // games the last player had bets in disappear from the bar.
    RefreshWinNumberHistory(true, false);
    if (pBtnLastGameInfo != nullptr)
        pBtnLastGameInfo->setEnabled(false);
}

void TBottomPanel::OnShowCreditsVisibility()
{
    if (pCreditsPanel != nullptr && pBtnToggleCreditsVisibility != nullptr)
        pCreditsPanel->setVisible(true);
}

void TBottomPanel::OnToggleCreditsVisibility()
{
    // The panel can be hidden only where the button for it exists; otherwise nothing on the screen
    // could bring it back.
    if (pCreditsPanel != nullptr && pBtnToggleCreditsVisibility != nullptr)
        pCreditsPanel->setVisible(!pCreditsPanel->isVisible());
}

void TBottomPanel::SendGameStart(bool announced)
{
    calclientdrv::GameStart(CurrentRPC());
    if (pApp != nullptr)
        pApp->WriteLog(0, 0, std::string("GAME_START signal sent to caldrion."));
    if (announced)
        Raise("AfterGameStartPressed");
}

// Handles the start key. With an empty table the last bets are repeated first; then the start is
// sent, or remembered if the start button cannot be pressed yet.
void TBottomPanel::OnGameStartPressedPlugin()
{
    if (BalanceTotal() == 0 || KioskMode())
        return;
    int result = 0;
    if (BetOnTable() == 0 && pRoulette != nullptr)
        result = pRoulette->RepeatBets();
    // A negative result means the bets could not be repeated, so no game is started with an empty
    // table.
    if (pBtnStart == nullptr || result < 0)
        return;
    if (pBtnStart->isVisible() && pBtnStart->isEnabled())
        SendGameStart();
    else
        mStartButtonPressed = true;
}

// Makes up for a start pressed too early: if the button is ready now, the remembered press is
// sent. The mark is cleared either way, so it works once.
void TBottomPanel::OnHideLastWinNumberInfo()
{
    if (pBtnStart != nullptr && pBtnStart->isVisible() && pBtnStart->isEnabled() && !KioskMode() &&
        mStartButtonPressed)
        SendGameStart();
    mStartButtonPressed = false;
    Raise("VideoZoomOut");
}

TBoardGraphics* TBottomPanel::BoardGraphics() const
{
    // Looked up by name at each call rather than kept, so no pointer is left behind when the
    // module goes; null without an application or before BuildBoard.
    return pApp ? dynamic_cast<TBoardGraphics*>(pApp->GetModuleByName("BoardGraphics1")) : nullptr;
}

// ---- the action and round steps the styles share

bool TBottomPanel::BeginStyle(gcn::Container* parent)
{
    // False tells the style to build nothing, so its constructor must return without touching its
    // widgets.
    if (parent == nullptr) {
        std::printf("I need a parent!\n");
        return false;
    }
    // The latest panel to begin becomes the global one; the destructor takes this back only if no
    // other panel has followed.
    pPanelBottomGlobal = this;
    pStat = nullptr;
    pHotCold = nullptr;
    BetValueToDisplayCredits = 0;
    WinValueToDisplayCredits = 0;
    return true;
}

TLastGames* TBottomPanel::LastGames()
{
    return pApp != nullptr ? dynamic_cast<TLastGames*>(pApp->GetModuleByName("LastGames1")) : nullptr;
}

// Takes a style's widgets down while the panel itself lives on. It also removes the handlers made
// in Subscribe, since they belong to the same object, so the panel no longer hears any action
// afterwards.
void TBottomPanel::TakeDownStyle(std::initializer_list<gcn::Widget*> placed)
{
    // The list of last games may still hold the control of this panel's camera, so it is told to
    // let go before the widget behind it is deleted.
    TLastGames* history = LastGames();
    if (history != nullptr && pVideoPanel != nullptr && history->Camera() == pVideoPanel->GetVideoControl())
        history->SetCamera(nullptr);
    if (pApp != nullptr) {
        pApp->UnregisterAllActionHandlersByRelatedObject(this, true);
        pApp->RemoveTimedTasksOf(this);
    }
    for (gcn::Widget* widget : placed) {
        if (widget == nullptr)
            continue;
        // Taken out of its parent before the deletion, so the container is not left with a dead
        // child to draw. The caller must not list a widget that is deleted along with another one
        // in the list.
        if (auto* holder = dynamic_cast<gcn::Container*>(widget->getParent()))
            holder->remove(widget);
        delete widget;
    }
    // Sets a shared member to null if its widget was among those deleted. The deleted pointers are
    // just compared here. Any other member that pointed to a placed widget has to be cleared by
    // the style itself.
    auto forget = [&](auto*& slot) {
        for (gcn::Widget* widget : placed)
            if (widget != nullptr && widget == static_cast<gcn::Widget*>(slot))
                slot = nullptr;
    };
    forget(pMessageBox);
    forget(pLockOverlay);
    forget(plBillInfo);
    forget(plTicketInfo);
    forget(plCoinInfo);
    forget(pBoardPanel);
    forget(pPnlPlayerPayout);
    forget(pPnlKioskTickets);
    forget(plCommunicationStatus);
    forget(pPlayboardCaption);
    forget(pPlayboardNum);
}

// For a touch on a result that carries a game: Tag is the game's number and 0 means there is
// nothing to repeat. False leaves the press to the style.
bool TBottomPanel::RepeatHistoryGame(const gcn::ActionEvent& actionEvent, std::initializer_list<TOdoCounter*> counters)
{
    auto* source = dynamic_cast<TStyleButton2*>(actionEvent.getSource());
    if (source == nullptr || source->Tag == 0 || pRoulette == nullptr)
        return false;
    pRoulette->RepeatBetsFromGame(source->Tag);
    NoCount(50, counters);
    return true;
}

bool TBottomPanel::UndoOrClearAction(const std::string& id, std::initializer_list<TOdoCounter*> counters)
{
    if (pRoulette == nullptr || (id != "btnUndo" && id != "btnClear"))
        return false;
    if (id == "btnUndo")
        pRoulette->BetsUndo();
    else
        pRoulette->ButtonClear(true);
    NoCount(50, counters);
    return true;
}

void TBottomPanel::ShowLastGames()
{
    if (pLastGames == nullptr)
        return;
    // The terminal's number exists only in an application with a database; others show 0.
    auto* db = dynamic_cast<TDBApplication*>(pApp);
    pLastGames->SetTerminal(db != nullptr ? db->RegisteredInstance().Number : 0,
                            pApp != nullptr ? pApp->ClientID() : std::string());
    pLastGames->requestMoveToTop();
    pLastGames->Show();
}

// TogleVisible flips the state whatever open says; open only chooses the stacking and the reload.
// The caller therefore has to pass true exactly when the window is hidden at the moment.
void TBottomPanel::ToggleStatistics(bool open, bool refresh)
{
    if (pStat == nullptr)
        return;
    if (open) {
        if (refresh)
            RefreshWinNumberHistory(false, true);
        pStat->requestMoveToTop();
    } else {
        pStat->requestMoveToBottom();
    }
    pStat->TogleVisible();
}

void TBottomPanel::JackpotDisplayTouched(TStyleCyphers2* gold, TStyleCyphers2* silver)
{
    if (CompleteCountingPots(gold, silver) || pJackpotHistory == nullptr)
        return;
    // Passes on the balance's unit at each opening, as the player may have switched it since the
    // last one.
    pJackpotHistory->ShowPlayerBalanceInCredit(ShowPlayerBalanceInCredit);
    pJackpotHistory->requestMoveToTop();
    pJackpotHistory->Show();
}

// Moves on from an eraser that has no value, by sending the press of "btnChip2" through the
// virtual action. The style's own handler answers it, as the one in this class ignores that id.
void TBottomPanel::LeaveValuelessEraser()
{
    const uint64_t* chips = StakeChipValues();
    if (CurrentChipIndex == 0 && chips != nullptr && chips[0] == 0)
        action(gcn::ActionEvent(this, "btnChip2"));
}

// Checks and records a drawn number and zooms the video in. Returns the number so that the style
// can go on with it, or -1 for one outside 0 to 37, for which nothing was done.
int TBottomPanel::TakeWinNumber(const std::string& name, void* data, void* user)
{
    const auto number = static_cast<int>(reinterpret_cast<intptr_t>(data));
    if (number < 0 || number > 37)
        return -1;
    AddNewWinNumberToHistory(name, data, user);
    Raise("VideoZoomIn");
    return number;
}

// Brings the panel back to a known start: the view by the payload 2 and the chip at index 1.
// Index, client and button are set together so that the marked chip is the one that bets.
void TBottomPanel::TableViewWithSecondChip()
{
    Raise("ToggleTrackMode", reinterpret_cast<void*>(intptr_t(2)));
    CurrentChipIndex = 1;
    const uint64_t* chips = StakeChipValues();
    if (pRoulette != nullptr && chips != nullptr)
        pRoulette->SetBettingChipValue(static_cast<int>(chips[1]));
    if (pBtnChip[1] != nullptr)
        pBtnChip[1]->setSelected(true);
}

// Runs every 500 ms while another client has pressed start and this player has a bet or credit.
// Even runs light the button and odd ones darken it, so a full blink takes a second; in other
// cases it stays dark.
void TBottomPanel::BtnStartBlink(tavik_sdl2::TTimedTaskHandler* task, void*)
{
    if (pBtnStart == nullptr || !pBtnStart->isVisible())
        return;
    pBtnStart->bLinkParameter = false;
    if ((BetOnTable() > 0 || BettableTotal() > 0) && calclientdrv::WasStartButtonPressedByOtherClient(CurrentRPC()) >= 1)
        pBtnStart->bLinkParameter = task != nullptr && task->GetExecutionCounter() % 2 == 0;
}

void TBottomPanel::StartBlinking(const std::string& owner)
{
    if (pApp != nullptr)
        pApp->AddTimedTask(new tavik_sdl2::TtthMemberLarge<TBottomPanel, void>(this, &TBottomPanel::BtnStartBlink, 500,
                                                                                tavik_sdl2::TTimedTaskHandler::ENDLESS,
                                                                                nullptr, owner + "::BtnStartBlink, 500"),
                           tavik_sdl2::TASK_NORMAL);
}

// Pauses the credit polling from the moment wins are calculated until the waiting for the display
// ends. The style chooses the thread through actionKind, and the two listeners must stay a pair or
// polling would not resume.
void TBottomPanel::ListenToCreditPolls(int actionKind)
{
    if (pApp == nullptr)
        return;
    const auto kind = static_cast<tavik_sdl2::ActionHandleType>(actionKind);
    pApp->AddActionListener("SACalculateWinsCreate",
                            new tavik_sdl2::TahMember<TBottomPanel, void>(this, &TBottomPanel::OnRequestCreditPollPause,
                                                                          TActionHandler::ahtExecuteEndless),
                            kind);
    pApp->AddActionListener("SAWaitGUIDoneExit",
                            new tavik_sdl2::TahMember<TBottomPanel, void>(this, &TBottomPanel::OnRequestCreditPollResume,
                                                                          TActionHandler::ahtExecuteEndless),
                            kind);
}

// Sets the width in the client and marks its radio button. Widths other than 0, 1, 2 and 4 mark
// the button for 6, but the client still gets the number as it was passed.
void TBottomPanel::SelectWideBet(int width)
{
    if (pRoulette != nullptr)
        pRoulette->SetWideBet(width);
    TStyleRadioButton* radio = width == 0   ? pBtnWideBet0
                               : width == 1 ? pBtnWideBet1
                               : width == 2 ? pBtnWideBet2
                               : width == 4 ? pBtnWideBet4
                                            : pBtnWideBet6;
    if (radio != nullptr)
        radio->setSelected(true);
}

// The opposite way to SelectWideBet: the first selected button decides the width given to the
// client. With none selected the client keeps its width.
void TBottomPanel::WideBetFromRadios()
{
    const std::pair<TStyleRadioButton*, int> radios[] = {
        {pBtnWideBet0, 0}, {pBtnWideBet1, 1}, {pBtnWideBet2, 2}, {pBtnWideBet4, 4}, {pBtnWideBet6, 6}};
    for (const auto& radio : radios)
        if (radio.first != nullptr && radio.first->isSelected()) {
            if (pRoulette != nullptr)
                pRoulette->SetWideBet(radio.second);
            return;
        }
}

// Here 37 is written "00" on green, and -1 and -3 stand for a number that is not shown, as a
// question mark or an empty tile. For other values ShowLuckyNumber reads the number from the
// jackpot client itself, so lucky only chooses the branch.
void TBottomPanel::ShowLuckyOfJackpotGame(long lucky, gcn::SDLTrueTypeFont* font)
{
    if (pbLuckyNumber == nullptr)
        return;
    if (lucky == 37) {
        if (font != nullptr)
            pbLuckyNumber->setFont(font);
        pbLuckyNumber->setCaption("00", 0);
        pbLuckyNumber->setDisabledImage(pbLuckyNumber->getHighImage());
    } else if (lucky == -1 || lucky == -3) {
        pbLuckyNumber->setCaption(ShowQuestionMarkWhenLuckyHidden ? "?" : "", 0);
        if (!ShowQuestionMarkWhenLuckyHidden)
            pbLuckyNumber->setDisabledImage(nullptr);
    } else {
        ShowLuckyNumber(font);
    }
}

// Takes the first font in which the caption fits the label's width, so the list must run from the
// largest to the smallest. For a width of 100 and texts of 130, 95 and 80 pixels the second font
// is chosen.
void TBottomPanel::FitCaption(TStyleLabel* label, const std::vector<gcn::Font*>& fonts)
{
    if (label == nullptr)
        return;
    gcn::Font* chosen = nullptr;
    for (gcn::Font* font : fonts) {
        if (font == nullptr)
            continue;
        // Set before the width is tested, so if no font fits, the last one of the list stays
        // chosen.
        chosen = font;
        if (font->getWidth(label->getCaption()) <= label->getWidth())
            break;
    }
    // A font already in place is not set again, which makes the method cheap enough to call
    // whenever the caption may have changed.
    if (chosen != nullptr && chosen != label->getFont())
        label->setFont(chosen);
}

// The traits are bits and can be combined: KEY_SILENT takes the click sound away, KEY_STILL keeps
// the text from shifting when the key is down. Traits that are not given leave the key as it is.
void TBottomPanel::SetKeys(std::initializer_list<TStyleButton2*> keys, unsigned traits)
{
    for (TStyleButton2* key : keys) {
        if (key == nullptr)
            continue;
        if (traits & KEY_SILENT)
            key->ClickSound.clear();
        if (traits & KEY_STILL) {
            key->drawTxtStateDownXOfset = 0;
            key->drawTxtStateDownYOfset = 0;
        }
    }
}

TStyleLabel* TBottomPanel::AlignedLabel(const std::string& text, int x, int y, int w, int h, const gcn::Color& color,
                                        unsigned alignment, gcn::Font* font)
{
    TStyleLabel* label = AddLabel(text, x, y, w, h, color);
    label->setAlignment(alignment);
    if (font != nullptr)
        label->setFont(font);
    return label;
}
