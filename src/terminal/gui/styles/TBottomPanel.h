#pragma once
// The base of every player panel: the part of the player screen around the
// betting board. It holds the widget pointers each style fills, the settings
// shared by all styles, the subscriptions to the system's actions, and what
// every style does alike (messages, jackpot win show, win-number history,
// lock button, chips, balance units, sound, game phase reactions). A style
// derives from it, builds its widgets, and overrides the hooks.
//
// Exactly one player panel lives in the process; pPanelBottomGlobal points
// to it once its style constructor has run.
#include <SDL2/SDL.h>

#include <atomic>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "ParameterTypes.h"
#include "ThreadSafeProperty.h"
#include "terminal/gui/panel/TPanelBase.h"

namespace gcn {
class SDLTrueTypeFont;
}
namespace tavik_sdl2 {
class TTimedTaskHandler;
}

class TMessageBox;
class TStyleRadioButton;
class TStyleButton2;
class TStyleImageList;
class TStyleLabel;
class TStyleCyphers2;
class TStyleListBox;
class TVideoPanel;
class TRNGMenuPanel;
class TVirtualCreditSelect;
class TJackpotHistoryPanel;
class TJackpotFrame;
class TKioskTicketsPanel;
class TRouletteClient;
class TSystemGUI;
class TBalanceManager;
class TBoardGraphics;
// Widgets of other subsystems the styles may place; the base only keeps them.
class TPayoutPanel;
class TBoardPanel;
class TLastGames;
class TLastGamesPanel;
class TStyleNumberBar;
class TStyleTimeBar;
class TStyleLights;
class TStatisticsFrame;
class THotColdPanel;

class TOdoCounter;
class TJackpotClient;

class TBottomPanel;
extern TBottomPanel* pPanelBottomGlobal;

class TBottomPanel : public TPanelBase {
public:
    // Lock id and level of the player's own lock.
    static constexpr int USER_LOCK_ID = 15;
    static constexpr int HOPPER_PAYOUT_LOCK_ID = 7;
    // The chip value that bets the largest allowed amount.
    static constexpr uint64_t MAX_CHIP_VALUE = 33333;
    static constexpr int CHIP_COUNT = 6;
    static constexpr uint32_t NO_JACKPOT_SHOW = 0xFFFFFFFFu;

    TBottomPanel(gcn::Container* parent, int x, int y, int w, int h);
    ~TBottomPanel() override;

    void action(const gcn::ActionEvent& actionEvent) override;
    // Draws as its base; the widgets it sets fold their own look.
    bool foldsItsLook() const override { return typeid(*this) == typeid(TBottomPanel); }

    // ---- hooks and reactions, in the order styles know them
    virtual bool isReadyForNewGame() = 0;
    virtual int myLock();
    virtual void ResetLockPending() { lockPending = false; }
    virtual void OnBetsOpen() {}
    virtual void _OnBetsOpen();
    virtual void OnBetsClosed();
    virtual void OnCalculateWins(std::string, void*, void*) {}
    virtual void _OnCalculateWins(std::string name, void* data, void* user);
    virtual void OnCalculateWinsDone(std::string, void*, void*) {}
    virtual void _OnCalculateWinsDone();
    virtual void OnClientLock();
    virtual void OnClientUnlock();
    virtual void OnClearBetValueToDisplay();
    // Clears the last round's bet and win ms after bets open, unless this
    // round's bets have closed by then: a quick round keeps its own win.
    void ClearLastRoundLater(uint32_t ms, const std::string& name);
    virtual void OnBettingChipValueChange(std::string name, void* data, void* user);
    virtual void ShowMessageToPlayer(std::string name, void* data, void* user);
    virtual void OnJackpotWon(std::string name, void* data, void* user);
    virtual void OnJackpotWinShow(tavik_sdl2::TTimedTaskHandler* task, void* user);
    virtual void OnJackpotWinHide();
    virtual void OnJackpotPlayAudio();
    virtual void OnTableTrackToggle(std::string, void*, void*) {}
    virtual void OnTableTrackFinish(std::string, void*, void*) {}
    virtual void OnScreensaverShow() {}
    virtual void OnStakeChange(std::string, void*, void*) {}
    virtual void OnDenomiChange(std::string name, void* data, void* user);
    virtual void OnLanguageChange() {}
    // The balance refresh gate: 0 closed, 1 open, another value a tick.
    virtual void disableCreditRefreshFor(uint32_t tick) { mDisableCreditRefreshUntil = tick; }
    virtual void enableCreditRefresh() { mDisableCreditRefreshUntil = 1; }
    virtual void disableCreditRefresh() { mDisableCreditRefreshUntil = 0; }
    virtual bool isCreditRefreshEnabled();
    virtual void refreshChipsValues(const uint64_t* chipValues);
    virtual TPanelBase* getPresetsPanel() { return nullptr; }
    virtual void OnPlayerGone();
    virtual void OnRNGChange();
    virtual void OnStakeChangeShowMessage();
    // Reads the history on the database thread; the widgets are filled on
    // the draw thread when the rows arrive.
    virtual void RefreshWinNumberHistory(bool RefreshHistory, bool RefreshHotCold);
    // The last history read asked for (0: none).
    uint64_t HistoryRequest() const { return mHistoryRequest; }
    virtual void AddNewWinNumberToHistory(std::string name, void* data, void* user);
    virtual void ReloadHotCold();

