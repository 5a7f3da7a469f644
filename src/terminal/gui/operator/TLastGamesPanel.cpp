/*
 * Shows the stored picture of one past game at a time and lets the user walk back and forth
 * through the ring of pictures. Show picks the station, reads its ring size and last index from
 * the database and starts at the newest picture. From there action moves two counters together,
 * the file index cGameIx and the position mIX, and ReloadDisplay loads the picture, its counters
 * and, with the toggle on, the log. The picture itself is swapped on the draw thread, so
 * SetPicture may return before it is on screen. logic derives what is visible from mIX and the
 * toggle on each pass.
 */
#include "terminal/gui/operator/TLastGamesPanel.h"

#include <png.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <filesystem>

#include "MyUtilsImages.h"
#include "TActionHandler.h"
#include "TAnyGameClient.h"
#include "TAppGuiModule.h"
#include "TApplication.h"
#include "TDBApplication.h"
#include "TFrameChange.h"
#include "TTaskAdapters.h"
#include "terminal/gui/widgets/TDBField.h"
#include "terminal/gui/widgets/TDBGrid.h"
#include "terminal/gui/comp/SDLTrueTypeFont.h"
#include "terminal/gui/comp/TStyleButton2.h"
#include "terminal/gui/comp/TStyleLabel.h"
#include "terminal/gui/comp/TStyleListBox.h"
#include "terminal/gui/comp/TStyleRadioButton.h"
#include "terminal/gui/operator/TLogSql.h"

using tavik_sdl2::pApp;
using tavik_sdl2::TerminalFlavour;
namespace fs = std::filesystem;

namespace {

const gcn::Color kWhite(255, 255, 255);

// Gives an empty string without an application, for an unknown parameter and for a null value, so
// callers can join the result into a path without checks.
std::string Param(const char* name)
{
    tavik_sdl2::TAppParam* p = pApp != nullptr ? pApp->GetParam(name, 15) : nullptr;
    return p != nullptr && !p->IsNull() ? p->AsString() : std::string();
}

// Where the navigation sits and its controls, by style.
struct Layout {
    // StyleLayout fills these fields by position in its braces, so a field added or moved here
    // must be added or moved in each of its returns.
    int left, fromBottom, width, height; // left: the offset subtracted from the panel's width, halved
    int controlsY, controlHeight;
    int x[6];                            // -10, -1, Exit, Log, +1, +10
    int olderX, olderY, olderW, newerX, newerY, newerW, labelsH;
    int stationX, stationY, stationW; // stationW 0: no station label
    int statusH;
    int exitAreaX, exitAreaY, exitAreaW, exitAreaH; // exitAreaW 0: none
};

// In each style left is width plus 300, which centres the box over the log grid (w - 300 wide)
// rather than over the whole panel. With width 500 and a panel of 1920, x is (1920 - 800) / 2 =
// 560, leaving 560 on both sides within 1620. The exit area is given in panel coordinates, the
// other controls in those of the navigation box.
Layout StyleLayout()
{
    switch (TerminalFlavour) {
    case tavik_sdl2::NARO_FLAVOUR:
        return {800, 100, 500, 100, 20, 54, {9, 89, 169, 249, 329, 409}, 9, 0, 160, 329, 0, 160, 20, 0, 0, 0, 25,
                0, 0, 0, 0};
    case tavik_sdl2::FYO_FLAVOUR:
        return {799, 100, 499, 100, 20, 54, {9, 89, 169, 249, 329, 409}, 9, 0, 160, 329, 0, 160, 20, 0, 0, 0, 25,
                0, 0, 0, 0};
    case tavik_sdl2::PERUX_FLAVOUR:
        // Exit right of the log's key, never under it.
        return {1152, 183, 852, 183, 69, 53, {66, 159, 445, 359, 535, 634}, 66, 0, 173, 535, 0, 179, 20, 0, 0, 0,
                60, 0, 0, 0, 0};
    case tavik_sdl2::TRIVEXA_FLAVOUR:
        return {1024, 98, 724, 98, 22, 54, {22, 111, 442, 200, 531, 621}, 21, 0, 169, 531, 0, 170, 25, 289, 22, 144,
                25, 0, 245, 85, 35};
    case tavik_sdl2::NARO2_FLAVOUR:
        return {1024, 98, 724, 98, 22, 54, {22, 111, 442, 200, 531, 621}, 22, 2, 169, 531, 2, 170, 25, 289, 22, 144,
                25, 0, 0, 0, 0};
    case tavik_sdl2::KORVA_FLAVOUR:
    case tavik_sdl2::MORVELT_FLAVOUR:
        return {1321, 112, 1021, 112, 29, 54, {111, 221, 609, 331, 719, 829}, 111, 5, 190, 719, 5, 190, 25, 440, 28,
                140, 25, 312, 154, 136, 67};
    case tavik_sdl2::UDN_FLAVOUR:
        return {1321, 162, 1021, 112, 29, 54, {111, 221, 609, 331, 719, 829}, 111, 5, 190, 719, 5, 190, 25, 440, 28,
                140, 25, 450, 100, 140, 70};
    default:
        return {799, 100, 499, 100, 20, 54, {9, 89, 169, 249, 329, 409}, 9, 0, 160, 329, 0, 160, 25, 0, 0, 0, 25,
                0, 0, 0, 0};
    }
}

// Null without either file: the log then writes in the toolkit's font, and
// the player screen that holds the recall is built all the same.
std::unique_ptr<gcn::SDLTrueTypeFont> LogFont()
{
    // The slim face is tried first; a file that fails to load throws, and the loop goes on to the
    // next one.
    for (const char* file : {"AppFontSlim.ttf", "AppFont.ttf"}) {
        try {
            return std::make_unique<gcn::SDLTrueTypeFont>(MyUtils::ImageDir() + file, 12);
        } catch (const gcn::Exception&) {
        }
    }
    return nullptr;
}

} // namespace

