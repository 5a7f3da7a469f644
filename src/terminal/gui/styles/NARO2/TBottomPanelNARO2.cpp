#include "terminal/gui/styles/NARO2/TBottomPanelNARO2.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <initializer_list>
#include <vector>

#include "MyUtils.h"
#include "MyUtilsImages.h"
#include "MyUtilsTime.h"
#include "TAnyGameClient.h"
#include "TAppGuiModule.h"
#include "TApplication.h"
#include "TBalanceManager.h"
#include "TDBApplication.h"
#include "TLangMessages.h"
#include "TRNGManager.h"
#include "Ticks.h"
#include "calclient/calclient_drv.h"
#include "components/TVideoControl2.h"
#include "terminal/round/TBetStake.h"
#include "terminal/round/TBets.h"
#include "terminal/jackpot/TJackpotClient.h"
#include "terminal/round/TRouletteClient.h"
#include "terminal/drv/money/TMoneyAcceptor.h"
#include "terminal/gui/player/TLastGames.h"
#include "terminal/gui/comp/SDLTrueTypeFont.h"
#include "terminal/gui/styles/NARO2/TBoardGraphicsNARO2.h"
#include "terminal/gui/styles/NARO2/TNaro2Places.h"
#include "terminal/gui/comp/TMessageBox.h"
#include "terminal/gui/comp/TStyleButton2.h"
#include "terminal/gui/comp/TWidgetSupport.h"
#include "terminal/gui/comp/TStyleCyphers2.h"
#include "terminal/gui/comp/TStyleImageList.h"
#include "terminal/gui/comp/TStyleLabel.h"
#include "terminal/gui/comp/TStyleLights2.h"
#include "terminal/gui/comp/TStyleNumberBar2.h"
#include "terminal/gui/comp/TStyleOdoValueLabel.h"
#include "terminal/gui/comp/TStyleRadioButton.h"
#include "terminal/gui/comp/TStyleSprite.h"
#include "terminal/gui/comp/TStyleTimeBar.h"
#include "terminal/gui/player/TBoardPanel.h"
#include "terminal/gui/player/TJackpotHistoryPanel.h"
#include "terminal/gui/player/TKioskTicketsPanel.h"
#include "terminal/gui/operator/TLastGamesPanel.h"
#include "terminal/gui/player/TPayoutPanel.h"
#include "terminal/gui/styles/KORVA/TPresetsPanelKORVA.h"
#include "terminal/gui/player/TRNGMenuPanel.h"
#include "terminal/gui/styles/NARO2/TStatisticsFrame_NARO2.h"
#include "terminal/gui/player/TVideoPanel.h"
#include "terminal/gui/player/TVirtualCreditSelect.h"

using tavik_sdl2::pApp;

namespace {

const gcn::Color kWhite(naro2::kWhite);
const gcn::Color kBlack(naro2::kBlack);
const gcn::Color kLight(naro2::kLight);

TStyleHooks Naro2Hooks()
{
    TStyleHooks h;
    h.name = "TBottomPanelNARO2";
    h.reloadShortHistory = true;
    h.zoomVideoOnWin = true;
    h.autoRepeat = true;
    h.clearStartCaption = true;
    h.winValueAtCalculationDone = true;
    h.ready = TStyleHooks::READY_NO_JACKPOT_SHOW;
    h.lockDisablesInput = true;
    h.valuesHideOnGeneralLockOnly = true;
    h.viewCrossFade = true;
    h.stakeCaptions = true;
    h.blinkStart = true;
    h.kioskMessage = naro2::kKioskMessage.message;
    h.kioskMessageText = naro2::kKioskMessage.text;
    h.repeatInKiosk = true;
    h.eraserOnBoard = true;
    h.startClearsCaption = true;
    h.denomiChecked = false;
    h.undoKey = true;
    h.unitCaption = TStyleHooks::UNIT_CAPTION_UPPER;
    return h;
}

void Log(const char* line)
{
    if (pApp != nullptr)
        pApp->WriteLog(0, 0, std::string(line));
}

} // namespace

const TStyleHooks TBottomPanelNARO2::kHooks = Naro2Hooks();