    void HotColdReloaded();
    void OnReloadVideo();
    void OnToggleCreditsVisibility();
    void OnShowCreditsVisibility();
    void OnHideLastWinNumberInfo();
    void OnGameStartPressedPlugin();
    void OnToggleSound();
    void OnSoundUnmute();
    void OnSoundMute();
    void OnAudioLevelChange(std::string name, void* data, void* user);
    void OnAdminKeyIn();
    void OnAdminKeyOut();
    void OnNextChip();
    void OnPrevChip();
    void OnRecoverBets() {}
    // Hides the message box, whatever it shows.
    void HideMessageBox();
    static int numToColor(int number);
    static std::string numToHint(int number);
    void ShowLuckyNumber(gcn::SDLTrueTypeFont* font);

    // A panel, pop-up, chooser or overlay of the player is open over the
    // board: no touch may reach the board then.
    bool CoversBoard();
    // One answer for the greyed cash-out button and for every way that asks
    // for a payout (button press, hardware key).
    bool CanPayOut();
    // The same for the denomination buttons.
    bool CanChangeDenomination();

    // ---- helpers the styles share
    // The current stake's six chip values, or null without a stake.
    const uint64_t* StakeChipValues() const;
    // Money text of an amount in virtual credits (no currency text).
    std::string VirtualCreditMoney(int64_t virtualCredits) const;
    // "1 credit = 0,10 EUR": the credit word as it stands inside a line.
    std::string CreditWorthText() const;
    // The catalogue's text in the player's language, or the default.
    std::string Text(int messageId, const std::string& defaultText) const;
    // Total of the player's balance, bettable credit and bet on the table.
    int64_t BalanceTotal() const;
    int64_t BettableTotal() const;
    int64_t BetOnTable() const;
    bool KioskMode() const;
    // The machine lock registry of the game client: any lock set.
    bool ClientLocked() const;
    void Raise(const char* action, void* data = nullptr);
    // The master-link handle of the current wheel source, or null.
    static void* CurrentRPC();
    // A one-shot logic task bound to this panel (removed with it).
    tavik_sdl2::TTimedTaskHandler* After(uint32_t ms, void (TBottomPanel::*member)(), const std::string& name,
                                         bool drawThread = false);
    TBalanceManager* Balance() const;

    // ---- the button handling the styles share
    // No credit to bet with while bets are open: a popup at the finger and
    // the panel's message box say so. The pressed button still acts.
    virtual void ShowNoCreditWarning();
    // An open sub-panel takes the event, or a jackpot win on screen
    // swallows it; true when the panel's own table must not see it.
    bool RouteToOpenPanel(const gcn::ActionEvent& actionEvent);
    // A chip touched: the betting chip when it is not yet, else one more
    // such chip on the current bet cell.
    void ChipTouched(int index);
    // The fewest virtual credits whose money reaches a jackpot's minimum
    // bet (bounded: with a credit worth nothing the bound itself).
    int64_t LuckyMinBetCredits(int64_t minBetCents) const;
    // The memory game, with its result in the message box.
    void MemoryGameWithMessage();
    // The ids every style's keys and buttons mean alike (announced bets,
    // the memory game, a chip on the current cell, help); true when the
    // id was one of them.
    bool SharedBetAction(const std::string& id);
    // The ids the panels with a racetrack view mean alike (the racetrack's
    // sectors and sides, bet mode, the chips' transparency); true when the
    // id was one of them.
    bool SharedBoardAction(const std::string& id);
    // The eraser chip touched: chosen first, then the bet under the cursor
    // cleared, then every bet; its second line says what the next touch
    // clears (in the small font when long).
    void EraserTouched(gcn::Font* smallFont, gcn::Font* font);
    // The cash-out key or button: the denomination change when the setting
    // makes it so, else the payout as the pay setting says.
    void PayPressed();