// Builds all the controls once and leaves the panel hidden; the station, folder and ring position
// set here are starting values that Show replaces.
TLastGamesPanel::TLastGamesPanel(gcn::Container* parent, int x, int y, int w, int h)
    : TMenuPanelBase(parent, x, y, w, h)
{
    SetBackgroundImage(nullptr);
    SetBackgroundImageResize(true);
    // The grid gets a bare pointer to this font and to mpDataSet, so both must be ready before the
    // grid is made and must outlive it.
    mGridFont = LogFont();
    mpDataSet.pDBMngr = pDBMngr;
    mpGrid = new TDBGrid(&mpDataSet, 30, 15, this, 0, 0, w - 300, h, mGridFont.get());
    mpGrid->DBListBox->addKeyListener(this);
    mpGrid->DBListBox->addActionListener(this);
    mpGrid->setVisible(false);
    mpGrid->AddTitleColumn(MenuText(801, "Time"), "LOG_TIME_STR", 120, 0, false);
    mpGrid->AddTitleColumn(MenuText(808, "Message"), "LOG_MESSAGE", -1, 0, false);
    // The height and y are provisional: ReloadDisplay moves the list so that its last used line
    // ends near the bottom of the panel.
    mpListBoxSummary = new TStyleListBox(this, w - 295, h - 565, 290, 560, 2, SUMMARY_LINES, 0, 0);
    mpListBoxSummary->requestMoveToTop();
    mpListBoxSummary->ShowNow();

    const Layout layout = StyleLayout();
    const bool fyo = TerminalFlavour == tavik_sdl2::FYO_FLAVOUR;
    // fromBottom equals the box height in most styles, putting the box on the bottom edge; UDN's
    // 162 against a height of 112 raises it by 50.
    pNavigationPanel = new TPanelBase(this, (w - layout.left) / 2, h - layout.fromBottom, layout.width, layout.height);
    TPanelBase* nav = pNavigationPanel;
    const int cy = layout.controlsY;
    const int small = TerminalFlavour == tavik_sdl2::PERUX_FLAVOUR ? 53 : 54;
    mpBtnBack10 = nav->AddButton("btnEven", "-10", layout.x[0], cy, 80, small, pPanelButtons, "[ EVEN ]", kWhite);
    // The FYO style swaps the red and black ids of the two single steps. action swaps their
    // meaning in the same way, so both places must change together or -1 and +1 trade directions.
    mpBtnBack = nav->AddButton(fyo ? "btnBlack" : "btnRed", "-1", layout.x[1], cy, 80, small, pPanelButtons,
                               fyo ? "[ BLK ]" : "[ RED ]", kWhite);
    mpBtnExit = nav->AddButton("btnClear", "Exit", layout.x[2], cy, 80, small, pPanelButtons, "[ CLR ]", kWhite);
    mpBtnShowingMode = nav->AddRadioButtonCustom("btnRepeat", MenuText(1710, "Details.."), "grpHISTSHOWLOGS",
                                                 layout.x[3], cy, 80, 54, pPanelButtons,
                                                 static_cast<gcn::Font*>(nullptr), 0, 0, kWhite);
    mpBtnNext = nav->AddButton(fyo ? "btnRed" : "btnBlack", "+1", layout.x[4], cy, 80, small, pPanelButtons,
                               fyo ? "[ RED ]" : "[ BLK ]", kWhite);
    mpBtnNext10 = nav->AddButton("btnOdd", "+10", layout.x[5], cy, 80, 54, pPanelButtons, "[ ODD ]", kWhite);
    pOlderLabel = nav->AddLabel("Older", layout.olderX, layout.olderY, layout.olderW, layout.labelsH, kWhite);
    pNewerLabel = nav->AddLabel("Newer", layout.newerX, layout.newerY, layout.newerW, layout.labelsH, kWhite);
    // The label lies along the bottom edge of the box: with a height of 100 and statusH 25 its y
    // is 75.
    pStatusLabel = nav->AddLabel("", 0, layout.height - layout.statusH, layout.width, layout.statusH, kWhite);
    if (layout.stationW > 0) {
        pSelectedTerminalLabel =
            nav->AddLabel("TERMINAL", layout.stationX, layout.stationY, layout.stationW, 54, kWhite);
        pSelectedTerminalLabel->setAlignment(gcn::Graphics::CENTER);
    }
    if (layout.exitAreaW > 0) {
        // A second way out with the same id as the Exit button, so action needs no case of its own
        // for it. It is a child of the panel, not of the navigation box, and has its four pictures
        // removed.
        TStyleButton2* area = AddButton("btnClear", "", layout.exitAreaX, layout.exitAreaY, layout.exitAreaW,
                                        layout.exitAreaH, pPanelButtons, "[ CLR ]", kWhite);
        if (area != nullptr) {
            area->setNormalImage(nullptr);
            area->setDownImage(nullptr);
            area->setDisabledImage(nullptr);
            area->setHighImage(nullptr);
            area->ClickSound = "menu_back.wav";
        }
    }
    if (mpBtnExit != nullptr)
        mpBtnExit->ClickSound = "menu_back.wav";
    if (mpBtnShowingMode != nullptr) {
        mpBtnShowingMode->ToggleMarkedOnClick = true;
        mpBtnShowingMode->SensibleToMouseDown = false;
        mpBtnShowingMode->setSelected(false);
        // The panel's picture set is larger than the key: drawn at its own
        // size the face showed only its top left corner.
        mpBtnShowingMode->enableScale(true);
    }
    nav->SetBackgroundImage(pMsgPanelImg);
    // A style that brings its own MsgPanel2.png replaces the common box picture set just above.
    if (fs::exists(MyUtils::ImageDir() + "MsgPanel2.png"))
        nav->SetBackgroundImage(gcn::Image::Lend("MsgPanel2.png"));
    nav->setVisible(true);
    nav->addActionListener(this);
    // The key or click of each control reaches this panel as an action event; the null test skips
    // a control that was not made.
    for (gcn::Widget* control : std::initializer_list<gcn::Widget*>{mpBtnBack10, mpBtnBack, mpBtnExit,
                                                                    mpBtnShowingMode, mpBtnNext, mpBtnNext10})
        if (control != nullptr) {
            control->addKeyListener(this);
            control->addActionListener(this);
        }
    // White on the dark navigation box in every style (UDN's panels write
    // their captions dark, for its light buttons).
    for (TStyleButton2* button : {mpBtnBack10, mpBtnBack, mpBtnExit, mpBtnNext, mpBtnNext10})
        if (button != nullptr)
            button->TextColor = kWhite;
    if (mpBtnShowingMode != nullptr)
        mpBtnShowingMode->TextColor = kWhite;
    pStatusLabel->setAlignment(gcn::Graphics::CENTER);
    pStatusLabel->setVisible(false);
    pOlderLabel->setAlignment(gcn::Graphics::CENTER);
    pNewerLabel->setAlignment(gcn::Graphics::CENTER);

    // With another kind of application the number stays at the default of 1 from the header.
    if (auto* app = dynamic_cast<TDBApplication*>(pApp))
        mOwnNumber = app->RegisteredInstance().Number;
    if (pApp != nullptr)
        mOwnClientID = pApp->ClientID();
    // Until SetTerminal is called the panel shows this station itself.
    mSelectedTerminalNumber = mOwnNumber;
    mSelectedClientID = mOwnClientID;
    msOldGamesDir = StationFolder(mSelectedTerminalNumber);
    if (pApp != nullptr) {
        // Declared as the picture writer declares it: the same default.
        tavik_sdl2::TAppParam* ring = pApp->GetOrSetParam(
            "NUMBER_OF_LAST_GAMES", std::to_string(DEFAULT_RING), "Number of screenshots",
            "Maximum number of saved screenshots. Screenshot index is GameID % thisNumber",
            tavik_sdl2::PARAM_READ_MINE_OR_GROUP_OR_GLOBAL_WRITE_GROUP, false);
        // The size is a divisor in Show, Newer and the +10 step, so a stored 0 or a negative value
        // is raised to 1.
        NumOfGames = std::max(1, ring != nullptr ? static_cast<int>(ring->AsInteger(DEFAULT_RING)) : DEFAULT_RING);
        const auto endless = tavik_sdl2::TActionHandler::ahtExecuteEndless;
        // Both handlers stay registered for the life of the panel; the destructor takes them out.
        for (const char* name : {"SACloseBetsEnter", "SACalculateWinsCreate"})
            pApp->AddActionListener(name,
                                    new tavik_sdl2::TahMember<TLastGamesPanel, void>(
                                        this, &TLastGamesPanel::HideOnlyIfBets, endless),
                                    tavik_sdl2::ACTION_DRAW);
    }
    // While hidden, both action and logic return at once, so the panel does nothing before the
    // first Show.
    setVisible(false);
}

