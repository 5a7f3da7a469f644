/*
 * Builds and runs a player's screen for roulette betting: keys, chips, counters, camera, jackpot
 * display and win history, on top of a shared style panel. The constructor builds in a fixed
 * order, since later steps use widgets and settings of earlier ones, and then subscribes to
 * application events. Key presses arrive in action(), round events in the On... methods, and
 * logic() refreshes the display from the game client frame by frame. Parts such as the jackpot
 * display are built by setting, so the methods that touch them test their pointers first.
 * mJackpotTimer links the round events with the jackpot display: set when bets open, zero once
 * they close.
 */
#include "terminal/gui/styles/UDN/TBottomPanelUDN.h"
#include "terminal/gui/styles/UDN/TUdnPlaces.h"

#include <cstdio>
#include <cstdlib>
#include <tuple>
#include <utility>
#include <vector>

#include "MyUtils.h"
#include "MyUtilsImages.h"
#include "MyUtilsTime.h"
#include "MyUtilsUTF8.h"
#include "TActionAdapters.h"
#include "TAnyGameClient.h"
#include "TAppGuiModule.h"
#include "TApplication.h"
#include "TBalanceManager.h"
#include "TLangMessages.h"
#include "TLocks.h"
#include "TLogManager.h"
#include "TRNGManager.h"
#include "Ticks.h"
#include "calclient/calclient_drv.h"
#include "guisan/gui.hpp"
#include "terminal/round/TBetStake.h"
#include "terminal/round/TBets.h"
#include "terminal/gameflow/TGameSA.h"
#include "terminal/jackpot/TJackpotClient.h"
#include "terminal/round/TRouletteClient.h"
#include "terminal/drv/money/TMoneyAcceptor.h"
#include "terminal/drv/system/TSystemDevices.h"
#include "terminal/gui/player/TLastGames.h"
#include "terminal/gui/system/TSystemGUI.h"
#include "terminal/gui/comp/SDLTrueTypeFont.h"
#include "terminal/gui/styles/UDN/TBoardGraphicsUDN.h"
#include "terminal/gui/comp/TMessageBox.h"
#include "terminal/gui/comp/TStyleButton2.h"
#include "terminal/gui/comp/TStyleContainer.h"
#include "terminal/gui/comp/TStyleCyphers2.h"
#include "terminal/gui/comp/TStyleGlyphLabel.h"
#include "terminal/gui/comp/TStyleImageList.h"
#include "terminal/gui/comp/TStyleLabel.h"
#include "terminal/gui/comp/TStyleLights2.h"
#include "terminal/gui/comp/TStyleNumberBar2.h"
#include "terminal/gui/comp/TStyleOdoValueGlyphLabel.h"
#include "terminal/gui/comp/TStyleRadioButton.h"
#include "terminal/gui/comp/TStyleSprite.h"
#include "terminal/gui/comp/TWidgetSupport.h"
#include "terminal/gui/comp/TStyleStateButton.h"
#include "terminal/gui/comp/TStyleTimeBar.h"
#include "terminal/gui/player/TBoardPanel.h"
#include "terminal/gui/player/TJackpotFrame.h"
#include "terminal/gui/player/TJackpotHistoryPanel.h"
#include "terminal/gui/operator/TLastGamesPanel.h"
#include "terminal/gui/player/TLuckyHints.h"
#include "terminal/gui/operator/TPanelMenu.h"
#include "terminal/gui/player/TPayoutPanel.h"
#include "terminal/gui/styles/UDN/TStatisticsFrame_UDN.h"
#include "terminal/gui/player/TVideoPanel.h"
#include "terminal/gui/player/TVirtualCreditSelect.h"
#include "components/TVideoControl2.h"

using tavik_sdl2::pApp;
using tavik_sdl2::TActionHandler;

namespace {

const gcn::Color kWhite(255, 255, 255);
// In milliseconds; passed to the base through neighbourGateMs.
constexpr uint32_t kNeighbourGateMs = 100;

// Collects the ways in which this style departs from the shared panel; a field not set here keeps
// the default of TStyleHooks. It runs once, to fill kHooks, and the constructor hands that to the
// base.
TStyleHooks UdnHooks()
{
    TStyleHooks h;
    h.name = "TBottomPanelUDN";
    h.reloadShortHistory = true;
    h.winValueAtCalculationDone = true;
    h.ready = TStyleHooks::READY_NO_JACKPOT_SHOW;
    h.lockDisablesInput = true;
    h.valuesHideOnGeneralLockOnly = true;
    h.maxWinYieldsToJackpot = false;
    h.screensaverReset = false;
    h.viewCrossFade = true;
    h.linkWarningOnScreen = true;
    h.balancesWaitForRefresh = true;
    h.maxWin32 = true;
    h.neighbourKeyAlwaysOn = true;
    h.fontSizes.chip = "22";
    // jackpotBet is a copy, so the two flags set next change this style alone and leave the shared
    // kMinBetColon as it is.
    h.jackpotBet = styleplaces::kMinBetColon;
    h.jackpotBet.currencyBySign = true;
    h.jackpotBet.upper = true;
    // The no-credit warning after the press, also after one the gate
    // drops: a window opened, the start and a cell of no game go without it.
    h.warnsAfterPress = true;
    h.droppedPressWarns = true;
    // Leaving the eraser takes its cursor off the board.
    h.eraserOnBoard = true;
    h.eraserLeavesCell = true;
    h.startAnnounced = false;
    h.payLog = TStyleHooks::PAY_LOGGED;
    h.neighbourGateMs = kNeighbourGateMs;
    h.repeatsLastBet = true;
    h.undoKey = true;
    h.orphansPlainKey = true;
    h.statisticsRereads = true;
    h.possibleWinsMs = 3000;
    h.betModeCaptioned = true;
    return h;
}

void Log(const char* text)
{
    // The text goes in as an argument, not as the format, so a percent sign in it is printed as it
    // stands.
    tavik_sdl2::logman::WriteLog(0, 0, "%s", text);
}

} // namespace

const TStyleHooks TBottomPanelUDN::kHooks = UdnHooks();

TBottomPanelUDN::TBottomPanelUDN(gcn::Container* parent, int x, int y, int w, int h)
    : TStylePanel(parent, x, y, w, h, kHooks)
{
    // Without a parent the panel stays an empty shell: nothing is built or subscribed.
    if (parent == nullptr)
        return;
    Log("BottomPanel start OK!");

    Fonts({{&pAppFont11, "AppFont.ttf", 11}});
    // Only the message box's size is the operator's here, kept in its range.
    const int64_t boxFont = MessageBoxFontSetting();
    // A size outside 5 to 100 is replaced, not clamped: 4 and 101 both give 16.
    pMessageBoxFont = Font("AppFont.ttf", static_cast<int>(boxFont >= 5 && boxFont <= 100 ? boxFont : 16));
    // The value read here is overwritten with 0 just below, so the flag that action() passes to
    // the racetrack games is false.
    mTrackGamesPlainCheval = static_cast<long>(Setting(
        "TRACK_GAMES_PLAIN_CHEVAL", "1", "TrackView Games Plain/Cheval",
        "Ali naj bodo igre v tracku kot polni zetoni ali kot kavali. 0-plain, 1-cheval",
        tavik_sdl2::PARAM_READ_GLOBAL_WRITE_GLOBAL));
    // This panel lays its racetrack games as plain bets whatever the key says.
    mTrackGamesPlainCheval = 0;
    BuildScreenSubPanels(parent);
    Log("PlayerPayout OK!");
    ReadChipFontSetting();
    Setting("JACKPOT_MASTER_AUDIO_DELAY", "-1", "Jackpot Master Audio Delay",
            "Jackpot Master Audio Delay (ms). Special values: -1 = master only audio, -2 = terminal only audio, -3 = "
            "no audio",
            tavik_sdl2::PARAM_READ_MINE_OR_GROUP_OR_GLOBAL_WRITE_GLOBAL);

    // The UDN board: registered here, or loaded here when the system GUI
    // registered it already; nothing more is built on a failed load.
    if (!BuildBoard([]() -> TBoardGraphics* { return new TBoardGraphicsUDN(); }))
        return;
    Log("BoardGraphics OK!");
    Log("BoardPanel OK!");
    // Set as soon as the board exists. After a failed board load the constructor has already
    // returned, and logic() then does no more than run the children.
    mComplete = true;
    ListenToCreditPolls(tavik_sdl2::ACTION_DRAW);
    // The order of these steps matters: BuildJackpot reads JackpotEnable, which BuildCounters
    // needs to choose its places, and BuildMainButtons makes the credit toggle that BuildCounters
    // places and BuildHistoryAndOverlays raises.
    BuildBoardButtons();
    BuildVideoAndLights();
    BuildJackpot();
    BuildChips();
    BuildMainButtons();
    BuildCounters();
    BuildStatus(parent);
    BuildHistoryAndOverlays(parent);
    // Selects the second chip through the same path as a player's press, so the client's chip
    // value and the key agree from the start. The chips must exist by then.
    action(gcn::ActionEvent(nullptr, "btnChip2"));
    BuildDebugLine(udn::kDebugLine, pAppFont11);
    Log("BottomPanel Init OK!");
    // Subscribed and captioned after the widgets are built, so that neither an event nor the
    // caption list meets a half-built panel.
    Subscribe();
    OnLanguageChange();
    // Money in whole cents: a credit worth 0.05 shows 1.25, never 1.3.
    for (TStyleOdoValueGlyphLabel* value : {polCurrentCreditValue, polCurrentBetValue, polCurrentWinValue})
        if (value != nullptr)
            value->setRoundToDecimalPlaces(2);
    // The counters' values and the time bar go under the general lock.
    mLockHidden = {polCurrentCreditValue, polCurrentWinValue, polCurrentBetValue, plLastBetValue,
                   plLastWinValue,        plMaxWinValue,      pTimeLeft};
}

