/*
 * Builds and runs the KORVA player screen on top of TStylePanel. The constructor works in a fixed
 * order: fonts, sub-panels and board, then keys, special bets, lights and jackpot display, and
 * last chips, balances and texts. After that touches arrive in action(), round and lock events in
 * the On... methods, and drawLogic() brings the widgets into line with the current state frame by
 * frame. They meet in shared members such as mJackpotTimer, pWinStatsTask and JackpotEnable.
 * Widgets that depend on kiosk mode, the wheel or the jackpot may be null, so later code tests the
 * pointers.
 */
#include "terminal/gui/styles/KORVA/TBottomPanelKORVA.h"
#include "terminal/gui/styles/KORVA/TKorvaPlaces.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <utility>

#include "MyUtils.h"
#include "MyUtilsImages.h"
#include "PicturePlaces.h"
#include "MyUtilsTime.h"
#include "MyUtilsUTF8.h"
#include "TActionAdapters.h"
#include "TAnyGameClient.h"
#include "TAppGuiModule.h"
#include "TApplication.h"
#include "TBalanceManager.h"
#include "TDBApplication.h"
#include "TLangMessages.h"
#include "TRNGManager.h"
#include "TStandaloneBalanceManager.h"
#include "TTaskAdapters.h"
#include "Ticks.h"
#include "calclient/calclient_cmd.h"
#include "calclient/calclient_drv.h"
#include "components/TControlCyphers2.h"
#include "components/Tlabel.h"
#include "terminal/round/TBetStake.h"
#include "terminal/round/TBets.h"
#include "terminal/gameflow/TGameSA.h"
#include "terminal/jackpot/TJackpotClient.h"
#include "terminal/round/TRouletteClient.h"
#include "terminal/drv/money/TMoneyAcceptor.h"
#include "terminal/gui/player/TLastGames.h"
#include "terminal/gui/system/TSystemGUI.h"
#include "terminal/gui/comp/SDLTrueTypeFont.h"
#include "terminal/gui/styles/KORVA/TBoardGraphicsKORVA.h"
#include "terminal/gui/player/TBoardPanel.h"
#include "terminal/gui/comp/THistoryBarPictures.h"
#include "terminal/gui/comp/TMessageBox.h"
#include "terminal/gui/comp/TPictureFolderName.h"
#include "terminal/gui/comp/TStyleButton2.h"
#include "terminal/gui/comp/TWidgetSupport.h"
#include "terminal/gui/comp/TStyleCyphers2.h"
#include "terminal/gui/comp/TStyleGlyphLabel.h"
#include "terminal/gui/comp/TStyleImageList.h"
#include "terminal/gui/comp/TStyleLabel.h"
#include "terminal/gui/comp/TStyleOdoValueLabel.h"
#include "terminal/gui/comp/TStyleRadioButton.h"
#include "terminal/gui/comp/TStyleSprite.h"
#include "terminal/gui/comp/TStyleLights2.h"
#include "terminal/gui/comp/TStyleNumberBar2.h"
#include "terminal/gui/comp/TStyleTimeBar.h"
#include "terminal/gui/styles/KORVA/TStatisticsFrame_KORVA.h"
#include "terminal/gui/player/TKioskTicketsPanel.h"
#include "terminal/gui/operator/TLastGamesPanel.h"
#include "terminal/gui/player/TPayoutPanel.h"
#include "terminal/gui/styles/KORVA/TPresetsPanelKORVA.h"
#include "terminal/gui/player/TRNGMenuPanel.h"
#include "terminal/gui/player/TVideoPanel.h"
#include "terminal/gui/player/TVirtualCreditSelect.h"

using tavik_sdl2::pApp;
using tavik_sdl2::TActionHandler;
using tavik_sdl2::TTimedTaskHandler;

namespace {

const gcn::Color kWhite(korva::kInk);
// The last game phase in which the win ticker may be opened: at phase 29 a touch still brings it
// up, from phase 30 drawLogic closes it and removes its pending hide task.
constexpr int kLastJackpotPhase = 29;

// The pictures of the numbers 0 to 37 in a folder; a missing one keeps its
// slot, so an index stays its number.
void AddNumberPictures(TStyleImageList* list, const std::string& folder)
{
    for (int n = 0; n <= 37; ++n) {
        const std::string name = folder + std::to_string(n) + ".png";
        gcn::Image::Lent image = gcn::Image::Lend(name);
        // A missing file is printed but does not stop the build. The empty slot goes in all the
        // same, because callers pass the number itself to ChangeImage: were slot 5 left out,
        // number 6 would show the picture of 7.
        if (image == nullptr)
            std::printf("Error Loading %s\n", (MyUtils::ImageDir() + name).c_str());
        list->AddSlot(image);
    }
}

// Collects the points where this style departs from the defaults of TStyleHooks. The base class is
// handed these switches, so a change here alters inherited behaviour without touching a method of
// this class.
TStyleHooks KorvaHooks()
{
    TStyleHooks h;
    h.name = "TBottomPanelKORVA";
    h.reloadShortHistory = true;
    // The round's values are cleared later here (OnBetsOpen).
    h.clearValuesLater = false;
    h.autoRepeat = true;
    h.winValueAtCalculationDone = true;
    h.ready = TStyleHooks::READY_NO_JACKPOT_SHOW;
    h.valuesHideOnGeneralLockOnly = true;
    h.maxWinYieldsToJackpot = false;
    h.viewCrossFade = true;
    h.stakeCaptions = true;
    // The last win picture stands at the start button's place, not beside
    // the small racetrack.
    h.lastWinWithMiniTrack = false;
    h.kioskMessage = korva::kKioskMessage.message;
    h.kioskMessageText = korva::kKioskMessage.text;
    h.gameNumberNeedsClient = true;
    h.repeatInKiosk = true;
    h.repeatWhileBetsOpen = true;
    h.repeatCaptionLine2 = true;
    h.fontSizes = {"23", "26", "30", "20", "Font size [5..100]", "Font size [5..100]", "GameStatusFont.ttf",
                   "BalanceFont.ttf"};
    h.jackpotBet = styleplaces::kJackpotMinBetIs;
    h.dropsBlankPresses = true;
    // Leaving the eraser takes its cursor off the board and the chip back
    // to chip 2.
    h.eraserOnBoard = true;
    h.eraserLeavesCell = true;
    h.eraserLeavesChip = true;
    // The start button goes once the start is sent.
    h.startButton = TStyleHooks::START_WHEN_SHOWN;
    h.startAnnounced = false;
    h.repeatNeedsEnabled = true;
    h.undoKey = true;
    h.unitCaption = TStyleHooks::UNIT_CAPTION_UPPER;
    return h;
}

} // namespace

// Filled once at program start and shared by the panels of this class; the constructor hands it to
// TStylePanel.
const TStyleHooks TBottomPanelKORVA::kHooks = KorvaHooks();

TBottomPanelKORVA::TBottomPanelKORVA(gcn::Container* parent, int x, int y, int w, int h)
    : TStylePanel(parent, x, y, w, h, kHooks)
{
    if (parent == nullptr)
        return;
    // Zero means that no round has opened its bets yet; OnBetsOpen puts the tick in.
    mJackpotTimer = 0;

    // Comes before the layout, since the builders below ask F() for their fonts while they place
    // keys and labels.
    BuildFonts();

    BuildScreenSubPanels(parent);
    ReadChipFontSetting();

    // The KORVA board: registered here, or loaded here when the system GUI
    // registered it already; no board panel on a failed load.
    if (!BuildBoard([]() -> TBoardGraphics* { return new TBoardGraphicsKORVA(); }))
        return;
    // The betting time runs out along the strip between board and panel.
    if (pBoardPanel != nullptr)
        pTimeLeft = BuildBoardTimeBar(korva::kTimeBar, korva::kTimeBar.h, 0);
    // Reached only with a parent and a loaded board; the early returns above leave the flag as it
    // was.
    mComplete = true;

    // The keys follow the board because Cut places some of them into pBoardPanel.
    BuildControlButtons();
    ReadPaySetting();
    ReadStartSetting();
    // Stands after ReadPaySetting, so that in a kiosk the payout button is disabled whatever the
    // setting says.
    if (KioskMode())
        PayoutButtonDisabled = 1;
    BuildSpecialBets();
    BuildMiddle();
    BuildLast(parent, w, h);
}

TBottomPanelKORVA::~TBottomPanelKORVA()
{
    // The live video is the last games' camera: released with the panel.
    TakeDownStyle({plBillInfo, plTicketInfo, plCoinInfo, pPnlKioskTickets, pBoardPanel});
}

std::string TBottomPanelKORVA::Upper(int messageId, const std::string& defaultText) const
{
    // Upper case is applied after the translation, so the language table can keep its normal
    // spelling.
    return MyUtils::ToUppercase(Text(messageId, defaultText));
}

