#pragma once
// The hooks every style panel (KORVA, TRIVEXA, UDN, NARO2, NARO, PERUX,
// ZELK, FYO) shares: bets open and closed, the win number, the answer
// whether the round may go on, the no-credit warning, lock and unlock, the
// screen saver, the view switch, the stake change and the start button's
// blink. Written once: what a style does differently is its TStyleHooks row,
// and a widget a style does not build is null and skipped.
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "terminal/gui/styles/TBottomPanel.h"
#include "terminal/gui/player/TChooserPlaces.h"
#include "terminal/gui/styles/TStylePlaces.h"

namespace MyUtils {
class SurfaceBatch;
}
namespace gcn {
class Image;
class SDLTrueTypeFont;
class Widget;
}
class TJackpotClient;
class TBetStake;
class TStyleLights2;
class TStyleNumberBar;
class TStyleNumberBar2;
class TStyleSprite;
class TStyleTimeBar;
class TStyleOdoValueLabel;
class TStyleGlyphLabel;
class TOdoCounter;

struct TStyleHooks {
    // The class name the one-shot tasks are named after.
    const char* name = "";

    // ---- bets open
    // The history bar is read again while it holds fewer than five numbers.
    bool reloadShortHistory = false;
    // Bet and win values to display are cleared 3000 ms after bets open.
    bool clearValuesLater = true;
    // The wheel video zooms in on the win number and back out 3000 ms after
    // bets open, when the last win number is hidden again.
    bool zoomVideoOnWin = false;
    // The repeat latch (pBtnRepeat drawn high) repeats the bets and starts.
    bool autoRepeat = false;
    // The start button loses its caption at bets open and bets closed.
    bool clearStartCaption = false;

    // ---- bets closed and the win number
    // The eraser chip stays selected at bets closed (others go to chip 2).
    bool keepsEraser = false;
    // An empty ball goes into the history bar at bets closed; the win
    // number fills it instead of adding another.
    bool historyPlaceholder = false;
    // The start button shows the win number ("00" for the double zero).
    bool startShowsWinNumber = false;
    // The win of the round goes on display when the calculation is done.
    bool winValueAtCalculationDone = false;

    // ---- ready for the next round
    enum Ready { READY_NO_JACKPOT_VIDEO, READY_NO_JACKPOT_SHOW };
    Ready ready = READY_NO_JACKPOT_VIDEO;

    // ---- lock and unlock
    // Panel and board take no input while locked.
    bool lockDisablesInput = false;
    // The whole panel is hidden while locked.
    bool lockHidesPanel = false;
    // The balance widgets hide only under the general lock (id 1); else
    // under any lock.
    bool valuesHideOnGeneralLockOnly = false;
    // The top win gives way to the jackpot display at the unlock.
    bool maxWinYieldsToJackpot = true;

    // ---- screen saver, view, stake, blink
    bool screensaverReset = true;
    // Racetrack and table buttons both show while the views cross-fade;
    // the end of the switch hides the leaving view's.
    bool viewCrossFade = false;
    // y of the game message line on the table and on the racetrack (0: stays).
    int mainTextTableY = 0;
    int mainTextTrackY = 0;
    // The stake change sets the chip value and the limit captions.
    bool stakeCaptions = false;
    // The limits go on the denomination plus button where there is one.
    bool limitsOnDenomiPlus = true;
    // The start button blinks while another station pressed start.
    bool blinkStart = false;
    // The last win picture stands beside the small racetrack and shows
    // with it (false: it stands elsewhere and the view switch leaves it).
    bool lastWinWithMiniTrack = true;

    // ---- every frame
    // The time bars take the master's figure in every phase and jump to it;
    // else they glide to it while bets are open and stand empty otherwise.
    bool timeBarFollowsMaster = false;
    // The master link's line in these fixed words; null: the language's
    // "Master visible" and "No master!".
    const char* linkUp = nullptr;
    const char* linkDown = nullptr;
    // While the link is down the message box says so.
    bool linkWarning = true;
    // The game's number in capitals.
    bool gameNumberUpper = false;
    // ---- the per-frame steps (TStylePanelFrame.cpp)
    // In kiosk mode the game message line reads this message (0: the game
    // phase as ever).
    int kioskMessage = 0;
    const char* kioskMessageText = "";
    // The game message line hides while bets are recovered or a style's
    // widget covers it; else only its text changes.
    bool gameMessageHides = true;
    // The game's number is written only with a game client (else the line
    // keeps the text it was built with).
    bool gameNumberNeedsClient = false;
    // The link warning goes to the screen's message box, not the panel's.
    bool linkWarningOnScreen = false;
    // The balance counters and the last amounts wait for the credit refresh.
    bool balancesWaitForRefresh = false;
    // The top win is read as a 32-bit figure.
    bool maxWin32 = false;
    // The repeat keys take a press in kiosk mode whatever the credit, and
    // else only while bets are open.
    bool repeatInKiosk = false;
    bool repeatWhileBetsOpen = false;
    // The neighbour key takes a press at any time.
    bool neighbourKeyAlwaysOn = false;
    // The repeat key's caption shows its second line.
    bool repeatCaptionLine2 = false;