TBottomPanelUDN::~TBottomPanelUDN()
{
    // The device lines and the board are not on the layer: they go here,
    // with the camera the last games borrowed.
    TakeDownStyle({plBillInfo, plTicketInfo, plCoinInfo, pBoardPanel});
}

// ---- construction

std::string TBottomPanelUDN::Cased(const udn::Caption& caption) const
{
    return CaptionText(udn::Said(caption));
}

std::string TBottomPanelUDN::KeyCaption(const udn::Caption& caption) const
{
    return PictureText(udn::Picture(0, caption));
}

// Places in the key tables are screen positions. dx and dy are the origin of the panel the key
// sits on and are taken off, so a key at x 500 on a panel at 200 is added at 300.
TStyleButton2* TBottomPanelUDN::KeyOf(TPanelBase* on, const udn::Key& key, int dx, int dy)
{
    const udn::Place& p = key.at;
    TStyleButton2* button =
        on->AddImageButton(key.id, KeyCaption(key.caption), p.x - dx, p.y - dy, p.w, p.h, key.caption.message);
    // The caption stays put while the key is down.
    SetKeys({button}, KEY_STILL);
    return button;
}

// A key of KeyOf that makes no click sound of its own, for the bet and board commands.
TStyleButton2* TBottomPanelUDN::Square(TPanelBase* on, const udn::Key& key, int dx, int dy)
{
    TStyleButton2* button = KeyOf(on, key, dx, dy);
    SetKeys({button}, KEY_SILENT);
    // A key on another panel needs this panel as a listener too, or its presses would not reach
    // action(). For its own keys a second registration is left out.
    if (on != this)
        button->addActionListener(this);
    return button;
}

TStyleGlyphLabel* TBottomPanelUDN::Glyph(gcn::Container* parent, const udn::Glyph& glyph, const std::string& text)
{
    // The label finds the font in the style's picture folder itself.
    const udn::Place& p = glyph.at;
    return new TStyleGlyphLabel(parent, widgets::GuiRenderer(), p.x, p.y, p.w, p.h, text, glyph.font, glyph.name);
}

// Pairs the address of a member pointer with the description of its key; the caller builds the key
// and stores it through the address. It gives eight rows, four common ones and four series whose
// members depend on the wheel.
std::vector<TBottomPanelUDN::KeyRow> TBottomPanelUDN::BetKeyRows()
{
    std::vector<KeyRow> rows = {
        {&pBtnNeighb, &udn::kNeighbourKey},
        {&pBtnMax, &udn::kMaxKey},
        {&pBtnFinali, &udn::kFinaliKey},
        {&pBtnSnake, &udn::kSnakeKey},
    };
    // The series' keys of the wheel, in the order of its rows.
    TStyleButton2** const single[] = {&pBtnSmallSeries, &pBtnBigSeries, &pBtnZerroGame, &pBtnOrphans1};
    // The position in the array counts, not the member's name: entry k is built from
    // kTwinSeries[k]. On two zeros pBtnOrphans gets a key and pBtnZerroGame gets none here.
    TStyleButton2** const twin[] = {&pBtnBigSeries, &pBtnSmallSeries, &pBtnOrphans, &pBtnOrphans1};
    for (int k = 0; k < 4; ++k)
        rows.push_back(doubleZero ? KeyRow{twin[k], &udn::kTwinSeries[k]} : KeyRow{single[k], &udn::kSingleSeries[k]});
    return rows;
}

void TBottomPanelUDN::BuildBoardButtons()
{
    // Lock and cash out click as every panel key does.
    pBtnLock = KeyOf(this, udn::kLockKey);
    ReadLockSetting();
    // The value of one credit under the button it explains, readable, not
    // written over the button's caption.
    plDenomi = Glyph(this, udn::kDenomiLine, "");
    // The line is shrunk if its text is too wide but not enlarged if it is short.
    plDenomi->SetAlignment(CENTER_CENTER);
    plDenomi->SetResizeOnlyDown(true);
    plDenomi->setFocusable(false);
    pBtnDenomi = Square(this, udn::kDenomiKey);
    // The key can be pressed when the setting allows a change of credit value; draw() copies this
    // state to the text line over and over.
    pBtnDenomi->setEnabled(DenomiHotChange != 0);

    // Square buttons on the board panel: the table's set (Tag 0) and the
    // racetrack's (Tag 1) cross-fade with the view; racetrack ones start hidden.
    const std::pair<TStyleButton2**, const udn::BoardKey&> board[] = {
        {&pBtnRepeat, udn::kRepeatKey},
        {reinterpret_cast<TStyleButton2**>(&pBtnClear), udn::kClearKey},
        {&pBtnDoubleUp, udn::kDoubleKey},
        {&pBtnRepeat_ontrack, udn::kTrackRepeatKey},
        {&pBtnClear_onTrack, udn::kTrackClearKey},
        {&pBtnDoubleUp_onTrack, udn::kTrackDoubleKey},
        {&pBtnTrack, udn::kTrackKey},
        {&pBtnBoard, udn::kTableKey},
    };
    // If there is no board panel the keys go on this panel with an offset of 0, so they come out
    // at the same screen places.
    TPanelBase* on = pBoardPanel != nullptr ? static_cast<TPanelBase*>(pBoardPanel) : this;
    const int ox = pBoardPanel != nullptr ? TBoardGraphics::pbX : 0;
    const int oy = pBoardPanel != nullptr ? TBoardGraphics::pbY : 0;
    for (const auto& [slot, row] : board) {
        TStyleButton2* button = Square(on, row.key, ox, oy);
        button->Line2Visible = false;
        button->Tag = row.view;
        // At the start the table is shown, so the keys of the racetrack view are built but hidden.
        button->setVisible(row.view == udn::TABLE_VIEW);
        *slot = button;
    }
    // The keys that switch the view, pBtnTrack and pBtnBoard, are in neither list.
    mTableButtons = {pBtnRepeat, pBtnClear, pBtnDoubleUp};
    mTrackButtons = {pBtnRepeat_ontrack, pBtnClear_onTrack, pBtnDoubleUp_onTrack};
    mLastRepeatBtn_anchor = 0;

    // Unlike the keys above, these sit on this panel whichever view is shown, so they need no
    // offset.
    for (const KeyRow& row : BetKeyRows()) {
        TStyleButton2* button = Square(this, *row.key);
        button->Line2Visible = true;
        *row.slot = button;
    }
    // With two zeros no key is built for pBtnZerroGame, so it shares the widget of
    // pBtnSmallSeries. What is set through one pointer shows through the other.
    if (doubleZero)
        pBtnZerroGame = pBtnSmallSeries;
    Log("BoardSquareButtons OK!");

    ReadPaySetting();
    ReadStartSetting();
    pBtnPay = KeyOf(this, udn::kCashOutKey);
    pBtnPay->Line2Visible = true;
    // This style has no such key. The null keeps the btnBackToMenu branch in action() from leaving
    // the game.
    pBtnBackToMenu = nullptr;

    plMinBet = Glyph(this, udn::kMinBetLine, "");
    plMaxBet = Glyph(this, udn::kMaxBetLine, "");
    for (TStyleGlyphLabel* limit : {plMinBet, plMaxBet}) {
        limit->SetAlignment(CENTER_CENTER);
        // The limits are written sideways, along the edge of the board.
        limit->SetRotation(270);
        limit->setVisible(true);
    }
    // Called after both labels exist, as it passes over a label that is still null.
    SetLimitTexts();
    Log("Min/max label OK!");
}

