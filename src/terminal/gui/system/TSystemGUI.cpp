/*
 * Brings up the player window and its widgets in two stages and shows messages on them. Load makes
 * the window, the loader picture and the console; LoadGUI then finds the other modules and builds
 * the overlays, the guisan graphics, the widget tree, the bottom panel, the message boxes and the
 * menu. Its steps lean on earlier ones, so their order matters, and a frame is drawn between them
 * to show progress. The action handlers are registered near the end, once the boxes exist, and
 * reach them through ShowMessage and ShowPopupMessage.
 */
#include "terminal/gui/system/TSystemGUI.h"

#include <SDL2/SDL_ttf.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "MyUtilsFiles.h"
#include "MyUtilsImages.h"
#include "TActionAdapters.h"
#include "TApplication.h"
#include "TDBManager.h"
#include "TLangMessages.h"
#include "TTaskAdapters.h"
#include "components/Tlabel.h"
#include "guisan.hpp"
#include "guisan/sdl/sdltexturegraphics.hpp"
#include "guisan/sdl/sdltextureloader.hpp"
#include "guisan/sdl/tmysdlinput.hpp"
#include "terminal/keys/TAdminKeySystem.h"
#include "terminal/gameflow/TGameSA.h"
#include "terminal/gui/system/TTerminalLoader.h"
#include "terminal/drv/console/TConsole.h"
#include "terminal/drv/money/TMoneyAcceptor.h"
#include "terminal/drv/system/TSystemDevices.h"
#include "terminal/gui/system/TBoxPlaces.h"
#include "terminal/gui/panel/TPanelBase.h"
#include "terminal/gui/system/TPlayerScreenParts.h"
#include "terminal/gui/system/TScreenSaver.h"
#include "terminal/gui/system/TShowMessageAction.h"
#include "terminal/gui/system/TTablePictures.h"
#include "terminal/gui/comp/SDLTrueTypeFont.h"
#include "terminal/gui/comp/TBoardGraphics.h"
#include "terminal/gui/comp/TMessageBox.h"
#include "terminal/gui/comp/TStyleContainer.h"
#include "TAnyGameClient.h"
#include "TStandaloneBalanceManager.h"

using namespace tavik_sdl2;

// Empty until CreateMessageBoxes fills it with 21 spaces.
std::string sHoperRightAlignAppendString;

namespace {

constexpr int kAllScopes = PARAM_CACHE | PARAM_GLOBAL | PARAM_GROUP | PARAM_MINE;

// The fallback covers three cases: no application yet, no such parameter, and a parameter without
// a value.
int ParamInt(const char* name, int fallback)
{
    TAppParam* p = pApp != nullptr ? pApp->GetParam(name, kAllScopes) : nullptr;
    return p != nullptr && !p->IsNull() ? static_cast<int>(p->AsInteger(fallback)) : fallback;
}

} // namespace

// Gives the message box's place first and the hopper box's place last, with the top offset and the
// choice of a separate hopper picture between them. Cases built on half follow the screen's width;
// the others are fixed pixels for one layout. At a width of 1024, half is 512 and the NARO box
// runs from 262 to 761.
BoxPlace BoxPlaceOf(int flavour, int screenW)
{
    const int half = screenW / 2;
    switch (flavour) {
    case NARO_FLAVOUR:
        return {half - 250, 535, 499, 100, 0, false, half - 250, 535, 499, 100};
    case NARO2_FLAVOUR:
    case TRIVEXA_FLAVOUR:
        return {278, 721, 724, 98, 0, true, 425, 451, 430, 185};
    // At a width of 1024 the box runs from 252 to 751, so both edges fall in the gaps.
    case FYO_FLAVOUR:
        // Over the history bar, its edges in the gaps between two balls
        // (245-259, 745-759): centred on the screen it would cut a ball
        // and its number at each edge.
        return {half - 260, 438, 499, 100, 0, false, half - 260, 438, 499, 100};
    // At a width of 1280 the box starts at 640 - 378 = 262 and runs down from 612 to 762, which
    // keeps it between the three neighbours named below.
    case PERUX_FLAVOUR:
        // Right of the jackpot display (to 259), under the cash-out
        // question (to 600) and over the phase caption (769): the bets
        // closed box must not hide the jackpot game it announces, nor cut
        // the caption under it.
        return {half - 378, 612, 858, 150, 10, false, half - 378, 612, 858, 150};
    case ZELK_FLAVOUR:
        return {half - 250, 435, 499, 100, 0, false, half - 250, 435, 499, 100};
    // CreateMessageBoxes sizes this flavour's message box itself and takes just the hopper part
    // from here.
    case UDN_FLAVOUR:
        return {0, 0, screenW, 0, 0, true, 745, 448, 430, 185};
    default: // KORVA, MORVELT
        return {449, 729, 1021, 112, 0, true, 425, 451, 430, 185};
    }
}