std::string TBottomPanelKORVA::Upper(const korva::Balance& row) const
{
    return Upper(row.message, row.text);
}

std::string TBottomPanelKORVA::Upper(const korva::Caption& caption) const
{
    return Upper(caption.message, caption.text);
}

void TBottomPanelKORVA::BuildFonts()
{
    FontTable(korva::kFonts, mFont);
    SettingFonts();
    // The ticker's Tlabel entries are given this raw font rather than a gcn one. It is borrowed
    // from pGameStatusFont, so that font has to be set first and has to outlive the labels.
    pScrollingFont = pGameStatusFont->getTTFFont();
}

// Makes one button on two decisions: which picture it is cut from (the track's for korva::TRACK)
// and which panel holds it. PANEL buttons go into this panel; the others go into the board panel,
// or into this one when there is no board panel.
TStyleButton2* TBottomPanelKORVA::Cut(korva::On on, const std::string& id, const std::string& caption,
                                      const korva::Place& p, gcn::Font* font, int textY, const gcn::Color& color,
                                      int blend)
{
    const bool track = on == korva::TRACK;
    // In the board panel the button fades with the view its Tag names.
    if (on == korva::PANEL || pBoardPanel == nullptr)
        return track ? AddButtonFromTrack(id, caption, p.x, p.y, p.w, p.h, "", font, 0, textY, color, blend)
                     : AddButton(id, caption, p.x, p.y, p.w, p.h, "", font, 0, textY, color, blend);
    TStyleButton2* button =
        track ? pBoardPanel->AddButtonFromTrack(id, caption, p.x, p.y, p.w, p.h, "", font, 0, textY, color, blend)
              : pBoardPanel->AddButton(id, caption, p.x, p.y, p.w, p.h, "", font, 0, textY, color, blend);
    // Without this listener the presses of a button held by the board panel would not reach this
    // panel's action().
    button->addActionListener(this);
    return button;
}

// Shortcut to Cut for a white-lettered key held by this panel itself, so it does not fade with the
// table and track views.
TStyleButton2* TBottomPanelKORVA::PlacedButton(const std::string& id, const std::string& caption,
                                               const korva::Place& at, gcn::Font* font, int blend)
{
    return Cut(korva::PANEL, id, caption, at, font, 0, kWhite, blend);
}

// Turns one row of the places table into a working key: caption, font, tag, click and first
// visibility come from the row. A split caption is left out of the construction and written
// afterwards by SplitCaption.
TStyleButton2* TBottomPanelKORVA::KeyOf(const korva::Key& key)
{
    const std::string caption = Upper(key.caption);
    TStyleButton2* button = Cut(key.on, key.id, key.caption.split ? "" : caption, key.at, F(key.font), key.textY,
                                kWhite, key.blend);
    if (key.caption.split)
        SplitCaption(button, caption);
    // A negative tag in the row means none is given, and the button keeps the tag it was made
    // with.
    if (key.tag >= 0)
        button->Tag = key.tag;
    SetKeys({button}, key.click);
    button->setVisible(key.shown);
    return button;
}

void TBottomPanelKORVA::Caption(TStyleButton2* button, const korva::Caption& caption)
{
    WriteCaption(button, korva::CaptionOn(0, caption));
}

// Pairs the member that holds a key with the key's row in the places table. The addresses point
// into this panel, so the list is good only while the panel lives; BuildControlButtons fills the
// members through it.
std::vector<TBottomPanelKORVA::KeyRow> TBottomPanelKORVA::BesideRows()
{
    return {{&pBtnUndo, &korva::kUndoKey},
            {&pBtnNeighb, &korva::kNeighbourKey},
            {&pBtnTrack, &korva::kTrackKey},
            {&pBtnBoard, &korva::kTableKey},
            {&pBtnAdditionalRedLeft, &korva::kTrackSideKeys[0]},
            {&pBtnAdditionalBlackLeft, &korva::kTrackSideKeys[1]},
            {&pBtnAdditionalRedRight, &korva::kTrackSideKeys[2]},
            {&pBtnAdditionalBlackRight, &korva::kTrackSideKeys[3]}};
}

void TBottomPanelKORVA::BuildControlButtons()
{
    pBtnLock = KeyOf(korva::kLockKey);
    ReadLockSetting();
    pBtnStatistics = KeyOf(korva::kInfoKey);
    pBtnPay = KeyOf(korva::kCashOutKey);
    pBtnDenomi = PlacedButton("btnDenomi", DenomiCaption(), korva::kDenomiKey, F(korva::BOLD16), 0);
    // Shares the id btnDenomi with the key before it, so a touch on the limits leads to the same
    // branch of action().
    pBtnDenomiPlus = PlacedButton("btnDenomi", "", korva::kLimitsKey, F(korva::BOLD16), 0);
    // The limits of the stake, on two lines.
    pBtnDenomiPlus->Line2Visible = true;
    SetKeys({pBtnDenomi, pBtnDenomiPlus}, KEY_SILENT);
    // With one denomination both keys are out of play, and still the player
    // reads the stake's limits and the credit's worth off them.
    for (TStyleButton2* key : {pBtnDenomi, pBtnDenomiPlus})
        key->TextColorDisabled = gcn::Color(korva::kGreyedInk);
    SetLimitCaptions();
    pLang = PlacedButton("btnLang", "SELECT LANGUAGE", korva::kLanguageKey, F(korva::BOLD20), 0);
    ShowLanguageOnKey();
    pLang->drawImgXOfset = 38;
    pLang->drawImgYOfset = 13;

    pBtnStart = PlacedButton("btnStart", Upper(korva::kStartCaption), korva::kStartKey, F(korva::BOLD20), 1);
    StartBlinking("TBottomPanelKORVA");
    // The disabled ink equals the normal one, so the words do not turn grey while the key is
    // disabled.
    pBtnStart->TextColorDisabled = pBtnStart->TextColor;
    SetFaces(pBtnStart, korva::kStartFaces);
    // Hidden until OnHideLastWinNumberInfo shows it. The last win picture is built in the same
    // rectangle, and the two take turns there.
    pBtnStart->setVisible(false);

    pBtnToggleCreditsVisibility = KeyOf(korva::kCreditsKey);
    // A kiosk keeps the key in its place but takes no press on it.
    pBtnToggleCreditsVisibility->setEnabled(!KioskMode());
    pbtnHelp = KeyOf(korva::kHelpKey);
    pBtnMute = PlacedButton("btnMute", "", korva::kSoundKey, F(korva::BOLD20), 0);
    pBtnMute->Tag = 1;
    SetKeys({pBtnMute}, KEY_STILL);
    pBtnLastGameInfo = KeyOf(korva::kLastGameKey);
    pBtnLastGameInfo->setEnabled(false);

    pBtnRepeat = KeyOf(korva::kRepeatKey);
    if (pimgDisableTrack != nullptr) {
        const korva::Place& p = korva::kRepeatKey.at;
        // The lit look is cut out of pimgDisableTrack at the key's own rectangle, so it lines up
        // with the background. Without that picture the key keeps the high image it was made with.
        pBtnRepeat->setHighImage(SubImage(pimgDisableTrack, p.x, p.y, p.w, p.h, 0));
    }
    // Disabled, the key looks as it does at rest; no separate greyed picture is used.
    pBtnRepeat->setDisabledImage(pBtnRepeat->getNormalImage());
    mAutoRepeatEnabled =
        Setting("AUTOREPEAT_ENABLED", "1", "Autorepeat enabled", "Enable autorepeat on long press") != 0;
    // Lets a long press light the key by itself. While DrawHighInseadOfNormal is set on it,
    // drawLogic skips FrameBetKeys, so the latched look is not overwritten.
    if (mAutoRepeatEnabled)
        pBtnRepeat->AutoDrawHightOnLongPressDelay = 500;
    for (const KeyRow& row : BesideRows())
        *row.slot = KeyOf(*row.key);
}

// Read in step with TableBets: entry k here is the place of entry k there. The assertion holds the
// number of rows to kSpecialBets, but not their order, so the two tables must be changed together.
const TBottomPanelKORVA::SpecialBetPlace* TBottomPanelKORVA::SpecialTable()
{
    static_assert(std::size(korva::kSpecialBets) == kSpecialBets);
    return korva::kSpecialBets;
}

// The bets beside the table depend on the wheel, yet both lists have kSpecialBets rows, so the one
// set of places from SpecialTable serves either of them.
std::vector<korva::SpecialKey> TBottomPanelKORVA::TableBets() const
{
    static_assert(std::size(korva::kDoubleZeroTableBets) == kSpecialBets);
    static_assert(std::size(korva::kSingleZeroTableBets) == kSpecialBets);
    if (doubleZero)
        return {std::begin(korva::kDoubleZeroTableBets), std::end(korva::kDoubleZeroTableBets)};
    return {std::begin(korva::kSingleZeroTableBets), std::end(korva::kSingleZeroTableBets)};
}

