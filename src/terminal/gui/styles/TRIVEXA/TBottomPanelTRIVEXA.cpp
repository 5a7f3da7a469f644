#include "terminal/gui/styles/TRIVEXA/TBottomPanelTRIVEXA.h"
#include "terminal/gui/styles/TRIVEXA/TTrivexaPlaces.h"

#include <cstdio>
#include <filesystem>

#include "MyUtils.h"
#include "TActionAdapters.h"
#include "TAnyGameClient.h"
#include "TAppGuiModule.h"
#include "TApplication.h"
#include "TBalanceManager.h"
#include "TLangMessages.h"
#include "TRNGManager.h"
#include "TTaskAdapters.h"
#include "calclient/calclient_drv.h"
#include "components/TVideoControl2.h"
#include "terminal/round/TBetStake.h"
#include "terminal/round/TBets.h"
#include "terminal/gameflow/TGameSA.h"
#include "terminal/jackpot/TJackpotClient.h"
#include "terminal/round/TRouletteClient.h"
#include "terminal/drv/money/TMoneyAcceptor.h"
#include "terminal/gui/player/TLastGames.h"
#include "terminal/gui/system/TSystemGUI.h"
#include "terminal/gui/comp/SDLTrueTypeFont.h"
#include "terminal/gui/styles/TRIVEXA/TBoardGraphicsTRIVEXA.h"
#include "terminal/gui/comp/THistoryBarPictures.h"
#include "terminal/gui/comp/TMessageBox.h"
#include "terminal/gui/comp/TPictureFolderName.h"
#include "terminal/gui/comp/TStyleButton2.h"
#include "terminal/gui/comp/TWidgetSupport.h"
#include "terminal/gui/comp/TStyleCyphers2.h"
#include "terminal/gui/comp/TStyleImageList.h"
#include "terminal/gui/comp/TStyleLabel.h"
#include "terminal/gui/comp/TStyleNumberBar2.h"
#include "terminal/gui/comp/TStyleOdoValueLabel.h"
#include "terminal/gui/comp/TStyleRadioButton.h"
#include "terminal/gui/comp/TStyleSprite.h"
#include "terminal/gui/comp/TStyleTimeBar.h"
#include "terminal/gui/player/TBoardPanel.h"
#include "terminal/gui/player/THotColdPanel.h"
#include "terminal/gui/player/TJackpotHistoryPanel.h"
#include "terminal/gui/operator/TLastGamesPanel.h"
#include "terminal/gui/player/TPayoutPanel.h"
#include "terminal/gui/player/TRNGMenuPanel.h"
#include "terminal/gui/styles/TRIVEXA/TStatisticsFrame_TRIVEXA.h"
#include "terminal/gui/player/TVideoPanel.h"
#include "terminal/gui/player/TVirtualCreditSelect.h"

using tavik_sdl2::pApp;
using tavik_sdl2::TActionHandler;
using tavik_sdl2::TTimedTaskHandler;

namespace {

const gcn::Color kWhite(0xFFFFFF);
const gcn::Color kBlack(0x000000);
const gcn::Color kLightGrey(0xD2D2D2);
const gcn::Color kGrey(0xDCDCDC);
const gcn::Color kDarkGrey(0xACACAC);
constexpr int kLogoPhase = 22;
// Above this many cents the pot counter drops the currency text.
constexpr int64_t kLongestPotWithCurrency = 99999999999LL;

std::string Lower(const std::string& text)
{
    return MyUtils::ToLowercase(text);
}

std::string Upper(const std::string& text)
{
    return MyUtils::ToUppercase(text);
}

void Shown(gcn::Widget* widget, bool visible)
{
    if (widget != nullptr)
        widget->setVisible(visible);
}

void Progress(const char* line)
{
    if (pApp != nullptr)
        pApp->WriteLog(0, 0, std::string(line));
}

TStyleHooks TrivexaHooks()
{
    TStyleHooks h;
    h.name = "TBottomPanelTRIVEXA";
    h.zoomVideoOnWin = true;
    // The start keeps its caption while it waits for the next round.
    h.clearStartCaption = false;
    h.winValueAtCalculationDone = true;
    h.ready = TStyleHooks::READY_NO_JACKPOT_SHOW;
    h.lockDisablesInput = true;
    h.valuesHideOnGeneralLockOnly = true;
    h.maxWinYieldsToJackpot = false;
    // The screen saver's reset is its own: no kiosk tickets to put away.
    h.screensaverReset = false;
    h.viewCrossFade = true;
    h.limitsOnDenomiPlus = false;
    h.blinkStart = true;
    // A lost link shows on the status line only; the phase line stays shown.
    h.linkWarning = false;
    h.gameMessageHides = false;
    h.balancesWaitForRefresh = true;
    h.maxWin32 = true;
    h.neighbourKeyAlwaysOn = true;
    // The no-credit warning after the press: a window opened, the start
    // and the source chooser go without it.
    h.warnsAfterPress = true;
    h.eraserOnBoard = true;
    h.startAnnounced = false;
    h.payLog = TStyleHooks::PAY_LOGGED_WHEN_PAYABLE;
    h.neighbourGateMs = 100;
    h.undoKey = true;
    h.orphansPlainKey = true;
    h.statisticsRereads = true;
    h.possibleWinsMs = 3000;
    h.sourceKeyQuiet = true;
    h.unitCaption = TStyleHooks::UNIT_CAPTION_LOWER;
    h.betModeCaptioned = true;
    return h;
}

} // namespace

const TStyleHooks TBottomPanelTRIVEXA::kHooks = TrivexaHooks();

TBottomPanelTRIVEXA::TBottomPanelTRIVEXA(gcn::Container* parent, int x, int y, int w, int h)
    : TStylePanel(parent, x, y, w, h, kHooks)
{
    if (parent == nullptr)
        return;
    Progress("BottomPanel start OK!");
    mLastPhase = 0;

    FontTable(trivexa::kFonts, mFont);
    SettingFonts("16", "18", "26", "Font size [5..100]", "AppFont.ttf", "AppFontBold.ttf");

    BuildScreenSubPanels(parent);
    Progress("PlayerPayout OK!");
    Setting("FONT_SZ_CHIP", "15", "ChipSelect FontSize", "Velikost pisave [5..100]");

    if (!BuildBoard([]() -> TBoardGraphics* { return new TBoardGraphicsTRIVEXA(); }))
        return;
    Progress("BoardGraphics OK!");
    Progress("BoardPanel OK!");
    pHotCold = new THotColdPanel(this, trivexa::kHotCold.x, trivexa::kHotCold.y, trivexa::kHotCold.w, trivexa::kHotCold.h);
    pHotCold->setFocusable(false);
    Progress("HotColdPanel OK!");
    ListenToCreditPolls(tavik_sdl2::ACTION_NORMAL);
    BuildBoardButtons();
    BuildSeries();
    BuildWideBets();
    BuildLabels();
    Progress("Labels OK!");
    BuildWinNumber();
    BuildVideoAndChooser();
    BuildJackpot();
    BuildChips();
    BuildLowerButtons();
    BuildCounters();
    BuildStatus(parent);
    BuildHistory();
    mComplete = true;
    BuildLast(parent);
}