// ---------------------------------------------------------------- Load

int TSystemGUI::Load(void* loadData)
{
    // LoadGUI reads the same two parameters with the same fallbacks, so window and widgets agree
    // on the size.
    const int w = ParamInt("ScreenW", 1024);
    const int h = ParamInt("ScreenH", 768);
    if (CreateWindow("DadazodoRivuvovo", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                     SDL_WINDOW_OPENGL | SDL_WINDOW_BORDERLESS, -1,
                     SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE) != 0) {
        std::printf("Unable to set %dx%d video: %s\n", w, h, SDL_GetError());
        return -1;
    }
    if (pApp != nullptr)
        pApp->GetOrSetParam("SCREEN_DPI", "92", "Screen DPI", "Screen DPI",
                            PARAM_READ_MINE_OR_GROUP_OR_GLOBAL_WRITE_GROUP, false);
    // A cabinet's window covers its screen; on a desktop (the run command's
    // STATION_WINDOWED=1) it keeps the style's own size.
    const char* windowed = std::getenv("STATION_WINDOWED");
    // Just the exact value 1 skips the base class's Load; an unset variable, "0" or "yes" still
    // gives the cabinet's window.
    if (windowed == nullptr || std::strcmp(windowed, "1") != 0)
        TAppGuiModule::Load(loadData);
    MyUtils::SetWindowsProperties("DadazodoRivuvovo", {"add,above"});
    logman::WriteLog(0, 0, "CreateWindow OK!");
    mFPSTimer = 0;

    mLoader = new TTerminalLoader(GetRenderer(), 0, 0, w, h, "Terminal loader");
    // Holds while the GUI is being built; LoadGUI changes it to FIXED together with its closing
    // message.
    mLoader->SetBehavior(TAKE_LAST_LOG);
    SetLoader(mLoader);

    // Registered even when it cannot load (no font): it then draws nothing.
    auto* console = new TConsole(GetRenderer(), 0, 0, w, h, "GUIConsole1");
    console->Init(pApp, "GUIConsole1", pApp, -1);
    pGUIConsole = console;
    AddComponent(console);
    return 0;
}

void TSystemGUI::UpdateSplashScreen()
{
    // Draws a frame at once, which is how the screen moves on while LoadGUI is still working
    // through its steps.
    draw();
}

// Logs before it draws, so that the loader, set to TAKE_LAST_LOG, can show this very line in the
// new frame. A null line just draws.
void TSystemGUI::Redraw(const char* logLine)
{
    if (logLine != nullptr)
        logman::WriteLog(0, 0, "%s", logLine);
    UpdateSplashScreen();
}

// ---------------------------------------------------------------- LoadGUI

