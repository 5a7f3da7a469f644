#pragma once
// The GUI module "GUI1": it owns the station's one window, shows the loader
// while the station starts, then builds the player screen of the style
// (table pictures, toolkit back end, the player panel, the message boxes,
// the overlays and the operator-menu layer), keeps the message box in step
// with the station's state ten times a second and hands input events to
// the toolkit.
#include <SDL2/SDL.h>

#include <atomic>
#include <cstdint>
#include <string>

#include "terminal/gui/operator/TMenuGUI.h"
#include "terminal/gui/system/TToolkitLook.h"

class TTerminalLoader;
class TStyleContainer;
class TPanelBase;
class TMessageBox;
class TPopupMessageBox;
class TAnyGameClient;
class TLangMessages;
class TDBManager;
class TMoneyAcceptor;
class TAdminKeySystem;
class TSystemDevices;
class TGameSA;
class TBoardGraphics;
class TScreenSaver;
class TPlayerScreenParts;
class Tlabel;
namespace gcn {
class TMYSDLInput;
class SDLTextureGraphics;
class SDLTextureLoader;
class Gui;
class SDLTrueTypeFont;
} // namespace gcn
namespace tavik_sdl2 {
class TTimedTaskHandler;
}

// The padding appended to each amount line of the hopper status box.
extern std::string sHoperRightAlignAppendString;

class TSystemGUI : public TMenuGUI {
public:
    // Opens no window and loads nothing: Load does, on the draw thread.
    TSystemGUI() = default;

    // Opens the window and shows the loader and creates the console; 0, or
    // -1 when the window cannot be made.
    int Load(void* loadData) override;
    // Releases the toolkit back end, the table pictures and the window.
    int Unload() override;
    // The periodic check of the station's state (draw task, every 100 ms).
    int Poll() override;
    // Input events of the station's event loop: 1 when taken.
    int Ioctl(unsigned int id, unsigned long param) override;
    void mainLogic() override;
    bool ChangedSinceDrawn() const override;

    // The player screen of the style, on the draw thread once the modules
    // exist; 0, or -1 when a part of it could not be built.
    int LoadGUI();
    // The style's parts of the player screen, handed in before LoadGUI;
    // not owned. With none the screen is the bare table.
    void SetPlayerScreenParts(TPlayerScreenParts* parts) { pParts = parts; }
    // One frame of the loader at once, so its text follows the start-up.
    void UpdateSplashScreen();
    // The message box in the middle of the player screen; an id of 1 or
    // more shows that catalogue text (the text given is its default).
    void ShowMessage(std::string top, std::string centre, std::string bottom, int timeMs, int topId = 0,
                     int centreId = 0, int bottomId = 0, int blinkInterval = 0);
    // The same in the popup box next to the last touch.
    void ShowPopupMessage(std::string top, std::string centre, std::string bottom, int timeMs, int topId = 0,
                          int centreId = 0, int bottomId = 0, int blinkInterval = 0);
    // The screens are done with the round: "OnGUIAfterGameDone".
    void CheckGUIAfterGameDone();
    // Draws the widget tree once into the renderer's current target; with
    // hideAll the operator's layers, boxes and overlays are left out.
    void DrawPlayerScreen(bool hideAll);
    void ShowDescriptiveDoorOpenMessage();
    int AttendandKeyRemoveWarning();

    // Handlers.
    void ShowFPS();
    void ToggleLadyWindow(std::string name, void* data, void* user);
    void setGUICHAN_MODAL_FOCUS(std::string name, void* data, void* user);
    void ShowPopupMessageAction(std::string name, void* data, void* user);

