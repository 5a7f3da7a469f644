/*
 * Assembles the roulette player's screen from tables of places and then keeps it current. The
 * constructor runs the Build steps in a set order, because later ones lean on the fonts, the board
 * panel and the jackpot overlay of earlier ones, and sets mComplete near its end. Recaption and
 * logic test that flag before they touch the widgets. After that, logic refreshes round status,
 * balances and keys, drawLogic refreshes the last win, the pots and the promo band before drawing,
 * and action hands a click down a chain of handlers until one takes it.
 */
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

// These switches adapt the shared TStylePanel code to this style; they go to the base constructor
// as kHooks, so a change here alters inherited behaviour without any edit to the methods below.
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
    // The values are positional: four sizes held as text, two setting descriptions that state the
    // range 5 to 100, then two font file names. Swapping entries still compiles.
    h.fontSizes = {"18", "22", "28", "16", "Velikost pisave [5..100]", "Font size [5..100]", "GameStatusFont.ttf",
                   "BalanceFont.ttf"};
    h.jackpotBet = styleplaces::kJackpotMinBetIs;
    h.jackpotBetEmptyUnreached = true;
    h.luckyHintOnNormalFace = true;
    h.jackpotOffClearsLucky = true;
    h.eraserOnBoard = true;
    h.startClearsCaption = true;
    h.denomiChecked = false;
    h.undoKey = true;
    h.unitCaption = TStyleHooks::UNIT_CAPTION_UPPER;
    return h;
}

} // namespace

// Filled by a function call during static initialisation, so a panel may be constructed only after
// that has finished, not from another file's static object.
const TStyleHooks TBottomPanelNARO2::kHooks = Naro2Hooks();