TBottomPanelTRIVEXA::~TBottomPanelTRIVEXA()
{
    // The camera released and the board gone before the fonts it draws
    // with; what lies on the layer goes with the base.
    TakeDownStyle({pBoardPanel});
}

// ---- construction: the board side

gcn::SDLTrueTypeFont* TBottomPanelTRIVEXA::F(trivexa::Font font) const
{
    return font < trivexa::FONT_COUNT ? mFont[font] : nullptr;
}

TStyleButton2* TBottomPanelTRIVEXA::Key(const trivexa::Key& key, gcn::Font* font, const std::string& caption)
{
    const trivexa::Place& p = key.at;
    return AddButton(key.id, caption, p.x, p.y, p.w, p.h, "", font, 0, key.textY, kWhite, 1);
}

std::string TBottomPanelTRIVEXA::CaptionText(const trivexa::Caption& caption) const
{
    if (caption.text == nullptr)
        return std::string();
    const std::string text = Text(caption.message, caption.text);
    return caption.upper ? Upper(text) : Lower(text);
}

TStyleLabel* TBottomPanelTRIVEXA::SmallLine(const trivexa::Line& line)
{
    return AlignedLabel("", line.at.x, line.at.y, line.at.w, line.at.h, kGrey, line.align, F(trivexa::APP11));
}

TStyleButton2* TBottomPanelTRIVEXA::BoardButton(const trivexa::Key& key)
{
    const trivexa::Place& p = key.at;
    TStyleButton2* button =
        pBoardPanel->AddButton(key.id, "", p.x, p.y, p.w, p.h, "", F(trivexa::BOLD14), 0, key.textY, kWhite, 1);
    button->addActionListener(this);
    SetKeys({button}, KEY_SILENT | KEY_STILL);
    return button;
}

TStyleButton2* TBottomPanelTRIVEXA::TrackCaption(const trivexa::TrackCaption& caption)
{
    const trivexa::Place& p = caption.at;
    TStyleButton2* button =
        pBoardPanel->AddButtonFromTrack(caption.id, "", p.x, p.y, p.w, p.h, "", F(trivexa::APP18), 0, 0, kWhite, 1);
    button->addActionListener(this);
    SetFaces(button, styleplaces::kNoFaces);
    button->Tag = 1;
    button->setVisible(false);
    SetKeys({button}, KEY_SILENT | KEY_STILL);
    button->setAlignment(caption.align);
    return button;
}

void TBottomPanelTRIVEXA::BuildBoardButtons()
{
    // Under the player's number: the padlock's face is the button.
    pBtnLock = Key(trivexa::kLockKey, F(trivexa::APP14));
    SetFaces(pBtnLock, trivexa::kLockFaces);
    ReadLockSetting();
    pBtnDenomi = Key(trivexa::kDenomiKey, F(trivexa::BOLD15), "0.05");
    pBtnDenomi->setCaption(DenomiCaption(), 0);
    pBtnDenomi->setVisible(DenomiHotChange != 0);
    pLang = Key(trivexa::kLanguageKey, nullptr);
    pLang->LanguageID = pLangMessages ? pLangMessages->CurrentLanguageID.load() : -1;
    pLang->setCaption("SELECT LANGUAGE", 3);
    pbtnHelp = Key(trivexa::kHelpKey, F(trivexa::APP14));
    pbtnHelp->ClickSound = "menu_select.wav";

    pBtnRepeat = BoardButton(trivexa::kRepeatKey);
    mLastRepeatBtn_anchor = 0;
    pBtnClear = BoardButton(trivexa::kClearKey);
    static_cast<TStyleButton2*>(pBtnClear)->Tag = 2;
    pBtnNeighb = Key(trivexa::kNeighbourKey, F(trivexa::APP14));
    pBtnTrack = BoardButton(trivexa::kTrackKey);
    pBtnRepeat_ontrack = BoardButton(trivexa::kTrackRepeatKey);
    pBtnRepeat_ontrack->Tag = 1;
    SetFaces(pBtnRepeat_ontrack, trivexa::kTrackRepeatFaces);
    pBtnRepeat_ontrack->setVisible(false);
    pBtnBoard = BoardButton(trivexa::kTableKey);
    pBtnBoard->Tag = 1;
    SetFaces(pBtnBoard, trivexa::kTableFaces);
    pBtnBoard->setVisible(false);
    ReadPaySetting();
    pBtnUndo = BoardButton(trivexa::kUndoKey);
    pBtnUndo->Tag = 2;
    pBtnPay = Key(trivexa::kCashOutKey, CaptionText(trivexa::kCashOutKey.caption).size() > 5 ? F(trivexa::BOLD14)
                                                                                               : F(trivexa::BOLD20));
    pBtnMax = Key(trivexa::kMaxKey, F(trivexa::APP14));
    SetKeys({pBtnDenomi, pBtnNeighb, pBtnMax}, KEY_SILENT | KEY_STILL);
    SetKeys({pBtnLock, pbtnHelp, pBtnPay}, KEY_STILL);
}

TStyleButton2** TBottomPanelTRIVEXA::SeriesKey(trivexa::Series series)
{
    switch (series) {
    case trivexa::ZERO_GAME: return &pBtnZerroGame;
    case trivexa::BIG_SERIES: return &pBtnBigSeries;
    case trivexa::ORPHANS_PLAIN: return &pBtnOrphans;
    case trivexa::ORPHANS: return &pBtnOrphans1;
    default: return &pBtnSmallSeries;
    }
}