    // ---- construction (TStylePanelBuild.cpp)
    // The defaults of the font sizes the operator sets, as the menu shows
    // them: the message box's, the game message's and the balance's, the
    // chips' with its own description, then the others' description and
    // the game message's and the balance's font files.
    struct FontSizes {
        const char* messageBox = "16";
        const char* gameMessage = "18";
        const char* balance = "18";
        const char* chip = "13";
        const char* chipDescription = "Velikost pisave [5..100]";
        const char* description = "Font size [5..100]";
        const char* gameMessageFile = "AppFont.ttf";
        const char* balanceFile = "AppFont.ttf";
    };
    FontSizes fontSizes;
    // The default of the widest lateral bet.
    const char* lateralMaxWidth = "4";

    // ---- the jackpot display (TStylePanelJackpot.cpp)
    // The jackpot's least bet on its line(s) in these words (with the
    // currency by the sign setting, another setting than before or after
    // leaves the line as it is); no figure where no number of credits
    // reaches an announced level's least bet.
    styleplaces::JackpotBetWords jackpotBet;
    bool jackpotBetEmptyUnreached = false;
    // The lucky ball's caption while the level plays the lucky number at
    // random (mode 0).
    const char* luckyRandomText = "";
    // The lucky ball's hint look: its disabled face the normal picture
    // (else none); taken in a game of any level (else gold or silver).
    bool luckyHintOnNormalFace = false;
    bool luckyHintLookAnyLevel = false;
    // Between announced games the lucky ball's caption is cleared.
    bool jackpotOffClearsLucky = false;
    // While the lucky number is played at random the live display shows.
    bool jackpotRandomShowsLive = false;
    // ---- the action handlers
    // A press with no id, or with the id of a disabled button, is dropped
    // before anything else, the no-credit warning too.
    bool dropsBlankPresses = false;
    // The no-credit warning follows the handling of a press (some presses
    // end without it); else it comes first, for every press taken.
    bool warnsAfterPress = false;
    // A press the set-of-bets gate drops still warns.
    bool droppedPressWarns = false;
    // The board's eraser is on while the last press taken was chip 1's;
    // another press takes the eraser's cursor off the board, and the
    // betting chip from the eraser to chip 2.
    bool eraserOnBoard = false;
    bool eraserLeavesCell = false;
    bool eraserLeavesChip = false;
    // The wide-bet keys set the width though no radio shows it.
    bool wideBetKeys = false;
    // The start: only while the start button is enabled (then disabled),
    // only while it shows (then hidden), or whatever there is of it.
    enum StartButton { START_WHEN_ENABLED, START_WHEN_SHOWN, START_ANY };
    StartButton startButton = START_WHEN_ENABLED;
    // A balance negative nowhere starts, 0 too; else it must not be 0.
    bool startOnAnyBalance = false;
    // The start button loses its caption at the start.
    bool startClearsCaption = false;
    // The station hears of the start ("AfterGameStartPressed").
    bool startAnnounced = true;
    // The denomination key asks whether the denomination may change now.
    bool denomiChecked = true;
    // The cash-out key only with credit to bet and no bet on the table.
    bool payNeedsFreeCredit = false;
    // The log's line of a cash-out press: none, every press the setting
    // lets through, or the presses that can pay out.
    enum PayLog { PAY_UNLOGGED, PAY_LOGGED, PAY_LOGGED_WHEN_PAYABLE };
    PayLog payLog = PAY_UNLOGGED;
    // The lock key with credit or a bet; else while the lock button is
    // enabled.
    bool lockNeedsCredit = false;
    // The language key captions the panel anew at once, before the
    // change's own action.
    bool languageRecaptions = false;
    // The max and neighbour keys act on a straight up only.
    bool keysNeedStraightUp = false;
    // A neighbour key's width (0: the lateral setting's) and mode: "btnNeighb"
    // and "btnNeighb1"; the first counts once in neighbourGateMs (0: always).
    struct Lateral {
        int width, mode;
    };
    Lateral neighbour = {2, 2};
    Lateral neighbour1 = {0, 4};
    uint32_t neighbourGateMs = 0;
    // The repeat key only while its button is enabled.
    bool repeatNeedsEnabled = false;
    // "btnRepeat" repeats the last bet, "btnDoubleUp" every bet of the last
    // round.
    bool repeatsLastBet = false;
    // "btnUndo" takes back the last bet.
    bool undoKey = false;
    // "btnOrphans1" lays the orphans as plain bets on the racetrack.
    bool orphansPlainKey = false;
    // The view key waits while chips fade on the board.
    bool trackWaitsForChips = true;
    // The statistics window reads the history again as it opens.
    bool statisticsRereads = false;
    // How long the board shows the possible wins.
    int possibleWinsMs = 5000;
    // The source chooser's key ends without the warning.
    bool sourceKeyQuiet = false;
    // The credit caption's word after a unit toggle: none, in capitals or
    // in lower case.
    enum UnitCaption { UNIT_CAPTION_NONE, UNIT_CAPTION_UPPER, UNIT_CAPTION_LOWER };
    UnitCaption unitCaption = UNIT_CAPTION_NONE;
    // The bet-mode key shows the mode it is in now.
    bool betModeCaptioned = false;
};

class TStylePanel : public TBottomPanel {
public:
    static constexpr int GENERAL_LOCK_ID = 1;
    static constexpr uint32_t LATER_MS = 3000;

    TStylePanel(gcn::Container* parent, int x, int y, int w, int h, const TStyleHooks& hooks);
    ~TStylePanel() override;

    const TStyleHooks& Hooks() const { return mHooks; }
    // The board renderer loaded and the style's screen built.
    bool IsComplete() const { return mComplete; }