// The two wheels may differ in their number of sector bets. What has to agree is each list with
// its own sector rectangles, because BuildSpecialBets walks both with one index.
std::vector<korva::SpecialKey> TBottomPanelKORVA::TrackBets() const
{
    static_assert(std::size(korva::kDoubleZeroTrackBets) == std::size(korva::kDoubleZeroSectors));
    static_assert(std::size(korva::kSingleZeroTrackBets) == std::size(korva::kSingleZeroSectors));
    if (doubleZero)
        return {std::begin(korva::kDoubleZeroTrackBets), std::end(korva::kDoubleZeroTrackBets)};
    return {std::begin(korva::kSingleZeroTrackBets), std::end(korva::kSingleZeroTrackBets)};
}

// Maps a bet to the member that keeps its button and returns the member's address, so the caller
// can assign through it. The crown has no racetrack button and yields pBtnMax either way; a value
// not named in the switch ends at the pBtnZerroGame pair.
TStyleButton2** TBottomPanelKORVA::SpecialSlot(korva::Special special, bool track)
{
    switch (special) {
    case korva::BIG_SERIES: return track ? &pBtnBigSeries_inTrack : &pBtnBigSeries;
    case korva::SMALL_SERIES: return track ? &pBtnSmallSeries_inTrack : &pBtnSmallSeries;
    case korva::ORPHANS: return track ? &pBtnOrphans_inTrack : &pBtnOrphans;
    case korva::CROWN: return &pBtnMax;
    default: return track ? &pBtnZerroGame_inTrack : &pBtnZerroGame;
    }
}

void TBottomPanelKORVA::BuildSpecialBets()
{
    // Cleared first because the track list decides whether this button is built; a list without
    // that bet leaves the pointer null.
    pBtnZerroGame_inTrack = nullptr;
    const SpecialBetPlace* tablePlaces = SpecialTable();
    const std::vector<korva::SpecialKey> table = TableBets();
    for (size_t k = 0; k < table.size(); ++k) {
        const korva::SpecialKey& s = table[k];
        const SpecialBetPlace& p = tablePlaces[k];
        TStyleButton2* button =
            Cut(korva::PANEL, s.id, "", p, F(korva::kSpecialBetFont), s.textY, gcn::Color(korva::kFaceInk), 0);
        Caption(button, s.caption);
        SetKeys({button}, KEY_SILENT);
        *SpecialSlot(s.special, false) = button;
    }
    const korva::Place* sectors = doubleZero ? korva::kDoubleZeroSectors : korva::kSingleZeroSectors;
    const std::vector<korva::SpecialKey> track = TrackBets();
    for (size_t k = 0; k < track.size(); ++k) {
        const korva::SpecialKey& s = track[k];
        const korva::Place& p = sectors[k];
        // The sector button is blended for a single-zero wheel (1) and not for a double-zero one
        // (0).
        TStyleButton2* button =
            Cut(korva::TRACK, s.id, Upper(s.caption), p, F(korva::kSpecialBetFont), s.textY, kWhite, doubleZero ? 0 : 1);
        button->Line2Visible = false;
        SetFaces(button, styleplaces::kNoFaces);
        SetKeys({button}, KEY_SILENT);
        button->setVisible(false);
        // The board panel fades its buttons by their Tag, so this ties the sector button to the
        // view numbered 1.
        button->Tag = 1;
        *SpecialSlot(s.special, true) = button;
    }
}

void TBottomPanelKORVA::BuildMiddle()
{
    pBtnPresets = KeyOf(korva::kPresetsKey);

    // One radio button carries both ways of placing chips as its two lines of text;
    // BetModeBySetting then puts it into the configured state.
    const korva::Place& betMode = korva::kBetModeKey;
    pBtnBetMode = AddRadioButton("btnBetMode", Upper(korva::kPaintCaption) + "     ", "grpBetMode", betMode.x,
                                 betMode.y, betMode.w, betMode.h, F(korva::BOLD16), 0, 0, kWhite, 0);
    pBtnBetMode->line2 = Upper(korva::kDragCaption);
    pBtnBetMode->Line2Visible = true;
    BetModeBySetting(pBtnBetMode);

    TStyleRadioButton** wides[] = {&pBtnWideBet0, &pBtnWideBet1, &pBtnWideBet2, &pBtnWideBet4};
    static_assert(std::size(wides) == std::size(korva::kWideBets));
    static_assert(std::size(korva::kWideBets) == std::size(korva::kSpecialBets));
    // The wide-bet choices take the rectangles of the table's special bets, index by index. The
    // two sets share one spot, so these start hidden while the special bets are on show.
    for (size_t k = 0; k < std::size(wides); ++k) {
        const korva::WideKey& wide = korva::kWideBets[k];
        const korva::Place& p = korva::kSpecialBets[k];
        TStyleRadioButton* radio =
            AddRadioButtonFromTrack(wide.id, Upper(wide.caption), "grpWideBets", p.x, p.y, p.w, p.h,
                                    F(korva::kWideBetFont), 0, korva::kWideBetTextY, gcn::Color(korva::kFaceInk), 0);
        radio->setVisible(false);
        *wides[k] = radio;
    }
    // The group starts with a choice made, the same one that OnScreensaverShow returns to with
    // SelectWideBet(0).
    pBtnWideBet0->setSelected(true);

    // Both displays' pictures decoded at once.
    const korva::MiniDisplays& mini = doubleZero ? korva::kDoubleZeroMini : korva::kSingleZeroMini;
    std::vector<std::string> files = MiniLightFiles(mini.track);
    // The table's pictures are appended behind the track's, so this count is the index of the
    // table's first one and must be taken before the loop. With 40 track files, for instance, the
    // track lights read from 0 and the table lights from 40.
    const size_t tableFirst = files.size();
    for (std::string& file : MiniLightFiles(mini.table))
        files.push_back(std::move(file));
    // The list is moved into the batch and must not be read afterwards. The batch lives to the end
    // of this method, which covers both BuildMiniLights calls that draw on it.
    MyUtils::SurfaceBatch pictures(std::move(files), SDL_PIXELFORMAT_ARGB8888);
    const std::string trackBackground = std::string(mini.track) + mini.background;
    pMiniTrackLights = BuildMiniLights(mini.track, gcn::Image::Lend(trackBackground, true, 0), korva::kMiniLights,
                                       pictures, 0);
    pMiniTrackLights->setEnabled(true);
    pMiniTrackLights->setVisible(true);
    const std::string tableBackground = std::string(mini.table) + mini.background;
    pMiniTableLights = BuildMiniLights(mini.table, gcn::Image::Lend(tableBackground, true, 0), korva::kMiniLights,
                                       pictures, tableFirst);
    // Both displays lie at kMiniLights, so just one of them starts visible and enabled.
    pMiniTableLights->setEnabled(false);
    pMiniTableLights->setVisible(false);

    BuildLiveVideo(korva::kVideo);
    pVideoPanel->setVisible(false);

    RNGDataPtr current = TRNGManager::GetCurrent();
    // Without a current number source the pictures of a wheel are used.
    const std::string type = SourcePictureKind(current ? current->Instance.Type : std::string("WHEEL"));
    const korva::Place& start = korva::kStartKey;
    pilLastWinNumber = new TStyleImageList(this, start.x, start.y, start.w, start.h);
    AddNumberPictures(pilLastWinNumber, "/WinNumber/" + type + "/");
    // The resting state of this picture: OnBetsClosed and OnHideLastWinNumberInfo return to it,
    // and OnCalculateWinsDone replaces it with the number.
    pilLastWinNumber->ChangeImage(TStyleImageList::IMAGE_LOGO);

    pBtnSetRNG = SourceKey(korva::kMiniLights, false);
    BuildSourceMenu();
    BuildLog("RNGButtons OK!");

    // The jackpot display where the jackpot client reports one; the logo
    // in its place otherwise.
    const bool jackpotShown = BuildJackpot();
    // The file is looked for on disk first, so a skin without a logo builds no logo widget.
    if (!jackpotShown && std::filesystem::exists(MyUtils::ImageDir() + "/Logo.png")) {
        const korva::Place& logo = korva::kLogo;
        pilLogo = new TStyleImageList(this, logo.x, logo.y, logo.w, logo.h);
        pilLogo->SetLogo(gcn::Image::Lend("/Logo.png"));
        pilLogo->ChangeImage(TStyleImageList::IMAGE_LOGO);
        pilLogo->setVisible(true);
        pilLogo->enableScale(true);
    }
}

