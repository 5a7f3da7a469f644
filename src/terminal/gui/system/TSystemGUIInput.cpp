// The GUI module's share of the event and frame loops: input to the
// toolkit, the toolkit's logic and drawing under the components, clean
// pictures of the player screen, the second display, the frame-rate labels,
// the modal-focus count and the release at the end of the run.
#include <SDL2/SDL_ttf.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include "MyUtilsFiles.h"
#include "MyUtilsTime.h"
#include "TApplication.h"
#include "TFrameChange.h"
#include "terminal/gui/comp/TKeyboard.h"
#include "terminal/gui/system/InputEvents.h"
#include "terminal/gui/operator/TMenuPanelBase.h"
#include "terminal/gui/panel/TPanelBase.h"
#include "terminal/gui/system/TSystemGUI.h"
#include "terminal/gui/system/TTablePictures.h"
#include "Ticks.h"
#include "components/Tlabel.h"
#include "terminal/gui/comp/SDLTrueTypeFont.h"
#include "terminal/gui/comp/TBoardGraphics.h"
#include "terminal/gui/comp/TMessageBox.h"
#include "terminal/gui/comp/TStyleButton2.h"
#include "terminal/gui/comp/TStyleGlyphLabel.h"
#include "terminal/gui/comp/TStyleLabel.h"
#include "terminal/gui/comp/TStyleStateButton.h"
#include "guisan.hpp"
#include "guisan/sdl/sdltexture.hpp"
#include "guisan/sdl/sdltexturegraphics.hpp"
#include "guisan/sdl/sdltextureloader.hpp"
#include "guisan/sdl/tmysdlinput.hpp"
#include "terminal/gui/system/TPlayerScreenParts.h"
#include "terminal/gui/operator/TPanelMenu.h"
#include "terminal/gui/operator/TPinDialog.h"

using namespace tavik_sdl2;


namespace {

void PrintToolkitError(const gcn::Exception& e)
{
    std::printf("F:%s, File:%s(ln:%d), Error: %s\n", e.getFunction().c_str(), e.getFilename().c_str(), e.getLine(),
                e.getMessage().c_str());
}

bool Shown(const gcn::Widget* widget)
{
    return widget != nullptr && widget->isVisible();
}

// A touch inside a shown widget's box.
bool PointerInside(const gcn::Widget* widget, const SDL_Event& event)
{
    if (!Shown(widget) || !IsPointerEvent(event))
        return false;
    const int x = event.type == SDL_MOUSEMOTION ? event.motion.x : event.button.x;
    const int y = event.type == SDL_MOUSEMOTION ? event.motion.y : event.button.y;
    int left = 0, top = 0;
    widget->getAbsolutePosition(left, top);
    return x >= left && y >= top && x < left + widget->getWidth() && y < top + widget->getHeight();
}

} // namespace

bool TSystemGUI::OverlayVisible(const char* name) const
{
    auto* component = pApp != nullptr ? dynamic_cast<TGuiComponent*>(pApp->GetModuleByName(name)) : nullptr;
    return component != nullptr && component->isVisible();
}

int TSystemGUI::Ioctl(unsigned int id, unsigned long param)
{
    if (id != IOCTL_SDL_EVENT || param == 0)
        return 0;
    if (!IsEnabled() || input == nullptr || OverlayVisible("Help1") || OverlayVisible("ScreenSaver1"))
        return 0;
    const SDL_Event& event = *reinterpret_cast<const SDL_Event*>(param);
    input->pushInput(event);
    // The server's own event only lends its time to SDL's that follows.
    if (event.type == SDL_SYSWMEVENT)
        return 0;
    // The widgets may change with any input.
    MarkFrameChanged();
    if (Shown(pKeyboard) && IsPointerEvent(event))
        return 1;
    if (!IsPointerOrButtonEvent(event))
        return 0;
    // The PIN pad takes the touches on its own box only: over the player
    // screen the table round it stays the player's.
    if (TPanelMenu::IsAttendantMenuOpened() || PointerInside(pPinDialog, event)) {
        MenuLastActivityTimestamp = std::max<Uint32>(GetTicks(), 1);
        return 1;
    }
    // A touch on anything open over the board is the toolkit's alone: the
    // board's listener comes later in the chain and would bet under it.
    if (PanelBottom != nullptr && (Parts().PanelCoversBoard(PanelBottom) || Shown(pHoperStatusMsgBox)))
        return 1;
    return GUICHAN_MODAL_FOCUS != 0 ? 1 : 0;
}

void TSystemGUI::mainLogic()
{
    if (gui != nullptr && mToolkitReady) {
        try {
            gui->logic();
        } catch (const gcn::Exception& e) {
            PrintToolkitError(e);
        }
    }
    TAppGuiModule::mainLogic();
}

bool TSystemGUI::ChangedSinceDrawn() const
{
    if (TMenuGUI::ChangedSinceDrawn())
        return true;
    if (gui == nullptr || !mToolkitReady)
        return false;
    try {
        return mToolkitLook.DiffersFromDrawn(gui);
    } catch (const gcn::Exception& e) {
        PrintToolkitError(e);
        return true;
    }
}

