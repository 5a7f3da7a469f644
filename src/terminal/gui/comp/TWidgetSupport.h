#pragma once
// Small services the styled widgets share: the GUI renderer, the station
// modules they look up by name, sounds, and turning rendered text into
// toolkit images.
#include <SDL2/SDL.h>

#include <cstdint>
#include <string>

#include "guisan.hpp"
#include "SDLTrueTypeFont.h"

class TLangMessages;
class THumanInputDevices;
namespace tavik_sdl2 {
class TGuiComponent;
}

namespace widgets {

// The application's GUI renderer, or null without a GUI module.
SDL_Renderer* GuiRenderer();
bool HasGui();
// The message catalogue "LangMessages1", or null.
TLangMessages* FindLangMessages();
// The catalogue's current language (11 when none was chosen or no catalogue).
int CurrentLanguage(TLangMessages* catalogue);
// The catalogue's text, or the default when there is no catalogue.
std::string Message(TLangMessages* catalogue, int messageId, const std::string& defaultText, int languageId = -1);
// The catalogue's caption picture of a message (not owned), or null.
gcn::Image* CaptionImage(TLangMessages* catalogue, int messageId, int languageId);
// The configured hardware button keyboard ("HID1"), 0 for none.
uint32_t KeyboardType();
// The last touch point kept by "HID1"; false (and -1, -1) without one.
bool TouchPoint(int& x, int& y);
// Forgets the kept touch point (-1, -1).
void ForgetTouchPoint();
// Plays a sound through the application's sound machine; nothing for an
// empty name or without an application.
void PlaySound(const std::string& fileName, int loopCount = -1);
// An owned image of the surface (made on the GUI renderer); the surface is
// freed. Null for a null surface; an image without a texture when the
// renderer refuses it.
gcn::Image* ImageFromSurface(SDL_Surface* surface);
// Deletes an owned image and clears the pointer.
void DeleteImage(gcn::Image*& image);
// Rounds halves away from zero.
int Round(double value);
// What a graphic component adds to the look of the widget it also is: its
// own visibility and, while shown, its drawn state (a gcn::Widget look
// report; moving when the caller says the component moves).
int FoldComponentLook(const tavik_sdl2::TGuiComponent& component, bool moving, uint64_t& hash);

} // namespace widgets
