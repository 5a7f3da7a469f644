/*
 * Builds and runs the player's bottom panel of the TRIVEXA style: bet keys, chips, counters,
 * jackpot display, win history and status lines, placed from the constant tables in the trivexa
 * namespace. The constructor runs the Build steps in a fixed order, because later steps use fonts
 * and widgets made by earlier ones, and then sets mComplete, which opens the full work of logic()
 * and drawLogic(). Touches arrive in action(), which offers the id to a chain of handlers until
 * one takes it. Per frame, logic() brings keys and counters up to date and drawLogic() the jackpot
 * figures. The shared behaviour sits in the base class, steered by the hook set kHooks.
 */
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
using tavik_sdl2::TTimedTaskHandler;

namespace {

const gcn::Color kWhite(0xFFFFFF);
const gcn::Color kBlack(0x000000);
const gcn::Color kLightGrey(0xD2D2D2);
const gcn::Color kGrey(0xDCDCDC);
const gcn::Color kDarkGrey(0xACACAC);
// The phase number, as GamePhase reports it, whose beginning makes logic() show the logo.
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

// Accepts null so that the view switches can walk one fixed list of keys on both wheel types,
// although the double-zero wheel does not fill all of those members.
void Shown(gcn::Widget* widget, bool visible)
{
    if (widget != nullptr)
        widget->setVisible(visible);
}

// Fills a local set and returns it by value. Fields not named here keep the defaults of
// TStyleHooks, so a new hook in that type reaches this style with its default until a line is
// added.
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
    h.fontSizes = {"16", "18", "26", "15", "Velikost pisave [5..100]", "Font size [5..100]", "AppFont.ttf",
                   "AppFontBold.ttf"};
    h.jackpotBet = styleplaces::kMinBetColon;
    h.luckyRandomText = "?";
    h.luckyHintLookAnyLevel = true;
    h.jackpotRandomShowsLive = true;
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

// One constant set for the class, built during static initialisation and handed to the base
// constructor. A choice that differs between two panel objects can't be kept here.
const TStyleHooks TBottomPanelTRIVEXA::kHooks = TrivexaHooks();

// Without a parent nothing is built, and if the board fails the rest is skipped. In both cases the
// line that sets mComplete is not reached, so the members of the later Build steps must not be
// relied on before checking it.
TBottomPanelTRIVEXA::TBottomPanelTRIVEXA(gcn::Container* parent, int x, int y, int w, int h)
    : TStylePanel(parent, x, y, w, h, kHooks)
{
    if (parent == nullptr)
        return;
    BuildLog("BottomPanel start OK!");
    mLastPhase = 0;

    // Has to come before the first widget: F() reads mFont, and the Build steps pass its result
    // straight into the widgets they create.
    FontTable(trivexa::kFonts, mFont);
    SettingFonts();

    BuildScreenSubPanels(parent);
    BuildLog("PlayerPayout OK!");
    ReadChipFontSetting();

    // The base gets a factory instead of a finished object, so the style's graphics are created
    // only when BuildBoard asks for them. The board must exist before BuildBoardButtons and
    // BuildSeries, which place keys on pBoardPanel.
    if (!BuildBoard([]() -> TBoardGraphics* { return new TBoardGraphicsTRIVEXA(); }))
        return;
    BuildLog("BoardGraphics OK!");
    BuildLog("BoardPanel OK!");
    pHotCold = new THotColdPanel(this, trivexa::kHotCold.x, trivexa::kHotCold.y, trivexa::kHotCold.w, trivexa::kHotCold.h);
    pHotCold->setFocusable(false);
    BuildLog("HotColdPanel OK!");
    ListenToCreditPolls(tavik_sdl2::ACTION_NORMAL);
    BuildBoardButtons();
    BuildSeries();
    BuildWideBets();
    BuildLabels();
    BuildLog("Labels OK!");
    BuildWinNumber();
    BuildVideoAndChooser();
    BuildJackpot();
    BuildChips();
    BuildLowerButtons();
    BuildCounters();
    BuildStatus(parent);
    BuildHistory();
    // Set before BuildLast because that step already uses the panel like a running one: it sends a
    // chip press through action() and rewrites the captions.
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
    // An index of FONT_COUNT or above gives a null font instead of a read past the end of mFont.
    return font < trivexa::FONT_COUNT ? mFont[font] : nullptr;
}

// Makes a key directly on this panel from its table row. Keys that belong to the board go through
// BoardButton instead, which has to register this panel as their listener itself.
TStyleButton2* TBottomPanelTRIVEXA::Key(const trivexa::Key& key, gcn::Font* font, const std::string& caption)
{
    const trivexa::Place& p = key.at;
    return AddButton(key.id, caption, p.x, p.y, p.w, p.h, "", font, 0, key.textY, kWhite, 1);
}

// Converts the table's caption with Said and hands it to the base. The class name in the call is
// needed: this method hides the base's overloads of the same name, so a plain call would look here
// again.
std::string TBottomPanelTRIVEXA::CaptionText(const trivexa::Caption& caption) const
{
    return TStylePanel::CaptionText(trivexa::Said(caption));
}

// Makes an empty line in the small font; the callers write the text afterwards, which lets
// SetLimitCaptions and similar steps change it at run time.
TStyleLabel* TBottomPanelTRIVEXA::SmallLine(const trivexa::Line& line)
{
    return AlignedLabel("", line.at.x, line.at.y, line.at.w, line.at.h, kGrey, line.align, F(trivexa::APP11));
}

// The button is a child of pBoardPanel, not of this panel, so the listener is added by hand to
// bring its clicks into action(). The caption is left empty until Recaption writes it.
TStyleButton2* TBottomPanelTRIVEXA::BoardButton(const trivexa::Key& key)
{
    const trivexa::Place& p = key.at;
    TStyleButton2* button =
        pBoardPanel->AddButton(key.id, "", p.x, p.y, p.w, p.h, "", F(trivexa::BOLD14), 0, key.textY, kWhite, 1);
    button->addActionListener(this);
    SetKeys({button}, KEY_SILENT | KEY_STILL);
    return button;
}

// Makes one of the words on the racetrack. It starts hidden because the panel opens in the table
// view; ShowTrackSeries reveals it when the view changes to the track.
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

// Two pairs of keys serve the two views: repeat and its track twin, and the key to the track with
// the key back to the table. The track's half of each pair is hidden here, matching the table view
// at start.
void TBottomPanelTRIVEXA::BuildBoardButtons()
{
    // Under the player's number: the padlock's face is the button.
    pBtnLock = Key(trivexa::kLockKey, F(trivexa::APP14));
    SetFaces(pBtnLock, trivexa::kLockFaces);
    ReadLockSetting();
    // The text given here is a placeholder; the next call replaces it with the real value from
    // DenomiCaption().
    pBtnDenomi = Key(trivexa::kDenomiKey, F(trivexa::BOLD15), "0.05");
    pBtnDenomi->setCaption(DenomiCaption(), 0);
    // The key shows only where the denomination may be changed during play. SetLimitCaptions later
    // reads this visibility to decide whether the small line belonging to the key is shown as
    // well.
    pBtnDenomi->setVisible(DenomiHotChange != 0);
    plDenomiKeyCaption = SmallLine(trivexa::kDenomiKeyLine);
    pLang = Key(trivexa::kLanguageKey, nullptr);
    ShowLanguageOnKey();
    pbtnHelp = Key(trivexa::kHelpKey, F(trivexa::APP14));
    pbtnHelp->ClickSound = styleplaces::kMenuSelectSound;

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
    // Long words need the smaller font to fit. The test counts bytes, not letters: a caption of 3
    // bytes gets BOLD20, one of 6 bytes gets BOLD14, and exactly 5 still gets BOLD20.
    pBtnPay = Key(trivexa::kCashOutKey, CaptionText(trivexa::kCashOutKey.caption).size() > 5 ? F(trivexa::BOLD14)
                                                                                               : F(trivexa::BOLD20));
    pBtnMax = Key(trivexa::kMaxKey, F(trivexa::APP14));
    SetKeys({pBtnDenomi, pBtnNeighb, pBtnMax}, KEY_SILENT | KEY_STILL);
    SetKeys({pBtnLock, pbtnHelp, pBtnPay}, KEY_STILL);
}

// Gives the address of the member, not the button, so that BuildSeries can store a new button
// through it. The default branch takes the small series and also any value without a case of its
// own, so a new series needs its own case or it overwrites the small one.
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
    // The table for the current wheel decides which series keys exist. A series missing from the
    // table leaves its member untouched here, which is why later users check for null.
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
    // Each entry is the address of a button member, so the loop below can fill different members
    // for the two wheels with the same code.
    TStyleButton2*** members = doubleZero ? twin : single;
    size_t k = 0;
    // Rows and members are paired by position alone. The row order of the track table must
    // therefore match the array above, and a table may not have more rows than that array: 6 for
    // the single-zero wheel, 4 for the double-zero one.
    for (const trivexa::TrackCaption& caption : TrackRow())
        *members[k++] = TrackCaption(caption);
    // After this, two names point to one widget. Hiding or showing it through either name acts on
    // the same key, and lists that hold both names touch it twice with the same value. The second
    // big-series caption gets no button on this wheel.
    if (doubleZero) {
        // The zero game is the big series on this wheel.
        pBtnZerroGame = pBtnBigSeries;
        pBtnZeroGame_inTrack = pBtnBigSeries_inTrack;
    }
}