    bool isReadyForNewGame() override;
    void OnBetsOpen() override;
    void OnBetsClosed() override;
    void OnCalculateWins(std::string name, void* data, void* user) override;
    void OnCalculateWinsDone(std::string name, void* data, void* user) override;
    void OnClientLock() override;
    void OnClientUnlock() override;
    void OnScreensaverShow() override;
    void OnTableTrackToggle(std::string name, void* data, void* user) override;
    void OnTableTrackFinish(std::string name, void* data, void* user) override;
    void OnStakeChange(std::string name, void* data, void* user) override;
    void OnLanguageChange() override { Recaption(); }
    int OnShow() override { return 0; }

    virtual void BtnStartBlink(tavik_sdl2::TTimedTaskHandler* task, void* user);
    virtual void OnRequestCreditPollPause();
    virtual void OnRequestCreditPollResume();
    // PERUX's clear button leaves its clearing state at bets closed.
    virtual void OnUnlockClearButton() {}
    // The texts that follow the language, on any language change.
    virtual void Recaption() {}
    // Chip `index` becomes the selected chip: its value is the client's.
    virtual void SelectChip(int index);

    // Built where the style has them; null otherwise.
    TStyleLights2* pMiniTrackLights = nullptr;
    TStyleLights2* pMiniTableLights = nullptr;
    TStyleLabel* plLastWin = nullptr;
    TStyleOdoValueLabel* polCurrentCreditValue = nullptr;
    TStyleOdoValueLabel* polCurrentWinValue = nullptr;
    // The balance widgets a lock hides and the unlock shows again.
    std::vector<gcn::Widget*> mLockHidden;
    // The buttons of the table view and of the racetrack view, the
    // wide-bet radios in the order 0, 1, 2, 4, 6 (null: absent).
    std::vector<gcn::Widget*> mTableButtons;
    std::vector<gcn::Widget*> mTrackButtons;
    TStyleLabel* plChipValue = nullptr;

protected:
    bool mComplete = false;
    // Under the cash-out question while it shows (BuildPayoutVeil), kept
    // with it each frame (FramePayoutVeil).
    TPanelBase* pPayoutVeil = nullptr;
    void BuildPayoutVeil(gcn::Container* parent);
    void FramePayoutVeil();
    // A font of the image folder, owned by the panel.
    gcn::SDLTrueTypeFont* Font(const char* file, int size);
    struct FontOf {
        gcn::SDLTrueTypeFont** member;
        const char* file;
        int size;
    };
    // The style's fonts, each into its member.
    void Fonts(std::initializer_list<FontOf> fonts);
    // A style's font table, each font into the same place of `fonts`.
    template <size_t N>
    void FontTable(const styleplaces::FontFile (&table)[N], gcn::SDLTrueTypeFont* (&fonts)[N])
    {
        for (size_t k = 0; k < N; ++k)
            fonts[k] = Font(table[k].file, table[k].size);
    }
    // The message box's, the game message's and the balance's fonts, of the
    // sizes the operator sets (the defaults the style's row gives).
    void SettingFonts();
    gcn::SDLTrueTypeFont* pMessageBoxFont = nullptr;
    gcn::SDLTrueTypeFont* pGameStatusFont = nullptr;
    gcn::SDLTrueTypeFont* pCreditStatusFont = nullptr;
    // The chip keys and buttons of the styles that bet a touched chip
    // again: the next chip, or chip N chosen (bet when it is already);
    // false for another id.
    bool ChipAction(const std::string& id);
    // A two-line caption: the text up to its first blank at or after
    // `from`, then the rest; the second line shown where `showsLine2`.
    static void SplitCaption(TStyleButton2* button, const std::string& text, bool showsLine2 = true,
                             size_t from = 0);
    // A button's pictures from a faces row, loaded in the blend mode.
    static void SetFaces(TStyleButton2* button, const styleplaces::Faces& faces, int blend = 1);
    // The settings every style reads the same: the player's lock key off,
    // the pay key off, the start key off, and the widest lateral bet.
    void ReadLockSetting();
    void ReadPaySetting();
    void ReadStartSetting();
    void ReadLateralSetting();
    // A kiosk's ticket printed: the screen goes back to its resting state.
    void ListenToKioskTickets();
    // Each widget there raised above its siblings, in that order.
    static void RaiseAll(std::initializer_list<gcn::Widget*> widgets);
    // A widget the panel placed in its parent: it goes with the panel.
    template <class W>
    W* OnLayer(W* widget)
    {
        mOnLayer.push_back(widget);
        return widget;
    }
    // A picture cut from a skin, owned by the panel (widgets that take no
    // reference of their own show it).
    gcn::Image* Owned(gcn::Image* image);
    // The cache's picture of a file, kept by the cache for the widgets
    // that take no reference of their own; null when it does not load.
    static gcn::Image* Cached(const std::string& file);
    // The denomination selector on the panel at its place and the
    // cash-out confirmation on the layer, both hidden; with the settings
    // they follow (denomination while playing, the pay setting).
    void BuildSubPanels(gcn::Container* parent, const chooser::Place& selector);
    // The ball pictures of a history bar; the newest's larger ones too.
    static void SetBallPictures(TStyleNumberBar* bar, bool large, const std::string& type = ".bmp");
    // The lock picture and the message box on the layer, hidden.
    void BuildLockAndMessage(gcn::Container* parent, int lockX, int lockY, int lockW, int lockH, int messageY,
                             gcn::Font* font, int messageW = 499, int messageH = 100, int messageTop = 0);
    void BuildLockAndMessage(gcn::Container* parent, const styleplaces::Place& lock, const styleplaces::Place& message,
                             gcn::Font* font, int messageTop = 0);
    // A label on the parent (the layer above the panel).
    TStyleLabel* LayerLabel(gcn::Container* parent, const std::string& text, int x, int y, int w, int h,
                            unsigned int alignment, gcn::Font* font);
    // The bill, ticket and coin lines on the layer at their places, each
    // not ready until its device reports.
    void LayerDeviceLines(gcn::Container* parent, const styleplaces::Place (&at)[3], const gcn::Color& ink,
                          gcn::Font* font);
    // The steps before a style's own handling of an event: nothing while
    // the client is locked, an open sub-panel takes it, the no-credit
    // warning where it comes first, the press gate, the board's eraser;
    // false when the style's table must not see it.
    bool TakesAction(const gcn::ActionEvent& actionEvent);
    // A wide-bet radio of the style pressed: that width bet; false for
    // another id or a radio the style does not have (unless its row takes
    // the keys without radios).
    bool WideBetAction(const std::string& id);
    // Whether a press counts: a button that places a set of bets at once
    // (repeat, double, a series) counts once per 200 ms, timed from when
    // the player made the press, so a double tap or a bounce that a busy
    // loop takes late places the set once. Other buttons always count.
    bool PressCounts(const std::string& id);
    // The gate under it: open when `anchor` is 0 or the press lies more than
    // `ms` from it; an accepted press stamps it. A touch counts from when it
    // was made, a key from when it is handled.
    bool PressGateOpen(uint32_t& anchor, uint32_t ms) const;
    // The last accepted repeat or double press (one gate for both).
    uint32_t mLastRepeatBtn_anchor = 0;
    // The first of its steps every frame: false while the panel is hidden
    // or incomplete (the children's own steps then run alone).
    bool FrameStart(gcn::Graphics* graphics);
    // The game message line: the row's kiosk message in kiosk mode, else
    // the game phase's words; where the row hides it, hidden while bets are
    // recovered or where `covered` (a style's widget stands over it).
    void FrameGameMessage(bool covered = false);
    bool LinkOk() const;
    // An amount of credits as the player's balance unit shows it: whole
    // virtual credits (never a negative for a remainder), or money.
    std::string AmountText(int64_t credits) const;
    // "Game: <id>" in the player's language: the round played, or between
    // rounds the last one; no number before the first.
    std::string GameNumberText(bool upperCase = false) const;
    // The station's number on the casino floor.
    static int StationNumber();
    // The wide bet of the first selected wide-bet radio; -1 with none.
    int SelectedWideBet() const;
    // The current bet cell is a straight up.
    bool OnStraightUp() const;
    // The jackpot win show, hidden: the video in `video` with its caption
    // and amount in the font, on a veil over the panel where `video` leaves
    // part of it; where the video does not play, the look's still picture
    // with the amount in pictureFont, or its veil with the caption and
    // amount in the font. False when the video does not play.
    bool BuildJackpotWin(const styleplaces::Place& video, const styleplaces::JackpotWin& look, gcn::Font* font,
                         gcn::Font* pictureFont = nullptr);
    // A balance's rolling value at its place in `on` (the place in on's
    // pixels), in the balance's font; a fall rolls counted down where
    // `countsFalls`, else it jumps.
    TStyleOdoValueLabel* BalanceValue(gcn::Container* on, const styleplaces::Place& at, const gcn::Color& ink,
                                      unsigned alignment, bool countsFalls);
    // The straight-up limits of a stake on the limit widgets.
    void LimitCaptions(const TBetStake& stake);
    // The one-shot tasks of bets open.
    void HideLastWinLater();