TBottomPanelNARO2::TBottomPanelNARO2(gcn::Container* parent, int x, int y, int w, int h)
    : TStylePanel(parent, x, y, w, h, kHooks)
{
    if (parent == nullptr)
        return;
    BuildFonts();
    BuildSubPanels(parent, {naro2::kChooser.x, naro2::kChooser.y, naro2::kChooser.w, naro2::kChooser.h});
    // The denomination choice covers the panel; the cash-out its middle.
    pVirtualCreditSelectPanel->setPosition(x, y);
    pVirtualCreditSelectPanel->setSize(w, h);
    pPnlPlayerPayout->setPosition(w / 2 - 240, h / 2 - 400);
    pPnlPlayerPayout->setSize(480, 800);
    if (KioskMode())
        PayoutButtonDisabled = 1;
    Setting("FONT_SZ_CHIP", "16", "ChipSelect FontSize", "Velikost pisave [5..100]");

    if (!BuildBoard([]() -> TBoardGraphics* { return new TBoardGraphicsNARO2(); }))
        return;

    pTimeLeft = BuildBoardTimeBar(naro2::kTimeBar, naro2::kTimeBar.h - 1, 1);

    BuildCommandButtons();
    BuildBoardButtons();
    BuildBottomRow();
    BuildMiniLights();
    BuildVideo();
    BuildLastWinNumber();
    BuildJackpot();
    BuildChips();
    BuildBalances();

    PlaceCreditToggle(naro2::kCreditToggle);
    if (KioskMode()) {
        pBtnCreateTicket = Key(naro2::kTicketKey);
        SetFaces(pBtnCreateTicket, naro2::kTicketFaces);
        pBtnCreateTicket->ClickSound = "";
        pPnlKioskTickets = OnLayer(new TKioskTicketsPanel(parent, w / 2 - 240, h / 2 - 400, 480, 800));
        if (pPowerPanelImg != nullptr)
            pPnlKioskTickets->SetBackgroundImage(pPowerPanelImg);
        ListenToKioskTickets();
    }
    pBtnTransparent = Key(naro2::kHideChipsKey);
    pbtnIndicaPremios = Key(naro2::kShowWinsKey);
    for (TStyleButton2* button : {pBtnTransparent, pbtnIndicaPremios}) {
        button->setVisible(true);
        button->setEnabled(true);
    }

    BuildStatus(parent);
    BuildWinNumbers();
    pStat = new TStatisticsFrame_NARO2(this, MyUtils::ImageDir(), 0, 0, getWidth(), getHeight(), 200);
    pPresetsPanel = new TPresetsPanelNARO2(this, presets::kNaro2.x, presets::kNaro2.y, presets::kNaro2.w,
                                           presets::kNaro2.h, F(naro2::APP16), F(naro2::APP14), F(naro2::APP16));
    RefreshWinNumberHistory(true, true);
    setOpaque(false);
    lockPending = false;
    // The lock's sign between the history (to 420) and the station's box
    // (721 to 819); the panel's box under the station's, not over its words.
    BuildLockAndMessage(parent, naro2::kLockSign, naro2::kMessageBox, pMessageBoxFont);
    ReadLateralSetting();
    ListenToCreditPolls(tavik_sdl2::ACTION_NORMAL);
    mTableButtons = {pBtnBigSeries, pBtnOrphans, pBtnSmallSeries, pBtnMax};
    mTrackButtons = {pBtnAdditionalRedLeft,    pBtnAdditionalBlackLeft, pBtnAdditionalRedRight,
                     pBtnAdditionalBlackRight, pBtnBigSeries_inTrack,   pBtnOrphans_inTrack,
                     pBtnSmallSeries_inTrack};
    mLockHidden = {polCurrentCreditValue, polCurrentWinValue, polCurrentBetValue, plMaxWinValue};
    mComplete = true;
    gcn::ActionEvent second(nullptr, "btnChip2");
    action(second);
    Recaption();
    if (pVideoPanel != nullptr && pVideoPanel->IsVideoLoaded())
        pVideoPanel->requestMoveToTop();
    RaiseAll({pBtnSetRNG, pbtnHelp});
}

TBottomPanelNARO2::~TBottomPanelNARO2()
{
    // The camera is the live video's player, which goes with the panel.
    TakeDownStyle({});
}

void TBottomPanelNARO2::BuildFonts()
{
    FontTable(naro2::kFonts, mFont);
    SettingFonts("18", "22", "28", "Font size [5..100]", "GameStatusFont.ttf", "BalanceFont.ttf");
}

gcn::SDLTrueTypeFont* TBottomPanelNARO2::F(naro2::Font font) const
{
    return font < naro2::FONT_COUNT ? mFont[font] : nullptr;
}

TStyleButton2* TBottomPanelNARO2::Key(const naro2::Key& key, TPanelBase* on, bool track)
{
    const naro2::Place& p = key.at;
    TPanelBase* panel = on != nullptr ? on : this;
    TStyleButton2* button = track ? panel->AddButtonFromTrack(key.id, "", p.x, p.y, p.w, p.h, "", F(key.font), 0,
                                                              key.textY, gcn::Color(key.colour), 1)
                                  : panel->AddButton(key.id, "", p.x, p.y, p.w, p.h, "", F(key.font), 0, key.textY,
                                                     gcn::Color(key.colour), 1);
    // A light caption greys as the disabled faces' own do: the derived dark
    // grey vanishes on them.
    if (key.colour == naro2::kLight)
        button->TextColorDisabled = gcn::Color(naro2::kDisabledCaption);
    return button;
}

TStyleButton2* TBottomPanelNARO2::OnBoard(TStyleButton2* button)
{
    button->addActionListener(this);
    return button;
}

void TBottomPanelNARO2::BuildCommandButtons()
{
    const std::pair<TStyleButton2**, const naro2::Key*> commands[] = {
        {&pBtnLock, &naro2::kLockKey},        {&pBtnStatistics, &naro2::kInfoKey}, {&pBtnPay, &naro2::kCashOutKey},
        {&pBtnDenomi, &naro2::kDenomiKey},    {&pBtnDenomiPlus, &naro2::kDenomiPlusKey},
        {&pLang, &naro2::kLanguageKey},       {&pBtnStart, &naro2::kStartKey},     {&pbtnHelp, &naro2::kHelpKey},
        {&pBtnMute, &naro2::kSoundKey},       {&pBtnLastGameInfo, &naro2::kLastGameKey},
    };
    for (const auto& [member, key] : commands)
        *member = Key(*key);
    ReadLockSetting();
    pBtnStatistics->setVisible(true);
    SetKeys({pBtnDenomi, pBtnDenomiPlus}, KEY_SILENT);
    pBtnDenomiPlus->Line2Visible = true;
    if (pLangMessages != nullptr)
        pLang->LanguageID = pLangMessages->CurrentLanguageID;
    // The language's picture, or without it its name, in the button's own
    // place between the game's number and the player's.
    pLang->drawImgXOfset = 40;
    pLang->drawImgYOfset = 4;
    pLang->setAlignment(gcn::Graphics::CENTER);
    pBtnStart->DrawHighInseadOfNormal = false;
    pBtnStart->setHighImage(pBtnStart->getDownImage());
    pBtnStart->setEnabled(false);
    pBtnStart->setVisible(true);
    SetFaces(pbtnHelp, naro2::kHelpFaces);
    pBtnMute->Tag = 1;
    pBtnMute->setEnabled(true);
    pBtnLastGameInfo->setEnabled(false);
    for (TStyleButton2* button : {pBtnStart, pBtnMute, pBtnLastGameInfo}) {
        button->setVisible(true);
        button->TextColorDisabled = button->TextColor;
    }
    SetKeys({pBtnStart, pBtnMute, pBtnLastGameInfo}, KEY_STILL);
}

