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
#include "terminal/gui/comp/TMessageBox.h"
#include "terminal/gui/comp/TStyleButton2.h"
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
#include "terminal/gui/player/TLastGamesPanel.h"
#include "terminal/gui/player/TPayoutPanel.h"
#include "terminal/gui/styles/KORVA/TPresetsPanelKORVA.h"
#include "terminal/gui/player/TRNGMenuPanel.h"
#include "terminal/gui/styles/NARO2/TStatisticsFrame_NARO2.h"
#include "terminal/gui/player/TVideoPanel.h"
#include "terminal/gui/player/TVirtualCreditSelect.h"

using tavik_sdl2::pApp;

namespace {

const gcn::Color kWhite(255, 255, 255);
const gcn::Color kBlack(0, 0, 0);
const gcn::Color kLight(0xCD, 0xCD, 0xCD);
const gcn::Color kDark(0x37, 0x37, 0x37);
constexpr uint64_t kMaxChip = 33333;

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
    return h;
}

// The caption in the first of the fonts (the largest first) in which it
// fits its label's width; a longer one is cut at the label's edge.
void FitCaption(TStyleLabel* label, std::initializer_list<gcn::Font*> fonts)
{
    for (gcn::Font* font : fonts) {
        if (font == nullptr)
            continue;
        label->setFont(font);
        if (font->getWidth(label->getCaption()) <= label->getWidth())
            return;
    }
}

void NoPictures(TStyleButton2* button)
{
    button->setNormalImage(nullptr);
    button->setDownImage(nullptr);
    button->setHighImage(nullptr);
    button->setDisabledImage(nullptr);
}

void Log(const char* line)
{
    if (pApp != nullptr)
        pApp->WriteLog(0, 0, std::string(line));
}

SDL_Renderer* Renderer()
{
    return (pApp != nullptr && pApp->GUI() != nullptr) ? pApp->GUI()->GetRenderer() : nullptr;
}

TLastGames* LastGames()
{
    return pApp != nullptr ? dynamic_cast<TLastGames*>(pApp->GetModuleByName("LastGames1")) : nullptr;
}

// The racetrack's sector buttons: invisible touch areas over the sector of
// the board's art that their caption names.
struct TrackSector {
    const char* id;
    TStyleButton2* TBottomPanelNARO2::*member;
    int message;
    const char* text;
    int x, y, w, h;
};
const TrackSector kTrackSectors[] = {
    {"btnBigSeriesTrack", &TBottomPanelNARO2::pBtnBigSeries_inTrack, 1716, "Double Zero Game", 448, 736, 372, 58},
    {"btnOrphansTrack", &TBottomPanelNARO2::pBtnOrphans_inTrack, 691, "Orphans", 301, 636, 669, 73},
    {"btnSeries58Track", &TBottomPanelNARO2::pBtnSmallSeries_inTrack, 1715, "Single Zero Game", 448, 557, 372, 58},
};

} // namespace

const TStyleHooks TBottomPanelNARO2::kHooks = Naro2Hooks();

TBottomPanelNARO2::TBottomPanelNARO2(gcn::Container* parent, int x, int y, int w, int h)
    : TStylePanel(parent, x, y, w, h, kHooks)
{
    if (parent == nullptr)
        return;
    BuildFonts();
    BuildSubPanels(parent, {261, 0, 499, 100});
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

    pTimeLeft = new TStyleTimeBar();
    pTimeLeft->setSize(1280, 15);
    pTimeLeft->SetPosition(0, false);
    pTimeLeft->SetEmptyImage(Owned(SubImage(pimgHover ? pimgHover->getSurface() : nullptr, 0, 419, 1280, 14, 1)));
    pTimeLeft->SetFullImage(Owned(SubImage(pimgNormal ? pimgNormal->getSurface() : nullptr, 0, 419, 1280, 14, 1)));
    pTimeLeft->SetRunToLeft();
    pBoardPanel->add(pTimeLeft, 0 - pBoardPanel->getX(), 419 - pBoardPanel->getY());

    BuildCommandButtons();
    BuildBoardButtons();
    BuildBottomRow();
    BuildMiniLights();
    BuildVideo();
    BuildLastWinNumber();
    BuildJackpot();
    BuildChips();
    BuildBalances();

    if (pbCreditDisplayToggle != nullptr) {
        pbCreditDisplayToggle->setPosition(862, 65);
        pbCreditDisplayToggle->setSize(402, 141);
        refreshChipsValues(StakeChipValues());
        pbCreditDisplayToggle->requestMoveToTop();
    }
    if (KioskMode()) {
        pBtnCreateTicket = AddButton("btnTicket", "", 866, 70, 396, 40, "", pAppFont14, 0, 0, kBlack, 1);
        pBtnCreateTicket->setNormalImage(gcn::Image::Lend("specialButtonN.png"));
        pBtnCreateTicket->setDisabledImage(gcn::Image::Lend("specialButtonD.png"));
        pBtnCreateTicket->setDownImage(gcn::Image::Lend("specialButtonP.png"));
        pBtnCreateTicket->ClickSound = "";
        pPnlKioskTickets = OnLayer(new TKioskTicketsPanel(parent, w / 2 - 240, h / 2 - 400, 480, 800));
        if (pPowerPanelImg != nullptr)
            pPnlKioskTickets->SetBackgroundImage(pPowerPanelImg);
        if (pApp != nullptr)
            pApp->AddActionListener("OnKioskTicketDone",
                                    new tavik_sdl2::TahMember<TStylePanel, void>(this, &TStylePanel::OnScreensaverShow,
                                                                                 tavik_sdl2::TActionHandler::ahtExecuteEndless),
                                    tavik_sdl2::ACTION_NORMAL);
    }
    pBtnTransparent = AddButton("btnShowChipsTransparent", "", 216, 268, 100, 42, "", pAppFont14, 0, 0, kBlack, 1);
    pbtnIndicaPremios = AddButton("btnShowPossibleWins", "", 316, 267, 100, 42, "", pAppFont14, 0, 0, kBlack, 1);
    for (TStyleButton2* button : {pBtnTransparent, pbtnIndicaPremios}) {
        button->setVisible(true);
        button->setEnabled(true);
    }

    BuildStatus(parent);
    BuildWinNumbers();
    pStat = new TStatisticsFrame_NARO2(this, MyUtils::ImageDir(), 0, 0, getWidth(), getHeight(), 200);
    pPresetsPanel = new TPresetsPanelNARO2(this, presets::kNaro2.x, presets::kNaro2.y, presets::kNaro2.w,
                                           presets::kNaro2.h, pAppFont16, pAppFont14, pAppFont16);
    RefreshWinNumberHistory(true, true);
    setOpaque(false);
    lockPending = false;
    // The lock's sign between the history (to 420) and the station's box
    // (721 to 819); the panel's box under the station's, not over its words.
    BuildLockAndMessage(parent, 419, 428, 400, 286, 823, pMessageBoxFont, 724, 98, 0);
    LateralMaxWidth = Setting("LATERAL_BET_MAX_WIDTH", "4", "LateralBetMaxWidth",
                              "What is the maximum width allowed when pressing the Lateral key. Max = 10!");
    if (pApp != nullptr) {
        const std::pair<const char*, void (TStylePanel::*)()> polls[] = {
            {"SACalculateWinsCreate", &TStylePanel::OnRequestCreditPollPause},
            {"SAWaitGUIDoneExit", &TStylePanel::OnRequestCreditPollResume}};
        for (const auto& [name, member] : polls)
            pApp->AddActionListener(
                name, new tavik_sdl2::TahMember<TStylePanel, void>(this, member, tavik_sdl2::TActionHandler::ahtExecuteEndless),
                tavik_sdl2::ACTION_NORMAL);
    }
    for (TStyleButton2* button : {pBtnBigSeries, pBtnOrphans, pBtnSmallSeries, pBtnMax})
        if (button != nullptr)
            mTableButtons.push_back(button);
    for (TStyleButton2* button : {pBtnAdditionalRedLeft, pBtnAdditionalBlackLeft, pBtnAdditionalRedRight,
                                  pBtnAdditionalBlackRight, pBtnBigSeries_inTrack, pBtnOrphans_inTrack,
                                  pBtnSmallSeries_inTrack})
        if (button != nullptr)
            mTrackButtons.push_back(button);
    mLockHidden = {polCurrentCreditValue, polCurrentWinValue, polCurrentBetValue, plMaxWinValue};
    mComplete = true;
    gcn::ActionEvent second(nullptr, "btnChip2");
    action(second);
    Recaption();
    if (pVideoPanel != nullptr && pVideoPanel->IsVideoLoaded())
        pVideoPanel->requestMoveToTop();
    if (pBtnSetRNG != nullptr)
        pBtnSetRNG->requestMoveToTop();
    if (pbtnHelp != nullptr)
        pbtnHelp->requestMoveToTop();
}