void TBottomPanelUDN::BuildVideoAndLights()
{
    // Stays null when a camera loads; only the branch without one builds these pictures.
    pilLastWinNumber = nullptr;
    RNGDataPtr current = TRNGManager::GetCurrent();
    // The address may carry a login: only its safe form is logged.
    tavik_sdl2::logman::WriteLog(1, 0, "Loading video from: %s",
                                 TVideoControl2::SafeAddress(current ? current->Instance.VideoURL : "").c_str());
    // A result below zero means no live picture; 0 already counts as loaded.
    const int loaded = BuildLiveVideo(udn::kVideo);
    if (loaded >= 0) {
        Log("VideoPanel OK and showing!");
        pVideoPanel->setVisible(true);
    }

    // Without a camera the frame shows the last win number, and the wheel
    // while the ball runs: never an empty frame.
    if (loaded < 0) {
        const udn::Place& last = udn::kLastWinNumber;
        BuildLastWinPictures(last.x, last.y, last.w, last.h);
        // The wheel is registered as the logo and chosen at once, so the frame shows it until a
        // number is drawn.
        pilLastWinNumber->SetLogo(gcn::Image::Lend(udn::kWheelPicture, true, 1));
        pilLastWinNumber->ChangeImage(TStyleImageList::IMAGE_LOGO);
    }

    const udn::Place& frame = udn::kCameraFrame;
    // A button used as a picture frame: it has no command and is switched off below, so it takes
    // no presses.
    pCameraFrame = AddButton("", "", frame.x, frame.y, frame.w, frame.h, "", nullptr, 0, 0, kWhite, 1);
    SetFaces(pCameraFrame, udn::kCameraFrameFaces);
    pCameraFrame->setVisible(true);
    pCameraFrame->setEnabled(false);

    const std::string folder = doubleZero ? udn::kDoubleZeroMiniTrack : udn::kSingleZeroMiniTrack;
    // Holds the light pictures loaded in one go. It is passed to BuildMiniLights and so has to
    // outlive that call.
    MyUtils::SurfaceBatch pictures(MiniLightFiles(folder), SDL_PIXELFORMAT_ARGB8888);
    pMiniTrackLights = BuildMiniLights(folder, gcn::Image::Lend(folder + udn::kMiniTrackBackground, true, 1),
                                       udn::kMiniTrack, pictures, 0);
    pMiniTrackLights->setEnabled(true);
    pMiniTrackLights->setVisible(true);
    Log("MiniTrackLights OK!");
}

void TBottomPanelUDN::BuildJackpot()
{
    JackpotEnable = ReadJackpotEnableSetting();
    // With 0 nothing of the jackpot is built, which is why the pot, sprite and lucky number
    // pointers are tested wherever they are used.
    if (JackpotEnable == 0) {
        Log("Jackpot OK!");
        return;
    }
    const udn::Place& at = udn::kJackpot;
    pJackpotOverlay = new TPanelBase(this, at.x, at.y, at.w, at.h);
    pJackpotOverlay->setVisible(true);
    // 1 means a single level, with its own background, sprites and caption. Other values take the
    // two-level layout with gold and silver sprites.
    const bool one = JackpotEnable == 1;
    pJackpotOverlay->SetBackgroundImage(gcn::Image::Lend(one ? udn::kOneLevelBackground : udn::kTwoLevelsBackground));
    const udn::JackpotSprites& gold = one ? udn::kOneLevelSprites : udn::kGoldSprites;
    plJackpotGameAnimationGold = JackpotSprite(pJackpotOverlay, at, gold.game, "plJackpotGameAnimationGold", true);
    plJackpotBetAnimationGold = JackpotSprite(pJackpotOverlay, at, gold.bet, "plJackpotBetAnimationGold", true);
    if (!one) {
        plJackpotGameAnimationSilver =
            JackpotSprite(pJackpotOverlay, at, udn::kSilverSprites.game, "plJackpotGameAnimationSilver", true);
        plJackpotBetAnimationSilver =
            JackpotSprite(pJackpotOverlay, at, udn::kSilverSprites.bet, "plJackpotBetAnimationSilver", true);
    }
    plJackpotLable = Glyph(pJackpotOverlay, udn::kJackpotCaption, Cased(udn::kJackpotTitle));
    plJackpotLable->SetAlignment(CENTER_CENTER);
    plJackpotLable->setVisible(one);

    // Covers the whole screen, not just the jackpot's corner; hidden until a win is to be shown.
    // draw() hides the credit value line while it is up.
    pJackpotWinFrame = new TJackpotFrame(this, MyUtils::ImageDir(), 0, 0, static_cast<int>(StartSetting("ScreenW")),
                                         static_cast<int>(StartSetting("ScreenH")));
    pJackpotWinFrame->setVisible(false);

    // The panel base's buttons take the screen's places (it subtracts its own).
    const udn::Place& lucky = udn::kLuckyNumber;
    pbLuckyNumber = pJackpotOverlay->AddButton("", "", lucky.x, lucky.y, lucky.w, lucky.h, "", udn::kHistoryFont);
    pbLuckyNumber->setAlignment(gcn::Graphics::CENTER);
    // The lucky number is a button that only displays: it is disabled, and UpdateJackpot writes
    // its caption and its disabled picture.
    pbLuckyNumber->setEnabled(false);
    pbLuckyNumber->DrawNormalIfDisalbedNULL = false;
    SetFaces(pbLuckyNumber, udn::kLuckyNumberFaces);

    // A layout of more levels shows no pot value.
    const std::pair<TStyleCyphers2**, const udn::Pot*> pots[2] = {
        {&plPotValue, one ? &udn::kOnePot : (JackpotEnable == 2 ? &udn::kGoldPot : nullptr)},
        {&plPotValue2, JackpotEnable == 2 ? &udn::kSilverPot : nullptr}};
    // A value of 1 builds one pot and 2 builds two. For anything else both table entries are null
    // and the pot pointers are left alone.
    for (const auto& [slot, p] : pots)
        if (p != nullptr)
            *slot = GlyphPot(*p);
    Log("Cyphers OK!");

    // A first text only. UpdateJackpot writes the real amount and shows the line while a level is
    // announced.
    plLuckyBetValue =
        Glyph(pJackpotOverlay, udn::kLuckyBetLine, MyUtils::ToUppercase(Text(1526, "Min Bet") + ": 100 credits"));
    plLuckyBetValue->SetAlignment(CENTER_CENTER);
    ReadQuestionMarkSetting();
    const udn::Place& hint = udn::kLuckyHint;
    pBtnLuckyHint = AddStateButton("", "Lucky Hint", hint.x, hint.y, hint.w, hint.h, 0);
    // The pictures are added in the order of the states numToHintID returns, so the list and its
    // enum must stay in step.
    for (const char* picture : luckyhints::kPictures)
        pBtnLuckyHint->addImage(gcn::Image::Lend(picture, true, 1));
    pBtnLuckyHint->setEnabled(true);
    pBtnLuckyHint->setVisible(false);
    pBtnLuckyHint->disableActions();
    // State -1 stands for no hint chosen yet; UpdateJackpot tests for a state of 0 or less before
    // it picks one.
    pBtnLuckyHint->setCurrentState(-1);

    pBtnJackpotHistory = JackpotHistoryKey(udn::kJackpotKey, true);
    Log("Jackpot OK!");
}