void TBottomPanelNARO2::BuildBoardButtons()
{
    const std::pair<TStyleButton2**, const naro2::SideKey*> sides[] = {
        {&pBtnRepeat, &naro2::kRepeatKey},
        {&pBtnNeighb, &naro2::kNeighbourKey},
        {&pBtnTrack, &naro2::kTrackKey},
        {&pBtnBoard, &naro2::kTableKey},
        {&pBtnAdditionalRedLeft, &naro2::kTrackSideKeys[0]},
        {&pBtnAdditionalBlackLeft, &naro2::kTrackSideKeys[1]},
        {&pBtnAdditionalRedRight, &naro2::kTrackSideKeys[2]},
        {&pBtnAdditionalBlackRight, &naro2::kTrackSideKeys[3]},
    };
    for (const auto& [member, side] : sides) {
        TStyleButton2* button = Key(side->key, pBoardPanel, side->track);
        *member = OnBoard(button);
        button->ClickSound = "";
        button->Line2Visible = true;
        button->Tag = side->tag;
        // The side buttons of the racetrack show with it.
        button->setVisible(!side->track);
        if (side->key.textY == 0)
            button->setLine2Font(F(naro2::APP12));
    }
    // "NEIGHBOUR" inside the button's 89 pixels.
    pBtnNeighb->setFont(F(naro2::APP12));
    pBtnNeighb->setLine2Font(F(naro2::APP12));
    // The button takes its own reference.
    const naro2::Place& repeat = naro2::kRepeatKey.key.at;
    pBtnRepeat->setHighImage(SubImage(pimgDisableTrack, repeat.x, repeat.y,
                                      repeat.w, repeat.h, 1));
    pBtnRepeat->AutoDrawHightOnLongPressDelay = 500;
    pBtnUndo = Key(naro2::kUndoKey);
    pBtnUndo->ClickSound = "";
    pBtnUndo->Line2Visible = true;
}

void TBottomPanelNARO2::BuildBottomRow()
{
    if (doubleZero) {
        TStyleButton2** series[] = {&pBtnBigSeries, &pBtnSmallSeries, &pBtnOrphans};
        for (size_t k = 0; k < std::size(series); ++k) {
            TStyleButton2* button = Key(naro2::kSeriesKeys[k]);
            button->ClickSound = "";
            button->Line2Visible = true;
            *series[k] = button;
        }
        TStyleButton2** sectors[] = {&pBtnBigSeries_inTrack, &pBtnOrphans_inTrack, &pBtnSmallSeries_inTrack};
        for (size_t k = 0; k < std::size(sectors); ++k) {
            const naro2::Key& sector = naro2::kTrackSectors[k];
            TStyleButton2* button = OnBoard(Key(sector, pBoardPanel, true));
            Caption(button, sector.caption);
            button->ClickSound = "";
            button->Line2Visible = false;
            button->setVisible(false);
            button->Tag = 1;
            SetFaces(button, styleplaces::kNoFaces);
            *sectors[k] = button;
        }
    }
    pBtnMax = Key(naro2::kMaxKey);
    pBtnMemory = Key(naro2::kMemoryKey);
    pBtnPresets = Key(naro2::kPresetsKey);
    for (TStyleButton2* button : {pBtnMax, pBtnMemory})
        button->ClickSound = "";
    for (TStyleButton2* button : {pBtnMax, pBtnMemory, pBtnPresets})
        button->Line2Visible = true;

    const naro2::Key& mode = naro2::kBetModeKey;
    pBtnBetMode = AddRadioButton(mode.id, "", "grpBetMode", mode.at.x, mode.at.y, mode.at.w, mode.at.h, F(mode.font), 0,
                                 mode.textY, gcn::Color(mode.colour), 1);
    pBtnBetMode->setLine2Font(F(naro2::APP12));
    pBtnBetMode->Line2Visible = true;
    pBtnBetMode->drawBetweenLinesGap = 32;
    pBtnBetMode->setPadding(20);
    BetModeBySetting(pBtnBetMode);

    TStyleRadioButton** wides[] = {&pBtnWideBet0, &pBtnWideBet1, &pBtnWideBet2, &pBtnWideBet4};
    for (size_t k = 0; k < std::size(wides); ++k) {
        const naro2::Key& wide = naro2::kWideKeys[k];
        *wides[k] = AddRadioButtonFromTrack(wide.id, "", "grpWideBets", wide.at.x, wide.at.y, wide.at.w, wide.at.h,
                                            F(wide.font), 0, wide.textY, gcn::Color(wide.colour), 1);
        (*wides[k])->setVisible(false);
        (*wides[k])->Tag = 1;
    }
    pBtnWideBet0->setSelected(true);
}

void TBottomPanelNARO2::BuildChips()
{
    static_assert(std::size(naro2::kChipX) == CHIP_COUNT);
    const naro2::Place& glow = naro2::kChipGlow;
    for (int k = 0; k < CHIP_COUNT; ++k) {
        const int x = naro2::kChipX[k];
        TStyleRadioButton* chip =
            AddChip(k, {x, naro2::kChipY, naro2::kChipSize, naro2::kChipSize},
                    F(k == 0 ? naro2::BOLD25 : naro2::CHIP21), F(naro2::APP14), kBlack, {x + glow.x, glow.y, glow.w, glow.h});
        if (k == 0)
            chip->setLine2Font(F(naro2::APP11));
        else
            chip->setPadding(15);
    }
    pBtnChip[0]->Line2Visible = false;
    SelectChip(1);
    pBtnChip[1]->setSelected(true);
    Log("Chips OK!");
}

