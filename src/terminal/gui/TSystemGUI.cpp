/*
 * Opens the station's window with its loader, puts the closing text on that loader once the
 * screens are up, and registers the betting board of the style. Load comes first, since the
 * window, its renderer and the loader are made there; LoadGUI fails without the application object
 * but works without a loader. The end-of-round handshake runs through the listener LoadGUI adds:
 * "SAGUIWaitAfterGameDone" leads to CheckGUIAfterGameDone, which answers with
 * "OnGUIAfterGameDone".
 */
#include "TSystemGUI.h"

#include <cstdio>

#include "TApplication.h"
#include "TLangMessages.h"
#include "terminal/TTerminalLoader.h"
#include "terminal/gui/comp/TBoardGraphicsFYO.h"
#include "terminal/gui/comp/TBoardGraphicsKORVA.h"
#include "terminal/gui/comp/TBoardGraphicsZELK.h"

namespace {

// The fallback stands when there is no application object or no cache parameter of that name.
int CacheInt(const char* name, int fallback)
{
    tavik_sdl2::TAppParam* p = tavik_sdl2::pApp != nullptr ? tavik_sdl2::pApp->GetParam(name, PARAM_CACHE) : nullptr;
    return p != nullptr ? static_cast<int>(p->AsInteger(fallback)) : fallback;
}

} // namespace

int TSystemGUI::Load(void* loadData)
{
    // Opened at the chosen display's size; the module's Load then moves it
    // onto that display.
    int index = 0;
    SDL_Rect bounds = GetScreenBounds(&index);
    // Width and height fall back separately: bounds of 1920 x 0 open a window of 1920 x 768.
    int width = bounds.w > 0 ? bounds.w : 1024;
    int height = bounds.h > 0 ? bounds.h : 768;
    int result = CreateWindow("Roulette station", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                              SDL_WINDOW_OPENGL | SDL_WINDOW_BORDERLESS, -1,
                              SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    if (result != 0) {
        std::printf("application::Cannot create the window (%d): %s\n", result, SDL_GetError());
        return result;
    }
    // Made after the window, whose renderer it takes. Its size follows the cached values when they
    // exist, so it can differ from the window's.
    mLoader = new TTerminalLoader(GetRenderer(), 0, 0, CacheInt("ScreenW", width), CacheInt("ScreenH", height),
                                  "Terminal loader");
    mLoader->SetBehavior(TAKE_LAST_LOG);
    SetLoader(mLoader);
    return TAppGuiModule::Load(loadData);
}

int TSystemGUI::Unload()
{
    // The listener from LoadGUI holds a plain pointer to this object, so it has to go before the
    // object does.
    if (tavik_sdl2::pApp != nullptr)
        tavik_sdl2::pApp->UnregisterAllActionHandlersByRelatedObject(this, true);
    mLoader = nullptr;
    ReleaseGraphics();
    return 0;
}

int TSystemGUI::LoadGUI()
{
    tavik_sdl2::TApplication* app = tavik_sdl2::pApp;
    if (app == nullptr)
        return -1;
    app->AddActionListener("SAGUIWaitAfterGameDone",
                           new tavik_sdl2::TahMember<TSystemGUI, void>(this, &TSystemGUI::CheckGUIAfterGameDone,
                                                                      tavik_sdl2::TActionHandler::ahtExecuteEndless),
                           tavik_sdl2::ACTION_NORMAL);
    if (mLoader != nullptr) {
        // Without the message module the built-in English text is shown.
        auto* messages = dynamic_cast<TLangMessages*>(app->GetModuleByName("LangMessages1"));
        mLoader->SetDisplayMessage(messages != nullptr ? messages->GetMessage2(1890, "Done. Starting application...")
                                                       : std::string("Done. Starting application..."));
        mLoader->SetBehavior(FIXED);
    }
    app->Unmute();
    return 0;
}

int TSystemGUI::CreateBoard()
{
    // The style's layout, registered; the player panel loads it with the screens.
    TBoardGraphics* board = nullptr;
    // A style without a case of its own gets the default layout, so board is not null at Init.
    switch (tavik_sdl2::TerminalFlavour) {
    case tavik_sdl2::FYO_FLAVOUR: board = new TBoardGraphicsFYO(); break;
    case tavik_sdl2::ZELK_FLAVOUR: board = new TBoardGraphicsZELK(); break;
    default: board = new TBoardGraphicsKORVA(); break;
    }
    return board->Init(tavik_sdl2::pApp, "BoardGraphics1", nullptr, -1);
}

void TSystemGUI::ShowMessage(const std::string&, const std::string&, const std::string&, uint32_t, int, int, int,
                             uint32_t)
{
    // No message box in this form of the GUI.
}

void TSystemGUI::CheckGUIAfterGameDone()
{
    // Without a player panel, a board or history pictures nothing is left
    // to finish once the round is over.
    if (tavik_sdl2::pApp != nullptr)
        tavik_sdl2::pApp->GenerateAction("OnGUIAfterGameDone", nullptr, tavik_sdl2::ACTION_ANY);
}