    // ---- what the jackpot-showing styles share (TStylePanelParts.cpp)
    // The last win number's pictures: a picture that does not load keeps
    // its place, so index n stays number n.
    void BuildLastWinPictures(int x, int y, int w, int h);
    // The last win number's pictures of the current source's kind at its
    // place, its logo (None) shown: a picture that does not load keeps its
    // place, so index n stays number n.
    void BuildSourceLastWinPictures(const styleplaces::Place& at);
    // The two jackpot backgrounds on the panel, hidden.
    void BuildJackpotOverlays(int x, int y, int w, int h);
    // Those backgrounds, and the jackpot-win video over the panel's middle
    // with its texts in pAppFont100.
    void BuildJackpotShow(int x, int y, int w, int h);
    gcn::SDLTrueTypeFont* pAppFont100 = nullptr;
    // The game phase's time bar on the screen's rectangle, its two looks cut
    // there from the table skins, on the panel.
    TStyleTimeBar* BuildTimeBar(int x, int y, int w, int h, bool runsToLeft);
    // The same on the board panel, running to the left, its looks cut
    // cutH lines high in the blend mode.
    TStyleTimeBar* BuildBoardTimeBar(const styleplaces::Place& at, int cutH, int blend);
    // The pot displays, at (dx, dy) on the two jackpot backgrounds, and the
    // settings of the jackpot display.
    void BuildPotDisplays(int dx, int dy, int w, int h);
    // The second level's display at its place, live and dimmed, its pot at
    // `pot` on it (plPotValue[2] and [3]) and its name along `caption`.
    void BuildSecondLevelDisplay(const styleplaces::Place& at, const styleplaces::Place& pot,
                                 const styleplaces::Place& caption, gcn::Font* font);
    // A pot's figure of nine digits at its place in `on`, in the pot's
    // decimals: the digits' picture `digits`, the marks' `marks` + "Dot" or
    // "Comma" + `markType` (in the image folder), the separator and the
    // decimal mark as the locale writes numbers.
    TStyleCyphers2* PotFigure(gcn::Container* on, const styleplaces::Place& at, const std::string& digits,
                              const std::string& marks, const char* markType, const std::string& name);
    static std::string LuckyNumberText(const TJackpotClient& jackpot, bool questionMark);
    // Pot displays, backgrounds and the lucky number label per frame.
    void FrameJackpot(TJackpotClient& jackpot);
    // A level's pot on its live and its dimmed display.
    void FramePotPair(const TJackpotClient& jackpot, int level, TStyleCyphers2* live, TStyleCyphers2* dimmed);
    // The jackpot display per frame with its least bet in the style's words
    // on plLuckyBetValue (and plLuckyBetValue2 where there is one); empty
    // where no number of credits reaches it.
    void FrameJackpotBet();
    // The fewest credits whose money reaches a jackpot level's minimum bet;
    // false when no number of credits does (a credit worth nothing).
    bool JackpotBetCredits(const TJackpotClient& jackpot, int64_t& credits, int level = 0) const;
    // While the link to the master is down the message box says so: the
    // panel's, or the screen's where the row says so.
    void FrameLinkWarning(bool link);
    // The device lines, each shown while its device is connected.
    void FrameDevices();
    // "LAST WIN: " and the client's last win in credits, or in money with
    // the currency on its side; empty without a win.
    void FrameLastWinLine();
    // The betting time on the time bars (one or two), as the style's row
    // says: running down while bets are open, or the master's figure.
    void FrameBettingTime();
    // The master link's line in the style's words.
    void FrameLinkLine(bool link);
    // The round's status: the game message (`covered` as there), the
    // betting time, the link's line, the game's number and, where the style
    // has it, the link warning.
    void FrameRoundStatus(bool messageCovered = false);
    // The denomination button: a credit's money, touchable while the
    // denomination may change and no bet is on the table.
    void FrameDenomiButton();
    // The round's bet and win stay on display until the next non-zero.
    void FrameRoundValues();
    // The chip whose value the client bets with is marked.
    void FrameChipMarks();
    // The view buttons while the board can show the bets in that view.
    void FrameViewButtons();
    // The source chooser's key in the game phase: only on a free station
    // between rounds, with a source to change to, and not while the video
    // is enlarged over the key's place.
    bool SourceKeyShown(int phase) const;
    // The pay button: the denomination change where the setting makes it
    // so, else while a payout may be asked for.
    bool PayButtonEnabled();