void TBottomPanelNARO2::BuildMiniLights()
{
    if (!doubleZero)
        return;
    const struct {
        TStyleLights2** member;
        const char* folder;
        int x, y;
        bool shown;
    } displays[] = {{&pMiniTrackLights, "00MiniTrack/", 0, 0, true}, {&pMiniTableLights, "00MiniTable/", 0, 0, false}};
    // Both displays' pictures decoded at once: each number's covered, then
    // win picture.
    std::vector<std::string> files;
    for (const auto& d : displays)
        for (unsigned n = 0; n <= 37; ++n) {
            const std::string file = "MiniLight-" + std::to_string(n) + ".png";
            files.push_back(MyUtils::ImageDir() + d.folder + "normal/" + file);
            files.push_back(MyUtils::ImageDir() + d.folder + "win/" + file);
        }
    MyUtils::SurfaceBatch pictures(std::move(files), SDL_PIXELFORMAT_ARGB8888);
    size_t at = 0;
    for (const auto& d : displays) {
        const std::string folder = d.folder;
        const naro2::Place& place = naro2::kMiniLights;
        auto* lights = new TStyleLights2(gcn::Image::Lend(folder + "Background.png", true, 0), this, place.x, place.y,
                                         place.w, place.h);
        for (unsigned n = 0; n <= 37; ++n, at += 2)
            lights->addLightPictures(d.x, d.y, n, pictures.Take(at), pictures.Take(at + 1), 3968);
        lights->setEnabled(d.shown);
        lights->setVisible(d.shown);
        *d.member = lights;
    }
}

void TBottomPanelNARO2::BuildVideo()
{
    int screenW = getWidth(), screenH = getHeight();
    if (pApp != nullptr) {
        if (tavik_sdl2::TAppParam* p = pApp->GetParam("ScreenW", 15))
            screenW = static_cast<int>(p->AsInteger(screenW));
        if (tavik_sdl2::TAppParam* p = pApp->GetParam("ScreenH", 15))
            screenH = static_cast<int>(p->AsInteger(screenH));
    }
    pVideoPanel = new TVideoPanel(this, 0, 0, screenW, screenH, widgets::GuiRenderer(), "pVideoControl");
    const int64_t zoom = Setting("VIDEO_AUTO_ZOOM", "0", "Video auto zoom",
                                 "Video auto zoom: 1 = video se avtomatsko povecuje/pomanjsuje glede na fazo igre, 0 = "
                                 "izklopljena ta funkcija.");
    RNGDataPtr current = TRNGManager::GetCurrent();
    std::string address = current ? current->Instance.VideoURL : std::string();
    // A file name is the media folder's; the video panel plays nothing
    // outside it and no protocol but the stream ones.
    const bool local = !address.empty() && address.find("http://") == std::string::npos &&
                       address.find("https://") == std::string::npos;
    if (local)
        address = MyUtils::ImageDir() + address;
    const naro2::Place& video = naro2::kVideo;
    const bool loaded = pVideoPanel->LoadVideo(address, video.x, video.y, video.w, video.h, true, 1) >= 0;
    if (local) {
        pVideoPanel->LoopVideo();
        pVideoPanel->DisableMouseEvents();
    } else {
        pVideoPanel->SetExtendedSize(naro2::kVideoLarge.x, naro2::kVideoLarge.y, naro2::kVideoLarge.w,
                                     naro2::kVideoLarge.h);
    }
    pVideoPanel->EnableAutoZoom(static_cast<int>(zoom));
    pVideoPanel->DisableAudio();
    if (loaded) {
        pVideoPanel->setVisible(true);
        if (TLastGames* history = LastGames())
            history->SetCamera(pVideoPanel->GetVideoControl());
    }

    BuildSourceMenu();
    if (!loaded) {
        Log("Set up Promo-LeftUP");
        auto* promo = new TStyleSprite(this, widgets::GuiRenderer(), video.x, video.y, video.w, video.h,
                                       MyUtils::ImageDir() + "/Promo-LeftUP.png",
                                       TStyleSprite::LOOP, "psPromo");
        const int64_t delay = Setting("SPRITE_PROMO_DELAY", "40", "Sprite promo delay",
                                      "Na koliko milisekund zamenjamo sliko za promo.");
        // Frames a second; a delay of 0 or less keeps the default pace.
        mPromoRate = 1000.0f / static_cast<float>(delay > 0 ? delay : 40);
        promo->SetRefreshRate(mPromoRate);
        pPromo = promo;
        Log("Set up Promo-LeftUP OK!");
    }
    pBtnSetRNG = SourceKey(video, true);
    Log("RPC button and panel OK!");
}

void TBottomPanelNARO2::BuildLastWinNumber()
{
    BuildSourceLastWinPictures(naro2::kLastWinNumber);
    Log("LastWinNumber OK!");
}

