#pragma once
// The operator-menu layer of the GUI module: the operator menu, the PIN
// dialog of remote logins, the on-screen keyboard and the popup box of the
// menu pages. A remote login by PIN reaches the dialog from the operator
// keys, which hand it the rights of the programmed key the PIN belongs to.
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "TAppGuiModule.h"
#include "terminal/keys/TPinDialogHook.h"

class TPanelMenu;
class TPinDialog;
class TKeyboard;
class TPopupMessageBox;
class TStyleContainer;
namespace gcn {
class SDLTrueTypeFont;
class Widget;
}

// Data of "ShowMenuPopupMessageAt"; the handler owns and deletes it.
struct PopupMessageData {
    const std::string msg;
    const int x;
    const int y;
    const int time;
    const int msgID;
    const int blink;
};

class TMenuGUI : public tavik_sdl2::TAppGuiModule, public TPinDialogHook {
public:
    TMenuGUI();
    ~TMenuGUI() override;

    // The operator's widgets as children of parent, and their handlers; 0.
    int LoadMenu(TStyleContainer* parent);
    void ShowMenuPopupMessage(const std::string& text, int timeMs, int messageId, int blink);
    void HideMenuPopupMessage();
    void ShowMenuPopupMessageAction(std::string name, void* data, void* user);
    void ShowMenuPopupMessageActionAt(std::string name, void* data, void* user);

    // Hands the expected PIN and the rights to the PIN dialog and shows it
    // (on the draw thread when called from another).
    void AuthenticateWithPin(const std::string& pin, const std::string& rights);

    // What the PIN dialog was last given, until it closes.
    bool IsPinDialogShown() const;
    std::string PinDialogRights() const;
    // Whether a typed PIN matches the one the dialog waits for; the PIN
    // itself never leaves this class.
    bool PinMatches(const std::string& typed) const;
    uint32_t PinRequests() const;

    // Every widget of the operator on the layer the menu was built on: the
    // menu, its pages and their sub-pages and boxes (also those made
    // later), the PIN dialog, the keyboard and the popup box; none of the
    // player screen.
    std::vector<gcn::Widget*> OperatorWidgets() const;

    TPanelMenu* Menu() const { return PanelMenu; }
    TPinDialog* PinDialog() const { return pPinDialog; }
    TKeyboard* Keyboard() const { return pKeyboard; }
    TPopupMessageBox* MenuPopupBox() const { return pPopupMenuMessageBox; }

protected:
    TPanelMenu* PanelMenu = nullptr;
    TPinDialog* pPinDialog = nullptr;
    TKeyboard* pKeyboard = nullptr;
    TPopupMessageBox* pPopupMenuMessageBox = nullptr;
    gcn::SDLTrueTypeFont* mMenuPopupFont = nullptr;
    TStyleContainer* mMenuLayer = nullptr;
    // What stood on that layer before the menu came.
    std::vector<gcn::Widget*> mPlayerWidgets;

private:
    // The pad closed: no copy of its PIN stays here.
    void ForgetPin();

    mutable std::mutex mPinMutex;
    std::string mExpectedPin;
    std::string mPinRights;
    bool mPinDialogShown = false;
    uint32_t mPinRequests = 0;
};