    // ---- the full-screen panels' sub-panels (UDN, TRIVEXA, KORVA)
    // The denomination chooser over the whole panel (no change while
    // playing with one denomination or none) and the cash-out confirmation
    // in the panel's middle on the layer, both hidden.
    void BuildScreenSubPanels(gcn::Container* parent);

    // ---- settings more than one panel reads alike
    // The live video's four crop edges, cut from pVideoPanel.
    void CropVideoBySettings();
    // Whether the game's number shows on the player's screen.
    void ReadGameIdSetting();
    // Whether a hidden lucky number shows as a question mark.
    void ReadQuestionMarkSetting();
    // The bet mode a touch starts in: true paints bets, false drags chips.
    bool PaintsBetsBySetting();
    // The jackpot levels the station takes part in (0: none).
    int64_t ReadJackpotEnableSetting();
    // A setting the station's start wrote (the screen's size, the demo),
    // read only; 0 without one.
    static int64_t StartSetting(const char* key);

    // ---- the chips of the full-screen panels (KORVA, UDN)
    // A chip's caption: its value, "max" for the max chip, "X" for a chip
    // of no value, nothing on an eraser of no value (chip 0).
    static std::string ChipCaption(int index, uint64_t value);
    // A chip not taken on the press's down; the max chip's "bet" below its
    // word, both raised.
    static void ChipTraits(TStyleRadioButton* chip, uint64_t value);
    // The second chip chosen, its value the client's.
    void SelectSecondChip();
    // Chip `index` at its place as pBtnChip[index]: the eraser's pictures
    // chipX, the others' chipN ("_D" not chosen, "_N" chosen), its caption
    // and traits, in `font` (the max chip in `maxFont`); where the style
    // ships glow.png, that glow at `glow` when chosen. Null where it could
    // not be made.
    TStyleRadioButton* AddChip(int index, const styleplaces::Place& at, gcn::Font* font, gcn::Font* maxFont,
                               const gcn::Color& ink, const styleplaces::Place& glow);
    // The bet-mode radio, toggled by a release, in the mode the setting
    // starts in (chosen: drag and drop); the board told which.
    void BetModeBySetting(TStyleRadioButton* mode);
    // The source chooser's touch area over `at`, without faces, there while
    // more than one source can be chosen.
    TStyleButton2* SourceKey(const styleplaces::Place& at, bool drawsHigh);
    // The source chooser's menu over the whole panel, hidden.
    void BuildSourceMenu();
    // The balance's unit toggle over `at`, above the panel's widgets, the
    // chips' captions in that unit.
    void PlaceCreditToggle(const styleplaces::Place& at);