// Chip 0 is the eraser, the others carry stake values. Identifiers count from 1, so pBtnChip[0] is
// "btnChip1" and pBtnChip[3] is "btnChip4" with picture number 3.
void TBottomPanelUDN::BuildChips()
{
    const uint64_t* values = StakeChipValues();
    const std::string dir = MyUtils::ImageDir();
    for (int k = 0; k < CHIP_COUNT; ++k) {
        const std::string stem = k == 0 ? std::string(udn::kEraserPictures) : udn::kChipPictures + std::to_string(k);
        const udn::Place& at = udn::kChips[k];
        // Without a stake the chips are still built, with value 0; OnStakeChange brings the real
        // values later.
        const uint64_t value = values != nullptr ? values[k] : 0;
        const std::string caption = ChipCaption(k, value);
        // Not selected shows the "_D" picture, selected the "_N" one.
        // The set takes its own references; the lent pictures go after it.
        const TPanelButtonImages images(gcn::Image::Lend(stem + "_D.png", true, 1), nullptr,
                                        gcn::Image::Lend(stem + "_N.png", true, 1), nullptr);
        TStyleRadioButton* chip =
            AddRadioButtonCustom("btnChip" + std::to_string(k + 1), caption, "grpCHIPS", at.x, at.y, at.w, at.h,
                                 const_cast<TPanelButtonImages*>(&images), udn::kChipFont, 0, 0);
        ChipTraits(chip, value);
        // The eraser's second line is hidden, yet action() keeps its text up to date and uses it
        // to remember how far the clearing has gone.
        if (k == 0) {
            chip->Line2Visible = false;
        } else {
            const std::string index = std::to_string(k);
            // A looping glow of the chip's own size, at the same place, handed to the chip. The
            // eraser has none.
            auto* glow = new TStyleSprite(this, widgets::GuiRenderer(), at.x, at.y, at.w, at.h,
                                          dir + udn::kChipGlow + index, TSpriteAnimation::LOOP,
                                          "pBtnChip[" + index + "]::GlowAnimation");
            chip->setGlowAnimation(glow);
        }
        pBtnChip[k] = chip;
    }
    // Done after the loop, since the chip to select has to exist first.
    SelectSecondChip();
    Log("BtnChips OK!");
    Raise("SetBetModePaint");
}

void TBottomPanelUDN::BuildMainButtons()
{
    pBtnStart = KeyOf(this, udn::kStartKey);
    // The start key waits here; OnBetsOpen switches it on unless the operator's setting forbids
    // it.
    StartKeyWaits();
    ShownWithCaptionWhenGreyed({pBtnStart});

    const udn::Place& language = udn::kLanguageKey;
    pLang = AddButton("btnLang", "", language.x, language.y, language.w, language.h, "", nullptr, 0, 0, kWhite, 1);
    // The language's own name, light on the felt (the style's captions are
    // otherwise dark, for its light buttons).
    pLang->TextColor = kWhite;
    if (gcn::Font* font = Font(udn::kLanguageFont.file, udn::kLanguageFont.size))
        pLang->setFont(font);
    ShowLanguageOnKey();

    pbtnHelp = KeyOf(this, udn::kHelpKey);
    pbtnHelp->ClickSound = styleplaces::kMenuSelectSound;
    pbtnHelp->Line2Visible = false;

    pBtnLastGameInfo = KeyOf(this, udn::kLastGameKey);
    // Off at the beginning, but shown with its caption even so, as the next call asks.
    pBtnLastGameInfo->setEnabled(false);
    ShownWithCaptionWhenGreyed({pBtnLastGameInfo});

    const udn::Key& volume = udn::kVolumeKey;
    pBtnMute = AddStateButton(volume.id, volume.caption.text, volume.at.x, volume.at.y, volume.at.w, volume.at.h,
                              volume.caption.message);
    // Loud, half and low, also in a language without the key's pictures.
    pBtnMute->setTextStates(3);
    pBtnMute->setEnabled(true);
    pBtnMute->setVisible(true);

    // Built with its text as written; the language recaptions it.
    const udn::Key& credits = udn::kCreditsKey;
    pBtnToggleCreditsVisibility = AddImageButton(credits.id, credits.caption.text, credits.at.x, credits.at.y,
                                                 credits.at.w, credits.at.h, credits.caption.message);
    // The disabled colour is made equal to the normal one, so the caption looks the same when the
    // key can't be pressed.
    pBtnToggleCreditsVisibility->TextColorDisabled = pBtnToggleCreditsVisibility->TextColor;
    SetKeys({pLang, pBtnToggleCreditsVisibility}, KEY_STILL);

    // This button has no size and is never shown. It ties the illumination of the counters to a
    // key number, and logic() drives it through the enabled state alone.
    pBtnCountersIllumination = AddButton("btnCountersIllumination", "", 0, 0, 0, 0, "", nullptr, 0, 0, kWhite, 1);
    pBtnCountersIllumination->UniversalKeyID = udn::kCountersIlluminationKey;
    pBtnCountersIllumination->setEnabled(false);
    pBtnCountersIllumination->setVisible(false);

    const udn::Place& bar = udn::kTimeBar;
    // The bar is created without a parent, so it needs its size first and is put on the panel by
    // add() once its pictures are set.
    pTimeLeft = new TStyleTimeBar();
    pTimeLeft->setSize(bar.w, bar.h);
    pTimeLeft->SetPosition(0, false);
    // Empty from the normal skin, full from the lit one (the other way
    // round from the shared time bar).
    pTimeLeft->SetEmptyImage(
        Owned(SubImage(pimgNormal, bar.x, bar.y, bar.w, bar.h, 1)));
    // Both pictures are cut from the panel's skins at the bar's own place, so the bar fits the
    // artwork around it without a seam.
    pTimeLeft->SetFullImage(
        Owned(SubImage(pimgHover, bar.x, bar.y, bar.w, bar.h, 1)));
    pTimeLeft->SetRunToLeft();
    add(pTimeLeft, bar.x, bar.y);
    pMainText = Glyph(this, udn::kPhaseLine, "");
    pMainText->SetAlignment(CENTER_CENTER);
    Log("Main Buttons OK!");
}