void TBottomPanelTRIVEXA::BuildSeries()
{
    for (const trivexa::SeriesKey& row : SeriesRow()) {
        TStyleButton2* button = Key(row.key, F(trivexa::APP14));
        SetKeys({button}, KEY_SILENT | KEY_STILL);
        button->setVisible(true);
        *SeriesKey(row.series) = button;
    }
    // The racetrack's captions, in the members the view switch shows.
    TStyleButton2** single[] = {&pBtnZeroGame_inTrack, &pBtnBigSeries_inTrack,  &pBtnBigSeries_inTrack2,
                                &pBtnOrphans_inTrack,  &pBtnOrphans_inTrack1, &pBtnSmallSeries_inTrack};
    TStyleButton2** twin[] = {&pBtnBigSeries_inTrack, &pBtnOrphans_inTrack, &pBtnOrphans_inTrack1,
                              &pBtnSmallSeries_inTrack};
    TStyleButton2*** members = doubleZero ? twin : single;
    size_t k = 0;
    for (const trivexa::TrackCaption& caption : TrackRow()) {
        *members[k] = TrackCaption(caption);
        mTrackCaptions.push_back(*members[k++]);
    }
    if (doubleZero) {
        // The zero game is the big series on this wheel.
        pBtnZerroGame = pBtnBigSeries;
        pBtnZeroGame_inTrack = pBtnBigSeries_inTrack;
    }
}

std::vector<trivexa::SeriesKey> TBottomPanelTRIVEXA::SeriesRow() const
{
    if (doubleZero)
        return {std::begin(trivexa::kTwinSeries), std::end(trivexa::kTwinSeries)};
    return {std::begin(trivexa::kSingleSeries), std::end(trivexa::kSingleSeries)};
}

std::vector<trivexa::TrackCaption> TBottomPanelTRIVEXA::TrackRow() const
{
    if (doubleZero)
        return {std::begin(trivexa::kTwinTrack), std::end(trivexa::kTwinTrack)};
    return {std::begin(trivexa::kSingleTrack), std::end(trivexa::kSingleTrack)};
}

void TBottomPanelTRIVEXA::BuildWideBets()
{
    TStyleRadioButton** wides[] = {&pBtnWideBet0, &pBtnWideBet1, &pBtnWideBet2, &pBtnWideBet4, &pBtnWideBet6};
    static_assert(std::size(wides) == std::size(trivexa::kWideKeys));
    for (size_t k = 0; k < std::size(wides); ++k) {
        const trivexa::Key& wide = trivexa::kWideKeys[k];
        TStyleRadioButton* radio = AddRadioButtonFromTrack(wide.id, "", "grpWideBets", wide.at.x, wide.at.y, wide.at.w,
                                                           wide.at.h, nullptr, 0, wide.textY, kWhite, 1);
        radio->Tag = 1;
        radio->setVisible(false);
        *wides[k] = radio;
    }
    pBtnWideBet0->setSelected(true);
}

void TBottomPanelTRIVEXA::BuildLabels()
{
    const std::pair<TStyleLabel**, const trivexa::Line&> lines[] = {
        {&plDenomi, trivexa::kDenomiLine}, {&plMinBet, trivexa::kMinBetLine}, {&plMaxBet, trivexa::kMaxBetLine}};
    for (const auto& [member, line] : lines) {
        *member = SmallLine(line);
        (*member)->setVisible(true);
    }
    SetLimitCaptions();
}

// ---- construction: win number, video, chooser, jackpot

void TBottomPanelTRIVEXA::BuildWinNumber()
{
    BuildSourceLastWinPictures(trivexa::kLastWinNumber);
    pilLastWinNumber->setVisible(true);
    Progress("LastWinNumber OK!");
    if (std::filesystem::exists(MyUtils::ImageDir() + "/WinNumbers/Logo.png")) {
        pilLogo = new TStyleImageList(this, pilLastWinNumber->getX(), pilLastWinNumber->getY(),
                                      pilLastWinNumber->getWidth(), pilLastWinNumber->getHeight());
        pilLogo->SetLogo(gcn::Image::Lend("/WinNumbers/Logo.png"));
        pilLogo->ChangeImage(TStyleImageList::IMAGE_LOGO);
        pilLogo->setVisible(false);
    }
    Progress("LastWinNumber OK!");
}

void TBottomPanelTRIVEXA::BuildVideoAndChooser()
{
    RNGDataPtr current = TRNGManager::GetCurrent();
    pVideoPanel = new TVideoPanel(this, 0, 0, getWidth(), getHeight(), widgets::GuiRenderer(), "pVideoControl");
    const int64_t zoom = Setting("VIDEO_AUTO_ZOOM", "0", "Video auto zoom",
                                 "Video auto zoom: 1 = video se avtomatsko povecuje/pomanjsuje glede na fazo igre, 0 "
                                 "= izklopljena ta funkcija.");
    // The video panel plays only a file of the media folder or an allowed
    // stream, and prints the address without its login.
    const trivexa::Place& video = trivexa::kVideo;
    const trivexa::Place& large = trivexa::kVideoLarge;
    const int loaded = pVideoPanel->LoadVideo(current ? current->Instance.VideoURL : std::string(), video.x, video.y,
                                              video.w, video.h, true, 1);
    pVideoPanel->SetExtendedSize(large.x, large.y, large.w, large.h);
    pVideoPanel->EnableAutoZoom(static_cast<int>(zoom));
    pVideoPanel->DisableAudio();
    pVideoPanel->setVisible(loaded >= 0);
    if (loaded >= 0)
        pilLastWinNumber->setVisible(false);
    if (TLastGames* history = LastGames())
        history->SetCamera(pVideoPanel->GetVideoControl());

    BuildSourceMenu();
    Progress("VideoPanel OK!");
    pBtnSetRNG = SourceKey(video, true);
    tavik_sdl2::TAppParam* suffix = pApp != nullptr ? pApp->GetParam("IMAGE_DIR_SUFFIX", 15) : nullptr;
    mFindFlavour = std::string("TRIVEXA") + (suffix != nullptr ? suffix->AsString() : std::string());
    Progress("RNGButtons OK!");
}

