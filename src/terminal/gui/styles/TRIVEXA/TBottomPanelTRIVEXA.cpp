#include "terminal/gui/styles/TRIVEXA/TBottomPanelTRIVEXA.h"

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
#include "terminal/gui/player/TLastGamesPanel.h"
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
// Game phases in which the source chooser may open (starting game, bets open).
constexpr int kFirstChooserPhase = 20;
constexpr int kLastChooserPhase = 29;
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

// A two-line caption: the text up to its first blank, then the rest.
void Split(TStyleButton2* button, const std::string& text)
{
    if (button == nullptr)
        return;
    const size_t blank = text.find(' ');
    button->setCaption(blank == std::string::npos ? text : text.substr(0, blank), 0);
    button->setCaption2(blank == std::string::npos ? std::string() : text.substr(blank + 1));
    button->Line2Visible = true;
}

void NoPictures(TStyleButton2* button)
{
    button->setNormalImage(nullptr);
    button->setDownImage(nullptr);
    button->setHighImage(nullptr);
    button->setDisabledImage(nullptr);
}

// The cache's picture for a widget that takes its own reference.
gcn::Image::Lent Picture(const std::string& file)
{
    return gcn::Image::Lend(file, true, 1);
}

void Shown(gcn::Widget* widget, bool visible)
{
    if (widget != nullptr)
        widget->setVisible(visible);
}