// Handlers and timed tasks hold a pointer to this panel, so they go first, before anything they
// could touch is released.
TLastGamesPanel::~TLastGamesPanel()
{
    if (pApp != nullptr) {
        pApp->UnregisterAllActionHandlersByRelatedObject(this, true);
        pApp->RemoveTimedTasksOf(this);
    }
    // The background is taken off before the panel gives up its references, so it does not point
    // at a freed picture.
    SetBackgroundImage(nullptr);
    gcn::Image::decRef(pCurrentGame);
    gcn::Image::decRef(NoGame);
    // The grid uses mpDataSet and mGridFont. Members are destroyed after this body, so deleting
    // the grid here ends its use of them in time.
    remove(mpGrid);
    delete mpGrid;
}

// Goes up from this station's folder and down into the sibling's. With OldGamesDir "/games/ST3",
// the name part "ST" and station 7 the result is "/games/ST3/../ST7". There is no closing slash;
// Show adds the one ReloadDisplay relies on.
std::string TLastGamesPanel::StationFolder(int stationNumber)
{
    return Param("OldGamesDir") + "/../" + Param("NETWORK_ADDR_WITHOUT_NUMBER") + std::to_string(stationNumber);
}

// A panel already on screen keeps its station until the next Show, and after ShowOnlyLast the
// choice made here is ignored.
void TLastGamesPanel::SetTerminal(int stationNumber, const std::string& clientID)
{
    mSelectedTerminalNumber = stationNumber;
    mSelectedClientID = clientID;
}