void TBottomPanelTRIVEXA::BuildJackpot()
{
    const trivexa::Place& at = trivexa::kJackpot;
    BuildJackpotOverlays(at.x, at.y, at.w, at.h);

    BuildJackpotWin({0, 0, getWidth(), getHeight()}, trivexa::kJackpotWin, F(trivexa::APP110), F(trivexa::APP110));
    Progress("Jackpot all OK!");

    const trivexa::Place& luckyAt = trivexa::kLuckyNumber;
    pbLuckyNumber =
        pJackpotOverlay->AddButton("", "", luckyAt.x, luckyAt.y, luckyAt.w, luckyAt.h, "", nullptr, 0, 0, kWhite, 1);
    SetFaces(pbLuckyNumber, trivexa::kLuckyFaces);
    pbLuckyNumber->setEnabled(false);
    pbLuckyNumber->DrawNormalIfDisalbedNULL = false;
    pbLuckyNumber->TextColorDisabled = pbLuckyNumber->TextColor;
    pbLuckyNumber->setFont(F(trivexa::APP46));
    pbLuckyNumber->setAlignment(gcn::Graphics::CENTER);

    const int64_t enable = ReadJackpotEnableSetting();
    const int ox = pJackpotOverlay->getX();
    const int oy = pJackpotOverlay->getY();
    const auto pot = [&](const trivexa::Place& p, const char* name) {
        return PotFigure(this, {ox + p.x, oy + p.y, p.w, p.h}, "/JackpotCypherNumbers.png", "/JackpotCypher", ".gif",
                         name);
    };
    if (enable == 1) {
        plPotValue[0] = pot(trivexa::kGoldAlonePot, "PotCyphersGold");
        plPotValue[0]->SetResize(true);
    } else if (enable == 2) {
        plPotValue[0] = pot(trivexa::kGoldPot, "PotCyphersGold");
        plPotValue[1] = pot(trivexa::kSilverPot, "PotCyphersSilver");
        for (TStyleCyphers2* pot : {plPotValue[0], plPotValue[1]}) {
            pot->SetAlignment(RIGHT_CENTER);
            pot->SetResize(true);
        }
        for (int k = 0; k < 2; ++k) {
            const trivexa::Place& p = trivexa::kPotSelectors[k];
            TStyleButton2* mark =
                pJackpotOverlay->AddButton("", "", ox + p.x, oy + p.y, p.w, p.h, "", nullptr, 0, 0, kWhite, 1);
            SetFaces(mark, trivexa::kSelectorFaces);
            mark->setAlignment(gcn::Graphics::CENTER);
            // A mark of the level in play, not a key: the history's touch
            // area over the display takes the touches there.
            mark->setEnabled(false);
            mark->setVisible(false);
            pbJackpotSelector[k] = mark;
        }
    }
    Progress("Cyphers OK!");

    const trivexa::Place& luckyBet = trivexa::kLuckyBet;
    auto* lucky = new TStyleLabel("Min bet: 100 credits", kWhite);
    lucky->setSize(luckyBet.w, luckyBet.h);
    lucky->setAlignment(gcn::Graphics::RIGHT);
    lucky->setFont(F(trivexa::APP11));
    lucky->setEnabled(enable != 0);
    pJackpotOverlay->add(lucky, luckyBet.x, luckyBet.y);
    plLuckyBetValue = lucky;
    ReadQuestionMarkSetting();

    pBtnJackpotHistory = AddButton("btnJackpotHistory", "", at.x, at.y, at.w, at.h, "", nullptr, 0, 0, kWhite, 1);
    SetFaces(pBtnJackpotHistory, styleplaces::kNoFaces);
    pBtnJackpotHistory->ClickSound = "menu_select.wav";
}

// ---- construction: chips, buttons, counters, status

void TBottomPanelTRIVEXA::BuildChips()
{
    static_assert(std::size(trivexa::kChipX) == CHIP_COUNT);
    const trivexa::Place& glow = trivexa::kChipGlow;
    for (int k = 0; k < CHIP_COUNT; ++k) {
        const int x = trivexa::kChipX[k];
        // No chip shows a second line here, the max chip's "bet" neither.
        if (TStyleRadioButton* chip = AddChip(k, {x, trivexa::kChipY, trivexa::kChipSize, trivexa::kChipSize},
                                              F(trivexa::BOLD20), F(trivexa::APP18), kBlack,
                                              {x + glow.x, glow.y, glow.w, glow.h}))
            chip->Line2Visible = false;
    }
    SelectSecondChip();
    Progress("Chips OK!");
}

void TBottomPanelTRIVEXA::BuildLowerButtons()
{
    // In the font of the row's other keys.
    const trivexa::Place& mode = trivexa::kBetModeKey.at;
    pBtnBetMode = AddRadioButton(trivexa::kBetModeKey.id, CaptionText(trivexa::kPaintCaption), "grpBetMode", mode.x, mode.y,
                                 mode.w, mode.h, F(trivexa::APP14), 0, 0, kWhite, 1);
    BetModeBySetting(pBtnBetMode);
    pBtnBetMode->setDisabledImage(nullptr);

    pBtnStart = Key(trivexa::kStartKey, F(trivexa::BOLD15), CaptionText(trivexa::kStartKey.caption));
    pBtnStart->DrawHighInseadOfNormal = false;
    pBtnStart->setHighImage(pBtnStart->getDownImage());
    pBtnStart->setEnabled(false);

    pBtnLastGameInfo = Key(trivexa::kLastGameKey, F(trivexa::BOLD12), CaptionText(trivexa::kLastGameKey.caption));
    pBtnLastGameInfo->setEnabled(false);
    pBtnMute = Key(trivexa::kSoundKey, F(trivexa::BOLD14));
    pBtnMute->Tag = 1;
    pBtnToggleCreditsVisibility = Key(trivexa::kCreditsKey, F(trivexa::BOLD12));
    for (TStyleButton2* button : {pBtnStart, pBtnLastGameInfo, pBtnMute, pBtnToggleCreditsVisibility}) {
        button->setVisible(true);
        button->TextColorDisabled = button->TextColor;
        button->drawTxtStateDownXOfset = 0;
        button->drawTxtStateDownYOfset = 0;
    }

    const trivexa::Place& bar = trivexa::kTimeBar;
    pTimeLeft = BuildTimeBar(bar.x, bar.y, bar.w, bar.h, true);

    const trivexa::Place& message = trivexa::kGameMessage;
    pMainText =
        AlignedLabel("", message.x, message.y, message.w, message.h, kWhite, gcn::Graphics::CENTER, pGameStatusFont);
}