// The tables are separate arrays that may differ in length, so the chosen one is copied into a
// vector to give the callers a single type to loop over.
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
    // The radio buttons share the group "grpWideBets", so selecting one width releases the others.
    // They start hidden, as they belong to the racetrack.
    TStyleRadioButton** wides[] = {&pBtnWideBet0, &pBtnWideBet1, &pBtnWideBet2, &pBtnWideBet4, &pBtnWideBet6};
    // Checks the number of entries only. That each member stands at the same position as its row
    // in kWideKeys has to be kept by hand, or a key would carry another width's id.
    static_assert(std::size(wides) == std::size(trivexa::kWideKeys));
    for (size_t k = 0; k < std::size(wides); ++k) {
        const trivexa::Key& wide = trivexa::kWideKeys[k];
        TStyleRadioButton* radio = AddRadioButtonFromTrack(wide.id, "", "grpWideBets", wide.at.x, wide.at.y, wide.at.w,
                                                           wide.at.h, nullptr, 0, wide.textY, kWhite, 1);
        radio->Tag = 1;
        radio->setVisible(false);
        *wides[k] = radio;
    }
    // Width 0 is the starting choice, the same one OnScreensaverShow goes back to.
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
    // The lines were created empty and get their first text here. If no stake is set yet, only the
    // denomination texts are written, and the limits follow with a later call.
    SetLimitCaptions();
}

