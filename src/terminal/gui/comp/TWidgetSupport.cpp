/*
 * Reaches the application, its GUI and its modules on behalf of the widgets, and gives a neutral
 * answer when one of them is absent: null, -1, the default text or no sound. Modules are looked up
 * by name at each call, so nothing here keeps a module pointer. The templates at the top test at
 * compile time which methods a module class has. The rest turns surfaces into images and folds a
 * component's look into a widget's hash.
 */
#include "TWidgetSupport.h"

#include <cmath>
#include <type_traits>
#include <utility>

#include "TAppGuiModule.h"
#include "TApplication.h"
#include "TGuiComponent.h"
#include "TLangMessages.h"

#if __has_include("terminal/drv/HID/THumanInputDevices.h")
#include "terminal/drv/HID/THumanInputDevices.h"
#define WIDGETS_HAVE_HID 1
#endif

namespace widgets {

namespace {

// The catalogue and the input module grow these services in their own
// issues; the widgets use them as soon as they exist.
template <class C, class = void>
struct HasImgMessage : std::false_type {};
// Chosen only if the call inside decltype would compile; otherwise the general template above
// answers false. The call is never run.
template <class C>
struct HasImgMessage<C, std::void_t<decltype(std::declval<C&>().GetImgMessage(0, 0))>> : std::true_type {};

template <class C>
gcn::Image* ImgMessage(C* catalogue, int messageId, int languageId)
{
    // The test depends on C, so the branch not taken is never compiled for a class that lacks the
    // method.
    if constexpr (HasImgMessage<C>::value)
        return catalogue->GetImgMessage(messageId, languageId);
    else
        return nullptr;
}

template <class H, class = void>
struct HasTouchPoint : std::false_type {};
// Reading and forgetting belong together: the class must have GetMouseX(), GetMouseY is not
// tested, and SetMouseX() must accept a number.
template <class H>
struct HasTouchPoint<H, std::void_t<decltype(std::declval<H&>().GetMouseX()), decltype(std::declval<H&>().SetMouseX(0))>>
    : std::true_type {};

template <class H, class = void>
struct HasKeyboardType : std::false_type {};
template <class H>
struct HasKeyboardType<H, std::void_t<decltype(std::declval<H&>().GetKeyboardType())>> : std::true_type {};

#ifdef WIDGETS_HAVE_HID
THumanInputDevices* FindHID()
{
    // The cast gives null both for a missing module and for one of another type under that name.
    return tavik_sdl2::pApp ? dynamic_cast<THumanInputDevices*>(tavik_sdl2::pApp->GetModuleByName("HID1")) : nullptr;
}
#endif

} // namespace

gcn::Image* CaptionImage(TLangMessages* catalogue, int messageId, int languageId)
{
    // Message ids start at 1; lower ones mean there is no message, so the catalogue is not asked.
    if (catalogue == nullptr || messageId < 1)
        return nullptr;
    return ImgMessage(catalogue, messageId, languageId);
}

uint32_t KeyboardType()
{
#ifdef WIDGETS_HAVE_HID
    if constexpr (HasKeyboardType<THumanInputDevices>::value) {
        if (THumanInputDevices* hid = FindHID())
            return static_cast<uint32_t>(hid->GetKeyboardType());
    }
#endif
    return 0;
}

bool TouchPoint(int& x, int& y)
{
    // Set first, so the caller gets -1, -1 on each path that finds no input module.
    x = y = -1;
#ifdef WIDGETS_HAVE_HID
    if constexpr (HasTouchPoint<THumanInputDevices>::value) {
        if (THumanInputDevices* hid = FindHID()) {
            x = hid->GetMouseX();
            y = hid->GetMouseY();
        }
    }
#endif
    // One coordinate of -1 is enough to count as no point: (-1, 300) gives false, though y still
    // holds 300.
    return x != -1 && y != -1;
}

void ForgetTouchPoint()
{
#ifdef WIDGETS_HAVE_HID
    if constexpr (HasTouchPoint<THumanInputDevices>::value) {
        if (THumanInputDevices* hid = FindHID()) {
            hid->SetMouseX(-1);
            hid->SetMouseY(-1);
        }
    }
#endif
}

SDL_Renderer* GuiRenderer()
{
    if (tavik_sdl2::pApp == nullptr || tavik_sdl2::pApp->GUI() == nullptr)
        return nullptr;
    return tavik_sdl2::pApp->GUI()->GetRenderer();
}

bool HasGui()
{
    return tavik_sdl2::pApp != nullptr && tavik_sdl2::pApp->GUI() != nullptr;
}

TLangMessages* FindLangMessages()
{
    if (tavik_sdl2::pApp == nullptr)
        return nullptr;
    return dynamic_cast<TLangMessages*>(tavik_sdl2::pApp->GetModuleByName("LangMessages1"));
}

int CurrentLanguage(TLangMessages* catalogue)
{
    // A negative id means that no language has been chosen yet.
    if (catalogue == nullptr || catalogue->CurrentLanguageID < 0)
        return TLangMessages::DEFAULT_LANGUAGE;
    return catalogue->CurrentLanguageID;
}

std::string Message(TLangMessages* catalogue, int messageId, const std::string& defaultText, int languageId)
{
    if (catalogue == nullptr)
        return defaultText;
    return catalogue->GetMessage2(messageId, defaultText, languageId);
}

void PlaySound(const std::string& fileName, int loopCount)
{
    if (fileName.empty() || tavik_sdl2::pApp == nullptr)
        return;
    tavik_sdl2::pApp->PlaySound(fileName.c_str(), loopCount);
}

gcn::Image* ImageFromSurface(SDL_Surface* surface)
{
    if (surface == nullptr)
        return nullptr;
    SDL_Renderer* renderer = GuiRenderer();
    SDL_Texture* texture = renderer ? SDL_CreateTextureFromSurface(renderer, surface) : nullptr;
    // Freed whether or not a texture was made, so the caller must not use the surface after this
    // call.
    SDL_FreeSurface(surface);
    if (texture != nullptr)
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return new gcn::SDLTexture(texture, true);
}

void DeleteImage(gcn::Image*& image)
{
    delete image;
    // The caller's own pointer is cleared, so a second call deletes null, which does nothing.
    image = nullptr;
}

int Round(double value)
{
    // A plain cast would cut 2.9 down to 2; lround gives 3, and turns -2.5 into -3.
    return static_cast<int>(std::lround(value));
}

int FoldComponentLook(const tavik_sdl2::TGuiComponent& component, bool moving, uint64_t& hash)
{
    const bool shown = component.isVisible();
    gcn::Widget::foldValue(hash, shown);
    // A hidden component adds only its flag: changes to its state do not alter the hash until it
    // is shown again.
    if (!shown)
        return gcn::Widget::LOOK_FOLDED;
    // Without a folded state the hash cannot prove that the look is unchanged, so the report says
    // unknown, even for a component that moves.
    if (!component.FoldDrawnState(hash))
        return gcn::Widget::LOOK_UNKNOWN;
    return moving ? gcn::Widget::LOOK_MOVING : gcn::Widget::LOOK_FOLDED;
}

} // namespace widgets