bool TSystemGUI::FindModules()
{
    TApplication* app = pApp;
    pClient = dynamic_cast<TAnyGameClient*>(app->GetModuleByName("GameClient1"));
    LangMessages = dynamic_cast<TLangMessages*>(app->GetModuleByName("LangMessages1"));
    pDBMngr = dynamic_cast<TDBManager*>(app->GetModuleByName("DBManager1"));
    pMoneyAcceptor = dynamic_cast<TMoneyAcceptor*>(app->GetModuleByName("MoneyAcceptor1"));
    pAdminKeySystem = dynamic_cast<TAdminKeySystem*>(app->GetModuleByName("AdminKeySystem1"));
    pSystemDevices = dynamic_cast<TSystemDevices*>(app->GetModuleByName("SystemDevices1"));
    pGameSA = dynamic_cast<TGameSA*>(app->GetModuleByName("GameSA1"));
    // The function reads MenuLanguage each time it is called, so a later change of language is
    // seen. It captures nothing and does not depend on this object.
    if (pGameSA != nullptr)
        pGameSA->OperatorLanguage = [] { return TPanelBase::MenuLanguage; };
    // The client is left out of the test: a station can come up without it, and LoadGUI checks
    // pClient before use. The other six are required, and a module of the wrong type counts as
    // missing because the cast gives null.
    return LangMessages != nullptr && pDBMngr != nullptr && pMoneyAcceptor != nullptr && pAdminKeySystem != nullptr &&
           pSystemDevices != nullptr && pGameSA != nullptr;
}

TPlayerScreenParts& TSystemGUI::Parts()
{
    // A shared default object, made on first use, spares the callers a null test. To have an
    // effect, pParts must be set before LoadGUI runs.
    static TPlayerScreenParts bare;
    return pParts != nullptr ? *pParts : bare;
}

int TSystemGUI::CreateOverlays(int w, int h)
{
    // A module that failed to load stays registered: the application
    // deletes it with the others.
    auto add = [&](TGuiComponent* component, TAppModule* module, const char* name) {
        // Init comes first, so a module that fails gets no events from here and is not drawn as a
        // component.
        if (module->Init(pApp, name, pApp, -1) != 0)
            return false;
        pApp->AddEventListener(module);
        AddComponent(component);
        UpdateSplashScreen();
        return true;
    };
    for (const TPlayerScreenParts::TOverlay& overlay : Parts().MakeOverlays(GetRenderer(), w, h))
        if (!add(overlay.component, overlay.module, overlay.name))
            return -1;
    pScreenSaver = new TScreenSaver(GetRenderer(), 0, 0, w, h, "ScreenSaver1");
    // The same object goes in twice because TScreenSaver is both a component and a module, and
    // each list needs its own base.
    if (!add(pScreenSaver, pScreenSaver, "ScreenSaver1"))
        return -1;
    return 0;
}

void TSystemGUI::CreateFpsLabels()
{
    TTF_Font* fpsFont = TTF_OpenFont((MyUtils::ImageDir() + "AppFont.ttf").c_str(), 34);
    // Both labels are handed this one font, so it has to stay open as long as they draw.
    mFpsFont = fpsFont;
    const SDL_Color red = {240, 15, 15, 255};
    plFPS = new Tlabel(GetRenderer(), 10, 10, 30, 16, "", fpsFont, red, "plFPS");
    plRealFPS = new Tlabel(GetRenderer(), 10, 50, 30, 16, "", fpsFont, red, "plRealFPS");
    // The labels are made at start but stay hidden until the ShowFPS action reaches its handler.
    for (Tlabel* label : {plFPS, plRealFPS}) {
        AddComponent(label);
        label->Hide();
    }
    pApp->AddActionListener("ShowFPS",
                            new TahMember<TSystemGUI, void>(this, &TSystemGUI::ShowFPS,
                                                            TActionHandler::ahtExecuteEndless),
                            ACTION_NORMAL);
}