void TBottomPanelTRIVEXA::BuildCounters()
{
    const trivexa::Place& counters = trivexa::kCounters;
    pCreditsPanel = new TPanelBase(this, counters.x, counters.y, counters.w, counters.h);
    pCreditsPanel->setVisible(true);
    const int px = pCreditsPanel->getX();
    const int py = pCreditsPanel->getY();
    struct Odometer {
        TStyleLabel** caption;
        TStyleOdoValueLabel** value;
        const trivexa::Counter& row;
    };
    const Odometer odometers[] = {{&plCurrentCreditCaption, &polCurrentCreditValue, trivexa::kCreditCounter},
                                  {&plCurrentBetCaption, &polCurrentBetValue, trivexa::kBetCounter},
                                  {&plCurrentWinCaption, &polCurrentWinValue, trivexa::kWinCounter}};
    const int valueX = trivexa::kCounterValueX - px;
    for (const Odometer& odometer : odometers) {
        const trivexa::Counter& row = odometer.row;
        TStyleLabel* caption =
            AlignedLabel("", row.captionX, row.captionY, trivexa::kCaptionW, trivexa::kCounterH, kLightGrey,
                         gcn::Graphics::LEFT, F(trivexa::BOLD20));
        TStyleOdoValueLabel* value =
            BalanceValue(pCreditsPanel, {valueX, row.valueY - py, trivexa::kCounterValueW, trivexa::kCounterH},
                         kLightGrey, gcn::Graphics::LEFT, false);
        value->pSetColorUpDownLabel = caption;
        value->mDownTextColor = gcn::Color(styleplaces::kFallingRed);
        *odometer.caption = caption;
        *odometer.value = value;
    }
    struct Plain {
        TStyleLabel** caption;
        TStyleLabel** value;
        const trivexa::Counter& row;
    };
    const Plain plains[] = {{&plMaxWinCaption, &plMaxWinValue, trivexa::kMaxWinFigure},
                            {&plLastBetCaption, &plLastBetValue, trivexa::kLastBetFigure},
                            {&plLastWinCaption, &plLastWinValue, trivexa::kLastWinFigure}};
    for (const Plain& plain : plains) {
        const trivexa::Counter& row = plain.row;
        TStyleLabel* caption =
            AddLabel("", row.captionX, row.captionY, trivexa::kCaptionW, trivexa::kCounterH, kLightGrey);
        TStyleLabel* value = pCreditsPanel->AddLabel("", trivexa::kFigureValueX - px, row.valueY - py,
                                                     trivexa::kCaptionW, trivexa::kCounterH, kLightGrey);
        for (TStyleLabel* label : {caption, value}) {
            label->setAlignment(gcn::Graphics::LEFT);
            label->setVisible(true);
            label->setFont(F(trivexa::APP14));
        }
        *plain.caption = caption;
        *plain.value = value;
    }
    mLockHidden = {polCurrentCreditValue, polCurrentWinValue, polCurrentBetValue, plLastBetValue,
                   plLastWinValue,        plMaxWinValue,      pTimeLeft};
    PlaceCreditToggle(trivexa::kCreditToggle);

    pbtnIndicaPremios = Key(trivexa::kShowWinsKey, F(trivexa::BOLD15));
    sTmp = CaptionText(trivexa::kShowWinsKey.caption);
    SplitCaption(pbtnIndicaPremios, sTmp);
    pbtnIndicaPremios->setVisible(true);
    pbtnIndicaPremios->setEnabled(true);
    pbtnIndicaPremios->drawTxtStateDownXOfset = 0;
    pbtnIndicaPremios->drawTxtStateDownYOfset = 0;
}

void TBottomPanelTRIVEXA::BuildStatus(gcn::Container* parent)
{
    // The parent's labels, in the colour of each.
    auto onParent = [this, parent](const std::string& text, int x, int y, int w, int h, const gcn::Color& colour,
                                   unsigned alignment, gcn::Font* font) {
        TStyleLabel* label = LayerLabel(parent, text, x, y, w, h, alignment, font);
        label->setForegroundColor(colour);
        return label;
    };
    const auto at = [&](const trivexa::Place& p, const std::string& text, const gcn::Color& colour, unsigned alignment,
                        gcn::Font* font) { return onParent(text, p.x, p.y, p.w, p.h, colour, alignment, font); };
    plCommunicationStatus = at(trivexa::kLinkLine, Text(767, "No master!"), kLightGrey, gcn::Graphics::CENTER, nullptr);
    plCommunicationStatus->setVisible(false);
    // The player and the station's number above the lock button.
    pPlayboardCaption =
        at(trivexa::kPlayerCaption, Upper(Text(790, "Player")), kWhite, gcn::Graphics::CENTER, F(trivexa::BOLD12));
    pPlayboardNum =
        at(trivexa::kPlayerNumber, MyUtils::itos(StationNumber()), kDarkGrey, gcn::Graphics::CENTER, F(trivexa::BOLD15));
    ReadGameIdSetting();
    plRegistrationInfo = SmallLine(trivexa::kGameNumberLine);
    plRegistrationInfo->setCaption(GameNumberText(), 0);
    plRegistrationInfo->setVisible(ShowGameIdOnPlayerScreen != 0);
    plMalfunction = SmallLine(trivexa::kMalfunctionLine);
    plMalfunction->setCaption(Text(765, "Malfunction voids all plays and pays."), 0);
    LayerDeviceLines(parent, trivexa::kDeviceLines, kLightGrey, F(trivexa::APP11));
}

void TBottomPanelTRIVEXA::BuildHistory()
{
    // Two digits of the bold 20-pixel font inside a ball's face.
    const trivexa::Place& at = trivexa::kWinHistory;
    auto* bar = new TStyleNumberBar2(trivexa::kWinHistoryBalls, trivexa::kWinHistoryGap, trivexa::kWinHistoryGap,
                                     trivexa::kWinHistoryBallW, trivexa::kWinHistoryBallH, 0, 0, false, kWhite, this,
                                     at.x, at.y, at.w, at.h, F(trivexa::BOLD20));
    SetHistoryBarPictures(bar, "down");
    // The numbers stay white on their balls while the panel takes no touch
    // (a lock): the history is read, not used.
    for (TStyleButton2* ball : bar->Buttons)
        if (ball != nullptr)
            ball->TextColorDisabled = kWhite;
    pWinNumbers = bar;

    pStat = new TStatisticsFrame_TRIVEXA(this, MyUtils::ImageDir(), 0, 0, getWidth(), getHeight(), 200);
    pBtnStatistics = Key(trivexa::kInfoKey, F(trivexa::APP14));
    SetFaces(pBtnStatistics, styleplaces::kNoFaces);
    pBtnStatistics->ClickSound = "menu_select.wav";
    RefreshWinNumberHistory(true, true);
}