// A decoration made from a button: the picture fills the last of the four faces, and the button is
// disabled so that it takes no press.
TStyleButton2* TBottomPanelKORVA::FrameButton(const std::string& id, const korva::Place& at,
                                              const std::string& picture)
{
    TStyleButton2* button = PlacedButton(id, "", at, nullptr, 1);
    SetFaces(button, {nullptr, nullptr, nullptr, picture.c_str()});
    button->setEnabled(false);
    button->setVisible(true);
    return button;
}

// Builds the jackpot display and reports whether it did; on false BuildMiddle puts the logo there.
// JackpotEnable is left holding the number of levels, or 0, which drawLogic reads to decide
// whether UpdateJackpot runs.
bool TBottomPanelKORVA::BuildJackpot()
{
    JackpotEnable = 0;
    auto* jackpot = dynamic_cast<TJackpotClient*>(pJackpotClient);
    if (jackpot == nullptr || jackpot->isJackpotAvailable() == 0)
        return false;
    // A kiosk counts as having no jackpot level, whatever number the client reports.
    JackpotEnable = KioskMode() ? 0 : jackpot->getNumJackpotEnabled();
    ReadQuestionMarkSetting();
    // drawLogic tests for a value other than 0, so a negative count has to become 0 or the
    // per-frame pass would run without a display.
    if (JackpotEnable <= 0) {
        JackpotEnable = 0;
        return false;
    }
    SDL_Renderer* renderer = widgets::GuiRenderer();
    // Three or more levels still show two, since gold and silver are the only ones with a place on
    // this screen.
    const bool two = JackpotEnable >= 2;
    // Ties one row of the places table to the four members its widgets go into, so that one loop
    // builds gold and silver alike.
    struct Level {
        const korva::JackpotLevel& at;
        TStyleButton2** frame;
        TStyleSprite** animation;
        TStyleGlyphLabel** title;
        TStyleCyphers2** pot;
    };
    const Level gold = {two ? korva::kGold : korva::kGoldAlone, &pJackpotGoldFrame, &plJackpotAnimationGold,
                        &pJackpotGoldLabel, &plPotValue};
    const Level silver = {korva::kSilver, &pJackpotSilverFrame, &plJackpotAnimationSilver, &pJackpotSilverLabel,
                          &plPotValue2};
    std::vector<Level> levels = {gold};
    if (two)
        levels.push_back(silver);
    for (const Level& level : levels) {
        const std::string name = level.at.name;
        // The level's name also makes the ids and the picture names: a level named Gold gets the
        // id gold_frame and the picture JackpotGold.png.
        TStyleButton2* frame =
            FrameButton(MyUtils::ToLowercase(name) + "_frame",
                        {korva::kJackpotFrameX, level.at.frameY, korva::kJackpotFrameW, korva::kJackpotFrameH},
                        "Jackpot" + name + ".png");
        *level.frame = frame;
        *level.animation = JackpotSprite(this,
                                         {korva::kJackpotAnimationX, level.at.animationY, korva::kJackpotAnimationW,
                                          korva::kJackpotAnimationH},
                                         "Jackpot/" + name + "JackpotPlayer", "plJackpotAnimation" + name, false);
        // Placed from the frame's corner, so the title moves with the frame between the layouts
        // for one and for two levels.
        const korva::Place& title = korva::kJackpotTitle;
        *level.title = new TStyleGlyphLabel(this, renderer, frame->getX() + title.x, frame->getY() + title.y, title.w,
                                            title.h,
                                            JackpotTitle(level.at),
                                            "/Fonts/JackpotTitleSmall", "pJackpot" + name + "Label");
        // The currency sign beside the pot; the per-frame pass keeps it.
        *level.pot = GlyphPot(level.at.pot);
    }

    // A copy of the row, because with two levels its height on the screen is replaced.
    korva::Line luckyBet = korva::kLuckyBet;
    if (two)
        luckyBet.at.y = korva::kLuckyBetTwoY;
    plLuckyBetValue = LineLabel(luckyBet, "Min bet: 100 credits");
    plLuckyBetValue->setEnabled(true);

    pLuckyNumberFrame = FrameButton("", korva::kLuckyFrame, korva::kLuckyFramePicture);
    const korva::Place& lucky = korva::kLuckyNumber;
    pbLuckyNumber = new TStyleImageList(this, lucky.x, lucky.y, lucky.w, lucky.h);
    // The lucky number is drawn with the wheel's pictures whatever the number source is, unlike
    // the last win picture.
    AddNumberPictures(pbLuckyNumber, "/WinNumber/WHEEL/");
    pbLuckyNumber->ChangeImage(TStyleImageList::IMAGE_LOGO);
    // More rows than members would write past the end of pbJackpotSelector; fewer are allowed.
    static_assert(std::size(korva::kLuckySelectors) <= sizeof(pbJackpotSelector) / sizeof(pbJackpotSelector[0]));
    for (size_t k = 0; k < std::size(korva::kLuckySelectors); ++k) {
        const korva::Selector& row = korva::kLuckySelectors[k];
        TStyleButton2* selector = FrameButton(row.id, korva::kLuckyFrame, row.picture);
        // The marks wait hidden until UpdateJackpot finds an announced level.
        selector->setVisible(false);
        pbJackpotSelector[k] = selector;
    }
    // A touch area without faces over the display; its press ends in JackpotDisplayTouched.
    pBtnJackpotHistory = PlacedButton("btnJackpotHistory", "", korva::kJackpotHistory, nullptr, 1);
    SetFaces(pBtnJackpotHistory, styleplaces::kNoFaces);
    SetKeys({pBtnJackpotHistory}, KEY_SILENT);

    // The win show is sized by the configured screen, not by this panel's own width and height.
    BuildJackpotWin({0, 0, static_cast<int>(StartSetting("ScreenW")), static_cast<int>(StartSetting("ScreenH"))},
                    korva::kJackpotWin, F(korva::kJackpotWinFont));
    return true;
}

std::string TBottomPanelKORVA::JackpotTitle(const korva::JackpotLevel& level) const
{
    return Upper(korva::kJackpotCaption) + " " + MyUtils::ToUppercase(level.name);
}

TStyleLabel* TBottomPanelKORVA::LineLabel(const korva::Line& line, const std::string& text)
{
    const korva::Place& at = line.at;
    return AlignedLabel(text, at.x, at.y, at.w, at.h, kWhite, gcn::Graphics::CENTER, F(line.font));
}

void TBottomPanelKORVA::BuildChips()
{
    BuildChipRow(korva::kChipRow, F(korva::kChipFont), F(korva::kChipFont), F(korva::kMaxChipFont),
                 gcn::Color(korva::kChipInk));
    // Chip ids count from 1 and this array from 0, so pBtnChip[0] is btnChip1, the eraser, which
    // shows no second line.
    if (pBtnChip[0] != nullptr)
        pBtnChip[0]->Line2Visible = false;
    // Chosen already here, so that the row does not start with the eraser in hand.
    SelectSecondChip();
    BuildLog("Chips OK!");
}

void TBottomPanelKORVA::BuildBalances()
{
    const korva::Place& panel = korva::kCreditsPanel;
    pCreditsPanel = new TPanelBase(this, panel.x, panel.y, panel.w, panel.h);
    pCreditsPanel->setVisible(true);
    // The values in the credits panel's pixels.
    const auto row = [&](const korva::Balance& b) -> BalanceRowAt {
        // The caption keeps this panel's coordinates, while the value sits inside pCreditsPanel
        // and is shifted by that panel's corner. With the credits panel at y 900 and a row at y
        // 930, the caption stays at 930 and the value goes to 30.
        return {Upper(b),
                {korva::kBalanceCaptionX, b.y, korva::kBalanceCaptionW, korva::kBalanceH},
                gcn::Color(b.colour),
                F(korva::kBalanceFont),
                {korva::kBalanceValueX - panel.x, b.y - panel.y, korva::kBalanceValueW, korva::kBalanceH}};
    };
    // The third row is worded differently in a kiosk, where drawLogic feeds its counter the
    // largest possible win instead of the win.
    BuildBalanceRows({pCreditsPanel, gcn::Graphics::LEFT, kWhite, gcn::Graphics::RIGHT, true, true, false},
                     {row(korva::kCreditRow), row(korva::kBetRow),
                      row(KioskMode() ? korva::kKioskWinRow : korva::kWinRow)});
    plLastWin = LineLabel(korva::kLastWin, Upper(korva::kLastWinCaption));
    plLastWin->setVisible(false);

    PlaceCreditToggle(korva::kCreditToggle);
    if (pbCreditDisplayToggle != nullptr && StartSetting("DEMO") != 0)
        SetFaces(pbCreditDisplayToggle, korva::kDemoFaces);
}