    // The first step of a style's constructor: false, and nothing to
    // build, without a parent; else this panel is the process's one.
    bool BeginStyle(gcn::Container* parent);
    // What a style's destructor does first: the last games' camera (the
    // panel's live video) released, its handlers and tasks gone, and the
    // widgets it placed in its parent (they draw with its fonts) removed,
    // deleted and their base pointers cleared.
    void TakeDownStyle(std::initializer_list<gcn::Widget*> placed);
    // The application's last games (its camera is the live video); null
    // without them.
    static TLastGames* LastGames();

    // ---- the action and round steps the styles share
    // A history cell touched: the bets of its game again (the cell's tag
    // is the game id), the counters jumping; false for a cell without one.
    bool RepeatHistoryGame(const gcn::ActionEvent& actionEvent, std::initializer_list<TOdoCounter*> counters);
    // "btnUndo" (the last bet taken back) and "btnClear" (every bet), the
    // counters jumping; false for any other id.
    bool UndoOrClearAction(const std::string& id, std::initializer_list<TOdoCounter*> counters);
    // The last games' window of this station, on top.
    void ShowLastGames();
    // The statistics window opened (the history read again first when
    // `refresh`) or closed.
    void ToggleStatistics(bool open, bool refresh);
    // A touch on the jackpot display: pots still counting are completed,
    // else the jackpot history opens.
    void JackpotDisplayTouched(TStyleCyphers2* gold, TStyleCyphers2* silver);
    // Bets closed with the eraser of no value as betting chip: the second
    // chip takes its place.
    void LeaveValuelessEraser();
    // A drawn number (0 to 37, 37 the double zero) into the history, the
    // video zoomed in; -1 and nothing done for any other value.
    int TakeWinNumber(const std::string& name, void* data, void* user);
    // The screen saver came: the table view and the second chip.
    void TableViewWithSecondChip();
    // The start button blinks, every 500 ms, while another station pressed
    // start and this one has credit or bets; a hidden one is left alone.
    virtual void BtnStartBlink(tavik_sdl2::TTimedTaskHandler* task, void* user);
    void StartBlinking(const std::string& owner);
    // The counters while the round's wins are calculated (from
    // "SACalculateWinsCreate") and after (from "SAWaitGUIDoneExit"); a
    // style listens with ListenToCreditPolls on the thread it needs.
    virtual void OnRequestCreditPollPause() {}
    virtual void OnRequestCreditPollResume() {}
    void ListenToCreditPolls(int actionKind);
    // The wide bet of the racetrack: chosen, its radio selected; and taken
    // from the selected radio after the view switched.
    void SelectWideBet(int width);
    void WideBetFromRadios();
    // The lucky number of a jackpot game: "00" on the high look, a hidden
    // one as "?" (or nothing, by the setting), else the number in its colour.
    void ShowLuckyOfJackpotGame(long lucky, gcn::SDLTrueTypeFont* font);

    // ---- frame steps the 1920-pixel styles share
    // The balance counters: credit left to bet, the bet and the win to
    // display, in virtual credits or in whole cents (never rounded to
    // fewer decimals than the cents). Null counters are skipped.
    void ShowBalances(TOdoCounter* credit, TOdoCounter* bet, TOdoCounter* win, int64_t winCredits);
    // The command buttons every style greys alike: denomination, lock,
    // cash-out (the predicates the hardware keys go through too), and the
    // view buttons by the bets' fit to table and racetrack.
    void RefreshCommandButtons();
    // The bill, ticket and coin lines, made in the parent (as AddLabel
    // makes its labels) under the board.
    void BuildDeviceLines(gcn::Container* parent, gcn::Font* font, bool shown);
    // The device lines carry the devices' own texts and stay hidden.
    void RefreshDeviceLines();
    // "Bill: Ready" in the player's language: the device's word and, for
    // the states the catalogue knows, the state's words; another state as
    // its driver reports it.
    enum class Device { BILL, TICKET, COIN };
    std::string DeviceLine(Device device) const;
    // The counters jump to their new values for the next `ms` instead of
    // counting.
    static void NoCount(uint32_t ms, std::initializer_list<TOdoCounter*> counters);
    // The text up to its first blank (the whole text without one).
    static std::string FirstWord(const std::string& text);