TBottomPanelNARO2::TBottomPanelNARO2(gcn::Container* parent, int x, int y, int w, int h)
    : TStylePanel(parent, x, y, w, h, kHooks)
{
    // mComplete is not set on this way out, nor when the board fails below; Recaption and logic
    // test it before using widgets that were not built.
    if (parent == nullptr)
        return;
    // Fonts come first: the keys and labels below fetch theirs through F(), and until this has run
    // mFont holds only null pointers.
    BuildFonts();
    // Has to run before the next lines, which dereference the denomination and payout panels
    // without a null check.
    BuildSubPanels(parent, {naro2::kChooser.x, naro2::kChooser.y, naro2::kChooser.w, naro2::kChooser.h});
    // The denomination choice covers the panel; the cash-out its middle.
    pVirtualCreditSelectPanel->setPosition(x, y);
    pVirtualCreditSelectPanel->setSize(w, h);
    // Centred by halves: on a panel 1280 wide the left edge is 640 minus half the sheet's width.
    // The kiosk ticket sheet below uses the same sum and so lands in the same place.
    pPnlPlayerPayout->setPosition(w / 2 - naro2::kSheetW / 2, h / 2 - naro2::kSheetH / 2);
    pPnlPlayerPayout->setSize(naro2::kSheetW, naro2::kSheetH);
    if (KioskMode())
        PayoutButtonDisabled = 1;
    ReadChipFontSetting();

    // The board's graphics come from a factory function handed to the shared builder. A false
    // result ends construction here, since the steps below hang keys on pBoardPanel.
    if (!BuildBoard([]() -> TBoardGraphics* { return new TBoardGraphicsNARO2(); }))
        return;

    pTimeLeft = BuildBoardTimeBar(naro2::kTimeBar, naro2::kTimeBar.h - 1, 1);

    BuildCommandButtons();
    BuildBoardButtons();
    BuildBottomRow();
    BuildMiniLights();
    BuildVideo();
    BuildLastWinNumber();
    // Must come before BuildBalances, which reads pJackpotOverlay once to decide whether the
    // maximum-win labels show. In the reverse order they would be shown together with the jackpot
    // display.
    BuildJackpot();
    BuildChips();
    BuildBalances();

    PlaceCreditToggle(naro2::kCreditToggle);
    // Outside kiosk mode pBtnCreateTicket gets no button here, which is why FrameButtons tests it
    // for null on each pass.
    if (KioskMode()) {
        pBtnCreateTicket = Key(naro2::kTicketKey);
        SetFaces(pBtnCreateTicket, naro2::kTicketFaces);
        pBtnCreateTicket->ClickSound = "";
        pPnlKioskTickets = OnLayer(new TKioskTicketsPanel(parent, w / 2 - naro2::kSheetW / 2, h / 2 - naro2::kSheetH / 2,
                                                          naro2::kSheetW, naro2::kSheetH));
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
    BuildHistoryBar(naro2::kWinHistory, kLight, F(naro2::HISTORY24));
    pStat = new TStatisticsFrame_NARO2(this, MyUtils::ImageDir(), 0, 0, getWidth(), getHeight(), 200);
    pPresetsPanel = new TPresetsPanelNARO2(this, presets::kNaro2.x, presets::kNaro2.y, presets::kNaro2.w,
                                           presets::kNaro2.h, F(naro2::APP16), F(naro2::APP14), F(naro2::APP16));
    RefreshWinNumberHistory(true, true);
    // The lock's sign between the history (to 420) and the station's box
    // (721 to 819); the panel's box under the station's, not over its words.
    BuildLockLayer(parent, naro2::kLockSign, naro2::kMessageBox);
    ReadLateralSetting();
    ListenToCreditPolls(tavik_sdl2::ACTION_NORMAL);
    // These lists copy the pointers as they stand now, so they can be filled only after the Build
    // steps. Where doubleZero is false the sector keys were not built and their entries are null,
    // so whatever walks the lists has to allow for that.
    mTableButtons = {pBtnBigSeries, pBtnOrphans, pBtnSmallSeries, pBtnMax};
    mTrackButtons = {pBtnAdditionalRedLeft,    pBtnAdditionalBlackLeft, pBtnAdditionalRedRight,
                     pBtnAdditionalBlackRight, pBtnBigSeries_inTrack,   pBtnOrphans_inTrack,
                     pBtnSmallSeries_inTrack};
    mLockHidden = {polCurrentCreditValue, polCurrentWinValue, polCurrentBetValue, plMaxWinValue};
    // Set before the two calls that follow, because Recaption returns at once while it is false
    // and the screen would stay without its words.
    mComplete = true;
    // The starting chip is chosen by the same route as a player's press, through TakesAction and
    // the id chain. The event carries no source widget, so the handlers it reaches must go by the
    // id alone.
    gcn::ActionEvent second(nullptr, "btnChip2");
    action(second);
    Recaption();
    // Only a loaded video is raised; otherwise the promo picture built in its place keeps its
    // position in the stack.
    if (pVideoPanel != nullptr && pVideoPanel->IsVideoLoaded())
        pVideoPanel->requestMoveToTop();
    // Raised after the video so that both keys end up above it. Done earlier, the video would
    // cover them wherever they overlap.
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
    SettingFonts();
}

// An index at or beyond FONT_COUNT gives null instead of reading past the table, so code that
// measures text with the result has to check it first, as FramePromoLine does.
gcn::SDLTrueTypeFont* TBottomPanelNARO2::F(naro2::Font font) const
{
    return font < naro2::FONT_COUNT ? mFont[font] : nullptr;
}

// key.id becomes the button's action id, the string that action() and the shared handlers compare,
// so renaming one in the tables cuts the key off from its handler. The words are not set here:
// Recaption or Caption writes them later.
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

// For keys whose parent is the board panel: registering this panel as a listener brings their
// clicks to action() here.
TStyleButton2* TBottomPanelNARO2::OnBoard(TStyleButton2* button)
{
    button->addActionListener(this);
    return button;
}

void TBottomPanelNARO2::BuildCommandButtons()
{
    // Each pair ties the address of a member to its row in the tables, so the loop stores the new
    // button straight into the member. The lines after the loop rely on all of them being set.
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
    StartKeyWaits();
    pBtnStart->setVisible(true);
    SetFaces(pbtnHelp, naro2::kHelpFaces);
    pBtnMute->Tag = 1;
    pBtnMute->setEnabled(true);
    pBtnLastGameInfo->setEnabled(false);
    ShownWithCaptionWhenGreyed({pBtnStart, pBtnMute, pBtnLastGameInfo});
    SetKeys({pBtnStart, pBtnMute, pBtnLastGameInfo}, KEY_STILL);
}

void TBottomPanelNARO2::BuildBoardButtons()
{
    // The four racetrack side keys are matched to kTrackSideKeys by index: red left, black left,
    // red right, black right. Reordering that table alone would swap the keys without a compile
    // error.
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
    // The highlight is cut from the full-size picture at the key's own rectangle, so the piece
    // lines up with the board beneath it. Moving the key in the tables moves the cut along with
    // it.
    pBtnRepeat->setHighImage(SubImage(pimgDisableTrack, repeat.x, repeat.y,
                                      repeat.w, repeat.h, 1));
    pBtnRepeat->AutoDrawHightOnLongPressDelay = 500;
    pBtnUndo = Key(naro2::kUndoKey);
    pBtnUndo->ClickSound = "";
    pBtnUndo->Line2Visible = true;
}

void TBottomPanelNARO2::BuildBottomRow()
{
    // With a single zero none of these six keys is built. Recaption still lists their members, so
    // null has to be acceptable there.
    if (doubleZero) {
        // The order follows kSeriesKeys: big, small, orphans. The sector list below runs big,
        // orphans, small instead, so an index from one list does not fit the other.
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
            // Written here already although Recaption covers these keys too, since Recaption does
            // nothing until construction has finished.
            Caption(button, sector.caption);
            button->ClickSound = "";
            button->Line2Visible = false;
            // Hidden at the start, like the racetrack's side keys; the constructor puts both kinds
            // into mTrackButtons.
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

    // Position and name part at the end: index 3 is pBtnWideBet4, as there is no wide bet 3.
    // kWideKeys must keep the order 0, 1, 2, 4.
    TStyleRadioButton** wides[] = {&pBtnWideBet0, &pBtnWideBet1, &pBtnWideBet2, &pBtnWideBet4};
    for (size_t k = 0; k < std::size(wides); ++k) {
        const naro2::Key& wide = naro2::kWideKeys[k];
        *wides[k] = AddRadioButtonFromTrack(wide.id, "", "grpWideBets", wide.at.x, wide.at.y, wide.at.w, wide.at.h,
                                            F(wide.font), 0, wide.textY, gcn::Color(wide.colour), 1);
        (*wides[k])->setVisible(false);
        (*wides[k])->Tag = 1;
    }
    // The four share the group grpWideBets, in which one button at a time is selected, so this
    // starts the group on wide bet 0 even while the buttons are hidden.
    pBtnWideBet0->setSelected(true);
}

void TBottomPanelNARO2::BuildChips()
{
    BuildChipRow(naro2::kChipRow, F(naro2::BOLD25), F(naro2::CHIP21), F(naro2::APP14), kBlack);
    pBtnChip[0]->setLine2Font(F(naro2::APP11));
    // Starts at 1 because the first chip is set apart: it gets its own second-line font, no extra
    // padding, and a second line that stays hidden for now.
    for (int k = 1; k < CHIP_COUNT; ++k)
        pBtnChip[k]->setPadding(15);
    pBtnChip[0]->Line2Visible = false;
    // Index 1 is the second chip. The constructor follows with a btnChip2 press once everything is
    // built, so the handlers learn of the same choice.
    SelectChip(1);
    pBtnChip[1]->setSelected(true);
    BuildLog("Chips OK!");
}

void TBottomPanelNARO2::BuildMiniLights()
{
    // Without a double zero both pointers are left without a display.
    if (!doubleZero)
        return;
    const struct {
        TStyleLights2** member;
        const char* folder;
        int x, y;
        bool shown;
    } displays[] = {{&pMiniTrackLights, naro2::kMiniTrackFolder, 0, 0, true},
                    {&pMiniTableLights, naro2::kMiniTableFolder, 0, 0, false}};
    // Both displays' pictures decoded at once: each number's covered, then
    // win picture.
    std::vector<std::string> files;
    // The order of this list is a contract with the loop that takes the pictures out again: by
    // display, then by number, covered picture before win picture. Each display has 38 numbers and
    // so 76 files, which puts number 5 of the second display at 76 + 10 = 86 for the covered
    // picture and 87 for the win one.
    for (const auto& d : displays)
        for (unsigned n = 0; n <= 37; ++n) {
            const std::string file = "MiniLight-" + std::to_string(n) + ".png";
            files.push_back(MyUtils::ImageDir() + d.folder + "normal/" + file);
            files.push_back(MyUtils::ImageDir() + d.folder + "win/" + file);
        }
    // The list of names is moved into the batch, so files must not be read after this line.
    MyUtils::SurfaceBatch pictures(std::move(files), SDL_PIXELFORMAT_ARGB8888);
    size_t at = 0;
    for (const auto& d : displays) {
        const std::string folder = d.folder;
        const naro2::Place& place = naro2::kMiniLights;
        auto* lights = new TStyleLights2(gcn::Image::Lend(folder + naro2::kMiniLightsBackground, true, 0), this, place.x, place.y,
                                         place.w, place.h);
        // The counter runs on from one display to the next and steps by two for each number.
        // Resetting it per display would give the table the racetrack's pictures.
        for (unsigned n = 0; n <= 37; ++n, at += 2)
            lights->addLightPictures(d.x, d.y, n, pictures.Take(at), pictures.Take(at + 1),
                                     styleplaces::kMiniLightsUnlit);
        // One of the two displays is on at the start, the racetrack; they share the same place, so
        // showing both would lay one over the other.
        lights->setEnabled(d.shown);
        lights->setVisible(d.shown);
        *d.member = lights;
    }
}

void TBottomPanelNARO2::BuildVideo()
{
    int screenW = getWidth(), screenH = getHeight();
    // A configured screen size wins over the panel's own. Without the application object, or
    // without a parameter, the panel's width or height stays in force.
    if (pApp != nullptr) {
        if (tavik_sdl2::TAppParam* p = pApp->GetParam("ScreenW", 15))
            screenW = static_cast<int>(p->AsInteger(screenW));
        if (tavik_sdl2::TAppParam* p = pApp->GetParam("ScreenH", 15))
            screenH = static_cast<int>(p->AsInteger(screenH));
    }
    pVideoPanel = new TVideoPanel(this, 0, 0, screenW, screenH, widgets::GuiRenderer(), "pVideoControl");
    const int64_t zoom = ReadVideoZoomSetting();
    // The pointer is kept in a local while the address is copied out of it. With no current
    // generator the address is empty, which counts as not local and goes to LoadVideo unchanged.
    RNGDataPtr current = TRNGManager::GetCurrent();
    std::string address = current ? current->Instance.VideoURL : std::string();
    // A file name is the media folder's; the video panel plays nothing
    // outside it and no protocol but the stream ones.
    const bool local = !address.empty() && address.find("http://") == std::string::npos &&
                       address.find("https://") == std::string::npos;
    if (local)
        address = MyUtils::ImageDir() + address;
    const naro2::Place& video = naro2::kVideo;
    // A negative result means no video. The flag then decides three things: whether the video
    // panel shows, whether the history gets a camera, and whether the promo picture is built.
    const bool loaded = pVideoPanel->LoadVideo(address, video.x, video.y, video.w, video.h, true, 1) >= 0;
    // Chosen by the kind of address, not by whether loading worked. A local film repeats and
    // ignores the mouse, while the other kind gets the larger rectangle for its extended view.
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
        // The history only borrows the player, which stays with the video panel, so it must not
        // use it once that panel is gone.
        if (TLastGames* history = LastGames())
            history->SetCamera(pVideoPanel->GetVideoControl());
    }

    BuildSourceMenu();
    // With a video running pPromo and plPromoLine stay null, and FramePromoLine uses that to leave
    // at once.
    if (!loaded) {
        BuildLog("Set up Promo-LeftUP");
        auto* promo = new TStyleSprite(this, widgets::GuiRenderer(), video.x, video.y, video.w, video.h,
                                       MyUtils::ImageDir() + naro2::kPromoPicture,
                                       TStyleSprite::LOOP, "psPromo");
        // The setting is the time in milliseconds each picture stays, but the sprite wants a rate:
        // 40 becomes 1000 / 40 = 25 frames a second, 100 becomes 10.
        const int64_t delay = Setting("SPRITE_PROMO_DELAY", "40", "Sprite promo delay",
                                      "Na koliko milisekund zamenjamo sliko za promo.");
        // Frames a second; a delay of 0 or less keeps the default pace.
        mPromoRate = 1000.0f / static_cast<float>(delay > 0 ? delay : 40);
        promo->SetRefreshRate(mPromoRate);
        pPromo = promo;
        const naro2::Place& line = naro2::kPromoLine;
        plPromoLine = AlignedLabel("", line.x, line.y, line.w, line.h, gcn::Color(240, 240, 230),
                                   gcn::Graphics::CENTER, F(naro2::BOLD18));
        BuildLog("Set up Promo-LeftUP OK!");
    }
    pBtnSetRNG = SourceKey(video, true);
    BuildLog("RPC button and panel OK!");
}

void TBottomPanelNARO2::BuildLastWinNumber()
{
    BuildSourceLastWinPictures(naro2::kLastWinNumber);
    BuildLog("LastWinNumber OK!");
}

void TBottomPanelNARO2::BuildJackpot()
{
    // The cast also gives null when there is no jackpot client at all. On this early exit no
    // overlay is built, so the maximum win takes the display's turn and FrameJackpot has nothing
    // to do.
    auto* jackpot = dynamic_cast<TJackpotClient*>(pJackpotClient);
    if (jackpot == nullptr || jackpot->isJackpotAvailable() == 0)
        return;
    const naro2::Place& at = naro2::kJackpot;
    // Comes before the pots and the bet label, which are placed on pJackpotOverlay.
    BuildJackpotOverlays(at.x, at.y, at.w, at.h);

    BuildJackpotWin({0, 0, getWidth(), getHeight()}, naro2::kJackpotWin, F(naro2::APP110), F(naro2::APP64));

    pbLuckyNumber = LuckyBall(naro2::kLuckyNumber, naro2::kLuckyFaces, F(naro2::APP26));

    const int levels = jackpot->getNumJackpotEnabled();
    // Each count of levels has its own layout: two levels use kPotLevels[1] and build the gold and
    // silver pots. A count of 0, or one above 3, gives no table, and the loop then builds no pots.
    const naro2::PotLevel* table = levels >= 1 && levels <= 3 ? naro2::kPotLevels[levels - 1] : nullptr;
    const char* const names[] = {"PotCyphersGold", "PotCyphersSilver", "PotCyphersBronze"};
    for (int j = 0; table != nullptr && j < levels; ++j) {
        const naro2::PotLevel& l = table[j];
        plPotValue[j] = OverlayPot(this, pJackpotOverlay, {l.x, l.y, naro2::kPotW, l.h}, ".png", names[j]);
        // Right alignment keeps the last digits in place while a growing amount gains digits on
        // the left.
        plPotValue[j]->SetAlignment(RIGHT_CENTER);
        // A row whose selectorY is 0 has no selector, so pbJackpotSelector[j] gets no widget for
        // that level.
        const naro2::Place& mark = naro2::kPotSelector;
        if (l.selectorY != 0)
            pbJackpotSelector[j] = PotSelector({mark.x, l.selectorY, mark.w, mark.h}, naro2::kSelectorFaces);
    }
    // These words last only until FrameJackpot gets a text from LevelBetText.
    plLuckyBetValue = DisplayLabel(pJackpotOverlay, "Min bet: 100 credits", naro2::kLuckyBet, kWhite,
                                   gcn::Graphics::CENTER, F(naro2::APP12));
    plLuckyBetValue->setEnabled(levels > 0);
    ReadQuestionMarkSetting();
    pBtnJackpotHistory = JackpotHistoryKey(naro2::kJackpotHistory, false);
}

void TBottomPanelNARO2::BuildBalances()
{
    const naro2::Place& message = naro2::kGameMessage;
    pMainText =
        AlignedLabel("", message.x, message.y, message.w, message.h, kBlack, gcn::Graphics::CENTER, pGameStatusFont);
    pMainText->setForegroundColor(kBlack);
    // Turns a row of the tables into the form the shared builder takes. The value's height on
    // screen is derived from the caption's, b.y plus kBalanceValueDY, so changing b.y moves
    // caption and value together.
    const auto row = [&](const naro2::Balance& b) -> BalanceRowAt {
        return {"",
                {b.captionX, b.y, b.captionW, naro2::kBalanceCaptionH},
                gcn::Color(b.colour),
                F(b.font),
                {naro2::kBalanceValueX, b.y + naro2::kBalanceValueDY, naro2::kBalanceValueW, naro2::kBalanceValueH}};
    };
    BuildBalanceRows({this, gcn::Graphics::RIGHT, kBlack, gcn::Graphics::RIGHT, false, false, false},
                     {row(naro2::kCreditRow), row(naro2::kBetRow), row(naro2::kWinRow)});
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
    plLastWin = AlignedLabel(MyUtils::ToUppercase(Text(naro2::kLastWinTitle.message, naro2::kLastWinTitle.text)),
                             lastWin.x, lastWin.y, lastWin.w, lastWin.h, kLight, gcn::Graphics::CENTER, F(naro2::BOLD18));
    plLastWin->setVisible(false);
}

void TBottomPanelNARO2::BuildStatus(gcn::Container* parent)
{
    BuildLinkStatus(nullptr, naro2::kLinkLabel.at, gcn::Color(naro2::kLinkLabel.colour));
    const std::pair<TStyleLabel**, const naro2::Label&> labels[] = {
        {&pPlayboardCaption, naro2::kPlayerCaption}, {&pPlayboardNum, naro2::kPlayerNumber},
        {&plRegistrationInfo, naro2::kGameNumber},   {&plMalfunction, naro2::kMalfunction},
    };
    for (const auto& [member, l] : labels) {
        *member =
            AlignedLabel("", l.at.x, l.at.y, l.at.w, l.at.h, gcn::Color(l.colour), gcn::Graphics::CENTER, F(l.font));
    }
    pPlayboardNum->setCaption(std::to_string(StationNumber()), 0);
    plRegistrationInfo->setCaption(Text(naro2::kGameTitle.message, naro2::kGameTitle.text) + ": 0", 0);
    ShowGameIdBySetting(plRegistrationInfo);
    LayerDeviceLines(parent, naro2::kDeviceLines, kWhite, F(naro2::APP12));
}

// ---- captions

void TBottomPanelNARO2::Caption(TStyleButton2* button, const naro2::Caption& caption)
{
    WriteCaption(button, naro2::KeyCaption(0, caption));
}

// Candidates run from the largest font to the smallest. The result depends on both the words and
// the unit, so this has to run after either changes: Recaption calls it for new words, action for
// a switched unit.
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
    // Each position here is the row of the same index in kCaptions. The assertion below checks
    // only the count, so two swapped entries compile and give each other's words; a new caption
    // needs its row and its widget at the same index.
    gcn::Widget* const widgets[] = {
        pLang, plCurrentCreditCaption, plCurrentBetCaption, plCurrentWinCaption, plMaxWinCaption, pBtnStart, pbtnHelp,
        pBtnStatistics, pBtnLock, pBtnPay, pBtnTransparent, pbtnIndicaPremios, pBtnLastGameInfo, pBtnUndo, pBtnNeighb,
        pBtnTrack, pBtnBoard, pBtnMemory, pBtnOrphans, pBtnMax, pBtnSmallSeries, pBtnAdditionalRedLeft,
        pBtnAdditionalBlackLeft, pBtnAdditionalRedRight, pBtnAdditionalBlackRight, pBtnBigSeries_inTrack,
        pBtnOrphans_inTrack, pBtnSmallSeries_inTrack, pBtnBigSeries, pBtnPresets, pBtnBetMode, pBtnWideBet0,
        pBtnWideBet1, pBtnWideBet2, pBtnWideBet4, plMalfunction, pPlayboardCaption};
    static_assert(std::size(widgets) == naro2::SLOT_COUNT);
    WriteCaptions(naro2::kCaptions, widgets, mFont);
    // Follows WriteCaptions, because the fit is measured on the words just written.
    FitCreditCaption();
    DenominationCaptions();
}