bool TSystemGUI::FrameChanged()
{
    // The widgets that changed add their places; a failure draws it all.
    bool whole = false;
    if (gui != nullptr) {
        try {
            mToolkitLook.Changed(gui, &ChangedRegion());
        } catch (const gcn::Exception& e) {
            PrintToolkitError(e);
            whole = true;
        }
    }
    // The base takes the frame's mark: asked every turn.
    const bool marked = TMenuGUI::FrameChanged();
    return marked || whole;
}

void TSystemGUI::FrameDrawn()
{
    if (gui == nullptr)
        return;
    try {
        mToolkitLook.Drawn(gui, &LastRegion());
    } catch (const gcn::Exception& e) {
        PrintToolkitError(e);
    }
}

void TSystemGUI::BeforeDrawComponents()
{
    if (gui != nullptr) {
        try {
            TToolkitLook::Draw(gui, PartDrawn());
        } catch (const gcn::Exception& e) {
            PrintToolkitError(e);
        }
    }
    if (!MyUtils::IsTime(mFPSTimer, 1000, true))
        return;
    try {
        if (plFPS != nullptr && pApp != nullptr)
            plFPS->SetText("Loop freq.: " + MyUtils::itos(static_cast<long>(pApp->CurrentFrequency())));
        if (plRealFPS != nullptr) {
            float noVsync = 0;
            const float fps = getFPS(&noVsync);
            char text[64];
            std::snprintf(text, sizeof text, "FPS: %03.1f (%03.1f)", fps, noVsync);
            text[31] = '\0';
            plRealFPS->SetText(text);
        }
    } catch (...) {
    }
}

void TSystemGUI::DrawPlayerScreen(bool hideAll)
{
    if (gui == nullptr)
        return;
    if (!hideAll) {
        try {
            gui->draw();
        } catch (const gcn::Exception& e) {
            PrintToolkitError(e);
        }
        return;
    }
    // A clean picture, the record of the game: what the operator, the
    // player's open panels and the overlays put over the player screen is
    // hidden for the draw and comes back as it was; the credits show, and
    // the lost chips are drawn opaque.
    struct Kept {
        gcn::Widget* widget;
        bool visible;
    };
    std::vector<Kept> kept;
    auto set = [&](gcn::Widget* widget, bool visible) {
        if (widget == nullptr)
            return;
        kept.push_back({widget, widget->isVisible()});
        widget->setVisible(visible);
    };
    gcn::Widget* focused = PanelMenu != nullptr ? PanelMenu->GetCurrentFocusedWidget() : nullptr;
    const bool menuVisible = PanelMenu != nullptr && PanelMenu->isVisible();
    // The menu's pages lie beside it: every widget of the operator goes.
    for (gcn::Widget* widget : OperatorWidgets())
        if (widget->isVisible())
            set(widget, false);
    set(pHoperStatusMsgBox, false);
    set(pMessageBox, false);
    if (PanelBottom != nullptr) {
        std::vector<gcn::Widget*> hidden, shown;
        Parts().CleanPictureWidgets(PanelBottom, hidden, shown);
        for (gcn::Widget* widget : hidden)
            set(widget, false);
        for (gcn::Widget* widget : shown)
            set(widget, true);
    }
    if (pBoardGraphics != nullptr)
        pBoardGraphics->setForceOpaqueOnNextDraw(true);
    std::vector<TGuiComponent*> overlays;
    for (const char* name : {"Help1", "ScreenSaver1", "HID1"}) {
        auto* component = dynamic_cast<TGuiComponent*>(pApp->GetModuleByName(name));
        if (component != nullptr && component->isVisible()) {
            overlays.push_back(component);
            component->_setVisible(false);
        }
    }
    try {
        gui->draw();
    } catch (const gcn::Exception& e) {
        PrintToolkitError(e);
    }
    for (auto it = kept.rbegin(); it != kept.rend(); ++it)
        it->widget->setVisible(it->visible);
    if (menuVisible && focused != nullptr && focused->isFocusable())
        focused->requestFocus();
    for (TGuiComponent* overlay : overlays)
        overlay->_setVisible(true);
}

void TSystemGUI::ShowFPS()
{
    for (Tlabel* label : {plFPS, plRealFPS}) {
        if (label == nullptr)
            continue;
        if (label->isVisible())
            label->Hide();
        else
            label->TGuiComponent::Show();
    }
}

void TSystemGUI::ToggleLadyWindow(std::string, void*, void* user)
{
    if (user == nullptr)
        return;
    const bool show = std::strcmp(static_cast<const char*>(user), "show") == 0;
    // Scripts of the installation, started without a shell.
    MyUtils::ExecAsync({show ? "./scripts/OnShowLadyWindow.sh" : "./scripts/OnHideLadyWindow.sh"});
}