TBottomPanelNARO2::~TBottomPanelNARO2()
{
    // The camera is the live video's player, which goes with the panel.
    TLastGames* history = LastGames();
    if (history != nullptr && pVideoPanel != nullptr && history->Camera() == pVideoPanel->GetVideoControl())
        history->SetCamera(nullptr);
}

void TBottomPanelNARO2::BuildFonts()
{
    pAppFont64 = Font("AppFont.ttf", 64);
    pAppFont09 = Font("AppFont.ttf", 10);
    pAppFont11 = Font("AppFont.ttf", 11);
    pAppFont12 = Font("AppFont.ttf", 12);
    pAppFont14 = Font("AppFont.ttf", 14);
    SettingFonts("18", "22", "28", "Font size [5..100]", "GameStatusFont.ttf", "BalanceFont.ttf");
    // Two digits inside a history ball's face.
    pWinHistoryFont = Font("NumbersHistoryFont.ttf", 24);
    pAppFont16 = Font("AppFont.ttf", 16);
    pAppFont18 = Font("AppFont.ttf", 18);
    pAppFont22 = Font("AppFont.ttf", 22);
    pAppFont26 = Font("AppFont.ttf", 26);
    // A chip's value inside its light inlay.
    pPlayChipFont = Font("NumbersHistoryFont.ttf", 21);
    pAppFontBold14 = Font("AppFontBold.ttf", 14);
    pAppFontBold18 = Font("AppFontBold.ttf", 18);
    pAppFontBold22 = Font("AppFontBold.ttf", 22);
    pAppFontBold25 = Font("AppFontBold.ttf", 25);
    pAppFont110 = Font("AppFont.ttf", 110);
}

TStyleButton2* TBottomPanelNARO2::OnBoard(TStyleButton2* button)
{
    button->addActionListener(this);
    return button;
}

void TBottomPanelNARO2::BuildCommandButtons()
{
    struct Command {
        const char* id;
        TStyleButton2** member;
        int x, y, w, h;
        gcn::Font* font;
        gcn::Color colour;
    };
    const Command commands[] = {
        {"btnLock", &pBtnLock, 513, 268, 97, 42, pAppFont18, kLight},
        {"btnStatistics", &pBtnStatistics, 617, 268, 97, 42, pAppFont16, kLight},
        {"btnPay", &pBtnPay, 721, 268, 97, 42, pAppFont18, kLight},
        {"btnDenomi", &pBtnDenomi, 216, 225, 200, 42, pAppFont16, kBlack},
        {"btnDenomi", &pBtnDenomiPlus, 16, 226, 200, 40, pAppFont14, kBlack},
        // The language's own place in the bar of the game's and the
        // player's numbers (its face).
        {"btnLang", &pLang, 1003, 21, 100, 30, pAppFont14, kBlack},
        {"btnStart", &pBtnStart, 1203, 0, 77, 58, pAppFont18, kLight},
        {"btnHelp", &pbtnHelp, 0, 0, 84, 61, pAppFont18, kLight},
        {"btnMute", &pBtnMute, 17, 268, 100, 42, pAppFontBold14, kWhite},
        {"btnLastGame", &pBtnLastGameInfo, 118, 268, 100, 42, pAppFont14, kBlack},
    };
    for (const Command& c : commands)
        *c.member = AddButton(c.id, "", c.x, c.y, c.w, c.h, "", c.font, 0, 0, c.colour, 1);
    LockButtonDisabled = Setting("LOCK_BUTTON_DISABLED", "0", "Is Lock Button(inPlayerGUI) Disabled",
                                 "Can the player lock the playstation.");
    pBtnStatistics->setVisible(true);
    for (TStyleButton2* button : {pBtnDenomi, pBtnDenomiPlus})
        button->ClickSound = "";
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
    pbtnHelp->setNormalImage(gcn::Image::Lend("helpButtonN.png"));
    pbtnHelp->setHighImage(gcn::Image::Lend("helpButtonH.png"));
    pbtnHelp->setDisabledImage(gcn::Image::Lend("helpButtonD.png"));
    pbtnHelp->setDownImage(gcn::Image::Lend("helpButtonH.png"));
    pBtnMute->Tag = 1;
    pBtnMute->setEnabled(true);
    pBtnLastGameInfo->setEnabled(false);
    for (TStyleButton2* button : {pBtnStart, pBtnMute, pBtnLastGameInfo}) {
        button->setVisible(true);
        button->TextColorDisabled = button->TextColor;
        button->drawTxtStateDownXOfset = 0;
        button->drawTxtStateDownYOfset = 0;
    }
}