void TBottomPanelUDN::BuildCounters()
{
    const udn::Place& frame = udn::kCountersFrame;
    // The background picture is built before the panels and labels of this method, so they are
    // drawn over it.
    pCreditPanelBackground = new TStyleContainer(this, frame.x, frame.y, frame.w, frame.h);
    pCreditPanelBackground->setVisible(true);
    pCreditPanelBackground->SetBackgroundImage(
        gcn::Image::Lend(JackpotEnable == 0 ? udn::kCountersAlonePicture : udn::kCountersPicture));
    pCreditsPanel = new TPanelBase(this, frame.x, frame.y, frame.w, frame.h);
    pCreditsPanel->TPanelBase::setVisible(true);
    const bool wide = JackpotEnable == 0;
    // One rule for all rows: without a jackpot the counters spread over the free space, with it
    // they move together. It returns a reference into the row, so nothing is copied.
    auto places = [wide](const udn::CounterRow& row) -> const udn::CounterPlaces& {
        return wide ? row.alone : row.withJackpot;
    };
    auto caption = [&](const udn::CounterRow& row) {
        const udn::Place& at = places(row).caption;
        return Glyph(this, {row.counter.captionName, at, udn::kCounterCaptionFont}, Cased(row.counter.caption));
    };
    // The last field lets the number roll downwards as well; it is set for the credit, which falls
    // when bets are laid, and not for the bet and the win.
    const std::tuple<TStyleGlyphLabel**, TStyleOdoValueGlyphLabel**, const udn::CounterRow&, bool> counters[] = {
        {&plCurrentCreditCaption, &polCurrentCreditValue, udn::kCreditCounter, true},
        {&plCurrentBetCaption, &polCurrentBetValue, udn::kBetCounter, false},
        {&plCurrentWinCaption, &polCurrentWinValue, udn::kWinCounter, false}};
    for (const auto& [captionSlot, valueSlot, row, rollDown] : counters) {
        TStyleGlyphLabel* label = caption(row);
        label->SetAlignment(LEFT_CENTER);
        const udn::Place& at = places(row).value;
        auto* value = new TStyleOdoValueGlyphLabel(pCreditsPanel, widgets::GuiRenderer(), "", at.x, at.y, at.w, at.h,
                                                   udn::kCounterValueFont, row.counter.valueName);
        value->SetAlignment(RIGHT_CENTER);
        value->setOdoConfig(1, 0, false, rollDown);
        // Links the counter to its caption, so the label must have been made first.
        value->pSetColorUpDownLabel = label;
        *captionSlot = label;
        *valueSlot = value;
    }
    // These three are plain text labels rather than rolling counters; logic() hands them to
    // FrameLastAmounts for their values.
    const std::tuple<TStyleGlyphLabel**, TStyleGlyphLabel**, const udn::CounterRow&> figures[] = {
        {&plMaxWinCaption, &plMaxWinValue, udn::kMaxWinFigure},
        {&plLastBetCaption, &plLastBetValue, udn::kLastBetFigure},
        {&plLastWinCaption, &plLastWinValue, udn::kLastWinFigure}};
    // The values sit directly on this panel, while those of the rolling counters above sit on
    // pCreditsPanel.
    for (const auto& [captionSlot, valueSlot, row] : figures) {
        TStyleGlyphLabel* label = caption(row);
        label->SetAlignment(LEFT_CENTER);
        label->SetResizeOnlyDown(true);
        label->setVisible(true);
        TStyleGlyphLabel* value =
            Glyph(this, {row.counter.valueName, places(row).value, udn::kCounterValueFont}, "");
        value->SetAlignment(RIGHT_CENTER);
        value->setVisible(true);
        *captionSlot = label;
        *valueSlot = value;
    }
    if (wide) {
        const udn::Place& left = udn::kLeftCountersFrame;
        pCreditsPanel2 = new TPanelBase(this, left.x, left.y, left.w, left.h);
        pCreditsPanel2->TPanelBase::setVisible(true);
        pCreditsPanel2->SetBackgroundImage(gcn::Image::Lend(udn::kLeftCountersPicture));
        // This frame is made after the counters that lie on it and would cover them if it were not
        // moved to the bottom.
        pCreditsPanel2->requestMoveToBottom();
    }
    PlaceCreditToggle(frame);
    Log("Credit values OK!");
}

void TBottomPanelUDN::BuildStatus(gcn::Container* parent)
{
    pbtnIndicaPremios = KeyOf(this, udn::kShowWinsKey);
    pbtnIndicaPremios->Line2Visible = true;

    const udn::Place& badge = udn::kStationBadge;
    pPlayboardCaption = new TPanelBase(this, badge.x, badge.y, badge.w, badge.h);
    pPlayboardCaption->SetBackgroundImage(gcn::Image::Lend(udn::kStationBadgePicture));
    pPlayboardCaption->TPanelBase::setVisible(true);
    pPlayboardNum = Glyph(pPlayboardCaption, udn::kStationNumber, MyUtils::itos(StationNumber()));
    pPlayboardNum->SetAlignment(CENTER_CENTER);
    pPlayboardNum->setVisible(true);
    // The 0 stands until logic() writes the number of the current game.
    plRegistrationInfo = Glyph(this, udn::kGameLine, Cased(udn::kGameTitle) + ": 0");
    plRegistrationInfo->SetAlignment(CENTER_CENTER);
    plRegistrationInfo->SetRotation(270);
    ShowGameIdBySetting(plRegistrationInfo);
    plMalfunction = Glyph(this, udn::kMalfunctionLine, Cased(udn::kMalfunctionNotice));
    plMalfunction->SetAlignment(RIGHT_CENTER);
    BuildLinkStatus(nullptr, udn::kLinkLine, kWhite);
    // These lines are added to the parent, not to this panel, so the destructor has to take them
    // down itself.
    BuildDeviceLines(parent, pAppFont11, false);
    Log("Registration/Malfunction/Bill/Ticket/Coin labels OK!");
}

void TBottomPanelUDN::BuildHistoryAndOverlays(gcn::Container* parent)
{
    const udn::Place& history = udn::kWinHistory;
    const udn::HistoryBalls& balls = udn::kWinHistoryBalls;
    auto* bar = new TStyleNumberBar2(balls.count, balls.gap, balls.firstGap, balls.ballW, balls.ballH, balls.firstW,
                                     balls.firstH, 0, 0, false, this, history.x, history.y, history.w, history.h,
                                     udn::kHistoryFont);
    // Pictures of the image cache: the cache keeps them for the bar.
    const auto cached = [](const char* colour, const char* size, bool click) {
        return Cached(std::string(udn::kHistoryPictures) + colour + size + (click ? "_click" : "") + ".png");
    };
    bar->SetBlkImage(cached("Black", "Small", true));
    bar->SetRedImage(cached("Red", "Small", true));
    bar->SetGrnImage(cached("Green", "Small", true));
    bar->SetBlkImageL(cached("Black", "Big", true));
    bar->SetRedImageL(cached("Red", "Big", true));
    bar->SetGrnImageL(cached("Green", "Big", true));
    // The rounds without bets take the pictures without "_click"; the down pictures further on
    // repeat the normal ones, so a pressed ball looks no different.
    bar->SetBlkNoBetsImage(cached("Black", "Small", false));
    bar->SetRedNoBetsImage(cached("Red", "Small", false));
    bar->SetGrnNoBetsImage(cached("Green", "Small", false));
    bar->SetBlkNoBetsImageL(cached("Black", "Big", false));
    bar->SetRedNoBetsImageL(cached("Red", "Big", false));
    bar->SetGrnNoBetsImageL(cached("Green", "Big", false));
    bar->SetBlkDownImage(cached("Black", "Small", true));
    bar->SetRedDownImage(cached("Red", "Small", true));
    bar->SetGrnDownImage(cached("Green", "Small", true));
    bar->SetBlkDownImageL(cached("Black", "Big", true));
    bar->SetRedDownImageL(cached("Red", "Big", true));
    bar->SetGrnDownImageL(cached("Green", "Big", true));
    bar->SetVertical(false);
    // Every ball on one line: reds and blacks at two heights read as two
    // rows of different balls.
    bar->SetRedBlackOffset(0);
    pWinNumbers = bar;
    Log("WinNumbers OK!");

    // The statistics frame is as large as the whole panel.
    pStat = new TStatisticsFrame_UDN(this, MyUtils::ImageDir(), 0, 0, getWidth(), getHeight(), 200);
    const udn::Place& info = udn::kStatisticsKey;
    pBtnStatistics = AddButton("btnStatistics", "", info.x, info.y, info.w, info.h, "", nullptr, 0, 0, kWhite, 1);
    SetFaces(pBtnStatistics, udn::kStatisticsFaces);
    // The highlight picture is the normal one, so the key does not change when it is marked.
    pBtnStatistics->setHighImage(pBtnStatistics->getNormalImage());
    pBtnStatistics->ClickSound = styleplaces::kMenuSelectSound;
    // Fills the bar at once, so that numbers drawn before the panel existed are shown.
    RefreshWinNumberHistory(true, true);
    Log("Statistics OK!");

    // The frames built after the toggle would lie over it, so it is raised now. The lock layer
    // comes after that and is built on the parent.
    pBtnToggleCreditsVisibility->requestMoveToTop();
    BuildLockLayer(parent, {0, 0, getWidth(), getHeight()}, udn::kMessageBox);
    ReadLateralSetting();
    if (pRoulette != nullptr)
        pRoulette->SetWideBet(0);
}

void TBottomPanelUDN::Subscribe()
{
    // Without an application there is nobody to listen to, and the panel works without these
    // events.
    if (pApp == nullptr)
        return;
    // Wraps a method of this object as a listener that stays registered after it has run, so it
    // answers each time the event is raised.
    auto member = [this](const char* action, void (TBottomPanelUDN::*handler)()) {
        pApp->AddActionListener(action,
                                new tavik_sdl2::TahMember<TBottomPanelUDN, void>(this, handler,
                                                                                 TActionHandler::ahtExecuteEndless),
                                tavik_sdl2::ACTION_NORMAL);
    };
    ListenToValueClears();
    // Bound to the panel (not a free function object) so it goes with it.
    member("AfterGameStartPressed", &TBottomPanelUDN::AfterGameStartPressed);
    // When the player leaves, the screensaver ends or the client is locked, the volume key goes
    // back to its loud state, so the next player doesn't start with a lowered one.
    member("OnPlayerGone", &TBottomPanelUDN::OnSoundUnmute);
    member("OnScreenSaverHide", &TBottomPanelUDN::OnSoundUnmute);
    member("OnClientLock", &TBottomPanelUDN::OnSoundUnmute);
}