void TSystemGUI::setGUICHAN_MODAL_FOCUS(std::string, void*, void* user)
{
    if (user != nullptr) {
        ++GUICHAN_MODAL_FOCUS;
        std::printf("++GUICHAN_MODAL_FOCUS %d\n", GUICHAN_MODAL_FOCUS);
    } else {
        if (GUICHAN_MODAL_FOCUS > 0)
            --GUICHAN_MODAL_FOCUS;
        std::printf("--GUICHAN_MODAL_FOCUS %d\n", GUICHAN_MODAL_FOCUS);
    }
}

namespace {

// The panels' shared module pointers and images belong to this run: none
// may outlive it.
void ForgetPanelStatics()
{
    for (gcn::SDLTexture** screen : {&TPanelBase::pimgNormal, &TPanelBase::pimgHover, &TPanelBase::pimgDisable,
                                     &TPanelBase::pimgNormalTrack, &TPanelBase::pimgHoverTrack,
                                     &TPanelBase::pimgDisableTrack}) {
        if (*screen != nullptr)
            gcn::Image::decRef(*screen);
        *screen = nullptr;
    }
    delete TPanelBase::pPlayerSelectButtons;
    TPanelBase::pPlayerSelectButtons = nullptr;
    for (gcn::Image** image : {&TPanelBase::pAdminPanelImg, &TPanelBase::pCountersPanelImg,
                               &TPanelBase::pKeyProgrammPanelImg, &TPanelBase::pOtherStationsPanelImg,
                               &TPanelBase::pPowerPanelImg, &TPanelBase::pSetupPanelImg, &TPanelBase::pPayPanelImg,
                               &TPanelBase::pLogPanelImg, &TPanelBase::pMsgPanelImg}) {
        // Each slot took a reference of its own (two share one picture).
        gcn::Image::decRef(*image);
        *image = nullptr;
    }
    TPanelBase::pLangMessages = nullptr;
    TPanelBase::pAdminKeySystem = nullptr;
    TPanelBase::pCounterSys = nullptr;
    TPanelBase::pSystemDevices = nullptr;
    TPanelBase::pMoneyAcceptor = nullptr;
    TPanelBase::pJackpotClient = nullptr;
    TPanelBase::pDBMngr = nullptr;
    TPanelBase::pGameSA = nullptr;
    TPanelBase::pBets = nullptr;
    TPanelBase::pClient = nullptr;
    TPanelBase::pHID = nullptr;
    TPanelBase::pRNGManager = nullptr;
    TPanelBase::pMenuKeyboard = nullptr;
    TPanelBase::MenuLanguage = -1;
    TPanelBase::Currency.clear();
    delete TMenuPanelBase::pFont;
    TMenuPanelBase::pFont = nullptr;
    // The widgets' catalogue goes with the run's modules.
    TStyleLabel::pLangMessages = nullptr;
    TStyleButton2::pLangMessages = nullptr;
    TStyleGlyphLabel::pLangMessages = nullptr;
    TStyleStateButton::pLangMessages = nullptr;
}

} // namespace

int TSystemGUI::Unload()
{
    // The logic thread leaves the widgets alone from here on.
    mToolkitReady = false;
    if (pApp != nullptr) {
        pApp->UnregisterAllActionHandlersByRelatedObject(this, true);
        pApp->RemoveTimedTasksOf(this);
    }
    // The widgets go before the toolkit objects they use. The player panel
    // goes first, on its own: it takes the widgets it placed beside itself
    // with it, which the layer's clearing would delete a second time.
    if (PanelBottom != nullptr) {
        if (auto* holder = dynamic_cast<gcn::Container*>(PanelBottom->getParent()))
            holder->remove(PanelBottom);
        delete PanelBottom;
    }
    delete top;
    top = nullptr;
    PlayerInterfaceLayer = nullptr;
    PanelBottom = nullptr;
    pMessageBox = nullptr;
    pHoperStatusMsgBox = nullptr;
    pPopupMessageBox = nullptr;
    PanelMenu = nullptr;
    pPinDialog = nullptr;
    pKeyboard = nullptr;
    pPopupMenuMessageBox = nullptr;
    if (mBuilt)
        ForgetPanelStatics();
    delete gui;
    gui = nullptr;
    for (gcn::SDLTrueTypeFont** owned : {&font, &mBoxFont, &mPopupFont, &mHopperFont}) {
        delete *owned;
        *owned = nullptr;
    }
    if (mFpsFont != nullptr && TTF_WasInit())
        TTF_CloseFont(static_cast<TTF_Font*>(mFpsFont));
    mFpsFont = nullptr;
    TTablePictures::Release();
    delete input;
    input = nullptr;
    delete graphics;
    graphics = nullptr;
    gcn::Image::DestroyImages();
    gcn::Image::setImageLoader(nullptr);
    delete imageLoader;
    imageLoader = nullptr;
    mLoader = nullptr;
    plFPS = nullptr;
    plRealFPS = nullptr;
    // The overlays and the console are modules as well: the application
    // deletes them, not the component list.
    for (TGuiComponent* component : std::vector<TGuiComponent*>(GuiComponentList.begin(), GuiComponentList.end()))
        if (dynamic_cast<TAppModule*>(component) != nullptr)
            RemoveComponent(component, false);
    ReleaseGraphics();
    return 0;
}