    // ---- the jackpot display behind one interface
    // The jackpot client of the station, or null.
    static TJackpotClient* Jackpot();
    // The announcement window: the master's jackpot phases (22 to 49), or
    // the delay since bets open passed (2000 ms, 4000 ms on a slot).
    bool JackpotWindowOpen(int phase, uint32_t betsOpenTick) const;
    // The gold and silver pot counters (either may be null): in credits
    // or in money by the balance unit, a falling pot jumps, a rising one
    // counts up; the cents as they stand, a zero fraction counts as 1.
    void UpdatePotCounters(TStyleCyphers2* gold, TStyleCyphers2* silver);
    // A level's pot in cents as the displays show it: its cents as they
    // stand (never cut to whole credits), scaled by the display fraction.
    int64_t PotShownCents(const TJackpotClient& jackpot, int level) const;
    // A touch on the jackpot display: pots still counting are completed;
    // true when one was (the history then stays closed).
    bool CompleteCountingPots(TStyleCyphers2* gold, TStyleCyphers2* silver);
    // The bet that qualifies for a jackpot level: the lucky number's bet
    // when the number is shown without a hint, else the first number of
    // the wheel (the double zero included) whose bet reaches the level's
    // minimum; in cents.
    int64_t QualifyingBetCents(int level) const;