void TBottomPanelUDN::AfterGameStartPressed()
{
    // The key goes off right after a start, which keeps a second press from following; OnBetsOpen
    // decides about it again in the next round.
    if (pBtnStart != nullptr)
        pBtnStart->setEnabled(false);
}

// ---- captions

void TBottomPanelUDN::SetLimitTexts()
{
    // The stake may not be there yet, as this runs during construction too; both limits are then
    // written as 0 and OnStakeChange repeats the call.
    TBetStake* stake = TPanelBase::pBets != nullptr ? TPanelBase::pBets->getStake() : nullptr;
    // Without a stake the limits read 0.
    const auto limit = [stake](bool maximum) {
        return stake == nullptr ? 0 : static_cast<int64_t>(maximum ? stake->GetMaxBet(1) : stake->GetMinBet(1));
    };
    if (plDenomi != nullptr)
        plDenomi->SetText(CreditWorthText() + " ", 0);
    if (plMinBet != nullptr)
        plMinBet->SetText(LimitText(udn::kMinBetWords, limit(false)), 0);
    if (plMaxBet != nullptr)
        plMaxBet->SetText(LimitText(udn::kMaxBetWords, limit(true)), 0);
}

std::string TBottomPanelUDN::CreditCaption() const
{
    // When the balance is shown in credits the caption is the word for credit, otherwise it is the
    // currency itself.
    return ShowPlayerBalanceInCredit ? Cased(udn::kCreditCounter.counter.caption) : TPanelBase::Currency;
}

void TBottomPanelUDN::Recaption()
{
    // The order must match the slots of udn::kCaptions one for one. The assertion below compares
    // the lengths only, so two swapped widgets would compile and carry each other's captions.
    // Entries can be parts that were not built, such as plJackpotLable with the jackpot off.
    gcn::Widget* const widgets[] = {
        pLang, plCurrentCreditCaption, plCurrentBetCaption, plLastBetCaption, plCurrentWinCaption, plLastWinCaption,
        plMaxWinCaption, pbtnIndicaPremios, pBtnLock, pbtnHelp, pBtnLastGameInfo, pBtnToggleCreditsVisibility, pBtnPay,
        pBtnDenomi, pBtnStart, pBtnRepeat, pBtnClear, pBtnDoubleUp, pBtnTrack, pBtnRepeat_ontrack, pBtnClear_onTrack,
        pBtnDoubleUp_onTrack, pBtnBoard, pBtnNeighb, pBtnMax, pBtnFinali, pBtnSnake, pBtnSmallSeries, pBtnBigSeries,
        pBtnZerroGame, pBtnOrphans, pBtnOrphans1, pBtnMute, plJackpotLable, plMalfunction};
    static_assert(std::size(widgets) == udn::SLOT_COUNT);
    WriteCaptions(udn::kCaptions, widgets);
    SetLimitTexts();
    if (pStat != nullptr)
        pStat->OnLanguageChange();
}

// ---- button commands

bool TBottomPanelUDN::Track() const
{
    // Without a board the answer is the table view, so the sector keys then take their table
    // meaning in action().
    TBoardGraphics* board = BoardGraphics();
    return board != nullptr && board->IsTrackMode();
}

TStylePanel::BalanceCounters TBottomPanelUDN::Counters() const
{
    // The order is credit, bet, win, as the base expects them in this structure.
    return {polCurrentCreditValue, polCurrentBetValue, polCurrentWinValue};
}

// Handles a press by its identifier. The chain runs from this style's own commands to the shared
// ones, and the first branch that accepts the identifier ends it, so a special case has to stand
// before the shared handler of the same key.
void TBottomPanelUDN::action(const gcn::ActionEvent& actionEvent)
{
    if (!TakesAction(actionEvent))
        return;
    const std::string& id = actionEvent.getId();
    TRouletteClient* client = pRoulette;
    const uint64_t* chips = StakeChipValues();
    // Gives 0 when there is no stake, so a press then selects a chip without value instead of
    // reading through a null pointer.
    auto chipValue = [&](int index) { return chips ? static_cast<int>(chips[index]) : 0; };
    const bool flag = mTrackGamesPlainCheval != 0;
    // Read once for the whole press. The sector keys test it, and in the table view they fall
    // through to the shared handlers further down.
    const bool track = Track();

    if (id == "btnJackpotHistory") {
        JackpotDisplayTouched(plPotValue, plPotValue2);
        // Leaves before FinishAction, unlike the other branches.
        return;
    } else if (id == "btnChip1") {
        CurrentChipIndex = 0;
        // The first press only selects the eraser. With it selected and bets allowed, the next
        // press clears: ButtonClear gets true if the second line already offers to clear
        // everything.
        if (client->GetBettingChipValue() != chipValue(0)) {
            client->SetBettingChipValue(chipValue(0));
        } else if (client->GetBettingChipValue() != 0 || !client->AreBetsAllowed()) {
            client->AddBet(client->GetCurrentBetX(), client->GetCurrentBetY());
        } else if (pBtnChip[0] != nullptr) {
            TStyleRadioButton* eraser = pBtnChip[0];
            const std::string clearAll = Text(1718, "Clear All");
            const int result = client->ButtonClear(eraser->line2 == clearAll);
            eraser->setLine2Font(pAppFont11);
            // The result sets the next step: 0 offers "Clear All" for the following press, 1 puts
            // "Clear" back and returns to the second chip, and -1 with bets still on the table
            // shows "Denied". A press, a partial clear and a full clear thus pass through the
            // captions "Clear", "Clear All" and "Clear".
            if (result == 0) {
                sTmp = clearAll;
                eraser->line2 = sTmp;
            } else if (result == 1) {
                eraser->line2 = Text(695, "Clear");
                action(gcn::ActionEvent(actionEvent.getSource(), "btnChip2"));
            } else if (result == -1 && client->GetBetCredit() != 0) {
                eraser->line2 = Text(1719, "Denied");
            } else {
                eraser->line2 = Text(695, "Clear");
            }
        }
    } else if (id == "btnZerroGame" && track) {
        client->TrackZerroGame(flag);
    } else if (id == "btnBigSeries" && track) {
        // On a double-zero table the two sector buttons swap their racetrack games.
        doubleZero ? client->TrackSerie58(flag) : client->TrackBigSeries(flag);
    } else if (id == "btnOrphans" && track) {
        client->TrackOrphans(flag);
    } else if (id == "btnSeries58" && track) {
        doubleZero ? client->TrackBigSeries(flag) : client->TrackSerie58(flag);
    } else if (id == "btnFinali") {
        client->Finali();
    } else if (id == "btnSnake") {
        client->Snake();
    } else if (id == "btnMute") {
        if (pBtnMute != nullptr && pApp != nullptr) {
            const int state = pBtnMute->getCurrentState();
            // The key's states 1, 2 and 3 mean a volume of 100, 50 and 10. Another state gives -1,
            // and the volume is left as it is.
            const int volume = state == 1 ? 100 : (state == 2 ? 50 : (state == 3 ? 10 : -1));
            if (volume >= 0)
                pApp->SetVolume(volume, -1);
        }
    } else if (id == "btnBackToMenu") {
        if (pBtnBackToMenu != nullptr)
            Raise("OnPluginExit");
    } else if (BalanceUnitAction(actionEvent)) {
        // The unit of the balance may have changed between credits and money, so the caption has
        // to follow it.
        if (plCurrentCreditCaption != nullptr)
            plCurrentCreditCaption->SetText(CreditCaption(), 0);
    } else if (ChipAction(id) || BetModeAction(id) || OrphansPlainAction(id) || MaxAction(id) ||
               NeighbourAction(id) || LockAction(id) || LanguageAction(id) || RepeatAction(id) || ClearAction(id) ||
               TrackAction(id) || StartAction(id) || DenomiAction(id) || PayAction(id) ||
               HistoryAction(actionEvent) || ScreenKeyAction(id) || SharedBetAction(id)) {
        // The sector bets of the table view, bet, memory and help among them.
    } else {
        // Whatever no handler above has taken is offered to the board.
        SharedBoardAction(id);
    }
    FinishAction();
}