void TLastGamesPanel::ShowOnlyLast()
{
    // Nothing in the class sets this back, so a panel put in the player's use stays in it.
    mShowOnlyLast = true;
    // The other buttons are hidden by logic, so Exit moves to the middle: in a box 500 wide an 80
    // wide button goes to x = 210.
    mpBtnExit->setX(pNavigationPanel->getWidth() / 2 - mpBtnExit->getWidth() / 2);
}

// Finds a button by its caption, not by its action id. Any other text gives the Exit button, so a
// mistyped name is not reported; id must not be null.
TStyleButton2* TLastGamesPanel::Control(const char* id) const
{
    const std::string name = id;
    if (name == "-10")
        return mpBtnBack10;
    if (name == "-1")
        return mpBtnBack;
    if (name == "+1")
        return mpBtnNext;
    if (name == "+10")
        return mpBtnNext10;
    return mpBtnExit;
}

// Reads the value from the database on each call, because the station shown may not be this one.
// The fallback covers no database, a failed query, no row and no such field, but not a value that
// is present and unreadable.
int TLastGamesPanel::ReadRingSetting(const std::string& clientID, const char* name, int fallback)
{
    if (pDBMngr == nullptr)
        return fallback;
    // The station's value, else its group's, else the global one.
    TDBDataSet setting;
    setting.pDBMngr = pDBMngr;
    setting.DBSQL = "SELECT RES_STR_VALUE FROM GET_PARAM(?, ?, 0) WHERE RESULT >= 0";
    // The parameters fill the question marks in order: the client first, then the setting's name.
    setting.AddParam(clientID);
    setting.AddParam(name);
    if (setting.Open() != 0 || setting.Count() == 0)
        return fallback;
    TDBField* value = setting.GetFieldByName("RES_STR_VALUE");
    try {
        return value != nullptr ? std::stoi(value->asString()) : fallback;
    } catch (const std::exception&) {
        // Text that is no number or too large for an int gives 0, not the fallback. For the ring
        // size Show then raises it to 1; for the last index it means picture 0.
        return 0;
    }
}