void TBottomPanelNARO2::BuildBoardButtons()
{
    struct Side {
        const char* id;
        TStyleButton2** member;
        bool track;   // cut from the racetrack sheets
        int x, y, w, h, textY, tag;
    };
    const Side sides[] = {
        {"btnRepeat", &pBtnRepeat, false, 1183, 725, 89, 89, 18, 2},
        {"btnNeighb", &pBtnNeighb, false, 9, 724, 89, 89, 17, 2},
        {"btnTrack", &pBtnTrack, false, 8, 817, 89, 89, 22, 0},
        {"btnTrack", &pBtnBoard, true, 8, 817, 89, 89, 22, 1},
        {"btnAdditionalRedLeft", &pBtnAdditionalRedLeft, true, 8, 536, 90, 90, 0, 1},
        {"btnAdditionalBlackLeft", &pBtnAdditionalBlackLeft, true, 9, 445, 90, 90, 0, 1},
        {"btnAdditionalRedRight", &pBtnAdditionalRedRight, true, 1182, 536, 90, 90, 0, 1},
        {"btnAdditionalBlackRight", &pBtnAdditionalBlackRight, true, 1182, 445, 90, 90, 0, 1},
    };
    for (const Side& s : sides) {
        TStyleButton2* button =
            s.track ? pBoardPanel->AddButtonFromTrack(s.id, "", s.x, s.y, s.w, s.h, "", pAppFont14, 0, s.textY, kLight, 1)
                    : pBoardPanel->AddButton(s.id, "", s.x, s.y, s.w, s.h, "", pAppFont14, 0, s.textY, kLight, 1);
        *s.member = OnBoard(button);
        button->ClickSound = "";
        button->Line2Visible = true;
        button->Tag = s.tag;
        // The side buttons of the racetrack show with it.
        button->setVisible(!s.track);
        if (s.textY == 0)
            button->setLine2Font(pAppFont12);
    }
    // "NEIGHBOUR" inside the button's 89 pixels.
    pBtnNeighb->setFont(pAppFont12);
    pBtnNeighb->setLine2Font(pAppFont12);
    // The button takes its own reference.
    pBtnRepeat->setHighImage(SubImage(pimgDisableTrack ? pimgDisableTrack->getSurface() : nullptr, 1183, 725, 89, 89, 1));
    pBtnRepeat->setDisabledImage(pBtnRepeat->getNormalImage());
    pBtnRepeat->AutoDrawHightOnLongPressDelay = 500;
    pBtnUndo = AddButton("btnUndo", "", 1183, 818, 89, 89, "", pAppFont14, 0, 18, kLight, 1);
    pBtnUndo->ClickSound = "";
    pBtnUndo->Line2Visible = true;
    PayoutButtonDisabled = Setting("PAYOUT_BUTTON_DISABLED", "0", "Is Payout(inPlayerGUI) Disabled",
                                   "Is the payout button disabled. 0-ON with confirmation, 1-OFF, 2-ON without "
                                   "confirmation.");
    if (KioskMode())
        PayoutButtonDisabled = 1;
}

void TBottomPanelNARO2::BuildBottomRow()
{
    if (doubleZero) {
        struct Sector {
            const char* id;
            TStyleButton2** member;
            int x, textY;
        };
        const Sector sectors[] = {{"btnBigSeries", &pBtnBigSeries, 8, -12},
                                  {"btnSeries58", &pBtnSmallSeries, 113, -12},
                                  {"btnOrphans", &pBtnOrphans, 218, -15}};
        for (const Sector& s : sectors) {
            *s.member = AddButton(s.id, "", s.x, 916, 101, 98, "", pAppFont14, 0, s.textY, kDark, 1);
            (*s.member)->ClickSound = "";
            (*s.member)->Line2Visible = true;
        }
        for (const TrackSector& s : kTrackSectors) {
            TStyleButton2* button = OnBoard(pBoardPanel->AddButtonFromTrack(
                s.id, MyUtils::ToUppercase(Text(s.message, s.text)), s.x, s.y, s.w, s.h, "", pAppFont18, 0, 0, kWhite, 1));
            button->ClickSound = "";
            button->Line2Visible = false;
            button->setVisible(false);
            button->Tag = 1;
            NoPictures(button);
            this->*s.member = button;
        }
    }
    pBtnMax = AddButton("btnMax", "", 323, 916, 101, 98, "", pAppFont14, 0, -15, kDark, 1);
    pBtnMemory = AddButton("btnMem", "", 700, 917, 101, 98, "", pAppFont14, 0, 20, kBlack, 1);
    pBtnPresets = AddButton("btnPresets", "", 478, 917, 105, 98, "", pAppFont14, 0, 0, kLight, 1);
    for (TStyleButton2* button : {pBtnMax, pBtnMemory})
        button->ClickSound = "";
    for (TStyleButton2* button : {pBtnMax, pBtnMemory, pBtnPresets})
        button->Line2Visible = true;

    pBtnBetMode = AddRadioButton("btnBetMode", "", "grpBetMode", 590, 916, 101, 98, pAppFont16, 0, 0, kWhite, 1);
    pBtnBetMode->setLine2Font(pAppFont12);
    pBtnBetMode->Line2Visible = true;
    pBtnBetMode->drawBetweenLinesGap = 32;
    pBtnBetMode->ToggleMarkedOnClick = true;
    pBtnBetMode->SensibleToMouseDown = false;
    pBtnBetMode->setPadding(20);
    const bool paint = Setting("TOUCH_BET_MODE", "1", "Touch Bet Mode",
                               "Beting mode with touch screen. This is default state of the button. 0-dragdrop, 1-paint",
                               tavik_sdl2::PARAM_READ_GLOBAL_WRITE_GLOBAL) != 0;
    pBtnBetMode->setSelected(!paint);
    Raise(paint ? "SetBetModePaint" : "SetBetModeDragDrop");
    pBtnBetMode->setDisabledImage(nullptr);

    const struct {
        TStyleRadioButton** member;
        const char* id;
        int x;
    } wides[] = {{&pBtnWideBet0, "btnWideBet0", 8},
                 {&pBtnWideBet1, "btnWideBet1", 113},
                 {&pBtnWideBet2, "btnWideBet2", 218},
                 {&pBtnWideBet4, "btnWideBet4", 323}};
    for (const auto& wide : wides) {
        *wide.member = AddRadioButtonFromTrack(wide.id, "", "grpWideBets", wide.x, 916, 101, 98, pAppFont18, 0, 0, kDark, 1);
        (*wide.member)->setVisible(false);
        (*wide.member)->Tag = 1;
    }
    pBtnWideBet0->setSelected(true);
}