    // ---- the wheel's window of the full-screen panels (KORVA, UDN)
    // The current source's live video at its place, cropped by the
    // settings and, when it loads, the game history's camera; the load's
    // result (negative: none).
    int BuildLiveVideo(const styleplaces::Place& at);
    // The light pictures of a mini racetrack or table: each number's
    // covered, then win picture, under the folder's Normal/ and Win/.
    std::vector<std::string> MiniLightFiles(const std::string& folder) const;
    // A mini racetrack or table at its place: a light per number over the
    // background, its pictures taken from `pictures` from `first` on in the
    // order of MiniLightFiles, each where the folder's places put it.
    TStyleLights2* BuildMiniLights(const std::string& folder, gcn::Image* background, const styleplaces::Place& at,
                                   MyUtils::SurfaceBatch& pictures, size_t first);

    // ---- the per-frame steps (TStylePanelFrame.cpp)
    // The start button drawn high while the board takes bets.
    void FrameStartHighlight();
    // The source chooser's key shown as SourceKeyShown says for the phase.
    void FrameSourceKey();
    // The master link's line, the game's number and, where the row says
    // so, the link warning in the row's message box.
    void FrameLinkStatus();
    // While the board's eraser is on, the credit and bet counters jump to
    // their values for the next 50 ms instead of rolling.
    void FrameEraserStill(TOdoCounter* credit, TOdoCounter* bet);
    // The bet on the table held for display, then the balance counters
    // with `winCredits` as the win; false (nothing changed) while the row
    // waits for the credit refresh and it is off.
    bool FrameBalanceCounters(TOdoCounter* credit, TOdoCounter* bet, TOdoCounter* win, int64_t winCredits);
    // The credit, bet and win lines in the balance unit, the round's
    // values held until the next non-zero.
    void FrameBalanceLines();
    // The last bet, the last win and the round's top win in the balance
    // unit, each on its line where there is one.
    template <class Line>
    void FrameLastAmounts(Line* lastBet, Line* lastWin, Line* maxWin)
    {
        const int64_t credits[3] = {LastBetCredits(), LastWinCredits(), MaxWinCredits()};
        Line* const lines[3] = {lastBet, lastWin, maxWin};
        for (int k = 0; k < 3; ++k)
            if (lines[k] != nullptr)
                SetLineText(lines[k], AmountText(credits[k]));
    }
    int64_t LastBetCredits() const;
    int64_t LastWinCredits() const;
    int64_t MaxWinCredits() const;
    static void SetLineText(TStyleLabel* line, const std::string& text);
    static void SetLineText(TStyleGlyphLabel* line, const std::string& text);
    // The command buttons (RefreshCommandButtons), the denomination plus
    // key where there is one as the denomination key.
    void FrameCommandKeys();
    // The repeat keys while credit is bettable (in kiosk mode and only
    // while bets are open as the row says), the neighbour key where the
    // row keeps it on.
    void FrameBetKeys();
    // The repeat key's caption: auto repeat while latched, double with a
    // bet on the table, else repeat; in capitals over its two lines.
    void FrameRepeatCaption();
    // The lock key while there is credit or a bet and the setting lets the
    // player lock.
    void FrameLockKey();