// Picks a hint for the lucky number: one of the outside bets that the number really belongs to, or
// -1 for a number without any, such as 0.
int TBottomPanelUDN::numToHintID(int number)
{
    // States 1 to 9 show the hint pictures in order.
    enum { DOZEN1 = 1, DOZEN2, DOZEN3, LOW, HIGH, EVEN, ODD, BLACK, RED };
    if (number < 1 || number > 36)
        return -1;
    // A number fits one dozen, one half, one parity and at most one colour, so four places are
    // enough. 14 collects DOZEN2, LOW, EVEN and RED, the states 2, 4, 6 and 9.
    int candidates[4];
    int count = 0;
    candidates[count++] = number <= 12 ? DOZEN1 : (number <= 24 ? DOZEN2 : DOZEN3);
    candidates[count++] = number <= 18 ? LOW : HIGH;
    candidates[count++] = number % 2 == 0 ? EVEN : ODD;
    const int colour = numToColor(number);
    if (colour == 0)
        candidates[count++] = BLACK;
    else if (colour == 1)
        candidates[count++] = RED;
    // At least three candidates are in the list by now, so the remainder is never taken by 0. Two
    // calls for the same number can give different hints, so the caller has to keep the result.
    return candidates[std::rand() % count];
}

void TBottomPanelUDN::OnSoundUnmute()
{
    // State 1 is the one that action() turns into full volume.
    if (pBtnMute != nullptr)
        pBtnMute->setCurrentState(1);
}

// ---- round reactions

void TBottomPanelUDN::HideJackpotSprites()
{
    // With one level the silver sprites are not built, and with the jackpot off none are, so each
    // is tested.
    for (TStyleSprite* sprite : {plJackpotGameAnimationGold, plJackpotGameAnimationSilver, plJackpotBetAnimationGold,
                                 plJackpotBetAnimationSilver})
        if (sprite != nullptr)
            sprite->Hide();
}

void TBottomPanelUDN::OnBetsOpen()
{
    // Marks the moment the bets opened; JackpotWindowOpen is given it in UpdateJackpot.
    // OnBetsClosed and OnCalculateWinsDone put it back to 0.
    mJackpotTimer = tavik_sdl2::GetTicks();
    HideJackpotSprites();
    // The base goes first, so the state of the start key set below is the one that stays.
    TStylePanel::OnBetsOpen();
    // The operator may keep the start key off.
    if (pBtnStart != nullptr)
        pBtnStart->setEnabled(StartButtonDisabled == 0);
    // The zoom out also sends a start pressed while the win was shown.
    After(LATER_MS, static_cast<void (TBottomPanel::*)()>(&TBottomPanelUDN::OnHideLastWinNumberInfo),
          "TBottomPanelUDN::OnHideLastWinNumberInfo, 3000");
}

void TBottomPanelUDN::OnBetsClosed()
{
    // Cleared before the base reacts, so the jackpot window is no longer measured from the past
    // opening.
    mJackpotTimer = 0;
    TStylePanel::OnBetsClosed();
}

void TBottomPanelUDN::OnCalculateWins(std::string name, void* data, void* user)
{
    TStylePanel::OnCalculateWins(name, data, user);
    // The pointer carries the winning number itself, not an address, so it must not be
    // dereferenced. 0 to 37 are accepted, 37 being the double zero; other values don't zoom the
    // video.
    const auto number = static_cast<int>(reinterpret_cast<intptr_t>(data));
    if (number >= 0 && number <= 37)
        Raise("VideoZoomIn");
}

void TBottomPanelUDN::OnRequestCreditPollPause()
{
    // The poll pauses only while a bet stands on the table.
    if (pClient != nullptr && pClient->GetBetCredit() != 0)
        pClient->DisableCreditsPoll();
    if (polCurrentWinValue != nullptr)
        polCurrentWinValue->setOdoConfigWithExpireEnable(2500, 0);
}

void TBottomPanelUDN::OnCalculateWinsDone(std::string name, void* data, void* user)
{
    // The jackpot sprites and the timer go first, so the display is already empty when the base
    // shows the result.
    HideJackpotSprites();
    mJackpotTimer = 0;
    TStylePanel::OnCalculateWinsDone(name, data, user);
}

void TBottomPanelUDN::OnRequestCreditPollResume()
{
    TStylePanel::OnRequestCreditPollResume();
    // The credit counter here is the bitmap-font one.
    if (polCurrentCreditValue != nullptr)
        polCurrentCreditValue->setOdoConfigWithExpireEnable(2500, 0);
}

void TBottomPanelUDN::OnRNGChange()
{
    HideJackpotSprites();
}

void TBottomPanelUDN::OnHideLastWinNumberInfo()
{
    // Adds nothing of its own; OnBetsOpen hands this method's address to After as the delayed
    // call.
    TBottomPanel::OnHideLastWinNumberInfo();
}

void TBottomPanelUDN::OnStakeChange(std::string, void* data, void*)
{
    const uint64_t* chips = StakeChipValues();
    // The selected position stays but its worth may differ under the new stake, so the value is
    // sent again: if position 2 goes from 5 to 10, the client must bet 10.
    if (pRoulette != nullptr && chips != nullptr)
        pRoulette->SetBettingChipValue(static_cast<int>(chips[CurrentChipIndex]));
    SetLimitTexts();
    auto* stake = static_cast<TBetStake*>(data);
    // The stake that came with the event has priority; without one the chips take the values of
    // the current stake.
    refreshChipsValues(stake != nullptr ? stake->ChipValues : chips);
}

void TBottomPanelUDN::OnScreensaverShow()
{
    // A waiting screen goes back to the starting state: no wide bet, the table view and the second
    // chip.
    if (pRoulette != nullptr)
        pRoulette->SetWideBet(0);
    TableViewWithSecondChip();
}

void TBottomPanelUDN::OnTableTrackToggle(std::string name, void* data, void* user)
{
    // The lines after this call undo what it does to the mini racetrack, so they must stay behind
    // it.
    TStylePanel::OnTableTrackToggle(name, data, user);
    // The mini racetrack stays in both views here.
    if (pMiniTrackLights != nullptr) {
        pMiniTrackLights->setEnabled(true);
        pMiniTrackLights->setVisible(true);
    }
}

void TBottomPanelUDN::ShowMessageToPlayer(std::string name, void* data, void* user)
{
    // This style words only the change of the credit's value itself; other messages go to the
    // shared method unchanged.
    if (name != "OnSetVirtualCreditCoefficient") {
        TBottomPanel::ShowMessageToPlayer(name, data, user);
        return;
    }
    if (pMessageBox != nullptr)
        pMessageBox->ShowMessage(
            "", "1 " + Text(709, "Credit") + " = " + VirtualCreditMoney(1) + " " + TPanelBase::Currency, "", 2000, 0, 0, 0,
            0);
    // The line with the worth of one credit depends on the same coefficient and is rewritten
    // together with the limits.
    SetLimitTexts();
}

// ---- per-frame logic