// ---- construction: win number, video, chooser, jackpot

void TBottomPanelTRIVEXA::BuildWinNumber()
{
    BuildSourceLastWinPictures(trivexa::kLastWinNumber);
    pilLastWinNumber->setVisible(true);
    BuildLog("LastWinNumber OK!");
    // The logo is optional. Without the picture file pilLogo is not created, and ShowLogo and
    // HideLogo then do nothing visible.
    if (std::filesystem::exists(MyUtils::ImageDir() + trivexa::kLogoPicture)) {
        // Takes the exact box of the last win number, so the logo covers it when shown. That
        // picture must therefore be built first.
        pilLogo = new TStyleImageList(this, pilLastWinNumber->getX(), pilLastWinNumber->getY(),
                                      pilLastWinNumber->getWidth(), pilLastWinNumber->getHeight());
        pilLogo->SetLogo(gcn::Image::Lend(trivexa::kLogoPicture));
        pilLogo->ChangeImage(TStyleImageList::IMAGE_LOGO);
        pilLogo->setVisible(false);
    }
    BuildLog("LastWinNumber OK!");
}

void TBottomPanelTRIVEXA::BuildVideoAndChooser()
{
    RNGDataPtr current = TRNGManager::GetCurrent();
    pVideoPanel = new TVideoPanel(this, 0, 0, getWidth(), getHeight(), widgets::GuiRenderer(), "pVideoControl");
    const int64_t zoom = ReadVideoZoomSetting();
    // The video panel plays only a file of the media folder or an allowed
    // stream, and prints the address without its login.
    const trivexa::Place& video = trivexa::kVideo;
    const trivexa::Place& large = trivexa::kVideoLarge;
    // A negative result means no video: the video panel is hidden and the last win number stays in
    // view. With 0 or more the video takes over and the number is hidden. Without a current number
    // source the address is empty.
    const int loaded = pVideoPanel->LoadVideo(current ? current->Instance.VideoURL : std::string(), video.x, video.y,
                                              video.w, video.h, true, 1);
    pVideoPanel->SetExtendedSize(large.x, large.y, large.w, large.h);
    pVideoPanel->EnableAutoZoom(static_cast<int>(zoom));
    pVideoPanel->DisableAudio();
    pVideoPanel->setVisible(loaded >= 0);
    if (loaded >= 0)
        pilLastWinNumber->setVisible(false);
    // Done after LoadVideo so that the list of last games receives the control that belongs to
    // this panel's video.
    if (TLastGames* history = LastGames())
        history->SetCamera(pVideoPanel->GetVideoControl());

    BuildSourceMenu();
    BuildLog("VideoPanel OK!");
    pBtnSetRNG = SourceKey(video, true);
    tavik_sdl2::TAppParam* suffix = pApp != nullptr ? pApp->GetParam("IMAGE_DIR_SUFFIX", 15) : nullptr;
    // The suffix is appended without a separator: a parameter of "_2" gives "TRIVEXA_2". Without
    // an application object or the parameter the name is plain "TRIVEXA".
    mFindFlavour = std::string("TRIVEXA") + (suffix != nullptr ? suffix->AsString() : std::string());
    BuildLog("RNGButtons OK!");
}