    TTerminalLoader* TerminalLoader() const { return mLoader; }
    TStyleContainer* Top() const { return top; }
    TStyleContainer* PlayerLayer() const { return PlayerInterfaceLayer; }
    TPanelBase* PlayerPanel() const { return PanelBottom; }
    TMessageBox* MessageBox() const { return pMessageBox; }
    TMessageBox* HopperStatusBox() const { return pHoperStatusMsgBox; }
    TPopupMessageBox* PopupMessageBox() const { return pPopupMessageBox; }
    gcn::Gui* Toolkit() const { return gui; }
    int ModalFocusCount() const { return GUICHAN_MODAL_FOCUS; }
    bool DoubleZero() const { return doubleZero; }
    Uint32 MenuLastActivity() const { return MenuLastActivityTimestamp; }

protected:
    void BeforeDrawComponents() override;
    // The places of the toolkit's widgets that look different from the last
    // frame are drawn again.
    bool FrameChanged() override;
    void FrameDrawn() override;

private:
    bool FindModules();
    int CreateOverlays(int w, int h);
    void CreateFpsLabels();
    void CreateMessageBoxes(int w, int h);
    void RegisterMessageActions();
    void ShowLockMessage(int32_t lockId);
    void ShowHopperStatus();
    void WatchOperatorMenu();
    bool OverlayVisible(const char* name) const;
    // The parts handed in, else the bare table's.
    TPlayerScreenParts& Parts();
    void Redraw(const char* logLine);

    TTerminalLoader* mLoader = nullptr;
    tavik_sdl2::TGuiComponent* pGUIConsole = nullptr;
    TStyleContainer* top = nullptr;
    TStyleContainer* PlayerInterfaceLayer = nullptr;
    int GUICHAN_MODAL_FOCUS = 0;
    TAnyGameClient* pClient = nullptr;
    TPanelBase* PanelBottom = nullptr;
    TLangMessages* LangMessages = nullptr;
    TDBManager* pDBMngr = nullptr;
    TMoneyAcceptor* pMoneyAcceptor = nullptr;
    TAdminKeySystem* pAdminKeySystem = nullptr;
    TSystemDevices* pSystemDevices = nullptr;
    TGameSA* pGameSA = nullptr;
    TBoardGraphics* pBoardGraphics = nullptr;
    TScreenSaver* pScreenSaver = nullptr;
    TPlayerScreenParts* pParts = nullptr;
    gcn::TMYSDLInput* input = nullptr;
    gcn::SDLTextureLoader* imageLoader = nullptr;
    gcn::SDLTextureGraphics* graphics = nullptr;
    gcn::Gui* gui = nullptr;
    // The draw thread builds the widget tree while the logic thread runs the
    // GUI's logic: the toolkit's logic walks the tree only once it is whole.
    std::atomic<bool> mToolkitReady{false};
    TToolkitLook mToolkitLook;
    gcn::SDLTrueTypeFont* font = nullptr;
    gcn::SDLTrueTypeFont* mBoxFont = nullptr;
    gcn::SDLTrueTypeFont* mPopupFont = nullptr;
    gcn::SDLTrueTypeFont* mHopperFont = nullptr;
    TMessageBox* pMessageBox = nullptr;
    TMessageBox* pHoperStatusMsgBox = nullptr;
    TPopupMessageBox* pPopupMessageBox = nullptr;
    bool doubleZero = false;
    long mAutoCloseMenuDelayMs = 60000;
    Uint32 MenuLastActivityTimestamp = 0;
    Uint32 mFPSTimer = 0;
    long H1CTGLastSeen = 0;
    long H2CTGLastSeen = 0;
    long Recycler1CTGLastSeen = 0;
    uint32_t mHopperPanelShowDelayTimer = 0;
    tavik_sdl2::TTimedTaskHandler* pKeyInsertedDelay = nullptr;
    // The poll looks every kBusyPollMs while it shows or watches something;
    // with nothing to show it rests kRestPollMs, and input, device events
    // and actions (a door, a key, a lock) bring it forward.
    static constexpr uint32_t kBusyPollMs = 100;
    static constexpr uint32_t kRestPollMs = 500;
    tavik_sdl2::TTimedTaskHandler* mPollTask = nullptr;
    Tlabel* plFPS = nullptr;
    Tlabel* plRealFPS = nullptr;
    void* mFpsFont = nullptr;
    // LoadGUI made the panel images and the panels' shared pointers.
    bool mBuilt = false;
};