void TBottomPanelNARO2::BuildJackpot()
{
    auto* jackpot = dynamic_cast<TJackpotClient*>(pJackpotClient);
    if (jackpot == nullptr || jackpot->isJackpotAvailable() == 0)
        return;
    const naro2::Place& at = naro2::kJackpot;
    const int ox = at.x, oy = at.y;
    pJackpotOverlay = new TPanelBase(this, ox, oy, at.w, at.h);
    pJackpotOverlay->setVisible(false);
    pJackpotOverlay->SetBackgroundImage(gcn::Image::Lend("JackpotBack.png"));
    pJackpotOverlayHidden = new TPanelBase(this, ox, oy, at.w, at.h);
    pJackpotOverlayHidden->setVisible(false);
    pJackpotOverlayHidden->SetBackgroundImage(gcn::Image::Lend("JackpotBackDisabled.png"));

    BuildJackpotWin({0, 0, getWidth(), getHeight()}, naro2::kJackpotWin, F(naro2::APP110), F(naro2::APP64));

    const naro2::Place& lucky = naro2::kLuckyNumber;
    pbLuckyNumber = pJackpotOverlay->AddButton("", "", lucky.x, lucky.y, lucky.w, lucky.h, "", nullptr, 0, 0, kWhite, 1);
    pbLuckyNumber->setFont(F(naro2::APP26));
    pbLuckyNumber->setEnabled(false);
    pbLuckyNumber->DrawNormalIfDisalbedNULL = false;
    pbLuckyNumber->TextColorDisabled = pbLuckyNumber->TextColor;
    SetFaces(pbLuckyNumber, naro2::kLuckyFaces);

    const int levels = jackpot->getNumJackpotEnabled();
    const naro2::PotLevel* table = levels >= 1 && levels <= 3 ? naro2::kPotLevels[levels - 1] : nullptr;
    const char* const names[] = {"PotCyphersGold", "PotCyphersSilver", "PotCyphersBronze"};
    for (int j = 0; table != nullptr && j < levels; ++j) {
        const naro2::PotLevel& l = table[j];
        plPotValue[j] = PotFigure(this, {ox + l.x, oy + l.y, naro2::kPotW, l.h}, "/JackpotCypherNumbers.png",
                                  "/JackpotCypher", ".png", names[j]);
        plPotValue[j]->SetAlignment(RIGHT_CENTER);
        if (l.selectorY == 0)
            continue;
        const naro2::Place& mark = naro2::kPotSelector;
        TStyleButton2* selector = pJackpotOverlay->AddButton("", "", ox + mark.x, oy + l.selectorY, mark.w, mark.h, "",
                                                             nullptr, 0, 0, kWhite, 1);
        SetFaces(selector, naro2::kSelectorFaces);
        // A mark of the level in play, not a key: the history's touch area
        // over the display takes the touches there.
        selector->setEnabled(false);
        selector->setVisible(false);
        pbJackpotSelector[j] = selector;
    }
    const naro2::Place& bet = naro2::kLuckyBet;
    plLuckyBetValue = pJackpotOverlay->AddLabel("Min bet: 100 credits", bet.x, bet.y, bet.w, bet.h, kWhite);
    plLuckyBetValue->setAlignment(gcn::Graphics::CENTER);
    plLuckyBetValue->setFont(F(naro2::APP12));
    plLuckyBetValue->setEnabled(levels > 0);
    ReadQuestionMarkSetting();
    const naro2::Place& history = naro2::kJackpotHistory;
    pBtnJackpotHistory =
        AddButton("btnJackpotHistory", "", history.x, history.y, history.w, history.h, "", nullptr, 0, 0, kWhite, 1);
    SetFaces(pBtnJackpotHistory, styleplaces::kNoFaces);
}

void TBottomPanelNARO2::BuildBalances()
{
    const naro2::Place& message = naro2::kGameMessage;
    pMainText =
        AlignedLabel("", message.x, message.y, message.w, message.h, kBlack, gcn::Graphics::CENTER, pGameStatusFont);
    pMainText->setForegroundColor(kBlack);
    const struct {
        TStyleLabel** caption;
        TStyleOdoValueLabel** value;
        const naro2::Balance& row;
    } rows[] = {
        {&plCurrentCreditCaption, &polCurrentCreditValue, naro2::kCreditRow},
        {&plCurrentBetCaption, &polCurrentBetValue, naro2::kBetRow},
        {&plCurrentWinCaption, &polCurrentWinValue, naro2::kWinRow},
    };
    for (const auto& [caption, member, row] : rows) {
        *caption = AlignedLabel("", row.captionX, row.y, row.captionW, naro2::kBalanceCaptionH, gcn::Color(row.colour),
                                gcn::Graphics::RIGHT, F(row.font));
        const int valueY = row.y + naro2::kBalanceValueDY;
        *member = BalanceValue(this, {naro2::kBalanceValueX, valueY, naro2::kBalanceValueW, naro2::kBalanceValueH},
                               kBlack, gcn::Graphics::RIGHT, false);
    }
    plCurrentCreditCaption->setVerticalAlignment(0);
    // Beside its value: at the WIN row the two captions lay over each other.
    const naro2::Place& maxWin = naro2::kMaxWinCaption;
    plMaxWinCaption =
        AlignedLabel("", maxWin.x, maxWin.y, maxWin.w, maxWin.h, kLight, gcn::Graphics::RIGHT, F(naro2::BOLD22));
    const naro2::Place& maxWinValue = naro2::kMaxWinValue;
    plMaxWinValue = AlignedLabel("", maxWinValue.x, maxWinValue.y, maxWinValue.w, maxWinValue.h, kBlack,
                                 gcn::Graphics::RIGHT, pCreditStatusFont);
    for (TStyleLabel* label : {plMaxWinCaption, plMaxWinValue})
        label->setVisible(pJackpotOverlay == nullptr);
    const naro2::Place& lastWin = naro2::kLastWinCaption;
    plLastWin = AlignedLabel(MyUtils::ToUppercase(Text(1010, "LAST WIN")), lastWin.x, lastWin.y, lastWin.w,
                             lastWin.h, kLight, gcn::Graphics::CENTER, F(naro2::BOLD18));
    plLastWin->setVisible(false);
}

void TBottomPanelNARO2::BuildStatus(gcn::Container* parent)
{
    const std::pair<TStyleLabel**, const naro2::Label&> labels[] = {
        {&plCommunicationStatus, naro2::kLinkLabel}, {&pPlayboardCaption, naro2::kPlayerCaption},
        {&pPlayboardNum, naro2::kPlayerNumber},      {&plRegistrationInfo, naro2::kGameNumber},
        {&plMalfunction, naro2::kMalfunction},
    };
    for (const auto& [member, l] : labels) {
        *member =
            AlignedLabel("", l.at.x, l.at.y, l.at.w, l.at.h, gcn::Color(l.colour), gcn::Graphics::CENTER, F(l.font));
    }
    plCommunicationStatus->setCaption(Text(767, "No master!"), 0);
    plCommunicationStatus->setVisible(false);
    pPlayboardNum->setCaption(std::to_string(StationNumber()), 0);
    ReadGameIdSetting();
    plRegistrationInfo->setCaption(Text(768, "Game") + ": 0", 0);
    plRegistrationInfo->setVisible(ShowGameIdOnPlayerScreen != 0);
    LayerDeviceLines(parent, naro2::kDeviceLines, kWhite, F(naro2::APP12));
}