void TSystemGUI::CreateMessageBoxes(int w, int h)
{
    const std::string folder = MyUtils::ImageDir();
    const int boxFontSize = ParamInt("FONT_SZ_MSG_BOX", 20);
    // The popup box is optional: without its picture none is made here, and ShowPopupMessage drops
    // what it is given.
    if (MyUtils::FileExists(folder + "PopupMsgPanel.png")) {
        // Five points smaller than the message box's font, but at least 1: a size of 20 gives 15,
        // and sizes of 6 or less give 1.
        mPopupFont = new gcn::SDLTrueTypeFont(folder + "AppFont.ttf", boxFontSize - 5 > 1 ? boxFontSize - 5 : 1);
        pPopupMessageBox = new TPopupMessageBox(PlayerInterfaceLayer, 0, 0, TPopupMessageBox::kWidth,
                                                TPopupMessageBox::kHeight, 1, 5,
                                                gcn::Image::Lend("PopupMsgPanel.png"), mPopupFont, 0, 5);
    }
    const BoxPlace place = BoxPlaceOf(TerminalFlavour, w);
    mBoxFont = new gcn::SDLTrueTypeFont(folder + "AppFont.ttf", boxFontSize);
    // This flavour's box is laid out from the screen's size with its own picture and font; the
    // others use the place from BoxPlaceOf.
    if (TerminalFlavour == UDN_FLAVOUR) {
        pMessageBox = new TMessageBox(PlayerInterfaceLayer, 0, 0, w, h, 1, 3, 0, 382, w, 316,
                                      gcn::Image::Lend("ErrorBG.png"), "Fonts/HelveticaBoldCN80px_ErrorSmall", 0, 5);
    } else {
        pMessageBox = new TMessageBox(PlayerInterfaceLayer, place.x, place.y, place.w, place.h, 1, 5,
                                      TPanelBase::pMsgPanelImg, mBoxFont, place.topOffset, 5);
        pMessageBox->SetBreaksLongLines(true);
    }
    // With a picture of its own the hopper box also gets its own font; otherwise it shares
    // mBoxFont and the panel picture with the message box, so that font must outlive both.
    if (place.hopperPicture) {
        mHopperFont = new gcn::SDLTrueTypeFont(folder + "AppFont.ttf", 18);
        pHoperStatusMsgBox = new TMessageBox(PlayerInterfaceLayer, place.hx, place.hy, place.hw, place.hh, 1, 5,
                                             gcn::Image::Lend("HopperPanel.png"), mHopperFont, 0, 8);
    } else {
        pHoperStatusMsgBox = new TMessageBox(PlayerInterfaceLayer, place.hx, place.hy, place.hw, place.hh, 1, 5,
                                             TPanelBase::pMsgPanelImg, mBoxFont, place.topOffset, 8);
    }
    sHoperRightAlignAppendString = std::string(21, ' ');
}