void TBottomPanelTRIVEXA::BuildJackpot()
{
    const trivexa::Place& at = trivexa::kJackpot;
    // Comes first because the pot counters and the minimum bet label below are placed on
    // pJackpotOverlay.
    BuildJackpotOverlays(at.x, at.y, at.w, at.h);

    BuildJackpotWin({0, 0, getWidth(), getHeight()}, trivexa::kJackpotWin, F(trivexa::APP110), F(trivexa::APP110));
    BuildLog("Jackpot all OK!");

    pbLuckyNumber = LuckyBall(trivexa::kLuckyNumber, trivexa::kLuckyFaces, F(trivexa::APP46));

    const int64_t enable = ReadJackpotEnableSetting();
    const auto pot = [&](const trivexa::Place& p, const char* name) {
        return OverlayPot(this, pJackpotOverlay, p, ".gif", name);
    };
    // With 1 a single gold pot stands alone in its own place; with 2 gold and silver share the
    // display and each gets a selector. With other values no counter is created, so code that uses
    // plPotValue has to allow for null in one or both entries.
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
        for (int k = 0; k < 2; ++k)
            pbJackpotSelector[k] = PotSelector(trivexa::kPotSelectors[k], trivexa::kSelectorFaces);
    }
    BuildLog("Cyphers OK!");

    const trivexa::Place& luckyBet = trivexa::kLuckyBet;
    // Placeholder text; drawLogic replaces it once LevelBetText delivers the minimum bet for the
    // level on display.
    auto* lucky = new TStyleLabel("Min bet: 100 credits", kWhite);
    lucky->setSize(luckyBet.w, luckyBet.h);
    lucky->setAlignment(gcn::Graphics::RIGHT);
    lucky->setFont(F(trivexa::APP11));
    lucky->setEnabled(enable != 0);
    pJackpotOverlay->add(lucky, luckyBet.x, luckyBet.y);
    plLuckyBetValue = lucky;
    ReadQuestionMarkSetting();

    pBtnJackpotHistory = JackpotHistoryKey(at, true);
}

// ---- construction: chips, buttons, counters, status