// Works out everything about the chosen station afresh, in a fixed order: own identity, station,
// ring size, folder, index, then the picture. Each step uses the ones before it.
int TLastGamesPanel::Show()
{
    if (pApp != nullptr)
        pApp->GenerateAction("HideLadyWindow", nullptr, tavik_sdl2::ACTION_ANY);
    // The station registers after the panel is built on a fresh database:
    // its number and id are read again.
    if (auto* app = dynamic_cast<TDBApplication*>(pApp); app != nullptr && app->RegisteredInstance().Number >= 0)
        mOwnNumber = app->RegisteredInstance().Number;
    if (pApp != nullptr && !pApp->ClientID().empty())
        mOwnClientID = pApp->ClientID();
    // The player sees this station's games, whatever station was asked for.
    const int number = mShowOnlyLast ? mOwnNumber : mSelectedTerminalNumber;
    // The client id selects both the ring settings and the log rows, while the number serves for
    // the folder and the caption.
    mShownClientID = mShowOnlyLast ? mOwnClientID : mSelectedClientID;
    if (pSelectedTerminalLabel != nullptr)
        pSelectedTerminalLabel->setCaption(MenuText(790, "Player") + " " + std::to_string(number));
    if (mpBtnShowingMode != nullptr)
        mpBtnShowingMode->setSelected(false);
    // The writer's ring is read as the writer reads it; a missing value is
    // the writer's default, and nothing is stored for the group here.
    NumOfGames = std::max(1, ReadRingSetting(mShownClientID, "NUMBER_OF_LAST_GAMES", DEFAULT_RING));
    // This station's own folder is where its writer puts the pictures.
    const bool own = mShowOnlyLast || mShownClientID == mOwnClientID || (mShownClientID.empty() && number == mOwnNumber);
    // An empty client id counts as this station when the number matches. The closing slash
    // matters, as ReloadDisplay appends the file name directly.
    msOldGamesDir = (own ? Param("OldGamesDir") : StationFolder(number)) + "/";
    const int last = ReadRingSetting(mShownClientID, "LAST_G_SAVE_IX", 0);
    // Brings any stored index into 0 to NumOfGames - 1, negative ones included, since % keeps the
    // sign in C++. With a ring of 4000, 4005 gives 5, and -1 gives -1 + 4000 = 3999.
    cGameIx = ((last % NumOfGames) + NumOfGames) % NumOfGames;
    // Position NumOfGames stands for the newest picture and 1 for the oldest, whatever file index
    // the newest happens to have.
    mIX = NumOfGames;
    ReloadDisplay();
    requestMoveToTop();
    return TMenuPanelBase::Show();
}

// Raises the counterpart of the action Show raised, so each way of closing the panel should pass
// through here.
int TLastGamesPanel::Hide()
{
    if (pApp != nullptr)
        pApp->GenerateAction("ShowLadyWindow", nullptr, tavik_sdl2::ACTION_ANY);
    return TMenuPanelBase::Hide();
}

// Runs on the two game actions registered in the constructor. It closes the recall when the client
// has bets in the game; without a bet, or without a client, the panel stays open.
void TLastGamesPanel::HideOnlyIfBets()
{
    if (pClient != nullptr && pClient->GetBetCredit() > 0)
        Hide();
}