void TBottomPanelNARO2::BuildWinNumbers()
{
    const naro2::Place& at = naro2::kWinHistory;
    auto* bar = new TStyleNumberBar2(naro2::kWinHistoryBalls, naro2::kWinHistoryGap, naro2::kWinHistoryFirstGap,
                                     naro2::kWinHistoryBall, naro2::kWinHistoryBall, 0, 0, false, kLight, this, at.x,
                                     at.y, at.w, at.h, F(naro2::HISTORY24));
    // The ball pictures are set on the tiles base itself: a member pointer of
    // that second base called through the bar draws a false vptr report from
    // GCC's UBSan.
    const struct {
        void (TNumberTiles::*set)(gcn::Image*);
        const char* file;
    } tiles[] = {
        {&TNumberTiles::SetBlkImage, "BlkNum_full.png"},   {&TNumberTiles::SetRedImage, "RedNum_full.png"},
        {&TNumberTiles::SetGrnImage, "GrnNum_full.png"},   {&TNumberTiles::SetBlkImageL, "BlkNumL_full.png"},
        {&TNumberTiles::SetRedImageL, "RedNumL_full.png"}, {&TNumberTiles::SetGrnImageL, "GrnNumL_full.png"},
    };
    TNumberTiles& base = static_cast<TNumberTiles&>(*bar);
    for (const auto& p : tiles)
        (base.*p.set)(Cached(p.file));
    const struct {
        void (TStyleNumberBar2::*set)(gcn::Image*);
        const char* file;
    } pictures[] = {
        {&TStyleNumberBar2::SetBlkNoBetsImage, "BlkNum_empty.png"}, {&TStyleNumberBar2::SetRedNoBetsImage, "RedNum_empty.png"},
        {&TStyleNumberBar2::SetGrnNoBetsImage, "GrnNum_empty.png"}, {&TStyleNumberBar2::SetBlkNoBetsImageL, "BlkNumL_empty.png"},
        {&TStyleNumberBar2::SetRedNoBetsImageL, "RedNumL_empty.png"}, {&TStyleNumberBar2::SetGrnNoBetsImageL, "GrnNumL_empty.png"},
        {&TStyleNumberBar2::SetBlkDownImage, "BlkNum_empty.png"},  {&TStyleNumberBar2::SetRedDownImage, "RedNum_empty.png"},
        {&TStyleNumberBar2::SetGrnDownImage, "GrnNum_empty.png"},  {&TStyleNumberBar2::SetBlkDownImageL, "BlkNumL_empty.png"},
        {&TStyleNumberBar2::SetRedDownImageL, "RedNumL_empty.png"}, {&TStyleNumberBar2::SetGrnDownImageL, "GrnNumL_empty.png"},
    };
    for (const auto& p : pictures)
        (bar->*p.set)(Cached(p.file));
    bar->SetEmptyImage(nullptr);
    bar->SetVertical(false);
    bar->SetRedBlackOffset(0);
    pWinNumbers = bar;
}

// ---- captions

void TBottomPanelNARO2::Caption(TStyleButton2* button, const naro2::Caption& caption, size_t from)
{
    if (button == nullptr || caption.text == nullptr)
        return;
    const std::string text = Text(caption.message, caption.text);
    const std::string shown = caption.upper ? MyUtils::ToUppercase(text) : text;
    if (caption.split)
        SplitCaption(button, shown, false, from);
    else
        button->setCaption(shown, 0);
}


void TBottomPanelNARO2::DenominationCaptions()
{
    if (pBtnDenomi != nullptr)
        pBtnDenomi->setCaption(MyUtils::ToLowercase("1 " + Text(709, "Credit") + " = " + VirtualCreditMoney(1)) + " " +
                                   Currency,
                               0);
    if (pBets != nullptr && pBets->getStake() != nullptr)
        LimitCaptions(*pBets->getStake());
}

void TBottomPanelNARO2::FitCreditCaption()
{
    // The credits' caption is the smaller bold one, the currency's the larger.
    if (ShowPlayerBalanceInCredit)
        FitCaption(plCurrentCreditCaption, {F(naro2::BOLD22), F(naro2::BOLD18), F(naro2::BOLD14)});
    else
        FitCaption(plCurrentCreditCaption, {F(naro2::BOLD25), F(naro2::BOLD22), F(naro2::BOLD18), F(naro2::BOLD14)});
}