void TBottomPanelKORVA::BuildKiosk(gcn::Container* parent, int w, int h)
{
    // Nulled before the early return: outside a kiosk they stay null, which UpdateTicketButton and
    // Recaption take as nothing to do.
    pBtnCreateTicket = nullptr;
    plTicketMinBetValue = nullptr;
    pPnlKioskTickets = nullptr;
    if (!KioskMode())
        return;
    sTmp = Upper(korva::kPutBetsCaption);
    pBtnCreateTicket = PlacedButton("btnTicket", sTmp, korva::kTicketKey, F(korva::kTicketFont), 1);
    SetFaces(pBtnCreateTicket, korva::kTicketFaces);
    pBtnCreateTicket->Line2Visible = true;
    // Counted in credits, as UpdateTicketButton compares it directly with
    // BetValueToDisplayCredits.
    mTicketMinValue = static_cast<int>(Setting("KIOSK_TICKET_MIN_PRICE", "1", "Kiosk ticket min price",
                                               "Min bet in credits for enabling kiosk ticket creation button.",
                                               tavik_sdl2::PARAM_READ_MINE_OR_GROUP_OR_GLOBAL_WRITE_GLOBAL));
    plTicketMinBetValue = LineLabel(korva::kTicketPrice, TicketPriceText());
    TStyleButton2* overlay = PlacedButton("", "", korva::kKioskOverlay, nullptr, 1);
    SetFaces(overlay, korva::kKioskOverlayFaces, 0);
    SetKeys({overlay}, KEY_SILENT);
    // The overlay is a picture only; disabled, it takes no press.
    overlay->setEnabled(false);
    // Centred by halves: with w 1920 and a panel 1000 wide, x is 960 - 500 = 460. It hangs in the
    // parent, beside this panel and not inside it, and so is named in the destructor's list.
    pPnlKioskTickets = new TKioskTicketsPanel(parent, w / 2 - korva::kKioskTicketsW / 2, h / 2 - korva::kKioskTicketsH / 2,
                                              korva::kKioskTicketsW, korva::kKioskTicketsH);
    pPnlKioskTickets->SetBackgroundImage(gcn::Image::Lend(korva::kKioskTicketsPicture));
    ListenToKioskTickets();
}

void TBottomPanelKORVA::BuildStatusTexts(gcn::Container* parent)
{
    pBtnTransparent = KeyOf(korva::kHideChipsKey);
    pbtnIndicaPremios = KeyOf(korva::kShowWinsKey);

    BuildLinkStatus(nullptr, korva::kLinkLabel, gcn::Color(korva::kChipInk));
    pPlayboardNum = LineLabel(korva::kPlayerNumber, Upper(korva::kPlayerCaption) + " " + std::to_string(StationNumber()));
    plRegistrationInfo = LineLabel(korva::kGameNumber, Upper(korva::kGameCaption) + ": 0");
    ShowGameIdBySetting(plRegistrationInfo);
    sTmp = Upper(korva::kMalfunctionCaption);
    plMalfunction = LineLabel(korva::kMalfunction, sTmp);

    BuildDeviceLines(parent, F(korva::kDeviceLineFont), true);
}

// Adds the widgets that lie over the earlier ones, then gathers the button lists and starts the
// panel up. The first chip action and Recaption reach into widgets from the steps before, so they
// have to stay behind them.
void TBottomPanelKORVA::BuildLast(gcn::Container* parent, int w, int h)
{
    BuildChips();
    const korva::Place& message = korva::kGameMessage;
    pMainText =
        AlignedLabel("", message.x, message.y, message.w, message.h, kWhite, gcn::Graphics::CENTER, pGameStatusFont);
    SDL_Renderer* renderer = widgets::GuiRenderer();
    // The win ticker runs in the game message's place.
    pWinStatsContainer =
        new TStyleScrollingComponent(this, renderer, message.x, message.y, message.w, message.h, "pWinStatsContainer");
    pWinStatsContainer->SetScrollSpeedRelative(-20);
    pWinStatsContainer->SetSpacingFixed(100);
    // Built empty and hidden; FillWinStats fills it and fades it in once a round's wins are known.
    pWinStatsContainer->SetVisible(false);
    // A touch area without faces over the message line, through which the player calls back a
    // ticker that has faded.
    pWinStatsButton = PlacedButton("btnWinStatsButton", "", message, nullptr, 1);
    SetFaces(pWinStatsButton, styleplaces::kNoFaces);

    BuildBalances();
    BuildKiosk(parent, w, h);
    BuildStatusTexts(parent);

    BuildHistoryBar(korva::kWinHistory, kWhite, F(korva::HISTORY30));
    pStat = new TStatisticsFrame_KORVA(this, MyUtils::ImageDir(), 0, 0, w, h, 200);
    pPresetsPanel = new TPresetsPanelKORVA(this, presets::kKorva.x, presets::kKorva.y, presets::kKorva.w,
                                           presets::kKorva.h, F(korva::BOLD20), F(korva::BOLD16));
    // Needs the history bar built just before, and fills it now instead of leaving it bare until
    // the next number.
    RefreshWinNumberHistory(true, true);
    BuildLockLayer(parent, korva::kLockSign, korva::kMessageBox);
    ReadLateralSetting();
    ListenToCreditPolls(tavik_sdl2::ACTION_NORMAL);

    mLockHidden = {polCurrentCreditValue, polCurrentWinValue, polCurrentBetValue};
    // Gathered at the end, when the build steps have filled the members. The racetrack list can
    // hold a null entry, as pBtnZerroGame_inTrack depends on the wheel.
    mTableButtons = {pBtnBigSeries, pBtnOrphans, pBtnSmallSeries, pBtnMax, pBtnZerroGame};
    mTrackButtons = {pBtnAdditionalRedLeft,    pBtnAdditionalBlackLeft, pBtnAdditionalRedRight,
                     pBtnAdditionalBlackRight, pBtnZerroGame_inTrack,   pBtnBigSeries_inTrack,
                     pBtnSmallSeries_inTrack,  pBtnOrphans_inTrack};
    // Takes the way of a real touch, through TakesAction and the chain in action(), so the first
    // chip is chosen just as the player would choose it. The event has no source widget.
    action(gcn::ActionEvent(nullptr, "btnChip2"));
    Recaption();

    // Where one credit is worth a cent or less, the counters round to two decimals. At 0.005 a
    // credit, 3 credits come to 0.015, which whole cents cannot show.
    if (pClient != nullptr && pClient->CreditToMoney(1) <= 0.01)
        for (TStyleOdoValueLabel* value : {polCurrentCreditValue, polCurrentBetValue, polCurrentWinValue})
            value->setRoundToDecimalPlaces(2);

    // The order matters, as the widget raised last lies on top: first the message label, then a
    // loaded video, then the keys that must stay within reach.
    pScrLabel->requestMoveToTop();
    if (pVideoPanel != nullptr && pVideoPanel->IsVideoLoaded())
        pVideoPanel->requestMoveToTop();
    RaiseAll({pLang, pBtnMute, pbtnHelp, pBtnLastGameInfo, pBtnSetRNG, pBtnStart});
    // Bound to the panel (unlike a free function object) so it goes with it.
    if (pApp != nullptr)
        pApp->AddActionListener("AfterGameStartPressed",
                                new tavik_sdl2::TahMember<TBottomPanelKORVA, void>(
                                    this, &TBottomPanelKORVA::HideStartAfterGameStart,
                                    TActionHandler::ahtExecuteEndless),
                                tavik_sdl2::ACTION_NORMAL);
}

// Runs at each AfterGameStartPressed, since its listener is registered as endless. A kiosk keeps
// its start button.
void TBottomPanelKORVA::HideStartAfterGameStart()
{
    if (pBtnStart != nullptr && !KioskMode())
        pBtnStart->setVisible(false);
}

TPanelBase* TBottomPanelKORVA::getPresetsPanel()
{
    return pPresetsPanel;
}

// ---- button commands