void TBottomPanelTRIVEXA::BuildChips()
{
    BuildChipRow(trivexa::kChipRow, F(trivexa::BOLD20), F(trivexa::BOLD20), F(trivexa::APP18), kBlack);
    // No chip shows a second line here, the max chip's "bet" neither.
    for (TStyleRadioButton* chip : pBtnChip)
        if (chip != nullptr)
            chip->Line2Visible = false;
    // The first chip place is the eraser, as action() shows for "btnChip1", so the second is the
    // first chip that places a bet.
    SelectSecondChip();
    BuildLog("Chips OK!");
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
    StartKeyWaits();

    pBtnLastGameInfo = Key(trivexa::kLastGameKey, F(trivexa::BOLD12), CaptionText(trivexa::kLastGameKey.caption));
    pBtnLastGameInfo->setEnabled(false);
    pBtnMute = Key(trivexa::kSoundKey, F(trivexa::BOLD14));
    pBtnMute->Tag = 1;
    pBtnToggleCreditsVisibility = Key(trivexa::kCreditsKey, F(trivexa::BOLD12));
    ShownWithCaptionWhenGreyed({pBtnStart, pBtnLastGameInfo, pBtnMute, pBtnToggleCreditsVisibility});
    // With both offsets at zero the caption stays in place while the key is held down, instead of
    // moving with the pressed face.
    for (TStyleButton2* button : {pBtnStart, pBtnLastGameInfo, pBtnMute, pBtnToggleCreditsVisibility}) {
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
    // Values are children of the counters panel while their captions lie on this panel, and the
    // tables give both in this panel's pixels. The origin is therefore subtracted for values only:
    // with the counters panel at x 200, a value listed at 260 goes to 60.
    const int px = pCreditsPanel->getX();
    const int py = pCreditsPanel->getY();
    // The values in the counters panel's pixels.
    const auto odometer = [&](const trivexa::Counter& c) -> BalanceRowAt {
        return {"",
                {c.captionX, c.captionY, trivexa::kCaptionW, trivexa::kCounterH},
                kLightGrey,
                F(trivexa::BOLD20),
                {trivexa::kCounterValueX - px, c.valueY - py, trivexa::kCounterValueW, trivexa::kCounterH}};
    };
    BuildBalanceRows({pCreditsPanel, gcn::Graphics::LEFT, kLightGrey, gcn::Graphics::LEFT, false, true, true},
                     {odometer(trivexa::kCreditCounter), odometer(trivexa::kBetCounter),
                      odometer(trivexa::kWinCounter)});
    // Holds addresses of the label members, so that one loop can create the three plain caption
    // and value pairs and store them in the right members.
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
    // The list copies the pointers as they are now, so it must follow the creation of the
    // counters, the plain figures and the time bar. Filled earlier, it would miss those widgets.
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

// Labels go to two owners: the link line, the player's caption and number and the device lines lie
// on the parent, while the game number and the malfunction notice lie on this panel and move or
// hide with it.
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
    BuildLinkStatus(parent, trivexa::kLinkLine, kLightGrey);
    // The player and the station's number above the lock button.
    pPlayboardCaption =
        at(trivexa::kPlayerCaption, CaptionText(trivexa::kPlayerTitle), kWhite, gcn::Graphics::CENTER, F(trivexa::BOLD12));
    pPlayboardNum =
        at(trivexa::kPlayerNumber, MyUtils::itos(StationNumber()), kDarkGrey, gcn::Graphics::CENTER, F(trivexa::BOLD15));
    plRegistrationInfo = SmallLine(trivexa::kGameNumberLine);
    plRegistrationInfo->setCaption(GameNumberText(), 0);
    ShowGameIdBySetting(plRegistrationInfo);
    plMalfunction = SmallLine(trivexa::kMalfunctionLine);
    plMalfunction->setCaption(Text(trivexa::kMalfunctionNotice.message, trivexa::kMalfunctionNotice.text), 0);
    LayerDeviceLines(parent, trivexa::kDeviceLines, kLightGrey, F(trivexa::APP11));
}

void TBottomPanelTRIVEXA::BuildHistory()
{
    TStyleNumberBar2* bar = BuildHistoryBar(trivexa::kWinHistory, kWhite, F(trivexa::BOLD20));
    // The numbers stay white on their balls while the panel takes no touch
    // (a lock): the history is read, not used.
    for (TStyleButton2* ball : bar->Buttons)
        if (ball != nullptr)
            ball->TextColorDisabled = kWhite;

    pStat = new TStatisticsFrame_TRIVEXA(this, MyUtils::ImageDir(), 0, 0, getWidth(), getHeight(), 200);
    pBtnStatistics = Key(trivexa::kInfoKey, F(trivexa::APP14));
    SetFaces(pBtnStatistics, styleplaces::kNoFaces);
    pBtnStatistics->ClickSound = styleplaces::kMenuSelectSound;
    // Needs the number bar created above; this first call fills it, so the panel doesn't open with
    // an empty history.
    RefreshWinNumberHistory(true, true);
}

void TBottomPanelTRIVEXA::BuildLast(gcn::Container* parent)
{
    // The raising order sets what lies on top. A loaded video and the win number come up first,
    // then the logo and the keys, so the picture can't cover them. Swapping the two calls would
    // put the video over the keys.
    if (pVideoPanel != nullptr && pVideoPanel->IsVideoLoaded())
        RaiseAll({pVideoPanel, pilLastWinNumber});
    RaiseAll({pilLogo, pBtnSetRNG, pBtnMute, pBtnLastGameInfo, pBtnToggleCreditsVisibility, pBtnStart});
    // The panel's box under the station's (721 to 819), not over its words.
    BuildLockLayer(parent, trivexa::kLockSign, trivexa::kMessageBox);
    ReadLateralSetting();
    ListenToValueClears();
    // Plays a touch on the second chip, so the starting chip takes the same route through action()
    // as a player's choice. The event has no source widget, so handlers on that route can't rely
    // on one.
    action(gcn::ActionEvent(nullptr, "btnChip2"));
    BuildDebugLine(trivexa::kDebugLine, F(trivexa::APP14));
    // Comes last because it writes the texts of keys made in nearly every step before it, many of
    // which were created with an empty caption.
    Recaption();
}

// ---- texts

std::string TBottomPanelTRIVEXA::DenomiCaption() const
{
    // One credit is the default. In a denomination mode above 1 with a stake present, the key
    // shows the worth of the minimum bet instead: with a credit worth 0.05 and a minimum bet of 20
    // credits it reads 1.00 in place of 0.05, followed by the currency.
    int64_t amount = 1;
    TBetStake* stake = TPanelBase::pBets != nullptr ? TPanelBase::pBets->getStake() : nullptr;
    if (pVirtualCreditSelectPanel != nullptr && pVirtualCreditSelectPanel->DenominationMode > 1 && stake != nullptr)
        amount = static_cast<int64_t>(stake->GetMinBet(1));
    return Lower(VirtualCreditMoney(amount)) + " " + Currency;
}

// Called while the panel is still being built as well as on later stake and denomination changes,
// so it checks each widget before use.
void TBottomPanelTRIVEXA::SetLimitCaptions()
{
    if (plDenomiKeyCaption != nullptr) {
        plDenomiKeyCaption->setCaption(CaptionText(trivexa::kDenomiKeyWords), 0);
        // The small line goes with its key: where the denomination key is hidden or not made yet,
        // the words for it are hidden too.
        plDenomiKeyCaption->setVisible(pBtnDenomi != nullptr && pBtnDenomi->isVisible());
    }
    if (plDenomi != nullptr)
        plDenomi->setCaption(CreditWorthText(), 0);
    TBetStake* stake = TPanelBase::pBets != nullptr ? TPanelBase::pBets->getStake() : nullptr;
    if (stake == nullptr)
        return;
    LimitCaptions(*stake);
    // The denomination button keeps its own text, not the minimum's.
    if (pBtnDenomi != nullptr)
        pBtnDenomi->setCaption(DenomiCaption(), 0);
}

// Writes the captions again from the slot table, at the end of construction and whenever the texts
// need renewal. Widgets and captions are matched by position, so the array must follow the slot
// order. Some entries may be null, and on the double-zero wheel one button stands in two slots.
void TBottomPanelTRIVEXA::Recaption()
{
    gcn::Widget* const widgets[] = {
        pLang, plCurrentCreditCaption, plCurrentBetCaption, plLastBetCaption, plCurrentWinCaption, plLastWinCaption,
        plMaxWinCaption, pBtnStart, pBtnLastGameInfo, pbtnIndicaPremios, pBtnLock, pbtnHelp, pBtnRepeat, pBtnClear,
        pBtnNeighb, pBtnTrack, pBtnRepeat_ontrack, pBtnBoard, pBtnUndo, pBtnMax, pBtnPay, pBtnBetMode, pBtnZerroGame,
        pBtnBigSeries, pBtnOrphans, pBtnOrphans1, pBtnSmallSeries, pBtnZeroGame_inTrack, pBtnBigSeries_inTrack,
        pBtnBigSeries_inTrack2, pBtnOrphans_inTrack, pBtnOrphans_inTrack1, pBtnSmallSeries_inTrack, pBtnWideBet0,
        pBtnWideBet1, pBtnWideBet2, pBtnWideBet4, pBtnWideBet6, plMalfunction, pPlayboardCaption};
    // Catches a widget added or removed without its slot. It does not notice two entries that have
    // changed places, which would swap their captions.
    static_assert(std::size(widgets) == trivexa::SLOT_COUNT);
    WriteCaptions(trivexa::kCaptions, widgets);
    SetLimitCaptions();
}

// ---- buttons

void TBottomPanelTRIVEXA::ShowNoCreditWarning()
{
    // The message appears only when the player can't bet at all: nothing left to stake, nothing on
    // the table, and the round still accepting bets. With credit at 0 but 5 on the table it stays
    // away.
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
    // The first chip place is handled before the chain because it erases bets; left to ChipAction
    // it would be treated like the betting chips.
    if (id == "btnChip1") {
        // The eraser's second line in the small font, whatever it says.
        EraserTouched(F(trivexa::APP11), F(trivexa::APP11));
    } else if (id == "btnJackpotHistory") {
        // The one accepted press that leaves before FinishAction().
        JackpotDisplayTouched(plPotValue[0], plPotValue[1]);
        return;
    } else if (ChipAction(id) || WideBetAction(id) || BetModeAction(id) || OrphansPlainAction(id) ||
               SharedBetAction(id) || LockAction(id) || LanguageAction(id) || RepeatAction(id) || ClearAction(id) ||
               MaxAction(id) || NeighbourAction(id) || TrackAction(id) || StartAction(id) || DenomiAction(id) ||
               PayAction(id) || BalanceUnitAction(actionEvent) || HistoryAction(actionEvent)) {
    } else {
        // Reached when no handler in the chain returned true. The chain stops at the first one
        // that does, so a handler for a broad range of ids has to stand behind the more exact
        // ones, and the empty branch above simply means the press was dealt with.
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
    // The ball may have been left in the smaller font, since drawLogic hands FrameLuckyBall both
    // sizes. A new round starts with the large one again.
    if (pbLuckyNumber != nullptr)
        pbLuckyNumber->setFont(F(trivexa::APP46));
    TStylePanel::OnBetsOpen();
    // Written after the base's step, so this text is the one that stands when the betting time
    // begins.
    if (pBtnStart != nullptr)
        pBtnStart->setCaption(Upper(Text(628, "Start")), 0);
}

void TBottomPanelTRIVEXA::OnHideLastWinNumberInfo()
{
    HideLastWinLater();
}

void TBottomPanelTRIVEXA::OnRequestCreditPollPause()
{
    // Polling stops only while there is a bet credit; the win counter below is set up in either
    // case. The resume switches polling on without asking whether it was stopped, so the two calls
    // need not come in exact pairs.
    if (pClient != nullptr && pClient->GetBetCredit() != 0)
        pClient->DisableCreditsPoll();
    if (polCurrentWinValue != nullptr)
        polCurrentWinValue->setOdoConfigWithExpireEnable(2500, 0);
}

void TBottomPanelTRIVEXA::OnRequestCreditPollResume()
{
    if (pClient != nullptr)
        pClient->EnableCreditsPoll();
    // logic() passes this value to FrameBalanceCounters every visible frame, so clearing it here
    // takes the finished win out of the next update.
    WinValueToDisplayCredits = 0;
    if (polCurrentCreditValue != nullptr)
        polCurrentCreditValue->setOdoConfigWithExpireEnable(2500, 0);
    // The two figures are reversed against the pause, where the win counter gets 2500 and 0. The
    // credit counter takes that setting now instead.
    if (polCurrentWinValue != nullptr)
        polCurrentWinValue->setOdoConfigWithExpireEnable(0, 2500);
}

// Handles the change of the credit's worth itself and passes other names on. The call names
// TBottomPanel directly, so a version in TStylePanel would be skipped.
void TBottomPanelTRIVEXA::ShowMessageToPlayer(std::string name, void* data, void* user)
{
    if (name != "OnSetVirtualCreditCoefficient") {
        TBottomPanel::ShowMessageToPlayer(name, data, user);
        return;
    }
    // Shows the new worth of one credit, for example "1 Credit = 0.05 EUR". The key and the limit
    // lines are rewritten below because they show amounts derived from the same worth.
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
    // The chosen place is kept and its value is taken from the new stake: with index 1, a change
    // from chips 1, 5, 10 to 2, 10, 20 moves the betting value from 5 to 10. The value is narrowed
    // to int, so chip values have to stay within that range.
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
    // Puts the panel back to its starting choices, width 0, table view and second chip, so the
    // next player doesn't inherit the last one's settings.
    SelectWideBet(0);
    TableViewWithSecondChip();
}

// The max key goes with the series because it shares their place in the table view and is hidden
// with them on the track.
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

// Runs when the change of view begins. Both views are partly visible during the fade, so the
// incoming keys are shown now and, on the way back to the table, the track's words stay until
// OnTableTrackFinish removes them.
void TBottomPanelTRIVEXA::OnTableTrackToggle(std::string name, void* data, void* user)
{
    TStylePanel::OnTableTrackToggle(name, data, user);
    Shown(pBtnRepeat_ontrack, true);
    // The pointer carries a plain number, not an address: 1 means the table is coming, 2 the
    // racetrack. It must not be dereferenced.
    const auto target = reinterpret_cast<intptr_t>(data);
    if (target == 1) {
        ShowTableSeries(true);
    } else if (target == 2) {
        ShowTableSeries(false);
        ShowTrackSeries(true);
    }
}

// Runs when the fade has ended and hides what belongs to the view left behind: for target 1 the
// track's repeat key and words, for target 2 the table's repeat key and series.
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
    // A logo already in view has its hiding call waiting, so a second call returns here and
    // doesn't start another.
    if (pilLogo == nullptr || pilLogo->isVisible())
        return;
    pilLogo->setVisible(true);
    // The timer takes a method of TBottomPanel, hence the cast. It holds because the object it is
    // called on is this panel, which really has the method.
    After(10000, static_cast<void (TBottomPanel::*)()>(&TBottomPanelTRIVEXA::HideLogo),
          "TBottomPanelTRIVEXA::HideLogo, 10000");
}

void TBottomPanelTRIVEXA::HideLogo()
{
    // While more than 100 remains on the clock the logo stays and the method books itself again.
    // The cast makes the value signed 16-bit: 65535 becomes -1 and counts as run out, so the logo
    // is hidden instead of waiting on.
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
    // Read once, so the enabled state and the visibility of the lock button below rest on the same
    // answer within a frame.
    const bool locked = ClientLocked();
    FrameSourceKey();
    // Denomination, lock, cash-out and the view buttons as the keys see them.
    FrameCommandKeys();
    FrameBetKeys();
    // The lock button goes while any lock holds.
    if (pBtnLock != nullptr) {
        // Combines with the state that the key updates above left behind, so this line can only
        // take the button away, not bring it back. It has to stay after them.
        pBtnLock->setEnabled(pBtnLock->isEnabled() && !locked);
        pBtnLock->setVisible(!locked && LockButtonDisabled == 0);
    }
    FrameChipMarks();
}

void TBottomPanelTRIVEXA::logic()
{
    if (!isVisible())
        return;
    // On a panel whose construction stopped early, only the child widgets get their turn; the
    // steps below use members that may not exist.
    if (!mComplete) {
        gcn::BasicContainer::logic();
        return;
    }
    const int phase = calclientdrv::GamePhase(CurrentRPC());
    FrameRoundStatus();
    FrameStartHighlight();
    // Acts on the change into the phase, not on the phase itself: 21 then 22 shows the logo, 22
    // then 22 does not. Without the comparison the logo would return in the frame after HideLogo
    // if the phase still lasted.
    if (phase == kLogoPhase && mLastPhase != kLogoPhase)
        ShowLogo();
    mLastPhase = phase;
    RefreshDeviceLines();
    FrameEraserStill(polCurrentCreditValue, polCurrentBetValue);
    // The last bet, last win and maximum win are refreshed only in frames where the balance
    // counters report true.
    if (FrameBalanceCounters(polCurrentCreditValue, polCurrentBetValue, polCurrentWinValue, WinValueToDisplayCredits))
        FrameLastAmounts(plLastBetValue, plLastWinValue, plMaxWinValue);
    FrameButtons();
    // Comes last so that the child widgets run with the states and texts set for this frame.
    gcn::BasicContainer::logic();
}

void TBottomPanelTRIVEXA::FramePots(TJackpotClient* jackpot)
{
    UpdatePotCounters(plPotValue[0], plPotValue[1]);
    // In money a pot too long for the counter drops its currency text.
    if (ShowPlayerBalanceInCredit || mShowCurrencySign == 2)
        return;
    // Must follow UpdatePotCounters, so that the removed suffix is what gets drawn. The limit
    // itself still keeps its currency: 99999999999 cents, or 999,999,999.99, shows it, and one
    // cent more drops it. A level without a counter is passed over.
    for (int level = 0; level < 2; ++level)
        if (plPotValue[level] != nullptr && jackpot->getPotValueCents(level) > kLongestPotWithCurrency)
            plPotValue[level]->SetSuffix("", "");
}

int64_t TBottomPanelTRIVEXA::JackpotMinBetCredits(int level) const
{
    // The cast gives null both when there is no jackpot client and when it is of another kind; the
    // minimum then counts as 0 cents.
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
        FrameLuckyBall(*jackpot, F(trivexa::APP46), F(trivexa::APP18));
        // Returns the level whose minimum bet is looked up next, so the label matches the pot
        // being shown.
        const int level = FrameJackpotLevels(*jackpot, 2);
        // The label is checked first, so LevelBetText isn't asked when there is nowhere to write.
        // If it has no text for the level, the label keeps its last caption.
        if (std::string text; plLuckyBetValue != nullptr && LevelBetText(*jackpot, level, text))
            plLuckyBetValue->setCaption(text, 0);
    }
    // The jackpot's history opens from the jackpot display, where one shows.
    if (pBtnJackpotHistory != nullptr)
        pBtnJackpotHistory->setVisible((pJackpotOverlay != nullptr && pJackpotOverlay->isVisible()) ||
                                       (pJackpotOverlayHidden != nullptr && pJackpotOverlayHidden->isVisible()));
    FramePayoutVeil();
    // The base draws after the updates above, so the figures set in this call appear in the same
    // frame.
    TPanelBase::drawLogic(graphics);
}