std::vector<std::pair<std::string, std::string>> TLastGamesPanel::ReadSummary(const std::string& file)
{
    std::vector<std::pair<std::string, std::string>> summary;
    // The chunks below point into these buffers, so the two vectors must keep their size until the
    // texts have been copied out.
    std::vector<std::array<char, tavik_sdl2::TAppGuiModule::PNG_INFO_KEY_BUFFER>> keys(SUMMARY_LINES);
    std::vector<std::array<char, tavik_sdl2::TAppGuiModule::PNG_INFO_TEXT_BUFFER>> texts(SUMMARY_LINES);
    std::vector<png_text> chunks(SUMMARY_LINES);
    for (int i = 0; i < SUMMARY_LINES; ++i) {
        keys[size_t(i)].fill(0);
        texts[size_t(i)].fill(0);
        std::memset(&chunks[size_t(i)], 0, sizeof(png_text));
        chunks[size_t(i)].key = keys[size_t(i)].data();
        chunks[size_t(i)].text = texts[size_t(i)].data();
    }
    // Passed in as the room available and read back as the number of texts found; the loop still
    // checks it against SUMMARY_LINES.
    int count = SUMMARY_LINES;
    if (tavik_sdl2::TAppGuiModule::GetPNGInfo(file.c_str(), chunks.data(), &count) != 0)
        return summary;
    for (int i = 0; i < count && i < SUMMARY_LINES; ++i) {
        // Each text within its buffer, whatever the file held.
        const auto& key = keys[size_t(i)];
        const auto& text = texts[size_t(i)];
        summary.emplace_back(std::string(key.data(), strnlen(key.data(), key.size())),
                             std::string(text.data(), strnlen(text.data(), text.size())));
    }
    return summary;
}

// An empty path means no picture and leads to the NoLastGame.png stand-by, or to no background if
// that is absent too.
void TLastGamesPanel::SetPicture(const std::string& path)
{
    // Set at once, ahead of the load, so PictureShown tells that a file was found, not that it has
    // been decoded.
    mPicturePath = path;
    // The path is captured by copy because the swap may run after this call has returned.
    auto swap = [this, path]() {
        // The panel holds a reference of its own to each picture.
        SetBackgroundImage(nullptr);
        // The old picture is released only after the background was cleared, and the pointer is
        // then nulled so that a failed load falls through to NoGame.
        gcn::Image::decRef(pCurrentGame);
        pCurrentGame = nullptr;
        if (!path.empty()) {
            try {
                pCurrentGame = gcn::Image::load(path, true, gcn::BLEND_NONE);
                gcn::Image::incRef(pCurrentGame);
            } catch (const gcn::Exception&) {
                pCurrentGame = nullptr;
            }
        }
        // Loaded the first time a picture is missing and then kept until the destructor, so later
        // gaps in the ring reuse it.
        if (pCurrentGame == nullptr && NoGame == nullptr && fs::exists(MyUtils::ImageDir() + "NoLastGame.png")) {
            try {
                NoGame = gcn::Image::load(MyUtils::ImageDir() + "NoLastGame.png", true, gcn::BLEND_BLEND);
                gcn::Image::incRef(NoGame);
            } catch (const gcn::Exception&) {
                NoGame = nullptr;
            }
        }
        SetBackgroundImage(pCurrentGame != nullptr ? pCurrentGame : NoGame);
        SetBackgroundImageResize(true);
        tavik_sdl2::MarkFrameChanged();
    };
    // Pictures are made on the draw thread.
    if (pApp == nullptr)
        swap();
    else
        DeferToDrawWhileAlive(swap);
}