void TBottomPanelKORVA::action(const gcn::ActionEvent& actionEvent)
{
    // The gate for touches and for the panel's own start-up event alike. Past it the id is
    // compared with the commands handled here, then offered to the shared handlers joined by ||,
    // where the first one to return true ends the search; that is why their branch has an empty
    // body.
    if (!TakesAction(actionEvent))
        return;
    const std::string& id = actionEvent.getId();
    // Has to come before ChipAction in the chain, because btnChip1 is the eraser and gets handling
    // of its own.
    if (id == "btnChip1") {
        EraserTouched(F(korva::APP10), F(korva::APP11));
    } else if (id == "btnZerroGameTrack") {
        pRoulette->TrackZerroGame(false);
    } else if (id == "btnPresets") {
        if (pPresetsPanel != nullptr)
            pPresetsPanel->show();
    } else if (id == "btnJackpotHistory") {
        JackpotDisplayTouched(plPotValue, plPotValue2);
    } else if (id == "btnWinStatsButton") {
        // A touch works only on a filled ticker that is not already running, up to phase 29. The
        // conditions are tested again here although drawLogic enables the button by them, since
        // the state can change between a frame and the touch.
        if (pWinStatsContainer != nullptr && pWinStatsContainer->NumberOfChildren() > 0 &&
            !pWinStatsContainer->IsVisible() && calclientdrv::GamePhase(CurrentRPC()) <= kLastJackpotPhase) {
            pWinStatsContainer->fadeIn();
            // The task is remembered so that drawLogic can remove it when the phase passes 29;
            // left alone, it fades the ticker after 10 s. The cast turns the member pointer into
            // the TBottomPanel form that is passed to After.
            pWinStatsTask = After(10000, static_cast<void (TBottomPanel::*)()>(&TBottomPanelKORVA::OnHideWinStats),
                                  "TBottomPanelKORVA::OnHideWinStats, 10000");
        }
    } else if (ChipAction(id) || SharedBetAction(id) || SharedBoardAction(id) || WideBetAction(id) ||
               MaxAction(id) || LockAction(id) || LanguageAction(id) || NeighbourAction(id) || RepeatAction(id) ||
               ClearAction(id) || TrackAction(id) || StartAction(id) || DenomiAction(id) || PayAction(id) ||
               BalanceUnitAction(actionEvent) || HistoryAction(actionEvent) || ScreenKeyAction(id)) {
    } else {
        // Reached by the ids that none of the handlers above has claimed.
        TicketAction(id);
    }
}

// ---- round reactions and timers

void TBottomPanelKORVA::OnBetsOpen()
{
    // Starts the clock that UpdateJackpot hands to JackpotWindowOpen; OnBetsClosed sets it back to
    // 0.
    mJackpotTimer = tavik_sdl2::GetTicks();
    // Hiding them here also lets UpdateJackpot start them afresh, because it resets an animation
    // only when it finds it hidden.
    for (TStyleSprite* animation : {plJackpotAnimationGold, plJackpotAnimationSilver})
        if (animation != nullptr)
            animation->setVisible(false);
    if (pbLuckyNumber != nullptr)
        pbLuckyNumber->ChangeImage(TStyleImageList::IMAGE_LOGO);
    // The last round stays longer here: its values 5 s, its number and the
    // win ticker 7 s (the task keeps the name it had at 3 s).
    ClearLastRoundLater(5000, "TBottomPanelKORVA::OnClearBetValueToDisplay, 5000");
    // The wrapper has the plain form a timed task needs and ends in OnHideLastWinNumberInfo. At 7
    // s it falls 2 s after the values are cleared, so the start button comes back last.
    After(7000, static_cast<void (TBottomPanel::*)()>(&TBottomPanelKORVA::OnHideLastWinNumberInfoTask),
          "TBottomPanelKORVA::OnHideLastWinNumberInfo, 3000");
    TStylePanel::OnBetsOpen();
}

void TBottomPanelKORVA::OnBetsClosed()
{
    // The start button hides here instead of greying: its key's lamp is
    // not switched at every round.
    if (pilLastWinNumber != nullptr)
        pilLastWinNumber->ChangeImage(TStyleImageList::IMAGE_LOGO);
    mJackpotTimer = 0;
    if (pBtnStart != nullptr && !KioskMode())
        pBtnStart->setVisible(false);
    LeaveValuelessEraser();
    // Calls TBottomPanel's version directly, so nothing that TStylePanel may do at this point is
    // run; a step wanted from there has to be made in this method.
    TBottomPanel::OnBetsClosed();
}

void TBottomPanelKORVA::OnCalculateWins(std::string name, void* data, void* user)
{
    // The number goes on the mini lights and the last win picture when the
    // round's wins are known (OnCalculateWinsDone).
    TakeWinNumber(name, data, user);
}

void TBottomPanelKORVA::OnCalculateWinsDone(std::string name, void* data, void* user)
{
    // The number travels in the pointer value itself, not behind it. One outside 0 to 37 is
    // dropped before the base class sees it, so lights, picture and ticker stay as they were.
    const auto number = static_cast<int>(reinterpret_cast<intptr_t>(data));
    if (number < 0 || number > 37)
        return;
    TStylePanel::OnCalculateWinsDone(name, data, user);
    for (TStyleLights2* lights : {pMiniTrackLights, pMiniTableLights})
        if (lights != nullptr)
            lights->setNumberState(static_cast<unsigned>(number), TLight2::LS_WIN);
    if (pilLastWinNumber != nullptr)
        pilLastWinNumber->ChangeImage(number);
    // The number's picture has just taken the start button's rectangle, so the button gives way.
    if (pBtnStart != nullptr && !KioskMode())
        pBtnStart->setVisible(false);
    // Follows the base call, since the ticker depends on WinValueToDisplayCredits and must see
    // this round's value.
    FillWinStats();
}

// Rebuilds the ticker from the round's winning fields, one entry for a field with a win, and fades
// it in. The old entries go before the early return, so a round without a win leaves an empty
// ticker, which a touch cannot bring up.
void TBottomPanelKORVA::FillWinStats()
{
    if (pWinStatsContainer == nullptr)
        return;
    pWinStatsContainer->RemoveAllContents();
    if (WinValueToDisplayCredits < 1 || TPanelBase::pBets == nullptr || pClient == nullptr)
        return;
    TBetStake* stake = TPanelBase::pBets->getStake();
    SDL_Renderer* renderer = widgets::GuiRenderer();
    const SDL_Color white = {255, 255, 255, 255};
    int entries = 0;
    // With x on the outside the entries follow the board column by column, not row by row.
    for (int x = 0; x < TBoardGraphics::W; ++x)
        for (int y = 0; y < TBoardGraphics::H; ++y) {
            const int win = TPanelBase::pBets->getWin(x, y);
            if (win <= 0)
                continue;
            std::string value;
            // Both ways start from the same win in the client's credits: it is turned into the
            // player's virtual credits, or into money with the currency behind it.
            if (ShowPlayerBalanceInCredit)
                value = MyUtils::int2str(pClient->CreditToVirtualCredit(win));
            else
                value = MyUtils::currency2string(pClient->CreditToMoney(win)) + " " + Currency;
            std::string field;
            std::string numbers;
            // A winning field without a cell in the stake's table is still listed, with its name
            // and numbers left empty.
            if (stake != nullptr && stake->BetsTable[x][y] != nullptr) {
                const TBetField* cell = stake->BetsTable[x][y];
                // A MessageID of 0 or less has no translation, and the cell's own name is used as
                // it is.
                field = cell->MessageID > 0 ? Text(cell->MessageID, cell->Name) : cell->Name;
                numbers = cell->NumbersStr;
            }
            const std::string text = field + " " + numbers + " " + Text(1929, "wins") + " " + value;
            // The label's name puts y before x: the field at x 3, y 1 becomes label[1,3].
            auto* label = new Tlabel(renderer, 0, 0, 0, 48, text, pScrollingFont, white,
                                     "label[" + std::to_string(y) + "," + std::to_string(x) + "]");
            pWinStatsContainer->AddContent(label, -1, TScrollingComponent::CENTER);
            ++entries;
        }
    // Marks the end of the list, so that the last entry and the first can be told apart when the
    // text comes round.
    auto* delimiter = new Tlabel(renderer, 0, 0, 0, 48, "\u00B7\u00B7\u00B7\u00B7\u00B7", pScrollingFont, white, "delim");
    pWinStatsContainer->AddContent(delimiter, -1, TScrollingComponent::CENTER);
    // The gap shrinks as the list grows: 4 entries give 200 - 60 = 140 and 12 give 20. From there
    // the floor of 20 holds, since 13 would give 5 and 14 a negative gap.
    pWinStatsContainer->SetSpacingFixed(static_cast<float>(std::max(20, 200 - 15 * entries)));
    pWinStatsContainer->fadeIn();
}

void TBottomPanelKORVA::OnHideLastWinNumberInfoTask()
{
    OnHideLastWinNumberInfo();
}

void TBottomPanelKORVA::OnHideLastWinNumberInfo()
{
    // The picture is taken down before the start button returns, as both use the same rectangle.
    // The button comes back only where the setting has not disabled it, and a kiosk's is left
    // alone.
    if (pilLastWinNumber != nullptr)
        pilLastWinNumber->ChangeImage(TStyleImageList::IMAGE_LOGO);
    if (!KioskMode() && pBtnStart != nullptr)
        pBtnStart->setVisible(StartButtonDisabled == 0);
    if (plLastWin != nullptr)
        plLastWin->setVisible(false);
    if (pWinStatsContainer != nullptr)
        pWinStatsContainer->fadeOut();
    TBottomPanel::OnHideLastWinNumberInfo();
}