void TBottomPanelNARO2::Recaption()
{
    if (!mComplete)
        return;
    if (pLangMessages != nullptr)
        pLang->LanguageID = pLangMessages->CurrentLanguageID;
    pLang->setCaption("SELECT LANGUAGE", 3);
    const auto upper = [this](const naro2::Caption& c) { return MyUtils::ToUppercase(Text(c.message, c.text)); };
    plCurrentCreditCaption->setCaption(ShowPlayerBalanceInCredit ? upper(naro2::kCreditRow.caption) : Currency, 0);
    FitCreditCaption();
    plCurrentBetCaption->setCaption(upper(naro2::kBetRow.caption), 0);
    plCurrentWinCaption->setCaption(upper(naro2::kWinRow.caption), 0);
    plMaxWinCaption->setCaption(MyUtils::ToUppercase(Text(1016, "MAX WIN")), 0);
    pBtnStart->setCaption("", 0);
    DenominationCaptions();
    pbtnHelp->setCaption("", 0);
    pbtnHelp->setCaption2("");
    // The repeat key's caption follows the round (drawLogic).
    const std::pair<TStyleButton2*, const naro2::Key&> keys[] = {
        {pBtnStatistics, naro2::kInfoKey},
        {pBtnLock, naro2::kLockKey},
        {pBtnPay, naro2::kCashOutKey},
        {pBtnTransparent, naro2::kHideChipsKey},
        {pbtnIndicaPremios, naro2::kShowWinsKey},
        {pBtnLastGameInfo, naro2::kLastGameKey},
        {pBtnUndo, naro2::kUndoKey},
        {pBtnNeighb, naro2::kNeighbourKey.key},
        {pBtnTrack, naro2::kTrackKey.key},
        {pBtnBoard, naro2::kTableKey.key},
        {pBtnMemory, naro2::kMemoryKey},
        {pBtnOrphans, naro2::kSeriesKeys[2]},
        {pBtnMax, naro2::kMaxKey},
        {pBtnSmallSeries, naro2::kSeriesKeys[1]},
        {pBtnAdditionalRedLeft, naro2::kTrackSideKeys[0].key},
        {pBtnAdditionalBlackLeft, naro2::kTrackSideKeys[1].key},
        {pBtnAdditionalRedRight, naro2::kTrackSideKeys[2].key},
        {pBtnAdditionalBlackRight, naro2::kTrackSideKeys[3].key},
        {pBtnBigSeries_inTrack, naro2::kTrackSectors[0]},
        {pBtnOrphans_inTrack, naro2::kTrackSectors[1]},
        {pBtnSmallSeries_inTrack, naro2::kTrackSectors[2]},
    };
    for (const auto& [button, key] : keys)
        Caption(button, key.caption);
    for (TStyleButton2* button : {pBtnTransparent, pbtnIndicaPremios, pBtnLastGameInfo})
        button->Line2Visible = true;
    // One language splits this caption after its second word.
    Caption(pBtnBigSeries, naro2::kSeriesKeys[0].caption, pLang->LanguageID == 23 ? 8 : 0);
    Caption(pBtnPresets, naro2::kPresetsKey.caption);
    pBtnPresets->setCaption2("");
    pBtnPresets->setFont(F(upper(naro2::kPresetsKey.caption).size() > 8 ? naro2::APP14 : naro2::APP16));
    std::string paint = MyUtils::ToUppercase(Text(1707, "Paint"));
    if (paint.size() < 10)
        paint.append(10 - paint.size(), ' ');
    pBtnBetMode->setCaption(paint);
    pBtnBetMode->line2 = MyUtils::ToUppercase(Text(1706, "Drag&Drop"));
    TStyleRadioButton* const wides[] = {pBtnWideBet0, pBtnWideBet1, pBtnWideBet2, pBtnWideBet4};
    for (size_t k = 0; k < std::size(wides); ++k)
        wides[k]->setCaption(upper(naro2::kWideKeys[k].caption));
    plMalfunction->setCaption(Text(765, "Malfunction voids all plays and pays."), 0);
    pPlayboardCaption->setCaption(Text(790, "Player"), 0);
}

void TBottomPanelNARO2::ShowMessageToPlayer(std::string name, void* data, void* user)
{
    if (name == "OnSetVirtualCreditCoefficient") {
        if (mComplete)
            DenominationCaptions();
        return;
    }
    TBottomPanel::ShowMessageToPlayer(name, data, user);
}

// ---- actions

TPanelBase* TBottomPanelNARO2::getPresetsPanel()
{
    return pPresetsPanel;
}

void TBottomPanelNARO2::action(const gcn::ActionEvent& actionEvent)
{
    if (!TakesAction(actionEvent))
        return;
    const std::string& id = actionEvent.getId();
    TRouletteClient* client = pRoulette;
    if (id == "btnChip1") {
        EraserTouched(F(naro2::APP10), F(naro2::APP11));
    } else if (id == "btnBigSeriesTrack") {
        // The bottom band, round 00: the series of 00 on the double-zero track.
        client->TrackSerie58(true);
    } else if (id == "btnSeries58Track") {
        // The top band, round 0.
        client->TrackBigSeries(true);
    } else if (id == "btnPresets") {
        if (pPresetsPanel != nullptr)
            pPresetsPanel->show();
    } else if (id == "btnJackpotHistory") {
        bool completed = false;
        for (TStyleCyphers2* pot : plPotValue)
            if (pot != nullptr && pot->GetDisplayedNumber() != pot->GetTargetNumber()) {
                pot->SetValue(pot->GetTargetNumberNotMultiplied(), true);
                completed = true;
            }
        if (!completed && pJackpotHistory != nullptr) {
            pJackpotHistory->ShowPlayerBalanceInCredit(ShowPlayerBalanceInCredit);
            pJackpotHistory->requestMoveToTop();
            pJackpotHistory->Show();
        }
    } else if (BalanceUnitAction(actionEvent)) {
        FitCreditCaption();
    } else if (ChipAction(id) || WideBetAction(id) || SharedBetAction(id) || SharedBoardAction(id) ||
               LockAction(id) || LanguageAction(id) || RepeatAction(id) || ClearAction(id) || MaxAction(id) ||
               NeighbourAction(id) || TrackAction(id) || StartAction(id) || DenomiAction(id) || PayAction(id) ||
               HistoryAction(actionEvent) || ScreenKeyAction(id)) {
    } else {
        TicketAction(id);
    }
}

// ---- every frame

void TBottomPanelNARO2::FrameBalances()
{
    if (pClient == nullptr)
        return;
    FrameEraserStill(polCurrentCreditValue, polCurrentBetValue);
    if (pClient->GetBetCredit() != 0)
        BetValueToDisplayCredits = pClient->GetBetCredit();
    const auto show = [this](TStyleOdoValueLabel* label, int64_t credits) {
        if (ShowPlayerBalanceInCredit)
            label->setValue(pClient->CreditToVirtualCredit(credits), 1, true);
        else
            label->setValue(static_cast<int64_t>(std::llround(pClient->CreditToMoney(credits) * 100.0)), 100, true);
    };
    // What the player can still bet or cash out: the table's bet is off it
    // at once, as the other styles show it.
    show(polCurrentCreditValue, BettableTotal());
    show(polCurrentBetValue, BetValueToDisplayCredits);
    show(polCurrentWinValue, WinValueToDisplayCredits);
    plMaxWinValue->setCaption(AmountText(MaxWinCredits()), 0);
}

void TBottomPanelNARO2::FrameButtons()
{
    FrameStartHighlight();
    FrameSourceKey();
    if (pBtnCreateTicket != nullptr) {
        pBtnCreateTicket->setVisible(KioskMode());
        const bool ready = BetValueToDisplayCredits > 0;
        pBtnCreateTicket->setEnabled(ready);
        pBtnCreateTicket->setCaption(MyUtils::ToUppercase(ready ? Text(1749, "Create ticket")
                                                                : Text(1748, "Put bets to create ticket")),
                                     0);
    }
    FrameCommandKeys();
    FrameBetKeys();
    FrameChipMarks();
}