// Returns 0 when everything is up and -1 at the first step that fails, without going on to the
// later ones. It expects Load to have made the window, since the renderer is used from the
// overlays on.
int TSystemGUI::LoadGUI()
{
    TApplication* app = pApp;
    if (app == nullptr)
        return -1;
    logman::WriteLog(0, 0, "LoadGUI start");
    const std::string folder = MyUtils::ImageDir();
    if (!FindModules()) {
        logman::WriteLog(0, 0, "GUI Pointers missing!");
        return -1;
    }
    const int w = ParamInt("ScreenW", 1024);
    const int h = ParamInt("ScreenH", 768);
    logman::WriteLog(0, 0, "Start loading Help, LastGame, ScreenSaver!");
    // The overlays are given the SDL renderer and not the guisan graphics, so they can be made
    // before those exist.
    if (CreateOverlays(w, h) != 0)
        return -1;
    Redraw("Help, LastGame, ScreenSaver OK!");

    // Must be read before TTablePictures::Load, which is told by it which table to load.
    doubleZero = ParamInt("IS_DOUBLE_ZERO", 0) != 0;
    CreateFpsLabels();
    Redraw("FPS OK!");

    // The loader needs its renderer and must be set for gcn::Image before the first picture is
    // asked for, because guisan loads images through this one shared loader.
    imageLoader = new gcn::SDLTextureLoader();
    imageLoader->setRenderer(GetRenderer());
    gcn::Image::setImageLoader(imageLoader);
    graphics = new gcn::SDLTextureGraphics();
    graphics->setRenderer(GetRenderer(), w, h);

    TAppParam* fontSize =
        app->GetOrSetParam("FONT_SZ_GLOBAL", TerminalFlavour == UDN_FLAVOUR ? "16" : "15", "Global FontSize",
                           "Font size [5..100]", PARAM_READ_GLOBAL_WRITE_GLOBAL, false);
    const int size = fontSize != nullptr ? static_cast<int>(fontSize->AsInteger(15)) : 15;
    // A size outside 5 to 100 becomes 15 and not the nearest bound: 4 and 101 both give 15, also
    // on UDN, where the stored default is 16.
    font = new gcn::SDLTrueTypeFont(folder + "AppFont.ttf", size >= 5 && size <= 100 ? size : 15);
    graphics->setFont(font);
    UpdateSplashScreen();

    input = new gcn::TMYSDLInput();
    // The press gates count from when a touch was made: the display
    // server's own time of it, which SDL passes on only when asked.
    gcn::SDLInput::TakeServerEvents();
    GUICHAN_MODAL_FOCUS = 0;

    mBuilt = true;
    // Comes after the image loader is set and before the panels, which draw from these pictures.
    TTablePictures::Load(folder, ParamInt("ScreenW", 1024), doubleZero, TerminalFlavour);
    TTablePictures::MakePanelImages(GetRenderer(), w, h);
    Redraw("Main Textures OK!");

    // The root of the widget tree, with no parent. It takes no focus, so the keyboard focus can go
    // to the bottom panel.
    top = new TPanelBase(nullptr, 0, 0, w, h);
    top->setVisible(true);
    top->setFocusable(false);
    if (TPanelBase::pimgNormal != nullptr)
        top->SetBackgroundImage(TPanelBase::pimgNormal);
    top->setPosition(0, 0);
    top->setWidth(w);
    top->setHeight(h);

    // The parent of the bottom panel and of the message boxes, so it must exist before either is
    // made.
    PlayerInterfaceLayer = new TStyleContainer(top, 0, 0, w, h, nullptr);
    PlayerInterfaceLayer->setVisible(true);
    PlayerInterfaceLayer->setFocusable(false);
    PlayerInterfaceLayer->setTabInEnabled(false);

    if (!TTF_WasInit() && TTF_Init() != 0) {
        std::printf("TTF_Init: %s\n", SDL_GetError());
        return -1;
    }
    UpdateSplashScreen();
    // Widgets without a font of their own draw with this one.
    gcn::Widget::setGlobalFont(font);
    gui = new gcn::Gui();
    // Its per-frame logic runs every turn, before the frame is decided.
    gui->setDrawLogicInDraw(false);
    // Guisan throws when a Gui is drawn without graphics or a top widget, so these are set before
    // the first use.
    gui->setGraphics(graphics);
    gui->setInput(input);
    gui->setTop(top);
    Redraw("Player Interface OK!");

    // What panel a flavour gets is decided by Parts; null means it has none to offer, and the GUI
    // cannot come up without one.
    PanelBottom = Parts().MakePanel(TerminalFlavour, PlayerInterfaceLayer, w, h);
    if (PanelBottom == nullptr)
        return -1;
    PanelBottom->setVisible(true);
    // Works here because the panel already hangs under the top widget given to the Gui: guisan
    // throws when a widget outside a Gui asks for focus.
    PanelBottom->requestFocus();
    Redraw("BottomPanel OK!");

    // Looked up here and not in FindModules, so the board may be registered as late as the making
    // of the panel.
    pBoardGraphics = dynamic_cast<TBoardGraphics*>(app->GetModuleByName("BoardGraphics1"));
    if (pBoardGraphics == nullptr)
        return -1;
    // The board has cut its looks from the decoded table screens and the
    // panels drew theirs into textures: the screens are not kept beside
    // them (a new player screen loads them again).
    if (pBoardGraphics->IsLoaded())
        TTablePictures::Release();
    UpdateSplashScreen();

    CreateMessageBoxes(w, h);
    Redraw("MessageBox OK!");

    // The menu is given the root widget and not the player layer that holds the panel and the
    // boxes.
    if (LoadMenu(top) != 0)
        return -1;
    UpdateSplashScreen();

    app->AddActionListener("SAGUIWaitAfterGameDone",
                           new TahMember<TSystemGUI, void>(this, &TSystemGUI::CheckGUIAfterGameDone,
                                                           TActionHandler::ahtExecuteEndless),
                           ACTION_NORMAL);
    // Has to come before RegisterMessageActions, which reads this parameter for the time of the
    // wins box.
    app->GetOrSetParam("SHOW_WINS_DIALOG_FOR_MS", "8000", "Show wins dialog time",
                       "How much time we display a dialog showing credits earned at the end of each game. Value in "
                       "milliseconds.",
                       PARAM_READ_MINE_OR_GROUP_OR_GLOBAL_WRITE_GROUP, false);
    TAppParam* closeDelay = app->GetOrSetParam(
        "ADMIN_AUTO_CLOSE_MENU_DELAY", "60000", "Auto Close Admin Menu After",
        "After how much time of inactivity should terminal close Admin Menu[miliseconds].",
        PARAM_READ_MINE_OR_GROUP_OR_GLOBAL_WRITE_GROUP, false);
    // In milliseconds: the default of 60000 is one minute, used also when the parameter cannot be
    // had.
    mAutoCloseMenuDelayMs = closeDelay != nullptr ? static_cast<long>(closeDelay->AsInteger(60000)) : 60000;
    MenuLastActivityTimestamp = 0;

    RegisterMessageActions();
    auto* poll = new TtthMember<TSystemGUI, int>(this, &TSystemGUI::Poll, kBusyPollMs, TTimedTaskHandler::ENDLESS,
                                                  "TSystemGUI::Poll, 100");
    // What the poll changes shows in the widgets' look.
    poll->SetMarksItsChanges(true);
    poll->SetWokenByNews(kBusyPollMs);
    mPollTask = poll;
    app->AddTimedTask(poll, TASK_DRAW);
    H1CTGLastSeen = 0;
    H2CTGLastSeen = 0;
    Recycler1CTGLastSeen = 0;
    pKeyInsertedDelay = nullptr;

    if (mLoader != nullptr) {
        mLoader->SetDisplayMessage(LangMessages->GetMessage2(1890, "Done. Starting application..."));
        // No longer TAKE_LAST_LOG, so that the log lines still to come do not take the place of
        // the closing message.
        mLoader->SetBehavior(FIXED);
    }
    UpdateSplashScreen();
    // Comes after RegisterMessageActions, which adds the listener for this action; raised earlier
    // it would miss that handler.
    app->GenerateAction("ShowLadyWindow", nullptr, ACTION_ANY);
    mToolkitReady = true;
    logman::WriteLog(0, 0, "LoadGUICompleted OK!");
    // Before PowerUP, so that what the action sets off is not muted.
    app->Unmute();
    app->GenerateAction("PowerUP", nullptr, ACTION_ANY);
    if (pClient != nullptr && pClient->BalanceManager() != nullptr)
        pClient->BalanceManager()->OnEnable();
    return 0;
}