void TBottomPanelTRIVEXA::BuildLast(gcn::Container* parent)
{
    if (pVideoPanel != nullptr && pVideoPanel->IsVideoLoaded())
        RaiseAll({pVideoPanel, pilLastWinNumber});
    RaiseAll({pilLogo, pBtnSetRNG, pBtnMute, pBtnLastGameInfo, pBtnToggleCreditsVisibility, pBtnStart});
    setOpaque(false);
    lockPending = false;
    // The panel's box under the station's (721 to 819), not over its words.
    BuildLockAndMessage(parent, trivexa::kLockSign, trivexa::kMessageBox, pMessageBoxFont);
    ReadLateralSetting();
    if (pApp != nullptr)
        for (const char* name : {"OnPremioSelect_", "OnClearFichasToMoneyGamble"})
            pApp->AddActionListener(name,
                                    new tavik_sdl2::TahMember<TBottomPanel, void>(
                                        this, &TBottomPanel::OnClearBetValueToDisplay,
                                        TActionHandler::ahtExecuteEndless),
                                    tavik_sdl2::ACTION_NORMAL);
    action(gcn::ActionEvent(nullptr, "btnChip2"));
    const trivexa::Place& debug = trivexa::kDebugLine;
    pDebugLabel = AlignedLabel("", debug.x, debug.y, debug.w, debug.h, kGrey, gcn::Graphics::CENTER, F(trivexa::APP14));
    pDebugLabel->setVisible(false);
    Recaption();
}

// ---- texts

std::string TBottomPanelTRIVEXA::DenomiCaption() const
{
    int64_t amount = 1;
    TBetStake* stake = TPanelBase::pBets != nullptr ? TPanelBase::pBets->getStake() : nullptr;
    if (pVirtualCreditSelectPanel != nullptr && pVirtualCreditSelectPanel->DenominationMode > 1 && stake != nullptr)
        amount = static_cast<int64_t>(stake->GetMinBet(1));
    return Lower(VirtualCreditMoney(amount)) + " " + Currency;
}

void TBottomPanelTRIVEXA::SetLimitCaptions()
{
    if (plDenomi != nullptr)
        plDenomi->setCaption(Lower("1 " + Text(709, "Credit") + " = " + VirtualCreditMoney(1)) + " " + Currency, 0);
    TBetStake* stake = TPanelBase::pBets != nullptr ? TPanelBase::pBets->getStake() : nullptr;
    if (stake == nullptr)
        return;
    LimitCaptions(*stake);
    // The denomination button keeps its own text, not the minimum's.
    if (pBtnDenomi != nullptr)
        pBtnDenomi->setCaption(DenomiCaption(), 0);
}

void TBottomPanelTRIVEXA::Recaption()
{
    if (pLang != nullptr) {
        pLang->LanguageID = pLangMessages ? pLangMessages->CurrentLanguageID.load() : -1;
        pLang->setCaption("SELECT LANGUAGE", 3);
    }
    if (plCurrentCreditCaption != nullptr)
        plCurrentCreditCaption->setCaption(
            ShowPlayerBalanceInCredit ? CaptionText(trivexa::kCreditCounter.caption) : Currency, 0);
    const std::pair<TStyleLabel*, const trivexa::Counter&> captions[] = {
        {plCurrentBetCaption, trivexa::kBetCounter},     {plLastBetCaption, trivexa::kLastBetFigure},
        {plCurrentWinCaption, trivexa::kWinCounter},     {plLastWinCaption, trivexa::kLastWinFigure},
        {plMaxWinCaption, trivexa::kMaxWinFigure}};
    for (const auto& [label, counter] : captions)
        if (label != nullptr)
            label->setCaption(CaptionText(counter.caption), 0);
    if (pBtnStart != nullptr)
        pBtnStart->setCaption(CaptionText(trivexa::kStartKey.caption), 0);
    if (pBtnLastGameInfo != nullptr)
        pBtnLastGameInfo->setCaption(CaptionText(trivexa::kLastGameKey.caption), 0);
    SetLimitCaptions();
    SplitCaption(pbtnIndicaPremios, CaptionText(trivexa::kShowWinsKey.caption));
    SplitCaption(pBtnLock, "");
    const std::pair<TStyleButton2*, const trivexa::Key&> keys[] = {
        {pbtnHelp, trivexa::kHelpKey},
        {pBtnRepeat, trivexa::kRepeatKey},
        {static_cast<TStyleButton2*>(pBtnClear), trivexa::kClearKey},
        {pBtnNeighb, trivexa::kNeighbourKey},
        {pBtnTrack, trivexa::kTrackKey},
        {pBtnRepeat_ontrack, trivexa::kTrackRepeatKey},
        {pBtnBoard, trivexa::kTableKey},
        {pBtnUndo, trivexa::kUndoKey},
        {pBtnMax, trivexa::kMaxKey},
        {pBtnPay, trivexa::kCashOutKey}};
    for (const auto& [button, key] : keys)
        SplitCaption(button, CaptionText(key.caption));
    if (pBtnBetMode != nullptr)
        pBtnBetMode->setCaption(CaptionText(pBtnBetMode->isSelected() ? trivexa::kDragCaption : trivexa::kPaintCaption));

    // The series' keys on two lines; the racetrack's captions the same text
    // on one line, or on both lines like their key.
    std::string series[trivexa::SMALL_SERIES + 1];
    for (const trivexa::SeriesKey& row : SeriesRow()) {
        series[row.series] = CaptionText(row.key.caption);
        SplitCaption(*SeriesKey(row.series), series[row.series]);
    }
    const std::vector<trivexa::TrackCaption> track = TrackRow();
    for (size_t k = 0; k < track.size() && k < mTrackCaptions.size(); ++k) {
        TStyleButton2* button = mTrackCaptions[k];
        if (track[k].twoLines) {
            SplitCaption(button, series[track[k].series]);
        } else {
            button->setCaption(series[track[k].series], 0);
            button->setCaption2("");
            button->Line2Visible = false;
        }
    }
    TStyleRadioButton* const wides[] = {pBtnWideBet0, pBtnWideBet1, pBtnWideBet2, pBtnWideBet4, pBtnWideBet6};
    for (size_t k = 0; k < std::size(wides); ++k)
        if (wides[k] != nullptr)
            wides[k]->setCaption(CaptionText(trivexa::kWideKeys[k].caption));
    if (plMalfunction != nullptr)
        plMalfunction->setCaption(Text(765, "Malfunction voids all plays and pays."), 0);
    if (pPlayboardCaption != nullptr)
        pPlayboardCaption->setCaption(Upper(Text(790, "Player")), 0);
}

// ---- buttons