    // ---- construction (TStylePanelBuild.cpp)
    // The chips' font size the operator sets: read here for the menu, in
    // the style's default.
    void ReadChipFontSetting();
    // The message box's font size the operator sets.
    int64_t MessageBoxFontSetting();
    // Whether the player may change the denomination while playing.
    void ReadDenominationSetting();
    // Whether the live video zooms in and out with the game's phase.
    int64_t ReadVideoZoomSetting();
    // A step of the build done, in the log.
    static void BuildLog(const char* line);
    // The chips at their places as AddChip makes them, chip 0 (the eraser)
    // in its own font.
    void BuildChipRow(const styleplaces::ChipRow& row, gcn::Font* eraserFont, gcn::Font* chipFont, gcn::Font* maxFont,
                      const gcn::Color& ink);
    // The win-number history bar of the bar's table as pWinNumbers, its ball
    // pictures in the table's pressed look.
    TStyleNumberBar2* BuildHistoryBar(const styleplaces::HistoryBar& bar, const gcn::Color& ink, gcn::Font* font);
    // The master link's line, hidden until the link is lost: on the panel,
    // or on `layer` where one is given.
    void BuildLinkStatus(gcn::Container* layer, const styleplaces::Place& at, const gcn::Color& ink);
    // The language key in the current language: its picture, or without
    // one its name.
    void ShowLanguageOnKey();
    // The game's number shown on its line where the setting says so.
    void ShowGameIdBySetting(gcn::Widget* line);
    // The panel's see-through lock layer: the lock picture and the message
    // box (its text `messageTop` down) on the layer.
    void BuildLockLayer(gcn::Container* parent, const styleplaces::Place& lock, const styleplaces::Place& message,
                        int messageTop = 0);
    // A balance row: its caption's words, place, ink and font; its rolling
    // value's place in the container the rows stand in.
    struct BalanceRowAt {
        std::string caption;
        styleplaces::Place captionAt;
        gcn::Color captionInk;
        gcn::Font* captionFont;
        styleplaces::Place valueAt;
    };
    // How a style's balance rows look: the container of the values, the
    // captions' and the values' alignment, the values' ink; whether the
    // credit's value rolls a fall down counted (else it jumps), a falling
    // value shows red, and a value colours its caption as it moves.
    struct BalanceLook {
        gcn::Container* on;
        unsigned captionAlignment;
        gcn::Color valueInk;
        unsigned valueAlignment;
        bool creditCountsFalls;
        bool fallsRed;
        bool coloursCaption;
    };
    // The credit's, the bet's and the win's caption on the panel and rolling
    // value, in that order.
    void BuildBalanceRows(const BalanceLook& look, const BalanceRowAt (&rows)[3]);
    // The start key greyed until a round may start, its pressed face shown
    // where it is lit.
    void StartKeyWaits();
    // Each button shown, its caption as bright greyed as not.
    static void ShownWithCaptionWhenGreyed(std::initializer_list<TStyleButton2*> buttons);
    // The hidden service line at its place in the font.
    void BuildDebugLine(const styleplaces::Place& at, gcn::Font* font);
    // A prize chosen or the chips changed into money clear the round's bet
    // and win on display.
    void ListenToValueClears();
    // The balance's font size SettingFonts read.
    int mBalanceFontSize = 0;

public:
    // The bet's rolling value of the balance rows; the hidden service line
    // of the devices' states. Built where the style has them; null otherwise.
    TStyleOdoValueLabel* polCurrentBetValue = nullptr;
    TStyleLabel* pDebugLabel = nullptr;

protected:
    // ---- the jackpot display (TStylePanelJackpot.cpp)
    // A level's looping animation at its place in `on`, its widget hidden;
    // the sprite itself hidden too where `hidden`.
    static TStyleSprite* JackpotSprite(gcn::Container* on, const styleplaces::Place& at, const std::string& path,
                                       const std::string& name, bool hidden);
    // A pot's figure in its glyph look, the currency beside it on the side
    // the operator's sign setting gives.
    TStyleCyphers2* GlyphPot(const styleplaces::PotLook& look);
    // A pot's figure in the shared digit pictures in `on` at its place on a
    // jackpot background (the place from the background's corner).
    TStyleCyphers2* OverlayPot(gcn::Container* on, TPanelBase* overlay, const styleplaces::Place& at,
                               const char* markType, const char* name);
    // A label on a jackpot background at its place there, aligned, in the
    // font (null: the toolkit's own).
    static TStyleLabel* DisplayLabel(TPanelBase* on, const std::string& text, const styleplaces::Place& at,
                                     const gcn::Color& ink, unsigned alignment, gcn::Font* font);
    // The lucky number's ball on the live display (the place in screen
    // pixels), disabled, its caption in the font.
    TStyleButton2* LuckyBall(const styleplaces::Place& at, const styleplaces::Faces& faces, gcn::Font* font);
    // A level's mark on the live display (the place from its corner), hidden.
    TStyleButton2* PotSelector(const styleplaces::Place& at, const styleplaces::Faces& faces);
    // The jackpot history's touch area over the display, without faces.
    TStyleButton2* JackpotHistoryKey(const styleplaces::Place& at, bool clicks);
    // The level of an announced jackpot game among the style's first
    // `levels`; -1 without one.
    static int AnnouncedJackpotLevel(const TJackpotClient& jackpot, int levels);
    // The mark of that level shown, the others hidden.
    void ShowPotSelector(int level);
    // The live display with the announced level's mark during an announced
    // game, else the dimmed one where the jackpot is on; the level (-1).
    int FrameJackpotLevels(const TJackpotClient& jackpot, int levels);
    // The lucky ball: the hint, the number of the game in `numberFont`, or
    // the row's text while the number is played at random.
    void FrameLuckyBall(const TJackpotClient& jackpot, gcn::SDLTrueTypeFont* numberFont,
                        gcn::SDLTrueTypeFont* hintFont);
    // The least bet of `credits` in the style's words; false where the row
    // leaves the line as it is.
    bool JackpotBetText(int64_t credits, std::string& text) const;
    // The same for an announced level (false without one).
    bool LevelBetText(const TJackpotClient& jackpot, int level, std::string& text) const;
    // The first level's least bet on plLuckyBetValue (and plLuckyBetValue2);
    // empty where no number of credits reaches it.
    void FrameJackpotBetLines(const TJackpotClient& jackpot);
    // ---- captions (TStylePanelCaptions.cpp)
    // Words in the language shown, in their case, then their tail; ""
    // without a text.
    std::string CaptionText(const styleplaces::Words& words) const;
    // A key's text (parted on its two lines at the first blank): `text`, or
    // where a line of it stands wider than the key less its margins, the
    // `narrow` words when the language shown has them.
    std::string KeyText(const TStyleButton2* key, const std::string& text, const styleplaces::Words& narrow) const;
    // A limit's line: the words, ": ", the money of `limit` credits and the
    // currency.
    std::string LimitText(const styleplaces::Words& head, int64_t limit) const;
    // The credit's worth on the denomination key and the stake's limits
    // where the style shows them.
    void DenominationCaptions();
    // The text of a picture caption, shown where the language has no
    // picture: its words, the text as written where they are empty.
    std::string PictureText(const styleplaces::CaptionRow& row) const;
    // Each row's caption, in the rows' order, on the widget of its slot in
    // `widgets` (null: the panel has none there); rows for other stations
    // are passed over. A long caption takes its font from `fonts`.
    void WriteCaptions(const styleplaces::CaptionRow* rows, size_t count, gcn::Widget* const* widgets, size_t slots,
                       gcn::SDLTrueTypeFont* const* fonts = nullptr, size_t fontCount = 0);
    template <size_t R, size_t S>
    void WriteCaptions(const styleplaces::CaptionRow (&rows)[R], gcn::Widget* const (&widgets)[S])
    {
        WriteCaptions(rows, R, widgets, S);
    }
    template <size_t R, size_t S, size_t F>
    void WriteCaptions(const styleplaces::CaptionRow (&rows)[R], gcn::Widget* const (&widgets)[S],
                       gcn::SDLTrueTypeFont* const (&fonts)[F])
    {
        WriteCaptions(rows, R, widgets, S, fonts, F);
    }
    // One row's caption on a widget (null: none).
    void WriteCaption(gcn::Widget* widget, const styleplaces::CaptionRow& row,
                      gcn::SDLTrueTypeFont* const* fonts = nullptr, size_t fontCount = 0);
    // ---- the action handlers (TStylePanelActions.cpp)
public:
    // The kiosk's ticket button, where the style has it.
    TStyleButton2* pBtnCreateTicket = nullptr;

protected:
    // The balance's rolling counters of credit, bet and win, null where the
    // style has none; the shared keys hold them still.
    struct BalanceCounters {
        TOdoCounter* credit;
        TOdoCounter* bet;
        TOdoCounter* win;
    };
    virtual BalanceCounters Counters() const;
    // The counters jump to their values for the next `ms` (the win's too
    // where `withWin`).
    void HoldCounters(uint32_t ms, bool withWin);
    // The board's eraser by the press, as the style's row says.
    void SetEraserByPress(const std::string& id);
    // This press ends without the no-credit warning; the end of a style's
    // action shows it where the style warns after the handling.
    void NoWarningAfterPress() { mWarnAfterPress = false; }
    void FinishAction();
    bool mWarnAfterPress = false;
    // The keys more than one style handles alike, each a step that is false
    // for another id: the start, the denomination, the cash-out, the lock,
    // the language, max, the neighbours, repeat (and double), undo and
    // clear, the plain orphans, the view switch, the balance unit, a
    // history cell, the bet mode and the kiosk's ticket.
    bool StartAction(const std::string& id);
    bool DenomiAction(const std::string& id);
    bool PayAction(const std::string& id);
    bool LockAction(const std::string& id);
    bool LanguageAction(const std::string& id);
    bool MaxAction(const std::string& id);
    bool NeighbourAction(const std::string& id);
    bool RepeatAction(const std::string& id);
    bool ClearAction(const std::string& id);
    bool OrphansPlainAction(const std::string& id);
    bool TrackAction(const std::string& id);
    bool BalanceUnitAction(const gcn::ActionEvent& actionEvent);
    bool HistoryAction(const gcn::ActionEvent& actionEvent);
    bool BetModeAction(const std::string& id);
    bool TicketAction(const std::string& id);
    // The keys of the full-screen panels' windows and toggles: statistics,
    // last games, the source chooser, sound, the credits panel and the
    // possible wins.
    bool ScreenKeyAction(const std::string& id);