void TBottomPanelKORVA::OnHideWinStats()
{
    // OnHideLastWinNumberInfo may have faded the ticker already, hence the test.
    if (pWinStatsContainer != nullptr && pWinStatsContainer->IsVisible())
        pWinStatsContainer->fadeOut();
    // By now the task has run or has been removed; a pointer kept here would make drawLogic remove
    // it a second time.
    pWinStatsTask = nullptr;
}

// In kiosk mode the win counter shows the largest possible win: the
// counters keep their setting while the wins are calculated.
void TBottomPanelKORVA::OnRequestCreditPollPause()
{
    // A kiosk stops the polling at the client itself and leaves out TStylePanel's reaction, which
    // is what keeps the counters unchanged.
    if (!KioskMode())
        TStylePanel::OnRequestCreditPollPause();
    else if (pClient != nullptr)
        pClient->DisableCreditsPoll();
}

void TBottomPanelKORVA::OnRequestCreditPollResume()
{
    // Has to branch just as the pause does, or a kiosk would be left with its polling switched
    // off.
    if (!KioskMode())
        TStylePanel::OnRequestCreditPollResume();
    else if (pClient != nullptr)
        pClient->EnableCreditsPoll();
}

void TBottomPanelKORVA::BtnStartBlink(tavik_sdl2::TTimedTaskHandler* task, void* user)
{
    TBottomPanel::BtnStartBlink(task, user);
}

// ---- view, lock and denomination reactions

void TBottomPanelKORVA::OnTableTrackFinish(std::string name, void* data, void* user)
{
    TStylePanel::OnTableTrackFinish(name, data, user);
    // The view that has come up arrives as a number in the pointer value: 2 moves the last-win
    // line to its racetrack height, 1 moves it back to its table height, and other values leave it
    // where it is.
    const auto target = reinterpret_cast<intptr_t>(data);
    if (plLastWin != nullptr && (target == 1 || target == 2))
        plLastWin->setY(target == 2 ? korva::kLastWinTrackY : korva::kLastWin.at.y);
}

// The racetrack's wide bet and the second chip as the other styles; a
// kiosk's tickets are emptied too.
void TBottomPanelKORVA::OnScreensaverShow()
{
    SelectWideBet(0);
    TableViewWithSecondChip();
    // The next player at a kiosk must not find the order of the last one, so tickets and bets both
    // go; outside a kiosk this method leaves the bets alone.
    if (KioskMode()) {
        if (pPnlKioskTickets != nullptr) {
            pPnlKioskTickets->ClearAll();
            pPnlKioskTickets->Hide();
        }
        if (pRoulette != nullptr)
            pRoulette->ClearBets();
    }
}

std::string TBottomPanelKORVA::DenomiCaption() const
{
    return CreditWorthText();
}

void TBottomPanelKORVA::SetLimitCaptions()
{
    // The first call comes during the build, when there may be no bets or no stake yet; the key
    // then stays without limits until its captions are written again.
    TBetStake* stake = TPanelBase::pBets ? TPanelBase::pBets->getStake() : nullptr;
    if (pBtnDenomiPlus != nullptr && stake != nullptr)
        LimitCaptions(*stake);
}

void TBottomPanelKORVA::ShowMessageToPlayer(std::string name, void* data, void* user)
{
    // A changed coefficient is taken as a signal to rewrite the denomination captions and is not
    // passed on as a message; the other names go to TBottomPanel.
    if (name == "OnSetVirtualCreditCoefficient") {
        DenominationCaptions();
        return;
    }
    TBottomPanel::ShowMessageToPlayer(name, data, user);
}

// The lady's window and the live video go while locked; only the panel
// takes no input (the board keeps its own state).
void TBottomPanelKORVA::OnClientLock()
{
    TStylePanel::OnClientLock();
    Raise("HideLadyWindow");
    setEnabled(false);
    if (pVideoPanel != nullptr && pVideoPanel->IsVideoLoaded())
        pVideoPanel->setVisible(false);
}

void TBottomPanelKORVA::OnClientUnlock()
{
    TStylePanel::OnClientUnlock();
    // The window comes back only when ClientLocked no longer holds, as another reason for a lock
    // may outlast the one just lifted.
    if (!ClientLocked())
        Raise("ShowLadyWindow");
    setEnabled(true);
    // The same test as in OnClientLock, so a panel without a loaded video does not come up empty.
    if (pVideoPanel != nullptr && pVideoPanel->IsVideoLoaded())
        pVideoPanel->setVisible(true);
}

// ---- captions per language

void TBottomPanelKORVA::Recaption()
{
    // The position in this array is the link to the caption table, so the order has to follow the
    // slots of korva. The assertion checks the number of entries, not their order: two swapped
    // widgets would compile and exchange their captions. A null entry keeps its slot so that the
    // ones behind it do not move up.
    gcn::Widget* const widgets[] = {
        pLang, plCurrentCreditCaption, plCurrentBetCaption, plCurrentWinCaption, pBtnStart, pBtnLock, pBtnStatistics,
        pBtnPay, pBtnToggleCreditsVisibility, pbtnHelp, pBtnLastGameInfo, pBtnPresets, pBtnTransparent,
        pbtnIndicaPremios, pBtnUndo, pBtnNeighb, pBtnTrack, pBtnBoard, pBtnAdditionalRedLeft, pBtnAdditionalBlackLeft,
        pBtnAdditionalRedRight, pBtnAdditionalBlackRight, pBtnBetMode,
        // The special bets in the order of korva::Special; none is the
        // racetrack's crown.
        pBtnBigSeries, pBtnSmallSeries, pBtnOrphans, pBtnMax, pBtnZerroGame, pBtnBigSeries_inTrack,
        pBtnSmallSeries_inTrack, pBtnOrphans_inTrack, nullptr, pBtnZerroGame_inTrack,
        pBtnWideBet0, pBtnWideBet1, pBtnWideBet2, pBtnWideBet4, plMalfunction};
    static_assert(std::size(widgets) == korva::SLOT_COUNT);
    WriteCaptions(korva::kCaptions, widgets, mFont);
    if (pPnlKioskTickets != nullptr)
        pPnlKioskTickets->OnLanguageChange();
    // Written apart from the table, because these captions hold computed values, such as the
    // credit's worth and the stake's limits, beside the translated words.
    DenominationCaptions();
    // Null where no jackpot display was built; the silver label is null with a single level too.
    if (pJackpotGoldLabel != nullptr)
        pJackpotGoldLabel->SetText(JackpotTitle(korva::kGold), 0);
    if (pJackpotSilverLabel != nullptr)
        pJackpotSilverLabel->SetText(JackpotTitle(korva::kSilver), 0);
}

// ---- per-frame logic

std::string TBottomPanelKORVA::TicketPriceText() const
{
    // Without the language table the built-in wording is used, in upper case as well.
    const std::string price = MyUtils::ToUppercase(
        pLangMessages ? pLangMessages->GetMessage2(korva::kTicketPriceCaption.message, korva::kTicketPriceCaption.text, MenuLanguage)
                      : korva::kTicketPriceCaption.text);
    // Follows the player's choice of display: a minimum of 5 reads as 5 with the word for credits,
    // or as the money worth of 5 credits with the currency behind it.
    const std::string amount = ShowPlayerBalanceInCredit
                                   ? MyUtils::int2str(mTicketMinValue) + " " + InLineText(709, "Credit")
                                   : VirtualCreditMoney(mTicketMinValue) + " " + MyUtils::ToUppercase(Currency);
    return price + " = " + amount;
}

// Puts the ticket button into one of three states, tested in this order: an order under way, a bet
// below the ticket's minimum, a sufficient bet. Outside a kiosk the button was not built and the
// method returns at once.
void TBottomPanelKORVA::UpdateTicketButton()
{
    if (pBtnCreateTicket == nullptr)
        return;
    if (plTicketMinBetValue != nullptr)
        plTicketMinBetValue->setCaption(TicketPriceText(), 0);
    pBtnCreateTicket->setVisible(KioskMode());
    if (pPnlKioskTickets != nullptr && pPnlKioskTickets->HasOrderStarted()) {
        pBtnCreateTicket->setEnabled(true);
        // With the tickets panel hidden the caption names the combination to come: 2 done shows 3.
        // With the panel open it shows the count itself from 2 to 4, and the words for creating
        // the ticket at other counts.
        const int done = pPnlKioskTickets->GetLastGameDone();
        const bool shown = pPnlKioskTickets->isVisible();
        if (!shown)
            pBtnCreateTicket->setCaption(Upper(korva::kAddCombinationCaption) + " " + std::to_string(done + 1), 0);
        else if (done >= 2 && done <= 4)
            pBtnCreateTicket->setCaption(Upper(korva::kAddCombinationCaption) + " " + std::to_string(done), 0);
        else
            pBtnCreateTicket->setCaption(Upper(korva::kCreateTicketCaption), 0);
        // With nothing on the table the second line offers to cancel the order; a bet clears that
        // line again.
        pBtnCreateTicket->setCaption2(BetValueToDisplayCredits == 0 ? Upper(korva::kOrCancelCaption) : std::string());
        return;
    }
    // The minimum itself is enough: at a minimum of 5, a bet of 4 credits disables the button and
    // a bet of 5 enables it.
    if (BetValueToDisplayCredits < mTicketMinValue) {
        pBtnCreateTicket->setEnabled(false);
        std::vector<std::string> words;
        std::istringstream stream(Upper(korva::kPutBetsCaption));
        for (std::string word; stream >> word;)
            words.push_back(word);
        // The words are halved by their count, and an odd one goes to the second line: three words
        // split into 1 and 2. A single word gives a half of 0, so the first line stays empty.
        const size_t half = words.size() / 2;
        std::string first;
        std::string second;
        for (size_t i = 0; i < words.size(); ++i) {
            std::string& line = i < half ? first : second;
            line += (line.empty() ? "" : " ") + words[i];
        }
        pBtnCreateTicket->setCaption(first, 0);
        pBtnCreateTicket->setCaption2(MyUtils::trim(second) + " ");
        return;
    }
    pBtnCreateTicket->setEnabled(true);
    pBtnCreateTicket->setCaption(Upper(korva::kCreateTicketCaption), 0);
    // Removes a second line left behind by one of the other two states.
    pBtnCreateTicket->setCaption2("");
}