void TBottomPanelTRIVEXA::ShowNoCreditWarning()
{
    if (BettableTotal() > 0 || BetOnTable() > 0 || pRoulette == nullptr || !pRoulette->AreBetsAllowed())
        return;
    if (pMessageBox != nullptr)
        pMessageBox->ShowMessage("", Text(201, "--- INSERT CREDIT ---"), "", 3500, 0, 0, 0, 0);
}

void TBottomPanelTRIVEXA::action(const gcn::ActionEvent& actionEvent)
{
    if (!TakesAction(actionEvent))
        return;
    const std::string& id = actionEvent.getId();
    if (id == "btnChip1") {
        // The eraser's second line in the small font, whatever it says.
        EraserTouched(F(trivexa::APP11), F(trivexa::APP11));
    } else if (id == "btnJackpotHistory") {
        JackpotDisplayTouched(plPotValue[0], plPotValue[1]);
        return;
    } else if (ChipAction(id) || WideBetAction(id) || BetModeAction(id) || OrphansPlainAction(id) ||
               SharedBetAction(id) || LockAction(id) || LanguageAction(id) || RepeatAction(id) || ClearAction(id) ||
               MaxAction(id) || NeighbourAction(id) || TrackAction(id) || StartAction(id) || DenomiAction(id) ||
               PayAction(id) || BalanceUnitAction(actionEvent) || HistoryAction(actionEvent)) {
    } else {
        ScreenKeyAction(id);
    }
    FinishAction();
}

// ---- game round

void TBottomPanelTRIVEXA::OnBetsOpen()
{
    // A short history is read again, on the draw thread, while the panel lives.
    if (pWinNumbers != nullptr && pWinNumbers->IsEmpty())
        DeferToDrawWhileAlive([this]() { OnRNGChange(); }, false);
    if (pbLuckyNumber != nullptr)
        pbLuckyNumber->setFont(F(trivexa::APP46));
    TStylePanel::OnBetsOpen();
    if (pBtnStart != nullptr)
        pBtnStart->setCaption(Upper(Text(628, "Start")), 0);
}

void TBottomPanelTRIVEXA::OnHideLastWinNumberInfo()
{
    HideLastWinLater();
}

void TBottomPanelTRIVEXA::OnRequestCreditPollPause()
{
    if (pClient != nullptr && pClient->GetBetCredit() != 0)
        pClient->DisableCreditsPoll();
    if (polCurrentWinValue != nullptr)
        polCurrentWinValue->setOdoConfigWithExpireEnable(2500, 0);
}

void TBottomPanelTRIVEXA::OnRequestCreditPollResume()
{
    if (pClient != nullptr)
        pClient->EnableCreditsPoll();
    WinValueToDisplayCredits = 0;
    if (polCurrentCreditValue != nullptr)
        polCurrentCreditValue->setOdoConfigWithExpireEnable(2500, 0);
    if (polCurrentWinValue != nullptr)
        polCurrentWinValue->setOdoConfigWithExpireEnable(0, 2500);
}

void TBottomPanelTRIVEXA::ShowMessageToPlayer(std::string name, void* data, void* user)
{
    if (name != "OnSetVirtualCreditCoefficient") {
        TBottomPanel::ShowMessageToPlayer(name, data, user);
        return;
    }
    if (pMessageBox != nullptr)
        pMessageBox->ShowMessage("", "1 " + Text(709, "Credit") + " = " + VirtualCreditMoney(1) + " " + Currency, "",
                                 2000, 0, 0, 0, 0);
    if (pBtnDenomi != nullptr)
        pBtnDenomi->setCaption(DenomiCaption(), 0);
    SetLimitCaptions();
}

void TBottomPanelTRIVEXA::OnStakeChange(std::string, void*, void*)
{
    const uint64_t* chips = StakeChipValues();
    if (pRoulette != nullptr && chips != nullptr)
        pRoulette->SetBettingChipValue(static_cast<int>(chips[CurrentChipIndex]));
    SetLimitCaptions();
    // As the denomination change: the button follows the denomination mode.
    if (pBtnDenomi != nullptr)
        pBtnDenomi->setCaption(DenomiCaption(), 0);
    refreshChipsValues(chips);
}

void TBottomPanelTRIVEXA::OnScreensaverShow()
{
    SelectWideBet(0);
    TableViewWithSecondChip();
}

void TBottomPanelTRIVEXA::ShowTableSeries(bool show)
{
    for (TStyleButton2* button : {pBtnZerroGame, pBtnBigSeries, pBtnOrphans, pBtnOrphans1, pBtnSmallSeries, pBtnMax})
        Shown(button, show);
}

void TBottomPanelTRIVEXA::ShowTrackSeries(bool show)
{
    for (TStyleButton2* button : {pBtnZeroGame_inTrack, pBtnBigSeries_inTrack, pBtnBigSeries_inTrack2,
                                  pBtnSmallSeries_inTrack, pBtnOrphans_inTrack, pBtnOrphans_inTrack1})
        Shown(button, show);
}

void TBottomPanelTRIVEXA::OnTableTrackToggle(std::string name, void* data, void* user)
{
    TStylePanel::OnTableTrackToggle(name, data, user);
    Shown(pBtnRepeat_ontrack, true);
    const auto target = reinterpret_cast<intptr_t>(data);
    if (target == 1) {
        ShowTableSeries(true);
    } else if (target == 2) {
        ShowTableSeries(false);
        ShowTrackSeries(true);
    }
}

void TBottomPanelTRIVEXA::OnTableTrackFinish(std::string name, void* data, void* user)
{
    TStylePanel::OnTableTrackFinish(name, data, user);
    const auto target = reinterpret_cast<intptr_t>(data);
    if (target == 1) {
        Shown(pBtnRepeat_ontrack, false);
        ShowTrackSeries(false);
    } else if (target == 2) {
        Shown(pBtnRepeat, false);
        ShowTableSeries(false);
    }
}

void TBottomPanelTRIVEXA::ShowLogo()
{
    if (pilLogo == nullptr || pilLogo->isVisible())
        return;
    pilLogo->setVisible(true);
    After(10000, static_cast<void (TBottomPanel::*)()>(&TBottomPanelTRIVEXA::HideLogo),
          "TBottomPanelTRIVEXA::HideLogo, 10000");
}

void TBottomPanelTRIVEXA::HideLogo()
{
    if (static_cast<int16_t>(calclientdrv::TimeLeft(CurrentRPC())) > 100) {
        After(10000, static_cast<void (TBottomPanel::*)()>(&TBottomPanelTRIVEXA::HideLogo),
              "TBottomPanelTRIVEXA::HideLogo, 10000");
        return;
    }
    if (pilLogo != nullptr && pilLogo->isVisible())
        pilLogo->setVisible(false);
}