    // ---- widgets a style fills; null unless set
    TMessageBox* pMessageBox = nullptr;
    TStyleRadioButton* pBtnChip[CHIP_COUNT] = {};
    TStyleRadioButton* pBtnBetMode = nullptr;
    TStyleButton2* pBtnDenomi = nullptr;
    TStyleButton2* pBtnDenomiPlus = nullptr;
    TStyleButton2* pBtnDenomiMinus = nullptr;
    TStyleButton2* pbtnIndicaPremios = nullptr;
    TStyleImageList* pilLastWinNumber = nullptr;
    // The first history read after the start sets the last-win tile.
    bool mLastWinFromHistory = true;
    TStyleImageList* pilLogo = nullptr;
    TVideoPanel* pVideoPanel = nullptr;
    TPayoutPanel* pPnlPlayerPayout = nullptr;
    TRNGMenuPanel* pRNGPanel = nullptr;
    TBoardPanel* pBoardPanel = nullptr;
    TLastGamesPanel* pLastGames = nullptr;
    TSystemGUI* pGUI = nullptr;
    TVirtualCreditSelect* pVirtualCreditSelectPanel = nullptr;
    TStyleNumberBar* pWinNumbers = nullptr;
    // The game and number of the strip's newest entry (game 0: none): a
    // recovered round's number is in the database before its calculation.
    long mNewestShownGame = 0;
    int mNewestShownNumber = -1;
    TStyleLabel* pMainText = nullptr;
    TStyleLabel* plLuckyNumber = nullptr;
    TStyleButton2* pbLuckyNumber = nullptr;
    TStyleCyphers2* plPotValue[4] = {};
    int PotValueDecimalPlaces = 2;
    TStyleLabel* plPotValueLabel = nullptr;
    TStyleLabel* plPotValue2Label = nullptr;
    TStyleLabel* plLuckyBetValue = nullptr;
    TStyleLabel* plLuckyBetValue2 = nullptr;
    TPanelBase* pJackpotOverlay = nullptr;
    TPanelBase* pJackpotOverlayHidden = nullptr;
    // The second level's display, live in its jackpot game and dimmed
    // between them, where a style shows it apart.
    TPanelBase* pJackpotLevel2Overlay = nullptr;
    TPanelBase* pJackpotLevel2OverlayHidden = nullptr;
    TStyleButton2* pbJackpotSelector[4] = {};
    int mJackpotSoundChannel = -1;
    int mJackpotVolume = 100;
    TVideoPanel* pJackpotWinPanel = nullptr;
    TStyleLabel* pJackpotWinPanelLabel = nullptr;
    TStyleLabel* pJackpotWinPanelWinValue = nullptr;
    TPanelBase* pJackpotWinPanelImage = nullptr;
    // A dark band under the video's words where the video's own pictures
    // are too light for them (shown and hidden with them).
    TPanelBase* pJackpotWinWords = nullptr;
    // Behind a video that fills only a band of the screen, a dark veil over
    // the whole panel: no key peeks out cut along the video's edges.
    TPanelBase* pJackpotWinVeil = nullptr;
    TStyleButton2* pBtnJackpotHistory = nullptr;
    TJackpotFrame* pJackpotWinFrame = nullptr;
    uint32_t mJackpotShowTime = NO_JACKPOT_SHOW;
    TPanelBase* pCreditsPanel = nullptr;
    TStyleContainer* pCreditPanelBackground = nullptr;
    TStyleLabel* plCurrentCreditCaption = nullptr;
    TStyleLabel* plCurrentWinCaption = nullptr;
    TStyleLabel* plCurrentBetCaption = nullptr;
    TStyleLabel* plLastBetCaption = nullptr;
    TStyleLabel* plLastWinCaption = nullptr;
    TStyleLabel* plMaxWinCaption = nullptr;
    TStyleLabel* plCurrentCreditValue = nullptr;
    TStyleLabel* plCurrentWinValue = nullptr;
    TStyleLabel* plCurrentBetValue = nullptr;
    TStyleLabel* plLastBetValue = nullptr;
    TStyleLabel* plLastWinValue = nullptr;
    TStyleLabel* plMaxWinValue = nullptr;
    TStyleButton2* pBtnPay = nullptr;
    TStyleButton2* pBtnStart = nullptr;
    TStyleButton2* pBtnRepeat = nullptr;
    TStyleButton2* pBtnRepeat_ontrack = nullptr;
    TStyleButton2* pBtnDoubleUp = nullptr;
    gcn::Widget* pBtnClear = nullptr;
    TStyleButton2* pbCreditDisplayToggle = nullptr;
    TStyleButton2* pBtnLock = nullptr;
    TStyleButton2* pLang = nullptr;
    TStyleButton2* pbtnHelp = nullptr;
    TStyleButton2* pBtnSetRNG = nullptr;
    TStyleLabel* pPlayboardCaption = nullptr;
    TStyleLabel* pPlayboardNum = nullptr;
    TStyleLabel* plMalfunction = nullptr;
    TStyleLabel* plCommunicationStatus = nullptr;
    TStyleLabel* plRegistrationInfo = nullptr;
    TStyleLabel* plBillInfo = nullptr;
    TStyleLabel* plTicketInfo = nullptr;
    TStyleLabel* plCoinInfo = nullptr;
    TStyleLabel* plDenomi = nullptr;
    TStyleLabel* plMinBet = nullptr;
    TStyleLabel* plMaxBet = nullptr;
    TStyleButton2* pBtnTrack = nullptr;
    TStyleButton2* pBtnStatistics = nullptr;
    TStyleButton2* pBtnBoard = nullptr;
    TStyleButton2* pBtnMax = nullptr;
    TStyleButton2* pBtnNeighb = nullptr;
    TStyleButton2* pBtnLastGameInfo = nullptr;
    TStyleButton2* pBtnMute = nullptr;
    TStyleButton2* pBtnToggleCreditsVisibility = nullptr;
    TStyleButton2* pBtnCountersIllumination = nullptr;
    TStyleButton2* pBtnZerroGame = nullptr;
    TStyleButton2* pBtnBigSeries = nullptr;
    TStyleButton2* pBtnOrphans = nullptr;
    TStyleButton2* pBtnOrphans1 = nullptr;
    TStyleButton2* pBtnSmallSeries = nullptr;
    TStyleButton2* pBtnMemory = nullptr;
    TStyleButton2* pBtnFinali = nullptr;
    TStyleRadioButton* pBtnWideBet0 = nullptr;
    TStyleRadioButton* pBtnWideBet1 = nullptr;
    TStyleRadioButton* pBtnWideBet2 = nullptr;
    TStyleRadioButton* pBtnWideBet4 = nullptr;
    TStyleRadioButton* pBtnWideBet6 = nullptr;
    TStyleLabel* pScrLabel = nullptr;
    TStyleListBox* pCreditInfo = nullptr;
    TStyleContainer* pLockOverlay = nullptr;
    TStyleTimeBar* pTimeLeft = nullptr;
    TStyleTimeBar* pTimeRight = nullptr;
    TStyleLights* pStyleLights = nullptr;
    TStatisticsFrame* pStat = nullptr;
    THotColdPanel* pHotCold = nullptr;
    TJackpotHistoryPanel* pJackpotHistory = nullptr;
    TKioskTicketsPanel* pPnlKioskTickets = nullptr;