void TBottomPanelKORVA::drawLogic(gcn::Graphics* graphics)
{
    // A hidden panel skips the whole refresh, so its widgets are brought up to date only with the
    // first frame after it is shown.
    if (!isVisible())
        return;
    // The hardware keys reach the player through the focus: a sub-panel that
    // took it (the cash-out confirmation) leaves it nowhere when it closes.
    if (isFocusable() && _getFocusHandler() != nullptr && GetCurrentFocusedWidget() == nullptr)
        requestFocus();
    FramePayoutVeil();
    // Read once, so that the ticker and the jackpot work from the same phase within a frame.
    const int phase = calclientdrv::GamePhase(CurrentRPC());
    const bool kiosk = KioskMode();
    // The win ticker runs over the game message's line.
    FrameRoundStatus(pWinStatsContainer != nullptr && pWinStatsContainer->IsVisible());
    if (pWinStatsButton != nullptr) {
        if (phase > kLastJackpotPhase) {
            if (pWinStatsTask != nullptr && pApp != nullptr) {
                // The pending task is removed first and its work then done by hand. OnHideWinStats
                // also clears the pointer, so this happens once and not again on the following
                // frames.
                pApp->RemoveTimedTask(pWinStatsTask, true);
                OnHideWinStats();
            }
            pWinStatsButton->setEnabled(false);
        } else {
            // Takes a touch only where one brings the ticker up: while the
            // ticker runs (its gaps bare) a touch there does nothing.
            pWinStatsButton->setEnabled(pWinStatsContainer != nullptr && pWinStatsContainer->NumberOfChildren() > 0 &&
                                        !pWinStatsContainer->IsVisible());
        }
    }
    const int64_t bet = BetOnTable();
    // The number source can be changed only on an unlocked panel with no bet on the table, and
    // only where there is a choice: with one source the key stays hidden.
    if (pBtnSetRNG != nullptr)
        pBtnSetRNG->setVisible(!ClientLocked() && bet == 0 && pRNGManager != nullptr && pRNGManager->GetNumRNGs() >= 2);
    // The devices' own texts, each a copy the device threads cannot rewrite
    // under the reader.
    RefreshDeviceLines();
    FrameEraserStill(polCurrentCreditValue, polCurrentBetValue);
    // A kiosk's win counter shows what the tickets' bets can win.
    FrameBalanceCounters(polCurrentCreditValue, polCurrentBetValue, polCurrentWinValue,
                         kiosk && pRoulette ? int64_t(pRoulette->GetClientMaxPossibleWin()) : WinValueToDisplayCredits);
    UpdateTicketButton();

    FrameLastWinLine();
    // A latched repeat keeps its state until released.
    if (pBtnRepeat != nullptr && !pBtnRepeat->DrawHighInseadOfNormal)
        FrameBetKeys();
    FrameRepeatCaption();
    FrameCommandKeys();
    // Zero when BuildJackpot has built no display.
    if (JackpotEnable != 0)
        UpdateJackpot(phase);
    FrameChipMarks();
    // Goes straight to TPanelBase: the refreshes this style wants have been made by the calls
    // above, and a drawLogic of the classes in between is not run.
    TPanelBase::drawLogic(graphics);
}

// Brings the jackpot display into line with the client: first the lucky number, then the pots,
// then the level being announced. It runs frame by frame and the widgets keep their looks, so what
// one announcement sets has to be undone here.
void TBottomPanelKORVA::UpdateJackpot(int phase)
{
    auto* jackpot = dynamic_cast<TJackpotClient*>(pJackpotClient);
    if (jackpot == nullptr)
        return;
    const bool jackpotPhase = JackpotWindowOpen(phase, mJackpotTimer);
    const bool jackpotGame = jackpot->isJackpotGame();

    if (pbLuckyNumber != nullptr) {
        const long lucky = jackpot->getLuckyNumber();
        // The number shows when level 0 has a mode set, the game is a jackpot game and the window
        // is open; otherwise the picture goes back to its logo state.
        const bool shown = jackpot->getJackpotMode(0) != 0 && jackpotGame && jackpotPhase;
        // Only a number of the wheel has a picture.
        pbLuckyNumber->ChangeImage(shown && lucky >= 0 && lucky <= 37 ? static_cast<int>(lucky)
                                                                       : TStyleImageList::IMAGE_LOGO);
    }
    UpdatePotCounters(plPotValue, plPotValue2);
    // Full strength comes first, because the dimming to 50 further down stays on the frame;
    // without this a level once dimmed would not light up again.
    for (TStyleButton2* frame : {pJackpotGoldFrame, pJackpotSilverFrame})
        if (frame != nullptr)
            frame->Alpha = 255;

    // The silver widgets are not built with a single level, so a null widget is passed over.
    auto show = [](gcn::Widget* widget, bool visible) {
        if (widget != nullptr)
            widget->setVisible(visible);
    };
    auto start = [](TStyleSprite* animation) {
        // An animation already visible is left to run: this is called on each frame of an
        // announcement, and a reset every time would hold it at its first picture. The qualified
        // calls use the widget's own visibility and pass over an override in the sprite.
        if (animation == nullptr || animation->gcn::Widget::isVisible())
            return;
        animation->ResetAnimation();
        animation->gcn::Widget::setVisible(true);
    };
    // announceJackpotGame is asked last, so the call is made only inside the open window of a
    // jackpot game.
    const bool announcing = jackpotGame && jackpotPhase && jackpot->announceJackpotGame();
    // A negative result means that no level is announced; 0 is gold and 1 is silver, which are
    // also the indexes into the arrays below.
    const int announced = announcing ? AnnouncedJackpotLevel(*jackpot, 2) : -1;
    if (announced >= 0) {
        // The level announced plays; the other one dims.
        TStyleButton2* const frames[2] = {pJackpotGoldFrame, pJackpotSilverFrame};
        TStyleSprite* const animations[2] = {plJackpotAnimationGold, plJackpotAnimationSilver};
        TStyleCyphers2* const pots[2] = {plPotValue, plPotValue2};
        // Turns 0 into 1 and 1 into 0, so gold announced dims silver and the other way round.
        const int other = 1 - announced;
        show(pbJackpotSelector[announced], true);
        // A gold level alone keeps the silver mark beside its own.
        show(pbJackpotSelector[other], announced == 0 && plPotValue2 == nullptr);
        show(animations[other], false);
        start(animations[announced]);
        // With a single level there is no second pot or frame to dim.
        if (pots[other] != nullptr)
            pots[other]->SetTransparent(true);
        if (frames[other] != nullptr)
            frames[other]->Alpha = 50;
    } else if (!announcing) {
        // The marks and animations go as soon as nothing is announced. During an announcement
        // whose level is not known neither branch runs, and they keep their last state.
        for (gcn::Widget* widget : {static_cast<gcn::Widget*>(pbJackpotSelector[0]),
                                    static_cast<gcn::Widget*>(pbJackpotSelector[1]),
                                    static_cast<gcn::Widget*>(plJackpotAnimationGold),
                                    static_cast<gcn::Widget*>(plJackpotAnimationSilver)})
            show(widget, false);
    }

    if (plLuckyBetValue == nullptr)
        return;
    // The bet line shows only beside an announced level. Its caption changes only when
    // LevelBetText returns true, so otherwise the former words stay in place.
    plLuckyBetValue->setVisible(announced >= 0);
    if (std::string text; LevelBetText(*jackpot, announced, text))
        plLuckyBetValue->setCaption(text, 0);
}