void TBottomPanelNARO2::logic()
{
    if (!isVisible())
        return;
    if (mComplete && pRoulette != nullptr) {
        FrameRoundStatus();
        RefreshDeviceLines();
        FrameBalances();
        FrameButtons();
    }
    logicChildren();
}

void TBottomPanelNARO2::FrameJackpot()
{
    auto* jackpot = dynamic_cast<TJackpotClient*>(pJackpotClient);
    if (jackpot == nullptr || pJackpotOverlay == nullptr || pClient == nullptr)
        return;
    if (pbLuckyNumber != nullptr) {
        const long lucky = jackpot->getLuckyNumber();
        if (jackpot->showLuckyHint()) {
            if (lucky < 0) {
                pbLuckyNumber->setFont(F(naro2::APP22));
                pbLuckyNumber->setCaption("", 0);
                pbLuckyNumber->setDisabledImage(nullptr);
            } else if (pbLuckyNumber->getCaption().empty() && (jackpot->isJackpotGold() || jackpot->isJackpotSilver())) {
                pbLuckyNumber->setFont(F(naro2::APP10));
                pbLuckyNumber->setDisabledImage(pbLuckyNumber->getNormalImage());
                const bool hint = jackpot->isJackpotGold() ? jackpot->showLuckyHintGold() : jackpot->showLuckyHintSilver();
                if (hint)
                    pbLuckyNumber->setCaption(numToHint(static_cast<int>(lucky)), 0);
                else
                    ShowLuckyNumber(F(naro2::APP22));
            }
        } else if (jackpot->getJackpotMode(0) == 0) {
            pbLuckyNumber->setCaption("", 0);
        } else if (jackpot->isJackpotGame()) {
            ShowLuckyOfJackpotGame(lucky, F(naro2::APP22));
        }
    }
    const bool inCredits = ShowPlayerBalanceInCredit || mShowCurrencySign == 2;
    const double multiplier = double(pClient->CreditToVirtualCredit(pClient->MoneyToCredit(100.0))) / 10000.0 *
                              mJDenomImenovalec / mJDenomStevec;
    for (int j = 0; j < 4; ++j) {
        TStyleCyphers2* pot = plPotValue[j];
        if (pot == nullptr)
            continue;
        if (jackpot->getStatus(j) == "WIN") {
            if (mJackpotWinTimer[j] == 0)
                mJackpotWinTimer[j] = tavik_sdl2::GetTicks();
            if (MyUtils::IsTime(mJackpotWinTimer[j], 1000, true))
                pot->SetRecolor(!pot->IsRecolored());
        } else {
            pot->SetRecolor(false);
            mJackpotWinTimer[j] = 0;
        }
        pot->SetDecimalPlaces(inCredits ? 0 : PotValueDecimalPlaces);
        pot->SetMultiplier(inCredits ? multiplier : 1.0);
        const double money = pClient->CreditToMoney(pClient->MoneyToCredit(jackpot->getPotValueCents(j) / 100.0));
        const int64_t value = static_cast<int64_t>(money * 100.0) * mJDenomStevec / mJDenomImenovalec;
        // Values roll upward only; a reset jumps.
        if (pot->GetTargetNumber() < 1 || value < pot->GetTargetNumberNotMultiplied())
            pot->SetValue(value, true);
        else
            pot->SetValueAnimate(value);
    }
    int level = -1;
    const auto select = [this](int j) {
        for (int k = 0; k < 3; ++k)
            if (pbJackpotSelector[k] != nullptr)
                pbJackpotSelector[k]->setVisible(k == j);
        pJackpotOverlay->setVisible(true);
    };
    if (jackpot->isJackpotGame() && jackpot->announceJackpotGame()) {
        pJackpotOverlayHidden->setVisible(false);
        const bool announced[3] = {jackpot->isJackpotGold() && jackpot->announceJackpotGameGold(),
                                   jackpot->isJackpotSilver() && jackpot->announceJackpotGameSilver(),
                                   jackpot->isJackpotBronze() && jackpot->announceJackpotGameBronze()};
        for (int j = 0; j < 3; ++j)
            if (announced[j]) {
                select(j);
                level = j;
            }
    } else {
        for (TStyleButton2* selector : pbJackpotSelector)
            if (selector != nullptr)
                selector->setVisible(false);
        if (pbLuckyNumber != nullptr)
            pbLuckyNumber->setCaption("", 0);
        pJackpotOverlay->setVisible(false);
        pJackpotOverlayHidden->setVisible(jackpot->isJackpotEnabled() || jackpot->isJackpotAvailable() != 0);
    }
    if (level < 0 || plLuckyBetValue == nullptr)
        return;
    // Bounded: a credit worth nothing gives the bound, not an endless count.
    const int64_t minimum = jackpot->getJackpotMinBetCents(level);
    const int64_t credits = LuckyMinBetCredits(minimum);
    if (pClient->CreditToMoneyCents(pClient->VirtualCreditToCredit(credits)) < minimum) {
        // No number of credits reaches it: no figure.
        plLuckyBetValue->setCaption("", 0);
        return;
    }
    const std::string head = "Jackpot " + MyUtils::ToLowercase(Text(1526, "Min Bet")) + " = ";
    if (ShowPlayerBalanceInCredit)
        plLuckyBetValue->setCaption(head + MyUtils::int2str(credits) + " " + MyUtils::ToLowercase(Text(709, "Credit")), 0);
    else
        plLuckyBetValue->setCaption(head + VirtualCreditMoney(credits) + " " + MyUtils::ToUppercase(Currency), 0);
}

void TBottomPanelNARO2::drawLogic(gcn::Graphics* graphics)
{
    if (!FrameStart(graphics))
        return;
    FrameLastWinLine();
    FrameRepeatCaption();
    FrameJackpot();
    TPanelBase::drawLogic(graphics);
}