void TBottomPanelNARO2::ShowMessageToPlayer(std::string name, void* data, void* user)
{
    // Dealt with entirely here and not passed to the base class. One that arrives during
    // construction can be dropped, as the constructor's own Recaption writes the denomination
    // captions anyway.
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

// TakesAction filters first, then the first matching branch ends the search. Ids tested by name
// come before the shared handlers, so those do not see them. The long condition does its work
// inside the test: it calls handlers until one returns true, hence the empty body. What nobody
// claims goes to TicketAction.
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
        // The pots count here on their own (up to three): none counting
        // opens the history.
        bool completed = false;
        // A press during the count finishes it, and the next press opens the history. A pot
        // showing 480 on its way to 500 jumps to 500 and sets completed, so the display stays;
        // pressed again with all pots at rest, it opens.
        for (TStyleCyphers2* pot : plPotValue)
            if (pot != nullptr && pot->GetDisplayedNumber() != pot->GetTargetNumber()) {
                // SetValue is given the figure from before the multiplier, the same measure
                // FrameJackpot uses; the multiplied one would be scaled a second time.
                pot->SetValue(pot->GetTargetNumberNotMultiplied(), true);
                completed = true;
            }
        if (!completed)
            JackpotDisplayTouched(nullptr, nullptr);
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
    // A bet of 0 is not copied, so the last stake stays on display after the client's bet is
    // cleared: 50 followed by 0 still shows 50, until other code resets the field. FrameButtons
    // reads the same field for the ticket key.
    if (pClient->GetBetCredit() != 0)
        BetValueToDisplayCredits = pClient->GetBetCredit();
    // Credits go in as whole numbers with a scale of 1, money as hundredths with a scale of 100.
    // Rounding matters: 0.29 * 100.0 comes out just below 29 in floating point, so a plain cast
    // would show 0.28 where llround gives 0.29.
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
        // Relies on FrameBalances having run earlier in the same pass; with a displayed bet of 0
        // the key is greyed and its words ask for bets instead.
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

// A hidden panel skips its children as well. A visible one still runs them when construction
// stopped early or there is no roulette client; only the refresh is left out. Balances go before
// buttons, because the ticket key reads the bet that FrameBalances has just updated.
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
    FrameLuckyBall(*jackpot, F(naro2::APP22), F(naro2::APP10));
    const bool inCredits = ShowPlayerBalanceInCredit || mShowCurrencySign == 2;
    // Converts cents into virtual credits. The inner call says how many credits 100.00 in money is
    // worth, and that sum is 10000 cents. If it is worth 2000 credits and both denomination terms
    // are 1, the multiplier is 0.2 and 5000 cents show as 1000 credits. The leading double keeps
    // the whole chain in floating point, and mJDenomStevec must not be 0.
    const double multiplier = double(pClient->CreditToVirtualCredit(pClient->MoneyToCredit(100.0))) / 10000.0 *
                              mJDenomImenovalec / mJDenomStevec;
    // Runs over all four slots although BuildJackpot fills three at most; the empty ones are
    // skipped.
    for (int j = 0; j < 4; ++j) {
        TStyleCyphers2* pot = plPotValue[j];
        if (pot == nullptr)
            continue;
        if (jackpot->getStatus(j) == "WIN") {
            // A timer of 0 means the pot is not flashing yet. The first winning frame stamps the
            // time, after which the colour flips each time 1000 ms have passed. Leaving the WIN
            // state clears both colour and timer, so the next win starts with a full interval.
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
        // The value is in cents, so it is compared with the target from before the multiplier.
        // With a target of 5000, a value of 5200 rolls up while 120 is set at once. A target below
        // 1, as on the first fill, also jumps, which spares a long count from zero.
        const int64_t value = PotShownCents(*jackpot, j);
        // Values roll upward only; a reset jumps.
        if (pot->GetTargetNumber() < 1 || value < pot->GetTargetNumberNotMultiplied())
            pot->SetValue(value, true);
        else
            pot->SetValueAnimate(value);
    }
    const int level = FrameJackpotLevels(*jackpot, 3);
    // When LevelBetText has nothing to say the previous words stay in the label.
    if (std::string text; plLuckyBetValue != nullptr && LevelBetText(*jackpot, level, text))
        plLuckyBetValue->setCaption(text, 0);
}

// The updates come before the drawing call so that this frame already shows them. That call names
// TPanelBase directly, so a drawLogic of any class in between is bypassed.
void TBottomPanelNARO2::drawLogic(gcn::Graphics* graphics)
{
    if (!FrameStart(graphics))
        return;
    FrameLastWinLine();
    // German's last win in credits ("GEWONNEN: 36 Guthaben") outgrows the
    // place between the wheel's cells in the larger font.
    FitCaption(plLastWin, {F(naro2::BOLD18), F(naro2::BOLD14)});
    FrameRepeatCaption();
    FrameJackpot();
    FramePromoLine();
    TPanelBase::drawLogic(graphics);
}

void TBottomPanelNARO2::FramePromoLine()
{
    if (plPromoLine == nullptr || pMainText == nullptr)
        return;
    // Stands before the early return below, so the band follows the visibility of the promo and
    // the bar even while the words stay the same.
    plPromoLine->setVisible(pPromo != nullptr && pPromo->isVisible() && pMainText->isVisible());
    if (mPromoSaid == pMainText->getCaption())
        return;
    // Remembers the bar's full words, not the shortened ones. Otherwise a cut text would differ
    // from the bar on each frame and be measured and fitted again every time.
    mPromoSaid = pMainText->getCaption();
    // A long phase (a door's, a recovery's) keeps its first sentence on
    // the band; the bar says it whole.
    std::string words = mPromoSaid;
    // Measured in the smallest candidate font, so text is cut only when even that one cannot hold
    // it.
    const gcn::Font* small = F(naro2::BOLD14);
    // For "Door open. Call the staff." the stop is found at 9, and a length of 10 keeps "Door
    // open." with its full stop. Text without a full stop followed by a space is left whole.
    const size_t stop = words.find(". ");
    if (small != nullptr && small->getWidth(words) > plPromoLine->getWidth() && stop != std::string::npos)
        words = words.substr(0, stop + 1);
    plPromoLine->setCaption(words, 0);
    FitCaption(plPromoLine, {F(naro2::BOLD18), F(naro2::BOLD14)});
}