// ---- every frame

void TBottomPanelTRIVEXA::FrameButtons()
{
    const bool locked = ClientLocked();
    FrameSourceKey();
    // Denomination, lock, cash-out and the view buttons as the keys see them.
    FrameCommandKeys();
    FrameBetKeys();
    // The lock button goes while any lock holds.
    if (pBtnLock != nullptr) {
        pBtnLock->setEnabled(pBtnLock->isEnabled() && !locked);
        pBtnLock->setVisible(!locked && LockButtonDisabled == 0);
    }
    FrameChipMarks();
}

void TBottomPanelTRIVEXA::logic()
{
    if (!isVisible())
        return;
    if (!mComplete) {
        gcn::BasicContainer::logic();
        return;
    }
    const int phase = calclientdrv::GamePhase(CurrentRPC());
    FrameRoundStatus();
    FrameStartHighlight();
    if (phase == kLogoPhase && mLastPhase != kLogoPhase)
        ShowLogo();
    mLastPhase = phase;
    RefreshDeviceLines();
    FrameEraserStill(polCurrentCreditValue, polCurrentBetValue);
    if (FrameBalanceCounters(polCurrentCreditValue, polCurrentBetValue, polCurrentWinValue, WinValueToDisplayCredits))
        FrameLastAmounts(plLastBetValue, plLastWinValue, plMaxWinValue);
    FrameButtons();
    gcn::BasicContainer::logic();
}

void TBottomPanelTRIVEXA::FramePots(TJackpotClient* jackpot)
{
    UpdatePotCounters(plPotValue[0], plPotValue[1]);
    // In money a pot too long for the counter drops its currency text.
    if (ShowPlayerBalanceInCredit || mShowCurrencySign == 2)
        return;
    for (int level = 0; level < 2; ++level)
        if (plPotValue[level] != nullptr && jackpot->getPotValueCents(level) > kLongestPotWithCurrency)
            plPotValue[level]->SetSuffix("", "");
}

void TBottomPanelTRIVEXA::FrameLucky(TJackpotClient* jackpot)
{
    if (pbLuckyNumber == nullptr)
        return;
    const long lucky = jackpot->getLuckyNumber();
    if (jackpot->showLuckyHint()) {
        if (lucky < 0) {
            pbLuckyNumber->setFont(F(trivexa::APP46));
            pbLuckyNumber->setCaption("", 0);
            pbLuckyNumber->setDisabledImage(nullptr);
        } else if (pbLuckyNumber->getCaption().empty()) {
            // Chosen once: the hint stays until the caption is cleared.
            pbLuckyNumber->setFont(F(trivexa::APP18));
            pbLuckyNumber->setDisabledImage(nullptr);
            if (jackpot->isJackpotGold() || jackpot->isJackpotSilver())
                pbLuckyNumber->setCaption(numToHint(static_cast<int>(lucky)), 0);
        }
    } else if (jackpot->getJackpotMode(0) == 0) {
        pbLuckyNumber->setCaption("?", 0);
    } else if (jackpot->isJackpotGame()) {
        ShowLuckyOfJackpotGame(lucky, F(trivexa::APP46));
    }
}

int TBottomPanelTRIVEXA::FrameOverlays(TJackpotClient* jackpot)
{
    int level = -1;
    if (jackpot->isJackpotGame() && jackpot->announceJackpotGame()) {
        if (pJackpotOverlayHidden != nullptr)
            pJackpotOverlayHidden->setVisible(false);
        if (jackpot->isJackpotGold() && jackpot->announceJackpotGameGold()) {
            Shown(pbJackpotSelector[0], true);
            if (pbJackpotSelector[0] != nullptr)
                Shown(pbJackpotSelector[1], false);
            pJackpotOverlay->setVisible(true);
            level = 0;
        }
        if (jackpot->isJackpotSilver() && jackpot->announceJackpotGameSilver()) {
            Shown(pbJackpotSelector[1], true);
            Shown(pbJackpotSelector[0], false);
            pJackpotOverlay->setVisible(true);
            level = 1;
        }
    } else {
        Shown(pbJackpotSelector[0], false);
        Shown(pbJackpotSelector[1], false);
        pJackpotOverlay->setVisible(false);
        pJackpotOverlayHidden->setVisible(jackpot->isJackpotEnabled() || jackpot->isJackpotAvailable() != 0);
    }
    if (jackpot->getJackpotMode(0) == 0) {
        pJackpotOverlay->setVisible(true);
        pJackpotOverlayHidden->setVisible(false);
    }
    return level;
}

int64_t TBottomPanelTRIVEXA::JackpotMinBetCredits(int level) const
{
    auto* jackpot = dynamic_cast<TJackpotClient*>(TPanelBase::pJackpotClient);
    // The base's search is bounded: a credit worth nothing still ends it.
    return LuckyMinBetCredits(jackpot != nullptr ? jackpot->getJackpotMinBetCents(level) : 0);
}

void TBottomPanelTRIVEXA::drawLogic(gcn::Graphics* graphics)
{
    if (!isVisible())
        return;
    auto* jackpot = dynamic_cast<TJackpotClient*>(pJackpotClient);
    if (mComplete && jackpot != nullptr && pJackpotOverlay != nullptr && pJackpotOverlayHidden != nullptr) {
        FramePots(jackpot);
        FrameLucky(jackpot);
        const int level = FrameOverlays(jackpot);
        if (level >= 0 && plLuckyBetValue != nullptr) {
            const int64_t credits = JackpotMinBetCredits(level);
            if (ShowPlayerBalanceInCredit || pClient == nullptr)
                plLuckyBetValue->setCaption(Text(1526, "Min Bet") + ": " + std::to_string(credits) + " " +
                                                Lower(Text(709, "Credit")),
                                            0);
            else
                plLuckyBetValue->setCaption(Text(1526, "Min Bet") + ": " + VirtualCreditMoney(credits) + " " +
                                                Upper(Currency),
                                            0);
        }
    }
    // The jackpot's history opens from the jackpot display, where one shows.
    if (pBtnJackpotHistory != nullptr)
        pBtnJackpotHistory->setVisible((pJackpotOverlay != nullptr && pJackpotOverlay->isVisible()) ||
                                       (pJackpotOverlayHidden != nullptr && pJackpotOverlayHidden->isVisible()));
    TPanelBase::drawLogic(graphics);
}