// ---------------------------------------------------------------- messages

void TSystemGUI::ShowMessage(std::string top, std::string centre, std::string bottom, int timeMs, int topId,
                             int centreId, int bottomId, int blinkInterval)
{
    // A message that comes before the box exists is dropped, not kept for later.
    if (pMessageBox != nullptr)
        pMessageBox->ShowMessage(top, centre, bottom, timeMs, topId, centreId, bottomId, blinkInterval);
}

void TSystemGUI::ShowPopupMessage(std::string top, std::string centre, std::string bottom, int timeMs, int topId,
                                  int centreId, int bottomId, int blinkInterval)
{
    if (pPopupMessageBox != nullptr)
        pPopupMessageBox->ShowMessage(top, centre, bottom, timeMs, topId, centreId, bottomId, blinkInterval);
}

void TSystemGUI::ShowPopupMessageAction(std::string, void* data, void*)
{
    // Here the data is the address of a zero-terminated text, unlike in the handlers of
    // TShowMessageAction, where the pointer itself is the number.
    if (data == nullptr)
        return;
    // The text stays the raiser's: copied here, never freed.
    ShowPopupMessage("", std::string(static_cast<const char*>(data)), "", 3500, 0, 0, 0, 0);
}

// Ties action names to messages. The helpers box and popup take the top, middle and bottom ids and
// a time in milliseconds; the handler looks the ids up when the action comes, so the order of
// request and box does not matter. It needs LangMessages, which FindModules has already checked.
void TSystemGUI::RegisterMessageActions()
{
    TApplication* app = pApp;
    auto normal = [&](const char* name, TActionHandler* handler) { app->AddActionListener(name, handler, ACTION_NORMAL); };
    auto box = [&](const char* name, int t, int m, int b, unsigned int ms) {
        app->AddActionListener(name, new TShowMessageAction(t, m, b, ms, this), ACTION_DRAW);
    };
    auto popup = [&](const char* name, int t, int m, int b, unsigned int ms) {
        app->AddActionListener(name, new TShowPopupMessageAction(t, m, b, ms, this), ACTION_DRAW);
    };
    // Stores the English default for the id in the catalogue's default language.
    auto request = [&](int id, const char* text) { LangMessages->GetMessage2(id, text); };
    // Static because the handler is given its address and is used long after this function has
    // returned. The release action has null in the same place.
    static int kRequest = 1;
    normal("requestGUICHAN_MODAL_FOCUS",
           new TahMemberLarge<TSystemGUI>(this, &TSystemGUI::setGUICHAN_MODAL_FOCUS, &kRequest,
                                          TActionHandler::ahtExecuteEndless));
    normal("releaseGUICHAN_MODAL_FOCUS",
           new TahMemberLarge<TSystemGUI>(this, &TSystemGUI::setGUICHAN_MODAL_FOCUS, nullptr,
                                          TActionHandler::ahtExecuteEndless));
    // The player's own messages have their English text on every station.
    request(218, "TABLE MINIMUM NOT REACHED. BETS CLEARED");
    request(221, "BETS ARE CLOSED");
    request(213, "BET LIMIT REACHED");
    request(206, "NOT ENOUGH CREDIT");
    request(223, "PLAYBOARD IS LOCKED");
    request(207, "Playboard is locked");
    request(787, "Please wait...");
    // The station's own states: a box that names them, never an empty one.
    request(100, "Restarting the roulette");
    request(101, "Restarting the play station");
    request(106, "Shutting down the roulette");
    request(780, "COMMUNICATION ERROR");
    request(781, "REGISTRATION ERROR");
    request(782, "UNREGISTRATION ERROR");
    request(783, "GAME ID ERROR");
    request(784, "DATABASE REPAIR ERROR");
    request(788, "Please call attendant.");
    request(794, "Collecting the money");
    request(804, "DATABASE TRANSACTION ERROR");
    request(1512, "TILT");
    request(1524, "Please confirm the bill");
    // Read as: nothing on top, text 218 in the middle, nothing below, for 3.5 seconds.
    box("ClientBetsTableMINLimited", -1, 218, -1, 3500);
    popup("ClientBetsTooLate", -1, 221, -1, 3500);
    popup("ClientBetsLimited", -1, 213, -1, 2000);
    popup("ClientNotEnoughCreditNoneGiven", -1, 206, -1, 3500);
    // The -2 is in the middle, so Lines puts the amount paid in there, under text 763. On UDN this
    // action gets no box.
    if (TerminalFlavour != UDN_FLAVOUR)
        box("OnPayInCompleted", 763, -2, 1540, 3500);
    request(1539, "TRANSACTION ERROR !!!");
    request(1540, "Failed for amount");
    // With the -2 at the bottom the box reads "TRANSACTION ERROR !!!", "Failed for amount" and
    // then the amount, in whatever wording the catalogue holds.
    box("OnErrorPayIN", 1539, 1540, -2, 4000);
    box("OnErrorPayOUT", 1539, 1540, -2, 4000);
    box("OnPayOutCompleted", 764, -2, 2, 3500);
    // Read once, at registration: a later change of the parameter does not reach the handler
    // already made.
    TAppParam* winsMs = app->GetParam("SHOW_WINS_DIALOG_FOR_MS", kAllScopes);
    box("SACalculateWinsExit", 204, -2, 1011, winsMs != nullptr ? static_cast<unsigned>(winsMs->AsInteger(8000)) : 8000);
    request(224, "Wrong bet");
    popup("ClientWrongBetTypeNoneGiven", -1, 224, -1, 1500);
    box("PlayboardLockOnNoneGiven", -1, 223, -1, 3000);
    request(351, "Terminal locked");
    // This action has two handlers: a popup with text 351 for half a second and a box with text
    // 207 for three seconds.
    popup("ClientLockOnNoneGiven", -1, 351, -1, 500);
    box("ClientLockOnNoneGiven", -1, 207, -1, 3000);
    // The three restart and shutdown boxes ask for patience with text 787 and stay for 30 seconds,
    // far longer than the others.
    box("SAPowerRestartPlaystationEnter", -1, 101, 787, 30000);
    box("SAPowerRestartRouletteEnter", -1, 100, 787, 30000);
    box("SAPowerShutdownRouletteEnter", -1, 106, 787, 30000);
    box("SAOnMoneyCollect", 794, 787, -1, 2000);
    request(1532, "Online System Communication Error !!!");
    box("SAOnOnlineSystemCommunicationError", 780, 1532, 788, 2000);
    request(1533, "Gaming Machine(RPC) Communication Error !!!");
    box("SAEnterErrorRPCError", 780, 1533, 788, 2000);
    // Shows the same texts as SAOnRegistrationError below, but for four seconds instead of two.
    box("SAEnterErrorClientRegistration", 781, 788, -1, 4000);
    box("SAEnterErrorClientUnregister", 782, 788, -1, 4000);
    box("SAOnRegistrationError", 781, 788, -1, 2000);
    box("SAOnUnregisterError", 782, 788, -1, 2000);
    box("SAOnGameIDError", 783, 787, -1, 4000);
    box("SAOnRepairDBError", 784, 787, -1, 2000);
    box("SAOnCalculateWinTilt", 1512, 788, -1, 2000);
    box("SAOnTransferWinTilt", 1512, 788, -1, 2000);
    // Texts 52 and 803 get no English default in this function. Text 804 does, and one text is
    // enough for HasText to let the box through.
    box("DBSrvTransactionError", 804, 52, 803, 5000);
    box("BillWaitingUserEscrowConfirm", -1, 1524, -1, 4000);
    // On PERUX the closing of the bets is announced once, in a box for five seconds. Its ids
    // 0/-2/0 lead Lines to the case that shows text 221 in upper case. The other flavours answer a
    // denied bet with a half-second popup.
    if (TerminalFlavour == PERUX_FLAVOUR)
        box("SACloseBetsEnter", 0, -2, 0, 5000);
    else
        popup("ClientBetsDeniedNoneGiven", -1, 221, -1, 500);
    app->AddActionListener("ShowPopupMessage",
                           new TahMemberLarge<TSystemGUI>(this, &TSystemGUI::ShowPopupMessageAction, nullptr,
                                                          TActionHandler::ahtExecuteEndless),
                           ACTION_DRAW);
    // Static, since the handlers hold on to these addresses, and not const, since the data is
    // passed as a plain void pointer.
    static char kShow[] = "show";
    static char kHide[] = "hide";
    // Opposite events are paired over the two lists: the screen saver's coming hides the window
    // and its going shows it again, and the attendant menu does the same.
    for (const char* name : {"ShowLadyWindow", "AttendantMenuOnClose", "OnScreenSaverHide"})
        normal(name, new TahMemberLarge<TSystemGUI>(this, &TSystemGUI::ToggleLadyWindow, kShow,
                                                    TActionHandler::ahtExecuteEndless));
    for (const char* name : {"HideLadyWindow", "AttendantMenuOnOpen", "OnScreenSaverShow"})
        normal(name, new TahMemberLarge<TSystemGUI>(this, &TSystemGUI::ToggleLadyWindow, kHide,
                                                    TActionHandler::ahtExecuteEndless));
}