SDL_Renderer* Renderer()
{
    return (pApp != nullptr && pApp->GUI() != nullptr) ? pApp->GUI()->GetRenderer() : nullptr;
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

    Fonts({{&pAppFont110, "AppFont.ttf", 110}, {&pAppFont11, "AppFont.ttf", 11}, {&pAppFont14, "AppFont.ttf", 14},
           {&pAppFont18, "AppFont.ttf", 18}, {&pAppFont28, "AppFont.ttf", 28}, {&pAppFont48, "AppFont.ttf", 46},
           {&pPlayChipFont25, "AppFont.ttf", 25}, {&pAppFontBold12, "AppFontBold.ttf", 12},
           {&pAppFontBold14, "AppFontBold.ttf", 14}, {&pAppFontBold15, "AppFontBold.ttf", 15},
           {&pAppFontBold20, "AppFontBold.ttf", 20}});
    SettingFonts("16", "18", "26", "Font size [5..100]", "AppFont.ttf", "AppFontBold.ttf");

    BuildScreenSubPanels(parent);
    Progress("PlayerPayout OK!");
    Setting("FONT_SZ_CHIP", "15", "ChipSelect FontSize", "Velikost pisave [5..100]");

    if (!BuildBoard([]() -> TBoardGraphics* { return new TBoardGraphicsTRIVEXA(); }))
        return;
    Progress("BoardGraphics OK!");
    Progress("BoardPanel OK!");
    pHotCold = new THotColdPanel(this, 90, 0, 372, 69);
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

TStyleButton2* TBottomPanelTRIVEXA::BoardButton(const std::string& id, int x, int y, int w, int h, int textY)
{
    TStyleButton2* button = pBoardPanel->AddButton(id, "", x, y, w, h, "", pAppFontBold14, 0, textY, kWhite, 1);
    button->addActionListener(this);
    button->drawTxtStateDownXOfset = 0;
    button->drawTxtStateDownYOfset = 0;
    button->ClickSound.clear();
    return button;
}

TStyleButton2* TBottomPanelTRIVEXA::TrackCaption(const std::string& id, int x, int y, int w, int h,
                                                 unsigned alignment)
{
    TStyleButton2* button = pBoardPanel->AddButtonFromTrack(id, "", x, y, w, h, "", pAppFont18, 0, 0, kWhite, 1);
    button->addActionListener(this);
    NoPictures(button);
    button->Tag = 1;
    button->setVisible(false);
    button->ClickSound.clear();
    button->drawTxtStateDownXOfset = 0;
    button->drawTxtStateDownYOfset = 0;
    button->setAlignment(alignment);
    return button;
}

void TBottomPanelTRIVEXA::BuildBoardButtons()
{
    // Under the player's number: the padlock's face is the button.
    pBtnLock = AddButton("btnLock", "", 1205, 169, 58, 33, "", pAppFont14, 0, 0, kWhite, 1);
    pBtnLock->setHighImage(nullptr);
    pBtnLock->setDisabledImage(nullptr);
    pBtnLock->setNormalImage(Picture("Lock_Button.png"));
    pBtnLock->setDownImage(Picture("Lock_Button.png"));
    LockButtonDisabled = Setting("LOCK_BUTTON_DISABLED", "0", "Is Lock Button(inPlayerGUI) Disabled",
                                 "Can the player lock the playstation.");
    pBtnDenomi = AddButton("btnDenomi", "0.05", 6, 7, 84, 49, "", pAppFontBold15, 0, 0, kWhite, 1);
    pBtnDenomi->setCaption(DenomiCaption(), 0);
    pBtnDenomi->ClickSound.clear();
    pBtnDenomi->setVisible(DenomiHotChange != 0);
    pLang = AddButton("btnLang", "", 8, 158, 80, 43, "", nullptr, 0, 0, kWhite, 1);
    pLang->LanguageID = pLangMessages ? pLangMessages->CurrentLanguageID.load() : -1;
    pLang->setCaption("SELECT LANGUAGE", 3);
    pbtnHelp = AddButton("btnHelp", "", 1192, 7, 80, 49, "", pAppFont14, 0, 0, kWhite, 1);
    pbtnHelp->ClickSound = "menu_select.wav";

    pBtnRepeat = BoardButton("btnRepeat", 1180, 723, 90, 94, 3);
    mLastRepeatBtn_anchor = 0;
    pBtnClear = BoardButton("btnClear", 1180, 817, 90, 94, -3);
    static_cast<TStyleButton2*>(pBtnClear)->Tag = 2;
    pBtnNeighb = AddButton("btnNeighb", "", 550, 925, 90, 90, "", pAppFont14, 0, 0, kWhite, 1);
    pBtnNeighb->ClickSound.clear();
    pBtnTrack = BoardButton("btnTrack", 10, 723, 90, 94, 0);
    pBtnRepeat_ontrack = BoardButton("btnRepeat", 1178, 721, 94, 98, 3);
    pBtnRepeat_ontrack->Tag = 1;
    pBtnRepeat_ontrack->setHighImage(Picture("RepetirButtonN.png"));
    pBtnRepeat_ontrack->setNormalImage(Picture("RepetirButtonN.png"));
    pBtnRepeat_ontrack->setDownImage(Picture("RepetirButtonH.png"));
    pBtnRepeat_ontrack->setDisabledImage(Picture("RepetirButtonD.png"));
    pBtnRepeat_ontrack->setVisible(false);
    pBtnBoard = BoardButton("btnTrack", 8, 721, 94, 98, 0);
    pBtnBoard->Tag = 1;
    pBtnBoard->setHighImage(Picture("MesaButtonN.png"));
    pBtnBoard->setNormalImage(Picture("MesaButtonN.png"));
    pBtnBoard->setDownImage(Picture("MesaButtonH.png"));
    pBtnBoard->setDisabledImage(Picture("MesaButtonD.png"));
    pBtnBoard->setVisible(false);
    PayoutButtonDisabled = Setting("PAYOUT_BUTTON_DISABLED", "0", "Is Payout(inPlayerGUI) Disabled",
                                   "Is the payout button disabled. 0-ON with confirmation, 1-OFF, 2-ON without "
                                   "confirmation.");
    pBtnUndo = BoardButton("btnUndo", 10, 817, 90, 94, 10);
    pBtnUndo->Tag = 2;
    const std::string pay = Upper(Text(717, "Cash Out"));
    pBtnPay = AddButton("btnPay", "", 6, 60, 83, 94, "", pay.size() > 5 ? pAppFontBold14 : pAppFontBold20, 0, 0,
                        kWhite, 1);
    pBtnMax = AddButton("btnMax", "", 460, 925, 90, 90, "", pAppFont14, 0, 0, kWhite, 1);
    pBtnMax->ClickSound.clear();
    for (TStyleButton2* button : {pBtnLock, pBtnDenomi, pbtnHelp, pBtnNeighb, pBtnPay, pBtnMax}) {
        button->drawTxtStateDownXOfset = 0;
        button->drawTxtStateDownYOfset = 0;
    }
}

void TBottomPanelTRIVEXA::BuildSeries()
{
    struct Series {
        const char* id;
        TStyleButton2** member;
        int x;
    };
    // The table's row below the board; the double-zero wheel has no button
    // at 370 and its zero game is the big series button.
    const Series single[] = {{"btnZerroGame", &pBtnZerroGame, 370},
                             {"btnBigSeries", &pBtnBigSeries, 100},
                             {"btnOrphans1", &pBtnOrphans, 280},
                             {"btnOrphans", &pBtnOrphans1, 190},
                             {"btnSeries58", &pBtnSmallSeries, 10}};
    const Series twin[] = {{"btnSeries58", &pBtnSmallSeries, 10},
                           {"btnBigSeries", &pBtnBigSeries, 100},
                           {"btnOrphans1", &pBtnOrphans, 280},
                           {"btnOrphans", &pBtnOrphans1, 190}};
    const Series* rows = doubleZero ? twin : single;
    const size_t count = doubleZero ? std::size(twin) : std::size(single);
    for (size_t i = 0; i < count; ++i) {
        TStyleButton2* button = AddButton(rows[i].id, "", rows[i].x, 925, 90, 90, "", pAppFont14, 0, 0, kWhite, 1);
        button->ClickSound.clear();
        button->drawTxtStateDownXOfset = 0;
        button->drawTxtStateDownYOfset = 0;
        button->setVisible(true);
        *rows[i].member = button;
    }
    if (doubleZero) {
        pBtnZerroGame = pBtnBigSeries;
        pBtnBigSeries_inTrack = TrackCaption("btnBigSeriesTrack", 528, 698, 226, 28, gcn::Graphics::CENTER);
        pBtnZeroGame_inTrack = pBtnBigSeries_inTrack;
        pBtnOrphans_inTrack = TrackCaption("btnOrphansTrackPlain", 231, 619, 200, 28, gcn::Graphics::LEFT);
        pBtnOrphans_inTrack1 = TrackCaption("btnOrphansTrackCheval", 848, 619, 200, 28, gcn::Graphics::RIGHT);
        pBtnSmallSeries_inTrack = TrackCaption("btnSeries58Track", 528, 546, 226, 28, gcn::Graphics::CENTER);
    } else {
        pBtnZeroGame_inTrack = TrackCaption("btnZeroGameTrack", 463, 533, 211, 29, gcn::Graphics::CENTER);
        pBtnBigSeries_inTrack = TrackCaption("btnBigSeriesTrack", 264, 534, 115, 49, gcn::Graphics::LEFT);
        pBtnBigSeries_inTrack2 = TrackCaption("btnBigSeriesTrack", 872, 510, 150, 28, gcn::Graphics::CENTER);
        pBtnOrphans_inTrack = TrackCaption("btnOrphansTrackPlain", 256, 684, 115, 49, gcn::Graphics::LEFT);
        pBtnOrphans_inTrack1 = TrackCaption("btnOrphansTrackCheval", 945, 594, 109, 53, gcn::Graphics::RIGHT);
        pBtnSmallSeries_inTrack = TrackCaption("btnSeries58Track", 612, 704, 211, 29, gcn::Graphics::CENTER);
    }
}

void TBottomPanelTRIVEXA::BuildWideBets()
{
    struct Wide {
        const char* id;
        TStyleRadioButton** member;
        int x;
    };
    const Wide wides[] = {{"btnWideBet0", &pBtnWideBet0, 10},
                          {"btnWideBet1", &pBtnWideBet1, 100},
                          {"btnWideBet2", &pBtnWideBet2, 190},
                          {"btnWideBet4", &pBtnWideBet4, 280},
                          {"btnWideBet6", &pBtnWideBet6, 370}};
    for (const Wide& wide : wides) {
        TStyleRadioButton* radio =
            AddRadioButtonFromTrack(wide.id, "", "grpWideBets", wide.x, 925, 90, 90, nullptr, 0, 0, kWhite, 1);
        radio->Tag = 1;
        radio->setVisible(false);
        *wide.member = radio;
    }
    pBtnWideBet0->setSelected(true);
}

void TBottomPanelTRIVEXA::BuildLabels()
{
    struct Row {
        TStyleLabel** member;
        int y;
        unsigned alignment;
        int x;
    };
    for (const Row& row : {Row{&plDenomi, 223, gcn::Graphics::LEFT, 105}, Row{&plMinBet, 223, gcn::Graphics::RIGHT, 1015},
                           Row{&plMaxBet, 236, gcn::Graphics::RIGHT, 1015}}) {
        TStyleLabel* label = AddLabel("", row.x, row.y, 159, 13, kGrey);
        label->setAlignment(row.alignment);
        label->setVisible(true);
        label->setFont(pAppFont11);
        *row.member = label;
    }
    SetLimitCaptions();
}

// ---- construction: win number, video, chooser, jackpot

void TBottomPanelTRIVEXA::BuildWinNumber()
{
    RNGDataPtr current = TRNGManager::GetCurrent();
    // The kind names a folder: only a plain name from the database does.
    const std::string kind = SourcePictureKind(current ? current->Instance.Type : std::string("WHEEL"));
    const std::string folder = (doubleZero ? "/00_WinNumbers/" : "/WinNumbers/") + kind + "/LastWin";
    pilLastWinNumber = new TStyleImageList(this, 461, 7, 331, 195);
    // A picture that does not load keeps its slot: the index stays the number.
    for (int n = 0; n <= (doubleZero ? 37 : 36); ++n) {
        const std::string name = folder + (n == 37 ? std::string("00") : std::to_string(n)) + ".png";
        gcn::Image::Lent image = gcn::Image::Lend(name);
        if (image == nullptr)
            std::printf("Error Loading %s\n", (MyUtils::ImageDir() + name).c_str());
        pilLastWinNumber->AddSlot(image);
    }
    pilLastWinNumber->SetLogo(gcn::Image::Lend(folder + "None.png"));
    pilLastWinNumber->ChangeImage(TStyleImageList::IMAGE_LOGO);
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
    pVideoPanel = new TVideoPanel(this, 0, 0, getWidth(), getHeight(), Renderer(), "pVideoControl");
    const int64_t zoom = Setting("VIDEO_AUTO_ZOOM", "0", "Video auto zoom",
                                 "Video auto zoom: 1 = video se avtomatsko povecuje/pomanjsuje glede na fazo igre, 0 "
                                 "= izklopljena ta funkcija.");
    // The video panel plays only a file of the media folder or an allowed
    // stream, and prints the address without its login.
    const int loaded =
        pVideoPanel->LoadVideo(current ? current->Instance.VideoURL : std::string(), 463, 7, 327, 195, true, 1);
    pVideoPanel->SetExtendedSize(331, 7, 592, 350);
    pVideoPanel->EnableAutoZoom(static_cast<int>(zoom));
    pVideoPanel->DisableAudio();
    pVideoPanel->setVisible(loaded >= 0);
    if (loaded >= 0)
        pilLastWinNumber->setVisible(false);
    if (auto* history = pApp != nullptr ? dynamic_cast<TLastGames*>(pApp->GetModuleByName("LastGames1")) : nullptr)
        history->SetCamera(pVideoPanel->GetVideoControl());

    pRNGPanel = new TRNGMenuPanel(this, 0, 0, getWidth(), getHeight());
    pRNGPanel->SetBackgroundImage(gcn::Image::Lend("SemiTransBackground.png"));
    Progress("VideoPanel OK!");
    pBtnSetRNG = AddButton("btnSetRNG", "", 463, 7, 327, 195, "", nullptr, 0, 0, kWhite, 1);
    NoPictures(pBtnSetRNG);
    pBtnSetRNG->setEnabled(true);
    pBtnSetRNG->DrawHighInseadOfNormal = true;
    pBtnSetRNG->setVisible(pRNGManager != nullptr && pRNGManager->GetNumRNGs() > 1);
    tavik_sdl2::TAppParam* suffix = pApp != nullptr ? pApp->GetParam("IMAGE_DIR_SUFFIX", 15) : nullptr;
    mFindFlavour = std::string("TRIVEXA") + (suffix != nullptr ? suffix->AsString() : std::string());
    Progress("RNGButtons OK!");
}

void TBottomPanelTRIVEXA::BuildJackpot()
{
    BuildJackpotOverlays(97, 70, 350, 120);

    tavik_sdl2::TAppParam* sw = pApp != nullptr ? pApp->GetParam("ScreenW", 15) : nullptr;
    tavik_sdl2::TAppParam* sh = pApp != nullptr ? pApp->GetParam("ScreenH", 15) : nullptr;
    pJackpotWinPanel = new TVideoPanel(this, 0, 0, sw ? static_cast<int>(sw->AsInteger(0)) : getWidth(),
                                       sh ? static_cast<int>(sh->AsInteger(0)) : getHeight(), Renderer(),
                                       "pJackpotVideo");
    pJackpotWinPanel->DisableAudio();
    auto winText = [this](gcn::Container* holder, const std::string& text, int y) {
        auto* label = new TStyleLabel(text, kWhite);
        label->setSize(780, 127);
        label->setAlignment(gcn::Graphics::CENTER);
        label->setFont(pAppFont110);
        label->setShadow(true, 5, gcn::Color(64, 64, 64, 255));
        holder->add(label, 246, y);
        return label;
    };
    if (pJackpotWinPanel->LoadVideo(MyUtils::ImageDir() + "JackpotWin.mp4", 0, 0, getWidth(), getHeight(), false,
                                    30) == 0) {
        pJackpotWinPanel->LoopVideo();
        pJackpotWinPanel->EnableAutoZoom(0);
        pJackpotWinPanel->setVisible(false);
        pJackpotWinPanelLabel = winText(this, "JACKPOT WIN", 350);
        pJackpotWinPanelLabel->setVisible(false);
        pJackpotWinPanelWinValue = winText(this, "INIT", 500);
        pJackpotWinPanelWinValue->setVisible(false);
    } else {
        remove(pJackpotWinPanel);
        delete pJackpotWinPanel;
        pJackpotWinPanel = nullptr;
        pJackpotWinPanelImage = new TPanelBase(this, 0, 0, getWidth(), getHeight());
        pJackpotWinPanelImage->SetBackgroundImage(gcn::Image::Lend("JackpotWin.png"));
        pJackpotWinPanelWinValue = winText(pJackpotWinPanelImage, "INIT", 809);
        pJackpotWinPanelImage->setVisible(false);
    }
    Progress("Jackpot all OK!");

    pbLuckyNumber = pJackpotOverlay->AddButton("", "", 367, 101, 67, 67, "", nullptr, 0, 0, kWhite, 1);
    pbLuckyNumber->setHighImage(Picture("LuckyNumberGrn.png"));
    pbLuckyNumber->setDownImage(Picture("LuckyNumberRed.png"));
    pbLuckyNumber->setNormalImage(Picture("LuckyNumberBlk.png"));
    pbLuckyNumber->setDisabledImage(nullptr);
    pbLuckyNumber->setEnabled(false);
    pbLuckyNumber->DrawNormalIfDisalbedNULL = false;
    pbLuckyNumber->TextColorDisabled = pbLuckyNumber->TextColor;
    pbLuckyNumber->setFont(pAppFont48);
    pbLuckyNumber->setAlignment(gcn::Graphics::CENTER);

    const int64_t enable = Setting("JACKPOT_ENABLE", "0", "Jackpot Enable",
                                   "If <> 0 the client will participate in jackpot.",
                                   tavik_sdl2::PARAM_READ_GLOBAL_WRITE_GLOBAL);
    const bool comma = MyUtils::decimal_separator == ',';
    const std::string digits = MyUtils::ImageDir() + "/JackpotCypherNumbers.png";
    const std::string dot = MyUtils::ImageDir() + (comma ? "/JackpotCypherDot.gif" : "/JackpotCypherComma.gif");
    const std::string sep = MyUtils::ImageDir() + (comma ? "/JackpotCypherComma.gif" : "/JackpotCypherDot.gif");
    const int ox = pJackpotOverlay->getX();
    const int oy = pJackpotOverlay->getY();
    if (enable == 1) {
        plPotValue[0] = new TStyleCyphers2(this, Renderer(), ox + 5, oy + 50, 240, 70, 9, digits, dot, sep,
                                           "PotCyphersGold");
        plPotValue[0]->SetDecimalPlaces(PotValueDecimalPlaces);
        plPotValue[0]->SetResize(true);
    } else if (enable == 2) {
        plPotValue[0] = new TStyleCyphers2(this, Renderer(), ox + 25, oy + 48, 210, 40, 9, digits, dot, sep,
                                           "PotCyphersGold");
        plPotValue[1] = new TStyleCyphers2(this, Renderer(), ox + 25, oy + 85, 210, 40, 9, digits, dot, sep,
                                           "PotCyphersSilver");
        for (TStyleCyphers2* pot : {plPotValue[0], plPotValue[1]}) {
            pot->SetAlignment(RIGHT_CENTER);
            pot->SetResize(true);
            pot->SetDecimalPlaces(PotValueDecimalPlaces);
        }
        for (int k = 0; k < 2; ++k) {
            TStyleButton2* mark =
                pJackpotOverlay->AddButton("", "", ox + 240, oy + (k == 0 ? 66 : 93), 20, 14, "", nullptr, 0, 0,
                                           kWhite, 1);
            mark->setNormalImage(Picture("JackpotSelector.png"));
            mark->setDisabledImage(nullptr);
            mark->setAlignment(gcn::Graphics::CENTER);
            mark->setVisible(false);
            pbJackpotSelector[k] = mark;
        }
    }
    Progress("Cyphers OK!");

    auto* lucky = new TStyleLabel("Min bet: 100 credits", kWhite);
    lucky->setSize(70, 9);
    lucky->setAlignment(gcn::Graphics::CENTER);
    lucky->setFont(pAppFont11);
    lucky->setEnabled(enable != 0);
    pJackpotOverlay->add(lucky, 269, 110);
    plLuckyBetValue = lucky;
    ShowQuestionMarkWhenLuckyHidden =
        Setting("JACKPOT_QUESTIONMARK_WHEN_HIDEN", "0", "Show questionmark when Lucky hidden",
                "Ali prikazujemo ? ko je skrt Lucky number - npr. ce je J_GOLD_LUCKY_WHILE_BETS_OPEN=false") != 0;

    pBtnJackpotHistory = AddButton("btnJackpotHistory", "", 97, 70, 350, 120, "", nullptr, 0, 0, kWhite, 1);
    NoPictures(pBtnJackpotHistory);
    pBtnJackpotHistory->ClickSound = "menu_select.wav";
}

// ---- construction: chips, buttons, counters, status

void TBottomPanelTRIVEXA::BuildChips()
{
    const bool glow = std::filesystem::exists(MyUtils::ImageDir() + "glow.png");
    const uint64_t* chips = StakeChipValues();
    // Side by side between the bet mode's button and the screen's edge.
    static const int kX[CHIP_COUNT] = {776, 860, 944, 1028, 1112, 1196};
    for (int k = 0; k < CHIP_COUNT; ++k) {
        // Chip 6 shows the fifth chip's pictures: there is no sixth.
        const std::string stem = k == 0 ? std::string("chipX") : "chip" + std::to_string(k);
        TPanelButtonImages images(gcn::Image::Lend(stem + "_D.png"), nullptr, gcn::Image::Lend(stem + "_N.png"),
                                  nullptr);
        const uint64_t v = chips != nullptr ? chips[k] : 0;
        const std::string caption =
            v == MAX_CHIP_VALUE ? "max" : (v == 0 ? (k == 0 ? "" : "X") : MyUtils::int2str(static_cast<int64_t>(v)));
        TStyleRadioButton* chip =
            AddRadioButtonCustom("btnChip" + std::to_string(k + 1), caption, "grpCHIPS", kX[k], 930, 80, 80, &images,
                                 v == MAX_CHIP_VALUE ? pAppFont18 : pAppFontBold20, 0, 0, kBlack);
        pBtnChip[k] = chip;
        if (chip == nullptr)
            continue;
        if (v == MAX_CHIP_VALUE) {
            chip->line2 = "bet";
            chip->drawTxtYOfset = -2;
        }
        chip->SensibleToMouseDown = false;
        if (glow)
            chip->setGlowAnimation(new TStyleSprite(this, Renderer(), kX[k] - 26, 904, 132, 132,
                                                    MyUtils::ImageDir() + "glow.png", TStyleSprite::ONCE,
                                                    "pBtnChip[" + std::to_string(k) + "]::GlowAnimation"));
        chip->Line2Visible = false;
    }
    CurrentChipIndex = 1;
    if (pBtnChip[1] != nullptr)
        pBtnChip[1]->setSelected(true);
    if (chips != nullptr && pRoulette != nullptr)
        pRoulette->SetBettingChipValue(static_cast<int>(chips[1]));
    Progress("Chips OK!");
}

void TBottomPanelTRIVEXA::BuildLowerButtons()
{
    pBtnBetMode = AddRadioButton("btnBetMode", Lower(Text(1707, "Paint")), "grpBetMode", 664, 923, 97, 97, pAppFont11,
                                 0, 0, kWhite, 1);
    pBtnBetMode->ToggleMarkedOnClick = true;
    pBtnBetMode->SensibleToMouseDown = false;
    const bool paint = Setting("TOUCH_BET_MODE", "1", "Touch Bet Mode",
                               "Beting mode with touch screen. This is default state of the button. 0-dragdrop, "
                               "1-paint",
                               tavik_sdl2::PARAM_READ_GLOBAL_WRITE_GLOBAL) != 0;
    pBtnBetMode->setSelected(!paint);
    Raise(paint ? "SetBetModePaint" : "SetBetModeDragDrop");
    pBtnBetMode->setDisabledImage(nullptr);

    pBtnStart = AddButton("btnStart", Upper(Text(628, "Start")), 1182, 322, 89, 34, "", pAppFontBold15, 0, 0, kWhite, 1);
    pBtnStart->DrawHighInseadOfNormal = false;
    pBtnStart->setHighImage(pBtnStart->getDownImage());
    pBtnStart->setEnabled(false);

    pBtnLastGameInfo =
        AddButton("btnLastGame", Upper(Text(1741, "Last Game")), 11, 322, 89, 34, "", pAppFontBold12, 0, 0, kWhite, 1);
    pBtnLastGameInfo->setEnabled(false);
    pBtnMute = AddButton("btnMute", "", 11, 221, 89, 34, "", pAppFontBold14, 0, 0, kWhite, 1);
    pBtnMute->Tag = 1;
    pBtnToggleCreditsVisibility =
        AddButton("btnCreditsVisibility", "", 1182, 221, 89, 34, "", pAppFontBold12, 0, 0, kWhite, 1);
    for (TStyleButton2* button : {pBtnStart, pBtnLastGameInfo, pBtnMute, pBtnToggleCreditsVisibility}) {
        button->setVisible(true);
        button->TextColorDisabled = button->TextColor;
        button->drawTxtStateDownXOfset = 0;
        button->drawTxtStateDownYOfset = 0;
    }

    pTimeLeft = BuildTimeBar(102, 322, 1079, 34, true);

    pMainText = AddLabel("", 100, 223, 1082, 26, kWhite);
    pMainText->setAlignment(gcn::Graphics::CENTER);
    pMainText->setFont(pGameStatusFont);
}

void TBottomPanelTRIVEXA::BuildCounters()
{
    pCreditsPanel = new TPanelBase(this, 808, 10, 382, 172);
    pCreditsPanel->setVisible(true);
    const int px = pCreditsPanel->getX();
    const int py = pCreditsPanel->getY();
    struct Odometer {
        TStyleLabel** caption;
        TStyleOdoValueLabel** value;
        int captionX, captionY, valueY;
    };
    const Odometer odometers[] = {{&plCurrentCreditCaption, &polCurrentCreditValue, 1013, 10, 34},
                                  {&plCurrentBetCaption, &polCurrentBetValue, 1013, 71, 95},
                                  {&plCurrentWinCaption, &polCurrentWinValue, 1012, 133, 157}};
    for (const Odometer& row : odometers) {
        TStyleLabel* caption = AddLabel("", row.captionX, row.captionY, 177, 25, kLightGrey);
        caption->setAlignment(gcn::Graphics::LEFT);
        caption->setFont(pAppFontBold20);
        auto* value = new TStyleOdoValueLabel("", 1020 - px, row.valueY - py, 170, 25, kLightGrey);
        pCreditsPanel->add(value, 1020 - px, row.valueY - py);
        value->setOdoConfig(1, 0, false, false);
        value->setAlignment(gcn::Graphics::LEFT);
        value->pSetColorUpDownLabel = caption;
        value->setFont(pCreditStatusFont);
        *row.caption = caption;
        *row.value = value;
    }
    struct Plain {
        TStyleLabel** caption;
        TStyleLabel** value;
        int y;
    };
    const Plain plains[] = {{&plMaxWinCaption, &plMaxWinValue, 10},
                            {&plLastBetCaption, &plLastBetValue, 71},
                            {&plLastWinCaption, &plLastWinValue, 133}};
    for (const Plain& row : plains) {
        TStyleLabel* caption = AddLabel("", 808, row.y, 177, 25, kLightGrey);
        TStyleLabel* value = pCreditsPanel->AddLabel("", 815 - px, row.y + 24 - py, 177, 25, kLightGrey);
        for (TStyleLabel* label : {caption, value}) {
            label->setAlignment(gcn::Graphics::LEFT);
            label->setVisible(true);
            label->setFont(pAppFont14);
        }
        *row.caption = caption;
        *row.value = value;
    }
    mLockHidden = {polCurrentCreditValue, polCurrentWinValue, polCurrentBetValue, plLastBetValue,
                   plLastWinValue,        plMaxWinValue,      pTimeLeft};
    if (pbCreditDisplayToggle != nullptr) {
        pbCreditDisplayToggle->setX(817);
        pbCreditDisplayToggle->setY(9);
        pbCreditDisplayToggle->setWidth(375);
        pbCreditDisplayToggle->setHeight(176);
    }
    refreshChipsValues(StakeChipValues());
    if (pbCreditDisplayToggle != nullptr)
        pbCreditDisplayToggle->requestMoveToTop();

    pbtnIndicaPremios =
        AddButton("btnShowPossibleWins", "", 1192, 57, 79, 70, "", pAppFontBold15, 0, 0, kWhite, 1);
    sTmp = Upper(Text(699, "Show Wins"));
    Split(pbtnIndicaPremios, sTmp);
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
    plCommunicationStatus =
        onParent(Text(767, "No master!"), 130, 749, 120, 20, kLightGrey, gcn::Graphics::CENTER, nullptr);
    plCommunicationStatus->setVisible(false);
    // The player and the station's number above the lock button.
    pPlayboardCaption = onParent(Upper(Text(790, "Player")), 1195, 134, 74, 16, kWhite, gcn::Graphics::CENTER,
                                 pAppFontBold12);
    pPlayboardNum =
        onParent(MyUtils::itos(StationNumber()), 1195, 150, 74, 18, kDarkGrey, gcn::Graphics::CENTER, pAppFontBold15);
    ShowGameIdOnPlayerScreen =
        Setting("SHOW_GAME_ID_ON_PLAYER_SCREEN", "1", "Show Game Id", "Show game id on the player screen?");
    plRegistrationInfo = AddLabel(Text(768, "Game") + ": 0", 105, 236, 153, 13, kGrey);
    plRegistrationInfo->setAlignment(gcn::Graphics::LEFT);
    plRegistrationInfo->setFont(pAppFont11);
    plRegistrationInfo->setVisible(ShowGameIdOnPlayerScreen != 0);
    plMalfunction = AddLabel(Text(765, "Malfunction voids all plays and pays."), 790, 188, 400, 13, kGrey);
    plMalfunction->setAlignment(gcn::Graphics::CENTER);
    plMalfunction->setFont(pAppFont11);
    plBillInfo = onParent("Bill: Not ready", 530, 757, 120, 12, kLightGrey, gcn::Graphics::LEFT, pAppFont11);
    plTicketInfo = onParent("Ticket: Not ready", 650, 757, 150, 12, kLightGrey, gcn::Graphics::LEFT, pAppFont11);
    plCoinInfo = onParent("Coins: Not ready", 770, 757, 150, 12, kLightGrey, gcn::Graphics::LEFT, pAppFont11);
}

void TBottomPanelTRIVEXA::BuildHistory()
{
    // Two digits of the bold 20-pixel font inside a ball's face.
    auto* bar = new TStyleNumberBar2(28, 4, 4, 41, 50, 0, 0, false, kWhite, this, 12, 263, 1260, 50, pAppFontBold20);
    SetHistoryBarPictures(bar, "down");
    // The numbers stay white on their balls while the panel takes no touch
    // (a lock): the history is read, not used.
    for (TStyleButton2* ball : bar->Buttons)
        if (ball != nullptr)
            ball->TextColorDisabled = kWhite;
    pWinNumbers = bar;

    pStat = new TStatisticsFrame_TRIVEXA(this, MyUtils::ImageDir(), 0, 0, getWidth(), getHeight(), 200);
    pBtnStatistics = AddButton("btnStatistics", "", 90, 0, 372, 69, "", pAppFont14, 0, 0, kWhite, 1);
    NoPictures(pBtnStatistics);
    pBtnStatistics->ClickSound = "menu_select.wav";
    RefreshWinNumberHistory(true, true);
}

void TBottomPanelTRIVEXA::BuildLast(gcn::Container* parent)
{
    if (pVideoPanel != nullptr && pVideoPanel->IsVideoLoaded()) {
        pVideoPanel->requestMoveToTop();
        pilLastWinNumber->requestMoveToTop();
    }
    for (gcn::Widget* widget : {static_cast<gcn::Widget*>(pilLogo), static_cast<gcn::Widget*>(pBtnSetRNG),
                                static_cast<gcn::Widget*>(pBtnMute), static_cast<gcn::Widget*>(pBtnLastGameInfo),
                                static_cast<gcn::Widget*>(pBtnToggleCreditsVisibility),
                                static_cast<gcn::Widget*>(pBtnStart)})
        if (widget != nullptr)
            widget->requestMoveToTop();
    setOpaque(false);
    lockPending = false;
    // The panel's box under the station's (721 to 819), not over its words.
    BuildLockAndMessage(parent, 419, 396, 400, 300, 823, pMessageBoxFont, 724, 98, 0);
    LateralMaxWidth = Setting("LATERAL_BET_MAX_WIDTH", "4", "LateralBetMaxWidth",
                              "What is the maximum width allowed when pressing the Lateral key. Max = 10!");
    if (pApp != nullptr)
        for (const char* name : {"OnPremioSelect_", "OnClearFichasToMoneyGamble"})
            pApp->AddActionListener(name,
                                    new tavik_sdl2::TahMember<TBottomPanel, void>(
                                        this, &TBottomPanel::OnClearBetValueToDisplay,
                                        TActionHandler::ahtExecuteEndless),
                                    tavik_sdl2::ACTION_NORMAL);
    action(gcn::ActionEvent(nullptr, "btnChip2"));
    pDebugLabel = AddLabel("", 100, 325, 1080, 15, kGrey);
    pDebugLabel->setAlignment(gcn::Graphics::CENTER);
    pDebugLabel->setFont(pAppFont14);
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
        plCurrentCreditCaption->setCaption(ShowPlayerBalanceInCredit ? Lower(Text(1011, "Credit")) : Currency, 0);
    const std::pair<TStyleLabel*, std::pair<int, const char*>> captions[] = {
        {plCurrentBetCaption, {1013, "BET"}},  {plLastBetCaption, {1014, "Last bet"}},
        {plCurrentWinCaption, {1012, "WIN"}},  {plLastWinCaption, {1010, "LAST WIN"}},
        {plMaxWinCaption, {1016, "MAX WIN"}}};
    for (const auto& caption : captions)
        if (caption.first != nullptr)
            caption.first->setCaption(Lower(Text(caption.second.first, caption.second.second)), 0);
    if (pBtnStart != nullptr)
        pBtnStart->setCaption(Upper(Text(628, "Start")), 0);
    if (pBtnLastGameInfo != nullptr)
        pBtnLastGameInfo->setCaption(Upper(Text(1741, "Last Game")), 0);
    SetLimitCaptions();
    Split(pbtnIndicaPremios, Upper(Text(699, "Show Wins")));
    Split(pBtnLock, "");
    const std::pair<TStyleButton2*, std::pair<int, const char*>> lowers[] = {
        {pbtnHelp, {677, "Help"}},           {pBtnRepeat, {696, "Repeat"}},
        {static_cast<TStyleButton2*>(pBtnClear), {695, "Clear"}},
        {pBtnNeighb, {694, "Neighbour Bet"}},   {pBtnTrack, {697, "Track Layout"}},
        {pBtnRepeat_ontrack, {696, "Repeat"}}, {pBtnBoard, {698, "Table Layout"}},
        {pBtnUndo, {1714, "Undo"}},          {pBtnMax, {693, "Crown"}}};
    for (const auto& button : lowers)
        Split(button.first, Lower(Text(button.second.first, button.second.second)));
    Split(pBtnPay, Upper(Text(717, "Cash Out")));
    if (pBtnBetMode != nullptr)
        pBtnBetMode->setCaption(pBtnBetMode->isSelected() ? Lower(Text(1706, "Drag&Drop")) : Lower(Text(1707, "Paint")));

    // The racetrack's captions: one line of the whole text, or both lines
    // of their table twin.
    auto whole = [](TStyleButton2* button, const std::string& text) {
        if (button == nullptr)
            return;
        button->setCaption(text, 0);
        button->setCaption2("");
        button->Line2Visible = false;
    };
    // Both lines of the table twin, from the same text (the twin's own
    // lines take a new text only at its next logic pass).
    auto twin = [](TStyleButton2* track, const std::string& text) { Split(track, text); };
    if (doubleZero) {
        const std::string bigSeries = Lower(Text(1716, "Double Zero Game"));
        Split(pBtnBigSeries, bigSeries);
        whole(pBtnBigSeries_inTrack, bigSeries);
        const std::string zero = Lower(Text(1715, "Single Zero Game"));
        Split(pBtnSmallSeries, zero);
        whole(pBtnSmallSeries_inTrack, zero);
        Split(pBtnOrphans, Lower(Text(690, "Orphans plain")));
        whole(pBtnOrphans_inTrack, Lower(Text(690, "Orphans plain")));
        Split(pBtnOrphans1, Lower(Text(691, "Orphans")));
        whole(pBtnOrphans_inTrack1, Lower(Text(691, "Orphans")));
    } else {
        Split(pBtnZerroGame, Lower(Text(688, "Zero game")));
        whole(pBtnZeroGame_inTrack, Lower(Text(688, "Zero game")));
        Split(pBtnBigSeries, Lower(Text(689, "Big series")));
        twin(pBtnBigSeries_inTrack, Lower(Text(689, "Big series")));
        whole(pBtnBigSeries_inTrack2, Lower(Text(689, "Big series")));
        Split(pBtnSmallSeries, Lower(Text(692, "Serie 5/8")));
        whole(pBtnSmallSeries_inTrack, Lower(Text(692, "Serie 5/8")));
        Split(pBtnOrphans, Lower(Text(690, "Orphans plain")));
        twin(pBtnOrphans_inTrack, Lower(Text(690, "Orphans plain")));
        Split(pBtnOrphans1, Lower(Text(691, "Orphans")));
        twin(pBtnOrphans_inTrack1, Lower(Text(691, "Orphans")));
    }
    const std::pair<TStyleRadioButton*, std::pair<int, const char*>> wides[] = {
        {pBtnWideBet0, {1701, "+0"}}, {pBtnWideBet1, {1702, "+1"}}, {pBtnWideBet2, {1703, "+2"}},
        {pBtnWideBet4, {1704, "+4"}}, {pBtnWideBet6, {1705, "+6"}}};
    for (const auto& wide : wides)
        if (wide.first != nullptr)
            wide.first->setCaption(Lower(Text(wide.second.first, wide.second.second)));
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
    const std::string id = actionEvent.getId();
    // A panel without its board has no table to act on.
    if (!mComplete || ClientLocked() || RouteToOpenPanel(actionEvent) || !PressCounts(id))
        return;
    TBoardGraphics* board = BoardGraphics();
    if (board != nullptr)
        board->setEraserEnabled(id == "btnChip1");
    TRouletteClient* client = pRoulette;
    if (client == nullptr)
        return;
    if (id == "btnChip1") {
        // The eraser's second line in the small font, whatever it says.
        EraserTouched(pAppFont11, pAppFont11);
    } else if (ChipAction(id)) {
    } else if (id == "btnWideBet0" || id == "btnWideBet1" || id == "btnWideBet2" || id == "btnWideBet4" ||
               id == "btnWideBet6") {
        SelectWideBet(id.back() - '0');
    } else if (id == "btnBetMode") {
        if (pApp != nullptr)
            pApp->PlaySound("radiobtn_press.wav", -1);
        const bool drag = pBtnBetMode != nullptr && pBtnBetMode->isSelected();
        Raise(drag ? "SetBetModeDragDrop" : "SetBetModePaint");
        if (pBtnBetMode != nullptr)
            pBtnBetMode->setCaption(drag ? Lower(Text(1706, "Drag&Drop")) : Lower(Text(1707, "Paint")));
    } else if (id == "btnOrphans1") {
        client->TrackOrphans(false);
    } else if (SharedBetAction(id)) {
    } else if (id == "btnLock") {
        if (pBtnLock != nullptr && pBtnLock->isEnabled())
            myLock();
    } else if (id == "btnLang") {
        if (pLangMessages != nullptr)
            pLangMessages->NextLanguage();
    } else if (id == "btnRepeat") {
        client->RepeatBets();
        NoCount(100, {polCurrentCreditValue, polCurrentBetValue});
    } else if (UndoOrClearAction(id, {polCurrentCreditValue, polCurrentBetValue})) {
    } else if (id == "btnMax") {
        client->MaxBet(false);
    } else if (id == "btnNeighb1") {
        client->Lateral(static_cast<int>(LateralMaxWidth), 4);
    } else if (id == "btnNeighb") {
        if (!MyUtils::IsTime(mLastActionTime, 100, true))
            return;
        client->Lateral(2, 2);
    } else if (id == "btnTrack") {
        if (board != nullptr && !board->isChipAnimationEnabled()) {
            SelectWideBet(0);
            Raise("ToggleTrackMode", reinterpret_cast<void*>(intptr_t(3)));
        }
    } else if (id == "btnStatistics" || id == "btnCloseStatistics") {
        ToggleStatistics(id == "btnStatistics", true);
        return;
    } else if (id == "btnStart") {
        if (pBtnStart == nullptr || !pBtnStart->isEnabled())
            return;
        if (BalanceTotal() == 0)
            return;
        calclientdrv::GameStart(CurrentRPC());
        Progress("GAME_START signal sent to caldrion.");
        pBtnStart->setEnabled(false);
        return;
    } else if (id == "btnDenomi") {
        // The key and the button: one rule for whether it may change.
        if (CanChangeDenomination() && pVirtualCreditSelectPanel != nullptr)
            pVirtualCreditSelectPanel->HotChange();
    } else if (id == "btnPay") {
        // The key and the button: the same predicates decide.
        if (DenomiHotChange != 2 && PayoutButtonDisabled == 1)
            return;
        if (DenomiHotChange != 2 && CanPayOut() && pApp != nullptr)
            pApp->WriteLog(1, 0, std::string("Player pressed PayOut button."));
        PayPressed();
    } else if (id == "btnShowPossibleWins") {
        Raise("TogglePossibleWinsOnNumbers", reinterpret_cast<void*>(intptr_t(3000)));
    } else if (id == "btnCreditDisplayToggle") {
        TBottomPanel::action(actionEvent);
        if (plCurrentCreditCaption != nullptr)
            plCurrentCreditCaption->setCaption(ShowPlayerBalanceInCredit ? Lower(Text(1011, "Credit")) : Currency, 0);
        NoCount(100, {polCurrentCreditValue, polCurrentBetValue, polCurrentWinValue});
        OnShowCreditsVisibility();
    } else if (id == "historyButton") {
        if (!RepeatHistoryGame(actionEvent, {polCurrentCreditValue, polCurrentBetValue}))
            return;
    } else if (id == "btnLastGame") {
        ShowLastGames();
        return;
    } else if (id == "btnJackpotHistory") {
        JackpotDisplayTouched(plPotValue[0], plPotValue[1]);
        return;
    } else if (id == "btnMute") {
        OnToggleSound();
    } else if (id == "btnCreditsVisibility") {
        OnToggleCreditsVisibility();
    } else if (id == "btnSetRNG") {
        if (pBtnSetRNG != nullptr && pBtnSetRNG->isVisible() && pRNGPanel != nullptr)
            pRNGPanel->Show();
        return;
    }
    ShowNoCreditWarning();
}

// ---- game round

void TBottomPanelTRIVEXA::OnBetsOpen()
{
    // A short history is read again, on the draw thread, while the panel lives.
    if (pWinNumbers != nullptr && pWinNumbers->IsEmpty())
        DeferToDrawWhileAlive([this]() { OnRNGChange(); }, false);
    if (pbLuckyNumber != nullptr)
        pbLuckyNumber->setFont(pAppFont48);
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

void TBottomPanelTRIVEXA::FrameBalances()
{
    if (!isCreditRefreshEnabled() || pClient == nullptr)
        return;
    const int64_t bet = BetOnTable();
    if (bet != 0)
        BetValueToDisplayCredits = bet;
    ShowBalances(polCurrentCreditValue, polCurrentBetValue, polCurrentWinValue, WinValueToDisplayCredits);
    if (plLastBetValue != nullptr)
        plLastBetValue->setCaption(AmountText(pClient->GetClientLastBet()), 0);
    if (plLastWinValue != nullptr)
        plLastWinValue->setCaption(AmountText(pClient->GetClientLastWin()), 0);
    if (plMaxWinValue != nullptr && pRoulette != nullptr)
        plMaxWinValue->setCaption(AmountText(static_cast<int32_t>(pRoulette->GetClientMaxPossibleWin())), 0);
}

void TBottomPanelTRIVEXA::FrameButtons(int phase)
{
    const bool locked = ClientLocked();
    const int64_t bet = BetOnTable();
    const int64_t bettable = BettableTotal();
    // The chooser opens only on a free station between rounds.
    if (pBtnSetRNG != nullptr) {
        bool shown = !locked && bet == 0 && phase >= kFirstChooserPhase && phase <= kLastChooserPhase &&
                     pRNGManager != nullptr && pRNGManager->GetNumRNGs() > 1;
        TVideoControl2* video = pVideoPanel != nullptr ? pVideoPanel->GetVideoControl() : nullptr;
        if (shown && video != nullptr && pVideoPanel->isVisible()) {
            const SDL_Rect now = video->getDestRect();
            const SDL_Rect start = video->GetStartSize();
            if (now.x != start.x || now.y != start.y || now.w != start.w || now.h != start.h)
                shown = false;
        }
        pBtnSetRNG->setVisible(shown);
    }
    // Denomination, lock, cash-out and the view buttons as the keys see them.
    RefreshCommandButtons();
    for (TStyleButton2* repeat : {pBtnRepeat_ontrack, pBtnRepeat})
        if (repeat != nullptr)
            repeat->setEnabled(bettable != 0);
    // The lock button goes while any lock holds.
    if (pBtnLock != nullptr) {
        pBtnLock->setEnabled(pBtnLock->isEnabled() && !locked);
        pBtnLock->setVisible(!locked && LockButtonDisabled == 0);
    }
    if (pBtnNeighb != nullptr)
        pBtnNeighb->setEnabled(true);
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
    void* rpc = CurrentRPC();
    const int phase = rpc != nullptr ? static_cast<int16_t>(calclientdrv::GamePhase(rpc)) : -1;
    if (auto* sa = dynamic_cast<TGameSA*>(pGameSA); sa != nullptr && pMainText != nullptr)
        pMainText->setCaption(sa->GetGamePhaseDescription(phase), 0);
    if (pTimeLeft != nullptr && pRoulette != nullptr) {
        const bool open = pRoulette->AreBetsAllowed();
        pTimeLeft->SetPosition(open ? calclientdrv::TimeLeftPercent(rpc) : 0, open);
    }
    if (pBtnStart != nullptr && pRoulette != nullptr)
        pBtnStart->DrawHighInseadOfNormal = !pRoulette->GetPlayboardLock();
    if (phase == kLogoPhase && mLastPhase != kLogoPhase)
        ShowLogo();
    mLastPhase = phase;
    if (plCommunicationStatus != nullptr)
        plCommunicationStatus->setCaption(LinkOk() ? Text(766, "Master visible") : Text(767, "No master!"), 0);
    if (plRegistrationInfo != nullptr && pRoulette != nullptr)
        plRegistrationInfo->setCaption(Text(768, "Game") + ": " + std::to_string(pRoulette->RegisteredGameID), 0);
    RefreshDeviceLines();
    TBoardGraphics* board = BoardGraphics();
    if (board != nullptr && board->IsEraserEnabled())
        NoCount(50, {polCurrentCreditValue, polCurrentBetValue});
    FrameBalances();
    FrameButtons(phase);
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
            pbLuckyNumber->setFont(pAppFont48);
            pbLuckyNumber->setCaption("", 0);
            pbLuckyNumber->setDisabledImage(nullptr);
        } else if (pbLuckyNumber->getCaption().empty()) {
            // Chosen once: the hint stays until the caption is cleared.
            pbLuckyNumber->setFont(pAppFont18);
            pbLuckyNumber->setDisabledImage(nullptr);
            if (jackpot->isJackpotGold() || jackpot->isJackpotSilver())
                pbLuckyNumber->setCaption(numToHint(static_cast<int>(lucky)), 0);
        }
    } else if (jackpot->getJackpotMode(0) == 0) {
        pbLuckyNumber->setCaption("?", 0);
    } else if (jackpot->isJackpotGame()) {
        ShowLuckyOfJackpotGame(lucky, pAppFont48);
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