// Call it after each change of cGameIx. The counters are read before the log because the log query
// needs the game id found among them.
int TLastGamesPanel::ReloadDisplay()
{
    const std::string file = msOldGamesDir + std::to_string(cGameIx) + ".png";
    std::error_code error;
    // The overload with an error code does not throw, so an unreachable folder of another station
    // simply counts as a missing picture.
    const bool exists = fs::is_regular_file(file, error);
    SetPicture(exists ? file : std::string());
    mGameId = 0;
    // A missing picture shows no counters: never those of the game before.
    for (int column = 0; column < 2; ++column)
        for (int line = 0; line < SUMMARY_LINES; ++line)
            mpListBoxSummary->SetCellCaption(column, line, "", 0);
    if (exists) {
        const auto summary = ReadSummary(file);
        const int n = summary.empty() ? SUMMARY_LINES : static_cast<int>(summary.size());
        const int cell = std::max(1, mpListBoxSummary->GetCellHeight(0, 0));
        const int up = TerminalFlavour == tavik_sdl2::UDN_FLAVOUR ? 100 : 0;
        // n records take n + 1 lines because of the empty line under the title. With 10 records
        // and a cell of 18 the list starts 198 above the bottom edge; UDN lifts it by another 100,
        // clear of its higher navigation box.
        mpListBoxSummary->setY(getHeight() - cell * (n + 1) - up);
        // Line 0 the title, line 1 empty, then the records from the second.
        for (int line = 0; line < SUMMARY_LINES && line <= n; ++line) {
            const int record = line == 0 ? 0 : line - 1;
            if (line == 1 || record >= static_cast<int>(summary.size()))
                continue;
            const auto& [key, text] = summary[size_t(record)];
            mpListBoxSummary->SetCellCaption(0, line, key, 0);
            mpListBoxSummary->SetCellAligment(0, line, gcn::Graphics::LEFT);
            mpListBoxSummary->SetCellBackgroundColor(0, line, gcn::Color(0, 0, 0, 208));
            mpListBoxSummary->SetCellCaption(1, line, text, 0);
            mpListBoxSummary->SetCellAligment(1, line, gcn::Graphics::RIGHT);
            // The id comes from the picture's own text, so the log matches the game shown even
            // after the ring has wrapped. Without this key, or with an unreadable number, it stays
            // 0.
            if (key == "Game ID") {
                try {
                    mGameId = std::stoll(text);
                } catch (const std::exception&) {
                    mGameId = 0;
                }
            }
        }
    }
    if (mpBtnShowingMode != nullptr && mpBtnShowingMode->isSelected()) {
        // Only sets the statement and its parameters; the grid is refreshed later by the one-time
        // draw task queued below, while the message asks the user to wait.
        RefreshLogs(mGameId);
        if (pApp != nullptr)
            pApp->AddTimedTask(new tavik_sdl2::TtthMember<TLastGamesPanel, void>(
                                   this, &TLastGamesPanel::GridRefresh, 30, tavik_sdl2::TTimedTaskHandler::EXECUTE_ONCE,
                                   "TDBGrid::Refresh, 30"),
                               tavik_sdl2::TASK_DRAW);
        ShowMessage("", MenuText(787, "Please wait..."), "", 100);
    }
    return 0;
}

// Runs as that draw task. The destructor removes a task still pending.
void TLastGamesPanel::GridRefresh()
{
    mpGrid->Refresh();
}

// A game still open has no closing time, so its rows run up to now. An id with no row in
// GAME_PHASE_DATA makes both limits null, and the query then returns nothing.
void TLastGamesPanel::RefreshLogs(int64_t gameId)
{
    // The rows of the station, of the wheels and of the database from the
    // game's opening to about five seconds after it closed.
    mpDataSet.ClearParams();
    // Adding a number to a timestamp counts in days: 86400 seconds / 16920 is about 5.1 seconds.
    // The cast matters, since 1 / 16920 between integers would be 0.
    mpDataSet.DBSQL = "select LOG.LOG_TIME, " + logsql::TimeText("LOG.LOG_TIME", "LOG_TIME_STR") + "," +
                      logsql::ClientLabel("LOG.CLIENT_IP", logsql::kLogWords) +
                      " as CLIENT, LOG.LOG_MESSAGE, LOG.LOG_ID from LOG"
                      " where (LOG.CLIENT_IP = ? or LOG.CLIENT_IP starting with 'WHEEL_' or LOG.CLIENT_IP = 'DB')"
                      " and LOG.LOG_TIME >= (select coalesce(GAME_OPENED, current_timestamp) from GAME_PHASE_DATA"
                      " where GAME_ID = ?)"
                      " and LOG.LOG_TIME <= (select coalesce(GAME_CLOSED + cast(1 as double precision) / 16920,"
                      " current_timestamp) from GAME_PHASE_DATA where GAME_ID = ?)"
                      " order by LOG.LOG_ID ascending";
    // Added in the order of the question marks; the game id goes in twice, once for each time
    // limit.
    mpDataSet.AddParam(mShownClientID);
    mpDataSet.AddParam(gameId);
    mpDataSet.AddParam(gameId);
    mpDataSet.KEY_FIELD = "CLIENT";
}