    // ---- state and settings
    int64_t PayoutButtonDisabled = 0;
    int64_t LockButtonDisabled = 0;
    int64_t StartButtonDisabled = 0;
    bool lockPending = false;
    bool mStartButtonPressed = false;
    // Bets closed so far, and how many had closed when the pending clear of
    // the last round's figures was asked for (bets events on the draw
    // thread, the clear on the logic thread).
    std::atomic<unsigned> mBetsClosings{0};
    std::atomic<unsigned> mClearWhileClosings{0};
    int CurrentChipIndex = 1;
    int mJDenomStevec = 1;
    int mJDenomImenovalec = 1;
    int mIsSlot = 0;
    TRouletteClient* pRoulette = nullptr;
    int64_t ShowGameIdOnPlayerScreen = 0;
    int64_t DenomiHotChange = 0;
    bool ShowPlayerBalanceInCredit = true;
    int64_t mBalanceUnitMode = 0;
    bool doubleZero = false;
    bool ShowQuestionMarkWhenLuckyHidden = false;
    int64_t LateralMaxWidth = 4;
    int64_t BetValueToDisplayCredits = 0;
    int64_t WinValueToDisplayCredits = 0;
    uint32_t mDisableCreditRefreshUntil = 1;
    bool WasAudioMuted = false;
    bool JackpotWinIsShowing = false;
    int mShowCurrencySign = 1;
    uint32_t mLastActionTime = 0;
    ThreadSafeProperty<std::vector<int>> WinNumsVector;
    uint64_t mHistoryRequest = 0;
    SDL_mutex* WinNumsMutex = nullptr;

    // Jackpot wins waiting for the show of the one before to end (cents).
    std::vector<int64_t> mQueuedJackpotWins;

protected:
    // The label's caption in the first of the fonts (the largest first) it
    // fits the label's width in, else the last; the font is set only when it
    // changes. Null fonts are passed over.
    static void FitCaption(TStyleLabel* label, const std::vector<gcn::Font*>& fonts);
    // Keys set alike: KEY_SILENT ones click without a sound, KEY_STILL ones
    // keep their caption in place while pressed. Null keys are passed over.
    enum KeyTrait : unsigned { KEY_SILENT = 1u, KEY_STILL = 2u };
    static void SetKeys(std::initializer_list<TStyleButton2*> keys, unsigned traits);
    // A label of the panel, aligned, in `font` (null: the toolkit's own).
    TStyleLabel* AlignedLabel(const std::string& text, int x, int y, int w, int h, const gcn::Color& color,
                              unsigned alignment, gcn::Font* font);
    // A setting of the style's screen, declared with its default.
    static int64_t Setting(const char* key, const char* def, const char* caption, const char* description,
                           tavik_sdl2::ParameterReadWriteMode mode = tavik_sdl2::PARAM_READ_MINE_OR_GROUP_OR_GLOBAL_WRITE_GROUP);
    // Registers the style's board renderer (or loads the one the GUI module
    // registered) and puts the board panel on its rectangle; false when the
    // board does not load.
    bool BuildBoard(TBoardGraphics* (*make)());
    // The number of last games the history holds for this style and mode.
    int HistoryCount() const;
    // Chip captions in money rather than credits.
    bool ChipsInMoney() const;
    void SetMuteTag(int tag);
    void StartJackpotShow(int64_t cents);
    // The station's box that tells the player of a jackpot win and its amount.
    void ShowJackpotWinBox(int64_t cents);
    std::string JackpotAmountText(int64_t cents) const;
    // The game's start to the master and the log; the station told
    // ("AfterGameStartPressed") where `announced`.
    void SendGameStart(bool announced = true);
    void StepChip(int step);
    // The board renderer "BoardGraphics1", or null.
    TBoardGraphics* BoardGraphics() const;
    // The unit of the last chip captions (the board shows chip values alike).
    bool mChipsInMoney = false;
    // The pots' last values in cents as shown (before the display's multiplier).
    int64_t mPotTarget[2] = {0, 0};

private:
    void Subscribe();
    void CountBetsClosing();
    void OnClearLastRound();
    // The style shows the waiting-for-a-game message.
    static bool ShowsGameInitWaiting();
    // Liveness of the panel for work the database thread hands back: that
    // work writes into the panel only under the lock, and the destructor
    // takes the same lock to end the panel's life, so no write runs into a
    // panel being destroyed.
    struct PanelLife {
        std::mutex lock;
        bool alive = true;
    };
    std::shared_ptr<PanelLife> mPanelAlive;
};