    // ---- the short panels' places as data (TStylePanelPlaces.cpp)
    // The style's font table, each font made once, for the rows to name.
    template <size_t N>
    void RowFonts(const styleplaces::FontFile (&table)[N])
    {
        for (const styleplaces::FontFile& font : table)
            mRowFonts.push_back(Font(font.file, font.size));
    }
    // A row's font: of the style's table, the operator's game-message or
    // balance font, or null (the toolkit's own).
    gcn::SDLTrueTypeFont* RowFont(int font) const;
    // A row's label, on the layer or on the panel, into the panel's label
    // the row names.
    TStyleLabel* BuildLine(gcn::Container* parent, const styleplaces::Line& row);
    template <size_t N>
    void BuildLines(gcn::Container* parent, const styleplaces::Line (&rows)[N])
    {
        for (const styleplaces::Line& row : rows)
            BuildLine(parent, row);
    }
    // A row's button on the panel, into the panel's button the row names.
    TStyleButton2* BuildKey(const styleplaces::Key& row);
    template <size_t N>
    void BuildKeys(const styleplaces::Key (&rows)[N])
    {
        for (const styleplaces::Key& row : rows)
            BuildKey(row);
    }
    // The chips of a row cut from the skins as pBtnChip, the second chosen
    // with its value the client's.
    void BuildSkinChipRow(const styleplaces::SkinChipRow& row, gcn::Font* font);
    // A row's history bar of win numbers on the panel, empty.
    TStyleNumberBar* BuildNumberBar(const styleplaces::NumberBar& row);
    // The pictures of a ring's lights: the stem, the light's number in two
    // digits from 01, then b, r or w for its state, then the type.
    static void SetLightPictures(TStyleLights* ring, const std::string& stem, const char* type);
    // A row's balance list on the layer over the balance toggle, which its
    // touches go through; hidden with the lock.
    TStyleListBox* BuildBalanceList(gcn::Container* parent, const styleplaces::ListBox& row);
    std::vector<gcn::SDLTrueTypeFont*> mRowFonts;

private:
    TStyleTimeBar* NewTimeBar(const styleplaces::Place& at, int cutH, int blend, bool runsToLeft);
    void ShowView(bool track, bool finished);
    // Shown at once and whole: a fade under way ends, the opacity a fade
    // out left goes.
    void ShowWhole();
    std::map<std::string, uint32_t> mSeriesPressAnchors;
    std::vector<std::unique_ptr<gcn::SDLTrueTypeFont>> mFonts;
    std::vector<gcn::Widget*> mOnLayer;
    std::vector<std::unique_ptr<gcn::Image>> mOwnedPictures;
    const TStyleHooks mHooks;
};