void TBottomPanelUDN::logic()
{
    // A hidden or unfinished panel skips its own refresh, but the children's logic still runs.
    if (!isVisible() || !mComplete) {
        gcn::BasicContainer::logicChildren();
        return;
    }
    void* rpc = CurrentRPC();
    // Only the low 16 bits count, read as a signed number. -1 stands for no connection to the
    // game.
    const int phase = rpc != nullptr ? static_cast<int16_t>(calclientdrv::GamePhase(rpc)) : -1;
    if (pDebugLabel != nullptr && pMoneyAcceptor != nullptr)
        pDebugLabel->setCaption(
            "HoperCTG:" + std::to_string(pMoneyAcceptor->GetHoperCTG(3)) +
                " HoperCP:" + std::to_string(pMoneyAcceptor->GetHoperCP(3)) +
                "   H_Error&CoinsPending:" + std::to_string(pMoneyAcceptor->IsHoperErrorAndCoinsPending(1) ? 1 : 0) +
                "   RecyclerUnableToPay:" + std::to_string(pMoneyAcceptor->GetBillRecyclerBillsUnableToPayout()) +
                "   RecyclerPaidOut:" + std::to_string(pMoneyAcceptor->GetBillRecyclerBillsPaidOut()) +
                "   RecyclerPayoutRemain:" + std::to_string(pMoneyAcceptor->GetBillRecyclerBillsPayoutRemain()) +
                "   RecyclerStoreToStack:" + std::to_string(pMoneyAcceptor->GetBillRecyclerBillsToStackRemain()),
            0);
    // The phase's words in capitals and the game's number on the style's
    // bitmap-font lines.
    auto* sa = dynamic_cast<TGameSA*>(pGameSA);
    if (pMainText != nullptr && sa != nullptr)
        pMainText->SetText(MyUtils::ToUppercase(sa->GetGamePhaseDescription(phase)), 0);
    FrameBettingTime();
    FrameStartHighlight();
    // Stored after the two calls above, so during them it still holds the phase of the previous
    // frame.
    mLastPhase = phase;
    FrameLinkStatus();
    if (plRegistrationInfo != nullptr && pRoulette != nullptr)
        plRegistrationInfo->SetText(GameNumberText(udn::kGameTitle.upper), 0);
    RefreshDeviceLines();
    FrameEraserStill(polCurrentCreditValue, polCurrentBetValue);
    // The last bet, last win and highest win are refreshed only when the balance counters report
    // true, so the two groups change together.
    if (FrameBalanceCounters(polCurrentCreditValue, polCurrentBetValue, polCurrentWinValue, WinValueToDisplayCredits))
        FrameLastAmounts(plLastBetValue, plLastWinValue, plMaxWinValue);
    FrameCommandKeys();
    if (pBtnCountersIllumination != nullptr) {
        // The illumination key is on while the attendant's menu is open or a door lock is set;
        // either is enough.
        TPanelMenu* menu = pGUI != nullptr ? pGUI->Menu() : nullptr;
        pBtnCountersIllumination->setEnabled((menu != nullptr && menu->IsAttendantMenuOpened()) ||
                                             (pClient != nullptr && pClient->Lock.IsIDLocked(TSystemDevices::LOCK_GROUP_DOORS)));
    }
    FrameBetKeys();
    UpdateJackpot(phase);
    FrameChipMarks();
    // The children run last and so work with the values set in this frame.
    gcn::BasicContainer::logicChildren();
}

std::string TBottomPanelUDN::LuckyBetText() const
{
    // Empty when the jackpot display was not built.
    return plLuckyBetValue != nullptr ? plLuckyBetValue->GetText() : std::string();
}

// Brings sprites, lucky number and bet line in line with the jackpot's state, once per frame. It
// must therefore be able to run again with nothing changed and leave running animations and a
// chosen hint alone.
void TBottomPanelUDN::UpdateJackpot(int phase)
{
    TJackpotClient* jackpot = Jackpot();
    if (jackpot == nullptr)
        return;
    auto start = [](TStyleSprite* sprite) {
        // A sprite that is already visible is left alone; a reset in every frame would hold its
        // animation at the first picture. The result tells the caller whether it was started just
        // now.
        if (sprite == nullptr || sprite->IsVisible())
            return false;
        sprite->Show();
        sprite->ResetAnimation();
        return true;
    };
    auto hide = [](TStyleSprite* sprite) {
        if (sprite != nullptr)
            sprite->Hide();
    };
    const bool window = JackpotWindowOpen(phase, mJackpotTimer);
    const bool game = jackpot->isJackpotGame();
    // Position 0 is gold and 1 is silver. The 2 passed to AnnouncedJackpotLevel below is the
    // length of these arrays, which are indexed with its result.
    TStyleSprite* const games[2] = {plJackpotGameAnimationGold, plJackpotGameAnimationSilver};
    TStyleSprite* const bets[2] = {plJackpotBetAnimationGold, plJackpotBetAnimationSilver};
    // -1 means that no level is announced. It stays so in mode 0 too, where a game sprite may
    // start but the bet line remains hidden.
    int level = -1;
    if (jackpot->getJackpotMode(0) == 0) {
        if (const int announced = AnnouncedJackpotLevel(*jackpot, 2); announced >= 0)
            start(games[announced]);
    } else if (game && window && jackpot->announceJackpotGame()) {
        level = AnnouncedJackpotLevel(*jackpot, 2);
        // The gold game starts the silver one too; the silver game alone
        // takes the gold one off.
        if (level == 0 && start(games[0])) {
            start(games[1]);
        } else if (level == 1 && games[1] != nullptr && !games[1]->IsVisible()) {
            hide(games[0]);
            start(games[1]);
        }
        if (level >= 0) {
            // The bet sprite shows that the player's bet is high enough. The limit itself counts:
            // with a minimum of 100 cents a bet of 100 starts it and one of 99 hides it.
            if (QualifyingBetCents(level) >= jackpot->getJackpotMinBetCents(level))
                start(bets[level]);
            else
                hide(bets[level]);
        }
    } else {
        // No game, a closed window or nothing to announce: the sprites of both levels go.
        HideJackpotSprites();
    }

    if (pbLuckyNumber != nullptr) {
        const long lucky = jackpot->getLuckyNumber();
        if (game && window && jackpot->getJackpotMode(0) == 0) {
            // The game is on but the number is not given away yet.
            pbLuckyNumber->setCaption("?", 0);
        } else if (game && window && !jackpot->showLuckyHint()) {
            if (pBtnLuckyHint != nullptr) {
                // No hint is wanted, so one left from before is removed ahead of the number
                // itself.
                pBtnLuckyHint->setCurrentState(-1);
                pBtnLuckyHint->setVisible(false);
            }
            ShowLuckyOfJackpotGame(lucky, nullptr);
        } else if (game && window) {
            // The hint is chosen once and then kept.
            if (pBtnLuckyHint != nullptr && pBtnLuckyHint->getCurrentState() <= 0 && lucky > 0 &&
                !pBtnLuckyHint->isVisible()) {
                // numToHintID draws at random, so calling it in each frame would make the hint
                // jump. The tests above let it through once, until the state is reset.
                const int hint = numToHintID(static_cast<int>(lucky));
                // -1 comes back for a number that has no outside bets; the hint then stays hidden.
                if (hint > 0) {
                    pBtnLuckyHint->setCurrentState(hint);
                    pBtnLuckyHint->setVisible(true);
                }
            }
        } else {
            // After the game both caption and picture are emptied, and the hint's state returns to
            // -1, which allows a new draw next time.
            pbLuckyNumber->setCaption("", 0);
            pbLuckyNumber->setDisabledImage(nullptr);
            if (pBtnLuckyHint != nullptr) {
                pBtnLuckyHint->setCurrentState(-1);
                pBtnLuckyHint->setVisible(false);
            }
        }
    }

    if (plLuckyBetValue == nullptr)
        return;
    // The line is seen only with an announced level, so the text left from an earlier game does
    // not show.
    plLuckyBetValue->setVisible(level >= 0);
    if (std::string text; LevelBetText(*jackpot, level, text))
        plLuckyBetValue->SetText(text, 0);
}

void TBottomPanelUDN::drawLogic(gcn::Graphics* graphics)
{
    // If FrameStart refuses the frame, neither the pots nor the panel are handled.
    if (!FrameStart(graphics))
        return;
    // The pots are brought up to date before drawing, so the frame shows their newest amounts.
    UpdatePotCounters(plPotValue, plPotValue2);
    TPanelBase::drawLogic(graphics);
}

void TBottomPanelUDN::draw(gcn::Graphics* graphics)
{
    if (plDenomi != nullptr) {
        // The line would show through the jackpot win frame or the last games, so it is hidden
        // while either is open. This has to happen before the draw call below to count for the
        // same frame.
        const bool covered = (pJackpotWinFrame != nullptr && pJackpotWinFrame->isVisible()) ||
                             (pLastGames != nullptr && pLastGames->isVisible());
        plDenomi->setVisible(!covered);
        // Follows the key it belongs to; without the key it is disabled.
        plDenomi->setEnabled(pBtnDenomi != nullptr && pBtnDenomi->isEnabled());
    }
    TPanelBase::draw(graphics);
}