void TBottomPanelNARO2::BuildChips()
{
    const bool glow = std::filesystem::exists(MyUtils::ImageDir() + "glow.png");
    const uint64_t* chips = StakeChipValues();
    // Six chips side by side between the memory button and the screen's edge.
    static const int kX[CHIP_COUNT] = {812, 890, 968, 1046, 1124, 1202};
    for (int k = 0; k < CHIP_COUNT; ++k) {
        const std::string stem = k == 0 ? std::string("chipX") : "chip" + std::to_string(k);
        TPanelButtonImages images(gcn::Image::Lend(stem + "_D.png"), nullptr, gcn::Image::Lend(stem + "_N.png"), nullptr);
        const uint64_t v = chips != nullptr ? chips[k] : 0;
        const std::string caption =
            v == kMaxChip ? "max" : (v == 0 ? (k == 0 ? "" : "X") : MyUtils::int2str(static_cast<int64_t>(v)));
        gcn::Font* font = v == kMaxChip ? pAppFont14 : (k == 0 ? pAppFontBold25 : pPlayChipFont);
        TStyleRadioButton* chip = AddRadioButtonCustom("btnChip" + std::to_string(k + 1), caption, "grpCHIPS", kX[k],
                                                       928, 76, 76, &images, font, 0, 0, kBlack);
        pBtnChip[k] = chip;
        if (v == kMaxChip) {
            chip->line2 = "bet";
            chip->drawTxtYOfset = -2;
        }
        chip->SensibleToMouseDown = false;
        if (k == 0)
            chip->setLine2Font(pAppFont11);
        else
            chip->setPadding(15);
        if (glow)
            chip->setGlowAnimation(new TStyleSprite(this, Renderer(), kX[k] - 28, 900, 132, 132,
                                                    MyUtils::ImageDir() + "glow.png", TStyleSprite::ONCE,
                                                    "pBtnChip[" + std::to_string(k) + "]::GlowAnimation"));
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
        auto* lights = new TStyleLights2(gcn::Image::Lend(folder + "Background.png", true, 0), this, 417, 0, 439, 267);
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
    pVideoPanel = new TVideoPanel(this, 0, 0, screenW, screenH, Renderer(), "pVideoControl");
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
    const bool loaded = pVideoPanel->LoadVideo(address, 17, 23, 398, 201, true, 1) >= 0;
    if (local) {
        pVideoPanel->LoopVideo();
        pVideoPanel->DisableMouseEvents();
    } else {
        pVideoPanel->SetExtendedSize(17, 23, 659, 333);
    }
    pVideoPanel->EnableAutoZoom(static_cast<int>(zoom));
    pVideoPanel->DisableAudio();
    if (loaded) {
        pVideoPanel->setVisible(true);
        if (TLastGames* history = LastGames())
            history->SetCamera(pVideoPanel->GetVideoControl());
    }

    pRNGPanel = new TRNGMenuPanel(this, 0, 0, getWidth(), getHeight());
    pRNGPanel->SetBackgroundImage(gcn::Image::Lend("SemiTransBackground.png"));
    if (!loaded) {
        Log("Set up Promo-LeftUP");
        auto* promo = new TStyleSprite(this, Renderer(), 17, 23, 398, 201, MyUtils::ImageDir() + "/Promo-LeftUP.png",
                                       TStyleSprite::LOOP, "psPromo");
        const int64_t delay = Setting("SPRITE_PROMO_DELAY", "40", "Sprite promo delay",
                                      "Na koliko milisekund zamenjamo sliko za promo.");
        // Frames a second; a delay of 0 or less keeps the default pace.
        mPromoRate = 1000.0f / static_cast<float>(delay > 0 ? delay : 40);
        promo->SetRefreshRate(mPromoRate);
        pPromo = promo;
        Log("Set up Promo-LeftUP OK!");
    }
    pBtnSetRNG = AddButton("btnSetRNG", "", 17, 23, 398, 201, "", nullptr, 0, 0, kWhite, 1);
    NoPictures(pBtnSetRNG);
    pBtnSetRNG->setEnabled(true);
    pBtnSetRNG->setVisible(pRNGManager != nullptr && pRNGManager->GetNumRNGs() > 1);
    pBtnSetRNG->DrawHighInseadOfNormal = true;
    Log("RPC button and panel OK!");
}

void TBottomPanelNARO2::BuildLastWinNumber()
{
    pilLastWinNumber = new TStyleImageList(this, 521, 68, 237, 125);
    RNGDataPtr current = TRNGManager::GetCurrent();
    std::string type = current ? current->Instance.Type : std::string("WHEEL");
    if (type == "VOID" || type.empty())
        type = "WHEEL";
    const std::string folder = (doubleZero ? "/00_WinNumbers/" : "/WinNumbers/") + type + "/LastWin";
    // A picture that does not load keeps its place: index n stays number n.
    for (int n = 0; n < (doubleZero ? 38 : 37); ++n) {
        const std::string file = folder + (n == 37 ? std::string("00") : std::to_string(n)) + ".png";
        gcn::Image::Lent picture = gcn::Image::Lend(file, true, 1);
        if (picture == nullptr)
            std::printf("Error Loading %s\n", (MyUtils::ImageDir() + file).c_str());
        pilLastWinNumber->AddSlot(picture);
    }
    pilLastWinNumber->SetLogo(gcn::Image::Lend(folder + "None.png"));
    pilLastWinNumber->ChangeImage(TStyleImageList::IMAGE_LOGO);
    Log("LastWinNumber OK!");
}

void TBottomPanelNARO2::BuildJackpot()
{
    auto* jackpot = dynamic_cast<TJackpotClient*>(pJackpotClient);
    if (jackpot == nullptr || jackpot->isJackpotAvailable() == 0)
        return;
    const int ox = 848, oy = 211;
    pJackpotOverlay = new TPanelBase(this, ox, oy, 414, 97);
    pJackpotOverlay->setVisible(false);
    pJackpotOverlay->SetBackgroundImage(gcn::Image::Lend("JackpotBack.png"));
    pJackpotOverlayHidden = new TPanelBase(this, ox, oy, 414, 97);
    pJackpotOverlayHidden->setVisible(false);
    pJackpotOverlayHidden->SetBackgroundImage(gcn::Image::Lend("JackpotBackDisabled.png"));

    if (!BuildJackpotWinVideo(0, getHeight(), pAppFont110)) {
        // A still picture with the amount in the video's place.
        pJackpotWinPanelImage = new TPanelBase(this, 0, 0, getWidth(), getHeight());
        pJackpotWinPanelImage->SetBackgroundImage(gcn::Image::Lend("JackpotWin.png"));
        pJackpotWinPanelWinValue = pJackpotWinPanelImage->AddLabel("INIT", 311, 865, 655, 78, kWhite);
        pJackpotWinPanelWinValue->setAlignment(gcn::Graphics::CENTER);
        pJackpotWinPanelWinValue->setFont(pAppFont64);
        pJackpotWinPanelImage->setVisible(false);
    }

    pbLuckyNumber = pJackpotOverlay->AddButton("", "", 1009, 242, 53, 53, "", nullptr, 0, 0, kWhite, 1);
    pbLuckyNumber->setFont(pAppFont26);
    pbLuckyNumber->setEnabled(false);
    pbLuckyNumber->DrawNormalIfDisalbedNULL = false;
    pbLuckyNumber->TextColorDisabled = pbLuckyNumber->TextColor;
    pbLuckyNumber->setHighImage(gcn::Image::Lend("GrnNum_empty.png"));
    pbLuckyNumber->setDownImage(gcn::Image::Lend("RedNum_empty.png"));
    pbLuckyNumber->setNormalImage(gcn::Image::Lend("BlkNum_empty.png"));
    pbLuckyNumber->setDisabledImage(gcn::Image::Lend("GrnNum_empty.png"));

    const int levels = jackpot->getNumJackpotEnabled();
    const std::string digits = MyUtils::ImageDir() + "/JackpotCypher";
    const bool comma = MyUtils::decimal_separator == ',';
    const std::string dot = digits + (comma ? "Dot.png" : "Comma.png");
    const std::string commaImage = digits + (comma ? "Comma.png" : "Dot.png");
    struct Level {
        int x, y, h, selectorY;
    };
    // By the number of levels: the pots' places and their selectors' (y 0: none).
    const Level one[] = {{153, 44, 28, 0}};
    const Level two[] = {{143, 22, 28, 29}, {143, 61, 28, 68}};
    const Level three[] = {{143, 19, 24, 24}, {143, 43, 24, 48}, {143, 67, 24, 72}};
    const Level* table = levels == 1 ? one : (levels == 2 ? two : (levels == 3 ? three : nullptr));
    const char* const names[] = {"PotCyphersGold", "PotCyphersSilver", "PotCyphersBronze"};
    for (int j = 0; table != nullptr && j < levels; ++j) {
        const Level& l = table[j];
        plPotValue[j] = new TStyleCyphers2(this, Renderer(), ox + l.x, oy + l.y, 245, l.h, 9, digits + "Numbers.png",
                                           dot, commaImage, names[j]);
        plPotValue[j]->SetDecimalPlaces(PotValueDecimalPlaces);
        plPotValue[j]->SetAlignment(RIGHT_CENTER);
        if (l.selectorY == 0)
            continue;
        TStyleButton2* selector =
            pJackpotOverlay->AddButton("", "", ox + 391, oy + l.selectorY, 20, 14, "", nullptr, 0, 0, kWhite, 1);
        selector->setNormalImage(gcn::Image::Lend("JackpotSelector.png"));
        selector->setDisabledImage(nullptr);
        selector->setVisible(false);
        pbJackpotSelector[j] = selector;
    }
    plLuckyBetValue = pJackpotOverlay->AddLabel("Min bet: 100 credits", 153, 0, 258, 14, kWhite);
    plLuckyBetValue->setAlignment(gcn::Graphics::CENTER);
    plLuckyBetValue->setFont(pAppFont12);
    plLuckyBetValue->setEnabled(levels > 0);
    ShowQuestionMarkWhenLuckyHidden =
        Setting("JACKPOT_QUESTIONMARK_WHEN_HIDEN", "0", "Show questionmark when Lucky hidden",
                "Ali prikazujemo ? ko je skrt Lucky number - npr. ce je J_GOLD_LUCKY_WHILE_BETS_OPEN=false") != 0;
    pBtnJackpotHistory = AddButton("btnJackpotHistory", "", ox, oy + 20, 414, 77, "", nullptr, 0, 0, kWhite, 1);
    NoPictures(pBtnJackpotHistory);
}

void TBottomPanelNARO2::BuildBalances()
{
    pMainText = AddLabel("", 0, 324, 1280, 30, kBlack);
    pMainText->setAlignment(gcn::Graphics::CENTER);
    pMainText->setFont(pGameStatusFont);
    pMainText->setForegroundColor(kBlack);
    const struct {
        TStyleLabel** caption;
        TStyleOdoValueLabel** value;
        int captionX, captionW, y;
        gcn::Color colour;
        gcn::Font* font;
    } rows[] = {
        {&plCurrentCreditCaption, &polCurrentCreditValue, 852, 93, 78, gcn::Color(0xD6C292), pAppFontBold25},
        {&plCurrentBetCaption, &polCurrentBetValue, 847, 98, 124, gcn::Color(0xAEAD57), pAppFontBold22},
        {&plCurrentWinCaption, &polCurrentWinValue, 815, 130, 172, gcn::Color(0x929292), pAppFontBold22},
    };
    for (const auto& row : rows) {
        *row.caption = AddLabel("", row.captionX, row.y, row.captionW, 24, row.colour);
        (*row.caption)->setAlignment(gcn::Graphics::RIGHT);
        (*row.caption)->setFont(row.font);
        auto* value = new TStyleOdoValueLabel("", 1004, row.y - 7, 230, 38, kBlack);
        add(value, 1004, row.y - 7);
        value->setOdoConfig(1, 0, false, false);
        value->setAlignment(gcn::Graphics::RIGHT);
        value->setFont(pCreditStatusFont);
        *row.value = value;
    }
    plCurrentCreditCaption->setVerticalAlignment(0);
    // Beside its value: at the WIN row the two captions lay over each other.
    plMaxWinCaption = AddLabel("", 799, 276, 190, 24, kLight);
    plMaxWinCaption->setAlignment(gcn::Graphics::RIGHT);
    plMaxWinCaption->setFont(pAppFontBold22);
    plMaxWinValue = AddLabel("", 1014, 269, 236, 38, kBlack);
    plMaxWinValue->setAlignment(gcn::Graphics::RIGHT);
    plMaxWinValue->setFont(pCreditStatusFont);
    for (TStyleLabel* label : {plMaxWinCaption, plMaxWinValue})
        label->setVisible(pJackpotOverlay == nullptr);
    plLastWin = AddLabel(MyUtils::ToUppercase(Text(1010, "LAST WIN")), 520, 173, 237, 25, kLight);
    plLastWin->setAlignment(gcn::Graphics::CENTER);
    plLastWin->setFont(pAppFontBold18);
    plLastWin->setVisible(false);
}

void TBottomPanelNARO2::BuildStatus(gcn::Container* parent)
{
    const struct {
        TStyleLabel** member;
        int x, y, w, h;
        gcn::Color colour;
        gcn::Font* font;
    } labels[] = {
        {&plCommunicationStatus, 130, 749, 120, 20, kBlack, nullptr},
        {&pPlayboardCaption, 1105, 29, 70, 14, kBlack, pAppFont14},
        {&pPlayboardNum, 1170, 29, 20, 14, kBlack, pAppFont14},
        {&plRegistrationInfo, 868, 29, 132, 14, kBlack, pAppFont14},
        // Between the win's field and the top win's, clear of the buttons.
        {&plMalfunction, 860, 222, 396, 18, kLight, pAppFont12},
    };
    for (const auto& l : labels) {
        *l.member = AddLabel("", l.x, l.y, l.w, l.h, l.colour);
        (*l.member)->setAlignment(gcn::Graphics::CENTER);
        if (l.font != nullptr)
            (*l.member)->setFont(l.font);
    }
    plCommunicationStatus->setCaption(Text(767, "No master!"), 0);
    plCommunicationStatus->setVisible(false);
    pPlayboardNum->setCaption(std::to_string(StationNumber()), 0);
    ShowGameIdOnPlayerScreen = Setting("SHOW_GAME_ID_ON_PLAYER_SCREEN", "1", "Show Game Id",
                                       "Show game id on the player screen?");
    plRegistrationInfo->setCaption(Text(768, "Game") + ": 0", 0);
    plRegistrationInfo->setVisible(ShowGameIdOnPlayerScreen != 0);
    plBillInfo = LayerLabel(parent, "Bill: Not ready", 530, 757, 0, 12, gcn::Graphics::LEFT, pAppFont12);
    plTicketInfo = LayerLabel(parent, "Ticket: Not ready", 650, 757, 0, 12, gcn::Graphics::LEFT, pAppFont12);
    plCoinInfo = LayerLabel(parent, "Coins: Not ready", 770, 757, 0, 12, gcn::Graphics::LEFT, pAppFont12);
}

void TBottomPanelNARO2::BuildWinNumbers()
{
    auto* bar = new TStyleNumberBar2(22, 4, 10, 53, 53, 0, 0, false, kLight, this, 10, 358, 1260, 62, pWinHistoryFont);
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

void TBottomPanelNARO2::Split(TStyleButton2* button, int messageId, const std::string& defaultText, size_t from)
{
    if (button != nullptr)
        SplitText(button, MyUtils::ToUppercase(Text(messageId, defaultText)), from);
}

void TBottomPanelNARO2::SplitText(TStyleButton2* button, const std::string& text, size_t from)
{
    const size_t blank = text.find(' ', from);
    button->setCaption(blank == std::string::npos ? text : text.substr(0, blank), 0);
    button->setCaption2(blank == std::string::npos ? std::string() : text.substr(blank + 1));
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
        FitCaption(plCurrentCreditCaption, {pAppFontBold22, pAppFontBold18, pAppFontBold14});
    else
        FitCaption(plCurrentCreditCaption, {pAppFontBold25, pAppFontBold22, pAppFontBold18, pAppFontBold14});
}

void TBottomPanelNARO2::Recaption()
{
    if (!mComplete)
        return;
    if (pLangMessages != nullptr)
        pLang->LanguageID = pLangMessages->CurrentLanguageID;
    pLang->setCaption("SELECT LANGUAGE", 3);
    const auto upper = [this](int id, const char* text) { return MyUtils::ToUppercase(Text(id, text)); };
    plCurrentCreditCaption->setCaption(ShowPlayerBalanceInCredit ? upper(1011, "Credit") : Currency, 0);
    FitCreditCaption();
    plCurrentBetCaption->setCaption(upper(1013, "BET"), 0);
    plCurrentWinCaption->setCaption(upper(1012, "WIN"), 0);
    plMaxWinCaption->setCaption(upper(1016, "MAX WIN"), 0);
    pBtnStart->setCaption("", 0);
    DenominationCaptions();
    pBtnStatistics->setCaption(Text(624, "Info"), 0);
    pBtnLock->setCaption(Text(676, "Lock"), 0);
    pBtnPay->setCaption(Text(717, "Cash Out"), 0);
    pbtnHelp->setCaption("", 0);
    pbtnHelp->setCaption2("");
    const struct {
        TStyleButton2* button;
        int id;
        const char* text;
    } splits[] = {
        {pBtnTransparent, 1734, "Hide Chips"},   {pbtnIndicaPremios, 699, "Show Wins"},
        {pBtnLastGameInfo, 1741, "Last Game"},   {pBtnUndo, 1714, "Undo"},
        {pBtnNeighb, 694, "Neighbour Bet"},      {pBtnTrack, 697, "Track Layout"},
        {pBtnBoard, 698, "Table Layout"},        {pBtnMemory, 687, "Memory"},
        {pBtnOrphans, 691, "Orphans"},           {pBtnMax, 693, "Crown"},
        {pBtnSmallSeries, 1715, "Single Zero Game"}, {pBtnAdditionalRedLeft, 1722, "Left Reds"},
        {pBtnAdditionalBlackLeft, 1723, "Left Blacks"}, {pBtnAdditionalRedRight, 1724, "Right Reds"},
        {pBtnAdditionalBlackRight, 1725, "Right Blacks"},
    };
    for (const auto& s : splits)
        Split(s.button, s.id, s.text);
    for (TStyleButton2* button : {pBtnTransparent, pbtnIndicaPremios, pBtnLastGameInfo})
        button->Line2Visible = true;
    // One language splits this caption after its second word.
    Split(pBtnBigSeries, 1716, "Double Zero Game", pLang->LanguageID == 23 ? 8 : 0);
    const std::string presets = upper(1720, "Presets");
    pBtnPresets->setCaption(presets, 0);
    pBtnPresets->setCaption2("");
    pBtnPresets->setFont(presets.size() > 8 ? pAppFont14 : pAppFont16);
    for (const TrackSector& s : kTrackSectors)
        if (TStyleButton2* button = this->*s.member)
            button->setCaption(upper(s.message, s.text), 0);
    std::string paint = upper(1707, "Paint");
    if (paint.size() < 10)
        paint.append(10 - paint.size(), ' ');
    pBtnBetMode->setCaption(paint);
    pBtnBetMode->line2 = upper(1706, "Drag&Drop");
    const struct {
        TStyleRadioButton* radio;
        int id;
        const char* text;
    } wides[] = {{pBtnWideBet0, 1701, "+0"}, {pBtnWideBet1, 1702, "+1"}, {pBtnWideBet2, 1703, "+2"}, {pBtnWideBet4, 1704, "+4"}};
    for (const auto& w : wides)
        w.radio->setCaption(upper(w.id, w.text));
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

void TBottomPanelNARO2::StopRolling(uint32_t ms)
{
    for (TStyleOdoValueLabel* value : {polCurrentCreditValue, polCurrentBetValue})
        if (value != nullptr)
            value->setOdoConfigWithExpireDisable(ms, ms);
}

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
    if (TBoardGraphics* board = BoardGraphics())
        board->setEraserEnabled(id == "btnChip1");
    const uint64_t* chips = StakeChipValues();
    if (id == "btnChip") {
        CurrentChipIndex = (CurrentChipIndex + 1) % CHIP_COUNT;
        client->SetBettingChipValue(chips != nullptr ? static_cast<int>(chips[CurrentChipIndex]) : 0);
    } else if (id == "btnChip1") {
        EraserTouched(pAppFont09, pAppFont11);
    } else if (id.size() == 8 && id.compare(0, 7, "btnChip") == 0 && id[7] >= '2' && id[7] <= '6') {
        ChipTouched(id[7] - '1');
    } else if (id.compare(0, 10, "btnWideBet") == 0 && id.size() == 11) {
        const std::pair<char, TStyleRadioButton*> radios[] = {
            {'0', pBtnWideBet0}, {'1', pBtnWideBet1}, {'2', pBtnWideBet2}, {'4', pBtnWideBet4}};
        for (const auto& [digit, radio] : radios)
            if (id[10] == digit) {
                client->SetWideBet(digit - '0');
                radio->setSelected(true);
            }
    } else if (id == "btnBigSeriesTrack") {
        // The bottom band, round 00: the series of 00 on the double-zero track.
        client->TrackSerie58(true);
    } else if (id == "btnSeries58Track") {
        // The top band, round 0.
        client->TrackBigSeries(true);
    } else if (SharedBetAction(id) || SharedBoardAction(id)) {
    } else if (id == "btnLock") {
        if (pBtnLock->isEnabled())
            myLock();
    } else if (id == "btnRepeat") {
        client->RepeatBets();
        StopRolling(100);
    } else if (id == "btnUndo") {
        client->BetsUndo();
        StopRolling(50);
    } else if (id == "btnClear") {
        client->ButtonClear(true);
        StopRolling(50);
    } else if (id == "btnMax") {
        client->MaxBet(false);
    } else if (id == "btnPresets") {
        if (pPresetsPanel != nullptr)
            pPresetsPanel->show();
    } else if (id == "btnStart") {
        if (pBtnStart->isEnabled() && BalanceTotal() != 0) {
            SendGameStart();
            pBtnStart->setEnabled(false);
            pBtnStart->setCaption("", 0);
        }
    } else if (id == "btnDenomi") {
        pVirtualCreditSelectPanel->HotChange();
    } else if (id == "btnPay") {
        PayPressed();
    } else if (id == "btnCreditDisplayToggle") {
        TBottomPanel::action(actionEvent);
        plCurrentCreditCaption->setCaption(
            ShowPlayerBalanceInCredit ? MyUtils::ToUppercase(Text(1011, "Credit")) : Currency, 0);
        FitCreditCaption();
        StopRolling(100);
        polCurrentWinValue->setOdoConfigWithExpireDisable(100, 100);
    } else if (id == "historyButton") {
        auto* source = dynamic_cast<TStyleButton2*>(actionEvent.getSource());
        if (source != nullptr && source->Tag != 0) {
            client->RepeatBetsFromGame(source->Tag);
            StopRolling(50);
        }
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
    } else if (id == "btnTicket") {
        if (pBtnCreateTicket != nullptr && pBtnCreateTicket->isEnabled() && pPnlKioskTickets != nullptr)
            pPnlKioskTickets->Show();
    }
}

// ---- every frame

void TBottomPanelNARO2::FrameBalances()
{
    if (pClient == nullptr)
        return;
    if (TBoardGraphics* board = BoardGraphics(); board != nullptr && board->isEraserEnabled())
        StopRolling(50);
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
    const int64_t maxWin = pRoulette != nullptr ? pRoulette->GetClientMaxPossibleWin() : 0;
    plMaxWinValue->setCaption(ShowPlayerBalanceInCredit ? MyUtils::int2str(pClient->CreditToVirtualCredit(maxWin))
                                                        : MyUtils::currency2string(pClient->CreditToMoney(maxWin)),
                              0);
}

void TBottomPanelNARO2::FrameButtons()
{
    const bool locked = ClientLocked();
    const int64_t bet = pClient != nullptr ? pClient->GetBetCredit() : 0;
    const int phase = calclientdrv::GamePhase(CurrentRPC());
    pBtnStart->DrawHighInseadOfNormal = !pRoulette->GetPlayboardLock();
    bool source = !locked && bet == 0 && phase >= 20 && phase <= 29 && pRNGManager != nullptr &&
                  pRNGManager->GetNumRNGs() >= 2;
    if (source && pVideoPanel != nullptr && pVideoPanel->isVisible() && pVideoPanel->GetVideoControl() != nullptr) {
        const SDL_Rect now = pVideoPanel->GetVideoControl()->getDestRect();
        const SDL_Rect start = pVideoPanel->GetVideoControl()->GetStartSize();
        // An enlarged video covers the button's place.
        source = now.x == start.x && now.y == start.y && now.w == start.w && now.h == start.h;
    }
    pBtnSetRNG->setVisible(source);
    if (pBtnCreateTicket != nullptr) {
        pBtnCreateTicket->setVisible(KioskMode());
        const bool ready = BetValueToDisplayCredits > 0;
        pBtnCreateTicket->setEnabled(ready);
        pBtnCreateTicket->setCaption(MyUtils::ToUppercase(ready ? Text(1749, "Create ticket")
                                                                : Text(1748, "Put bets to create ticket")),
                                     0);
    }
    pBtnDenomi->setEnabled(DenomiHotChange != 0 && bet <= 0);
    pBtnDenomiPlus->setEnabled(pBtnDenomi->isEnabled());
    pBtnRepeat->setEnabled(KioskMode() || BettableTotal() != 0);
    pBtnLock->setEnabled((BettableTotal() > 0 || bet > 0) && LockButtonDisabled == 0);
    pBtnPay->setEnabled(CanPayOut());
    const int fits = pRoulette->CheckBetsBoardCompatibility();
    pBtnBoard->setEnabled((fits & 1) != 0);
    pBtnTrack->setEnabled((fits & 2) != 0);
    if (const uint64_t* chips = StakeChipValues())
        for (int k = 0; k < CHIP_COUNT; ++k)
            if (static_cast<int>(chips[k]) == pRoulette->GetBettingChipValue())
                pBtnChip[k]->setSelected(true);
}

void TBottomPanelNARO2::logic()
{
    if (!isVisible())
        return;
    if (mComplete && pRoulette != nullptr) {
        if (KioskMode())
            pMainText->setCaption(Text(1907, "Please put some bets and then select CREATE TICKET."), 0);
        else
            FrameGameMessage();
        const bool open = pRoulette->AreBetsAllowed();
        pTimeLeft->SetPosition(open ? calclientdrv::TimeLeftPercent(CurrentRPC()) : 0, open);
        const bool link = LinkOk();
        plCommunicationStatus->setCaption(link ? Text(766, "Master visible") : Text(767, "No master!"), 0);
        plRegistrationInfo->setCaption(GameNumberText(), 0);
        if (!link)
            pMessageBox->ShowMessage("CRITICAL ERROR:", "Communication error with central computer.", "Please wait...",
                                     500, 0, 0, 0, 0);
        if (pMoneyAcceptor != nullptr) {
            plBillInfo->setCaption("Bill: " + pMoneyAcceptor->getBillAcceptorStatus(), 0);
            plTicketInfo->setCaption("Ticket: " + pMoneyAcceptor->getTicketPrinterStatus(), 0);
            plCoinInfo->setCaption("Coin: " + pMoneyAcceptor->getCoinStatus(), 0);
        }
        for (TStyleLabel* line : {plBillInfo, plTicketInfo, plCoinInfo})
            line->setVisible(false);
        FrameBalances();
        FrameButtons();
    }
    logicChildren();
}

void TBottomPanelNARO2::FrameLastWin()
{
    const int64_t win = pClient != nullptr ? pClient->GetClientLastWin() : 0;
    if (win <= 0) {
        plLastWin->setCaption("", 0);
        return;
    }
    const std::string head = MyUtils::ToUppercase(Text(1010, "LAST WIN")) + ": ";
    const std::string currency = MyUtils::trim(Currency);
    if (ShowPlayerBalanceInCredit)
        plLastWin->setCaption(head + MyUtils::int2str(pClient->CreditToVirtualCredit(win)) + " " +
                                  MyUtils::ToLowercase(Text(1011, "Credit")),
                              0);
    else if (mShowCurrencySign == 0)
        plLastWin->setCaption(head + currency + " " + MyUtils::currency2string(pClient->CreditToMoney(win)), 0);
    else if (mShowCurrencySign == 1)
        plLastWin->setCaption(head + MyUtils::currency2string(pClient->CreditToMoney(win)) + " " + currency, 0);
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
                pbLuckyNumber->setFont(pAppFont22);
                pbLuckyNumber->setCaption("", 0);
                pbLuckyNumber->setDisabledImage(nullptr);
            } else if (pbLuckyNumber->getCaption().empty() && (jackpot->isJackpotGold() || jackpot->isJackpotSilver())) {
                pbLuckyNumber->setFont(pAppFont09);
                pbLuckyNumber->setDisabledImage(pbLuckyNumber->getNormalImage());
                const bool hint = jackpot->isJackpotGold() ? jackpot->showLuckyHintGold() : jackpot->showLuckyHintSilver();
                if (hint)
                    pbLuckyNumber->setCaption(numToHint(static_cast<int>(lucky)), 0);
                else
                    ShowLuckyNumber(pAppFont22);
            }
        } else if (jackpot->getJackpotMode(0) == 0) {
            pbLuckyNumber->setCaption("", 0);
        } else if (jackpot->isJackpotGame()) {
            ShowLuckyOfJackpotGame(lucky, pAppFont22);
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
    FrameLastWin();
    std::string repeat = Text(696, "Repeat");
    if (pBtnRepeat->DrawHighInseadOfNormal)
        repeat = Text(1721, "Auto Repeat");
    else if (pClient != nullptr && pClient->GetBetCredit() != 0)
        repeat = Text(1717, "Double");
    SplitText(pBtnRepeat, MyUtils::ToUppercase(repeat));
    FrameJackpot();
    TPanelBase::drawLogic(graphics);
}