// Moves the file index and the position one step together; moving one alone would make the status
// and the hidden buttons disagree with the picture.
void TLastGamesPanel::Older()
{
    // Index 0 is followed by the top of the ring: with 4000 pictures, 0 goes to 3999.
    cGameIx = cGameIx <= 0 ? NumOfGames - 1 : cGameIx - 1;
    mIX = mIX <= 1 ? NumOfGames : mIX - 1;
}

void TLastGamesPanel::Newer()
{
    // The index counts from 0 and the position from 1, hence the two forms: with 4000, index 3999
    // goes to 0 and position 3999 to 4000.
    cGameIx = (cGameIx + 1) % NumOfGames;
    mIX = (mIX % NumOfGames) + 1;
}

// The ids are those given to the buttons in the constructor. Each step changes the counters first
// and loads the picture once at the end; ids not used here go to the base class.
void TLastGamesPanel::action(const gcn::ActionEvent& actionEvent)
{
    if (!isVisible())
        return;
    const std::string& id = actionEvent.getId();
    const bool fyo = TerminalFlavour == tavik_sdl2::FYO_FLAVOUR;
    if (id == "btnEven") {
        // Ten single steps let Older handle the wrap at either counter; the picture is loaded
        // once, after the last of them.
        for (int i = 0; i < 10; ++i)
            Older();
        ReloadDisplay();
    } else if (id == "btnRed") {
        fyo ? Newer() : Older();
        ReloadDisplay();
    } else if (id == "btnBlack") {
        fyo ? Older() : Newer();
        ReloadDisplay();
    } else if (id == "btnOdd") {
        // Ten steps of Newer in one: with 4000, index 3995 goes to 5, and position 3990 to (3999 %
        // 4000) + 1 = 4000.
        cGameIx = (cGameIx + 10) % NumOfGames;
        mIX = ((mIX + 9) % NumOfGames) + 1;
        ReloadDisplay();
    } else if (id == "btnClear") {
        Hide();
    } else if (id == "btnRepeat") {
        // Switching the log on reloads, which runs the query; switching it off needs no reload, as
        // logic hides the grid and the counters.
        if (mpBtnShowingMode != nullptr && mpBtnShowingMode->isSelected())
            ReloadDisplay();
    } else if (id != "btnEven" && id != "btnRed" && id != "btnBlack" && id != "btnOdd") {
        TMenuPanelBase::action(actionEvent);
    }
}

void TLastGamesPanel::logic()
{
    if (!isVisible())
        return;
    const bool log = mpBtnShowingMode != nullptr && mpBtnShowingMode->isSelected();
    mpGrid->setVisible(log);
    // The grid grows with its rows: 20 rows of height 15 make 20 * 15 + 40 = 340.
    const int gridHeight = mpGrid->DBListBox->RowHeight * mpDataSet.Count() + 40;
    if (mpGrid->getHeight() != gridHeight)
        mpGrid->setHeight(gridHeight);
    mpListBoxSummary->setVisible(log);
    // At the newest picture a further step would wrap round to the oldest, so the button goes; the
    // -1 button goes at position 1 for the same reason.
    mpBtnNext->setVisible(mIX != NumOfGames);
    pNewerLabel->setVisible(mIX != NumOfGames);
    // Ten steps must fit before the newest: with 4000 the button shows up to position 3990.
    mpBtnNext10->setVisible(NumOfGames - mIX > 9);
    mpBtnBack->setVisible(mIX != 1);
    pOlderLabel->setVisible(mIX != 1);
    // From position 11 ten steps back reach 1, the oldest; from 10 they would wrap.
    mpBtnBack10->setVisible(mIX > 10);
    // Counts from the newest: with 4000, position 4000 reads "Game 1 of 4000" and position 1 "Game
    // 4000 of 4000".
    const std::string status = "Game " + std::to_string(NumOfGames - mIX + 1) + " of " + std::to_string(NumOfGames);
    if (pStatusLabel->getCaption() != status)
        pStatusLabel->setCaption(status);
    // Must come after the lines above, which would otherwise show the step buttons again on each
    // pass.
    if (mShowOnlyLast) {
        for (gcn::Widget* widget : std::initializer_list<gcn::Widget*>{
                 mpBtnNext, mpBtnNext10, mpBtnBack, mpBtnBack10, pNewerLabel, pOlderLabel, mpBtnShowingMode,
                 pSelectedTerminalLabel})
            if (widget != nullptr)
                widget->setVisible(false);
    }
    logicChildren();
}
